/*
 * Builds the game's main menu screen from ccbi layouts, keeps its team heads, badges and reward
 * panels current, and leads taps on to other screens. The root layout is read first, because
 * reading binds nodes to members by name and the smaller panels hang in places found that way.
 * Server replies and one notification ask for later refreshes, which take their figures from the
 * role, team, item and guild singletons. Tap handlers, some after a lock or level check, switch
 * the hub layer of the running scene or push a window; friend list, guild list and mine
 * invitations open only once their reply arrives.
 */
#include "ZR_LayerMain.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "CCBReader/CCBAnimationManager.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "ZR_Format.h"
#include "ZR_LayerAutoMatic.h"
#include "ZR_ReplyHead.h"
#include "ZR_RoleData.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"
#include "support/CCNotificationCenter.h"

#include "Game/Events/ZR_OldUserReturnData.h"
#include "Game/General/GerData.h"
#include "Game/General/ZR_LayerShowPic.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_LayerGuild.h"
#include "Game/Guild/ZR_LayerGuildMain.h"
#include "Game/Item/DailyRewardValue.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTemplete.h"
#include "Game/Item/ZR_LayerListEquip.h"
#include "Game/Item/ZR_LayerListOther.h"
#include "Game/Item/ZR_LayerListTreasure.h"
#include "Game/Mining/ZR_LayerMinePartnerInvite.h"
#include "Game/Social/ZR_FriendManager.h"
#include "Game/Social/ZR_LayerFriend.h"
#include "Game/Social/ZR_LayerInviteHelp.h"
#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Mining/ZR_NodeMineInviteTip.h"
#include "Game/Reward/ZR_LayerDailyReward.h"
#include "Game/Reward/ZR_LayerLevelReward.h"
#include "Game/Reward/ZR_LayerOnlineReward.h"
#include "Game/Reward/ZR_LayerTask.h"
#include "Game/Reward/ZR_LayerTitleReward.h"
#include "Game/Reward/ZR_NodeOnlineReward.h"
#include "Game/Reward/ZR_OnlineRewardData.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Social/ZR_MailEnter.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Training/ZR_LayerGerLetters.h"
#include "Game/Training/ZR_LayerGerUnion.h"
#include "Game/Upgrade/ZR_TreasureScrambleManager.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_index.ccbi";
// Name of the notification that init subscribes to. It has to match the name used by the poster
// exactly, or OldUserMessageCB is not called.
const char* const kOldUserMessage = "iback_msg_main";

// These three replies open a window in onServerMsgRecv instead of refreshing. The mine list is
// registered for the screen's whole life through kMainReplies, while the other two are registered
// only when a tap has sent the matching request.
const unsigned short kMineInviteListReply = 13721;
const unsigned short kFriendListReply = 11702;
const unsigned short kGuildListReply = 13206;

// Every reply that refreshes the screen, and the mine invitation list.
const unsigned short kMainReplies[] = {
    10106, 10107, 10115, 10116, 10117, 10132, 11004, 11251, 11361, 11421, 11902,
    13210, 13212, 13214, 13216, 13220, 13224, 13228, 13231, 13233, 13245, 13247, 13249, 13251, 13253,
    13719, kMineInviteListReply, 14002};

// Members the layouts carry that nothing reads.
const char* const kKeptMembers[] = {
    "scrollsize", "scrollmenu", "activity", "activityCount", "pvpRanking", "pvpRankingCount",
    "pvpTreasure", "pvpTreasureCount", "adventureCount", "event", "eventCount",
    "m_pWaringGerLetterText", "m_pNodeAutoMatic"};

// Length that m_pGer and m_nHeadState are walked with. The kHeads names and the onGer1Click to
// onGer6Click handlers are written out for the same six places, so a change here has to reach them
// too.
const int kHeadCount = 6;
// Treasure copies counted from one recipe at most.
const unsigned int kMaxRecipeCopies = 1000;

// Layout members stay null when a layout doesn't carry their name, so the refresh code goes
// through this helper and setText instead of testing the pointers itself.
void showNode(CCNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

void setText(CCLabelTTF* label, const char* text)
{
    if (label)
        label->setString(text);
}

// Runs a timeline sequence and keeps it as the panel's state when it is shown again.
void playSequence(CCBAnimationManager* timeline, const char* name)
{
    if (!timeline)
        return;
    // getSequenceId answers -1 for a name the timeline doesn't have, and the animation manager
    // asserts when asked to run such a sequence, so a panel lacking "full" or "empty" simply keeps
    // its present look.
    int id = timeline->getSequenceId(name);
    if (id < 0)
        return;
    timeline->runAnimationsForSequenceNamed(name);
    timeline->setAutoPlaySequenceId(id);
}

// Reports the current tutorial step as done, but only while the tutorial is open, so handlers can
// call it without a test of their own.
void completeTutorialStep()
{
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
}

// Finds the hub by tag in the scene running now. The result is null when no scene runs or when the
// running one has no ZR_SceneMain under that tag, so callers test it before use.
ZR_SceneMain* mainHub()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    return scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag)) : nullptr;
}

}  // namespace

