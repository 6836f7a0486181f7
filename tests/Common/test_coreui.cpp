// The core services' user interface (ZR_CoreUi): what is installed, and the
// stand-in that logs while nothing is.

#include "CoreUiTestSupport.h"
#include "ZR_CoreUi.h"
#include "ZR_MessageTags.h"

#include "cocoa/CCObject.h"

#include <gtest/gtest.h>

namespace test_coreui {

namespace {

struct CountingUi : ZR_CoreUi {
    int calls = 0;
    void removeAllMessages() override { ++calls; }
    void showLite(const char*) override { ++calls; }
    void showWait(const char*, float) override { ++calls; }
    void showMessageBox(const char*, const char*, const char*, cocos2d::CCObject*, cocos2d::SEL_MenuHandler) override
    {
        ++calls;
    }
    void stopAudio() override { ++calls; }
    cocos2d::CCScene* makeLoginRootScene() override
    {
        ++calls;
        return nullptr;
    }
    cocos2d::CCScene* makeReconnectScene() override
    {
        ++calls;
        return nullptr;
    }
};

}  // namespace

// The core suite's program installs none: the stand-in takes every call, with
// no scenes.
TEST(CoreUi, NoneInstalledGivesAStandInThatMakesNoScenes)
{
    ASSERT_EQ(nullptr, ZR_CoreUi::installed());
    ZR_CoreUi* ui = ZR_CoreUi::shared();
    ASSERT_NE(nullptr, ui);
    EXPECT_EQ(ui, ZR_CoreUi::shared());
    ui->removeAllMessages();
    ui->showLite("notice");
    ui->showLite(nullptr);
    ui->showWait("", 30.0f);
    ui->showMessageBox("", "text", "ok", nullptr, nullptr);
    ui->showMessageBox(nullptr, nullptr, nullptr, nullptr, nullptr);
    ui->stopAudio();
    EXPECT_EQ(nullptr, ui->makeLoginRootScene());
    EXPECT_EQ(nullptr, ui->makeReconnectScene());
}

TEST(CoreUi, TheInstalledOneTakesTheCallsUntilTakenAway)
{
    CountingUi mine;
    ZR_CoreUi* standIn = ZR_CoreUi::shared();
    {
        zrtest::ScopedCoreUi use(&mine);
        EXPECT_EQ(&mine, ZR_CoreUi::installed());
        EXPECT_EQ(&mine, ZR_CoreUi::shared());
        ZR_CoreUi::shared()->showLite("x");
        ZR_CoreUi::shared()->stopAudio();
        EXPECT_EQ(2, mine.calls);

        CountingUi inner;
        {
            zrtest::ScopedCoreUi nested(&inner);
            ZR_CoreUi::shared()->showWait("", 1.0f);
        }
        EXPECT_EQ(1, inner.calls);
        EXPECT_EQ(&mine, ZR_CoreUi::installed());  // the one before comes back
    }
    EXPECT_EQ(nullptr, ZR_CoreUi::installed());
    EXPECT_EQ(standIn, ZR_CoreUi::shared());
    ZR_CoreUi::shared()->showLite("y");
    EXPECT_EQ(2, mine.calls);
}

// The dialog service's tags and z order, shared with the core services.
TEST(CoreUi, MessageTagsKeepTheirValues)
{
    EXPECT_EQ(654321, kZRMessageBoxTag);
    EXPECT_EQ(654322, kZRMessageLiteTag);
    EXPECT_EQ(20, kZRMessageZOrder);
}

}  // namespace test_coreui
