/*
 * Runs the rank-up screen, where a target general absorbs a food general of the same type. State
 * rests on two ids, m_gerID and m_costGerID: taps and list choices change them and ask for a
 * redraw, and onResetWnd derives everything else from them, including the food actually used, the
 * price and the shortage flag. Commit relies on what the last redraw left behind, sends both ids
 * and changes nothing itself. The reply with result 1 triggers another redraw and the "rankup"
 * animation, whose end hides the effects again. Layout binding has to come before the first
 * redraw, and init keeps that order.
 */
#include "ZR_LayerGerEnhance.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "CCBReader/CCBAnimationManager.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_ReplyHead.h"
#include "Game/General/GerData.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_GerQualityCostTemplete.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Team/ZR_LayerGerEquipment.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "ZR_GerRankView.h"
#include "ZR_LayerGerEnhanceSpecial.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_enhance_gerrank.ccbi";
const unsigned short kRankUpReply = 10425;
// Caps both the previewed quality and the commit: a target at 20 is refused, and a preview that
// would pass 20 stops there.
const unsigned short kTopQuality = 20;
// The highest quality whose cost row is looked up for the result. A preview that reaches 20 is
// priced with the row of 19.
const unsigned short kTopCostQuality = 19;
const float kWaitSeconds = 15.0f;

typedef ZR_GerRankView View;

// The coin of the cost row (star, quality); false when there is none.
bool coinOf(unsigned char star, unsigned short quality, long long* coin)
{
    // A linear search in which the first matching row wins. On a miss, or with no table at all,
    // *coin is left untouched, so callers preset it to 0 and go by the return value.
    CCArray* rows = ZR_GerManager::getInstance()->getGerQualityCostArray();
    for (unsigned int i = 0; rows && i < rows->count(); ++i)
    {
        ZR_GerQualityCostTemplete* row = dynamic_cast<ZR_GerQualityCostTemplete*>(rows->objectAtIndex(i));
        if (row && row->getStar() == star && row->getQuality() == quality)
        {
            *coin = row->getCoin();
            return true;
        }
    }
    return false;
}

// Builds the "before->after" text of the preview lines. snprintf cuts anything beyond 95 bytes and
// still terminates the string.
std::string change(const char* caption, long long from, long long to)
{
    char text[96];
    std::snprintf(text, sizeof(text), "%s%lld->%lld", caption, from, to);
    return text;
}

}  // namespace

// The bound members must start as null because binding releases the old value before it stores the
// new one. The stars are an array and get the same treatment in the loop below.
ZR_LayerGerEnhance::ZR_LayerGerEnhance()
    : m_entry(kGerEnhanceEntrOther)
    , m_gerID(0)
    , m_costGerID(0)
    , m_nBarStep(0)
    , m_cost(0)
    , m_bCoinShort(false)
    , m_pAnimationManager(nullptr)
    , m_pGerName(nullptr)
    , m_pCard(nullptr)
    , m_pExpBar(nullptr)
    , m_pTextLevel(nullptr)
    , m_pTextAttack(nullptr)
    , m_pTextLife(nullptr)
    , m_pCostIcon(nullptr)
    , m_pTextCostName(nullptr)
    , m_pTextCostCoin(nullptr)
    , m_pButtonCommit(nullptr)
    , m_pButtonChange(nullptr)
    , nodeCover(nullptr)
    , m_pNodeRank(nullptr)
    , m_pNodeRankMaxTip(nullptr)
    , m_pNodeGod(nullptr)
    , m_pNodeSaint(nullptr)
    , m_pEffect(nullptr)
    , m_pEffect1(nullptr)
{
    for (int i = 0; i < 7; ++i)
        m_pStar[i] = nullptr;
    // Registering here, not in init, pairs with the destructor: an instance whose init fails is
    // deleted and so unregistered too.
    SocketClient::getInstance()->registerResponseObject(
        kRankUpReply, callfuncND_selector(ZR_LayerGerEnhance::onServerMsgRecv), this);
}

