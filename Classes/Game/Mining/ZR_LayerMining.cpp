/*
 * Runs the mining map page: it fills the places with mine nodes from ZR_MiningDataManager, keeps
 * three one-second timers, and turns server replies into redraws or new windows. Several clicks
 * only send a request, and the result appears when the reply id reaches onServerMsgRecv. The
 * manager holds the mines, counts and finish times, so the page itself keeps just the bound layout
 * nodes and one flag. The constructor registers for replies first; init() then reads the layout,
 * which binds the nodes, and must do so before anything is drawn.
 */
#include "ZR_LayerMining.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "menu_nodes/CCMenuItemImage.h"

#include <cstdio>

#include "GUI/CCControlExtension/CCControlButton.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Mining/ZR_LayerMineBuff.h"
#include "Game/Mining/ZR_LayerMineHelp.h"
#include "Game/Mining/ZR_LayerMineReport.h"
#include "Game/Mining/ZR_LayerMineSelf.h"
#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Mining/ZR_NodeMine.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Replies listened to for the whole life of the page. The constructor and destructor both walk
// this list, so a new id needs only an entry here and a case in onServerMsgRecv.
const unsigned short kReplies[] = {13704, 13702, 13726, 13733, 13737, 13741, 13743};
// Kept out of kReplies because it opens a window on arrival: it is registered by the dig button
// and dropped again at the first reply.
const unsigned short kSelfReply = 13709;
// Seconds, since it is added to the server time that the countdowns also use.
const int kExploreCooldown = 30;

// The one clock behind the dig, buff and explore timers; finish times in the manager are compared
// with it, not with the device's time.
int serverNow()
{
    return (int)SocketClient::getInstance()->getServerTime();
}

// A label the layout did not supply stays null and is skipped, so the callers need no check of
// their own.
void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

void setCount(CCLabelTTF* label, int value)
{
    setText(label, std::to_string(value));
}

// Builds a second sprite from the pressed image's frame, because a node can have only one parent
// and the pressed sprite already belongs to the item. Without a pressed sprite or frame the item
// keeps its disabled image.
void usePressedLookWhenDisabled(CCMenuItemImage* item)
{
    CCSprite* selected = item ? dynamic_cast<CCSprite*>(item->getSelectedImage()) : nullptr;
    CCSpriteFrame* frame = selected ? selected->displayFrame() : nullptr;
    if (!frame)
        return;
    if (CCSprite* disabled = CCSprite::createWithSpriteFrame(frame))
        item->setDisabledImage(disabled);
}

}  // namespace

// The caller gets an autoreleased page and must add or retain it. If init() fails, the delete runs
// the destructor, which also takes back the reply registrations made by the constructor.
ZR_LayerMining* ZR_LayerMining::create()
{
    ZR_LayerMining* page = new ZR_LayerMining();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

ZR_LayerMining::ZR_LayerMining()
    : m_pMineDigBtn(nullptr)
    , m_pMineBufBtn(nullptr)
    , m_pMineRefreshBtn(nullptr)
    , m_pMineAreaBtn(nullptr)
    , m_pFightReportBtn(nullptr)
    , m_pLabelMineBufTime(nullptr)
    , m_pMineDigTime(nullptr)
    , m_pLabelRemainAttackNum(nullptr)
    , m_pLabelRemainDigNum(nullptr)
    , m_pNodeNewHistNum(nullptr)
    , m_pLabelHistNumber(nullptr)
    , m_bIsFirstIn(false)
{
    // The pointers must be null before the layout is read: the destructor releases them even if
    // init() stops early, and the drawing code takes null for a missing place.
    for (CCNode*& place : m_pMinePlace)
        place = nullptr;
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerMining::onServerMsgRecv), this);
}

