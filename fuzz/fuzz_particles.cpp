// Particle files: the input as a particle plist (its embedded image too),
// the system then run for a second.

#include <cstdint>

#include "FuzzSupport.h"
#include "cocoa/CCDictionary.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "platform/CCFileUtils.h"
#include "textures/CCTextureCache.h"

USING_NS_CC;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = zrfuzz::WriteFile("fuzz_particle.plist", data, size);
    CCDictionary* dict = CCFileUtils::sharedFileUtils()->createCCDictionaryWithContentsOfFile(path);
    if (dict)
    {
        CCParticleSystemQuad* system = new CCParticleSystemQuad();
        if (system->initWithDictionary(dict, zrfuzz::Dir().c_str()))
        {
            for (int i = 0; i < 20; ++i)
                system->update(0.05f);
        }
        system->cleanup();
        system->release();
        dict->release();
    }
    zrfuzz::Drain();
    CCTextureCache::sharedTextureCache()->removeAllTextures();
    return 0;
}
