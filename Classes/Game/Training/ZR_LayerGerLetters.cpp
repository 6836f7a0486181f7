#include "ZR_LayerGerLetters.h"

USING_NS_CC;

ZR_LayerGerLetters::ZR_LayerGerLetters()
    : m_gerID(0)
{
}

ZR_LayerGerLetters::~ZR_LayerGerLetters()
{
}

ZR_LayerGerLetters* ZR_LayerGerLetters::create()
{
    ZR_LayerGerLetters* window = new ZR_LayerGerLetters();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerGerLetters::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}

void ZR_LayerGerLetters::resetGerID(unsigned long long gerID)
{
    m_gerID = gerID;
    dirty();
}
