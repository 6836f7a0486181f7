#include "ZR_LayerListTreasure.h"

USING_NS_CC;

ZR_LayerListTreasure::ZR_LayerListTreasure()
    : m_subType(0)
{
}

ZR_LayerListTreasure::~ZR_LayerListTreasure()
{
}

ZR_LayerListTreasure* ZR_LayerListTreasure::create(int subType)
{
    ZR_LayerListTreasure* window = new ZR_LayerListTreasure();
    if (window->init(subType))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerListTreasure::init(int subType)
{
    if (!CCLayer::init())
        return false;
    m_subType = subType;
    return true;
}
