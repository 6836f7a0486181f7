/*
 * Rebuilds frames from a byte stream through a small buffer. readFrame gathers the two length
 * bytes and then the body through take, which calls the read function only when the buffer is used
 * up. Progress is kept in members, so a call cut short by a time-out is simply repeated and goes
 * on where it stopped.
 */
#include "SocketFrameReader.h"

#include <cerrno>
#include <cstring>

SocketFrameReader::SocketFrameReader(ReadFn read, void* ctx)
    : m_read(read), m_ctx(ctx), m_chunkPos(0), m_chunkLen(0), m_headGot(0), m_frameLen(0),
      m_badLength(0)
{
}

long SocketFrameReader::take(char* dst, unsigned long want)
{
    if (m_chunkPos == m_chunkLen) {
        long got = m_read(m_ctx, m_chunk, kMaxRead);
        if (got <= 0) return got;
        if ((unsigned long)got > kMaxRead) got = kMaxRead;
        m_chunkPos = 0;
        m_chunkLen = (unsigned long)got;
    }
    unsigned long n = m_chunkLen - m_chunkPos;
    if (n > want) n = want;
    memcpy(dst, m_chunk + m_chunkPos, n);
    m_chunkPos += n;
    return (long)n;
}

int SocketFrameReader::readFrame(std::vector<char>& body)
{
    while (m_headGot < 2) {
        long got = take((char*)m_head + m_headGot, 2 - m_headGot);
        if (got <= 0) return (int)got;
        m_headGot += (unsigned int)got;
        if (m_headGot == 2) {
            // Bytes 0x01 0x02 give a length of 258, so 256 body bytes follow.
            m_frameLen = ((unsigned int)m_head[0] << 8) | m_head[1];
            if (m_frameLen < kMinFrame) {
                m_headGot = 0;
                m_badLength = m_frameLen;
                errno = EPROTO;
                return -1;
            }
            m_body.clear();
            m_body.reserve(m_frameLen - 2);
        }
    }
    while (m_body.size() < m_frameLen - 2) {
        char piece[kMaxRead];
        unsigned long missing = m_frameLen - 2 - m_body.size();
        long got = take(piece, missing < kMaxRead ? missing : kMaxRead);
        if (got <= 0) return (int)got;
        m_body.insert(m_body.end(), piece, piece + got);
    }
    m_headGot = 0;
    body.swap(m_body);
    m_body.clear();
    return (int)m_frameLen;
}

bool SocketFrameReader::frameBuffered() const
{
    // With a length byte already taken, the buffer position is no longer at the start of a frame.
    // Otherwise 12 bytes left and a length of 10 give true, and 9 left give false.
    if (m_headGot != 0) return false;
    unsigned long avail = m_chunkLen - m_chunkPos;
    if (avail < 2) return false;
    unsigned int len = ((unsigned int)(unsigned char)m_chunk[m_chunkPos] << 8) |
                       (unsigned char)m_chunk[m_chunkPos + 1];
    return len >= kMinFrame && avail >= len;
}
