/*
 * Shows the fighters of both guilds on a scrolling map until the battle time, and opens the
 * history of a tapped fighter. The map binds numbered slots from its layouts, fillSide() puts a
 * fighter node into them, and later redraws update those nodes in place. A node keeps only a role
 * id and looks up its record in ZR_UnionWarDataManager for each redraw and tap. A tap stores the
 * checked fighter in that manager, which blocks further taps, sends the request and starts a wait
 * in the map. The history reply or the timeout ends the wait.
 */
#include "ZR_LayerUnionWarMain.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "support/CCPointExtension.h"

#include "Game/Login/ZR_ServerList.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"
#include "ZR_LayerUnionFightDetail.h"
#include "ZR_LayerUnionWarHelp.h"
#include "ZR_LayerUnionWarReport.h"
#include "ZR_UnionWarDataManager.h"
#include "ZR_UnionWarTouch.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kRecordListReply = 13516;
const unsigned short kHistoryReply = 13522;
const unsigned short kStarPush = 13523;
const unsigned short kReplies[] = {kRecordListReply, kHistoryReply, kStarPush};
const size_t kTextBytes = 256;

void write(CCLabelTTF* label, const std::string& value)
{
    if (label)
        label->setString(value.c_str());
}

// Fetched from the manager on each use and not stored, so a replaced side is picked up. Callers
// must be ready for null.
ZR_FightUnionData* sideOf(bool own)
{
    ZR_UnionWarDataManager* war = ZR_UnionWarDataManager::getInstance();
    return own ? war->getUinionLeft() : war->getUinionRight();
}

// Limits the loop in fillSide() to the slots that exist: with two fighters more than kSlots, the
// last two are not drawn. A missing side counts as 0.
unsigned int shown(ZR_FightUnionData* side)
{
    const unsigned int count = side ? side->getFighter()->count() : 0;
    return count < (unsigned int)ZR_LayerUnionWarMain::kSlots ? count : (unsigned int)ZR_LayerUnionWarMain::kSlots;
}

}  // namespace

// Equals the time given to the blank message that is put up at the tap.
const float ZR_LayerUnionWarMain::kHistoryWait = 15.0f;

// ---------------------------------------------------------------------------
// The map

ZR_LayerUnionWarMain::ZR_LayerUnionWarMain()
    : m_pLabelScore(nullptr)
    , m_pNode(nullptr)
    , m_pWorldMap(nullptr)
    , m_pItemReport(nullptr)
    , m_pItemBattle(nullptr)
    , m_pItemDetail(nullptr)
    , m_pScroll(nullptr)
    , m_pBattleSelected(nullptr)
    , m_pBattleNormal(nullptr)
    , m_bHistoryPending(false)
{
    for (int i = 0; i < 2; ++i)
        m_pUnionName[i] = m_pStar[i] = m_pServerName[i] = nullptr;
    // Null marks a slot that no layout has bound, which fillSide() and redrawSide() test for
    // before use.
    for (int i = 0; i < kSlots; ++i)
        m_pSelf[i] = m_pOther[i] = nullptr;
    for (unsigned short id : kReplies)
        SocketClient::getInstance()->registerResponseObject(
            id, callfuncND_selector(ZR_LayerUnionWarMain::onServerMsgRecv), this);
}

ZR_LayerUnionWarMain::~ZR_LayerUnionWarMain()
{
    for (int i = 0; i < 2; ++i)
    {
        CC_SAFE_RELEASE(m_pUnionName[i]);
        CC_SAFE_RELEASE(m_pStar[i]);
        CC_SAFE_RELEASE(m_pServerName[i]);
    }
    for (int i = 0; i < kSlots; ++i)
    {
        CC_SAFE_RELEASE(m_pSelf[i]);
        CC_SAFE_RELEASE(m_pOther[i]);
    }
    // m_pScroll is missing from these releases on purpose of ownership: it is a plain pointer to a
    // child that m_pNode owns.
    CC_SAFE_RELEASE(m_pLabelScore);
    CC_SAFE_RELEASE(m_pNode);
    CC_SAFE_RELEASE(m_pWorldMap);
    CC_SAFE_RELEASE(m_pItemReport);
    CC_SAFE_RELEASE(m_pItemBattle);
    CC_SAFE_RELEASE(m_pItemDetail);
    CC_SAFE_RELEASE(m_pBattleSelected);
    CC_SAFE_RELEASE(m_pBattleNormal);
    if (SocketClient::isAlive())
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
}

