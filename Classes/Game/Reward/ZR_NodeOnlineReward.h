#ifndef __ZR_NODEONLINEREWARD_H__
#define __ZR_NODEONLINEREWARD_H__

#include "Game/Window/ZR_LayerWindow.h"

// The tag it carries among its parent's children.
enum { kZRNodeOnlineRewardTag = 1002 };

// The main screen's online reward entry (tag 1002); refreshes when marked dirty.
class ZR_NodeOnlineReward : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_NodeOnlineReward* create();

    virtual bool init();
    // The target and member function that a tap calls (target not retained).
    void SetCallBack(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    // Calls the kept callback, if a target was set.
    void onButtonClick(cocos2d::CCObject* sender);

protected:
    ZR_NodeOnlineReward();
    virtual ~ZR_NodeOnlineReward();

    cocos2d::CCObject* m_pTarget;
    cocos2d::SEL_CallFunc m_pCallback;
};

#endif
