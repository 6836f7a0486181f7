#ifndef __ZR_LAYERPVPCOMMAND_H__
#define __ZR_LAYERPVPCOMMAND_H__

#include "ZR_LayerCommandMenu.h"

// The PvP command menu that slides in above the hub's bottom bar
// ("ccbfiles/gui_main_command_3.ccbi", its row "ccbfiles/obj_command_list_3.ccbi"):
// the arena, treasure robbing, the contests, aid, the tournaments and mining, each
// gated by the role's feature limits, with their tries and schedules. Some entries
// ask the server first and open their screen on its answer.
class ZR_LayerPvpCommand : public ZR_LayerCommandMenu
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerPvpCommand* create();
    virtual bool init();
    virtual void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    // A closing menu stops acting on the entries' answers, which the next menu takes.
    virtual void onClose();

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);

    // The arena and robbing tries from the role data.
    void onRestPvp();
    // The contests', tournaments' and mining texts from their managers and the server clock.
    void onRestEvent();

    void onPvpClick(cocos2d::CCObject* sender);
    void onPlunderClick(cocos2d::CCObject* sender);
    void onKingClick(cocos2d::CCObject* sender);
    void onAidClick(cocos2d::CCObject* sender);
    void onOnesClick(cocos2d::CCObject* sender);
    void onMiningClick(cocos2d::CCObject* sender);
    void onWorldWarClick(cocos2d::CCObject* sender);
    void onEmperorClick(cocos2d::CCObject* sender);

protected:
    ZR_LayerPvpCommand();
    virtual ~ZR_LayerPvpCommand();

private:
    void updateTries(unsigned char tries, int limit, cocos2d::CCNode* badge, cocos2d::CCLabelTTF* tip,
                     cocos2d::CCLabelTTF* number, const char* text);

    cocos2d::CCNode* m_pNode;
    cocos2d::CCNode* m_pNodePvp;
    cocos2d::CCLabelTTF* m_pPvpTip;
    cocos2d::CCLabelTTF* m_pPvpNumber;
    cocos2d::CCNode* m_pNodePlunder;
    cocos2d::CCLabelTTF* m_pPlunderTip;
    cocos2d::CCLabelTTF* m_pPlunderNumber;
    cocos2d::CCNode* m_pNodeKing;
    cocos2d::CCLabelTTF* m_pKingTip;
    cocos2d::CCLabelTTF* m_pKingNumber;
    cocos2d::CCNode* m_pNodeEmperor;
    cocos2d::CCLabelTTF* m_pEmperorTip;
    cocos2d::CCNode* m_pNodeOnes;
    cocos2d::CCLabelTTF* m_pOnesTip;
    cocos2d::CCLabelTTF* m_pOnesNumber;
    cocos2d::CCNode* m_pNodeMining;
    cocos2d::CCLabelTTF* m_pMiningTip;
    cocos2d::CCLabelTTF* m_pMiningNumber;
    cocos2d::CCLabelTTF* m_pWorldWarTip;
};

#endif
