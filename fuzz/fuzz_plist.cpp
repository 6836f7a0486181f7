// Property lists: the input read as a dictionary and as an array.

#include <cstdint>

#include "FuzzSupport.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "platform/CCFileUtils.h"

// Each input overwrites one scratch file, which the dictionary and array loaders parse in turn;
// both results are owned here and released before the drain.
USING_NS_CC;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = zrfuzz::Dir() + "fuzz.plist";
    zrfuzz::WriteFile("fuzz.plist", data, size);
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    if (CCDictionary* dict = files->createCCDictionaryWithContentsOfFile(path))
    {
        CCArray* keys = dict->allKeys();
        // An empty dictionary has null keys, and a nested value reads as an empty string, so
        // intValue still has an object.
        for (unsigned int i = 0; keys && i < keys->count(); ++i)
            dict->valueForKey(((CCString*)keys->objectAtIndex(i))->getCString())->intValue();
        dict->release();
    }
    if (CCArray* array = files->createCCArrayWithContentsOfFile(path))
        array->release();
    zrfuzz::Drain();
    return 0;
}
