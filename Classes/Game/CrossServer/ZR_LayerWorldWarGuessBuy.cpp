/*
 * Offers three stakes on one side of a guess and sends the one tapped. The side is passed to
 * create and stored by init before the first drawing, because the title and text depend on it. The
 * amounts come from the guess list in ZR_WorldWarData: onResetWnd puts the first three on the
 * labels, and bet reads the list again and takes the same position, so label and stake agree as
 * long as the list stays unchanged between the two.
 */
#include "ZR_LayerWorldWarGuessBuy.h"

#include <iterator>
#include <list>

#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/CrossServer/ZR_WorldWarUi.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerWorldWarGuessBuy::ZR_LayerWorldWarGuessBuy()
    : m_side(false), m_pBuyOne(nullptr), m_pBuyTwo(nullptr), m_pBuyThree(nullptr), m_pTitle(nullptr),
      m_pContent(nullptr)
{
}

ZR_LayerWorldWarGuessBuy::~ZR_LayerWorldWarGuessBuy()
{
    CC_SAFE_RELEASE(m_pBuyOne);
    CC_SAFE_RELEASE(m_pBuyTwo);
    CC_SAFE_RELEASE(m_pBuyThree);
    CC_SAFE_RELEASE(m_pTitle);
    CC_SAFE_RELEASE(m_pContent);
}

ZR_LayerWorldWarGuessBuy* ZR_LayerWorldWarGuessBuy::create(bool side)
{
    ZR_LayerWorldWarGuessBuy* popup = new ZR_LayerWorldWarGuessBuy();
    if (popup->init(side))
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

bool ZR_LayerWorldWarGuessBuy::init(bool side)
{
    if (!CCLayer::init())
        return false;
    // Must precede onResetWnd; otherwise the texts for the default side, odd, would appear on
    // either popup.
    m_side = side;
    if (CCNode* root = zr_window::readLayout("ccbfiles/gui_main_killsger07.ccbi", this))
        addChild(root);
    onResetWnd();
    return true;
}

std::string ZR_LayerWorldWarGuessBuy::stakeText(int stake)
{
    // 10000 itself is still written out in full, as "10000押注".
    if (stake <= 10000)
        return ZR_Format::fill("%d押注", {stake});
    // Whole division drops the rest, so 25000 reads "2万押注". This affects the label alone; bet
    // sends the full amount.
    return ZR_Format::fill("%d万押注", {stake / 10000});
}

void ZR_LayerWorldWarGuessBuy::onResetWnd()
{
    zr_worldwar::setText(m_pTitle, m_side ? "双连斩竞猜" : "单连斩竞猜");
    zr_worldwar::setText(m_pContent, m_side ? "这是双连斩竞猜，主公可以进行下注" : "这是单连斩竞猜，主公可以进行下注");
    const std::list<int> stakes = ZR_WorldWarData::getInstance()->getGuessVarList();
    // With fewer than three stakes the labels keep their previous text, and bet refuses to send
    // under the same condition.
    if (stakes.size() >= 3)
    {
        std::list<int>::const_iterator it = stakes.begin();
        zr_worldwar::setText(m_pBuyOne, stakeText(*it++));
        zr_worldwar::setText(m_pBuyTwo, stakeText(*it++));
        zr_worldwar::setText(m_pBuyThree, stakeText(*it));
    }
    ZR_LayerWindow::onResetWnd();
}

void ZR_LayerWorldWarGuessBuy::bet(unsigned int position)
{
    const std::list<int> stakes = ZR_WorldWarData::getInstance()->getGuessVarList();
    // Guarantees that positions 0 to 2 exist, so the std::next below stays inside the list.
    if (stakes.size() < 3)
        return;
    const int stake = *std::next(stakes.begin(), position);
    // A stake equal to the balance is allowed: 5000 passes with 5000 in hand, while with 4999 the
    // message appears and nothing is sent.
    if (stake > ZR_RoleData::getInstance()->getCoin())
    {
        ZR_Message::sharedZR_Message()->showMessage("银两不足");
        return;
    }
    ZR_WorldWarData::getInstance()->cs_alien_guess((unsigned int)stake, m_side);
}

// The positions follow the label order of onResetWnd: left is m_pBuyOne, medium m_pBuyTwo and
// right m_pBuyThree.
void ZR_LayerWorldWarGuessBuy::onLeftClick(CCObject*) { bet(0); }
void ZR_LayerWorldWarGuessBuy::onMediumClick(CCObject*) { bet(1); }
void ZR_LayerWorldWarGuessBuy::onRightClick(CCObject*) { bet(2); }

void ZR_LayerWorldWarGuessBuy::onCloseClick(CCObject*)
{
    popLayer(true);
}

// Names that match no label here, and targets other than this popup, are left to the base class.
bool ZR_LayerWorldWarGuessBuy::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this)
        return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
    using zr_window::bind;
    return bind(name, "m_pTitle", pNode, m_pTitle) || bind(name, "m_pContent", pNode, m_pContent) ||
           bind(name, "m_pBuyThree", pNode, m_pBuyThree) || bind(name, "m_pBuyTwo", pNode, m_pBuyTwo) ||
           bind(name, "m_pBuyOne", pNode, m_pBuyOne) || ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerWorldWarGuessBuy::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onLeftClick", ZR_LayerWorldWarGuessBuy::onLeftClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMediumClick", ZR_LayerWorldWarGuessBuy::onMediumClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onRightClick", ZR_LayerWorldWarGuessBuy::onRightClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerWorldWarGuessBuy::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerWorldWarGuessBuy::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
