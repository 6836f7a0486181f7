#ifndef __ZR_LAYERCOALITIONSCIENCEUP_H__
#define __ZR_LAYERCOALITIONSCIENCEUP_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; }
namespace cocos2d { namespace extension { class CCControlButton; } }
class ZR_UnionScienceDetailTemplete;

// The guild techs by id.
enum tek_type
{
    tek_QunAttack = 1001,
    tek_QunHp = 1002,
    tek_ShuAttack = 1003,
    tek_ShuHp = 1004,
    tek_WeiAttack = 1005,
    tek_WeiHp = 1006,
    tek_WuAttack = 1007,
    tek_WuHp = 1008
};

// The level-up pop-up of one guild tech: the current and next level and
// bonus and the rice the next level costs; its confirm button asks the
// server to raise the tech when the role's office and the guild's rice allow.
class ZR_LayerCoalitionScienceUp : public ZR_LayerWindow,
                                   public cocos2d::extension::CCBMemberVariableAssigner,
                                   public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerCoalitionScienceUp* create(tek_type tech);

    virtual bool init(tek_type tech);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void onCloseClicked(cocos2d::CCObject* sender);
    void onOverClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    int getTekId() const { return m_nTekId; }
    int getCost() const { return m_nCost; }
    cocos2d::CCLabelTTF* getCurrentLevelLabel() const { return m_pCurrentLevel; }

protected:
    ZR_LayerCoalitionScienceUp();
    virtual ~ZR_LayerCoalitionScienceUp();

    int m_nTekId;
    int m_nCost;
    // The tech's record in the tech manager, looked up at every redraw; not owned.
    ZR_UnionScienceDetailTemplete* m_pDetail;
    bool m_bClosed;

    cocos2d::CCMenuItemImage* close;
    cocos2d::CCLabelTTF* m_pTitle;
    cocos2d::CCNode* node_scrollview;
    cocos2d::CCLabelTTF* m_pCurrentLevel;
    cocos2d::CCLabelTTF* m_pNextLevel;
    cocos2d::CCLabelTTF* m_pBuffTitle;
    cocos2d::CCLabelTTF* m_pCurrentBuffPercent;
    cocos2d::CCLabelTTF* m_pCurrentPercentFlage;
    cocos2d::CCLabelTTF* m_pNextBuffPercent;
    cocos2d::CCLabelTTF* m_pCostTitle;
    cocos2d::CCLabelTTF* m_pCost;
    cocos2d::CCLabelTTF* m_pNextPercentFlage;
    cocos2d::extension::CCControlButton* NodeClickOk;
};

#endif