// Undoes the constructor's registration and gives back the references taken while the layout was
// bound. The client is touched only while it reports itself alive, since at shutdown it may go
// before this screen does.
ZR_LayerGerEnhance::~ZR_LayerGerEnhance()
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kRankUpReply, this);
    // Cleared before the release, because the manager may live on through another reference and
    // must not call back into a destroyed screen.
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
    CC_SAFE_RELEASE(m_pCostIcon);
    CC_SAFE_RELEASE(m_pTextCostName);
    CC_SAFE_RELEASE(m_pTextCostCoin);
    CC_SAFE_RELEASE(m_pButtonCommit);
    CC_SAFE_RELEASE(m_pButtonChange);
    CC_SAFE_RELEASE(nodeCover);
    CC_SAFE_RELEASE(m_pNodeRank);
    CC_SAFE_RELEASE(m_pNodeRankMaxTip);
    CC_SAFE_RELEASE(m_pNodeGod);
    CC_SAFE_RELEASE(m_pNodeSaint);
    CC_SAFE_RELEASE(m_pEffect);
    CC_SAFE_RELEASE(m_pEffect1);
}

// The new object starts with one reference. On success autorelease takes charge of it, so the
// caller has to add or retain the screen; on failure it is deleted at once.
ZR_LayerGerEnhance* ZR_LayerGerEnhance::create(GerEnhanceEntr entry, unsigned long long gerID)
{
    ZR_LayerGerEnhance* window = new ZR_LayerGerEnhance();
    if (window->init(entry, gerID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

// The ids are stored first because the redraw at the end reads them, and the layout is read before
// that redraw so that there are nodes to fill. A layout without a root node does not make init
// fail.
bool ZR_LayerGerEnhance::init(GerEnhanceEntr entry, unsigned long long gerID)
{
    if (!CCLayer::init())
        return false;
    m_entry = entry;
    m_gerID = gerID;
    if (CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager))
        addChild(root);
    // The effects belong to a successful rank-up, so they stay hidden until sc_ger_up_rank shows
    // them.
    View::show(m_pEffect, false);
    View::show(m_pEffect1, false);
    onResetWnd();
    return true;
}

// Called for each named node of the layout. The base class gets the first look, then the stars and
// the bar, which need more than a plain assignment, then the glue macros. False means that nobody
// claimed the name.
bool ZR_LayerGerEnhance::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget == this && std::strncmp(pMemberVariableName, "m_pStar", 7) == 0)
    {
        // The prefix is 7 characters long, so this points at the star's number. "m_pStar3" fills
        // index 2, while "m_pStar12" fails the end-of-string test and falls through to the names
        // below.
        const char* digit = pMemberVariableName + 7;
        if (digit[0] >= '1' && digit[0] <= '7' && digit[1] == '\0')
        {
            CCSprite*& star = m_pStar[digit[0] - '1'];
            CCSprite* bound = dynamic_cast<CCSprite*>(pNode);
            // Retain comes before release so that binding the same node twice cannot free it in
            // between. A node of another type binds as null.
            CC_SAFE_RETAIN(bound);
            CC_SAFE_RELEASE(star);
            star = bound;
            return true;
        }
    }
    if (pTarget == this && std::strcmp(pMemberVariableName, "m_pExpBar") == 0)
    {
        CCSprite* bar = dynamic_cast<CCSprite*>(pNode);
        CC_SAFE_RETAIN(bar);
        CC_SAFE_RELEASE(m_pExpBar);
        m_pExpBar = bar;
        // One ninth of the full width, measured now because showBar later changes the bar's
        // texture rectangle. With a width of 270 the step is 30, so quality 13 shows 3 x 30 = 90
        // and quality 19 the full 270.
        m_nBarStep = bar ? (int)(bar->getContentSize().width / 9) : 0;
        return true;
    }
    // Each glue macro compares the name, casts, retains the node and returns true on a match. The
    // retain is why every member named here needs its release in the destructor.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pCard", CCNode*, m_pCard);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pGerName", CCLabelFX*, m_pGerName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTextLevel", CCLabelTTF*, m_pTextLevel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTextAttack", CCLabelTTF*, m_pTextAttack);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTextLife", CCLabelTTF*, m_pTextLife);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pCostIcon", CCNode*, m_pCostIcon);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTextCostName", CCLabelTTF*, m_pTextCostName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTextCostCoin", CCLabelTTF*, m_pTextCostCoin);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pButtonChange", CCControlButton*, m_pButtonChange);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pButtonCommit", CCControlButton*, m_pButtonCommit);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "nodeCover", CCNode*, nodeCover);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeRank", CCNode*, m_pNodeRank);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeRankMaxTip", CCNode*, m_pNodeRankMaxTip);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeGod", CCNode*, m_pNodeGod);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeSaint", CCNode*, m_pNodeSaint);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pEffect", CCNode*, m_pEffect);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pEffect1", CCNode*, m_pEffect1);
    return false;
}

