/*
 * Lists the goods of one configured shop that the role can still buy, or nearly can. onResetWnd()
 * filters the shop's rows into m_pListed and sets m_nListed, and the table callbacks read only
 * those two, so both must be up to date before reloadData(). A successful purchase reply runs the
 * same reset again.
 */
#include "ZR_ShopPoints.h"

#include <cstdio>

#include "SocketClient.h"
#include "SerBuffer.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Role/ZR_RoleData.h"
#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Window/ZR_BindMember.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kSettingRow = 2;
const char* const kLayout = "ccbfiles/gui_main_shop_3.ccbi";
const unsigned short kBuyReply = 10705;
const unsigned char kBought = 1;

}  // namespace

ZR_ShopPoints::ZR_ShopPoints()
    : m_pBonus(nullptr)
    , m_nListed(0)
    , m_pListed(CCArray::create())
{
    // CCArray::create() returns an autoreleased array, so it is retained here and released in the
    // destructor.
    m_pListed->retain();
    SocketClient::getInstance()->registerResponseObject(
        kBuyReply, callfuncND_selector(ZR_ShopPoints::onServerMsgRecv), this);
}

ZR_ShopPoints::~ZR_ShopPoints()
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kBuyReply, this);
    CC_SAFE_RELEASE(m_pBonus);
    CC_SAFE_RELEASE(m_pListed);
}

ZR_ShopPoints* ZR_ShopPoints::create()
{
    unsigned short shopID = 0;
    if (!configuredShop(kSettingRow, shopID))
        return nullptr;
    ZR_ShopPoints* tab = new ZR_ShopPoints();
    tab->setCCBFile(kLayout);
    if (tab->init(shopID))
    {
        tab->autorelease();
        return tab;
    }
    delete tab;
    return nullptr;
}

bool ZR_ShopPoints::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget == this && zr_window::bind(name, "bonus", pNode, m_pBonus))
        return true;
    return ZR_ShopBase::onAssignCCBMemberVariable(pTarget, name, pNode);
}

void ZR_ShopPoints::onResetWnd()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    if (m_pBonus)
    {
        char text[32];
        snprintf(text, sizeof(text), "%lld", (long long)role->getGoldUsed());
        m_pBonus->setString(text);
    }
    // The count is zeroed first so that a table asking for its size during the base reset gets no
    // rows from the old list.
    m_nListed = 0;
    ZR_ShopBase::onResetWnd();
    m_pListed->removeAllObjects();
    CCArray* goods = m_pShop ? m_pShop->getShopGoodsArray() : nullptr;
    const int vip = role->getVipLevel();
    for (unsigned int i = 0; goods && i < goods->count(); ++i)
    {
        ZR_ShopGoodsItem* item = dynamic_cast<ZR_ShopGoodsItem*>(goods->objectAtIndex(i));
        // A buy limit of -1 means unlimited, and such rows fail the first test and are left out. A
        // VIP limit of 5 lets the row in from level 4.
        if (item && item->getRealBuyNum() < item->getBuyNum() && vip >= (int)item->getVipLimit() - 1)
            m_pListed->addObject(item);
    }
    m_nListed = (int)m_pListed->count();
    if (m_pTable)
        m_pTable->reloadData();
}

unsigned int ZR_ShopPoints::numberOfCellsInTableView(CCTableView*)
{
    return (unsigned int)m_nListed;
}

CCTableViewCell* ZR_ShopPoints::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    // A reused cell still holds its former row, which would show beneath the new one.
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    if (idx < m_pListed->count())
        cellWithRow(cell, dynamic_cast<ZR_ShopGoodsItem*>(m_pListed->objectAtIndex(idx)));
    return cell;
}

void ZR_ShopPoints::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    unsigned char result = 0;
    // The reply's first byte is the result; any value but 1, or a reply cut short, leaves the list
    // as it is.
    if (!buffer || id != kBuyReply || !buffer->ReadUINT8(&result))
        return;
    if (result == kBought)
        onResetWnd();
}
