#include "ZR_LayerAdventure.h"

ZR_LayerAdventure::ZR_LayerAdventure()
    : m_first(false)
{
}

ZR_LayerAdventure* ZR_LayerAdventure::create(bool first)
{
    ZR_LayerAdventure* window = new ZR_LayerAdventure();
    if (window->init(first))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerAdventure::init(bool first)
{
    if (!CCLayer::init())
        return false;
    m_first = first;
    return true;
}
