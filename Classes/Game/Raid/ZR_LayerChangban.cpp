/*
 * Drives the trial screen as a loop of requests and replies: a click or drag sends a request
 * behind a wait box, and onServerMsgRecv passes the reply to the handler that updates the widgets.
 * Stage, tries and aid are read from ZR_EventManager, and the lineup from ZR_TeamData. The window
 * itself holds only the drag, the guard marks and the role's values from before a fight. A mark
 * has no flag of its own: the visibility of the slot's m_pUp node is the mark. The layout must be
 * bound before the slots are built, and the generals counted before onResetWnd works out the
 * guards.
 */
#include "ZR_LayerChangban.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "CCBReader/CCBAnimationManager.h"
#include "CCDirector.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/General/GerData.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Raid/ZR_CBDungeonData.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Raid/ZR_LayerChangbanReward.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Role/ZR_LayerNewFuncTip.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "actions/CCActionInterval.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItem.h"
#include "platform/CCCommon.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"
#include "menu_nodes/CCMenuItemImage.h"

#include <cstring>
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_longboard.ccbi";

const unsigned short kSwapReply = 10410;
const unsigned short kAidReply = 13408;
const unsigned short kFightRequest = 13405;
const unsigned short kFightReply = 13406;
const unsigned short kStateReply = 13404;
const unsigned short kPassRewardReply = 13410;

// The constructor registers and the destructor unregisters from this one list, so a reply added to
// the switch in onServerMsgRecv must be added here too.
const unsigned short kReplies[] = {kSwapReply, kAidReply, kFightReply, kStateReply, kPassRewardReply};

const char* const kNoTriesText = "主公今日闯关次数消耗完毕，请明天在进行闯关";
const char* const kGuardsText = "主公现在需要大将护驾，请快派%d名大将护驾";
// The mission kind of a Changban fight; the campaign result window's fight kind.
const int kChangbanTask = 8;
const int kCampaignFightKind = 1;
const float kWaitSeconds = 15.0f;
const float kIconBackSeconds = 0.1f;

// A label the layout did not bind stays null, so these helpers skip null instead of making each
// caller test for it.
void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

void setShown(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

// The general's icon is the slot's first child, because the slot is emptied before buildSlot adds
// one. Null therefore means an empty slot.
CCNode* firstChild(CCNode* node)
{
    CCArray* children = node ? node->getChildren() : nullptr;
    return children && children->count() > 0 ? static_cast<CCNode*>(children->objectAtIndex(0)) : nullptr;
}

void liteNotice(const char* text)
{
    ZR_Message::sharedZR_Message()->showMessage(text);
}

}  // namespace

ZR_LayerChangban::ZR_LayerChangban()
    : m_pTitle(nullptr)
    , m_pTimes(nullptr)
    , m_pMoney(nullptr)
    , m_pEffect(nullptr)
    , m_pUpNum(nullptr)
    , m_pAutoFight(nullptr)
    , m_pToAid(nullptr)
    , m_pHasAid(nullptr)
    , m_pBossLevel(nullptr)
    , m_pAnimationManager(nullptr)
    , m_nTouched(-1)
    , m_fIconWidth(0)
    , m_fIconHeight(0)
    , m_nMemberCount(0)
    , m_nLastMarked(-1)
    , m_nLevelBefore(0)
    , m_nExpBefore(0)
    , m_nEnergyBefore(0)
    , m_nRecoveryBefore(0)
{
    for (CCLabelTTF*& item : m_pItem)
        item = nullptr;
    for (int i = 0; i < kSlots; ++i)
    {
        m_pNodeGer[i] = nullptr;
        m_pGerName[i] = nullptr;
        m_pUp[i] = nullptr;
        m_pNotice[i] = nullptr;
    }
    // Registered for the whole life of the object and not per onEnter/onExit: the fight scene is
    // pushed over this window, and replies to requests sent just before that must still arrive.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerChangban::onServerMsgRecv), this);
}

