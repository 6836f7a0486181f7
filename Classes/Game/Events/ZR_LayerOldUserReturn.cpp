/*
 * Builds a table page from ZR_OldUserReturnData and redraws it as replies 14002, 14005 and 14006
 * come in. init reads two layouts through the same member binding, first a row for its size and
 * then the page itself, and the table then asks the data source methods for its cells. The row
 * that a claim reply concerns is looked up through the static m_lastGetItem. Apart from the claim
 * result no reply content is read here, so ZR_OldUserReturnData has to hold the new values before
 * the cells are redrawn.
 */
#include "ZR_LayerOldUserReturn.h"

#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Events/ZR_LayerEventDetail.h"
#include "Game/Events/ZR_NodeOldUserReturnDescribe.h"
#include "Game/Events/ZR_OldUserReturnData.h"
#include "Game/Events/ZR_UnitOldUserReturn.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TableView.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_event_1.ccbi";
const char* const kRowLayout = "ccbfiles/obj_event_unit_2.ccbi";
const unsigned short kInfoReply = 14002;
const unsigned short kClaimReply = 14005;
const unsigned short kInfoUpdate = 14006;
// The constructor and destructor both walk this list, so a reply added here is registered and
// unregistered together; it also needs a case in onServerMsgRecv.
const unsigned short kReplies[] = {kInfoReply, kClaimReply, kInfoUpdate};

}  // namespace

unsigned char ZR_LayerOldUserReturn::m_lastGetItem = 0;

ZR_LayerOldUserReturn::ZR_LayerOldUserReturn()
    : m_pNodeScroller(nullptr), m_pTable(nullptr), m_pNode(nullptr), m_pEventName(nullptr), m_pSizeNode(nullptr)
{
    // The member is static and outlives a page, so each new page clears the id left by an earlier
    // one.
    m_lastGetItem = 0;
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerOldUserReturn::onServerMsgRecv), this);
}

ZR_LayerOldUserReturn::~ZR_LayerOldUserReturn()
{
    // Comes first, while m_pNodeScroller, the table's parent, is still held. The table has this
    // page as its data source and delegate.
    zr_window::detachTable(m_pTable);
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    // These are the members set through bind. The macro skips null, so a page whose layout was
    // only partly bound can be destroyed too. m_pTable is not in the list because this class takes
    // no reference of its own on it.
    CC_SAFE_RELEASE(m_pNodeScroller);
    CC_SAFE_RELEASE(m_pNode);
    CC_SAFE_RELEASE(m_pEventName);
    CC_SAFE_RELEASE(m_pSizeNode);
}