// The pointers start as null because a layout may leave some unbound, and both the null-tolerant
// helpers and the releases in the destructor depend on that. Socket registration also happens
// here, before init, with this object as the target.
ZR_LayerMain::ZR_LayerMain()
    : main1(nullptr)
    , main2(nullptr)
    , MailPosition(nullptr)
    , coinPosition(nullptr)
    , invitePosition(nullptr)
    , reward_daily(nullptr)
    , reward_title(nullptr)
    , reward_level(nullptr)
    , reward_mission(nullptr)
    , reward_online(nullptr)
    , mineInvitePos(nullptr)
    , combakPos(nullptr)
    , fisrtChargePos(nullptr)
    , m_pInfo(nullptr)
    , m_pNodeCoinNum(nullptr)
    , CoinNum(nullptr)
    , m_pNodeCoinEffect(nullptr)
    , m_pNodeMissionEffect(nullptr)
    , m_pNodeTaskNum(nullptr)
    , m_pTaskNum(nullptr)
    , m_pWarningGuild(nullptr)
    , m_pWarningGuildText(nullptr)
    , m_pWaringGerLetter(nullptr)
    , m_pNodeRewardLvUpNum(nullptr)
    , m_pLabelRewardLvUpNum(nullptr)
    , m_pNodeDailyNum(nullptr)
    , m_pDailyNum(nullptr)
    , m_pNodeGer(nullptr)
    , m_pGerNumber(nullptr)
    , m_pNodeEq(nullptr)
    , m_pEqNumber(nullptr)
    , m_pNodeTre(nullptr)
    , m_pTreNumber(nullptr)
    , m_pNodeItem(nullptr)
    , m_pItemNumber(nullptr)
    , m_pNodeNormal(nullptr)
    , m_pNormalNotice(nullptr)
    , m_pNodeCarbon(nullptr)
    , m_pCarbornNotice(nullptr)
    , m_pNodePvp(nullptr)
    , m_pPvpNotice(nullptr)
    , m_pNodePlunder(nullptr)
    , m_pPlunderNotice(nullptr)
    , m_pNodePvpKing(nullptr)
    , m_pPvpKingNotice(nullptr)
    , m_pNodeAdventure(nullptr)
    , m_pAdventureNotice(nullptr)
    , m_pDailyTimeline(nullptr)
    , m_pTitleTimeline(nullptr)
    , m_pLevelTimeline(nullptr)
    , m_pInviteTimeline(nullptr)
    , m_pMailEnter(nullptr)
{
    for (int i = 0; i < kHeadCount; ++i)
    {
        m_pGer[i] = nullptr;
        // Until the first resetHeads a head counts as locked, which makes onHeadClick ignore it.
        m_nHeadState[i] = kZRMainHeadLocked;
    }
    for (CCNode*& kept : m_pKept)
        kept = nullptr;
    for (unsigned long long& function : m_LastNewFunctions)
        function = 0;
    SocketClient* client = SocketClient::getInstance();
    // Whatever is registered here is taken back in the destructor, which also runs when create
    // deletes a screen whose init failed.
    for (unsigned short id : kMainReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerMain::onServerMsgRecv), this);
}

// Undoes the registrations first, so that no reply or notification is sent to a dying object, and
// then gives back the references held by the members.
ZR_LayerMain::~ZR_LayerMain()
{
    // The socket client may already be gone when the screen is destroyed, for instance at
    // shutdown, so it is only touched while it is alive.
    if (SocketClient::isAlive())
    {
        SocketClient* client = SocketClient::getInstance();
        for (unsigned short id : kMainReplies)
            client->unregisterResponseObject(id, this);
        // These two are registered on demand and dropped when their reply comes. If the screen
        // dies between request and reply, this is the place that removes them.
        client->unregisterResponseObject(kGuildListReply, this);
        client->unregisterResponseObject(kFriendListReply, this);
    }
    // The notification center keeps a plain pointer to its observer without retaining it, so an
    // entry left behind would point at freed memory.
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    // The member glue in onAssignCCBMemberVariable retains what it binds, and these releases are
    // the other half. A head that was not bound is null and is skipped by the macro.
    for (CCNode*& head : m_pGer)
        CC_SAFE_RELEASE(head);
    // Addresses are listed so that one loop can release the members. A node member newly bound in
    // onAssignCCBMemberVariable has to be added here as well, or its reference leaks; the label
    // list below follows the same rule.
    CCNode** nodes[] = {&main1, &main2, &MailPosition, &coinPosition, &invitePosition, &reward_daily,
                        &reward_title, &reward_level, &reward_mission, &reward_online, &mineInvitePos,
                        &combakPos, &fisrtChargePos, &m_pNodeCoinNum, &m_pNodeCoinEffect,
                        &m_pNodeMissionEffect, &m_pNodeTaskNum, &m_pWarningGuild, &m_pWaringGerLetter,
                        &m_pNodeRewardLvUpNum, &m_pNodeDailyNum, &m_pNodeGer, &m_pNodeEq, &m_pNodeTre,
                        &m_pNodeItem, &m_pNodeNormal, &m_pNodeCarbon, &m_pNodePvp, &m_pNodePlunder,
                        &m_pNodePvpKing, &m_pNodeAdventure};
    for (CCNode** node : nodes)
        CC_SAFE_RELEASE(*node);
    CCLabelTTF** labels[] = {&m_pInfo, &CoinNum, &m_pTaskNum, &m_pWarningGuildText, &m_pLabelRewardLvUpNum,
                             &m_pDailyNum, &m_pGerNumber, &m_pEqNumber, &m_pTreNumber, &m_pItemNumber,
                             &m_pNormalNotice, &m_pCarbornNotice, &m_pPvpNotice, &m_pPlunderNotice,
                             &m_pPvpKingNotice, &m_pAdventureNotice};
    for (CCLabelTTF** label : labels)
        CC_SAFE_RELEASE(*label);
    for (CCNode*& kept : m_pKept)
        CC_SAFE_RELEASE(kept);
    // The timelines were stored by loadPanel and the mail entry was retained in init, so these
    // references belong to the screen too.
    CC_SAFE_RELEASE(m_pDailyTimeline);
    CC_SAFE_RELEASE(m_pTitleTimeline);
    CC_SAFE_RELEASE(m_pLevelTimeline);
    CC_SAFE_RELEASE(m_pInviteTimeline);
    CC_SAFE_RELEASE(m_pMailEnter);
}

