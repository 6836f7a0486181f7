/*
 * Shows one guild boss and keeps the picture in step with the server. init reads the layout, swaps
 * the blood sprite for a progress bar and starts a one-second countdown. The figures are not kept
 * here: currentSlot fetches them from the ZR_UnionBossData singleton for each use, and onResetWnd
 * copies them into the widgets. Button presses only send requests through that singleton. Answers
 * and pushes arrive in onServerMsgRecv, which hands them on by message id, and the handlers then
 * play the hit animation, open a fight or leaderboard, or call dirty().
 */
#include "ZR_LayerUnionBossBattle.h"
#include "support/CCPointExtension.h"

#include "support/CCPointExtension.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CCBReader/CCBAnimationManager.h"
#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "misc_nodes/CCProgressTimer.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/GuildWar/ZR_LayerUnionBossLeaderBoard.h"
#include "Game/GuildWar/ZR_UnionBossData.h"
#include "Game/Raid/ZR_NodeHulaoDamage.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalitionlist_04a.ccbi";
// Indexed by the boss position less one, so the order here must follow positions 1 to 4.
const char* const kBossLayouts[] = {"ccbfiles/obj_lm_qinglong.ccbi", "ccbfiles/obj_lm_baihu.ccbi",
                                    "ccbfiles/obj_lm_zhuque.ccbi", "ccbfiles/obj_lm_xuanwu.ccbi"};
const unsigned short kBaseInfoReply = 14302;
const unsigned short kAttackReply = 14305;
const unsigned short kRankReply = 14315;
const unsigned short kAttackPush = 14317;
const unsigned short kDeadPush = 14318;
// Registered for the whole life of the screen. kRankReply is left out because it is registered
// only when the leaderboard button is pressed.
const unsigned short kIds[] = {kAttackReply, kAttackPush, kBaseInfoReply, kDeadPush};
const float kWaitSeconds = 15.0f;
const int kBossFightKind = 12;

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

const std::string& text(const char* key)
{
    return ZR_TextMgr::getText(key);
}

// Seconds left in the slot's fight window, as the server clock stands.
long long fightTimeLeft(const ZR_UnionBossInfoUnit& slot)
{
    // Widening startTime first makes the sum 64-bit, and the result goes negative once the window
    // is over: start 1000 with duration 600 gives 300 at server time 1300 and -100 at 1700.
    return (long long)slot.startTime + slot.fightDuration - (long long)SocketClient::getInstance()->getServerTime();
}

// Looked up on each call rather than cached, since the position and slot belong to the singleton.
// It can be null, and the callers here allow for that.
ZR_UnionBossInfoUnit* currentSlot()
{
    ZR_UnionBossData* data = ZR_UnionBossData::getInstance();
    return data->GetUnionBossInfo(data->getCurBossPos());
}

// Returns `missing` when there is no slot, no template for its type id, or no name in the
// template.
std::string bossName(ZR_UnionBossInfoUnit* slot, const char* missing)
{
    GerTemplete* ger = slot ? ZR_GerManager::getInstance()->getGerTempleteByID((unsigned short)slot->bossTypeID)
                            : nullptr;
    return ger && ger->getGerName() ? std::string(ger->getGerName()) : std::string(missing);
}

}  // namespace

float zr_bossBloodPercent(unsigned long long cur, unsigned long long max)
{
    if (max == 0)
        return 0.0f;
    // The product is taken in float, so a large blood value cannot wrap as a 64-bit integer would,
    // and fractions survive: 1 of 3 gives about 33.3.
    return (float)cur * 100.0f / (float)max;
}

int zr_bossDamageOffset(float extent, int random)
{
    // The fraction is cut first, so a side of 0.9 becomes 0 and returns early instead of dividing
    // by zero below.
    const int side = (int)extent;
    if (side < 1)
        return 0;
    // Folding negatives keeps the result from 0 to side - 1: extent 200.7 and random -450 give 450
    // % 200 = 50.
    return (random < 0 ? -random : random) % side;
}

