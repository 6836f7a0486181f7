/*
 * Runs a world-boss screen whose ids, layouts and texts come from a ZR_WorldBossKind, so one class
 * can serve several bosses. init() builds the window and onResetWnd() fills it from m_pEventData,
 * as a countdown before the event or as the fight view while it is open. Buttons and timers send
 * requests; onServerMsgRecv() routes the replies to the sc_ handlers, which redraw a part, call
 * dirty(), open a panel or push a fight scene. Handlers that ignore their buffer show what
 * m_pEventData holds at that moment. Listeners are added by the constructor and cs_open(), and the
 * destructor drops them.
 */
#include "ZR_NodeWorldBoss.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "support/CCPointExtension.h"

#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "support/CCPointExtension.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CCBReader/CCBAnimationManager.h"
#include "CCDirector.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Reward/ZR_OnlineRewardData.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_BossText.h"
#include "ZR_EventData.h"
#include "ZR_EventManager.h"
#include "ZR_NodeHuLaoPreReport.h"
#include "ZR_NodeHuLaoReport.h"
#include "ZR_NodeHulaoDamage.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "misc_nodes/CCProgressTimer.h"
#include "sprite_nodes/CCSprite.h"
#include "support/user_default/CCUserDefault.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// HuLao's ids; NanMan adds 1200.
enum : unsigned short
{
    // Kept without the offset: idOf() is applied before an id goes to the socket code, and
    // onServerMsgRecv() subtracts the offset again. A new reply needs an id here, an entry in both
    // tables below and a case in the switch.
    kOpen = 11201,
    kOpenReply = 11202,
    kStateReply = 11203,
    kDrum = 11205,
    kDrumReply = 11206,
    kLastInfo = 11211,
    kLastIgnore = 11212,
    kLastWin = 11213,
    kLastFail = 11214,
    kCurInfo = 11216,
    kCurIgnore = 11217,
    kCurReply = 11218,
    kHpSync = 11220,
    kHarmBroadcast = 11221,
    kBuffSync = 11224,
    kStop = 11225,
    kRankSync = 11227,
    kFight = 11231,
    kFightReply = 11232,
    kRevive = 11241,
    kReviveReply = 11242,
    kOffline = 11243,
    kOfflineReply = 11244,
};

// The open and state replies are left out because cs_open() starts listening for them with its
// request and their handlers stop again.
const unsigned short kHeard[] = {kLastFail,  kLastWin,  kLastIgnore,    kOfflineReply, kDrumReply,
                                 kFightReply, kReviveReply, kHpSync,   kRankSync,     kBuffSync,
                                 kHarmBroadcast, kCurIgnore, kCurReply, kStop};
// Holds the ids of kHeard plus kOpenReply and kStateReply, since the screen can be destroyed while
// an open request is still waiting.
const unsigned short kUnheard[] = {kFightReply, kOfflineReply, kLastFail,  kLastWin,   kLastIgnore, kReviveReply,
                                   kOpenReply,  kStateReply,   kHpSync,    kRankSync,  kBuffSync,   kDrumReply,
                                   kHarmBroadcast, kCurReply,  kCurIgnore, kStop};

void setText(CCLabelTTF* label, const char* text)
{
    // A layout may lack a label, which leaves the member null, so callers pass members without
    // checking them first.
    if (label)
        label->setString(text);
}

void show(CCNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

std::string buffText(int percent)
{
    // 5 becomes "+5%". Sixteen bytes hold the longest 32-bit number with its sign, the plus, the
    // percent mark and the terminator.
    char text[16];
    snprintf(text, sizeof(text), "+%d%%", percent);
    return text;
}

int secondsUntil(int serverTime)
{
    // A time already past gives 0 rather than a negative count: a target of 1000 gives 30 at 970
    // and 0 at 1010. The tick methods take 0 as "due".
    const int remaining = serverTime - (int)SocketClient::getInstance()->getServerTime();
    return remaining < 0 ? 0 : remaining;
}

void waitBox(const char* text, float seconds)
{
    ZR_Message::sharedZR_Message()->showMessage(text, seconds);
}

void failureBox(const char* title, const char* text)
{
    ZR_Message::sharedZR_Message()->showMessage(title, text, "确定");
}

}  // namespace

ZR_NodeWorldBoss::ZR_NodeWorldBoss(const ZR_WorldBossKind& kind)
    : m_kind(kind)
    , m_pChapterTile(nullptr)
    , m_pTimeStart(nullptr)
    , m_pAutoRellifeTime(nullptr)
    , m_pNodeBoss(nullptr)
    , m_pNotAcive(nullptr)
    , m_pActveAuto(nullptr)
    , m_pNodeActive(nullptr)
    , m_pNodeLife(nullptr)
    , m_pNodeDie(nullptr)
    , m_pNodeAddBuff(nullptr)
    , m_pNodeAddBuffYuanJun(nullptr)
    , m_pAutoVip(nullptr)
    , m_pNodeNowReport(nullptr)
    , m_pBloodBar(nullptr)
    , m_pBloodTimer(nullptr)
    , m_pBossLevel(nullptr)
    , m_pBossBlood(nullptr)
    , m_pReward(nullptr)
    , m_pOfflineCost(nullptr)
    , m_pRelifeCost(nullptr)
    , m_pNowTotalDamage(nullptr)
    , m_pNowRank(nullptr)
    , m_pBossSprite(nullptr)
    , damagezone(nullptr)
    , m_pEventData(nullptr)
    , m_pAutoNormalFrame(nullptr)
    , m_pAutoOffLineBt(nullptr)
    , m_pAutoFight(nullptr)
    , m_pWillDo(nullptr)
    , m_pDone(nullptr)
    , m_pBuffNum(nullptr)
    , m_pBuffMenu(nullptr)
    , m_pWillDoYuanJun(nullptr)
    , m_pDoneYuanJun(nullptr)
    , m_pBuffNumYuanJun(nullptr)
    , m_pBuffMenuYuanJun(nullptr)
    , m_bAutoFight(false)
    , m_pAddBuffLayer(nullptr)
    , m_pYuanJunLayer(nullptr)
    , m_pBackScore(nullptr)
    , m_pBossAnimation(nullptr)
    , m_pAddBuffAnimation(nullptr)
    , m_bInView(true)
    , m_pRankPanel(nullptr)
    , m_cKilled(0)
    , m_nTotalDamage(0)
    , m_nSilver(0)
    , m_nReputation(0)
    , m_nLayerID(*kind.screenCounter)
{
    // m_nLayerID holds the value from before this increment. With the counter at 4 this screen
    // gets 4 and the counter becomes 5, so 4 + 1 matches; a second screen raises it to 6, and the
    // first then no longer closes the event when it is destroyed.
    ++*m_kind.screenCounter;
    // Listening starts before init() has built any node, so handlers have to cope with null
    // members and a null m_pEventData.
    for (unsigned short id : kHeard)
        listen(id);
}