ZR_LayerUnionWarMain* ZR_LayerUnionWarMain::create()
{
    ZR_LayerUnionWarMain* screen = new ZR_LayerUnionWarMain();
    if (screen->init())
    {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

// The order matters: both layouts bind into this object, fillSide() then needs the bound slots,
// and the closing redraw updates only nodes that fillSide() has created.
bool ZR_LayerUnionWarMain::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout("ccbfiles/gui_coalitionlist_warfare02.ccbi", this);
    if (!root)
        return false;
    zr_unionwar::raiseButtons(root, kCCMenuHandlerPriority - 1);
    addChild(root);
    if (m_pItemBattle)
    {
        // Both frames are read before the normal image is replaced, since afterwards the original
        // normal frame could no longer be taken from the item. They are retained because
        // displayFrame() returns objects this class does not own.
        CCSprite* selected = dynamic_cast<CCSprite*>(m_pItemBattle->getSelectedImage());
        CCSprite* normal = dynamic_cast<CCSprite*>(m_pItemBattle->getNormalImage());
        m_pBattleSelected = selected ? selected->displayFrame() : nullptr;
        m_pBattleNormal = normal ? normal->displayFrame() : nullptr;
        CC_SAFE_RETAIN(m_pBattleSelected);
        CC_SAFE_RETAIN(m_pBattleNormal);
        // The battle item shows its selected picture as the normal one while this map is open.
        if (m_pBattleSelected)
            m_pItemBattle->setNormalSpriteFrame(m_pBattleSelected);
    }
    CCNode* map = zr_window::readLayout("ccbfiles/obj_warfare_map.ccbi", this);
    // If one of these nodes is missing, the map is left out but the screen still opens.
    if (map && m_pNode && m_pWorldMap)
    {
        // Done before the content size is read on the next line, where it becomes the visible area
        // of the scroll view.
        DeviceHelper::convertScollerViewSuitable(m_pNode);
        m_pScroll = CCScrollView::create(m_pNode->getContentSize());
        if (m_pScroll)
        {
            m_pScroll->setContainer(map);
            m_pScroll->setDirection(kCCScrollViewDirectionVertical);
            m_pScroll->setSwaller(false);
            m_pScroll->setContentSize(m_pWorldMap->getContentSize());
            // One step behind the fighter buttons, which use kCCMenuHandlerPriority - 2 and so see
            // a touch first.
            m_pScroll->setTouchPriority(kCCMenuHandlerPriority - 1);
            m_pScroll->setDelegate(this);
            m_pNode->addChild(m_pScroll);
            // Starts the view at the top of the map: with a view height of 600 and a map height of
            // 1000, y is -400, which lines up both upper edges.
            map->setPosition(ccp(0, m_pNode->getContentSize().height - m_pWorldMap->getContentSize().height));
        }
    }
    fillSide(sideOf(true), true);
    fillSide(sideOf(false), false);
    // The redraw may pop the screen when the battle is over.
    retain();
    onResetWnd();
    release();
    return true;
}

// Fighter i goes to slot i in list order. An unbound slot is skipped together with its fighter,
// and the later ones do not move up.
void ZR_LayerUnionWarMain::fillSide(ZR_FightUnionData* side, bool own)
{
    const int at = own ? 0 : 1;
    CCNode* const* slots = own ? m_pSelf : m_pOther;
    const unsigned int count = shown(side);
    for (unsigned int i = 0; i < count; ++i)
    {
        if (!slots[i])
            continue;
        // A second fill would otherwise stack nodes in the slot, and redrawSide() looks at the
        // first child only.
        slots[i]->removeAllChildren();
        if (ZR_NodeUnionFightUnite* node = ZR_NodeUnionFightUnite::create(
                own, static_cast<ZR_UnionFighter*>(side->getFighter()->objectAtIndex(i))))
            slots[i]->addChild(node);
    }
    // The loop above is harmless for a null side because shown() gives 0 for it; from here on the
    // side is dereferenced.
    if (!side)
        return;
    // The guild name is written only together with the server name, so both keep their former text
    // when the server is not in the list. The stars below do not depend on it.
    if (ServerList* server = ZR_ServerList::getInstance()->getServerListByID((int)side->getServerId()))
    {
        write(m_pServerName[at],
              ZR_Format::fill(ZR_TextMgr::getText("50000045"), {(int)side->getServerId(), server->name}, kTextBytes));
        write(m_pUnionName[at], side->getUnionName());
    }
    write(m_pStar[at], std::to_string(side->getStar()));
}

// Updates existing nodes without adding, removing or moving any. A fighter who is new to the list
// gets no node here.
void ZR_LayerUnionWarMain::redrawSide(ZR_FightUnionData* side, bool own)
{
    CCNode* const* slots = own ? m_pSelf : m_pOther;
    // Only slots that hold a node are touched; each node finds its record again.
    for (int i = 0; i < kSlots; ++i)
    {
        // The child count is tested first because getChildren() can be null for a node that never
        // had a child.
        if (!slots[i] || slots[i]->getChildrenCount() == 0)
            continue;
        if (ZR_NodeUnionFightUnite* node =
                dynamic_cast<ZR_NodeUnionFightUnite*>(static_cast<CCNode*>(slots[i]->getChildren()->objectAtIndex(0))))
            node->onResetWnd();
    }
    if (side)
        write(m_pStar[own ? 0 : 1], std::to_string(side->getStar()));
}

// Until and including the battle time the sides are redrawn; after it the screen pops itself and
// asks for the fight data.
void ZR_LayerUnionWarMain::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_UnionWarDataManager* war = ZR_UnionWarDataManager::getInstance();
    if ((int)SocketClient::getInstance()->getServerTime() > war->getBattleTime())
    {
        // Nothing of the screen is touched after it is popped; it lives to the end of the frame.
        retain();
        autorelease();
        popLayer(true);
        ZR_Message::sharedZR_Message()->showMessage(" ", 15.0f);
        // Not the request that leads here: ZR_LayerUnionWar::goChangeStatus() sends the similarly
        // named cs_family_fighter_info().
        war->cs_family_fight_info();
        return;
    }
    redrawSide(war->getUinionLeft(), true);
    redrawSide(war->getUinionRight(), false);
}

