// Image decoding and texture creation: PNG, JPEG, WebP, PVR (plain, .ccz, .gz), the texture cache.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <png.h>
#include <webp/encode.h>
#include <zlib.h>

#include "cocoa/CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "platform/CCImage.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"
#include "textures/CCTexturePVR.h"
#include "ServicesTempDir.h"
#include "zr_render_test_util.h"

namespace test_render_images {

using namespace cocos2d;

namespace {

// The data must not be empty, since &data[0] needs a first element.
void writeFile(const std::string& path, const std::vector<unsigned char>& data)
{
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_TRUE(f != NULL);
    fwrite(&data[0], 1, data.size(), f);
    fclose(f);
}

// 3 x 2 pixels: opaque red, green, blue / half-transparent white, transparent, opaque grey.
std::vector<unsigned char> samplePixels()
{
    // Rows run from the top at four bytes a pixel with straight alpha. The opaque row is bytes 0
    // to 11, the white pixel starts at 12, the transparent one at 16 and the grey one at 20; the
    // tests index the decoded data by these offsets.
    unsigned char p[] = { 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                          255, 255, 255, 128, 0, 0, 0, 0, 90, 90, 90, 255 };
    return std::vector<unsigned char>(p, p + sizeof(p));
}

// TearDown drains the autorelease pool but leaves the shared texture cache alone, so tests that
// fill the cache with many textures empty it themselves.
class RenderImages : public ::testing::Test
{
protected:
    void SetUp() { dir = temp.path(); }
    void TearDown() { CCPoolManager::sharedPoolManager()->pop(); }
    zr_test::ServicesTempDir temp;  // removed with the fixture
    std::string dir;
};

// The image goes to disk and back twice. The first trip shows that loading premultiplies the
// colours, the second that saving undoes it, so that alpha is not applied twice.
TEST_F(RenderImages, PngSavedAndLoadedKeepsPixelsAndPremultipliesAlpha)
{
    std::vector<unsigned char> src = samplePixels();
    CCImage* img = new CCImage();
    ASSERT_TRUE(img->initWithImageData(&src[0], (int)src.size(), CCImage::kFmtRawData, 3, 2, 8));
    // Passing false keeps the alpha channel in the file; the checks on alpha below depend on it.
    ASSERT_TRUE(img->saveToFile((dir + "a.png").c_str(), false));
    img->release();

    CCImage* back = new CCImage();
    ASSERT_TRUE(back->initWithImageFile((dir + "a.png").c_str()));
    EXPECT_EQ(3, back->getWidth());
    EXPECT_EQ(2, back->getHeight());
    EXPECT_TRUE(back->hasAlpha());
    EXPECT_TRUE(back->isPremultipliedAlpha());
    const unsigned char* d = back->getData();
    EXPECT_EQ(0, std::memcmp(d, &src[0], 12));        // opaque row unchanged
    EXPECT_EQ(128, d[12]);                            // 255 at alpha 128, premultiplied
    // Premultiplying changes the colour bytes; the alpha byte itself stays 128.
    EXPECT_EQ(128, d[15]);
    EXPECT_EQ(0, d[16 + 3]);
    // The last pixel is opaque, so its grey value comes back unchanged.
    EXPECT_EQ(90, d[20]);

    // A premultiplied image saves with straight alpha, so it reads back the same.
    ASSERT_TRUE(back->saveToFile((dir + "b.png").c_str(), false));
    CCImage* again = new CCImage();
    ASSERT_TRUE(again->initWithImageFile((dir + "b.png").c_str()));
    // All 24 bytes are compared, which covers the half-transparent pixel: its 128 is saved as 255
    // and premultiplied to 128 again.
    EXPECT_EQ(0, std::memcmp(again->getData(), back->getData(), 24));
    again->release();
    back->release();
}

TEST_F(RenderImages, JpegAndWebpDecode)
{
    std::vector<unsigned char> src(16 * 16 * 4);
    // One flat colour over the whole image, so that lossy JPEG compression moves the values very
    // little and a tolerance of 6 is enough.
    for (int i = 0; i < 256; ++i) { src[i * 4] = 200; src[i * 4 + 1] = 40; src[i * 4 + 2] = 10; src[i * 4 + 3] = 255; }
    CCImage* img = new CCImage();
    ASSERT_TRUE(img->initWithImageData(&src[0], (int)src.size(), CCImage::kFmtRawData, 16, 16, 8));
    ASSERT_TRUE(img->saveToFile((dir + "c.jpg").c_str()));
    img->release();
    CCImage* jpg = new CCImage();
    ASSERT_TRUE(jpg->initWithImageFile((dir + "c.jpg").c_str(), CCImage::kFmtJpg));
    EXPECT_EQ(16, jpg->getWidth());
    EXPECT_FALSE(jpg->hasAlpha());
    // three bytes a pixel
    EXPECT_NEAR(200, jpg->getData()[0], 6);
    EXPECT_NEAR(40, jpg->getData()[1], 6);
    // Byte 3 is the red of the second pixel. If the data had four bytes a pixel, an opaque alpha
    // of 255 would be here.
    EXPECT_NEAR(200, jpg->getData()[3], 6);
    // The last byte of the buffer, 16 * 16 * 3 - 1 = 767, is the blue of the last pixel.
    EXPECT_NEAR(10, jpg->getData()[16 * 16 * 3 - 1], 6);
    jpg->release();

    std::vector<unsigned char> px = samplePixels();
    uint8_t* out = NULL;
    // The stride is 12 bytes, three pixels of four bytes. The encoder allocates the output and
    // returns 0 on failure; the bytes are copied into a vector so that the buffer can be handed
    // back to WebPFree at once.
    size_t n = WebPEncodeLosslessRGBA(&px[0], 3, 2, 12, &out);
    ASSERT_GT(n, 0u);
    std::vector<unsigned char> webp(out, out + n);
    WebPFree(out);
    writeFile(dir + "d.webp", webp);
    CCImage* w = new CCImage();
    ASSERT_TRUE(w->initWithImageFile((dir + "d.webp").c_str(), CCImage::kFmtWebp));
    EXPECT_EQ(3, w->getWidth());
    EXPECT_TRUE(w->hasAlpha());
    // Lossless encoding allows an exact comparison of the opaque row. The next pixel is white at
    // alpha 128, so its red reads 128 once premultiplied.
    EXPECT_EQ(0, std::memcmp(w->getData(), &px[0], 12));
    EXPECT_EQ(128, w->getData()[12]);
    w->release();

    // Garbage is refused without a crash.
    std::vector<unsigned char> junk(100, 0x42);
    CCImage* bad = new CCImage();
    // No format is passed, so the decoder has to judge the bytes by themselves.
    EXPECT_FALSE(bad->initWithImageData(&junk[0], (int)junk.size()));
    // Half of a valid WebP still begins with a correct header, so this reaches a later check than
    // the junk does. It also uses the same CCImage again after a failed load.
    std::vector<unsigned char> truncated(webp.begin(), webp.begin() + webp.size() / 2);
    EXPECT_FALSE(bad->initWithImageData(&truncated[0], (int)truncated.size()));
    bad->release();
}

// A 2 x 1 PNG of any colour type, written to memory.
struct PngSpec
{
    // One of the PNG_COLOR_TYPE constants. With depth it decides how the row's bytes are read: two
    // grey pixels take one byte at depth 1, two at depth 8 and four at depth 16.
    int colorType;
    int depth;
    std::vector<unsigned char> row;      // the one row's bytes as PNG stores them
    std::vector<unsigned char> palette;  // RGB triples
    std::vector<unsigned char> trns;     // palette alphas, or the transparent grey / RGB value (16-bit each)
};

// libpng calls this many times with pieces of the file, so each call appends. The io pointer is
// the vector that encodePng registered.
void pngWriteToVector(png_structp png, png_bytep data, png_size_t len)
{
    std::vector<unsigned char>* out = (std::vector<unsigned char>*)png_get_io_ptr(png);
    out->insert(out->end(), data, data + len);
}

// Returns the whole file as bytes, or an empty vector if libpng reports an error; the caller
// asserts that the result is not empty.
std::vector<unsigned char> encodePng(const PngSpec& spec)
{
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, so it has to be set before the
    // writing calls below.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return std::vector<unsigned char>();
    }
    png_set_write_fn(png, &out, pngWriteToVector, NULL);
    // The header goes first, because the palette and transparency set afterwards are interpreted
    // by its colour type and depth.
    png_set_IHDR(png, info, 2, 1, spec.depth, spec.colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Takes whole RGB triples: six bytes give entries at i = 0 and i = 3, and leftover bytes would
    // be ignored. An empty list runs no iteration, so no palette is set.
    for (size_t i = 0; i + 2 < spec.palette.size(); i += 3)
    {
        png_color c = { spec.palette[i], spec.palette[i + 1], spec.palette[i + 2] };
        palette.push_back(c);
    }
    if (!palette.empty()) png_set_PLTE(png, info, &palette[0], (int)palette.size());
    png_color_16 colour;
    std::memset(&colour, 0, sizeof colour);
    if (!spec.trns.empty())
    {
        // For a palette image, transparency is a list of alphas, one for each entry from the
        // first. For grey and RGB it is a single colour that becomes fully transparent.
        if (spec.colorType == PNG_COLOR_TYPE_PALETTE)
            png_set_tRNS(png, info, &spec.trns[0], (int)spec.trns.size(), NULL);
        else
        {
            // One value serves both kinds: a grey image uses gray, an RGB image uses red, with
            // green and blue filled in when three values are given.
            colour.gray = colour.red = spec.trns[0];
            if (spec.trns.size() == 3) { colour.green = spec.trns[1]; colour.blue = spec.trns[2]; }
            png_set_tRNS(png, info, NULL, 0, &colour);
        }
    }
    // This writes out the header, palette and transparency, so all of them have to be set before
    // it.
    png_write_info(png, info);
    std::vector<unsigned char> row(spec.row);
    png_write_row(png, &row[0]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Each PNG colour type decodes to the engine's layout: RGB (3 bytes a pixel) without
// transparency, RGBA (premultiplied) with alpha or a tRNS chunk; a texture made of the
// image is RGB888 or RGBA8888.
TEST_F(RenderImages, PngColourTypesDecodeToTheEnginesChannelLayout)
{
    struct Case
    {
        const char* name;
        PngSpec spec;
        bool alpha;
        std::vector<unsigned char> pixels;  // the two decoded pixels, as getData() holds them
    };
    // The single byte 0x80 holds the two 1-bit pixels 1 and 0, so white and black. Sixteen-bit
    // samples come out as their high byte: 0x12, 0x34 gives 0x12. Palette rows hold indices, so 1,
    // 0 picks the second triple before the first. A pixel that matches the transparent colour
    // decodes to four zeros, because premultiplying by alpha 0 clears its colour; grey 200 at
    // alpha 128 becomes 100.
    const Case cases[] = {
        { "grey 8", { PNG_COLOR_TYPE_GRAY, 8, { 10, 200 }, {}, {} }, false, { 10, 10, 10, 200, 200, 200 } },
        { "grey 1", { PNG_COLOR_TYPE_GRAY, 1, { 0x80 }, {}, {} }, false, { 255, 255, 255, 0, 0, 0 } },
        { "grey 16", { PNG_COLOR_TYPE_GRAY, 16, { 0x12, 0x34, 0xAB, 0xCD }, {}, {} }, false,
          { 0x12, 0x12, 0x12, 0xAB, 0xAB, 0xAB } },
        { "grey with tRNS", { PNG_COLOR_TYPE_GRAY, 8, { 10, 200 }, {}, { 200 } }, true,
          { 10, 10, 10, 255, 0, 0, 0, 0 } },
        { "grey alpha", { PNG_COLOR_TYPE_GRAY_ALPHA, 8, { 100, 255, 200, 128 }, {}, {} }, true,
          { 100, 100, 100, 255, 100, 100, 100, 128 } },
        { "rgb 8", { PNG_COLOR_TYPE_RGB, 8, { 1, 2, 3, 4, 5, 6 }, {}, {} }, false, { 1, 2, 3, 4, 5, 6 } },
        { "rgb 16", { PNG_COLOR_TYPE_RGB, 16, { 1, 0, 2, 0, 3, 0, 4, 9, 5, 9, 6, 9 }, {}, {} }, false,
          { 1, 2, 3, 4, 5, 6 } },
        { "rgb with tRNS", { PNG_COLOR_TYPE_RGB, 8, { 1, 2, 3, 4, 5, 6 }, {}, { 4, 5, 6 } }, true,
          { 1, 2, 3, 255, 0, 0, 0, 0 } },
        { "palette", { PNG_COLOR_TYPE_PALETTE, 8, { 1, 0 }, { 9, 8, 7, 6, 5, 4 }, {} }, false, { 6, 5, 4, 9, 8, 7 } },
        { "palette with tRNS", { PNG_COLOR_TYPE_PALETTE, 8, { 1, 0 }, { 9, 8, 7, 6, 5, 4 }, { 255, 0 } }, true,
          { 0, 0, 0, 0, 9, 8, 7, 255 } },
        { "rgba", { PNG_COLOR_TYPE_RGB_ALPHA, 8, { 1, 2, 3, 255, 200, 100, 50, 0 }, {}, {} }, true,
          { 1, 2, 3, 255, 0, 0, 0, 0 } },
    };
    for (const Case& c : cases)
    {
        // Adds the case's name to the failure messages, which would otherwise look alike for all
        // cases.
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> file = encodePng(c.spec);
        ASSERT_FALSE(file.empty());
        CCImage* image = new CCImage();
        ASSERT_TRUE(image->initWithImageData(&file[0], (int)file.size()));
        EXPECT_EQ(2, image->getWidth());
        // getDataLen() counts pixels, not bytes: 2 x 1 gives 2 whether a pixel takes three bytes
        // or four.
        EXPECT_EQ(2, image->getDataLen());
        // The decoded depth is 8 for the 1-bit and 16-bit sources too.
        EXPECT_EQ(8, image->getBitsPerComponent());
        EXPECT_EQ(c.alpha, image->hasAlpha());
        EXPECT_EQ(c.alpha, image->isPremultipliedAlpha());
        EXPECT_EQ(c.pixels, std::vector<unsigned char>(image->getData(), image->getData() + c.pixels.size()));

        CCTexture2D* texture = new CCTexture2D();
        ASSERT_TRUE(texture->initWithImage(image));
        EXPECT_EQ(c.alpha ? kCCTexture2DPixelFormat_RGBA8888 : kCCTexture2DPixelFormat_RGB888,
                  texture->getPixelFormat());
        // The texture's own pixel data has four bytes a texel even for RGB888, so the fourth
        // channel has no source byte there and must read 255.
        const int channels = c.alpha ? 4 : 3;
        for (int i = 0; i < 2; ++i)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(k < channels ? c.pixels[i * channels + k] : 255, texture->getPixelData()[i * 4 + k])
                    << "texel " << i << " channel " << k;
        texture->release();
        image->release();
    }
}

// PVR files are written here from their header layouts.
void put32(std::vector<unsigned char>& v, unsigned int x)
{
    // Lowest byte first, as PVR headers store their numbers: 52 becomes 52, 0, 0, 0.
    for (int i = 0; i < 4; ++i) v.push_back((unsigned char)(x >> (8 * i)));
}

// The header is thirteen 32-bit words, and the 52 in the first word is its length in bytes. The
// pixel data follows directly.
std::vector<unsigned char> pvrV2(unsigned int type, unsigned int w, unsigned int h, const std::vector<unsigned char>& data)
{
    std::vector<unsigned char> v;
    // Height comes before width. The type word tells the decoder the pixel format.
    put32(v, 52); put32(v, h); put32(v, w); put32(v, 0); put32(v, type); put32(v, (unsigned int)data.size());
    // These words are left at zero, so the decoder has to work from the type word alone.
    put32(v, 0); put32(v, 0); put32(v, 0); put32(v, 0); put32(v, 0);
    v.push_back('P'); v.push_back('V'); v.push_back('R'); v.push_back('!');
    put32(v, 1);
    v.insert(v.end(), data.begin(), data.end());
    return v;
}

std::vector<unsigned char> pvrV3(unsigned long long format, unsigned int w, unsigned int h,
                                 const std::vector<unsigned char>& data)
{
    std::vector<unsigned char> v;
    // Written lowest byte first, this word becomes the bytes P, V, R and 3.
    put32(v, 0x03525650); put32(v, 0);
    // The 64-bit format is split into two words with the low half first, which gives the same
    // bytes as writing it whole in little-endian order.
    put32(v, (unsigned int)format); put32(v, (unsigned int)(format >> 32));
    // Height precedes width here too. The four ones after them stand for a single depth, surface,
    // face and mipmap level.
    put32(v, 0); put32(v, 0); put32(v, h); put32(v, w); put32(v, 1); put32(v, 1); put32(v, 1); put32(v, 1);
    // Four bytes of metadata sit between the 52-byte header and the pixels, so a reader that
    // ignores this length would start 4 bytes early.
    put32(v, 4);                  // metadata length
    put32(v, 0xdeadbeef);         // metadata skipped
    v.insert(v.end(), data.begin(), data.end());
    return v;
}

// Builds a 16-byte header followed by a zlib stream. The input must not be empty.
std::vector<unsigned char> ccz(const std::vector<unsigned char>& raw)
{
    // compressBound gives the largest possible size. compress then sets len to the size really
    // used, and only that many bytes are copied into the result.
    uLongf len = compressBound(raw.size());
    std::vector<unsigned char> z(len);
    compress(&z[0], &len, &raw[0], raw.size());
    std::vector<unsigned char> v = { 'C', 'C', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0 };
    unsigned int n = (unsigned int)raw.size();
    // The unpacked length is stored highest byte first, the opposite of put32: 60 becomes 0, 0, 0,
    // 60.
    v.push_back((unsigned char)(n >> 24)); v.push_back((unsigned char)(n >> 16));
    v.push_back((unsigned char)(n >> 8)); v.push_back((unsigned char)n);
    v.insert(v.end(), z.begin(), z.begin() + len);
    return v;
}

TEST_F(RenderImages, PvrFormatsInPlainAndCczContainers)
{
    struct Case
    {
        const char* name;
        // Picks the header builder: 2 for pvrV2, anything else for pvrV3.
        int version;
        unsigned long long format;
        std::vector<unsigned char> data; // 2 x 1 pixels
        CCTexture2DPixelFormat expectFormat;
        // The two texels as RGBA bytes, the layout getPixelData() uses whatever the file's format
        // was.
        unsigned char expect[8];
    };
    // Sixteen-bit pixels are stored low byte first. For rgba4444, 0x4F, 0xF0 is 0xF04F, with
    // nibbles F, 0, 4, F, and each nibble times 17 gives 255, 0, 68, 255. For rgba5551, 0x3E, 0x00
    // is full blue with its alpha bit clear, and the blue stays 255, so these colours are not
    // premultiplied on load. An a8 texel becomes white with the given alpha, and bgra8888 has red
    // and blue swapped.
    const Case cases[] = {
        { "rgba8888", 2, 0x12, { 1, 2, 3, 4, 5, 6, 7, 8 }, kCCTexture2DPixelFormat_RGBA8888, { 1, 2, 3, 4, 5, 6, 7, 8 } },
        { "rgba4444", 2, 0x10, { 0x4F, 0xF0, 0x0F, 0x00 }, kCCTexture2DPixelFormat_RGBA4444, { 255, 0, 68, 255, 0, 0, 0, 255 } },
        { "rgb565", 2, 0x13, { 0x00, 0xF8, 0x1F, 0x00 }, kCCTexture2DPixelFormat_RGB565, { 255, 0, 0, 255, 0, 0, 255, 255 } },
        { "rgba5551", 2, 0x11, { 0x01, 0xF8, 0x3E, 0x00 }, kCCTexture2DPixelFormat_RGB5A1, { 255, 0, 0, 255, 0, 0, 255, 0 } },
        { "a8", 2, 0x1B, { 0, 200 }, kCCTexture2DPixelFormat_A8, { 255, 255, 255, 0, 255, 255, 255, 200 } },
        { "i8", 2, 0x16, { 10, 20 }, kCCTexture2DPixelFormat_I8, { 10, 10, 10, 255, 20, 20, 20, 255 } },
        { "ai88", 2, 0x17, { 10, 20, 30, 40 }, kCCTexture2DPixelFormat_AI88, { 10, 10, 10, 20, 30, 30, 30, 40 } },
        { "v3 rgba8888", 3, 0x0808080861626772ULL, { 1, 2, 3, 4, 5, 6, 7, 8 }, kCCTexture2DPixelFormat_RGBA8888, { 1, 2, 3, 4, 5, 6, 7, 8 } },
        { "v3 bgra8888", 3, 0x0808080861726762ULL, { 3, 2, 1, 4, 7, 6, 5, 8 }, kCCTexture2DPixelFormat_RGBA8888, { 1, 2, 3, 4, 5, 6, 7, 8 } },
        { "v3 rgb565", 3, 0x0005060500626772ULL, { 0xE0, 0x07, 0x00, 0x00 }, kCCTexture2DPixelFormat_RGB565, { 0, 255, 0, 255, 0, 0, 0, 255 } },
        { "v3 la88", 3, 0x000008080000616cULL, { 10, 20, 30, 40 }, kCCTexture2DPixelFormat_AI88, { 10, 10, 10, 20, 30, 30, 30, 40 } },
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    {
        const Case& c = cases[i];
        std::vector<unsigned char> raw = c.version == 2 ? pvrV2((unsigned int)c.format, 2, 1, c.data)
                                                        : pvrV3(c.format, 2, 1, c.data);
        // The same bytes are stored plain in the first pass and inside a ccz container in the
        // second, and both must give the same texture.
        for (int container = 0; container < 2; ++container)
        {
            // Each file gets its own name, because the cache finds textures by path and a repeated
            // name would return the earlier case's texture.
            std::string path = dir + "t" + std::to_string(i) + (container ? ".pvr.ccz" : ".pvr");
            writeFile(path, container ? ccz(raw) : raw);
            CCTexture2D* tex = CCTextureCache::sharedTextureCache()->addImage(path.c_str());
            ASSERT_TRUE(tex != NULL) << c.name;
            EXPECT_EQ(2u, tex->getPixelsWide()) << c.name;
            EXPECT_EQ(1u, tex->getPixelsHigh()) << c.name;
            EXPECT_EQ(c.expectFormat, tex->getPixelFormat()) << c.name;
            EXPECT_EQ(0, std::memcmp(tex->getPixelData(), c.expect, 8)) << c.name << " container " << container;
        }
    }
    CCTextureCache::sharedTextureCache()->removeAllTextures();
}

// The container usually holds a PVR, so this checks that the loader looks at what it unpacked
// instead of assuming one.
TEST_F(RenderImages, CczContainerOfAPng)
{
    std::vector<unsigned char> src = samplePixels();
    CCImage* img = new CCImage();
    img->initWithImageData(&src[0], (int)src.size(), CCImage::kFmtRawData, 3, 2, 8);
    img->saveToFile((dir + "p.png").c_str(), false);
    img->release();
    FILE* f = fopen((dir + "p.png").c_str(), "rb");
    ASSERT_TRUE(f != NULL);
    std::vector<unsigned char> png;
    // An int, so that EOF stays distinct from the byte 255.
    int ch;
    while ((ch = fgetc(f)) != EOF) png.push_back((unsigned char)ch);
    fclose(f);
    writeFile(dir + "p.ccz", ccz(png));
    CCTexture2D* tex = CCTextureCache::sharedTextureCache()->addImage((dir + "p.ccz").c_str());
    ASSERT_TRUE(tex != NULL);
    EXPECT_EQ(3u, tex->getPixelsWide());
    // Only the opaque top row is compared, since premultiplying leaves it unchanged.
    EXPECT_EQ(0, std::memcmp(tex->getPixelData(), &src[0], 12));
    CCTextureCache::sharedTextureCache()->removeAllTextures();
}

TEST_F(RenderImages, UndecodablePvrAndBrokenContainersFailCleanly)
{
    // At 4 bits a pixel, 8 x 8 pixels fill exactly 32 bytes, so these files are refused for their
    // format and not for their length.
    std::vector<unsigned char> data(32, 0);
    writeFile(dir + "pvrtc.pvr", pvrV2(0x19, 8, 8, data));
    writeFile(dir + "pvrtc3.pvr", pvrV3(3, 8, 8, data));
    std::vector<unsigned char> raw = pvrV2(0x12, 4, 4, std::vector<unsigned char>(64, 9));
    std::vector<unsigned char> z = ccz(raw);
    // The header still promises all 116 bytes, 52 of PVR header and 64 of pixels, but the end of
    // the zlib stream is gone.
    z.resize(z.size() - 10);
    writeFile(dir + "cut.pvr.ccz", z);
    // The container is intact here; the header asks for 4 * 4 * 4 = 64 bytes of pixels and 10
    // follow.
    writeFile(dir + "short.pvr", pvrV2(0x12, 4, 4, std::vector<unsigned char>(10, 9)));
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    EXPECT_TRUE(cache->addImage((dir + "pvrtc.pvr").c_str()) == NULL);
    EXPECT_TRUE(cache->addImage((dir + "pvrtc3.pvr").c_str()) == NULL);
    EXPECT_TRUE(cache->addImage((dir + "cut.pvr.ccz").c_str()) == NULL);
    EXPECT_TRUE(cache->addImage((dir + "short.pvr").c_str()) == NULL);

    // Over the texture size limit: refused from the header, whatever data follows.
    writeFile(dir + "wide.pvr", pvrV2(0x12, 4097, 1, std::vector<unsigned char>(4097 * 4, 9)));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(cache->addImage((dir + "wide.pvr").c_str()) == NULL);
    std::string log = testing::internal::GetCapturedStderr();
    // The message's wording is part of the check, so a change to the log text has to be made here
    // too.
    EXPECT_NE(log.find("wide.pvr: size 4097x1 is empty or over the 4096x4096 limit"), std::string::npos) << log;
}

TEST_F(RenderImages, TextureCacheSharesTexturesAndRemovesUnusedOnes)
{
    std::vector<unsigned char> src = samplePixels();
    CCImage* img = new CCImage();
    img->initWithImageData(&src[0], (int)src.size(), CCImage::kFmtRawData, 3, 2, 8);
    img->saveToFile((dir + "e.png").c_str(), false);
    img->release();
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    std::string path = dir + "e.png";
    CCTexture2D* a = cache->addImage(path.c_str());
    ASSERT_TRUE(a != NULL);
    // The second request returns the same object, so the image is not turned into a second
    // texture.
    EXPECT_EQ(a, cache->addImage(path.c_str()));
    EXPECT_EQ(a, cache->textureForKey(path.c_str()));
    EXPECT_TRUE(a->hasPremultipliedAlpha());
    EXPECT_EQ(3.0f, a->getContentSize().width);

    // The extra reference makes the texture count as used. After the release below, only the cache
    // holds it, and the next sweep removes it.
    a->retain();
    cache->removeUnusedTextures();
    EXPECT_EQ(a, cache->textureForKey(path.c_str()));
    a->release();
    cache->removeUnusedTextures();
    EXPECT_TRUE(cache->textureForKey(path.c_str()) == NULL);

    // The path was removed above, so this loads the file again. It is then removed by pointer, and
    // after another load by key; b is not used once it has been removed.
    CCTexture2D* b = cache->addImage(path.c_str());
    cache->removeTexture(b);
    EXPECT_TRUE(cache->textureForKey(path.c_str()) == NULL);
    cache->addImage(path.c_str());
    cache->removeTextureForKey(path.c_str());
    EXPECT_TRUE(cache->textureForKey(path.c_str()) == NULL);

    // A missing image is NULL (the callers show the placeholder), asked twice without trouble.
    EXPECT_TRUE(cache->addImage((dir + "missing.png").c_str()) == NULL);
    EXPECT_TRUE(cache->addImage((dir + "missing.png").c_str()) == NULL);
    // The placeholder is a real texture with a size, so callers can draw it in place of a missing
    // image.
    CCTexture2D* ph = CCTextureCache::placeholderTexture();
    ASSERT_TRUE(ph != NULL);
    EXPECT_GT(ph->getPixelsWide(), 0u);
}

// Counts the callbacks and notes the last object delivered. The pointer is not retained and serves
// only for comparison.
class AsyncReceiver : public CCObject
{
public:
    AsyncReceiver() : calls(0), got(NULL) {}
    void loaded(CCObject* tex) { ++calls; got = tex; }
    int calls;
    CCObject* got;
};

TEST_F(RenderImages, AsyncImageIsDeliveredOnALaterTick)
{
    std::vector<unsigned char> src = samplePixels();
    CCImage* img = new CCImage();
    img->initWithImageData(&src[0], (int)src.size(), CCImage::kFmtRawData, 3, 2, 8);
    img->saveToFile((dir + "async.png").c_str(), false);
    img->release();
    AsyncReceiver* r = new AsyncReceiver();
    CCTextureCache::sharedTextureCache()->addImageAsync((dir + "async.png").c_str(), r,
                                                        callfuncO_selector(AsyncReceiver::loaded));
    // The callback must not run inside addImageAsync itself, so a caller can finish its own setup
    // before the texture arrives.
    EXPECT_EQ(0, r->calls);
    CCScheduler* sched = CCDirector::sharedDirector()->getScheduler();
    // The test does not sleep or wait, so the texture has to arrive through these ticks alone, by
    // the third at the latest.
    sched->update(1.0f / 60);
    sched->update(1.0f / 60);
    sched->update(1.0f / 60);
    // Exactly one call after three ticks: a finished request must not be delivered again.
    EXPECT_EQ(1, r->calls);
    // The object passed to the callback is the texture that the cache now holds under that path.
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey((dir + "async.png").c_str()), r->got);
    r->release();
}

TEST_F(RenderImages, InitWithDataExpandsFormats)
{
    unsigned char a8[] = { 0, 128, 255, 7 };
    CCTexture2D* t = new CCTexture2D();
    ASSERT_TRUE(t->initWithData(a8, kCCTexture2DPixelFormat_A8, 2, 2, CCSizeMake(2, 2)));
    EXPECT_FALSE(t->hasPremultipliedAlpha());
    // Texel 1 occupies bytes 4 to 7 after expansion: its alpha at byte 7 is the source value 128,
    // and its red at byte 4 is filled with 255.
    EXPECT_EQ(128, t->getPixelData()[7]);
    EXPECT_EQ(255, t->getPixelData()[4]);
    EXPECT_EQ(kCCTexture2DPixelFormat_A8, t->getPixelFormat());
    // This reports the format's 8 bits, although the expanded data takes four bytes a texel.
    EXPECT_EQ(8u, t->bitsPerPixelForFormat());
    // A compressed format cannot be expanded this way, so the call has to return false, even on a
    // texture that was already set up.
    EXPECT_FALSE(t->initWithData(a8, kCCTexture2DPixelFormat_PVRTC4, 2, 2, CCSizeMake(2, 2)));
    t->release();
}

} // namespace

}  // namespace test_render_images
