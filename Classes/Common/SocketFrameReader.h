#ifndef __SOCKET_FRAME_READER_H__
#define __SOCKET_FRAME_READER_H__

#include <vector>

// Cuts the game-server byte stream into frames: a u16 big-endian total length
// (counting itself), then the body (flag byte, u16 message id, payload). Bytes
// are asked for in pieces of at most 1024; a frame may arrive in any number of
// pieces and a partial frame is kept across time-outs. The server's frames are
// 5 to 65535 bytes: a length below 5 means the stream is out of step.
class SocketFrameReader {
public:
    enum { kMaxRead = 1024, kMinFrame = 5 };

    // Like recv(2): bytes read, 0 at end of stream, -1 with errno on failure.
    typedef long (*ReadFn)(void* ctx, char* buf, unsigned long len);

    SocketFrameReader(ReadFn read, void* ctx);

    // Reads until one whole frame is held. Returns its total length L with the
    // L - 2 body bytes in `body`; 0 at end of stream; -1 with errno set when a
    // read fails (EAGAIN: time-out, the partial frame is kept) or the stream is
    // out of step (EPROTO: a length below 5, given by badLength()).
    int readFrame(std::vector<char>& body);

    // True when the bytes already read hold the next whole frame, so that
    // readFrame returns it without reading.
    bool frameBuffered() const;

    // Part of a frame is held and the rest is still to come.
    bool holdsPartialFrame() const { return m_headGot > 0; }

    // The length that made the last readFrame fail with EPROTO.
    unsigned int badLength() const { return m_badLength; }

private:
    // Takes up to `want` buffered bytes, reading a new piece when none is buffered.
    // Returns the count taken (>0), 0 at end of stream, -1 on failure.
    long take(char* dst, unsigned long want);

    ReadFn m_read;
    void* m_ctx;
    char m_chunk[kMaxRead];
    unsigned long m_chunkPos;
    unsigned long m_chunkLen;
    unsigned char m_head[2];
    unsigned int m_headGot;
    unsigned int m_frameLen;
    std::vector<char> m_body;
    unsigned int m_badLength;
};

#endif