ZR_NodeWorldBoss::~ZR_NodeWorldBoss()
{
    // Only the newest screen of its class closes the event, and never after
    // logout (that would bring the socket client and the manager back).
    if (m_nLayerID + 1 == *m_kind.screenCounter && SocketClient::isAlive() && ZR_EventManager::hasInstance())
    {
        if (m_kind.eventIndex == kRaidEventNanMan)
            ZR_EventManager::getInstence()->cs_nanm_close();
        else
            ZR_EventManager::getInstence()->cs_hula_close();
    }
    // The socket client would otherwise keep a callback target that no longer exists.
    if (SocketClient::isAlive())
        for (unsigned short id : kUnheard)
            SocketClient::getInstance()->unregisterResponseObject(idOf(id), this);
    // Each pointer here stands for a reference this object owns, and null ones are skipped.
    // m_pBloodTimer and the drum, reinforcement and rank panels are left out because they are held
    // only by their parent node; releasing them here would drop a reference that is not ours.
    CCObject* members[] = {m_pChapterTile, m_pTimeStart,     m_pAutoRellifeTime,    m_pNodeBoss,
                           m_pNotAcive,    m_pActveAuto,     m_pNodeActive,         m_pNodeLife,
                           m_pNodeDie,     m_pNodeAddBuff,   m_pNodeAddBuffYuanJun, m_pAutoVip,
                           m_pNodeNowReport, m_pBloodBar,    m_pBossLevel,          m_pBossBlood,
                           m_pReward,      m_pOfflineCost,   m_pRelifeCost,         m_pNowTotalDamage,
                           m_pNowRank,     m_pBossSprite,    damagezone,            m_pAutoOffLineBt,
                           m_pAutoFight,   m_pWillDo,        m_pDone,               m_pBuffNum,
                           m_pBuffMenu,    m_pWillDoYuanJun, m_pDoneYuanJun,        m_pBuffNumYuanJun,
                           m_pBuffMenuYuanJun, m_pBackScore, m_pBossAnimation,      m_pAddBuffAnimation,
                           m_pAutoNormalFrame, m_pEventData};
    for (CCObject* member : members)
        CC_SAFE_RELEASE(member);
}

void ZR_NodeWorldBoss::listen(unsigned short hulaoId)
{
    // Replies of every kind arrive through the one callback, which tells them apart by id.
    SocketClient::getInstance()->registerResponseObject(idOf(hulaoId),
                                                        callfuncND_selector(ZR_NodeWorldBoss::onServerMsgRecv), this);
}

void ZR_NodeWorldBoss::stopListening(unsigned short hulaoId)
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(idOf(hulaoId), this);
}

bool ZR_NodeWorldBoss::init()
{
    if (!CCLayer::init())
        return false;
    // Passing this as owner lets the layout fill the members and find the button handlers through
    // the CCB callbacks below. It has to be read first, as the boss and drum layouts are hung in
    // nodes that it binds.
    CCNode* root = zr_window::readLayout(m_kind.screenLayout, this);
    if (!root)
        return false;
    addChild(root);
    // The boss layout also hands back its animation manager, which sc_harm_broadcast() uses to
    // play the hit reaction.
    if (CCNode* boss = zr_window::readLayout(m_kind.bossLayout, this, &m_pBossAnimation))
    {
        if (m_pNodeBoss)
            m_pNodeBoss->addChild(boss);
    }
    if (CCNode* drum = zr_window::readLayout(m_kind.drumStateLayout, this, &m_pAddBuffAnimation))
    {
        if (m_pNodeAddBuff)
            m_pNodeAddBuff->addChild(drum);
    }
    show(m_pBackScore, false);

    m_pEventData = ZR_EventManager::getInstence()->getBossEvent(m_kind.eventIndex);
    // Retained because the timers and handlers use it for as long as the screen lives; the
    // destructor gives it back.
    CC_SAFE_RETAIN(m_pEventData);
    if (m_pChapterTile && m_pEventData)
        m_pChapterTile->setString(m_pEventData->getEventName());

    // Swaps the plain bar sprite for a progress timer that can be cut off at a percentage. Place,
    // scale and z-order are copied first, so the timer appears exactly where the layout put the
    // sprite.
    if (m_pBloodBar && m_pBloodBar->getParent())
    {
        CCNode* parent = m_pBloodBar->getParent();
        const CCPoint position = m_pBloodBar->getPosition();
        const float scaleX = m_pBloodBar->getScaleX();
        const float scaleY = m_pBloodBar->getScaleY();
        const int zOrder = m_pBloodBar->getZOrder();
        // Keeps the sprite alive between leaving its parent and being taken over by the timer,
        // which retains its sprite.
        m_pBloodBar->retain();
        m_pBloodBar->removeFromParentAndCleanup(true);
        m_pBloodBar->setPosition(CCPointZero);
        m_pBloodTimer = CCProgressTimer::create(m_pBloodBar);
        m_pBloodBar->release();
        if (m_pBloodTimer)
        {
            m_pBloodTimer->setType(kCCProgressTimerTypeBar);
            m_pBloodTimer->setScaleX(scaleX);
            m_pBloodTimer->setScaleY(scaleY);
            // Midpoint x of 0 anchors the bar at its left edge, and the change rate alters only
            // the width. The bar therefore shrinks towards the left as the percentage falls, at
            // full height.
            m_pBloodTimer->setMidpoint(ccp(0, 1));
            m_pBloodTimer->setBarChangeRate(ccp(1, 0));
            m_pBloodTimer->setPosition(position);
            parent->addChild(m_pBloodTimer, zOrder);
            // The HP text stays over the bar.
            if (m_pBossBlood && m_pBossBlood->getParent() == parent)
                parent->reorderChild(m_pBossBlood, zOrder + 1);
        }
    }
    // The choice is stored per boss kind under its own key and is off until the player first turns
    // it on.
    m_bAutoFight = CCUserDefault::sharedUserDefault()->getBoolForKey(m_kind.autoKey, false);
    m_bDirty = false;
    // The first fill runs directly, so the window has its contents before it is shown.
    onResetWnd();
    return true;
}

