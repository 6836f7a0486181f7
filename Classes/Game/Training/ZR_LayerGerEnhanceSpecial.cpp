/*
 * Runs the ascension screen, where a general at quality 9 or 19 rises by paying materials instead
 * of absorbing another general. Each redraw looks up the cost entry for the general's quality and
 * fills one slot per material, covering those the role cannot pay for. The ascend buttons read
 * that result back from m_bHasCost and the visible covers, so a redraw must come before any tap. A
 * reply with result 1 redraws, plays the "rankup" animation and may introduce the divining
 * feature. The rank button swaps this screen for the ordinary rank-up screen.
 */
#include "ZR_LayerGerEnhanceSpecial.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "CCBReader/CCBAnimationManager.h"
#include "CCDirector.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "sprite_nodes/CCSprite.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_ReplyHead.h"
#include "Game/Events/ZR_DiviningData.h"
#include "Game/General/GerData.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_GerQualityCostSpecialTemplete.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Role/ZR_LayerNewFuncTip.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "ZR_GerRankView.h"
#include "ZR_LayerGerEnhance.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_enhance_gerrank2.ccbi";
const unsigned short kRankUpReply = 10425;
// Material types that are balances of the role and not items in the bag; heldOf needs to tell them
// apart.
const unsigned short kSilver = 21100, kGold = 21101, kReputation = 21102;
const float kWaitSeconds = 15.0f;
// Pop-ups go into the running scene, not into this screen, and this order places them above
// children added at the default 0.
const int kPopUpZOrder = 4;

typedef ZR_GerRankView View;

// What the role holds of a material: a currency or the bag's count, as an unsigned 32-bit amount.
unsigned int heldOf(unsigned short typeID)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    switch (typeID)
    {
    // The casts make an amount beyond the signed range compare as a large number, not a negative
    // one, when the redraw tests it against the required count.
    case kSilver: return (unsigned int)role->getCoin();
    case kGold: return (unsigned int)role->getGold();
    case kReputation: return (unsigned int)role->getReputation();
    default: return ItemManager::getInstance()->getItemEntityCount(typeID);
    }
}

std::string change(const char* caption, int from, int to)
{
    char text[96];
    std::snprintf(text, sizeof(text), "%s%d->%d", caption, from, to);
    return text;
}

// Binds `node` to slot n of `slots` when `name` is `prefix` followed by one digit 1 to `count`.
template <class T>
bool bindSlot(const char* name, const char* prefix, CCNode* node, T** slots, int count)
{
    // The tests run in this order so that no character past the terminator is read: the prefix
    // must match before the digit is looked at, and the digit before what follows it. With a count
    // of 7, "m_pStar7" gives index 6, while "m_pStar8" and "m_pStar10" are refused. A single digit
    // limits count to 9.
    const size_t length = std::strlen(prefix);
    if (std::strncmp(name, prefix, length) != 0 || name[length] < '1' || name[length] > '0' + count ||
        name[length + 1] != '\0')
        return false;
    T*& slot = slots[name[length] - '1'];
    // A node of another type binds as null, yet the name still counts as handled.
    T* bound = dynamic_cast<T*>(node);
    // Retain first, so that binding a slot to the node it already holds cannot destroy that node.
    CC_SAFE_RETAIN(bound);
    CC_SAFE_RELEASE(slot);
    slot = bound;
    return true;
}

}  // namespace

// Slots and pointers start as null because binding releases whatever was there before. m_bHasCost
// starts as false, which blocks ascending until a redraw has found a cost.
ZR_LayerGerEnhanceSpecial::ZR_LayerGerEnhanceSpecial()
    : m_gerID(0)
    , m_nBarStep(0)
    , m_bHasCost(false)
    , m_pAnimationManager(nullptr)
    , m_pGerName(nullptr)
    , m_pCard(nullptr)
    , m_pExpBar(nullptr)
    , m_pTextLevel(nullptr)
    , m_pTextAttack(nullptr)
    , m_pTextLife(nullptr)
    , m_pNodeRank(nullptr)
    , m_pNodeRankMaxTip(nullptr)
    , m_pNodeGod(nullptr)
    , m_pNodeSaint(nullptr)
    , m_pEffect(nullptr)
    , m_pEffect1(nullptr)
{
    for (int i = 0; i < 7; ++i)
        m_pStar[i] = nullptr;
    for (int i = 0; i < kMaterialSlots; ++i)
    {
        m_pCostIcon[i] = nullptr;
        m_pTextCostName[i] = nullptr;
        nodeCover[i] = nullptr;
    }
    // Listens for the same reply number as the rank-up screen, since both send their request
    // through cs_ger_up_rank. The destructor takes the registration back, even after a failed
    // init.
    SocketClient::getInstance()->registerResponseObject(
        kRankUpReply, callfuncND_selector(ZR_LayerGerEnhanceSpecial::onServerMsgRecv), this);
}

