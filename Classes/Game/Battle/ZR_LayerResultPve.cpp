/*
 * Shows the outcome of a fight against the computer: experience, coins, drops and stars, and on a
 * win the level-ups it brought. init reads the main layout, whose nodes are bound through
 * onAssignCCBMemberVariable, and then fills them; the level-up panels and the stars are further
 * layouts bound to the same window. The panels come one at a time: the role panel, then the
 * general panel, then the final result node. The two panel pointers hold that state, since a panel
 * is nulled when it is closed. Leaving the battle scene is guarded by m_bLeaving.
 */
#include "ZR_LayerResultPve.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "CCBReader/CCBAnimationManager.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/General/GerData.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Login/ZR_SceneRegist.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Role/ZR_TitleManager.h"
#include "Game/Role/ZR_TitleTemplete.h"
#include "Game/Startup/ZR_LayerWeiboShare.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_Message.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"
#include "SinaWeibo/WeiboManager.h"
#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "ZR_NetStructFight.h"
#include "ZR_SceneGame.h"
#include "ZR_BattleBind.h"
#include "ZR_DropSlot.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_result_pve.ccbi";
const char* const kGerPanelLayout = "ccbfiles/gui_result_gerlvup.ccbi";
const char* const kRolePanelShareLayout = "ccbfiles/gui_result_rolelvup.ccbi";
const char* const kRolePanelPlainLayout = "ccbfiles_2/gui_result_rolelvup.ccbi";
const char* const kStarLayout = "ccbfiles/obj_result_star.ccbi";
// A drop's name keeps clear of the next slot's (slots stand 55 points apart).
const float kDropNameWidth = 51;
// Role level from which the sharing layout may be used and a guest is asked to register.
const int kShareLevel = 10;
const int kRegisterMode = 105;
// Reward entries number these places 1 to 6, while the team is indexed 0 to 5.
const int kLineupPlaces = 6;

using zr_battle::bindMember;

// Binds `name` when it is `prefix` followed by one digit first..first+count-1.
template <typename T>
bool bindIndexed(const char* prefix, int first, int count, const char* name, CCNode* node, T** members)
{
    for (int i = 0; i < count; ++i)
    {
        char wanted[32];
        // With prefix "item" and first 1, i = 0 builds "item1" and fills members[0]. Whole names
        // are compared, so "itemname1" isn't taken for an "item" node.
        snprintf(wanted, sizeof(wanted), "%s%d", prefix, first + i);
        if (bindMember(wanted, name, node, members[i]))
            return true;
    }
    return false;
}

// The plus sign is part of the format, so a value of 0 shows as "+0", which is what a lost fight
// shows for coins.
void setSigned(CCLabelTTF* label, long long value)
{
    if (!label)
        return;
    char text[32];
    snprintf(text, sizeof(text), "+%lld", value);
    label->setString(text);
}

void setNumber(CCLabelTTF* label, long long value)
{
    if (!label)
        return;
    char text[32];
    snprintf(text, sizeof(text), "%lld", value);
    label->setString(text);
}

void setShown(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

ZR_SDKPlatform* platform()
{
    return ZR_SDKFactory::getInstance()->getSDKPlatform();
}

}  // namespace