// Two-step creation: the screen is autoreleased only after init succeeds, so a caller that wants
// to keep it must retain it or add it to a parent. On failure the object is deleted and null is
// returned.
ZR_LayerMain* ZR_LayerMain::create()
{
    ZR_LayerMain* screen = new ZR_LayerMain();
    if (screen->init())
    {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

// Reads one layout with this screen as owner, so nodes named in it are bound to members during the
// read, and hangs its root in the container. Passing a timeline asks for the layout's animation
// manager as well, for panels that later switch between "full" and "empty".
void ZR_LayerMain::loadPanel(const char* file, CCNode* container, CCBAnimationManager** timeline)
{
    // The container is itself a bound member and is null when the layouts read so far did not
    // supply it. The panel is then left out with a log line and the rest of the screen still comes
    // up.
    if (!container)
    {
        CCLog("ZR_LayerMain: no place for the layout '%s'", file);
        return;
    }
    CCBAnimationManager* manager = nullptr;
    CCNode* root = zr_window::readLayout(file, this, timeline ? &manager : nullptr);
    if (!root)
        return;
    container->addChild(root);
    if (timeline && manager)
    {
        // The new manager is stored without a retain although the destructor releases it, so this
        // code relies on readLayout handing over a reference. A timeline from an earlier load is
        // released before it is replaced.
        CC_SAFE_RELEASE(*timeline);
        *timeline = manager;
    }
}

// Loads the layouts, adds the two self-made nodes, subscribes to the notification and does the
// first refresh. Layouts that can't be read do not make it fail; only the base layer's init does.
bool ZR_LayerMain::init()
{
    if (!CCLayer::init())
        return false;
    // Must come before the loadPanel calls: the container members are still null until a layout
    // has been read and has bound them.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (root)
        addChild(root);

    // Each container argument is evaluated when its own call is made, so a panel may also supply
    // the place for a panel loaded after it. Keep this order unless the layouts are known not to
    // depend on each other.
    loadPanel("ccbfiles/obj_index_main_1.ccbi", main1, nullptr);
    loadPanel("ccbfiles/obj_index_main_2.ccbi", main2, nullptr);
    loadPanel("ccbfiles/obj_reward_daily.ccbi", reward_daily, &m_pDailyTimeline);
    loadPanel("ccbfiles/obj_reward_title.ccbi", reward_title, &m_pTitleTimeline);
    loadPanel("ccbfiles/obj_reward_lvup.ccbi", reward_level, &m_pLevelTimeline);

    ZR_RoleData* role = ZR_RoleData::getInstance();
    const unsigned char* settings = role->getSettings();
    // The length reported by the role is capped at kMaxSettings, which keeps the search below
    // inside the settings array whatever length was reported.
    unsigned short length = std::min<unsigned short>(role->getSettinglength(), ZR_RoleData::kMaxSettings);
    // The invitation panel is loaded when one of the settings bytes equals 2. With settings 1, 2,
    // 5 and length 3 the search stops at the second byte and the panel appears; with length 1 only
    // the first byte is looked at and it doesn't. The refresh methods do not repeat this choice.
    if (settings && std::find(settings, settings + length, 2) != settings + length)
        loadPanel("ccbfiles/obj_reward_invent.ccbi", invitePosition, &m_pInviteTimeline);

    loadPanel("ccbfiles/obj_index_coin.ccbi", coinPosition, nullptr);
    loadPanel("ccbfiles/obj_index_mission.ccbi", reward_mission, nullptr);
    loadPanel("ccbfiles/obj_index_oldcomeback.ccbi", combakPos, nullptr);
    // Decided once, while the screen is built. A payment made later does not take the panel away
    // through a refresh, only through a newly built screen.
    if (role->getGoldPay() == 0)
        loadPanel("ccbfiles/obj_index_fristdouble.ccbi", fisrtChargePos, nullptr);

    if (mineInvitePos)
    {
        // The tag is how resetBadges finds the tip again later, since no member keeps a pointer to
        // it. The same goes for the online reward node below.
        if (ZR_NodeMineInviteTip* tip = ZR_NodeMineInviteTip::create())
            mineInvitePos->addChild(tip, 0, kZRNodeMineInviteTipTag);
    }
    if (reward_online)
    {
        if (ZR_NodeOnlineReward* online = ZR_NodeOnlineReward::create())
        {
            // The node reports its tap through this callback, so onOnlineRewardClick is reached
            // directly and not through the layout's menu selectors.
            online->SetCallBack(this, callfunc_selector(ZR_LayerMain::onOnlineRewardClick));
            reward_online->addChild(online, 0, kZRNodeOnlineRewardTag);
        }
    }

    CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
    // Clearing first guarantees a single subscription for this object, so one posted message leads
    // to one callback.
    center->removeAllObservers(this);
    center->addObserver(this, callfuncO_selector(ZR_LayerMain::OldUserMessageCB), kOldUserMessage, nullptr);

    m_pMailEnter = ZR_MailEnter::create();
    // The member is used by every later refresh, so the screen holds its own reference beside the
    // one of the parent node. The macro accepts the null left by a failed create.
    CC_SAFE_RETAIN(m_pMailEnter);
    if (m_pMailEnter && MailPosition)
        MailPosition->addChild(m_pMailEnter);

    // The refresh methods don't touch this marker, so hiding it here settles its state.
    showNode(m_pWaringGerLetter, false);
    // Runs last because the refresh writes to labels, nodes and timelines that the loads above
    // have bound.
    onResetWnd();
    return true;
}

// ---- refresh -----------------------------------------------------------------

void ZR_LayerMain::onResetWnd()
{
    resetHeads();
    resetBadges();
}

// Rebuilds the heads from the left in three runs: filled team positions, open places, then locked
// places. With members at positions 0 and 2 and a limit of 4, the states become 0, 2, open, open,
// locked, locked. Gaps in the team are closed up, so a head's place and its team position can
// differ.
void ZR_LayerMain::resetHeads()
{
    // The heads are emptied first, otherwise each refresh would stack another icon on top of the
    // earlier ones.
    for (CCNode* head : m_pGer)
    {
        if (head)
            head->removeAllChildrenWithCleanup(true);
    }
    ZR_TeamData* team = ZR_TeamData::getInstance();
    int k = 0;
    for (int position = 0; position < kHeadCount; ++position)
    {
        TeamDataStruct* member = team->getTeamMemberByIndex(position);
        if (!member || !member->ger)
            continue;
        // The team position is stored, not the place, because onHeadClick needs it to select the
        // member. The open and locked constants therefore must not fall within 0 to 5. The state
        // is recorded even when the head node is missing or the icon can't be created.
        m_nHeadState[k] = position;
        if (m_pGer[k])
        {
            if (ZR_NodeGer* icon = ZR_NodeGer::create(member->ger->getGerID()))
                m_pGer[k]->addChild(icon);
        }
        ++k;
    }
    // k carries on from the members already placed, so a team as large as the limit gets no open
    // places, and the second bound keeps a limit above six from running past the arrays.
    const int open = team->getLimitGer();
    for (; k < open && k < kHeadCount; ++k)
    {
        CCNode* root = zr_window::readLayout("ccbfiles/obj_general_add.ccbi", this);
        m_nHeadState[k] = kZRMainHeadOpen;
        if (root && m_pGer[k])
            m_pGer[k]->addChild(root);
    }
    for (; k < kHeadCount; ++k)
    {
        CCNode* root = zr_window::readLayout("ccbfiles/obj_general_locked.ccbi", this);
        m_nHeadState[k] = kZRMainHeadLocked;
        // The label member is bound while a layout is read, so the text is written straight after
        // the read, before the next pass can bind the member to another label. The level asked for
        // depends on the place: the fifth head uses index 4.
        setText(m_pInfo, ZR_Format::fill("Lv.%d\n开启", {ZR_TeamData::getLimitLevelByIndex(k)}).c_str());
        if (root && m_pGer[k])
            m_pGer[k]->addChild(root);
    }
}

// Recomputes the badges and side panels from the current data. Both the shown and the hidden case
// are written, because the nodes keep what the previous refresh left in them.
void ZR_LayerMain::resetBadges()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    const int level = role->getLevel();

    // Silver purchases left today.
    int coinLeft = role->getNowBuyLimit(kBuyTimesCoin) - (int)(unsigned short)role->getCoinBuyTimes();
    // The difference is kept signed, so having bought more often than the limit counts as nothing
    // left: limit 5 with 7 purchases gives -2 and hides the badge.
    if (coinLeft > 0)
    {
        showNode(m_pNodeCoinNum, true);
        // The label receives a fixed text and not the number, so the badge tells that something is
        // left but not how much. The other badges on this screen are filled the same way.
        setText(CoinNum, " ");
        showNode(m_pNodeCoinEffect, true);
    }
    else
    {
        showNode(m_pNodeCoinNum, false);
        showNode(m_pNodeCoinEffect, false);
    }

    if (m_pMailEnter)
        m_pMailEnter->dirty();

    resetRewardStates();

    if (mineInvitePos)
    {
        // Looked up by the tag given in init. The result is null if the tip could not be created
        // then, and the refresh passes over it.
        if (ZR_LayerWindow* tip = dynamic_cast<ZR_LayerWindow*>(mineInvitePos->getChildByTag(kZRNodeMineInviteTipTag)))
            tip->dirty();
    }
    if (combakPos)
    {
        ZR_OldUserReturnData* back = ZR_OldUserReturnData::getInstance();
        // All three conditions have to hold: the role is marked as returning, more can be
        // collected and the event is open. Losing one of them hides the place at the next refresh.
        combakPos->setVisible(back->getIsIback() != 0 && back->IsCanGetMore() && back->IsOpen());
    }
    if (reward_online)
    {
        if (ZR_LayerWindow* online = dynamic_cast<ZR_LayerWindow*>(reward_online->getChildByTag(kZRNodeOnlineRewardTag)))
            online->dirty();
    }

    // The limit is inclusive: a task limit of 10 shows the panel from level 10 on. Below it the
    // whole panel is hidden and the task count isn't asked for.
    if (role->getRoleTaskLimit() <= level)
    {
        showNode(reward_mission, true);
        if (ZR_TaskManager::getInstance()->getTaskNum() > 0)
        {
            showNode(m_pNodeTaskNum, true);
            setText(m_pTaskNum, " ");
            showNode(m_pNodeMissionEffect, true);
        }
        else
        {
            showNode(m_pNodeTaskNum, false);
            showNode(m_pNodeMissionEffect, false);
        }
    }
    else
    {
        showNode(reward_mission, false);
    }

    // These checks are independent of each other, each one setting its own badge, so their order
    // is free.
    checkGuild();
    checkGerUnion();
    checkItemUnion();
    checkTreaUnion();
    checkBox();
}

// Goes once through the daily reward states and drives three panels. Login, title and guild
// rewards add to the count behind the daily panel, while the level reward has a badge of its own
// and is left out of that count.
void ZR_LayerMain::resetRewardStates()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    const int level = role->getLevel();
    ItemManager* items = ItemManager::getInstance();
    int count = 0;
    bool titleDue = false;
    // Hidden up front, so that the badge stays off when the array holds no level entry or is null.
    showNode(m_pNodeRewardLvUpNum, false);

    CCArray* states = items->getDailyRewardArray();
    for (unsigned int i = 0; states && i < states->count(); ++i)
    {
        DailyRewardValue* state = dynamic_cast<DailyRewardValue*>(states->objectAtIndex(i));
        if (!state)
            continue;
        switch (state->getType())
        {
        case kDailyRewardLogin:
            if (state->getIsGet() == 0)
                ++count;
            break;
        case kDailyRewardLevel:
        {
            // A level entry with getIsGet 0 is due at once. Otherwise it takes a reward row above
            // the stored value and not above the role's level: with value 10 and level 20, a row
            // at 15 is due, while rows at 10 and 25 are not. State 2 is also due when the stored
            // value itself is within the level, though the table must hold at least one row for
            // that to be tested.
            bool due = state->getIsGet() == 0;
            if (!due)
            {
                CCArray* rows = items->getLevelRewardTempleteArray();
                for (unsigned int r = 0; rows && r < rows->count() && !due; ++r)
                {
                    RewardTemplete* row = dynamic_cast<RewardTemplete*>(rows->objectAtIndex(r));
                    if (!row)
                        continue;
                    int rowLevel = row->getID();
                    due = (state->getValue() < rowLevel && rowLevel <= level) ||
                          (state->getIsGet() == 2 && state->getValue() <= level);
                }
            }
            playSequence(m_pLevelTimeline, due ? "full" : "empty");
            showNode(m_pNodeRewardLvUpNum, due);
            break;
        }
        case kDailyRewardTitle:
            if (state->getIsGet() == 0)
            {
                playSequence(m_pTitleTimeline, "full");
                ++count;
                // Remembered past the loop so that the closing step does not overwrite "full" with
                // "empty".
                titleDue = true;
            }
            else
            {
                playSequence(m_pTitleTimeline, "empty");
            }
            break;
        default:
            break;
        }
    }
    showNode(m_pLabelRewardLvUpNum, false);
    // Also covers a list without a title entry, where the loop never sets the panel's timeline.
    if (!titleDue)
        playSequence(m_pTitleTimeline, "empty");
    showNode(m_pNodeDailyNum, false);

    const int guildLevel = items->getDailyGuildLv();
    // The guild reward counts only in state 1 and when the table has a row for that guild level.
    // The break makes it add one at most, even if two rows share the level.
    if (items->getDailyGuildState() == 1 && guildLevel > 0)
    {
        CCArray* rows = items->getGuildRewardTempleteArray();
        for (unsigned int r = 0; rows && r < rows->count(); ++r)
        {
            RewardTemplete* row = dynamic_cast<RewardTemplete*>(rows->objectAtIndex(r));
            if (row && row->getID() == guildLevel)
            {
                ++count;
                break;
            }
        }
    }

    // For example, an uncollected login reward together with a guild reward in state 1 gives 2,
    // which shows the badge and plays "full". One would do the same, as only zero or more than
    // zero matters here.
    if (count > 0)
    {
        showNode(m_pNodeDailyNum, true);
        setText(m_pDailyNum, " ");
        playSequence(m_pDailyTimeline, "full");
    }
    else
    {
        playSequence(m_pDailyTimeline, "empty");
    }
}

