#ifndef __ZR_LAYERTREASUREENHANCE_H__
#define __ZR_LAYERTREASUREENHANCE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

#include <string>

class ItemData;
class SerBuffer;
namespace cocos2d {
class CCArray;
class CCLabelFX;
class CCLabelTTF;
class CCMenu;
class CCParticleSystemQuad;
class CCProgressTimer;
class CCSprite;
namespace extension { class CCBAnimationManager; class CCControlButton; }
}

// The treasure refine screen: one owned treasure eats up to four others (the
// food) for experience; its rank follows from the experience. The refine goes
// through the item manager (10633); the reply 10634 reaches the manager first
// and this screen second, which plays what the manager applied.
class ZR_LayerTreasureEnhance : public ZR_LayerWindow,
                                public cocos2d::extension::CCBMemberVariableAssigner,
                                public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kMaxFood = 4, kMaxRank = 9 };

    // Autoreleased; null when it cannot be built or the treasure is not owned.
    static ZR_LayerTreasureEnhance* create(unsigned long long itemUID);
    virtual bool init(unsigned long long itemUID);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual void onResetWnd();

    // The treasure's unique id.
    unsigned long long getItemID() const { return m_itemID; }
    // Another treasure (the picker's change mode): the food list empties and the
    // screen is marked dirty; the same treasure changes nothing.
    void resetItemUID(unsigned long long itemUID);
    // The chosen food (ItemData, retained), in the order chosen; the food picker edits it in place.
    cocos2d::CCArray* getFoodList() { return m_pFoodList; }
    bool isReady() const { return m_bReady; }
    unsigned char getShownRank() const { return m_showRank; }
    cocos2d::CCProgressTimer* getRankBar() const { return m_pBar; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    // Plays the reply 10634 (the buffer at its result byte).
    void sc_item_eat_rank(SerBuffer* buffer);
    // One rank of the bar's run.
    void changeRank();
    // The automatic choice proper, on the frame after the button.
    void onAutoComplete();
    // The wait box and the refine request.
    void cs_item_eat_rank();

    void onChangeGer(cocos2d::CCObject* sender);
    void onCloseClicked(cocos2d::CCObject* sender);
    void onListClick(cocos2d::CCObject* sender);
    void onCloseClick(cocos2d::CCObject* sender, unsigned int event);
    void onUpdateClick(cocos2d::CCObject* sender, unsigned int event);
    void onAutoUpdateClick(cocos2d::CCObject* sender, unsigned int event);
    void onForgeClick(cocos2d::CCObject* sender, unsigned int event);
    // "确定" of the box that warns of refined food.
    void onEatConfirm(cocos2d::CCObject* sender);
    // The refine's wait box ran out without a reply.
    void onEatWaitOver();

protected:
    ZR_LayerTreasureEnhance();
    virtual ~ZR_LayerTreasureEnhance();

    ItemData* currentTreasure();
    unsigned char currentStar();
    // Writes the attribute lines at `rank`, with an arrow to `preview` when `arrow`.
    void showAttributes(unsigned char rank, unsigned char preview, bool arrow);
    void replaceByForge();
    static void setText(cocos2d::CCLabelTTF* label, const std::string& text);

    unsigned long long m_itemID;
    cocos2d::CCArray* m_pFoodList;
    bool m_bReady;
    ItemData* m_pTreasure;  // retained: the record of the last refresh
    unsigned char m_showRank;
    unsigned short m_showExp;
    unsigned short m_nextExp;
    cocos2d::CCProgressTimer* m_pBar;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;

    cocos2d::CCNode* m_pCard;
    cocos2d::CCLabelFX* m_pGerName;
    cocos2d::CCLabelTTF* m_pExp;
    cocos2d::CCLabelTTF* m_pRank;
    cocos2d::CCLabelTTF* m_pTextExp;
    cocos2d::CCLabelTTF* m_pTextNextExp;
    cocos2d::CCSprite* m_pExpBar;
    cocos2d::extension::CCControlButton* m_pCollect;
    cocos2d::extension::CCControlButton* m_pUpdateBt;
    cocos2d::CCMenu* m_pMenu;
    cocos2d::CCParticleSystemQuad* m_pParLevelUp[3];
    cocos2d::CCParticleSystemQuad* m_pRankParticle;
    cocos2d::CCNode* m_pPar[kMaxFood];
    cocos2d::CCNode* m_pGer[kMaxFood];
    cocos2d::CCLabelTTF* m_pItemName[kMaxFood];
    cocos2d::CCLabelTTF* m_pDiscrible[kMaxFood];
    cocos2d::CCNode* m_pNodeForge;
    cocos2d::CCNode* m_pNodeRankMaxTip;
};

#endif
