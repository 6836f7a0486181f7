/*
 * Builds and fills one ranking row from a p_pray_ranker entry, using the same four layout files as
 * ZR_NodeKingHouseRankUint. init() chooses the layout by rank and loads it, during which the
 * reader binds the named nodes through onAssignCCBMemberVariable(). It then stores the entry by
 * value and calls onResetWnd(), which writes rank, mark and name and deals the rewards out to the
 * slots. Since the layout is chosen only in init(), a row cannot change to another rank's look by
 * redrawing.
 */
#include "ZR_NodeLimitTimeGodReward.h"

#include <vector>

#include "Game/Item/ZR_IconArt.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const size_t kNameBytes = 64;

}  // namespace

ZR_NodeLimitTimeGodReward::ZR_NodeLimitTimeGodReward()
    : m_pNodeSize(nullptr), ranknum(nullptr), rolename(nullptr), mark(nullptr)
{
    for (int i = 0; i < kRewardSlots; ++i)
    {
        m_pItemIcon[i] = nullptr;
        m_pItemName[i] = nullptr;
        m_pFrame[i] = nullptr;
    }
}

// Only the bound nodes need releasing by hand; the entry is a value member and goes with the row.
ZR_NodeLimitTimeGodReward::~ZR_NodeLimitTimeGodReward()
{
    CC_SAFE_RELEASE(m_pNodeSize);
    CC_SAFE_RELEASE(ranknum);
    CC_SAFE_RELEASE(rolename);
    CC_SAFE_RELEASE(mark);
    for (int i = 0; i < kRewardSlots; ++i)
    {
        CC_SAFE_RELEASE(m_pItemIcon[i]);
        CC_SAFE_RELEASE(m_pItemName[i]);
        CC_SAFE_RELEASE(m_pFrame[i]);
    }
}

ZR_NodeLimitTimeGodReward* ZR_NodeLimitTimeGodReward::create(const p_pray_ranker& entry)
{
    ZR_NodeLimitTimeGodReward* row = new ZR_NodeLimitTimeGodReward();
    // A row whose init() fails was never autoreleased, so it is deleted directly below and the
    // caller gets null.
    if (row->init(entry))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

std::string ZR_NodeLimitTimeGodReward::layoutFor(int rank)
{
    // Ranks 1 to 3 keep their own digit; the rest, including 0 and negative ones, use 4. Rank 3
    // gives "ccbfiles/obj_kingstore_order03.ccbi", rank 12 the "04" file.
    return ZR_Format::fill("ccbfiles/obj_kingstore_order0%d.ccbi", {rank >= 1 && rank <= 3 ? rank : 4});
}

bool ZR_NodeLimitTimeGodReward::init(const p_pray_ranker& entry)
{
    if (!CCLayer::init())
        return false;
    m_layout = layoutFor(entry.rank);
    // The row is kept even when no layout root comes back; its node pointers are then null and the
    // drawing below passes over them.
    if (CCNode* root = zr_window::readLayout(m_layout.c_str(), this))
        addChild(root);
    // The entry must be stored before onResetWnd(), which draws from m_entry and not from the
    // argument.
    m_entry = entry;
    onResetWnd();
    return true;
}

void ZR_NodeLimitTimeGodReward::showSlot(int slot, bool shown)
{
    // Hides or shows name, icon and frame together, so an unused slot leaves no empty frame
    // behind.
    for (CCNode* node : {(CCNode*)m_pItemName[slot], (CCNode*)m_pItemIcon[slot], (CCNode*)m_pFrame[slot]})
        if (node)
            node->setVisible(shown);
}

void ZR_NodeLimitTimeGodReward::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (ranknum)
        ranknum->setString(ZR_Format::fill("%d", {m_entry.rank}).c_str());
    if (mark)
        mark->setString(m_entry.mark != 0 ? ZR_Format::fill("%d", {m_entry.mark}).c_str() : "???");
    if (rolename)
        rolename->setString(m_entry.roleName.empty() ? "???" : m_entry.roleName.c_str());
    std::vector<p_items> entries;
    m_entry.reward.getAllItemsDetail(entries);
    int shown = 0;
    // Stops at the slots or at the rewards, whichever run out first. With two rewards, shown ends
    // at 2 and the loop after it hides slot 2 alone.
    for (; shown < kRewardSlots && shown < (int)entries.size(); ++shown)
    {
        // Each filled slot is shown again explicitly, since an earlier redraw may have hidden it.
        showSlot(shown, true);
        if (m_pItemName[shown])
            m_pItemName[shown]->setString(
                ZR_Format::fill("%s*%d", {entries[shown].name, entries[shown].count}, kNameBytes).c_str());
        ZR_IconArt::setImage(m_pItemIcon[shown], entries[shown].icon.c_str());
    }
    for (; shown < kRewardSlots; ++shown)
        showSlot(shown, false);
}

bool ZR_NodeLimitTimeGodReward::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    if (bind(name, "m_pNodeSize", pNode, m_pNodeSize) || bind(name, "ranknum", pNode, ranknum) ||
        bind(name, "rolename", pNode, rolename) || bind(name, "mark", pNode, mark))
        return true;
    for (int i = 0; i < kRewardSlots; ++i)
    {
        // The layout numbers its parts from 1 while the arrays start at 0, so "itemIcon3" lands in
        // m_pItemIcon[2].
        const std::string n = std::to_string(i + 1);
        if (bind(name, ("itemIcon" + n).c_str(), pNode, m_pItemIcon[i]) ||
            bind(name, ("itemname" + n).c_str(), pNode, m_pItemName[i]) ||
            bind(name, ("reward_frame" + n).c_str(), pNode, m_pFrame[i]))
            return true;
    }
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}
