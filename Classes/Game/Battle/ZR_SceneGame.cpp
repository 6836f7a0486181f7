/*
 * Plays back a finished fight from its record, then shows the result. Each scene factory builds
 * the layer from the record, which seats fighter cards in layout slots, and adds what its result
 * window needs. Control then runs on timers and animation callbacks: entryTick brings cards in,
 * the "ready" sequence leads to showStart, "start" to startPlaying, and playTick hands out actions
 * one by one. m_pCurrentAction is the shared cursor into the action list. Running out of actions
 * and skipping both end in onMainOver, which settles what is left and arms delayOver for the
 * result window.
 */
#include "ZR_SceneGame.h"

#include <cstdio>
#include <cstring>

#include "CCBReader/CCBAnimationManager.h"
#include "Game/Contest/ZR_EmperorDataManager.h"
#include "Game/Contest/ZR_EmperorLiveData.h"
#include "Game/Contest/ZR_KingDataManager.h"
#include "Game/Contest/ZR_KingFightUnit.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "Game/Arena/ZR_DataPVPRank.h"
#include "Game/Arena/ZR_PvpTable.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Audio.h"
#include "Game/Window/ZR_Message.h"
#include "ZR_GameInfo.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "support/CCPointExtension.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "support/user_default/CCUserDefault.h"
#include "textures/CCTextureCache.h"
#include "touch_dispatcher/CCTouchDispatcher.h"
#include "ZR_ActionData.h"
#include "ZR_ActionManager.h"
#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/Mining/ZR_LayerResultMining.h"
#include "Game/CrossServer/ZR_OnesData.h"
#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Social/ZR_MailData.h"
#include "ZR_LayerResultPVPRanking.h"
#include "ZR_LayerResultPve.h"
#include "Game/Raid/ZR_LayerResultHuaRong.h"
#include "ZR_LayerResultRepLay.h"
#include "Game/Upgrade/ZR_TreasureRobResult.h"
#include "Game/Raid/ZR_LayerResultHuLao.h"
#include "Game/GuildWar/ZR_LayerResultUnionWar.h"
#include "Game/GuildWar/ZR_UnionWarDataManager.h"
#include "ZR_NetStructFight.h"
#include "ZR_NodeShow.h"
#include "ZR_BattleBind.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kBattleLayout = "ccbfiles/gui_battle_main.ccbi";
const char* const kMusicTable = "background_music.xml";
// Seconds between two entryTick calls, in scheduler time, so the time scale set in onEnter
// shortens the real wait.
const float kEntryInterval = 0.2f;
const int kCardZ = 2;
const unsigned char kFlagDeath = 0x10;

// Plays the track named in a row of the music table. A row with an empty path leaves the current
// music as it is.
void playMusic(unsigned short row, bool loop)
{
    std::string path = ZR_GameInfo::GetConfigValue(kMusicTable, row, "filepath");
    if (!path.empty())
        ZR_Audio::getInstance()->playBackGround(path.c_str(), loop, 0.0f);
}

// Fight kinds whose result window reports the total damage done. For these, loadArmy and
// onMainOver keep m_nDamageTotal, and a tap is ignored until delayDone has run.
bool isBossKind(int kind)
{
    return kind == 4 || kind == 5 || kind == 12;
}

// Actions with id 0 or above 100 are played by showStart before the "start" sequence. For example,
// 101 at the head of the list is an opening action, while 100 is left to playTick.
bool isPreOpening(const p_action* action)
{
    return action && (action->actionID == 0 || action->actionID > 100);
}

// Yields 0 when the action or its table entry is null, so the pause lookup and the applied log
// still get a number.
int actionType(const p_action* action)
{
    return action && action->action ? action->action->actionType : 0;
}

using zr_battle::bindMember;

// Layout members stay null when the layout has no node of that name, so visibility changes go
// through this check.
void show(CCNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

void freeRecords(sc_fight* fight, p_reward* reward)
{
    ZR_NetStructFight::freeFight(fight);
    ZR_NetStructFight::freeReward(reward);
}

// Puts the layer into a new scene, which then owns it. A null layer gives a null scene, so the
// factories can pass on the result of create unchecked.
CCScene* wrap(ZR_SceneGame* layer)
{
    if (!layer)
        return nullptr;
    CCScene* s = CCScene::create();
    if (s)
        s->addChild(layer);
    return s;
}

}  // namespace

ZR_SceneGame::ZR_SceneGame()
    : m_pFight(nullptr)
    , m_pCurrentAction(nullptr)
    , m_fElapsed(0)
    , m_fPause(0)
    , m_bOver(false)
    , m_bStartShown(false)
    , m_bPlaying(false)
    , m_bPaused(false)
    , m_pReward(nullptr)
    , m_pRankResult(nullptr)
    , m_nResultValue1(0)
    , m_nResultValue2(0)
    , m_nDamageTotal(0)
    , m_fAttackerCenterY(0)
    , m_fDefenderCenterY(0)
    , m_nEnterIndexA(0)
    , m_nEnterIndexB(0)
    , m_pTimeTable(new ZR_ActionTimeTable())
    , m_ReplayID(0)
    , m_Table(0)
    , m_ReplayType(0)
    , m_IsDelayOver(false)
    , m_bReplayRequested(false)
    , m_bLeaving(false)
    , m_bShowDamage(true)
    , m_nDungeonLevel(0)
    , m_nRandom(20140517u)
    , m_pAnimation(nullptr)
    , m_pMoreHide(nullptr)
    , m_pMoreShow(nullptr)
    , m_pNodeJump(nullptr)
    , m_pNodeOtherRole(nullptr)
    , m_pOtherRoleName(nullptr)
    , m_pOtherRoleLevel(nullptr)
    , m_pNodeRole(nullptr)
    , m_pRoleName(nullptr)
    , m_pRoleLevel(nullptr)
    , m_pMenu(nullptr)
    , m_pNodeDungeon(nullptr)
    , m_pLabelDungeonLevel(nullptr)
    , m_pNodeNormal(nullptr)
    , m_pNodeSpeed(nullptr)
{
    // All pointers must be null before init reads the layout, because the destructor also runs
    // after a failed init and releases every one of them.
    for (int i = 0; i < 6; ++i)
    {
        m_attackerCards[i] = m_defenderCards[i] = nullptr;
        m_pSlotA[i] = m_pSlotB[i] = m_pSlotBoss[i] = nullptr;
    }
    loadTimeXml();
}

