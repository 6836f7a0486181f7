/*
 * Draws one tab of the events strip and keeps its badge current. The index given to init picks a
 * layout or an icon name; the layout's nodes are bound to members while it is read, and the badge
 * is then chosen from the layout name or from which nodes were bound. Server messages and a
 * per-frame tick redraw the badge from shared role and event data, not from the message body. A
 * click is passed up the parent chain to the hall. A node the layout lacks leaves its member null,
 * so the drawing code tests for that.
 */
#include "ZR_LayerEventBtn.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "menu_nodes/CCMenuItemImage.h"

#include <cstring>

#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "support/user_default/CCUserDefault.h"

#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Events/ZR_MoneyEevntData.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Events/ZR_OldUserReturnData.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Team/ZR_AidBoxArt.h"
#include "Game/TimedEvents/ZR_KingTreasuresEventManager.h"
#include "Game/TimedEvents/ZR_LimitTimeGodData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kIconLayout = "ccbfiles/obj_event_btn_8.ccbi";
const char* const kIconSheet = "btn_2.plist";
const char* const kSilverButton = "ccbfiles/obj_event_btn_4.ccbi";
const char* const kTreasureButton = "ccbfiles/obj_event_btn_6.ccbi";
const char* const kOldUserButton = "ccbfiles/obj_event_btn_11.ccbi";
const char* const kGodButton = "ccbfiles/obj_event_btn_12.ccbi";
// These ids are repeated as case labels in onServerMsgRecv. An id added here without a case there
// falls to the default and redraws nothing.
const unsigned short kSilverIds[] = {10106, 10132};
const unsigned short kTreasureIds[] = {13003, 13007, 13010};
const unsigned short kOldUserIds[] = {14002, 14006};
const unsigned short kGodIds[] = {14402};
const unsigned short kMonthCardReply = 13302;

// The button layouts of the hall's own tabs: the only names a layout is read for.
const char* const kOwnLayouts[] = {
    "ccbfiles/obj_event_btn.ccbi",    "ccbfiles/obj_event_btn_2.ccbi",  "ccbfiles/obj_event_btn_3.ccbi",
    "ccbfiles/obj_event_btn_4.ccbi",  "ccbfiles/obj_event_btn_5.ccbi",  "ccbfiles/obj_event_btn_6.ccbi",
    "ccbfiles/obj_event_btn_9.ccbi",  "ccbfiles/obj_event_btn_10.ccbi", "ccbfiles/obj_event_btn_11.ccbi",
    "ccbfiles/obj_event_btn_12.ccbi", "ccbfiles/obj_event_btn_13.ccbi",
};

// Exact match on the full path. The icon layout, obj_event_btn_8, is not in the list, so init
// reads it by its constant and not through this test.
bool isOwnLayout(const std::string& name)
{
    for (const char* own : kOwnLayouts)
        if (name == own)
            return true;
    return false;
}

// Shows frame `name` of the icon sheet on `icon`, when the sheet has it.
void showIconFrame(CCSprite* icon, const char* name)
{
    // The sheet is added before the name is checked, because spriteFrameByName finds only frames
    // already in the cache. An unknown name leaves the icon's present picture in place.
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile(kIconSheet);
    if (!icon || !name || !*name)
        return;
    if (CCSpriteFrame* frame = cache->spriteFrameByName(name))
        icon->setDisplayFrame(frame);
}

bool windowOpen(ZR_MoneyEventEnergy* window, unsigned int now)
{
    return window && window->isOpenAt(now);
}

}  // namespace

ZR_LayerEventBtn::ZR_LayerEventBtn()
    : m_pName(nullptr)
    , size(nullptr)
    , m_pIcon(nullptr)
    , m_nIndex(0)
    , m_pSelectFrame(nullptr)
    , m_pNormalFrame(nullptr)
    , m_pMenuItem(nullptr)
    , m_pNodeTre(nullptr)
    , m_pTreNumber(nullptr)
    , m_pNodeEffect(nullptr)
    , m_pMonthCardEffect(nullptr)
    , m_pOldUserEffect(nullptr)
    , m_nFixedCount(0)
{
}

