/*
 * Fills the PvE command menu with badges, opening times and limit texts, and turns its taps into
 * screen changes. create() runs init(), which loads the layout, builds the row and draws
 * everything once. After that server replies drive it: onServerMsgRecv takes the reply id and
 * reruns the matching refresh methods. No game state is kept here, so each refresh reads the role
 * data and the managers again and writes to the bound widgets. Apart from the campaign's, the
 * entry handlers test the same limits as the texts before they switch the hub.
 */
#include "ZR_LayerPveCommand.h"

#include <cstring>
#include <ctime>

#include "Game/Events/ZR_DiviningData.h"
#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Raid/ZR_EventData.h"
#include "Game/Raid/ZR_EventData2.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "ZR_Format.h"
#include "ZR_RoleData.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "ZR_ReplyHead.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kMenuLayout = "ccbfiles/gui_main_command_2.ccbi";
const char* const kListLayout = "ccbfiles/obj_command_list_2.ccbi";

// Reply ids the menu reacts to. kReplies drives both the registration in the constructor and the
// removal in the destructor, so a new id goes into that array and gets a case in onServerMsgRecv.
const unsigned short kPurchaseResult = 10106;
const unsigned short kLevelUpdate = 10107;
const unsigned short kEnergyUpdate = 10114;
const unsigned short kDiscoveryUpdate = 10115;
const unsigned short kHuaRongOpenTime = 11361;
const unsigned short kRaidOnLinePush = 12501;
const unsigned short kReplies[] = {kPurchaseResult, kLevelUpdate,     kEnergyUpdate,
                                   kDiscoveryUpdate, kHuaRongOpenTime, kRaidOnLinePush};

const char* const kRemainText = "剩余次数";
const char* const kRunningText = "副本攻打中";

// Converts seconds since the epoch to local calendar time. localtime_r fills the caller's own
// struct, so updateHuaRongTip can hold two converted times at once; after a false result the
// struct must not be used.
bool localTime(long long seconds, struct tm& out)
{
    time_t t = (time_t)seconds;
    return localtime_r(&t, &out) != nullptr;
}

// "%02d:%02d开启" with the local hour and minute of a server time.
std::string openTimeText(long long begin)
{
    struct tm at;
    // A time that can't be converted gives an empty text. A begin time at 9:05 local gives
    // "09:05开启".
    if (!localTime(begin, at))
        return "";
    return ZR_Format::fill("%02d:%02d开启", {at.tm_hour, at.tm_min});
}

// The raid event at a fixed position of the manager's list, cast to the type the caller expects. A
// missing list, a list that is too short or an entry of another class all give null, so callers
// must test the result.
template <class T>
T* eventAt(unsigned int index)
{
    CCArray* events = ZR_EventManager::getInstence()->getEvenlist();
    if (!events || index >= events->count())
        return nullptr;
    return dynamic_cast<T*>(events->objectAtIndex(index));
}

}  // namespace

// The widget pointers start null because the layout binds them later, and the destructor may run
// before that when init() fails. Listening starts here, before init() can send a request whose
// reply the menu needs.
ZR_LayerPveCommand::ZR_LayerPveCommand()
    : m_pCommandList(nullptr)
    , m_pNodeEnerger(nullptr)
    , m_pEnergyNumber(nullptr)
    , m_pNodeAdventure(nullptr)
    , m_pDiscovyNumber(nullptr)
    , m_pAdventrueTip(nullptr)
    , m_pHuLaoTip(nullptr)
    , m_pNodeEffectHulao(nullptr)
    , m_pHuaRongTip(nullptr)
    , m_pHuaRongNumber(nullptr)
    , m_pNodeHuaRong(nullptr)
    , m_pNanManTip(nullptr)
    , m_pNodeEffectNanMan(nullptr)
    , m_pNodeChallengeGod(nullptr)
    , m_pChallengeGodNumber(nullptr)
    , m_pNodeChallengeGodVip(nullptr)
    , m_pChallengeGodNumberVip(nullptr)
    , m_pChallengeGodTip(nullptr)
    , m_pNodeChangban(nullptr)
    , m_pChangBanNumber(nullptr)
    , m_pChangbanTip(nullptr)
    , m_pNodeDivine(nullptr)
    , m_pDivineNum(nullptr)
    , m_pDivineTip(nullptr)
{
    for (unsigned short id : kReplies)
        listen(id);
}