// Slots count from 1 as in the layout names, so slot 1 is m_pSelf[0] or m_pOther[0], and 0 gives
// null. An unbound slot is null too.
CCNode* ZR_LayerUnionWarMain::getSlot(bool own, int slot) const
{
    if (slot < 1 || slot > kSlots)
        return nullptr;
    return own ? m_pSelf[slot - 1] : m_pOther[slot - 1];
}

// Called by a fighter node once its request is sent.
void ZR_LayerUnionWarMain::historyAsked()
{
    m_bHistoryPending = true;
    // Scheduling a selector that is already scheduled would not restart its elapsed time, so the
    // old timer is removed to give each request the full wait.
    unschedule(schedule_selector(ZR_LayerUnionWarMain::historyWaitOver));
    scheduleOnce(schedule_selector(ZR_LayerUnionWarMain::historyWaitOver), kHistoryWait);
}

void ZR_LayerUnionWarMain::historyWaitOver(float)
{
    if (!m_bHistoryPending)
        return;
    // The history never came: the fighters may be tapped again.
    m_bHistoryPending = false;
    // onFighterClick() ignores taps while a checked fighter is stored, so without this a lost
    // reply would block all nodes.
    ZR_UnionWarDataManager::getInstance()->setNowCheckFighter(nullptr);
}

