#ifndef _SIMPLE_AUDIO_ENGINE_H_
#define _SIMPLE_AUDIO_ENGINE_H_

#include "Export.h"

namespace CocosDenshion {

class SimpleAudioEngineImpl;

/**
 * Background music and sound effects (SDL2_mixer). Paths are resolved with
 * CCFileUtils::fullPathForFilename.
 *
 * Without an audio device (no driver, or the device cannot be opened) every
 * call still succeeds silently and the state is kept as if sound played:
 * isBackgroundMusicPlaying(), the volumes and the effect ids behave the same.
 * A NULL, empty or missing path plays nothing: the music state stays stopped
 * and playEffect() returns 0.
 */
class EXPORT_DLL SimpleAudioEngine
{
public:
    SimpleAudioEngine();
    ~SimpleAudioEngine();

    static SimpleAudioEngine* sharedEngine();
    /** Stops everything, closes the device and frees the shared engine. */
    static void end();

    void preloadBackgroundMusic(const char* pszFilePath);
    void playBackgroundMusic(const char* pszFilePath, bool bLoop = false);
    void stopBackgroundMusic(bool bReleaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic();
    bool isBackgroundMusicPlaying();

    /** 0..1 (clamped). */
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume();
    void setEffectsVolume(float volume);

    /** A new id for the playing effect, 0 when nothing can be played. pitch is ignored. */
    unsigned int playEffect(const char* pszFilePath, bool bLoop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    void pauseEffect(unsigned int nSoundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int nSoundId);
    void resumeAllEffects();
    void stopEffect(unsigned int nSoundId);
    void stopAllEffects();
    void preloadEffect(const char* pszFilePath);
    void unloadEffect(const char* pszFilePath);

private:
    SimpleAudioEngineImpl* m_pImpl;
};

} // namespace CocosDenshion

#endif // _SIMPLE_AUDIO_ENGINE_H_
