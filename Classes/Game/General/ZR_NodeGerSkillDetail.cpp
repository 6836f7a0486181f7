/*
 * Builds one skill row in a single pass: reading the layout binds its nodes by name, then init
 * looks the skill up by id and writes its texts into the labels. The slot picks a title, a
 * condition text and a threshold from a fixed table, and the quality measured against that
 * threshold picks one colour for all three labels. No method here refills a row after init, so a
 * changed quality needs a new row.
 */
#include "ZR_NodeGerSkillDetail.h"

#include <string>

#include "Game/Window/ZR_LayoutReader.h"
#include "ZR_SkillData.h"
#include "ZR_SkillManager.h"
#include "label_nodes/CCLabelTTF.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_skill_unit.ccbi";

struct SlotRule
{
    const char* title;
    const char* condition;
    unsigned char unlockQuality;  // yellow from this quality on
};

// Indexed by slot, so the order of the entries matters. Slot 3 stays grey at quality 4 and turns
// yellow at 5; slots 0 and 1 have threshold 0 and are yellow at every quality.
const SlotRule kSlots[] = {
    {"普通攻击：", "", 0},
    {"必杀技能：", "", 0},
    {"登场技能：", "武将+2激活", 2},
    {"无双技能：", "武将+5激活", 5},
    {"神将技能：", "完成[封神]激活", 10},
    {"绝世技能：", "武将[神]+5激活", 15},
    {"圣将技能：", "完成[封圣]激活", 20},
};

const ccColor3B kGrey = {200, 200, 200};
const ccColor3B kYellow = {255, 255, 0};

}  // namespace

ZR_NodeGerSkillDetail::ZR_NodeGerSkillDetail()
    : cellSize(nullptr)
    , skillname(nullptr)
    , skilldes(nullptr)
    , skillactivity(nullptr)
{
}

ZR_NodeGerSkillDetail::~ZR_NodeGerSkillDetail()
{
    // The assigner macros retain each node they bind, and these calls give that reference back; a
    // member the layout never named is still null and is skipped.
    CC_SAFE_RELEASE(cellSize);
    CC_SAFE_RELEASE(skillname);
    CC_SAFE_RELEASE(skilldes);
    CC_SAFE_RELEASE(skillactivity);
}

ZR_NodeGerSkillDetail* ZR_NodeGerSkillDetail::create(unsigned char slot, int skillID, unsigned char quality)
{
    ZR_NodeGerSkillDetail* row = new ZR_NodeGerSkillDetail();
    if (row->init(slot, skillID, quality))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeGerSkillDetail::init(unsigned char slot, int skillID, unsigned char quality)
{
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (root)
        addChild(root);

    ZR_SkillData* skill = ZR_SkillManager::getInstance()->getSkillDataByID(skillID);
    // An unknown skill id still gives a valid row: the labels keep the texts of the layout and
    // init succeeds.
    if (!skill)
        return true;
    if (skilldes)
        skilldes->setString(skill->getSkillDescription());

    ccColor3B colour = kGrey;
    std::string title;
    const char* condition = "";
    // A slot of 7 or more gets no title and no condition and stays grey, but the skill's name is
    // still shown.
    if (slot < sizeof(kSlots) / sizeof(kSlots[0]))
    {
        const SlotRule& rule = kSlots[slot];
        title = rule.title;
        condition = rule.condition;
        if (quality >= rule.unlockQuality)
            colour = kYellow;
    }
    title += skill->getSkillName();
    if (skillname)
    {
        skillname->setString(title.c_str());
        skillname->setColor(colour);
    }
    if (skillactivity)
    {
        skillactivity->setString(condition);
        skillactivity->setColor(colour);
    }
    if (skilldes)
        skilldes->setColor(colour);
    return true;
}

CCSize ZR_NodeGerSkillDetail::getUnitSize()
{
    return cellSize ? cellSize->getContentSize() : CCSize(0, 0);
}

bool ZR_NodeGerSkillDetail::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                      CCNode* pNode)
{
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "cellSize", CCNode*, cellSize);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "skillname", CCLabelTTF*, skillname);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "skilldes", CCLabelTTF*, skilldes);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "skillactivity", CCLabelTTF*, skillactivity);
    return false;
}

SEL_MenuHandler ZR_NodeGerSkillDetail::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_NodeGerSkillDetail::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
