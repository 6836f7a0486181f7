#include "ZR_LayerTreasureEnhance.h"

ZR_LayerTreasureEnhance::ZR_LayerTreasureEnhance()
    : m_itemID(0)
{
}

ZR_LayerTreasureEnhance* ZR_LayerTreasureEnhance::create(unsigned long long itemID)
{
    ZR_LayerTreasureEnhance* window = new ZR_LayerTreasureEnhance();
    if (window->init(itemID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerTreasureEnhance::init(unsigned long long itemID)
{
    if (!CCLayer::init())
        return false;
    m_itemID = itemID;
    return true;
}

void ZR_LayerTreasureEnhance::resetItemUID(unsigned long long itemUID)
{
    m_itemID = itemUID;
    dirty();
}
