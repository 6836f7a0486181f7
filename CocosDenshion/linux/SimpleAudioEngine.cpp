/*
 * Plays music and effects through SDL2_mixer and keeps its own record of what plays, so that
 * callers see the same behaviour without an audio device. Public calls resolve the path, load
 * through loadMusic or chunkFor, which open the device on first need, then update the record and,
 * with an open device, the mixer. Music is one track with a state. Effects are found by id, and
 * channelOwner tells which effect a mixer channel belongs to, because the mixer reuses channels.
 * Nothing here takes a lock.
 */
#include "SimpleAudioEngine.h"

#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "CCCommon.h"
#include "CCFileUtils.h"

USING_NS_CC;

namespace CocosDenshion {

namespace {

SimpleAudioEngine* s_pEngine = NULL;

float clampVolume(float v)
{
    // Written as a negated test so that NaN, which fails every comparison, also becomes 0.
    if (!(v >= 0.0f))
        return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

int mixerVolume(float v)
{
    // Scales 0..1 to the mixer's 0..128 and rounds: 0.7 gives 89.6, plus 0.5 is 90.1, so 90.
    return (int)(clampVolume(v) * MIX_MAX_VOLUME + 0.5f);
}

} // namespace

// Keeps the state of music and effects whether or not a device is open; the
// mixer calls only happen with an open device.
class SimpleAudioEngineImpl
{
public:
    enum MusicState { kStopped, kPlaying, kPaused };

    struct Effect
    {
        int channel; // -1 without a device
        std::string path;
        bool paused;
        float gain;
    };

    SimpleAudioEngineImpl()
        : deviceTried(false), deviceOpen(false), music(NULL), musicState(kStopped), musicLoop(false)
        , musicVolume(1.0f), effectsVolume(1.0f), nextEffectId(1)
    {
    }