// Takes back the registration while the client is still alive, detaches from the animation manager
// before releasing it, and balances the retain of every bound node.
ZR_LayerGerEnhanceSpecial::~ZR_LayerGerEnhanceSpecial()
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kRankUpReply, this);
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    CC_SAFE_RELEASE(m_pAnimationManager);
    CC_SAFE_RELEASE(m_pGerName);
    for (int i = 0; i < 7; ++i)
        CC_SAFE_RELEASE(m_pStar[i]);
    CC_SAFE_RELEASE(m_pCard);
    CC_SAFE_RELEASE(m_pExpBar);
    CC_SAFE_RELEASE(m_pTextLevel);
    CC_SAFE_RELEASE(m_pTextAttack);
    CC_SAFE_RELEASE(m_pTextLife);
    for (int i = 0; i < kMaterialSlots; ++i)
    {
        CC_SAFE_RELEASE(m_pCostIcon[i]);
        CC_SAFE_RELEASE(m_pTextCostName[i]);
        CC_SAFE_RELEASE(nodeCover[i]);
    }
    CC_SAFE_RELEASE(m_pNodeRank);
    CC_SAFE_RELEASE(m_pNodeRankMaxTip);
    CC_SAFE_RELEASE(m_pNodeGod);
    CC_SAFE_RELEASE(m_pNodeSaint);
    CC_SAFE_RELEASE(m_pEffect);
    CC_SAFE_RELEASE(m_pEffect1);
}

// On success the autorelease pool holds the screen, so the caller must add or retain it soon.
// After a failed init nobody else knows the object and it is deleted directly.
ZR_LayerGerEnhanceSpecial* ZR_LayerGerEnhanceSpecial::create(unsigned long long gerID)
{
    ZR_LayerGerEnhanceSpecial* window = new ZR_LayerGerEnhanceSpecial();
    if (window->init(gerID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

// The id must be set and the layout bound before onResetWnd, which reads the one and fills the
// other. The effects are hidden first, as they belong to a successful ascension.
bool ZR_LayerGerEnhanceSpecial::init(unsigned long long gerID)
{
    if (!CCLayer::init())
        return false;
    m_gerID = gerID;
    if (CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager))
        addChild(root);
    View::show(m_pEffect, false);
    View::show(m_pEffect1, false);
    onResetWnd();
    return true;
}

// Offers each layout name to the base class, then to the numbered slots, then to the bar and the
// plain members. Returning false leaves the name unclaimed.
bool ZR_LayerGerEnhanceSpecial::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                          CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    // bindSlot does not look at the target, so names meant for another owner have to be turned
    // away here.
    if (pTarget != this || !pMemberVariableName)
        return false;
    const char* name = pMemberVariableName;
    if (bindSlot(name, "m_pStar", pNode, m_pStar, 7) ||
        bindSlot(name, "m_pCostIcon", pNode, m_pCostIcon, kMaterialSlots) ||
        bindSlot(name, "m_pTextCostName", pNode, m_pTextCostName, kMaterialSlots) ||
        bindSlot(name, "nodeCover", pNode, nodeCover, kMaterialSlots))
        return true;
    if (std::strcmp(name, "m_pExpBar") == 0)
    {
        CCSprite* bar = dynamic_cast<CCSprite*>(pNode);
        CC_SAFE_RETAIN(bar);
        CC_SAFE_RELEASE(m_pExpBar);
        m_pExpBar = bar;
        // Taken at binding, while the bar still has its full width. A width of 180 gives a step of
        // 20, and quality 9 then fills all 180.
        m_nBarStep = bar ? (int)(bar->getContentSize().width / 9) : 0;
        return true;
    }
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pCard", CCNode*, m_pCard);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pGerName", CCLabelFX*, m_pGerName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTextLevel", CCLabelTTF*, m_pTextLevel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTextAttack", CCLabelTTF*, m_pTextAttack);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTextLife", CCLabelTTF*, m_pTextLife);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeRank", CCNode*, m_pNodeRank);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeRankMaxTip", CCNode*, m_pNodeRankMaxTip);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeGod", CCNode*, m_pNodeGod);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeSaint", CCNode*, m_pNodeSaint);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pEffect", CCNode*, m_pEffect);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pEffect1", CCNode*, m_pEffect1);
    return false;
}

