#ifndef __ZR_SHOPMAINVIEW_H__
#define __ZR_SHOPMAINVIEW_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelFX;
class CCLabelTTF;
class CCMenuItemImage;
}

// The shop window of the hub: five tabs (general draw, ingot shop, points shop,
// recharge, general boxes) whose content is the window's sub-layer, the role's
// VIP level, silver and gold, a badge counting what the points shop still sells,
// and the month-card button.
class ZR_ShopMainView : public ZR_LayerWindow,
                        public cocos2d::extension::CCBMemberVariableAssigner,
                        public cocos2d::extension::CCBSelectorResolver
{
public:
    enum
    {
        kPageCallGeneral = 0,
        kPageIngots = 1,
        kPagePoints = 2,
        kPagePay = 3,
        kPageBox = 4,
        kPageCount = 5,
        kPageNone = 5
    };

    // Autoreleased; null when it cannot be built.
    static ZR_ShopMainView* create(kSubLayerType type);
    // The page a sub-layer number opens (33-37); the general boxes for any other.
    static int pageOfSubLayer(int type);
    // What the points shop still sells: limited rows not sold out that the role's VIP level allows.
    static int countPointsBuyable();

    virtual bool init(kSubLayerType type);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual unsigned char getSubLayerType() const { return m_SubLayerType; }
    virtual void setSubLayerType(unsigned char type) { m_SubLayerType = type; }
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // Tab highlight and badge.
    void changePage();
    // Puts the current page's content in place when another page is shown.
    void swapPage();
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    void onClickCallGeneral(cocos2d::CCObject* sender);
    void onClickIngotsShop(cocos2d::CCObject* sender);
    void onClickPointsShop(cocos2d::CCObject* sender);
    void onClickPay(cocos2d::CCObject* sender);
    void onClickBox(cocos2d::CCObject* sender);
    void onMonthClick(cocos2d::CCObject* sender);

    int getCurrentPage() const { return m_nCurrentPage; }
    int getShownPage() const { return m_nShownPage; }
    cocos2d::CCNode* getBadgeNode() const { return m_pNodeNum; }
    cocos2d::CCLabelFX* getBadgeLabel() const { return m_pNum; }
    cocos2d::CCMenuItemImage* getTab(int page) const;
    cocos2d::CCLabelTTF* getVipLabel() const { return m_pVip; }
    cocos2d::CCLabelTTF* getCoinLabel() const { return m_pCoin; }
    cocos2d::CCLabelTTF* getGoldLabel() const { return m_pGold; }

protected:
    ZR_ShopMainView();
    virtual ~ZR_ShopMainView();

    // The content window of a page, or null when it cannot be built.
    virtual ZR_LayerWindow* createPage(int page);
    void showLabels();
    void showCoinAndGold();
    void showGold();
    void showVip();
    void countBadge();

    unsigned char m_SubLayerType;
    int m_nCurrentPage;
    int m_nShownPage;
    cocos2d::CCNode* m_pNodeNum;
    cocos2d::CCLabelFX* m_pNum;
    cocos2d::CCMenuItemImage* m_pTabs[kPageCount];
    cocos2d::CCLabelTTF* m_pVip;
    cocos2d::CCLabelTTF* m_pCoin;
    cocos2d::CCLabelTTF* m_pGold;
    cocos2d::CCNode* m_pNodeGer;
};

#endif
