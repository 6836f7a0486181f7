/*
 * Lists guilds page by page and lets the player search, create or enter one. The rows live in the
 * guild data manager, and the window keeps just a row count that it refreshes before each table
 * reload. Pulling the list past either end asks the server for another page, and the reply reloads
 * the table. Replies to creating, being accepted and asking for guild info lead to the guild's
 * main window, while search and kick replies refresh this one. Listening starts in the constructor
 * and ends in the destructor, except for the list reply, which is registered for each page
 * request.
 */
#include "ZR_LayerGuild.h"
#include "SerBuffer.h"

#include "SerBuffer.h"

#include <cstring>

#include "CCDirector.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "SocketClient.h"
#include "ZR_DirtyWordsCheck.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "support/CCPointExtension.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_LayerCreatGuild.h"
#include "Game/Guild/ZR_LayerGuildMain.h"
#include "Game/Guild/ZR_NodeGuildAskNumber.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TableView.h"
#include "Common/SerBuffer.h"
#include "Game/Window/ZR_TextLimits.h"
#include "SerBuffer.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalitionlist_01.ccbi";
// Not in kHeard, because it is registered with each page request and dropped when the reply
// arrives.
const unsigned short kListReply = 13206;
const unsigned short kCreateReply = 13208;
const unsigned short kAgreeReply = 13214;
const unsigned short kInfoReply = 13218;
const unsigned short kKickReply = 13220;
const unsigned short kSearchReply = 13240;
const unsigned short kHeard[] = {kCreateReply, kAgreeReply, kSearchReply, kInfoReply, kKickReply};
// Used both as the amount asked for and as the test for a full list when the next page is wanted.
const unsigned short kPageSize = 10;
const float kPageWait = 15.0f;

// The array belongs to the manager and can change between calls, so it is fetched anew each time
// and not kept.
CCArray* guildList()
{
    return ZR_GuildDataManager::getInstance()->getGuildSummaryArray();
}

unsigned int guildCount()
{
    CCArray* list = guildList();
    return list ? list->count() : 0;
}

// Gives null for an index past the end and for an entry of another type, so callers need just one
// test.
ZR_GuildTemplete* guildAt(unsigned int i)
{
    CCArray* list = guildList();
    return list && i < list->count() ? dynamic_cast<ZR_GuildTemplete*>(list->objectAtIndex(i)) : nullptr;
}

// Text and placeholder share one font, whose name comes from the text table, with the placeholder
// one size smaller.
void setBoxFonts(CCEditBox* box, CCEditBoxDelegate* delegate)
{
    if (!box)
        return;
    const std::string& font = ZR_TextMgr::getText("10000056");
    box->setFontColor(ccc3(255, 255, 255));
    box->setInputMode(kEditBoxInputModeAny);
    box->setDelegate(delegate);
    box->setFont(font.c_str(), 14);
    box->setPlaceholderFont(font.c_str(), 13);
}

}  // namespace

ZR_LayerGuild::ZR_LayerGuild()
    : ChangeOfAccount(nullptr)
    , m_pGuildRank(nullptr)
    , m_pGuildName(nullptr)
    , m_pGuildLevel(nullptr)
    , m_pGuildOwnerName(nullptr)
    , m_pGuildMember(nullptr)
    , creat(nullptr)
    , TeamList(nullptr)
    , m_pNodeHasnotTeam(nullptr)
    , m_pNodeHasTeam(nullptr)
    , m_nRows(0)
    , m_nSearch(0)
    , m_page(vqGuildPage_List)
    , m_pTable(nullptr)
    , m_bReloading(false)
{
    // Registered before init runs. If init fails, the deletion in create runs the destructor,
    // which undoes this.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kHeard)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerGuild::onServerMsgRecv), this);
}