ZR_LayerUnionBossBattle::ZR_LayerUnionBossBattle()
    : m_pBloodBar(nullptr)
    , m_pLabelBossBlood(nullptr)
    , m_pLabelBossLevel(nullptr)
    , m_pLabelTime(nullptr)
    , m_pLabelTimeDes(nullptr)
    , m_pBtnBattle(nullptr)
    , m_pLabelBattleNum(nullptr)
    , m_pBlood(nullptr)
    , m_pNodeBoss(nullptr)
    , m_pBossAnimation(nullptr)
    , damagezone(nullptr)
    , m_pLabelTitle(nullptr)
    , m_bCheck(false)
{
    // Registration happens here, before init, so the destructor can undo it in the same way
    // whether or not init succeeds.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kIds)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerUnionBossBattle::onServerMsgRecv), this);
}

ZR_LayerUnionBossBattle::~ZR_LayerUnionBossBattle()
{
    // The registrations name this object as their target, so they are withdrawn before it goes.
    // isAlive is asked first to keep from calling on a client that is already gone.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kIds)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
        // Not part of kIds, so it needs its own call. It matters when the screen closes while a
        // rank request is still waiting for its answer.
        SocketClient::getInstance()->unregisterResponseObject(kRankReply, this);
    }
    // The list holds the members' addresses, so the macro writes null into the members themselves;
    // members that were never bound are null and skipped. The cast reads each one as a plain
    // CCObject pointer, so a class added here must have CCObject at its very start.
    CCObject** members[] = {(CCObject**)&m_pBloodBar,     (CCObject**)&m_pLabelBossBlood, (CCObject**)&m_pLabelBossLevel,
                            (CCObject**)&m_pLabelTime,    (CCObject**)&m_pLabelTimeDes,   (CCObject**)&m_pBtnBattle,
                            (CCObject**)&m_pLabelBattleNum, (CCObject**)&m_pBlood,        (CCObject**)&m_pNodeBoss,
                            (CCObject**)&m_pBossAnimation, (CCObject**)&damagezone,       (CCObject**)&m_pLabelTitle};
    for (CCObject** member : members)
        CC_SAFE_RELEASE_NULL(*member);
}

