/*
 * Runs the guild hub: it fills labels and badges from the guild data, and its buttons lead to the
 * other guild screens. Some buttons open a screen at once; others show a timed wait, send a
 * request and open the screen only when the matching reply reaches onServerMsgRecv. Part of the
 * replies are registered for the hub's whole life, the rest by waitFor when a click needs them.
 * The guild war has its own small state in m_nWarPending, as its replies are registered all the
 * time. onResetWnd does the full refresh and closes the hub for a role without a guild.
 */
#include "ZR_LayerGuildMain.h"

#include "Game/Window/ZR_LabelFit.h"

#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Guild/ZR_FamilyFight_Ranker.h"
#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_LayerCoalitionScience.h"
#include "Game/Guild/ZR_LayerGuidRankList.h"
#include "Game/Guild/ZR_LayerUnionSecretShop.h"
#include "Game/Guild/ZR_LayerGuildContribution.h"
#include "Game/Guild/ZR_LayerGuildDeclaration.h"
#include "Game/Guild/ZR_LayerGuildLog.h"
#include "Game/Guild/ZR_LayerGuildManager.h"
#include "Game/Guild/ZR_LayerGuildMember.h"
#include "Game/Guild/ZR_UnionScienceData.h"
#include "Game/Guild/ZR_UnionShopData.h"
#include "Game/Guild/ZR_LayerUnionStorage.h"
#include "Game/Guild/ZR_UnionStorageData.h"
#include "Game/GuildWar/ZR_LayerUnionBoss.h"
#include "Game/GuildWar/ZR_LayerUnionWar.h"
#include "Game/GuildWar/ZR_LayerUnionWarMain.h"
#include "Game/GuildWar/ZR_UnionBossData.h"
#include "Game/GuildWar/ZR_UnionWarDataManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Social/ZR_LayerChatList.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalitionlist_02.ccbi";

// Reply ids as zr_replyBody delivers them and as onServerMsgRecv switches on them. An id also has
// to stand in kHeard, or in kAsked and be passed to waitFor, before its case can run.
enum Reply : unsigned short
{
    kRoleInfoReply = 10102,
    kShopInfoReply = 10707,
    kShopBuyReply = 10709,
    kInfoReply = 13218,
    kKickReply = 13220,
    kLeaveReply = 13224,
    kStorageReply = 13258,
    kWalletReply = 13267,
    kWarInfoReply = 13502,
    kWarFighterReply = 13509,
    kWarResultReply = 13513,
    kRankReply = 13526,
    kTechReply = 14202,
    kBossReply = 14302,
};

// Registered from constructor to destructor, because these matter even when no button of the hub
// asked for them. The two follow-up war replies are here as well, which is why the war path can do
// without waitFor.
const unsigned short kHeard[] = {kKickReply, kLeaveReply, kWalletReply, kWarInfoReply,
                                 kWarFighterReply, kWarResultReply, kRoleInfoReply, kShopBuyReply};
// Registered by waitFor at the moment of a click. The destructor walks this list too, since the
// hub can go away while a reply is still awaited.
const unsigned short kAsked[] = {kInfoReply, kStorageReply, kRankReply, kTechReply, kBossReply, kShopInfoReply};
// Item whose owned count is shown in m_pMility.
const unsigned int kMilityItem = 21153;
const int kChatGuildChannel = 3;
const int kChatTag = 111;
const int kChatZ = 7;

// Does nothing for a null label. Label members stay null when the layout does not bind them, so
// callers need no test of their own.
void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

// Null nodes are skipped here for the same reason as in setText.
void show(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

// The level methods below take a result of 0 to mean that no such level exists.
int levelExperience(int level)
{
    return ZR_GuildDataManager::getInstance()->getGuildExperienceByLevel(level);
}

}  // namespace

