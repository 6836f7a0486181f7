#ifndef __ZR_AUDIO_SINK_H__
#define __ZR_AUDIO_SINK_H__

// Observer of ZR_Audio's requests, told after the engine was; tests install a
// recording one with ZR_Audio::setSink.
class ZR_AudioSink {
public:
    virtual ~ZR_AudioSink() {}
    virtual void stopBackGround() {}
    virtual void stopAllEffect() {}
    // An effect asked for while effects are on.
    virtual void playEffect(const char* path, bool loop) {}
};

#endif
