#ifndef __ZR_CIRLRECELL_H__
#define __ZR_CIRLRECELL_H__

#include "base_nodes/CCNode.h"

// One slot of the ring carousel: holds its item node as a child, its angle on
// the ring and the next slot of the ring.
class ZR_CirlreCell : public cocos2d::CCNode
{
public:
    ZR_CirlreCell();

    // Autoreleased; null when the node cannot be initialised.
    static ZR_CirlreCell* create();

    virtual float getAngle() { return m_fAngle; }
    virtual void setAngle(float angle) { m_fAngle = angle; }
    virtual ZR_CirlreCell* getNextCirle() { return m_pNextCirle; }
    virtual void setNextCirle(ZR_CirlreCell* next) { m_pNextCirle = next; }

    // Shows `node` in the slot (at (0, 0), the slot taking its size) in place of
    // the one held before, which leaves its parent; null empties the slot.
    void setContainer(cocos2d::CCNode* node);
    cocos2d::CCNode* getContainer() { return m_pContainer; }

private:
    cocos2d::CCNode* m_pContainer;
    float m_fAngle;
    ZR_CirlreCell* m_pNextCirle;
};

#endif