// Bound members start as null, which setText, show and the release loop in the destructor all
// accept. HasShowDetail and the two counters need a defined start as well: m_nWarPending at 0
// means that no war reply is awaited.
ZR_LayerGuildMain::ZR_LayerGuildMain()
    : m_pWarningContributionText(nullptr)
    , m_pWarningContribution(nullptr)
    , m_pWarningStorage(nullptr)
    , m_pWarningStorageText(nullptr)
    , m_pWarningTechnology(nullptr)
    , m_pWarningTechnologyText(nullptr)
    , m_pWarningTranscriptText(nullptr)
    , m_pWarningTranscript(nullptr)
    , m_pWarningWar(nullptr)
    , m_pWarningWarText(nullptr)
    , m_pLabelTeamName(nullptr)
    , m_pLabelTeamRank(nullptr)
    , m_pLabelTeamWarGrade(nullptr)
    , m_pLabelCityGet(nullptr)
    , m_pLabelTeamLevel(nullptr)
    , m_pLabelTeamExperience(nullptr)
    , m_pLabelTeamMembers(nullptr)
    , m_pLabelTeamNotice(nullptr)
    , m_pChange(nullptr)
    , m_pWarningMember(nullptr)
    , m_pWarningMemberText(nullptr)
    , m_pWarningManager(nullptr)
    , m_pWarningManagerText(nullptr)
    , m_pMility(nullptr)
    , m_pRice(nullptr)
    , m_pCoalitionSecretBtn(nullptr)
    , m_pCoalitionScienceBtn(nullptr)
    , HasShowDetail(false)
    , m_nWarPending(0)
    , m_nShownRice(0)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kHeard)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerGuildMain::onServerMsgRecv), this);
}

ZR_LayerGuildMain::~ZR_LayerGuildMain()
{
    // The client may be gone at shutdown, so it is asked for only while alive. Both lists are
    // dropped, or a late reply could call into a deleted hub.
    if (SocketClient::isAlive())
    {
        SocketClient* client = SocketClient::getInstance();
        for (unsigned short id : kHeard)
            client->unregisterResponseObject(id, this);
        for (unsigned short id : kAsked)
            client->unregisterResponseObject(id, this);
    }
    // Lists the members bound in onAssignCCBMemberVariable. A newly bound member has to be added
    // here too, or its reference is never released.
    CCObject** members[] = {
        (CCObject**)&m_pWarningContributionText, (CCObject**)&m_pWarningContribution,
        (CCObject**)&m_pWarningStorage, (CCObject**)&m_pWarningStorageText, (CCObject**)&m_pWarningTechnology,
        (CCObject**)&m_pWarningTechnologyText, (CCObject**)&m_pWarningTranscriptText,
        (CCObject**)&m_pWarningTranscript, (CCObject**)&m_pWarningWar, (CCObject**)&m_pWarningWarText,
        (CCObject**)&m_pLabelTeamName, (CCObject**)&m_pLabelTeamRank, (CCObject**)&m_pLabelTeamWarGrade,
        (CCObject**)&m_pLabelCityGet, (CCObject**)&m_pLabelTeamLevel, (CCObject**)&m_pLabelTeamExperience,
        (CCObject**)&m_pLabelTeamMembers, (CCObject**)&m_pLabelTeamNotice, (CCObject**)&m_pChange,
        (CCObject**)&m_pWarningMember, (CCObject**)&m_pWarningMemberText, (CCObject**)&m_pWarningManager,
        (CCObject**)&m_pWarningManagerText, (CCObject**)&m_pMility, (CCObject**)&m_pRice,
        (CCObject**)&m_pCoalitionSecretBtn, (CCObject**)&m_pCoalitionScienceBtn};
    for (CCObject** member : members)
        CC_SAFE_RELEASE_NULL(*member);
}

ZR_LayerGuildMain* ZR_LayerGuildMain::create()
{
    ZR_LayerGuildMain* hub = new ZR_LayerGuildMain();
    if (hub->init())
    {
        hub->autorelease();
        return hub;
    }
    delete hub;
    return nullptr;
}

