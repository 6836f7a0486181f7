/*
 * Builds and fills one ranking row from a ranker record. create() runs init(), which picks the
 * layout by rank, loads it so that the reader binds its nodes through onAssignCCBMemberVariable(),
 * copies the record and then calls onResetWnd() to draw it. The row works from its own copy, so
 * the caller's record need not outlive the call. A null record gives a row in the fourth layout
 * whose texts stay as the layout has them.
 */
#include "ZR_NodeKingHouseRankUint.h"

#include <vector>

#include "Game/Item/ZR_IconArt.h"
#include "Game/Reward/ZR_RewardData.h"
#include "Game/TimedEvents/ZR_KingTreasuresEventManager.h"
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

}  // namespace

ZR_NodeKingHouseRankUint::ZR_NodeKingHouseRankUint()
    : m_pNodeSize(nullptr), m_pRank(nullptr), m_pRoleName(nullptr), m_pMark(nullptr), m_pRanker(nullptr)
{
    for (int i = 0; i < kRewardSlots; ++i)
    {
        m_pItemName[i] = nullptr;
        m_pItemIcon[i] = nullptr;
        m_pFrame[i] = nullptr;
    }
}

// Bound nodes are reference counted and released, while the ranker copy is a plain heap object
// owned by this row alone and is deleted.
ZR_NodeKingHouseRankUint::~ZR_NodeKingHouseRankUint()
{
    CC_SAFE_RELEASE(m_pNodeSize);
    CC_SAFE_RELEASE(m_pRank);
    CC_SAFE_RELEASE(m_pRoleName);
    CC_SAFE_RELEASE(m_pMark);
    for (int i = 0; i < kRewardSlots; ++i)
    {
        CC_SAFE_RELEASE(m_pItemName[i]);
        CC_SAFE_RELEASE(m_pItemIcon[i]);
        CC_SAFE_RELEASE(m_pFrame[i]);
    }
    delete m_pRanker;
}

// The new row starts with one reference, which autorelease() gives to the pool. A caller that
// wants to keep the row must retain it or add it to a parent.
ZR_NodeKingHouseRankUint* ZR_NodeKingHouseRankUint::create(const p_treaHouse_ranker* ranker)
{
    ZR_NodeKingHouseRankUint* row = new ZR_NodeKingHouseRankUint();
    if (row->init(ranker))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

std::string ZR_NodeKingHouseRankUint::layoutFor(unsigned int rank)
{
    // Rank 2 gives "ccbfiles/obj_kingstore_order02.ccbi"; rank 0 and rank 7 both give the "04"
    // file.
    return ZR_Format::fill("ccbfiles/obj_kingstore_order0%d.ccbi", {rank >= 1 && rank <= 3 ? rank : 4u});
}

bool ZR_NodeKingHouseRankUint::init(const p_treaHouse_ranker* ranker)
{
    if (!CCLayer::init())
        return false;
    // A null ranker counts as rank 0 and so falls to the fourth layout.
    m_layout = layoutFor(ranker ? ranker->rank : 0);
    if (CCNode* root = zr_window::readLayout(m_layout.c_str(), this))
        addChild(root);
    // Any earlier copy is freed before the pointer is replaced. The copy has to be in place before
    // onResetWnd(), which reads only m_pRanker.
    delete m_pRanker;
    m_pRanker = ranker ? new p_treaHouse_ranker(*ranker) : nullptr;
    onResetWnd();
    return true;
}

CCSize ZR_NodeKingHouseRankUint::getNodeSize()
{
    return m_pNodeSize ? m_pNodeSize->getContentSize() : CCSizeZero;
}

void ZR_NodeKingHouseRankUint::showSlot(int slot, bool shown)
{
    // The casts give label and sprites one common type for the list. A part the layout lacks is
    // null and skipped, and the slot index is not checked, so callers must stay below
    // kRewardSlots.
    for (CCNode* node : {(CCNode*)m_pItemName[slot], (CCNode*)m_pItemIcon[slot], (CCNode*)m_pFrame[slot]})
        if (node)
            node->setVisible(shown);
}

void ZR_NodeKingHouseRankUint::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (!m_pRanker)
        return;
    if (m_pRank)
        m_pRank->setString(ZR_Format::fill("%d", {(unsigned int)m_pRanker->rank}).c_str());
    if (m_pMark)
        m_pMark->setString(m_pRanker->mark != 0 ? ZR_Format::fill("%d", {m_pRanker->mark}).c_str() : "???");
    if (m_pRoleName)
        m_pRoleName->setString(m_pRanker->name.empty() ? "???" : m_pRanker->name.c_str());

    // The list stays empty when the record has no reward, and then the last loop hides every slot.
    std::vector<p_items> entries;
    if (ZR_RewardData* reward = m_pRanker->getReward())
        reward->getAllItemsDetail(entries);
    int shown = 0;
    // One index runs through both loops: with one reward, slot 0 is shown and slots 1 and 2 are
    // hidden. Rewards past the third are dropped.
    for (; shown < kRewardSlots && shown < (int)entries.size(); ++shown)
    {
        const p_items& entry = entries[shown];
        showSlot(shown, true);
        if (m_pItemName[shown])
            m_pItemName[shown]->setString(
                ZR_Format::fill("%s*%d", {entry.name, entry.count}, kNameBytes).c_str());
        ZR_IconArt::setImage(m_pItemIcon[shown], entry.icon.c_str());
    }
    for (; shown < kRewardSlots; ++shown)
        showSlot(shown, false);
}

bool ZR_NodeKingHouseRankUint::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // Names meant for another target are refused. Names this row does not know go on to the base
    // class at the end.
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    if (bind(name, "m_pNodeSize", pNode, m_pNodeSize) || bind(name, "ranknum", pNode, m_pRank) ||
        bind(name, "rolename", pNode, m_pRoleName) || bind(name, "mark", pNode, m_pMark))
        return true;
    for (int i = 0; i < kRewardSlots; ++i)
    {
        // Layout names count from 1, so slot 0 is "itemname1", "itemIcon1" and "reward_frame1".
        const std::string n = std::to_string(i + 1);
        if (bind(name, ("itemname" + n).c_str(), pNode, m_pItemName[i]) ||
            bind(name, ("itemIcon" + n).c_str(), pNode, m_pItemIcon[i]) ||
            bind(name, ("reward_frame" + n).c_str(), pNode, m_pFrame[i]))
            return true;
    }
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}