// Adds up what waits in the guild: one for an open contribution, the join requests if the role
// holds a position there, and the energy entries. A contribution, three requests and one energy
// entry make 5 for an officer but only 2 for a plain member.
void ZR_LayerMain::checkGuild()
{
    // Hidden before the level test, so the early return below leaves no badge from an earlier
    // refresh.
    showNode(m_pWarningGuild, false);
    ZR_RoleData* role = ZR_RoleData::getInstance();
    if (role->getLevel() < role->getRoleGuildLimit())
        return;
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    unsigned int waiting = guild->getGuildCanContribution() ? 1 : 0;
    if (guild->getGuildOfficalPosition() > 0 && guild->getGuildRequestArray())
        waiting += guild->getGuildRequestArray()->count();
    if (guild->getGuildGetEnergyArray())
        waiting += guild->getGuildGetEnergyArray()->count();
    // The guild manager's figures alone are not enough: without a clan the badge stays hidden
    // whatever they say.
    if (waiting > 0 && role->getClan() > 0)
    {
        showNode(m_pWarningGuild, true);
        setText(m_pWarningGuildText, " ");
    }
}

// Sums how many generals the owned fragments could be turned into. A null fragment array ends the
// loop at once and hides the badge; checkItemUnion does the same for equipment.
void ZR_LayerMain::checkGerUnion()
{
    ItemManager* items = ItemManager::getInstance();
    CCArray* fragments = items->getGerUnionArray();
    int total = 0;
    for (unsigned int i = 0; fragments && i < fragments->count(); ++i)
        total += items->getCanComposGerNumByType(dynamic_cast<ItemData*>(fragments->objectAtIndex(i)));
    showNode(m_pNodeGer, total > 0);
    if (total > 0)
        setText(m_pGerNumber, " ");
}