bool ZR_LayerGuildMain::init()
{
    if (!CCLayer::init())
        return false;
    // A layout that cannot be read does not make init fail; the members then stay null and the
    // refresh skips them.
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    onResetWnd();
    // Scheduled without an interval, so watchRice runs every frame.
    schedule(schedule_selector(ZR_LayerGuildMain::watchRice));
    return true;
}

// Stores the amount along with showing it, so that watchRice can tell when the label is out of
// date. The format takes a 64-bit value, which m_nShownRice has to match.
void ZR_LayerGuildMain::showRice()
{
    m_nShownRice = ZR_GuildDataManager::getInstance()->getRice();
    setText(m_pRice, ZR_Format::fill("%lld", {m_nShownRice}));
}

// Compares amounts each frame and rebuilds the text only on a change. This catches changes that
// reach the manager by a way other than the wallet reply.
void ZR_LayerGuildMain::watchRice(float)
{
    if (ZR_GuildDataManager::getInstance()->getRice() != m_nShownRice)
        showRice();
}

// A level is the top one when the next has no experience entry: if level 10 is the last, level 11
// yields 0 and isTopLevel(10) is true.
bool ZR_LayerGuildMain::isTopLevel(int level)
{
    return levelExperience(level + 1) == 0;
}

// Works out the two numbers of the experience label. Take entries of 1, 100 and 300 for levels 1
// to 3 and 0 beyond. Level 1 with contribution 40 gives 40/100, since a starting entry of 1 is not
// subtracted. Level 2 with 50 gives 50/200, from 300 - 100. Level 3 has no next entry and gives
// 200/200 whatever the contribution is.
void ZR_LayerGuildMain::experienceOfLevel(int level, unsigned int contribution, int* have, int* need)
{
    const int next = levelExperience(level + 1);
    const int here = levelExperience(level);
    if (next == 0)
    {
        // With no next step to measure against, the span of the last step serves as both numbers,
        // so the label reads as full.
        const int span = here - levelExperience(level - 1);
        *have = span;
        *need = span;
    }
    else if (here == 1)
    {
        *have = (int)contribution;
        *need = next;
    }
    else
    {
        *have = (int)contribution;
        *need = next - here;
    }
}

