/*
 * Runs a screen that feeds up to four owned treasures to another one to raise its rank. The food
 * list ties it together: the picker and the automatic fill change it, the refresh draws it with a
 * preview of the result, and the refine button sends it to the server. While a request is out,
 * m_bReady is false, and refining, automatic filling and changing the treasure are ignored. A
 * successful reply plays the bar rank by rank from the shown rank to the item's rank, and the last
 * step marks the screen dirty so that it is redrawn from the item.
 */
#include "ZR_LayerTreasureEnhance.h"

#include <cstdio>
#include <cstring>

#include "CCBReader/CCBAnimationManager.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "actions/CCActionProgressTimer.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "misc_nodes/CCProgressTimer.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

#include "DescriptionCommonUnit.h"
#include "Game/Window/ZR_LabelFit.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_ItemCard.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_DescriptionCommonTable.h"
#include "ZR_LayerListTreasureEnhance.h"
#include "ZR_LayerTreasureForge.h"
#include "ZR_ReplyHead.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_enhance_teasurerank.ccbi";
const char* const kEffectLayout = "ccbfiles/efc_itemrankup_2.ccbi";
// The constructor registers for this reply id, onServerMsgRecv checks it again, and the destructor
// must unregister with the same one.
const unsigned short kEatReply = 10634;
const float kEatWaitSeconds = 60.0f;
// Unlike the eat wait, this one goes out without a timeout callback; onAutoComplete takes the box
// down itself.
const float kAutoWaitSeconds = 600.0f;
const float kBarStepSeconds = 0.2f;
const int kCardTag = 0;
const unsigned short kMaxExp = 0xFFFF;

using zr_window::bind;

// Gives null for a missing list, an index past the end or an object that is no ItemData, so
// callers test the result and need no range check of their own.
ItemData* itemAt(CCArray* list, unsigned int i)
{
    return list && i < list->count() ? dynamic_cast<ItemData*>(list->objectAtIndex(i)) : nullptr;
}

bool holds(CCArray* list, unsigned long long uid)
{
    for (unsigned int i = 0; list && i < list->count(); ++i)
        if (ItemData* item = itemAt(list, i))
            if (item->getItemUID() == uid)
                return true;
    return false;
}

// Without an item or its template the star is 0, which the callers' tests treat as a low star:
// such a treasure is not sent to the forge.
unsigned char starOf(ItemData* item)
{
    ItemTemplete* templete = item ? ItemManager::getInstance()->getItemTempleteByID(item->getItemID()) : nullptr;
    return templete ? templete->getItemStar() : 0;
}

// The bar covers ten ranks and then starts over: rank 0 gives 0, rank 3 gives 33.3, rank 9 gives
// 100 and rank 10 gives 0 again. Dividing by a float keeps the fraction that integer division
// would drop.
float barPercent(unsigned int rank)
{
    return (rank % 10) / 9.0f * 100.0f;
}

bool isPercentKind(int kind)
{
    return kind == 13 || kind == 14;
}

std::string percentText(int value)
{
    char text[32];
    snprintf(text, sizeof(text), "%.2f%%", value / 100.0);
    return text;
}

// Percent kinds hold hundredths of a percent: 1250 prints as "12.50%" for kind 13, but as "1250"
// for kind 12.
std::string valueText(int kind, int value)
{
    return isPercentKind(kind) ? percentText(value) : std::to_string(value);
}

void restart(CCParticleSystemQuad* particles)
{
    if (particles)
        particles->resetSystem();
}

void enable(CCControlButton* button, bool on)
{
    if (button)
        button->setTouchEnabled(on);
}

}  // namespace

