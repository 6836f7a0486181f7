/*
 * Decodes PNG, JPEG, WebP or raw RGBA data into one tightly packed buffer of 8-bit RGB or RGBA
 * pixels, and saves that buffer as PNG or JPEG. The file loaders pass the bytes to
 * initWithImageData, which unwraps a CCZ container and picks a decoder by signature. Each decoder
 * checks the claimed size with acceptSize before allocating its pixel buffer, then finishes
 * through initWithPixels, which replaces m_pData and the fields describing it. PNG and WebP images
 * with alpha are premultiplied afterwards, and m_bPreMulti tells the PNG saver to undo that.
 */
#include "platform/CCImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <png.h>
#include <jpeglib.h>
#include <webp/decode.h>

#include "platform/CCCommon.h"
#include "platform/CCImageFile.h"
#include "textures/CCTexturePVR.h"

NS_CC_BEGIN

CCImage::CCImage()
    : m_pData(NULL), m_bHasAlpha(false), m_bPreMulti(false), m_nWidth(0), m_nHeight(0), m_nBitsPerComponent(0),
      m_pszSource(NULL)
{
}

CCImage::~CCImage()
{
    // The buffer comes from new[] in initWithPixels and belongs to this object. Before a
    // successful load it is NULL, which delete[] accepts.
    delete[] m_pData;
}

bool CCImage::initWithImageFile(const char* strPath, EImageFormat imageType)
{
    std::vector<unsigned char> data;
    if (!strPath || !ccReadImageFile(strPath, data, true))
        return false;
    // The pointer is borrowed from the caller, so it is held just for the decode and cleared again
    // whether or not decoding worked.
    m_pszSource = strPath;
    // Indexing an empty vector is undefined, so an empty file is passed on as NULL, which
    // initWithImageData refuses.
    bool ok = initWithImageData(data.empty() ? NULL : &data[0], (int)data.size(), imageType);
    m_pszSource = NULL;
    return ok;
}

// Takes the same steps as initWithImageFile except for the false handed to ccReadImageFile, so a
// change to one usually belongs in both. It still writes this object's fields without a lock: two
// threads must not load into one instance at once.
bool CCImage::initWithImageFileThreadSafe(const char* fullpath, EImageFormat imageType)
{
    std::vector<unsigned char> data;
    if (!fullpath || !ccReadImageFile(fullpath, data, false))
        return false;
    m_pszSource = fullpath;
    bool ok = initWithImageData(data.empty() ? NULL : &data[0], (int)data.size(), imageType);
    m_pszSource = NULL;
    return ok;
}

bool CCImage::acceptSize(const char* kind, unsigned long width, unsigned long height) const
{
    // The limit is inclusive. Zero is refused too, and the decoders rely on that when they take
    // the address of the first pixel or row of their buffers.
    if (width > 0 && height > 0 && width <= (unsigned long)kMaxTextureSide && height <= (unsigned long)kMaxTextureSide)
        return true;
    CCLog("CCImage: %s: %s claims %lux%lu pixels, over the %dx%d limit; refused", sourceName(), kind, width, height,
          kMaxTextureSide, kMaxTextureSide);
    return false;
}

// The size and nBitsPerComponent arguments count for kFmtRawData alone; the other formats carry
// their own. A failed decode keeps the previous image, because the fields are not replaced until
// the pixels have been decoded.
bool CCImage::initWithImageData(void* pData, int nDataLen, EImageFormat eFmt, int nWidth, int nHeight,
                                int nBitsPerComponent)
{
    if (!pData || nDataLen <= 0)
        return false;
    const unsigned char* d = (const unsigned char*)pData;
    if (eFmt == kFmtRawData)
    {
        // Raw data must hold at least width * height RGBA pixels, and extra bytes are ignored:
        // 100x50 needs 20000. The product is taken in long long because 65535 * 65535 * 4 doesn't
        // fit an int.
        if (nWidth <= 0 || nHeight <= 0 || nWidth > 65535 || nHeight > 65535 || nBitsPerComponent != 8 ||
            (long long)nWidth * nHeight * 4 > nDataLen)
            return false;
        return initWithRGBA(d, nWidth, nHeight, true, false);
    }
    // A ".ccz" container holds the real file, zlib-compressed.
    if (nDataLen >= 16 && std::memcmp(d, "CCZ", 3) == 0)
    {
        std::vector<unsigned char> inner;
        // A container directly inside another is refused, so the recursive call below goes one
        // level deep at most.
        if (!ccInflateCCZ(d, (size_t)nDataLen, inner) || inner.empty() || std::memcmp(&inner[0], "CCZ", 3) == 0)
        {
            CCLog("CCImage: %s: bad CCZ container", sourceName());
            return false;
        }
        return initWithImageData(&inner[0], (int)inner.size(), eFmt);
    }
    // The content decides the decoder, whatever the hint says.
    if (nDataLen >= 8 && png_sig_cmp((png_const_bytep)d, 0, 8) == 0)
        return initWithPngData(d, nDataLen);
    if (nDataLen >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF)
        return initWithJpgData(d, nDataLen);
    // Bytes 4 to 7 lie between the two tags and hold the RIFF size, so they are not compared.
    if (nDataLen >= 12 && std::memcmp(d, "RIFF", 4) == 0 && std::memcmp(d + 8, "WEBP", 4) == 0)
        return initWithWebpData(d, nDataLen);
    CCLog("CCImage: %s: unknown image data (%d bytes)", sourceName(), nDataLen);
    return false;
}

