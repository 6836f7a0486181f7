/*
 * Creates the transition layer autoreleased, or returns null when init fails, and supplies the
 * empty base version of the setTransitionFrom hook.
 */
#include "ZR_LayerWindowTransition.h"

USING_NS_CC;

ZR_LayerWindowTransition* ZR_LayerWindowTransition::create()
{
    ZR_LayerWindowTransition* layer = new ZR_LayerWindowTransition();
    if (layer->init())
    {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

void ZR_LayerWindowTransition::setTransitionFrom(CCLayer* current, ZR_LayerWindowEx* window)
{
    (void)current;
    (void)window;
}