// The bound pointers must start null: bindMember releases the old value when it stores a new one,
// and the destructor releases whatever is there, including members no layout ever named.
ZR_LayerResultPve::ZR_LayerResultPve()
    : text_exp(nullptr)
    , text_ger_exp(nullptr)
    , text_coin(nullptr)
    , star(nullptr)
    , m_pNodeFinalResult(nullptr)
    , m_pNodeTip(nullptr)
    , m_pAdvenTureTip(nullptr)
    , m_pLabelAdventure(nullptr)
    , m_pPreLevel(nullptr)
    , m_pNowLevel(nullptr)
    , m_pPreEngery(nullptr)
    , m_pNextEngery(nullptr)
    , m_pPreDistime(nullptr)
    , m_pNowDistime(nullptr)
    , m_pNodeLimit(nullptr)
    , m_pPreLimitGer(nullptr)
    , m_pLimitGer(nullptr)
    , m_pNodeTitle(nullptr)
    , m_pTitleDetail(nullptr)
    , m_pTitleNeed(nullptr)
    , m_pGerLevelUpPanel(nullptr)
    , m_pRoleLevelUpPanel(nullptr)
    , m_pAnimation(nullptr)
    , m_pStarAnimation(nullptr)
    , m_bLeaving(false)
    , m_bWin(false)
{
    for (int i = 0; i < kDropSlots; ++i)
    {
        item[i] = nullptr;
        itemname[i] = nullptr;
    }
    for (int i = 0; i < kGerRows; ++i)
    {
        m_pNode[i] = nullptr;
        m_pGerName[i] = nullptr;
        text_expPre[i] = nullptr;
        text_expNow[i] = nullptr;
    }
}

// Gives back the references taken by bindMember and the two animation managers. The level-up
// panels aren't released here: the window holds them as children and the members are plain
// pointers to them.
ZR_LayerResultPve::~ZR_LayerResultPve()
{
    for (int i = 0; i < kDropSlots; ++i)
    {
        CC_SAFE_RELEASE(item[i]);
        CC_SAFE_RELEASE(itemname[i]);
    }
    for (int i = 0; i < kGerRows; ++i)
    {
        CC_SAFE_RELEASE(m_pNode[i]);
        CC_SAFE_RELEASE(m_pGerName[i]);
        CC_SAFE_RELEASE(text_expPre[i]);
        CC_SAFE_RELEASE(text_expNow[i]);
    }
    CC_SAFE_RELEASE(text_exp);
    CC_SAFE_RELEASE(text_ger_exp);
    CC_SAFE_RELEASE(text_coin);
    CC_SAFE_RELEASE(star);
    CC_SAFE_RELEASE(m_pNodeFinalResult);
    CC_SAFE_RELEASE(m_pNodeTip);
    CC_SAFE_RELEASE(m_pAdvenTureTip);
    CC_SAFE_RELEASE(m_pLabelAdventure);
    CC_SAFE_RELEASE(m_pPreLevel);
    CC_SAFE_RELEASE(m_pNowLevel);
    CC_SAFE_RELEASE(m_pPreEngery);
    CC_SAFE_RELEASE(m_pNextEngery);
    CC_SAFE_RELEASE(m_pPreDistime);
    CC_SAFE_RELEASE(m_pNowDistime);
    CC_SAFE_RELEASE(m_pNodeLimit);
    CC_SAFE_RELEASE(m_pPreLimitGer);
    CC_SAFE_RELEASE(m_pLimitGer);
    CC_SAFE_RELEASE(m_pNodeTitle);
    CC_SAFE_RELEASE(m_pTitleDetail);
    CC_SAFE_RELEASE(m_pTitleNeed);
    CC_SAFE_RELEASE(m_pAnimation);
    // Cleared before the release, so that a manager kept alive elsewhere can't call into a
    // destroyed window.
    if (m_pStarAnimation)
        m_pStarAnimation->setAnimationCompletedCallback(nullptr, nullptr);
    CC_SAFE_RELEASE(m_pStarAnimation);
}

