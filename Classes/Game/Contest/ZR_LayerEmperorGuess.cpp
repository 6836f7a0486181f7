/*
 * Shows a list of past bets, one table row for each. The popup keeps the bet array and serves as
 * the table's data source, and tableCellAtIndex builds a ZR_NodeEmperorGuess from the array entry
 * when the table asks for it. Each row reads its own layout and then overwrites the labels from
 * the bet. A row made without a bet supplies the cell size, which has to be known before the table
 * is added.
 */
#include "ZR_LayerEmperorGuess.h"

#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Contest/ZR_ContestList.h"
#include "Game/Contest/ZR_EmperorDataManager.h"
#include "Game/CrossServer/ZR_WorldWarUi.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

// ---------------------------------------------------------------------------
// A row

unsigned long long ZR_NodeEmperorGuess::gain(unsigned int money, unsigned char isRight)
{
    // The cast comes before the doubling, so a stake of 3000000000 gives 6000000000 and does not
    // wrap at 32 bits.
    if (isRight == 1)
        return (unsigned long long)money * 2;
    // Integer division drops the odd unit: a lost stake of 5 brings back 2.
    if (isRight == 2)
        return money / 2;
    return 0;
}

ZR_NodeEmperorGuess* ZR_NodeEmperorGuess::create(CCObject* bet)
{
    ZR_NodeEmperorGuess* row = new ZR_NodeEmperorGuess();
    if (row->init(bet))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

ZR_NodeEmperorGuess::ZR_NodeEmperorGuess()
    : m_pResult(nullptr)
    , m_pNodeSize(nullptr)
    , m_pBetInfo(nullptr)
    , m_pBetRole(nullptr)
    , m_pCoin(nullptr)
    , m_pLabelResult(nullptr)
{
}

ZR_NodeEmperorGuess::~ZR_NodeEmperorGuess()
{
    CC_SAFE_RELEASE(m_pResult);
    CC_SAFE_RELEASE(m_pNodeSize);
    CC_SAFE_RELEASE(m_pBetInfo);
    CC_SAFE_RELEASE(m_pBetRole);
    CC_SAFE_RELEASE(m_pCoin);
    CC_SAFE_RELEASE(m_pLabelResult);
}

bool ZR_NodeEmperorGuess::init(CCObject* object)
{
    if (CCNode* root = zr_window::readLayout("ccbfiles/obj_guess_unit.ccbi", this))
        addChild(root);
    // A null or foreign object is not a failure. The row then keeps the layout's texts, which is
    // enough for getNodeSize.
    ZR_EmperorBetInfoData* bet = dynamic_cast<ZR_EmperorBetInfoData*>(object);
    if (!bet)
        return true;
    using zr_worldwar::setText;
    setText(m_pBetInfo, ZR_Format::fill("%s  对阵  %s", {bet->getRoleNameA(), bet->getRoleNameB()}));
    setText(m_pBetRole, bet->getRoleNameBet());
    const std::string coin = ZR_Format::fill("%d 银两", {gain(bet->getBetMoney(), bet->getIsRight())});
    // State 1 is a win, 2 a loss and 3 a match still running, whose amount is blanked because
    // nothing is paid yet. Any other value leaves these three labels as the layout has them,
    // though the match and the backed player are already filled in.
    switch (bet->getIsRight())
    {
    case 1:
        setText(m_pResult, "正确");
        setText(m_pLabelResult, "获得");
        setText(m_pCoin, coin);
        break;
    case 2:
        setText(m_pResult, "错误");
        setText(m_pLabelResult, "返还");
        setText(m_pCoin, coin);
        break;
    case 3:
        setText(m_pResult, "还没结束");
        setText(m_pLabelResult, " ");
        setText(m_pCoin, " ");
        break;
    default:
        break;
    }
    return true;
}

// The size comes from a marker node in the layout, not from the row itself; without that node it
// is zero.
CCSize ZR_NodeEmperorGuess::getNodeSize()
{
    return m_pNodeSize ? m_pNodeSize->getContentSize() : CCSizeZero;
}

bool ZR_NodeEmperorGuess::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    return bind(name, "m_pResult", pNode, m_pResult) || bind(name, "m_pNodeSize", pNode, m_pNodeSize) ||
           bind(name, "m_pBetInfo", pNode, m_pBetInfo) || bind(name, "m_pBetRole", pNode, m_pBetRole) ||
           bind(name, "m_pCoin", pNode, m_pCoin) || bind(name, "m_pLabelResult", pNode, m_pLabelResult);
}

SEL_MenuHandler ZR_NodeEmperorGuess::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_NodeEmperorGuess::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

// ---------------------------------------------------------------------------
// The popup

ZR_LayerEmperorGuess* ZR_LayerEmperorGuess::create(CCArray* bets)
{
    ZR_LayerEmperorGuess* popup = new ZR_LayerEmperorGuess();
    if (popup->init(bets))
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

ZR_LayerEmperorGuess::ZR_LayerEmperorGuess() : m_pBets(nullptr), m_pNode(nullptr), m_pTable(nullptr) {}

ZR_LayerEmperorGuess::~ZR_LayerEmperorGuess()
{
    // Null when init failed before taking the array. Emptying it affects the very array passed to
    // create, since init retains that object and makes no copy.
    if (m_pBets)
    {
        m_pBets->removeAllObjects();
        m_pBets->release();
    }
    CC_SAFE_RELEASE(m_pNode);
}

bool ZR_LayerEmperorGuess::init(CCArray* bets)
{
    if (!CCLayer::init())
        return false;
    // Either branch leaves this popup with one reference: a new array starts with its own, a
    // passed one is retained. The single release in the destructor balances both.
    m_pBets = bets ? bets : new CCArray();
    if (bets)
        bets->retain();
    if (CCNode* root = zr_window::readLayout("ccbfiles/gui_guess_answer.ccbi", this))
        addChild(root);
    // This row only lends its size and is never added to a parent, so the autorelease pool
    // disposes of it.
    if (ZR_NodeEmperorGuess* measure = ZR_NodeEmperorGuess::create(nullptr))
        m_cellSize = measure->getNodeSize();
    // Comes last because the table depends on this object for its row count and cell size, and
    // m_pNode is bound by the layout.
    m_pTable = zr_contest::addList(this, this, m_pNode, false);
    return true;
}

unsigned int ZR_LayerEmperorGuess::numberOfCellsInTableView(CCTableView*)
{
    return m_pBets ? m_pBets->count() : 0;
}

// Builds a new row on each request. An index past the end passes a null row on to cellWithRow.
CCTableViewCell* ZR_LayerEmperorGuess::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    ZR_NodeEmperorGuess* row =
        m_pBets && idx < m_pBets->count() ? ZR_NodeEmperorGuess::create(m_pBets->objectAtIndex(idx)) : nullptr;
    return zr_contest::cellWithRow(table, row, m_cellSize);
}

void ZR_LayerEmperorGuess::onCloseClick(CCObject*)
{
    popLayer(false);
}

bool ZR_LayerEmperorGuess::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "m_pNode", pNode, m_pNode) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerEmperorGuess::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerEmperorGuess::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerEmperorGuess::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