// Copies the pixels, so the caller keeps its own buffer. Rows must follow each other without
// padding, and pixels must not point into m_pData, which is freed before the copy. The checks come
// first, so a refused call leaves the old image untouched.
bool CCImage::initWithPixels(const unsigned char* pixels, int width, int height, int channels, bool premultiplied)
{
    // 65535 is the most the unsigned short size fields can hold; 65536 would be stored as 0.
    if (!pixels || width <= 0 || height <= 0 || width > 65535 || height > 65535 || (channels != 3 && channels != 4))
        return false;
    delete[] m_pData;
    size_t n = (size_t)width * height * channels;
    m_pData = new unsigned char[n];
    std::memcpy(m_pData, pixels, n);
    m_nWidth = (unsigned short)width;
    m_nHeight = (unsigned short)height;
    m_nBitsPerComponent = 8;
    m_bHasAlpha = channels == 4;
    m_bPreMulti = premultiplied;
    return true;
}

// The input has four bytes a pixel even when hasAlpha is false; the fourth is then dropped and the
// image is stored as RGB.
bool CCImage::initWithRGBA(const unsigned char* pixels, int width, int height, bool hasAlpha, bool premultiplied)
{
    // A null pointer or non-positive size also takes this way, so that initWithPixels refuses it
    // before a buffer size is computed from it.
    if (hasAlpha || !pixels || width <= 0 || height <= 0)
        return initWithPixels(pixels, width, height, 4, premultiplied);
    const size_t n = (size_t)width * height;
    std::vector<unsigned char> rgb(n * 3);
    for (size_t i = 0; i < n; ++i)
    {
        rgb[i * 3] = pixels[i * 4];
        rgb[i * 3 + 1] = pixels[i * 4 + 1];
        rgb[i * 3 + 2] = pixels[i * 4 + 2];
    }
    return initWithPixels(&rgb[0], width, height, 3, premultiplied);
}

// Replaces out with four bytes a pixel and leaves it alone on failure. Colours are copied as
// stored, so premultiplied pixels stay premultiplied and the caller has to ask the image about
// that.
bool ccImageToRGBA(CCImage* image, std::vector<unsigned char>& out)
{
    if (!image || !image->getData() || image->getWidth() == 0 || image->getHeight() == 0)
        return false;
    const size_t n = (size_t)image->getWidth() * image->getHeight();
    const unsigned char* s = image->getData();
    if (image->hasAlpha())
    {
        out.assign(s, s + n * 4);
        return true;
    }
    out.resize(n * 4);
    unsigned char* d = &out[0];
    for (size_t i = 0; i < n; ++i, s += 3, d += 4)
    {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        d[3] = 255;
    }
    return true;
}

// Expects straight alpha and doesn't look at m_bPreMulti, so it must run once per load: a second
// pass would darken translucent pixels again. Without alpha it does nothing and the flag stays
// false.
void CCImage::premultiply()
{
    if (!m_pData || !m_bHasAlpha) return;
    size_t n = (size_t)m_nWidth * m_nHeight;
    unsigned char* p = m_pData;
    for (size_t i = 0; i < n; ++i, p += 4)
    {
        unsigned int a = p[3];
        if (a == 255) continue;
        // Adding 127 rounds to the nearest value: 128 at alpha 128 gives (16384 + 127) / 255 = 64,
        // and alpha 0 gives 0.
        p[0] = (unsigned char)((p[0] * a + 127) / 255);
        p[1] = (unsigned char)((p[1] * a + 127) / 255);
        p[2] = (unsigned char)((p[2] * a + 127) / 255);
    }
    m_bPreMulti = true;
}

