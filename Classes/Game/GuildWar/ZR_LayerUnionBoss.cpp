/*
 * Shows the guild boss slots and, for the selected one, its level, countdown and the buttons its
 * state allows. init() reads the layout, which binds the members by name, takes the selection from
 * ZR_UnionBossData and draws through onResetWnd(). Server replies and icon clicks do not touch the
 * nodes themselves; they mark the window dirty, while TimeTick() updates the countdown between
 * redraws. Fight-ended pushes are queued and shown as one notice after a short delay. Slots are
 * counted from 0 here but from 1 in ZR_UnionBossData, so each lookup adds one.
 */
#include "ZR_LayerUnionBoss.h"

#include <cstdio>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/GuildWar/ZR_LayerUnionBossBattle.h"
#include "Game/GuildWar/ZR_LayerUnionBossDrop.h"
#include "Game/GuildWar/ZR_LayerUnionBossLvUp.h"
#include "Game/GuildWar/ZR_LayerUnionBossSetTime.h"
#include "Game/GuildWar/ZR_UnionBossData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalitionlist_04.ccbi";
// Kept apart from the ids below because it is listened to only between onEnter() and onExit(), and
// because its body is read.
const unsigned short kDeadPush = 14318;
// These messages only cause a redraw; their bodies are not read here.
const unsigned short kRedrawIds[] = {14307, 14309, 14302, 14312, 14313, 14317, 14319, 14320};
const float kNoticeDelay = 0.3f;

// Null is accepted because a layout may leave any member unbound.
void show(CCNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

const std::string& text(const char* key)
{
    return ZR_TextMgr::getText(key);
}

// The slot member `base` followed by its digit, when `name` is one; -1 otherwise.
int slotOf(const char* name, const char* base)
{
    // Compares whole names, so with four slots "m_pFace2" against "m_pFace" gives 2, while
    // "m_pFace4" and plain "m_pFace" give -1.
    for (int i = 0; i < ZR_LayerUnionBoss::kSlots; ++i)
    {
        char want[48];
        snprintf(want, sizeof(want), "%s%d", base, i);
        if (strcmp(name, want) == 0)
            return i;
    }
    return -1;
}

}  // namespace

// The boss's name for the notices: empty when the record or the template is missing.
static std::string bossNameAt(int pos, const char* missing)
{
    // `pos` counts from 1. A missing record, a missing template and a template without a name all
    // give `missing`.
    ZR_UnionBossInfoUnit* slot = ZR_UnionBossData::getInstance()->GetUnionBossInfo(pos);
    GerTemplete* ger = slot ? ZR_GerManager::getInstance()->getGerTempleteByID((unsigned short)slot->bossTypeID)
                            : nullptr;
    return ger && ger->getGerName() ? std::string(ger->getGerName()) : std::string(missing);
}

ZR_LayerUnionBoss::ZR_LayerUnionBoss()
    : m_pLabelBossLv(nullptr)
    , m_pNodeTimeCnt(nullptr)
    , m_pLabelTimeDes(nullptr)
    , m_pLabelTime(nullptr)
    , m_pNodeUnTimeCnt(nullptr)
    , m_pNodeBtnBattle(nullptr)
    , m_pNodeBtnActive(nullptr)
    , m_pNodeBtnLvUp(nullptr)
    , m_pNodeBtnSetTime(nullptr)
    , m_pNodeBtnCheck(nullptr)
    , m_pLabelUnTime(nullptr)
    , curSelect(0)
    , m_bNoticePending(false)
{
    // The destructor releases these even when init() fails before the layout has bound them, so
    // they must start as null.
    for (int i = 0; i < kSlots; ++i)
    {
        m_pFace[i] = m_pNodActive[i] = m_pNodeKill[i] = m_pNodeLock[i] = m_pNodeBoss[i] = m_pHL[i] = nullptr;
        m_pBtnIcon[i] = nullptr;
        m_pSpriteBoss[i] = nullptr;
    }
    // These registrations last from construction to destruction, so a reply that arrives while the
    // window is off stage still marks it dirty.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kRedrawIds)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerUnionBoss::onServerMsgRecv), this);
}

