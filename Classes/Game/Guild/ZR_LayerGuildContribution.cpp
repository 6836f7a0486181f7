/*
 * Runs the screen where a role pays silver or gold to build up its guild, with a panel of options
 * and a log of past contributions. init reads two layouts that bind their labels into arrays
 * indexed by option, then onResetWnd fills them from ZR_GuildDataManager. A button passes its type
 * id to onContributionClicked, which checks the daily allowance and the role's money before
 * sending the request. Replies come back through onServerMsgRecv, which rewrites just the level or
 * the log, or closes the screen if the role has no guild any more.
 */
#include "ZR_LayerGuildContribution.h"
#include "SerBuffer.h"


#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "RichBox.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "support/CCPointExtension.h"
#include "SerBuffer.h"

#include "Game/Battle/ZR_NodeReportBox.h"
#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_LayerGuildMain.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ScrollViewEX.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TableView.h"
#include "Common/SerBuffer.h"
#include "SerBuffer.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalitionlist_conmand.ccbi";
const char* const kOptionsLayout = "ccbfiles/obj_coalitonconmadn_lvup.ccbi";
// Walked by both constructor and destructor, so registering and unregistering stay in step. An id
// without its own case in onServerMsgRecv, such as 13243, only clears the messages on screen.
const unsigned short kHeard[] = {13237, 13238, 13233, 13220, 13243, 13255};
const float kLogRowHeight = 30.0f;
// The need type of options paid in silver; an option with any other type is charged in gold.
const unsigned char kNeedSilver = 1;
const size_t kMaxLineBytes = 512;

// The position words of the six options' labels, by option.
const char* const kWords[ZR_LayerGuildContribution::kOptionCount] = {"Low", "Medium", "High", "High", "High", "High"};
// Tells apart the options that share the word High: option 2 has no suffix, while options 3, 4 and
// 5 take 1, 2 and 3.
const char* const kSuffixes[ZR_LayerGuildContribution::kOptionCount] = {"", "", "", "1", "2", "3"};

CCArray* logList()
{
    return ZR_GuildDataManager::getInstance()->getGuildContributionLogArray();
}

// A missing log array counts as empty.
unsigned int logCount()
{
    CCArray* list = logList();
    return list ? list->count() : 0;
}

// A label the layout did not bind is null and is skipped, so the writers below need no checks of
// their own.
void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

}  // namespace

ZR_LayerGuildContribution::ZR_LayerGuildContribution()
    : m_pGuildLevel(nullptr)
    , m_pGuildContribution(nullptr)
    , m_pScrolledCommand(nullptr)
    , cellSize(nullptr)
    , m_pScrolledMessage(nullptr)
    , m_pOptions(nullptr)
    , m_pLogTable(nullptr)
    , m_nLogRows(0)
{
    // The destructor releases every one of these pointers, so they have to be null until the
    // layout binds them.
    for (int k = 0; k < kOptionCount; ++k)
        m_pMoney[k] = m_pReputation[k] = m_pContribution[k] = m_pRice[k] = m_pMility[k] = nullptr;
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kHeard)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerGuildContribution::onServerMsgRecv), this);
}

ZR_LayerGuildContribution::~ZR_LayerGuildContribution()
{
    // Without this the client would keep a callback to a deleted screen; it is skipped when the
    // client is already gone.
    if (SocketClient::isAlive())
        for (unsigned short id : kHeard)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    // The log table uses this screen as data source and delegate, so it is detached before the
    // node that contains it is released.
    zr_window::detachTable(m_pLogTable);
    CC_SAFE_RELEASE(m_pGuildLevel);
    CC_SAFE_RELEASE(m_pGuildContribution);
    for (int k = 0; k < kOptionCount; ++k)
    {
        CC_SAFE_RELEASE(m_pMoney[k]);
        CC_SAFE_RELEASE(m_pReputation[k]);
        CC_SAFE_RELEASE(m_pContribution[k]);
        CC_SAFE_RELEASE(m_pRice[k]);
        CC_SAFE_RELEASE(m_pMility[k]);
    }
    CC_SAFE_RELEASE(m_pScrolledCommand);
    CC_SAFE_RELEASE(cellSize);
    CC_SAFE_RELEASE(m_pScrolledMessage);
}

