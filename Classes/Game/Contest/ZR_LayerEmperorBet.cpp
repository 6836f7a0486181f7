/*
 * Runs a popup in which the user backs one of two players with one of three stakes. The offer
 * comes in through setIDAndMoney and setRoleID, taps change m_chosenRole and m_chosenTier, and
 * these two indexes pick the ids and sums that onBetClick checks and sends. Sending records
 * nothing locally: onServerMsgRecv stores the bet in ZR_EmperorDataManager once the server reports
 * success, and closes the popup on either outcome. The setters write to labels that init binds
 * from the layout, so they belong after create, and onResetWnd draws the current choice.
 */
#include "ZR_LayerEmperorBet.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSpriteFrame.h"

#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSpriteFrame.h"

#include <cstdlib>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"

#include "Game/Contest/ZR_EmperorDataManager.h"
#include "Game/CrossServer/ZR_WorldWarUi.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSpriteFrame.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_kingup.ccbi";
const unsigned short kBetReply = 12814;

// Linear search of the manager's bet array by role id. Entries of another type are skipped, and a
// null array or an unknown id gives null, which callers must check.
ZR_EmperorData* bracketPlayer(unsigned int roleId)
{
    CCArray* players = ZR_EmperorDataManager::getInstance()->getBetArray();
    for (unsigned int i = 0; players && i < players->count(); ++i)
        if (ZR_EmperorData* p = dynamic_cast<ZR_EmperorData*>(players->objectAtIndex(i)))
            if (p->getRoleID() == roleId)
                return p;
    return nullptr;
}

}  // namespace

ZR_LayerEmperorBet* ZR_LayerEmperorBet::create()
{
    ZR_LayerEmperorBet* popup = new ZR_LayerEmperorBet();
    if (popup->init())
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

// Every array must start out null or zero, because the destructor releases each pointer, including
// those the layout never bound.
ZR_LayerEmperorBet::ZR_LayerEmperorBet()
    : m_pRole()
    , m_pRoleNormal()
    , m_pRoleSelected()
    , m_pRoleName()
    , m_pCoin()
    , m_pFiCoin()
    , m_pFiCoinBt()
    , m_pTierNormal()
    , m_pTierSelected()
    , m_tierId()
    , m_tierSilver()
    , m_roleId()
    , m_roleWorth()
    , m_chosenRole(0)
    , m_chosenTier(0)
{
    // Registered here and not in init, so the destructor's unregistering has its counterpart even
    // when init fails and create deletes the popup.
    SocketClient::getInstance()->registerResponseObject(
        kBetReply, callfuncND_selector(ZR_LayerEmperorBet::onServerMsgRecv), this);
}

ZR_LayerEmperorBet::~ZR_LayerEmperorBet()
{
    for (int i = 0; i < 2; ++i)
    {
        CC_SAFE_RELEASE(m_pRole[i]);
        CC_SAFE_RELEASE(m_pRoleNormal[i]);
        CC_SAFE_RELEASE(m_pRoleSelected[i]);
        CC_SAFE_RELEASE(m_pRoleName[i]);
        CC_SAFE_RELEASE(m_pCoin[i]);
    }
    for (int i = 0; i < 3; ++i)
    {
        CC_SAFE_RELEASE(m_pFiCoin[i]);
        CC_SAFE_RELEASE(m_pFiCoinBt[i]);
        CC_SAFE_RELEASE(m_pTierNormal[i]);
        CC_SAFE_RELEASE(m_pTierSelected[i]);
    }
    // The client singleton may be gone before this popup is, and then there is nothing left to
    // unregister from.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kBetReply, this);
}

bool ZR_LayerEmperorBet::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    // Has to follow readLayout, which binds the items. The frames kept here are the ones the reset
    // methods switch between later, and the destructor releases them.
    for (int i = 0; i < 2; ++i)
        zr_worldwar::keepFrames(m_pRole[i], m_pRoleNormal[i], m_pRoleSelected[i]);
    for (int i = 0; i < 3; ++i)
        zr_worldwar::keepFrames(m_pFiCoinBt[i], m_pTierNormal[i], m_pTierSelected[i]);
    // The remainder is 0 or 1, so either player can come up preselected, while the stake starts at
    // the first tier. Nothing is drawn yet; that is left to onResetWnd.
    m_chosenRole = (unsigned char)(std::rand() % 2);
    m_chosenTier = 0;
    return true;
}