ZR_LayerChangban::~ZR_LayerChangban()
{
    if (SocketClient::isAlive())
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    CC_SAFE_RELEASE(m_pTitle);
    for (CCLabelTTF* item : m_pItem)
        CC_SAFE_RELEASE(item);
    CC_SAFE_RELEASE(m_pTimes);
    for (int i = 0; i < kSlots; ++i)
    {
        CC_SAFE_RELEASE(m_pNodeGer[i]);
        CC_SAFE_RELEASE(m_pGerName[i]);
        CC_SAFE_RELEASE(m_pUp[i]);
        CC_SAFE_RELEASE(m_pNotice[i]);
    }
    CC_SAFE_RELEASE(m_pMoney);
    CC_SAFE_RELEASE(m_pEffect);
    CC_SAFE_RELEASE(m_pUpNum);
    CC_SAFE_RELEASE(m_pAutoFight);
    CC_SAFE_RELEASE(m_pToAid);
    CC_SAFE_RELEASE(m_pHasAid);
    CC_SAFE_RELEASE(m_pBossLevel);
    // Cleared before the reference is dropped, so that a manager still held elsewhere cannot call
    // onOver on a destroyed window.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    CC_SAFE_RELEASE(m_pAnimationManager);
}

ZR_LayerChangban* ZR_LayerChangban::create()
{
    ZR_LayerChangban* window = new ZR_LayerChangban();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    // Nothing else owns the window yet, so it is deleted directly; the destructor also takes back
    // the reply registrations made in the constructor.
    delete window;
    return nullptr;
}

bool ZR_LayerChangban::init()
{
    if (!CCLayer::init())
        return false;
    // Reading the layout fills the members through onAssignCCBMemberVariable, so it comes before
    // everything that touches them. Without a root, init still succeeds and the null checks carry
    // the rest.
    if (CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager))
        addChild(root);
    // Counted only here: a swap moves generals between slots but keeps their number, so
    // sc_ger_move_pos leaves the count alone.
    m_nMemberCount = 0;
    for (int i = 0; i < kSlots; ++i)
    {
        setShown(m_pUp[i], false);
        if (m_pNodeGer[i])
            m_pNodeGer[i]->removeAllChildrenWithCleanup(true);
        setText(m_pGerName[i], " ");
        if (buildSlot(i))
            ++m_nMemberCount;
    }
    // The layout has three item labels but a stage fills only the first two, so the third stays
    // hidden.
    setShown(m_pItem[2], false);
    setShown(m_pEffect, false);
    // Zero means no fight has been started from this window, which keeps the level check in
    // onResetWnd quiet on the first fill.
    m_nLevelBefore = 0;
    onResetWnd();
    setTouchEnabled(true);
    return true;
}

// Only adds to the slot: the caller must first remove the old icon and blank the name, as an empty
// position returns before touching either.
bool ZR_LayerChangban::buildSlot(int slot)
{
    TeamDataStruct* member = ZR_TeamData::getInstance()->getTeamMemberByIndex(slot);
    GerData* ger = member ? member->ger : nullptr;
    if (!ger)
        return false;
    if (ZR_NodeGer* icon = ZR_NodeGer::create(ger->getGerID()))
    {
        CCSize size = icon->getSize();
        if (size.width <= 0 || size.height <= 0)
            size = icon->getContentSize();
        // One size serves all six slots in itemForTouch; the icon built last sets it.
        m_fIconWidth = size.width;
        m_fIconHeight = size.height;
        if (m_pNodeGer[slot])
            m_pNodeGer[slot]->addChild(icon);
    }
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    setText(m_pGerName[slot], gers->getGerRealName(ger->getGerTypeID(), ger->getGerQuallity()));
    if (GerTemplete* templete = gers->getGerTempleteByID(ger->getGerTypeID()))
        if (m_pGerName[slot])
            ZR_IconArt::tintByQuality(m_pGerName[slot],
                                      (unsigned short)(ger->getGerQuallity() / 10 + templete->getGerStar()));
    return true;
}

ZR_CBDungeonData* ZR_LayerChangban::currentStage() const
{
    ZR_EventManager* manager = ZR_EventManager::getInstence();
    // Looked up afresh on each call, so the answer changes as soon as setCBDungeonID runs. Null
    // when the current id has no stage.
    return manager->getCBDDungeonByID(manager->getCBDungeonID());
}

int ZR_LayerChangban::guardsNeeded() const
{
    ZR_CBDungeonData* stage = currentStage();
    // Six generals with a CanUpNum of 4 need two guards; three generals give -1, which the callers
    // treat as none. Without a stage the answer is 0.
    return stage ? m_nMemberCount - (int)stage->getCanUpNum() : 0;
}

