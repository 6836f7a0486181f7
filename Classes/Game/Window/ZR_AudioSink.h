#ifndef __ZR_AUDIO_SINK_H__
#define __ZR_AUDIO_SINK_H__

// Receiver of ZR_Audio's playback requests; tests install a recording fake
// with ZR_Audio::setSink.
class ZR_AudioSink {
public:
    virtual ~ZR_AudioSink() {}
    virtual void stopBackGround() {}
    virtual void stopAllEffect() {}
    virtual unsigned int playEffect(const char* path, bool loop) { (void)path; (void)loop; return 0; }
};

#endif
