/*
 * Shows the games of one match in a popup table, one row per game with its running score and a
 * button that asks for the replay. ZR_LayerOnesReplay::init reads the layout, and during that read
 * the named nodes are handed over through onAssignCCBMemberVariable, so the table can only be
 * built afterwards. The table then calls back into tableCellAtIndex, which builds a fresh
 * ZR_NodeOnesRplayUnit for each visible game and gives it the replay id. A tap on the row's button
 * stores both names in ZR_OnesData and sends the request with that id.
 */
#include "ZR_LayerOnesReplay.h"

#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/CrossServer/ZR_OnesData.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// A label the layout didn't supply stays null and is skipped, so callers need no check of their
// own.
void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

// An id that isn't in the server list gives an empty string, which leaves the row's server label
// blank.
std::string serverName(unsigned short id)
{
    ServerList* server = ZR_ServerList::getInstance()->getServerListByID(id);
    return server ? server->name : "";
}

}  // namespace

ZR_NodeOnesRplayUnit* ZR_NodeOnesRplayUnit::create()
{
    ZR_NodeOnesRplayUnit* row = new ZR_NodeOnesRplayUnit();
    if (row->init())
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

ZR_NodeOnesRplayUnit::ZR_NodeOnesRplayUnit()
    : m_pRoleAtkName(nullptr)
    , m_pAtkServer(nullptr)
    , m_pAtkNum(nullptr)
    , m_pRoleDefName(nullptr)
    , m_pDefServer(nullptr)
    , m_pDefNum(nullptr)
    , cellSize(nullptr)
    , m_RplayID(0)
{
}

// Gives back one reference per bound node, so whatever fills these members must have retained the
// node first. Members the layout didn't bind are still null and are skipped by the macro.
ZR_NodeOnesRplayUnit::~ZR_NodeOnesRplayUnit()
{
    CC_SAFE_RELEASE(m_pRoleAtkName);
    CC_SAFE_RELEASE(m_pAtkServer);
    CC_SAFE_RELEASE(m_pAtkNum);
    CC_SAFE_RELEASE(m_pRoleDefName);
    CC_SAFE_RELEASE(m_pDefServer);
    CC_SAFE_RELEASE(m_pDefNum);
    CC_SAFE_RELEASE(cellSize);
}

// A layout that can't be read doesn't fail the row: the members stay null, the setters do nothing
// and getUnitSize gives zero.
bool ZR_NodeOnesRplayUnit::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout("ccbfiles/obj_king_rp_unit8.ccbi", this))
        addChild(root);
    return true;
}

CCSize ZR_NodeOnesRplayUnit::getUnitSize()
{
    return cellSize ? cellSize->getContentSize() : CCSizeZero;
}

// Null becomes an empty string in these four setters, because building a std::string from a null
// pointer is undefined.
void ZR_NodeOnesRplayUnit::setAtkName(const char* text) { setText(m_pRoleAtkName, text ? text : ""); }
void ZR_NodeOnesRplayUnit::setDefName(const char* text) { setText(m_pRoleDefName, text ? text : ""); }
void ZR_NodeOnesRplayUnit::setAtkServerName(const char* text) { setText(m_pAtkServer, text ? text : ""); }
void ZR_NodeOnesRplayUnit::setDefServerName(const char* text) { setText(m_pDefServer, text ? text : ""); }
void ZR_NodeOnesRplayUnit::setAtkWinCount(int count) { setText(m_pAtkNum, ZR_Format::fill("%d", {count})); }
void ZR_NodeOnesRplayUnit::setDefWinCount(int count) { setText(m_pDefNum, ZR_Format::fill("%d", {count})); }

void ZR_NodeOnesRplayUnit::onClickReport(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage("", 15);
    ZR_OnesData* ones = ZR_OnesData::getInstance();
    // The names are read back from the labels, so they follow this row's order of attacker and
    // defender, which is swapped in odd games. They are stored before the request goes out.
    ones->setAtkName(m_pRoleAtkName ? m_pRoleAtkName->getString() : "");
    ones->setDefName(m_pRoleDefName ? m_pRoleDefName->getString() : "");
    ones->cs_cross_replay(m_RplayID, 0);
}

bool ZR_NodeOnesRplayUnit::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    // The chain stops at the first bind that accepts the name, and the base class is asked last,
    // for names that none of these members take.
    return bind(name, "m_pRoleAtkName", pNode, m_pRoleAtkName) || bind(name, "m_pAtkServer", pNode, m_pAtkServer) ||
           bind(name, "m_pAtkNum", pNode, m_pAtkNum) || bind(name, "m_pRoleDefName", pNode, m_pRoleDefName) ||
           bind(name, "m_pDefServer", pNode, m_pDefServer) || bind(name, "m_pDefNum", pNode, m_pDefNum) ||
           bind(name, "cellSize", pNode, cellSize) || ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_NodeOnesRplayUnit::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_NodeOnesRplayUnit::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The layout knows the button as "onRelayClick", so that string has to match the layout file
    // and not the method's name. The macro returns the handler on a match; other names fall
    // through to null.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRelayClick", ZR_NodeOnesRplayUnit::onClickReport);
    return nullptr;
}