ZR_LayerUnionBoss::~ZR_LayerUnionBoss()
{
    // At shutdown the socket client may be gone before this layer, and then there is nothing to
    // unregister from.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kRedrawIds)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
        // Covers a layer destroyed without a matching onExit().
        SocketClient::getInstance()->unregisterResponseObject(kDeadPush, this);
    }
    for (int i = 0; i < kSlots; ++i)
    {
        CC_SAFE_RELEASE_NULL(m_pFace[i]);
        CC_SAFE_RELEASE_NULL(m_pNodActive[i]);
        CC_SAFE_RELEASE_NULL(m_pNodeKill[i]);
        CC_SAFE_RELEASE_NULL(m_pNodeLock[i]);
        CC_SAFE_RELEASE_NULL(m_pBtnIcon[i]);
        CC_SAFE_RELEASE_NULL(m_pNodeBoss[i]);
        CC_SAFE_RELEASE_NULL(m_pSpriteBoss[i]);
        CC_SAFE_RELEASE_NULL(m_pHL[i]);
    }
    // Holds the addresses of the members, so the loop sets the members themselves to null and not
    // copies. The cast relies on CCObject lying at the start of each of these node types. A new
    // single member has to be added here to be released.
    CCObject** members[] = {(CCObject**)&m_pLabelBossLv,    (CCObject**)&m_pNodeTimeCnt,   (CCObject**)&m_pLabelTimeDes,
                            (CCObject**)&m_pLabelTime,      (CCObject**)&m_pNodeUnTimeCnt, (CCObject**)&m_pNodeBtnBattle,
                            (CCObject**)&m_pNodeBtnActive,  (CCObject**)&m_pNodeBtnLvUp,   (CCObject**)&m_pNodeBtnSetTime,
                            (CCObject**)&m_pNodeBtnCheck,   (CCObject**)&m_pLabelUnTime};
    for (CCObject** member : members)
        CC_SAFE_RELEASE_NULL(*member);
}

ZR_LayerUnionBoss* ZR_LayerUnionBoss::create()
{
    ZR_LayerUnionBoss* hub = new ZR_LayerUnionBoss();
    // On failure the layer is deleted directly, as it has not been handed to the autorelease pool
    // yet; its destructor undoes the registrations.
    if (hub->init())
    {
        hub->autorelease();
        return hub;
    }
    delete hub;
    return nullptr;
}

bool ZR_LayerUnionBoss::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    // The stored position counts from 1: 3 selects index 2, and 0 gives -1, which falls back to
    // the first slot. There is no upper limit here; onResetWnd() checks that itself.
    const int selected = ZR_UnionBossData::getInstance()->getCurBossPos() - 1;
    curSelect = selected < 0 ? 0 : selected;
    // Must follow readLayout(), which binds the nodes that are drawn here.
    onResetWnd();
    return true;
}

void ZR_LayerUnionBoss::onEnter()
{
    ZR_LayerWindow::onEnter();
    // Done on each entry to match onExit(), so a window off stage queues no notices.
    SocketClient::getInstance()->registerResponseObject(kDeadPush, callfuncND_selector(ZR_LayerUnionBoss::onServerMsgRecv),
                                                        this);
}

void ZR_LayerUnionBoss::onExit()
{
    CCLayer::onExit();
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kDeadPush, this);
}

