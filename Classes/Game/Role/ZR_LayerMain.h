#ifndef __ZR_LAYERMAIN_H__
#define __ZR_LAYERMAIN_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

// The index screen of the main hub: the content the hub shows for its main layer 1.
class ZR_LayerMain : public ZR_LayerWindow,
                     public cocos2d::extension::CCBMemberVariableAssigner,
                     public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerMain* create();

    // Reads "ccbfiles/gui_main_index.ccbi"; false only when the layer cannot initialise.
    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Opens a page of the main screen: 2 generals, 3 equipment, 4 treasures, 5 other items,
    // 6 handbook, 7 friends, 8 guild, 9 fragment compose, 10 equipment list mode 3, 11 titles.
    void enterSubLayer(int type);
    // The page enterSubLayer was last asked for (0 none).
    int getLastSubLayer() const { return m_nLastSubLayer; }

    // The general list (page 2) and the equipment list (page 3).
    void onScrollGerClicked(cocos2d::CCObject* sender);
    void onScrollEquipClicked(cocos2d::CCObject* sender);

protected:
    ZR_LayerMain();
    virtual ~ZR_LayerMain();

    int m_nLastSubLayer;
};

#endif
