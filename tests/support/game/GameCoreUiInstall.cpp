// Every program of the game's suites runs with the game's core UI installed
// (ZR_GameCoreUi), as the client does at launch: the heartbeat's prompts and
// scenes, the window tips and the other requests of the core services go to the
// dialog service, the audio and the game's scenes. Installed when the program
// loads, and again before the tests of each run (a global test environment).

#include "Game/Startup/ZR_GameCoreUi.h"

#include <gtest/gtest.h>

namespace {

class GameCoreUiEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ZR_GameCoreUi::install(); }
};

const bool s_installed = (ZR_GameCoreUi::install(),
                          ::testing::AddGlobalTestEnvironment(new GameCoreUiEnvironment), true);

}  // namespace
