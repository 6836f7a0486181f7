/*
 * Fills one reward card from a reward bundle. init() loads the layout, and the layout reader hands
 * its named nodes back through onAssignCCBMemberVariable(), which stores them in the slots and
 * members. setRewardData() then swaps the bundle, keeps the number and calls onResetWnd(), which
 * spreads the bundle's items over the slots and hides the slots left over. Nodes the layout did
 * not supply stay null and are skipped when drawing.
 */
#include "ZR_NodeBlessOnce.h"

#include <string>
#include <vector>

#include "Game/Reward/ZR_RewardData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTextureCache.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_reward_fire.ccbi";
const size_t kNameBytes = 64;

}  // namespace

ZR_NodeBlessOnce::ZR_NodeBlessOnce() : m_pReward(nullptr), m_pTitle(nullptr), m_pSize(nullptr), m_nBlessTimes(0)
{
    // Slot is a plain struct without a constructor, so its pointers must be nulled here: the
    // drawing code and the destructor both test them.
    for (Slot& slot : m_slots)
        slot = Slot{nullptr, nullptr, nullptr, nullptr};
}

ZR_NodeBlessOnce::~ZR_NodeBlessOnce()
{
    // Gives up the references this card holds on its bound nodes, apart from those the node tree
    // holds. A null entry is skipped by the macro.
    for (Slot& slot : m_slots)
    {
        CC_SAFE_RELEASE(slot.root);
        CC_SAFE_RELEASE(slot.holder);
        CC_SAFE_RELEASE(slot.fragment);
        CC_SAFE_RELEASE(slot.name);
    }
    CC_SAFE_RELEASE(m_pReward);
    CC_SAFE_RELEASE(m_pTitle);
    CC_SAFE_RELEASE(m_pSize);
}

ZR_NodeBlessOnce* ZR_NodeBlessOnce::create()
{
    ZR_NodeBlessOnce* card = new ZR_NodeBlessOnce();
    if (card->init())
    {
        card->autorelease();
        return card;
    }
    delete card;
    return nullptr;
}

bool ZR_NodeBlessOnce::init()
{
    if (!CCLayer::init())
        return false;
    // A layout that fails to load is only logged. The card still counts as created, but it is
    // empty and getNodeSize() gives zero.
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    else
        CCLog("zr_log_ [ccb load failed]:%s", kLayout);
    return true;
}

CCSize ZR_NodeBlessOnce::getNodeSize()
{
    return m_pSize ? m_pSize->getContentSize() : CCSizeZero;
}

void ZR_NodeBlessOnce::setRewardData(ZR_RewardData* reward, unsigned short times)
{
    // The new bundle is retained before the old one is released, and the same pointer skips both,
    // so the count never drops in between. The redraw below runs in either case, since the number
    // may have changed.
    if (reward != m_pReward)
    {
        CC_SAFE_RETAIN(reward);
        CC_SAFE_RELEASE(m_pReward);
        m_pReward = reward;
    }
    m_nBlessTimes = times;
    onResetWnd();
}

void ZR_NodeBlessOnce::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // Without a bundle nothing is touched, so slots and title stay as they were.
    if (!m_pReward)
        return;
    std::vector<p_items> entries;
    m_pReward->getAllItemsDetail(entries);
    int i = 0;
    // The index carries on into the next loop. With two items, slots 0 and 1 are filled and slots
    // 2 and 3 hidden; items past the fourth are not shown.
    for (; i < kSlots && i < (int)entries.size(); ++i)
        initOneItem(m_slots[i], entries[i]);
    for (; i < kSlots; ++i)
        if (m_slots[i].root)
            m_slots[i].root->setVisible(false);
    if (m_pTitle)
        m_pTitle->setString(ZR_Format::fill("第%d次祈福", {(unsigned int)m_nBlessTimes}).c_str());
}

void ZR_NodeBlessOnce::initOneItem(Slot& slot, const p_items& entry)
{
    CCTexture2D* texture =
        entry.icon.empty() ? nullptr : CCTextureCache::sharedTextureCache()->addImage(entry.icon.c_str());
    if (texture && slot.holder)
    {
        // The holder is emptied first so that a second setRewardData() does not stack a new icon
        // on the old one.
        slot.holder->removeAllChildrenWithCleanup(true);
        CCSize size = texture->getContentSize();
        if (CCSprite* icon = CCSprite::createWithTexture(texture, CCRect(0, 0, size.width, size.height)))
            slot.holder->addChild(icon);
        if (slot.fragment)
            slot.fragment->setVisible(entry.isFragment);
    }
    if (slot.name)
        slot.name->setString(ZR_Format::fill("%s*%d", {entry.name, entry.count}, kNameBytes).c_str());
    if (slot.root)
        slot.root->setVisible(true);
}

bool ZR_NodeBlessOnce::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    if (bind(name, "bless_times", pNode, m_pTitle) || bind(name, "size", pNode, m_pSize))
        return true;
    for (int i = 0; i < kSlots; ++i)
    {
        // Slots count from 0 but layout names from 1: slot 0 takes "node1_root", "node1",
        // "suipian1" and "text1".
        const std::string n = std::to_string(i + 1);
        if (bind(name, ("node" + n + "_root").c_str(), pNode, m_slots[i].root) ||
            bind(name, ("node" + n).c_str(), pNode, m_slots[i].holder) ||
            bind(name, ("suipian" + n).c_str(), pNode, m_slots[i].fragment) ||
            bind(name, ("text" + n).c_str(), pNode, m_slots[i].name))
            return true;
    }
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}