// Menu items and control buttons are resolved separately because their handlers have different
// signatures. The names must match those in the layout exactly.
SEL_MenuHandler ZR_LayerGerEnhance::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onChangeGerClicked", ZR_LayerGerEnhance::onChangeGerClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGerEnhance::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onChangeCostClicked", ZR_LayerGerEnhance::onChangeCostClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCloseClicked", ZR_LayerGerEnhance::onCloseClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCommitClicked", ZR_LayerGerEnhance::onCommitClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGodClicked", ZR_LayerGerEnhance::onGodClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSaintClicked", ZR_LayerGerEnhance::onSaintClicked);
    return nullptr;
}

// Drops the animation callback once the screen leaves the stage, so that a "rankup" sequence still
// running does not report to a screen that is no longer shown.
void ZR_LayerGerEnhance::onExit()
{
    ZR_LayerWindow::onExit();
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

// Setting the same target again keeps its food. For a new one the food is cleared, as it was
// chosen to match the old general's type; the redraw then lets pickFood choose.
void ZR_LayerGerEnhance::resetGerID(unsigned long long gerID)
{
    if (gerID == m_gerID)
        return;
    m_gerID = gerID;
    m_costGerID = 0;
    dirty();
}

// Refuses only the target itself. Type and existence are tested by pickFood in the redraw, which
// replaces a food that does not fit. Passing 0 hands the choice to pickFood.
void ZR_LayerGerEnhance::resetCostGerID(unsigned long long gerID)
{
    if (gerID == m_gerID)
        return;
    m_costGerID = gerID;
    dirty();
}

// ---- redraw ---------------------------------------------------------------------

void ZR_LayerGerEnhance::showNoTarget()
{
    // Blanks the texts, stars, bar and cost icon, and disables both buttons, so that nothing of an
    // earlier general can be acted upon.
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
    View::setText(m_pTextCostName, "");
    View::setText(m_pTextCostCoin, "");
    if (m_pCostIcon)
    {
        m_pCostIcon->removeAllChildrenWithCleanup(true);
        m_pCostIcon->setVisible(false);
    }
    if (m_pButtonCommit)
        m_pButtonCommit->setEnabled(false);
    if (m_pButtonChange)
        m_pButtonChange->setEnabled(false);
    View::show(nodeCover, false);
    View::showPanel(View::kPanelRank, m_pNodeRank, m_pNodeRankMaxTip, m_pNodeGod, m_pNodeSaint);
    // Reset along with the view, so getCost() does not go on reporting the price of a general that
    // is gone.
    m_cost = 0;
    m_bCoinShort = false;
}

// Keeps the stored food while it still exists, has the target's type and is not the target.
// Otherwise it searches the owned generals for the lowest quality of that type, leaving out the
// target and team members. The team test applies to this automatic pick, not to a food already
// stored.
unsigned long long ZR_LayerGerEnhance::pickFood(unsigned long long targetID, unsigned short typeID)
{
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    GerData* stored = m_costGerID ? gers->getGerDataByUID(m_costGerID) : nullptr;
    if (stored && stored->getGerTypeID() == typeID && stored->getGerID() != targetID)
        return m_costGerID;
    CCArray* owned = gers->getGerDataArray();
    ZR_TeamData* team = ZR_TeamData::getInstance();
    GerData* kept = nullptr;
    for (unsigned int i = 0; owned && i < owned->count(); ++i)
    {
        GerData* ger = dynamic_cast<GerData*>(owned->objectAtIndex(i));
        if (!ger || ger->getGerTypeID() != typeID || ger->getGerID() == targetID || team->checkInTeam(ger))
            continue;
        // The strict comparison lets the first of equals win: among qualities 3, 1 and 1 the
        // second entry is taken.
        if (!kept || ger->getGerQuallity() < kept->getGerQuallity())
            kept = ger;
        // kept cannot be null here, since unfit entries have already moved on to the next round.
        // Nothing ranks below 0, so the search can end.
        if (kept->getGerQuallity() == 0)
            break;
    }
    return kept ? kept->getGerID() : 0;
}

// Rebuilds the whole screen from the two ids. It can run at any time after the layout is bound,
// and it also refreshes m_costGerID, m_cost and m_bCoinShort, which the commit handler relies on.
void ZR_LayerGerEnhance::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (m_gerID == 0)
    {
        showNoTarget();
        return;
    }
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    GerData* ger = gers->getGerDataByUID(m_gerID);
    if (!ger)
    {
        // The target is no longer owned. The id has to be cleared before asking for a redraw, so
        // that the next pass takes the empty branch above and does not end up here again.
        m_gerID = 0;
        dirty();
        return;
    }
    GerTemplete* templ = gers->getGerTempleteByID(ger->getGerTypeID());
    // Without a template the star and the base values count as 0, and the redraw carries on.
    const unsigned char star = templ ? templ->getGerStar() : 0;
    const unsigned short quality = ger->getGerQuallity();
    const unsigned short level = ger->getGerLevel();
    const int baseAttack = templ ? (int)templ->getGerAttack() : 0;
    const int baseHp = templ ? (int)templ->getGerHpMax() : 0;

    View::showName(m_pGerName, ger->getGerTypeID(), quality, star);
    if (m_pButtonCommit)
        m_pButtonCommit->setEnabled(true);
    if (m_pButtonChange)
        m_pButtonChange->setEnabled(true);
    View::showStars(m_pStar, star, quality);
    // A general below four stars with no ascension entry therefore keeps the rank panel at quality
    // 9.
    const bool godOffered = templ && View::costEntry(templ->getRankGodID()) != nullptr;
    View::showPanel(View::panelFor(star, quality, godOffered), m_pNodeRank, m_pNodeRankMaxTip, m_pNodeGod,
                    m_pNodeSaint);
    View::showCard(m_pCard, m_gerID);
    View::showBar(m_pExpBar, m_nBarStep, quality);

    // The pick is stored, not just shown, so that commit sends the very food the player sees.
    m_costGerID = pickFood(m_gerID, ger->getGerTypeID());
    GerData* food = m_costGerID ? gers->getGerDataByUID(m_costGerID) : nullptr;
    if (m_pCostIcon)
    {
        // Every redraw adds a fresh icon, so the old one has to go first or they would pile up.
        m_pCostIcon->removeAllChildrenWithCleanup(true);
        m_pCostIcon->setVisible(true);
    }
    // a is the coin of the target's present quality, b that of the resulting quality and f that of
    // the food. The rows are treated as running totals, so the price is what b exceeds the others
    // by.
    long long a = 0, b = 0, f = 0;
    const bool hasA = coinOf(star, quality, &a);
    long long cost = 0;
    if (!food)
    {
        // With no food at hand the screen previews the use of a quality 0 card: covered icon, red
        // name, one quality higher and an unchanged level.
        View::show(nodeCover, true);
        if (m_pCostIcon)
            if (ZR_NodeGer* icon = ZR_NodeGer::create(ger->getGerTypeID(), 0, 0))
                m_pCostIcon->addChild(icon);
        View::setText(m_pTextCostName, gers->getGerRealName(ger->getGerTypeID(), 0));
        if (m_pTextCostName)
            m_pTextCostName->setColor(ccRED);
        unsigned short next = quality + 1 > kTopQuality ? kTopQuality : (unsigned short)(quality + 1);
        View::setText(m_pTextLevel, change("等级：", level, level));
        View::setText(m_pTextAttack, change("攻击：", ZR_GerManager::calGerAttack(baseAttack, level, quality),
                                            ZR_GerManager::calGerAttack(baseAttack, level, next)));
        View::setText(m_pTextLife, change("生命：", ZR_GerManager::calGerHP(baseHp, level, quality),
                                          ZR_GerManager::calGerHP(baseHp, level, next)));
        const bool hasB = coinOf(star, next > kTopCostQuality ? kTopCostQuality : next, &b);
        // Charges the difference between the two rows. If the present quality has no row, the full
        // b is charged, and without a row for the result the price is 0. From 19, b is read from
        // row 19 as well, so the price is 0.
        cost = hasA && hasB ? b - a : (hasB ? b : 0);
    }
    else
    {
        View::show(nodeCover, false);
        if (m_pCostIcon)
            if (ZR_NodeGer* icon = ZR_NodeGer::create(m_costGerID))
                m_pCostIcon->addChild(icon);
        View::setText(m_pTextCostName, gers->getGerRealName(food->getGerTypeID(), food->getGerQuallity()));
        if (m_pTextCostName)
            m_pTextCostName->setColor(ccWHITE);
        // The food's quality adds to the target's, plus one for the rank-up itself: 3 with a food
        // of 2 gives 6, while 15 with a food of 8 gives 24 and is capped at 20.
        unsigned int sum = (unsigned int)quality + food->getGerQuallity() + 1;
        unsigned short next = sum > kTopQuality ? kTopQuality : (unsigned short)sum;
        // The food's experience is added to the target's, so the level can rise as well, and the
        // attack and life previews use this new level.
        unsigned short nextLevel = gers->calLevelByExp(ger->getGerExp() + food->getGerExp());
        View::setText(m_pTextLevel, change("等级:", level, nextLevel));
        View::setText(m_pTextAttack, change("攻击:", ZR_GerManager::calGerAttack(baseAttack, level, quality),
                                            ZR_GerManager::calGerAttack(baseAttack, nextLevel, next)));
        View::setText(m_pTextLife, change("生命:", ZR_GerManager::calGerHP(baseHp, level, quality),
                                          ZR_GerManager::calGerHP(baseHp, nextLevel, next)));
        GerTemplete* foodTempl = gers->getGerTempleteByID(food->getGerTypeID());
        const bool hasF = foodTempl && coinOf(foodTempl->getGerStar(), food->getGerQuallity(), &f);
        const bool hasB = coinOf(star, next > kTopCostQuality ? kTopCostQuality : next, &b);
        // What both generals are already worth is taken off: a = 1000, f = 500 and b = 4000 cost
        // 2500. If a + f exceeds b, the price is 0. When any row is missing, the full b is
        // charged, or 0 if b itself is missing.
        if (hasA && hasF && hasB)
            cost = a + f <= b ? b - a - f : 0;
        else
            cost = hasB ? b : 0;
    }
    // A table whose coins fall with the quality asks for nothing rather than a negative price.
    m_cost = cost > 0 ? cost : 0;
    char text[64];
    std::snprintf(text, sizeof(text), "银两:%llu", (unsigned long long)m_cost);
    View::setText(m_pTextCostCoin, text);
    // The coin goes through unsigned 32-bit first, so an amount above 2147483647 held in a signed
    // int is not widened as a negative number. Holding exactly the price is enough.
    m_bCoinShort = (unsigned long long)(unsigned int)ZR_RoleData::getInstance()->getCoin() < (unsigned long long)m_cost;
    if (m_pTextCostCoin)
    {
        m_pTextCostCoin->setColor(m_bCoinShort ? ccRED : ccWHITE);
        m_pTextCostCoin->setVisible(true);
    }
}