void ZR_LayerMain::checkItemUnion()
{
    ItemManager* items = ItemManager::getInstance();
    CCArray* fragments = items->getEquipUnionArray();
    int total = 0;
    for (unsigned int i = 0; fragments && i < fragments->count(); ++i)
        total += items->getCanComposItemNumByType(dynamic_cast<ItemData*>(fragments->objectAtIndex(i)));
    showNode(m_pNodeEq, total > 0);
    if (total > 0)
        setText(m_pEqNumber, " ");
}

// Counts how many treasures could be composed. A recipe yields the smallest whole quotient of
// owned by needed among its materials: 7 owned with 2 needed gives 3, 5 owned with 1 needed gives
// 5, so it adds 3. Recipes are counted separately without setting stock aside, so a shared
// material may count twice, which doesn't matter for a test against zero.
void ZR_LayerMain::checkTreaUnion()
{
    ZR_TreasureScrambleManager* scramble = ZR_TreasureScrambleManager::getInstance();
    ItemManager* items = ItemManager::getInstance();
    unsigned int total = 0;
    std::map<unsigned int, sComposeInformation>& recipes = scramble->getComposeMap();
    for (std::map<unsigned int, sComposeInformation>::iterator it = recipes.begin(); it != recipes.end(); ++it)
    {
        unsigned int copies = kMaxRecipeCopies;
        // Tells a recipe with at least one real material from one whose places are all empty.
        // Without it the latter would add the starting value of 1000 and light the badge.
        bool counted = false;
        for (unsigned int index = 0; index < scramble->getMaterialCount(); ++index)
        {
            // A recipe lists up to five materials; an empty place needs nothing.
            sMaterialUnit* unit = scramble->queryMaterialUnit(it->first, index);
            // Skipping a need of zero also keeps the division below from dividing by zero.
            if (!unit || unit->needNum == 0)
                continue;
            counted = true;
            copies = std::min(copies, items->getItemEntityCount(unit->itemId) / unit->needNum);
            // One missing material rules the recipe out, so the remaining ones needn't be looked
            // up; it then adds 0 to the total.
            if (copies < 1)
                break;
        }
        if (counted)
            total += copies;
    }
    showNode(m_pNodeTre, total > 0);
    if (total > 0)
        setText(m_pTreNumber, " ");
}

// Adds the piece numbers of the items, not the number of entries: two box entries holding 3 and 4
// pieces give 7. Entries of type 24 from the other item list are counted together with the boxes.
void ZR_LayerMain::checkBox()
{
    ItemManager* items = ItemManager::getInstance();
    unsigned int total = 0;
    CCArray* boxes = items->getBoxArray();
    for (unsigned int i = 0; boxes && i < boxes->count(); ++i)
    {
        if (ItemData* item = dynamic_cast<ItemData*>(boxes->objectAtIndex(i)))
            total += item->getItemNumber();
    }
    CCArray* others = items->getOtherArray();
    for (unsigned int i = 0; others && i < others->count(); ++i)
    {
        ItemData* item = dynamic_cast<ItemData*>(others->objectAtIndex(i));
        if (item && item->getItemType() == 24)
            total += item->getItemNumber();
    }
    showNode(m_pNodeItem, total > 0);
    if (total > 0)
        setText(m_pItemNumber, " ");
}

// A place outside 0 to 5 reads as locked, so onHeadClick ignores it instead of reading past the
// array.
int ZR_LayerMain::getHeadState(int place) const
{
    return place >= 0 && place < kHeadCount ? m_nHeadState[place] : kZRMainHeadLocked;
}

CCNode* ZR_LayerMain::getHeadContainer(int place) const
{
    return place >= 0 && place < kHeadCount ? m_pGer[place] : nullptr;
}

// ---- navigation --------------------------------------------------------------

bool ZR_LayerMain::enterLayer(int layer, int subLayer)
{
    ZR_SceneMain* hub = mainHub();
    return hub && hub->enterLayer(layer, subLayer, false);
}

// Takes a null window, so the result of a create call can be passed in directly and a failed
// creation just opens nothing.
void ZR_LayerMain::pushSubWindow(ZR_LayerWindow* window)
{
    if (window)
        pushLayer(window, true);
}

// Single place that maps a sub-layer constant to its window. Most cases push the window at once,
// but the friend list, and the guild for a role without a clan, first wait for the server. An
// unknown type is ignored.
void ZR_LayerMain::enterSubLayer(int type)
{
    switch (type)
    {
    case kSubLayerGerList: pushSubWindow(ZR_NodeGerList::create(0, 0, 1)); break;
    case kSubLayerEquipList: pushSubWindow(ZR_LayerListEquip::create(0)); break;
    case kSubLayerTreasureList: pushSubWindow(ZR_LayerListTreasure::create(1)); break;
    case kSubLayerOtherItems: pushSubWindow(ZR_LayerListOther::create()); break;
    case kSubLayerHandbook: pushSubWindow(ZR_LayerShowPic::create()); break;
    case kSubLayerEquipListMode3: pushSubWindow(ZR_LayerListEquip::create(3)); break;
    case kSubLayerGerLetters: pushSubWindow(ZR_LayerGerLetters::create()); break;
    case kSubLayerGerUnion: pushSubWindow(ZR_LayerGerUnion::create()); break;
    case kSubLayerGuild: enterGuild(); break;
    case kSubLayerFriend: enterFriends(); break;
    default: break;
    }
}

