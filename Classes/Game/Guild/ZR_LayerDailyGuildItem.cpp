/*
 * Builds one row of guild rewards: a level caption and up to three icons with a description each.
 * Creation reads the layout, hides the slots and passes the row's values in order to
 * placeDailyReward. That function picks a general or an item icon by reward type, reveals the slot
 * and takes its text from dailyRewardText. Both helpers are free functions in zr_guild and do not
 * depend on the row class.
 */
#include "ZR_LayerDailyGuildItem.h"

#include "ZR_Format.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Item/DailyRewardValue.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/RewardTemplete.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;

namespace {

const char* const kLayout = "ccbfiles/obj_reward_familyunit_2.ccbi";
const size_t kTextBytes = 127;
// Entry k here and in kDescNames form one slot, so both tables must keep the same order.
const char* const kIconNames[] = {"unit2icon1", "unit2icon2", "unit2icon3"};
const char* const kDescNames[] = {"unit2desc1", "unit2desc2", "unit2desc3"};

}  // namespace

namespace zr_guild {

// Returns false and leaves out unchanged for a null or foreign object, another reward type or an
// item without a template.
bool dailyRewardText(CCObject* object, std::string& out)
{
    RewardTempleteValue* value = dynamic_cast<RewardTempleteValue*>(object);
    if (!value)
        return false;
    if (value->getType() == kRewardTypeGeneral)
    {
        // Generals are written with a colon and items below with an asterisk: two of a general
        // read "name:2", five of an item "name*5".
        out = ZR_Format::fill("%s:%d",
                              {ZR_GerManager::getInstance()->getGerRealNameWithType(value->getValueID()),
                               (unsigned int)value->getNumber()},
                              kTextBytes);
        return true;
    }
    if (value->getType() == kRewardTypeItem)
    {
        ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(value->getValueID());
        if (!templete)
            return false;
        out = ZR_Format::fill("%s*%d", {std::string(templete->getItemName()), (unsigned int)value->getNumber()},
                              kTextBytes);
        return true;
    }
    return false;
}

void placeDailyReward(CCObject* object, CCNode* holder, CCLabelTTF* label)
{
    RewardTempleteValue* value = dynamic_cast<RewardTempleteValue*>(object);
    if (!value)
        return;
    CCNode* icon = nullptr;
    if (value->getType() == kRewardTypeGeneral)
        icon = ZR_NodeGer::create(value->getValueID(), 0, 0);
    else if (value->getType() == kRewardTypeItem)
        icon = ZR_NodeItem::create(value->getValueID());
    else
        return;
    if (!icon)
        return;
    if (holder)
    {
        // Clears an icon placed earlier, so a slot filled again does not show two on top of each
        // other.
        holder->removeAllChildrenWithCleanup(true);
        holder->addChild(icon);
        holder->setVisible(true);
    }
    std::string text;
    // The text is decided apart from the icon: when none can be made, the label keeps its state
    // and the icon still shows.
    if (label && dailyRewardText(value, text))
    {
        label->setString(text.c_str());
        label->setVisible(true);
    }
}

}  // namespace zr_guild

ZR_LayerDailyGuildItem::ZR_LayerDailyGuildItem()
    : cellSize(nullptr)
    , unit2day(nullptr)
{
    // Slots the layout does not bind stay null, which init and the destructor allow for.
    for (int k = 0; k < kSlots; ++k)
    {
        m_pIcons[k] = nullptr;
        m_pDescs[k] = nullptr;
    }
}

ZR_LayerDailyGuildItem::~ZR_LayerDailyGuildItem()
{
    CC_SAFE_RELEASE(cellSize);
    CC_SAFE_RELEASE(unit2day);
    for (int k = 0; k < kSlots; ++k)
    {
        CC_SAFE_RELEASE(m_pIcons[k]);
        CC_SAFE_RELEASE(m_pDescs[k]);
    }
}

ZR_LayerDailyGuildItem* ZR_LayerDailyGuildItem::create(RewardTemplete* row)
{
    ZR_LayerDailyGuildItem* item = new ZR_LayerDailyGuildItem();
    if (item->init(row))
    {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool ZR_LayerDailyGuildItem::init(RewardTemplete* row)
{
    // A null row is refused here, before it is read below, and create then returns null.
    if (!CCLayer::init() || !row)
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    // The row's id is the level itself: id 5 is captioned as level 5.
    if (unit2day)
        unit2day->setString(ZR_Format::fill("等级:%d级", {(unsigned int)row->getID()}).c_str());
    // Hiding comes before filling, because placeDailyReward shows just the slots it fills. A row
    // with two values thus leaves the third slot hidden.
    for (int k = 0; k < kSlots; ++k)
    {
        if (m_pDescs[k])
            m_pDescs[k]->setVisible(false);
        if (m_pIcons[k])
            m_pIcons[k]->setVisible(false);
    }
    CCArray* values = row->getValueArray();
    // Stops at the end of the slots or of the values, whichever comes first. A value that cannot
    // be drawn leaves its slot hidden, and later ones do not move up.
    for (int k = 0; values && k < kSlots && (unsigned int)k < values->count(); ++k)
        zr_guild::placeDailyReward(values->objectAtIndex((unsigned int)k), m_pIcons[k], m_pDescs[k]);
    return true;
}

bool ZR_LayerDailyGuildItem::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    for (int k = 0; k < kSlots; ++k)
        if (zr_window::bind(name, kIconNames[k], pNode, m_pIcons[k]) ||
            zr_window::bind(name, kDescNames[k], pNode, m_pDescs[k]))
            return true;
    // Reached when no slot took the name; the base window is tried last.
    return zr_window::bind(name, "cellSize", pNode, cellSize) || zr_window::bind(name, "unit2day", pNode, unit2day) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}