bool ZR_LayerUnionBoss::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // Slot members are tried first. Once slotOf() has matched, `name` is passed as its own
    // expected name, so bind() has only the node left to check.
    int i = -1;
    if ((i = slotOf(name, "m_pFace")) >= 0)
        return zr_window::bind(name, name, pNode, m_pFace[i]);
    if ((i = slotOf(name, "m_pNodActive")) >= 0)
        return zr_window::bind(name, name, pNode, m_pNodActive[i]);
    if ((i = slotOf(name, "m_pNodeKill")) >= 0)
        return zr_window::bind(name, name, pNode, m_pNodeKill[i]);
    if ((i = slotOf(name, "m_pNodeLock")) >= 0)
        return zr_window::bind(name, name, pNode, m_pNodeLock[i]);
    if ((i = slotOf(name, "m_pBtnIcon")) >= 0)
    {
        zr_window::bind(name, name, pNode, m_pBtnIcon[i]);
        // The tag carries the slot index to onIconClick(), which has nothing else to tell the
        // icons apart.
        if (m_pBtnIcon[i])
            m_pBtnIcon[i]->setTag(i);
        return true;
    }
    if ((i = slotOf(name, "m_pNodeBoss")) >= 0)
        return zr_window::bind(name, name, pNode, m_pNodeBoss[i]);
    if ((i = slotOf(name, "m_pSpriteBoss")) >= 0)
        return zr_window::bind(name, name, pNode, m_pSpriteBoss[i]);
    if ((i = slotOf(name, "m_pHL")) >= 0)
        return zr_window::bind(name, name, pNode, m_pHL[i]);
    // The chain stops at the first bind() that accepts the name; the base class is asked last, for
    // names this window does not know.
    return zr_window::bind(name, "m_pLabelBossLv", pNode, m_pLabelBossLv) ||
           zr_window::bind(name, "m_pNodeTimeCnt", pNode, m_pNodeTimeCnt) ||
           zr_window::bind(name, "m_pLabelTimeDes", pNode, m_pLabelTimeDes) ||
           zr_window::bind(name, "m_pLabelTime", pNode, m_pLabelTime) ||
           zr_window::bind(name, "m_pNodeUnTimeCnt", pNode, m_pNodeUnTimeCnt) ||
           zr_window::bind(name, "m_pNodeBtnBattle", pNode, m_pNodeBtnBattle) ||
           zr_window::bind(name, "m_pNodeBtnActive", pNode, m_pNodeBtnActive) ||
           zr_window::bind(name, "m_pNodeBtnLvUp", pNode, m_pNodeBtnLvUp) ||
           zr_window::bind(name, "m_pNodeBtnSetTime", pNode, m_pNodeBtnSetTime) ||
           zr_window::bind(name, "m_pNodeBtnCheck", pNode, m_pNodeBtnCheck) ||
           zr_window::bind(name, "m_pLabelUnTime", pNode, m_pLabelUnTime) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerUnionBoss::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    // Each glue macro returns from the function on a match, so reaching the end means the name is
    // unknown.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onIconClick", ZR_LayerUnionBoss::onIconClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerUnionBoss::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerUnionBoss::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    // The layout uses the same name for a control, whose handler takes an extra event argument,
    // hence the separate wrapper.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCloseClick", ZR_LayerUnionBoss::onCloseControl);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBtnDrop", ZR_LayerUnionBoss::onBtnDrop);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBtnGoBattle", ZR_LayerUnionBoss::onBtnGoBattle);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBtnActive", ZR_LayerUnionBoss::onBtnActive);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBtnLvUp", ZR_LayerUnionBoss::onBtnLvUp);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBtnSetTime", ZR_LayerUnionBoss::onBtnSetTime);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBtnCheck", ZR_LayerUnionBoss::onBtnCheck);
    return nullptr;
}

void ZR_LayerUnionBoss::startTick()
{
    // Clears a running timer so that repeated redraws start the second over instead of adding up.
    stopTick();
    schedule(schedule_selector(ZR_LayerUnionBoss::TimeTick), 1.0f);
    // Fills the label at once instead of a second later. The 0 also keeps TimeTick() from marking
    // the window dirty, which would make a redraw cause another redraw.
    TimeTick(0);
}

void ZR_LayerUnionBoss::stopTick()
{
    unschedule(schedule_selector(ZR_LayerUnionBoss::TimeTick));
}