void ZR_LayerUnionWarMain::onReportClick(CCObject*)
{
    ZR_Message::sharedZR_Message()->showMessage(" ", 15.0f);
    ZR_UnionWarDataManager::getInstance()->cs_family_get_fight_record_list();
}

void ZR_LayerUnionWarMain::onDetailClick(CCObject*)
{
    if (ZR_LayerUnionWarHelp* help = ZR_LayerUnionWarHelp::create())
        pushLayer(help, true);
}

void ZR_LayerUnionWarMain::onCloseClick(CCObject*)
{
    popLayer(true);
}

// Handles the report list, the history and the star push. A message without a body is ignored.
void ZR_LayerUnionWarMain::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    // Held to the end of the switch, so that the screen is not destroyed under a handler that
    // removes it.
    retain();
    switch (id)
    {
    case kRecordListReply:
    {
        ZR_Message::removeALLMessage();
        unsigned char result = 0;
        buffer->ReadUINT8(&result);
        // As on the status screen, 1 is followed by the list in the same buffer, and another
        // result picks a text: 3 gives 50000033.
        if (result == 1)
        {
            if (ZR_LayerUnionWarReport* list = ZR_LayerUnionWarReport::create(ZR_UnionFighteRecord::readList(buffer)))
                pushLayer(list, true);
        }
        else
        {
            ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText(std::to_string(50000030u + result)).c_str());
            dirty();
        }
        break;
    }
    case kHistoryReply:
    {
        ZR_Message::removeALLMessage();
        // The wait ends before the window is built. Otherwise the timer could clear the checked
        // fighter while the history is open.
        m_bHistoryPending = false;
        unschedule(schedule_selector(ZR_LayerUnionWarMain::historyWaitOver));
        ZR_UnionWarDataManager* war = ZR_UnionWarDataManager::getInstance();
        // This reply has no result byte, so the list is read from the start of the body. The name
        // was stored at the tap. If no window can be created, the checked fighter is cleared to
        // allow new taps.
        if (ZR_LayerUnionFightDetail* detail =
                ZR_LayerUnionFightDetail::create(ZR_UnionFighteRecord::readList(buffer), war->getViewName()))
            pushLayer(detail, true);
        else
            war->setNowCheckFighter(nullptr);
        break;
    }
    case kStarPush:
        dirty();
        break;
    default:
        break;
    }
    release();
}

// Numbered slot names are resolved by parsing, the remaining names one by one; binding stops at
// the first match.
bool ZR_LayerUnionWarMain::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    if (std::strncmp(name, "m_pSelf", 7) == 0 || std::strncmp(name, "m_pOther", 8) == 0)
    {
        // The fourth character tells the prefixes apart, and the number follows after 7 or 8
        // characters. "m_pOther3" gives slot 3 and so m_pOther[2]. A name without digits gives 0
        // and fails the range check.
        const bool own = name[3] == 'S';
        const int slot = std::atoi(name + (own ? 7 : 8));
        if (slot >= 1 && slot <= kSlots)
        {
            char want[16];
            // The name is rebuilt from the number for the comparison, because atoi() is lenient:
            // "m_pSelf03" also parses to 3 but is not "m_pSelf3".
            snprintf(want, sizeof(want), own ? "m_pSelf%d" : "m_pOther%d", slot);
            if (zr_window::bind(name, want, pNode, own ? m_pSelf[slot - 1] : m_pOther[slot - 1]))
                return true;
        }
    }
    return zr_window::bind(name, "m_pUnionName1", pNode, m_pUnionName[0]) ||
           zr_window::bind(name, "m_pUnionName2", pNode, m_pUnionName[1]) ||
           zr_window::bind(name, "m_pStar1", pNode, m_pStar[0]) ||
           zr_window::bind(name, "m_pStar2", pNode, m_pStar[1]) ||
           zr_window::bind(name, "m_pServerName1", pNode, m_pServerName[0]) ||
           zr_window::bind(name, "m_pServerName2", pNode, m_pServerName[1]) ||
           zr_window::bind(name, "m_pLabelScore", pNode, m_pLabelScore) ||
           zr_window::bind(name, "m_pNode", pNode, m_pNode) ||
           zr_window::bind(name, "worldMap", pNode, m_pWorldMap) ||
           zr_window::bind(name, "m_pItemReport", pNode, m_pItemReport) ||
           zr_window::bind(name, "m_pItemBattle", pNode, m_pItemBattle) ||
           zr_window::bind(name, "m_pItemDetail", pNode, m_pItemDetail) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerUnionWarMain::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onReportClick", ZR_LayerUnionWarMain::onReportClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBattleClick", ZR_LayerUnionWarMain::onBattleClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDetailClick", ZR_LayerUnionWarMain::onDetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerUnionWarMain::onCloseClick);
    return nullptr;
}

