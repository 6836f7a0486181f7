#include "ZR_LayerTreasureForge.h"

ZR_LayerTreasureForge::ZR_LayerTreasureForge()
    : m_itemID(0)
    , m_soldID(0)
{
}

ZR_LayerTreasureForge* ZR_LayerTreasureForge::create(unsigned long long itemID)
{
    ZR_LayerTreasureForge* window = new ZR_LayerTreasureForge();
    if (window->init(itemID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerTreasureForge::init(unsigned long long itemID)
{
    if (!CCLayer::init())
        return false;
    m_itemID = itemID;
    return true;
}