void ZR_NodeWorldBoss::onEnter()
{
    ZR_LayerWindow::onEnter();
    // Also runs when a fight scene pushed by sc_fight() is popped, which turns the floating damage
    // numbers back on.
    m_bInView = true;
}

bool ZR_NodeWorldBoss::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // Nodes meant for another owner are refused, so a layout nested in this one cannot overwrite
    // these members.
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    // The chain stops at the first bind() that returns true, and an unlisted name gives false. A
    // new layout member needs a line here, a null in the constructor and an entry in the
    // destructor's release list.
    return bind(name, "m_pChapterTile", pNode, m_pChapterTile) || bind(name, "m_pTimeStart", pNode, m_pTimeStart) ||
           bind(name, "m_pAutoRellifeTime", pNode, m_pAutoRellifeTime) ||
           bind(name, "m_pNodeBoss", pNode, m_pNodeBoss) || bind(name, "m_pNotAcive", pNode, m_pNotAcive) ||
           bind(name, "m_pActveAuto", pNode, m_pActveAuto) || bind(name, "m_pNodeActive", pNode, m_pNodeActive) ||
           bind(name, "m_pNodeLife", pNode, m_pNodeLife) || bind(name, "m_pNodeDie", pNode, m_pNodeDie) ||
           bind(name, "m_pNodeAddBuff", pNode, m_pNodeAddBuff) ||
           bind(name, "m_pNodeAddBuffYuanJun", pNode, m_pNodeAddBuffYuanJun) ||
           bind(name, "m_pAutoVip", pNode, m_pAutoVip) || bind(name, "m_pNodeNowReport", pNode, m_pNodeNowReport) ||
           bind(name, "m_pBloodBar", pNode, m_pBloodBar) || bind(name, "m_pBossLevel", pNode, m_pBossLevel) ||
           bind(name, "m_pBossBlood", pNode, m_pBossBlood) || bind(name, "m_pReward", pNode, m_pReward) ||
           bind(name, "m_pOfflineCost", pNode, m_pOfflineCost) || bind(name, "m_pRelifeCost", pNode, m_pRelifeCost) ||
           bind(name, "m_pNowTotalDamage", pNode, m_pNowTotalDamage) || bind(name, "m_pNowRank", pNode, m_pNowRank) ||
           bind(name, "m_pBossSprite", pNode, m_pBossSprite) || bind(name, "damagezone", pNode, damagezone) ||
           bind(name, "m_pAutoOffLineBt", pNode, m_pAutoOffLineBt) || bind(name, "m_pAutoFight", pNode, m_pAutoFight) ||
           bind(name, "m_pWillDo", pNode, m_pWillDo) || bind(name, "m_pDone", pNode, m_pDone) ||
           bind(name, "m_pBuffNum", pNode, m_pBuffNum) || bind(name, "m_pBuffMenu", pNode, m_pBuffMenu) ||
           bind(name, "m_pWillDoYuanJun", pNode, m_pWillDoYuanJun) ||
           bind(name, "m_pDoneYuanJun", pNode, m_pDoneYuanJun) ||
           bind(name, "m_pBuffNumYuanJun", pNode, m_pBuffNumYuanJun) ||
           bind(name, "m_pBuffMenuYuanJun", pNode, m_pBuffMenuYuanJun) ||
           bind(name, "m_pBackScore", pNode, m_pBackScore);
}

SEL_MenuHandler ZR_NodeWorldBoss::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Each macro returns from the function when both target and name match, so reaching the end
    // means the name is unknown. The strings have to equal the selector names in the layouts
    // letter for letter.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onOfflineClick", ZR_NodeWorldBoss::onOfflineClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAutoBattleClick", ZR_NodeWorldBoss::onAutoBattleClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAddBuffClick", ZR_NodeWorldBoss::onAddBuffClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDetailCloseClick", ZR_NodeWorldBoss::onDetailCloseClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onYuanJunAddBuffClick", ZR_NodeWorldBoss::onYuanJunAddBuffClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "downinfoClose", ZR_NodeWorldBoss::onCloseClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onReportClick", ZR_NodeWorldBoss::onReportClick);
    // Two selector names share one handler, so either button opens or closes the same rank panel.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onReportClick2", ZR_NodeWorldBoss::onReportClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onPreReportClick", ZR_NodeWorldBoss::onPreReportClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onYuanJunDetailCloseClick",
                                         ZR_NodeWorldBoss::onYuanJunDetailCloseClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBattleClick", ZR_NodeWorldBoss::onBattleClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onRelifeClick", ZR_NodeWorldBoss::onRelifeClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBufferOneClick", ZR_NodeWorldBoss::onBufferOneClick);
    // The spelling "Tow" is part of the name being matched; changing it only here would leave the
    // button without a handler.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBufferTowClick", ZR_NodeWorldBoss::onBufferTwoClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBufferThreeClick", ZR_NodeWorldBoss::onBufferThreeClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onScoreBackClicked", ZR_NodeWorldBoss::onScoreBackClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeWorldBoss::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The same drum names are resolved again for CCControl buttons, whose handlers take an extra
    // event argument. Both sets end in sendDrum().
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBufferOneClick", ZR_NodeWorldBoss::onBufferOneControl);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBufferTowClick", ZR_NodeWorldBoss::onBufferTwoControl);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBufferThreeClick", ZR_NodeWorldBoss::onBufferThreeControl);
    // This control leads to the offline request, not to sendDrum().
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onYuanJunBufferClick", ZR_NodeWorldBoss::onOfflineControl);
    return nullptr;
}

