#include "ZR_LayerTutorial.h"

USING_NS_CC;

ZR_LayerTutorial::ZR_LayerTutorial()
    : m_pTarget(nullptr)
{
}

ZR_LayerTutorial* ZR_LayerTutorial::create(CCNode* target)
{
    ZR_LayerTutorial* layer = new ZR_LayerTutorial();
    if (layer->init(target))
    {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ZR_LayerTutorial::init(CCNode* target)
{
    if (!CCLayer::init())
        return false;
    m_pTarget = target;
    return true;
}
