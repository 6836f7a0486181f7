#include "ZR_LayerListForgeTreasure.h"

ZR_LayerListForgeTreasure::ZR_LayerListForgeTreasure()
    : m_itemID(0)
{
}

ZR_LayerListForgeTreasure* ZR_LayerListForgeTreasure::create(unsigned long long itemID)
{
    ZR_LayerListForgeTreasure* window = new ZR_LayerListForgeTreasure();
    if (window->init(itemID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerListForgeTreasure::init(unsigned long long itemID)
{
    if (!CCLayer::init())
        return false;
    m_itemID = itemID;
    return true;
}

void ZR_LayerListForgeTreasure::pop()
{
    popLayer(true);
}
