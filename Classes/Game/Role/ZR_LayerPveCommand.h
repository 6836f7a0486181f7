#ifndef __ZR_LAYERPVECOMMAND_H__
#define __ZR_LAYERPVECOMMAND_H__

#include "ZR_LayerCommandMenu.h"

// The PvE command menu that slides in above the hub's bottom bar
// ("ccbfiles/gui_main_command_2.ccbi", its row "ccbfiles/obj_command_list_2.ccbi"):
// the campaign, adventure, the world bosses, the trials and divining, each gated by
// the role's feature limits, with their badges and opening times.
class ZR_LayerPveCommand : public ZR_LayerCommandMenu
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerPveCommand* create();
    virtual bool init();
    virtual void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);

    // The badges and counters from the role data.
    void onRestPve();
    // The raid entries' texts from the raid events and the server clock.
    void onRestEvent();

    void onChaptersClick(cocos2d::CCObject* sender);
    void onAdventureClick(cocos2d::CCObject* sender);
    void onHulaoClick(cocos2d::CCObject* sender);
    void onHuaRongClick(cocos2d::CCObject* sender);
    void onNanManClick(cocos2d::CCObject* sender);
    void onChangbanClick(cocos2d::CCObject* sender);
    void onChallengeGodClick(cocos2d::CCObject* sender);
    void onDivineClick(cocos2d::CCObject* sender);

    cocos2d::CCNode* getCommandList() { return m_pCommandList; }

protected:
    ZR_LayerPveCommand();
    virtual ~ZR_LayerPveCommand();

private:
    // The world boss highlights: running and the role's level high enough.
    void updateEffects();
    // The HuaRong text; asks for the opening time again when `askAgain` and it is stale.
    void updateHuaRongTip(bool askAgain);
    void updateBossTips();
    // Whether an owned general has reached the divining quality.
    bool isDivineOpen();

    cocos2d::CCNode* m_pCommandList;
    cocos2d::CCNode* m_pNodeEnerger;
    cocos2d::CCLabelTTF* m_pEnergyNumber;
    cocos2d::CCNode* m_pNodeAdventure;
    cocos2d::CCLabelTTF* m_pDiscovyNumber;
    cocos2d::CCLabelTTF* m_pAdventrueTip;
    cocos2d::CCLabelTTF* m_pHuLaoTip;
    cocos2d::CCNode* m_pNodeEffectHulao;
    cocos2d::CCLabelTTF* m_pHuaRongTip;
    cocos2d::CCLabelTTF* m_pHuaRongNumber;
    cocos2d::CCNode* m_pNodeHuaRong;
    cocos2d::CCLabelTTF* m_pNanManTip;
    cocos2d::CCNode* m_pNodeEffectNanMan;
    cocos2d::CCNode* m_pNodeChallengeGod;
    cocos2d::CCLabelTTF* m_pChallengeGodNumber;
    cocos2d::CCNode* m_pNodeChallengeGodVip;
    cocos2d::CCLabelTTF* m_pChallengeGodNumberVip;
    cocos2d::CCLabelTTF* m_pChallengeGodTip;
    cocos2d::CCNode* m_pNodeChangban;
    cocos2d::CCLabelTTF* m_pChangBanNumber;
    cocos2d::CCLabelTTF* m_pChangbanTip;
    cocos2d::CCNode* m_pNodeDivine;
    cocos2d::CCLabelTTF* m_pDivineNum;
    cocos2d::CCLabelTTF* m_pDivineTip;
};

#endif
