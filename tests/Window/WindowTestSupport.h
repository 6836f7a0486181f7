#ifndef ZR_TESTS_WINDOW_TEST_SUPPORT_H
#define ZR_TESTS_WINDOW_TEST_SUPPORT_H

// Windows that count their refreshes and report their destruction, and a
// fixture with a fresh running scene and a role above or at the tutorial level.

#include <gtest/gtest.h>

#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_LayerWindow.h"
#include "NodesStage.h"

namespace zrtest {

class CountingWindow : public ZR_LayerWindow
{
public:
    static CountingWindow* create(bool* destroyed = nullptr)
    {
        CountingWindow* window = new CountingWindow();
        window->init();
        window->m_destroyed = destroyed;
        if (destroyed)
            *destroyed = false;
        window->autorelease();
        return window;
    }
    virtual ~CountingWindow()
    {
        if (m_destroyed)
            *m_destroyed = true;
    }
    virtual void onResetWnd()
    {
        ZR_LayerWindow::onResetWnd();
        ++resets;
        if (dirtyInReset)
            dirty();
    }

    int resets = 0;
    bool dirtyInReset = false;

private:
    bool* m_destroyed = nullptr;
};

// A running empty scene; the role at level 20 (no tutorial) unless a test says otherwise.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = zr_test::presentEmptyScene();
        ZR_RoleData::getInstance()->setLevel(20);
    }
    void TearDown() override
    {
        scene->removeAllChildrenWithCleanup(true);
        zr_test::runFrame(0.0f);
        ZR_TutorialManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        cocos2d::CCDirector::sharedDirector()->setEnableTouchMove(true);
    }
    static void frames(int n) { zr_test::runFrames(n, 1.0f / 60); }

    cocos2d::CCScene* scene = nullptr;
};

}  // namespace zrtest

#endif
