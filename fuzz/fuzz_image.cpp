// Encoded images (PNG, JPEG, WebP): decoded from memory, then made a texture.

#include <cstdint>

#include "platform/CCImage.h"
#include "textures/CCTexture2D.h"

USING_NS_CC;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCImage image;
    if (image.initWithImageData(const_cast<uint8_t*>(data), (int)size))
    {
        if ((size_t)image.getDataLen() != (size_t)image.getWidth() * image.getHeight() ||
            image.getBytesPerPixel() != (image.hasAlpha() ? 4 : 3))
            __builtin_trap();
        CCTexture2D* texture = new CCTexture2D();
        texture->initWithImage(&image);
        texture->release();
    }
    return 0;
}
