// Images from outside (resource updates, layouts, particle lists) that claim huge sizes or are
// corrupt: refused from their headers with one log line naming the file, nothing allocated for
// the claim, and the decoders keep working afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <webp/encode.h>
#include <zlib.h>

#include "cocoa/CCAutoreleasePool.h"
#include "platform/CCImage.h"
#include "textures/CCTexturePVR.h"
#include "ServicesTempDir.h"
#include "zr_render_test_util.h"

namespace test_image_limits {

using namespace cocos2d;

namespace {

typedef std::vector<unsigned char> Bytes;

void writeFile(const std::string& path, const Bytes& data)
{
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_TRUE(f != NULL);
    if (!data.empty()) fwrite(&data[0], 1, data.size(), f);
    fclose(f);
}

Bytes readFile(const std::string& path)
{
    Bytes out;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return out;
    int ch;
    while ((ch = fgetc(f)) != EOF) out.push_back((unsigned char)ch);
    fclose(f);
    return out;
}

void be32(Bytes& v, unsigned int x)
{
    for (int i = 3; i >= 0; --i) v.push_back((unsigned char)(x >> (8 * i)));
}

// One PNG chunk with its CRC; the declared length may differ from the data given.
void pngChunk(Bytes& v, const char* type, const Bytes& data, unsigned int declaredLength)
{
    be32(v, declaredLength);
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    v.insert(v.end(), body.begin(), body.end());
    be32(v, (unsigned int)crc32(0, &body[0], (uInt)body.size()));
}

Bytes pngHeader(unsigned int w, unsigned int h)
{
    const unsigned char sig[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    Bytes v(sig, sig + 8);
    Bytes ihdr;
    be32(ihdr, w);
    be32(ihdr, h);
    const unsigned char rest[] = { 8, 6, 0, 0, 0 }; // 8-bit RGBA, no interlace
    ihdr.insert(ihdr.end(), rest, rest + 5);
    pngChunk(v, "IHDR", ihdr, 13);
    return v;
}

// A real image of w x h through the engine's own encoders (".png" or ".jpg").
Bytes encoded(const std::string& path, int w, int h)
{
    std::vector<unsigned char> px((size_t)w * h * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = (unsigned char)((i * 37) ^ (i >> 5));
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    CCImage* img = new CCImage();
    EXPECT_TRUE(img->initWithRGBA(&px[0], w, h, false, false));
    EXPECT_TRUE(img->saveToFile(path.c_str(), true));
    img->release();
    return readFile(path);
}

// Offset of the first JPEG marker FF <code>, or 0.
size_t jpegMarker(const Bytes& j, unsigned char code)
{
    for (size_t i = 2; i + 1 < j.size(); ++i)
        if (j[i] == 0xFF && j[i + 1] == code) return i;
    return 0;
}

class ImageLimits : public ::testing::Test
{
protected:
    void SetUp() { dir = temp.path(); }
    void TearDown() { CCPoolManager::sharedPoolManager()->pop(); }

    // Loads the bytes from a file; returns the log and whether the image loaded.
    bool load(const std::string& name, const Bytes& bytes, std::string* log)
    {
        writeFile(dir + name, bytes);
        CCImage* img = new CCImage();
        testing::internal::CaptureStderr();
        bool ok = img->initWithImageFile((dir + name).c_str());
        *log = testing::internal::GetCapturedStderr();
        img->release();
        return ok;
    }

    zr_test::ServicesTempDir temp;  // removed with the fixture
    std::string dir;
};

TEST_F(ImageLimits, HeadersClaimingHugeImagesAreRefusedBeforeDecoding)
{
    // PNG: 68 bytes claiming 65535 x 65535 (17 GB of pixels).
    Bytes bigPng = pngHeader(65535, 65535);
    pngChunk(bigPng, "IDAT", Bytes(4, 0), 4);
    pngChunk(bigPng, "IEND", Bytes(), 0);

    // JPEG: a real 16 x 16 file with its frame size fields raised to 65000 x 65000.
    Bytes bigJpeg = encoded(dir + "src.jpg", 16, 16);
    size_t sof = jpegMarker(bigJpeg, 0xC0);
    ASSERT_GT(sof, 0u);
    bigJpeg[sof + 5] = 0xFD; bigJpeg[sof + 6] = 0xE8; // height
    bigJpeg[sof + 7] = 0xFD; bigJpeg[sof + 8] = 0xE8; // width

    // WebP: a 1 x 1 lossless file whose header says 16384 x 16384 (1 GB decoded).
    unsigned char one[4] = { 1, 2, 3, 255 };
    uint8_t* out = NULL;
    size_t n = WebPEncodeLosslessRGBA(one, 1, 1, 4, &out);
    ASSERT_GT(n, 25u);
    Bytes bigWebp(out, out + n);
    WebPFree(out);
    ASSERT_EQ(0, std::memcmp(&bigWebp[12], "VP8L", 4));
    unsigned int bits = bigWebp[21] | (bigWebp[22] << 8) | (bigWebp[23] << 16) | ((unsigned int)bigWebp[24] << 24);
    bits = (bits & 0xF0000000u) | 16383u | (16383u << 14);
    for (int i = 0; i < 4; ++i) bigWebp[21 + i] = (unsigned char)(bits >> (8 * i));

    struct Case { const char* name; Bytes bytes; const char* why; };
    const Case cases[] = {
        { "big.png", bigPng, "png error" },
        { "big.jpg", bigJpeg, "jpeg header claims 65000x65000 pixels, over the 4096x4096 limit" },
        { "big.webp", bigWebp, "webp header claims 16384x16384 pixels, over the 4096x4096 limit" },
        { "wide.png", encoded(dir + "wide-src.png", 4097, 1), "png error" },
    };
    for (const Case& c : cases)
    {
        std::string log;
        EXPECT_FALSE(load(c.name, c.bytes, &log)) << c.name;
        EXPECT_NE(log.find(dir + c.name + ": " + c.why), std::string::npos) << c.name << ": " << log;
    }

    // The limit itself is allowed.
    std::string log;
    EXPECT_TRUE(load("edge.png", encoded(dir + "edge-src.png", 4096, 1), &log)) << log;
    EXPECT_TRUE(load("edge.jpg", encoded(dir + "edge-src.jpg", 1, 4096), &log)) << log;
}

TEST_F(ImageLimits, OversizedPngChunksAreNotAllocated)
{
    // A text chunk claiming 1.9 GB, with none of it present: refused at the chunk size limit
    // rather than allocated and then found truncated.
    Bytes png = pngHeader(4, 4);
    pngChunk(png, "tEXt", Bytes(8, 'a'), 1900000000u);
    std::string log;
    EXPECT_FALSE(load("text.png", png, &log));
    EXPECT_NE(log.find(dir + "text.png: png chunk 'tEXt' claims 1900000000 bytes, more than the file holds"),
              std::string::npos) << log;
}

TEST_F(ImageLimits, CczHeaderClaimingAHugeSizeIsRefused)
{
    // 18 bytes: "CCZ!", zlib, version 2, claims 512 MB.
    const unsigned char head[] = { 'C', 'C', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0, 0x20, 0, 0, 0, 0x78, 0x9C };
    Bytes ccz(head, head + sizeof(head));
    std::vector<unsigned char> out;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ccInflateCCZ(&ccz[0], ccz.size(), out));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(out.capacity(), 0u);
    EXPECT_NE(log.find("CCZ: claimed size 536870912 from 2 bytes of data is out of range"), std::string::npos) << log;

    EXPECT_FALSE(load("huge.ccz", ccz, &log));
    EXPECT_NE(log.find(dir + "huge.ccz: bad CCZ container"), std::string::npos) << log;
}

TEST_F(ImageLimits, CorruptJpegScansAreRefused)
{
    Bytes good = encoded(dir + "scan.jpg", 64, 64);
    std::string log;
    ASSERT_TRUE(load("good.jpg", good, &log)) << log;
    size_t sos = jpegMarker(good, 0xDA);
    ASSERT_GT(sos, 0u);

    // Cut in the middle of the scan data.
    Bytes cut(good.begin(), good.begin() + (sos + good.size()) / 2);
    // The scan names Huffman tables that were never defined: libjpeg fails through longjmp.
    Bytes badTables = good;
    badTables[sos + 6] = 0x33;

    struct Case { const char* name; Bytes bytes; const char* why; };
    const Case cases[] = {
        { "cut.jpg", cut, "jpeg data is corrupt" },
        { "tables.jpg", badTables, "jpeg error" },
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(load(c.name, c.bytes, &log)) << c.name;
        EXPECT_NE(log.find(dir + c.name + ": " + c.why), std::string::npos) << c.name << ": " << log;
    }
    // The decoder is unharmed.
    EXPECT_TRUE(load("again.jpg", good, &log)) << log;
}

} // namespace

}  // namespace test_image_limits