CCNode* ZR_NodeWorldBoss::getRankPanel() const
{
    // Null while no rank panel is open. The panel belongs to the node tree, so callers that keep
    // it need their own reference.
    return (CCNode*)m_pRankPanel;
}

// ---------------------------------------------------------------------------
// Refresh

void ZR_NodeWorldBoss::showBlood()
{
    if (!m_pEventData)
        return;
    // Two 32-bit numbers with signs, the slash and the terminator take at most 24 bytes.
    char text[32];
    snprintf(text, sizeof(text), "%d/%d", m_pEventData->getCurHp(), m_pEventData->getMaxHp());
    setText(m_pBossBlood, text);
    if (m_pBloodTimer)
        m_pBloodTimer->setPercentage(zr_raid::percentOf(m_pEventData->getCurHp(), m_pEventData->getMaxHp()));
}

void ZR_NodeWorldBoss::showAutoButton()
{
    if (!m_pAutoFight)
        return;
    CCSprite* normal = dynamic_cast<CCSprite*>(m_pAutoFight->getNormalImage());
    CCSprite* selected = dynamic_cast<CCSprite*>(m_pAutoFight->getSelectedImage());
    if (!normal)
        return;
    // m_pAutoNormalFrame doubles as the record of what is shown: it is set only while the button
    // wears its selected picture. Calling this again with the same m_bAutoFight changes nothing,
    // so the true normal frame cannot be replaced by the selected one.
    if (m_bAutoFight && !m_pAutoNormalFrame)
    {
        m_pAutoNormalFrame = normal->displayFrame();
        // displayFrame() returns an autoreleased frame, which would be gone by the time auto fight
        // is switched off.
        CC_SAFE_RETAIN(m_pAutoNormalFrame);
        if (selected && selected->displayFrame())
            normal->setDisplayFrame(selected->displayFrame());
    }
    else if (!m_bAutoFight && m_pAutoNormalFrame)
    {
        normal->setDisplayFrame(m_pAutoNormalFrame);
        m_pAutoNormalFrame->release();
        m_pAutoNormalFrame = nullptr;
    }
}

void ZR_NodeWorldBoss::onResetWnd()
{
    // Redraws the whole window from m_pEventData and can be run repeatedly, since scheduling a
    // selector that is already scheduled only updates its interval.
    if (!m_pEventData)
        return;
    char text[64];
    snprintf(text, sizeof(text), "%d", (int)m_pEventData->getbossLevel());
    setText(m_pBossLevel, text);
    if (m_pEventData->getIsOpen())
    {
        show(m_pNodeNowReport, true);
        show(m_pNotAcive, false);
        // The auto-fight area is shown from VIP level 3 upwards.
        show(m_pAutoVip, ZR_RoleData::getInstance()->getVipLevel() >= 3);
        show(m_pActveAuto, false);
        show(m_pNodeActive, true);
        snprintf(text, sizeof(text), "累计伤害:%d (%0.2f%%)", m_pEventData->getCurHarm(),
                 zr_raid::percentOf(m_pEventData->getCurHarm(), m_pEventData->getMaxHp()));
        setText(m_pNowTotalDamage, text);
        snprintf(text, sizeof(text), "当前排名:%d", (int)m_pEventData->getCurRank());
        setText(m_pNowRank, text);
        showAutoButton();
        // A revival time above 0 means the player is down; tickReborn() and sc_reborn() set it
        // back to 0 once the player may fight again.
        if (m_pEventData->getRebornTime() > 0)
        {
            show(m_pNodeLife, false);
            show(m_pNodeDie, true);
            // Schedule first, then tick by hand. The direct call fills the label without a
            // second's delay, and if the time has already passed it unschedules the timer; in the
            // reverse order the timer would be left running.
            schedule(schedule_selector(ZR_NodeWorldBoss::tickReborn), 1.0f);
            tickReborn(0);
        }
        else
        {
            show(m_pNodeLife, true);
            show(m_pNodeDie, false);
        }
        showBlood();
    }
    else
    {
        show(m_pNotAcive, true);
        show(m_pNodeActive, false);
        show(m_pActveAuto, false);
        show(m_pNodeNowReport, false);
        // Before the event the boss is drawn at full health, so the maximum appears on both sides
        // of the slash.
        snprintf(text, sizeof(text), "%d/%d", m_pEventData->getMaxHp(), m_pEventData->getMaxHp());
        setText(m_pBossBlood, text);
        if (m_pBloodTimer)
            m_pBloodTimer->setPercentage(100.0f);
        // Same order as for the revival timer: a start time already reached sends the open request
        // at once and ends the timer.
        schedule(schedule_selector(ZR_NodeWorldBoss::tickCountToStart), 1.0f);
        tickCountToStart(0);
    }
    // The drum state is drawn in both views, because the drum can also be used before the event
    // opens.
    show(m_pDone, m_pEventData->getIsBuffed());
    show(m_pWillDo, !m_pEventData->getIsBuffed());
    setText(m_pBuffNum, buffText(m_pEventData->getBuffNum()).c_str());
}