// ---- taps -----------------------------------------------------------------------

void ZR_LayerGerEnhance::onChangeGerClicked(CCObject*)
{
    // The list is pushed on top and this screen stays; the choice comes back through resetGerID.
    if (ZR_NodeGerList* list = ZR_NodeGerList::create(ZR_NodeGerList::kLayerEnhanceTarget))
        pushLayer(list, true);
}

void ZR_LayerGerEnhance::onChangeCostClicked(CCObject*, unsigned int)
{
    // The list needs the target's type to filter by and its id to tell it apart, so without a
    // target the tap does nothing.
    GerData* ger = ZR_GerManager::getInstance()->getGerDataByUID(m_gerID);
    if (!ger)
        return;
    if (ZR_NodeGerList* list = ZR_NodeGerList::create(ZR_NodeGerList::kLayerEnhanceFood, ger->getGerTypeID(), m_gerID))
        pushLayer(list, true);
}

void ZR_LayerGerEnhance::onCloseClicked(CCObject*, unsigned int)
{
    // Climbs from this layer to the root to find out whether it is hosted by the equipment screen,
    // which needs a different popLayer argument from every other host.
    for (CCNode* node = this; node; node = node->getParent())
        if (dynamic_cast<ZR_LayerGerEquipment*>(node))
        {
            popLayer(false);
            return;
        }
    popLayer(true);
}