void ZR_LayerGuildMain::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // Tested before any label is touched, because the guild data below has a meaning only for a
    // member. A clan id of 0 or less counts as no guild.
    if (ZR_RoleData::getInstance()->getClan() <= 0)
    {
        popLayer(false);
        return;
    }
    ZR_GuildDataManager* data = ZR_GuildDataManager::getInstance();
    // All badges are hidden first and then shown again where a reason holds, so that a badge from
    // an earlier refresh cannot linger. Only the contribution and member badges are switched on in
    // this method.
    CCNode* badges[] = {m_pWarningContribution, m_pWarningStorage, m_pWarningTechnology, m_pWarningTranscript,
                        m_pWarningWar, m_pWarningMember, m_pWarningManager};
    for (CCNode* badge : badges)
        show(badge, false);
    if (data->getGuildCanContribution())
    {
        show(m_pWarningContribution, true);
        setText(m_pWarningContributionText, "1");
    }
    // The member badge adds two lists. Energy entries count for everyone, join requests only for a
    // role with a non-zero position: 2 energy entries and 3 requests show 5 to an officer and 2 to
    // a plain member. A null list counts as 0.
    unsigned int waiting = data->getGuildGetEnergyArray() ? data->getGuildGetEnergyArray()->count() : 0;
    if (data->getGuildOfficalPosition() != 0 && data->getGuildRequestArray())
        waiting += data->getGuildRequestArray()->count();
    if (waiting > 0)
    {
        show(m_pWarningMember, true);
        setText(m_pWarningMemberText, ZR_Format::fill("%d", {waiting}));
    }
    show(m_pChange, false);
    const int level = data->getGuildLevel();
    // The text is set before the fitting below, which works on the label as filled. The width
    // passed on is the parent's width less twice the label's x: a parent of 300 and an x of 20
    // give 260.
    setText(m_pLabelTeamName, data->getGuildName());
    // A long name keeps to the guild's panel: from its place to the panel's right edge.
    if (m_pLabelTeamName && m_pLabelTeamName->getParent())
        zr_window::fitLabelWidth(m_pLabelTeamName, m_pLabelTeamName->getParent()->getContentSize().width -
                                                       m_pLabelTeamName->getPositionX() * 2);
    setText(m_pLabelTeamWarGrade, ZR_Format::fill("%d", {(unsigned int)data->getGuildWarScore()}));
    // The top level shows a fixed word for "max level" instead of its number.
    setText(m_pLabelTeamLevel, isTopLevel(level) ? std::string("满级") : ZR_Format::fill("%d", {level}));
    int have = 0, need = 0;
    experienceOfLevel(level, data->getGuildContribution(), &have, &need);
    setText(m_pLabelTeamExperience, ZR_Format::fill("%d/%d", {have, need}));
    setText(m_pLabelCityGet, "无");
    setText(m_pLabelTeamMembers, ZR_Format::fill("%d/%d", {(int)data->getGuildMemberNumber(),
                                                           data->getGuildMembersByLevel(level)}));
    setText(m_pLabelTeamNotice, data->getGuildNotice());
    // Rank 0 means unranked and is shown as dashes.
    const unsigned int rank = data->getGuildWorldRank();
    setText(m_pLabelTeamRank, rank == 0 ? std::string("--") : ZR_Format::fill("%d", {rank}));
    // Needs both the permission flag and a non-zero position. onTeamChangeClicked tests the flag
    // again, as it may have changed by the time of the click.
    show(m_pChange, data->getGuildCanChangeNotice() && data->getGuildOfficalPosition() != 0);
    setText(m_pMility, ZR_Format::fill("%d", {ItemManager::getInstance()->getItemEntityCount(kMilityItem)}));
    showRice();
}

// Takes only members meant for this object. The names are matched as strings against the layout,
// so renaming a member here without the layout leaves it null. The first bind that answers true
// ends the chain, and the base class gets what remains.
bool ZR_LayerGuildMain::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "m_pWarningContributionText", pNode, m_pWarningContributionText) ||
           zr_window::bind(name, "m_pWarningContribution", pNode, m_pWarningContribution) ||
           zr_window::bind(name, "m_pWarningStorage", pNode, m_pWarningStorage) ||
           zr_window::bind(name, "m_pWarningStorageText", pNode, m_pWarningStorageText) ||
           zr_window::bind(name, "m_pWarningTechnology", pNode, m_pWarningTechnology) ||
           zr_window::bind(name, "m_pWarningTechnologyText", pNode, m_pWarningTechnologyText) ||
           zr_window::bind(name, "m_pWarningTranscriptText", pNode, m_pWarningTranscriptText) ||
           zr_window::bind(name, "m_pWarningTranscript", pNode, m_pWarningTranscript) ||
           zr_window::bind(name, "m_pWarningWar", pNode, m_pWarningWar) ||
           zr_window::bind(name, "m_pWarningWarText", pNode, m_pWarningWarText) ||
           zr_window::bind(name, "m_pLabelTeamName", pNode, m_pLabelTeamName) ||
           zr_window::bind(name, "m_pLabelTeamRank", pNode, m_pLabelTeamRank) ||
           zr_window::bind(name, "m_pLabelTeamWarGrade", pNode, m_pLabelTeamWarGrade) ||
           zr_window::bind(name, "m_pLabelCityGet", pNode, m_pLabelCityGet) ||
           zr_window::bind(name, "m_pLabelTeamLevel", pNode, m_pLabelTeamLevel) ||
           zr_window::bind(name, "m_pLabelTeamExperience", pNode, m_pLabelTeamExperience) ||
           zr_window::bind(name, "m_pLabelTeamMembers", pNode, m_pLabelTeamMembers) ||
           zr_window::bind(name, "m_pLabelTeamNotice", pNode, m_pLabelTeamNotice) ||
           zr_window::bind(name, "m_pChange", pNode, m_pChange) ||
           zr_window::bind(name, "m_pWarningMember", pNode, m_pWarningMember) ||
           zr_window::bind(name, "m_pWarningMemberText", pNode, m_pWarningMemberText) ||
           zr_window::bind(name, "m_pWarningManager", pNode, m_pWarningManager) ||
           zr_window::bind(name, "m_pWarningManagerText", pNode, m_pWarningManagerText) ||
           zr_window::bind(name, "m_pMility", pNode, m_pMility) || zr_window::bind(name, "m_pRice", pNode, m_pRice) ||
           zr_window::bind(name, "m_pCoalitionSecretBtn", pNode, m_pCoalitionSecretBtn) ||
           zr_window::bind(name, "m_pCoalitionScienceBtn", pNode, m_pCoalitionScienceBtn) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// Resolves handlers of menu items, which take just the sender. The strings must equal the selector