ZR_LayerResultPve* ZR_LayerResultPve::create(sc_fight* fight, p_reward* reward)
{
    ZR_LayerResultPve* window = new ZR_LayerResultPve();
    if (window->init(fight, reward))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerResultPve::init(sc_fight* fight, p_reward* reward)
{
    if (!CCLayer::init())
        return false;
    // The main layout's nodes are bound during this call, so nothing that uses them may come
    // before it. The animation reference it returns is kept until the destructor.
    CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimation);
    if (!root)
        return false;
    addChild(root);
    setShown(m_pNodeTip, false);
    // A null fight counts as a loss, as does a result other than 1.
    m_bWin = fight && fight->result == 1;
    if (m_pAnimation && m_pAnimation->getSequenceId(m_bWin ? "win" : "lose") != -1)
        m_pAnimation->runAnimationsForSequenceNamed(m_bWin ? "win" : "lose");

    // A missing reward is read as a default-built one, so the code below needs no null checks
    // apart from the one write to the caller's struct.
    const p_reward empty = p_reward();
    const p_reward& r = reward ? *reward : empty;
    ZR_RoleData* role = ZR_RoleData::getInstance();
    if (m_bWin)
    {
        fillGerPanel(r);
        fillRolePanel(r);
        if (r.score > 0)
            playStars(r.score);
    }
    else
    {
        // Changes the caller's reward, not a copy: whoever reads it after a lost fight finds no
        // coins in it.
        if (reward)
            reward->coin = 0;
        // A negative best score hides the tip; 0 or more shows it.
        setShown(m_pNodeTip, r.bestScoreBefore >= 0);
        // Below the level at which adventures open, the hint pointing to them is left out.
        if (role->getLevel() < role->getRoleAdventureLimit())
        {
            setShown(m_pAdvenTureTip, false);
            setShown(m_pLabelAdventure, false);
        }
    }
    setSigned(text_exp, r.roleExp);
    // Takes the gain of the first entry in the list; an empty list shows "+0".
    setSigned(text_ger_exp, r.gerExpList ? r.gerExpList->addExp : 0);
    setSigned(text_coin, m_bWin ? r.coin : 0);
    fillDrops(r);

    // Sets the starting point of the panel chain. With no panel the final result shows at once;
    // with just the general panel it waits until that one is closed; with a role panel both the
    // final result and the general panel stay hidden until showNextPanel.
    setShown(m_pNodeFinalResult, false);
    if (!m_pRoleLevelUpPanel)
        setShown(m_pNodeFinalResult, !m_pGerLevelUpPanel);
    else if (m_pGerLevelUpPanel)
        m_pGerLevelUpPanel->setVisible(false);
    return true;
}

// Gives a row to each general that gained a level. row moves on only when one is filled, so
// skipped entries leave no gaps, and level-ups beyond kGerRows aren't shown.
void ZR_LayerResultPve::fillGerPanel(const p_reward& reward)
{
    ZR_TeamData* team = ZR_TeamData::getInstance();
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    int row = 0;
    for (const p_ger_exp* entry = reward.gerExpList; entry && row < kGerRows; entry = entry->next)
    {
        if (entry->isLevelUp != 1)
            continue;
        // Loaded at the first level-up found, so a fight without one has no panel and the chain
        // passes it by. Reading the layout binds the row nodes, which are hidden here until they
        // are filled. If it can't be read the pointer stays null, which has the same effect as no
        // level-up.
        if (!m_pGerLevelUpPanel)
        {
            m_pGerLevelUpPanel = zr_window::readLayout(kGerPanelLayout, this);
            if (!m_pGerLevelUpPanel)
                return;
            addChild(m_pGerLevelUpPanel);
            for (int i = 0; i < kGerRows; ++i)
                setShown(m_pNode[i], false);
        }
        // A position outside 1-6 or an empty place fills no row.
        TeamDataStruct* member =
            entry->pos >= 1 && entry->pos <= kLineupPlaces ? team->getTeamMemberByIndex(entry->pos - 1) : nullptr;
        GerData* ger = member ? member->ger : nullptr;
        if (!ger)
            continue;
        if (m_pGerName[row])
            m_pGerName[row]->setString(gers->getGerRealName(ger->getGerID()).c_str());
        const unsigned long long exp = ger->getGerExp();
        // The team data already includes the gain, so the old level is worked out backwards: 500
        // now with 120 gained gives the level for 380. The test keeps the unsigned subtraction
        // from wrapping when the gain is larger than the total.
        const unsigned long long before = exp > entry->addExp ? exp - entry->addExp : 0;
        setNumber(text_expPre[row], gers->calLevelByExp(before));
        setNumber(text_expNow[row], ger->getGerLevel());
        setShown(m_pNode[row], true);
        ++row;
    }
}

