/*
 * Clears the game's data singletons and refills them from the server before the login notice scene
 * is shown. init either sends the data requests at once or first goes through the version check
 * and account login, whose replies lead to the same requests. Replies arrive in onServerMsgRecv,
 * which counts those that loading waits for. The half-second tick ends the loading: it compares
 * the count with kRepliesToFinish, gives the connection up after too long a wait, and stops
 * without a scene change when an update was demanded.
 */
#include "ZR_SceneLoading.h"
#include "ZR_SceneMain.h"

#include <cstdlib>
#include <string>

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"
#include "support/CCNotificationCenter.h"
#include "support/user_default/CCUserDefault.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_GameInfo.h"
#include "ZR_ReplyHead.h"

#include "ZR_LoginNotice.h"
#include "ZR_NotificationManager.h"
#include "ZR_PublicNoticeData.h"
#include "Game/Arena/ZR_DataPVPManager.h"
#include "Game/Battle/ZR_ActionData.h"
#include "Game/Campaign/ZR_ChapterManager.h"
#include "Game/Contest/ZR_EmperorDataManager.h"
#include "Game/Contest/ZR_KingDataManager.h"
#include "Game/CrossServer/ZR_OnesData.h"
#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/Events/ZR_DiviningData.h"
#include "Game/Events/ZR_GiftMoneyManager.h"
#include "Game/Events/ZR_LevelMatchManager.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Events/ZR_OldUserReturnData.h"
#include "Game/Events/ZR_PowerMatchManager.h"
#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/Explore/ZR_GodDataManager.h"
#include "Game/General/ZR_DataShowPic.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_UnionScienceData.h"
#include "Game/Guild/ZR_UnionShopData.h"
#include "Game/Guild/ZR_UnionStorageData.h"
#include "Game/GuildWar/ZR_UnionBossData.h"
#include "Game/GuildWar/ZR_UnionWarDataManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Login/ZR_SceneLoginBackground.h"
#include "Game/Login/ZR_LoginMessages.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Reward/ZR_OnlineRewardData.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Social/ZR_ChatDataManager.h"
#include "Game/Social/ZR_FriendManager.h"
#include "Game/Social/ZR_MailData.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/TimedEvents/ZR_FireCrackerManager.h"
#include "Game/TimedEvents/ZR_KingTreasuresEventManager.h"
#include "Game/TimedEvents/ZR_LimitTimeGodData.h"
#include "Game/Training/ZR_CallGeneralData.h"
#include "Game/Training/ZR_StarGerManager.h"
#include "Game/Upgrade/ZR_TreasureScrambleManager.h"
#include "Game/Window/ZR_Audio.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// An id this layer registers must also stand in kAllReplies, or its registration would outlive the
// layer. To make loading wait for a reply, its id also has to be in one of the counted lists, and
// kRepliesToFinish has to match.
const unsigned short kLoginReply = ZR_LoginMessages::kAccountLoginReply;
const unsigned short kVersionReply = ZR_LoginMessages::kVersionReply;
const unsigned short kDailyListReply = 11002;

// Registered by initData, in this order; 11002 follows later.
const unsigned short kBootstrapReplies[] = {
    10102, 14027, 14502, 10602, 14028, 10605, 10412, 10202, 10513, 10711, 10702, 10802,
    10902, 11102, 10303, 11602, 10154, 12008, 10519, 12102, 12103, 10451, 10460, 10470};

// Every id the layer may hold a registration for.
const unsigned short kAllReplies[] = {
    10002, 12008, 10802, 10202, 14027, 14502, 10412, 10513, 10602, 10605, 10702, 10711, 10902, 11002,
    10102, 11102, 10303, 11602, 10154, 12302, 10519, 12102, 12103, 10451, 10460, 10470, 14028};

// Replies counted each time they arrive.
const unsigned short kCountedReplies[] = {
    10154, 10202, 10303, 10412, 10451, 10460, 10470, 10513, 10519, 10605,
    10702, 10711, 10802, 10902, 11002, 11102, 11602, 12008, 12103};

// Replies counted once: the layer lets go of them at the first.
const unsigned short kCountedOnceReplies[] = {14027, 14028, 14502};

