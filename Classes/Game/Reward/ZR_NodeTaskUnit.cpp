/*
 * Fills one mission row from a task entry and its template, and acts on the row's two buttons.
 * setTaskData writes the labels, icon and buttons, and keeps just the mission id, so later clicks
 * look the template up again in ZR_TaskManager. The claim button sends that id to the server
 * through the task manager. The go button defers to goTask, which maps the mission kind to a pair
 * of layers, checks the role's level and has the main scene switch there.
 */
#include "ZR_NodeTaskUnit.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "menu_nodes/CCMenuItemImage.h"

#include <cstring>

#include "CCDirector.h"
#include "DescriptionCommonUnit.h"
#include "ZR_DescriptionCommonTable.h"
#include "ZR_Format.h"
#include "ZR_TextMgr.h"
#include "actions/CCActionInstant.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"

#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_mission_unit.ccbi";
const float kClaimWaitSeconds = 15.0f;
const size_t kTextBytes = 255;

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

// A null node is accepted, so a layout that leaves out a part still gives a working row.
void setShown(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

// Where a mission kind leads and the level that unlocks it (0: always open).
struct Destination
{
    // First argument of enterLayer; kMainLayerMain also needs the second step at the end of
    // goTask.
    int mainLayer;
    int subLayer;
    unsigned short unlockLevel;
};

// Returns false for a kind without a destination and leaves `out` unset, so the result has to be
// tested before `out` is read. The level limits come from the role data at the time of the call. A
// new mission kind needs a case here, or its go button does nothing.
bool destinationOf(unsigned char kind, Destination& out)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    switch (kind)
    {
    case kTaskKindCampaign: out = {kMainLayerCampaign, kSubLayerNormal, 0}; return true;
    case kTaskKindAdventure: out = {kMainLayerCampaign, kSubLayerAdventure, role->getRoleAdventureLimit()}; return true;
    case kTaskKindArena: out = {kMainLayerPVP, kSubLayerPvpTable, role->getRolePvpLimit()}; return true;
    case kTaskKindPlunder: out = {kMainLayerPVP, kSubLayerTreasureRob, role->getRolePlunderLimit()}; return true;
    case kTaskKindChallengeGod:
        out = {kMainLayerCampaign, kSubLayerChallengeGod, role->getRoleChallengeGodLimit()};
        return true;
    case kTaskKindLieuRefresh: out = {kMainLayerTeam, kSubLayerGerEquip, 0}; return true;
    case kTaskKindBuyCoin: out = {kMainLayerAllEvent, kSubLayerEventCoin, 0}; return true;
    case kTaskKindChangban: out = {kMainLayerCampaign, kSubLayerChangban, role->getRoleLongBoardLimit()}; return true;
    case kTaskKindHulao: out = {kMainLayerCampaign, kSubLayerHulao, role->getRoleHulaoLimit()}; return true;
    case kTaskKindNanMan: out = {kMainLayerCampaign, kSubLayerNanMan, role->getRoleNanMLimit()}; return true;
    case kTaskKindFeedGeneral: out = {kMainLayerMain, kSubLayerGerList, 0}; return true;
    case kTaskKindEquipEnhance: out = {kMainLayerMain, kSubLayerEquipList, 0}; return true;
    default: return false;
    }
}

// The first reward's name and star; false when its template is missing.
bool rewardNameOf(RewardTempleteValue* reward, std::string& name, unsigned char& star)
{
    // Every type other than kRewardTypeItem is looked up as a general, so a further reward type
    // would need its own branch before this fallback.
    if (reward->getType() == kRewardTypeItem)
    {
        ItemTemplete* item = ItemManager::getInstance()->getItemTempleteByID(reward->getValueID());
        if (!item)
            return false;
        name = item->getItemName();
        star = item->getItemStar();
        return true;
    }
    GerTemplete* ger = ZR_GerManager::getInstance()->getGerTempleteByID(reward->getValueID());
    if (!ger)
        return false;
    name = ger->getGerName();
    star = ger->getGerStar();
    return true;
}

}  // namespace

