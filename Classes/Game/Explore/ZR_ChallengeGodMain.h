#ifndef __ZR_CHALLENGEGODMAIN_H__
#define __ZR_CHALLENGEGODMAIN_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; namespace extension { class CCScrollView; } }

// The god challenge window: the challenges left and the price of a paid one
// above a scrolling board of god dungeons; a dungeon opens its ready screen.
class ZR_ChallengeGodMain : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_ChallengeGodMain* create();
    virtual bool init();

    // Asks the counters (12701).
    void cs_challengeGod_info();
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void sc_challengeGod_info();
    // Redraws the labels from the role data.
    void updateChallengeInfo();
    // Opens the ready screen of a dungeon, unless no challenge is left.
    void goChallengeReadyLayer(unsigned short dungeonId);
    void setVisableGerList(bool visible);

    cocos2d::CCNode* getScrollNode() const { return m_pScrollNode; }
    cocos2d::CCLabelTTF* getTotalTimes() const { return m_pTotalTimes; }
    cocos2d::CCLabelTTF* getPayTimes() const { return m_pPayTimes; }
    cocos2d::CCLabelTTF* getTimesDesc() const { return times_desc; }
    cocos2d::extension::CCScrollView* getScrollView() const { return m_pScrollView; }

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    ZR_ChallengeGodMain();
    virtual ~ZR_ChallengeGodMain();

    cocos2d::CCNode* m_pScrollNode;
    cocos2d::CCLabelTTF* m_pTotalTimes;
    cocos2d::CCLabelTTF* m_pPayTimes;
    cocos2d::CCLabelTTF* times_desc;
    cocos2d::extension::CCScrollView* m_pScrollView;
};

#endif