ZR_LayerMining::~ZR_LayerMining()
{
    CC_SAFE_RELEASE(m_pMineDigBtn);
    CC_SAFE_RELEASE(m_pMineBufBtn);
    CC_SAFE_RELEASE(m_pMineRefreshBtn);
    CC_SAFE_RELEASE(m_pMineAreaBtn);
    CC_SAFE_RELEASE(m_pFightReportBtn);
    CC_SAFE_RELEASE(m_pLabelMineBufTime);
    CC_SAFE_RELEASE(m_pMineDigTime);
    CC_SAFE_RELEASE(m_pLabelRemainAttackNum);
    CC_SAFE_RELEASE(m_pLabelRemainDigNum);
    for (CCNode* place : m_pMinePlace)
        CC_SAFE_RELEASE(place);
    CC_SAFE_RELEASE(m_pNodeNewHistNum);
    CC_SAFE_RELEASE(m_pLabelHistNumber);
    // The client may already be gone at shutdown, and getInstance() must not be called then.
    // kSelfReply is dropped too, in case the page closes between the dig click and its reply.
    if (SocketClient::isAlive())
    {
        SocketClient* client = SocketClient::getInstance();
        client->unregisterResponseObject(kSelfReply, this);
        for (unsigned short id : kReplies)
            client->unregisterResponseObject(id, this);
    }
}

bool ZR_LayerMining::init()
{
    if (!CCLayer::init())
        return false;
    // Reading the layout calls back into onAssignCCBMemberVariable and the two resolvers, so the
    // members are bound only after this line.
    CCNode* root = zr_window::readLayout("ccbfiles/gui_main_mining.ccbi", this);
    if (!root)
        return false;
    addChild(root);
    if (m_pMineAreaBtn)
    {
        m_pMineAreaBtn->setIsScale(false);
        usePressedLookWhenDisabled(m_pMineAreaBtn);
    }
    if (m_pFightReportBtn)
        m_pFightReportBtn->setIsScale(false);
    refreshMines();
    onResetWnd();
    // The timer is scheduled before the direct tick, so that the tick can stop it at once when no
    // cooldown is running. In the other order it would be started after the check and run once
    // more for nothing.
    schedule(schedule_selector(ZR_LayerMining::exploreTimeTick), 1.0f);
    exploreTimeTick(-1);
    return true;
}

// The base class gets the first try at each name, then the places, then the single members. The
// destructor releases what is bound here, so a new member needs a line in both.
bool ZR_LayerMining::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    for (int i = 0; i < kPlaces; ++i)
    {
        char member[32];
        // Gives "m_pMinePlace0" to "m_pMinePlace5", the names the layout has to use.
        snprintf(member, sizeof(member), "m_pMinePlace%d", i);
        if (bind(name, member, pNode, m_pMinePlace[i]))
            return true;
    }
    return bind(name, "m_pMineDigBtn", pNode, m_pMineDigBtn) || bind(name, "m_pMineBufBtn", pNode, m_pMineBufBtn) ||
           bind(name, "m_pMineRefreshBtn", pNode, m_pMineRefreshBtn) ||
           bind(name, "m_pMineAreaBtn", pNode, m_pMineAreaBtn) ||
           bind(name, "m_pFightReportBtn", pNode, m_pFightReportBtn) ||
           bind(name, "m_pLabelMineBufTime", pNode, m_pLabelMineBufTime) ||
           bind(name, "m_pMineDigTime", pNode, m_pMineDigTime) ||
           bind(name, "m_pLabelRemainAttackNum", pNode, m_pLabelRemainAttackNum) ||
           bind(name, "m_pLabelRemainDigNum", pNode, m_pLabelRemainDigNum) ||
           bind(name, "m_pNodeNewHistNum", pNode, m_pNodeNewHistNum) ||
           bind(name, "m_pLabelHistNumber", pNode, m_pLabelHistNumber);
}