void ZR_LayerEmperorBet::setIDAndMoney(unsigned char index, unsigned char id, unsigned int silver)
{
    if (index >= 3)
        return;
    m_tierId[index] = id;
    m_tierSilver[index] = silver;
    zr_worldwar::setText(m_pFiCoin[index], ZR_Format::fill("%d", {silver}));
}

void ZR_LayerEmperorBet::setRoleID(unsigned char index, unsigned int roleId, unsigned int worth)
{
    if (index >= 2)
        return;
    m_roleId[index] = roleId;
    ZR_EmperorData* player = bracketPlayer(roleId);
    // A player the bracket doesn't know counts as worth nothing.
    m_roleWorth[index] = player ? worth : 0;
    zr_worldwar::setText(m_pRoleName[index], player ? player->getRoleName() : " ");
    zr_worldwar::setText(m_pCoin[index], player ? ZR_Format::fill("%d", {worth}) : std::string(" "));
}

void ZR_LayerEmperorBet::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    onResetRole();
    onResetMoney();
}

// Redraws both items from m_chosenRole. With m_chosenRole at 1, item 0 is given its normal and
// selected frames, while item 1 is given the selected frame twice and so looks selected at rest
// too.
void ZR_LayerEmperorBet::onResetRole()
{
    for (int i = 0; i < 2; ++i)
        zr_worldwar::showFrames(m_pRole[i], i == m_chosenRole ? m_pRoleSelected[i] : m_pRoleNormal[i],
                                m_pRoleSelected[i]);
}

void ZR_LayerEmperorBet::onResetMoney()
{
    for (int i = 0; i < 3; ++i)
        zr_worldwar::showFrames(m_pFiCoinBt[i], i == m_chosenTier ? m_pTierSelected[i] : m_pTierNormal[i],
                                m_pTierSelected[i]);
}

// Tapping the player already chosen skips the redraw. The index is not checked here: the click
// handlers pass only 0 or 1, and it later indexes m_roleId and m_roleWorth.
void ZR_LayerEmperorBet::chooseRole(unsigned char index)
{
    if (m_chosenRole == index)
        return;
    m_chosenRole = index;
    onResetRole();
}

// Works like chooseRole, but for indexes 0 to 2, which later select from m_tierId and
// m_tierSilver.
void ZR_LayerEmperorBet::chooseTier(unsigned char index)
{
    if (m_chosenTier == index)
        return;
    m_chosenTier = index;
    onResetMoney();
}

void ZR_LayerEmperorBet::onCloseClick(CCObject*) { popLayer(true); }
void ZR_LayerEmperorBet::onRoleOneClick(CCObject*) { chooseRole(0); }
void ZR_LayerEmperorBet::onRoleTwoClick(CCObject*) { chooseRole(1); }
void ZR_LayerEmperorBet::oFiCoin1Click(CCObject*) { chooseTier(0); }
void ZR_LayerEmperorBet::oFiCoin2Click(CCObject*) { chooseTier(1); }
void ZR_LayerEmperorBet::oFiCoin3Click(CCObject*) { chooseTier(2); }

