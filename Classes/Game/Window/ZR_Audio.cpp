/*
 * Sends music and effect requests to the shared audio engine, gated by two switches that start
 * from the stored settings. A music request is remembered before its switch is checked, so turning
 * music on can start a track asked for while it was off. With a fade, the change of track runs as
 * a sequence of actions on the running scene. Clicks reach playEffect through a plain function
 * registered with SoundDelegate.
 */
#include "ZR_Audio.h"
#include "ZR_AudioSink.h"
#include "ZR_VolumeFade.h"

#include "CCDirector.h"
#include "SimpleAudioEngine.h"
#include "actions/CCActionInstant.h"
#include "base_nodes/SoundDelegate.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "support/user_default/CCUserDefault.h"

#include "ZR_GameInfo.h"

USING_NS_CC;
using CocosDenshion::SimpleAudioEngine;

ZR_Audio* ZR_Audio::m_pAudio = NULL;
// Kept outside the instance, so it stays set when the instance is destroyed and made again.
static ZR_AudioSink* s_audioSink = NULL;

static void playClickSound(const std::string& targetSound)
{
    ZR_Audio::playClick(targetSound);
}

ZR_Audio::ZR_Audio()
    : m_bMusicOn(true), m_bEffectOn(true), m_bLoop(false)
{
    CCUserDefault* settings = CCUserDefault::sharedUserDefault();
    // The stored keys mean "off", hence the negation: a missing key reads as false and leaves the
    // sound on. No track is remembered yet, so switching music on here plays nothing.
    setBackGrondOpen(!settings->getBoolForKey("musicOff", false));
    setEffectsoundOpen(!settings->getBoolForKey("soundOff", false));
}

ZR_Audio* ZR_Audio::getInstance()
{
    if (!m_pAudio) {
        m_pAudio = new ZR_Audio();
        SoundDelegate::setClickPlayer(&playClickSound);
    }
    return m_pAudio;
}

void ZR_Audio::destroyInstance()
{
    if (!m_pAudio) return;
    // The click player is taken back only if it is still this one, so that a player installed
    // later by other code stays.
    if (SoundDelegate::getClickPlayer() == &playClickSound) SoundDelegate::setClickPlayer(NULL);
    m_pAudio->release();
    m_pAudio = NULL;
}

void ZR_Audio::setSink(ZR_AudioSink* sink)
{
    s_audioSink = sink;
}

void ZR_Audio::setBackGrondOpen(bool on)
{
    m_bMusicOn = on;
    if (!on) {
        SimpleAudioEngine::sharedEngine()->stopBackgroundMusic(true);
        return;
    }
    if (!m_strTrack.empty()) playBackGround(m_strTrack.c_str(), m_bLoop, 0.0f);
}

void ZR_Audio::setEffectsoundOpen(bool on)
{
    m_bEffectOn = on;
}

void ZR_Audio::playBackGround(const char* path, bool loop, float fadeSeconds)
{
    // `path` may point into m_strTrack itself, as when setBackGrondOpen resumes the track, so the
    // text is copied before the member is assigned. Null becomes an empty track.
    std::string track = path ? path : "";
    m_strTrack = track;
    m_bLoop = loop;
    if (!m_bMusicOn) return;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // Without a running scene there is nothing to run the actions on, so the track starts at once,
    // as with a fade of 0.
    if (fadeSeconds > 0.0f && scene) {
        SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
        // The volume is read while the sequence is built, before the fade-out lowers it, so the
        // fade-in knows the level to return to. With a fade of 0.5 the track changes after half a
        // second and is back at that level after one second.
        scene->runAction(CCSequence::create(ZR_VolumeFadeOut::create(fadeSeconds),
                                            CCCallFunc::create(this, callfunc_selector(ZR_Audio::playRemembered)),
                                            ZR_VolumeFadeIn::create(fadeSeconds, engine->getBackgroundMusicVolume()),
                                            NULL));
        return;
    }
    SimpleAudioEngine::sharedEngine()->playBackgroundMusic(m_strTrack.c_str(), m_bLoop);
}

// The end of a fade-out: the track remembered last (a later call may have changed it).
void ZR_Audio::playRemembered()
{
    // The switch is checked again because music may have been turned off during the fade-out.
    if (m_bMusicOn) SimpleAudioEngine::sharedEngine()->playBackgroundMusic(m_strTrack.c_str(), m_bLoop);
}

void ZR_Audio::stopBackGround()
{
    // False leaves the music data loaded, unlike the true passed when music is switched off.
    SimpleAudioEngine::sharedEngine()->stopBackgroundMusic(false);
    if (s_audioSink) s_audioSink->stopBackGround();
}

unsigned int ZR_Audio::playEffect(const char* path, bool loop)
{
    if (!m_bEffectOn) return kEffectsOffId;
    unsigned int id = SimpleAudioEngine::sharedEngine()->playEffect(path, loop);
    if (s_audioSink) s_audioSink->playEffect(path, loop);
    return id;
}

unsigned int ZR_Audio::playEffect(const char* path)
{
    return playEffect(path, false);
}

void ZR_Audio::stopAllEffect()
{
    SimpleAudioEngine::sharedEngine()->stopAllEffects();
    if (s_audioSink) s_audioSink->stopAllEffect();
}

float ZR_Audio::getBackgroundMusicVolume()
{
    return SimpleAudioEngine::sharedEngine()->getBackgroundMusicVolume();
}

void ZR_Audio::setBackgroundMusicVolume(float volume)
{
    SimpleAudioEngine::sharedEngine()->setBackgroundMusicVolume(volume);
}

unsigned int ZR_Audio::playClick(const std::string& targetSound)
{
    // A sound of blanks alone (" ") is a button made silent: there is no file to play.
    if (!targetSound.empty() && targetSound.find_first_not_of(' ') == std::string::npos)
        return 0;
    std::string path = targetSound.empty() ? ZR_GameInfo::GetConfigValue("background_music.xml", 4, "filepath")
                                           : targetSound;
    return getInstance()->playEffect(path.c_str());
}