// n is the number of elements, not bytes, which is why the callers divide two sizeof values.
bool isIn(const unsigned short* ids, size_t n, unsigned short id)
{
    for (size_t i = 0; i < n; ++i)
        if (ids[i] == id)
            return true;
    return false;
}

}  // namespace

ZR_SceneLoading::ZR_SceneLoading()
    : m_iCounted(0)
    , m_bNeedUpdate(false)
    , m_fWaited(0.0f)
    , m_bGaveUp(false)
{
    // These two are registered before init runs, since init may send the version request straight
    // away. The data replies are registered later, in initData.
    SocketClient* client = SocketClient::getInstance();
    client->registerResponseObject(kLoginReply, callfuncND_selector(ZR_SceneLoading::onServerMsgRecv), this);
    client->registerResponseObject(kVersionReply, callfuncND_selector(ZR_SceneLoading::onServerMsgRecv), this);
}

ZR_SceneLoading::~ZR_SceneLoading()
{
    if (SocketClient::isAlive())
    {
        // Goes through the full list, whichever way loading went: on the connect path initData may
        // not have run, and the replies counted once may already have been let go.
        for (unsigned short id : kAllReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

ZR_SceneLoading* ZR_SceneLoading::create()
{
    ZR_SceneLoading* layer = new ZR_SceneLoading();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return NULL;
}

bool ZR_SceneLoading::init()
{
    if (!CCLayer::init())
        return false;
    // Must come before initData, which creates the new data objects and would otherwise lose them
    // again together with the requests they sent.
    clearData();
    m_iCounted = 0;
    // Scheduled before either path starts, so the time limit also covers the version check and the
    // login.
    schedule(schedule_selector(ZR_SceneLoading::tick), 0.5f);
    // tick passes 2 to canAutoConnect when a load has finished. Below 2 the data is requested
    // directly; from 2 on, the version check and the login come first.
    if (SocketClient::getInstance()->getCanAutoConnect() < 2)
        initData();
    else
        initConnect();
    return true;
}

void ZR_SceneLoading::clearData()
{
    // A hub still on screen until the next scene comes runs its timers once more.
    ZR_SceneMain::stopAllTimers();
    // This drops the observers of the whole app, not just those of this layer, so an object that
    // still wants notifications has to register again.
    CCNotificationCenter::purgeNotificationCenter();
    // From here on, pointers kept to the old managers must not be used. The next getInstence
    // builds a new manager with an empty list.
    ZR_NotificationManager::purgeData();
    ZR_RoleData::destroyInstance();
    ZR_GerManager::destroyInstance();
    ItemManager::destroyInstance();
    ZR_TeamData::destroyInstance();
    ZR_ChapterManager::destroyInstance();
    ZR_ExplorerManager::destroyInstance();
    ZR_CallGeneralData::destroyInstance();
    ZR_ShopManager::destroyInstance();
    ZR_DataPVPManager::destroyInstance();
    ZR_KingDataManager::destroyInstance();
    ZR_TreasureScrambleManager::destroyInstance();
    // The held ids go with the object, so the notice request in initData sends 0 as the highest
    // id.
    ZR_PublicNoticeData::destroyInstance();
    ZR_MailData::destroyInstance();
    ZR_MoneyEevntManager::destroyInstance();
    ZR_EventManager::destroyInstance();
    ZR_DataShowPic::destroyInstance();
    ZR_FriendManager::destroyInstance();
    ZR_TutorialManager::destroyInstance();
    ZR_ChatDataManager::destroyInstance();
    ZR_EmperorDataManager::destoryInstance();
    ZR_OnesData::destroyInstance();
    ZR_GodDataManager::destroyInstance();
    ZR_KingTreasuresEventManager::destroyInstance();
    ZR_FireCrackerManager::destroyInstance();
    ZR_GiftMoneyManager::destroyInstance();
    ZR_LevelMatchManager::destroy();
    ZR_PowerMatchManager::destroy();
    ZR_GuildDataManager::destroyInstance();
    ZR_TaskManager::destroyInstance();
    ZR_UnionWarDataManager::destroyInstance();
    ZR_MiningDataManager::destoryInstance();
    ZR_StarGerManager::destroyInstance();
    ZR_DiviningData::destroyInstance();
    ZR_OldUserReturnData::destroyInstance();
    ZR_OnlineRewardData::destroyInstance();
    ZR_UnionBossData::destoryInstance();
    ZR_UnionScienceData::destoryInstance();
    ZR_UnionShopData::destoryInstance();
    ZR_UnionStorageData::destoryInstance();
    ZR_LimitTimeGodData::destroyInstance();
    ZR_WorldWarData::destroyInstance();
}

void ZR_SceneLoading::initData()
{
    // Takes away the login box of the connect path before the loading box appears. That one is set
    // to 600 seconds and is normally taken down by tick, on finishing or on giving up.
    ZR_Message::removeALLMessage();
    ZR_Message::sharedZR_Message()->showMessage("获取数据中...", 600.0f);

    SocketClient* client = SocketClient::getInstance();
    // Registered before the first request below, so that no reply can come in while this layer
    // isn't listening. ZR_PublicNoticeData registers for 10303 as well: it stores the notices,
    // while this layer just counts the reply.
    for (unsigned short id : kBootstrapReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_SceneLoading::onServerMsgRecv), this);

    ZR_NotificationManager::getInstence()->removeTips();
    // Where a getInstance result is dropped, as here and in several places below, the call is made
    // for the construction alone. In ZR_PublicNoticeData, for example, it is the constructor that
    // registers for the reply.
    ZR_EventManager::getInstence();
    ZR_EmperorDataManager::getInstance();

    // The requests go out one after another without waiting for answers. Adding one here doesn't
    // make loading wait for it; that depends on the counted reply ids.
    ZR_RoleData::getInstance()->cs_role_info();
    ZR_RoleData::getInstance()->cs_invite_info();
    ZR_RoleData::getInstance()->cs_monthVIP_info();
    ZR_GerManager::getInstance()->cs_ger_info();
    ZR_GerManager::getInstance()->cs_ger_letter_get_info();
    ItemManager::getInstance()->cs_item_bag();
    ItemManager::getInstance()->cs_item_equip();
    ZR_TeamData::getInstance()->cs_ger_pos_list();
    ZR_ChapterManager::getInstance()->cs_battle_progress();
    ZR_ExplorerManager::getInstance()->cs_explore_list();
    ZR_ExplorerManager::getInstance()->cs_shop_encounter();
    ZR_UnionShopData::getInstance();
    ZR_ShopManager::getInstance()->cs_shop_buy_num();
    ZR_ShopManager::getInstance()->cs_box_shop_info();
    ZR_ActionData::getInstance();
    // The counterpart, cs_king_quit, is sent from onServerMsgRecv when 12102 arrives.
    ZR_KingDataManager::getInstance()->cs_king_enter();
    ZR_TreasureScrambleManager::getInstance()->cs_plunder_info();
    ZR_CallGeneralData::getInstance()->cs_card_get_list();
    // 11002 isn't in kBootstrapReplies, so it has to be registered here, ahead of the request that
    // follows.
    client->registerResponseObject(kDailyListReply, callfuncND_selector(ZR_SceneLoading::onServerMsgRecv), this);
    ItemManager::getInstance()->cs_daily_get_list();
    // The reply is counted here under 10303, and its content is read by ZR_PublicNoticeData.
    ZR_PublicNoticeData::getInstance()->cs_message_notice();
    ZR_MailData::getInstance()->cs_mail_unread_num();
    ZR_MoneyEevntManager::getInstance()->cs_activity_get_list();
    ZR_MoneyEevntManager::getInstance()->cs_activity_energy();
    ZR_EventManager::getInstence()->cs_hron_open_time();
    ZR_EventManager::getInstence()->cs_hula_open_time();
    ZR_EventManager::getInstence()->cs_nanm_open_time();
    ZR_DataShowPic::getInstance()->cs_gather_get_list(1);
    ZR_DataShowPic::getInstance()->cs_gather_get_list(2);
    ZR_FriendManager::getInstance();
    ZR_ShopManager::getInstance();
    ZR_TutorialManager::getInstance()->cs_role_get_all_guide_state();
    ZR_RoleData::getInstance()->cs_role_setting();
    ZR_ExplorerManager::getInstance()->cs_explore_auto_explore_check();
    ZR_TeamData::getInstance()->cs_ger_lieu_pos_list();
    ZR_TeamData::getInstance()->cs_ger_lieu_info_list();
    ZR_TeamData::getInstance()->cs_ger_lieu_tie_info();
    ZR_TeamData::getInstance()->cs_ger_lieu_refresh_freetimes();
    ZR_ChatDataManager::getInstance()->cs_get_gag_list();
    ZR_EmperorDataManager::getInstance()->cs_emperor_get_open_time();
    ZR_MoneyEevntManager::getInstance()->cs_activity_sign_emperor_info();
    ZR_RoleData::getInstance()->cs_role_buy_coin_value();
    ZR_RoleData::getInstance()->cs_role_challengegod_info();
    ZR_OnesData::getInstance()->cs_cross_info(0);
    ZR_GodDataManager::getInstance();
    ZR_KingTreasuresEventManager::getInstance()->cs_onLoading_Scene();
    ZR_FireCrackerManager::getInstance()->cs_onLoading_scene();
    ZR_GiftMoneyManager::getInstance()->cs_onLoading_Scene();
    ZR_LevelMatchManager::getInstance()->cs_activity_levelRank_open();
    ZR_PowerMatchManager::getInstance()->cs_activity_fightpowerRank_open();
    ZR_GuildDataManager::getInstance();
    ZR_TaskManager::getInstance()->cs_task_info();
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    guild->cs_family_get_info();
    guild->cs_family_get_log_list();
    guild->cs_family_request_list();
    guild->cs_family_get_member_power();
    guild->cs_family_get_contribute_info();
    guild->cs_family_get_role_send_energy_list();
    guild->cs_family_get_send_role_energy_list();
    ZR_UnionWarDataManager::getInstance();
    ZR_UnionStorageData::getInstance()->cs_family_storage_info();
    ZR_StarGerManager::getInstance()->cs_gerstar_openneed();
    ZR_MiningDataManager* mining = ZR_MiningDataManager::getInstance();
    mining->cs_mine_info();
    mining->cs_mine_explore();
    mining->cs_mine_partner_invite_list();
    ZR_DiviningData::getInstance()->cs_augur_info(false);
    ZR_OldUserReturnData::getInstance()->cs_iback_info();
    ZR_OnlineRewardData::getInstance()->cs_onlineRwd_info();
    ZR_UnionBossData::getInstance();
    ZR_UnionScienceData::getInstance()->cs_familytek_info();
    ZR_LimitTimeGodData::getInstance()->cs_pray_info();
    ZR_WorldWarData::getInstance()->cs_alien_info();
    ZR_WorldWarData::getInstance()->cs_alien_guess_info();
}

// Starts a chain driven by replies: version answer 1 sends the account login, and login result 1
// with role state 1 calls initData.
void ZR_SceneLoading::initConnect()
{
    cs_version();
}

void ZR_SceneLoading::cs_version()
{
    ZR_Message::sharedZR_Message()->showMessage("登录中...", 15.0f);
    CCLog("cs_version");
    ZR_LoginMessages::sendVersion();
}

void ZR_SceneLoading::cs_account_login()
{
    ZR_LoginMessages::sendAccountLogin();
}

void ZR_SceneLoading::sc_account_login(SerBuffer* buffer)
{
    // Once an update is demanded, a login reply must not start the loading behind the prompt.
    if (m_bNeedUpdate)
        return;
    ZR_AccountLoginReply reply;
    ZR_LoginMessages::readAccountLoginReply(buffer, reply);
    const char* text = NULL;
    switch (reply.result)
    {
    case 1:
        // roleState counts only when hasRoleState says the reply carried it. With another state no
        // data is requested, and tick goes on adding up the wait.
        if (reply.hasRoleState && reply.roleState == 1)
            initData();
        return;
    case 2: text = "key错误请重试."; break;
    case 3: text = "key超时请重试."; break;
    case 4: text = "帐号被封禁."; break;
    case 5: text = "服务器人数已满,请稍后重试"; break;
    // Takes in every result outside 1 to 5, including 0.
    default: text = "服务器验证失败,请重试."; break;
    }
    ZR_Message::sharedZR_Message()->showMessage(text);
}

// Serves every id this layer registers. An id that fits no branch is ignored and doesn't move the
// loading on.
void ZR_SceneLoading::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;

    if (id == kLoginReply) {
        sc_account_login(buffer);
    } else if (id == kVersionReply) {
        // Starts at 0, a value for which neither branch below does anything.
        unsigned char answer = 0;
        ZR_LoginMessages::readVersionReply(buffer, answer);
        if (answer == 1) {
            cs_account_login();
        } else if (answer == 2) {
            // Set along with the prompt: from now on login replies are ignored and tick neither
            // adds to the wait nor changes the scene.
            m_bNeedUpdate = true;
            ZR_Message::sharedZR_Message()->showMessage("系统提示", "客户端版本需要更新后才可以继续游戏！", "更新", this,
                                                        menu_selector(ZR_SceneLoading::goUpdate));
        }
    } else if (id == 10102) {
        // This request isn't part of the burst in initData; it waits until 10102 has arrived.
        ZR_DataPVPManager::getInstance()->cs_pvp_get_list();
        count();
    } else if (id == 12102) {
        // Ends what cs_king_enter began in initData, now that its answer phase has reached 12102.
        ZR_KingDataManager::getInstance()->cs_king_quit();
        count();
    } else if (isIn(kCountedOnceReplies, sizeof(kCountedOnceReplies) / sizeof(kCountedOnceReplies[0]), id)) {
        // Unregistering at the first arrival is what keeps the count to one: if 14027 came twice,
        // the second would no longer reach this layer. The other counted ids stay registered, so
        // each arrival calls count().
        if (SocketClient::isAlive())
            SocketClient::getInstance()->unregisterResponseObject(id, this);
        count();
    } else if (isIn(kCountedReplies, sizeof(kCountedReplies) / sizeof(kCountedReplies[0]), id)) {
        count();
    }
}

// Runs every half second, so the end of loading is noticed up to that long after the last counted
// reply.
void ZR_SceneLoading::tick(float dt)
{
    if (m_iCounted < kRepliesToFinish) {
        // Returns before the wait is added up, so the time the player spends at the update prompt
        // doesn't use up the limit.
        if (m_bNeedUpdate)
            return;
        // The server answers the heartbeat but not the loading: give the
        // connection up, so that the heartbeat offers the reconnect.
        m_fWaited += dt;
        if (!m_bGaveUp && m_fWaited >= kReplyTimeLimit) {
            // The flag limits the giving up to one time, though tick keeps running. Should enough
            // replies still be counted later, loading finishes in the normal way.
            m_bGaveUp = true;
            CCLog("loading: %d of %d replies after %.0f s, connection given up", m_iCounted, kRepliesToFinish,
                  kReplyTimeLimit);
            ZR_Message::removeALLMessage();
            SocketClient::setConnect(false);
        }
        return;
    }
    // Enough replies came, but an update is required: the timer stops and the prompt stays, with
    // no change to the notice scene.
    if (m_bNeedUpdate) {
        unscheduleAllSelectors();
        return;
    }
    ZR_Message::removeALLMessage();
    CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", true);
    // The mark that init reads: with 2 set, a later loading layer goes through version check and
    // login before it asks for data.
    SocketClient::getInstance()->canAutoConnect(2);
    // replaceScene takes effect after the current frame's updates, so the timer is stopped first
    // to keep another tick from creating a second notice scene.
    unscheduleAllSelectors();
    CCScene* notice = ZR_LoginNotice::scene();
    if (notice)
        CCDirector::sharedDirector()->replaceScene(notice);
}

void ZR_SceneLoading::goUpdate(CCObject*)
{
    // Cleared before the login scene is created, so code that runs while that scene is built
    // already reads false.
    CCUserDefault::sharedUserDefault()->setBoolForKey("ischeckedupdate", false);
    CCDirector* director = CCDirector::sharedDirector();
    // replaceScene swaps just the topmost scene. Popping to the root first leaves no older scene
    // beneath the login scene.
    director->popToRootScene();
    CCScene* login = ZR_SceneLoginBackground::scene();
    if (login)
        director->replaceScene(login);
    std::string music = ZR_GameInfo::GetConfigValue("background_music.xml", 0, "filepath");
    ZR_Audio::getInstance()->playBackGround(music.c_str(), true, 0.0f);
}
