/*
 * Fixes the shared world map to the advance tier; a window whose init fails is deleted, not
 * autoreleased.
 */
#include "ZR_LayerAdvance.h"

#include "ZR_ChapterManager.h"

ZR_LayerAdvance::ZR_LayerAdvance()
    : ZR_LayerWorldMap(kCampaignTierAdvance)
{
}

ZR_LayerAdvance* ZR_LayerAdvance::create()
{
    ZR_LayerAdvance* window = new ZR_LayerAdvance();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}