ZR_LayerGuild::~ZR_LayerGuild()
{
    if (SocketClient::isAlive())
    {
        SocketClient* client = SocketClient::getInstance();
        // A page request may still be unanswered, so this registration is dropped too, although
        // kHeard does not hold it.
        client->unregisterResponseObject(kListReply, this);
        for (unsigned short id : kHeard)
            client->unregisterResponseObject(id, this);
    }
    // Detached before the release, because the table calls back into this window as its data
    // source and delegate. The release matches the retain in init.
    zr_window::detachTable(m_pTable);
    CC_SAFE_RELEASE(m_pTable);
    CC_SAFE_RELEASE(ChangeOfAccount);
    CC_SAFE_RELEASE(m_pGuildRank);
    CC_SAFE_RELEASE(m_pGuildName);
    CC_SAFE_RELEASE(m_pGuildLevel);
    CC_SAFE_RELEASE(m_pGuildOwnerName);
    CC_SAFE_RELEASE(m_pGuildMember);
    CC_SAFE_RELEASE(creat);
    CC_SAFE_RELEASE(TeamList);
    CC_SAFE_RELEASE(m_pNodeHasnotTeam);
    CC_SAFE_RELEASE(m_pNodeHasTeam);
    // The position is kept in the shared manager and would outlive the window, so it goes back to
    // 0 here.
    ZR_GuildDataManager::getInstance()->setGuildListStartPos(0);
}

ZR_LayerGuild* ZR_LayerGuild::create(int page)
{
    ZR_LayerGuild* window = new ZR_LayerGuild();
    if (window->init(page))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

// A layout that cannot be read does not make this fail: the members stay null and each use of them
// is guarded.
bool ZR_LayerGuild::init(int page)
{
    if (!CCLayer::init())
        return false;
    m_page = page;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    // Size and row count come first because making and loading the table asks for both.
    measureRow();
    m_nRows = guildCount();
    if (TeamList)
    {
        DeviceHelper::convertScollerViewSuitable(TeamList);
        m_pTable = zr_window::makeTable(this, this, TeamList->getContentSize(), TeamList);
        if (m_pTable)
        {
            // Held by the window itself, unlike the bound nodes, which are retained while the
            // layout is read.
            m_pTable->retain();
            reloadTable();
            m_pTable->setSwaller(false);
        }
    }
    if (creat)
        creat->setVisible(true);
    // Makes this window the box's delegate, so ending an edit cleans the typed name.
    setBoxFonts(ChangeOfAccount, this);
    if (ChangeOfAccount)
        zr_text_limits::limit(ChangeOfAccount, zr_text_limits::kGuildName);
    // Leaves the panels in their starting state, and measures and loads the table once more.
    onResetWnd();
    return true;
}

void ZR_LayerGuild::measureRow()
{
    // Builds a row without a record just for its size. If that fails, the former size is kept.
    if (ZR_NodeGuildAskNumber* sample = ZR_NodeGuildAskNumber::create(nullptr, false))
        m_CellSize = sample->get_node_size();
}

void ZR_LayerGuild::reloadTable()
{
    if (!m_pTable)
        return;
    // Reloading moves the content and can call scrollViewDidScroll. The flag keeps that from being
    // taken for a pull by the player and asking for a page.
    m_bReloading = true;
    m_pTable->reloadData();
    m_bReloading = false;
}

void ZR_LayerGuild::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (m_pNodeHasnotTeam)
        m_pNodeHasnotTeam->setVisible(false);
    if (m_pNodeHasTeam)
        m_pNodeHasTeam->setVisible(false);
    // Ends with this panel shown and m_pNodeHasTeam hidden, which is the reverse of what the
    // all-zone ranking does with the same layout.
    if (m_pNodeHasnotTeam)
        m_pNodeHasnotTeam->setVisible(true);
    measureRow();
    // The count must be fresh before the reload, or the table would show as many rows as before.
    m_nRows = guildCount();
    reloadTable();
    if (creat)
        creat->setVisible(true);
}

