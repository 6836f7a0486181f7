/*
 * Declares the panel behind the map's explore button. create runs init with a kind that decides
 * whether any buttons are loaded; a tap then leads through cs_explore_one to the server, and the
 * reply comes back through onServerMsgRecv to sc_explore_one. The "Before" members carry the state
 * from the request to its reply.
 */
#ifndef __ZR_NODEQUICKSEARCH_H__
#define __ZR_NODEQUICKSEARCH_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }
class SerBuffer;

// The explore button of the adventure map: explores once (10501), or offers to
// buy explore times, or to recharge when today's purchases are used up.
class ZR_NodeQuickSearch : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kTag = 109 };

    static ZR_NodeQuickSearch* create(int kind);
    // Separate from CCLayer's init() without arguments, which it calls first.
    virtual bool init(int kind);

    int gettype() const { return m_nKind; }
    // Changes only the stored number; buttons and registrations were settled in init.
    void settype(int kind) { m_nKind = kind; }

    // The tap; other windows call it to explore again.
    void onActivityClicked(cocos2d::CCObject* sender);
    // Returns true once the request is handed over; the outcome arrives later in onServerMsgRecv.
    bool cs_explore_one();
    // Reply 10502 after its id.
    bool sc_explore_one(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    virtual void onResetWnd();

    cocos2d::CCNode* getBuyNode() { return m_pBuyNode; }
    cocos2d::CCNode* getFindNode() { return m_pFindNode; }

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    ZR_NodeQuickSearch();
    virtual ~ZR_NodeQuickSearch();

private:
    cocos2d::CCLabelTTF* m_pLevelText;
    cocos2d::CCLabelTTF* m_pSearchCount;
    cocos2d::CCLabelTTF* m_pSearchRecover;
    // Written by each cs_explore_one and meaningful only until its reply is handled.
    int m_nLevelBefore;
    int m_nTimesBefore;
    int m_nEnergyBefore;
    cocos2d::CCNode* m_pBuyNode;
    cocos2d::CCNode* m_pFindNode;
    // Number of encounters when the request left; a different number at the reply sets the reward
    // layer's HasNext.
    int m_nEncountersBefore;
    int m_nKind;
};

#endif
