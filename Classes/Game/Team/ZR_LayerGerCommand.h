#ifndef __ZR_LAYERGERCOMMAND_H__
#define __ZR_LAYERGERCOMMAND_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Team/ZR_GerAidHost.h"
#include "Game/Window/ZR_LayerWindow.h"

// The hub's team window: it loads no layout and shows the lineup page (31) or
// the equipment page (32) as its sub-layer, swapping them in place.
class ZR_LayerGerCommand : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver,
                           public ZR_GerAidHost
{
public:
    enum { kTypeTeamPage = 31, kTypeGerEquip = 32 };

    // Autoreleased; null when init fails.
    static ZR_LayerGerCommand* create(int layerGerType);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // Sets the team data's NowGer (the general at CurIndex for the equipment
    // page, else none) and shows the page of the type.
    virtual bool init(int layerGerType);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual int getLayerGerType() { return m_LayerGerType; }
    virtual void setLayerGerType(int type) { m_LayerGerType = type; }

    // Shows the lineup page in place of the current page.
    void enterTeamPage();
    // Shows the equipment page on the team data's NowGer in place of the current page.
    virtual void enterGerEquip();
    virtual int getGerAidHostKind() { return kCommandWindow; }

    void onTeamClicked(cocos2d::CCObject* sender);
    void onGerEquipClicked(cocos2d::CCObject* sender);

protected:
    ZR_LayerGerCommand();

private:
    void showPage(ZR_LayerWindow* page);

    int m_LayerGerType;
};

#endif
