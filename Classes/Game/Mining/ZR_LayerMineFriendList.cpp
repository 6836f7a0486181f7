/*
 * Supplies a list window with the friend records held by ZR_MiningDataManager and closes it
 * through a row callback.
 */
#include "ZR_LayerMineFriendList.h"

#include "Game/Mining/ZR_MiningDataManager.h"

USING_NS_CC;

ZR_LayerMineFriendList* ZR_LayerMineFriendList::create()
{
    ZR_LayerMineFriendList* list = new ZR_LayerMineFriendList();
    if (list->init())
    {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

// Returns a reference to the manager's own vector, not a copy, so changes there show through it.
const std::vector<ZR_MineFriendData>& ZR_LayerMineFriendList::records() const
{
    return ZR_MiningDataManager::getInstance()->GetVecMineFriend();
}

const ZR_MineFriendData* ZR_LayerMineFriendList::recordAt(int i) const
{
    return ZR_MiningDataManager::getInstance()->GetMineFriendByIndex(i);
}

// Gives rows CloseCallBack as their action, so using one closes the list.
SEL_CallFunc ZR_LayerMineFriendList::rowCallback() const
{
    return callfunc_selector(ZR_LayerMineFriendList::CloseCallBack);
}

void ZR_LayerMineFriendList::CloseCallBack()
{
    popLayer(true);
}