void ZR_LayerUnionBoss::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_UnionBossData* data = ZR_UnionBossData::getInstance();
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    const bool mayLevelUp = guild->getIsUnionBossCanLvUp();
    const bool maySetTime = guild->getIsUnionBossCanSetTime();

    for (int i = 0; i < kSlots; ++i)
    {
        // A slot without a record keeps its previous look; only the selection marks below are
        // still updated.
        ZR_UnionBossInfoUnit* slot = data->GetUnionBossInfo(i + 1);
        if (slot)
        {
            show(m_pNodeLock[i], slot->isOpen == 0);
            show(m_pNodActive[i], slot->state == 3);
            show(m_pNodeKill[i], slot->isKilled == 1);
            if (m_pBtnIcon[i])
                m_pBtnIcon[i]->setEnabled(slot->isOpen >= 1);
            // Grey marks a boss below level 1, even if its slot is open.
            if (m_pSpriteBoss[i])
                m_pSpriteBoss[i]->setColor(slot->level < 1 ? ccc3(100, 100, 100) : ccc3(255, 255, 255));
        }
        show(m_pNodeBoss[i], i == curSelect);
        show(m_pHL[i], i == curSelect);
    }

    // Everything that depends on the state is hidden first, so the code below only has to show
    // what applies and nothing remains from the previous selection.
    CCNode* hidden[] = {m_pNodeBtnBattle, m_pNodeBtnCheck, m_pNodeBtnActive, m_pNodeBtnLvUp, m_pNodeBtnSetTime,
                        m_pLabelBossLv,   m_pNodeTimeCnt,  m_pNodeUnTimeCnt};
    for (CCNode* node : hidden)
        show(node, false);

    const int pos = curSelect + 1;
    // curSelect comes from a stored position and may lie past the last slot; then only the slot
    // row is drawn.
    ZR_UnionBossInfoUnit* slot = curSelect < kSlots ? data->GetUnionBossInfo(pos) : nullptr;
    if (!slot)
        return;
    if (slot->level >= 1)
    {
        setText(m_pLabelBossLv, ZR_Format::fill(text("80000087"), {slot->level}, 64));
        show(m_pLabelBossLv, true);
    }
    // State 2 counts down to startTime and shows no button, as the switch below has no case for
    // it.
    if (slot->state == 2 && slot->startTime >= 1)
    {
        show(m_pNodeTimeCnt, true);
        startTick();
    }
    else if (slot->state == 3)
    {
        show(m_pNodeTimeCnt, true);
        // One update without starting the timer: in state 3 the text is only refreshed on redraws.
        TimeTick(0);
    }
    const long long now = (long long)SocketClient::getInstance()->getServerTime();
    // A fight time counts as set while it is not past. With the server time at 1000, a fightTime
    // of 1000 is set, while 999 and 0 are not.
    const bool timeSet = slot->fightTime >= 1 && (long long)slot->fightTime >= now;
    if (slot->state == 1)
    {
        if (timeSet)
        {
            show(m_pNodeTimeCnt, true);
            startTick();
        }
        else
        {
            show(m_pNodeUnTimeCnt, true);
            // The text depends on whether this role may set the time, matching the button shown
            // for state 1 below.
            setText(m_pLabelUnTime, text(maySetTime ? "80000088" : "80000089"));
        }
    }
    switch (slot->state)
    {
    case 0:
        show(m_pNodeUnTimeCnt, true);
        setText(m_pLabelUnTime, text(mayLevelUp ? "80000090" : "80000091"));
        show(m_pNodeBtnActive, mayLevelUp);
        break;
    case 1:
        // The button needs both the permission and a template for the next level, so it disappears
        // once the highest level is reached.
        if (mayLevelUp)
            show(m_pNodeBtnLvUp, data->GetUnionBossTemplete(pos, slot->level + 1) != nullptr);
        // Exactly one of the two is considered: setting a time while none is pending, or checking
        // once one is.
        if (!timeSet)
            show(m_pNodeBtnSetTime, maySetTime);
        else
            show(m_pNodeBtnCheck, true);
        break;
    case 3:
        show(m_pNodeBtnBattle, true);
        break;
    case 4:
        show(m_pNodeBtnCheck, true);
        break;
    default:
        break;
    }
}

void ZR_LayerUnionBoss::TimeTick(float dt)
{
    ZR_UnionBossInfoUnit* slot = ZR_UnionBossData::getInstance()->GetUnionBossInfo(curSelect + 1);
    if (!slot)
        return;
    // State 1 waits for the fight time, every other state for the start time. Both are compared
    // with the server's clock, not the device's.
    const long long target = slot->state == 1 ? slot->fightTime : slot->startTime;
    long long left = target - (long long)SocketClient::getInstance()->getServerTime();
    // At exactly 0 the timer keeps running, so the redraw comes with the first tick after the
    // target second. Only a real tick, with dt above 0, asks for it; the direct calls from drawing
    // pass 0.
    if (left < 0)
    {
        left = 0;
        stopTick();
        if (dt > 0)
            dirty();
    }
    if (!m_pLabelTime)
        return;
    // Reached at zero or after the target: the digits are hidden and only the description remains.
    if (left < 1)
    {
        m_pLabelTime->setString("00:00:00");
        m_pLabelTime->setVisible(false);
        setText(m_pLabelTimeDes, text("80000094"));
        return;
    }
    // For example, 3725 seconds left give 1 hour, 2 minutes and 5 seconds, shown as 01:02:05.
    // Hours are not wrapped into days, so 100 hours simply take three digits.
    const long long hours = left / 3600, minutes = (left % 3600) / 60, seconds = left % 60;
    char line[48];
    snprintf(line, sizeof(line), "%02lld:%02lld:%02lld", hours, minutes, seconds);
    m_pLabelTime->setString(line);
    m_pLabelTime->setVisible(true);
    setText(m_pLabelTimeDes, text(slot->state == 1 ? "80000092" : "80000093"));
}

