/*
 * Lists the fights of one stage in a popup. init picks the layout by type and creates an empty
 * table; the rows arrive later through onResetData, which keeps the array and reloads. In type 0,
 * pulling the list past either end makes scrollViewDidScroll request another page, with the start
 * worked out by nextPageStart or previousPageStart. In the other types a tap on a row opens a
 * ZR_LayerOnesReplay for its match. The popup retains the screen set as its owner and tells it
 * when it goes.
 */
#include "ZR_LayerOnesReport.h"

#include "ZR_Format.h"
#include "cocoa/CCArray.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/CrossServer/ZR_LayerOnesFight.h"
#include "Game/CrossServer/ZR_LayerOnesReplay.h"
#include "Game/CrossServer/ZR_NodeOnesRpUnit.h"
#include "Game/CrossServer/ZR_OnesData.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The number of fights in a full page, and the step back to the page before.
const int kPage = 64;
const int kLastPageStart = 448;

// Labels missing from the layout are null and are passed over.
void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

}  // namespace

ZR_NodeOnesEight* ZR_NodeOnesEight::create(ZR_OnesRec* match)
{
    ZR_NodeOnesEight* row = new ZR_NodeOnesEight();
    if (row->init(match))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

ZR_NodeOnesEight::ZR_NodeOnesEight()
    : cellSize(nullptr)
    , m_pRoleOne(nullptr)
    , m_pOnePower(nullptr)
    , m_pOneScore(nullptr)
    , m_pRoleTwo(nullptr)
    , m_pTwoPower(nullptr)
    , m_pTwoScore(nullptr)
{
}

ZR_NodeOnesEight::~ZR_NodeOnesEight()
{
    CC_SAFE_RELEASE(cellSize);
    CC_SAFE_RELEASE(m_pRoleOne);
    CC_SAFE_RELEASE(m_pOnePower);
    CC_SAFE_RELEASE(m_pOneScore);
    CC_SAFE_RELEASE(m_pRoleTwo);
    CC_SAFE_RELEASE(m_pTwoPower);
    CC_SAFE_RELEASE(m_pTwoScore);
}

bool ZR_NodeOnesEight::init(ZR_OnesRec* match)
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout("ccbfiles/obj_king_rp_unit7.ccbi", this))
        addChild(root);
    // A null match still gives a valid row, with whatever text the layout itself holds.
    if (!match)
        return true;
    // Fills one side of the row. Role id 0 marks a place with no player: it gets dashes, and the
    // server list isn't consulted.
    auto fill = [](ZR_OnesRole* role, CCLabelTTF* name, CCLabelTTF* power, CCLabelTTF* score) {
        if (role->getRoleID() == 0)
        {
            setText(name, "--");
            setText(power, "--");
            setText(score, "--");
            return;
        }
        ServerList* server = ZR_ServerList::getInstance()->getServerListByID(role->getServerID());
        // The server's name follows in brackets when the server is known, as in "name[server]";
        // otherwise the player's name stands alone.
        setText(name, server ? ZR_Format::fill("%s[%s]", {role->getName(), server->name}) : std::string(role->getName()));
        setText(power, ZR_Format::fill("战力值：%llu", {role->getFightPower()}));
        setText(score, ZR_Format::fill("%d", {(int)role->getWinCount()}));
    };
    fill(match->getAtk(), m_pRoleOne, m_pOnePower, m_pOneScore);
    fill(match->getDef(), m_pRoleTwo, m_pTwoPower, m_pTwoScore);
    return true;
}

bool ZR_NodeOnesEight::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    return bind(name, "cellSize", pNode, cellSize) || bind(name, "m_pRoleOne", pNode, m_pRoleOne) ||
           bind(name, "m_pOnePower", pNode, m_pOnePower) || bind(name, "m_pOneScore", pNode, m_pOneScore) ||
           bind(name, "m_pRoleTwo", pNode, m_pRoleTwo) || bind(name, "m_pTwoPower", pNode, m_pTwoPower) ||
           bind(name, "m_pTwoScore", pNode, m_pTwoScore) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