ZR_LayerTreasureEnhance::ZR_LayerTreasureEnhance()
    : m_itemID(0)
    , m_pFoodList(new CCArray(kMaxFood))
    , m_bReady(true)
    , m_pTreasure(nullptr)
    , m_showRank(0)
    , m_showExp(0)
    , m_nextExp(0)
    , m_pBar(nullptr)
    , m_pAnimationManager(nullptr)
    , m_pCard(nullptr)
    , m_pGerName(nullptr)
    , m_pExp(nullptr)
    , m_pRank(nullptr)
    , m_pTextExp(nullptr)
    , m_pTextNextExp(nullptr)
    , m_pExpBar(nullptr)
    , m_pCollect(nullptr)
    , m_pUpdateBt(nullptr)
    , m_pMenu(nullptr)
    , m_pRankParticle(nullptr)
    , m_pNodeForge(nullptr)
    , m_pNodeRankMaxTip(nullptr)
{
    for (int i = 0; i < 3; ++i)
        m_pParLevelUp[i] = nullptr;
    for (int i = 0; i < kMaxFood; ++i)
    {
        m_pPar[i] = m_pGer[i] = nullptr;
        m_pItemName[i] = m_pDiscrible[i] = nullptr;
    }
    // Registration happens before init, so a window whose init fails must still be destroyed
    // through the destructor, or the socket client would keep a pointer to a dead object.
    SocketClient::getInstance()->registerResponseObject(
        kEatReply, callfuncND_selector(ZR_LayerTreasureEnhance::onServerMsgRecv), this);
}

ZR_LayerTreasureEnhance::~ZR_LayerTreasureEnhance()
{
    // At shutdown the socket client may be gone before this window, and then there is nothing left
    // to unregister from.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kEatReply, this);
    CC_SAFE_RELEASE(m_pFoodList);
    CC_SAFE_RELEASE(m_pTreasure);
    CC_SAFE_RELEASE(m_pAnimationManager);
    // Nodes bound from the layouts are held by this window and given back here. m_pBar is absent
    // on purpose: it is created autoreleased and kept alive by its parent node, so releasing it
    // here would be one release too many.
    CCObject* bound[] = {m_pCard,      m_pGerName, m_pExp,         m_pRank,     m_pTextExp, m_pTextNextExp,
                         m_pExpBar,    m_pCollect, m_pUpdateBt,    m_pMenu,     m_pRankParticle,
                         m_pNodeForge, m_pNodeRankMaxTip};
    for (CCObject* object : bound)
        CC_SAFE_RELEASE(object);
    for (int i = 0; i < 3; ++i)
        CC_SAFE_RELEASE(m_pParLevelUp[i]);
    for (int i = 0; i < kMaxFood; ++i)
    {
        CC_SAFE_RELEASE(m_pPar[i]);
        CC_SAFE_RELEASE(m_pGer[i]);
        CC_SAFE_RELEASE(m_pItemName[i]);
        CC_SAFE_RELEASE(m_pDiscrible[i]);
    }
}