ZR_NodeTaskUnit::ZR_NodeTaskUnit()
    : m_pNodeFinish(nullptr)
    , m_pNodeGo(nullptr)
    , m_pNodeIcon(nullptr)
    , m_pTaskTimes(nullptr)
    , m_pTaskReward(nullptr)
    , m_pTaskName(nullptr)
    , m_pTaskDes(nullptr)
    , m_pGetReward(nullptr)
    , m_nMissionId(0)
{
}

ZR_NodeTaskUnit::~ZR_NodeTaskUnit()
{
    // Each bound pointer owns a reference, so a member added to the bind chain needs a release
    // here as well.
    CC_SAFE_RELEASE(m_pNodeFinish);
    CC_SAFE_RELEASE(m_pNodeGo);
    CC_SAFE_RELEASE(m_pNodeIcon);
    CC_SAFE_RELEASE(m_pTaskTimes);
    CC_SAFE_RELEASE(m_pTaskReward);
    CC_SAFE_RELEASE(m_pTaskName);
    CC_SAFE_RELEASE(m_pTaskDes);
    CC_SAFE_RELEASE(m_pGetReward);
}

ZR_NodeTaskUnit* ZR_NodeTaskUnit::create()
{
    ZR_NodeTaskUnit* row = new ZR_NodeTaskUnit();
    if (row->init())
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeTaskUnit::init()
{
    if (!CCLayer::init())
        return false;
    // The layout is read with this row as its owner, so the members can be filled and the two
    // click names resolved before init returns.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    return true;
}

bool ZR_NodeTaskUnit::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    // Handled apart from the bind chain because no pointer is kept: the menu is only adjusted. The
    // name counts as assigned even when the node is not a CCMenu.
    if (std::strcmp(name, "scroller") == 0)
    {
        // Touches that start on the row's buttons reach the table too.
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return true;
    }
    using zr_window::bind;
    // The chain stops at the first bind that succeeds. The layout calls the icon holder
    // "node_icon", unlike the member it fills.
    return bind(name, "m_pNodeFinish", pNode, m_pNodeFinish) || bind(name, "m_pNodeGo", pNode, m_pNodeGo) ||
           bind(name, "node_icon", pNode, m_pNodeIcon) || bind(name, "m_pTaskTimes", pNode, m_pTaskTimes) ||
           bind(name, "m_pTaskReward", pNode, m_pTaskReward) || bind(name, "m_pTaskName", pNode, m_pTaskName) ||
           bind(name, "m_pTaskDes", pNode, m_pTaskDes) || bind(name, "m_pGetReward", pNode, m_pGetReward);
}

SEL_MenuHandler ZR_NodeTaskUnit::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro returns from this method when target and name both match, so the null below is
    // reached only for names the row does not handle.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGetRewardClick", ZR_NodeTaskUnit::onGetRewardClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGoTaskClick", ZR_NodeTaskUnit::onGoTaskClick);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeTaskUnit::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

// Empty because the row's content is pushed in by setTaskData and not pulled on a refresh.
void ZR_NodeTaskUnit::onResetWnd() {}

