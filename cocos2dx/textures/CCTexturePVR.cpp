/*
 * Turns PVR files, plain or wrapped in CCZ or gzip, into RGBA8888 pixels. ccLoadPVRFile reads the
 * file, unwraps it by its suffix and passes the bytes to ccLoadPVRData, which recognises the
 * header version, maps the pixel type to a FormatInfo and lets expand check the size and convert.
 * Lengths taken from the data are checked against the bytes at hand before they are used. Each
 * stage returns false on failure, and out is filled in only at the end of expand.
 */
#include "textures/CCTexturePVR.h"

#include <cstring>
#include <string>
#include <zlib.h>

#include "platform/CCCommon.h"
#include "platform/CCImage.h"
#include "platform/CCImageFile.h"

NS_CC_BEGIN

namespace {

// Inflated data is capped: a tiny file can claim (or expand to) any size.
const size_t kMaxInflatedSize = 64u * 1024u * 1024u;
// Deflate can't compress better than about 1032:1.
const size_t kMaxDeflateRatio = 1032;

unsigned int be32(const unsigned char* p) { return ((unsigned int)p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
unsigned int be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
unsigned int le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((unsigned int)p[3] << 24); }

// Only the letters of s are lowered, so the suffix must be given in lower case.
bool endsWith(const std::string& s, const char* suffix)
{
    size_t n = strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (tolower((unsigned char)s[s.size() - n + i]) != suffix[i]) return false;
    return true;
}

struct FormatInfo
{
    CCTexture2DPixelFormat format;
    unsigned int bpp;
    bool bgra;
};

// Version 2 pixel type (low byte of the flags).
bool v2Format(unsigned int type, FormatInfo& f, const char** name)
{
    f.bgra = false;
    switch (type)
    {
    case 0x10: f.format = kCCTexture2DPixelFormat_RGBA4444; f.bpp = 16; return true;
    case 0x11: f.format = kCCTexture2DPixelFormat_RGB5A1; f.bpp = 16; return true;
    case 0x12: f.format = kCCTexture2DPixelFormat_RGBA8888; f.bpp = 32; return true;
    case 0x13: f.format = kCCTexture2DPixelFormat_RGB565; f.bpp = 16; return true;
    case 0x15: f.format = kCCTexture2DPixelFormat_RGB888; f.bpp = 24; return true;
    case 0x16: f.format = kCCTexture2DPixelFormat_I8; f.bpp = 8; return true;
    case 0x17: f.format = kCCTexture2DPixelFormat_AI88; f.bpp = 16; return true;
    // Differs from 0x12 just in bgra, which makes expand swap red and blue.
    case 0x1A: f.format = kCCTexture2DPixelFormat_RGBA8888; f.bpp = 32; f.bgra = true; return true;
    case 0x1B: f.format = kCCTexture2DPixelFormat_A8; f.bpp = 8; return true;
    case 0x14: *name = "RGB555"; return false;
    case 0x18: *name = "PVRTC 2bpp"; return false;
    case 0x19: *name = "PVRTC 4bpp"; return false;
    default: *name = "unknown"; return false;
    }
}

// type is the whole 64-bit field that ccLoadPVRData joins from two words. *name is set only for a
// refused type, for the log line.
bool v3Format(unsigned long long type, FormatInfo& f, const char** name)
{
    f.bgra = false;
    switch (type)
    {
    case 0x0808080861626772ULL: f.format = kCCTexture2DPixelFormat_RGBA8888; f.bpp = 32; return true;
    case 0x0808080861726762ULL: f.format = kCCTexture2DPixelFormat_RGBA8888; f.bpp = 32; f.bgra = true; return true;
    case 0x0404040461626772ULL: f.format = kCCTexture2DPixelFormat_RGBA4444; f.bpp = 16; return true;
    case 0x0105050561626772ULL: f.format = kCCTexture2DPixelFormat_RGB5A1; f.bpp = 16; return true;
    case 0x0005060500626772ULL: f.format = kCCTexture2DPixelFormat_RGB565; f.bpp = 16; return true;
    case 0x0008080800626772ULL: f.format = kCCTexture2DPixelFormat_RGB888; f.bpp = 24; return true;
    case 0x0000000800000061ULL: f.format = kCCTexture2DPixelFormat_A8; f.bpp = 8; return true;
    case 0x000000080000006cULL: f.format = kCCTexture2DPixelFormat_I8; f.bpp = 8; return true;
    case 0x000008080000616cULL: f.format = kCCTexture2DPixelFormat_AI88; f.bpp = 16; return true;
    case 0: case 1: *name = "PVRTC 2bpp"; return false;
    case 2: case 3: *name = "PVRTC 4bpp"; return false;
    case 4: case 5: *name = "PVRTC II"; return false;
    case 6: *name = "ETC1"; return false;
    default: *name = "compressed or unknown"; return false;
    }
}

bool expand(const unsigned char* data, size_t avail, unsigned int w, unsigned int h, const FormatInfo& f,
            ccPVRData& out, const char* nameForLog)
{
    if (w == 0 || h == 0 || w > (unsigned int)CCImage::kMaxTextureSide || h > (unsigned int)CCImage::kMaxTextureSide)
    {
        CCLog("PVR: %s: size %ux%u is empty or over the %dx%d limit; refused", nameForLog, w, h,
              CCImage::kMaxTextureSide, CCImage::kMaxTextureSide);
        return false;
    }
    // The cast comes first so that the product is computed in size_t. A 64 x 64 surface at 16 bpp
    // needs 8192 bytes; further data after it is allowed and not used.
    size_t need = (size_t)w * h * f.bpp / 8;
    if (need > avail)
    {
        CCLog("PVR: %s is truncated", nameForLog);
        return false;
    }
    unsigned char* px = ccExpandPixels(data, f.format, w, h);
    if (!px) return false;
    if (f.bgra)
    {
        // The pixels are already 4 bytes each here, so swapping bytes 0 and 2 turns BGRA order
        // into RGBA.
        for (size_t i = 0, n = (size_t)w * h; i < n; ++i) std::swap(px[i * 4], px[i * 4 + 2]);
    }
    out.pixels = px;
    out.width = w;
    out.height = h;
    // This records the format in the file; the pixels themselves are RGBA8888 by now.
    out.format = f.format;
    return true;
}

} // namespace

bool ccInflateGZip(const unsigned char* data, size_t len, std::vector<unsigned char>& out)
{
    out.clear();
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    // Adding 16 to MAX_WBITS makes zlib expect a gzip header and trailer instead of its own.
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) return false;
    zs.next_in = (Bytef*)data;
    zs.avail_in = (uInt)len;
    unsigned char buf[65536];
    int rc;
    // Goes on while input remains or the last block filled buf, since zlib may then hold more
    // output. Input that stops before the stream's end leaves rc at Z_OK or gives an error, and
    // both count as failure.
    do
    {
        zs.next_out = buf;
        zs.avail_out = sizeof(buf);
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) { inflateEnd(&zs); return false; }
        out.insert(out.end(), buf, buf + (sizeof(buf) - zs.avail_out));
        // Tested after each block of at most 65536 bytes, so out passes the cap by no more than
        // one block before the data is refused.
        if (out.size() > kMaxInflatedSize)
        {
            CCLog("GZip: data inflates to over %lu bytes; refused", (unsigned long)kMaxInflatedSize);
            inflateEnd(&zs);
            out.clear();
            return false;
        }
    } while (rc != Z_STREAM_END && (zs.avail_in > 0 || zs.avail_out == 0));
    inflateEnd(&zs);
    return rc == Z_STREAM_END;
}