// The new window has a reference count of one and joins the autorelease pool once init succeeds. A
// failed one is deleted at once, which also undoes the registration made in the constructor.
ZR_LayerTreasureEnhance* ZR_LayerTreasureEnhance::create(unsigned long long itemUID)
{
    ZR_LayerTreasureEnhance* window = new ZR_LayerTreasureEnhance();
    if (window->init(itemUID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerTreasureEnhance::init(unsigned long long itemUID)
{
    if (!CCLayer::init())
        return false;
    m_itemID = itemUID;
    CC_SAFE_RELEASE_NULL(m_pAnimationManager);
    // Reading a layout with this window as owner fills the bound members through
    // onAssignCCBMemberVariable. The effect layout has to come second, because it is attached to
    // m_pCard, which must be bound by then. The particle systems are stopped after both reads, so
    // that they stay quiet until a rank is gained.
    if (CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager))
        addChild(root);
    if (CCNode* effect = zr_window::readLayout(kEffectLayout, this))
        if (m_pCard)
            m_pCard->addChild(effect, 2);
    for (int i = 0; i < 3; ++i)
        if (m_pParLevelUp[i])
            m_pParLevelUp[i]->stopSystem();
    if (m_pRankParticle)
        m_pRankParticle->stopSystem();

    // An id that is not in the bag makes init fail, and create then returns null. Code below this
    // point can rely on a treasure being there at the first refresh.
    if (!ItemManager::getInstance()->getItemDataByUID(m_itemID))
    {
        for (int i = 0; i < kMaxFood; ++i)
            setText(m_pItemName[i], "");
        setText(m_pTextExp, "可获经验：0");
        setText(m_pTextNextExp, " ");
        m_itemID = 0;
        return false;
    }
    for (int i = 0; i < kMaxFood; ++i)
        if (m_pPar[i])
            m_pPar[i]->setVisible(false);

    // The layout's bar sprite becomes a bar that fills from the left.
    if (m_pExpBar && m_pExpBar->getParent())
    {
        // Parent and z order are read before the sprite is removed, as removal clears its parent.
        // The timer takes over anchor, position and scale so that the bar sits exactly where the
        // sprite was. A change rate of (1, 0) fills along x alone, starting from the midpoint at x
        // = 0.
        CCNode* parent = m_pExpBar->getParent();
        m_pBar = CCProgressTimer::create(m_pExpBar);
        m_pBar->setType(kCCProgressTimerTypeBar);
        m_pBar->setMidpoint(ccp(0, 1));
        m_pBar->setBarChangeRate(ccp(1, 0));
        m_pBar->setAnchorPoint(m_pExpBar->getAnchorPoint());
        m_pBar->setPosition(m_pExpBar->getPosition());
        m_pBar->setScaleX(m_pExpBar->getScaleX());
        m_pBar->setScaleY(m_pExpBar->getScaleY());
        int z = m_pExpBar->getZOrder();
        m_pExpBar->removeFromParentAndCleanup(true);
        parent->addChild(m_pBar, z);
    }
    onResetWnd();
    return true;
}

bool ZR_LayerTreasureEnhance::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // Names that fit none of the members go on to the base window at the end; a target other than
    // this window is refused straight away.
    if (pTarget != this || !name)
        return false;
    if (bind(name, "m_pCard", pNode, m_pCard) || bind(name, "m_pGerName", pNode, m_pGerName) ||
        bind(name, "m_pExp", pNode, m_pExp) || bind(name, "m_pRank", pNode, m_pRank) ||
        bind(name, "m_pTextExp", pNode, m_pTextExp) || bind(name, "m_pTextNextExp", pNode, m_pTextNextExp) ||
        bind(name, "m_pExpBar", pNode, m_pExpBar) || bind(name, "m_pCollect", pNode, m_pCollect) ||
        bind(name, "m_pUpdateBt", pNode, m_pUpdateBt) || bind(name, "m_pMenu", pNode, m_pMenu) ||
        bind(name, "m_pRankParticle", pNode, m_pRankParticle) || bind(name, "m_pNodeForge", pNode, m_pNodeForge) ||
        bind(name, "m_pNodeRankMaxTip", pNode, m_pNodeRankMaxTip))
        return true;
    // Mind the two ways of counting: parLevelUp runs from 0 to 2, while the slot names start at 1,
    // so "par1" lands in m_pPar[0] and "m_pGer4" in m_pGer[3]. A layout that counts differently
    // leaves the member null, which is why the uses below test for it.
    char wanted[32];
    for (int i = 0; i < 3; ++i)
    {
        snprintf(wanted, sizeof(wanted), "parLevelUp%d", i);
        if (bind(name, wanted, pNode, m_pParLevelUp[i]))
            return true;
    }
    for (int i = 0; i < kMaxFood; ++i)
    {
        snprintf(wanted, sizeof(wanted), "par%d", i + 1);
        if (bind(name, wanted, pNode, m_pPar[i]))
            return true;
        snprintf(wanted, sizeof(wanted), "m_pGer%d", i + 1);
        if (bind(name, wanted, pNode, m_pGer[i]))
            return true;
        snprintf(wanted, sizeof(wanted), "m_pItemName%d", i + 1);
        if (bind(name, wanted, pNode, m_pItemName[i]))
            return true;
        snprintf(wanted, sizeof(wanted), "m_pDiscrible%d", i + 1);
        if (bind(name, wanted, pNode, m_pDiscrible[i]))
            return true;
    }
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerTreasureEnhance::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Menu items and control buttons call handlers with different signatures, so the layout's
    // closing actions exist twice, as onCloseClicked here and onCloseClick in the control
    // resolver.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onChangeGer", ZR_LayerTreasureEnhance::onChangeGer);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerTreasureEnhance::onCloseClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onListClick", ZR_LayerTreasureEnhance::onListClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerTreasureEnhance::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                            const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCloseClick", ZR_LayerTreasureEnhance::onCloseClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onUpdateClick", ZR_LayerTreasureEnhance::onUpdateClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onAutoUpdateClick", ZR_LayerTreasureEnhance::onAutoUpdateClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onForgeClick", ZR_LayerTreasureEnhance::onForgeClick);
    return nullptr;
}

void ZR_LayerTreasureEnhance::setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

// Looks the treasure up by id at each call instead of keeping the pointer, since the server may
// take it out of the bag at any time. Callers must handle null.
ItemData* ZR_LayerTreasureEnhance::currentTreasure()
{
    return m_itemID ? ItemManager::getInstance()->getItemDataByUID(m_itemID) : nullptr;
}

unsigned char ZR_LayerTreasureEnhance::currentStar()
{
    return starOf(currentTreasure());
}

void ZR_LayerTreasureEnhance::resetItemUID(unsigned long long itemUID)
{
    // Picking the same treasure again keeps the chosen food. A different one empties the list,
    // because the new treasure may itself be among the food picked for the old one.
    if (itemUID == m_itemID)
        return;
    m_itemID = itemUID;
    m_pFoodList->removeAllObjects();
    dirty();
}

// ---- refresh ---------------------------------------------------------------------

void ZR_LayerTreasureEnhance::onResetWnd()
{
    // Redraws the whole screen from the bag's item and the food list, dropping whatever an
    // animation was showing. The new treasure is retained before the old one is released: both are
    // usually the same object, and the other order could free it in between.
    ZR_LayerWindow::onResetWnd();
    ItemManager* manager = ItemManager::getInstance();
    ItemData* treasure = currentTreasure();
    CC_SAFE_RETAIN(treasure);
    CC_SAFE_RELEASE(m_pTreasure);
    m_pTreasure = treasure;
    // A treasure gone from the bag (a push took it away) leaves the screen as it was.
    if (!treasure)
        return;
    ItemTemplete* templete = manager->getItemTempleteByID(treasure->getItemID());
    const unsigned char star = templete ? templete->getItemStar() : 0;
    const unsigned char rank = treasure->getItemRank();

    if (m_pGerName)
    {
        // The row in the quality table climbs by one for every ten ranks: four stars at rank 9 use
        // row 4, at rank 10 row 5. If the row is missing, the name keeps its earlier colour.
        unsigned short row = (unsigned short)(star + rank / 10);
        if (DescriptionCommonUnit* colour = ZR_DescriptionCommonTable::getInstance()->getDesCommon("quality.xml", row))
        {
            int r = colour->queryValue("r")->toInt();
            int g = colour->queryValue("g")->toInt();
            int b = colour->queryValue("b")->toInt();
            m_pGerName->setFillColor(ccc3((GLubyte)(r & 0xFF), (GLubyte)(g & 0xFF), (GLubyte)(b & 0xFF)));
        }
        m_pGerName->setString(manager->realName(m_itemID).c_str());
        m_pGerName->setVisible(true);
    }
    if (m_pCard)
    {
        // The previous card goes first, found by its tag, so that cards do not pile up over
        // repeated refreshes. The effect node added in init stays and is drawn above the card, at
        // order 2 against 1.
        m_pCard->removeChildByTag(kCardTag, true);
        if (ZR_ItemCard* card = ZR_ItemCard::create(m_itemID))
            m_pCard->addChild(card, 1, kCardTag);
        m_pCard->setVisible(true);
    }

    m_showExp = treasure->getExp();
    m_showRank = rank;
    if (m_pBar)
    {
        // Stopping the bar matters for more than its looks: a sequence still running would call
        // changeRank later and raise m_showRank past the value just set.
        m_pBar->stopAllActions();
        m_pBar->setPercentage(barPercent(m_showRank));
    }

    for (int i = 0; i < kMaxFood; ++i)
    {
        if (m_pGer[i])
        {
            m_pGer[i]->removeAllChildrenWithCleanup(true);
            zr_window::showSlotMark(m_pGer[i], true);
        }
        setText(m_pItemName[i], "");
        // showAttributes writes just the lines it has, so lines left from a treasure with more
        // attributes must be wiped here.
        setText(m_pDiscrible[i], "");
    }
    // Held wide: four foods of high experience overflow 16 bits.
    unsigned int food = 0;
    for (unsigned int i = 0; i < m_pFoodList->count() && i < (unsigned int)kMaxFood; ++i)
    {
        ItemData* item = itemAt(m_pFoodList, i);
        if (!item)
            continue;
        if (m_pGer[i])
            if (ZR_NodeItem* icon = ZR_NodeItem::create(item->getItemUID()))
            {
                m_pGer[i]->addChild(icon);
                zr_window::showSlotMark(m_pGer[i], false);
            }
        // Each food yields its own experience plus a flat 10: two foods with 0 and 35 give 10 + 45
        // = 55. onAutoComplete counts with the same formula, so the two must be changed together.
        food += (unsigned int)item->getExp() + 10;
    }

    char text[96];
    if (m_showRank < kMaxRank)
    {
        // Experience is a running total, and the label shows the part inside the current rank.
        // With bounds 300 and 500 and a total of 360 it reads 60/200, and 140 are still needed.
        // The comparisons before the subtractions keep the unsigned values from wrapping to huge
        // numbers when the total lies outside the bounds.
        unsigned int low = manager->getExpByRank((unsigned char)(m_showRank - 1), star);
        unsigned int high = manager->getExpByRank(m_showRank, star);
        unsigned int exp = m_showExp;
        snprintf(text, sizeof(text), "经验：%u/%u", exp > low ? exp - low : 0, high > low ? high - low : 0);
        setText(m_pExp, text);
        unsigned int total = exp + food;
        // The total is capped before it is narrowed to 16 bits; 70000 would otherwise become 4464
        // and preview far too low a rank. Stars below five are looked up as four. The result is
        // then held between the shown rank and kMaxRank.
        unsigned char preview = manager->getRankByExp((unsigned short)(total > kMaxExp ? kMaxExp : total),
                                                      star < 5 ? 4 : 5);
        if (preview > kMaxRank)
            preview = kMaxRank;
        // Experience behind the rank the server gave must not preview a loss.
        if (preview < m_showRank)
            preview = m_showRank;
        snprintf(text, sizeof(text), "品阶：+%u -> +%u", (unsigned int)m_showRank, (unsigned int)preview);
        setText(m_pRank, text);
        snprintf(text, sizeof(text), "可获经验：%u", food);
        setText(m_pTextExp, text);
        snprintf(text, sizeof(text), "下阶需要:%u", high > exp ? high - exp : 0);
        setText(m_pTextNextExp, text);
        if (m_pTextNextExp)
            m_pTextNextExp->setVisible(true);
        showAttributes(m_showRank, preview, true);
        // A treasure below the full rank (another one picked) gets its buttons back.
        CCControlButton* buttons[] = {m_pUpdateBt, m_pCollect};
        for (CCControlButton* button : buttons)
            if (button)
            {
                button->setVisible(true);
                button->setEnabled(true);
                button->setTouchEnabled(true);
            }
        if (m_pNodeForge)
            m_pNodeForge->setVisible(false);
        if (m_pNodeRankMaxTip)
            m_pNodeRankMaxTip->setVisible(false);
    }
    else
    {
        setText(m_pExp, "经验：--/--");
        snprintf(text, sizeof(text), "品阶：+%u", (unsigned int)m_showRank);
        setText(m_pRank, text);
        snprintf(text, sizeof(text), "可获经验：%u", food);
        setText(m_pTextExp, text);
        if (m_pTextNextExp)
            m_pTextNextExp->setVisible(false);
        showAttributes(m_showRank, m_showRank, false);
    }
    // At the full rank the buttons make way for a node that depends on the star: five stars get
    // m_pNodeForge, four stars m_pNodeRankMaxTip.
    if (m_showRank == kMaxRank && (star == 5 || star == 4))
    {
        if (m_pCollect)
        {
            m_pCollect->setVisible(false);
            m_pCollect->setEnabled(false);
        }
        if (m_pUpdateBt)
            m_pUpdateBt->setVisible(false);
        CCNode* shown = star == 5 ? m_pNodeForge : m_pNodeRankMaxTip;
        if (shown)
            shown->setVisible(true);
    }
}

// Takes the ranks as arguments rather than from the item, so that changeRank can show the values
// of a rank the bar is just passing. With the arrow a line reads like "Name : 120->150", the
// second number being the value at the preview rank.
void ZR_LayerTreasureEnhance::showAttributes(unsigned char rank, unsigned char preview, bool arrow)
{
    ItemManager* manager = ItemManager::getInstance();
    ItemData* treasure = currentTreasure();
    ItemTemplete* templete = treasure ? manager->getItemTempleteByID(treasure->getItemID()) : nullptr;
    if (!templete)
        return;
    int line = 0;
    const ItemTemplete::AttributeMap* attributes = templete->getAtrributeMap();
    for (ItemTemplete::AttributeMap::const_iterator it = attributes->begin(); it != attributes->end(); ++it)
    {
        const int kind = it->first;
        // Kinds below 3 are left out, and the value lookup counts from the first kind after them:
        // kind 3 is asked for as 0, kind 13 as 10. The percent test still needs the unshifted
        // kind.
        if (kind < 3)
            continue;
        DescriptionCommonUnit* row = manager->getItemAttributeCommon((unsigned short)kind);
        if (!row)
            continue;
        std::string name = row->queryValue("Name")->toString();
        int now = manager->getTresureOtherAttributeValue((unsigned short)(kind - 3), rank);
        std::string text = name + " : " + valueText(kind, now);
        if (arrow)
            text += "->" + valueText(kind, manager->getTresureOtherAttributeValue((unsigned short)(kind - 3), preview));
        // Every line after the fourth lands on the fourth label.
        setText(m_pDiscrible[line < kMaxFood ? line : kMaxFood - 1], text);
        ++line;
    }
}

// ---- buttons ---------------------------------------------------------------------

void ZR_LayerTreasureEnhance::onListClick(CCObject*)
{
    // The picker receives this screen's own list, not a copy, so its toggles are already in place
    // when this screen is drawn again.
    if (ZR_LayerListTreasureEnhance* picker = ZR_LayerListTreasureEnhance::create(m_itemID, m_pFoodList))
        pushLayer(picker, true);
}

void ZR_LayerTreasureEnhance::onChangeGer(CCObject*)
{
    // Changing the treasure during a request is blocked because the reply is shown against
    // m_itemID; it would otherwise animate the wrong treasure.
    if (!m_bReady)
        return;
    // A null food list puts the picker into its change mode, where a choice replaces the refined
    // treasure.
    if (ZR_LayerListTreasureEnhance* picker = ZR_LayerListTreasureEnhance::create(m_itemID, nullptr))
        pushLayer(picker, true);
}

void ZR_LayerTreasureEnhance::onCloseClicked(CCObject*)
{
    popLayer(true);
}

void ZR_LayerTreasureEnhance::onCloseClick(CCObject*, unsigned int)
{
    popLayer(true);
}

void ZR_LayerTreasureEnhance::onForgeClick(CCObject*, unsigned int)
{
    replaceByForge();
}

void ZR_LayerTreasureEnhance::replaceByForge()
{
    // If the forge screen cannot be built, this one simply stays open.
    if (ZR_LayerTreasureForge* forge = ZR_LayerTreasureForge::create(m_itemID))
        replaceLayer(forge, false);
}

void ZR_LayerTreasureEnhance::onUpdateClick(CCObject*, unsigned int)
{
    if (!m_bReady)
        return;
    ZR_Message* dialogs = ZR_Message::sharedZR_Message();
    ItemData* treasure = currentTreasure();
    // A treasure that left the bag is refused like a screen without one.
    if (!treasure)
    {
        dialogs->showMessage("请选择需要炼化的宝物.");
        return;
    }
    // Below the full rank the food decides: an empty list is refused, a single food that already
    // has a rank asks for confirmation, and otherwise the request goes out directly. At the full
    // rank, five stars lead to the forge and lower stars get a notice.
    if (treasure->getItemRank() < kMaxRank)
    {
        if (m_pFoodList->count() == 0)
        {
            dialogs->showMessage("炼化至少需要一张宝物卡。");
            return;
        }
        for (unsigned int i = 0; i < m_pFoodList->count(); ++i)
        {
            ItemData* food = itemAt(m_pFoodList, i);
            if (food && food->getItemRank() != 0)
            {
                dialogs->showMessage(" ", "有炼化过的宝物会被吞噬，请确定是否需要吞噬掉它？", "确定", "取消", this,
                                     menu_selector(ZR_LayerTreasureEnhance::onEatConfirm), nullptr);
                return;
            }
        }
        cs_item_eat_rank();
        return;
    }
    if (starOf(treasure) < 5)
        dialogs->showMessage("已经达到最大品阶.");
    else
        replaceByForge();
}

void ZR_LayerTreasureEnhance::onEatConfirm(CCObject*)
{
    cs_item_eat_rank();
}

void ZR_LayerTreasureEnhance::cs_item_eat_rank()
{
    // m_bReady locks the screen from here until sc_item_eat_rank or onEatWaitOver sets it again.
    // Any new way out of the waiting state must do the same, or the buttons stay dead.
    m_bReady = false;
    // The box running out without a reply makes the screen usable again.
    ZR_Message::sharedZR_Message()->showMessage("", kEatWaitSeconds, this,
                                                callfunc_selector(ZR_LayerTreasureEnhance::onEatWaitOver));
    ItemManager::getInstance()->cs_item_eat(m_itemID, m_pFoodList);
}

void ZR_LayerTreasureEnhance::onEatWaitOver()
{
    m_bReady = true;
}

// Fills the free food slots and sends nothing; the player still presses refine. A list that is
// already full is refused before the rank is looked at.
void ZR_LayerTreasureEnhance::onAutoUpdateClick(CCObject*, unsigned int)
{
    if (!m_bReady)
        return;
    ZR_Message* dialogs = ZR_Message::sharedZR_Message();
    ItemData* treasure = currentTreasure();
    if (!treasure)
    {
        dialogs->showMessage("请选择需要炼化的宝物.");
        return;
    }
    if (m_pFoodList->count() >= (unsigned int)kMaxFood)
    {
        dialogs->showMessage("选择宝物", "无法在添加宝物了最多选择4个", "确定");
        return;
    }
    if (treasure->getItemRank() < kMaxRank)
    {
        dialogs->showMessage("载入中", kAutoWaitSeconds);
        // An action runs with a later update of the scheduler rather than inside this call, so the
        // loading box is put up before the search begins.
        runAction(CCCallFunc::create(this, callfunc_selector(ZR_LayerTreasureEnhance::onAutoComplete)));
        return;
    }
    if (starOf(treasure) < 5)
        dialogs->showMessage("已经是最高品阶了");
    else
        replaceByForge();
}

void ZR_LayerTreasureEnhance::onAutoComplete()
{
    ItemManager* manager = ItemManager::getInstance();
    ItemData* treasure = currentTreasure();
    if (treasure)
    {
        // The target is the experience bound for rank 8, the same figure the refresh uses as the
        // upper bound there. Foods already chosen count towards it: bound 500, own experience 300
        // and one food with 0 leave 500 - 300 - 10 = 190. The signed wide type lets the remainder
        // drop below zero, which ends the search.
        long long need = (long long)manager->getExpByRank(8, starOf(treasure)) - (long long)treasure->getExp();
        for (unsigned int i = 0; i < m_pFoodList->count() && need >= 0; ++i)
            if (ItemData* food = itemAt(m_pFoodList, i))
                need -= (long long)food->getExp() + 10;
        CCArray* owned = manager->getTreasureArray();
        // Walks the bag from its end; a missing array starts the index at -1 and skips the loop.
        for (int i = owned ? (int)owned->count() - 1 : -1; i >= 0; --i)
        {
            if (m_pFoodList->count() >= (unsigned int)kMaxFood)
                break;
            ItemData* item = itemAt(owned, (unsigned int)i);
            if (!item || item->getItemUID() == m_itemID || item->getItemGerID() != 0)
                continue;
            if (need < 0)
                break;
            // Just treasures of rank 0 and at most four stars are taken automatically. Since none
            // of them has a rank, they do not trigger the confirmation in onUpdateClick; ranked
            // food has to be picked by hand. Items already in the list are passed over so that
            // none is counted twice.
            if (holds(m_pFoodList, item->getItemUID()) || item->getItemRank() != 0 || starOf(item) > 4 || need <= 0)
                continue;
            m_pFoodList->addObject(item);
            need -= (long long)item->getExp() + 10;
        }
    }
    // The loading box must go before the notice is shown, because this call removes every message
    // and would take the notice with it.
    ZR_Message::removeALLMessage();
    if (m_pFoodList->count() == 0)
        ZR_Message::sharedZR_Message()->showMessage("没有未升阶宝物");
    else
        dirty();
}

// ---- the refine's result ----------------------------------------------------------

void ZR_LayerTreasureEnhance::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    // Replies without a body or with another id are dropped here.
    if (buffer && id == kEatReply)
        sc_item_eat_rank(buffer);
}

