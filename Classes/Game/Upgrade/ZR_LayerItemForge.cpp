#include "ZR_LayerItemForge.h"

ZR_LayerItemForge::ZR_LayerItemForge()
    : m_itemID(0)
{
}

ZR_LayerItemForge* ZR_LayerItemForge::create(unsigned long long itemID)
{
    ZR_LayerItemForge* window = new ZR_LayerItemForge();
    if (window->init(itemID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerItemForge::init(unsigned long long itemID)
{
    if (!CCLayer::init())
        return false;
    m_itemID = itemID;
    return true;
}