// names in the layout, odd spellings such as "onManagerlicked" included; an unknown name yields
// null.
SEL_MenuHandler ZR_LayerGuildMain::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onTeamChangeClicked", ZR_LayerGuildMain::onTeamChangeClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onManagerlicked", ZR_LayerGuildMain::onManagerlicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMemberlicked", ZR_LayerGuildMain::onMemberlicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onChatClicked", ZR_LayerGuildMain::onChatClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onRankClicked", ZR_LayerGuildMain::onRankClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onLogClicked", ZR_LayerGuildMain::onLogClicked);
    return nullptr;
}

// Resolves handlers of CCControl buttons, which also take an event. A handler has to be listed in
// the resolver that fits its signature, so moving a button between the two kinds means changing
// both.
SEL_CCControlHandler ZR_LayerGuildMain::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onContributionClicked", ZR_LayerGuildMain::onContributionClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onStorageClicked", ZR_LayerGuildMain::onStorageClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onTechnologyClicked", ZR_LayerGuildMain::onTechnologyClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onWarClicked", ZR_LayerGuildMain::onWarClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onTranscriptClicked", ZR_LayerGuildMain::onTranscriptClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSecretShopClicked", ZR_LayerGuildMain::onSecretShopClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCloseClick", ZR_LayerGuildMain::onCloseClick);
    return nullptr;
}

// Returns true when the role has no guild, which tells the caller to stop. It then asks whether to
// leave the guild screens, and agreeing runs out_guild on the data manager.
bool ZR_LayerGuildMain::showNotInGuild()
{
    if (ZR_RoleData::getInstance()->getClan() > 0)
        return false;
    ZR_Message::sharedZR_Message()->showMessage("", "你已经不在联盟，是否要退出联盟界面", "是", "否",
                                                ZR_GuildDataManager::getInstance(),
                                                menu_selector(ZR_GuildDataManager::out_guild), nullptr);
    return true;
}

// Accepts null so that callers can pass the result of a create() straight in; a screen that could
// not be made turns into the "not open" notice.
void ZR_LayerGuildMain::openInPlace(ZR_LayerWindow* window)
{
    if (window)
        pushLayer(window, true);
    else
        ZR_Message::showNotOpen();
}

// Starts a click's wait: registers the reply, then shows a message for the given seconds. Callers
// run it before sending the request, so that the handler is in place when the answer comes.
void ZR_LayerGuildMain::waitFor(unsigned short reply, float seconds)
{
    SocketClient::getInstance()->registerResponseObject(reply, callfuncND_selector(ZR_LayerGuildMain::onServerMsgRecv),
                                                        this);
    ZR_Message::sharedZR_Message()->showMessage("", seconds);
}

