#ifndef __ZR_LAYERSHOWPIC_H__
#define __ZR_LAYERSHOWPIC_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCArray;
class CCLabelTTF;
class CCMenuItem;
class CCMenuItemImage;
class CCSprite;
namespace extension { class CCScrollView; }
}

// The handbook: generals by kingdom (sub-pages 0-3: Wei, Shu, Wu, Qun) and
// equipment by kind (4-7: weapons, defence, horses, treasures), each a grid of
// five columns; entries the role has not collected carry a mark.
class ZR_LayerShowPic : public ZR_LayerWindow,
                        public cocos2d::extension::CCBMemberVariableAssigner,
                        public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerShowPic* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Shows the current page and sub-page in their buttons' selected images.
    void updateButtonSelect();
    void enterGer();
    void enterEquip();

    void onGerClicked(cocos2d::CCObject* sender);
    void onEquipClicked(cocos2d::CCObject* sender);
    void onWeiClicked(cocos2d::CCObject* sender);
    void onShuClicked(cocos2d::CCObject* sender);
    void onWuClicked(cocos2d::CCObject* sender);
    void onQunClicked(cocos2d::CCObject* sender);
    void onWeaponClicked(cocos2d::CCObject* sender);
    void onDefenceClicked(cocos2d::CCObject* sender);
    void onHorseClicked(cocos2d::CCObject* sender);
    void onTreasureClicked(cocos2d::CCObject* sender);
    void onCloseClicked(cocos2d::CCObject* sender);
    // Opens the general detail screen (sub-pages 0-3) or the item detail
    // pop-up (4-7) for the id in the sender's tag, on the running scene.
    void onDetailClicked(cocos2d::CCObject* sender);

    int getCurrentPage() const { return m_CurPage; }
    cocos2d::extension::CCScrollView* getScrollView() const { return m_pScrollView; }

protected:
    ZR_LayerShowPic();
    virtual ~ZR_LayerShowPic();

    // The ten page and sub-page buttons, in the order of their members.
    cocos2d::CCMenuItemImage** button(int index);
    void selectSubPage(int page);
    void enterPage(bool generals);

    cocos2d::CCNode* m_pContainer;
    cocos2d::CCSize cellSize;
    cocos2d::extension::CCScrollView* m_pScrollView;
    cocos2d::CCNode* pageGer;
    cocos2d::CCNode* pageEquip;
    cocos2d::CCMenuItemImage* btGer;
    cocos2d::CCMenuItemImage* btEquip;
    cocos2d::CCMenuItemImage* btGerWei;
    cocos2d::CCMenuItemImage* btGerShu;
    cocos2d::CCMenuItemImage* btGerWu;
    cocos2d::CCMenuItemImage* btGerQun;
    cocos2d::CCMenuItemImage* btEquipWeapon;
    cocos2d::CCMenuItemImage* btEquipDefence;
    cocos2d::CCMenuItemImage* btEquipHorse;
    cocos2d::CCMenuItemImage* btEquipTreasure;
    // Members of the cell read last; the node tree owns them.
    cocos2d::CCSprite* ItemIcon;
    cocos2d::CCSprite* IconFrame;
    cocos2d::CCLabelTTF* name;
    cocos2d::CCMenuItem* m_pDetailButton;
    cocos2d::CCNode* invalid;
    int m_CurPage;
};

#endif
