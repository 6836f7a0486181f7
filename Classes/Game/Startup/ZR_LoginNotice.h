#ifndef __ZR_LOGINNOTICE_H__
#define __ZR_LOGINNOTICE_H__

#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindowEx.h"

namespace cocos2d { class CCScene; }
class RichBox;

// The notice board shown once the role's data has been loaded: the top and
// the content notice in two scrolling text areas, with arrows when a text is
// longer than its area; its enter button opens the main hub.
class ZR_LoginNotice : public ZR_LayerWindowEx
{
public:
    // A new scene holding a new board.
    static cocos2d::CCScene* scene();
    static ZR_LoginNotice* create();

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual void onInitDidFinish();
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onClickEnterGame(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    RichBox* getTopBox() const { return m_pTopBox; }
    RichBox* getContentBox() const { return m_pContentBox; }

protected:
    ZR_LoginNotice();
    virtual ~ZR_LoginNotice();

    cocos2d::CCNode* m_pContent;
    cocos2d::CCNode* m_pTitle;
    RichBox* m_pTopBox;
    RichBox* m_pContentBox;
    cocos2d::CCNode* m_pTopUp;
    cocos2d::CCNode* m_pTopDown;
    cocos2d::CCNode* m_pNoticeUp;
    cocos2d::CCNode* m_pNoticeDown;
    bool m_bEntered;
};

#endif
