#ifndef __ZR_NODECHALLENGEGODSWEEPUINT_H__
#define __ZR_NODECHALLENGEGODSWEEPUINT_H__

#include "Game/Campaign/ZR_NodeSweepUnit.h"

// One fight of a ten-times god challenge: the campaign's sweep row with a
// failure tip in place of the gains when the fight was lost.
class ZR_NodeChallengeGodSweepUint : public ZR_NodeSweepUnit
{
public:
    // Autoreleased; a null reward builds the bare row.
    static ZR_NodeChallengeGodSweepUint* create(p_reward* reward, int index);
    virtual void setResultType(bool won);

    cocos2d::CCLabelTTF* getItemLabel(int k) const { return k >= 0 && k < 6 ? m_pItem[k] : nullptr; }
    cocos2d::CCLabelTTF* getFightNum() const { return m_pFightNum; }
    cocos2d::CCLabelTTF* getFailTip() const { return m_pFailTip; }
    cocos2d::CCNode* getNodeWin() const { return m_pNodeWin; }

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

protected:
    ZR_NodeChallengeGodSweepUint();
    virtual ~ZR_NodeChallengeGodSweepUint();
    virtual const char* layoutFile() const;

    cocos2d::CCLabelTTF* m_pFailTip;
    cocos2d::CCNode* m_pDetailHideNode;
};

#endif
