/*
 * Builds one reward cell from a layout and fills it with an item or a general. create() runs
 * init(), where reading the layout hands named nodes to onAssignCCBMemberVariable(), which keeps
 * them as members. setInfo() comes afterwards and draws into those nodes, testing several for null
 * because a layout need not supply them.
 */
#include "ZR_NodeRewardUnit.h"

#include "ZR_LayoutReader.h"
#include "ZR_LabelFit.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_IconArt.h"
#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const size_t kNameBytes = 199;
// Room between a name and the edges of its cell, in points.
const float kNameMargin = 2.0f;

}  // namespace

ZR_NodeRewardUnit::ZR_NodeRewardUnit()
    : cellSize(nullptr)
    , ItemIcon(nullptr)
    , piece(nullptr)
    , IconFrame(nullptr)
    , ItemLevel(nullptr)
    , ItemNum(nullptr)
    , ItemRank(nullptr)
    , moreinfo(nullptr)
    , time(nullptr)
    , m_pItemName(nullptr)
{
}

ZR_NodeRewardUnit::~ZR_NodeRewardUnit()
{
    // The assigner macro retains each node it binds, so each member is released here; members
    // never bound are still null and are skipped.
    CC_SAFE_RELEASE(cellSize);
    CC_SAFE_RELEASE(ItemIcon);
    CC_SAFE_RELEASE(piece);
    CC_SAFE_RELEASE(IconFrame);
    CC_SAFE_RELEASE(ItemLevel);
    CC_SAFE_RELEASE(ItemNum);
    CC_SAFE_RELEASE(ItemRank);
    CC_SAFE_RELEASE(moreinfo);
    CC_SAFE_RELEASE(time);
    CC_SAFE_RELEASE(m_pItemName);
}

ZR_NodeRewardUnit* ZR_NodeRewardUnit::create()
{
    ZR_NodeRewardUnit* unit = new ZR_NodeRewardUnit();
    // Until init() succeeds the unit is not in the autorelease pool, so a failure can delete it
    // directly.
    if (unit->init())
    {
        unit->autorelease();
        return unit;
    }
    delete unit;
    return nullptr;
}

bool ZR_NodeRewardUnit::init()
{
    if (!CCNode::init())
        return false;
    // A layout that can't be read does not fail init(): the unit is still created, without a root
    // child.
    CCNode* root = zr_window::readLayout("ccbfiles/obj_item_icon.ccbi", this);
    if (m_pItemName)
        m_pItemName->setVisible(true);
    if (root)
        addChild(root);
    return true;
}

void ZR_NodeRewardUnit::setInfo(unsigned char type, unsigned short valueID, unsigned int number)
{
    if (type == kRewardTypeItem)
    {
        ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(valueID);
        // An unknown item id returns before anything is drawn, so the cell keeps what it showed.
        if (!templete)
            return;
        ZR_IconArt::setImage(ItemIcon, templete->getItemIcon());
        ZR_IconArt::setCachedFrame(IconFrame, "pic_bkg_item_quality.png");
        ZR_IconArt::tintByQuality(IconFrame, templete->getItemStar());
        // Only item types 20 to 23 show this node; 19 or 24 hides it again, which matters when a
        // cell is filled a second time.
        if (piece)
            piece->setVisible(templete->getItemType() >= 20 && templete->getItemType() <= 23);
        if (m_pItemName)
            m_pItemName->setString(ZR_Format::fill("%s*%u", {templete->getItemName(), number}, kNameBytes).c_str());
    }
    else if (type == kRewardTypeGeneral)
    {
        if (piece)
            piece->setVisible(false);
        // A general's icon is a whole node placed inside the frame, not an image set on ItemIcon.
        // Its x comes from the cell and its y from the frame: a cell 80 wide with a frame 76 high
        // puts it at (40, 38).
        ZR_NodeGer* icon = ZR_NodeGer::create(valueID, 0, 0);
        if (icon && IconFrame)
        {
            float x = cellSize ? cellSize->getContentSize().width / 2 : 0;
            icon->setPosition(CCPoint(x, IconFrame->getContentSize().height / 2));
            IconFrame->addChild(icon);
        }
        GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(valueID);
        if (templete && m_pItemName)
            m_pItemName->setString(ZR_Format::fill("%s*%u", {templete->getGerName(), number}, kNameBytes).c_str());
    }
    else if (m_pItemName)
    {
        // Other types clear the name alone; the icon, frame and piece stay as they were.
        m_pItemName->setString("");
    }
    // A long name with its count keeps to its cell, clear of the next cell's.
    if (m_pItemName && cellSize)
        zr_window::fitLabelWidth(m_pItemName, cellSize->getContentSize().width - 2 * kNameMargin);
}

bool ZR_NodeRewardUnit::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "cellSize", CCNode*, cellSize);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "ItemIcon", CCSprite*, ItemIcon);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "piece", CCNode*, piece);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "IconFrame", CCSprite*, IconFrame);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "ItemLevel", CCLabelTTF*, ItemLevel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "ItemNum", CCLabelTTF*, ItemNum);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "ItemRank", CCLabelTTF*, ItemRank);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "moreinfo", CCNode*, moreinfo);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "time", CCSprite*, time);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pItemName", CCLabelTTF*, m_pItemName);
    // Reached when no name above matched, since the macro returns true on a match.
    return false;
}