void ZR_LayerUnionBoss::ShowBossDeadMessage(float)
{
    // Cleared before the empty check, so the next push can schedule a notice again even if this
    // one shows nothing.
    m_bNoticePending = false;
    if (deadMessages.empty())
        return;
    // Copied, because clear() destroys the element. Only the oldest message is shown; the others
    // collected during the delay are dropped with it.
    const ZR_UnionBossDeadMessage first = deadMessages.front();
    deadMessages.clear();
    const std::string line =
        ZR_Format::fill(text(first.kind == 1 ? "80000062" : "80000063"), {bossNameAt(first.pos, "")}, 256);
    ZR_Message::sharedZR_Message()->showMessage("", line.c_str(), text("10000014").c_str());
}

void ZR_LayerUnionBoss::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == kDeadPush)
    {
        unsigned char pos = 0, kind = 0;
        // A short body or another kind adds nothing to the queue, but the code below still runs,
        // and the notice then finds the queue empty.
        if (buffer->ReadUINT8(&pos) && buffer->ReadUINT8(&kind) && (kind == 1 || kind == 2))
            deadMessages.push_back({pos, kind});
        // Pushes during the delay share one timer: if three arrive within 0.3 seconds, the first
        // schedules it and the other two only join the queue.
        if (!m_bNoticePending)
        {
            m_bNoticePending = true;
            scheduleOnce(schedule_selector(ZR_LayerUnionBoss::ShowBossDeadMessage), kNoticeDelay);
        }
        dirty();
        return;
    }
    for (unsigned short redraw : kRedrawIds)
        if (id == redraw)
        {
            dirty();
            return;
        }
}

void ZR_LayerUnionBoss::onIconClick(CCObject* sender)
{
    CCNode* node = dynamic_cast<CCNode*>(sender);
    if (!node)
        return;
    const int t = node->getTag();
    ZR_UnionBossData* data = ZR_UnionBossData::getInstance();
    // Ignores the slot already selected, tags outside 0 to 3 (a node without a tag has -1) and
    // slots without a record.
    if (t == curSelect || t + 1 < 1 || t + 1 > kSlots || !data->GetUnionBossInfo(t + 1))
        return;
    curSelect = t;
    // Stored as a position from 1, which lets init() reopen the window on the same slot.
    data->setCurBossPos(t + 1);
    dirty();
}

void ZR_LayerUnionBoss::onCloseClick(CCObject*)
{
    popLayer(false);
}

void ZR_LayerUnionBoss::onCloseControl(CCObject* sender, CCControlEvent)
{
    onCloseClick(sender);
}

void ZR_LayerUnionBoss::onBtnDrop(CCObject*, CCControlEvent)
{
    // The drop window takes the position from 1, not the index. Here and in the handlers below, a
    // window that cannot be created is simply not pushed.
    if (ZR_LayerUnionBossDrop* drop = ZR_LayerUnionBossDrop::create(curSelect + 1))
        pushLayer(drop, false);
}

void ZR_LayerUnionBoss::onBtnGoBattle(CCObject*, CCControlEvent)
{
    if (ZR_LayerUnionBossBattle* battle = ZR_LayerUnionBossBattle::create(false))
        pushLayer(battle, true);
}

void ZR_LayerUnionBoss::onBtnCheck(CCObject*, CCControlEvent)
{
    // The same window as for going into battle, created with the opposite flag.
    if (ZR_LayerUnionBossBattle* battle = ZR_LayerUnionBossBattle::create(true))
        pushLayer(battle, true);
}

void ZR_LayerUnionBoss::onBtnActive(CCObject*, CCControlEvent)
{
    // Activating and levelling up share one popup; true selects activation.
    if (ZR_LayerUnionBossLvUp* popup = ZR_LayerUnionBossLvUp::create(true))
        pushLayer(popup, false);
}

void ZR_LayerUnionBoss::onBtnLvUp(CCObject*, CCControlEvent)
{
    if (ZR_LayerUnionBossLvUp* popup = ZR_LayerUnionBossLvUp::create(false))
        pushLayer(popup, false);
}

void ZR_LayerUnionBoss::onBtnSetTime(CCObject*, CCControlEvent)
{
    if (ZR_LayerUnionBossSetTime* popup = ZR_LayerUnionBossSetTime::create())
        pushLayer(popup, false);
}
