// Music and sound effects: the stored switches, the remembered track, the
// switched-off effect id, the volume fades and the click player.

#include "DialogTestSupport.h"

#include "Game/Window/ZR_Audio.h"
#include "Game/Window/ZR_AudioSink.h"
#include "Game/Window/ZR_VolumeFade.h"
#include "ServicesTempDir.h"
#include "SimpleAudioEngine.h"
#include "ZR_GameInfo.h"
#include "base_nodes/SoundDelegate.h"
#include "support/user_default/CCUserDefault.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace test_audio_service {

// Checks how the stored switches, the remembered track, effect playback and timed volume fades
// behave on one audio instance. That instance, the sound engine, the settings object and the
// effect sink are shared by the whole process, so the fixture drops or resets them around each
// test and points the settings at a new folder. The switch test writes settings first and then
// creates the instance that reads them. Effect tests compare the paths a recording sink saw, and
// the fade test steps frames by hand and reads the engine's volume in between.
USING_NS_CC;
using CocosDenshion::SimpleAudioEngine;

namespace {

struct EffectLog : ZR_AudioSink {
    std::vector<std::string> played;
    // A null path is logged as text, because building a std::string from a null pointer is
    // undefined.
    void playEffect(const char* path, bool) override { played.push_back(path ? path : "<null>"); }
};

// Every test: no audio device (as on CI), an empty settings file, a new instance.
class AudioServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZR_REQUIRE_SHIPPED_LAYOUTS();
        // Must be set before the engine is created at the end of SetUp, or the driver name comes
        // too late for it.
        setenv("SDL_AUDIODRIVER", "zr-no-such-driver", 1);
        ZR_Audio::destroyInstance();
        SimpleAudioEngine::end();
        CCUserDefault::purgeSharedUserDefault();
        CCFileUtils::sharedFileUtils()->setWritablePath(dir.path());
        engine = SimpleAudioEngine::sharedEngine();
    }
    void TearDown() override
    {
        // The sink may still point at a log local to the test body, which has ended by now, so it
        // is cleared before the rest of the teardown.
        ZR_Audio::setSink(nullptr);
        ZR_Audio::destroyInstance();
        SimpleAudioEngine::end();
        CCUserDefault::purgeSharedUserDefault();
        CCFileUtils::sharedFileUtils()->setWritablePath("");
        unsetenv("SDL_AUDIODRIVER");
    }
    // The keys say "off" while the getters say "open", so musicOff true must read back as
    // getBackGroundOpen() false. Dropping the settings object after the flush makes the next
    // reader load the file.
    void store(bool musicOff, bool soundOff)
    {
        CCUserDefault::sharedUserDefault()->setBoolForKey("musicOff", musicOff);
        CCUserDefault::sharedUserDefault()->setBoolForKey("soundOff", soundOff);
        CCUserDefault::sharedUserDefault()->flush();
        CCUserDefault::purgeSharedUserDefault();
    }

    zr_test::ServicesTempDir dir;
    SimpleAudioEngine* engine = nullptr;
};

const char* kTrack = "sound/bgm_battle.wav";
const char* kOtherTrack = "sound/bgm_main.wav";
const char* kEffect = "sound/sfx_reward_ten.wav";

TEST_F(AudioServiceTest, SwitchesComeFromTheStoredKeys)
{
    struct Case {
        const char* name;
        // With store false neither key is written, so the two "off" columns are ignored and the
        // row tests the defaults.
        bool store, musicOff, soundOff;
        bool musicOn, effectsOn;
    } cases[] = {
        {"fresh install", false, false, false, true, true},
        {"both off", true, true, true, false, false},
        {"music off", true, true, false, false, true},
        {"sound off", true, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The instance and the cached settings go before the file does, so that a row cannot see
        // the switches of the row before it.
        ZR_Audio::destroyInstance();
        CCUserDefault::purgeSharedUserDefault();
        remove((dir.path() + "/UserDefault.xml").c_str());
        if (c.store) store(c.musicOff, c.soundOff);
        ZR_Audio* audio = ZR_Audio::getInstance();
        EXPECT_EQ(c.musicOn, audio->getBackGroundOpen());
        EXPECT_EQ(c.effectsOn, audio->getEffectsoundOpen());
        audio->playBackGround(kTrack, true, 0.0f);
        EXPECT_EQ(c.musicOn, engine->isBackgroundMusicPlaying());
        unsigned int id = audio->playEffect(kEffect);
        if (c.effectsOn) {
            // Zero is what a file that cannot be found gives, and kEffectsOffId is what
            // switched-off effects give, so a started effect must return neither.
            EXPECT_NE(0u, id);
            EXPECT_NE(ZR_Audio::kEffectsOffId, id);
        } else {
            EXPECT_EQ(0x0FEEDBABu, id);
        }
        // The engine outlives the audio instance. Music left playing by "fresh install" would make
        // the "both off" row see music.
        engine->stopBackgroundMusic(true);
    }
}

TEST_F(AudioServiceTest, MusicSwitchedOnPlaysTheRememberedTrack)
{
    ZR_Audio* audio = ZR_Audio::getInstance();
    // A new instance is already on, so it is switched off first to get a real change from off to
    // on.
    audio->setBackGrondOpen(false);
    audio->setBackGrondOpen(true);
    EXPECT_FALSE(engine->isBackgroundMusicPlaying()) << "no track given yet";

    audio->setBackGrondOpen(false);
    // A request made while music is off is not lost: track and loop flag are kept, and switching
    // on starts them.
    audio->playBackGround(kTrack, true, 0.0f);
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    EXPECT_EQ(kTrack, audio->getTrack());
    EXPECT_TRUE(audio->getTrackLoop());
    audio->setBackGrondOpen(true);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());

    audio->stopBackGround();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    EXPECT_EQ(kTrack, audio->getTrack()) << "stopping keeps the track";
    // The switch was last set to on, so this call repeats the same value. It must still restart
    // the track, which an early return for an unchanged value would prevent.
    audio->setBackGrondOpen(true);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());

    audio->setBackGrondOpen(false);
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio->getBackGroundOpen());
}