// Needs role data that is already updated, because the reward holds the values from before the
// fight and the role the ones after it. Going from level 9 to 10 opens the panel; an equal level
// or an expBefore of -1 doesn't, and m_pRoleLevelUpPanel then stays null.
void ZR_LayerResultPve::fillRolePanel(const p_reward& reward)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    if (!((int)reward.levelBefore < (int)role->getLevel() && reward.expBefore != -1))
        return;
    // Both conditions are needed for the layout with sharing; a platform without it, or a role
    // below level 10, gets the plain one.
    const bool share = platform()->hasShare() && role->getLevel() >= kShareLevel;
    m_pRoleLevelUpPanel = zr_window::readLayout(share ? kRolePanelShareLayout : kRolePanelPlainLayout, this);
    if (!m_pRoleLevelUpPanel)
        return;
    addChild(m_pRoleLevelUpPanel);
    setNumber(m_pPreLevel, reward.levelBefore);
    setNumber(m_pNowLevel, role->getLevel());
    setNumber(m_pPreEngery, reward.energyBefore);
    setNumber(m_pPreDistime, reward.discoveryBefore);
    setNumber(m_pNowDistime, role->getDiscoveryTimes());
    setNumber(m_pNextEngery, role->getEnergy());

    // Hidden first and shown again only if the number of generals allowed differs between the old
    // and the new level.
    setShown(m_pNodeLimit, false);
    const int limitBefore = ZR_TeamData::getLimitGerByLevel(reward.levelBefore);
    const int limitNow = ZR_TeamData::getInstance()->getLimitGer();
    if (limitBefore != limitNow)
    {
        setShown(m_pNodeLimit, true);
        setNumber(m_pPreLimitGer, limitBefore);
        setNumber(m_pLimitGer, limitNow);
    }

    setShown(m_pNodeTitle, false);
    ZR_TitleTemplete* title = ZR_TitleManager::getInstance()->getTitleByID(role->getTitle());
    if (title && (int)role->getLevel() <= title->getLeveLNeed())
    {
        setShown(m_pNodeTitle, true);
        if (m_pTitleDetail)
            m_pTitleDetail->setString(ZR_Format::fill("已经达到升级到[王(lv.%d)]的等级需求", {title->getLeveLNeed()}).c_str());
        if (m_pTitleNeed)
            m_pTitleNeed->setString(ZR_Format::fill("需要争霸排名达到：%d以上", {title->getRankNeed()}).c_str());
    }
}

// Drop and slot advance together, so a slot whose nodes the layout lacks still uses up its drop.
// Drops beyond kDropSlots aren't shown, and slots beyond the list keep what the layout gave them.
void ZR_LayerResultPve::fillDrops(const p_reward& reward)
{
    int slot = 0;
    for (const p_drop* drop = reward.dropList; drop && slot < kDropSlots; drop = drop->next, ++slot)
        zr_battle::fillDropSlot(*drop, item[slot], itemname[slot], kDropNameWidth);
}

// Adds the star layout under star and runs the sequence named after the score, such as "star3" for
// 3. If that sequence is missing no callback is set, and the panels stay as init arranged them.
void ZR_LayerResultPve::playStars(unsigned char score)
{
    CCBAnimationManager* animation = nullptr;
    CCNode* node = zr_window::readLayout(kStarLayout, this, &animation);
    if (!node)
        return;
    if (star)
        star->addChild(node);
    char sequence[16];
    snprintf(sequence, sizeof(sequence), "star%d", (int)score);
    if (!animation || animation->getSequenceId(sequence) == -1)
    {
        CC_SAFE_RELEASE(animation);
        return;
    }
    // The reference from readLayout passes to the member, so it isn't released here but in the
    // destructor.
    m_pStarAnimation = animation;
    m_pStarAnimation->setAnimationCompletedCallback(this, callfunc_selector(ZR_LayerResultPve::onStarOver));
    m_pStarAnimation->runAnimationsForSequenceNamed(sequence);
}

