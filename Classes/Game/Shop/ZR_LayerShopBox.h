#ifndef __ZR_LAYERSHOPBOX_H__
#define __ZR_LAYERSHOPBOX_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

class SerBuffer;
class ZR_LayerCireCleChange;
namespace cocos2d { class CCArray; class CCSprite; }

// The general-box tab of the shop: one offer card per box offer of the shop
// manager on the ring carousel; a draw shows its notice and then its rewards.
class ZR_LayerShopBox : public ZR_LayerWindow,
                        public cocos2d::extension::CCBMemberVariableAssigner,
                        public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerShopBox* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    // Reply 12004, read after the id.
    void sc_box_shop(SerBuffer* buffer);
    void delayToShow(cocos2d::CCObject* sender);
    // Re-enables the front card's buttons.
    void resetCard(cocos2d::CCObject* sender);

    // The carousel of the last refresh, null when there was no offer to show.
    ZR_LayerCireCleChange* getCarousel() { return m_pCarousel; }
    cocos2d::CCNode* getScrollSize() { return m_pScrollSize; }
    int getStartIndex() const { return m_nStartIndex; }
    int getRewardCount() const { return m_nRewardCount; }

    // The notice's detail and its "quality.xml" row for a draw of n rewards.
    static const char* noticeDetail(int rewardCount);
    static unsigned short noticeQuality(int rewardCount);

protected:
    ZR_LayerShopBox();
    virtual ~ZR_LayerShopBox();

    // Takes `count` rewards off the shop manager's queue (the rest of those
    // this reply queued are dropped after them).
    cocos2d::CCArray* takeRewards(int count);

    cocos2d::CCNode* m_pScrollSize;
    ZR_LayerCireCleChange* m_pCarousel;
    cocos2d::CCArray* m_pOffers;
    cocos2d::CCSprite* m_pSpriteLeft;
    cocos2d::CCSprite* m_pSpriteRight;
    int m_nStartIndex;
    int m_nRewardCount;
    // Rewards the last draw reply put on the shop manager's queue, not taken yet.
    int m_nQueued;
};

#endif