void ZR_NodeWorldBoss::tickCountToStart(float)
{
    if (!m_pEventData)
        return;
    const int remaining = secondsUntil(m_pEventData->getBeginTime());
    // The label is written before the check, so it reaches zero on screen in the tick that asks
    // the server to open.
    setText(m_pTimeStart, ZR_OnlineRewardData::countdownText(remaining).c_str());
    if (remaining > 0)
        return;
    // The box stays up until sc_open() or sc_init_state() clears it, or its 30 seconds run out.
    // Ending the timer afterwards keeps the request from being sent again on each following
    // second.
    waitBox(m_kind.openingText, 30.0f);
    cs_open(nullptr);
    unschedule(schedule_selector(ZR_NodeWorldBoss::tickCountToStart));
}

void ZR_NodeWorldBoss::tickReborn(float)
{
    if (!m_pEventData)
        return;
    const int remaining = secondsUntil(m_pEventData->getRebornTime());
    setText(m_pAutoRellifeTime, ZR_OnlineRewardData::countdownText(remaining).c_str());
    if (remaining > 0)
        return;
    // Revives the player locally when the countdown ends. The time is reset to 0 so that a later
    // redraw or a press on the auto button sees the player as alive.
    show(m_pNodeLife, true);
    show(m_pNodeDie, false);
    m_pEventData->setRebornTime(0);
    unschedule(schedule_selector(ZR_NodeWorldBoss::tickReborn));
    // This keeps auto fight going: a won reply stores the next revival time, the countdown runs
    // out, and the next attack is sent from here.
    if (m_bAutoFight)
    {
        waitBox("挑战", m_kind.autoFightWait);
        cs_fight();
    }
}

// ---------------------------------------------------------------------------
// Requests

void ZR_NodeWorldBoss::cs_open(CCObject*)
{
    // Both listeners are in place before the request goes out, so a quick answer is not missed.
    // Callers use this for the first opening as well as to fetch fresh state after a fight or at
    // the end of the event.
    listen(kOpenReply);
    listen(kStateReply);
    SocketRequest::sendEmpty(idOf(kOpen), idOf(kOpenReply));
}

void ZR_NodeWorldBoss::cs_cur_info()
{
    SocketRequest::sendEmpty(idOf(kCurInfo), idOf(kCurReply));
}

void ZR_NodeWorldBoss::cs_last_info()
{
    SocketRequest* request = SocketRequest::begin(idOf(kLastInfo));
    if (!request)
        return;
    // Sends the id of the saved report, or 0 when there is no event data.
    request->getRequestData()->WriteUINT32(m_pEventData ? (unsigned int)m_pEventData->getCurSaveInfoID() : 0u);
    // The request names kLastFail as its reply, yet kLastWin and kLastIgnore are listened for too
    // and open the same panel.
    SocketRequest::send(request, idOf(kLastFail));
}

void ZR_NodeWorldBoss::cs_fight()
{
    SocketRequest::sendEmpty(idOf(kFight), idOf(kFightReply));
}

void ZR_NodeWorldBoss::sendDrum(unsigned char tier)
{
    // The long wait box blocks the drum panel until sc_buff() removes it, which helps keep one
    // press from becoming several requests. Tiers used by the buttons are 1 to 3.
    waitBox("擂鼓", 600.0f);
    SocketRequest* request = SocketRequest::begin(idOf(kDrum));
    if (!request)
        return;
    request->getRequestData()->WriteUINT8(tier);
    SocketRequest::send(request, idOf(kDrumReply));
}

// ---------------------------------------------------------------------------
// Replies

void ZR_NodeWorldBoss::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    // Ids below the offset belong to something else; dropping them also keeps the subtraction
    // below from going negative. Handlers can rely on a non-null buffer.
    if (!buffer || id < m_kind.idOffset)
        return;
    // A handler may take the screen off the stage.
    retain();
    // Taking off the offset lets both bosses share the case labels: with an offset of 1200, id
    // 12432 becomes 11232, which is kFightReply.
    switch (id - m_kind.idOffset)
    {
    case kOpenReply: sc_open(buffer); break;
    case kStateReply: sc_init_state(buffer); break;
    case kDrumReply: sc_buff(buffer); break;
    case kLastIgnore:
    case kLastWin:
    case kLastFail: sc_last_info(buffer); break;
    case kCurIgnore:
    case kCurReply: sc_cur_info(buffer); break;
    case kHpSync: sc_hp_sync(buffer); break;
    case kHarmBroadcast: sc_harm_broadcast(buffer); break;
    case kBuffSync: sc_buff_sync(buffer); break;
    case kStop: sc_stop(buffer); break;
    case kRankSync: sc_rank_sync(buffer); break;
    case kFightReply: sc_fight(buffer); break;
    case kReviveReply: sc_reborn(buffer); break;
    case kOfflineReply: sc_offline_play(buffer); break;
    default: break;
    }
    release();
}

void ZR_NodeWorldBoss::sc_open(SerBuffer*)
{
    // Ends the listening that cs_open() started; the next cs_open() registers again.
    stopListening(kOpenReply);
    if (m_pEventData && m_pEventData->getIsOpen())
        return;  // the current state follows
    // With the event still closed no state is waited for, so that listener goes too, and the wait
    // box is cleared here instead of in sc_init_state().
    stopListening(kStateReply);
    ZR_Message::removeALLMessage();
    dirty();
}

void ZR_NodeWorldBoss::sc_init_state(SerBuffer*)
{
    // The last step of an open request: the box goes and the window is marked for a redraw with
    // the new state.
    stopListening(kStateReply);
    ZR_Message::removeALLMessage();
    dirty();
}

void ZR_NodeWorldBoss::sc_hp_sync(SerBuffer*)
{
    // Only the health text and bar are redrawn, which spares a full onResetWnd() for a message
    // that can come often.
    showBlood();
}

void ZR_NodeWorldBoss::sc_buff_sync(SerBuffer*)
{
    if (m_pEventData)
        setText(m_pBuffNum, buffText(m_pEventData->getBuffNum()).c_str());
    // The animation is looked up first because playing a sequence the layout does not have trips
    // an assertion. -1 means there is no such name.
    if (m_pAddBuffAnimation && m_pAddBuffAnimation->getSequenceId("add") != -1)
        m_pAddBuffAnimation->runAnimationsForSequenceNamed("add");
}

