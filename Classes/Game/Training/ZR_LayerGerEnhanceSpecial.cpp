#include "ZR_LayerGerEnhanceSpecial.h"

ZR_LayerGerEnhanceSpecial::ZR_LayerGerEnhanceSpecial()
    : m_gerID(0)
{
}

ZR_LayerGerEnhanceSpecial* ZR_LayerGerEnhanceSpecial::create(unsigned long long gerID)
{
    ZR_LayerGerEnhanceSpecial* window = new ZR_LayerGerEnhanceSpecial();
    if (window->init(gerID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerGerEnhanceSpecial::init(unsigned long long gerID)
{
    if (!CCLayer::init())
        return false;
    m_gerID = gerID;
    return true;
}
