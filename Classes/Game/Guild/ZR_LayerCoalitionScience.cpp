/*
 * Shows level and bonus of eight guild techs and opens the level-up pop-up of the one tapped.
 * Reading the layout hands its named labels to the binding callback, which stores them in two
 * arrays indexed by tech id minus 1001; a redraw then fills them from the records in
 * ZR_UnionScienceData. From construction to destruction the screen is registered for reply 14205,
 * which marks it dirty. The eight tap handlers pass a fixed id to one shared method, which shows a
 * notice, pushes the pop-up or does nothing.
 */
#include "ZR_LayerCoalitionScience.h"

#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Guild/ZR_LayerCoalitionScienceUp.h"
#include "Game/Guild/ZR_UnionScienceData.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalitionlist_tec.ccbi";
const unsigned short kUpLevelReply = 14205;

// The label names of the techs, from 1001.
const char* const kLevelNames[ZR_LayerCoalitionScience::kTechCount] = {
    "m_pQunAttackLevel", "m_pQunHpLevel", "m_pShuAttackLevel", "m_pShuHpLevel",
    "m_pWeiAttackLevel", "m_pWeiHpLevel", "m_pWuAttackLevel",  "m_pWuHpLevel"};
// Must keep the order of kLevelNames: entry i of both tables belongs to tech 1001 + i, so a
// swapped entry would put one tech's bonus beside another's level.
const char* const kPercentNames[ZR_LayerCoalitionScience::kTechCount] = {
    "m_pQunAttackPercent", "m_pQunHpPercent", "m_pShuAttackPercent", "m_pShuHpPercent",
    "m_pWeiAttackPercent", "m_pWeiHpPercent", "m_pWuAttackPercent",  "m_pWuHpPercent"};

}  // namespace

ZR_LayerCoalitionScience::ZR_LayerCoalitionScience()
{
    // Binding goes by name and may leave a label out; null is what the redraw and the destructor
    // rely on for such a slot.
    for (int i = 0; i < kTechCount; ++i)
        m_pLevel[i] = m_pPercent[i] = nullptr;
    SocketClient::getInstance()->registerResponseObject(
        kUpLevelReply, callfuncND_selector(ZR_LayerCoalitionScience::onServerMsgRecv), this);
}

ZR_LayerCoalitionScience::~ZR_LayerCoalitionScience()
{
    // The client is used only while it is alive, since the screen may be destroyed after it.
    // Without unregistering, the client would keep a handler for a deleted object.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kUpLevelReply, this);
    for (int i = 0; i < kTechCount; ++i)
    {
        CC_SAFE_RELEASE(m_pLevel[i]);
        CC_SAFE_RELEASE(m_pPercent[i]);
    }
}

ZR_LayerCoalitionScience* ZR_LayerCoalitionScience::create()
{
    ZR_LayerCoalitionScience* screen = new ZR_LayerCoalitionScience();
    if (screen->init())
    {
        screen->autorelease();
        return screen;
    }
    // Deleting runs the destructor, which also withdraws the reply registration made by the
    // constructor.
    delete screen;
    return nullptr;
}

bool ZR_LayerCoalitionScience::init()
{
    if (!CCLayer::init())
        return false;
    // Passing this lets the reader bind labels and resolve tap handlers on the screen, so it has
    // to come before onResetWnd, which writes to those labels.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    onResetWnd();
    return true;
}

void ZR_LayerCoalitionScience::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // A role without a guild has no techs to show, so the screen leaves before it touches a label.
    if (ZR_RoleData::getInstance()->getClan() <= 0)
    {
        popLayer(false);
        return;
    }
    CCArray* techs = ZR_UnionScienceData::getInstance()->GetUnionScienceData();
    for (unsigned int i = 0; techs && i < techs->count(); ++i)
    {
        ZR_UnionScienceDetailTemplete* tech = dynamic_cast<ZR_UnionScienceDetailTemplete*>(techs->objectAtIndex(i));
        // The slot comes from the record's own id, not from its place in the array, so order and
        // gaps do not matter. Skipping other ids keeps k within the arrays: 1001 gives 0, 1008
        // gives 7 and 1009 is dropped.
        if (!tech || tech->getTekID() < kFirstTech || tech->getTekID() >= kFirstTech + kTechCount)
            continue;
        const int k = tech->getTekID() - kFirstTech;
        if (m_pLevel[k])
            m_pLevel[k]->setString(ZR_Format::fill("LV: %d", {(int)tech->getTekLevel()}).c_str());
        // The bonus is stored in hundredths of a percent and the division drops the rest: 1250
        // shows as 12%.
        if (m_pPercent[k])
            m_pPercent[k]->setString(ZR_Format::fill("%d%%", {tech->getTekAdd() / 100}).c_str());
    }
}

