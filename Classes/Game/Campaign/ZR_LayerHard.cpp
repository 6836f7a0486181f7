/*
 * Builds a world map fixed to the hard tier, deleting the half-built window when init fails.
 */
#include "ZR_LayerHard.h"

#include "ZR_ChapterManager.h"

ZR_LayerHard::ZR_LayerHard()
    : ZR_LayerWorldMap(kCampaignTierHard)
{
}

ZR_LayerHard* ZR_LayerHard::create()
{
    ZR_LayerHard* window = new ZR_LayerHard();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}