bool ccInflateCCZ(const unsigned char* data, size_t len, std::vector<unsigned char>& out)
{
    out.clear();
    if (len < 16) return false;
    if (std::memcmp(data, "CCZp", 4) == 0)
    {
        CCLog("CCZ: encrypted containers are not supported");
        return false;
    }
    if (std::memcmp(data, "CCZ!", 4) != 0) return false;
    // The header takes 16 bytes and its numbers are big-endian, unlike those of the PVR data
    // inside. The zlib stream starts right after it.
    unsigned int type = be16(data + 4), version = be16(data + 6), size = be32(data + 12);
    if (version > 2 || type != 0)
    {
        CCLog("CCZ: unsupported version %u or compression %u", version, type);
        return false;
    }
    // The claimed size is checked before the buffer for it is made.
    if (size == 0 || size > kMaxInflatedSize || size / kMaxDeflateRatio > len - 16)
    {
        // For example, a claim of 1048576 bytes divides to 1016, so it needs at least 1016 bytes
        // of compressed data.
        CCLog("CCZ: claimed size %u from %lu bytes of data is out of range; refused", size, (unsigned long)(len - 16));
        return false;
    }
    out.resize(size);
    uLongf destLen = size;
    // destLen goes in as the room available and comes back as the bytes written, so a stream that
    // ends short of the claimed size is refused as well.
    if (uncompress(&out[0], &destLen, data + 16, (uLong)(len - 16)) != Z_OK || destLen != size)
    {
        CCLog("CCZ: corrupt data");
        out.clear();
        return false;
    }
    return true;
}

