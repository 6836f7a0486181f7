/*
 * Lets the player pick one of three pack sizes, shows the total price and sends the purchase. The
 * three tap handlers give choose a count and a check-box index; it updates the highlight, stores
 * the count in m_count and calls dirty(). onResetWnd writes the price worked out from m_count, and
 * onCommitClick works out the same product again to compare it with the role's two gold balances
 * before it sends the request.
 */
#include "ZR_LayerWorldWarBuy.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "menu_nodes/CCMenuItemImage.h"

#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/CrossServer/ZR_WorldWarUi.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

// With m_count at 0 the price label reads 0 until a pack is picked.
ZR_LayerWorldWarBuy::ZR_LayerWorldWarBuy()
    : m_count(0), m_pCost(nullptr), m_pBuyThree(nullptr), m_pBuyTwo(nullptr), m_pBuyOne(nullptr)
{
    // The arrays need explicit nulls, since the destructor hands each entry to CC_SAFE_RELEASE,
    // even if the layout bound nothing.
    for (int i = 0; i < 3; ++i)
        m_pChecks[i] = nullptr, m_pNormal[i] = nullptr, m_pPressed[i] = nullptr;
}

ZR_LayerWorldWarBuy::~ZR_LayerWorldWarBuy()
{
    CC_SAFE_RELEASE(m_pCost);
    CC_SAFE_RELEASE(m_pBuyThree);
    CC_SAFE_RELEASE(m_pBuyTwo);
    CC_SAFE_RELEASE(m_pBuyOne);
    for (int i = 0; i < 3; ++i)
    {
        CC_SAFE_RELEASE(m_pChecks[i]);
        CC_SAFE_RELEASE(m_pNormal[i]);
        CC_SAFE_RELEASE(m_pPressed[i]);
    }
}

ZR_LayerWorldWarBuy* ZR_LayerWorldWarBuy::create()
{
    ZR_LayerWorldWarBuy* popup = new ZR_LayerWorldWarBuy();
    if (popup->init())
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

bool ZR_LayerWorldWarBuy::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout("ccbfiles/gui_main_killsger08.ccbi", this))
        addChild(root);
    // Runs after the layout has bound the check boxes and before any choose, which needs the kept
    // frames to switch their look.
    for (int i = 0; i < 3; ++i)
        zr_worldwar::keepFrames(m_pChecks[i], m_pNormal[i], m_pPressed[i]);
    onResetWnd();
    return true;
}

// The item is an index from 0 to 2 and is not checked. For example, choose(5, 1) resets all three
// boxes, highlights the middle one and stores 5.
void ZR_LayerWorldWarBuy::choose(unsigned int count, int item)
{
    for (int i = 0; i < 3; ++i)
        zr_worldwar::showFrames(m_pChecks[i], m_pNormal[i], m_pPressed[i]);
    // Has to follow the loop, which would otherwise undo it. With the pressed frame given for both
    // states, the chosen box looks pressed even when nobody touches it.
    zr_worldwar::showFrames(m_pChecks[item], m_pPressed[item], m_pPressed[item]);
    m_count = count;
    dirty();
}

void ZR_LayerWorldWarBuy::onOneBuyClick(CCObject*) { choose(1, 0); }
void ZR_LayerWorldWarBuy::onFiveBuyClick(CCObject*) { choose(5, 1); }
void ZR_LayerWorldWarBuy::onTenBuyClick(CCObject*) { choose(10, 2); }

void ZR_LayerWorldWarBuy::onResetWnd()
{
    zr_worldwar::setText(m_pCost, ZR_Format::fill("%d", {m_count * ZR_WorldWarData::getInstance()->getPrice()}));
    ZR_LayerWindow::onResetWnd();
}

void ZR_LayerWorldWarBuy::onCommitClick(CCObject*)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // The cast comes before the multiplication, so the product is formed in 64 bits and cannot
    // wrap ahead of the comparison.
    const long long cost = (long long)m_count * ZR_WorldWarData::getInstance()->getPrice();
    // Both balances count together, and an exact match is enough: 10 at a price of 30 cost 300, so
    // 200 plus 100 passes, while a total of 299 shows the message and sends nothing.
    if (cost > (long long)role->getGold() + role->getGoldBoune())
    {
        ZR_Message::sharedZR_Message()->showMessage("元宝不足");
        return;
    }
    // The packs of 1, 5 and 10 fit the one-byte count; a pack above 255 would be cut by this cast.
    ZR_WorldWarData::getInstance()->cs_alien_buy_times((unsigned char)m_count);
}

void ZR_LayerWorldWarBuy::onCloseClick(CCObject*)
{
    popLayer(true);
}

// The array positions 0, 1 and 2 stand for the packs of 1, 5 and 10, and have to agree with the
// indices the tap handlers pass to choose.
bool ZR_LayerWorldWarBuy::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this)
        return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
    using zr_window::bind;
    return bind(name, "m_pOneCheck", pNode, m_pChecks[0]) || bind(name, "m_pFiveCheck", pNode, m_pChecks[1]) ||
           bind(name, "m_pTenCheck", pNode, m_pChecks[2]) || bind(name, "m_pCost", pNode, m_pCost) ||
           bind(name, "m_pBuyThree", pNode, m_pBuyThree) || bind(name, "m_pBuyTwo", pNode, m_pBuyTwo) ||
           bind(name, "m_pBuyOne", pNode, m_pBuyOne) || ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// The strings are the selector names used in the layout; renaming one on either side alone leaves
// its button without a handler.
SEL_MenuHandler ZR_LayerWorldWarBuy::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onOneBuyClick", ZR_LayerWorldWarBuy::onOneBuyClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onFiveBuyClick", ZR_LayerWorldWarBuy::onFiveBuyClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onTenBuyClick", ZR_LayerWorldWarBuy::onTenBuyClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCommitClick", ZR_LayerWorldWarBuy::onCommitClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerWorldWarBuy::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerWorldWarBuy::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