void ZR_LayerTreasureEnhance::sc_item_eat_rank(SerBuffer* buffer)
{
    // The lock is lifted before the result is read, so a refused refine also leaves the buttons
    // usable. Any result other than 1 then returns with the food list and the display untouched.
    m_bReady = true;
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result) || result != 1)
        return;
    // A cut reply was not applied by the item manager: the food stays chosen.
    unsigned long long uid = 0;
    unsigned char newRank = 0;
    unsigned short newExp = 0;
    if (!buffer->ReadUINT64(&uid) || !buffer->ReadUINT8(&newRank) || !buffer->ReadUINT16(&newExp))
    {
        ZR_Message::removeALLMessage();
        return;
    }
    ZR_Message::removeALLMessage();
    ItemData* treasure = currentTreasure();
    // The rank comes from the bag's item and newRank is merely read past to reach the experience.
    // If the item is gone, the shown rank stands in, so no bar steps are played.
    const unsigned char rank = treasure ? treasure->getItemRank() : m_showRank;
    m_nextExp = ItemManager::getInstance()->getExpByRank(rank, starOf(treasure));

    for (int i = 0; i < kMaxFood; ++i)
    {
        if (m_pPar[i])
            m_pPar[i]->setVisible(false);
        if (m_pGer[i])
        {
            m_pGer[i]->removeAllChildrenWithCleanup(true);
            zr_window::showSlotMark(m_pGer[i], true);
        }
        setText(m_pItemName[i], "");
    }
    // One particle effect per food used, in the first slots. This needs the list's count, which is
    // why the list is emptied only at the end of the method.
    for (unsigned int i = 0; i < m_pFoodList->count() && i < (unsigned int)kMaxFood; ++i)
        if (m_pPar[i])
            m_pPar[i]->setVisible(true);
    if (m_pAnimationManager)
        m_pAnimationManager->runAnimationsForSequenceNamed("par1");

    if (m_showRank < rank && m_pBar)
    {
        CCArray* steps = CCArray::create();
        // One bar step and one changeRank call per rank gained. From shown rank 2 to rank 4 the
        // bar runs 22.2 to 33.3, then 33.3 to 44.4, with a call after each. m_showRank keeps the
        // old value until those calls raise it, so it must not be set here.
        for (unsigned int k = m_showRank + 1u; k <= rank; ++k)
        {
            steps->addObject(CCProgressFromTo::create(kBarStepSeconds, barPercent(k - 1), barPercent(k)));
            steps->addObject(CCCallFunc::create(this, callfunc_selector(ZR_LayerTreasureEnhance::changeRank)));
        }
        m_pBar->stopAllActions();
        m_pBar->runAction(CCSequence::create(steps));
        m_showExp = treasure ? treasure->getExp() : newExp;
    }
    else
    {
        // Without a gain in rank, or without a bar to animate, the new state is taken over at once
        // and the screen marked dirty.
        m_showRank = rank;
        m_showExp = treasure ? treasure->getExp() : newExp;
        for (int i = 0; i < 3; ++i)
            restart(m_pParLevelUp[i]);
        dirty();
    }
    char text[64];
    snprintf(text, sizeof(text), "下阶需要经验：%u", m_nextExp > m_showExp ? (unsigned int)(m_nextExp - m_showExp) : 0u);
    setText(m_pTextNextExp, text);
    setText(m_pTextExp, "可获取经验：0");
    // The foods are used up; releasing them here makes the next refresh draw empty slots.
    m_pFoodList->removeAllObjects();
}

// Called after each bar step. Shown rank 2 with item rank 4 goes to 3 and updates just the labels,
// particles and buttons; the next call reaches 4 and marks the screen dirty for a full redraw.
void ZR_LayerTreasureEnhance::changeRank()
{
    ItemData* treasure = currentTreasure();
    const unsigned char rank = treasure ? treasure->getItemRank() : m_showRank;
    ++m_showRank;
    if (m_showRank < rank)
    {
        char text[32];
        snprintf(text, sizeof(text), "品阶：+%u", (unsigned int)m_showRank);
        setText(m_pRank, text);
        for (int i = 0; i < 3; ++i)
            restart(m_pParLevelUp[i]);
        restart(m_pRankParticle);
        showAttributes(m_showRank, m_showRank, false);
        enable(m_pUpdateBt, m_showRank < kMaxRank);
        enable(m_pCollect, m_showRank < kMaxRank);
        return;
    }
    // Also reached when the treasure has vanished during the animation: rank then holds the value
    // from before the increment, so this line takes the increment back.
    m_showRank = rank;
    for (int i = 0; i < 3; ++i)
        restart(m_pParLevelUp[i]);
    restart(m_pRankParticle);
    dirty();
}