// ---------------------------------------------------------------------------
// A fighter node

ZR_NodeUnionFightUnite::ZR_NodeUnionFightUnite()
    : m_bIsOur(false)
    , m_bBound(false)
    , m_nRoleId(0)
    , m_pName(nullptr)
    , m_pScore(nullptr)
    , m_pBeAttaked(nullptr)
    , m_pTagUnion(nullptr)
    , m_pTagNormal(nullptr)
    , m_pCellSize(nullptr)
    , m_pRoleIcon(nullptr)
{
    for (CCSprite*& mark : m_pFight)
        mark = nullptr;
}

ZR_NodeUnionFightUnite::~ZR_NodeUnionFightUnite()
{
    CC_SAFE_RELEASE(m_pName);
    CC_SAFE_RELEASE(m_pScore);
    CC_SAFE_RELEASE(m_pBeAttaked);
    for (CCSprite* mark : m_pFight)
        CC_SAFE_RELEASE(mark);
    CC_SAFE_RELEASE(m_pTagUnion);
    CC_SAFE_RELEASE(m_pTagNormal);
    CC_SAFE_RELEASE(m_pCellSize);
    CC_SAFE_RELEASE(m_pRoleIcon);
}

ZR_NodeUnionFightUnite* ZR_NodeUnionFightUnite::create(bool isOur, ZR_UnionFighter* fighter)
{
    ZR_NodeUnionFightUnite* node = new ZR_NodeUnionFightUnite();
    // The side must be set before init(), which chooses the layout by it. The fighter comes after
    // init(), because drawing needs the bound labels.
    node->setIsOur(isOur);
    if (node->init())
    {
        node->setFighter(fighter);
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool ZR_NodeUnionFightUnite::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root =
        zr_window::readLayout(m_bIsOur ? "ccbfiles/obj_warfare_unit.ccbi" : "ccbfiles/obj_warfare_unit02.ccbi", this);
    if (!root)
        return false;
    // Ahead of the map's scroll view, which still gets the touch to scroll.
    zr_unionwar::raiseButtons(root, kCCMenuHandlerPriority - 2);
    addChild(root);
    return true;
}

// Keeps the id and not the pointer, so the node does not depend on the record staying alive when
// the lists change. m_bBound is separate, so an id of 0 can still belong to a bound fighter.
void ZR_NodeUnionFightUnite::setFighter(ZR_UnionFighter* fighter)
{
    m_bBound = fighter != nullptr;
    m_nRoleId = fighter ? fighter->getRoleId() : 0;
    draw(fighter);
}

// Null when no fighter was set, when the side is missing, or when the lookup no longer finds the
// id.
ZR_UnionFighter* ZR_NodeUnionFightUnite::getFighter() const
{
    ZR_FightUnionData* side = sideOf(m_bIsOur);
    return m_bBound && side ? side->fighterOf(m_nRoleId) : nullptr;
}

void ZR_NodeUnionFightUnite::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    draw(getFighter());
}

