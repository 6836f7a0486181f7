#ifndef __CC_ANIMATE_H__
#define __CC_ANIMATE_H__

#include <vector>
#include "actions/CCActionInterval.h"

NS_CC_BEGIN

class CCAnimation;
class CCSpriteFrame;

// Shows the frames of an animation on its CCSprite target as their times pass;
// restores the original frame on stop when the animation asks for it.
class CC_DLL CCAnimate : public CCActionInterval
{
public:
    CCAnimate();
    ~CCAnimate();

    static CCAnimate* create(CCAnimation* pAnimation);
    bool initWithAnimation(CCAnimation* pAnimation);

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void stop(void);
    virtual void update(float t);
    virtual CCActionInterval* reverse(void);

    CCAnimation* getAnimation() { return m_pAnimation; }
    void setAnimation(CCAnimation* animation);

protected:
    std::vector<float>* m_pSplitTimes;
    int m_nNextFrame;
    CCSpriteFrame* m_pOrigFrame;
    unsigned int m_uExecutedLoops;
    CCAnimation* m_pAnimation;
};

NS_CC_END

#endif // __CC_ANIMATE_H__
