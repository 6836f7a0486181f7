/*
 * Shows a ranking of guilds as a table under a header with the player's own guild. The window
 * keeps the array it is given, measures one row layout for the cell size and then lets the table
 * ask for cells as it scrolls. Each cell gets a newly built row, filled from one record. The
 * header is filled once from the guild data manager and the server list. Size and count must be
 * known before the table is first loaded.
 */
#include "ZR_LayerGuidRankList.h"

#include "CCBReader/CCNodeLoaderLibrary.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "ZR_Format.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "support/CCPointExtension.h"

#include "Game/Guild/ZR_FamilyFight_Ranker.h"
#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_TableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalitionlist_01.ccbi";
// Read once with a throwaway owner for the cell size, then again for each row that is built.
const char* const kRowLayout = "ccbfiles/obj_coalition_unit_05.ccbi";

// The layout may lack a label, so a null one is skipped.
void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

// "名字(3区)" of a listed server; false when the server is not listed.
bool serverText(int id, std::string* text)
{
    // The output is written only when the server is found, so callers must check the result before
    // using it.
    ServerList* server = ZR_ServerList::getInstance()->getServerListByID(id);
    if (!server)
        return false;
    *text = ZR_Format::fill("%s(%d区)", {server->name, server->id});
    return true;
}

// Takes the cell size from the row layout's `nodeSize`.
class CellSizeOwner : public CCObject, public CCBMemberVariableAssigner
{
public:
    // Binding holds a reference that the destructor gives back, so the node outlives the layout
    // tree while the owner lives.
    CCNode* nodeSize = nullptr;
    ~CellSizeOwner() { CC_SAFE_RELEASE(nodeSize); }
    bool onAssignCCBMemberVariable(CCObject* target, const char* name, CCNode* node) override
    {
        // Other names are refused here, since the size is all that is wanted from this reading.
        return target == this && zr_window::bind(name, "nodeSize", node, nodeSize);
    }
};

}  // namespace

// ---------------------------------------------------------------------------

ZR_NodeGuildAllZoneRankUnit::ZR_NodeGuildAllZoneRankUnit()
    : TeamName(nullptr), TeamLv(nullptr), TeamRank(nullptr), TeamBossName(nullptr), TeamServer(nullptr)
{
}

// Gives back the reference held on each bound label.
ZR_NodeGuildAllZoneRankUnit::~ZR_NodeGuildAllZoneRankUnit()
{
    CC_SAFE_RELEASE(TeamName);
    CC_SAFE_RELEASE(TeamLv);
    CC_SAFE_RELEASE(TeamRank);
    CC_SAFE_RELEASE(TeamBossName);
    CC_SAFE_RELEASE(TeamServer);
}

// Null for a null record as well, which lets the table pass on the result of a failed cast
// unchecked.
ZR_NodeGuildAllZoneRankUnit* ZR_NodeGuildAllZoneRankUnit::create(ZR_FamilyFight_Ranker* record)
{
    ZR_NodeGuildAllZoneRankUnit* row = new ZR_NodeGuildAllZoneRankUnit();
    if (row->init(record))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeGuildAllZoneRankUnit::init(ZR_FamilyFight_Ranker* record)
{
    // The record is tested before the layout is read, so a bad entry costs no layout work.
    if (!record || !CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kRowLayout, this);
    if (!root)
        return false;
    addChild(root);
    setText(TeamBossName, record->getOwnerName());
    setText(TeamName, record->getFamilyName());
    setText(TeamLv, ZR_Format::fill("等级%d", {(int)record->getLevel()}));
    setText(TeamRank, ZR_Format::fill("%d", {record->getRank()}));
    std::string server;
    // For a server that is not listed, the label keeps the layout's own text.
    if (serverText(record->getServerID(), &server))
        setText(TeamServer, server);
    return true;
}

bool ZR_NodeGuildAllZoneRankUnit::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // The layout reader may offer names meant for another target, and those are not bound here.
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "TeamName", pNode, TeamName) || zr_window::bind(name, "TeamLv", pNode, TeamLv) ||
           zr_window::bind(name, "TeamRank", pNode, TeamRank) ||
           zr_window::bind(name, "TeamBossName", pNode, TeamBossName) ||
           zr_window::bind(name, "TeamServer", pNode, TeamServer) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// ---------------------------------------------------------------------------

ZR_LayerGuidRankList::ZR_LayerGuidRankList()
    : m_pRankers(nullptr)
    , m_nCount(0)
    , m_pTable(nullptr)
    , TeamList(nullptr)
    , m_pNodeHasTeam(nullptr)
    , m_pGuildServerName(nullptr)
    , m_pGuildRank(nullptr)
    , m_pGuildLevel(nullptr)
    , m_pGuildOwnerName(nullptr)
    , m_pGuildName(nullptr)
    , m_pNodeHasnotTeam(nullptr)
    , creat(nullptr)
{
}

// The table calls this window as its data source and delegate, so it is detached before the
// members go. It is not released here because init takes no reference of its own to it.
ZR_LayerGuidRankList::~ZR_LayerGuidRankList()
{
    zr_window::detachTable(m_pTable);
    CC_SAFE_RELEASE(m_pRankers);
    CC_SAFE_RELEASE(TeamList);
    CC_SAFE_RELEASE(m_pNodeHasTeam);
    CC_SAFE_RELEASE(m_pGuildServerName);
    CC_SAFE_RELEASE(m_pGuildRank);
    CC_SAFE_RELEASE(m_pGuildLevel);
    CC_SAFE_RELEASE(m_pGuildOwnerName);
    CC_SAFE_RELEASE(m_pGuildName);
    CC_SAFE_RELEASE(m_pNodeHasnotTeam);
    CC_SAFE_RELEASE(creat);
}

