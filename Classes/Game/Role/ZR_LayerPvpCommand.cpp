/*
 * Fills the PvP command menu with tries left, level limits and countdowns, and opens the contests
 * behind its entries. Some taps switch the hub at once; others put up a wait, send a request and
 * leave it to onServerMsgRecv to open the screen or show a notice. Some reply ids are registered
 * from the constructor on, others by the tap that needs them, and those are dropped once answered.
 * onClose() and the destructor clear what is still pending, so a late answer can't open a screen
 * from a closed menu.
 */
#include "ZR_LayerPvpCommand.h"

#include <cstring>

#include "Game/Contest/ZR_EmperorDataManager.h"
#include "Game/Contest/ZR_KingDataManager.h"
#include "Game/CrossServer/ZR_OnesData.h"
#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_RoleData.h"
#include "label_nodes/CCLabelTTF.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kMenuLayout = "ccbfiles/gui_main_command_3.ccbi";
const char* const kListLayout = "ccbfiles/obj_command_list_3.ccbi";

// An id in kTapReplies has to be registered by the tap that sends its request, while those in
// kReplies are live from the constructor on. An answer that opens a screen must be in kTapReplies
// or kEntryAnswers, or onClose() would leave it registered.
const unsigned short kLevelUpdate = 10107;
const unsigned short kPvpTriesUpdate = 10116;
const unsigned short kPlunderTriesUpdate = 10117;
const unsigned short kKingEntered = 12102;
const unsigned short kKingNotBegun = 12103;
const unsigned short kEmperorEnter = 12804;
const unsigned short kOnesInfo = 12921;
const unsigned short kMineInfo = 13702;
const unsigned short kLadderInfo = 14602;
const unsigned short kLadderSignUp = 14603;
const unsigned short kLadderFirstFive = 14605;
// Registered for the menu's whole life.
const unsigned short kReplies[] = {kLevelUpdate,  kPvpTriesUpdate, kPlunderTriesUpdate,
                                   kKingEntered, kKingNotBegun,   kEmperorEnter};
// Registered by entry taps until their answer comes.
const unsigned short kTapReplies[] = {kOnesInfo, kMineInfo, kLadderInfo, kLadderSignUp, kLadderFirstFive};
// The answers to the entries that open a screen.
const unsigned short kEntryAnswers[] = {kKingEntered, kKingNotBegun, kEmperorEnter};

const float kWaitSeconds = 15.0f;
const float kKingWaitSeconds = 30.0f;

const char* const kNotOpenYet = "活动尚未开启";
const char* const kUnknownError = "未知错误";
const char* const kSignedUp = "已报名参加";
const char* const kNotSignedUp = "未报名参加";

const int kHour = 3600;

}  // namespace

ZR_LayerPvpCommand::ZR_LayerPvpCommand()
    : m_pNode(nullptr)
    , m_pNodePvp(nullptr)
    , m_pPvpTip(nullptr)
    , m_pPvpNumber(nullptr)
    , m_pNodePlunder(nullptr)
    , m_pPlunderTip(nullptr)
    , m_pPlunderNumber(nullptr)
    , m_pNodeKing(nullptr)
    , m_pKingTip(nullptr)
    , m_pKingNumber(nullptr)
    , m_pNodeEmperor(nullptr)
    , m_pEmperorTip(nullptr)
    , m_pNodeOnes(nullptr)
    , m_pOnesTip(nullptr)
    , m_pOnesNumber(nullptr)
    , m_pNodeMining(nullptr)
    , m_pMiningTip(nullptr)
    , m_pMiningNumber(nullptr)
    , m_pWorldWarTip(nullptr)
{
    for (unsigned short id : kReplies)
        listen(id);
}

ZR_LayerPvpCommand::~ZR_LayerPvpCommand()
{
    // The dispatcher does not keep its owners: every id a tap may have added goes too.
    for (unsigned short id : kReplies)
        stopListening(id);
    for (unsigned short id : kTapReplies)
        stopListening(id);
    CC_SAFE_RELEASE(m_pNode);
    CC_SAFE_RELEASE(m_pNodePvp);
    CC_SAFE_RELEASE(m_pPvpTip);
    CC_SAFE_RELEASE(m_pPvpNumber);
    CC_SAFE_RELEASE(m_pNodePlunder);
    CC_SAFE_RELEASE(m_pPlunderTip);
    CC_SAFE_RELEASE(m_pPlunderNumber);
    CC_SAFE_RELEASE(m_pNodeKing);
    CC_SAFE_RELEASE(m_pKingTip);
    CC_SAFE_RELEASE(m_pKingNumber);
    CC_SAFE_RELEASE(m_pNodeEmperor);
    CC_SAFE_RELEASE(m_pEmperorTip);
    CC_SAFE_RELEASE(m_pNodeOnes);
    CC_SAFE_RELEASE(m_pOnesTip);
    CC_SAFE_RELEASE(m_pOnesNumber);
    CC_SAFE_RELEASE(m_pNodeMining);
    CC_SAFE_RELEASE(m_pMiningTip);
    CC_SAFE_RELEASE(m_pMiningNumber);
    CC_SAFE_RELEASE(m_pWorldWarTip);
}