bool ZR_LayerChangban::isMarked(int slot) const
{
    return slot >= 0 && slot < kSlots && m_pUp[slot] && m_pUp[slot]->isVisible();
}

// The slot must be 0 to 5, as it is not range-checked here the way isMarked does it.
void ZR_LayerChangban::setMarked(int slot, bool marked)
{
    setShown(m_pUp[slot], marked);
}

int ZR_LayerChangban::getSelectCount() const
{
    int count = 0;
    for (int i = 0; i < kSlots; ++i)
        if (isMarked(i))
            ++count;
    return count;
}

// Each refresh closes the wait boxes and clears the guard marks, so the player chooses guards anew
// for the stage now shown.
void ZR_LayerChangban::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_Message::removeALLMessage();
    m_nLastMarked = -1;
    ZR_EventManager* manager = ZR_EventManager::getInstence();
    setText(m_pTimes, ZR_Format::fill("%d", {(int)manager->getCBTimes()}));
    setText(m_pMoney, ZR_Format::fill("%d/次", {(int)manager->getCBBuffGold()}));

    if (ZR_CBDungeonData* stage = currentStage())
    {
        setText(m_pTitle, stage->getName());
        const unsigned short drops[2] = {stage->getDropItem1(), stage->getDropItem2()};
        for (int i = 0; i < 2; ++i)
        {
            ItemTemplete* item = ItemManager::getInstance()->getItemTempleteByID(drops[i]);
            // A drop id without a template hides its label, so a stage may show two, one or no
            // drops.
            setShown(m_pItem[i], item != nullptr);
            if (item && m_pItem[i])
            {
                m_pItem[i]->setString(ZR_Format::fill("%s*1", {item->getItemName()}).c_str());
                ZR_IconArt::tintByQuality(m_pItem[i], item->getItemStar());
            }
        }
        const int need = m_nMemberCount - (int)stage->getCanUpNum();
        if (need > 0)
            setText(m_pUpNum, ZR_Format::fill(kGuardsText, {need}));
        else
            setText(m_pUpNum, "请主公指挥武将速速冲出重围");
    }
    for (int i = 0; i < kSlots; ++i)
        setMarked(i, false);
    if (m_pAutoFight)
        m_pAutoFight->setEnabled(true);
    if (m_pBossLevel)
        setText(m_pBossLevel, ZR_Format::fill("%d", {(int)manager->getCBRank()}));

    // A pass reward still waiting comes first: it is requested here, and the no-tries notice and
    // the new-function tip are left out of this refresh. Confirming its popup asks for the state
    // again through onComplete.
    if (manager->getCBGetPassReward() == 1)
    {
        ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
        manager->cs_get_pass_reward();
    }
    else
    {
        if (manager->getCBTimes() == 0)
            liteNotice(kNoTriesText);
        ZR_RoleData* role = ZR_RoleData::getInstance();
        // Going from level 29 to 30 in a fight shows the tip once: the stored level becomes 30, so
        // the next refresh finds no difference.
        if (m_nLevelBefore != 0 && m_nLevelBefore != role->getLevel())
        {
            m_nLevelBefore = role->getLevel();
            ZR_LayerNewFuncTip::getIsGoNewTip(nullptr, nullptr);
        }
    }
    const bool aided = manager->getIs_Buff() == 1;
    setShown(m_pHasAid, aided);
    setShown(m_pToAid, !aided);
}

int ZR_LayerChangban::itemForTouch(CCTouch* touch) const
{
    if (!touch)
        return -1;
    for (int i = 0; i < kSlots; ++i)
    {
        if (!m_pNodeGer[i])
            continue;
        const CCPoint p = m_pNodeGer[i]->convertToNodeSpace(touch->getLocation());
        // The box is centred on the slot's origin, where a resting icon sits: a width of 100
        // accepts x between -50 and 50, edges excluded. Before an icon has been built the size is
        // 0 and no slot is hit. Where boxes overlap, the lowest slot wins.
        if (-m_fIconWidth / 2 < p.x && p.x < m_fIconWidth / 2 && -m_fIconHeight / 2 < p.y && p.y < m_fIconHeight / 2)
            return i;
    }
    return -1;
}

