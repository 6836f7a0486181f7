#ifndef __ZR_LAYERSTARGER_H__
#define __ZR_LAYERSTARGER_H__

#include <functional>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCSprite;
class CCSpriteFrame;
namespace extension { class CCBAnimationManager; class CCScale9Sprite; }
}

// The star slot of one general: the bonuses it gives, the star its current
// position awards, the cost of a refresh and the refresh button. Reads the
// star-slot manager's records on every redraw; opened by the equipment page.
class ZR_LayerStarGer : public ZR_LayerWindow,
                        public cocos2d::extension::CCBMemberVariableAssigner,
                        public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerStarGer* create(unsigned long long gerID);
    virtual bool init(unsigned long long gerID);

    virtual unsigned long long getGerId() const { return m_gerID; }
    virtual void setGerId(unsigned long long gerID) { m_gerID = gerID; }

    virtual void onEnter();
    virtual void onExit();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onCloseClick(cocos2d::CCObject* sender);
    void onDetailClicked(cocos2d::CCObject* sender);
    // Refreshes the slot when the role holds its item and reputation cost.
    void onBtClicked(cocos2d::CCObject* sender);
    // 13809, after the manager has applied it.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void onAnimationOver();

    // The source of the draw that orders the two outer star icons (its value
    // modulo 2); rand() unless set.
    void setRandomSource(const std::function<unsigned int()>& source) { m_random = source; }

protected:
    ZR_LayerStarGer();
    virtual ~ZR_LayerStarGer();

private:
    void setText(cocos2d::CCNode* label, const std::string& text);
    void showIcons(int type);

    unsigned long long m_gerID;
    std::function<unsigned int()> m_random;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
    cocos2d::CCSpriteFrame* m_pFrame1;
    cocos2d::CCSpriteFrame* m_pFrame2;
    cocos2d::CCSpriteFrame* m_pFrame3;

    cocos2d::CCNode* m_pStarNum;
    cocos2d::CCNode* m_pCostDetail;
    cocos2d::CCNode* m_pCostReDetail;
    cocos2d::CCNode* m_pGerName;
    cocos2d::CCNode* m_pGetStar;
    cocos2d::CCNode* m_pNodeIcon;
    cocos2d::CCNode* m_pLabelName;
    cocos2d::CCNode* m_pAttack;
    cocos2d::CCNode* m_pHp;
    cocos2d::CCNode* m_pCritic;
    cocos2d::CCNode* m_pCriticRed;
    cocos2d::CCNode* m_pDoom;
    cocos2d::CCNode* m_pMiss;
    cocos2d::CCNode* m_pPDAdd;
    cocos2d::CCNode* m_pPDRed;
    cocos2d::CCNode* m_pMDAdd;
    cocos2d::CCNode* m_pMDRed;
    cocos2d::CCNode* m_pGetStarAttri;
    cocos2d::CCNode* m_pGetStarName;
    cocos2d::CCNode* m_pFloor;
    cocos2d::CCSprite* m_pIcon1;
    cocos2d::CCSprite* m_pIcon2;
    cocos2d::CCSprite* m_pIcon3;
    cocos2d::extension::CCScale9Sprite* m_pSpriteBack;
};

#endif