ZR_LayerPvpCommand* ZR_LayerPvpCommand::create()
{
    ZR_LayerPvpCommand* menu = new ZR_LayerPvpCommand();
    if (menu->init())
    {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool ZR_LayerPvpCommand::init()
{
    if (!initWithLayout(kMenuLayout))
        return false;
    // The layout load has to come first because it binds m_pNode, which buildList needs. The two
    // refreshes after it write to different widgets, so their order is free.
    buildList(m_pNode, kListLayout);
    onRestEvent();
    onRestPvp();
    setTouchEnabled(true);
    return true;
}

void ZR_LayerPvpCommand::onClose()
{
    // Level and tries updates stay registered until the destructor; only answers that open a
    // screen stop here. The loops also cover ids no tap has registered, and the destructor repeats
    // them, so stopListening has to accept an id that isn't registered.
    for (unsigned short id : kEntryAnswers)
        stopListening(id);
    for (unsigned short id : kTapReplies)
        stopListening(id);
    ZR_LayerCommandMenu::onClose();
}

void ZR_LayerPvpCommand::updateTries(unsigned char tries, int limit, CCNode* badge, CCLabelTTF* tip,
                                     CCLabelTTF* number, const char* text)
{
    // Draws one entry that has tries. With a limit of 20, level 25 and 3 tries show the badge and
    // the text; level 25 and 0 tries hide badge and tip; level 18 hides the badge and shows the
    // opening level 20, however many tries there are.
    const int level = ZR_RoleData::getInstance()->getLevel();
    if (tries != 0 && level >= limit)
    {
        // The badge comes back with the tries.
        setShown(badge, true);
        setShown(tip, true);
        setText(tip, text);
        setShown(number, false);
        return;
    }
    setShown(badge, false);
    if (level < limit)
    {
        setText(tip, openAtText(limit));
        setShown(tip, true);
    }
    else
    {
        setShown(tip, false);
    }
}

void ZR_LayerPvpCommand::onRestPvp()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    updateTries(role->getPVPTimes(), role->getRolePvpLimit(), m_pNodePvp, m_pPvpTip, m_pPvpNumber, "剩余挑战");
    updateTries(role->getPlunderTimes(), role->getRolePlunderLimit(), m_pNodePlunder, m_pPlunderTip,
                m_pPlunderNumber, "剩余夺宝");
}

void ZR_LayerPvpCommand::onRestEvent()
{
    setShown(m_pNodeKing, false);
    setShown(m_pNodeEmperor, false);
    setShown(m_pNodeOnes, false);
    setShown(m_pNodeMining, false);

    ZR_RoleData* role = ZR_RoleData::getInstance();
    const int level = role->getLevel();
    const long long now = SocketClient::getInstance()->getServerTime();

    // King contest.
    if (level < role->getRoleKingLimit())
    {
        setText(m_pKingTip, openAtText(role->getRoleKingLimit()));
    }
    else
    {
        ZR_KingDataManager* king = ZR_KingDataManager::getInstance();
        const long long first = king->getFirstSignTime();
        // A non-zero sign time is counted down to. With zero there is nothing to count, and the
        // text tells whether the role has joined.
        if (first != 0)
        {
            // Whole hours, rounded down: 90000 seconds ahead give 25 hours and so 1 day, 5400 give
            // 1 hour. A sign time already past would give a negative number and is shown as 0
            // hours.
            long long hours = (first - now) / kHour;
            if (hours < 0)
                hours = 0;
            const long long days = hours / 24;
            if (days >= 1)
                setText(m_pKingTip, ZR_Format::fill("还有%d天开启", {days}));
            else
                setText(m_pKingTip, ZR_Format::fill("还有%d小时开启", {hours}));
        }
        else
        {
            setText(m_pKingTip, king->getIsJoin() ? kSignedUp : kNotSignedUp);
        }
    }

    // Emperor tournament.
    if (level < role->getRoleEmperorLimit())
    {
        setText(m_pEmperorTip, openAtText(role->getRoleEmperorLimit()));
    }
    else
    {
        const unsigned long long start = ZR_EmperorDataManager::getInstance()->getFirstStartTime();
        if (start == 0)
        {
            setText(m_pEmperorTip, "活动暂未开放");
        }
        else
        {
            // The unsigned start time is made signed first, so that the subtraction runs in signed
            // arithmetic and a start already past gives a negative value, the mark of a begun
            // event.
            const long long left = (long long)start - now;
            if (left < 0)
            {
                setText(m_pEmperorTip, "活动已开启");
            }
            else
            {
                // hours is the total, not the rest after whole days; it is used only when days is
                // 0, where it lies between 0 and 23. 90000 seconds show 1 day, 5400 show
                // "01:30后开启", and 45, with hours and minutes both 0, show "45秒后开启".
                const long long days = left / kHour / 24;
                const long long hours = left / kHour;
                const long long minutes = (left % kHour) / 60;
                if (days >= 1)
                    setText(m_pEmperorTip, ZR_Format::fill("%d天后开启", {days}));
                else if (hours != 0 || minutes != 0)
                    setText(m_pEmperorTip, ZR_Format::fill("%02d:%02d后开启", {hours, minutes}));
                else
                    setText(m_pEmperorTip, ZR_Format::fill("%02d秒后开启", {left % 60}));
            }
        }
    }

    // One-on-one tournament.
    if (level < role->getRoleOnesLimit())
    {
        setText(m_pOnesTip, openAtText(role->getRoleOnesLimit()));
    }
    else
    {
        ZR_OnesData* ones = ZR_OnesData::getInstance();
        // A non-zero status means running and wins over the session id. With status 0, a session
        // id tells a finished tournament from one that hasn't opened. The kOnesInfo case uses the
        // same two values to decide whether the screen can be entered.
        if (ones->getStatus() != 0)
            setText(m_pOnesTip, "活动已开启");
        else if (ones->getSessionID() != 0)
            setText(m_pOnesTip, "本届已结束");
        else
            setText(m_pOnesTip, "活动未开启");
    }

    // Mining.
    const int miningLimit = role->getRoleMiningLimit();
    // The rule of updateTries applied to the dig count: no digs or too low a level hides the
    // badge, and only the level case leaves a tip.
    if (ZR_MiningDataManager::getInstance()->getDigTimes() <= 0 || level < miningLimit)
    {
        setShown(m_pNodeMining, false);
        setShown(m_pMiningNumber, false);
        if (level < miningLimit)
        {
            setText(m_pMiningTip, openAtText(miningLimit));
            setShown(m_pMiningTip, true);
        }
        else
        {
            setShown(m_pMiningTip, false);
        }
    }
    else
    {
        setShown(m_pNodeMining, true);
        setShown(m_pMiningTip, true);
        setText(m_pMiningTip, "剩余挖矿");
        setShown(m_pMiningNumber, false);
    }

    // Cross-server ladder.
    if (level < role->getRoleWorldWarLimit())
    {
        setText(m_pWorldWarTip, openAtText(role->getRoleWorldWarLimit()));
    }
    else
    {
        ZR_WorldWarData* ladder = ZR_WorldWarData::getInstance();
        // The sign-up text is the default; while the war state is non-zero, the time to the end
        // replaces it.
        setText(m_pWorldWarTip, ladder->getRegisterState() != 0 ? kSignedUp : kNotSignedUp);
        if (ladder->getWarState() != 0)
        {
            // getWorldWarCountDown is used as a point in server time, not as a remaining span,
            // hence the subtraction. 180000 seconds ahead give 50 hours and show 2 days; an end
            // already past shows 0 hours.
            long long hours = ((long long)ladder->getWorldWarCountDown() - now) / kHour;
            if (hours < 0)
                hours = 0;
            const long long days = hours / 24;
            if (days >= 1)
                setText(m_pWorldWarTip, ZR_Format::fill("%d天后结束", {days}));
            else
                setText(m_pWorldWarTip, ZR_Format::fill("%d小时后结束", {hours}));
        }
    }
}

void ZR_LayerPvpCommand::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kLevelUpdate:
        onRestPvp();
        onRestEvent();
        break;
    case kPvpTriesUpdate:
    case kPlunderTriesUpdate:
        onRestPvp();
        break;
    case kKingEntered:
        ZR_Message::removeALLMessage();
        enterHubLayer(kMainLayerPVP, kSubLayerKing);
        break;
    case kKingNotBegun:
        ZR_Message::removeALLMessage();
        showNotice("此活动未开启");
        onRestEvent();
        break;
    case kEmperorEnter:
    {
        unsigned char result = 0;
        // A failed read counts as 0, which matches no branch below: the wait ends and nothing else
        // happens.
        if (!buffer->ReadUINT8(&result))
            result = 0;
        ZR_Message::removeALLMessage();
        if (result == 1)
            enterHubLayer(kMainLayerPVP, kSubLayerEmperor);
        else if (result == 2)
            showNotice(kNotOpenYet);
        else if (result == 3)
            showNotice(kUnknownError);
        break;
    }
    case kOnesInfo:
    {
        // Registered for one tap only, so it is dropped at the first answer; a later reply with
        // this id then can't switch the screen by itself. The body isn't read, as ZR_OnesData
        // supplies the values.
        stopListening(kOnesInfo);
        ZR_Message::removeALLMessage();
        ZR_OnesData* ones = ZR_OnesData::getInstance();
        if (ones->getStatus() != 0 || ones->getSessionID() != 0)
            enterHubLayer(kMainLayerPVP, kSubLayerOnes);
        else
            showNotice(kNotOpenYet);
        break;
    }
    case kMineInfo:
    {
        stopListening(kMineInfo);
        unsigned char result = 0;
        // Here an unreadable result is handled like any value but 1 and ends in the error notice.
        if (!buffer->ReadUINT8(&result))
            result = 0;
        ZR_Message::removeALLMessage();
        if (result == 1)
        {
            enterHubLayer(kMainLayerPVP, kSubLayerMining);
            ZR_MiningDataManager::getInstance()->cs_mine_unread_hist_num();
        }
        else
        {
            showNotice(kUnknownError);
        }
        break;
    }
    case kLadderInfo:
    {
        // onWorldWarClick listens for two possible answers to one request, and either one settles
        // it, so both ids go. This one leads to a second round of requests, during which the wait
        // stays up.
        stopListening(kLadderSignUp);
        stopListening(kLadderInfo);
        // Registered before the requests leave, so that the answer finds a listener.
        // cs_alien_first_five goes out last because its reply opens the screen; sent earlier, it
        // could do so before the others were even asked for.
        listen(kLadderFirstFive);
        ZR_WorldWarData* ladder = ZR_WorldWarData::getInstance();
        ladder->cs_alien_kill_num_rank(1, 5);
        ladder->cs_alien_guess_info();
        ladder->cs_alien_self_record(1, 30);
        ladder->cs_alien_record(1, 30);
        ladder->cs_alien_first_five(ladder->getGroupID());
        break;
    }
    case kLadderSignUp:
        // The other answer to the same tap: it opens the registration screen with no further
        // requests.
        stopListening(kLadderSignUp);
        stopListening(kLadderInfo);
        ZR_Message::removeALLMessage();
        enterHubLayer(kMainLayerPVP, kSubLayerWorldWarRegister);
        break;
    case kLadderFirstFive:
        stopListening(kLadderFirstFive);
        // The last answer of the ladder's requests ends the wait of the tap.
        ZR_Message::removeALLMessage();
        enterHubLayer(kMainLayerPVP, kSubLayerWorldWar);
        break;
    default:
        break;
    }
}

