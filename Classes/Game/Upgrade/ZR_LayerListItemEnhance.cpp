#include "ZR_LayerListItemEnhance.h"

ZR_LayerListItemEnhance::ZR_LayerListItemEnhance()
    : m_itemID(0)
{
}

ZR_LayerListItemEnhance* ZR_LayerListItemEnhance::create(unsigned long long itemID)
{
    ZR_LayerListItemEnhance* window = new ZR_LayerListItemEnhance();
    if (window->init(itemID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerListItemEnhance::init(unsigned long long itemID)
{
    if (!CCLayer::init())
        return false;
    m_itemID = itemID;
    return true;
}
