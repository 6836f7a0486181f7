/*
 * Keeps an ordered list of frames, each lasting a number of delay units, and the time one unit
 * takes; the two give the duration of a pass. The initialisers fill a list belonging to the
 * animation and add up its units, and frames added later raise that sum. Ownership is by reference
 * count: an object put in the list is held by it, so the creating reference is released straight
 * away.
 */
#include "sprite_nodes/CCAnimation.h"

#include "sprite_nodes/CCSpriteFrame.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCAnimationFrame::CCAnimationFrame() : m_pSpriteFrame(NULL), m_fDelayUnits(0), m_pUserInfo(NULL)
{
}

CCAnimationFrame::~CCAnimationFrame()
{
    CC_SAFE_RELEASE(m_pSpriteFrame);
    CC_SAFE_RELEASE(m_pUserInfo);
}

bool CCAnimationFrame::initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits, CCDictionary* userInfo)
{
    // The setters release what was held before, so a frame can be initialised again.
    setSpriteFrame(spriteFrame);
    setDelayUnits(delayUnits);
    setUserInfo(userInfo);
    return true;
}

void CCAnimationFrame::setSpriteFrame(CCSpriteFrame* frame)
{
    // The new object is retained before the old one is released, so setting the same one again
    // cannot destroy it.
    CC_SAFE_RETAIN(frame);
    CC_SAFE_RELEASE(m_pSpriteFrame);
    m_pSpriteFrame = frame;
}

void CCAnimationFrame::setUserInfo(CCDictionary* info)
{
    CC_SAFE_RETAIN(info);
    CC_SAFE_RELEASE(m_pUserInfo);
    m_pUserInfo = info;
}

// The sprite frame and user info are copied, not shared. Their copies are autoreleased because the
// setters take their own references; the returned frame belongs to the caller.
CCObject* CCAnimationFrame::copyWithZone(CCZone*)
{
    CCAnimationFrame* copy = new CCAnimationFrame();
    CCSpriteFrame* frame = m_pSpriteFrame ? (CCSpriteFrame*)m_pSpriteFrame->copy()->autorelease() : NULL;
    CCDictionary* info = m_pUserInfo ? (CCDictionary*)m_pUserInfo->copy()->autorelease() : NULL;
    copy->initWithSpriteFrame(frame, m_fDelayUnits, info);
    return copy;
}

// ---------------------------------------------------------------------------

CCAnimation::CCAnimation()
    : m_fTotalDelayUnits(0), m_fDelayPerUnit(0), m_pFrames(NULL), m_bRestoreOriginalFrame(false), m_uLoops(0)
{
}

CCAnimation::~CCAnimation()
{
    CC_SAFE_RELEASE(m_pFrames);
}

CCAnimation* CCAnimation::create()
{
    CCAnimation* a = new CCAnimation();
    a->init();
    a->autorelease();
    return a;
}

CCAnimation* CCAnimation::createWithSpriteFrames(CCArray* frames, float delay)
{
    CCAnimation* a = new CCAnimation();
    a->initWithSpriteFrames(frames, delay);
    a->autorelease();
    return a;
}

// Takes ready-made CCAnimationFrame objects with their own delays, whereas createWithSpriteFrames
// wraps plain sprite frames at one unit each.
CCAnimation* CCAnimation::create(CCArray* frames, float delayPerUnit, unsigned int loops)
{
    CCAnimation* a = new CCAnimation();
    a->initWithAnimationFrames(frames, delayPerUnit, loops);
    a->autorelease();
    return a;
}

bool CCAnimation::init()
{
    // Leaves an empty list and one loop, ready for addSpriteFrame.
    return initWithSpriteFrames(NULL, 0);
}