ZR_LayerPveCommand::~ZR_LayerPveCommand()
{
    // Unregisters the same ids the constructor registered, then drops the widget references;
    // CC_SAFE_RELEASE passes over widgets that were never bound.
    for (unsigned short id : kReplies)
        stopListening(id);
    CC_SAFE_RELEASE(m_pCommandList);
    CC_SAFE_RELEASE(m_pNodeEnerger);
    CC_SAFE_RELEASE(m_pEnergyNumber);
    CC_SAFE_RELEASE(m_pNodeAdventure);
    CC_SAFE_RELEASE(m_pDiscovyNumber);
    CC_SAFE_RELEASE(m_pAdventrueTip);
    CC_SAFE_RELEASE(m_pHuLaoTip);
    CC_SAFE_RELEASE(m_pNodeEffectHulao);
    CC_SAFE_RELEASE(m_pHuaRongTip);
    CC_SAFE_RELEASE(m_pHuaRongNumber);
    CC_SAFE_RELEASE(m_pNodeHuaRong);
    CC_SAFE_RELEASE(m_pNanManTip);
    CC_SAFE_RELEASE(m_pNodeEffectNanMan);
    CC_SAFE_RELEASE(m_pNodeChallengeGod);
    CC_SAFE_RELEASE(m_pChallengeGodNumber);
    CC_SAFE_RELEASE(m_pNodeChallengeGodVip);
    CC_SAFE_RELEASE(m_pChallengeGodNumberVip);
    CC_SAFE_RELEASE(m_pChallengeGodTip);
    CC_SAFE_RELEASE(m_pNodeChangban);
    CC_SAFE_RELEASE(m_pChangBanNumber);
    CC_SAFE_RELEASE(m_pChangbanTip);
    CC_SAFE_RELEASE(m_pNodeDivine);
    CC_SAFE_RELEASE(m_pDivineNum);
    CC_SAFE_RELEASE(m_pDivineTip);
}