ZR_LayerGuildContribution* ZR_LayerGuildContribution::create()
{
    ZR_LayerGuildContribution* screen = new ZR_LayerGuildContribution();
    if (screen->init())
    {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool ZR_LayerGuildContribution::init()
{
    if (!CCLayer::init())
        return false;
    // A missing layout does not fail init. The screen comes up without its nodes, which is why
    // members are tested for null before use.
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    // Both layouts bind into this object, so the container and size nodes are used only after both
    // reads. The panel takes the content size of the cellSize node, while the visible window takes
    // that of m_pScrolledCommand; a panel wider than the window can be scrolled sideways.
    CCNode* panel = zr_window::readLayout(kOptionsLayout, this);
    if (panel && cellSize)
        panel->setContentSize(cellSize->getContentSize());
    if (panel && m_pScrolledCommand)
    {
        m_pOptions = ScrollViewEX::create(m_pScrolledCommand->getContentSize(), panel);
        if (m_pOptions)
        {
            m_pOptions->setDirection(kCCScrollViewDirectionHorizontal);
            m_pOptions->setSwaller(false);
            m_pScrolledCommand->addChild(m_pOptions);
        }
    }
    if (m_pScrolledMessage)
    {
        // Row size and row count are set before the table exists, because a CCTableView asks its
        // data source for both. The real count follows in reloadLog, called from onResetWnd below.
        m_LogCellSize = CCSize(m_pScrolledMessage->getContentSize().width, kLogRowHeight);
        m_nLogRows = 0;
        m_pLogTable = zr_window::makeTable(this, this, m_pScrolledMessage->getContentSize(), m_pScrolledMessage);
        if (m_pLogTable)
            m_pLogTable->setSwaller(false);
    }
    onResetWnd();
    return true;
}

// Called by the layout reader for each named node. Fixed names are tried first, then the names of
// the option labels, and what is left goes to the base window.
bool ZR_LayerGuildContribution::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    if (zr_window::bind(name, "m_pGuildLevel", pNode, m_pGuildLevel) ||
        zr_window::bind(name, "m_pGuildContribution", pNode, m_pGuildContribution) ||
        zr_window::bind(name, "m_pScrolledCommand", pNode, m_pScrolledCommand) ||
        zr_window::bind(name, "cellSize", pNode, cellSize) ||
        zr_window::bind(name, "m_pScrolledMessage", pNode, m_pScrolledMessage))
        return true;
    // Label names are put together from word and suffix: k = 0 gives m_pGuildLowMoney, k = 2
    // m_pGuildHighMoney and k = 4 m_pGuildHighMoney2. A new option therefore needs an entry in
    // both kWords and kSuffixes.
    for (int k = 0; k < kOptionCount; ++k)
    {
        const std::string word = kWords[k], suffix = kSuffixes[k];
        if (zr_window::bind(name, ("m_pGuild" + word + "Money" + suffix).c_str(), pNode, m_pMoney[k]) ||
            zr_window::bind(name, ("m_pGuild" + word + "Reputation" + suffix).c_str(), pNode, m_pReputation[k]) ||
            zr_window::bind(name, ("m_pGuild" + word + "Contribution" + suffix).c_str(), pNode, m_pContribution[k]) ||
            zr_window::bind(name, ("m_pGuild" + word + "Rice" + suffix).c_str(), pNode, m_pRice[k]) ||
            zr_window::bind(name, ("m_pGuild" + word + "Mility" + suffix).c_str(), pNode, m_pMility[k]))
            return true;
    }
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// The handlers of this screen are all control handlers, so no menu item selector is resolved here.
SEL_MenuHandler ZR_LayerGuildContribution::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGuildContribution::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                              const char* pSelectorName)
{
    // The name is compared as a C string by the macros below, so null has to be turned away first.
    if (pTarget != this || !pSelectorName)
        return nullptr;
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCloseClicked", ZR_LayerGuildContribution::onCloseClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onLowContributionClicked",
                                        ZR_LayerGuildContribution::onLowContributionClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMediumContributionClicked",
                                        ZR_LayerGuildContribution::onMediumContributionClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onHighContributionClicked",
                                        ZR_LayerGuildContribution::onHighContributionClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onHighContribution1Clicked",
                                        ZR_LayerGuildContribution::onHighContribution1Clicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onHighContribution2Clicked",
                                        ZR_LayerGuildContribution::onHighContribution2Clicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onHighContribution3Clicked",
                                        ZR_LayerGuildContribution::onHighContribution3Clicked);
    return nullptr;
}