// Deleting after a failed init still runs the destructor, which releases the array if init had
// already retained it.
ZR_LayerGuidRankList* ZR_LayerGuidRankList::create(CCArray* rankers)
{
    ZR_LayerGuidRankList* list = new ZR_LayerGuidRankList();
    if (list->init(rankers))
    {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

bool ZR_LayerGuidRankList::init(CCArray* rankers)
{
    if (!rankers || !CCLayer::init())
        return false;
    m_pRankers = rankers;
    // Cells are made long after init, whenever the table scrolls, so the array must stay alive as
    // long as the window.
    m_pRankers->retain();
    // The count is fixed here, and rows added to the array later do not appear in the table.
    m_nCount = rankers->count();
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    {
        // The row layout is read only to measure it. The result is not added to any parent, and
        // the size is copied out before the owner is released.
        CellSizeOwner* owner = new CellSizeOwner();
        zr_window::readLayout(kRowLayout, owner);
        // Without nodeSize the cell size stays at zero.
        if (owner->nodeSize)
            m_CellSize = owner->nodeSize->getContentSize();
        owner->release();
    }
    if (TeamList)
    {
        // Must come before the content size is read below, so that the table is made with the size
        // this call leaves.
        DeviceHelper::convertScollerViewSuitable(TeamList);
        m_pTable = zr_window::makeTable(this, this, TeamList->getContentSize(), TeamList);
        if (m_pTable)
        {
            // Loading asks for the count and the cell size, which is why both are set above.
            m_pTable->reloadData();
            m_pTable->setSwaller(false);
        }
    }
    if (m_pNodeHasTeam)
        m_pNodeHasTeam->setVisible(true);
    // The shared layout puts the guild list's search field under the header.
    if (m_pNodeHasnotTeam)
        m_pNodeHasnotTeam->setVisible(false);
    if (creat)
        creat->setVisible(false);
    ZR_ServerList* servers = ZR_ServerList::getInstance();
    std::string server;
    // The header shows the server the player is on now, and keeps the layout's text if that server
    // is not listed.
    if (serverText(servers->getNowServerID(), &server))
        setText(m_pGuildServerName, server);
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    const unsigned int rank = guild->getGuildWorldRank();
    // Rank 0 means unranked and is shown as "--", while rank 7 is shown as "7".
    setText(m_pGuildRank, rank == 0 ? std::string("--") : ZR_Format::fill("%d", {rank}));
    setText(m_pGuildLevel, ZR_Format::fill("等级:%d", {(int)guild->getGuildLevel()}));
    setText(m_pGuildName, guild->getGuildName());
    setText(m_pGuildOwnerName, ZR_Format::fill("盟主:%s", {guild->getGuildOwnerRoleName()}));
    return true;
}

bool ZR_LayerGuidRankList::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "TeamList", pNode, TeamList) ||
           zr_window::bind(name, "m_pNodeHasTeam", pNode, m_pNodeHasTeam) ||
           zr_window::bind(name, "m_pGuildServerName", pNode, m_pGuildServerName) ||
           zr_window::bind(name, "m_pGuildRank", pNode, m_pGuildRank) ||
           zr_window::bind(name, "m_pGuildLevel", pNode, m_pGuildLevel) ||
           zr_window::bind(name, "m_pGuildOwnerName", pNode, m_pGuildOwnerName) ||
           zr_window::bind(name, "m_pGuildName", pNode, m_pGuildName) ||
           zr_window::bind(name, "m_pNodeHasnotTeam", pNode, m_pNodeHasnotTeam) ||
           zr_window::bind(name, "creat", pNode, creat) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerGuidRankList::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Checked first because the macro compares the name as a C string, which must not be null.
    if (pTarget != this || !pSelectorName)
        return nullptr;
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerGuidRankList::onCloseClick);
    return nullptr;
}

// Every cell has the same size, so the index plays no part.
CCSize ZR_LayerGuidRankList::cellSizeForTable(CCTableView*)
{
    return m_CellSize;
}

unsigned int ZR_LayerGuidRankList::numberOfCellsInTableView(CCTableView*)
{
    return m_nCount;
}

CCTableViewCell* ZR_LayerGuidRankList::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table->dequeueCell();
    // A reused cell still holds the row of another index, which would otherwise stay visible
    // behind the new one.
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        cell = new CCTableViewCell();
        // The table takes its own reference when it adds the cell, so this one is left to the
        // pool.
        cell->autorelease();
    }
    // The index is checked against the array as it is now, not the stored count. An entry of
    // another type casts to null and gives an empty cell, because the table needs a cell in every
    // case.
    if (m_pRankers && idx < m_pRankers->count())
        if (ZR_NodeGuildAllZoneRankUnit* row =
                ZR_NodeGuildAllZoneRankUnit::create(dynamic_cast<ZR_FamilyFight_Ranker*>(m_pRankers->objectAtIndex(idx))))
        {
            // Centred on the list's width rather than the cell's: a list 600 wide with cells 90
            // high puts the row at (300, 45).
            const float width = TeamList ? TeamList->getContentSize().width : m_CellSize.width;
            row->setPosition(ccp(width / 2, m_CellSize.height / 2));
            cell->addChild(row);
        }
    return cell;
}

void ZR_LayerGuidRankList::onCloseClick(CCObject*)
{
    popLayer(true);
}