// Clearing the callback makes it fire once and drops the hold it has on the window. The player may
// have closed the role panel while the stars were playing; its pointer is then null and the chain
// goes on with what is left.
void ZR_LayerResultPve::onStarOver()
{
    if (m_pStarAnimation)
        m_pStarAnimation->setAnimationCompletedCallback(nullptr, nullptr);
    if (m_pRoleLevelUpPanel)
        m_pRoleLevelUpPanel->setVisible(true);
    else
        showNextPanel();
}

// Changes visibility and no pointers, so calling it again has no further effect. The buttons, the
// end of the stars and onResetWnd can all reach it for the same step.
void ZR_LayerResultPve::showNextPanel()
{
    if (m_pGerLevelUpPanel)
        m_pGerLevelUpPanel->setVisible(true);
    else
        setShown(m_pNodeFinalResult, true);
}

// The pointer belongs to the label: copy the text if it must outlast the label or its next
// setString. A label the layout didn't bind gives an empty string, as in the two getters below.
const char* ZR_LayerResultPve::getExpText() const
{
    return text_exp ? text_exp->getString() : "";
}

const char* ZR_LayerResultPve::getGerExpText() const
{
    return text_ger_exp ? text_ger_exp->getString() : "";
}

const char* ZR_LayerResultPve::getCoinText() const
{
    return text_coin ? text_coin->getString() : "";
}

void ZR_LayerResultPve::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // A role panel still open keeps the general panel behind it.
    if (m_pRoleLevelUpPanel)
        m_pRoleLevelUpPanel->setVisible(true);
    else
        showNextPanel();
}

void ZR_LayerResultPve::onExit()
{
    // The completion callback retains the window; a sequence cut short would keep it forever.
    if (m_pStarAnimation)
        m_pStarAnimation->setAnimationCompletedCallback(nullptr, nullptr);
    ZR_LayerWindow::onExit();
}

// Login state 1 on a platform with guest accounts is enough. Otherwise the server list's flag
// decides, also when the platform has guest accounts but reports another state.
bool ZR_LayerResultPve::isGuest()
{
    ZR_SDKPlatform* sdk = platform();
    if (sdk->hasGuestAccount() && sdk->getCurrentLoginState() == 1)
        return true;
    return ZR_ServerList::getInstance()->getIsGuest();
}

void ZR_LayerResultPve::closeRolePanel()
{
    if (!m_pRoleLevelUpPanel)
        return;
    CCNode* panel = m_pRoleLevelUpPanel;
    // Nulled before removal, so a second call returns at the top. The labels bound from the panel
    // stay retained by their members until the destructor.
    m_pRoleLevelUpPanel = nullptr;
    // The tapped button is still in its touch handling: keep it to the end of the frame.
    panel->retain();
    panel->autorelease();
    panel->removeFromParentAndCleanup(true);
}

// A repeated tap finds the pointer null and does nothing. The panel is closed before the prompt,
// so either answer only has to move the chain on. A guest at level 12 is asked to register; one at
// level 9 goes straight to the next panel.
void ZR_LayerResultPve::onConfirmClicked(CCObject*, unsigned int)
{
    if (!m_pRoleLevelUpPanel)
        return;
    closeRolePanel();
    if (ZR_RoleData::getInstance()->getLevel() >= kShareLevel && isGuest())
    {
        ZR_Message::sharedZR_Message()->showMessage("注册提示", "主公，注册正式帐号", "注册", "取消", this,
                                                   menu_selector(ZR_LayerResultPve::goRegister),
                                                   menu_selector(ZR_LayerResultPve::goNextPanel));
        return;
    }
    showNextPanel();
}

void ZR_LayerResultPve::goNextPanel(CCObject*)
{
    showNextPanel();
}

void ZR_LayerResultPve::goRegister(CCObject*)
{
    // The window moves on first, so it already shows the next step when the player comes back from
    // registering.
    showNextPanel();
    // A platform with guest accounts has its own registration; the game's screen is pushed just
    // for the others.
    if (platform()->hasGuestAccount())
    {
        platform()->goRegist();
        return;
    }
    if (ZR_SceneRegist* regist = ZR_SceneRegist::create(kRegisterMode))
        pushLayer(regist, false);
}

