/*
 * Declares a report row that is both a window layer and the owner a ccbi layout binds its labels
 * and replay selector to. create() is the way to get one, because the constructor and destructor
 * are protected and the object lives by reference counting. The texts are worked out anew from the
 * held record on each onResetWnd() call.
 */
#ifndef __ZR_NODEWORLDWARREPORT_H__
#define __ZR_NODEWORLDWARREPORT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCSprite; }
class ZR_SelfRecord;

// One own report: challenge or defence, won or lost, what it did to the rank, and a replay.
class ZR_NodeWorldWarReport : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_NodeWorldWarReport* create(ZR_SelfRecord* record);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(ZR_SelfRecord* record);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    void OnClickReplay(cocos2d::CCObject* sender);

protected:
    ZR_NodeWorldWarReport();
    virtual ~ZR_NodeWorldWarReport();

private:
    // The labels are null until the layout reader assigns them by name; the destructor releases
    // them.
    cocos2d::CCLabelTTF* m_pWarContent2;
    cocos2d::CCLabelTTF* m_pWarContent1;
    cocos2d::CCLabelTTF* m_pTitle;
    // Retained by init(), so the row can still ask for the replay after the caller has let go of
    // the record.
    ZR_SelfRecord* m_pRecord;
};

#endif
