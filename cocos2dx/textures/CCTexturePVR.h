#ifndef __CCTEXTURE_PVR_H__
#define __CCTEXTURE_PVR_H__

#include <vector>
#include "textures/CCTexture2D.h"

NS_CC_BEGIN

// The first surface of a PVR file (versions 2 and 3), expanded to RGBA8888.
struct ccPVRData
{
    ccPVRData() : pixels(NULL), width(0), height(0), format(kCCTexture2DPixelFormat_RGBA8888) {}
    unsigned char* pixels; // new[]; ownership passes to whoever takes it
    unsigned int width;
    unsigned int height;
    CCTexture2DPixelFormat format;
};

// Reads ".pvr", ".pvr.ccz" (zlib) and ".pvr.gz"; compressed formats (PVRTC,
// ETC) are reported in the log and refused.
bool ccLoadPVRFile(const char* path, ccPVRData& out);
bool ccLoadPVRData(const unsigned char* data, size_t len, ccPVRData& out, const char* nameForLog);

// Inflates a ".ccz" container (header "CCZ!", zlib) or a gzip stream.
bool ccInflateCCZ(const unsigned char* data, size_t len, std::vector<unsigned char>& out);
bool ccInflateGZip(const unsigned char* data, size_t len, std::vector<unsigned char>& out);

// Expands tightly packed pixels of a pixel format to RGBA8888 (new[]); NULL if unsupported.
unsigned char* ccExpandPixels(const void* data, CCTexture2DPixelFormat format, unsigned int w, unsigned int h);

NS_CC_END

#endif