// The prompt's cancel button leads to goShare, so a guest who declines to register can still
// share.
void ZR_LayerResultPve::onShareClick(CCObject*, unsigned int)
{
    if (!m_pRoleLevelUpPanel)
        return;
    if (ZR_RoleData::getInstance()->getLevel() >= kShareLevel && isGuest())
    {
        ZR_Message::sharedZR_Message()->showMessage("注册提示", "主公，注册正式帐号", "注册", "取消", this,
                                                   menu_selector(ZR_LayerResultPve::goRegister),
                                                   menu_selector(ZR_LayerResultPve::goShare));
        return;
    }
    goShare(nullptr);
}

// Closes the role panel itself, because onShareClick leaves it open. It serves both as the
// prompt's callback and as a direct call with a null sender, which it doesn't use.
void ZR_LayerResultPve::goShare(CCObject*)
{
    closeRolePanel();
    showNextPanel();
    ZR_LayerWeiboShare* share = ZR_LayerWeiboShare::create();
    if (!share)
        return;
    pushLayer(share, true);
    // Set after pushLayer, when the layer has its parent. cocos2d puts off reordering until the
    // next visit, so the children are sorted here to make the order hold at once.
    share->setZOrder(20);
    if (CCNode* parent = share->getParent())
        parent->sortAllChildren();

    WeiboManager* weibo = WeiboManager::getInstance();
    // Weibo type 2 selects service 1; every other type falls back to 0.
    const int service = weibo->getWeiboType() == 2 ? 1 : 0;
    ZR_RoleData* role = ZR_RoleData::getInstance();
    std::string text = ZR_Format::fill(weibo->getRandmessage(1, service), {role->getName(), (int)role->getLevel()});
    ZR_TeamData* team = ZR_TeamData::getInstance();
    // Empty places are skipped, and the comma goes before each name, so two generals A and B give
    // ",A,B" after the message and the closing words follow with their own comma.
    for (int i = 0; i < kLineupPlaces; ++i)
    {
        TeamDataStruct* member = team->getTeamMemberByIndex(i);
        if (!member || !member->ger)
            continue;
        text += ",";
        text += ZR_GerManager::getInstance()->getGerRealName(member->ger->getGerID());
    }
    text += ",是本主公的得力干将，谁来与我决一死战？";
    share->setString(text.c_str(), "");
}

// Ends the chain: after the general panel just the final result is left. As in closeRolePanel, the
// pointer is nulled first and the autorelease keeps the tapped button alive until its touch is
// done.
void ZR_LayerResultPve::onConfirmClicked2(CCObject*, unsigned int)
{
    if (!m_pGerLevelUpPanel)
        return;
    CCNode* panel = m_pGerLevelUpPanel;
    m_pGerLevelUpPanel = nullptr;
    panel->retain();
    panel->autorelease();
    panel->removeFromParentAndCleanup(true);
    setShown(m_pNodeFinalResult, true);
}