bool ccLoadPVRData(const unsigned char* d, size_t len, ccPVRData& out, const char* name)
{
    if (!name) name = "";
    FormatInfo f;
    const char* unsupported = "unknown";
    if (len >= 52 && le32(d) == 0x03525650)
    {
        // Two little-endian words make one 64-bit key, with the word at offset 8 as the low half.
        unsigned long long pf = (unsigned long long)le32(d + 8) | ((unsigned long long)le32(d + 12) << 32);
        // Height is stored before width, here and in the version 2 header.
        unsigned int h = le32(d + 24), w = le32(d + 28), meta = le32(d + 48);
        if (!v3Format(pf, f, &unsupported))
        {
            CCLog("PVR: %s uses pixel format %s, which can't be decoded here", name, unsupported);
            return false;
        }
        // len is at least 52 here, so the subtraction can't wrap, whereas adding a huge meta to 52
        // could. With meta = 15 the pixels start at byte 67.
        if ((size_t)meta > len - 52) { CCLog("PVR: %s is truncated", name); return false; }
        return expand(d + 52 + meta, len - 52 - meta, w, h, f, out, name);
    }
    if (len >= 52 && le32(d) == 52 && std::memcmp(d + 44, "PVR!", 4) == 0)
    {
        unsigned int h = le32(d + 4), w = le32(d + 8), flags = le32(d + 16);
        // Only the low byte selects the format: flags of 0x8012 give type 0x12, which is RGBA8888.
        if (!v2Format(flags & 0xff, f, &unsupported))
        {
            CCLog("PVR: %s uses pixel format %s, which can't be decoded here", name, unsupported);
            return false;
        }
        return expand(d + 52, len - 52, w, h, f, out, name);
    }
    CCLog("PVR: %s is not a PVR file", name);
    return false;
}

bool ccLoadPVRFile(const char* path, ccPVRData& out)
{
    std::vector<unsigned char> raw;
    if (!path || !ccReadImageFile(path, raw, true))
    {
        CCLog("PVR: can't read %s", path ? path : "");
        return false;
    }
    std::string p(path);
    std::vector<unsigned char> inflated;
    // The last suffix alone decides the unwrapping, and the inflated bytes must then be a complete
    // PVR file with its own header.
    if (endsWith(p, ".ccz"))
    {
        if (!ccInflateCCZ(&raw[0], raw.size(), inflated)) { CCLog("PVR: can't inflate %s", path); return false; }
        // The inflated bytes can be dropped on return because expand stores a separately allocated
        // pixel buffer in out.
        return ccLoadPVRData(&inflated[0], inflated.size(), out, path);
    }
    if (endsWith(p, ".gz"))
    {
        if (!ccInflateGZip(&raw[0], raw.size(), inflated)) { CCLog("PVR: can't inflate %s", path); return false; }
        return ccLoadPVRData(&inflated[0], inflated.size(), out, path);
    }
    return ccLoadPVRData(&raw[0], raw.size(), out, path);
}

NS_CC_END
