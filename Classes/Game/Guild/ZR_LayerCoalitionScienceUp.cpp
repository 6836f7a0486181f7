/*
 * Shows what the next level of one guild tech brings and costs, and asks the server to raise it.
 * Creation stores the tech id, reads the layout and redraws; the redraw looks up the current
 * record and the next level's entry, fills the labels and keeps the price in m_nCost. The confirm
 * button checks office, then rice against that price, before it sends the request. Reply 14205
 * redraws with the new figures and closes the pop-up when no further step is possible. m_bClosed
 * is shared by these paths so that the layer is popped once.
 */
#include "ZR_LayerCoalitionScienceUp.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_UnionScienceData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalitionlist_tecup.ccbi";
const unsigned short kUpLevelReply = 14205;
// Given to the waiting message shown after a request; the reply handler takes the message down
// earlier.
const float kUpLevelWaitSeconds = 45.0f;
// Office codes as returned by getGuildOfficalPosition; these two may raise a tech, any other value
// is refused.
const unsigned char kLeader = 3;
const unsigned char kDeputy = 2;

// The heading and the bonus caption of one tech. Entries are found by id minus 1001, so the table
// has to follow the order of tek_type.
struct Title
{
    const char* title;
    const char* buff;
};

// By tech, from 1001.
const Title kTitles[] = {{"群雄攻击", "攻击百分比"}, {"群雄生命", "生命百分比"}, {"蜀国攻击", "攻击百分比"},
                         {"蜀国生命", "生命百分比"}, {"魏国攻击", "攻击百分比"}, {"魏国生命", "生命百分比"},
                         {"吴国攻击", "攻击百分比"}, {"吴国生命", "生命百分比"}};

// Tolerates a label that the layout did not bind, which spares the redraw a null test for each
// one.
void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

}  // namespace

ZR_LayerCoalitionScienceUp::ZR_LayerCoalitionScienceUp()
    : m_nTekId(0)
    , m_nCost(0)
    , m_pDetail(nullptr)
    , m_bClosed(false)
    , close(nullptr)
    , m_pTitle(nullptr)
    , node_scrollview(nullptr)
    , m_pCurrentLevel(nullptr)
    , m_pNextLevel(nullptr)
    , m_pBuffTitle(nullptr)
    , m_pCurrentBuffPercent(nullptr)
    , m_pCurrentPercentFlage(nullptr)
    , m_pNextBuffPercent(nullptr)
    , m_pCostTitle(nullptr)
    , m_pCost(nullptr)
    , m_pNextPercentFlage(nullptr)
    , NodeClickOk(nullptr)
{
    SocketClient::getInstance()->registerResponseObject(
        kUpLevelReply, callfuncND_selector(ZR_LayerCoalitionScienceUp::onServerMsgRecv), this);
}

ZR_LayerCoalitionScienceUp::~ZR_LayerCoalitionScienceUp()
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kUpLevelReply, this);
    // Gathers the addresses of the bound members so that one loop can release and clear them. A
    // newly bound member has to be added here, in the constructor's null list and in
    // onAssignCCBMemberVariable, or its reference is never dropped.
    CCObject** members[] = {(CCObject**)&close,
                            (CCObject**)&m_pTitle,
                            (CCObject**)&node_scrollview,
                            (CCObject**)&m_pCurrentLevel,
                            (CCObject**)&m_pNextLevel,
                            (CCObject**)&m_pBuffTitle,
                            (CCObject**)&m_pCurrentBuffPercent,
                            (CCObject**)&m_pCurrentPercentFlage,
                            (CCObject**)&m_pNextBuffPercent,
                            (CCObject**)&m_pCostTitle,
                            (CCObject**)&m_pCost,
                            (CCObject**)&m_pNextPercentFlage,
                            (CCObject**)&NodeClickOk};
    for (CCObject** member : members)
        CC_SAFE_RELEASE_NULL(*member);
}

ZR_LayerCoalitionScienceUp* ZR_LayerCoalitionScienceUp::create(tek_type tech)
{
    ZR_LayerCoalitionScienceUp* popup = new ZR_LayerCoalitionScienceUp();
    if (popup->init(tech))
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

bool ZR_LayerCoalitionScienceUp::init(tek_type tech)
{
    if (!CCLayer::init())
        return false;
    // Set before the redraw below, which finds the tech by this id.
    m_nTekId = tech;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    // In cocos2d-x a lower priority number receives touches earlier, so one below the menu
    // priority puts the pop-up's controls ahead of ordinary menus, such as those of the screen
    // beneath.
    ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
    addChild(root);
    onResetWnd();
    return true;
}

void ZR_LayerCoalitionScienceUp::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_UnionScienceData* data = ZR_UnionScienceData::getInstance();
    m_pDetail = data->getUnionScienceDetailTemplete((unsigned short)m_nTekId);
    // Without a record the labels and the cost stay as they were.
    if (!m_pDetail)
        return;
    // Entries are keyed by level and tech: at level 4 this asks for the entry of level 5.
    ZR_UnionScienceTemplete* next =
        data->getUnionScienceTemplete((unsigned short)(m_pDetail->getTekLevel() + 1), m_pDetail->getTekID());
    // Turns the id into a table index, 1001 to 0 and 1008 to 7. The bound is computed from the
    // table, so an id outside it leaves both captions alone.
    const int k = m_nTekId - tek_QunAttack;
    if (k >= 0 && k < (int)(sizeof(kTitles) / sizeof(kTitles[0])))
    {
        setText(m_pTitle, kTitles[k].title);
        setText(m_pBuffTitle, kTitles[k].buff);
    }
    // With no further level the captions above are still set, while the figures and m_nCost keep
    // their last values.
    if (!next)
        return;
    setText(m_pCurrentLevel, ZR_Format::fill("%d", {(int)m_pDetail->getTekLevel()}));
    setText(m_pNextLevel, ZR_Format::fill("%d", {(int)next->getTekLevel()}));
    setText(m_pCurrentBuffPercent, ZR_Format::fill("%d", {m_pDetail->getTekAdd() / 100}));
    // The record holds the total bonus so far and the next entry only its own step, so they are
    // added before dividing. With 1250 so far and a step of 150 this shows 14; dividing each first
    // would give 12 + 1 = 13.
    setText(m_pNextBuffPercent, ZR_Format::fill("%d", {(next->getTekAdd() + m_pDetail->getTekAdd()) / 100}));
    // Kept as a member because onOverClick and onServerMsgRecv compare the guild's rice with it.
    m_nCost = (int)next->getTekConsume();
    setText(m_pCost, ZR_Format::fill("%d", {m_nCost}));
}

