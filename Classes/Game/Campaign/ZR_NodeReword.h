/*
 * A list row in two forms, a reward row and a give-up row, each built by its own factory and
 * initialiser from a ZR_ChapterData. While a CCB layout is read, the reader offers its nodes by
 * name to onAssignCCBMemberVariable and asks the two resolvers for button callbacks, so members
 * and click handlers are tied to names in the layout. The claim button and the closing label are
 * exposed for code outside the row.
 */
#ifndef __ZR_NODEREWORD_H__
#define __ZR_NODEREWORD_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; namespace extension { class CCControlButton; } }
class ZR_ChapterData;

// The last row of a dungeon list: the chapter's perfect-pass reward and its
// claim button.
class ZR_NodeReword : public ZR_LayerWindow,
                      public cocos2d::extension::CCBMemberVariableAssigner,
                      public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when init fails.
    static ZR_NodeReword* create(ZR_ChapterData* chapter, unsigned char type);
    // The encounter's give-up row with its closing countdown; autoreleased.
    static ZR_NodeReword* createGiveUp(ZR_ChapterData* encounter);
    bool initGiveup(ZR_ChapterData* encounter);
    virtual void onResetWnd();
    virtual bool init(ZR_ChapterData* chapter);
    virtual unsigned char getType() { return m_type; }
    virtual void setType(unsigned char type) { m_type = type; }

    // Takes a sender and an event, the signature of a CCControl handler; the two give-up handlers
    // take a sender alone, as menu items require, so the kinds go through different resolvers.
    void onGetRewardClick(cocos2d::CCObject* sender, unsigned int event);
    // Handed out without a retain, so a caller that keeps the button beyond the row's life must
    // retain it.
    cocos2d::extension::CCControlButton* getClaimButton() { return m_pGetReward; }
    cocos2d::CCLabelTTF* getCloseLabel() { return closeTime; }
    void onGiveUpClick(cocos2d::CCObject* sender);
    void onGiveUpGo(cocos2d::CCObject* sender);
    void delChapter();
    // One second of the closing countdown.
    void tickCloseTime(float dt);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    ZR_NodeReword();
    // Protected because the row is reference counted: outside code ends its hold with release, not
    // delete.
    virtual ~ZR_NodeReword();

private:
    unsigned char m_type;
    ZR_ChapterData* m_pChapter;
    cocos2d::CCLabelTTF* rewordText;
    cocos2d::CCLabelTTF* rewordNum1;
    cocos2d::CCLabelTTF* rewordNum2;
    cocos2d::CCNode* m_pNodeCoin;
    cocos2d::CCNode* m_pNodeReputation;
    cocos2d::CCNode* m_pNodeGold;
    cocos2d::extension::CCControlButton* m_pGetReward;
    cocos2d::CCLabelTTF* closeTime;
    int m_nCloseTime;
};

#endif
