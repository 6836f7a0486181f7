#ifndef __ZR_LAYERWORLDWARMAIN_H__
#define __ZR_LAYERWORLDWARMAIN_H__

#include "Game/CrossServer/ZR_LayerWorldWarTab.h"

// The ladder arena's main tab: the role's own fighter, three opponents (or
// the group's top fighters), challenges left and the two countdowns.
class ZR_LayerWorldWarMain : public ZR_LayerWorldWarTab
{
public:
    static ZR_LayerWorldWarMain* create();
    virtual bool init();
    virtual void onEnter();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // Marks the page as entered for the first time.
    void SetIsFirstIn(bool first) { m_bIsFirstIn = first; }
    bool isFirstIn() const { return m_bIsFirstIn; }
    bool isShowingTopFighters() const { return m_bShowFirst; }
    // Switches the slots between the opponents and the group's top fighters.
    virtual void onBtnRankClick(cocos2d::CCObject* sender);
    cocos2d::CCNode* getSlot(int k) const;
    cocos2d::CCNode* getOwnContainer() const { return m_pContainer; }

protected:
    ZR_LayerWorldWarMain();
    virtual ~ZR_LayerWorldWarMain();
    virtual void onReply(unsigned short id, SerBuffer* body);

private:
    bool m_bIsFirstIn;
    bool m_bShowFirst;
    cocos2d::CCLabelTTF* m_pNodeFirst;
    cocos2d::CCNode* m_pListOne;
    cocos2d::CCNode* m_pListTwo;
    cocos2d::CCNode* m_pListThree;
};

#endif