// Called for the main, star and level-up layouts alike, as all are read with this window as owner.
// A known name counts as handled even if its node has the wrong class; the member is then null,
// which is why the fill methods check before use.
bool ZR_LayerResultPve::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !name)
        return false;
    if (bindIndexed("item", 1, kDropSlots, name, pNode, item)
        || bindIndexed("itemname", 1, kDropSlots, name, pNode, itemname)
        || bindIndexed("m_pNode", 0, kGerRows, name, pNode, m_pNode)
        || bindIndexed("m_pGerName", 0, kGerRows, name, pNode, m_pGerName)
        || bindIndexed("text_expPre", 0, kGerRows, name, pNode, text_expPre)
        || bindIndexed("text_expNow", 0, kGerRows, name, pNode, text_expNow))
        return true;
    return bindMember("text_exp", name, pNode, text_exp) || bindMember("text_ger_exp", name, pNode, text_ger_exp)
           || bindMember("text_coin", name, pNode, text_coin) || bindMember("star", name, pNode, star)
           || bindMember("m_pNodeFinalResult", name, pNode, m_pNodeFinalResult)
           || bindMember("m_pNodeTip", name, pNode, m_pNodeTip)
           || bindMember("m_pAdvenTureTip", name, pNode, m_pAdvenTureTip)
           || bindMember("m_pLabelAdventure", name, pNode, m_pLabelAdventure)
           || bindMember("m_pPreLevel", name, pNode, m_pPreLevel) || bindMember("m_pNowLevel", name, pNode, m_pNowLevel)
           || bindMember("m_pPreEngery", name, pNode, m_pPreEngery)
           || bindMember("m_pNextEngery", name, pNode, m_pNextEngery)
           || bindMember("m_pPreDistime", name, pNode, m_pPreDistime)
           || bindMember("m_pNowDistime", name, pNode, m_pNowDistime)
           || bindMember("m_pNodeLimit", name, pNode, m_pNodeLimit)
           || bindMember("m_pPreLimitGer", name, pNode, m_pPreLimitGer)
           || bindMember("m_pLimitGer", name, pNode, m_pLimitGer)
           || bindMember("m_pNodeTitle", name, pNode, m_pNodeTitle)
           || bindMember("m_pTitleDetail", name, pNode, m_pTitleDetail)
           || bindMember("m_pTitleNeed", name, pNode, m_pTitleNeed);
}

// The macros compare target and name and return the handler on a match; null at the end means the
// name belongs to no button here.
SEL_MenuHandler ZR_LayerResultPve::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBackClick", ZR_LayerResultPve::onBackClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCallGerClick", ZR_LayerResultPve::onCallGerClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCallItemClick", ZR_LayerResultPve::onCallItemClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGerEntranceClick", ZR_LayerResultPve::onGerEntranceClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGerLevelUpClick", ZR_LayerResultPve::onGerLevelUpClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAdventureClick", ZR_LayerResultPve::onAdventureClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onEquiEntranceClick", ZR_LayerResultPve::onEquiEntranceClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerResultPve::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onConfirmClicked", ZR_LayerResultPve::onConfirmClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onShareClick", ZR_LayerResultPve::onShareClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onConfirmClicked2", ZR_LayerResultPve::onConfirmClicked2);
    return nullptr;
}

void ZR_LayerResultPve::onBackClick(CCObject*)
{
    // The flag is set only by a tap that leaves: with a panel still open
    // the tap does nothing and a later one can still leave.
    if (m_bLeaving || hasOpenPanel())
        return;
    m_bLeaving = true;
    ZR_SceneGame::leaveBattleScene(this);
}

void ZR_LayerResultPve::leaveTowards(int layer)
{
    if (m_bLeaving)
        return;
    // Shared with onBackClick, so whichever tap comes first decides. The target layer is stored
    // before the scene change, which may release the window.
    m_bLeaving = true;
    ZR_RoleData::getInstance()->setWillShowLayer((kSceneTipLayerType)layer);
    ZR_SceneGame::leaveBattleScene(this);
}

// In these handlers the constant decides where the player lands, not the handler's name:
// onCallItemClick asks for kSceneTipAllEvent and onGerLevelUpClick for kSceneTipIngotsShop.
void ZR_LayerResultPve::onCallGerClick(CCObject*) { leaveTowards(kSceneTipBoxShop); }
void ZR_LayerResultPve::onCallItemClick(CCObject*) { leaveTowards(kSceneTipAllEvent); }
void ZR_LayerResultPve::onGerEntranceClick(CCObject*) { leaveTowards(kSceneTipGerList); }
void ZR_LayerResultPve::onGerLevelUpClick(CCObject*) { leaveTowards(kSceneTipIngotsShop); }
void ZR_LayerResultPve::onAdventureClick(CCObject*) { leaveTowards(kSceneTipAdventure); }
void ZR_LayerResultPve::onEquiEntranceClick(CCObject*) { leaveTowards(kSceneTipEquipList); }
