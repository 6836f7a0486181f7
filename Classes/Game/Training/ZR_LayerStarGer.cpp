#include "ZR_LayerStarGer.h"

ZR_LayerStarGer* ZR_LayerStarGer::create(unsigned long long gerID)
{
    ZR_LayerStarGer* screen = new ZR_LayerStarGer();
    if (screen->init(gerID))
    {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool ZR_LayerStarGer::init(unsigned long long gerID)
{
    if (!CCLayer::init())
        return false;
    m_gerID = gerID;
    return true;
}