// Checks run in a fixed order and the first that fails decides the message: missing target, top
// quality, missing food, too little silver. The ids are looked up again because either general may
// have gone since the last redraw, whereas the coin test uses that redraw's flag.
void ZR_LayerGerEnhance::onCommitClicked(CCObject*, unsigned int)
{
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    GerData* ger = gers->getGerDataByUID(m_gerID);
    if (!ger)
        return;
    ZR_Message* dialogs = ZR_Message::sharedZR_Message();
    if (ger->getGerQuallity() >= kTopQuality)
    {
        dialogs->showMessage("已经达到最大品阶.");
        return;
    }
    if (!m_costGerID || !gers->getGerDataByUID(m_costGerID))
    {
        dialogs->showMessage("进阶需要吞噬一张相同的武将卡。");
        return;
    }
    if (m_bCoinShort)
    {
        dialogs->showMessage("进阶需要消耗的银两不足。");
        return;
    }
    dialogs->showMessage("", kWaitSeconds);
    // Only sends the request. The screen changes when the reply reaches onServerMsgRecv.
    gers->cs_ger_up_rank(m_gerID, m_costGerID);
}

void ZR_LayerGerEnhance::onGodClicked(CCObject*, unsigned int)
{
    // Hands the same general to the ascension screen, which takes this screen's place. If that
    // screen cannot be built, this one stays.
    ZR_LayerGerEnhanceSpecial* screen = ZR_LayerGerEnhanceSpecial::create(m_gerID);
    if (screen)
        replaceLayer(screen, false);
}