bool ZR_LayerGuild::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // Both tests come before any bind, so names for other targets and null names are turned away.
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "ChangeOfAccount", pNode, ChangeOfAccount) ||
           zr_window::bind(name, "m_pGuildRank", pNode, m_pGuildRank) ||
           zr_window::bind(name, "m_pGuildName", pNode, m_pGuildName) ||
           zr_window::bind(name, "m_pGuildLevel", pNode, m_pGuildLevel) ||
           zr_window::bind(name, "m_pGuildOwnerName", pNode, m_pGuildOwnerName) ||
           zr_window::bind(name, "m_pGuildMember", pNode, m_pGuildMember) ||
           zr_window::bind(name, "creat", pNode, creat) || zr_window::bind(name, "TeamList", pNode, TeamList) ||
           zr_window::bind(name, "m_pNodeHasnotTeam", pNode, m_pNodeHasnotTeam) ||
           zr_window::bind(name, "m_pNodeHasTeam", pNode, m_pNodeHasTeam) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerGuild::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    // Each macro returns from the method when its name matches, so the order of these lines does
    // not matter.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerGuild::onCloseClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnCreateClicked", ZR_LayerGuild::OnCreateClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnSearchClicked", ZR_LayerGuild::OnSearchClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnSelectSystem", ZR_LayerGuild::OnSelectSystem);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGuild::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

CCSize ZR_LayerGuild::cellSizeForTable(CCTableView*)
{
    return m_CellSize;
}

// The count of the last refresh, not the live one, so the table's length changes only together
// with a reload.
unsigned int ZR_LayerGuild::numberOfCellsInTableView(CCTableView*)
{
    return m_nRows;
}

CCTableViewCell* ZR_LayerGuild::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell)
    {
        // Takes away the row of the index this cell showed before.
        cell->removeAllChildren();
    }
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    // If the list has become shorter since the last count, the cell is returned empty and not as
    // null.
    if (ZR_GuildTemplete* record = guildAt(idx))
    {
        if (ZR_NodeGuildAskNumber* row = ZR_NodeGuildAskNumber::create(record, true))
        {
            cell->addChild(row);
            // Tags start at 1, so the row at index 0 has tag 1.
            cell->setTag((int)idx + 1);
            row->setPosition(ccp(m_CellSize.width / 2, m_CellSize.height / 2));
        }
    }
    return cell;
}

void ZR_LayerGuild::tableCellTouched(CCTableView*, CCTableViewCell*) {}

void ZR_LayerGuild::scrollViewDidZoom(CCScrollView*) {}

void ZR_LayerGuild::scrollViewDidScroll(CCScrollView* view)
{
    // Nothing is asked while a finger still drags, during search results, or while the table
    // reloads. The pull is judged on the movement after the finger is lifted.
    if (!view || view->isTouchMoved() || m_nSearch == 1 || m_bReloading || !view->getContainer())
        return;
    // At rest y lies between H - n * h and 0. With 10 rows of 80 in a view of 400 that is -400 to
    // 0, so above 40 the content is pulled past its lower end, and below -400 past its upper end.
    const float y = view->getContainer()->getPositionY();
    const float h = m_CellSize.height;
    const unsigned int n = guildCount();
    const float H = view->getViewSize().height;
    if (y > h / 2)
    {
        // Fewer rows than a page means the end has been reached: with 7 rows nothing more is
        // asked.
        if (n < kPageSize)
            return;
        // The highest rank present becomes the start of the next page, whatever the order of the
        // rows: ranks 1 to 10 give 10.
        int start = 0;
        for (unsigned int i = 0; i < n; ++i)
            if (ZR_GuildTemplete* g = guildAt(i))
                if ((int)g->getGuildRank() > start)
                    start = (int)g->getGuildRank();
        askPage((unsigned short)start);
    }
    else if (y < H - n * h)
    {
        // A list that begins at rank 1 is already the first page. One that begins at rank 11 goes
        // back to it with start 0.
        ZR_GuildTemplete* first = guildAt(0);
        if (n == 0 || !first || first->getGuildRank() <= 1)
            return;
        askPage(0);
    }
    else
    {
        return;
    }
    // Stops the view's own movement after a request. Its further steps would call this method
    // again and ask for the same page twice.
    view->stopAllActions();
    view->unscheduleAllSelectors();
}