bool ZR_LayerCoalitionScience::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    for (int i = 0; i < kTechCount; ++i)
        if (zr_window::bind(name, kLevelNames[i], pNode, m_pLevel[i]) ||
            zr_window::bind(name, kPercentNames[i], pNode, m_pPercent[i]))
            return true;
    // Names that match no tech label go on to the base window, so its own members can still be
    // bound.
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerCoalitionScience::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    // The glue macro returns the handler from this function when the name matches, so null is
    // reached only for an unknown name.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerCoalitionScience::onCloseClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onQunAttackClick", ZR_LayerCoalitionScience::onQunAttackClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onQunHpClick", ZR_LayerCoalitionScience::onQunHpClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onShuAttackClick", ZR_LayerCoalitionScience::onShuAttackClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onShuHpClick", ZR_LayerCoalitionScience::onShuHpClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onWeiAttackClick", ZR_LayerCoalitionScience::onWeiAttackClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onWeiHpClick", ZR_LayerCoalitionScience::onWeiHpClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onWuAttackClick", ZR_LayerCoalitionScience::onWuAttackClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onWuHpClick", ZR_LayerCoalitionScience::onWuHpClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerCoalitionScience::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    // The taps of this screen are resolved as menu items above, so there is no control handler to
    // offer.
    return nullptr;
}

void ZR_LayerCoalitionScience::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // The reply body is only tested for null, not read: the redraw takes its figures from
    // ZR_UnionScienceData.
    if (zr_replyBody(data, &id) && id == kUpLevelReply)
        dirty();
}

void ZR_LayerCoalitionScience::onShowScienceUp(unsigned short tekId)
{
    ZR_UnionScienceData* data = ZR_UnionScienceData::getInstance();
    ZR_UnionScienceDetailTemplete* tech = data->getUnionScienceDetailTemplete(tekId);
    if (!tech)
        return;
    // A level above the maximum counts as top too. With a maximum of 10, level 9 opens the pop-up
    // and level 10 gives the notice.
    if (tech->getTekLevel() >= data->getUnionScienceTempleteMaxLevel(tekId))
    {
        ZR_Message::sharedZR_Message()->showMessage("主公联盟科技已经为当前最高级");
        return;
    }
    if (ZR_LayerCoalitionScienceUp* popup = ZR_LayerCoalitionScienceUp::create((tek_type)tekId))
        pushLayer(popup, false);
}

void ZR_LayerCoalitionScience::onCloseClick(CCObject*)
{
    popLayer(false);
}

// The ids in these handlers must agree with the label tables: the tech at index 3, m_pShuHpLevel,
// is 1004 in onShuHpClick.
void ZR_LayerCoalitionScience::onQunAttackClick(CCObject*) { onShowScienceUp(1001); }
void ZR_LayerCoalitionScience::onQunHpClick(CCObject*) { onShowScienceUp(1002); }
void ZR_LayerCoalitionScience::onShuAttackClick(CCObject*) { onShowScienceUp(1003); }
void ZR_LayerCoalitionScience::onShuHpClick(CCObject*) { onShowScienceUp(1004); }
void ZR_LayerCoalitionScience::onWeiAttackClick(CCObject*) { onShowScienceUp(1005); }
void ZR_LayerCoalitionScience::onWeiHpClick(CCObject*) { onShowScienceUp(1006); }
void ZR_LayerCoalitionScience::onWuAttackClick(CCObject*) { onShowScienceUp(1007); }
void ZR_LayerCoalitionScience::onWuHpClick(CCObject*) { onShowScienceUp(1008); }
