#ifndef __BYTE_ORDER_H__
#define __BYTE_ORDER_H__

// Byte swaps between host order and the big-endian order of the wire.
class ByteOrder {
public:
    static unsigned short SwapInt16(unsigned short v);
    static unsigned int SwapInt32(unsigned int v);
    static unsigned long long SwapInt64(unsigned long long v);

    // Host to big-endian and back (a swap on little-endian hosts, nothing otherwise).
    static unsigned short HostToBig16(unsigned short v);
    static unsigned int HostToBig32(unsigned int v);
    static unsigned long long HostToBig64(unsigned long long v);
};

#endif
