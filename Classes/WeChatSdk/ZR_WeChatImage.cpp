/*
 * Decodes pictures to RGBA pixels and makes JPEG data, PNG data or a square thumbnail from them.
 * load and decode fill a Pixels value through fromImage, and the other steps read such a value
 * without changing it. Both encoders drop alpha, and they and thumbnail first check that the
 * buffer holds width x height x 4 bytes. libjpeg errors come back by a longjmp confined to
 * jpegCompress, so the buffers are owned and released by encodeJpeg.
 */
#include "ZR_WeChatImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "platform/CCImage.h"

USING_NS_CC;

namespace {

struct JpegError
{
    // Must stay the first member: libjpeg knows only the address of mgr, and jpegErrorExit casts
    // it back to the whole struct.
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

void jpegErrorExit(j_common_ptr cinfo)
{
    // libjpeg's own error_exit ends the process, and a replacement must not return to the library.
    longjmp(((JpegError*)cinfo->err)->jump, 1);
}

// Holds the setjmp point; no objects with destructors live here.
bool jpegCompress(jpeg_compress_struct* cinfo, JpegError* err, const unsigned char* rgba, int w, int h, int quality,
                  unsigned char* row, unsigned char** buffer, unsigned long* size)
{
    // Set before the first libjpeg call, so that an error in any call below lands here and gives
    // false.
    if (setjmp(err->jump))
        return false;
    jpeg_create_compress(cinfo);
    jpeg_mem_dest(cinfo, buffer, size);
    cinfo->image_width = w;
    cinfo->image_height = h;
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    // The defaults depend on the colour space set above and include a quality of their own, so
    // this call stands after the one and before jpeg_set_quality.
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (cinfo->next_scanline < cinfo->image_height)
    {
        const unsigned char* s = rgba + (size_t)cinfo->next_scanline * w * 4;
        for (int x = 0; x < w; ++x)
        {
            // Three of every four bytes are kept: pixel 1 moves from source bytes 4 to 6 to row
            // bytes 3 to 5.
            row[x * 3] = s[x * 4];
            row[x * 3 + 1] = s[x * 4 + 1];
            row[x * 3 + 2] = s[x * 4 + 2];
        }
        JSAMPROW rp = row;
        jpeg_write_scanlines(cinfo, &rp, 1);
    }
    jpeg_finish_compress(cinfo);
    return true;
}

bool fromImage(CCImage* image, ZR_WeChatImage::Pixels& out)
{
    if (!ccImageToRGBA(image, out.rgba))
        return false;
    out.width = image->getWidth();
    out.height = image->getHeight();
    return true;
}

}  // namespace

bool ZR_WeChatImage::load(const std::string& path, Pixels& out)
{
    CCImage* image = new CCImage();
    bool ok = image->initWithImageFile(path.c_str()) && fromImage(image, out);
    image->release();
    return ok;
}

bool ZR_WeChatImage::decode(const std::vector<unsigned char>& data, Pixels& out)
{
    if (data.empty())
        return false;
    CCImage* image = new CCImage();
    bool ok = image->initWithImageData((void*)data.data(), (int)data.size()) && fromImage(image, out);
    image->release();
    return ok;
}

bool ZR_WeChatImage::encodeJpeg(const Pixels& pixels, int quality, std::vector<unsigned char>& out)
{
    // A buffer shorter than its dimensions claim would be read past its end; 100 x 50 pixels need
    // 20000 bytes.
    if (pixels.empty() || pixels.rgba.size() < (size_t)pixels.width * pixels.height * 4)
        return false;
    jpeg_compress_struct cinfo;
    std::memset(&cinfo, 0, sizeof(cinfo));
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    // Allocated here and not in jpegCompress, because a longjmp over a vector's destructor is
    // undefined behaviour.
    std::vector<unsigned char> row((size_t)pixels.width * 3);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool ok = jpegCompress(&cinfo, &err, pixels.rgba.data(), pixels.width, pixels.height, quality, row.data(), &buffer,
                           &size);
    // Needed after a failure as well, to free what libjpeg allocated before the jump.
    jpeg_destroy_compress(&cinfo);
    if (ok && buffer)
        out.assign(buffer, buffer + size);
    // With a null start buffer jpeg_mem_dest allocates by malloc, and the result belongs to the
    // caller; free accepts null.
    free(buffer);
    return ok && !out.empty();
}

bool ZR_WeChatImage::encodePng(const Pixels& pixels, std::vector<unsigned char>& out)
{
    if (pixels.empty() || pixels.rgba.size() < (size_t)pixels.width * pixels.height * 4)
        return false;
    std::vector<unsigned char> rgb((size_t)pixels.width * pixels.height * 3);
    for (size_t i = 0, n = (size_t)pixels.width * pixels.height; i < n; ++i)
        std::memcpy(&rgb[i * 3], &pixels.rgba[i * 4], 3);
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = pixels.width;
    image.height = pixels.height;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With a null target this call only works out the size needed; the second call writes the
    // data. The row stride of 0 means tightly packed rows, as rgb is.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr) || size == 0)
        return false;
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr))
    {
        out.clear();
        return false;
    }
    // The second call sets size to the bytes really written, so any surplus is cut off.
    out.resize(size);
    return true;
}

void ZR_WeChatImage::centreSquare(int width, int height, int& left, int& top, int& side)
{
    side = width < height ? width : height;
    if (side < 0)
        side = 0;
    // For 1280 x 720 the side is 720, left is 280 and top is 0. An odd remainder rounds down, so
    // 101 x 100 gives left 0.
    left = (width - side) / 2;
    top = (height - side) / 2;
}

ZR_WeChatImage::Pixels ZR_WeChatImage::thumbnail(const Pixels& pixels, int side)
{
    Pixels out;
    int left = 0, top = 0, square = 0;
    centreSquare(pixels.width, pixels.height, left, top, square);
    if (square <= 0 || side <= 0 || pixels.rgba.size() < (size_t)pixels.width * pixels.height * 4)
        return out;
    out.width = side;
    out.height = side;
    out.rgba.resize((size_t)side * side * 4);
    for (int y = 0; y < side; ++y)
    {
        // Each row covers the source from its own boundary up to the next row's, without gaps. The
        // product is taken in long long because y * square can exceed an int.
        int y0 = top + (int)((long long)y * square / side);
        int y1 = top + (int)((long long)(y + 1) * square / side);
        // When enlarging, a span can be empty: a square of 2 scaled to 4 gives 0 to 0 for the
        // first row. One source row is then used, which also keeps n below from being zero.
        if (y1 <= y0)
            y1 = y0 + 1;
        for (int x = 0; x < side; ++x)
        {
            int x0 = left + (int)((long long)x * square / side);
            int x1 = left + (int)((long long)(x + 1) * square / side);
            if (x1 <= x0)
                x1 = x0 + 1;
            unsigned long long sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                {
                    const unsigned char* p = &pixels.rgba[((size_t)sy * pixels.width + sx) * 4];
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c];
                }
            unsigned long long n = (unsigned long long)(y1 - y0) * (x1 - x0);
            unsigned char* d = &out.rgba[((size_t)y * side + x) * 4];
            // Adding half of n rounds to the nearest value: a sum of 10 over 4 pixels gives (10 +
            // 2) / 4 = 3.
            for (int c = 0; c < 4; ++c)
                d[c] = (unsigned char)((sum[c] + n / 2) / n);
        }
    }
    return out;
}