void ZR_LayerMain::enterFriends()
{
    // The window opens on the friend list's reply.
    SocketClient::getInstance()->registerResponseObject(kFriendListReply,
                                                        callfuncND_selector(ZR_LayerMain::onServerMsgRecv), this);
    // The message stays up while the request is under way and is cleared by the reply's case in
    // onServerMsgRecv. The handler is registered before the request is sent, so it is in place
    // however soon the reply comes.
    ZR_Message::sharedZR_Message()->showMessage("", 15.0f);
    ZR_FriendManager::getInstance()->cs_friend_get_list(1);
}

void ZR_LayerMain::enterGuild()
{
    // A role with a clan gets the guild window directly. Only a role without one has to ask for
    // the list of guilds to choose from.
    if (ZR_RoleData::getInstance()->getClan() > 0)
    {
        pushSubWindow(ZR_LayerGuildMain::create());
        return;
    }
    // The list opens on its first page's reply.
    ZR_Message::sharedZR_Message()->showMessage(" ", 16.0f);
    SocketClient::getInstance()->registerResponseObject(kGuildListReply,
                                                        callfuncND_selector(ZR_LayerMain::onServerMsgRecv), this);
    ZR_GuildDataManager::getInstance()->cs_family_get_list(0, 10);
}

// Receives the replies registered for this screen and decides by id alone. The body is checked for
// presence but not read here.
void ZR_LayerMain::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    // Answer to the request sent by onMineInviteClick. It stays registered, so the window opens
    // for this reply whoever asked for the list.
    case kMineInviteListReply:
        pushSubWindow(ZR_LayerMinePartnerInvite::create());
        break;
    case kFriendListReply:
        // The registration was meant for one request. Left in place, a later friend list reply
        // asked for elsewhere would open the window again.
        if (SocketClient::isAlive())
            SocketClient::getInstance()->unregisterResponseObject(kFriendListReply, this);
        ZR_Message::removeALLMessage();
        if (ZR_LayerFriend* friends = ZR_LayerFriend::create())
            pushSubWindow(friends);
        break;
    case kGuildListReply:
        if (SocketClient::isAlive())
            SocketClient::getInstance()->unregisterResponseObject(kGuildListReply, this);
        ZR_Message::removeALLMessage();
        pushSubWindow(ZR_LayerGuild::create(0));
        break;
    default:
        // The remaining ids only mean that shown data may have changed. A hidden screen skips the
        // refresh.
        if (isVisible())
            dirty();
        break;
    }
}

// Works once: the first message removes the subscription, and later changes to the comeback panel
// are picked up by ordinary refreshes.
void ZR_LayerMain::OldUserMessageCB(CCObject*)
{
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    dirty();
}

void ZR_LayerMain::onOnlineRewardClick()
{
    // Tested before the tutorial call, so a tap with nothing to collect neither completes a step
    // nor opens a window.
    if (!ZR_OnlineRewardData::getInstance()->getHasReward())
        return;
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    if (ZR_LayerOnlineReward* window = ZR_LayerOnlineReward::create())
        pushLayer(window, false);
}

// Returns true when the entry may be used. A missing or hidden overlay means it is unlocked. With
// a visible one the notice text is put into the sentence, so a notice of "30级开放" is shown as
// "主公，此功能30级开放。".
bool ZR_LayerMain::checkLock(CCNode* overlay, CCLabelTTF* notice)
{
    if (!overlay || !overlay->isVisible())
        return true;
    std::string text = "主公，此功能";
    if (notice && notice->getString())
        text += notice->getString();
    text += "。";
    ZR_Message::sharedZR_Message()->showMessage(text.c_str());
    return false;
}

void ZR_LayerMain::onHeadClick(int place)
{
    // The state is either one of the two constants or a team position. In the example at
    // resetHeads, tapping the second head gives 2, so the member at position 2 becomes the current
    // one, not the one at position 1.
    int state = getHeadState(place);
    if (state == kZRMainHeadLocked)
        return;
    if (state == kZRMainHeadOpen)
    {
        enterLayer(kMainLayerTeam, kSubLayerTeamPage);
        return;
    }
    // Set before the switch, since this screen may be gone once enterLayer has returned.
    ZR_TeamData::getInstance()->setCurIndex(state);
    enterLayer(kMainLayerTeam, kSubLayerGerEquip);
}

void ZR_LayerMain::onGer1Click(CCObject*) { onHeadClick(0); }
void ZR_LayerMain::onGer2Click(CCObject*) { onHeadClick(1); }
void ZR_LayerMain::onGer3Click(CCObject*) { onHeadClick(2); }
void ZR_LayerMain::onGer4Click(CCObject*) { onHeadClick(3); }
void ZR_LayerMain::onGer5Click(CCObject*) { onHeadClick(4); }
void ZR_LayerMain::onGer6Click(CCObject*) { onHeadClick(5); }

void ZR_LayerMain::onActivityClicked(CCObject*)
{
    enterLayer(kMainLayerAllEvent, kSubLayerNone);
}

void ZR_LayerMain::onBattleClicked(CCObject*)
{
    if (!checkLock(m_pNodeNormal, m_pNormalNotice))
        return;
    // The tutorial step is completed before the switch, whatever enterLayer then answers.
    // onContactClicked does it the other way round and completes the step only when the switch
    // succeeded.
    completeTutorialStep();
    enterLayer(kMainLayerCampaign, kSubLayerNormal);
}

void ZR_LayerMain::onContactClicked(CCObject*)
{
    if (!checkLock(m_pNodeAdventure, m_pAdventureNotice))
        return;
    // The screen may be gone once the hub has switched: nothing of it is used after.
    if (enterLayer(kMainLayerCampaign, kSubLayerAdventure))
        completeTutorialStep();
}

void ZR_LayerMain::onHuLaoClicked(CCObject*)
{
    // The layout's lock overlay stays hidden, so the entry keeps to the boss's level
    // limit, as the PvE menu's entry does.
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // A role exactly at the limit gets in. The early return also means that a role below it sees
    // this message only, and not a second one from checkLock.
    if (role->getLevel() < role->getRoleHulaoLimit())
    {
        ZR_Message::sharedZR_Message()->showMessage(
            ZR_Format::fill("主公，此功能%d级开放", {(int)role->getRoleHulaoLimit()}).c_str());
        return;
    }
    if (checkLock(m_pNodeCarbon, m_pCarbornNotice))
        enterLayer(kMainLayerCampaign, kSubLayerHulao);
}