// ---------------------------------------------------------------------------
// PNG
//
// libpng reports errors by longjmp. The functions holding the setjmp points have no objects
// with destructors: the pixel buffers live in the caller, which longjmp never unwinds.

namespace {
// A read cursor over memory the caller owns. pngRead keeps offset at or below size.
struct PngSource
{
    const unsigned char* data;
    size_t size;
    size_t offset;
};

// Ancillary chunks kept per file, and the most one chunk may allocate (text and colour
// profiles inflate); tighter than libpng's built-in defaults, which some builds turn off.
const png_uint_32 kPngChunkCacheMax = 128;
const png_alloc_size_t kPngChunkMallocMax = 4u * 1024u * 1024u;

void pngRead(png_structp png, png_bytep out, png_size_t len)
{
    PngSource* src = (PngSource*)png_get_io_ptr(png);
    // png_error doesn't return, as pngError jumps away, so the copy below is not reached for a
    // short read.
    if (src->offset + len > src->size)
        png_error(png, "truncated");
    std::memcpy(out, src->data + src->offset, len);
    src->offset += len;
}

// libpng requires that an error handler not return. The jump lands in whichever helper last called
// setjmp on this png, and that helper then returns false.
void pngError(png_structp png, png_const_charp msg)
{
    const char* name = (const char*)png_get_error_ptr(png);
    CCLog("CCImage: %s: png error: %s", name ? name : "image data", msg);
    longjmp(png_jmpbuf(png), 1);
}

// Does nothing on purpose: with NULL in its place, libpng would print warnings to stderr itself.
void pngWarning(png_structp, png_const_charp) {}

// Walks the chunk list: a chunk claiming more bytes than the file holds is refused here, as
// libpng would allocate for some (text chunks) before finding the data missing.
bool pngChunksFit(const unsigned char* data, size_t len, const char* name)
{
    // Starts after the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, n data bytes
    // and a 4-byte checksum, so a 13-byte IHDR at offset 8 puts the next chunk at 8 + 12 + 13 =
    // 33.
    size_t at = 8;
    while (at + 8 <= len)
    {
        const unsigned int n = ((unsigned int)data[at] << 24) | (data[at + 1] << 16) | (data[at + 2] << 8) | data[at + 3];
        // The first test must stay first: it ensures that the subtraction of n in the second can't
        // wrap. The second asks for room for the checksum.
        if (n > len - at - 8 || len - at - 8 - n < 4)
        {
            CCLog("CCImage: %s: png chunk '%.4s' claims %u bytes, more than the file holds; refused", name,
                  (const char*)data + at + 4, n);
            return false;
        }
        // Bytes after IEND are not examined. A file that ends without IEND passes here and is left
        // to libpng, which runs out of data in pngRead.
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) break;
        at += 12 + (size_t)n;
    }
    return true;
}

// Reads the header and sets the engine's transforms: 8 bits a sample, RGB or RGBA;
// *channels is 3 or 4 after them.
bool pngReadHeader(png_structp png, png_infop info, png_uint_32* w, png_uint_32* h, int* channels)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    *w = png_get_image_width(png, info);
    *h = png_get_image_height(png, info);
    int colorType = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    // Palette and gray images become RGB, and a tRNS chunk becomes an alpha channel, so a palette
    // image with tRNS ends up with four channels.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    // The transforms must be set before this call; the channel count, depth and row size read
    // after it describe the converted rows.
    png_read_update_info(png, info);
    *channels = png_get_channels(png, info);
    // The row size must match exactly because initWithPngData spaces its row pointers by width *
    // channels; a longer row would run into the next one.
    return png_get_bit_depth(png, info) == 8 && (*channels == 3 || *channels == 4) &&
           png_get_rowbytes(png, info) == (size_t)*w * *channels;
}

bool pngReadRows(png_structp png, png_bytep* rows)
{
    // Sets a jump point of its own, since the one in pngReadHeader ended when that function
    // returned.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    // Reads on to IEND, so a file cut off after its last pixel row still fails.
    png_read_end(png, NULL);
    return true;
}
}