// Counterpart of waitFor. It removes all messages, not just the wait, so a notice for the player
// has to be shown after this call or it would vanish with the rest.
void ZR_LayerGuildMain::stopWaiting(unsigned short reply)
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(reply, this);
    ZR_Message::removeALLMessage();
}

void ZR_LayerGuildMain::onTeamChangeClicked(CCObject*)
{
    if (!ZR_GuildDataManager::getInstance()->getGuildCanChangeNotice())
    {
        ZR_Message::sharedZR_Message()->showMessage("你没有修改联盟简介的权限");
        return;
    }
    if (ZR_LayerGuildDeclaration* editor = ZR_LayerGuildDeclaration::create())
        pushLayer(editor, false);
}

void ZR_LayerGuildMain::onManagerlicked(CCObject*)
{
    if (showNotInGuild())
        return;
    if (ZR_LayerGuildManager* popup = ZR_LayerGuildManager::create())
        pushLayer(popup, false);
}

// Opens nothing itself: the member screen is created in onServerMsgRecv when kInfoReply arrives,
// so that it starts from fresh guild data.
void ZR_LayerGuildMain::onMemberlicked(CCObject*)
{
    if (showNotInGuild())
        return;
    waitFor(kInfoReply, 15.0f);
    ZR_GuildDataManager::getInstance()->cs_family_get_info();
}

void ZR_LayerGuildMain::onChatClicked(CCObject*)
{
    if (showNotInGuild())
        return;
    // The chat is added to the running scene instead of being pushed as a window, so it needs a
    // scene as well as a layer. Lacking either, the player gets the "not open" notice.
    ZR_LayerChatList* chat = ZR_LayerChatList::create(kChatGuildChannel);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!chat || !scene)
    {
        ZR_Message::showNotOpen();
        return;
    }
    // The tag lets other code find the chat through the scene's getChildByTag.
    chat->setTag(kChatTag);
    scene->addChild(chat, kChatZ);
}

void ZR_LayerGuildMain::onRankClicked(CCObject*)
{
    if (showNotInGuild())
        return;
    waitFor(kRankReply, 15.0f);
    ZR_GuildDataManager::getInstance()->cs_familyfight_rankerlist();
}

void ZR_LayerGuildMain::onLogClicked(CCObject*)
{
    if (ZR_LayerGuildLog* log = ZR_LayerGuildLog::create())
        pushLayer(log, false);
}

void ZR_LayerGuildMain::onContributionClicked(CCObject*, CCControlEvent)
{
    if (ZR_LayerGuildContribution* screen = ZR_LayerGuildContribution::create())
        pushLayer(screen, true);
}

void ZR_LayerGuildMain::onStorageClicked(CCObject*, CCControlEvent)
{
    waitFor(kStorageReply, 30.0f);
    ZR_UnionStorageData::getInstance()->cs_family_storage_info();
}

void ZR_LayerGuildMain::onTechnologyClicked(CCObject*, CCControlEvent)
{
    waitFor(kTechReply, 9.0f);
    ZR_UnionScienceData::getInstance()->cs_familytek_info();
}

// Shows its wait directly rather than through waitFor, because the war replies are already
// registered. Setting m_nWarPending before the request marks the next info reply as one this click
// asked for.
void ZR_LayerGuildMain::onWarClicked(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage("", 30.0f);
    m_nWarPending = kWarInfoReply;
    ZR_UnionWarDataManager::getInstance()->cs_family_fight_info();
}

// Reaching the limit counts as full: 50 items with a maximum of 50 is full, 49 is not.
bool ZR_LayerGuildMain::storageFull()
{
    ZR_UnionStorageData* storage = ZR_UnionStorageData::getInstance();
    return storage->getStorageItemLen() >= (unsigned int)storage->getStorageMaxLen();
}

void ZR_LayerGuildMain::showStorageFull()
{
    ZR_Message::sharedZR_Message()->showMessage("温馨提示", "主公，联盟仓库已满，无法开启联盟BOSS，请及时分配仓库物资。",
                                                "确定");
}