// The handler names count slots from 0 while the layout's member names count from 1, so
// "on0DetailClick" belongs to the icon bound as "m_pCostIcon1".
SEL_MenuHandler ZR_LayerGerEnhanceSpecial::onResolveCCBCCMenuItemSelector(CCObject* pTarget,
                                                                         const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerGerEnhanceSpecial::onCloseClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "on0DetailClick", ZR_LayerGerEnhanceSpecial::on0DetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "on1DetailClick", ZR_LayerGerEnhanceSpecial::on1DetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "on2DetailClick", ZR_LayerGerEnhanceSpecial::on2DetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "on3DetailClick", ZR_LayerGerEnhanceSpecial::on3DetailClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGerEnhanceSpecial::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                             const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRankClicked", ZR_LayerGerEnhanceSpecial::onRankClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGodClicked", ZR_LayerGerEnhanceSpecial::onGodClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSaintClicked", ZR_LayerGerEnhanceSpecial::onSaintClicked);
    return nullptr;
}

// Removes the completion callback, so that an animation cut short by leaving does not call
// whenover later.
void ZR_LayerGerEnhanceSpecial::onExit()
{
    ZR_LayerWindow::onExit();
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

// ---- redraw ---------------------------------------------------------------------

void ZR_LayerGerEnhanceSpecial::clearSlot(int slot)
{
    // Empties one material slot. Hiding the cover matters beyond looks: onGodClicked takes a
    // visible cover as a missing material, so a stale one would block the ascension.
    if (m_pCostIcon[slot])
    {
        m_pCostIcon[slot]->removeAllChildrenWithCleanup(true);
        m_pCostIcon[slot]->setVisible(false);
    }
    View::setText(m_pTextCostName[slot], "");
    View::show(nodeCover[slot], false);
}

// Rebuilds the screen for m_gerID and decides, through m_bHasCost and the covers, whether
// ascending is possible.
void ZR_LayerGerEnhanceSpecial::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // Reset ahead of the early returns, so that no path leaves the flag of an earlier general
    // behind.
    m_bHasCost = false;
    if (m_gerID == 0)
    {
        if (m_pGerName)
        {
            m_pGerName->setString("");
            m_pGerName->setVisible(false);
        }
        for (int i = 0; i < 7; ++i)
            View::show(m_pStar[i], false);
        View::show(m_pExpBar, false);
        View::setText(m_pTextLevel, "");
        View::setText(m_pTextAttack, "");
        View::setText(m_pTextLife, "");
        for (int i = 0; i < kMaterialSlots; ++i)
            clearSlot(i);
        View::showPanel(View::kPanelRank, m_pNodeRank, m_pNodeRankMaxTip, m_pNodeGod, m_pNodeSaint);
        return;
    }
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    GerData* ger = gers->getGerDataByUID(m_gerID);
    if (!ger)
    {
        // The general is no longer owned. Clearing the id before the redraw request sends the next
        // pass into the empty branch above.
        m_gerID = 0;
        dirty();
        return;
    }
    GerTemplete* templ = gers->getGerTempleteByID(ger->getGerTypeID());
    const unsigned char star = templ ? templ->getGerStar() : 0;
    const unsigned short quality = ger->getGerQuallity();
    const unsigned short level = ger->getGerLevel();
    const int baseAttack = templ ? (int)templ->getGerAttack() : 0;
    const int baseHp = templ ? (int)templ->getGerHpMax() : 0;

    View::showName(m_pGerName, ger->getGerTypeID(), quality, star);
    char text[64];
    std::snprintf(text, sizeof(text), "等级:%d", level);
    View::setText(m_pTextLevel, text);
    View::showStars(m_pStar, star, quality);
    // Passing true means that a general below four stars at quality 9 gets the god panel here
    // whether or not it has a cost entry; a missing entry shows up as m_bHasCost staying false.
    View::showPanel(View::panelFor(star, quality, true), m_pNodeRank, m_pNodeRankMaxTip, m_pNodeGod, m_pNodeSaint);
    View::showCard(m_pCard, m_gerID);
    View::showBar(m_pExpBar, m_nBarStep, quality);
    // An ascension adds one quality and leaves the level alone, so from 9 the preview compares 9
    // with 10 at the same level.
    View::setText(m_pTextAttack, change("攻击：", ZR_GerManager::calGerAttack(baseAttack, level, quality),
                                        ZR_GerManager::calGerAttack(baseAttack, level, quality + 1)));
    View::setText(m_pTextLife, change("生命：", ZR_GerManager::calGerHP(baseHp, level, quality),
                                      ZR_GerManager::calGerHP(baseHp, level, quality + 1)));

    // Quality 9 takes the god cost and 19 the saint cost. At any other quality, or without a
    // template, the id stays 0, no entry is looked up and every slot ends up empty.
    unsigned short costID = 0;
    if (templ && quality == 9)
        costID = templ->getRankGodID();
    else if (templ && quality == 19)
        costID = templ->getRankSaintID();
    ZR_GerQualityCostSpecialTemplete* entry = costID ? View::costEntry(costID) : nullptr;
    CCArray* materials = entry ? entry->getCostArray() : nullptr;
    // An entry without materials counts as no cost, which onGodClicked treats as not payable and
    // not as free.
    m_bHasCost = materials && materials->count() > 0;
    ItemManager* items = ItemManager::getInstance();
    for (int slot = 0; slot < kMaterialSlots; ++slot)
    {
        // A slot without a material of this entry is emptied, so that nothing of an earlier redraw stays.
        ZR_GerQualityCostSpecialTempleteValue* material =
            materials && (unsigned int)slot < materials->count()
                ? dynamic_cast<ZR_GerQualityCostSpecialTempleteValue*>(materials->objectAtIndex(slot))
                : nullptr;
        // Clearing comes before the null test so that unused slots are emptied too, and the old
        // icon is gone before a new one is added.
        clearSlot(slot);
        if (!material)
            continue;
        const unsigned short typeID = material->getItemTypeID();
        if (m_pCostIcon[slot])
        {
            // The tag is how openDetail later finds this icon among the holder's children.
            if (ZR_NodeItem* icon = ZR_NodeItem::create(typeID))
                m_pCostIcon[slot]->addChild(icon, 0, kIconTag);
            m_pCostIcon[slot]->setVisible(true);
        }
        ItemTemplete* item = items->getItemTempleteByID(typeID);
        char name[256];
        // Reads as name*count. An item without a template shows just the count, and a name too
        // long for the buffer is cut.
        std::snprintf(name, sizeof(name), "%s*%u", item ? item->getItemName() : "", material->getNum());
        View::setText(m_pTextCostName[slot], name);
        // Holding exactly the required number is enough: 10 of 10 is fine, 9 of 10 is short.
        const bool shortOf = heldOf(typeID) < material->getNum();
        // The cover is both the visual hint and the stored result of this test, which onGodClicked
        // reads back.
        View::show(nodeCover[slot], shortOf);
        if (CCLabelTTF* label = m_pTextCostName[slot])
        {
            // A shortage outranks the item's quality tint, which needs the template for its star.
            if (shortOf)
                label->setColor(ccRED);
            else if (item)
                ZR_IconArt::tintByQuality(label, item->getItemStar());
        }
    }
}

