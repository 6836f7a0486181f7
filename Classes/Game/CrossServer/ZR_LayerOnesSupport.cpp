/*
 * Lets the player back one candidate from a list. onResetData supplies the candidates and the role
 * already backed, and each visible row is filled by ZR_NodeOnesSupport::setData. A tap on a row's
 * bet button sends the role id through ZR_OnesData; the answer comes back as message 12931 to
 * onServerMsgRecv. A success there updates the candidate's price and the support details in
 * ZR_OnesData, then rebuilds the rows so that their bet buttons vanish.
 */
#include "ZR_LayerOnesSupport.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/CrossServer/ZR_OnesData.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Indexed by the reply's result code. Entry 0 is null because 0 means success and is dealt with
// before the table is read, so new texts have to keep their code's position.
const char* const kSupportTexts[] = {
    nullptr,           "已经支持过主公", "已经支持过榜单", "所选主公不存在",   "银两不足",
    "本服问鼎关闭", "主问鼎服务器关闭", "服务器配置错误", "所选主公信息错误", "已经过了可以支持主公的时间",
};

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

}  // namespace

ZR_NodeOnesSupport* ZR_NodeOnesSupport::create()
{
    ZR_NodeOnesSupport* row = new ZR_NodeOnesSupport();
    if (row->init())
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

ZR_NodeOnesSupport::ZR_NodeOnesSupport()
    : m_pCandidate(nullptr)
    , m_pRoleName(nullptr)
    , m_pServerName(nullptr)
    , m_pRoleLevel(nullptr)
    , fightPower(nullptr)
    , m_pMoney(nullptr)
    , m_pNodeBet(nullptr)
    , m_pNodeChampion(nullptr)
    , roleIcon(nullptr)
    , cellSize(nullptr)
{
}

ZR_NodeOnesSupport::~ZR_NodeOnesSupport()
{
    CC_SAFE_RELEASE(m_pCandidate);
    CC_SAFE_RELEASE(m_pRoleName);
    CC_SAFE_RELEASE(m_pServerName);
    CC_SAFE_RELEASE(m_pRoleLevel);
    CC_SAFE_RELEASE(fightPower);
    CC_SAFE_RELEASE(m_pMoney);
    CC_SAFE_RELEASE(m_pNodeBet);
    CC_SAFE_RELEASE(m_pNodeChampion);
    CC_SAFE_RELEASE(roleIcon);
    CC_SAFE_RELEASE(cellSize);
}

bool ZR_NodeOnesSupport::init()
{
    if (!CCNode::init())
        return false;
    if (CCNode* root = zr_window::readLayout("ccbfiles/obj_role_unit6.ccbi", this))
        addChild(root);
    // The mark starts hidden and setData can only turn it on, so a row must not be reused for
    // another candidate; the table's cells get a new row each time.
    if (m_pNodeChampion)
        m_pNodeChampion->setVisible(false);
    return true;
}

CCSize ZR_NodeOnesSupport::getNodeSize()
{
    return cellSize ? cellSize->getContentSize() : CCSizeZero;
}

// Amounts up to and including 100000000 are written out in full; larger ones are given in units of
// 亿 (a hundred million) with two decimals. So 100000000 stays as it is and 250000000 becomes
// "2.50亿".
std::string ZR_NodeOnesSupport::moneyText(unsigned long long price)
{
    if (price <= 100000000ull)
        return ZR_Format::fill("%llu", {price});
    const float yi = (float)price / 100000000.0f;
    char text[64];
    snprintf(text, sizeof(text), "%0.2f", yi);
    return std::string(text) + "亿";
}

bool ZR_NodeOnesSupport::betShown() const
{
    return m_pNodeBet && m_pNodeBet->isVisible();
}

bool ZR_NodeOnesSupport::championShown() const
{
    return m_pNodeChampion && m_pNodeChampion->isVisible();
}

// Fills the row and decides which of its two marks is visible. With a null candidate the earlier
// text and marks remain.
void ZR_NodeOnesSupport::setData(ZR_OnesSupport* candidate, bool supported)
{
    // Retained before the old one is released, so passing the same candidate again can't destroy
    // it.
    CC_SAFE_RETAIN(candidate);
    CC_SAFE_RELEASE(m_pCandidate);
    m_pCandidate = candidate;
    if (!candidate)
        return;
    setText(m_pRoleName, candidate->getRoleName());
    ServerList* server = ZR_ServerList::getInstance()->getServerListByID(candidate->getServerId());
    setText(m_pServerName, server ? ZR_Format::fill("[%s]", {server->name}) : std::string());
    setText(m_pRoleLevel, ZR_Format::fill("Lv.%d", {(unsigned)candidate->getLevel()}));
    setText(m_pMoney, moneyText(candidate->getPrice()));
    setText(fightPower, ZR_Format::fill("%llu", {candidate->getFightPower()}));
    ZR_OnesData* ones = ZR_OnesData::getInstance();
    const unsigned char status = ones->getStatus();
    CCArray* matches = ones->getArray();
    // The champion is looked for in status 0 or 3, and only once there are at least seven records.
    if ((status == 0 || status == 3) && matches->count() > 6)
    {
        for (unsigned int i = 0; i < matches->count(); ++i)
        {
            ZR_OnesRec* m = dynamic_cast<ZR_OnesRec*>(matches->objectAtIndex(i));
            // The winner of a round 1 match is the champion. A record of another type, another
            // round or a match without a winner gives null and is passed over.
            ZR_OnesRole* winner = m && m->getRound() == 1 ? m->getWinner() : nullptr;
            if (winner && winner->getRoleID() == candidate->getRoleID())
            {
                if (m_pNodeChampion)
                    m_pNodeChampion->setVisible(true);
                break;
            }
        }
    }
    // Betting is open in status 5 alone, and closes in every row once any candidate has been
    // backed.
    if (m_pNodeBet)
        m_pNodeBet->setVisible(!supported && status == 5);
}

// Only sends the request. Nothing in the row changes until the server's answer reaches the popup.
void ZR_NodeOnesSupport::onBetClicked(CCObject*)
{
    if (!m_pCandidate)
        return;
    ZR_Message::sharedZR_Message()->showMessage("", 16);
    ZR_OnesData::getInstance()->cs_cross_support(m_pCandidate->getRoleID());
}

bool ZR_NodeOnesSupport::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    return bind(name, "m_pRoleName", pNode, m_pRoleName) || bind(name, "m_pServerName", pNode, m_pServerName) ||
           bind(name, "m_pRoleLevel", pNode, m_pRoleLevel) || bind(name, "fightPower", pNode, fightPower) ||
           bind(name, "m_pMoney", pNode, m_pMoney) || bind(name, "m_pNodeBet", pNode, m_pNodeBet) ||
           bind(name, "m_pNodeChampion", pNode, m_pNodeChampion) || bind(name, "roleIcon", pNode, roleIcon) ||
           bind(name, "cellSize", pNode, cellSize);
}