bool CCImage::initWithPngData(const unsigned char* data, int len)
{
    // The walk skips the signature unread; initWithImageData has already matched it.
    if (!pngChunksFit(data, (size_t)len, sourceName())) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, (png_voidp)sourceName(), pngError, pngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) { png_destroy_read_struct(&png, NULL, NULL); return false; }
    // libpng refuses oversized images and chunks itself, before allocating for them.
    png_set_user_limits(png, (png_uint_32)kMaxTextureSide, (png_uint_32)kMaxTextureSide);
    png_set_chunk_cache_max(png, kPngChunkCacheMax);
    png_set_chunk_malloc_max(png, kPngChunkMallocMax);
    // libpng keeps just the address of src, so src has to stay alive until png is destroyed.
    PngSource src = { data, (size_t)len, 0 };
    png_set_read_fn(png, &src, pngRead);
    png_uint_32 w = 0, h = 0;
    int channels = 0;
    if (!pngReadHeader(png, info, &w, &h, &channels) || !acceptSize("png header", w, h))
    {
        png_destroy_read_struct(&png, &info, NULL);
        return false;
    }
    std::vector<unsigned char> pixels((size_t)w * h * channels);
    std::vector<png_bytep> rows(h);
    // For a 100 pixel wide RGBA image, row 2 starts at byte 2 * 100 * 4 = 800.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = &pixels[(size_t)y * w * channels];
    bool ok = pngReadRows(png, &rows[0]);
    png_destroy_read_struct(&png, &info, NULL);
    if (!ok || !initWithPixels(&pixels[0], (int)w, (int)h, channels, false)) return false;
    premultiply();
    return true;
}

// ---------------------------------------------------------------------------
// JPEG
//
// As for PNG, errors longjmp back into functions without objects that have destructors.

namespace {
// Extends libjpeg's error manager with a jump point and a name for the log. mgr must stay the
// first member, because the handlers cast cinfo->err back to JpegError.
struct JpegError
{
    jpeg_error_mgr mgr;
    jmp_buf jump;
    const char* name;
};

// libjpeg expects error_exit not to return. The jump lands in the helper that last set err->jump,
// which then returns false.
void jpegErrorExit(j_common_ptr cinfo)
{
    JpegError* err = (JpegError*)cinfo->err;
    char msg[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, msg);
    CCLog("CCImage: %s: jpeg error: %s", err->name ? err->name : "image data", msg);
    longjmp(err->jump, 1);
}

// Warnings (corrupt or truncated data) are logged once and make the decode fail.
void jpegEmitMessage(j_common_ptr cinfo, int level)
{
    // Levels of 0 and above are trace messages; a warning has a negative level.
    if (level >= 0) return;
    JpegError* err = (JpegError*)cinfo->err;
    // The count is what fails the decode: jpegReadRows tests it. The old value is compared, so
    // just the first warning is logged.
    if (err->mgr.num_warnings++ == 0)
    {
        char msg[JMSG_LENGTH_MAX];
        (*cinfo->err->format_message)(cinfo, msg);
        CCLog("CCImage: %s: jpeg data is corrupt: %s", err->name ? err->name : "image data", msg);
    }
}

bool jpegReadHeader(jpeg_decompress_struct* cinfo, JpegError* err, const unsigned char* data, int len,
                    unsigned int* w, unsigned int* h)
{
    if (setjmp(err->jump))
        return false;
    jpeg_create_decompress(cinfo);
    // libjpeg reads straight from data without copying, so the buffer must outlive the decode. The
    // cast drops const for the older signature.
    jpeg_mem_src(cinfo, (unsigned char*)data, (unsigned long)len);
    jpeg_read_header(cinfo, TRUE);
    *w = cinfo->image_width;
    *h = cinfo->image_height;
    return true;
}

bool jpegStart(jpeg_decompress_struct* cinfo, JpegError* err)
{
    if (setjmp(err->jump))
        return false;
    // Has to come after jpeg_read_header, which fills in a default, and before the start call.
    // Gray and YCbCr files are converted to RGB; a conversion libjpeg lacks, such as from CMYK,
    // ends in jpegErrorExit.
    cinfo->out_color_space = JCS_RGB;
    jpeg_start_decompress(cinfo);
    return cinfo->output_components == 3;
}

bool jpegReadRows(jpeg_decompress_struct* cinfo, JpegError* err, unsigned char* pixels)
{
    if (setjmp(err->jump))
        return false;
    const unsigned int w = cinfo->output_width, h = cinfo->output_height;
    // Stops at the first warning rather than keep rows libjpeg had to fill in for damaged data.
    while (cinfo->output_scanline < h && err->mgr.num_warnings == 0)
    {
        JSAMPROW rp = pixels + (size_t)cinfo->output_scanline * w * 3;
        if (jpeg_read_scanlines(cinfo, &rp, 1) != 1) return false;
    }
    // Finishing reads the rest of the file and can raise a warning itself, so the count is tested
    // again for the result. After an earlier warning it is skipped, and the caller's destroy call
    // cleans up.
    if (err->mgr.num_warnings == 0) jpeg_finish_decompress(cinfo);
    return err->mgr.num_warnings == 0;
}
}

