/*
 * Builds one ranking row from a layout and a manager's list entry. A subclass's init calls
 * initRow, which loads the layout for the place, gets its nodes bound through
 * onAssignCCBMemberVariable, then writes place, name, value and two rewards. The value text comes
 * from the subclass through markOf or unnamedMark. The row is filled once and does not follow
 * later changes of the list.
 */
#include "ZR_NodeRankMatch.h"

#include "Game/Events/ZR_RankMatchData.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Reward names are cut to this many bytes.
const size_t kNameBytes = 64;

// Each of the three nodes may be missing from the layout, so null ones are passed over.
void showSlot(CCNode* name, CCNode* icon, CCNode* frame, bool shown)
{
    for (CCNode* node : {name, icon, frame})
        if (node)
            node->setVisible(shown);
}

}  // namespace

ZR_NodeRankMatch::ZR_NodeRankMatch()
    : m_pNodeReward1(nullptr)
    , itemname1(nullptr)
    , m_pNodeReward2(nullptr)
    , itemname2(nullptr)
    , rolename(nullptr)
    , mark(nullptr)
    , ranknum(nullptr)
    , m_pNodeSize(nullptr)
    , reward_frame1(nullptr)
    , itemIcon1(nullptr)
    , reward_frame2(nullptr)
    , itemIcon2(nullptr)
{
}

ZR_NodeRankMatch::~ZR_NodeRankMatch()
{
    CC_SAFE_RELEASE(m_pNodeReward1);
    CC_SAFE_RELEASE(itemname1);
    CC_SAFE_RELEASE(m_pNodeReward2);
    CC_SAFE_RELEASE(itemname2);
    CC_SAFE_RELEASE(rolename);
    CC_SAFE_RELEASE(mark);
    CC_SAFE_RELEASE(ranknum);
    CC_SAFE_RELEASE(m_pNodeSize);
    CC_SAFE_RELEASE(reward_frame1);
    CC_SAFE_RELEASE(itemIcon1);
    CC_SAFE_RELEASE(reward_frame2);
    CC_SAFE_RELEASE(itemIcon2);
}

std::string ZR_NodeRankMatch::layoutFor(const char* prefix, int index)
{
    // Index 2 with "ccbfiles/obj_lvmatch_unit" gives "ccbfiles/obj_lvmatch_unit03.ccbi"; -1 and 9
    // both end in "04". The fixed 0 in the format relies on place staying a single digit.
    const int place = index >= 0 && index < 4 ? index + 1 : 4;
    return ZR_Format::fill("%s0%d.ccbi", {prefix, place});
}

const char* ZR_NodeRankMatch::frameForItemType(unsigned char itemType)
{
    // The tests must stay in ascending order: types 0 to 3 take the first picture, 4 to 17 the
    // second, 18 and up the last.
    if (itemType <= 3)
        return "pic_bkg_item_quality_1.png";
    if (itemType <= 17)
        return "pic_bkg_item_quality_3.png";
    return "pic_bkg_item_quality.png";
}

CCSize ZR_NodeRankMatch::getUnitSize()
{
    return m_pNodeSize ? m_pNodeSize->getContentSize() : CCSizeZero;
}

bool ZR_NodeRankMatch::initRow(int index, ZR_RankMatchManager* manager, const char* prefix)
{
    if (!CCLayer::init())
        return false;
    // Reading the layout binds the members, so it has to come before any text is set.
    if (CCNode* root = zr_window::readLayout(layoutFor(prefix, index).c_str(), this))
        addChild(root);
    // A measuring row stops here: getUnitSize already works and no list entry is needed.
    if (index < 0)
        return true;
    ZR_RankMatchUnit* unit = manager ? manager->unitAt(index) : nullptr;
    // Without a manager or an entry the row keeps the layout's own texts and still counts as made.
    if (!unit)
        return true;
    if (ranknum)
        ranknum->setString(ZR_Format::fill("%d", {index + 1}).c_str());
    const bool named = unit->getRoleName()[0] != '\0';
    if (rolename)
        rolename->setString(named ? unit->getRoleName() : "???");
    // These virtual calls reach the subclass because initRow runs after construction; calling it
    // from a base constructor would break that.
    if (mark)
        mark->setString(named ? markOf(unit).c_str() : unnamedMark());
    fillReward(unit->getRewardByIndex(0), itemname1, itemIcon1, reward_frame1);
    fillReward(unit->getRewardByIndex(1), itemname2, itemIcon2, reward_frame2);
    return true;
}

void ZR_NodeRankMatch::fillReward(RewardTempleteValue* reward, CCLabelTTF* name, CCSprite* icon, CCSprite* frame)
{
    // An absent reward or a count of zero hides the name, icon and frame of that slot.
    if (!reward || reward->getNumber() == 0)
    {
        showSlot(name, icon, frame, false);
        return;
    }
    const char* title = nullptr;
    unsigned char star = 0;
    if (reward->getType() == kRewardTypeItem)
    {
        ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(reward->getValueID());
        if (!templete)
            return;
        ZR_IconArt::setImage(icon, templete->getItemIcon());
        ZR_IconArt::setCachedFrame(frame, frameForItemType(templete->getItemType()));
        title = templete->getItemName();
        star = templete->getItemStar();
    }
    else if (reward->getType() == kRewardTypeGeneral)
    {
        GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(reward->getValueID());
        if (!templete)
            return;
        // No frame picture is set for a general, so the layout's own stays and only its tint can
        // change.
        ZR_IconArt::setImage(icon, templete->getGerFace());
        title = templete->getGerName();
        star = templete->getGerStar();
    }
    else
    {
        return;
    }
    // The name takes the colour the frame was just given, so both show the same quality; without a
    // tint it keeps its layout colour.
    if (ZR_IconArt::tintByQuality(frame, star) && name)
        name->setColor(frame->getColor());
    if (name)
        name->setString(ZR_Format::fill("%s*%u", {title, reward->getNumber()}, kNameBytes).c_str());
}

bool ZR_NodeRankMatch::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    // The first matching name ends the chain; names not listed here go on to the base class.
    return bind(name, "m_pNodeReward1", pNode, m_pNodeReward1) || bind(name, "itemname1", pNode, itemname1) ||
           bind(name, "m_pNodeReward2", pNode, m_pNodeReward2) || bind(name, "itemname2", pNode, itemname2) ||
           bind(name, "rolename", pNode, rolename) || bind(name, "mark", pNode, mark) ||
           bind(name, "ranknum", pNode, ranknum) || bind(name, "m_pNodeSize", pNode, m_pNodeSize) ||
           bind(name, "reward_frame1", pNode, reward_frame1) || bind(name, "itemIcon1", pNode, itemIcon1) ||
           bind(name, "reward_frame2", pNode, reward_frame2) || bind(name, "itemIcon2", pNode, itemIcon2) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_NodeRankMatch::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_NodeRankMatch::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
