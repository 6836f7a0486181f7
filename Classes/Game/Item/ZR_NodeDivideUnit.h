#ifndef __ZR_NODEDIVIDEUNIT_H__
#define __ZR_NODEDIVIDEUNIT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

// The sell row at the head of the roster and equipment lists: its button opens
// the sell screen of the list that owns it.
class ZR_NodeDivideUnit : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; `owner` is not retained.
    static ZR_NodeDivideUnit* create(cocos2d::CCLayer* owner);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(cocos2d::CCLayer* owner);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onDivideClick(cocos2d::CCObject* sender);

protected:
    ZR_NodeDivideUnit();
    virtual ~ZR_NodeDivideUnit();

    cocos2d::CCLayer* m_pOwner;
};

#endif
