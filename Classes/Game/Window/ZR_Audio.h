#ifndef __ZR_AUDIO_H__
#define __ZR_AUDIO_H__

// Background music and sound effects over the engine's shared audio engine
// (asked for at every call, so that it may be ended and made again), with the
// player's two switches stored as "musicOff" and "soundOff", and the last
// background track remembered so that music switched back on resumes it.

#include <string>

#include "cocoa/CCObject.h"

class ZR_AudioSink;

class ZR_Audio : public cocos2d::CCObject {
public:
    // What playEffect returns when sound effects are switched off.
    static constexpr unsigned int kEffectsOffId = 0x0FEEDBAB;

    // The instance, made on first use from the stored switches. Making it also
    // installs the click player of menu items and control buttons.
    static ZR_Audio* getInstance();
    // Drops the instance (the next getInstance reads the switches again).
    static void destroyInstance();

    // Off stops the music and releases its data; on plays the remembered track.
    void setBackGrondOpen(bool on);
    bool getBackGroundOpen() const { return m_bMusicOn; }
    // Later effects check it; effects already playing go on.
    void setEffectsoundOpen(bool on);
    bool getEffectsoundOpen() const { return m_bEffectOn; }

    // Remembers the track (also while music is off) and plays it when music is
    // on. A positive fade lowers the current music to silence over that time,
    // switches, and raises the new track to the earlier volume over that time.
    void playBackGround(const char* path, bool loop, float fadeSeconds);
    // Stops the background music; the remembered track stays.
    void stopBackGround();

    // The engine's sound id, or kEffectsOffId (nothing played) while effects are off.
    unsigned int playEffect(const char* path, bool loop);
    unsigned int playEffect(const char* path);
    void stopAllEffect();

    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);

    // One click: `targetSound`, or row 4 of "background_music.xml" when empty.
    static unsigned int playClick(const std::string& targetSound);

    const std::string& getTrack() const { return m_strTrack; }
    bool getTrackLoop() const { return m_bLoop; }

    // Observer of the requests (tests record them); not owned, null for none.
    static void setSink(ZR_AudioSink* sink);

private:
    ZR_Audio();
    void playRemembered();

    bool m_bMusicOn;
    bool m_bEffectOn;
    bool m_bLoop;
    std::string m_strTrack;

    static ZR_Audio* m_pAudio;
};

#endif