    ~SimpleAudioEngineImpl()
    {
        // Playback stops first, then music and chunks are freed, and the device closes last, so
        // the mixer never reads freed samples.
        if (deviceOpen) {
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
        }
        freeMusic();
        for (std::map<std::string, Mix_Chunk*>::iterator it = chunks.begin(); it != chunks.end(); ++it)
            if (it->second)
                Mix_FreeChunk(it->second);
        chunks.clear();
        if (deviceOpen) {
            Mix_CloseAudio();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    // Opens the device at the first call that needs it; failure is logged once.
    bool device()
    {
        if (deviceTried)
            return deviceOpen;
        // Set before the attempt, so a failure is final for this engine and later calls return at
        // once without logging again.
        deviceTried = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            CCLog("SimpleAudioEngine: no audio (%s); sound stays silent", SDL_GetError());
            return false;
        }
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
            CCLog("SimpleAudioEngine: cannot open the audio device (%s); sound stays silent", Mix_GetError());
            // Undoes Mix_Init and the audio subsystem here, because the destructor cleans up only
            // when deviceOpen is set.
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(32);
        deviceOpen = true;
        // The volume may have been set before the device existed; it was only stored then and
        // takes effect now.
        Mix_VolumeMusic(mixerVolume(musicVolume));
        return true;
    }

    // Returns the full path of a regular file, or an empty string for a null, empty or missing
    // path or a directory. Callers read the empty string as nothing to play.
    static std::string resolve(const char* path)
    {
        if (!path || !*path)
            return std::string();
        CCFileUtils* fu = CCFileUtils::sharedFileUtils();
        std::string full = fu->fullPathForFilename(path);
        struct stat st;
        if (stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            CCLog("SimpleAudioEngine: no sound file %s", path);
            return std::string();
        }
        return full;
    }

    void freeMusic()
    {
        if (music) {
            if (deviceOpen)
                Mix_HaltMusic();
            Mix_FreeMusic(music);
            music = NULL;
        }
        musicPath.clear();
    }

    // Loads the music of fullPath (kept if already loaded); false when it cannot be played.
    bool loadMusic(const std::string& fullPath)
    {
        if (fullPath.empty())
            return false;
        if (!device()) {
            // Without a device the path alone stands for loaded music; rewindBackgroundMusic needs
            // it.
            musicPath = fullPath;
            return true;
        }
        if (music && musicPath == fullPath)
            return true;
        // The old track goes before the new one is read, so after a failed load there is neither
        // music nor a path.
        freeMusic();
        music = Mix_LoadMUS(fullPath.c_str());
        if (!music) {
            CCLog("SimpleAudioEngine: cannot read music %s (%s)", fullPath.c_str(), Mix_GetError());
            return false;
        }
        musicPath = fullPath;
        return true;
    }

    // Returns the cached samples or loads them. NULL has two meanings: without a device it is
    // stored as a known entry, while a file the mixer cannot read is not stored, so the next call
    // tries it again.
    Mix_Chunk* chunkFor(const std::string& fullPath)
    {
        std::map<std::string, Mix_Chunk*>::iterator it = chunks.find(fullPath);
        if (it != chunks.end())
            return it->second;
        Mix_Chunk* chunk = NULL;
        if (device()) {
            chunk = Mix_LoadWAV(fullPath.c_str());
            if (!chunk) {
                CCLog("SimpleAudioEngine: cannot read effect %s (%s)", fullPath.c_str(), Mix_GetError());
                return NULL;
            }
        }
        chunks[fullPath] = chunk;
        return chunk;
    }

    // Tells the two NULL results of chunkFor apart by checking whether the entry exists.
    bool chunkKnown(const std::string& fullPath)
    {
        chunkFor(fullPath);
        return chunks.count(fullPath) != 0;
    }

    // The effect's channel while it still owns it (another effect may reuse a finished channel).
    int liveChannel(unsigned int id)
    {
        // Example: effect 5 played on channel 3, then effect 9 was given channel 3.
        // channelOwner[3] is now 9, so asking for 5 gives -1 and stopping 5 cannot cut off 9.
        std::map<unsigned int, Effect>::iterator it = effects.find(id);
        if (it == effects.end() || it->second.channel < 0)
            return -1;
        int channel = it->second.channel;
        std::map<int, unsigned int>::iterator owner = channelOwner.find(channel);
        if (owner == channelOwner.end() || owner->second != id)
            return -1;
        return channel;
    }

    void applyEffectVolume(const Effect& effect)
    {
        // Both factors count: effects volume 0.5 with gain 0.5 is 0.25, which sets the channel to
        // 32 of 128. The gain is limited here, not where it is stored.
        if (deviceOpen && effect.channel >= 0)
            Mix_Volume(effect.channel, mixerVolume(effectsVolume * clampVolume(effect.gain)));
    }

    // Halts the channel only if the effect still owns it. An unknown id changes nothing.
    void forgetEffect(unsigned int id)
    {
        int channel = liveChannel(id);
        if (channel >= 0) {
            Mix_HaltChannel(channel);
            channelOwner.erase(channel);
        }
        effects.erase(id);
    }

    bool deviceTried;
    bool deviceOpen;
    // Stays NULL without a device, even while musicPath is set.
    Mix_Music* music;
    std::string musicPath;
    MusicState musicState;
    bool musicLoop;
    float musicVolume;
    float effectsVolume;
    unsigned int nextEffectId;
    std::map<std::string, Mix_Chunk*> chunks; // NULL chunks without a device
    std::map<unsigned int, Effect> effects;
    // Mixer channel to the id of the effect last started on it.
    std::map<int, unsigned int> channelOwner;
};

SimpleAudioEngine::SimpleAudioEngine()
    : m_pImpl(new SimpleAudioEngineImpl())
{
}

SimpleAudioEngine::~SimpleAudioEngine()
{
    delete m_pImpl;
}

SimpleAudioEngine* SimpleAudioEngine::sharedEngine()
{
    if (!s_pEngine)
        s_pEngine = new SimpleAudioEngine();
    return s_pEngine;
}

// Deleting NULL is harmless, so calling this twice is fine. The next sharedEngine call starts
// afresh, with full volumes and effect ids from 1.
void SimpleAudioEngine::end()
{
    delete s_pEngine;
    s_pEngine = NULL;
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* pszFilePath)
{
    m_pImpl->loadMusic(SimpleAudioEngineImpl::resolve(pszFilePath));
}

void SimpleAudioEngine::playBackgroundMusic(const char* pszFilePath, bool bLoop)
{
    std::string full = SimpleAudioEngineImpl::resolve(pszFilePath);
    // loadMusic keeps a track that is already loaded, so the halt has to happen here.
    if (m_pImpl->deviceOpen && m_pImpl->music)
        Mix_HaltMusic();
    // Set before loading, so every early return below leaves the state stopped; a missing file
    // therefore also ends the music that was playing.
    m_pImpl->musicState = SimpleAudioEngineImpl::kStopped;
    if (!m_pImpl->loadMusic(full))
        return;
    m_pImpl->musicLoop = bLoop;
    if (m_pImpl->deviceOpen) {
        Mix_VolumeMusic(mixerVolume(m_pImpl->musicVolume));
        // For music the count is the number of plays: 1 plays once, -1 repeats without end.
        if (Mix_PlayMusic(m_pImpl->music, bLoop ? -1 : 1) != 0) {
            CCLog("SimpleAudioEngine: cannot play %s (%s)", full.c_str(), Mix_GetError());
            return;
        }
    }
    m_pImpl->musicState = SimpleAudioEngineImpl::kPlaying;
}

void SimpleAudioEngine::stopBackgroundMusic(bool bReleaseData)
{
    if (m_pImpl->deviceOpen)
        Mix_HaltMusic();
    m_pImpl->musicState = SimpleAudioEngineImpl::kStopped;
    // Releasing also clears musicPath, so a later rewind does nothing; without it, rewind can
    // start the track again.
    if (bReleaseData)
        m_pImpl->freeMusic();
}

void SimpleAudioEngine::pauseBackgroundMusic()
{
    if (m_pImpl->musicState != SimpleAudioEngineImpl::kPlaying)
        return;
    if (m_pImpl->deviceOpen)
        Mix_PauseMusic();
    m_pImpl->musicState = SimpleAudioEngineImpl::kPaused;
}

void SimpleAudioEngine::resumeBackgroundMusic()
{
    if (m_pImpl->musicState != SimpleAudioEngineImpl::kPaused)
        return;
    if (m_pImpl->deviceOpen)
        Mix_ResumeMusic();
    m_pImpl->musicState = SimpleAudioEngineImpl::kPlaying;
}

// Starts the current track from the beginning whatever its state, so music that was only preloaded
// or was stopped begins to play too.
void SimpleAudioEngine::rewindBackgroundMusic()
{
    if (m_pImpl->musicPath.empty())
        return;
    if (m_pImpl->deviceOpen && m_pImpl->music) {
        if (Mix_PlayMusic(m_pImpl->music, m_pImpl->musicLoop ? -1 : 1) != 0)
            return;
    }
    m_pImpl->musicState = SimpleAudioEngineImpl::kPlaying;
}

bool SimpleAudioEngine::willPlayBackgroundMusic()
{
    return false;
}

bool SimpleAudioEngine::isBackgroundMusicPlaying()
{
    if (m_pImpl->musicState != SimpleAudioEngineImpl::kPlaying)
        return false;
    // The end of a track is noticed only when someone asks. Without a device there is nothing to
    // ask, so the music counts as playing until it is stopped.
    if (m_pImpl->deviceOpen && !Mix_PlayingMusic()) {
        m_pImpl->musicState = SimpleAudioEngineImpl::kStopped; // a track without loop ended
        return false;
    }
    return true;
}

float SimpleAudioEngine::getBackgroundMusicVolume()
{
    return m_pImpl->musicVolume;
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    m_pImpl->musicVolume = clampVolume(volume);
    if (m_pImpl->deviceOpen)
        Mix_VolumeMusic(mixerVolume(m_pImpl->musicVolume));
}

float SimpleAudioEngine::getEffectsVolume()
{
    return m_pImpl->effectsVolume;
}

void SimpleAudioEngine::setEffectsVolume(float volume)
{
    m_pImpl->effectsVolume = clampVolume(volume);
    for (std::map<unsigned int, SimpleAudioEngineImpl::Effect>::iterator it = m_pImpl->effects.begin();
         it != m_pImpl->effects.end(); ++it)
        if (m_pImpl->liveChannel(it->first) >= 0)
            m_pImpl->applyEffectVolume(it->second);
}

unsigned int SimpleAudioEngine::playEffect(const char* pszFilePath, bool bLoop, float pitch, float pan, float gain)
{
    (void)pitch;
    std::string full = SimpleAudioEngineImpl::resolve(pszFilePath);
    // This check also opens the device on first use, so deviceOpen is settled for the code below.
    if (full.empty() || !m_pImpl->chunkKnown(full))
        return 0;

    SimpleAudioEngineImpl::Effect effect;
    effect.channel = -1;
    effect.path = full;
    effect.paused = false;
    effect.gain = gain;
    unsigned int id = m_pImpl->nextEffectId++;
    // Id 0 means that nothing was played, so the counter skips it when it wraps around.
    if (m_pImpl->nextEffectId == 0)
        m_pImpl->nextEffectId = 1;

    if (m_pImpl->deviceOpen) {
        Mix_Chunk* chunk = m_pImpl->chunks[full];
        // Channel -1 asks for any free one; the call fails when all 32 are busy. For channels the
        // count is extra repeats, so 0 plays once.
        int channel = Mix_PlayChannel(-1, chunk, bLoop ? -1 : 0);
        if (channel < 0) {
            CCLog("SimpleAudioEngine: cannot play effect %s (%s)", full.c_str(), Mix_GetError());
            return 0;
        }
        effect.channel = channel;
        m_pImpl->channelOwner[channel] = id;
        float p = pan < -1.0f ? -1.0f : (pan > 1.0f ? 1.0f : pan);
        // Left and right levels: pan 0 gives 127 and 127, -1 gives 254 and 0, and 0.5 gives 63 and
        // 190.
        Mix_SetPanning(channel, (Uint8)(127 - p * 127), (Uint8)(127 + p * 127));
    }
    m_pImpl->effects[id] = effect;
    // Needed at every start, since a mixer channel keeps the volume of the sound it played before.
    m_pImpl->applyEffectVolume(effect);
    return id;
}

void SimpleAudioEngine::pauseEffect(unsigned int nSoundId)
{
    std::map<unsigned int, SimpleAudioEngineImpl::Effect>::iterator it = m_pImpl->effects.find(nSoundId);
    if (it == m_pImpl->effects.end())
        return;
    int channel = m_pImpl->liveChannel(nSoundId);
    if (channel >= 0)
        Mix_Pause(channel);
    // Recorded even without a channel, as when there is no device.
    it->second.paused = true;
}

void SimpleAudioEngine::pauseAllEffects()
{
    for (std::map<unsigned int, SimpleAudioEngineImpl::Effect>::iterator it = m_pImpl->effects.begin();
         it != m_pImpl->effects.end(); ++it)
        pauseEffect(it->first);
}

void SimpleAudioEngine::resumeEffect(unsigned int nSoundId)
{
    std::map<unsigned int, SimpleAudioEngineImpl::Effect>::iterator it = m_pImpl->effects.find(nSoundId);
    if (it == m_pImpl->effects.end())
        return;
    int channel = m_pImpl->liveChannel(nSoundId);
    if (channel >= 0)
        Mix_Resume(channel);
    it->second.paused = false;
}

void SimpleAudioEngine::resumeAllEffects()
{
    for (std::map<unsigned int, SimpleAudioEngineImpl::Effect>::iterator it = m_pImpl->effects.begin();
         it != m_pImpl->effects.end(); ++it)
        resumeEffect(it->first);
}

void SimpleAudioEngine::stopEffect(unsigned int nSoundId)
{
    m_pImpl->forgetEffect(nSoundId);
}

void SimpleAudioEngine::stopAllEffects()
{
    if (m_pImpl->deviceOpen)
        Mix_HaltChannel(-1);
    // Both maps are emptied together, so old ids become unknown. nextEffectId runs on, so new
    // effects do not take those ids straight away.
    m_pImpl->effects.clear();
    m_pImpl->channelOwner.clear();
}

void SimpleAudioEngine::preloadEffect(const char* pszFilePath)
{
    std::string full = SimpleAudioEngineImpl::resolve(pszFilePath);
    if (!full.empty())
        m_pImpl->chunkFor(full);
}

void SimpleAudioEngine::unloadEffect(const char* pszFilePath)
{
    std::string full = SimpleAudioEngineImpl::resolve(pszFilePath);
    if (full.empty())
        return;
    std::map<std::string, Mix_Chunk*>::iterator chunk = m_pImpl->chunks.find(full);
    if (chunk == m_pImpl->chunks.end())
        return;
    // Stop the effects that play it before its samples go.
    std::vector<unsigned int> users;
    // The ids are collected first because forgetEffect erases from the map this loop walks
    // through.
    for (std::map<unsigned int, SimpleAudioEngineImpl::Effect>::iterator it = m_pImpl->effects.begin();
         it != m_pImpl->effects.end(); ++it)
        if (it->second.path == full)
            users.push_back(it->first);
    for (size_t i = 0; i < users.size(); ++i)
        m_pImpl->forgetEffect(users[i]);
    if (chunk->second) {
        if (m_pImpl->deviceOpen) {
            // With -1, Mix_AllocateChannels only returns the number of channels. The loop halts
            // those that still refer to the chunk, whoever owns them.
            for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
                if (Mix_GetChunk(c) == chunk->second)
                    Mix_HaltChannel(c);
        }
        Mix_FreeChunk(chunk->second);
    }
    m_pImpl->chunks.erase(chunk);
}

} // namespace CocosDenshion