bool CCImage::initWithJpgData(const unsigned char* data, int len)
{
    jpeg_decompress_struct cinfo;
    // Zeroing lets jpeg_destroy_decompress below cope with a create call that failed early: it
    // finds no memory manager to release.
    std::memset(&cinfo, 0, sizeof(cinfo));
    JpegError err;
    // jpeg_std_error fills in all the handlers, so the two replacements have to be set after it.
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegEmitMessage;
    err.name = sourceName();
    unsigned int w = 0, h = 0;
    // The header size is checked before jpeg_start_decompress allocates for the image.
    if (!jpegReadHeader(&cinfo, &err, data, len, &w, &h) || !acceptSize("jpeg header", w, h) ||
        !jpegStart(&cinfo, &err) || cinfo.output_width != w || cinfo.output_height != h)
    {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    std::vector<unsigned char> pixels((size_t)w * h * 3);
    bool ok = jpegReadRows(&cinfo, &err, &pixels[0]);
    jpeg_destroy_decompress(&cinfo);
    // JPEG has no alpha channel, so there is nothing to premultiply.
    return ok && initWithPixels(&pixels[0], (int)w, (int)h, 3, false);
}

// ---------------------------------------------------------------------------
// WebP

bool CCImage::initWithWebpData(const unsigned char* data, int len)
{
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(data, (size_t)len, &features) != VP8_STATUS_OK)
    {
        CCLog("CCImage: %s: bad webp header", sourceName());
        return false;
    }
    // A negative size is turned into 0, which acceptSize refuses; converted directly it would
    // become a huge unsigned number.
    if (!acceptSize("webp header", (unsigned long)(features.width > 0 ? features.width : 0),
                    (unsigned long)(features.height > 0 ? features.height : 0)))
        return false;
    int w = 0, h = 0;
    uint8_t* out = WebPDecodeRGBA(data, (size_t)len, &w, &h);
    if (!out)
    {
        CCLog("CCImage: %s: webp data can't be decoded", sourceName());
        return false;
    }
    // Always RGBA, as the engine reads WebP; only transparent pixels need premultiplying.
    bool ok = initWithPixels(out, w, h, 4, false);
    // The buffer was allocated by libwebp and goes back through WebPFree. initWithPixels has made
    // its copy by now.
    WebPFree(out);
    // An opaque file skips this, so its image reports alpha, with 255 throughout, but isn't marked
    // premultiplied.
    if (ok && features.has_alpha) premultiply();
    return ok;
}

// ---------------------------------------------------------------------------
// Saving

namespace {
// Kept apart from saveImageToPNG so that the function holding the jump point owns no vectors; the
// rows belong to the caller.
bool pngWriteAll(png_structp png, png_infop info, FILE* fp, int w, int h, bool alpha, png_bytep* rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, fp);
    png_set_IHDR(png, info, w, h, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

// row is a scratch line of w * 3 bytes supplied by the caller, because a vector here could be
// skipped over by longjmp.
bool jpegWriteAll(jpeg_compress_struct* cinfo, JpegError* err, FILE* fp, const unsigned char* pixels, int channels,
                  int w, int h, unsigned char* row)
{
    if (setjmp(err->jump))
        return false;
    jpeg_create_compress(cinfo);
    jpeg_stdio_dest(cinfo, fp);
    cinfo->image_width = w;
    cinfo->image_height = h;
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, 90, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height)
    {
        const unsigned char* s = pixels + (size_t)cinfo->next_scanline * w * channels;
        // Takes three of the channels and drops alpha. Colours go out as stored, so a
        // premultiplied image looks as if laid over black.
        for (int x = 0; x < w; ++x)
        {
            row[x * 3] = s[x * channels];
            row[x * 3 + 1] = s[x * channels + 1];
            row[x * 3 + 2] = s[x * channels + 2];
        }
        JSAMPROW rp = row;
        jpeg_write_scanlines(cinfo, &rp, 1);
    }
    jpeg_finish_compress(cinfo);
    return true;
}
}