ZR_SceneGame::~ZR_SceneGame()
{
    // The animation manager must let go of this object before the members below are released.
    dropAnimationCallback();
    freeRecords(m_pFight, m_pReward);
    // setResult retained the target separately from the struct, so it is released before the
    // struct that points to it is deleted.
    if (m_pRankResult)
        CC_SAFE_RELEASE(m_pRankResult->target);
    delete m_pRankResult;
    delete m_pTimeTable;
    for (int i = 0; i < 6; ++i)
    {
        CC_SAFE_RELEASE(m_attackerCards[i]);
        CC_SAFE_RELEASE(m_defenderCards[i]);
        CC_SAFE_RELEASE(m_pSlotA[i]);
        CC_SAFE_RELEASE(m_pSlotB[i]);
        CC_SAFE_RELEASE(m_pSlotBoss[i]);
    }
    CC_SAFE_RELEASE(m_pAnimation);
    CC_SAFE_RELEASE(m_pMoreHide);
    CC_SAFE_RELEASE(m_pMoreShow);
    CC_SAFE_RELEASE(m_pNodeJump);
    CC_SAFE_RELEASE(m_pNodeOtherRole);
    CC_SAFE_RELEASE(m_pOtherRoleName);
    CC_SAFE_RELEASE(m_pOtherRoleLevel);
    CC_SAFE_RELEASE(m_pNodeRole);
    CC_SAFE_RELEASE(m_pRoleName);
    CC_SAFE_RELEASE(m_pRoleLevel);
    CC_SAFE_RELEASE(m_pMenu);
    CC_SAFE_RELEASE(m_pNodeDungeon);
    CC_SAFE_RELEASE(m_pLabelDungeonLevel);
    CC_SAFE_RELEASE(m_pNodeNormal);
    CC_SAFE_RELEASE(m_pNodeSpeed);
}

// ---------------------------------------------------------------------------
// Construction

ZR_SceneGame* ZR_SceneGame::create(sc_fight* fight)
{
    if (!fight)
        return nullptr;
    ZR_SceneGame* layer = new ZR_SceneGame();
    if (layer->init(fight))
    {
        layer->autorelease();
        return layer;
    }
    // The record is the layer's from here on, made or not.
    delete layer;
    return nullptr;
}

// Takes both the fight and the reward. If no layer was made, nobody holds the reward yet, so it is
// freed here; otherwise it passes to the layer.
CCScene* ZR_SceneGame::scene(sc_fight* fight, p_reward* reward, unsigned short dungeonLevel)
{
    ZR_SceneGame* layer = create(fight);
    if (!layer)
    {
        ZR_NetStructFight::freeReward(reward);
        return nullptr;
    }
    layer->setReward(reward);
    layer->m_nDungeonLevel = dungeonLevel;
    layer->setDoungeon(dungeonLevel);
    // The opening step reads the reward: refresh the skip button now.
    return wrap(layer);
}

CCScene* ZR_SceneGame::scene(sc_fight* fight, int value1, int value2)
{
    ZR_SceneGame* layer = create(fight);
    if (layer)
        layer->setReward(value1, value2);
    return wrap(layer);
}

// The replay form. Type, table and id are kept on the layer so that rePlay can later ask for the
// same fight again.
CCScene* ZR_SceneGame::scene(sc_fight* fight, const char* firstName, const char* secondName,
                             unsigned long long replayID, unsigned char table, unsigned char replayType)
{
    ZR_SceneGame* layer = create(fight);
    if (!layer)
        return nullptr;
    layer->setResult(firstName, secondName);
    layer->setReplayID(replayID);
    layer->setTable(table);
    layer->setReplayType(replayType);
    return wrap(layer);
}

CCScene* ZR_SceneGame::scene(sc_fight* fight, const char* firstName, const char* secondName, int value)
{
    ZR_SceneGame* layer = create(fight);
    if (!layer)
        return nullptr;
    layer->setResult(firstName, secondName);
    layer->m_nResultValue1 = value;
    return wrap(layer);
}

// The rob result is copied into the layer, so the caller keeps its own object.
CCScene* ZR_SceneGame::scene(sc_fight* fight, sTreasureRobResult* rob)
{
    ZR_SceneGame* layer = create(fight);
    if (!layer)
        return nullptr;
    if (rob)
        layer->setRobResult(*rob);
    return wrap(layer);
}

// Takes ownership of the ranking result. On failure a plain delete is enough, since its target is
// retained only once setResult has accepted it.
CCScene* ZR_SceneGame::scene(sc_fight* fight, p_result_ranking* rank)
{
    ZR_SceneGame* layer = create(fight);
    if (!layer)
    {
        delete rank;
        return nullptr;
    }
    layer->setResult(rank);
    return wrap(layer);
}

void ZR_SceneGame::loadTimeXml()
{
    m_pTimeTable->load("xml/actiontime.xml");
}