// ---- taps -----------------------------------------------------------------------

void ZR_LayerGerEnhanceSpecial::onCloseClicked(CCObject*)
{
    popLayer(true);
}

// Finds the item through the slot's own icon, so the pop-up matches what is on display. An index
// out of range, an empty slot or no running scene makes the tap do nothing.
void ZR_LayerGerEnhanceSpecial::openDetail(int slot)
{
    CCNode* holder = slot >= 0 && slot < kMaterialSlots ? m_pCostIcon[slot] : nullptr;
    ZR_NodeItem* icon = holder ? dynamic_cast<ZR_NodeItem*>(holder->getChildByTag(kIconTag)) : nullptr;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!icon || !scene)
        return;
    if (ZR_LayerItemDetail* detail = ZR_LayerItemDetail::createByType((short)icon->getItemType()))
        scene->addChild(detail, kPopUpZOrder);
}

// Menu handlers receive no slot number, so each slot has its own forwarding method.
void ZR_LayerGerEnhanceSpecial::on0DetailClick(CCObject*) { openDetail(0); }
void ZR_LayerGerEnhanceSpecial::on1DetailClick(CCObject*) { openDetail(1); }
void ZR_LayerGerEnhanceSpecial::on2DetailClick(CCObject*) { openDetail(2); }
void ZR_LayerGerEnhanceSpecial::on3DetailClick(CCObject*) { openDetail(3); }

