#ifndef __ZR_NODEHULAOREPORT_H__
#define __ZR_NODEHULAOREPORT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
namespace extension { class CCScale9Sprite; }
}

// The live damage ranking of a world boss: the ten players with the most
// damage so far, each with its share of the boss's HP, the role's own rows in
// green. A snapshot of the event record taken when it is made.
class ZR_NodeHuLaoReport : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kRows = 10 };

    // The HuLao panel.
    static ZR_NodeHuLaoReport* create();
    // Event 0 HuLao, 2 NanMan.
    static ZR_NodeHuLaoReport* create(int index);

    virtual bool init(int index);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    cocos2d::CCLabelTTF* getAttack(int row) const { return row >= 0 && row < kRows ? m_pAttack[row] : nullptr; }
    cocos2d::CCLabelTTF* getUserName(int row) const { return row >= 0 && row < kRows ? m_pUserName[row] : nullptr; }
    cocos2d::extension::CCScale9Sprite* getSprite(int row) const
    {
        return row >= 0 && row < kRows ? m_pSprite[row] : nullptr;
    }

protected:
    ZR_NodeHuLaoReport();
    virtual ~ZR_NodeHuLaoReport();

    cocos2d::CCLabelTTF* m_pAttack[kRows];
    cocos2d::CCLabelTTF* m_pUserName[kRows];
    cocos2d::extension::CCScale9Sprite* m_pSprite[kRows];
    int m_nIndex;
};

#endif