void ZR_NodeWorldBoss::sc_rank_sync(SerBuffer*)
{
    if (!m_pEventData)
        return;
    char text[32];
    snprintf(text, sizeof(text), "当前排名:%d", (int)m_pEventData->getCurRank());
    setText(m_pNowRank, text);
}

void ZR_NodeWorldBoss::sc_harm_broadcast(SerBuffer* buffer)
{
    // While a fight scene covers this screen the numbers would pile up unseen, so the message is
    // dropped.
    if (!m_bInView)
        return;
    unsigned short count = 0;
    // An unreadable count is taken as 0, so the loop is skipped but the hit animation still plays.
    if (!buffer->ReadUINT16(&count))
        count = 0;
    const int width = damagezone ? (int)damagezone->getContentSize().width : 0;
    const int height = damagezone ? (int)damagezone->getContentSize().height : 0;
    for (unsigned short i = 0; i < count; ++i)
    {
        std::string name;
        unsigned int damage = 0;
        // Entries are a name followed by a damage value. A message that ends early stops the loop,
        // and the numbers already added stay.
        if (!buffer->ReadString(name) || !buffer->ReadUINT32(&damage))
            break;
        ZR_NodeHulaoDamage* number = ZR_NodeHulaoDamage::create((int)damage, name.c_str());
        if (!number || !damagezone)
            continue;
        // A zone under one point places at its corner.
        const int x = width > 0 ? std::rand() % width : 0;
        // Testing the size first avoids a remainder by zero. A height of 200 gives positions from
        // 0 to 199.
        const int y = height > 0 ? std::rand() % height : 0;
        number->setPosition(ccp((float)x, (float)y));
        damagezone->addChild(number);
    }
    if (m_pBossAnimation && m_pBossAnimation->getSequenceId("beattack") != -1)
        m_pBossAnimation->runAnimationsForSequenceNamed("beattack");
}

void ZR_NodeWorldBoss::sc_stop(SerBuffer* buffer)
{
    unsigned char killed = 0;
    // A flag that cannot be read counts as "not killed", so no totals are expected or shown.
    if (!buffer->ReadUINT8(&killed))
        killed = 0;
    m_cKilled = killed;
    // Totals follow the flag only when the boss was killed. Their order here is damage, silver,
    // reputation, which differs from the order in the message text.
    if (m_cKilled == 1)
    {
        unsigned long long total = 0;
        unsigned int silver = 0, reputation = 0;
        buffer->ReadUINT64(&total);
        buffer->ReadUINT32(&silver);
        buffer->ReadUINT32(&reputation);
        m_nTotalDamage = total;
        m_nSilver = silver;
        m_nReputation = reputation;
    }
    // Without this a revival countdown still running could send another auto fight after the event
    // has ended.
    unschedule(schedule_selector(ZR_NodeWorldBoss::tickReborn));
    // No interval is given, so the result box appears on the next frame, after this handler has
    // returned.
    schedule(schedule_selector(ZR_NodeWorldBoss::tickBossBeKillShowMessage));
    cs_open(nullptr);
}

void ZR_NodeWorldBoss::tickBossBeKillShowMessage(float)
{
    // Unscheduling first makes this a one-shot; otherwise the box would be opened again on every
    // frame.
    unschedule(schedule_selector(ZR_NodeWorldBoss::tickBossBeKillShowMessage));
    std::string text;
    if (m_cKilled == 1)
    {
        char line[512];
        // The format comes from the boss kind and has to take one %llu and two %d, for damage,
        // reputation and silver in that order. Text longer than 511 bytes is cut.
        snprintf(line, sizeof(line), m_kind.stopKilledText, m_nTotalDamage, (int)m_nReputation, (int)m_nSilver);
        text = line;
    }
    else
    {
        text = m_kind.stopNotKilledText;
    }
    ZR_Message::sharedZR_Message()->showMessage("攻打结束", text.c_str(), "确定");
}

void ZR_NodeWorldBoss::closeRankPanel()
{
    // Removing the panel may destroy it, since only the node tree holds it, so the pointer is
    // cleared in the same step.
    if (m_pRankPanel)
    {
        ((CCNode*)m_pRankPanel)->removeFromParentAndCleanup(true);
        m_pRankPanel = nullptr;
    }
}

void ZR_NodeWorldBoss::sc_cur_info(SerBuffer*)
{
    ZR_Message::removeALLMessage();
    // An open panel goes first, so a second reply replaces the ranking instead of stacking another
    // on top.
    closeRankPanel();
    m_pRankPanel = m_kind.eventIndex == kRaidEventNanMan ? ZR_NodeHuLaoReport::create(kRaidEventNanMan)
                                                         : ZR_NodeHuLaoReport::create();
    if (m_pRankPanel)
        addChild((CCNode*)m_pRankPanel);
    show(m_pBackScore, true);
}

void ZR_NodeWorldBoss::sc_last_info(SerBuffer*)
{
    ZR_Message::removeALLMessage();
    // A null panel leaves this screen in place, with just the wait box gone.
    ZR_NodeHuLaoPreReport* panel = ZR_NodeHuLaoPreReport::create(m_kind.eventIndex);
    if (panel)
        replaceLayer(panel, false);
}