// ---- entries ------------------------------------------------------------------

void ZR_LayerPvpCommand::onPvpClick(CCObject*)
{
    // No request is needed here: the level check alone decides, and the screen changes at once.
    if (isOpen(ZR_RoleData::getInstance()->getRolePvpLimit()))
        enterHubLayer(kMainLayerPVP, kSubLayerPvpTable);
}

void ZR_LayerPvpCommand::onPlunderClick(CCObject*)
{
    if (isOpen(ZR_RoleData::getInstance()->getRolePlunderLimit()))
        enterHubLayer(kMainLayerPVP, kSubLayerTreasureRob);
}

void ZR_LayerPvpCommand::onKingClick(CCObject*)
{
    if (!isOpen(ZR_RoleData::getInstance()->getRoleKingLimit()))
        return;
    // There is no listen() here, because both king answers are registered from the constructor on.
    // The wait goes up before the request, so the answer finds it there to take down.
    showWait("", kKingWaitSeconds);
    ZR_KingDataManager::getInstance()->cs_king_enter();
}

void ZR_LayerPvpCommand::onAidClick(CCObject*)
{
    // This entry opens no screen: a role of sufficient level gets just a notice.
    if (isOpen(ZR_RoleData::getInstance()->getRoleAidLimit()))
        showNotice("活动暂未开放，尽请期待。");
}