void ZR_LayerMain::onPVPRankClicked(CCObject*)
{
    if (checkLock(m_pNodePvp, m_pPvpNotice))
        enterLayer(kMainLayerPVP, kSubLayerPvpTable);
}

void ZR_LayerMain::onPVPTreasureClicked(CCObject*)
{
    if (checkLock(m_pNodePlunder, m_pPlunderNotice))
        enterLayer(kMainLayerPVP, kSubLayerTreasureRob);
}

void ZR_LayerMain::onPVPKingClicked(CCObject*)
{
    if (checkLock(m_pNodePvpKing, m_pPvpKingNotice))
        enterLayer(kMainLayerPVP, kSubLayerKing);
}

void ZR_LayerMain::onScrollGerClicked(CCObject*)
{
    enterSubLayer(kSubLayerGerList);
}

void ZR_LayerMain::onScrollEquipClicked(CCObject*)
{
    enterSubLayer(kSubLayerEquipList);
}

void ZR_LayerMain::onScrollTreasureClicked(CCObject*)
{
    enterSubLayer(kSubLayerTreasureList);
}

void ZR_LayerMain::onScrollItemClicked(CCObject*)
{
    completeTutorialStep();
    enterSubLayer(kSubLayerOtherItems);
}

void ZR_LayerMain::onScrollFriendClicked(CCObject*)
{
    enterSubLayer(kSubLayerFriend);
}

void ZR_LayerMain::onScrollGuildClicked(CCObject*)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // Uses the same limit and comparison as checkGuild, so the entry opens at the level from which
    // the guild badge can appear.
    if (role->getLevel() < role->getRoleGuildLimit())
    {
        std::string text = ZR_Format::fill("主公您的等级未达到%d级，无法进入联盟！", {(int)role->getRoleGuildLimit()}, 127);
        ZR_Message::sharedZR_Message()->showMessage(text.c_str());
        return;
    }
    enterSubLayer(kSubLayerGuild);
}

void ZR_LayerMain::onScrollGerLetterClicked(CCObject*)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    if (role->getLevel() < role->getGerLetterLevelLimit())
    {
        std::string text =
            ZR_Format::fill("主公您的等级未达到%d级，无法进入出师表！", {(int)role->getGerLetterLevelLimit()}, 127);
        ZR_Message::sharedZR_Message()->showMessage(text.c_str());
        return;
    }
    enterSubLayer(kSubLayerGerLetters);
}

// Bound to three button names in the layout, which gives those buttons a handler although a tap
// has no effect.
void ZR_LayerMain::onScrollNothingClicked(CCObject*)
{
}

void ZR_LayerMain::onScrollSettingClicked(CCObject*)
{
    enterLayer(kMainLayerSetting, kSubLayerNone);
}

void ZR_LayerMain::onDailyRewardClicked(CCObject*)
{
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    // Sends the request for the reward list, then opens the window without waiting for the reply,
    // unlike the friend and guild lists.
    ItemManager::getInstance()->cs_daily_get_list();
    if (ZR_LayerDailyReward* window = ZR_LayerDailyReward::create())
        pushLayer(window, true);
}

void ZR_LayerMain::onTitleRewardClicked(CCObject*)
{
    if (ZR_LayerTitleReward* window = ZR_LayerTitleReward::create())
        pushLayer(window, true);
}

void ZR_LayerMain::onLevelRewardClicked(CCObject*)
{
    if (ZR_LayerLevelReward* window = ZR_LayerLevelReward::create())
        pushLayer(window, true);
}

void ZR_LayerMain::onClickOpenCoin(CCObject*)
{
    if (ZR_SceneMain* hub = mainHub())
        hub->enterLayer(kMainLayerAllEvent, kSubLayerEventCoin, false);
}

void ZR_LayerMain::onInviteClicked(CCObject*)
{
    if (ZR_LayerInviteHelp* window = ZR_LayerInviteHelp::create())
        pushSubWindow(window);
}

void ZR_LayerMain::onClickOpenMission(CCObject*)
{
    if (ZR_LayerTask* window = ZR_LayerTask::create())
        pushLayer(window, true);
}

void ZR_LayerMain::onMineInviteClick(CCObject*)
{
    // Only sends the request; the window is pushed by onServerMsgRecv when the list arrives.
    ZR_MiningDataManager::getInstance()->cs_mine_partner_invite_list();
}

void ZR_LayerMain::onOldUserReturnClick(CCObject*)
{
    ZR_OldUserReturnData* back = ZR_OldUserReturnData::getInstance();
    // Tested again at the tap, because the panel's visibility dates from the last refresh and the
    // event may have closed since.
    if (back->getIsIback() == 0 || !back->IsOpen())
        return;
    if (ZR_SceneMain* hub = mainHub())
        hub->enterLayer(kMainLayerAllEvent, kSubLayerEventOldUser, false);
}

void ZR_LayerMain::onFisrtChargeClick(CCObject*)
{
    ZR_RoleData::getInstance()->goCharge();
}

void ZR_LayerMain::onClickOpenAuto(CCObject*)
{
    // Without suggestions of its own the screen asks what applies to the role now.
    unsigned long long entries[ZR_LayerAutoMatic::kSuggestionCount];
    // One entry other than zero is enough to keep the screen's own list, zeros included. When all
    // are zero, findSuggestions gets the same local array to fill. m_LastNewFunctions must hold at
    // least kSuggestionCount entries for this loop.
    bool any = false;
    for (int i = 0; i < ZR_LayerAutoMatic::kSuggestionCount; ++i)
    {
        entries[i] = m_LastNewFunctions[i];
        any = any || entries[i] != 0;
    }
    if (!any)
        ZR_LayerAutoMatic::findSuggestions(entries);
    if (ZR_LayerAutoMatic* suggestions = ZR_LayerAutoMatic::create(entries))
        pushLayer(suggestions, false);
}

// ---- layout contract -----------------------------------------------------------