ZR_LayerOnesReport* ZR_LayerOnesReport::create(int type)
{
    ZR_LayerOnesReport* popup = new ZR_LayerOnesReport();
    if (popup->init(type))
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

ZR_LayerOnesReport::ZR_LayerOnesReport()
    : m_nRows(0)
    , m_pRecords(nullptr)
    , m_pNode(nullptr)
    , m_pTable(nullptr)
    , m_type(0)
    , m_nPos(0)
    , m_pOwner(nullptr)
{
}

ZR_LayerOnesReport::~ZR_LayerOnesReport()
{
    // However the popup goes, the bracket screen stops holding it.
    if (m_pOwner)
    {
        // The owner is told while this popup still holds a reference to it; after the release it
        // might no longer exist.
        m_pOwner->forgetReport(this);
        m_pOwner->release();
    }
    CC_SAFE_RELEASE(m_pRecords);
    CC_SAFE_RELEASE(m_pNode);
}

namespace {

// Stretches the list to the screen's height and grows the panel around it by as
// much: the pieces above the list stay above it, those below stay below.
void fitToScreen(CCNode* list)
{
    // The edges are measured before the resize, because the pieces are sorted by where the list
    // used to end. With position 100, anchor 0.5 and height 200 the bottom is 0 and the top 200;
    // if the list becomes 260 high, grown is 60.
    const float bottom = list->getPositionY() - list->getAnchorPoint().y * list->getContentSize().height;
    const float top = bottom + list->getContentSize().height;
    DeviceHelper::convertScollerViewSuitable(list);
    const float grown = list->getContentSize().height - (top - bottom);
    CCScale9Sprite* panel = dynamic_cast<CCScale9Sprite*>(list->getParent());
    // Without a scalable panel as parent, or without growth, the other pieces keep their places;
    // the list keeps the size it has been given.
    if (!panel || grown <= 0)
        return;
    const CCSize size = panel->getContentSize();
    panel->setPreferredSize(CCSize(size.width, size.height + grown));
    CCArray* pieces = panel->getChildren();
    for (unsigned int i = 0; pieces && i < pieces->count(); ++i)
    {
        CCNode* piece = static_cast<CCNode*>(pieces->objectAtIndex(i));
        // Children are placed from the panel's lower left corner, so the room gained appears at
        // the top. For a list anchored at its middle, moving up by half the growth offsets the
        // half that would otherwise extend downwards.
        if (piece == list)
            piece->setPositionY(piece->getPositionY() + grown / 2);
        else if (piece->getPositionY() >= top)
            piece->setPositionY(piece->getPositionY() + grown);
    }
}

}  // namespace

void ZR_LayerOnesReport::setOwner(ZR_LayerOnesFight* owner)
{
    // Retaining first matters when the same owner is set again: releasing first could destroy it.
    // The same order is kept in onResetData.
    CC_SAFE_RETAIN(owner);
    CC_SAFE_RELEASE(m_pOwner);
    m_pOwner = owner;
}

bool ZR_LayerOnesReport::init(int type)
{
    // Types other than 0, 1 and 2 are refused, which makes create return null.
    if (!CCLayer::init() || type < 0 || type > 2)
        return false;
    m_type = (unsigned char)type;
    if (CCNode* root = zr_window::readLayout(type == 0 ? "ccbfiles/gui_kingsever_rp.ccbi"
                                                       : "ccbfiles/gui_kingsever_rp1.ccbi",
                                             this))
        addChild(root);
    // The stretch has to come before the table is created, since the table copies the node's size
    // only once.
    if (m_pNode)
        fitToScreen(m_pNode);
    // The same kind of row is measured for every type, so ZR_NodeOnesEight rows are spaced by this
    // size too.
    if (ZR_NodeOnesRpUnit* measure = ZR_NodeOnesRpUnit::create(nullptr))
        m_rowSize = measure->getUnitSize();
    if (m_pNode)
    {
        m_pTable = CCTableView::create(this, m_pNode->getContentSize());
        if (m_pTable)
        {
            m_pTable->setSwaller(false);
            m_pTable->setDirection(kCCScrollViewDirectionVertical);
            m_pTable->setDelegate(this);
            m_pTable->setVerticalFillOrder(kCCTableViewFillTopDown);
            m_pNode->addChild(m_pTable);
            m_pTable->setTouchEnabled(true);
        }
    }
    return true;
}

// Replaces the rows with a new array, or empties the list when given null. The page start isn't
// touched, so it has to be kept in step through setPos, or the next pull is reckoned from the old
// page.
void ZR_LayerOnesReport::onResetData(CCArray* records)
{
    CC_SAFE_RETAIN(records);
    CC_SAFE_RELEASE(m_pRecords);
    m_pRecords = records;
    // The count is updated before the reload, because the table asks for it during the reload.
    m_nRows = records ? records->count() : 0;
    if (m_pTable)
        m_pTable->reloadData();
}

CCTableViewCell* ZR_LayerOnesReport::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table->dequeueCell();
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    // An index past the end gives a null record, which the rows below receive as such.
    CCObject* record = m_pRecords && idx < m_pRecords->count() ? m_pRecords->objectAtIndex(idx) : nullptr;
    const CCPoint middle(m_rowSize.width / 2, m_rowSize.height / 2);
    if (m_type == 0)
    {
        if (ZR_NodeOnesRpUnit* row = ZR_NodeOnesRpUnit::create(record))
        {
            row->setPosition(middle);
            row->setIsPre(true);
            cell->addChild(row);
        }
    }
    else if (ZR_NodeOnesEight* row = ZR_NodeOnesEight::create(dynamic_cast<ZR_OnesRec*>(record)))
    {
        row->setPosition(middle);
        cell->addChild(row, 0, 1);
    }
    return cell;
}

