/*
 * Runs the arena page: it sends the requests behind the three tabs, fills one shared container
 * from them and starts the battle scene for a chosen replay. A tab click records the tab and asks
 * for its data; server replies come back through onServerMsgRecv, which picks the handler by
 * message id. The chosen replay entry is kept from the click until its reply arrives, because the
 * scene takes names and id from it. A one-second timer drives the countdown. The socket client
 * holds callbacks into this object, so the destructor has to undo the registrations.
 */
#include "ZR_PvpTable.h"

#include "CCDirector.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"

#include "Game/Arena/ZR_LayerPVPRanking.h"
#include "Game/Arena/ZR_LyaerReportTop8.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_NodeReportBox.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Social/ZR_MailData.h"
#include "Game/Social/ZR_MailList.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_pvprp_1.ccbi";
const unsigned short kPurchaseReply = 10106;
const unsigned short kTriesPush = 10116;
const unsigned short kListReply = 10802;
const unsigned short kTop8Request = 10806;
const unsigned short kTop8Reply = 10807;
const unsigned short kReplayRequest = 10809;
const unsigned short kReplayReply = 10810;
// Registered from construction to destruction. The list and top-eight replies are not here because
// they are registered when they are asked for.
const unsigned short kRegistered[] = {kPurchaseReply, kTriesPush, kReplayReply};
const float kWaitSeconds = 15.0f;
const int kReplayFightKind = 7;
const unsigned char kReplayTable = 4;
const unsigned char kReplayType = 3;
const unsigned char kReplayExpired = 2;
// The order must follow kTabRanking, kTabReports and kTabTop8, since the same index reaches
// m_pTabs and is compared with m_nTab.
const char* const kTabNames[3] = {"Scramble", "Report", "ReportTop8"};

// Returns the frame with a reference added, or null when the image is no sprite. The caller has to
// release it; the destructor does so for the stored frames.
CCSpriteFrame* frameOf(CCNode* image)
{
    CCSprite* sprite = dynamic_cast<CCSprite*>(image);
    CCSpriteFrame* frame = sprite ? sprite->displayFrame() : nullptr;
    CC_SAFE_RETAIN(frame);
    return frame;
}

// Changes only the frame shown by the normal image, so a missing button, sprite or frame leaves
// the picture as it was.
void showFrame(CCMenuItemImage* item, CCSpriteFrame* frame)
{
    CCSprite* sprite = item ? dynamic_cast<CCSprite*>(item->getNormalImage()) : nullptr;
    if (sprite && frame)
        sprite->setDisplayFrame(frame);
}

}  // namespace

ZR_PvpTable* ZR_PvpTable::s_pCurrent = nullptr;

// Starts on kTabReports so that the OnClickScramble call in init passes its same-tab test and
// really asks for the ranking. The registration comes before init; when init fails, create deletes
// the object and the destructor takes it back.
ZR_PvpTable::ZR_PvpTable()
    : m_nTab(kTabReports)
    , m_bListPending(false)
    , m_bTop8Registered(false)
    , m_pTabs{nullptr, nullptr, nullptr}
    , m_pNormalFrames{nullptr, nullptr, nullptr}
    , m_pSelectedFrames{nullptr, nullptr, nullptr}
    , m_pRestCount(nullptr)
    , m_pRestRecovery(nullptr)
    , m_pContainer(nullptr)
    , m_pNodeMailNum(nullptr)
    , m_pMailNum(nullptr)
{
    s_pCurrent = this;
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kRegistered)
        client->registerResponseObject(id, callfuncND_selector(ZR_PvpTable::onServerMsgRecv), this);
}

ZR_PvpTable::~ZR_PvpTable()
{
    // A newer page may already have taken this pointer over, and destroying the older one must not
    // clear it.
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
    if (SocketClient::isAlive())
    {
        SocketClient* client = SocketClient::getInstance();
        for (unsigned short id : kRegistered)
            client->unregisterResponseObject(id, this);
        // Done whatever the two flags say, so a page closed while a reply is awaited leaves no
        // callback behind.
        client->unregisterResponseObject(kTop8Reply, this);
        client->unregisterResponseObject(kListReply, this);
    }
    for (int i = 0; i < 3; ++i)
    {
        CC_SAFE_RELEASE(m_pTabs[i]);
        CC_SAFE_RELEASE(m_pNormalFrames[i]);
        CC_SAFE_RELEASE(m_pSelectedFrames[i]);
    }
    CC_SAFE_RELEASE(m_pRestCount);
    CC_SAFE_RELEASE(m_pRestRecovery);
    CC_SAFE_RELEASE(m_pContainer);
    CC_SAFE_RELEASE(m_pNodeMailNum);
    CC_SAFE_RELEASE(m_pMailNum);
}

ZR_PvpTable* ZR_PvpTable::create(bool firstIn)
{
    ZR_PvpTable* tab = new ZR_PvpTable();
    if (tab->init(firstIn))
    {
        tab->autorelease();
        return tab;
    }
    delete tab;
    return nullptr;
}

