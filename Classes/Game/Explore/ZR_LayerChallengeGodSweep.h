#ifndef __ZR_LAYERCHALLENGEGODSWEEP_H__
#define __ZR_LAYERCHALLENGEGODSWEEP_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenu; }
struct p_challenge_result;

// The results of a ten-times god challenge, one row revealed every two
// seconds; the closing controls wake once the last row is shown.
class ZR_LayerChallengeGodSweep : public ZR_LayerWindow,
                                  public cocos2d::extension::CCBMemberVariableAssigner,
                                  public cocos2d::extension::CCBSelectorResolver,
                                  public cocos2d::extension::CCScrollViewDelegate
{
public:
    // Autoreleased; the rows copy what they show, so the caller keeps the records.
    static ZR_LayerChallengeGodSweep* create(p_challenge_result* records, unsigned short count);
    bool init(p_challenge_result* records, unsigned short count);
    // A row has been revealed.
    void showOver(cocos2d::CCNode* row);
    bool isOver() const { return m_bOver; }
    unsigned short getCount() const { return m_nCount; }

    void onCloseClick(cocos2d::CCObject* sender);
    void onOverClick(cocos2d::CCObject* sender, unsigned int event);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);

    cocos2d::extension::CCScrollView* getScroller() const { return m_pScoller; }
    cocos2d::CCLabelTTF* getOver() const { return m_pOver; }
    cocos2d::CCMenu* getNodeMenu() const { return m_pNodeMenu; }
    cocos2d::CCNode* getNodeEnd() const { return m_pNodeEnd; }

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    ZR_LayerChallengeGodSweep();
    virtual ~ZR_LayerChallengeGodSweep();
    void showEnd();

    cocos2d::extension::CCScrollView* m_pScoller;
    cocos2d::CCLabelTTF* m_pEnergyLow;
    cocos2d::CCLabelTTF* m_pOver;
    cocos2d::CCMenu* m_pNodeMenu;
    cocos2d::CCNode* m_pNodeEnd;
    cocos2d::CCSize m_rowSize;
    // The reply's count as it came (not cut to 8 bits).
    unsigned short m_nCount;
    bool m_bOver;
};

#endif