void ZR_NodeTaskUnit::setTaskData(ZR_TaskData* entry)
{
    if (!entry)
        return;
    m_nMissionId = entry->getMissionId();
    ZR_TaskTemplete* templete = ZR_TaskManager::getInstance()->getTempleteByMessionsID(m_nMissionId);
    if (!templete)
        return;
    const int count = entry->getMissionCompleteTimes();
    const int target = templete->getMissionTimes();
    // A negative count is treated as finished, like one that has reached the target. With a target
    // of 5, a count of 3 is in progress, while 5, 7 and -1 are not.
    const bool inProgress = count >= 0 && count < target;
    setShown(m_pNodeFinish, !inProgress);
    setShown(m_pNodeGo, inProgress);
    // Showing the finish node and enabling its button are separate decisions: the button follows
    // isDone, not inProgress.
    if (m_pGetReward)
        m_pGetReward->setEnabled(ZR_TaskManager::isDone((short)count, (unsigned short)target));
    // A finished mission shows the target on both sides, so a count of 7 for a target of 5 reads
    // "5/5", while 3 reads "3/5".
    setText(m_pTaskTimes, ZR_Format::fill("%d/%d", {inProgress ? count : target, target}, kTextBytes));
    setText(m_pTaskName, templete->getName());
    setText(m_pTaskDes, ZR_Format::fill("%s\n%s", {templete->getDec(), ZR_TextMgr::getText("50000081")}, kTextBytes));

    CCArray* rewards = templete->getReward();
    // Only the first reward is shown. A null or empty list, or an object of another class, gives
    // null and leaves the reward label as it was.
    RewardTempleteValue* first =
        rewards && rewards->count() ? dynamic_cast<RewardTempleteValue*>(rewards->objectAtIndex(0)) : nullptr;
    std::string name;
    unsigned char star = 0;
    if (first && rewardNameOf(first, name, star))
    {
        setText(m_pTaskReward, ZR_Format::fill("%s*%d", {name, (unsigned int)first->getNumber()}, kTextBytes));
        // The star picks the row of "quality.xml" whose r, g and b values colour the label;
        // without such a row the colour stays unchanged.
        DescriptionCommonUnit* colour = ZR_DescriptionCommonTable::getInstance()->getDesCommon("quality.xml", star);
        if (colour && m_pTaskReward)
            m_pTaskReward->setColor(ccc3((GLubyte)(colour->queryValue("r")->toInt() & 0xFF),
                                         (GLubyte)(colour->queryValue("g")->toInt() & 0xFF),
                                         (GLubyte)(colour->queryValue("b")->toInt() & 0xFF)));
    }
    if (m_pNodeIcon)
    {
        // The old icon goes first, so filling the same row again does not stack icons.
        m_pNodeIcon->removeAllChildrenWithCleanup(true);
        if (ZR_NodeItem* icon = ZR_NodeItem::create(templete->getIcon(), 0))
            m_pNodeIcon->addChild(icon);
    }
}

void ZR_NodeTaskUnit::onGetRewardClick(CCObject*)
{
    ZR_Message::sharedZR_Message()->showMessage(" ", kClaimWaitSeconds);
    // Nothing on the row changes here; it shows a new state only when setTaskData is called again.
    ZR_TaskManager::getInstance()->cs_task_reward(m_nMissionId);
}

void ZR_NodeTaskUnit::onGoTaskClick(CCObject*)
{
    // The layer switch in goTask frees this row together with the menu item whose click is still
    // being handled, so it must not run inside the click.
    runAction(CCCallFunc::create(this, callfunc_selector(ZR_NodeTaskUnit::goTask)));
}

void ZR_NodeTaskUnit::goTask()
{
    ZR_TaskTemplete* templete = ZR_TaskManager::getInstance()->getTempleteByMessionsID(m_nMissionId);
    if (!templete)
        return;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // The hub is looked up by tag in the running scene; under any other scene the click has no
    // effect.
    ZR_SceneMain* hub = scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag)) : nullptr;
    if (!hub)
        return;
    const unsigned char kind = templete->getMissionType();
    Destination to;
    if (!destinationOf(kind, to))
        return;
    // A level equal to the limit is enough: with a limit of 20, level 19 gets the message and
    // level 20 goes on.
    if (ZR_RoleData::getInstance()->getLevel() < to.unlockLevel)
    {
        // The Changban mission has a locked text of its own; the other kinds share one. Both are
        // filled with the required level.
        const char* key = kind == kTaskKindChangban ? "50000083" : "50000082";
        ZR_Message::sharedZR_Message()->showMessage(
            ZR_Format::fill(ZR_TextMgr::getText(key), {(unsigned int)to.unlockLevel}, kTextBytes).c_str());
        return;
    }
    // The switch frees this row (the action that runs it holds it for the call);
    // nothing of the row is used after it.
    if (!hub->enterLayer(to.mainLayer, to.subLayer, false))
        return;
    // For the main layer, the sub layer is opened in a second step on the ZR_LayerMain that the
    // hub now holds. Only locals are used, as the row may be gone.
    if (to.mainLayer == kMainLayerMain)
    {
        if (ZR_LayerMain* main = dynamic_cast<ZR_LayerMain*>(hub->getSubLayer()))
            main->enterSubLayer(to.subLayer);
    }
}
