/*
 * Builds a table of game servers, two to a row, with an optional group of recent servers above the
 * full list. init reads the cell layout for its size, then the window layout for the container,
 * and works out the row counts that tableCellAtIndex later uses to turn a row index into servers.
 * Counts and records come from the shared ZR_ServerList, which must be filled before this window
 * is created. A chosen server ends in pickServer, which hands the id to the window below and
 * closes this one.
 */
#include "ZR_SceneServerList.h"

#include <cstring>

#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_TableView.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "actions/CCActionInstant.h"
#include "label_nodes/CCLabelTTF.h"
#include "platform/CCCommon.h"
#include "support/CCPointExtension.h"

#include "ZR_TextMgr.h"
#include "Game/Login/ZR_LayerFirstLogin.h"
#include "Game/Login/ZR_LoginScreenSupport.h"
#include "Game/Login/ZR_NodeServerInfo.h"
#include "Game/Login/ZR_ServerList.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kCellLayout = "ccbfiles/obj_gameserver.ccbi";
const char* const kLayout = "ccbfiles/gui_login_choosegs.ccbi";

}  // namespace

ZR_SceneServerList::ZR_SceneServerList()
    : m_cellSize(CCSizeZero)
    , m_pContainer(nullptr)
    , m_nRows(0)
    , m_nRecentRows(0)
    , m_nAllRows(0)
    , m_fTemplateWidth(0.0f)
    , m_pTable(nullptr)
    , m_bPicked(false)
{
}

ZR_SceneServerList::~ZR_SceneServerList()
{
    // The table is a child and is let go only after this destructor body, so its pointers back to
    // this object are cleared first.
    if (m_pTable) {
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
    }
    CC_SAFE_RELEASE(m_pContainer);
}

ZR_SceneServerList* ZR_SceneServerList::create()
{
    ZR_SceneServerList* chooser = new ZR_SceneServerList();
    if (chooser->init()) {
        chooser->autorelease();
        return chooser;
    }
    delete chooser;
    return nullptr;
}

bool ZR_SceneServerList::init()
{
    if (!CCLayer::init())
        return false;

    // The cell layout is read once for the size of one server cell.
    if (!zr_window::readLayout(kCellLayout, this))
        return false;
    // Saved now because m_cellSize is turned into the size of a full row further down, while
    // addHalf still needs the width of one cell.
    m_fTemplateWidth = m_cellSize.width;
    float cellHeight = m_cellSize.height;

    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    if (!m_pContainer) {
        CCLog("zr_log_ ZR_SceneServerList: the layout '%s' has no ServerList", kLayout);
        return false;
    }

    ZR_ServerList* list = ZR_ServerList::getInstance();
    int servers = list->getServerListCount();
    int recent = list->getLatestServerIDsCount();
    // Rounded up, so an odd last server gets its own row: 5 servers take 3 rows. With 3 recent
    // ones the total is 1 + 2 + 1 + 3 = 7 rows, without any it is 1 + 3 = 4.
    m_nAllRows = (servers + 1) / 2;
    if (recent == 0) {
        m_nRecentRows = 0;
        m_nRows = m_nAllRows + 1;
    } else {
        m_nRecentRows = (recent + 1) / 2;
        m_nRows = 1 + m_nRecentRows + 1 + m_nAllRows;
    }

    // Row size and row counts have to be final before the table is made, since it asks this object
    // for both.
    m_cellSize = CCSize(m_pContainer->getContentSize().width, cellHeight);
    m_pTable = zr_window::makeTable(this, this, m_pContainer->getContentSize(), m_pContainer);
    if (!m_pTable)
        return false;
    m_pTable->reloadData();
    m_pTable->setSwaller(false);
    m_pTable->setTouchEnabled(true);
    return true;
}

bool ZR_SceneServerList::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // Unlike the login form, this window does not pass unknown names to the base class.
    if (pTarget != this || !pMemberVariableName || !pNode)
        return false;
    if (std::strcmp(pMemberVariableName, "CellSize") == 0) {
        m_cellSize = pNode->getContentSize();
        return true;
    }
    if (std::strcmp(pMemberVariableName, "ServerList") == 0)
        return zr_login::bindMember(m_pContainer, pNode);
    return false;
}

