#ifndef __ZR_NODESHOPBOXUNIT_H__
#define __ZR_NODESHOPBOXUNIT_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

class ZR_ShopBoxTemplete;
namespace cocos2d {
class CCLabelTTF;
class CCMenu;
class CCMenuItemImage;
namespace extension { class CCBAnimationManager; }
}

// One general-box offer on the box tab's carousel: the box's own layout, the
// prices of one and of ten draws (discounted with a countdown while a discount
// applies) and the two draw buttons.
class ZR_NodeShopBoxUnit : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    // The offer is retained. Autoreleased; null when the offer has no layout.
    static ZR_NodeShopBoxUnit* create(ZR_ShopBoxTemplete* offer, bool isFront);
    // The layout of an offer id, null for an id without one.
    static const char* layoutOf(unsigned short offerID);
    // "HH:MM:SS" of a number of seconds, hours not reduced to days.
    static std::string countdownText(int seconds);

    virtual bool init(ZR_ShopBoxTemplete* offer, bool isFront);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    ZR_ShopBoxTemplete* getData() { return m_pData; }
    // Enables or disables both draw buttons.
    void setTouchEnable(bool enable);
    // Plays the reset timeline and enables both buttons.
    void onReset();
    void onAnimOver();
    void tickTime(float dt);
    void oldtickTime(float dt);
    void onCommit1Clicked(cocos2d::CCObject* sender);
    void onCommit10Clicked(cocos2d::CCObject* sender);

    bool isFront() const { return m_bIsFront; }
    cocos2d::CCLabelTTF* getMoney1() { return m_pMoney1; }
    cocos2d::CCLabelTTF* getMoney10() { return m_pMoney10; }
    cocos2d::CCLabelTTF* getCutTime() { return m_pCutTime; }
    cocos2d::CCMenuItemImage* getBuy1() { return m_pBuy1; }
    cocos2d::CCMenuItemImage* getBuy2() { return m_pBuy2; }
    cocos2d::CCNode* getCutNode() { return m_pCutNode; }
    cocos2d::CCNode* getNodeCut() { return m_pNodeCut; }
    cocos2d::CCNode* getCutOne() { return m_pCutOne; }
    cocos2d::CCNode* getCutTem() { return m_pCutTem; }
    cocos2d::CCNode* getIcon1() { return m_pIcon1; }
    cocos2d::CCNode* getIcon2() { return m_pIcon2; }

protected:
    ZR_NodeShopBoxUnit();
    virtual ~ZR_NodeShopBoxUnit();

    // Sends a draw of `kind` (1 one, 2 ten) unless the touch ended a drag.
    void commit(unsigned char kind, const char* timeline);
    void showCut(bool shown);
    void setPrices(int one, int ten);

    bool m_bIsFront;
    cocos2d::CCNode* m_pIcon1;
    cocos2d::CCNode* m_pIcon2;
    cocos2d::CCLabelTTF* m_pName;
    cocos2d::CCLabelTTF* m_pMoney1;
    cocos2d::CCLabelTTF* m_pMoney10;
    cocos2d::CCMenuItemImage* m_pBuy1;
    cocos2d::CCMenuItemImage* m_pBuy2;
    ZR_ShopBoxTemplete* m_pData;
    cocos2d::CCNode* m_pCutNode;
    cocos2d::CCMenu* m_pScrollMenu1;
    cocos2d::CCMenu* m_pScrollMenu2;
    cocos2d::CCLabelTTF* m_pCutTime;
    cocos2d::CCNode* m_pNodeCut;
    int m_nCutEndTime;
    cocos2d::CCNode* m_pCutTem;
    cocos2d::CCNode* m_pCutOne;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
};

#endif