ZR_LayerEventBtn::~ZR_LayerEventBtn()
{
    CC_SAFE_RELEASE(m_pName);
    CC_SAFE_RELEASE(size);
    CC_SAFE_RELEASE(m_pIcon);
    CC_SAFE_RELEASE(m_pSelectFrame);
    CC_SAFE_RELEASE(m_pNormalFrame);
    CC_SAFE_RELEASE(m_pMenuItem);
    CC_SAFE_RELEASE(m_pNodeTre);
    CC_SAFE_RELEASE(m_pTreNumber);
    CC_SAFE_RELEASE(m_pNodeEffect);
    CC_SAFE_RELEASE(m_pMonthCardEffect);
    CC_SAFE_RELEASE(m_pOldUserEffect);
    // m_registered holds just the ids this tab registered, so a plain tab unregisters nothing. The
    // client is tested first because a tab can be destroyed after it.
    if (SocketClient::isAlive())
        for (unsigned short id : m_registered)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
}

ZR_LayerEventBtn* ZR_LayerEventBtn::create(int index, int fixedCount, int unused)
{
    ZR_LayerEventBtn* button = new ZR_LayerEventBtn();
    if (button->init(index, fixedCount, unused))
    {
        button->autorelease();
        return button;
    }
    // Nothing else holds the object yet, so it is deleted directly; the destructor still undoes
    // whatever init had registered or bound.
    delete button;
    return nullptr;
}

// Each id is noted as it is registered, so the destructor can undo it. Calls add up: a tab with
// both a fixed badge and a month card glow registers twice. The count must match the array passed.
void ZR_LayerEventBtn::registerAll(const unsigned short* ids, int count)
{
    SocketClient* client = SocketClient::getInstance();
    for (int i = 0; i < count; ++i)
    {
        client->registerResponseObject(ids[i], callfuncND_selector(ZR_LayerEventBtn::onServerMsgRecv), this);
        m_registered.push_back(ids[i]);
    }
}

// Index below fixedCount means a fixed tab, otherwise a server activity. The layout must be read
// first, since all later steps use the nodes it binds. A layout that cannot be read does not fail
// init; the tab just stays empty.
bool ZR_LayerEventBtn::init(int index, int fixedCount, int)
{
    if (!CCLayer::init())
        return false;
    m_nFixedCount = fixedCount;
    m_strBtnFile = ZR_LayerAllEvent::getBtnFileByIndex((unsigned char)index);
    // The name decides how it is used: "ccbfiles/obj_event_btn_4.ccbi" is read as a layout, while
    // a name such as "icon_a.png" goes to the shared icon layout and is looked up as a frame.
    if (!isOwnLayout(m_strBtnFile))
    {
        // A server's icon name: only ever a frame of the icon sheet.
        if (CCNode* root = zr_window::readLayout(kIconLayout, this))
            addChild(root);
        showIconFrame(m_pIcon, m_strBtnFile.c_str());
        if (index < fixedCount && m_pName)
            m_pName->setString(ZR_LayerAllEvent::getBtnNameByIndex((unsigned char)index));
    }
    else if (CCNode* root = zr_window::readLayout(m_strBtnFile.c_str(), this))
    {
        addChild(root);
    }
    m_nIndex = index;
    if (m_pMenuItem)
    {
        CC_SAFE_RELEASE(m_pNormalFrame);
        CC_SAFE_RELEASE(m_pSelectFrame);
        // Both frames are taken while the button still has its original look, because setSelect
        // later overwrites what it shows. They are retained here to match the releases in the
        // destructor.
        m_pNormalFrame = ZR_AidBoxArt::normalFrame(m_pMenuItem);
        m_pSelectFrame = ZR_AidBoxArt::selectedFrame(m_pMenuItem);
        CC_SAFE_RETAIN(m_pNormalFrame);
        CC_SAFE_RETAIN(m_pSelectFrame);
    }
    // Server activities follow the fixed tabs: with fixedCount 11, index 13 is list entry 2. If
    // the list is null or too short, the tab keeps what was drawn above.
    if (index >= fixedCount)
    {
        CCArray* list = ZR_MoneyEevntManager::getInstance()->getEventList();
        const int at = index - fixedCount;
        ZR_MoneyEevntData* activity =
            list && at < (int)list->count() ? dynamic_cast<ZR_MoneyEevntData*>(list->objectAtIndex(at)) : nullptr;
        if (activity)
        {
            // The activity's own icon and title replace those set from the button file, so this
            // has to come after the layout step.
            showIconFrame(m_pIcon, activity->getIconRrc().c_str());
            if (m_pName)
                m_pName->setString(activity->getActivyName().c_str());
        }
    }
    else if (m_strBtnFile == kSilverButton)
    {
        // Each fixed badge is drawn once at build time and again whenever one of its messages
        // arrives.
        registerAll(kSilverIds, 2);
        showSilverLeft();
    }
    else if (m_strBtnFile == kTreasureButton)
    {
        registerAll(kTreasureIds, 3);
        showNumber(ZR_KingTreasuresEventManager::getInstance()->getFreeTimes());
    }
    else if (m_strBtnFile == kOldUserButton)
    {
        registerAll(kOldUserIds, 2);
        showOldUserGlow();
    }
    else if (m_strBtnFile == kGodButton)
    {
        registerAll(kGodIds, 1);
        showNumber(ZR_LimitTimeGodData::getInstance()->getFreeTimes());
    }
    if (m_pNodeEffect)
    {
        // Hidden until the first tick decides. The tick is scheduled only for layouts with this
        // node, so other tabs have no per-frame cost.
        m_pNodeEffect->setVisible(false);
        schedule(schedule_selector(ZR_LayerEventBtn::tickRefresh));
    }
    if (m_pMonthCardEffect)
    {
        registerAll(&kMonthCardReply, 1);
        showMonthCardGlow();
    }
    return true;
}