void ZR_LayerGuildContribution::onCloseClicked(CCObject*, CCControlEvent)
{
    popLayer(true);
}

// These handlers differ only in the type id they pass on; the ids have to match the type ids of
// the options held by ZR_GuildDataManager.
void ZR_LayerGuildContribution::onLowContributionClicked(CCObject*, CCControlEvent) { onContributionClicked(1001); }
void ZR_LayerGuildContribution::onMediumContributionClicked(CCObject*, CCControlEvent) { onContributionClicked(1002); }
void ZR_LayerGuildContribution::onHighContributionClicked(CCObject*, CCControlEvent) { onContributionClicked(1003); }
void ZR_LayerGuildContribution::onHighContribution1Clicked(CCObject*, CCControlEvent) { onContributionClicked(1004); }
void ZR_LayerGuildContribution::onHighContribution2Clicked(CCObject*, CCControlEvent) { onContributionClicked(1005); }
void ZR_LayerGuildContribution::onHighContribution3Clicked(CCObject*, CCControlEvent) { onContributionClicked(1006); }

// Pops the screen and returns true when the role's clan id is 0 or less. A caller with more to do
// has to stop on true, as onResetWnd does.
bool ZR_LayerGuildContribution::leftTheGuild()
{
    if (ZR_RoleData::getInstance()->getClan() > 0)
        return false;
    popLayer(false);
    return true;
}

// Splits the guild's total contribution into progress within the current level through
// experienceOfLevel. With 50 of 200 reached at level 3 the labels read "联盟等级: 3" and "联盟建设:
// 50/200"; at the top level the first says the level is full and the second shows the bare
// numbers.
void ZR_LayerGuildContribution::writeLevel()
{
    ZR_GuildDataManager* data = ZR_GuildDataManager::getInstance();
    const int level = data->getGuildLevel();
    const bool top = ZR_LayerGuildMain::isTopLevel(level);
    setText(m_pGuildLevel, top ? std::string("联盟等级: 满级") : ZR_Format::fill("联盟等级: %d", {level}));
    int have = 0, need = 0;
    ZR_LayerGuildMain::experienceOfLevel(level, data->getGuildContribution(), &have, &need);
    setText(m_pGuildContribution, ZR_Format::fill(top ? "%d/%d" : "联盟建设: %d/%d", {have, need}));
}

// The count is refreshed before reloadData, as the table asks numberOfCellsInTableView for it
// during the reload.
void ZR_LayerGuildContribution::reloadLog()
{
    m_nLogRows = logCount();
    if (m_pLogTable)
        m_pLogTable->reloadData();
}