void ZR_NodeWorldBoss::sc_fight(SerBuffer* buffer)
{
    unsigned char result = 0;
    // An unreadable result changes nothing on the screen.
    if (!buffer->ReadUINT8(&result))
        return;
    switch (result)
    {
    case 1:
    {
        // Only an accepted fight counts towards the player's tasks.
        ZR_TaskManager::getInstance()->addTime(m_kind.taskKind);
        // Read only to move the buffer on; the fight data starts right after these two bytes.
        unsigned short unused = 0;
        buffer->ReadUINT16(&unused);
        ZR_NetStructFight net;
        // The wait box is cleared before anything can fail below. The type in the next line needs
        // its leading :: because this method has the same name and hides it.
        ZR_Message::removeALLMessage();
        ::sc_fight* fight = net.sc_fight_request(buffer);
        // Three numbers follow the fight data, in the order revival time, coin, reputation. If the
        // data or one of them is missing, the fight is freed and logged, and the state is asked
        // for again instead of starting a half-read battle.
        unsigned int reborn = 0, coin = 0, reputation = 0;
        if (!fight || !buffer->ReadUINT32(&reborn) || !buffer->ReadUINT32(&coin) || !buffer->ReadUINT32(&reputation))
        {
            ZR_NetStructFight::freeFight(fight);
            zr_logCutReply(idOf(kFightReply));
            cs_open(nullptr);
            return;
        }
        // Copies six characters and the terminator, so bossMarks ends as a proper string.
        std::memcpy(fight->bossMarks, "111111", 7);
        fight->fightKind = m_kind.fightKind;
        // Set before the push so that damage messages are ignored during the battle; onEnter()
        // turns it on again, or the else branch below if no scene could be made.
        m_bInView = false;
        if (m_pEventData)
            m_pEventData->setRebornTime((int)reborn);
        if (CCScene* scene = ZR_SceneGame::scene(fight, (int)coin, (int)reputation))
            CCDirector::sharedDirector()->pushScene(scene);
        else
            m_bInView = true;
        // Sent whether or not the battle scene was shown, so the window is marked for a redraw
        // when the state arrives.
        cs_open(nullptr);
        break;
    }
    // The remaining results start no battle. 2 says the player is still waiting to revive, 5 that
    // the player is taking part offline; 3 and 4 use texts that differ by boss.
    case 2: failureBox("失败", "等待复活中"); break;
    case 3: failureBox("挑战失败", m_kind.fightResult3Text); break;
    case 4: failureBox("挑战失败", m_kind.fightResult4Text); break;
    case 5: failureBox("失败", "你当前处于离线参与中"); break;
    case 6: failureBox("失败", "未知错误"); break;
    default: break;
    }
}

void ZR_NodeWorldBoss::sc_reborn(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return;
    switch (result)
    {
    // Paid revival ends in the same state as a finished countdown. Stopping the timer matters:
    // with the time set to 0, its next tick would count as due and could start an auto fight.
    case 1:
        ZR_Message::removeALLMessage();
        show(m_pNodeLife, true);
        show(m_pNodeDie, false);
        if (m_pEventData)
            m_pEventData->setRebornTime(0);
        unschedule(schedule_selector(ZR_NodeWorldBoss::tickReborn));
        break;
    case 2:
        ZR_Message::removeALLMessage();
        ZR_Message::sharedZR_Message()->showMessage("资源不足");
        break;
    case 3:
        ZR_Message::removeALLMessage();
        ZR_Message::sharedZR_Message()->showMessage(m_kind.reviveResult3Text);
        // Result 3 may mean the screen is out of date, so besides the message the window is marked
        // for a redraw.
        dirty();
        break;
    default:
        break;
    }
}

void ZR_NodeWorldBoss::sc_buff(SerBuffer* buffer)
{
    unsigned char tier = 0, result = 0;
    buffer->ReadUINT8(&tier);
    buffer->ReadUINT8(&result);
    ZR_Message::removeALLMessage();
    // The panel closes only on success; after a refusal it stays open so the player can pick
    // another tier.
    if (m_pAddBuffLayer && result == 1)
    {
        m_pAddBuffLayer->removeFromParentAndCleanup(true);
        m_pAddBuffLayer = nullptr;
        if (m_pEventData && !m_pEventData->getIsOpen())
        {
            // Before the event opens, the new bonus is worked out here: tier 1 adds 1, tier 2 adds
            // 5, anything else 30. With 10 already reached, tier 2 shows "+15%". Only the label
            // changes, not m_pEventData; once the event is open the number is drawn by
            // sc_buff_sync().
            const int bonus = tier == 1 ? 1 : tier == 2 ? 5 : 30;
            setText(m_pBuffNum, buffText(m_pEventData->getBuffNum() + bonus).c_str());
            if (m_pAddBuffAnimation && m_pAddBuffAnimation->getSequenceId("add") != -1)
                m_pAddBuffAnimation->runAnimationsForSequenceNamed("add");
        }
    }
    if (result == 2)
        failureBox("失败", ZR_TextMgr::getText("50000141").c_str());
    else if (result == 3)
        failureBox("失败", "已经擂过鼓");
    // The done mark follows the event data, not the result byte, so a refused request leaves it as
    // it was.
    const bool buffed = m_pEventData && m_pEventData->getIsBuffed();
    show(m_pDone, buffed);
    show(m_pWillDo, !buffed);
}

void ZR_NodeWorldBoss::sc_offline_play(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return;
    // As with the drum panel, only success closes it, and the pointer is cleared because the
    // removal may destroy the panel.
    if (result == 1 && m_pYuanJunLayer)
    {
        m_pYuanJunLayer->removeFromParentAndCleanup(true);
        m_pYuanJunLayer = nullptr;
    }
}

// ---------------------------------------------------------------------------
// Buttons

void ZR_NodeWorldBoss::onCloseClick(CCObject*)
{
    // The server is told before the screen is taken down.
    if (m_kind.eventIndex == kRaidEventNanMan)
        ZR_EventManager::getInstence()->cs_nanm_close();
    else
        ZR_EventManager::getInstence()->cs_hula_close();
    // The campaign layer that hosts this screen is some ancestor, so the search climbs the
    // parents. It returns right after leaveFeature(), as this object may be gone by then; with no
    // such ancestor the screen stays.
    for (CCNode* node = this; node; node = node->getParent())
    {
        if (ZR_LayerMainCampaign* campaign = dynamic_cast<ZR_LayerMainCampaign*>(node))
        {
            campaign->leaveFeature();
            return;
        }
    }
}

void ZR_NodeWorldBoss::onReportClick(CCObject*)
{
    // The drum panel takes precedence: reports cannot be opened while it is up.
    if (m_pAddBuffLayer)
        return;
    // The button works as a toggle. The back button is visible only along with the panel, so the
    // two are changed together.
    if (m_pRankPanel)
    {
        closeRankPanel();
        show(m_pBackScore, false);
        return;
    }
    waitBox("获取战报", 30.0f);
    cs_cur_info();
}