SEL_MenuHandler ZR_LayerMining::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Each macro returns from the method when the target is this page and the name matches; the
    // final nullptr is reached only for an unknown name.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onHelpClick", ZR_LayerMining::onHelpClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMineAreaBtnClick", ZR_LayerMining::onMineAreaBtnClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onFightReportBtnClick", ZR_LayerMining::onFightReportBtnClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerMining::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMineRefreshBtnClick", ZR_LayerMining::onMineRefreshBtnClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMineBufBtnClick", ZR_LayerMining::onMineBufBtnClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMineDigBtnClick", ZR_LayerMining::onMineDigBtnClick);
    return nullptr;
}

namespace {

// Type -1 with owner 0 is what refreshMines() passes for a place without a mine.
void putMine(CCNode* place, int type, const std::string& ownerName, int owner, int attacked, int limit)
{
    if (!place)
        return;
    ZR_NodeMine* node = ZR_NodeMine::create(type, ownerName.c_str());
    if (!node)
        return;
    node->setOwnerID(owner);
    node->setAttackedTimes(attacked, limit);
    node->refreshLabel();
    // The tag is how refreshMines() finds the node to remove and updateMines() the node to change,
    // so a place must hold one such node at most.
    place->addChild(node, 0, ZR_LayerMining::kMineNodeTag);
}

}  // namespace

// Rebuilds the places from the manager's list. Old nodes go first, since the last step recognises
// an empty place by its lack of a tagged node. With an own mine and seven others, place 0 gets the
// own mine, places 1 to 5 the first five others, and the last two are not shown.
void ZR_LayerMining::refreshMines()
{
    for (CCNode* place : m_pMinePlace)
    {
        if (place && place->getChildByTag(kMineNodeTag))
            place->removeChildByTag(kMineNodeTag, true);
    }
    ZR_MiningDataManager* manager = ZR_MiningDataManager::getInstance();
    const int self = ZR_RoleData::getInstance()->getUID();
    const std::vector<ZR_MineDataUnit>& mines = manager->GetVecMineData();
    // Stays 0 when the role has no mine in the list, so the others then start at place 0.
    int next = 0;
    for (const ZR_MineDataUnit& m : mines)
    {
        if (m.getOwnerID() != self)
            continue;
        if (m_pMinePlace[0])
        {
            putMine(m_pMinePlace[0], m.getMineTypeID(), m.getOwnerName(), m.getOwnerID(), m.getAttackedTimes(),
                    m.getAttackedTimesLimit());
            next = 1;
        }
        // Only the first own entry is placed; the next loop skips all entries with the same owner,
        // so none appears twice.
        break;
    }
    for (const ZR_MineDataUnit& m : mines)
    {
        if (next >= kPlaces)
            break;
        if (m.getOwnerID() == self)
            continue;
        putMine(m_pMinePlace[next], m.getMineTypeID(), m.getOwnerName(), m.getOwnerID(), m.getAttackedTimes(),
                m.getAttackedTimesLimit());
        ++next;
    }
    for (CCNode* place : m_pMinePlace)
    {
        if (place && !place->getChildByTag(kMineNodeTag))
            putMine(place, -1, "", 0, 0, 0);
    }
}

// Changes the attack counts on the nodes already in place, matched by owner. It adds, moves and
// removes nothing, so a changed list of mines needs refreshMines(). A node whose owner is no
// longer in the manager keeps its old text.
void ZR_LayerMining::updateMines()
{
    ZR_MiningDataManager* manager = ZR_MiningDataManager::getInstance();
    for (CCNode* place : m_pMinePlace)
    {
        ZR_NodeMine* node = place ? dynamic_cast<ZR_NodeMine*>(place->getChildByTag(kMineNodeTag)) : nullptr;
        if (!node)
            continue;
        if (const ZR_MineDataUnit* m = manager->GetMineData(node->getOwnerID()))
        {
            node->setAttackedTimes(m->getAttackedTimes(), m->getAttackedTimesLimit());
            node->refreshLabel();
        }
    }
}