void ZR_LayerGuildContribution::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (leftTheGuild())
        return;
    writeLevel();
    ZR_GuildDataManager* data = ZR_GuildDataManager::getInstance();
    int shown = 0;
    // Stops once as many entries as there are option slots have been looked at, or at a null
    // entry.
    for (const auto& entry : *data->getGuildContributionArray())
    {
        ZR_GuildContributionTemplete* option = entry.second;
        if (shown >= kOptionCount || !option)
            break;
        ++shown;
        // The label slot comes from the type id and not from the position in the container, so the
        // order of entries does not decide where a text lands. An id outside the slots has no
        // labels and is skipped, which also keeps the array accesses in range.
        const int k = (int)option->getTypeID() - kFirstOption;
        if (k < 0 || k >= kOptionCount)
            continue;
        ZR_RewardInfo* reward = option->getRewardInfo();
        setText(m_pRice[k], ZR_Format::fill("+%d", {(unsigned int)option->getRiceGet()}));
        // The one value written without a plus sign: it is the price, while the others are gains.
        setText(m_pMoney[k], ZR_Format::fill("%d", {(unsigned int)option->getNeedValue()}));
        // An option may have no reward info; its reputation gain then shows as +0.
        setText(m_pReputation[k], ZR_Format::fill("+%d", {reward ? (unsigned int)reward->getReputationValue() : 0u}));
        setText(m_pContribution[k], ZR_Format::fill("+%d", {(unsigned int)option->getContributionGet()}));
        setText(m_pMility[k], ZR_Format::fill("+%d", {(unsigned int)option->getMilityGet()}));
    }
    reloadLog();
    // A new calendar day since the last building: the role may build again.
    if (!ZR_GuildDataManager::isContributionDay(data->getGuildLastContributionTime(),
                                                SocketClient::getInstance()->getServerTime()))
        data->setGuildCanContribution(true);
}

// The checks run from the cheapest to the last: a drag, an unknown option, the daily allowance,
// then the money. Nothing is deducted here; the method only sends the request, and the screen
// changes when replies arrive.
void ZR_LayerGuildContribution::onContributionClicked(int type)
{
    // The buttons sit on the scrolling panel, so a touch that dragged the panel must not count as
    // a purchase.
    if (m_pOptions && m_pOptions->isScrolled())
        return;
    ZR_GuildDataManager* data = ZR_GuildDataManager::getInstance();
    // The id of the returned option is compared with the one asked for, so a lookup that yields a
    // different option never leads to a payment.
    ZR_GuildContributionTemplete* option = data->getContrbutionTempleteByType((unsigned short)type);
    if (!option || option->getTypeID() != type)
        return;
    ZR_Message* message = ZR_Message::sharedZR_Message();
    if (!data->getGuildCanContribution())
    {
        message->showMessage("今日建设次数已用尽，请明天再进行建设");
        return;
    }
    ZR_RoleData* role = ZR_RoleData::getInstance();
    const unsigned int price = option->getNeedValue();
    // Silver is compared with the coin balance alone. With a price of 20000 and 15000 coins the
    // box offers to raise silver, and its confirm runs on the role object, so it does not depend
    // on this screen.
    if (option->getNeedType() == kNeedSilver)
    {
        if ((unsigned int)role->getCoin() < price)
        {
            message->showMessage("", "主公您的银两不足是否需要招财", "招财", "取消", role,
                                 menu_selector(ZR_RoleData::goMakeSilver), nullptr);
            return;
        }
    }
    else if ((unsigned int)role->getGold() + (unsigned int)role->getGoldBoune() < price)
    {
        // Gold falls short only when both gold balances together are below the price: 60 and 30
        // against a price of 100 make 90, so the box offers a recharge instead of sending the
        // request.
        message->showMessage("", "主公您的元宝不足是否需要充值", "充值", "取消", role,
                             menu_selector(ZR_RoleData::goCharge), nullptr);
        return;
    }
    data->cs_family_do_contribute(type);
}