void ZR_NodeWorldBoss::onScoreBackClicked(CCObject*)
{
    show(m_pBackScore, false);
    // Closing without a panel is harmless, as closeRankPanel() checks for null.
    closeRankPanel();
}

void ZR_NodeWorldBoss::onPreReportClick(CCObject*)
{
    if (m_pAddBuffLayer)
        return;
    waitBox("获取前回战报", 30.0f);
    cs_last_info();
}

void ZR_NodeWorldBoss::onBattleClick(CCObject*)
{
    // sc_fight() clears this box when the fight is accepted; otherwise it lasts up to 30 seconds
    // unless another message takes over.
    waitBox("挑战", 30.0f);
    cs_fight();
}

void ZR_NodeWorldBoss::onAutoBattleClick(CCObject*)
{
    m_bAutoFight = !m_bAutoFight;
    showAutoButton();
    // Switching on attacks at once only if no revival is pending. Otherwise tickReborn() sends the
    // fight when the countdown ends.
    if (m_bAutoFight && m_pEventData && m_pEventData->getRebornTime() == 0)
    {
        waitBox("挑战", 30.0f);
        cs_fight();
    }
    // Saved after every toggle, so init() restores the choice the next time the screen is built.
    CCUserDefault::sharedUserDefault()->setBoolForKey(m_kind.autoKey, m_bAutoFight);
}

void ZR_NodeWorldBoss::onRelifeClick(CCObject*)
{
    waitBox("", 30.0f);
    // The answer arrives in sc_reborn(), which shows the living view only on result 1.
    SocketRequest::sendEmpty(idOf(kRevive), idOf(kReviveReply));
}

void ZR_NodeWorldBoss::onAddBuffClick(CCObject*)
{
    // A second press never opens another panel. Whether it closes the open one depends on the boss
    // kind.
    if (m_pAddBuffLayer)
    {
        if (m_kind.drumButtonCloses)
            onDetailCloseClick(nullptr);
        return;
    }
    // The drum can be used once per event, so the player is told here instead of sending a
    // request.
    if (m_pEventData && m_pEventData->getIsBuffed())
    {
        ZR_Message::sharedZR_Message()->showMessage("每次活动结束前，只能擂鼓1次。");
        return;
    }
    // Read with this as owner, so the panel's buttons reach the drum handlers of this class. The
    // pointer is not retained and has to be cleared wherever the panel is removed.
    m_pAddBuffLayer = zr_raid::panelWindow(zr_window::readLayout(m_kind.drumPanelLayout, this));
    if (m_pAddBuffLayer)
        addChild(m_pAddBuffLayer);
}

void ZR_NodeWorldBoss::onDetailCloseClick(CCObject*)
{
    // Reached from the panel's close button and from the drum button, and does nothing when no
    // panel is open.
    if (!m_pAddBuffLayer)
        return;
    m_pAddBuffLayer->removeFromParentAndCleanup(true);
    m_pAddBuffLayer = nullptr;
}

void ZR_NodeWorldBoss::onBufferOneClick(CCObject*)
{
    sendDrum(1);
}

void ZR_NodeWorldBoss::onBufferTwoClick(CCObject*)
{
    sendDrum(2);
}

void ZR_NodeWorldBoss::onBufferThreeClick(CCObject*)
{
    sendDrum(3);
}

void ZR_NodeWorldBoss::onBufferOneControl(CCObject*, unsigned int)
{
    sendDrum(1);
}

void ZR_NodeWorldBoss::onBufferTwoControl(CCObject*, unsigned int)
{
    sendDrum(2);
}

void ZR_NodeWorldBoss::onBufferThreeControl(CCObject*, unsigned int)
{
    sendDrum(3);
}

void ZR_NodeWorldBoss::onOfflineClick(CCObject*)
{
    waitBox("等待相应", 30.0f);
    SocketRequest* request = SocketRequest::begin(idOf(kOffline));
    if (!request)
        return;
    // The byte asks for the opposite of the current state: 0 when offline play is already on,
    // otherwise 1. Missing event data counts as off, so 1 is sent.
    request->getRequestData()->WriteUINT8(m_pEventData && m_pEventData->getIsOfflinePlay() ? 0 : 1);
    SocketRequest::send(request, idOf(kOfflineReply));
}

void ZR_NodeWorldBoss::onOfflineControl(CCObject* sender, unsigned int)
{
    // The control event carries nothing extra that is needed, so the menu handler does the work.
    onOfflineClick(sender);
}

void ZR_NodeWorldBoss::onYuanJunAddBuffClick(CCObject*)
{
    // A boss kind without this layout has no reinforcement panel, and the press is ignored.
    if (!m_kind.reinforcementLayout)
        return;
    // Here a second press closes the panel for every boss kind, unlike the drum button.
    if (m_pYuanJunLayer)
    {
        onYuanJunDetailCloseClick(nullptr);
        return;
    }
    // Offline play already switched on counts as help given, so the panel is not offered again.
    if (m_pEventData && m_pEventData->getIsOfflinePlay())
    {
        ZR_Message::sharedZR_Message()->showMessage("每次活动结束前，只能援助1次。");
        return;
    }
    m_pYuanJunLayer = zr_raid::panelWindow(zr_window::readLayout(m_kind.reinforcementLayout, this));
    // A layout that cannot be read leaves the pointer null, so the next press simply tries again.
    if (m_pYuanJunLayer)
        addChild(m_pYuanJunLayer);
}

void ZR_NodeWorldBoss::onYuanJunDetailCloseClick(CCObject*)
{
    if (!m_pYuanJunLayer)
        return;
    m_pYuanJunLayer->removeFromParentAndCleanup(true);
    // Clearing the pointer lets the button open the panel again and keeps sc_offline_play() from
    // removing it a second time.
    m_pYuanJunLayer = nullptr;
}
