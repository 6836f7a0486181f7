#ifndef __ZR_LAYERTUTORIAL_H__
#define __ZR_LAYERTUTORIAL_H__

#include "Game/Window/ZR_LayerWindow.h"

// The tutorial pointer overlay placed over the node a step points at.
// Its pointer and skip layouts are not read yet: it is an empty layer.
class ZR_LayerTutorial : public ZR_LayerWindow
{
public:
    // A new overlay for `target` (not retained), autoreleased; null when init fails.
    static ZR_LayerTutorial* create(cocos2d::CCNode* target);
    virtual bool init(cocos2d::CCNode* target);

    cocos2d::CCNode* getTarget() const { return m_pTarget; }

protected:
    ZR_LayerTutorial();

    cocos2d::CCNode* m_pTarget;
};

#endif