ZR_LayerUnionBossBattle* ZR_LayerUnionBossBattle::create(bool isCheck)
{
    ZR_LayerUnionBossBattle* screen = new ZR_LayerUnionBossBattle();
    if (screen->init(isCheck))
    {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool ZR_LayerUnionBossBattle::init(bool isCheck)
{
    m_bCheck = isCheck;
    if (!CCLayer::init())
        return false;
    // Reading the layout with this object as owner fills the members through
    // onAssignCCBMemberVariable. The blood sprite is required because the steps below use it
    // unchecked; the other widgets are optional and tested where used.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root || !m_pBloodBar)
        return false;
    addChild(root);

    // Parent, position and scale are saved before the sprite is detached and moved to zero,
    // because the progress bar takes over its place from them.
    CCNode* parent = m_pBloodBar->getParent();
    const CCPoint at = m_pBloodBar->getPosition();
    const float sx = m_pBloodBar->getScaleX(), sy = m_pBloodBar->getScaleY();
    m_pBloodBar->removeFromParentAndCleanup(false);
    m_pBloodBar->setPosition(CCPointZero);
    m_pBlood = CCProgressTimer::create(m_pBloodBar);
    if (m_pBlood)
    {
        // create returns an autoreleased object; this reference is the one the destructor gives
        // back.
        m_pBlood->retain();
        m_pBlood->setType(kCCProgressTimerTypeBar);
        m_pBlood->setScaleX(sx);
        m_pBlood->setScaleY(sy);
        // The midpoint's x of 0 pins the bar to its left edge and the change rate (1, 0) varies
        // only the width, so 25 percent shows the left quarter at full height.
        m_pBlood->setMidpoint(ccp(0, 1));
        m_pBlood->setBarChangeRate(ccp(1, 0));
        m_pBlood->setPosition(at);
        if (parent)
        {
            parent->addChild(m_pBlood);
            // The blood figures stay readable over the bar.
            if (m_pLabelBossBlood && m_pLabelBossBlood->getParent() == parent)
                parent->reorderChild(m_pLabelBossBlood, m_pBlood->getZOrder() + 1);
        }
    }

    // Scheduling comes before the direct call because TimeTick unschedules itself when the window
    // is already over. In the other order that stop would come too early. The direct call fills
    // the time label at once instead of a second later.
    schedule(schedule_selector(ZR_LayerUnionBossBattle::TimeTick), 1.0f);
    TimeTick(0);

    if (m_bCheck)
    {
        // Hiding once is enough: the redraws below change only whether the button is enabled and
        // what the label says, not whether they are visible.
        if (m_pBtnBattle)
            m_pBtnBattle->setVisible(false);
        if (m_pLabelBattleNum)
            m_pLabelBattleNum->setVisible(false);
    }

    ZR_UnionBossInfoUnit* slot = currentSlot();
    setText(m_pLabelTitle, bossName(slot, "BOSS") + text("80000061"));

    const int pos = ZR_UnionBossData::getInstance()->getCurBossPos();
    // Positions outside 1 to 4 have no layout and leave the boss node empty. Position 3 picks
    // index 2, the third layout.
    if (m_pNodeBoss && pos >= 1 && pos <= 4)
    {
        CCBAnimationManager* timelines = nullptr;
        if (CCNode* boss = zr_window::readLayout(kBossLayouts[pos - 1], this, &timelines))
        {
            m_pNodeBoss->addChild(boss);
            // The reference received through `timelines` passes to the member and is released in
            // the destructor. When no node came back, it is dropped in the else branch instead.
            m_pBossAnimation = timelines;
        }
        else
            CC_SAFE_RELEASE(timelines);
    }
    onResetWnd();
    return true;
}

bool ZR_LayerUnionBossBattle::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // Only names aimed at this object are taken. The chain stops at the first bind that returns
    // true, and what none of them takes goes to the base class.
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "m_pBloodBar", pNode, m_pBloodBar) ||
           zr_window::bind(name, "m_pLabelBossBlood", pNode, m_pLabelBossBlood) ||
           zr_window::bind(name, "m_pLabelBossLevel", pNode, m_pLabelBossLevel) ||
           zr_window::bind(name, "m_pLabelTime", pNode, m_pLabelTime) ||
           zr_window::bind(name, "m_pLabelTimeDes", pNode, m_pLabelTimeDes) ||
           zr_window::bind(name, "m_pBtnBattle", pNode, m_pBtnBattle) ||
           zr_window::bind(name, "m_pLabelBattleNum", pNode, m_pLabelBattleNum) ||
           zr_window::bind(name, "m_pNodeBoss", pNode, m_pNodeBoss) ||
           zr_window::bind(name, "damagezone", pNode, damagezone) ||
           zr_window::bind(name, "m_pLabelTitle", pNode, m_pLabelTitle) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerUnionBossBattle::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerUnionBossBattle::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    // Each macro returns its handler when the selector name matches, so these strings must equal
    // the names used in the layout.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCloseClick", ZR_LayerUnionBossBattle::onCloseClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBtnLeaderBoard", ZR_LayerUnionBossBattle::onBtnLeaderBoard);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBtnBattle", ZR_LayerUnionBossBattle::onBtnBattle);
    return nullptr;
}

void ZR_LayerUnionBossBattle::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_UnionBossInfoUnit* slot = currentSlot();
    if (!slot)
        return;
    char line[64];
    snprintf(line, sizeof(line), "%d", slot->level);
    setText(m_pLabelBossLevel, line);
    // Two 20-digit numbers, the slash and the closing null need 42 bytes, which fit in the 64.
    snprintf(line, sizeof(line), "%llu/%llu", slot->curHp, slot->maxHp);
    setText(m_pLabelBossBlood, line);
    if (m_pBlood)
        m_pBlood->setPercentage(zr_bossBloodPercent(slot->curHp, slot->maxHp));
    // Shows the attacks left, not those used: 2 used of 5 gives "3/5".
    snprintf(line, sizeof(line), "%d/%d", slot->maxAttackTimes - slot->attackTimes, slot->maxAttackTimes);
    setText(m_pLabelBattleNum, line);
    if (m_pBtnBattle)
    {
        // A redraw after the window has closed keeps the button off.
        m_pBtnBattle->setEnabled(slot->state == 3 && slot->attackTimes < slot->maxAttackTimes &&
                                 fightTimeLeft(*slot) >= 1);
        if (slot->state != 3)
        {
            if (m_pLabelTime)
                m_pLabelTime->setVisible(false);
            setText(m_pLabelTimeDes, text("80000081"));
        }
    }
}