ZR_LayerPveCommand* ZR_LayerPveCommand::create()
{
    // The one reference from new goes to the autorelease pool, so the caller has to add the menu
    // to a parent or retain it. After a failed init() the pool never got the object, so it is
    // deleted directly.
    ZR_LayerPveCommand* menu = new ZR_LayerPveCommand();
    if (menu->init())
    {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool ZR_LayerPveCommand::init()
{
    if (!initWithLayout(kMenuLayout))
        return false;
    // m_pCommandList is null until the layout has been loaded and bound, so the row can't be built
    // earlier.
    buildList(m_pCommandList, kListLayout);
    setShown(m_pNodeHuaRong, false);
    setShown(m_pNodeChallengeGod, false);
    updateEffects();
    onRestPve();
    onRestEvent();
    setTouchEnabled(true);
    return true;
}

void ZR_LayerPveCommand::updateEffects()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    ZR_EventManager* events = ZR_EventManager::getInstence();
    const unsigned short level = role->getLevel();
    // A running boss stays unlit for a role below its limit. Each call writes both nodes, which
    // also clears the highlight of a boss that has ended.
    setShown(m_pNodeEffectHulao, events->getIsHulaoOnLine() && level >= role->getRoleHulaoLimit());
    setShown(m_pNodeEffectNanMan, events->getIsNanMOnLine() && level >= role->getRoleNanMLimit());
}

bool ZR_LayerPveCommand::isDivineOpen()
{
    CCArray* generals = ZR_GerManager::getInstance()->getGerDataArray();
    const unsigned int need = ZR_RoleData::getInstance()->getRoleDivineLimit();
    // One general at or above the needed quality is enough and ends the search. No list, an empty
    // list and entries that aren't GerData all count as not open.
    for (unsigned int i = 0; generals && i < generals->count(); ++i)
    {
        GerData* general = dynamic_cast<GerData*>(generals->objectAtIndex(i));
        if (general && general->getGerQuallity() >= need)
            return true;
    }
    return false;
}

void ZR_LayerPveCommand::onRestPve()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    const unsigned short level = role->getLevel();

    // Energy.
    if (role->getEnergy() == 0)
    {
        setShown(m_pNodeEnerger, false);
    }
    else
    {
        setShown(m_pNodeEnerger, true);
        setShown(m_pEnergyNumber, false);
    }

    // Adventure.
    const unsigned short adventure = role->getRoleAdventureLimit();
    // The badge needs both tries left and the level. The opening text is written only below the
    // limit; a role at the limit with no tries left just loses the badge.
    if (role->getDiscoveryTimes() != 0 && level >= adventure)
    {
        setShown(m_pNodeAdventure, true);
        setShown(m_pDiscovyNumber, false);
    }
    else
    {
        setShown(m_pNodeAdventure, false);
        if (level < adventure)
            setText(m_pAdventrueTip, openAtText(adventure));
    }

    // God challenge.
    const unsigned short challengeGod = role->getRoleChallengeGodLimit();
    // Below the limit the tip names the opening level and the rest is hidden. From the limit on,
    // free tries alone decide the badge; the number and both VIP widgets stay hidden in either
    // branch.
    if (level < challengeGod)
    {
        setShown(m_pNodeChallengeGod, false);
        setShown(m_pChallengeGodNumber, false);
        setShown(m_pNodeChallengeGodVip, false);
        setShown(m_pChallengeGodNumberVip, false);
        setText(m_pChallengeGodTip, openAtText(challengeGod));
    }
    else
    {
        setShown(m_pNodeChallengeGod, role->getChallengeFreeTimes() != 0);
        setShown(m_pChallengeGodNumber, false);
        setShown(m_pNodeChallengeGodVip, false);
        setShown(m_pChallengeGodNumberVip, false);
        setText(m_pChallengeGodTip, kRemainText);
    }

    // Changban.
    const unsigned short changban = role->getRoleLongBoardLimit();
    if (level < changban)
    {
        setShown(m_pNodeChangban, false);
        setShown(m_pChangBanNumber, false);
        setText(m_pChangbanTip, openAtText(changban));
    }
    else
    {
        setShown(m_pNodeChangban, ZR_EventManager::getInstence()->getCBTimes() > 0);
        setShown(m_pChangBanNumber, false);
        setText(m_pChangbanTip, kRemainText);
    }

    // Divining.
    if (!isDivineOpen())
    {
        setShown(m_pNodeDivine, false);
        setShown(m_pDivineNum, false);
        setText(m_pDivineTip, "武将封神开启");
    }
    else
    {
        ZR_DiviningData* divining = ZR_DiviningData::getInstance();
        // Tries left are the limit minus those used: a limit of 3 with 1 used shows "2". At 0 or
        // below, badge and number are hidden and the number's text is left as it was.
        const int left = divining->getAugurTimesLimit() - divining->getAugurTimes();
        setShown(m_pNodeDivine, left > 0);
        setShown(m_pDivineNum, left > 0);
        if (left > 0)
            setText(m_pDivineNum, ZR_Format::fill("%d", {left}));
        setText(m_pDivineTip, kRemainText);
    }
}

void ZR_LayerPveCommand::updateHuaRongTip(bool askAgain)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    const unsigned short limit = role->getRoleHuaRongLimit();
    if (role->getLevel() < limit)
    {
        setText(m_pHuaRongTip, openAtText(limit));
        return;
    }
    ZR_EventData2* huarong = eventAt<ZR_EventData2>(kRaidEventHuaRong);
    const long long begin = huarong ? huarong->getBeginTime() : 0;
    // The server's clock decides, so a wrong time on the device can't shift the opening.
    const long long now = SocketClient::getInstance()->getServerTime();
    if (now < begin)
    {
        setText(m_pHuaRongTip, openTimeText(begin));
        return;
    }
    // The reply to this request comes back through onServerMsgRecv, which passes false. With true
    // there, a reply that still carried an earlier day would trigger the next request, and so on
    // without end.
    if (askAgain)
    {
        // A begin time of an earlier day is stale: the trial opens again on another day.
        struct tm at;
        struct tm today;
        // With a begin on 14 March and a server time on 15 March the days differ, so a request
        // goes out; on the same day none does.
        if (localTime(begin, at) && localTime(now, today) && (at.tm_mday != today.tm_mday || at.tm_mon != today.tm_mon))
            ZR_EventManager::getInstence()->cs_hron_open_time();
    }
    // Also set while a request is under way; the reply runs this method again and corrects the
    // text if the event then begins later than now.
    setText(m_pHuaRongTip, kRunningText);
}

