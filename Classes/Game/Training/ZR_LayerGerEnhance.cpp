#include "ZR_LayerGerEnhance.h"

ZR_LayerGerEnhance::ZR_LayerGerEnhance()
    : m_entry(0)
    , m_gerID(0)
    , m_costGerID(0)
{
}

ZR_LayerGerEnhance* ZR_LayerGerEnhance::create(int entry, unsigned long long gerID)
{
    ZR_LayerGerEnhance* window = new ZR_LayerGerEnhance();
    if (window->init(entry, gerID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerGerEnhance::init(int entry, unsigned long long gerID)
{
    if (!CCLayer::init())
        return false;
    m_entry = entry;
    m_gerID = gerID;
    return true;
}

void ZR_LayerGerEnhance::resetGerID(unsigned long long gerID)
{
    m_gerID = gerID;
    m_costGerID = 0;
    dirty();
}

void ZR_LayerGerEnhance::resetCostGerID(unsigned long long gerID)
{
    if (gerID == m_gerID)
        return;
    m_costGerID = gerID;
    dirty();
}