void ZR_LayerUnionBossBattle::TimeTick(float dt)
{
    // Without a slot the tick does nothing but stays scheduled, so the countdown starts by itself
    // once the slot exists.
    ZR_UnionBossInfoUnit* slot = currentSlot();
    if (!slot)
        return;
    long long left = fightTimeLeft(*slot);
    // At exactly 0 the timer runs on for one more tick, while the code below already turns the
    // button off. Only a negative value stops it. The dt test keeps the direct call in init from
    // asking for a redraw, since init draws for itself.
    if (left < 0)
    {
        left = 0;
        unschedule(schedule_selector(ZR_LayerUnionBossBattle::TimeTick));
        if (dt > 0)
            dirty();
    }
    if (left < 1 && m_pBtnBattle)
        m_pBtnBattle->setEnabled(false);
    if (!m_pLabelTime)
        return;
    if (left < 1)
    {
        m_pLabelTime->setString("(00:00:00)");
        m_pLabelTime->setVisible(false);
        setText(m_pLabelTimeDes, text("80000083"));
        return;
    }
    char line[48];
    // 3725 seconds give (01:02:05). Hours are not folded into days, so 90000 seconds give
    // (25:00:00).
    snprintf(line, sizeof(line), "(%02lld:%02lld:%02lld)", left / 3600, (left % 3600) / 60, left % 60);
    m_pLabelTime->setString(line);
    m_pLabelTime->setVisible(true);
    setText(m_pLabelTimeDes, text("80000082"));
}

void ZR_LayerUnionBossBattle::onBtnBattle(CCObject*, CCControlEvent)
{
    ZR_UnionBossInfoUnit* slot = currentSlot();
    if (!slot || slot->attackTimes >= slot->maxAttackTimes)
        return;
    // No count is changed here. onAttackReply takes this message down and then asks for fresh base
    // info, which brings the new figures.
    ZR_Message::sharedZR_Message()->showMessage(" ", kWaitSeconds);
    ZR_UnionBossData::getInstance()->cs_familyBoss_attack();
}

void ZR_LayerUnionBossBattle::onBtnLeaderBoard(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage(" ", kWaitSeconds);
    // Registered before the request goes out, so the answer finds its target, and withdrawn once
    // it arrives. Outside that span a rank reply does not open a board from this screen.
    SocketClient::getInstance()->registerResponseObject(
        kRankReply, callfuncND_selector(ZR_LayerUnionBossBattle::onServerMsgRecv), this);
    ZR_UnionBossData::getInstance()->cs_familyBoss_get_rank();
}

void ZR_LayerUnionBossBattle::onCloseClick(CCObject*, CCControlEvent)
{
    popLayer(true);
}

void ZR_LayerUnionBossBattle::playBeAttack()
{
    // Null when the boss layout could not be read or the position had none; the hit is then simply
    // not shown.
    if (m_pBossAnimation)
        m_pBossAnimation->runAnimationsForSequenceNamed("beattack");
}