bool CCImage::saveToFile(const char* pszFilePath, bool bIsToRGB)
{
    if (!pszFilePath || !m_pData) return false;
    std::string path(pszFilePath);
    std::string lower;
    // Just the comparison uses the lower-case copy, so "A.PNG" is accepted and still written under
    // its own spelling.
    for (size_t i = 0; i < path.size(); ++i) lower += (char)tolower((unsigned char)path[i]);
    if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".png") == 0)
        return saveImageToPNG(pszFilePath, bIsToRGB);
    // The length tests keep size() - 4 and size() - 5 from wrapping on short paths. bIsToRGB has
    // no effect here, as JPEG is written without alpha anyway.
    if ((lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".jpg") == 0) ||
        (lower.size() >= 5 && lower.compare(lower.size() - 5, 5, ".jpeg") == 0))
        return saveImageToJPG(pszFilePath);
    CCLog("CCImage: can't save %s: only .png and .jpg are supported", pszFilePath);
    return false;
}

bool CCImage::saveImageToPNG(const char* path, bool toRGB)
{
    FILE* fp = fopen(path, "wb");
    if (!fp) { CCLog("CCImage: can't write %s", path); return false; }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : NULL;
    if (!png || !info)
    {
        if (png) png_destroy_write_struct(&png, NULL);
        fclose(fp);
        return false;
    }
    // Dropping alpha also skips the division below, so a premultiplied image saved as RGB keeps
    // its darkened colours.
    const bool alpha = m_bHasAlpha && !toRGB;
    const int channels = alpha ? 4 : 3;
    // The bytes per pixel in memory can differ from those written: RGBA saved as RGB steps 4 in
    // the source and 3 in the output.
    const int from = getBytesPerPixel();
    std::vector<unsigned char> buf((size_t)m_nWidth * m_nHeight * channels);
    const unsigned char* s = m_pData;
    unsigned char* d = &buf[0];
    for (size_t i = 0, n = (size_t)m_nWidth * m_nHeight; i < n; ++i, s += from, d += channels)
    {
        unsigned int a = from == 4 ? s[3] : 255;
        for (int k = 0; k < 3; ++k)
        {
            // Dividing by alpha reverses premultiply up to rounding: 64 at alpha 128 gives (16320
            // + 64) / 128 = 128. Alpha 0 is left out to avoid dividing by zero. A colour above its
            // alpha, say 200 at 100, gives 510 and is capped at 255 below.
            unsigned int c = s[k];
            // Premultiplied pixels are stored with straight alpha, as PNG means them.
            if (alpha && m_bPreMulti && a > 0 && a < 255) c = (c * 255 + a / 2) / a;
            d[k] = (unsigned char)(c > 255 ? 255 : c);
        }
        if (alpha) d[3] = (unsigned char)a;
    }
    std::vector<png_bytep> rows(m_nHeight);
    for (int y = 0; y < m_nHeight; ++y) rows[y] = &buf[(size_t)y * m_nWidth * channels];
    bool ok = pngWriteAll(png, info, fp, m_nWidth, m_nHeight, alpha, &rows[0]);
    png_destroy_write_struct(&png, &info);
    // fclose comes first so that the file is closed even after a failed encode, and its result
    // counts because buffered bytes may not reach the disk until then.
    return fclose(fp) == 0 && ok;
}

bool CCImage::saveImageToJPG(const char* path)
{
    FILE* fp = fopen(path, "wb");
    if (!fp) { CCLog("CCImage: can't write %s", path); return false; }
    jpeg_compress_struct cinfo;
    std::memset(&cinfo, 0, sizeof(cinfo));
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    // On saving, the log names the target path instead of the source of the image.
    err.name = path;
    std::vector<unsigned char> row((size_t)m_nWidth * 3);
    bool ok = jpegWriteAll(&cinfo, &err, fp, m_pData, getBytesPerPixel(), m_nWidth, m_nHeight, &row[0]);
    jpeg_destroy_compress(&cinfo);
    return fclose(fp) == 0 && ok;
}

NS_CC_END