// Builds the stage and starts the entry timer. The order matters: the layout read fills the slot
// and panel members, loadArmy needs those slots, and entryTick needs the cards. On false the
// record is already stored and goes with the layer.
bool ZR_SceneGame::init(sc_fight* fight)
{
    m_pFight = fight;
    if (!fight || !CCLayer::init())
        return false;
    m_bStartShown = false;
    CCNode* root = zr_window::readLayout(kBattleLayout, this, &m_pAnimation);
    if (!root)
        return false;
    addChild(root);
    // Panels start hidden, and the factories run after init, so setResult and setDoungeon can show
    // just those their fight uses.
    show(m_pNodeJump, false);
    show(m_pNodeRole, false);
    show(m_pNodeOtherRole, false);
    show(m_pNodeDungeon, false);
    // The cursor starts at the head of the action list. A record without actions leaves it null,
    // and showStart then goes straight to the end of the fight.
    m_pCurrentAction = fight->actionList;
    loadArmy();

    m_fElapsed = 0;
    m_fPause = 0;
    // Taps stay off during the entry and opening; startPlaying turns them on.
    setTouch(false);
    show(m_pMoreHide, false);
    show(m_pMoreShow, false);

    // Speed button by the role's level, VIP level and switch.
    ZR_RoleData* role = ZR_RoleData::getInstance();
    const bool initOver = CCUserDefault::sharedUserDefault()->getBoolForKey("isGameInitOver", false);
    if (role->getLevel() < 5 || !initOver)
    {
        show(m_pNodeSpeed, false);
        show(m_pNodeNormal, false);
    }
    else
    {
        // fightTimeScale returns either 1.5 or 2.0, so the comparison tells the raised speed from
        // the normal one, and exactly one of the two buttons is shown.
        const bool fast = fightTimeScale() > 1.5f;
        show(m_pNodeSpeed, fast);
        show(m_pNodeNormal, !fast);
    }

    schedule(schedule_selector(ZR_SceneGame::entryTick), kEntryInterval);
    playMusic(1, true);
    return true;
}

// The speed choice is stored per role, so roles sharing a device keep separate settings. Role 1042
// uses the key "speedup1042".
std::string ZR_SceneGame::speedUpKey()
{
    char key[32];
    snprintf(key, sizeof(key), "speedup%d", ZR_RoleData::getInstance()->getUID());
    return key;
}

// Speed of the fight as a scheduler time scale: 2.0 when the role has switched it on and is
// allowed to use it, otherwise 1.5. Reaching either the VIP limit or the level limit is enough. A
// stored choice is ignored while neither is met, and also below level 5 or before the
// "isGameInitOver" flag is set.
float ZR_SceneGame::fightTimeScale()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    if (role->getLevel() < 5 || !defaults->getBoolForKey("isGameInitOver", false))
        return 1.5f;
    const bool allowed =
        role->getVipLevel() >= role->getRoleSpeedVipLimit() || role->getLevel() >= role->getRoleSpeedLevelLimit();
    return defaults->getBoolForKey(speedUpKey().c_str(), false) && allowed ? 2.0f : 1.5f;
}

// Seats one card per fighter and can be run again: the old cards are taken off and released first,
// and the damage total starts from 0. A card is skipped when its slot is missing, already taken,
// or the card cannot be made.
void ZR_SceneGame::loadArmy()
{
    for (int i = 0; i < 6; ++i)
    {
        if (m_attackerCards[i])
            m_attackerCards[i]->removeFromParentAndCleanup(true);
        if (m_defenderCards[i])
            m_defenderCards[i]->removeFromParentAndCleanup(true);
        CC_SAFE_RELEASE_NULL(m_attackerCards[i]);
        CC_SAFE_RELEASE_NULL(m_defenderCards[i]);
    }
    m_nDamageTotal = 0;
    // Average height of a side's second and fifth slots in this layer's coordinates. Slots sit
    // under different parents, so each position goes through world space first. Heights 300 and
    // 200 give 250; with one slot missing the other counts alone, and with neither the result is
    // 0.
    auto centreY = [this](CCNode* two, CCNode* five) {
        float sum = 0;
        int n = 0;
        for (CCNode* slot : {two, five})
        {
            if (!slot || !slot->getParent())
                continue;
            sum += convertToNodeSpace(slot->getParent()->convertToWorldSpace(slot->getPosition())).y;
            ++n;
        }
        return n ? sum / n : 0.0f;
    };
    m_fAttackerCenterY = centreY(m_pSlotA[1], m_pSlotA[4]);
    m_fDefenderCenterY = centreY(m_pSlotB[1], m_pSlotB[4]);

    const int kind = m_pFight->fightKind;
    for (p_fighter* f = m_pFight->fighterList; f; f = f->next)
    {
        const int pos = f->gerPos;
        // Positions other than 1..6 and -1..-6 have no card.
        if (pos >= 1 && pos <= 6)
        {
            // Position 1 to 6 becomes index 0 to 5. The first fighter in the list keeps a position
            // that appears twice.
            const int index = pos - 1;
            if (m_attackerCards[index] || !m_pSlotA[index])
                continue;
            ZR_NodeShow* card = ZR_NodeShow::createZR_NodeShow(f, 0, this);
            if (!card)
                continue;
            // The array holds its own reference besides the slot's, so a card stays valid here
            // even when it is taken off its slot. The destructor and the reset above give it back.
            card->retain();
            m_attackerCards[index] = card;
            m_pSlotA[index]->addChild(card, kCardZ);
            // The slot is hidden, not the card, and entryTick shows it again through the card's
            // parent.
            m_pSlotA[index]->setVisible(false);
            card->setDetailShow(true);
        }
        else if (pos >= -6 && pos <= -1)
        {
            // Negative positions mirror the attackers: -1 becomes index 0 and -6 becomes index 5.
            const int index = -pos - 1;
            // A defender marked '1' goes into the boss slot of its index when the layout has one,
            // and otherwise into the ordinary slot. Either way the card is flagged as a boss.
            const bool boss = m_pFight->bossMarks[index] == '1';
            CCNode* slot = boss && m_pSlotBoss[index] ? m_pSlotBoss[index] : m_pSlotB[index];
            if (m_defenderCards[index] || !slot)
                continue;
            ZR_NodeShow* card = ZR_NodeShow::createZR_NodeShow(f, 1, this);
            if (!card)
                continue;
            card->retain();
            m_defenderCards[index] = card;
            if (boss)
                card->setBoss(true);
            slot->addChild(card, kCardZ);
            slot->setVisible(false);
            // Sums the starting hit points of every seated defender, marked as boss or not.
            // onMainOver subtracts what remains, which leaves the damage done.
            if (isBossKind(kind))
                m_nDamageTotal += f->gerHp;
            card->setDetailShow(true);
        }
    }
}