bool CCAnimation::initWithSpriteFrames(CCArray* frames, float delay)
{
    m_uLoops = 1;
    m_fDelayPerUnit = delay;
    CCArray* list = CCArray::create();
    setFrames(list);
    m_fTotalDelayUnits = 0;
    if (frames)
    {
        for (unsigned int i = 0; i < frames->count(); ++i)
        {
            // Objects that are not sprite frames are passed over and add no time. Three sprite
            // frames with a delay of 0.2 make 3 units, or 0.6 in all.
            CCSpriteFrame* f = dynamic_cast<CCSpriteFrame*>(frames->objectAtIndex(i));
            if (!f) continue;
            CCAnimationFrame* af = new CCAnimationFrame();
            af->initWithSpriteFrame(f, 1, NULL);
            m_pFrames->addObject(af);
            af->release();
            m_fTotalDelayUnits++;
        }
    }
    return true;
}

bool CCAnimation::initWithAnimationFrames(CCArray* frames, float delayPerUnit, unsigned int loops)
{
    m_fDelayPerUnit = delayPerUnit;
    m_uLoops = loops;
    // The list is a new array, so frames added here later do not appear in the caller's; the frame
    // objects themselves are shared.
    setFrames(frames ? CCArray::createWithArray(frames) : CCArray::create());
    m_fTotalDelayUnits = 0;
    for (unsigned int i = 0; i < m_pFrames->count(); ++i)
    {
        CCAnimationFrame* af = dynamic_cast<CCAnimationFrame*>(m_pFrames->objectAtIndex(i));
        if (af) m_fTotalDelayUnits += af->getDelayUnits();
    }
    return true;
}

// Replaces the list only. The total of delay units, and so the duration, stays as it was.
void CCAnimation::setFrames(CCArray* frames)
{
    CC_SAFE_RETAIN(frames);
    CC_SAFE_RELEASE(m_pFrames);
    m_pFrames = frames;
}

void CCAnimation::addSpriteFrame(CCSpriteFrame* frame)
{
    if (!frame) return;
    // The list is null before an initialiser has run or after setFrames was given NULL.
    if (!m_pFrames) setFrames(CCArray::create());
    CCAnimationFrame* af = new CCAnimationFrame();
    af->initWithSpriteFrame(frame, 1, NULL);
    m_pFrames->addObject(af);
    af->release();
    m_fTotalDelayUnits++;
}

void CCAnimation::addSpriteFrameWithFileName(const char* fileName)
{
    CCTexture2D* tex = CCTextureCache::sharedTextureCache()->addImage(fileName);
    // An image that cannot be loaded adds no frame, and the animation stays as it was.
    if (!tex) return;
    CCRect rect = CCRectZero;
    // The frame covers the whole texture, from the zero origin to its content size.
    rect.size = tex->getContentSize();
    addSpriteFrame(CCSpriteFrame::createWithTexture(tex, rect));
}

void CCAnimation::addSpriteFrameWithTexture(CCTexture2D* tex, const CCRect& rect)
{
    if (!tex) return;
    addSpriteFrame(CCSpriteFrame::createWithTexture(tex, rect));
}

float CCAnimation::getDuration()
{
    // The length of one pass: 4 units of 0.25 give 1. Loops are not counted here; CCAnimate
    // multiplies by them.
    return m_fTotalDelayUnits * m_fDelayPerUnit;
}

CCObject* CCAnimation::copyWithZone(CCZone*)
{
    CCAnimation* copy = new CCAnimation();
    CCArray* frames = CCArray::create();
    if (m_pFrames)
        for (unsigned int i = 0; i < m_pFrames->count(); ++i)
        {
            // The frames are copied one by one because initWithAnimationFrames would otherwise
            // share them with this animation. It also adds up the units again for the copy.
            CCObject* c = m_pFrames->objectAtIndex(i)->copy();
            frames->addObject(c);
            c->release();
        }
    copy->initWithAnimationFrames(frames, m_fDelayPerUnit, m_uLoops);
    // The initialiser has no argument for this flag, so it is carried over separately.
    copy->setRestoreOriginalFrame(m_bRestoreOriginalFrame);
    return copy;
}

NS_CC_END