void ZR_LayerGuild::askPage(unsigned short start)
{
    // Covers the wait for the page, and is removed again when the list reply comes.
    ZR_Message::sharedZR_Message()->showMessage("", kPageWait);
    // Registered before the request goes out, so the reply finds a listener.
    SocketClient::getInstance()->registerResponseObject(kListReply, callfuncND_selector(ZR_LayerGuild::onServerMsgRecv),
                                                        this);
    ZR_GuildDataManager::getInstance()->cs_family_get_list(start, kPageSize);
}

void ZR_LayerGuild::editBoxEditingDidBegin(CCEditBox* editBox)
{
    if (editBox)
        editBox->setPosition(editBox->getPosition());
}

void ZR_LayerGuild::editBoxEditingDidEnd(CCEditBox* editBox)
{
    // Cleaning waits until editing ends, so the text does not change under the player's typing.
    cleanNameBox(editBox);
}

void ZR_LayerGuild::editBoxTextChanged(CCEditBox*, const std::string&) {}

void ZR_LayerGuild::editBoxReturn(CCEditBox*) {}

std::string ZR_LayerGuild::cleanName(const std::string& text, int* spaces)
{
    // Six-per-em spaces are taken out first and are not part of the count.
    std::string name = ZR_Format::withoutSixPerEmSpaces(text);
    int removed = 0;
    // The search goes on from the place of the erased character, so runs are caught too: "a  b"
    // finds a space at 1 twice and becomes "ab" with a count of 2.
    for (size_t at = name.find(' '); at != std::string::npos; at = name.find(' ', at))
    {
        name.erase(at, 1);
        ++removed;
    }
    if (spaces)
        *spaces = removed;
    return name;
}

void ZR_LayerGuild::cleanNameBox(CCEditBox* box)
{
    if (!box)
        return;
    int spaces = 0;
    const char* text = box->getText();
    std::string name = cleanName(text ? text : "", &spaces);
    // One message for each space removed, so two spaces show it twice.
    for (int i = 0; i < spaces; ++i)
        ZR_Message::sharedZR_Message()->showMessage("联盟名字含有非法字符");
    box->setText(name.c_str());
}

bool ZR_LayerGuild::showProtection()
{
    const unsigned int end = (unsigned int)ZR_GuildDataManager::getInstance()->getend_cooldown_time();
    const unsigned int now = SocketClient::getInstance()->getServerTime();
    // Must come before the subtraction, which is unsigned and would wrap to a huge value once the
    // time has passed.
    if (end <= now)
        return false;
    // Whole minutes, rounded down but at least 1: 150 seconds left shows 2, and 30 seconds shows
    // 1.
    unsigned int minutes = (end - now) / 60;
    if (minutes < 1)
        minutes = 1;
    std::string text = ZR_Format::fill("还在保护时间%d分钟，请稍后再试", {minutes});
    ZR_Message::sharedZR_Message()->showMessage("温馨提示", text.c_str(), "确定");
    return true;
}

// True means the question is on screen and the caller must stop. Confirming calls the given
// selector on the target.
bool ZR_LayerGuild::showAlreadyInGuild(CCObject* target, SEL_MenuHandler confirm)
{
    if (ZR_RoleData::getInstance()->getClan() <= 0)
        return false;
    ZR_Message::sharedZR_Message()->showMessage("", "主公，你已经加入联盟,是否立即进入联盟", "确定", "取消", target,
                                                confirm, nullptr);
    return true;
}

