#ifndef __ZR_NODESWEEPUNIT_H__
#define __ZR_NODESWEEPUNIT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "base_nodes/CCNode.h"

namespace cocos2d { class CCLabelTTF; }
struct p_reward;

// One row of the sweep result window: the fight's number, coin and
// experience, won or lost, and up to six gains coloured by quality.
class ZR_NodeSweepUnit : public cocos2d::CCNode,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; a null record builds the bare row used for measuring.
    static ZR_NodeSweepUnit* create(p_reward* reward, int index);
    virtual bool init(p_reward* reward, int index);
    cocos2d::CCSize getUnitSize();

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    ZR_NodeSweepUnit();
    virtual ~ZR_NodeSweepUnit();
    // The row's layout file; a derived row may read its own.
    virtual const char* layoutFile() const;

    cocos2d::CCNode* m_pNodeSize;
    cocos2d::CCLabelTTF* m_pExp;
    cocos2d::CCLabelTTF* m_pCoin;
    cocos2d::CCLabelTTF* m_pItem[6];
    cocos2d::CCLabelTTF* m_pFightNum;
    cocos2d::CCNode* m_pNodeWin;
    cocos2d::CCNode* m_pNodeFail;
};

#endif