// ---------------------------------------------------------------------------
// Names and panels

void ZR_SceneGame::setReward(int value1, int value2)
{
    m_nResultValue1 = value1;
    m_nResultValue2 = value2;
}

// Names for fights between two named sides. The first goes to the label read by getAttackName and
// the second to the one read by getDefenceName. Levels are not known here, so their labels are
// hidden.
void ZR_SceneGame::setResult(const char* firstName, const char* secondName)
{
    show(m_pNodeOtherRole, true);
    show(m_pNodeRole, true);
    if (m_pOtherRoleName)
        m_pOtherRoleName->setString(firstName ? firstName : "");
    if (m_pRoleName)
        m_pRoleName->setString(secondName ? secondName : "");
    show(m_pOtherRoleLevel, false);
    show(m_pRoleLevel, false);
}

// Takes ownership of the ranking result and retains its target, giving up any different result
// held before. Null just clears it. The target's name and level fill one panel and the player's
// own role fills the other.
void ZR_SceneGame::setResult(p_result_ranking* rank)
{
    if (m_pRankResult && m_pRankResult != rank)
    {
        CC_SAFE_RELEASE(m_pRankResult->target);
        delete m_pRankResult;
    }
    m_pRankResult = rank;
    if (!rank)
        return;
    CC_SAFE_RETAIN(rank->target);
    show(m_pNodeOtherRole, true);
    show(m_pNodeRole, true);
    char level[16];
    if (rank->target)
    {
        if (m_pOtherRoleName)
            m_pOtherRoleName->setString(rank->target->getRoleName());
        snprintf(level, sizeof(level), "%d", (int)rank->target->getRoleLevel());
        if (m_pOtherRoleLevel)
        {
            m_pOtherRoleLevel->setString(level);
            // A target of level 0 shows no level at all rather than a zero.
            m_pOtherRoleLevel->setVisible(rank->target->getRoleLevel() != 0);
        }
    }
    ZR_RoleData* role = ZR_RoleData::getInstance();
    if (m_pRoleName)
        m_pRoleName->setString(role->getName());
    snprintf(level, sizeof(level), "%d", (int)role->getLevel());
    if (m_pRoleLevel)
        m_pRoleLevel->setString(level);
}

// Levels below 1 mean there is nothing to show, and the panel stays hidden as init left it.
void ZR_SceneGame::setDoungeon(int level)
{
    if (level < 1)
        return;
    show(m_pNodeDungeon, true);
    char text[16];
    snprintf(text, sizeof(text), "%d", level);
    if (m_pLabelDungeonLevel)
        m_pLabelDungeonLevel->setString(text);
}

// The text belongs to the label: the pointer is good only while the label lives and its string is
// not changed. Without a label the result is an empty string.
const char* ZR_SceneGame::getAttackName()
{
    return m_pOtherRoleName ? m_pOtherRoleName->getString() : "";
}

const char* ZR_SceneGame::getDefenceName()
{
    return m_pRoleName ? m_pRoleName->getString() : "";
}

// Takes a zero-based index. A positive side picks the attackers and any other value the defenders.
// An index outside 0 to 5 gives null, as does an empty place.
ZR_NodeShow* ZR_SceneGame::getActorByindexAndType(int index, int side)
{
    if (index < 0 || index >= 6)
        return nullptr;
    return side > 0 ? m_attackerCards[index] : m_defenderCards[index];
}

// Looks up by the record's signed position: 3 gives m_attackerCards[2] and -3 gives
// m_defenderCards[2]. Zero and positions beyond 6 give null, which callers must expect for actors
// without a card.
ZR_NodeShow* ZR_SceneGame::getActorByPos(int pos)
{
    if (pos >= 1 && pos <= 6)
        return m_attackerCards[pos - 1];
    if (pos >= -6 && pos <= -1)
        return m_defenderCards[-pos - 1];
    return nullptr;
}

// Middle of a side: the horizontal centre of the window at the height loadArmy worked out. Type 0
// is the attackers, anything else the defenders.
CCPoint ZR_SceneGame::getCenterByType(int type)
{
    return ccp(CCDirector::sharedDirector()->getWinSize().width / 2,
               type == 0 ? m_fAttackerCenterY : m_fDefenderCenterY);
}

// Linear congruential generator returning 0 to 32767. The state starts from a fixed seed in each
// scene, so the same calls give the same values. Unsigned overflow wraps by design, and the upper
// bits are used because the low ones repeat after short periods.
unsigned int ZR_SceneGame::nextRandom()
{
    m_nRandom = m_nRandom * 1103515245u + 12345u;
    return (m_nRandom >> 16) & 0x7FFF;
}

// ---------------------------------------------------------------------------
// Stage, touches

void ZR_SceneGame::onEnter()
{
    CCLayer::onEnter();
    // A fight that is already over must not get the callback or the raised time scale back when
    // its scene returns to the stage.
    if (m_bOver)
        return;
    // The callback holds the scene: it is set only while the scene is on the stage.
    if (m_pAnimation)
        m_pAnimation->setAnimationCompletedCallback(this, callfunc_selector(ZR_SceneGame::onSequenceOver));
    // The scale belongs to the shared scheduler and so affects everything it drives, not just this
    // layer. That is why onExit and onMainOver set it back to 1.
    CCDirector::sharedDirector()->getScheduler()->setTimeScale(fightTimeScale());
}

