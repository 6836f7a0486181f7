#ifndef __SER_BUFFER_H__
#define __SER_BUFFER_H__

#include <string>
#include <vector>

// Byte buffer of one game-server message. Integers are big-endian; strings are
// a u16 byte count followed by the bytes. Writers append at the end; readers
// take from the read position and fail (destination untouched) when too few
// bytes remain.
class SerBuffer {
public:
    SerBuffer();
    ~SerBuffer();

    // Frame a request: WriteBegin reserves the u16 total length, WriteEnd fills it
    // with the whole length (modulo 65536).
    bool WriteBegin();
    bool WriteEnd();
    bool WriteUINT8(unsigned char v);
    bool WriteUINT16(unsigned short v);
    bool WriteUINT32(unsigned int v);
    bool WriteUINT64(unsigned long long v);
    // The u16 count `len`, then `len` bytes.
    bool Write(const void* data, unsigned int len);

    bool ReadUINT8(void* dst);
    bool ReadUINT16(void* dst);
    bool ReadUINT32(void* dst);
    bool ReadUINT64(void* dst);
    bool Read(void* dst, unsigned int len);
    // A malloc'ed, zero-terminated copy of a counted string (release with free);
    // null when the count is 0 or unreadable or the bytes are short.
    char* ReadString();
    bool ReadString(std::string& out);

    // Rewinds the reads and forgets a short read.
    void Reset();
    // A read since the last Reset wanted more bytes than were left.
    bool ReadCutShort() const { return m_readShort; }
    void SkipUINT8();
    void SkipUINT16();
    void SkipUINT32();

    const char* GetData() const;
    unsigned int GetLength() const;

private:
    unsigned int bytesLeft() const;
    // At least n bytes left to read; otherwise the read is short.
    bool readable(unsigned int n);
    void append(const void* bytes, unsigned int n);

    std::vector<char> m_data;
    unsigned int m_readPos;
    bool m_readShort;
};

#endif