// With null the node keeps what it last showed, so a fighter who left the list stays visible on
// the map.
void ZR_NodeUnionFightUnite::draw(ZR_UnionFighter* fighter)
{
    if (!fighter)
        return;
    write(m_pName, fighter->getFighterName());
    // Shows as many marks as there are attacks, up to three: 2 lights the first two, 0 none, and 5
    // all three.
    for (int k = 1; k <= 3; ++k)
        if (m_pFight[k - 1])
            m_pFight[k - 1]->setVisible(k <= (int)fighter->getAttackTimes());
    write(m_pBeAttaked, std::to_string(fighter->getDefineTimes()));
    // Exactly one of the two tags is visible, depending on whether the title is non-zero.
    const bool titled = fighter->getFamilyTitle() != 0;
    if (m_pTagUnion)
        m_pTagUnion->setVisible(titled);
    if (m_pTagNormal)
        m_pTagNormal->setVisible(!titled);
    write(m_pScore, ZR_Format::fill(ZR_TextMgr::getText("50000008"), {(int)fighter->getRoleStar()}, kTextBytes));
}

// Starts the history request for this fighter, one at a time for both sides together because the
// checked fighter is stored in the shared manager.
void ZR_NodeUnionFightUnite::onFighterClick(CCObject*)
{
    ZR_UnionWarDataManager* war = ZR_UnionWarDataManager::getInstance();
    if (war->getNowCheckFighter())
        return;
    ZR_UnionFighter* fighter = getFighter();
    if (!fighter)
    {
        // The fighter left the lists: nothing is sent; a later list may hold it again.
        war->setNowCheckFighter(nullptr);
        return;
    }
    ZR_Message::sharedZR_Message()->showMessage(" ", 15.0f);
    // The side, the fighter and the name are stored before sending. The reply handler of the map
    // reads the name back for the window it opens.
    war->setCheckIsOur(m_bIsOur);
    war->setNowCheckFighter(fighter);
    war->setViewName(fighter->getFighterName());
    war->cs_familyfighte_get_fighter_history(fighter->getRoleId());
    // The node has no pointer to the map, so it climbs its parents to find it. Outside a map the
    // request is still sent, but no timeout is started.
    for (CCNode* up = getParent(); up; up = up->getParent())
        if (ZR_LayerUnionWarMain* map = dynamic_cast<ZR_LayerUnionWarMain*>(up))
        {
            map->historyAsked();
            break;
        }
}

bool ZR_NodeUnionFightUnite::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // This menu is adjusted and not stored. It must let touches through, or a drag that begins on
    // a fighter would not scroll the map. The name counts as handled even if the node is not a
    // CCMenu.
    if (std::strcmp(name, "m_pscroll") == 0)
    {
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return true;
    }
    return zr_window::bind(name, "m_pName", pNode, m_pName) || zr_window::bind(name, "m_pScore", pNode, m_pScore) ||
           zr_window::bind(name, "m_pBeAttaked", pNode, m_pBeAttaked) ||
           zr_window::bind(name, "m_pFight1", pNode, m_pFight[0]) ||
           zr_window::bind(name, "m_pFight2", pNode, m_pFight[1]) ||
           zr_window::bind(name, "m_pFight3", pNode, m_pFight[2]) ||
           zr_window::bind(name, "m_pTagUnion", pNode, m_pTagUnion) ||
           zr_window::bind(name, "m_pTagNormal", pNode, m_pTagNormal) ||
           zr_window::bind(name, "cellSize", pNode, m_pCellSize) ||
           zr_window::bind(name, "roleIcon", pNode, m_pRoleIcon) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_NodeUnionFightUnite::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onFighterClick", ZR_NodeUnionFightUnite::onFighterClick);
    return nullptr;
}