void ZR_SceneGame::onExit()
{
    dropAnimationCallback();
    // A fight taken off the stage early leaves no raised time scale behind.
    CCDirector::sharedDirector()->getScheduler()->setTimeScale(1.0f);
    CCLayer::onExit();
}

// Targeted and swallowing: a touch is kept from later receivers only when ccTouchBegan returns
// true, which happens once the fight is over.
void ZR_SceneGame::registerWithTouchDispatcher()
{
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

// The menu takes touches on its own, so it has to be switched together with the layer.
void ZR_SceneGame::setTouch(bool on)
{
    setTouchEnabled(on);
    if (m_pMenu)
        m_pMenu->setTouchEnabled(on);
}

// During the fight a tap flips the details panel of each card and the two hint nodes, then returns
// false so the touch is not claimed. After the fight it returns true, because ccTouchEnded is
// called only for a claimed touch.
bool ZR_SceneGame::ccTouchBegan(CCTouch*, CCEvent*)
{
    if (m_bOver)
        return true;
    for (int i = 0; i < 6; ++i)
    {
        for (ZR_NodeShow* card : {m_attackerCards[i], m_defenderCards[i]})
            if (card)
                card->setDetailShow(!card->isDetailShow());
    }
    if (m_pMoreHide && m_pMoreShow)
    {
        const bool hidden = m_pMoreHide->isVisible();
        m_pMoreHide->setVisible(!hidden);
        m_pMoreShow->setVisible(hidden);
    }
    return false;
}

// For the damage kinds and kind 6 a tap counts only after delayDone, two seconds after the result
// appeared, so an early tap cannot close it unseen.
void ZR_SceneGame::ccTouchEnded(CCTouch*, CCEvent*)
{
    const int kind = m_pFight->fightKind;
    if ((isBossKind(kind) || kind == 6) && !m_IsDelayOver)
        return;
    if (m_bOver)
        leaveByTouch();
}

// Runs once, guarded by m_bLeaving. The extra retain keeps this object alive until the last line,
// since clearing the children and popping the scene can drop other references to it.
void ZR_SceneGame::leaveByTouch()
{
    if (m_bLeaving)
        return;
    m_bLeaving = true;
    // The callback holds a reference to the layer, so it must be cleared for the layer to be freed
    // after the pop.
    dropAnimationCallback();
    retain();
    removeAllChildrenWithCleanup(true);
    leaveBattleScene(this);
    m_bOver = false;
    release();
}

// Switches back to the looping music of row 0 and pops the battle. With a node given, its topmost
// parent must be the running scene, otherwise nothing is popped. With null, whatever scene is
// running is popped.
void ZR_SceneGame::leaveBattleScene(CCNode* from)
{
    playMusic(0, true);
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* running = director->getRunningScene();
    // Only the scene the caller stands in is popped.
    CCNode* scene = from;
    while (scene && scene->getParent())
        scene = scene->getParent();
    if (from && running != scene)
        return;
    director->popScene();
    // Sprite frames hold their textures, so unused frames go first; the other way round those
    // textures would still count as used.
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeUnusedSpriteFrames();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

// ---------------------------------------------------------------------------
// Entry and opening

bool ZR_SceneGame::runSequence(const char* name)
{
    if (!m_pAnimation || m_pAnimation->getSequenceId(name) == -1)
        return false;
    m_pAnimation->runAnimationsForSequenceNamed(name);
    return true;
}

void ZR_SceneGame::dropAnimationCallback()
{
    if (m_pAnimation)
        m_pAnimation->setAnimationCompletedCallback(nullptr, nullptr);
}

// Each tick brings in at most one card per side and skips empty places. With attackers at indexes
// 0 and 2, the first tick shows 0, the second passes over 1 and shows 2, and the third runs the
// index up to 6. When both indexes reach 6 the timer stops and the opening begins.
void ZR_SceneGame::entryTick(float)
{
    for (; m_nEnterIndexA < 6; ++m_nEnterIndexA)
    {
        ZR_NodeShow* card = m_attackerCards[m_nEnterIndexA];
        if (!card)
            continue;
        // Shows the slot that loadArmy hid; the card itself was visible all along.
        show(card->getParent(), true);
        card->callAnimationByName("enter");
        // A fighter who enters with 100 or more anger already carries the effect for it.
        if (card->getFighter()->gerSp >= 100 && card->getFightActionManager())
            card->getFightActionManager()->addAngryEffct();
        // The break skips the loop's own increment, so the index is moved on here; otherwise the
        // same card would enter on each tick.
        ++m_nEnterIndexA;
        break;
    }
    for (; m_nEnterIndexB < 6; ++m_nEnterIndexB)
    {
        ZR_NodeShow* card = m_defenderCards[m_nEnterIndexB];
        if (!card)
            continue;
        show(card->getParent(), true);
        card->callAnimationByName("enter");
        if (card->getFighter()->gerSp >= 100 && card->getFightActionManager())
            card->getFightActionManager()->addAngryEffct();
        ++m_nEnterIndexB;
        break;
    }
    if (m_nEnterIndexA >= 6 && m_nEnterIndexB >= 6)
    {
        unschedule(schedule_selector(ZR_SceneGame::entryTick));
        if (!runSequence("ready"))
            showStart();
    }
}

// Called when a layout sequence ends, and moves the fight on by the name of that sequence. Other
// names are ignored, and so is anything arriving after the end.
void ZR_SceneGame::onSequenceOver()
{
    if (!m_pAnimation || m_bOver)
        return;
    const std::string done = m_pAnimation->getLastCompletedSequenceName();
    if (done == "ready")
        showStart();
    else if (done == "start")
        startPlaying();
}

// Decides what follows the entry: the end when there are no actions, an opening action when one is
// at the cursor, otherwise the "start" sequence. It can be entered several times, so m_bStartShown
// limits the skip button's setup to the first.
void ZR_SceneGame::showStart()
{
    if (m_bOver)
        return;
    if (!m_bStartShown)
    {
        m_bStartShown = true;
        const bool locked = m_pFight->fightKind == 1 && m_pReward && m_pReward->bestScoreBefore < 0;
        show(m_pNodeJump, !locked);
    }
    if (!m_pCurrentAction)
    {
        unschedule(schedule_selector(ZR_SceneGame::playTick));
        onMainOver();
        return;
    }
    if (isPreOpening(m_pCurrentAction))
    {
        // LoadOneFight sets m_fPause for the action it plays, so it has to run before the timer is
        // armed with that value.
        LoadOneFight();
        scheduleOnce(schedule_selector(ZR_SceneGame::showStartAgain), m_fPause);
        return;
    }
    // Clears the wait left by an opening action, so that it does not delay the first action of
    // playTick.
    m_fPause = 0;
    if (!runSequence("start"))
        startPlaying();
}

void ZR_SceneGame::showStartAgain(float)
{
    showStart();
}

// Opens the main playback once; the m_bPlaying check makes further calls harmless. Details panels
// are folded away and taps are enabled.
void ZR_SceneGame::startPlaying()
{
    if (m_bOver || m_bPlaying)
        return;
    for (int i = 0; i < 6; ++i)
        for (ZR_NodeShow* card : {m_attackerCards[i], m_defenderCards[i]})
            if (card)
                card->setDetailShow(false);
    show(m_pMoreHide, true);
    setTouch(true);
    // Set even while paused, because resumePlayback starts the timer only when playback has been
    // opened.
    m_bPlaying = true;
    if (!m_bPaused)
        schedule(schedule_selector(ZR_SceneGame::playTick));
}

// ---------------------------------------------------------------------------
// Playback

int ZR_SceneGame::indexOf(const p_action* action) const
{
    int i = 0;
    for (const p_action* a = m_pFight->actionList; a; a = a->next, ++i)
        if (a == action)
            return i;
    return -1;
}

// Logs one action as played or as settled by a skip, and whether its actor had a card. Both
// LoadOneFight and onMainOver report here, so the log follows the order in which actions took
// effect.
void ZR_SceneGame::noteApplied(const p_action* action, bool hadCard, bool skipped)
{
    ZR_AppliedAction entry;
    entry.index = indexOf(action);
    entry.actorPos = action->actorPos;
    entry.actionID = action->actionID;
    entry.actionType = actionType(action);
    entry.hadCard = hadCard;
    entry.skipped = skipped;
    m_applied.push_back(entry);
}

// One line per logged action, such as "3 actor -2 id 7 type 1 no card skipped". With 32-bit
// numbers a line takes at most 77 characters, which fits the buffer.
std::string ZR_SceneGame::describeAppliedActions() const
{
    std::string out;
    char line[96];
    for (const ZR_AppliedAction& a : m_applied)
    {
        snprintf(line, sizeof(line), "%d actor %d id %u type %d%s%s\n", a.index, (int)a.actorPos,
                 (unsigned)a.actionID, a.actionType, a.hadCard ? "" : " no card", a.skipped ? " skipped" : "");
        out += line;
    }
    return out;
}

// Plays the action at the cursor and moves on. The wait depends on the types of this action and
// the next one, and is 0 after the last.
void ZR_SceneGame::LoadOneFight()
{
    p_action* action = m_pCurrentAction;
    if (!action)
        return;
    // An actor without a card shows nothing; the fight goes on past it.
    ZR_NodeShow* card = getActorByPos(action->actorPos);
    noteApplied(action, card != nullptr, false);
    p_action* next = action->next;
    m_fPause = next ? m_pTimeTable->pause(actionType(action), actionType(next)) : 0.0f;
    // The cursor moves before the card starts. Code reached from startAction then sees the next
    // action, and an early onMainOver would not apply this one a second time.
    m_pCurrentAction = next;
    if (card)
        card->startAction(action);
}

// Waits out m_fPause, then plays one action. With a pause of 0.5 and ticks of 0.2, the elapsed
// time reaches 0.6 on the third tick and the fourth plays the action. The tick that plays adds no
// time, and even a pause of 0 costs one waiting tick.
void ZR_SceneGame::playTick(float dt)
{
    if (m_bOver || m_bPaused)
        return;
    if (m_fElapsed > m_fPause)
    {
        // Tested only after the wait, so the end comes at least one tick after the last action was
        // handed out.
        if (!m_pCurrentAction)
        {
            unschedule(schedule_selector(ZR_SceneGame::playTick));
            onMainOver();
            return;
        }
        LoadOneFight();
        m_fElapsed = 0;
    }
    else
        m_fElapsed += dt;
}

// Stops further actions from being handed out; card animations already running go on. Called
// before playback opens, it makes startPlaying leave the timer off until resumePlayback.
void ZR_SceneGame::pausePlayback()
{
    m_bPaused = true;
    unschedule(schedule_selector(ZR_SceneGame::playTick));
}

void ZR_SceneGame::resumePlayback()
{
    if (!m_bPaused)
        return;
    m_bPaused = false;
    // The elapsed time was kept, so the wait continues where it stopped. After the end or before
    // the opening, only the flag changes.
    if (m_bPlaying && !m_bOver)
        schedule(schedule_selector(ZR_SceneGame::playTick));
}

// ---------------------------------------------------------------------------
// Buttons

void ZR_SceneGame::onSpeedUpClick(CCObject*, unsigned int)
{
    if (m_bOver)
        return;
    ZR_RoleData* role = ZR_RoleData::getInstance();
    if (role->getVipLevel() < role->getRoleSpeedVipLimit() && role->getLevel() < role->getRoleSpeedLevelLimit())
    {
        char text[160];
        snprintf(text, sizeof(text), "主公等级达到%d级或者升级到VIP%d可以使用加速功能",
                 (int)role->getRoleSpeedLevelLimit(), (int)role->getRoleSpeedVipLimit());
        ZR_Message::sharedZR_Message()->showMessage(text);
        return;
    }
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    const std::string key = speedUpKey();
    const bool fast = !defaults->getBoolForKey(key.c_str(), false);
    defaults->setBoolForKey(key.c_str(), fast);
    // Written out immediately, so the choice survives if the game is closed during the fight.
    defaults->flush();
    show(m_pNodeSpeed, fast);
    show(m_pNodeNormal, !fast);
    CCDirector::sharedDirector()->getScheduler()->setTimeScale(fast ? 2.0f : 1.5f);
}

void ZR_SceneGame::goMainMenu(CCObject*)
{
    if (m_bOver)
        return;
    if (m_pFight->fightKind == 1 && m_pReward && m_pReward->bestScoreBefore < 1)
    {
        ZR_Message::sharedZR_Message()->showMessage("主公，当前战况不明，不能跳过战斗。");
        return;
    }
    // Either level 15 or VIP level 2 is enough to skip. onMainOver then settles all remaining
    // actions at once.
    ZR_RoleData* role = ZR_RoleData::getInstance();
    if (role->getLevel() >= 15 || role->getVipLevel() >= 2)
        onMainOver();
    else
        ZR_Message::sharedZR_Message()->showMessage("主公15级或VIP2级以上才可以跳过战斗！");
}

// ---------------------------------------------------------------------------
// End

void ZR_SceneGame::onMainOver()
{
    if (m_bOver)
        return;
    ZR_ActionData* table = ZR_ActionData::getInstance();
    (void)table;
    // What was not played counts once: changes first, then deaths and revives.
    for (p_action* action = m_pCurrentAction; action; action = action->next)
    {
        ZR_NodeShow* card = getActorByPos(action->actorPos);
        noteApplied(action, card != nullptr, true);
        if (!card)
            continue;
        card->changeSp(action->addSp);
        card->changeBoold(action->addHp);
        if ((action->state & kFlagDeath) || action->actionID == kActionDeath || action->actionID == kActionRevive)
        {
            if (ZR_ActionManager* manager = card->getFightActionManager())
            {
                manager->setList(action);
                manager->goPlay(false);
            }
        }
    }
    m_pCurrentAction = nullptr;

    const bool bossKind = isBossKind(m_pFight->fightKind);
    for (int i = 0; i < 6; ++i)
    {
        for (ZR_NodeShow* card : {m_attackerCards[i], m_defenderCards[i]})
        {
            if (!card)
                continue;
            // Turns the starting total into damage done: defenders who began with 5000 hit points
            // and have 1200 left give 3800. It must follow the loop above, so that skipped changes
            // are already in the cards' values.
            if (bossKind && card == m_defenderCards[i])
                m_nDamageTotal -= card->getFighter()->gerHp;
            if (CCNode* slot = card->getParent())
            {
                // A slot can hold several nodes with the same tag and the lookup returns one at a
                // time, so it repeats until none is left.
                while (CCNode* n = slot->getChildByTag(11))
                    n->removeFromParentAndCleanup(true);
                while (CCNode* n = slot->getChildByTag(10))
                    n->removeFromParentAndCleanup(true);
            }
        }
    }

    // Back to normal speed first, so that the delays before and after the result window run in
    // real seconds.
    CCDirector::sharedDirector()->getScheduler()->setTimeScale(1.0f);
    stopAllActions();
    // This clears every timer of the layer, playTick included, so it must come before delayOver is
    // scheduled below.
    unscheduleAllSelectors();
    dropAnimationCallback();
    m_bOver = true;
    m_bPlaying = false;
    setTouch(false);
    scheduleOnce(schedule_selector(ZR_SceneGame::delayOver), 1.0f);
}

bool ZR_SceneGame::isSkipShown() const
{
    return m_pNodeJump && m_pNodeJump->isVisible();
}

// Null until delayOver has run. For kinds without a result window this is the tap hint, which
// carries the same tag.
CCNode* ZR_SceneGame::getResultWindow()
{
    return getChildByTag(kResultWindowTag);
}

// Plays the closing music once, row 2 for result 1 and row 3 for anything else, and opens the
// window that fits the fight kind. Each kind reads the data its scene factory stored, so a fight
// started through a different factory would give its window empty values.
void ZR_SceneGame::delayOver(float)
{
    playMusic(m_pFight->result == 1 ? 2 : 3, false);
    const int kind = m_pFight->fightKind;
    CCNode* window = nullptr;
    switch (kind)
    {
    case 1:
        window = ZR_LayerResultPve::create(m_pFight, m_pReward);
        break;
    case 2:
        window = ZR_LayerResultPVPRanking::create(m_pRankResult);
        break;
    case 3:
        if (ZR_TreasureRobResult* rob = ZR_TreasureRobResult::create())
        {
            // The window gets the address of the layer's own member, which stays in place as long
            // as the layer does.
            rob->setTreasureRobData(&m_robResult);
            window = rob;
        }
        break;
    case 6:
        window = ZR_LayerResultHuaRong::create(m_pFight, m_pReward);
        break;
    case 7:
    case 8:
    case 9:
        // These windows get the layer itself rather than result data.
        window = ZR_LayerResultRepLay::create(this);
        break;
    case 10:
        window = ZR_LayerResultUnionWar::create(m_pFight->result != 0, m_Table);
        break;
    case 11:
        window = ZR_LayerResultMining::create(m_nResultValue1, m_pFight->result != 0);
        break;
    case 4:
    case 5:
    case 12:
        if (ZR_LayerResultHuLao* boss =
                ZR_LayerResultHuLao::create(m_nResultValue1, m_nResultValue2, m_pFight->result, m_nDamageTotal))
        {
            boss->setResultType((unsigned char)kind);
            window = boss;
        }
        break;
    default:
        break;
    }
    if (window)
    {
        if (kind != 2)
            setTouch(false);
        window->setTag(kResultWindowTag);
        addChild(window, kResultWindowZ);
    }
    else
    {
        // No result window for this kind in the client: a tap leaves.
        CCLog("zr_log_Warning: no result window for fight kind %d; a tap leaves", kind);
        CCLabelTTF* hint = CCLabelTTF::create("点击屏幕继续", "Helvetica", 16);
        if (hint)
        {
            const CCSize size = CCDirector::sharedDirector()->getWinSize();
            hint->setPosition(ccp(size.width / 2, size.height / 2));
            hint->setTag(kResultWindowTag);
            addChild(hint, kResultWindowZ);
        }
        // Touches have been off since onMainOver. Without a window the tap is the way out, so they
        // are turned on again.
        setTouch(true);
    }
    // Counted from the moment the result appears; ccTouchEnded waits for it with some kinds.
    scheduleOnce(schedule_selector(ZR_SceneGame::delayDone), 2.0f);
}

void ZR_SceneGame::delayDone(float)
{
    m_IsDelayOver = true;
}

// ---------------------------------------------------------------------------
// Replay

void ZR_SceneGame::rePlay()
{
    if (m_bReplayRequested)
        return;
    m_bReplayRequested = true;
    retain();
    leaveBattleScene(this);
    requestReplay(m_ReplayType, m_Table, m_ReplayID);
    release();
}

// Sends the request to the owner of the given replay type. Types 0, 4, 6, 8 and 9 use the id
// passed in, and type 0 also the table. Types 1, 2, 3 and 5 ignore both and rely on the fight
// their own manager has selected; 1, 2 and 3 send nothing when there is none.
void ZR_SceneGame::requestReplay(unsigned char replayType, unsigned char table, unsigned long long replayID)
{
    switch (replayType)
    {
    case 0:
        ZR_MailData::getInstance()->cs_hist_replay(table, replayID);
        break;
    case 1:
        if (ZR_KingFightUnit* fight = ZR_KingDataManager::getInstance()->getNowReplayData())
            ZR_KingDataManager::getInstance()->cs_king_replay(fight->getFightReplayUID());
        break;
    case 2:
        if (ZR_EmperorLiveData* fight = ZR_EmperorDataManager::getInstance()->getNowData())
            ZR_EmperorDataManager::getInstance()->cs_emperor_get_replay(fight->getFightReplayUID());
        break;
    case 3:
        if (ZR_PvpTable* arena = ZR_PvpTable::getCurrentInstance())
            arena->rePlaySelectTop8Report();
        break;
    case 4:
        ZR_OnesData::getInstance()->cs_cross_replay(replayID, ZR_OnesData::getInstance()->getIsPre());
        break;
    case 5:
        ZR_UnionWarDataManager::getInstance()->cs_family_fight_replay(
            ZR_UnionWarDataManager::getInstance()->getNowReplayID());
        break;
    case 6:
        ZR_MiningDataManager::getInstance()->cs_mine_replay(replayID);
        break;
    case 8:
        ZR_WorldWarData::getInstance()->cs_alien_self_fight_replay(replayID);
        break;
    case 9:
        ZR_WorldWarData::getInstance()->cs_alien_fight_replay(replayID);
        break;
    default:
        // The others keep the fight being watched themselves; they ask for it again.
        CCLog("zr_log_Warning: replay type %u is not asked for again here", (unsigned)replayType);
        break;
    }
}

// ---------------------------------------------------------------------------
// Layout

SEL_MenuHandler ZR_SceneGame::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "goMainMenu", ZR_SceneGame::goMainMenu);
    return nullptr;
}