ZR_LayerOldUserReturn* ZR_LayerOldUserReturn::create()
{
    ZR_LayerOldUserReturn* page = new ZR_LayerOldUserReturn();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerOldUserReturn::init()
{
    if (!CCLayer::init())
        return false;
    // The row layout is read only for its size; its nodes are not kept.
    zr_window::readLayout(kRowLayout, this);
    // Copied before the node is released below; cellSizeForTable and tableCellAtIndex work from
    // this copy.
    if (m_pSizeNode)
        size = m_pSizeNode->getContentSize();
    // Set to null as well as released, because the destructor releases the same member again.
    CC_SAFE_RELEASE_NULL(m_pSizeNode);
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    // Done before the table is made, since the table takes its view size from the scroller's
    // content size at creation.
    ZR_LayerEventDetail::fitToWindowHeight(m_pNodeScroller, m_pNode, m_pEventName);
    if (m_pEventName)
        m_pEventName->setString(ZR_TextMgr::getText("80000045").c_str());
    // Without a scroller there is no table and init still succeeds, which is why refreshTableView
    // and the info update test m_pTable.
    if (m_pNodeScroller)
    {
        m_pTable = CCTableView::create(this, m_pNodeScroller->getContentSize());
        if (m_pTable)
        {
            m_pTable->setSwaller(false);
            m_pTable->setDirection(kCCScrollViewDirectionVertical);
            // The default order fills from the bottom, which would put cell 0, the header, at the
            // foot of the list.
            m_pTable->setVerticalFillOrder(kCCTableViewFillTopDown);
            m_pTable->setDelegate(this);
            m_pNodeScroller->addChild(m_pTable);
            m_pTable->reloadData();
            m_pTable->setTouchEnabled(false);
        }
    }
    return true;
}

void ZR_LayerOldUserReturn::onResetWnd() {}

bool ZR_LayerOldUserReturn::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    // The binds are tried in turn until one accepts, and the base window gets what is left. The
    // layout name "size" goes to m_pSizeNode, not to the CCSize member called size.
    return bind(name, "size", pNode, m_pSizeNode) || bind(name, "m_pNodeScroller", pNode, m_pNodeScroller) ||
           bind(name, "m_pEventName", pNode, m_pEventName) || bind(name, "m_pNode", pNode, m_pNode) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerOldUserReturn::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* selector)
{
    if (pTarget == this && selector && std::strcmp(selector, "onCloseClicked") == 0)
        return menu_selector(ZR_LayerOldUserReturn::onCloseClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerOldUserReturn::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerOldUserReturn::onCloseClicked(CCObject*)
{
    popLayer(true);
}

void ZR_LayerOldUserReturn::scrollViewDidScroll(CCScrollView*) {}

void ZR_LayerOldUserReturn::scrollViewDidZoom(CCScrollView*) {}

void ZR_LayerOldUserReturn::tableCellTouched(CCTableView*, CCTableViewCell*) {}

// One size serves every cell, so the header in cell 0 gets the same space as a day row.
CCSize ZR_LayerOldUserReturn::cellSizeForTable(CCTableView*)
{
    return size;
}

unsigned int ZR_LayerOldUserReturn::numberOfCellsInTableView(CCTableView*)
{
    // The extra one is the header, so the table has one cell even when there are no rewards.
    return (unsigned int)ZR_OldUserReturnData::getInstance()->GetVecRewardData().size() + 1;
}

// Cell 0 is the header and cell n shows reward n - 1: with 7 rewards there are 8 cells, and idx 7
// shows rows[6]. The row is also given idx itself, so it counts from 1.
CCTableViewCell* ZR_LayerOldUserReturn::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table->dequeueCell();
    if (cell)
    {
        // A reused cell still holds the header or row it showed before, which would otherwise stay
        // underneath the new one.
        cell->removeAllChildrenWithCleanup(true);
    }
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    ZR_OldUserReturnData* data = ZR_OldUserReturnData::getInstance();
    const CCPoint middle(size.width / 2, size.height / 2);
    if (idx == 0)
    {
        if (ZR_NodeOldUserReturnDescribe* header = ZR_NodeOldUserReturnDescribe::create())
        {
            header->setEndTime(data->getStopTime());
            header->setDetail(
                ZR_Format::fill(ZR_TextMgr::getText("80000046"), {data->getPayAmount(), data->getBackVipLevel()})
                    .c_str());
            header->TimeTick(0);
            header->setPosition(middle);
            cell->addChild(header);
        }
        return cell;
    }
    const std::vector<ZR_OldUserReturnRewardData> rows = data->GetVecRewardData();
    // idx is at least 1 here, so the unsigned subtraction cannot wrap. An index past the end of
    // the list yields an empty cell instead of a read outside the vector.
    if (idx - 1 < rows.size())
    {
        if (ZR_UnitOldUserReturn* row = ZR_UnitOldUserReturn::create(rows[idx - 1], (int)idx))
        {
            row->setPosition(middle);
            cell->addChild(row);
        }
    }
    return cell;
}

void ZR_LayerOldUserReturn::refreshTableView()
{
    if (!m_pTable)
        return;
    const unsigned int rows = (unsigned int)ZR_OldUserReturnData::getInstance()->GetVecRewardData().size();
    // The bound is inclusive because of the header: with 7 rewards, cells 0 to 7 are updated.
    for (unsigned int i = 0; i <= rows; ++i)
        m_pTable->updateCellAtIndex(i);
}

void ZR_LayerOldUserReturn::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* b = zr_replyBody(data, &id);
    if (!b)
        return;
    switch (id)
    {
    case kInfoReply: refreshTableView(); break;
    case kClaimReply:
    {
        // Starts at 0, which matches neither branch below, so without a known result no reward or
        // message is shown.
        unsigned char result = 0;
        b->ReadUINT8(&result);
        static const char* const kRefusals[] = {"80000047", "80000048", "80000049", "80000053"};
        if (result == 1)
        {
            // The reply is matched to its row only by the id stored when the claim was sent. If no
            // row has that id, the reward pop-up is left out.
            const ZR_OldUserReturnRewardData* row = ZR_OldUserReturnData::getInstance()->GetRewardData(m_lastGetItem);
            if (row)
            {
                ZR_RewardData reward(row->m_reward);
                reward.showReward(10);
            }
        }
        else if (result >= 2 && result <= 5)
        {
            // Results 2 to 5 map to entries 0 to 3: result 2 shows text 80000047 and result 5
            // shows 80000053. A new refusal code needs both a table entry and a wider range test.
            ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText(kRefusals[result - 2]).c_str());
        }
        // Sent after every claim reply, granted or refused. The cells are not redrawn here but
        // when kInfoReply arrives.
        ZR_OldUserReturnData::getInstance()->cs_iback_info();
        break;
    }
    case kInfoUpdate:
        // Only the header is rebuilt; the reward rows stay as they are.
        if (m_pTable)
            m_pTable->updateCellAtIndex(0);
        break;
    default: break;
    }
}