void ZR_LayerMining::onResetWnd()
{
    // With the image set in init(), the disabled button shows its pressed look, which marks this
    // page as the current one.
    if (m_pMineAreaBtn)
        m_pMineAreaBtn->setEnabled(false);
    ZR_MiningDataManager* manager = ZR_MiningDataManager::getInstance();
    if (manager->getDigFinishTime() - serverNow() > 0)
    {
        // Unscheduling first restarts the timer cleanly, because scheduling a selector that is
        // already running does not add a new timer. The call with -1 below draws the label now
        // instead of a second later.
        unschedule(schedule_selector(ZR_LayerMining::digTimeTick));
        schedule(schedule_selector(ZR_LayerMining::digTimeTick), 1.0f);
    }
    digTimeTick(-1);
    refreshBuffLabels();
    refreshLabels();
    updateMines();
}

// Also called alone on reply 13743, so a new buff time starts its countdown without touching the
// dig timer or the mines.
void ZR_LayerMining::refreshBuffLabels()
{
    if (ZR_MiningDataManager::getInstance()->getBufFinishTime() - serverNow() > 0)
    {
        unschedule(schedule_selector(ZR_LayerMining::buffTimeTick));
        schedule(schedule_selector(ZR_LayerMining::buffTimeTick), 1.0f);
    }
    buffTimeTick(-1);
}

void ZR_LayerMining::refreshLabels()
{
    ZR_MiningDataManager* manager = ZR_MiningDataManager::getInstance();
    setCount(m_pLabelRemainAttackNum, manager->getAttackTimes());
    setCount(m_pLabelRemainDigNum, manager->getDigTimes());
    const int unread = manager->getNewHistNum();
    if (m_pNodeNewHistNum)
        m_pNodeNewHistNum->setVisible(unread >= 1);
    // At zero the badge is hidden, so its old number can stay.
    if (unread >= 1)
        setCount(m_pLabelHistNumber, unread);
}

// A negative time counts as 0 and gives "00:00". For 36125 seconds, hours is 10 and rest is 125,
// which gives "10:02:05"; 3599 still gives "59:59".
std::string ZR_LayerMining::countdownText(int remaining)
{
    if (remaining < 0)
        remaining = 0;
    char text[32];
    const int hours = remaining / 3600;
    const int rest = remaining % 3600;
    if (hours < 1)
        snprintf(text, sizeof(text), "%02d:%02d", rest / 60, rest % 60);
    else
        snprintf(text, sizeof(text), "%d:%02d:%02d", hours, rest / 60 % 60, rest % 60);
    return text;
}

// The sign of dt tells who calls: the scheduler passes zero or more, onResetWnd() passes -1.
void ZR_LayerMining::digTimeTick(float dt)
{
    int remaining = ZR_MiningDataManager::getInstance()->getDigFinishTime() - serverNow();
    if (remaining < 1)
    {
        remaining = 0;
        // Only a timer tick that finds the time used up stops the timer and asks the server for
        // fresh data. A plain redraw must not, or every redraw without a running dig would send a
        // request.
        if (dt >= 0)
        {
            unschedule(schedule_selector(ZR_LayerMining::digTimeTick));
            ZR_MiningDataManager::getInstance()->cs_mine_info();
        }
    }
    setText(m_pMineDigTime, countdownText(remaining));
}

// Works as digTimeTick() does, with the buff's finish time and its own timer.
void ZR_LayerMining::buffTimeTick(float dt)
{
    int remaining = ZR_MiningDataManager::getInstance()->getBufFinishTime() - serverNow();
    if (remaining < 1)
    {
        remaining = 0;
        if (dt >= 0)
        {
            unschedule(schedule_selector(ZR_LayerMining::buffTimeTick));
            ZR_MiningDataManager::getInstance()->cs_mine_info();
        }
    }
    setText(m_pLabelMineBufTime, countdownText(remaining));
}

