#ifndef __SPRITE_CCSPRITE_FRAME_CACHE_H__
#define __SPRITE_CCSPRITE_FRAME_CACHE_H__

#include <set>
#include <string>
#include "cocoa/CCObject.h"
#include "cocoa/CCDictionary.h"
#include "sprite_nodes/CCSpriteFrame.h"

NS_CC_BEGIN

class CCSprite;
class CCTexture2D;

// Sprite frames by name, from sprite-sheet property lists (formats 0 to 3 of
// the layout editor and texture packers).
class CC_DLL CCSpriteFrameCache : public CCObject
{
public:
    CCSpriteFrameCache();
    ~CCSpriteFrameCache();
    bool init();

    static CCSpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    // The texture is the metadata's textureFileName (beside the plist), else the
    // plist's name with ".png". A file already added is not read again.
    void addSpriteFramesWithFile(const char* pszPlist);
    void addSpriteFramesWithFile(const char* plist, const char* textureFileName);
    void addSpriteFramesWithFile(const char* pszPlist, CCTexture2D* pobTexture);
    void addSpriteFrame(CCSpriteFrame* pobFrame, const char* pszFrameName);

    void removeSpriteFrames();
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const char* pszName);
    void removeSpriteFramesFromFile(const char* plist);
    void removeSpriteFramesFromTexture(CCTexture2D* texture);

    // NULL (and a log line) when unknown; aliases are followed.
    CCSpriteFrame* spriteFrameByName(const char* pszName);

private:
    void addSpriteFramesWithDictionary(CCDictionary* pobDictionary, CCTexture2D* pobTexture);
    void removeSpriteFramesFromDictionary(CCDictionary* dictionary);

protected:
    CCDictionary* m_pSpriteFrames;
    CCDictionary* m_pSpriteFramesAliases;
    std::set<std::string>* m_pLoadedFileNames;
};

NS_CC_END

#endif // __SPRITE_CCSPRITE_FRAME_CACHE_H__
