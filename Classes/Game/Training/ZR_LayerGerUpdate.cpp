#include "ZR_LayerGerUpdate.h"

ZR_LayerGerUpdate::ZR_LayerGerUpdate()
    : m_gerID(0)
{
}

ZR_LayerGerUpdate* ZR_LayerGerUpdate::create(unsigned long long gerID)
{
    ZR_LayerGerUpdate* window = new ZR_LayerGerUpdate();
    if (window->init(gerID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerGerUpdate::init(unsigned long long gerID)
{
    if (!CCLayer::init())
        return false;
    m_gerID = gerID;
    return true;
}

void ZR_LayerGerUpdate::readLoadGer(unsigned long long gerID)
{
    m_gerID = gerID;
    dirty();
}