// Keeps the explore button disabled until the finish time, then enables it and stops its own
// timer. The argument is ignored, so a direct call acts just like a timer tick.
void ZR_LayerMining::exploreTimeTick(float)
{
    if (serverNow() < ZR_MiningDataManager::getInstance()->getExplodeFinishTime())
    {
        if (m_pMineRefreshBtn)
            m_pMineRefreshBtn->setEnabled(false);
        return;
    }
    if (m_pMineRefreshBtn)
        m_pMineRefreshBtn->setEnabled(true);
    unschedule(schedule_selector(ZR_LayerMining::exploreTimeTick));
}

void ZR_LayerMining::onMineRefreshBtnClick(CCObject*, CCControlEvent)
{
    ZR_MiningDataManager* manager = ZR_MiningDataManager::getInstance();
    // Set before the tick below, which reads it and disables the button at once. A click at server
    // time 1000 stores 1030, and the button returns on the first tick at or after 1030. Since the
    // manager keeps the time, a page created during the cooldown also starts with the button
    // disabled.
    manager->setExplodeFinishTime(serverNow() + kExploreCooldown);
    unschedule(schedule_selector(ZR_LayerMining::exploreTimeTick));
    schedule(schedule_selector(ZR_LayerMining::exploreTimeTick), 1.0f);
    exploreTimeTick(-1);
    manager->cs_mine_explore();
    dirty();
}

void ZR_LayerMining::onMineBufBtnClick(CCObject*, CCControlEvent)
{
    cs_mine_buff_info();
}

void ZR_LayerMining::onMineDigBtnClick(CCObject*, CCControlEvent)
{
    // Registered before the request goes out, so the reply cannot arrive with nobody listening.
    SocketClient::getInstance()->registerResponseObject(kSelfReply,
                                                        callfuncND_selector(ZR_LayerMining::onServerMsgRecv), this);
    ZR_MiningDataManager::getInstance()->cs_mine_self();
}

void ZR_LayerMining::onFightReportBtnClick(CCObject*)
{
    ZR_MiningDataManager::getInstance()->cs_mine_hist();
}

void ZR_LayerMining::onHelpClick(CCObject*)
{
    if (ZR_LayerMineHelp* help = ZR_LayerMineHelp::create())
        pushLayer(help, true);
}

void ZR_LayerMining::onMineAreaBtnClick(CCObject*)
{
}

// Names both the request id and the reply id 13726, which leads to sc_mine_buff_info().
void ZR_LayerMining::cs_mine_buff_info()
{
    SocketRequest::sendEmpty(13725, 13726);
}

void ZR_LayerMining::sc_mine_buff_info(SerBuffer* buffer)
{
    ZR_MineBuffInfo terms;
    // The dialog is built from these terms, so a reply that cannot be read in full is logged and
    // opens nothing.
    if (!terms.read(buffer))
    {
        zr_logCutReply(13726);
        return;
    }
    if (ZR_LayerMineBuff* dialog = ZR_LayerMineBuff::create(terms))
        pushLayer(dialog, false);
}

// Sorts replies by id. Only 13726 has its body read here; the other cases redraw from the manager
// or open a window. A reply without a body is dropped before the switch.
void ZR_LayerMining::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case 13702:
    case 13741:
        dirty();
        break;
    case 13704:
        refreshMines();
        // The flag starts false, so the notice appears unless the page's owner has called
        // SetIsFirstIn(true).
        if (!m_bIsFirstIn)
            ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText("80000019").c_str());
        break;
    case kSelfReply:
        // Dropped before the window opens, so a later 13709 does not open a second one from here.
        if (SocketClient::isAlive())
            SocketClient::getInstance()->unregisterResponseObject(kSelfReply, this);
        if (ZR_LayerMineSelf* window = ZR_LayerMineSelf::create())
            pushLayer(window, true);
        break;
    case 13726:
        sc_mine_buff_info(buffer);
        break;
    case 13733:
        if (ZR_LayerMineReport* window = ZR_LayerMineReport::create())
            pushLayer(window, true);
        break;
    case 13737:
        refreshLabels();
        break;
    case 13743:
        refreshBuffLabels();
        break;
    default:
        break;
    }
}