// The storage is tested before asking, which spares the request, and again in onBossState when the
// answer comes.
void ZR_LayerGuildMain::onTranscriptClicked(CCObject*, CCControlEvent)
{
    if (storageFull())
    {
        showStorageFull();
        return;
    }
    waitFor(kBossReply, 30.0f);
    ZR_UnionBossData::getInstance()->cs_familyBoss_base_info();
}

void ZR_LayerGuildMain::onSecretShopClicked(CCObject*, CCControlEvent)
{
    waitFor(kShopInfoReply, 9.0f);
    ZR_UnionShopData::getInstance()->cs_shop_family_info();
}

void ZR_LayerGuildMain::onCloseClick(CCObject*, CCControlEvent)
{
    // The daily list is requested on the way out, before the hub is popped.
    ItemManager::getInstance()->cs_daily_get_list();
    popLayer(false);
}

// Picks the next step from the server time, once the war info has arrived. With pre-begin 100,
// random end 200, battle 300 and result 400: time 50 only ends the wait, 150 opens the war screen,
// 250 asks for the fighters, 350 asks for the result, and 400 or later shows a closing text. Each
// limit belongs to the later phase, so 100 already opens the screen. Times are expected in rising
// order.
void ZR_LayerGuildMain::onWarState()
{
    // Cleared first, so that the branches which end here leave nothing pending; the two that send
    // another request set it again.
    m_nWarPending = 0;
    ZR_UnionWarDataManager* war = ZR_UnionWarDataManager::getInstance();
    const int now = (int)SocketClient::getInstance()->getServerTime();
    ZR_Message* message = ZR_Message::sharedZR_Message();
    if (now < war->getPreBeginTime())
    {
        // Nothing to open yet: the wait ends here rather than running out.
        ZR_Message::removeALLMessage();
        return;
    }
    if (now < war->getRandomEndTime())
    {
        ZR_Message::removeALLMessage();
        openInPlace(ZR_LayerUnionWar::create());
        return;
    }
    // Kept as a flag because battle and result phases share the sign-up test and the wait, and
    // differ only in the request sent.
    const bool fighting = now < war->getBattleTime();
    if (fighting || now < war->getResultTime())
    {
        // A guild that did not sign up has nothing to see in these phases. The wait is removed
        // before the notice, since the removal would take the notice too.
        if (!war->getIsSign())
        {
            ZR_Message::removeALLMessage();
            message->showMessage(ZR_TextMgr::getText("50000025").c_str());
            return;
        }
        message->showMessage("", 15.0f);
        if (fighting)
        {
            // Set before the request, so that the reply finds its id pending. An answer with any
            // other id is ignored by onServerMsgRecv.
            m_nWarPending = kWarFighterReply;
            war->cs_family_fighter_info();
        }
        else
        {
            m_nWarPending = kWarResultReply;
            war->cs_family_fight_result();
        }
        return;
    }
    ZR_Message::removeALLMessage();
    message->showMessage(ZR_TextMgr::getText("50000044").c_str());
}

// Handles the reply to onTranscriptClicked. The wait ends before anything else, so the notices
// shown below stay visible.
void ZR_LayerGuildMain::onBossState(SerBuffer* buffer)
{
    stopWaiting(kBossReply);
    // Items can have come in while the reply was under way, so the click's test alone would not
    // do.
    if (storageFull())
    {
        showStorageFull();
        return;
    }
    // Starts at 0, so a read that leaves it untouched takes the refusal branch.
    unsigned char result = 0;
    buffer->ReadUINT8(&result);
    if (result == 1)
        openInPlace(ZR_LayerUnionBoss::create());
    else
        ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText("80000068").c_str());
}