void ZR_LayerGuild::onCloseClick(CCObject*)
{
    popLayer(false);
}

void ZR_LayerGuild::OnCreateClicked(CCObject*)
{
    // The waiting time is checked before membership, so a player to whom both apply sees only the
    // waiting message.
    if (showProtection())
        return;
    if (showAlreadyInGuild(this, menu_selector(ZR_LayerGuild::on_go_new_guild)))
        return;
    if (ZR_LayerCreatGuild* dialog = ZR_LayerCreatGuild::create())
        pushLayer(dialog, false);
}

void ZR_LayerGuild::OnSearchClicked(CCObject*)
{
    const char* typed = ChangeOfAccount ? ChangeOfAccount->getText() : nullptr;
    // Copied into a string, with null taken as empty, so one test covers a missing box and an
    // empty one.
    std::string text = typed ? typed : "";
    if (text.empty())
    {
        ZR_Message::sharedZR_Message()->showMessage("主公查找联盟你需要先输入联盟名称");
        return;
    }
    // Words are checked before sending, so a refused name does not reach the server and the list
    // stays as it was.
    if (ZR_DirtyWordsCheck::getInstance()->checkDatabuf(text.c_str()))
    {
        ZR_Message::sharedZR_Message()->showMessage("错误", "含有非法字符，请修改联盟的名字", "确定");
        return;
    }
    ZR_GuildDataManager::getInstance()->cs_family_search_by_family_name(text);
    // Stops scrolling from asking for pages, which would mix ranked guilds into the search
    // results.
    m_nSearch = 1;
    dirty();
}

void ZR_LayerGuild::OnSelectSystem(CCObject*) {}

// Sends the request and nothing more. The guild window opens when the info reply arrives with
// result 0.
void ZR_LayerGuild::on_go_new_guild(CCObject*)
{
    ZR_GuildDataManager::getInstance()->cs_family_get_info();
}

void ZR_LayerGuild::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // Also gives the message ID, on which the switch below depends.
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    unsigned char result = 0;
    switch (id)
    {
    case kListReply:
        ZR_Message::removeALLMessage();
        // Each page request registers again, so the listener is dropped after every reply.
        if (SocketClient::isAlive())
            SocketClient::getInstance()->unregisterResponseObject(kListReply, this);
        // The body is not read here: the rows are taken from the manager's list.
        m_nRows = guildCount();
        reloadTable();
        if (creat)
            creat->setVisible(true);
        break;
    case kCreateReply:
        if (!buffer->ReadUINT8(&result))
            return;
        // Result 0 opens the guild window, 9 closes this one, and any other value leaves it open.
        // Replacing or closing comes last in its case, since the window may be released by it.
        if (result == 0)
        {
            if (ZR_LayerGuildMain* hub = ZR_LayerGuildMain::create())
                replaceLayer(hub, false);
        }
        else if (result == 9)
        {
            popLayer(false);
        }
        break;
    case kAgreeReply:
        if (!buffer->ReadUINT8(&result))
            return;
        if (result == 0)
        {
            // Set before the guild window is made, so that it and later membership tests see the
            // player as a member.
            ZR_RoleData::getInstance()->setClan(1);
            if (ZR_LayerGuildMain* hub = ZR_LayerGuildMain::create())
                replaceLayer(hub, false);
        }
        break;
    case kInfoReply:
        if (!buffer->ReadUINT8(&result))
            return;
        if (result == 0)
        {
            if (ZR_LayerGuildMain* hub = ZR_LayerGuildMain::create())
                replaceLayer(hub, false);
        }
        break;
    case kKickReply:
        // Here 1 is the value acted on, unlike the replies above, where it is 0.
        if (buffer->ReadUINT8(&result) && result == 1)
            dirty();
        break;
    case kSearchReply:
        // The results are not read from the body: the refresh shows what the manager holds.
        dirty();
        break;
    default:
        break;
    }
}