void ZR_LayerPveCommand::updateBossTips()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    ZR_EventManager* events = ZR_EventManager::getInstence();
    const unsigned short level = role->getLevel();

    const unsigned short hulao = role->getRoleHulaoLimit();
    // Same precedence for both bosses: level limit, then running, then opening time. If a boss
    // isn't running and its event is missing from the list, no branch applies and the label keeps
    // its text.
    if (level < hulao)
        setText(m_pHuLaoTip, openAtText(hulao));
    else if (events->getIsHulaoOnLine())
        setText(m_pHuLaoTip, kRunningText);
    else if (ZR_EventData* event = eventAt<ZR_EventData>(kRaidEventHulao))
        setText(m_pHuLaoTip, openTimeText(event->getBeginTime()));

    const unsigned short nanman = role->getRoleNanMLimit();
    if (level < nanman)
        setText(m_pNanManTip, openAtText(nanman));
    else if (events->getIsNanMOnLine())
        setText(m_pNanManTip, kRunningText);
    else if (ZR_EventData* event = eventAt<ZR_EventData>(kRaidEventNanMan))
        setText(m_pNanManTip, openTimeText(event->getBeginTime()));
}

void ZR_LayerPveCommand::onRestEvent()
{
    updateHuaRongTip(true);
    updateBossTips();
}

void ZR_LayerPveCommand::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // A null body ends the handling before the id is used. The body itself isn't read: a reply
    // serves as a signal, and the widgets show what the managers hold at this moment.
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kPurchaseResult:
    case kEnergyUpdate:
    case kDiscoveryUpdate:
        onRestPve();
        break;
    case kLevelUpdate:
        onRestPve();
        onRestEvent();
        break;
    case kHuaRongOpenTime:
        updateHuaRongTip(false);
        break;
    case kRaidOnLinePush:
        // A boss that starts or ends changes both its highlight and its text, so the two are
        // refreshed together.
        updateEffects();
        updateBossTips();
        break;
    default:
        break;
    }
}

// ---- entries ------------------------------------------------------------------

void ZR_LayerPveCommand::onChaptersClick(CCObject*)
{
    // The campaign has no level check. An open tutorial gets its completion before the hub changes
    // screen.
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    enterHubLayer(kMainLayerCampaign, kSubLayerNormal);
}

void ZR_LayerPveCommand::onAdventureClick(CCObject*)
{
    if (isOpen(ZR_RoleData::getInstance()->getRoleAdventureLimit()))
        enterHubLayer(kMainLayerCampaign, kSubLayerAdventure);
}

void ZR_LayerPveCommand::onHulaoClick(CCObject*)
{
    // The boss's own limit, the one its text and highlight follow.
    if (isOpen(ZR_RoleData::getInstance()->getRoleHulaoLimit()))
        enterHubLayer(kMainLayerCampaign, kSubLayerHulao);
}

void ZR_LayerPveCommand::onHuaRongClick(CCObject*)
{
    if (isOpen(ZR_RoleData::getInstance()->getRoleHuaRongLimit()))
        enterHubLayer(kMainLayerCampaign, kSubLayerHuaRong);
}

void ZR_LayerPveCommand::onNanManClick(CCObject*)
{
    if (isOpen(ZR_RoleData::getInstance()->getRoleNanMLimit()))
        enterHubLayer(kMainLayerCampaign, kSubLayerNanMan);
}

void ZR_LayerPveCommand::onChallengeGodClick(CCObject*)
{
    if (isOpen(ZR_RoleData::getInstance()->getRoleChallengeGodLimit()))
        enterHubLayer(kMainLayerCampaign, kSubLayerChallengeGod);
}

