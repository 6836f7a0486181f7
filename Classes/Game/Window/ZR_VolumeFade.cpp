/*
 * Drives the background-music volume from an action's progress t, which runs from 0 to 1. Both
 * fades read their starting volume on the first update, and the fade-in inherits that state from
 * the fade-out, adding only its end volume.
 */
#include "ZR_VolumeFade.h"

#include "SimpleAudioEngine.h"
#include "cocoa/CCZone.h"

USING_NS_CC;
using CocosDenshion::SimpleAudioEngine;

ZR_VolumeFadeOut::ZR_VolumeFadeOut() : m_bFirstStep(true), m_fStartVolume(0.0f) {}

ZR_VolumeFadeOut* ZR_VolumeFadeOut::create(float seconds)
{
    ZR_VolumeFadeOut* action = new ZR_VolumeFadeOut();
    action->initWithDuration(seconds);
    action->autorelease();
    return action;
}

void ZR_VolumeFadeOut::update(float t)
{
    SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
    // Read here, not in create(), so a fade waiting in a sequence starts from the volume of that
    // moment.
    if (m_bFirstStep) {
        m_bFirstStep = false;
        m_fStartVolume = engine->getBackgroundMusicVolume();
    }
    // From 0.8, t = 0.25 gives 0.6.
    engine->setBackgroundMusicVolume(m_fStartVolume * (1.0f - t));
}

CCObject* ZR_VolumeFadeOut::copyWithZone(CCZone* zone)
{
    CCZone* newZone = NULL;
    ZR_VolumeFadeOut* copy = NULL;
    // A subclass passes its own new object in the zone; this level then fills that one and leaves
    // newZone null, so only a zone made here is deleted.
    if (zone && zone->m_pCopyObject) {
        copy = (ZR_VolumeFadeOut*)zone->m_pCopyObject;
    } else {
        copy = new ZR_VolumeFadeOut();
        zone = newZone = new CCZone(copy);
    }
    CCActionInterval::copyWithZone(zone);
    CC_SAFE_DELETE(newZone);
    return copy;
}

ZR_VolumeFadeIn::ZR_VolumeFadeIn() : m_fEndVolume(1.0f) {}

ZR_VolumeFadeIn* ZR_VolumeFadeIn::create(float seconds, float endVolume)
{
    ZR_VolumeFadeIn* action = new ZR_VolumeFadeIn();
    action->initWithDuration(seconds);
    action->m_fEndVolume = endVolume;
    action->autorelease();
    return action;
}

void ZR_VolumeFadeIn::update(float t)
{
    SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
    if (m_bFirstStep) {
        m_bFirstStep = false;
        m_fStartVolume = engine->getBackgroundMusicVolume();
    }
    // From 0.2 to 1.0, t = 0.5 gives 0.6.
    engine->setBackgroundMusicVolume(m_fStartVolume + (m_fEndVolume - m_fStartVolume) * t);
}

CCObject* ZR_VolumeFadeIn::copyWithZone(CCZone* zone)
{
    CCZone* newZone = NULL;
    ZR_VolumeFadeIn* copy = NULL;
    if (zone && zone->m_pCopyObject) {
        copy = (ZR_VolumeFadeIn*)zone->m_pCopyObject;
    } else {
        copy = new ZR_VolumeFadeIn();
        zone = newZone = new CCZone(copy);
    }
    // The zone already holds the copy, so the base adds the duration to it and makes no plain
    // fade-out.
    ZR_VolumeFadeOut::copyWithZone(zone);
    copy->m_fEndVolume = m_fEndVolume;
    CC_SAFE_DELETE(newZone);
    return copy;
}