SEL_MenuHandler ZR_LayerEventBtn::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro returns the handler when target and name both match, so the line after it is
    // reached for other selectors only.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onEventClick", ZR_LayerEventBtn::onEventClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerEventBtn::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

bool ZR_LayerEventBtn::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    if (std::strcmp(name, "menu") == 0)
    {
        // A drag that starts on a tab still scrolls the strip.
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return true;
    }
    using zr_window::bind;
    // The chain stops at the first bind that accepts the name; the base class sees only names that
    // none of them took.
    return bind(name, "m_pName", pNode, m_pName) || bind(name, "m_pTreNumber", pNode, m_pTreNumber) ||
           bind(name, "m_pIcon", pNode, m_pIcon) || bind(name, "m_pMenuItem", pNode, m_pMenuItem) ||
           bind(name, "size", pNode, size) || bind(name, "m_pNodeTre", pNode, m_pNodeTre) ||
           bind(name, "m_pNodeEffect", pNode, m_pNodeEffect) ||
           bind(name, "m_pMonthCardEffect", pNode, m_pMonthCardEffect) ||
           bind(name, "m_pOldUserEffect", pNode, m_pOldUserEffect) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// Zero size when the layout has no such node, so a caller placing tabs by this size must allow for
// it.
CCSize ZR_LayerEventBtn::getSize()
{
    return size ? size->getContentSize() : CCSizeZero;
}

void ZR_LayerEventBtn::setSelect(bool selected)
{
    ZR_AidBoxArt::showFrame(m_pMenuItem, selected ? m_pSelectFrame : m_pNormalFrame);
}

// A value of 3 shows the badge with "3"; 0 or a negative value hides it and leaves the old text,
// which is rewritten before the badge shows again.
void ZR_LayerEventBtn::showNumber(int value)
{
    if (!m_pNodeTre)
        return;
    m_pNodeTre->setVisible(value >= 1);
    if (value >= 1 && m_pTreNumber)
        m_pTreNumber->setString(ZR_Format::fill("%d", {value}).c_str());
}

// Limit less purchases made: 5 allowed and 2 made shows 3. If more were made than allowed the
// result is negative, and showNumber hides the badge.
void ZR_LayerEventBtn::showSilverLeft()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    showNumber(role->getNowBuyLimit(kBuyTimesCoin) - (int)role->getCoinBuyTimes());
}

void ZR_LayerEventBtn::showOldUserGlow()
{
    ZR_OldUserReturnData* data = ZR_OldUserReturnData::getInstance();
    if (m_pOldUserEffect)
        m_pOldUserEffect->setVisible(data->IsOpen() && data->IsCanGetMore());
}