TEST_F(AudioServiceTest, EffectsOffPlayNothing)
{
    EffectLog log;
    ZR_Audio::setSink(&log);
    ZR_Audio* audio = ZR_Audio::getInstance();
    audio->setEffectsoundOpen(false);
    EXPECT_EQ(0x0FEEDBABu, audio->playEffect(kEffect));
    EXPECT_EQ(0x0FEEDBABu, audio->playEffect(kEffect, true));
    EXPECT_TRUE(log.played.empty());
    audio->setEffectsoundOpen(true);
    EXPECT_NE(0x0FEEDBABu, audio->playEffect(kEffect));
    EXPECT_EQ(0u, audio->playEffect("sound/no_such_effect.wav")) << "the engine's answer as it stands";
    // The sink is told of an effect even when the engine then answers 0, while the two calls made
    // with effects off leave no entry.
    EXPECT_EQ((std::vector<std::string>{kEffect, "sound/no_such_effect.wav"}), log.played);
}

TEST_F(AudioServiceTest, ClickPlayerUsesRowFourForAnEmptyTarget)
{
    EXPECT_EQ("sound/sfx_click.wav", ZR_GameInfo::GetConfigValue("background_music.xml", 4, "filepath"));
    // Cleared so that the non-null check below proves that creating the instance installed the
    // player. SetUp has destroyed the earlier instance, so getInstance() does create one.
    SoundDelegate::setClickPlayer(nullptr);
    ZR_Audio::getInstance();
    SoundDelegate::ClickPlayer player = SoundDelegate::getClickPlayer();
    ASSERT_NE(nullptr, player) << "made with the audio instance";

    EffectLog log;
    ZR_Audio::setSink(&log);
    player("");
    player("sound/own_click.wav");
    player("");
    EXPECT_EQ((std::vector<std::string>{"sound/sfx_click.wav", "sound/own_click.wav", "sound/sfx_click.wav"}),
              log.played);

    // through a node's delegate, as menu items and buttons click
    log.played.clear();
    MenuSd* sd = new MenuSd();
    sd->execute(nullptr);
    sd->setTargetSound(kEffect);
    sd->execute(nullptr);
    sd->release();
    EXPECT_EQ((std::vector<std::string>{"sound/sfx_click.wav", kEffect}), log.played);

    EXPECT_NE(0u, ZR_Audio::playClick(""));
    ZR_Audio::getInstance()->setEffectsoundOpen(false);
    // The playClick call just above went to the sink as well, so its entry has to go before
    // silence can be checked.
    log.played.clear();
    player("");
    EXPECT_TRUE(log.played.empty()) << "silent while effects are off";
    EXPECT_EQ(ZR_Audio::kEffectsOffId, ZR_Audio::playClick(""));
}

TEST_F(AudioServiceTest, VolumeFades)
{
    CCScene* scene = zr_test::presentEmptyScene();
    engine->setBackgroundMusicVolume(0.8f);
    scene->runAction(ZR_VolumeFadeOut::create(1.0f));
    zr_test::runFrame(0.0f);  // the action's first step
    window_test::runSeconds(0.5f, 0.05f);
    // Half of the one-second fade leaves half of 0.8, which is 0.4. One 0.05 s step is worth 0.04,
    // so being a whole step out would exceed the tolerance.
    EXPECT_NEAR(0.4f, engine->getBackgroundMusicVolume(), 0.03f) << "from the volume found at the start";
    // Brings the total to 1.1 s, just past the end, where the volume must be exactly zero.
    window_test::runSeconds(0.6f, 0.05f);
    EXPECT_FLOAT_EQ(0.0f, engine->getBackgroundMusicVolume());

    scene->runAction(ZR_VolumeFadeIn::create(1.0f, 0.6f));
    zr_test::runFrame(0.0f);
    window_test::runSeconds(0.5f, 0.05f);
    EXPECT_NEAR(0.3f, engine->getBackgroundMusicVolume(), 0.03f);
    window_test::runSeconds(0.6f, 0.05f);
    EXPECT_NEAR(0.6f, engine->getBackgroundMusicVolume(), 0.001f);

    // a faded switch: down, the new track, back up to the earlier volume
    ZR_Audio* audio = ZR_Audio::getInstance();
    audio->playBackGround(kOtherTrack, true, 0.0f);
    ASSERT_TRUE(engine->isBackgroundMusicPlaying());
    // The new track is remembered at once, before the fade has run. The fade time counts for each
    // direction: at 1.1 s the volume has only begun to rise again, and at 2.1 s it is back at 0.6.
    audio->playBackGround(kTrack, false, 1.0f);
    EXPECT_EQ(kTrack, audio->getTrack());
    zr_test::runFrame(0.0f);
    window_test::runSeconds(1.1f, 0.05f);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    EXPECT_LT(engine->getBackgroundMusicVolume(), 0.2f);
    window_test::runSeconds(1.0f, 0.05f);
    EXPECT_NEAR(0.6f, engine->getBackgroundMusicVolume(), 0.001f);
    zr_test::presentEmptyScene();
}

}  // namespace

}  // namespace test_audio_service
