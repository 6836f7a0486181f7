/*
 * Builds a world map fixed to the normal tier; a window whose init fails is deleted, not returned.
 */
#include "ZR_LayerNormal.h"

#include "ZR_ChapterManager.h"

ZR_LayerNormal::ZR_LayerNormal()
    : ZR_LayerWorldMap(kCampaignTierNormal)
{
}

ZR_LayerNormal* ZR_LayerNormal::create()
{
    ZR_LayerNormal* window = new ZR_LayerNormal();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}