void ZR_LayerEmperorBet::onBetClick(CCObject*, CCControlEvent)
{
    // The sum is taken wide from the values the offer carried, not from the labels.
    const unsigned long long worth = m_roleWorth[m_chosenRole];
    const unsigned long long silver = m_tierSilver[m_chosenTier];
    // Reaching the cap exactly is allowed: 1999000000 plus 1000000 makes 2000000000 and passes,
    // one more is refused. In 32 bits, 4000000000 plus 500000000 would wrap to 205032704 and slip
    // under the cap.
    if (worth + silver > kWorthCap)
    {
        ZR_Message::sharedZR_Message()->showMessage("此身价已达上限，请选择其他主公");
        return;
    }
    // Both sides are compared as signed 64-bit values, which hold any unsigned int stake without
    // loss. Coins equal to the stake are enough.
    if ((long long)ZR_RoleData::getInstance()->getCoin() < (long long)silver)
    {
        ZR_Message::sharedZR_Message()->showMessage("银两不足，选择其他档位");
        return;
    }
    ZR_EmperorDataManager* emperor = ZR_EmperorDataManager::getInstance();
    // The request names the tier by its id; the silver amount is not among the arguments.
    emperor->cs_emperor_role_bet(emperor->getNowBetPos(), m_tierId[m_chosenTier], m_roleId[m_chosenRole]);
}

void ZR_LayerEmperorBet::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer || id != kBetReply)
        return;
    unsigned char result = 0;
    // A reply too short to hold the result is logged and does not return early, so the popup still
    // closes below.
    if (!buffer->ReadUINT8(&result))
        zr_logCutReply(kBetReply);
    if (result == 1)
    {
        const unsigned int silver = m_tierSilver[m_chosenTier];
        ZR_EmperorDataManager* emperor = ZR_EmperorDataManager::getInstance();
        // The manager is a shared singleton, so the bet recorded here remains available after this
        // popup is gone.
        emperor->setIsBet(1);
        emperor->setBetMoney(silver);
        emperor->setBetRoleID(m_roleId[m_chosenRole]);
        ZR_Message::sharedZR_Message()->showMessage(
            ZR_Format::fill("竞猜完成，扣除%s银两", {ZR_Format::fill("%d", {silver})}).c_str());
    }
    popLayer(true);
}

// Each bind that matches ends the chain, and names unknown here go on to the base class. The
// strings must equal the member names used in the layout, or the pointer stays null.
bool ZR_LayerEmperorBet::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    return bind(name, "m_pRoleOne", pNode, m_pRole[0]) || bind(name, "m_pRoleTwo", pNode, m_pRole[1]) ||
           bind(name, "m_pRoleOneName", pNode, m_pRoleName[0]) || bind(name, "m_pRoleTwoName", pNode, m_pRoleName[1]) ||
           bind(name, "m_pCoinOne", pNode, m_pCoin[0]) || bind(name, "m_pCoinTwo", pNode, m_pCoin[1]) ||
           bind(name, "m_pFiCoin1", pNode, m_pFiCoin[0]) || bind(name, "m_pFiCoin2", pNode, m_pFiCoin[1]) ||
           bind(name, "m_pFiCoin3", pNode, m_pFiCoin[2]) || bind(name, "m_pFiCoin1Bt", pNode, m_pFiCoinBt[0]) ||
           bind(name, "m_pFiCoin2Bt", pNode, m_pFiCoinBt[1]) || bind(name, "m_pFiCoin3Bt", pNode, m_pFiCoinBt[2]) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// Each macro returns its handler when both target and name match, so the final null is reached
// only for names not listed.
SEL_MenuHandler ZR_LayerEmperorBet::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerEmperorBet::onCloseClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onRoleOneClick", ZR_LayerEmperorBet::onRoleOneClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onRoleTwoClick", ZR_LayerEmperorBet::onRoleTwoClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onFiCoin1Click", ZR_LayerEmperorBet::oFiCoin1Click);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onFiCoin2Click", ZR_LayerEmperorBet::oFiCoin2Click);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "oFiCoin3Click", ZR_LayerEmperorBet::oFiCoin3Click);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerEmperorBet::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBetClick", ZR_LayerEmperorBet::onBetClick);
    return nullptr;
}
