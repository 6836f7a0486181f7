#ifndef ZR_TESTS_LOGIN_ROOT_TEST_SUPPORT_H
#define ZR_TESTS_LOGIN_ROOT_TEST_SUPPORT_H

// The login root scene, the resource update screen and the settings screen
// under test: a running scene on the game's portrait phone stage with the
// shipped layouts and texts, a recording dialog sink that keeps
// both buttons of a box, the version check server and the download server on
// loopback peers, a fresh writable folder with the packaged file list, and
// frames run by hand until a condition holds.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CCDirector.h"
#include "NodesStage.h"
#include "ShippedResources.h"
#include "SocketTestSupport.h"
#include "VersionTestSupport.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "support/user_default/CCUserDefault.h"

#include "AppBundle.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"
#include "Reachability.h"

namespace login_root_test {

struct Dialogs : ZR_MessageSink {
    struct Box {
        std::string title, text, button1, button2;
        cocos2d::CCObject* target;
        cocos2d::SEL_MenuHandler on1, on2;
    };
    std::vector<std::pair<std::string, float> > waits;
    std::vector<Box> boxes;
    std::vector<std::string> lites;
    int removals = 0;

    void removeALLMessage() override { ++removals; }
    void showWait(const char* text, float seconds, cocos2d::CCObject*, cocos2d::SEL_CallFunc,
                  cocos2d::CCPoint*) override
    {
        waits.push_back(std::make_pair(std::string(text ? text : ""), seconds));
    }
    void showLite(const char* text) override { lites.push_back(text ? text : ""); }
    void showBox(const char* title, const char* text, const char* button1, const char* button2,
                 cocos2d::CCObject* target, cocos2d::SEL_MenuHandler on1, cocos2d::SEL_MenuHandler on2,
                 cocos2d::CCPoint*) override
    {
        boxes.push_back({title ? title : "", text ? text : "", button1 ? button1 : "", button2 ? button2 : "",
                         target, on1, on2});
    }
    // Presses the last box's first (0) or second (1) button.
    void press(int which)
    {
        ASSERT_FALSE(boxes.empty());
        Box b = boxes.back();
        cocos2d::SEL_MenuHandler handler = which == 0 ? b.on1 : b.on2;
        if (b.target && handler)
            (b.target->*handler)(nullptr);
    }
};

// Children of `node` (not deeper) of class T.
template <class T>
std::vector<T*> ChildrenOf(cocos2d::CCNode* node)
{
    std::vector<T*> out;
    if (!node || !node->getChildren())
        return out;
    cocos2d::CCObject* child;
    CCARRAY_FOREACH(node->getChildren(), child)
        if (T* t = dynamic_cast<T*>(child))
            out.push_back(t);
    return out;
}

class LoginRootTest : public zrtest::VersionTest
{
protected:
    void SetUp() override
    {
        VersionTest::SetUp();
        stage.reset(new zr_test::ScopedStage(zr_test::portraitStage()));
        zrtest::UseShippedResources();
        ZR_TextMgr::sharedZR_TextMgr()->loadText("zh");
        scene = zr_test::presentEmptyScene();
        scene->retain();
        ZR_Message::setSink(&dialogs);
        ZR_Settings::getInstance()->set("account.version_url", check.url("/"));
        cocos2d::CCUserDefault::sharedUserDefault()->setBoolForKey("ischeckedupdate", false);
        AppBundle::shared()->setShortVersion("1.0.2");
        Reachability::shared()->setScripted(Reachability::kReachableViaWiFi);
        package(zrtest::VerXml("1000"));
    }
    void TearDown() override
    {
        scene->removeAllChildrenWithCleanup(true);
        scene->release();
        zr_test::runFrame(0.0f);
        ZR_Message::setSink(nullptr);
        Reachability::shared()->clearScripted();
        AppBundle::shared()->setShortVersion("1.0.0");
        check.stop();
        stage.reset();
        VersionTest::TearDown();
    }

    // Director frames until `pred` holds; false after 10 s.
    static bool framesUntil(const std::function<bool()>& pred, int timeoutMs = 10000)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!pred())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            zrtest::PumpFrames(1);
            std::this_thread::yield();
        }
        return true;
    }

    std::unique_ptr<zr_test::ScopedStage> stage;
    cocos2d::CCScene* scene = nullptr;
    Dialogs dialogs;
    zr_test::LoopbackHttpServer check;
};

}  // namespace login_root_test

#endif
