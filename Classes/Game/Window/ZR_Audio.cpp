#include "ZR_Audio.h"
#include "ZR_AudioSink.h"

ZR_Audio* ZR_Audio::m_pAudio = NULL;
static ZR_AudioSink* s_audioSink = NULL;

ZR_Audio::ZR_Audio() {}

ZR_Audio* ZR_Audio::getInstance()
{
    if (!m_pAudio) m_pAudio = new ZR_Audio();
    return m_pAudio;
}

void ZR_Audio::setSink(ZR_AudioSink* sink)
{
    s_audioSink = sink;
}

void ZR_Audio::stopBackGround()
{
    if (s_audioSink) s_audioSink->stopBackGround();
}

void ZR_Audio::stopAllEffect()
{
    if (s_audioSink) s_audioSink->stopAllEffect();
}

unsigned int ZR_Audio::playEffect(const char* path)
{
    return s_audioSink ? s_audioSink->playEffect(path ? path : "", false) : 0;
}
