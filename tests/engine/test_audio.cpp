/*
 * Drives the shared audio engine through its public calls and checks the state it reports, with no
 * sound heard or compared. The fixture writes two silent WAV files into a temporary folder, points
 * the audio driver variable and the search paths at the test's own values, and only then asks for
 * the engine. Order matters there: the old engine is ended after the variable is set, so the next
 * one starts under the new driver. Teardown ends the engine and puts the paths and the variable
 * back for later tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "CCFileUtils.h"
#include "ServicesTempDir.h"
#include "SimpleAudioEngine.h"

namespace test_audio {

using CocosDenshion::SimpleAudioEngine;
using zr_test::ServicesTempDir;

namespace {

// A mono 16-bit PCM WAV file of silence.
std::string silentWav(unsigned int sampleRate, unsigned int seconds)
{
    // Low byte first, as WAV needs: 8000 is 0x1F40 and gives 40 1F 00 00. The brace form builds
    // the string from a list of characters, so zero bytes stay in it.
    auto le32 = [](uint32_t v) { return std::string{(char)(v & 0xff), (char)((v >> 8) & 0xff), (char)((v >> 16) & 0xff), (char)(v >> 24)}; };
    auto le16 = [](uint16_t v) { return std::string{(char)(v & 0xff), (char)(v >> 8)}; };
    // Two bytes a sample, one channel: 8000 Hz for 30 seconds gives 480000 bytes.
    uint32_t dataSize = sampleRate * seconds * 2;
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make the 36.
    std::string wav = "RIFF" + le32(36 + dataSize) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) + le32(sampleRate)
        + le32(sampleRate * 2) + le16(2) + le16(16) + "data" + le32(dataSize);
    wav.append(dataSize, '\0');
    return wav;
}

// Runs each test once with the dummy driver (a device that plays nothing) and
// once with a driver that does not exist (no device at all, as on CI).
class AudioTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        const char* old = getenv("SDL_AUDIODRIVER");
        hadDriver = old != nullptr;
        // Copied at once, since the setenv below may invalidate the pointer getenv returned.
        if (old)
            oldDriver = old;
        setenv("SDL_AUDIODRIVER", GetParam(), 1);
        SimpleAudioEngine::end();
        music = dir.write("music.wav", silentWav(8000, 30));
        effect = dir.write("sfx/hit.wav", silentWav(8000, 20));
        cocos2d::CCFileUtils* fu = cocos2d::CCFileUtils::sharedFileUtils();
        savedPaths = fu->getSearchPaths();
        fu->setSearchPaths({dir.path()});
        engine = SimpleAudioEngine::sharedEngine();
    }
    void TearDown() override
    {
        SimpleAudioEngine::end();
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths(savedPaths);
        if (hadDriver)
            setenv("SDL_AUDIODRIVER", oldDriver.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

    ServicesTempDir dir;
    std::string music, effect, oldDriver;
    bool hadDriver = false;
    std::vector<std::string> savedPaths;
    SimpleAudioEngine* engine = nullptr;
};

} // namespace

TEST_P(AudioTest, BackgroundMusicStateFollowsTheCalls)
{
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    engine->preloadBackgroundMusic("music.wav");
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());

    engine->playBackgroundMusic("music.wav", true);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    engine->pauseBackgroundMusic();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    engine->resumeBackgroundMusic();
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    engine->rewindBackgroundMusic();
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    engine->stopBackgroundMusic();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    engine->resumeBackgroundMusic(); // resuming a stopped track does not start it
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());

    engine->playBackgroundMusic(music.c_str()); // absolute path, no loop
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    engine->stopBackgroundMusic(true);
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    engine->rewindBackgroundMusic(); // released: nothing to rewind
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    EXPECT_FALSE(engine->willPlayBackgroundMusic());
}

TEST_P(AudioTest, EmptyMissingOrUnreadablePathsPlayNothing)
{
    engine->playBackgroundMusic("music.wav", true);
    // The last path is a folder, which exists because the fixture wrote sfx/hit.wav. Music is
    // already running on the first pass, so a play call that fails must also end the earlier
    // track.
    for (const char* path : {(const char*)nullptr, "", "missing.ogg", "sfx"}) {
        engine->playBackgroundMusic(path, true);
        EXPECT_FALSE(engine->isBackgroundMusicPlaying()) << (path ? path : "NULL");
        EXPECT_EQ(0u, engine->playEffect(path)) << (path ? path : "NULL");
        engine->preloadEffect(path);
        engine->unloadEffect(path);
        engine->preloadBackgroundMusic(path);
    }
    // Ids that no play call here handed out must be ignored.
    engine->stopEffect(0);
    engine->stopEffect(12345);
    engine->pauseEffect(999);
    engine->resumeEffect(999);
}

TEST_P(AudioTest, VolumesAreKeptAndClamped)
{
    EXPECT_FLOAT_EQ(1.0f, engine->getBackgroundMusicVolume());
    EXPECT_FLOAT_EQ(1.0f, engine->getEffectsVolume());
    // Pairs of the value set and the value read back; -0.5 comes back as 0 and 3 as 1.
    const float cases[][2] = {{0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.5f, 0.0f}, {3.0f, 1.0f}};
    for (const auto& c : cases) {
        engine->setBackgroundMusicVolume(c[0]);
        engine->setEffectsVolume(c[0]);
        EXPECT_FLOAT_EQ(c[1], engine->getBackgroundMusicVolume());
        EXPECT_FLOAT_EQ(c[1], engine->getEffectsVolume());
    }
}

TEST_P(AudioTest, EffectsGetDistinctIdsAndTheirCallsAreSafeAfterTheyEnd)
{
    engine->preloadEffect("sfx/hit.wav");
    std::set<unsigned int> ids;
    for (int i = 0; i < 40; ++i) { // more than the mixer's channels
        // Even turns loop, and the pan runs through -1, 0 and 1. The first 8 plays must get an id;
        // later ones may return 0 when no channel is left, and 0 is kept out of the set.
        unsigned int id = engine->playEffect("sfx/hit.wav", i % 2 == 0, 1.0f, i % 3 - 1.0f, 0.5f);
        if (i < 8) {
            EXPECT_NE(0u, id);
        }
        if (id)
            EXPECT_TRUE(ids.insert(id).second);
    }
    unsigned int first = *ids.begin();
    engine->pauseEffect(first);
    engine->resumeEffect(first);
    engine->pauseAllEffects();
    engine->resumeAllEffects();
    engine->stopEffect(first);
    // A second stop and a resume on an id that has ended must do no harm.
    engine->stopEffect(first);
    engine->resumeEffect(first);
    engine->unloadEffect("sfx/hit.wav");
    engine->stopAllEffects();

    // Played again after unloading, from a fresh load.
    unsigned int again = engine->playEffect("sfx/hit.wav");
    EXPECT_NE(0u, again);
    // An id stays retired after its effect ends, so an old id cannot reach a newer sound.
    EXPECT_EQ(0u, ids.count(again));
}

INSTANTIATE_TEST_SUITE_P(Drivers, AudioTest, ::testing::Values("dummy", "no_such_driver"));

}  // namespace test_audio