ZR_PvpTable* ZR_PvpTable::getCurrentInstance()
{
    return s_pCurrent;
}

bool ZR_PvpTable::init(bool)
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    // The frames are taken before onResetWnd swaps them. Once a tab has been shown as selected,
    // its normal image holds the selected frame and the original could not be read from it.
    for (int i = 0; i < 3; ++i)
    {
        if (!m_pTabs[i])
            continue;
        m_pTabs[i]->setIsScale(false);
        m_pNormalFrames[i] = frameOf(m_pTabs[i]->getNormalImage());
        m_pSelectedFrames[i] = frameOf(m_pTabs[i]->getSelectedImage());
    }
    OnClickScramble(nullptr);
    dirty();
    // Fills the countdown at once, as the schedule below first fires after a second.
    timeTick(0);
    schedule(schedule_selector(ZR_PvpTable::timeTick), 1.0f);
    return true;
}

bool ZR_PvpTable::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    for (int i = 0; i < 3; ++i)
        if (bind(name, kTabNames[i], pNode, m_pTabs[i]))
            return true;
    return bind(name, "rest_count", pNode, m_pRestCount) || bind(name, "rest_recovery", pNode, m_pRestRecovery) ||
           bind(name, "m_pContainer", pNode, m_pContainer) || bind(name, "m_pNodeMailNum", pNode, m_pNodeMailNum) ||
           bind(name, "MailNum", pNode, m_pMailNum) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// The strings are the names used by the layout and need not match the methods: OnClickReportTop8
// leads to onClickReportTop8. Each glue line returns when its name fits, so null means no match.
SEL_MenuHandler ZR_PvpTable::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickScramble", ZR_PvpTable::OnClickScramble);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickReport", ZR_PvpTable::OnClickReport);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickReportTop8", ZR_PvpTable::onClickReportTop8);
    return nullptr;
}

SEL_CCControlHandler ZR_PvpTable::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

CCMenuItemImage* ZR_PvpTable::getTabButton(int tab) const
{
    return tab >= 0 && tab < 3 ? m_pTabs[tab] : nullptr;
}

// A replay is pushed as a scene over this one, so onEnter runs again when it is popped, and the
// tabs, badge and tries are brought up to date then.
void ZR_PvpTable::onEnter()
{
    ZR_LayerWindow::onEnter();
    onResetWnd();
}

void ZR_PvpTable::showInContainer(ZR_LayerWindow* list)
{
    if (!m_pContainer || !list)
        return;
    m_pContainer->removeAllChildren();
    m_pContainer->addChild(list);
}

// The reply id is registered only while a list is awaited, so a list reply at another time does
// not rebuild the content. m_bListPending prevents a second registration when the player leaves
// the tab and returns before the answer.
void ZR_PvpTable::OnClickScramble(CCObject*)
{
    if (m_nTab == kTabRanking)
        return;
    m_nTab = kTabRanking;
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
    if (!m_bListPending)
        SocketClient::getInstance()->registerResponseObject(kListReply, callfuncND_selector(ZR_PvpTable::onServerMsgRecv),
                                                            this);
    m_bListPending = true;
    ZR_DataPVPManager::getInstance()->cs_pvp_get_list();
    dirty();
}

// The request goes out before the same-tab test, so a click on the open tab asks for the reports
// again, unlike the other two tabs.
void ZR_PvpTable::OnClickReport(CCObject*)
{
    ZR_MailData::getInstance()->cs_hist_get_list(vqMailsTable_ArenaHist);
    if (m_nTab == kTabReports)
        return;
    m_nTab = kTabReports;
    ZR_MailList::showIn(m_pContainer, vqMailsTable_ArenaHist);
    dirty();
}

void ZR_PvpTable::onClickReportTop8(CCObject*)
{
    if (m_nTab == kTabTop8)
        return;
    m_nTab = kTabTop8;
    cs_pvp_get_first_eight_replays();
    dirty();
}

void ZR_PvpTable::cs_pvp_get_first_eight_replays()
{
    // Registered at the first request and kept until the destructor, so later visits do not add
    // this page again.
    if (!m_bTop8Registered)
        SocketClient::getInstance()->registerResponseObject(kTop8Reply, callfuncND_selector(ZR_PvpTable::onServerMsgRecv),
                                                            this);
    m_bTop8Registered = true;
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(kTop8Request);
    data->WriteEnd();
    // The tag is the id of the expected reply, not that of the request.
    request->setTag(kTop8Reply);
    const bool sent = SocketClient::getInstance()->Send(request);
    // Gives up the reference from new, whether or not the request went out.
    request->release();
    // Shown only after a successful send, because without a request no reply would come to take
    // the box down.
    if (sent)
        ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
}

void ZR_PvpTable::cs_pvp_eight_replay(unsigned long long replayID)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(kReplayRequest);
    data->WriteUINT64(replayID);
    data->WriteEnd();
    request->setTag(kReplayReply);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_PvpTable::rePlaySelectTop8Report()
{
    cs_pvp_eight_replay(getSelectReportTop8Uid());
}

