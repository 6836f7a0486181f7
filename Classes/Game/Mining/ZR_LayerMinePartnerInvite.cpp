/*
 * Lists the received guard invitations straight from the mining manager, keeping no copy, so a
 * reload after an answer shows the manager's current list.
 */
#include "ZR_LayerMinePartnerInvite.h"

#include "Game/Mining/ZR_MiningDataManager.h"

USING_NS_CC;

ZR_LayerMinePartnerInvite* ZR_LayerMinePartnerInvite::create()
{
    ZR_LayerMinePartnerInvite* list = new ZR_LayerMinePartnerInvite();
    if (list->init())
    {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

const std::vector<ZR_MineFriendData>& ZR_LayerMinePartnerInvite::records() const
{
    return ZR_MiningDataManager::getInstance()->GetVecMinePartnerInvite();
}

const ZR_MineFriendData* ZR_LayerMinePartnerInvite::recordAt(int i) const
{
    return ZR_MiningDataManager::getInstance()->GetMinePartnerInviteByIndex(i);
}

SEL_CallFunc ZR_LayerMinePartnerInvite::rowCallback() const
{
    return callfunc_selector(ZR_LayerMinePartnerInvite::ButtonCallBack);
}

// Run by a row through rowCallback(); reloadData() asks again for the row count and the cells, so
// an entry the manager has dropped disappears.
void ZR_LayerMinePartnerInvite::ButtonCallBack()
{
    if (m_pTableView)
        m_pTableView->reloadData();
}