// Both ascensions share one screen, which picks the god or saint cost from the general's quality.
void ZR_LayerGerEnhance::onSaintClicked(CCObject* sender, unsigned int event)
{
    onGodClicked(sender, event);
}

// ---- reply ----------------------------------------------------------------------

void ZR_LayerGerEnhance::onServerMsgRecv(CCNode*, void* data)
{
    // The id is set by zr_replyBody and checked again here, so that a body of another message is
    // not parsed as a rank-up.
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (buffer && id == kRankUpReply)
        sc_ger_up_rank(buffer);
}

// The first byte is the result and 1 is the only value acted upon. An unreadable or different
// result leaves the screen as it was.
void ZR_LayerGerEnhance::sc_ger_up_rank(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result) || result != 1)
        return;
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    // The redraw reads the general's new values, and pickFood looks for another food if the stored
    // one is no longer owned.
    dirty();
    if (m_pAnimationManager)
    {
        // The callback is set before the sequence starts so that its end cannot be missed. The
        // sequence name has to match a timeline in the layout.
        m_pAnimationManager->setAnimationCompletedCallback(this, callfunc_selector(ZR_LayerGerEnhance::onAnimation));
        m_pAnimationManager->runAnimationsForSequenceNamed("rankup");
    }
    View::show(m_pEffect, true);
    View::show(m_pEffect1, true);
}

// Detaches itself first, so that the end of any other sequence does not land here, then hides what
// sc_ger_up_rank showed.
void ZR_LayerGerEnhance::onAnimation()
{
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    View::show(m_pEffect, false);
    View::show(m_pEffect1, false);
}
