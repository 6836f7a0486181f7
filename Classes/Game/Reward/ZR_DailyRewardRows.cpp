/*
 * Looks up daily-reward states and reward table rows, and turns reward entries into the icons and
 * texts of a row. The lookups answer null for a missing table, a bad position or an unknown id, so
 * callers can chain them and test only the end result. Rows find their window by walking up the
 * node tree, and pushRewardAbove uses that walk to show what a claim brought. The functions keep
 * no state of their own, and the states and table rows they return are borrowed, not retained.
 */
#include "ZR_DailyRewardRows.h"

#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Item/DailyRewardValue.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTemplete.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "SerBuffer.h"
#include "ZR_Format.h"
#include "ZR_LayerDailyReward.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"

USING_NS_CC;

namespace zr_daily {

namespace {

const unsigned short kDrawReply = 11006;
// The day the days past a table's end run on from.
const int kWrapDay = 30;
// Bytes of a reward text.
const size_t kTextBytes = 128;

}  // namespace

DailyRewardValue* findState(unsigned char kind)
{
    CCArray* states = ItemManager::getInstance()->getDailyRewardArray();
    for (unsigned int i = 0; states && i < states->count(); ++i)
    {
        DailyRewardValue* state = dynamic_cast<DailyRewardValue*>(states->objectAtIndex(i));
        if (state && state->getType() == kind)
            return state;
    }
    return nullptr;
}

RewardTemplete* templeteAt(CCArray* table, int position)
{
    // The sign is tested before the cast, since -1 as an unsigned number would be huge. wrapDay's
    // -1 can therefore be passed straight in and comes out as null.
    if (!table || position < 0 || (unsigned int)position >= table->count())
        return nullptr;
    return dynamic_cast<RewardTemplete*>(table->objectAtIndex((unsigned int)position));
}

RewardTemplete* templeteByID(CCArray* table, int id)
{
    for (unsigned int i = 0; table && i < table->count(); ++i)
    {
        RewardTemplete* row = dynamic_cast<RewardTemplete*>(table->objectAtIndex(i));
        if (row && row->getID() == id)
            return row;
    }
    return nullptr;
}

unsigned char firstID(CCArray* table)
{
    RewardTemplete* first = templeteAt(table, 0);
    return first ? first->getID() : 0;
}

int wrapDay(int position, int count)
{
    if (position < 0)
        return -1;
    if (position < count)
        return position;
    // With 30 days the step below would be 0 and the division would fail; with fewer it would be
    // negative.
    if (count <= kWrapDay)
        return -1;
    // Each turn takes count - 30 days off: as many turns as bring it under count.
    const int step = count - kWrapDay;
    // For a table of 35 days the step is 5. Position 47 needs (47 - 35) / 5 + 1 = 3 turns and
    // becomes 32; position 35 needs one turn and becomes 30. The result lies from 30 to count - 1.
    const int turns = (position - count) / step + 1;
    return position - turns * step;
}

std::string rewardText(CCObject* object)
{
    RewardTempleteValue* value = dynamic_cast<RewardTempleteValue*>(object);
    if (!value)
        return "";
    std::string name;
    if (value->getType() == kRewardTypeItem)
        name = ItemManager::getInstance()->realNameByTypeID(value->getValueID());
    else if (value->getType() == kRewardTypeGeneral)
        name = ZR_GerManager::getInstance()->getGerRealNameWithType(value->getValueID());
    else
        return "";
    return ZR_Format::fill("%s:%d", {name, value->getNumber()}, kTextBytes);
}

void fillSlots(CCArray* values, int slots, CCNode* const* icons, CCLabelTTF* const* texts)
{
    // Everything is hidden first, so a row filled a second time with fewer entries, or with null
    // values, shows nothing left over. Unlike icons, the texts array itself must not be null; only
    // its elements may be.
    for (int k = 0; k < slots; ++k)
    {
        if (icons && icons[k])
            icons[k]->setVisible(false);
        if (texts[k])
            texts[k]->setVisible(false);
    }
    for (int k = 0; values && k < slots && (unsigned int)k < values->count(); ++k)
    {
        RewardTempleteValue* value = dynamic_cast<RewardTempleteValue*>(values->objectAtIndex(k));
        // Entry k belongs to slot k: a skipped entry leaves a gap, and the later ones don't move
        // up.
        if (!value || (value->getType() != kRewardTypeItem && value->getType() != kRewardTypeGeneral))
            continue;
        if (icons && icons[k])
        {
            // A refresh fills the same holder again; without this the new icon would lie on top of
            // the old one.
            icons[k]->removeAllChildrenWithCleanup(true);
            CCNode* icon = nullptr;
            if (value->getType() == kRewardTypeItem)
                icon = ZR_NodeItem::create(value->getValueID());
            else
                icon = ZR_NodeGer::create(value->getValueID(), 0, 0);
            if (icon)
                icons[k]->addChild(icon);
            icons[k]->setVisible(true);
        }
        if (texts[k])
        {
            texts[k]->setString(rewardText(value).c_str());
            texts[k]->setVisible(true);
        }
    }
}

ZR_LayerDailyReward* dailyWindowAbove(CCNode* node)
{
    // A row that has been taken out of its window has no such parent, so the walk ends in null and
    // pushRewardAbove shows nothing.
    for (; node; node = node->getParent())
        if (ZR_LayerDailyReward* window = dynamic_cast<ZR_LayerDailyReward*>(node))
            return window;
    return nullptr;
}

bool pushRewardAbove(CCNode* row, RewardTemplete* templete)
{
    ZR_LayerDailyReward* window = dailyWindowAbove(row);
    if (!window || !templete)
        return false;
    ZR_LayerRewardMore* popup = ZR_LayerRewardMore::create(templete->getValueArray());
    if (!popup)
        return false;
    window->pushLayer(popup, true);
    return true;
}

bool drawResult(void* data, unsigned char* result)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    // The id is compared before the result byte is read, so a reply with another id is turned away
    // unread.
    return buffer && id == kDrawReply && buffer->ReadUINT8(result);
}

}  // namespace zr_daily