// Builds the rich text of one log row; a null entry gives an empty string, which blanks a recycled
// row.
std::string ZR_LayerGuildContribution::logLine(ZR_GuildContributionLogTemplete* entry,
                                               ZR_GuildContributionTemplete* option)
{
    if (!entry)
        return std::string();
    const char* stored = entry->getContributionName();
    // The name goes into markup, so it is escaped first; otherwise characters in it could be
    // parsed as tags.
    const std::string name = ZR_NodeReportBox::escapeMarkup(stored ? stored : "");
    // An entry of type 0 reports a guild level-up, and its name field is what fills the level in
    // the sentence.
    if (entry->getTypeID() == 0 || !option)
        return ZR_Format::fill("恭喜!联盟等级提升为%s等级", {name}, kMaxLineBytes);
    // The currency word follows the option's need type: a need value of 500 reads "500银两" for
    // silver and "500元宝" otherwise.
    const std::string cost = ZR_Format::fill(option->getNeedType() == kNeedSilver ? "%d银两" : "%d元宝",
                                             {(unsigned int)option->getNeedValue()});
    std::string markup = ZR_TextMgr::getText("50000121");
    // The stored text writes its tags in braces, so {x} becomes <x> here. This runs before the
    // values are filled in, so that braces inside a player's name are not turned into tag
    // brackets.
    for (char& c : markup)
    {
        if (c == '{')
            c = '<';
        else if (c == '}')
            c = '>';
    }
    ZR_RewardInfo* reward = option->getRewardInfo();
    // The values are passed by position, so their order has to follow the placeholders of the
    // stored text: name, cost, reputation, contribution, rice and mility.
    return ZR_Format::fill(markup,
                           {name, cost, reward ? (unsigned int)reward->getReputationValue() : 0u,
                            (unsigned int)option->getContributionGet(), (unsigned int)option->getRiceGet(),
                            (unsigned int)option->getMilityGet()},
                           kMaxLineBytes);
}

// Log rows do not react to a touch; the delegate interface still requires the method.
void ZR_LayerGuildContribution::tableCellTouched(CCTableView*, CCTableViewCell*) {}

CCSize ZR_LayerGuildContribution::cellSizeForTable(CCTableView*)
{
    return m_LogCellSize;
}

unsigned int ZR_LayerGuildContribution::numberOfCellsInTableView(CCTableView*)
{
    return m_nLogRows;
}

// Reuses both the cell and the RichBox inside it, changing only the text, so a box is created just
// for cells that have none.
CCTableViewCell* ZR_LayerGuildContribution::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell)
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    CCArray* list = logList();
    // The list can be shorter than the count taken at the last reload; an index past its end
    // leaves entry null and the row blank.
    ZR_GuildContributionLogTemplete* entry =
        list && idx < list->count() ? dynamic_cast<ZR_GuildContributionLogTemplete*>(list->objectAtIndex(idx)) : nullptr;
    ZR_GuildContributionTemplete* option =
        entry ? ZR_GuildDataManager::getInstance()->getContrbutionTempleteByType(entry->getTypeID()) : nullptr;
    RichBox* box = nullptr;
    // The child count is tested first, because a CCNode without children may have no child array
    // at all.
    if (cell->getChildrenCount() > 0)
        box = dynamic_cast<RichBox*>(cell->getChildren()->objectAtIndex(0));
    if (!box)
    {
        box = RichBox::create();
        if (!box)
            return cell;
        // The text takes 95 percent of the view's width, so a view 400 wide gives lines of 380.
        box->getRbContent()->width = (table ? table->getViewSize().width : m_LogCellSize.width) * 0.95f;
        box->getRbContent()->height = kLogRowHeight;
        box->getRbContent()->scrollable = 0;
        cell->addChild(box);
    }
    // Set for new and recycled boxes alike, and before reparse, which has to work on the text of
    // this row.
    box->getRbContent()->text = logLine(entry, option);
    box->reparse();
    box->setPosition(ccp(0, 0));
    return cell;
}

void ZR_LayerGuildContribution::scrollViewDidScroll(CCScrollView*) {}

void ZR_LayerGuildContribution::scrollViewDidZoom(CCScrollView*) {}

// A reply without a readable body is ignored. Any other listened reply first clears the messages
// on screen, before the switch decides which part to redraw.
void ZR_LayerGuildContribution::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    switch (id)
    {
    case 13220:
    case 13233:
        // The result is not needed, since nothing follows: the screen pops itself if the role has
        // lost its guild and otherwise stays as it is.
        leftTheGuild();
        break;
    case 13237:
        // The reply starts with a result byte, and only 0 reloads the log; a byte that cannot be
        // read counts as no success.
        if (buffer->ReadUINT8(&result) && result == 0)
            reloadLog();
        break;
    case 13238:
        writeLevel();
        break;
    case 13255:
        reloadLog();
        break;
    default:
        break;
    }
}