SEL_MenuHandler ZR_NodeOnesSupport::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBetClicked", ZR_NodeOnesSupport::onBetClicked);
    return nullptr;
}

ZR_LayerOnesSupport* ZR_LayerOnesSupport::create()
{
    ZR_LayerOnesSupport* popup = new ZR_LayerOnesSupport();
    if (popup->init())
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

ZR_LayerOnesSupport::ZR_LayerOnesSupport()
    : m_pContainer(nullptr)
    , m_pSupportMoney(nullptr)
    , m_pCandidates(nullptr)
    , m_nRows(0)
    , m_nSupported(0)
    , m_pTable(nullptr)
{
    // Registered in the constructor and removed in the destructor, so the pair stays balanced even
    // when create deletes the popup after a failed init.
    SocketClient::getInstance()->registerResponseObject(12931, callfuncND_selector(ZR_LayerOnesSupport::onServerMsgRecv),
                                                       this);
}

ZR_LayerOnesSupport::~ZR_LayerOnesSupport()
{
    CC_SAFE_RELEASE(m_pContainer);
    CC_SAFE_RELEASE(m_pSupportMoney);
    CC_SAFE_RELEASE(m_pCandidates);
    // The client may already be gone when the program shuts down, and getInstance must not be
    // called on it then.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(12931, this);
}

bool ZR_LayerOnesSupport::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout("ccbfiles/gui_king_sever_guess.ccbi", this))
        addChild(root);
    // A throwaway row gives the cell size, which has to be known before the table is created and
    // asks for it.
    if (ZR_NodeOnesSupport* measure = ZR_NodeOnesSupport::create())
        m_rowSize = measure->getNodeSize();
    if (m_pContainer)
    {
        m_pTable = CCTableView::create(this, m_pContainer->getContentSize());
        if (m_pTable)
        {
            m_pTable->setSwaller(false);
            m_pTable->setDirection(kCCScrollViewDirectionVertical);
            m_pTable->setDelegate(this);
            m_pTable->setVerticalFillOrder(kCCTableViewFillTopDown);
            m_pContainer->addChild(m_pTable);
            m_pTable->setTouchEnabled(true);
        }
    }
    return true;
}

