/*
 * Declares a shared, name-keyed store of animations that can be filled one by one, from a
 * dictionary or from a file.
 */
#ifndef __CC_ANIMATION_CACHE_H__
#define __CC_ANIMATION_CACHE_H__

#include <string>
#include "cocoa/CCObject.h"
#include "cocoa/CCDictionary.h"

NS_CC_BEGIN

class CCAnimation;

// Animations by name; read from animation property lists (formats 1 and 2).
class CC_DLL CCAnimationCache : public CCObject
{
public:
    CCAnimationCache();
    ~CCAnimationCache();
    static CCAnimationCache* sharedAnimationCache(void);
    static void purgeSharedAnimationCache(void);

    bool init(void);
    void addAnimation(CCAnimation* animation, const char* name);
    void removeAnimationByName(const char* name);
    CCAnimation* animationByName(const char* name);
    void addAnimationsWithDictionary(CCDictionary* dictionary);
    void addAnimationsWithFile(const char* plist);

private:
    void parseVersion1(CCDictionary* animations);
    void parseVersion2(CCDictionary* animations);

    // Created in init, not in the constructor, so an instance made with new needs init before
    // anything is added, removed or looked up.
    CCDictionary* m_pAnimations;
};

NS_CC_END

#endif // __CC_ANIMATION_CACHE_H__
