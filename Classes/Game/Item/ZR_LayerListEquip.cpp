#include "ZR_LayerListEquip.h"

USING_NS_CC;

ZR_LayerListEquip::ZR_LayerListEquip()
    : m_subType(0)
{
}

ZR_LayerListEquip::~ZR_LayerListEquip()
{
}

ZR_LayerListEquip* ZR_LayerListEquip::create(int subType)
{
    ZR_LayerListEquip* window = new ZR_LayerListEquip();
    if (window->init(subType))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerListEquip::init(int subType)
{
    if (!CCLayer::init())
        return false;
    m_subType = subType;
    return true;
}
