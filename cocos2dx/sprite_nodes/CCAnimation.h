/*
 * Holds the data of a frame animation without playing or drawing it. A CCAnimationFrame pairs a
 * sprite frame with its delay in units, and a CCAnimation keeps an array of these with the length
 * of one unit and a loop count. CCAnimationCache builds the frames first and passes the finished
 * array to create; CCSprite reads it back through getFrames to show a frame by index.
 */
#ifndef __CC_ANIMATION_H__
#define __CC_ANIMATION_H__

#include <string>
#include "cocoa/CCObject.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

class CCTexture2D;
class CCSpriteFrame;

// One frame of an animation: a sprite frame shown for delayUnits units.
class CC_DLL CCAnimationFrame : public CCObject
{
public:
    CCAnimationFrame();
    virtual ~CCAnimationFrame();
    virtual CCObject* copyWithZone(CCZone* pZone);
    bool initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits, CCDictionary* userInfo);

    // Hands out the stored pointer without retaining it, so a caller that keeps it must retain it.
    CCSpriteFrame* getSpriteFrame() { return m_pSpriteFrame; }
    void setSpriteFrame(CCSpriteFrame* frame);
    float getDelayUnits() { return m_fDelayUnits; }
    void setDelayUnits(float units) { m_fDelayUnits = units; }
    CCDictionary* getUserInfo() { return m_pUserInfo; }
    void setUserInfo(CCDictionary* info);

protected:
    CCSpriteFrame* m_pSpriteFrame;
    // A multiple of the animation's m_fDelayPerUnit: 2 units at 0.1 last 0.2.
    float m_fDelayUnits;
    CCDictionary* m_pUserInfo;
};

// Frames with delays in units; duration = total units x delayPerUnit x loops.
class CC_DLL CCAnimation : public CCObject
{
public:
    CCAnimation();
    ~CCAnimation();

    static CCAnimation* create(void);
    static CCAnimation* createWithSpriteFrames(CCArray* arrayOfSpriteFrameNames, float delay = 0.0f);
    // The array holds CCAnimationFrame objects, not names, as CCAnimationCache passes it.
    static CCAnimation* create(CCArray* arrayOfAnimationFrameNames, float delayPerUnit, unsigned int loops);
    static CCAnimation* create(CCArray* arrayOfAnimationFrameNames, float delayPerUnit) { return create(arrayOfAnimationFrameNames, delayPerUnit, 1); }

    bool init();
    bool initWithSpriteFrames(CCArray* pFrames, float delay = 0.0f);
    bool initWithAnimationFrames(CCArray* arrayOfAnimationFrames, float delayPerUnit, unsigned int loops);

    void addSpriteFrame(CCSpriteFrame* pFrame);
    void addSpriteFrameWithFileName(const char* pszFileName);
    void addSpriteFrameWithTexture(CCTexture2D* pobTexture, const CCRect& rect);

    virtual CCObject* copyWithZone(CCZone* pZone);

    float getTotalDelayUnits() { return m_fTotalDelayUnits; }
    float getDelayPerUnit() { return m_fDelayPerUnit; }
    void setDelayPerUnit(float d) { m_fDelayPerUnit = d; }
    float getDuration(void);
    // Returns the live array, not a copy; changing it changes the animation but leaves
    // m_fTotalDelayUnits as it was.
    CCArray* getFrames() { return m_pFrames; }
    void setFrames(CCArray* frames);
    bool getRestoreOriginalFrame() { return m_bRestoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_bRestoreOriginalFrame = restore; }
    unsigned int getLoops() { return m_uLoops; }
    void setLoops(unsigned int loops) { m_uLoops = loops; }

protected:
    float m_fTotalDelayUnits;
    float m_fDelayPerUnit;
    CCArray* m_pFrames;
    bool m_bRestoreOriginalFrame;
    unsigned int m_uLoops;
};

NS_CC_END

#endif // __CC_ANIMATION_H__