// Copies the row's details before asking, because sc_pvp_eight_replay takes the names and the id
// from m_SelectReportTop8 when the reply comes. rePlaySelectTop8Report relies on the same copy.
void ZR_PvpTable::onReplayClicked(ZR_NodeReportBox* row)
{
    if (!row)
        return;
    row->getReportInfo(m_SelectReportTop8);
    cs_pvp_eight_replay(row->getReportUid());
}

void ZR_PvpTable::onBeatBackClicked(ZR_NodeReportBox*) {}

std::string ZR_PvpTable::triesText(unsigned int tries)
{
    return ZR_Format::fill("剩余次数:%d/%d", {tries, (unsigned int)kMaxTries});
}

// For example, 3725 seconds give 62:05 and 59 seconds give 00:59.
std::string ZR_PvpTable::recoveryText(long long seconds)
{
    if (seconds < 0)
        seconds = 0;
    return ZR_Format::fill("下次恢复：%02d:%02d", {seconds / 60, seconds % 60});
}

void ZR_PvpTable::showTries()
{
    if (m_pRestCount)
        m_pRestCount->setString(triesText(ZR_RoleData::getInstance()->getPVPTimes()).c_str());
}

void ZR_PvpTable::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // The selected tab wears its selected picture as its normal one and the others get their own
    // back, so one tab at a time looks chosen.
    for (int i = 0; i < 3; ++i)
        showFrame(m_pTabs[i], i == m_nTab ? m_pSelectedFrames[i] : m_pNormalFrames[i]);
    const int unread = ZR_MailData::getInstance()->queryMailUnRead(vqMailsTable_ArenaHist);
    if (m_pNodeMailNum)
        m_pNodeMailNum->setVisible(unread > 0);
    // With 150 unread reports the badge shows 99. With none it is hidden and keeps its old number.
    if (unread > 0 && m_pMailNum)
        m_pMailNum->setString(ZR_Format::fill("%d", {unread < kBadgeMax ? unread : (int)kBadgeMax}).c_str());
    showTries();
}

// Below kMaxTries the countdown is the recovery time minus the server clock: 1000 against 940
// shows 01:00. With 15 tries or more it stays at 00:00.
void ZR_PvpTable::timeTick(float)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    long long seconds = 0;
    // Both times are made signed before the subtraction, so a time already past gives a negative
    // number and not a huge one.
    if (role->getPVPTimes() < kMaxTries)
        seconds = (long long)role->getNextPvpcvTime() - (long long)SocketClient::getInstance()->getServerTime();
    // The due time has passed, so the tries label is read again on every tick until the role data
    // holds a later time or full tries.
    if (seconds < 0)
    {
        showTries();
        seconds = 0;
    }
    if (m_pRestRecovery)
        m_pRestRecovery->setString(recoveryText(seconds).c_str());
}

void ZR_PvpTable::sc_pvp_get_first_eight_replays(SerBuffer* buffer)
{
    if (ZR_LyaerReportTop8* list = ZR_LyaerReportTop8::create())
    {
        showInContainer(list);
        list->setData(buffer);
    }
    ZR_Message::removeALLMessage();
}

// The result byte comes first and decides whether a fight record is read from the buffer. An
// expired replay ends with a message, and a cut reply is only logged.
void ZR_PvpTable::sc_pvp_eight_replay(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(kReplayReply);
        return;
    }
    if (result == kReplayExpired)
    {
        ZR_Message::sharedZR_Message()->showMessage("战报已经过期");
        return;
    }
    ZR_Message::removeALLMessage();
    ZR_NetStructFight decoder;
    sc_fight* fight = decoder.sc_fight_request(buffer);
    if (!fight)
    {
        // No scene from part of a record.
        zr_logCutReply(kReplayReply);
        return;
    }
    fight->fightKind = kReplayFightKind;
    CCScene* scene = ZR_SceneGame::scene(fight, m_SelectReportTop8.defenderName.c_str(),
                                         m_SelectReportTop8.attackerName.c_str(), m_SelectReportTop8.replayUID,
                                         kReplayTable, kReplayType);
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
}

void ZR_PvpTable::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kListReply:
        ZR_Message::removeALLMessage();
        showInContainer(ZR_LayerPVPRanking::create());
        // The answer ends the registration made by OnClickScramble, and the next click on the tab
        // registers again.
        if (m_bListPending && SocketClient::isAlive())
            SocketClient::getInstance()->unregisterResponseObject(kListReply, this);
        m_bListPending = false;
        break;
    case kTop8Reply:
        sc_pvp_get_first_eight_replays(buffer);
        break;
    case kReplayReply:
        sc_pvp_eight_replay(buffer);
        break;
    case kPurchaseReply:
    case kTriesPush:
        // Neither body is read here; the number comes from ZR_RoleData.
        showTries();
        break;
    default:
        break;
    }
}