SEL_CCControlHandler ZR_SceneGame::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSpeedUpClick", ZR_SceneGame::onSpeedUpClick);
    return nullptr;
}

// Stores the layout's named nodes in the members. Only names meant for this object are taken, and
// false tells the reader that the name is unknown here. The destructor releases these members, so
// one added here needs its release there too.
bool ZR_SceneGame::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    for (int i = 0; i < 6; ++i)
    {
        char slot[8];
        // Layout names count from 1 and the arrays from 0: "a1" fills m_pSlotA[0], the place of
        // position 1, while "b1" and "boss1" both belong to position -1.
        snprintf(slot, sizeof(slot), "a%d", i + 1);
        if (bindMember(slot, name, pNode, m_pSlotA[i]))
            return true;
        snprintf(slot, sizeof(slot), "b%d", i + 1);
        if (bindMember(slot, name, pNode, m_pSlotB[i]))
            return true;
        snprintf(slot, sizeof(slot), "boss%d", i + 1);
        if (bindMember(slot, name, pNode, m_pSlotBoss[i]))
            return true;
    }
    return bindMember("morehide", name, pNode, m_pMoreHide) || bindMember("moreshow", name, pNode, m_pMoreShow)
           || bindMember("m_pNodeJump", name, pNode, m_pNodeJump)
           || bindMember("m_pNodeOtherRole", name, pNode, m_pNodeOtherRole)
           || bindMember("m_pOtherRoleName", name, pNode, m_pOtherRoleName)
           || bindMember("m_pOtherRoleLevel", name, pNode, m_pOtherRoleLevel)
           || bindMember("m_pNodeRole", name, pNode, m_pNodeRole)
           || bindMember("m_pRoleName", name, pNode, m_pRoleName)
           || bindMember("m_pRoleLevel", name, pNode, m_pRoleLevel) || bindMember("m_pMenu", name, pNode, m_pMenu)
           || bindMember("m_pNodeDungeon", name, pNode, m_pNodeDungeon)
           || bindMember("m_pLabelDungeonLevel", name, pNode, m_pLabelDungeonLevel)
           || bindMember("m_pNodeNormal", name, pNode, m_pNodeNormal)
           || bindMember("m_pNodeSpeed", name, pNode, m_pNodeSpeed);
}