bool ZR_LayerCoalitionScienceUp::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // The chain stops at the first bind that accepts the name; the base window is asked last.
    return zr_window::bind(name, "close", pNode, close) || zr_window::bind(name, "m_pTitle", pNode, m_pTitle) ||
           zr_window::bind(name, "node_scrollview", pNode, node_scrollview) ||
           zr_window::bind(name, "m_pCurrentLevel", pNode, m_pCurrentLevel) ||
           zr_window::bind(name, "m_pNextLevel", pNode, m_pNextLevel) ||
           zr_window::bind(name, "m_pBuffTitle", pNode, m_pBuffTitle) ||
           zr_window::bind(name, "m_pCurrentBuffPercent", pNode, m_pCurrentBuffPercent) ||
           zr_window::bind(name, "m_pCurrentPercentFlage", pNode, m_pCurrentPercentFlage) ||
           zr_window::bind(name, "m_pNextBuffPercent", pNode, m_pNextBuffPercent) ||
           zr_window::bind(name, "m_pCostTitle", pNode, m_pCostTitle) ||
           zr_window::bind(name, "m_pCost", pNode, m_pCost) ||
           zr_window::bind(name, "m_pNextPercentFlage", pNode, m_pNextPercentFlage) ||
           zr_window::bind(name, "NodeClickOk", pNode, NodeClickOk) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerCoalitionScienceUp::onResolveCCBCCMenuItemSelector(CCObject* pTarget,
                                                                           const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    // Closing is a menu item and confirming is a control button. Their handlers have different
    // signatures, hence the two resolvers.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerCoalitionScienceUp::onCloseClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerCoalitionScienceUp::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                              const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOverClick", ZR_LayerCoalitionScienceUp::onOverClick);
    return nullptr;
}

void ZR_LayerCoalitionScienceUp::onCloseClicked(CCObject*)
{
    // A second tap, or a close requested by another path after the first, must not pop a layer
    // again.
    if (m_bClosed)
        return;
    m_bClosed = true;
    popLayer(false);
}

void ZR_LayerCoalitionScienceUp::onOverClick(CCObject*, CCControlEvent)
{
    if (m_bClosed)
        return;
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    const unsigned char office = guild->getGuildOfficalPosition();
    // Office is tested before rice, so a member without the right gets that notice whatever the
    // guild owns. Both refusals also close the pop-up.
    if (office != kLeader && office != kDeputy)
    {
        ZR_Message::sharedZR_Message()->showMessage("主公您没有升级联盟科技权限");
        onCloseClicked(nullptr);
        return;
    }
    // Going through unsigned int undoes the sign of a large price before it is widened: 4000000000
    // held as -294967296 compares as 4000000000 again. Rice equal to the price is enough.
    if (guild->getRice() < (unsigned long long)(unsigned int)m_nCost)
    {
        ZR_Message::sharedZR_Message()->showMessage("主公联盟军粮不足不能进行升级");
        onCloseClicked(nullptr);
        return;
    }
    // The pop-up stays open under this message; onServerMsgRecv removes it and redraws.
    ZR_Message::sharedZR_Message()->showMessage(" ", kUpLevelWaitSeconds);
    ZR_UnionScienceData::getInstance()->cs_familytek_uplevel((unsigned short)m_nTekId);
}

void ZR_LayerCoalitionScienceUp::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // A reply that arrives after closing is dropped, since the object can outlive its time on
    // screen.
    if (!zr_replyBody(data, &id) || id != kUpLevelReply || m_bClosed)
        return;
    // Must come first: it refreshes m_pDetail and m_nCost, which the two tests below read.
    onResetWnd();
    ZR_Message::removeALLMessage();
    ZR_UnionScienceData* science = ZR_UnionScienceData::getInstance();
    const bool top = m_pDetail && m_pDetail->getTekLevel() >= science->getUnionScienceTempleteMaxLevel(
                                                                    (unsigned short)m_nTekId);
    // m_nCost is now the price of the following level. With 500 rice left and a price of 800 the
    // pop-up closes, as another confirm would be refused anyway.
    const bool poor = ZR_GuildDataManager::getInstance()->getRice() < (unsigned long long)(unsigned int)m_nCost;
    if (top || poor)
        onCloseClicked(nullptr);
}