void ZR_LayerPveCommand::onChangbanClick(CCObject*)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // Compares the level itself instead of calling isOpen, so that the notice can name this trial
    // and its level. Exactly at the limit the entry opens.
    if (role->getLevel() < role->getRoleLongBoardLimit())
        showNotice(ZR_Format::fill("主公您的等级未达到%d级，无法进入长坂坡", {(int)role->getRoleLongBoardLimit()}));
    else
        enterHubLayer(kMainLayerCampaign, kSubLayerChangban);
}

void ZR_LayerPveCommand::onDivineClick(CCObject*)
{
    // The same test as for the tip in onRestPve, so text and entry agree on whether divining is
    // open.
    if (!isDivineOpen())
        showNotice(ZR_TextMgr::sharedZR_TextMgr()->getText("50000051"));
    else
        enterHubLayer(kMainLayerCampaign, kSubLayerDivining);
}

// ---- layout binding ------------------------------------------------------------

bool ZR_LayerPveCommand::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (!pMemberVariableName)
        return false;
    // The quoted names are the layout's keys, so their spelling has to match the layout file,
    // however odd. The destructor releases each of these members, so a binding must leave the menu
    // a reference of its own.
    ZR_BIND_NODE("m_pCommandList", m_pCommandList);
    ZR_BIND_NODE("m_pNodeEnerger", m_pNodeEnerger);
    ZR_BIND_LABEL("m_pEnergyNumber", m_pEnergyNumber);
    ZR_BIND_NODE("m_pNodeAdventure", m_pNodeAdventure);
    ZR_BIND_LABEL("m_pDiscovyNumber", m_pDiscovyNumber);
    ZR_BIND_LABEL("m_pAdventrueTip", m_pAdventrueTip);
    ZR_BIND_LABEL("m_pHuLaoTip", m_pHuLaoTip);
    ZR_BIND_NODE("m_pNodeEffectHulao", m_pNodeEffectHulao);
    ZR_BIND_LABEL("m_pHuaRongTip", m_pHuaRongTip);
    ZR_BIND_LABEL("m_pHuaRongNumber", m_pHuaRongNumber);
    ZR_BIND_NODE("m_pNodeHuaRong", m_pNodeHuaRong);
    ZR_BIND_LABEL("m_pNanManTip", m_pNanManTip);
    ZR_BIND_NODE("m_pNodeEffectNanMan", m_pNodeEffectNanMan);
    ZR_BIND_NODE("m_pNodeChallengeGod", m_pNodeChallengeGod);
    ZR_BIND_LABEL("m_pChallengeGodNumber", m_pChallengeGodNumber);
    ZR_BIND_NODE("m_pNodeChallengeGodVip", m_pNodeChallengeGodVip);
    ZR_BIND_LABEL("m_pChallengeGodNumberVip", m_pChallengeGodNumberVip);
    ZR_BIND_LABEL("m_pChallengeGodTip", m_pChallengeGodTip);
    ZR_BIND_NODE("m_pNodeChangban", m_pNodeChangban);
    ZR_BIND_LABEL("m_pChangBanNumber", m_pChangBanNumber);
    ZR_BIND_LABEL("m_pChangbanTip", m_pChangbanTip);
    ZR_BIND_NODE("m_pNodeDivine", m_pNodeDivine);
    ZR_BIND_LABEL("m_pDivineNum", m_pDivineNum);
    ZR_BIND_LABEL("m_pDivineTip", m_pDivineTip);
    return ZR_LayerCommandMenu::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}

SEL_MenuHandler ZR_LayerPveCommand::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onChaptersClick", ZR_LayerPveCommand::onChaptersClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAdventureClick", ZR_LayerPveCommand::onAdventureClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onHulaoClick", ZR_LayerPveCommand::onHulaoClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onHuaRongClick", ZR_LayerPveCommand::onHuaRongClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onNanManClick", ZR_LayerPveCommand::onNanManClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onChangbanClick", ZR_LayerPveCommand::onChangbanClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onChallengeGodClick", ZR_LayerPveCommand::onChallengeGodClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDivineClick", ZR_LayerPveCommand::onDivineClick);
    // Unlike the member binding, an unknown name isn't passed on to the base class: it resolves to
    // no handler.
    return nullptr;
}
