#ifndef ZR_TESTS_ACCOUNT_SCREENS_TEST_SUPPORT_H
#define ZR_TESTS_ACCOUNT_SCREENS_TEST_SUPPORT_H

// Shared pieces of the account-screen tests: a recording dialog sink, the
// account server and the push-record server as loopback HTTP peers, a fresh
// running scene with the shipped layouts and texts, a private writable
// folder for "info.xa", the device clock pinned, and frames run by hand until
// a reply has been handled.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/HttpClient.h"
#include "platform/CCFileUtils.h"

#include "LoopbackHttpServer.h"
#include "NodesStage.h"
#include "ServicesTempDir.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketTestSupport.h"
#include "ZR_DirtyWordsCheck.h"
#include "ZR_Settings.h"
#include "ZR_TextMgr.h"

#include "Game/Login/ZR_AccountFile.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Startup/ZR_SceneLoading.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"
#include "platform/DeviceClock.h"

namespace login_test {

// What the screens asked of the dialog service, and whether a wait box or a
// message box is still open (each replaces the other; removeALLMessage
// closes both).
struct RecordingDialogs : ZR_MessageSink {
    struct Wait {
        std::string text;
        float seconds;
        cocos2d::CCObject* target;
        cocos2d::SEL_CallFunc callback;
    };
    struct Box {
        std::string title;
        std::string text;
        std::string button;
        cocos2d::CCObject* target;
        cocos2d::SEL_MenuHandler onButton;
    };
    std::vector<Wait> waits;
    std::vector<Box> boxes;
    std::vector<std::string> lites;
    int removals = 0;
    bool waitOpen = false;
    bool boxOpen = false;

    void removeALLMessage() override
    {
        ++removals;
        waitOpen = boxOpen = false;
    }
    void showWait(const char* text, float seconds, cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback,
                  cocos2d::CCPoint*) override
    {
        waits.push_back({text ? text : "", seconds, target, callback});
        waitOpen = true;
        boxOpen = false;
    }
    void showLite(const char* text) override { lites.push_back(text ? text : ""); }
    void showBox(const char* title, const char* text, const char* button1, const char*,
                 cocos2d::CCObject* target, cocos2d::SEL_MenuHandler onButton1, cocos2d::SEL_MenuHandler,
                 cocos2d::CCPoint*) override
    {
        boxes.push_back({title ? title : "", text ? text : "", button1 ? button1 : "", target, onButton1});
        boxOpen = true;
        waitOpen = false;
    }
    // Runs the wait box's time-out call, as the box does when its time is over.
    void expireWait()
    {
        ASSERT_FALSE(waits.empty());
        Wait w = waits.back();
        waitOpen = false;
        if (w.target && w.callback)
            (w.target->*w.callback)();
    }
    void pressBox()
    {
        ASSERT_FALSE(boxes.empty());
        Box b = boxes.back();
        boxOpen = false;
        if (b.target && b.onButton)
            (b.target->*b.onButton)(nullptr);
    }
    size_t shown() const { return lites.size() + boxes.size(); }
};

inline std::string Text(const char* key)
{
    return ZR_TextMgr::getText(key);
}

inline cocos2d::extension::CCHttpClient* Http()
{
    return cocos2d::extension::CCHttpClient::getInstance();
}

inline std::string JsonBody(const std::string& members)
{
    return "{" + members + "}";
}

// A running scene with the account servers on loopback peers.
class AccountScreenTest : public ::testing::Test
{
protected:
    static const long long kNow = 1700000000;

    void SetUp() override
    {
        ASSERT_TRUE(account.isListening());
        ASSERT_TRUE(push.isListening());
        zrtest::UseShippedResources();
        ZR_TextMgr::sharedZR_TextMgr()->loadText("zh");
        scene = zr_test::presentEmptyScene();
        scene->retain();
        ZR_Message::setSink(&dialogs);
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        savedWritable = files->getWritablePath();
        files->setWritablePath(folder.path());
        ZR_Settings* settings = ZR_Settings::getInstance();
        settings->set("account.server_url", account.url("/"));
        settings->set("account.push_url", push.url("/"));
        settings->set("account.password_salt", "PwSalt-15-chars");
        settings->set("account.loginkey_salt", "KeySalt12chr");
        DeviceClock::set(kNow);
        platform()->setPlatformType(1);
        SocketConnection::setStartDelay(0);
        ZR_ServerList::destroyInstance();
        ZR_ServerList::m_nSelectServerid = 0;
    }

    void TearDown() override
    {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        if (running && running != scene)
            running->removeAllChildrenWithCleanup(true);
        scene->removeAllChildrenWithCleanup(true);
        scene->release();
        zr_test::runFrame(0.0f);
        cocos2d::extension::CCHttpClient::destroyInstance();
        // Managers a loading layer made go with one more clear.
        ZR_SceneLoading* cleaner = new ZR_SceneLoading();
        cleaner->clearData();
        cleaner->release();
        cocos2d::extension::SocketClient::destroyInstance();
        ZR_ServerList::destroyInstance();
        ZR_ServerList::m_nSelectServerid = 0;
        ZR_DirtyWordsCheck::destroyInstance();
        ZR_Settings::getInstance()->reset();
        DeviceClock::clear();
        platform()->setPlatformType(11);
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(savedWritable);
        ZR_Message::setSink(nullptr);
    }

    static ZR_SDKPlatform* platform() { return ZR_SDKFactory::getInstance()->getSDKPlatform(); }

    // Frames until `pred` holds (replies come from other threads); false after 10 s.
    static bool framesUntil(const std::function<bool()>& pred, int timeoutMs = 10000)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            zrtest::PumpFrames(1);
            std::this_thread::yield();
        }
        return true;
    }
    // Frames until one more dialog (notice or box) has been asked for.
    bool untilShown(size_t before) { return framesUntil([&] { return dialogs.shown() > before; }); }

    // The request targets (path and query) the account server got from `first` on.
    std::vector<std::string> targets(size_t first = 0) const
    {
        std::vector<std::string> out;
        std::vector<zr_test::LoopbackHttpRequest> all = account.requests();
        for (size_t i = first; i < all.size(); ++i)
            out.push_back(all[i].target);
        return out;
    }
    std::string lastTarget() const
    {
        std::vector<zr_test::LoopbackHttpRequest> all = account.requests();
        return all.empty() ? std::string() : all.back().target;
    }
    bool accountFileExists() const { return zr_test::ServicesTempDir::read(ZR_AccountFile::path()).size() > 0; }

    // The first child of the running scene of that class.
    template <class T>
    T* onScene()
    {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        cocos2d::CCArray* children = running ? running->getChildren() : nullptr;
        for (unsigned int i = 0; children && i < children->count(); ++i)
            if (T* t = dynamic_cast<T*>((cocos2d::CCNode*)children->objectAtIndex(i)))
                return t;
        return nullptr;
    }

    RecordingDialogs dialogs;
    zr_test::LoopbackHttpServer account;
    zr_test::LoopbackHttpServer push;
    zr_test::ServicesTempDir folder;
    std::string savedWritable;
    cocos2d::CCScene* scene = nullptr;
};

}  // namespace login_test

#endif