void ZR_LayerPvpCommand::onOnesClick(CCObject*)
{
    if (!isOpen(ZR_RoleData::getInstance()->getRoleOnesLimit()))
        return;
    showWait(" ", kWaitSeconds);
    // Has to precede the request, since an answer without a listener would go unhandled. The
    // kOnesInfo case removes the id again, so each tap registers it anew.
    listen(kOnesInfo);
    ZR_OnesData::getInstance()->cs_cross_info(0);
}

void ZR_LayerPvpCommand::onMiningClick(CCObject*)
{
    if (!isOpen(ZR_RoleData::getInstance()->getRoleMiningLimit()))
        return;
    showWait("", kWaitSeconds);
    listen(kMineInfo);
    ZR_MiningDataManager::getInstance()->cs_mine_info();
}

void ZR_LayerPvpCommand::onWorldWarClick(CCObject*)
{
    if (!isOpen(ZR_RoleData::getInstance()->getRoleWorldWarLimit()))
        return;
    // Either id may answer the one request below: kLadderInfo leads to the ladder, kLadderSignUp
    // to registration.
    listen(kLadderInfo);
    listen(kLadderSignUp);
    ZR_WorldWarData::getInstance()->cs_alien_info();
    showWait("", kWaitSeconds);
}

void ZR_LayerPvpCommand::onEmperorClick(CCObject*)
{
    if (!isOpen(ZR_RoleData::getInstance()->getRoleEmperorLimit()))
        return;
    showWait("", kWaitSeconds);
    ZR_EmperorDataManager::getInstance()->cs_emperor_enter();
}

