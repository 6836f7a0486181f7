#include "ZR_LayerItemUpdate.h"

ZR_LayerItemUpdate::ZR_LayerItemUpdate()
    : m_itemID(0)
{
}

ZR_LayerItemUpdate* ZR_LayerItemUpdate::create(unsigned long long itemID)
{
    ZR_LayerItemUpdate* window = new ZR_LayerItemUpdate();
    if (window->init(itemID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerItemUpdate::init(unsigned long long itemID)
{
    if (!CCLayer::init())
        return false;
    m_itemID = itemID;
    return true;
}