ZR_LayerOnesReplay* ZR_LayerOnesReplay::create(int unused, ZR_OnesRec* match)
{
    ZR_LayerOnesReplay* popup = new ZR_LayerOnesReplay();
    if (popup->init(unused, match))
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

ZR_LayerOnesReplay::ZR_LayerOnesReplay()
    : m_pRoleOneName(nullptr)
    , m_pRoleOneScore(nullptr)
    , m_pRoleTwoName(nullptr)
    , m_pRoleTwoScore(nullptr)
    , m_pNodeSize(nullptr)
    , m_pMatch(nullptr)
    , m_nRows(0)
    , m_pTable(nullptr)
{
}

ZR_LayerOnesReplay::~ZR_LayerOnesReplay()
{
    CC_SAFE_RELEASE(m_pRoleOneName);
    CC_SAFE_RELEASE(m_pRoleOneScore);
    CC_SAFE_RELEASE(m_pRoleTwoName);
    CC_SAFE_RELEASE(m_pRoleTwoScore);
    CC_SAFE_RELEASE(m_pNodeSize);
    CC_SAFE_RELEASE(m_pMatch);
}

bool ZR_LayerOnesReplay::init(int, ZR_OnesRec* match)
{
    // A null match is refused before anything is retained, so create can delete the half-built
    // popup without an unbalanced release.
    if (!CCLayer::init() || !match)
        return false;
    // The popup reads the match again whenever a cell is built, so it holds its own reference
    // until the destructor.
    match->retain();
    m_pMatch = match;
    if (CCNode* root = zr_window::readLayout("ccbfiles/gui_kingsever_rp2.ccbi", this))
        addChild(root);
    // This row is never shown. It is made to learn the cell size and goes away with the
    // autorelease pool.
    if (ZR_NodeOnesRplayUnit* measure = ZR_NodeOnesRplayUnit::create())
        m_rowSize = measure->getUnitSize();
    // The row count is taken once, here. The table asks this object for count and cell size, so
    // both are set before the table is created.
    m_nRows = match->getReplayList()->count();
    if (m_pNodeSize)
    {
        m_pTable = CCTableView::create(this, m_pNodeSize->getContentSize());
        if (m_pTable)
        {
            // The rows' replay buttons take their taps.
            m_pTable->setSwaller(false);
            m_pTable->setDirection(kCCScrollViewDirectionVertical);
            m_pTable->setDelegate(this);
            m_pTable->setVerticalFillOrder(kCCTableViewFillTopDown);
            m_pNodeSize->addChild(m_pTable);
            m_pTable->setTouchEnabled(true);
            m_pTable->reloadData();
        }
    }
    setText(m_pRoleOneName, match->getAtk()->getName());
    setText(m_pRoleTwoName, match->getDef()->getName());
    // The totals in the heading come from the roles' own win counts and are not added up from the
    // list of games.
    setText(m_pRoleOneScore, ZR_Format::fill("%d", {(int)match->getAtk()->getWinCount()}));
    setText(m_pRoleTwoScore, ZR_Format::fill("%d", {(int)match->getDef()->getWinCount()}));
    return true;
}

// Builds the cell for game idx. The score is recounted from the first game each time, so cells can
// be asked for in any order as the table scrolls.
CCTableViewCell* ZR_LayerOnesReplay::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table->dequeueCell();
    // A recycled cell still holds the row of another game, which would stay visible under the new
    // one.
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    CCArray* games = m_pMatch->getReplayList();
    // The list is read live while m_nRows is fixed at init, so a list that has become shorter
    // gives an empty cell here instead of a read past its end.
    if (idx >= games->count())
        return cell;
    ZR_NodeOnesRplayUnit* row = ZR_NodeOnesRplayUnit::create();
    if (!row)
        return cell;
    cell->addChild(row);
    row->setPosition(CCPoint(m_rowSize.width / 2, m_rowSize.height / 2));
    // Counts wins up to and including game idx, seen from the match's attacker; a result other
    // than 1 goes to the defender. With results 1, 0, 1 the row for idx 2 gets atkWins 2 and
    // defWins 1.
    int atkWins = 0, defWins = 0;
    for (unsigned int i = 0; i <= idx; ++i)
    {
        if (static_cast<ZR_OnesReplayUint*>(games->objectAtIndex(i))->getIsAtkWin() == 1)
            ++atkWins;
        else
            ++defWins;
    }
    ZR_OnesRole* atk = m_pMatch->getAtk();
    ZR_OnesRole* def = m_pMatch->getDef();
    // The match's attacker attacks in even games, its defender in odd ones.
    const bool even = idx % 2 == 0;
    // Names, servers and scores have to swap together. With results 1, 1 the row for idx 1 puts
    // the match's defender first with 0 wins and the match's attacker second with 2.
    ZR_OnesRole* first = even ? atk : def;
    ZR_OnesRole* second = even ? def : atk;
    row->setAtkName(first->getName());
    row->setAtkServerName(serverName(first->getServerID()).c_str());
    row->setAtkWinCount(even ? atkWins : defWins);
    row->setDefName(second->getName());
    row->setDefServerName(serverName(second->getServerID()).c_str());
    row->setDefWinCount(even ? defWins : atkWins);
    row->setRplayID(static_cast<ZR_OnesReplayUint*>(games->objectAtIndex(idx))->getRelayID());
    return cell;
}

void ZR_LayerOnesReplay::onCloseClick(CCObject*)
{
    popLayer(true);
}

bool ZR_LayerOnesReplay::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    return bind(name, "m_pRoleOneName", pNode, m_pRoleOneName) ||
           bind(name, "m_pRoleOneScore", pNode, m_pRoleOneScore) ||
           bind(name, "m_pRoleTwoName", pNode, m_pRoleTwoName) ||
           bind(name, "m_pRoleTwoScore", pNode, m_pRoleTwoScore) || bind(name, "m_pNodeSize", pNode, m_pNodeSize) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerOnesReplay::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerOnesReplay::onCloseClick);
    return nullptr;
}

// This popup resolves no control events itself; its close button is a menu item and the replay
// buttons are resolved by the rows.
SEL_CCControlHandler ZR_LayerOnesReplay::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