void ZR_LayerChangban::registerWithTouchDispatcher()
{
    // Targeted and swallowing: a touch claimed by ccTouchBegan goes no further. Menus listen at a
    // higher priority than 0, so the buttons still get their touches first.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

bool ZR_LayerChangban::ccTouchBegan(CCTouch* touch, CCEvent*)
{
    m_nTouched = itemForTouch(touch);
    // An empty slot cannot be dragged or tapped. Returning false leaves the touch to others, and
    // no move or end follows for it here.
    if (m_nTouched < 0 || !firstChild(m_pNodeGer[m_nTouched]))
    {
        m_nTouched = -1;
        return false;
    }
    // The dragged icon draws above the other slots.
    CCNode* holder = m_pNodeGer[m_nTouched]->getParent();
    if (holder && holder->getParent())
    {
        // The slot's parent is raised among its siblings, since raising the icon would only order
        // it inside its own slot.
        holder->getParent()->reorderChild(holder, 1);
        holder->getParent()->sortAllChildren();
    }
    return true;
}

void ZR_LayerChangban::ccTouchMoved(CCTouch* touch, CCEvent*)
{
    for (CCLabelTTF* notice : m_pNotice)
        setShown(notice, false);
    if (m_nTouched < 0)
        return;
    // The icon is a child of the slot, so the touch is converted to the slot's space, not the
    // screen's.
    if (CCNode* icon = firstChild(m_pNodeGer[m_nTouched]))
        icon->setPosition(m_pNodeGer[m_nTouched]->convertToNodeSpace(touch->getLocation()));
}

void ZR_LayerChangban::iconBack(int slot)
{
    if (CCNode* icon = firstChild(m_pNodeGer[slot]))
        icon->runAction(CCMoveTo::create(kIconBackSeconds, CCPointZero));
}

void ZR_LayerChangban::ccTouchEnded(CCTouch* touch, CCEvent*)
{
    for (CCLabelTTF* notice : m_pNotice)
        setShown(notice, true);
    // Taken and cleared up front, so every return below leaves no drag active.
    const int touched = m_nTouched;
    m_nTouched = -1;
    if (touched < 0)
        return;
    CCNode* holder = m_pNodeGer[touched]->getParent();
    if (holder && holder->getParent())
    {
        holder->getParent()->reorderChild(holder, 0);
        holder->getParent()->sortAllChildren();
    }
    // Slots are tested, not icons, so the dragged icon's place does not affect the result. A
    // release outside all slots only sends it home; one over its own slot also counts as a tap,
    // even after a detour.
    const int drop = itemForTouch(touch);
    if (drop < 0 || drop == touched)
    {
        iconBack(touched);
        if (drop == touched)
            tapSlot(touched);
        return;
    }
    if (firstChild(m_pNodeGer[touched]))
    {
        ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
        // Nothing is swapped locally; sc_ger_move_pos does that once the server agrees, and until
        // then the icon stays where it was dropped. Positions count from 1 on the wire, so slot 0
        // onto slot 3 sends 1 and 4.
        ZR_TeamData::getInstance()->cs_ger_move_pos((unsigned char)(touched + 1), (unsigned char)(drop + 1));
    }
    // The swap may carry the last mark to another slot, so the remembered one is forgotten and
    // tapSlot picks a replacement when it needs one.
    m_nLastMarked = -1;
}

// Keeps the marks at or below the number needed: with all guards chosen, a further tap moves the
// latest mark instead of adding one. With two needed, tapping slots 0, 1 and 2 leaves 0 and 2
// marked.
void ZR_LayerChangban::tapSlot(int slot)
{
    if (!currentStage())
        return;
    const int need = guardsNeeded();
    if (need <= 0)
        return;
    if (isMarked(slot))
    {
        // m_nLastMarked may now name an unmarked slot. That does no harm, as it is read only when
        // the marks are full, and the tap that filled them has set it again.
        setMarked(slot, false);
        return;
    }
    if (getSelectCount() < need)
    {
        setMarked(slot, true);
        m_nLastMarked = slot;
        return;
    }
    // With no latest mark to move, the lowest other marked slot gives way: marks on 1 and 4 and a
    // tap on 5 leave 4 and 5. One exists, because the count has reached a need above zero and the
    // tapped slot is not marked.
    if (m_nLastMarked == -1 || m_nLastMarked == slot)
    {
        m_nLastMarked = -1;
        for (int i = 0; i < kSlots; ++i)
            if (i != slot && isMarked(i))
            {
                m_nLastMarked = i;
                break;
            }
    }
    if (m_nLastMarked >= 0)
        setMarked(m_nLastMarked, false);
    setMarked(slot, true);
    m_nLastMarked = slot;
}

void ZR_LayerChangban::sc_ger_move_pos(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    unsigned char first = 0;
    unsigned char second = 0;
    // The positions are read only after a result of 1, so a refusal and a short buffer both end in
    // the branch below.
    const bool whole = buffer->ReadUINT8(&result) && result == 1 && buffer->ReadUINT8(&first) &&
                       buffer->ReadUINT8(&second);
    // Only a swap of two of the six slots is applied; the dragged icon goes home otherwise.
    if (!whole || first < 1 || first > kSlots || second < 1 || second > kSlots)
    {
        // A refusal names no slot, so every icon is sent to its origin; for those already there
        // the move changes nothing.
        for (int i = 0; i < kSlots; ++i)
            iconBack(i);
        return;
    }
    const int a = first - 1;
    const int b = second - 1;
    // The marks travel with the generals, so a chosen guard stays chosen in the new position.
    const bool markA = isMarked(a);
    setMarked(a, isMarked(b));
    setMarked(b, markA);
    for (int slot : {a, b})
    {
        if (m_pNodeGer[slot])
            m_pNodeGer[slot]->removeAllChildrenWithCleanup(true);
        setText(m_pGerName[slot], "  ");
        // The new occupants come from ZR_TeamData, so it must already hold the swapped lineup at
        // this point. A position left empty keeps the blank name.
        buildSlot(slot);
    }
}

void ZR_LayerChangban::onAddBuffClick(CCObject*)
{
    ZR_EventManager* manager = ZR_EventManager::getInstence();
    ZR_RoleData* role = ZR_RoleData::getInstance();
    if (manager->getIs_Buff() == 1)
        liteNotice("已助阵过");
    else if ((long long)role->getGold() + role->getGoldBoune() < (long long)manager->getCBBuffGold())
        liteNotice("元宝不足");
    else if (manager->getCBTimes() == 0)
        liteNotice(kNoTriesText);
    else
    {
        ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
        manager->cs_cbpo_buybuff();
    }
}

void ZR_LayerChangban::sc_cbpo_buybuff(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return;
    switch (result)
    {
    case 1:
        setShown(m_pEffect, true);
        if (m_pAnimationManager)
        {
            // Set before the animation starts, so that its end reaches onOver, which hides the
            // effect again.
            m_pAnimationManager->setAnimationCompletedCallback(this, callfunc_selector(ZR_LayerChangban::onOver));
            m_pAnimationManager->runAnimationsForSequenceNamed("Default Timeline");
        }
        setShown(m_pHasAid, true);
        setShown(m_pToAid, false);
        break;
    case 2: liteNotice("等级不足"); break;
    case 3: liteNotice("元宝不足"); break;
    case 4: liteNotice("已助阵过"); break;
    default: break;
    }
}

// The callback is removed after one use, so later animations of the layout do not land here.
void ZR_LayerChangban::onOver()
{
    setShown(m_pEffect, false);
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

void ZR_LayerChangban::onBattleClick(CCObject*)
{
    ZR_EventManager* manager = ZR_EventManager::getInstence();
    if (manager->getCBTimes() == 0)
    {
        liteNotice(kNoTriesText);
        return;
    }
    if (!currentStage())
        return;
    const int need = guardsNeeded();
    // Only too few guards need a check, as tapSlot does not let the marks go past the need.
    if (getSelectCount() < need)
    {
        liteNotice(ZR_Format::fill(kGuardsText, {need}).c_str());
        return;
    }
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // Saved before the request because the role's values may change with the fight. The reply
    // handler needs the earlier ones for the decoder and the reward, and the level also arms the
    // tip in onResetWnd.
    m_nLevelBefore = role->getLevel();
    m_nExpBefore = (long long)role->getEXP();
    m_nEnergyBefore = role->getEnergy();
    m_nRecoveryBefore = role->getPvpRecoveryTimes();
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
    cs_cbpo_fight();
}

void ZR_LayerChangban::cs_cbpo_fight()
{
    SocketRequest* request = SocketRequest::begin(kFightRequest);
    if (!request)
        return;
    SerBuffer* out = request->getRequestData();
    // The count must equal the number of position bytes that follow. It counts marks while the
    // loop also asks for a general, so the two agree as long as marks stand on occupied slots.
    // Marks on slots 1 and 4 send 2, then the bytes 2 and 5, then the stage id.
    out->WriteUINT16((unsigned short)getSelectCount());
    for (int i = 0; i < kSlots; ++i)
    {
        TeamDataStruct* member = ZR_TeamData::getInstance()->getTeamMemberByIndex(i);
        if (member && member->ger && isMarked(i))
            out->WriteUINT8((unsigned char)(i + 1));
    }
    out->WriteUINT16(ZR_EventManager::getInstence()->getCBDungeonID());
    SocketRequest::send(request, kFightReply);
}

// Reads strictly in wire order: result, next stage id, a skipped number, the fight, then the
// reward. Each early return closes the wait box, as no later step would.
void ZR_LayerChangban::sc_cbpo_fight(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        ZR_Message::removeALLMessage();
        return;
    }
    if (result != 1)
    {
        // A refusal ends the wait.
        ZR_Message::removeALLMessage();
        switch (result)
        {
        case 2: liteNotice("等级不足"); break;
        case 3: liteNotice("挑战次数不足"); break;
        case 4: liteNotice("关卡错误"); break;
        default: CCLog("zr_log_长板错误"); break;
        }
        return;
    }
    ZR_EventManager* manager = ZR_EventManager::getInstence();
    unsigned short next = 0;
    if (!buffer->ReadUINT16(&next))
    {
        ZR_Message::removeALLMessage();
        return;
    }
    // A fight that took place uses up the aid, won or lost; a refused one has returned above and
    // keeps it.
    manager->setIs_Buff(0);
    // Must be fetched before setCBDungeonID below: the decoder and the scene need the stage just
    // fought, not the next one.
    ZR_CBDungeonData* stage = currentStage();
    if (!stage)
    {
        ZR_Message::removeALLMessage();
        return;
    }
    ZR_TaskManager::getInstance()->addTime(kChangbanTask);
    ZR_NetStructFight decoder(m_nLevelBefore, m_nExpBefore, stage->getBossList(), m_nEnergyBefore,
                              m_nRecoveryBefore, 0, stage->getDungeonLevel());
    unsigned short skipped = 0;
    // Read only to move the buffer on to the fight data.
    buffer->ReadUINT16(&skipped);
    sc_fight* fight = decoder.sc_fight_request(buffer);
    if (fight)
        fight->fightKind = kCampaignFightKind;
    p_reward* reward = decoder.sc_fight_reward(buffer);
    const unsigned short dungeonLevel = stage->getDungeonLevel();
    manager->setCBDungeonID(next);
    const bool won = fight && fight->result == 1;
    if (reward)
    {
        reward->score = 0;
        reward->bestScoreBefore = 3;
        reward->expBefore = m_nExpBefore;
        if (won)
        {
            reward->levelBefore = (short)m_nLevelBefore;
            reward->energyBefore = m_nEnergyBefore;
            reward->discoveryBefore = m_nRecoveryBefore;
        }
        else
        {
            reward->levelBefore = -1;
            reward->energyBefore = 0;
            reward->discoveryBefore = 0;
        }
    }
    ZR_Message::removeALLMessage();
    if (won)
    {
        // After a win, a next id of 0 means no stage is left, so the pass reward is requested and
        // its reply opens the popup. A loss asks the server for the state instead.
        if (next == 0)
            manager->cs_get_pass_reward();
        else
            dirty();
    }
    else
    {
        manager->cs_cbpo_info();
    }
    // Without a fight there is no scene to hand the reward to, so it is freed here.
    if (!fight)
    {
        ZR_NetStructFight::freeReward(reward);
        return;
    }
    if (CCScene* scene = ZR_SceneGame::scene(fight, reward, dungeonLevel))
        CCDirector::sharedDirector()->pushScene(scene);
    ZR_Message::removeALLMessage();
}

void ZR_LayerChangban::sc_get_pass_reward(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    CCArray* entries = CCArray::create();
    // The array is filled before the popup is made, so an unreadable reply opens nothing.
    if (!ZR_LayerChangbanReward::readPassReward(buffer, entries))
    {
        CCLog("zr_log_Log reward fail");
        return;
    }
    ZR_LayerChangbanReward* popup = ZR_LayerChangbanReward::create(entries);
    if (!popup)
        return;
    // Confirming the popup leads to onComplete, which asks for the state that follows the
    // collected reward.
    popup->setCallBack(this, callfuncO_selector(ZR_LayerChangban::onComplete));
    pushLayer(popup, false);
}

void ZR_LayerChangban::onComplete(CCObject*)
{
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
    ZR_EventManager::getInstence()->cs_cbpo_info();
}

void ZR_LayerChangban::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    // A handler may cause the window's last reference to be dropped; this one keeps it alive until
    // the switch is done.
    retain();
    switch (id)
    {
    case kSwapReply: sc_ger_move_pos(buffer); break;
    case kAidReply: sc_cbpo_buybuff(buffer); break;
    case kFightReply: sc_cbpo_fight(buffer); break;
    // The body is not read here; onResetWnd takes the new values from ZR_EventManager.
    case kStateReply: dirty(); break;
    case kPassRewardReply: sc_get_pass_reward(buffer); break;
    default: break;
    }
    release();
}