void ZR_LayerUnionBossBattle::onAttackReply(SerBuffer* buffer)
{
    // Done before anything is read, so even a reply cut short removes the waiting message.
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(kAttackReply);
        return;
    }
    if (result == 1)
    {
        unsigned short count = 0;
        // The count is tested as a signed value, so 65535 reads as -1 and counts as no fight. It
        // must be read first, as the decoder goes on from the same buffer.
        if (buffer->ReadUINT16(&count) && (short)count > 0)
        {
            ZR_NetStructFight decoder;
            sc_fight* fight = decoder.sc_fight_request(buffer);
            if (fight)
            {
                // Seven bytes are the six characters and the closing null. Both fields are set
                // before the scene is built from the fight.
                std::memcpy(fight->bossMarks, "111111", 7);
                fight->fightKind = kBossFightKind;
                // Pushing keeps the current scene underneath, so this screen is there again when
                // the fight scene is popped.
                if (CCScene* scene = ZR_SceneGame::scene(fight, 0, 0))
                    CCDirector::sharedDirector()->pushScene(scene);
            }
        }
        // Sent after every successful attack, even when no fight scene could be opened.
        ZR_UnionBossData::getInstance()->cs_familyBoss_base_info();
        playBeAttack();
        return;
    }
    // Results 2 to 6 map to entries 0 to 4, so 4 shows "80000084". Other values show nothing.
    const char* keys[] = {"80000068", "80000069", "80000084", "80000085", "80000086"};
    if (result >= 2 && result <= 6)
        ZR_Message::sharedZR_Message()->showMessage(text(keys[result - 2]).c_str());
}

void ZR_LayerUnionBossBattle::onAttackPush(SerBuffer* buffer)
{
    std::string name;
    unsigned long long damage = 0;
    unsigned char pos = 0;
    buffer->ReadString(name);
    // The fields are read in wire order and `pos` is compared only after it was read. A push for a
    // boss at another position shows no number and no hit here.
    if (buffer->ReadUINT64(&damage) && buffer->ReadUINT8(&pos) &&
        pos == ZR_UnionBossData::getInstance()->getCurBossPos() && damagezone)
    {
        if (ZR_NodeHulaoDamage* number = ZR_NodeHulaoDamage::create(zr_bossDamageForNumber(damage), name.c_str()))
        {
            const CCSize& zone = damagezone->getContentSize();
            // Both offsets count from the zone's lower left corner: a width of 300 and a random
            // value of 725 give x = 125.
            const int x = zr_bossDamageOffset(zone.width, std::rand());
            const int y = zr_bossDamageOffset(zone.height, std::rand());
            number->setPosition(ccp((float)x, (float)y));
            damagezone->addChild(number);
        }
        playBeAttack();
    }
    // Outside the condition, so a redraw is asked for on every push, including one for another
    // boss.
    dirty();
}

void ZR_LayerUnionBossBattle::onDeadPush(SerBuffer* buffer)
{
    unsigned char pos = 0, kind = 0;
    if (!buffer->ReadUINT8(&pos) || !buffer->ReadUINT8(&kind) || (kind != 1 && kind != 2))
        return;
    // The name comes from the position in the push, which need not be the boss on screen.
    const std::string name = bossName(ZR_UnionBossData::getInstance()->GetUnionBossInfo(pos), "");
    const std::string line = ZR_Format::fill(text(kind == 1 ? "80000062" : "80000063"), {name}, 256);
    // The tag allows one notice at a time: an older one is removed before the new one goes in, so
    // they do not pile up.
    if (CCNode* old = getChildByTag(kNoticeTag))
        old->removeFromParentAndCleanup(true);
    ZR_MessageBox2* box = ZR_MessageBox2::create();
    if (!box)
        return;
    addChild(box, 20, kNoticeTag);
    box->set("", line.c_str(), "确定", nullptr, nullptr, nullptr, nullptr);
}

void ZR_LayerUnionBossBattle::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // One callback serves all the registered ids; the id taken from the reply picks the handler,
    // and a reply without a body is dropped.
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kBaseInfoReply:
        // The body is not read here, because the redraw takes its figures from the slot in
        // ZR_UnionBossData.
        dirty();
        break;
    case kAttackReply:
        onAttackReply(buffer);
        break;
    case kRankReply:
    {
        ZR_Message::removeALLMessage();
        SocketClient::getInstance()->unregisterResponseObject(kRankReply, this);
        if (ZR_LayerUnionBossLeaderBoard* board = ZR_LayerUnionBossLeaderBoard::create())
            pushLayer(board, false);
        break;
    }
    case kAttackPush:
        onAttackPush(buffer);
        break;
    case kDeadPush:
        onDeadPush(buffer);
        break;
    default:
        break;
    }
}
