#ifndef __ZR_AUDIO_H__
#define __ZR_AUDIO_H__

// Background music and sound effects. Only the operations in use so far; each
// is forwarded to the installed ZR_AudioSink.

#include "cocoa/CCObject.h"

class ZR_AudioSink;

class ZR_Audio : public cocos2d::CCObject {
public:
    static ZR_Audio* getInstance();

    // Stops the background music; the remembered track stays.
    void stopBackGround();
    // Stops every playing effect.
    void stopAllEffect();
    // Plays a sound effect once; returns the sink's sound id (0 without a sink).
    unsigned int playEffect(const char* path);

    // Not owned; null restores the default (nothing).
    static void setSink(ZR_AudioSink* sink);

private:
    ZR_Audio();
    static ZR_Audio* m_pAudio;
};

#endif