void ZR_LayerEventBtn::showMonthCardGlow()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // The glow goes out in one case only: the month card flag is set and the gift flag is 0.
    // Without a card, or with a non-zero gift flag, it is lit.
    if (m_pMonthCardEffect)
        m_pMonthCardEffect->setVisible(!(role->getRoleIsMonthCard() && role->getRoleIsGetGift() == 0));
}

void ZR_LayerEventBtn::sc_monthvip_info(SerBuffer*)
{
    showMonthCardGlow();
}

// Only the tab with the god layout redraws on a reset; the other badges wait for their messages or
// the tick.
void ZR_LayerEventBtn::onResetWnd()
{
    if (m_strBtnFile == kGodButton)
        showNumber(ZR_LimitTimeGodData::getInstance()->getFreeTimes());
}

void ZR_LayerEventBtn::onServerMsgRecv(CCNode*, void* data)
{
    // Starts at 0, which matches no case, so a reply whose id is not filled in changes nothing.
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    switch (id)
    {
    case 10106:
    case 10132:
        if (m_pNodeTre)
            showSilverLeft();
        break;
    case 13003:
    case 13007:
    case 13010: showNumber(ZR_KingTreasuresEventManager::getInstance()->getFreeTimes()); break;
    case kMonthCardReply: sc_monthvip_info(buffer); break;
    case 14002:
    case 14006: showOldUserGlow(); break;
    case 14402: showNumber(ZR_LimitTimeGodData::getInstance()->getFreeTimes()); break;
    default: break;
    }
}

// Hides the glow, then lets at most one window light it again. Window 0 is tested first: while it
// is open, window 1 is not considered, even if window 0's glow is already off.
void ZR_LayerEventBtn::tickRefresh(float)
{
    if (!m_pNodeEffect)
        return;
    m_pNodeEffect->setVisible(false);
    const unsigned int now = SocketClient::getInstance()->getServerTime();
    ZR_MoneyEevntManager* events = ZR_MoneyEevntManager::getInstance();
    ZR_MoneyEventEnergy* w0 = events->getEventEnergyByIndex(0);
    ZR_MoneyEventEnergy* w1 = events->getEventEnergyByIndex(1);
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // Two things keep the glow off in an open window: getIsGet being 2, or the stored click flag.
    // Key "isClickEnergy1_2" goes with window 0 and "isClickEnergy2_2" with window 1, here and in
    // onEventClick.
    if (windowOpen(w0, now))
        m_pNodeEffect->setVisible(w0->getIsGet() != 2 && !defaults->getBoolForKey("isClickEnergy1_2"));
    else if (windowOpen(w1, now))
        m_pNodeEffect->setVisible(!defaults->getBoolForKey("isClickEnergy2_2") && w1->getIsGet() != 2);
}

void ZR_LayerEventBtn::onEventClick(CCObject*)
{
    // The click is stored as well as hiding the glow, because the next tick would otherwise light
    // it again. The windows are tested in the tick's order, so the flag set is the one the tick
    // reads.
    if (m_pNodeEffect)
    {
        m_pNodeEffect->setVisible(false);
        const unsigned int now = SocketClient::getInstance()->getServerTime();
        ZR_MoneyEevntManager* events = ZR_MoneyEevntManager::getInstance();
        CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
        if (windowOpen(events->getEventEnergyByIndex(0), now))
            defaults->setBoolForKey("isClickEnergy1_2", true);
        else if (windowOpen(events->getEventEnergyByIndex(1), now) && !defaults->getBoolForKey("isClickEnergy2_2"))
            defaults->setBoolForKey("isClickEnergy2_2", true);
    }
    // The tab holds no pointer to the hall; it climbs to the nearest ancestor of that type. With
    // none, the click does nothing more.
    for (CCNode* node = getParent(); node; node = node->getParent())
        if (ZR_LayerAllEvent* hall = dynamic_cast<ZR_LayerAllEvent*>(node))
        {
            hall->changeSubLayer(m_nIndex);
            // Leaves at once, so neither the node nor this tab is used after the hall has changed
            // its page.
            return;
        }
}