void ZR_LayerOnesReport::tableCellTouched(CCTableView*, CCTableViewCell* cell)
{
    // Type 0 has no list of games to open. The index is checked against the current array, as the
    // cell may have been made for an earlier one.
    if (m_type == 0 || !cell || !m_pRecords || cell->getIdx() >= m_pRecords->count())
        return;
    ZR_OnesRec* match = dynamic_cast<ZR_OnesRec*>(m_pRecords->objectAtIndex(cell->getIdx()));
    if (!match)
        return;
    if (ZR_LayerOnesReplay* list = ZR_LayerOnesReplay::create(0, match))
        pushLayer(list, true);
}

// Counts the matches on the page and not its rows, because the array can also hold other records.
// A page starting at 64 with 64 matches and 3 other records gives 128; with 40 matches it gives
// -1, since a page that isn't full is taken as the last.
int ZR_LayerOnesReport::nextPageStart() const
{
    if (m_type != 0 || m_nPos > kLastPageStart)
        return -1;
    int fights = 0;
    for (unsigned int i = 0; m_pRecords && i < m_pRecords->count(); ++i)
        if (dynamic_cast<ZR_OnesRec*>(m_pRecords->objectAtIndex(i)))
            ++fights;
    if (fights < kPage)
        return -1;
    return m_nPos + fights;
}

// Steps back one page and stops at the beginning: 128 gives 64, 40 gives 0, and a start of 0 gives
// -1.
int ZR_LayerOnesReport::previousPageStart() const
{
    if (m_type != 0 || m_nPos <= 0)
        return -1;
    return m_nPos - kPage < 0 ? 0 : m_nPos - kPage;
}

// Turns a pull past either end into a page request. It waits until the finger no longer drags, so
// a pull that is taken back in time asks for nothing.
void ZR_LayerOnesReport::scrollViewDidScroll(CCScrollView* view)
{
    if (m_type != 0 || !view || view->isTouchMoved() || !view->getContainer())
        return;
    const float h = m_rowSize.height;
    // The container's y is 0 when the last row rests on the lower edge of the view, and H - n * h
    // when the first row touches the upper edge.
    const float y = view->getContainer()->getPositionY();
    const float H = view->getViewSize().height;
    const float n = (float)m_nRows;
    // More than half a row beyond the end asks for the next page. With rows 100 high, a view of
    // 500 and 10 rows, that is y above 50, while the other branch needs y below -550, half a row
    // past the resting place at -500.
    if (y > h / 2)
    {
        const int start = nextPageStart();
        if (start < 0)
            return;
        ZR_Message::sharedZR_Message()->showMessage("", 15);
        ZR_OnesData::getInstance()->cs_cross_history(m_type, (unsigned short)start);
        // The scroll view's bounce would otherwise go on calling this method while still past the
        // threshold and send the request again. Stopping the bounce also stops its return, so the
        // container is put at its resting place by hand.
        view->getContainer()->stopAllActions();
        view->unscheduleAllSelectors();
        view->getContainer()->setPosition(CCPoint(0, 0));
    }
    else if (y < H - (n + 0.5f) * h)
    {
        const int start = previousPageStart();
        if (start < 0)
            return;
        ZR_Message::sharedZR_Message()->showMessage("", 15);
        ZR_OnesData::getInstance()->cs_cross_history(m_type, (unsigned short)start);
        view->getContainer()->stopAllActions();
        view->unscheduleAllSelectors();
        view->getContainer()->setPosition(CCPoint(0, H - n * h));
    }
}

void ZR_LayerOnesReport::onCloseClick(CCObject*)
{
    // The owner is told before the layer is popped, while this popup is still the one on show.
    if (m_pOwner)
        m_pOwner->removeReport();
    popLayer(false);
}

bool ZR_LayerOnesReport::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // m_pNode is the one name taken here; unlike in the rows, the base class isn't asked about
    // others.
    return zr_window::bind(name, "m_pNode", pNode, m_pNode);
}

SEL_MenuHandler ZR_LayerOnesReport::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerOnesReport::onCloseClick);
    return nullptr;
}
