// Server byte stream: the frame reader cuts it into frames (pieces of the
// stream arrive in read sizes taken from the input), each frame becomes a
// reply buffer as the receive thread builds it, and the buffer is read with
// a sequence of reads chosen by the payload itself.

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "SerBuffer.h"
#include "SocketFrameReader.h"

namespace {

struct Stream
{
    const uint8_t* data;
    size_t size;
    size_t pos;
    uint8_t piece; // cap of the next read, varied per read
};

long readPiece(void* ctx, char* buf, unsigned long len)
{
    Stream* s = (Stream*)ctx;
    if (s->pos >= s->size)
        return 0;
    unsigned long n = s->piece ? s->piece : len;
    s->piece = (uint8_t)(s->piece * 31 + 7);
    if (n > len)
        n = len;
    if (n > s->size - s->pos)
        n = s->size - s->pos;
    memcpy(buf, s->data + s->pos, n);
    s->pos += n;
    return (long)n;
}

void readReply(const std::vector<char>& body)
{
    SerBuffer buffer;
    buffer.Write(body.data(), (unsigned int)body.size());
    buffer.Reset();
    unsigned short count = 0, id = 0;
    unsigned char flag = 0;
    buffer.ReadUINT16(&count);
    buffer.ReadUINT8(&flag);
    buffer.ReadUINT16(&id);
    for (int step = 0; step < 256; ++step)
    {
        unsigned char op = 0;
        if (!buffer.ReadUINT8(&op))
            break;
        unsigned long long wide = 0;
        switch (op % 9)
        {
        case 0: buffer.ReadUINT8(&wide); break;
        case 1: buffer.ReadUINT16(&wide); break;
        case 2: buffer.ReadUINT32(&wide); break;
        case 3: buffer.ReadUINT64(&wide); break;
        case 4: free(buffer.ReadString()); break;
        case 5: { std::string text; buffer.ReadString(text); break; }
        case 6: { char bytes[256]; buffer.Read(bytes, op); break; }
        case 7: buffer.SkipUINT16(); break;
        default: buffer.SkipUINT32(); break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    Stream stream = {data + 1, size - 1, 0, data[0]};
    SocketFrameReader reader(readPiece, &stream);
    std::vector<char> body;
    for (int frames = 0; frames < 4096; ++frames)
    {
        int n = reader.readFrame(body);
        if (n <= 0)
            break;
        if (body.size() != (size_t)n - 2)
            abort();
        readReply(body);
        while (reader.frameBuffered())
        {
            if (reader.readFrame(body) <= 0)
                abort(); // a buffered frame must come without a read
            readReply(body);
        }
    }
    return 0;
}