SEL_MenuHandler ZR_SceneServerList::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_SceneServerList::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_SceneServerList::scrollViewDidScroll(CCScrollView*) {}

void ZR_SceneServerList::scrollViewDidZoom(CCScrollView*) {}

// A row can hold two servers, so a touch on the row does not tell which was meant; the choice
// arrives through pickServer.
void ZR_SceneServerList::tableCellTouched(CCTableView*, CCTableViewCell*) {}

CCSize ZR_SceneServerList::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_SceneServerList::numberOfCellsInTableView(CCTableView*)
{
    return (unsigned int)m_nRows;
}

void ZR_SceneServerList::fillHeader(CCTableViewCell* row, const char* textKey)
{
    // The label is as large as the row, so its centred text sits in the middle while the label
    // itself starts at the row's origin.
    CCLabelTTF* label = CCLabelTTF::create(zr_login::text(textKey), zr_login::text("10000056"), 14.0f, m_cellSize,
                                           kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter);
    if (!label)
        return;
    label->setColor(ccc3(255, 255, 0));
    label->setAnchorPoint(CCPointZero);
    label->setPosition(CCPointZero);
    row->addChild(label);
}

void ZR_SceneServerList::addHalf(CCTableViewCell* row, ServerList* record, bool left)
{
    // Without a record this half of the row stays empty.
    if (!record)
        return;
    ZR_NodeServerInfo* cell =
        ZR_NodeServerInfo::create(zr_login::zoneText(record->id), record->name, record->status, record->id);
    if (!cell)
        return;
    float half = m_fTemplateWidth / 2;
    // The two cells sit against the row's outer edges: with a cell width of 400 and a row width of
    // 900 they are placed at x 200 and 700.
    cell->setPosition(ccp(left ? half : m_cellSize.width - half, m_cellSize.height / 2));
    row->addChild(cell);
}

CCTableViewCell* ZR_SceneServerList::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* row = table ? table->dequeueCell() : nullptr;
    if (row) {
        // A reused row may have been a header or another pair, so its old content has to go before
        // it is filled.
        row->removeAllChildrenWithCleanup(true);
    } else {
        row = new CCTableViewCell();
        row->autorelease();
    }

    ZR_ServerList* list = ZR_ServerList::getInstance();
    int servers = list->getServerListCount();
    int recent = list->getLatestServerIDsCount();
    int i = (int)idx;
    bool recentPair = false;
    // Stays -1 for a header row, which returns before the pair is filled.
    int pair = -1;
    if (m_nRecentRows == 0) {
        if (i == 0)
            fillHeader(row, "10000011");
        else
            pair = i - 1;
    } else if (i == 0) {
        fillHeader(row, "10000012");
    } else if (i <= m_nRecentRows) {
        recentPair = true;
        pair = i - 1;
    } else if (i == m_nRecentRows + 1) {
        fillHeader(row, "10000011");
    } else {
        // Skips both headers and the recent rows. With 2 recent rows, index 5 gives pair 1, which
        // is servers 2 and 3.
        pair = i - m_nRecentRows - 2;
    }
    if (pair < 0)
        return row;

    for (int k = 0; k < 2; ++k) {
        // With 5 servers, pair 2 covers positions 4 and 5; 5 is out of range, so only the left
        // half is filled.
        int position = 2 * pair + k;
        if (recentPair) {
            if (position < recent)
                addHalf(row, list->getServerListByID(list->getLatestServerIDByIndex(position)), k == 0);
        } else if (position < servers) {
            addHalf(row, list->getServerListByIndex(position), k == 0);
        }
    }
    return row;
}

void ZR_SceneServerList::pickServer(int serverId)
{
    // The window stays up until the action below runs, so a second tap in between must not replace
    // the server or pop twice.
    if (m_bPicked)
        return;
    m_bPicked = true;
    // Only a first login window takes a server; any other opener gets none.
    if (ZR_LayerFirstLogin* first = dynamic_cast<ZR_LayerFirstLogin*>(getLogicParent()))
        first->setServerID(serverId);
    // Closing through an action lets the caller, which may be a cell of this window, return before
    // the window is removed.
    runAction(CCCallFunc::create(this, callfunc_selector(ZR_SceneServerList::popLayer1)));
}
