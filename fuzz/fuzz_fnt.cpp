// Bitmap fonts: the input as the text of a ".fnt" file, parsed, then used by
// a label (its page image may be "page.png", the image beside it).

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "label_nodes/CCLabelBMFont.h"
#include "textures/CCTextureCache.h"

USING_NS_CC;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string contents((const char*)data, size);
    const std::string path = zrfuzz::Dir() + "fuzz.fnt";
    CCBMFontConfiguration* conf = new CCBMFontConfiguration();
    if (conf->initWithString(contents, path.c_str()))
    {
        for (unsigned int c = 0; c < 128; ++c)
            conf->fontDefForChar(c);
        conf->kerningAmountForFirst('A', 'V');
    }
    conf->release();

    zrfuzz::WriteFile("fuzz.fnt", data, size);
    if (CCLabelBMFont* label = CCLabelBMFont::create("Hi AV\nyo 42", path.c_str(), 60))
    {
        label->setString("Wide text, two lines\nend");
        label->cleanup();
    }
    zrfuzz::Drain();
    FNTConfigRemoveCache();
    CCTextureCache::sharedTextureCache()->removeAllTextures();
    return 0;
}