// ---- layout binding ------------------------------------------------------------

bool ZR_LayerPvpCommand::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (!pMemberVariableName)
        return false;
    // A new widget needs a null in the constructor, a line here with the layout's exact name and a
    // release in the destructor. Names that match none of these lines go to the base class.
    ZR_BIND_NODE("m_pNode", m_pNode);
    ZR_BIND_NODE("m_pNodePvp", m_pNodePvp);
    ZR_BIND_LABEL("m_pPvpTip", m_pPvpTip);
    ZR_BIND_LABEL("m_pPvpNumber", m_pPvpNumber);
    ZR_BIND_NODE("m_pNodePlunder", m_pNodePlunder);
    ZR_BIND_LABEL("m_pPlunderTip", m_pPlunderTip);
    ZR_BIND_LABEL("m_pPlunderNumber", m_pPlunderNumber);
    ZR_BIND_NODE("m_pNodeKing", m_pNodeKing);
    ZR_BIND_LABEL("m_pKingTip", m_pKingTip);
    ZR_BIND_LABEL("m_pKingNumber", m_pKingNumber);
    ZR_BIND_NODE("m_pNodeEmperor", m_pNodeEmperor);
    ZR_BIND_LABEL("m_pEmperorTip", m_pEmperorTip);
    ZR_BIND_NODE("m_pNodeOnes", m_pNodeOnes);
    ZR_BIND_LABEL("m_pOnesTip", m_pOnesTip);
    ZR_BIND_LABEL("m_pOnesNumber", m_pOnesNumber);
    ZR_BIND_NODE("m_pNodeMining", m_pNodeMining);
    ZR_BIND_LABEL("m_pMiningTip", m_pMiningTip);
    ZR_BIND_LABEL("m_pMiningNumber", m_pMiningNumber);
    ZR_BIND_LABEL("m_pWorldWarTip", m_pWorldWarTip);
    return ZR_LayerCommandMenu::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}

SEL_MenuHandler ZR_LayerPvpCommand::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onPvpClick", ZR_LayerPvpCommand::onPvpClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onPlunderClick", ZR_LayerPvpCommand::onPlunderClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onKingClick", ZR_LayerPvpCommand::onKingClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAidClick", ZR_LayerPvpCommand::onAidClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onOnesClick", ZR_LayerPvpCommand::onOnesClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMiningClick", ZR_LayerPvpCommand::onMiningClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onWorldWarClick", ZR_LayerPvpCommand::onWorldWarClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onEmperorClick", ZR_LayerPvpCommand::onEmperorClick);
    // A name outside this list gets no handler; the base class isn't asked, in contrast to the
    // member binding above.
    return nullptr;
}