void ZR_LayerChangban::onExit()
{
    ZR_LayerWindow::onExit();
    // Leaving in the middle of the aid animation drops the callback, so its end does not call a
    // window that is off the stage.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

// Names in the layout count from 1 and the arrays from 0, so "m_pNodeGer1" lands in slot 0. The
// first match ends the search; false says the name is not one of this window's.
bool ZR_LayerChangban::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* node)
{
    if (pTarget != this || !name)
        return false;
    char want[24];
    for (int i = 0; i < 3; ++i)
    {
        snprintf(want, sizeof(want), "m_pItem%d", i + 1);
        if (zr_window::bind(name, want, node, m_pItem[i]))
            return true;
    }
    for (int i = 0; i < kSlots; ++i)
    {
        snprintf(want, sizeof(want), "m_pNodeGer%d", i + 1);
        if (zr_window::bind(name, want, node, m_pNodeGer[i]))
            return true;
        snprintf(want, sizeof(want), "m_pGerName%d", i + 1);
        if (zr_window::bind(name, want, node, m_pGerName[i]))
            return true;
        snprintf(want, sizeof(want), "m_p%dUp", i + 1);
        if (zr_window::bind(name, want, node, m_pUp[i]))
            return true;
        snprintf(want, sizeof(want), "m_pNotice%d", i + 1);
        if (zr_window::bind(name, want, node, m_pNotice[i]))
            return true;
    }
    return zr_window::bind(name, "m_pTitle", node, m_pTitle) || zr_window::bind(name, "m_pTimes", node, m_pTimes) ||
           zr_window::bind(name, "m_pMoney", node, m_pMoney) || zr_window::bind(name, "m_pEffect", node, m_pEffect) ||
           zr_window::bind(name, "m_pUpNum", node, m_pUpNum) ||
           zr_window::bind(name, "m_pAutoFight", node, m_pAutoFight) ||
           zr_window::bind(name, "m_pToAid", node, m_pToAid) || zr_window::bind(name, "m_pHasAid", node, m_pHasAid) ||
           zr_window::bind(name, "m_pBossLevel", node, m_pBossLevel);
}

// The strings are the names stored in the layout, so a renamed method must keep its old string
// here or its button resolves to null.
SEL_MenuHandler ZR_LayerChangban::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* name)
{
    if (pTarget != this || !name)
        return nullptr;
    if (std::strcmp(name, "onBattleClick") == 0)
        return menu_selector(ZR_LayerChangban::onBattleClick);
    if (std::strcmp(name, "onAddBuffClick") == 0)
        return menu_selector(ZR_LayerChangban::onAddBuffClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerChangban::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    // Both buttons of this window are menu items, so no control event is resolved.
    return nullptr;
}
