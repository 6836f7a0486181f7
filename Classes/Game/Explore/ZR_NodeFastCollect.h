/*
 * Declares a dialog driven from three sides: the layout reader fills the node pointers, clicks and
 * the timer send requests, and server replies enter through onServerMsgRecv(). create() stores the
 * chapter id and then runs init(), which sets the type and payment flags that the later handlers
 * depend on.
 */
#ifndef __ZR_NODEFASTCOLLECT_H__
#define __ZR_NODEFASTCOLLECT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

#include <string>

namespace cocos2d { class CCLabelTTF; namespace extension { class CCControlButton; } }
class SerBuffer;

// The collect dialog of a levy or treasure encounter: the countdown to its
// collect time, three ways to collect at once for a price, and give up.
class ZR_NodeFastCollect : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    // Null when the encounter is not active.
    static ZR_NodeFastCollect* create(int chapterId);
    // Call it before init(), which looks the encounter up by this id.
    void setChapterData(int chapterId) { m_nChapterId = chapterId; }
    virtual bool init();

    void tick(float dt);
    void cs_explore_collect(short chapterId);
    // `way` is 1 for tokens, 2 for reputation and 3 for gold, and is sent as is.
    void cs_explore_force_collect(short chapterId, signed char way);
    void sc_explore_collect(SerBuffer* buffer);
    void sc_explore_force_collect(SerBuffer* buffer);
    void sc_explore_giveup_encounter(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    void onGameBackClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onUserType1Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onUserType2Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onUserType3Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onGiveupClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onGiveUpGo(cocos2d::CCObject* sender);

    // "%d:%02d:%02d" of r seconds.
    static std::string countdownText(int seconds);
    cocos2d::CCLabelTTF* getTimeLabel() { return m_pTimeTick; }
    cocos2d::extension::CCControlButton* getGiveUpButton() { return m_pBtGiveup; }
    // Answers from what init() computed, not from current holdings; a way outside 1 to 3 gives
    // false instead of reading past the array.
    bool canPay(int way) const { return way >= 1 && way <= 3 ? m_canPay[way - 1] != 0 : false; }

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    ZR_NodeFastCollect();
    virtual ~ZR_NodeFastCollect();

private:
    void forceCollect(int way);
    // The collect went through: the record leaves, the container redraws.
    void collected(unsigned short chapterId);
    // `push` may be null for a plain redraw; a node that is not a ZR_LayerWindow is not pushed.
    void redrawCampaign(cocos2d::CCNode* push);

    // Kept as an int but narrowed to 16 bits for every lookup and request.
    int m_nChapterId;
    cocos2d::CCNode* m_pItemType[3];
    cocos2d::CCLabelTTF* m_pCostType[3];
    cocos2d::CCLabelTTF* m_pOwnType[3];
    // Indexed by way - 1; 1 means the price was covered when the dialog opened.
    int m_canPay[3];
    cocos2d::CCLabelTTF* m_pTimeTick;
    int m_nType;
    cocos2d::CCLabelTTF* m_pCoin;
    cocos2d::extension::CCControlButton* m_pBtGiveup;
    // True once the automatic collect has gone out; stops tick() from sending a second one.
    bool m_bCollectSent;
};

#endif
