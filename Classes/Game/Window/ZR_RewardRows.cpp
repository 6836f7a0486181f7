/*
 * Binds the numbered nodes of a layout to row slots and writes a list of rewards into them. bind()
 * is called for each layout member and sorts it into one of three parallel arrays, where one index
 * means one row; fill() then puts reward i into slot i of each. Binding therefore has to come
 * before filling. ZR_RaiseControls() stands apart and uses none of this state.
 */
#include "ZR_RewardRows.h"

#include "CCDirector.h"

#include <cstring>

#include "GUI/CCControlExtension/CCControl.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/RewardTempleteValue.h"
#include "ZR_Format.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const size_t kNameBytes = 63;

// The index of a numbered member such as "name3", or -1.
int rowOf(const char* name, const char* prefix, int first, int count)
{
    // The name must be the prefix plus exactly one character. With first 1 and count 4, "name3"
    // gives index 2, "name0" gives -1 and is refused, and "name12" fails on length.
    size_t length = strlen(prefix);
    if (strncmp(name, prefix, length) != 0 || strlen(name) != length + 1)
        return -1;
    int index = name[length] - '0' - first;
    return index >= 0 && index < count ? index : -1;
}

template <typename T>
bool bindRow(T** slots, int index, CCNode* node)
{
    // A node of another class is stored as null, yet the name still counts as handled. The new
    // node is retained before the old one is released, so binding the same node twice can't free
    // it in between.
    T* value = dynamic_cast<T*>(node);
    CC_SAFE_RETAIN(value);
    CC_SAFE_RELEASE(slots[index]);
    slots[index] = value;
    return true;
}

}  // namespace

// A count above kMaxRows is cut to it, 12 becoming 10, because the arrays have that fixed size.
// The prefix is kept as a pointer, so its text must outlive this object.
ZR_RewardRows::ZR_RewardRows(int count, int first, const char* holderPrefix)
    : m_count(count < kMaxRows ? count : (int)kMaxRows)
    , m_first(first)
    , m_pHolderPrefix(holderPrefix)
{
    memset(m_pRows, 0, sizeof(m_pRows));
    memset(m_pNames, 0, sizeof(m_pNames));
    memset(m_pHolders, 0, sizeof(m_pHolders));
}

ZR_RewardRows::~ZR_RewardRows()
{
    for (int i = 0; i < m_count; ++i)
    {
        CC_SAFE_RELEASE(m_pRows[i]);
        CC_SAFE_RELEASE(m_pNames[i]);
        CC_SAFE_RELEASE(m_pHolders[i]);
    }
}

bool ZR_RewardRows::bind(const char* memberName, CCNode* node)
{
    // The prefixes are tried in this order, so a holder prefix of "node" or "name" would never
    // reach the holder slots.
    int index;
    if ((index = rowOf(memberName, "node", m_first, m_count)) >= 0)
        return bindRow(m_pRows, index, node);
    if ((index = rowOf(memberName, "name", m_first, m_count)) >= 0)
        return bindRow(m_pNames, index, node);
    if ((index = rowOf(memberName, m_pHolderPrefix, m_first, m_count)) >= 0)
        return bindRow(m_pHolders, index, node);
    return false;
}

void ZR_RewardRows::fill(CCArray* rewards, bool fillUnboundRows, PictureMaker itemPicture, PictureMaker gerPicture)
{
    for (int i = 0; i < m_count; ++i)
        if (m_pRows[i])
            m_pRows[i]->setVisible(false);
    unsigned int count = rewards ? rewards->count() : 0;
    // Rewards beyond the last row are dropped: 12 rewards on 8 rows show the first 8.
    for (unsigned int i = 0; i < count && i < (unsigned int)m_count; ++i)
    {
        if (m_pRows[i])
            m_pRows[i]->setVisible(true);
        else if (!fillUnboundRows)
            continue;
        // An entry of another class leaves its row visible with its former picture and text.
        RewardTempleteValue* reward = dynamic_cast<RewardTempleteValue*>(rewards->objectAtIndex(i));
        if (!reward)
            continue;
        // A refresh replaces the picture rather than stacking a second one.
        if (m_pHolders[i])
            m_pHolders[i]->removeAllChildrenWithCleanup(true);
        const char* name = nullptr;
        CCNode* picture = nullptr;
        if (reward->getType() == kRewardTypeItem)
        {
            picture = itemPicture(reward->getValueID());
            if (ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(reward->getValueID()))
                name = templete->getItemName();
        }
        else if (reward->getType() == kRewardTypeGeneral)
        {
            picture = gerPicture(reward->getValueID());
            if (GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(reward->getValueID()))
                name = templete->getGerName();
        }
        if (picture && m_pHolders[i])
            m_pHolders[i]->addChild(picture);
        // When the template is unknown the name is null and the label keeps its previous text.
        if (name && m_pNames[i])
            m_pNames[i]->setString(ZR_Format::fill("%s*%u", {name, reward->getNumber()}, kNameBytes).c_str());
    }
}

void ZR_RaiseControls(CCNode* node, int priority)
{
    // Only CCControl nodes are changed; a CCMenu is not one and keeps its own priority. Lower
    // numbers are served first, so -200 answers before -128.
    if (CCControl* control = dynamic_cast<CCControl*>(node))
        control->setTouchPriority(priority);
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        ZR_RaiseControls(static_cast<CCNode*>(children->objectAtIndex(i)), priority);
}

