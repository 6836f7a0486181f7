#ifndef __ZR_NODEGERSKILLDETAIL_H__
#define __ZR_NODEGERSKILLDETAIL_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "base_nodes/CCNode.h"

namespace cocos2d { class CCLabelTTF; }

// One row of the general detail screen's skill list: kind and name, the
// description and, for the skills a rank unlocks, the condition; yellow once
// unlocked at the given quality, grey before.
class ZR_NodeGerSkillDetail : public cocos2d::CCNode,
                              public cocos2d::extension::CCBMemberVariableAssigner,
                              public cocos2d::extension::CCBSelectorResolver
{
public:
    // slot: the template's skill slot 0-6; quality: the general's (0 for a type).
    static ZR_NodeGerSkillDetail* create(unsigned char slot, int skillID, unsigned char quality);

    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    bool init(unsigned char slot, int skillID, unsigned char quality);
    // The row's size: the content size of its "cellSize" node.
    cocos2d::CCSize getUnitSize();

    cocos2d::CCLabelTTF* getSkillName() const { return skillname; }
    cocos2d::CCLabelTTF* getSkillDes() const { return skilldes; }
    cocos2d::CCLabelTTF* getSkillActivity() const { return skillactivity; }

protected:
    ZR_NodeGerSkillDetail();
    virtual ~ZR_NodeGerSkillDetail();

    cocos2d::CCNode* cellSize;
    cocos2d::CCLabelTTF* skillname;
    cocos2d::CCLabelTTF* skilldes;
    cocos2d::CCLabelTTF* skillactivity;
};

#endif