// Takes a new list, or null for none, and the role already backed, where 0 means nobody. The array
// is retained and not copied, so the price change made after a successful bet reaches the caller's
// objects too.
void ZR_LayerOnesSupport::onResetData(int supportedRoleId, CCArray* candidates)
{
    CC_SAFE_RETAIN(candidates);
    CC_SAFE_RELEASE(m_pCandidates);
    m_pCandidates = candidates;
    m_nRows = candidates ? candidates->count() : 0;
    // The cast keeps the bits, so an id too large for a signed int arrives negative and becomes
    // itself again: -1 turns into 4294967295. The comparison with getRoleID relies on this.
    m_nSupported = (unsigned int)supportedRoleId;
    setText(m_pSupportMoney, ZR_Format::fill("%llu", {ZR_OnesData::getInstance()->getNowSuppotNeed()}));
    if (m_pTable)
        m_pTable->reloadData();
}

CCTableViewCell* ZR_LayerOnesSupport::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table->dequeueCell();
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    if (ZR_NodeOnesSupport* row = ZR_NodeOnesSupport::create())
    {
        cell->addChild(row);
        row->setPosition(CCPoint(m_rowSize.width / 2, m_rowSize.height / 2));
        ZR_OnesSupport* candidate = m_pCandidates && idx < m_pCandidates->count()
                                        ? dynamic_cast<ZR_OnesSupport*>(m_pCandidates->objectAtIndex(idx))
                                        : nullptr;
        // The row is told whether anyone has been backed, not whether it is this candidate, so one
        // bet hides the button everywhere.
        row->setData(candidate, m_nSupported != 0);
    }
    return cell;
}

// Handles the answer to a bet. A refusal or a reply that is cut short leaves the candidates and
// the stored support details as they were.
void ZR_LayerOnesSupport::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer || id != 12931)
        return;
    // Clears the waiting message first; done later, it would also remove the refusal text shown
    // below.
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(12931);
        return;
    }
    if (result != 0)
    {
        // The table has ten entries, so codes 1 to 9 have a text. A higher code is only logged,
        // which avoids a read past the end.
        if (result < sizeof(kSupportTexts) / sizeof(kSupportTexts[0]))
            ZR_Message::sharedZR_Message()->showMessage(kSupportTexts[result]);
        else
            CCLog("zr_log_error support %d", (int)result);
        return;
    }
    unsigned int roleId = 0;
    if (!buffer->ReadUINT32(&roleId))
    {
        zr_logCutReply(12931);
        return;
    }
    // Set before the loop, because updateCellAtIndex has the cell built anew and tableCellAtIndex
    // reads this value to hide the bet button.
    m_nSupported = roleId;
    ZR_OnesData* ones = ZR_OnesData::getInstance();
    const unsigned long long need = ones->getNowSuppotNeed();
    // Every row is refreshed, not just the chosen one, since all of them lose their button.
    for (unsigned int i = 0; i < m_nRows; ++i)
    {
        ZR_OnesSupport* c = m_pCandidates ? dynamic_cast<ZR_OnesSupport*>(m_pCandidates->objectAtIndex(i)) : nullptr;
        if (c && c->getRoleID() == m_nSupported)
        {
            // The reply brings only the role id, so the new price is worked out here: 1000 with a
            // need of 200 becomes 1200. This comes before the row's refresh so that the rebuilt
            // row shows it.
            c->setPrice(c->getPrice() + need);
            ones->setSupportPrice((unsigned int)need);
            ones->setSupportName(c->getRoleName());
            ones->setSupportServerID(c->getServerId());
        }
        if (m_pTable)
            m_pTable->updateCellAtIndex(i);
    }
}

void ZR_LayerOnesSupport::onCloseClick(CCObject*)
{
    popLayer(true);
}

bool ZR_LayerOnesSupport::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    // The first member that accepts the name ends the search, and the base class gets the names
    // left over.
    return bind(name, "m_pContainer", pNode, m_pContainer) || bind(name, "m_pSupportMoney", pNode, m_pSupportMoney) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerOnesSupport::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerOnesSupport::onCloseClick);
    return nullptr;
}
