#ifndef __ZR_LAYERROLELEVELUP_H__
#define __ZR_LAYERROLELEVELUP_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
namespace extension { class CCControlButton; }
}

// The result window of a level rise: the level, energy, discovery tries and open
// lineup places before and now, and a hint of the next title. Confirming offers a
// guest the registration of a regular account from level 10 on; sharing opens the
// microblog share dialog with a boast. Closing shows the new-function tip of the
// level reached, or refreshes the adventure map beneath.
class ZR_LayerRoleLevelUp : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when init fails.
    static ZR_LayerRoleLevelUp* create(int preLevel, int preDiscoveryTimes, int preEnergy);
    virtual bool init(int preLevel, int preDiscoveryTimes, int preEnergy);

    virtual void onEnter();
    // Back from the register window: closes.
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onConfirmClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onShareClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    // The register prompt's buttons.
    void goReguest(cocos2d::CCObject* sender);
    void goClose(cocos2d::CCObject* sender = nullptr);

    // The layout file read, its root (null once the registration took its place).
    const std::string& getLayoutFile() const { return m_layoutFile; }
    cocos2d::CCNode* getRoot() { return m_pRoot; }
    // The boast put into the share dialog.
    static std::string shareText();

protected:
    ZR_LayerRoleLevelUp();
    virtual ~ZR_LayerRoleLevelUp();

private:
    // Whether the player plays on a guest account.
    static bool isGuest();
    void goCheck();
    void fillTitleHint();
    void markAdventure();
    void close();

    cocos2d::CCNode* m_pRoot;
    std::string m_layoutFile;
    bool m_bTipDone;
    bool m_bRegistering;

    cocos2d::CCLabelTTF* m_pPreLevel;
    cocos2d::CCLabelTTF* m_pNowLevel;
    cocos2d::CCLabelTTF* m_pPreEngery;
    cocos2d::CCLabelTTF* m_pNextEngery;
    cocos2d::CCLabelTTF* m_pPreDistime;
    cocos2d::CCLabelTTF* m_pNowDistime;
    cocos2d::CCNode* m_pNodeLimit;
    cocos2d::CCLabelTTF* m_pPreLimitGer;
    cocos2d::CCLabelTTF* m_pLimitGer;
    cocos2d::CCNode* m_pNodeTitle;
    cocos2d::CCLabelTTF* m_pTitleDetail;
    cocos2d::CCLabelTTF* m_pTitleNeed;
    cocos2d::extension::CCControlButton* m_onOk;
    cocos2d::extension::CCControlButton* m_pGoShare;
};

#endif