// The way back to the rank-up screen for the same general, mirroring that screen's onGodClicked.
// This screen stays if the other cannot be built.
void ZR_LayerGerEnhanceSpecial::onRankClicked(CCObject*, unsigned int)
{
    if (ZR_LayerGerEnhance* screen = ZR_LayerGerEnhance::create(kGerEnhanceEntrOther, m_gerID))
        replaceLayer(screen, false);
}

// Sends the ascension request if the last redraw found a cost and no slot is short. It does not
// count the materials again, so its answer is as fresh as that redraw.
void ZR_LayerGerEnhanceSpecial::onGodClicked(CCObject*, unsigned int)
{
    if (!m_gerID)
        return;
    // Starts from "no cost known" and adds every visible cover; one is enough to refuse.
    bool shortOf = !m_bHasCost;
    for (int i = 0; i < kMaterialSlots; ++i)
        shortOf = shortOf || (nodeCover[i] && nodeCover[i]->isVisible());
    if (shortOf)
    {
        ZR_Message::sharedZR_Message()->showMessage("材料不足。");
        return;
    }
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
    // The 0 stands where the rank-up screen passes its food: no general is absorbed here.
    ZR_GerManager::getInstance()->cs_ger_up_rank(m_gerID, 0);
}

// Needs no logic of its own, because the request carries just the general's id and the redraw has
// already chosen the materials by quality.
void ZR_LayerGerEnhanceSpecial::onSaintClicked(CCObject* sender, unsigned int event)
{
    onGodClicked(sender, event);
}

// ---- reply ----------------------------------------------------------------------

void ZR_LayerGerEnhanceSpecial::onServerMsgRecv(CCNode*, void* data)
{
    // Acts only if there is a body and the id is the rank-up reply.
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (buffer && id == kRankUpReply)
        sc_ger_up_rank(buffer);
}

// Anything but a readable result of 1 is ignored and leaves the screen unchanged. On success it
// redraws, starts the effects and then checks whether the divining feature is due.
void ZR_LayerGerEnhanceSpecial::sc_ger_up_rank(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result) || result != 1)
        return;
    dirty();
    if (m_pAnimationManager)
    {
        // Set before the sequence is started, so that whenover is sure to hear of its end.
        m_pAnimationManager->setAnimationCompletedCallback(this, callfunc_selector(ZR_LayerGerEnhanceSpecial::whenover));
        m_pAnimationManager->runAnimationsForSequenceNamed("rankup");
    }
    View::show(m_pEffect, true);
    View::show(m_pEffect1, true);

    ZR_DiviningData* divining = ZR_DiviningData::getInstance();
    // The rest is a one-time introduction, skipped once the flag has been cleared.
    if (!divining->getFirstIn())
        return;
    const unsigned short threshold = ZR_RoleData::getInstance()->getRoleDivineLimit();
    CCArray* owned = ZR_GerManager::getInstance()->getGerDataArray();
    bool reached = false;
    // Looks through all owned generals, not just the one that ascended, and stops at the first
    // whose quality equals the role's limit. With a limit of 10, a general at 10 matches and one
    // at 9 does not.
    for (unsigned int i = 0; owned && i < owned->count() && !reached; ++i)
    {
        GerData* ger = dynamic_cast<GerData*>(owned->objectAtIndex(i));
        reached = ger && ger->getGerQuallity() == threshold;
    }
    if (!reached)
        return;
    // Cleared before the tip is shown, so that later ascensions stop at the check above.
    divining->setFirstIn(false);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (ZR_LayerNewFuncTipDivine* tip = ZR_LayerNewFuncTipDivine::create())
        if (scene)
            scene->addChild(tip, kPopUpZOrder);
    // Sent whether or not the tip could be shown, since the data request does not depend on the
    // pop-up.
    divining->cs_augur_info(true);
}

// Ends what sc_ger_up_rank began: the callback is detached so that other sequences do not trigger
// it, and both effects are hidden until the next success.
void ZR_LayerGerEnhanceSpecial::whenover()
{
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    View::show(m_pEffect, false);
    View::show(m_pEffect1, false);
}