bool ZR_LayerMain::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    // The glue compares names with strcmp, so a null name must be turned away before the first
    // one.
    if (pTarget != this || !pMemberVariableName)
        return false;
    static const char* const kHeads[] = {"ger1", "ger2", "ger3", "ger4", "ger5", "ger6"};
    for (int i = 0; i < kHeadCount; ++i)
    {
        // The glue returns from the method on a match, so the loop ends there. The order of kHeads
        // decides the place: "ger3" becomes m_pGer[2].
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, kHeads[i], CCNode*, m_pGer[i]);
    }
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "main1", CCNode*, main1);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "main2", CCNode*, main2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "MailPosition", CCNode*, MailPosition);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "coinPosition", CCNode*, coinPosition);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "invitePosition", CCNode*, invitePosition);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "reward_daily", CCNode*, reward_daily);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "reward_title", CCNode*, reward_title);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "reward_level", CCNode*, reward_level);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "reward_mission", CCNode*, reward_mission);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "reward_online", CCNode*, reward_online);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mineInvitePos", CCNode*, mineInvitePos);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "combakPos", CCNode*, combakPos);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "fisrtChargePos", CCNode*, fisrtChargePos);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pInfo", CCLabelTTF*, m_pInfo);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeCoinNum", CCNode*, m_pNodeCoinNum);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "CoinNum", CCLabelTTF*, CoinNum);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeCoinEffect", CCNode*, m_pNodeCoinEffect);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeMissionEffect", CCNode*, m_pNodeMissionEffect);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeTaskNum", CCNode*, m_pNodeTaskNum);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTaskNum", CCLabelTTF*, m_pTaskNum);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pWarningGuild", CCNode*, m_pWarningGuild);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pWarningGuildText", CCLabelTTF*, m_pWarningGuildText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pWaringGerLetter", CCNode*, m_pWaringGerLetter);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeRewardLvUpNum", CCNode*, m_pNodeRewardLvUpNum);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pLabelRewardLvUpNum", CCLabelTTF*, m_pLabelRewardLvUpNum);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeDailyNum", CCNode*, m_pNodeDailyNum);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pDailyNum", CCLabelTTF*, m_pDailyNum);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeGer", CCNode*, m_pNodeGer);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pGerNumber", CCLabelTTF*, m_pGerNumber);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeEq", CCNode*, m_pNodeEq);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pEqNumber", CCLabelTTF*, m_pEqNumber);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeTre", CCNode*, m_pNodeTre);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTreNumber", CCLabelTTF*, m_pTreNumber);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeItem", CCNode*, m_pNodeItem);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pItemNumber", CCLabelTTF*, m_pItemNumber);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeNormal", CCNode*, m_pNodeNormal);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNormalNotice", CCLabelTTF*, m_pNormalNotice);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeCarbon", CCNode*, m_pNodeCarbon);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pCarbornNotice", CCLabelTTF*, m_pCarbornNotice);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodePvp", CCNode*, m_pNodePvp);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pPvpNotice", CCLabelTTF*, m_pPvpNotice);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodePlunder", CCNode*, m_pNodePlunder);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pPlunderNotice", CCLabelTTF*, m_pPlunderNotice);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodePvpKing", CCNode*, m_pNodePvpKing);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pPvpKingNotice", CCLabelTTF*, m_pPvpKingNotice);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeAdventure", CCNode*, m_pNodeAdventure);
    // Two layout names lead to the same member. If the layouts carry both, the node read later is
    // the one that stays.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "adventure", CCNode*, m_pNodeAdventure);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pAdventureNotice", CCLabelTTF*, m_pAdventureNotice);
    for (size_t i = 0; i < sizeof(kKeptMembers) / sizeof(kKeptMembers[0]); ++i)
    {
        // These names are bound so that the layouts' members find a target, and are held until the
        // destructor. m_pKept needs a slot for each name in kKeptMembers.
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, kKeptMembers[i], CCNode*, m_pKept[i]);
    }
    return false;
}

// Turns a selector name from a layout into a handler. The match is exact, upper and lower case
// included, and a name not listed gives null, which leaves its button without a handler.
SEL_MenuHandler ZR_LayerMain::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGer1Click", ZR_LayerMain::onGer1Click);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGer2Click", ZR_LayerMain::onGer2Click);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGer3Click", ZR_LayerMain::onGer3Click);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGer4Click", ZR_LayerMain::onGer4Click);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGer5Click", ZR_LayerMain::onGer5Click);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGer6Click", ZR_LayerMain::onGer6Click);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onActivityClicked", ZR_LayerMain::onActivityClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBattleClicked", ZR_LayerMain::onBattleClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onContactClicked", ZR_LayerMain::onContactClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onHuLaoClicked", ZR_LayerMain::onHuLaoClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onPVPRankClicked", ZR_LayerMain::onPVPRankClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onPVPTreasureClicked", ZR_LayerMain::onPVPTreasureClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onPVPKingClicked", ZR_LayerMain::onPVPKingClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onScrollGerClicked", ZR_LayerMain::onScrollGerClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onScrollEquipClicked", ZR_LayerMain::onScrollEquipClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onScrollTreasureClicked", ZR_LayerMain::onScrollTreasureClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onScrollItemClicked", ZR_LayerMain::onScrollItemClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onScrollFriendClicked", ZR_LayerMain::onScrollFriendClicked);
    // The layout's name and the method differ here: the button called "Team" opens the guild.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onScrollTeamClicked", ZR_LayerMain::onScrollGuildClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onScrollGerLetterClicked", ZR_LayerMain::onScrollGerLetterClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onScrollClanClicked", ZR_LayerMain::onScrollNothingClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onScrollActiveClicked", ZR_LayerMain::onScrollNothingClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onScrollGonglveClicked", ZR_LayerMain::onScrollNothingClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onScrollSettingClicked", ZR_LayerMain::onScrollSettingClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDailyRewardClicked", ZR_LayerMain::onDailyRewardClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onTitleRewardClicked", ZR_LayerMain::onTitleRewardClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onLevelRewardClicked", ZR_LayerMain::onLevelRewardClicked);
    // Some layout names start with a capital "On" while the methods don't. The strings have to
    // stay as the layouts spell them.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickOpenCoin", ZR_LayerMain::onClickOpenCoin);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onInviteClicked", ZR_LayerMain::onInviteClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickOpenMission", ZR_LayerMain::onClickOpenMission);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMineInviteClick", ZR_LayerMain::onMineInviteClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnOldUserReturnClick", ZR_LayerMain::onOldUserReturnClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onFisrtChargeClick", ZR_LayerMain::onFisrtChargeClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickOpenAuto", ZR_LayerMain::onClickOpenAuto);
    return nullptr;
}

// The screen handles no control events, only menu items, so every control selector is answered
// with null.
SEL_CCControlHandler ZR_LayerMain::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