// Single entry for all registered replies. A reply without a body is dropped; otherwise the id
// selects the case, and cases that need a result byte read it from the buffer there.
void ZR_LayerGuildMain::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    unsigned char result = 0;
    switch (id)
    {
    case kInfoReply:
        // The wait is ended before the new screen opens, so that removing messages cannot affect
        // one the new screen puts up.
        stopWaiting(kInfoReply);
        openInPlace(ZR_LayerGuildMember::create(vqGuildPage_Member));
        break;
    case kKickReply:
    {
        // The reply is not read for who was removed. Instead the member list is searched for this
        // role's own id: with members 7 and 9, role 9 stays and role 8 is sent out through
        // out_guild. A null list proves nothing and is left alone.
        CCArray* members = ZR_GuildDataManager::getInstance()->getGuildMemberArray();
        if (!members)
            break;
        const int own = ZR_RoleData::getInstance()->getUID();
        bool present = false;
        for (unsigned int i = 0; i < members->count() && !present; ++i)
        {
            // An entry of another type casts to null and counts as no match.
            ZR_GuildMemberTemplete* member = dynamic_cast<ZR_GuildMemberTemplete*>(members->objectAtIndex(i));
            present = member && (int)member->getMemberRoleID() == own;
        }
        if (!present)
            ZR_GuildDataManager::getInstance()->out_guild(nullptr);
        break;
    }
    case kLeaveReply:
    case kRoleInfoReply:
    case kShopBuyReply:
        // Only dirty() is called here; the labels are not written directly.
        dirty();
        break;
    case kWalletReply:
        showRice();
        break;
    case kWarInfoReply:
        // This reply is registered all the time, so one that no click of this hub asked for must
        // not open a screen.
        if (m_nWarPending != kWarInfoReply)
            break;
        // Anything but a readable 1 counts as a refusal. On success onWarState takes over both the
        // pending value and the wait.
        if (buffer->ReadUINT8(&result) && result == 1)
            onWarState();
        else
        {
            // A refusal ends this hub's wait too.
            m_nWarPending = 0;
            ZR_Message::removeALLMessage();
        }
        break;
    case kWarFighterReply:
    case kWarResultReply:
        // Accepts just the reply that onWarState asked for, so a result cannot pass for a fighter
        // list.
        if (m_nWarPending != id)
            break;
        m_nWarPending = 0;
        ZR_Message::removeALLMessage();
        // The casts give both branches a common type, and only the chosen screen is created. On a
        // failed result the wait simply ends without a notice.
        if (buffer->ReadUINT8(&result) && result == 1)
            openInPlace(id == kWarFighterReply ? (ZR_LayerWindow*)ZR_LayerUnionWarMain::create()
                                               : (ZR_LayerWindow*)ZR_LayerUnionWar::create());
        break;
    case kStorageReply:
        stopWaiting(kStorageReply);
        // Both outcomes follow stopWaiting, so the refusal text, which says the role is not in a
        // guild, is not swept away.
        if (buffer->ReadUINT8(&result) && result == 1)
            openInPlace(ZR_LayerUnionStorage::create());
        else
            ZR_Message::sharedZR_Message()->showMessage("不在联盟");
        break;
    // Carries no result test: the reply itself is enough to open the screen. The shop case below
    // works the same way.
    case kTechReply:
        dirty();
        stopWaiting(id);
        openInPlace(ZR_LayerCoalitionScience::create());
        break;
    case kShopInfoReply:
        dirty();
        stopWaiting(id);
        openInPlace(ZR_LayerUnionSecretShop::create());
        break;
    case kBossReply:
        onBossState(buffer);
        break;
    case kRankReply:
    {
        // Messages go first, so that the notice for an empty ranking is not removed with the wait.
        ZR_Message::removeALLMessage();
        // The array is autoreleased, so the ranking screen has to retain it to use it beyond this
        // call.
        CCArray* rankers = CCArray::create();
        // A ranking of which no record reads whole opens nothing.
        if (ZR_FamilyFight_Ranker::readList(buffer, rankers) == 0)
            ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText("50000127").c_str());
        else
            openInPlace(ZR_LayerGuidRankList::create(rankers));
        break;
    }
    default:
        break;
    }
}
