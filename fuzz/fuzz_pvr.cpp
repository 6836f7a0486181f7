// Compressed textures: PVR (versions 2 and 3), plain or in a CCZ or gzip
// container, and CCZ containers holding an ordinary image.

#include <cstdint>
#include <vector>

#include "platform/CCImage.h"
#include "textures/CCTexturePVR.h"

USING_NS_CC;

namespace {

void readTexture(const unsigned char* data, size_t size, bool tryImage)
{
    ccPVRData pvr;
    if (ccLoadPVRData(data, size, pvr, "fuzz.pvr"))
        delete[] pvr.pixels;
    if (tryImage && size)
    {
        CCImage image;
        image.initWithImageData(const_cast<unsigned char*>(data), (int)size);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    readTexture(data, size, false);
    std::vector<unsigned char> plain;
    if (ccInflateCCZ(data, size, plain))
        readTexture(plain.data(), plain.size(), true);
    plain.clear();
    if (ccInflateGZip(data, size, plain))
        readTexture(plain.data(), plain.size(), false);
    return 0;
}
