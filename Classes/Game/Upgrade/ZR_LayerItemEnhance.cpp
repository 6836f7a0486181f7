#include "ZR_LayerItemEnhance.h"

ZR_LayerItemEnhance::ZR_LayerItemEnhance()
    : m_itemID(0)
    , m_costItemUID(0)
{
}

ZR_LayerItemEnhance* ZR_LayerItemEnhance::create(unsigned long long itemID)
{
    ZR_LayerItemEnhance* window = new ZR_LayerItemEnhance();
    if (window->init(itemID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerItemEnhance::init(unsigned long long itemID)
{
    if (!CCLayer::init())
        return false;
    m_itemID = itemID;
    return true;
}

void ZR_LayerItemEnhance::resetCostItemUID(unsigned long long itemUID)
{
    if (itemUID == m_costItemUID)
        return;
    m_costItemUID = itemUID;
    dirty();
}
