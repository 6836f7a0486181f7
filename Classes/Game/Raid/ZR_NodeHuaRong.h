#ifndef __ZR_NODEHUARONG_H__
#define __ZR_NODEHUARONG_H__

#include "Game/Raid/ZR_HuaRongRankHost.h"

namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; }
class SerBuffer;

// The HuaRong trial's stage run: the current stage, the morale and the two
// buffs, and the three stages offered now with their morale, drop and boss.
// A chosen stage is fought in the battle scene or, for a month-card holder
// with jump fight on, settled at once in the quick result.
class ZR_NodeHuaRong : public ZR_HuaRongRankHost
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_NodeHuaRong* create();
    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // While set the run-over summary waits (the quick result is open).
    virtual bool getCanFail() const { return m_bCanFail; }
    virtual void setCanFail(bool canFail) { m_bCanFail = canFail; }
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onBackClick(cocos2d::CCObject* sender);
    void onRankListClick(cocos2d::CCObject* sender);
    void onJumpFightClick(cocos2d::CCObject* sender);
    void onOneClick(cocos2d::CCObject* sender, unsigned int event);
    void onTwoClick(cocos2d::CCObject* sender, unsigned int event);
    void onThreeClick(cocos2d::CCObject* sender, unsigned int event);
    void onBuffClick(cocos2d::CCObject* sender, unsigned int event);
    void onBufferOneClick(cocos2d::CCObject* sender, unsigned int event);
    void onBufferTwoClick(cocos2d::CCObject* sender, unsigned int event);
    void onBufferThreeClick(cocos2d::CCObject* sender, unsigned int event);
    void onBufferFourClick(cocos2d::CCObject* sender, unsigned int event);
    void onBufferFiveClick(cocos2d::CCObject* sender, unsigned int event);
    void onBufferSixClick(cocos2d::CCObject* sender, unsigned int event);
    void onBufferCloseClick(cocos2d::CCObject* sender, unsigned int event);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // Request 11331 for offered stage 1-3, answered by 11332.
    void cs_hron_fight(unsigned char choice);

    cocos2d::CCNode* getBuffPanel() const { return m_pBuffPanel; }
    bool getJumpFight() const { return m_bJumpFight; }
    bool isRunOver() const { return m_bRunOver; }
    cocos2d::CCMenuItemImage* getCheckBox() const { return m_pCheckBox; }
    cocos2d::CCNode* getJumpFightNode() const { return m_pJumpFight; }
    cocos2d::CCLabelTTF* getBuffAttack() const { return m_pBuffAttack; }
    cocos2d::CCLabelTTF* getBuffLife() const { return m_pBuffLife; }
    cocos2d::CCLabelTTF* getMoraleLabel(int k) const { return m_pMorale[k]; }
    cocos2d::CCNode* getBossHolder(int k) const { return m_pNode[k]; }

protected:
    ZR_NodeHuaRong();
    virtual ~ZR_NodeHuaRong();
    virtual float starWaitSeconds() const { return 600.0f; }

private:
    void chooseStage(int k);
    void buyBuff(unsigned char n);
    void closeBuffPanel();
    void sc_hron_fight(SerBuffer* buffer);
    void sc_hron_rank(SerBuffer* buffer);
    void goBuyMonthCard();
    void onMonthCardYes(cocos2d::CCObject* sender);
    void onSummaryClosed(cocos2d::CCObject* sender);
    void saveJumpFight();

    cocos2d::CCLabelTTF* m_pMorale[3];
    cocos2d::CCLabelTTF* m_pItem[3];
    cocos2d::CCLabelTTF* m_pCurDungeonNum;
    cocos2d::CCLabelTTF* m_pBuffAttack;
    cocos2d::CCLabelTTF* m_pBuffLife;
    cocos2d::CCLabelTTF* m_pMoroll;
    cocos2d::CCNode* m_pNode[3];
    cocos2d::CCNode* m_pBuffPanel;
    cocos2d::CCNode* m_pJumpFight;
    cocos2d::CCMenuItemImage* m_pCheckBox;
    unsigned short m_nChosenStage;
    bool m_bRunOver;
    bool m_bTimeUp;
    bool m_bJumpFight;
    bool m_bMonthCard;
    bool m_bQuickShown;
    bool m_bCanFail;
};

#endif
