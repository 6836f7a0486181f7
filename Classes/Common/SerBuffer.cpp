/*
 * Packs values into one growing byte array and unpacks them from a moving read position. Writes go
 * to the end and leave that position alone. To build a frame, call WriteBegin on an empty buffer,
 * then the writers, then WriteEnd. A failed read sets a flag that lasts until Reset, so a caller
 * can parse a whole message and ask ReadCutShort once afterwards.
 */
#include "SerBuffer.h"
#include "ByteOrder.h"

#include <cstdlib>
#include <cstring>

SerBuffer::SerBuffer() : m_readPos(0), m_readShort(false) {}

SerBuffer::~SerBuffer() {}

void SerBuffer::append(const void* bytes, unsigned int n)
{
    // The resize may move the storage, so bytes must not point into this buffer.
    size_t old = m_data.size();
    m_data.resize(old + n);
    if (n) memcpy(&m_data[old], bytes, n);
}

// Skips are unchecked, so the position may lie past the end: nothing is left then.
unsigned int SerBuffer::bytesLeft() const
{
    // Comparing first keeps the unsigned subtraction from wrapping: position 12 in 10 bytes gives
    // 0, not a huge count.
    return m_readPos >= m_data.size() ? 0u : (unsigned int)(m_data.size() - m_readPos);
}

bool SerBuffer::WriteBegin()
{
    const unsigned char zero[2] = {0, 0};
    append(zero, 2);
    return true;
}

bool SerBuffer::WriteEnd()
{
    if (m_data.size() < 2) m_data.resize(2);
    // The length counts its own two bytes and always lands in bytes 0 and 1: a frame of 300 bytes
    // starts with 0x01 0x2C.
    unsigned short len = (unsigned short)(m_data.size() & 0xFFFF);
    m_data[0] = (char)(len >> 8);
    m_data[1] = (char)(len & 0xFF);
    return true;
}

bool SerBuffer::WriteUINT8(unsigned char v)
{
    append(&v, 1);
    return true;
}

bool SerBuffer::WriteUINT16(unsigned short v)
{
    unsigned short be = ByteOrder::HostToBig16(v);
    append(&be, 2);
    return true;
}

bool SerBuffer::WriteUINT32(unsigned int v)
{
    unsigned int be = ByteOrder::HostToBig32(v);
    append(&be, 4);
    return true;
}

bool SerBuffer::WriteUINT64(unsigned long long v)
{
    unsigned long long be = ByteOrder::HostToBig64(v);
    append(&be, 8);
    return true;
}

bool SerBuffer::Write(const void* data, unsigned int len)
{
    WriteUINT16((unsigned short)len);
    if (len && data) append(data, len);
    else if (len) m_data.resize(m_data.size() + len);
    return true;
}

bool SerBuffer::ReadUINT8(void* dst)
{
    if (!readable(1)) return false;
    *(unsigned char*)dst = (unsigned char)m_data[m_readPos];
    m_readPos += 1;
    return true;
}

bool SerBuffer::ReadUINT16(void* dst)
{
    if (!readable(2)) return false;
    unsigned short v;
    // Copied with memcpy because the read position need not be aligned. Swapping bytes is its own
    // inverse, so the HostToBig call also converts back.
    memcpy(&v, &m_data[m_readPos], 2);
    m_readPos += 2;
    v = ByteOrder::HostToBig16(v);
    memcpy(dst, &v, 2);
    return true;
}

bool SerBuffer::ReadUINT32(void* dst)
{
    if (!readable(4)) return false;
    unsigned int v;
    memcpy(&v, &m_data[m_readPos], 4);
    m_readPos += 4;
    v = ByteOrder::HostToBig32(v);
    memcpy(dst, &v, 4);
    return true;
}

bool SerBuffer::ReadUINT64(void* dst)
{
    if (!readable(8)) return false;
    unsigned long long v;
    memcpy(&v, &m_data[m_readPos], 8);
    m_readPos += 8;
    v = ByteOrder::HostToBig64(v);
    memcpy(dst, &v, 8);
    return true;
}

bool SerBuffer::Read(void* dst, unsigned int len)
{
    if (!readable(len)) return false;
    // With len 0 the position may equal the size, where indexing would be out of range.
    if (len) memcpy(dst, &m_data[m_readPos], len);
    m_readPos += len;
    return true;
}

char* SerBuffer::ReadString()
{
    // Stays 0 if the count cannot be read, which leads to the null return. When the count is read
    // but its bytes are short, the position has already moved past the count. ReadCutShort tells a
    // short message from an empty string.
    unsigned short count = 0;
    ReadUINT16(&count);
    if (count == 0 || !readable(count)) return NULL;
    char* out = (char*)malloc((size_t)count + 1);
    if (!out) return NULL;
    memcpy(out, &m_data[m_readPos], count);
    out[count] = '\0';
    m_readPos += count;
    return out;
}

bool SerBuffer::ReadString(std::string& out)
{
    out.clear();
    unsigned short count = 0;
    ReadUINT16(&count);
    // An empty string also returns false, with out cleared.
    if (count == 0 || !readable(count)) return false;
    out.assign(&m_data[m_readPos], count);
    m_readPos += count;
    return true;
}

void SerBuffer::Reset()
{
    m_readPos = 0;
    m_readShort = false;
}

bool SerBuffer::readable(unsigned int n)
{
    if (bytesLeft() >= n) return true;
    // The position does not move: with 3 bytes left ReadUINT32 fails, yet a following ReadUINT16
    // succeeds.
    m_readShort = true;
    return false;
}
// Skips never set the short-read flag; a later read that finds too few bytes does.
void SerBuffer::SkipUINT8() { m_readPos += 1; }
void SerBuffer::SkipUINT16() { m_readPos += 2; }
void SerBuffer::SkipUINT32() { m_readPos += 4; }

// The pointer holds only until the next write, which may move the storage.
const char* SerBuffer::GetData() const { return m_data.empty() ? NULL : &m_data[0]; }
unsigned int SerBuffer::GetLength() const { return (unsigned int)m_data.size(); }
