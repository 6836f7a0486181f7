/*
 * Turns the delays of an animation's frames into start times between 0 and 1, and puts each frame
 * on the sprite once the action's progress reaches it. initWithAnimation builds that table,
 * startWithTarget goes back to its beginning, and update walks it forward from m_nNextFrame.
 * Progress is therefore expected to move forward, with a rewind at each new loop. Copying and
 * reversing work on copied frames.
 */
#include "sprite_nodes/CCAnimate.h"

#include <cmath>

#include "cocoa/CCArray.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCAnimate::CCAnimate()
    : m_pSplitTimes(new std::vector<float>()), m_nNextFrame(0), m_pOrigFrame(NULL), m_uExecutedLoops(0),
      m_pAnimation(NULL)
{
}

CCAnimate::~CCAnimate()
{
    CC_SAFE_RELEASE(m_pAnimation);
    CC_SAFE_RELEASE(m_pOrigFrame);
    delete m_pSplitTimes;
}

CCAnimate* CCAnimate::create(CCAnimation* animation)
{
    CCAnimate* a = new CCAnimate();
    if (a->initWithAnimation(animation)) { a->autorelease(); return a; }
    delete a;
    return NULL;
}

bool CCAnimate::initWithAnimation(CCAnimation* animation)
{
    if (!animation) return false;
    float single = animation->getDuration();
    // The action lasts for all loops together, while the split times below cover a single pass.
    if (!CCActionInterval::initWithDuration(single * animation->getLoops())) return false;
    m_nNextFrame = 0;
    setAnimation(animation);
    CC_SAFE_RELEASE_NULL(m_pOrigFrame);
    m_uExecutedLoops = 0;
    m_pSplitTimes->clear();
    CCArray* frames = animation->getFrames();
    unsigned int n = frames ? frames->count() : 0;
    m_pSplitTimes->reserve(n);
    float accum = 0;
    float total = animation->getTotalDelayUnits();
    float unit = total > 0 ? single / total : 0;
    for (unsigned int i = 0; i < n; ++i)
    {
        CCAnimationFrame* f = (CCAnimationFrame*)frames->objectAtIndex(i);
        // The start time is the sum of the delays before this frame over the total: delays 1, 2, 1
        // give 0, 0.25 and 0.75. With no duration every start is 0, so the frames fall due
        // together.
        float value = single > 0 ? (accum * unit) / single : 0;
        accum += f->getDelayUnits();
        m_pSplitTimes->push_back(value);
    }
    return true;
}

// Does not rebuild the split times; initWithAnimation does that.
void CCAnimate::setAnimation(CCAnimation* animation)
{
    CC_SAFE_RETAIN(animation);
    CC_SAFE_RELEASE(m_pAnimation);
    m_pAnimation = animation;
}

CCObject* CCAnimate::copyWithZone(CCZone*)
{
    CCAnimate* copy = new CCAnimate();
    CCAnimation* anim = (CCAnimation*)m_pAnimation->copy();
    copy->initWithAnimation(anim);
    // The copied action holds its own reference, so the one from copy() is given back.
    anim->release();
    return copy;
}

void CCAnimate::startWithTarget(CCNode* target)
{
    CCActionInterval::startWithTarget(target);
    CCSprite* sprite = dynamic_cast<CCSprite*>(target);
    // The action may be started again, so a frame remembered from an earlier run is let go first.
    CC_SAFE_RELEASE_NULL(m_pOrigFrame);
    if (sprite && m_pAnimation->getRestoreOriginalFrame())
    {
        m_pOrigFrame = sprite->displayFrame();
        m_pOrigFrame->retain();
    }
    m_nNextFrame = 0;
    m_uExecutedLoops = 0;
}

void CCAnimate::stop()
{
    CCSprite* sprite = dynamic_cast<CCSprite*>(m_pTarget);
    // Done before the base class stops, which clears the target.
    if (m_pAnimation->getRestoreOriginalFrame() && sprite && m_pOrigFrame) sprite->setDisplayFrame(m_pOrigFrame);
    CCActionInterval::stop();
}

void CCAnimate::update(float t)
{
    if (t < 1.0f)
    {
        // With 3 loops, progress 0.5 becomes 1.5: loop 1, halfway through. At exactly 1 this is
        // skipped, so the last pass runs to its final frame instead of wrapping to 0.
        t *= m_pAnimation->getLoops();
        unsigned int loop = (unsigned int)t;
        if (loop > m_uExecutedLoops)
        {
            m_nNextFrame = 0;
            m_uExecutedLoops++;
        }
        t = fmodf(t, 1.0f);
    }
    CCArray* frames = m_pAnimation->getFrames();
    CCSprite* sprite = dynamic_cast<CCSprite*>(m_pTarget);
    if (!frames || !sprite) return;
    unsigned int n = frames->count();
    // A long step may pass several frames at once; the last one due stays on the sprite.
    for (unsigned int i = (unsigned int)m_nNextFrame; i < n && i < m_pSplitTimes->size(); ++i)
    {
        if ((*m_pSplitTimes)[i] <= t)
        {
            CCAnimationFrame* f = (CCAnimationFrame*)frames->objectAtIndex(i);
            sprite->setDisplayFrame(f->getSpriteFrame());
            m_nNextFrame = (int)i + 1;
        }
        else
        {
            break;
        }
    }
}

CCActionInterval* CCAnimate::reverse()
{
    CCArray* old = m_pAnimation->getFrames();
    CCArray* frames = CCArray::createWithCapacity(old ? old->count() : 0);
    if (old)
        for (int i = (int)old->count() - 1; i >= 0; --i)
        {
            // Each frame is copied with its own delay, so the reversed action shares no frame
            // objects with this one.
            CCObject* c = old->objectAtIndex(i)->copy();
            frames->addObject(c);
            c->release();
        }
    CCAnimation* anim = CCAnimation::create(frames, m_pAnimation->getDelayPerUnit(), m_pAnimation->getLoops());
    anim->setRestoreOriginalFrame(m_pAnimation->getRestoreOriginalFrame());
    return create(anim);
}

NS_CC_END
