#include "ZR_LayerGuild.h"

USING_NS_CC;

ZR_LayerGuild::ZR_LayerGuild()
    : m_page(0)
{
}

ZR_LayerGuild::~ZR_LayerGuild()
{
}

ZR_LayerGuild* ZR_LayerGuild::create(int page)
{
    ZR_LayerGuild* window = new ZR_LayerGuild();
    if (window->init(page))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerGuild::init(int page)
{
    if (!CCLayer::init())
        return false;
    m_page = page;
    return true;
}
