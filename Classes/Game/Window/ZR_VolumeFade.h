#ifndef __ZR_VOLUME_FADE_H__
#define __ZR_VOLUME_FADE_H__

// Interval actions on the background-music volume; the node they run on is
// only their clock.

#include "actions/CCActionInterval.h"

class ZR_VolumeFadeOut : public cocos2d::CCActionInterval {
public:
    ZR_VolumeFadeOut();
    static ZR_VolumeFadeOut* create(float seconds);

    // From the volume found at the first step down to 0, linearly.
    virtual void update(float t);
    virtual cocos2d::CCObject* copyWithZone(cocos2d::CCZone* zone);

protected:
    bool m_bFirstStep;
    float m_fStartVolume;
};

class ZR_VolumeFadeIn : public ZR_VolumeFadeOut {
public:
    ZR_VolumeFadeIn();
    // Rises from the volume found at the first step to `endVolume`.
    static ZR_VolumeFadeIn* create(float seconds, float endVolume = 1.0f);

    virtual void update(float t);
    virtual cocos2d::CCObject* copyWithZone(cocos2d::CCZone* zone);

private:
    float m_fEndVolume;
};

#endif
