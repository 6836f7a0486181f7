#ifndef ZR_TESTS_STARTUP_SCREENS_TEST_SUPPORT_H
#define ZR_TESTS_STARTUP_SCREENS_TEST_SUPPORT_H

// The start-up screens on the new role's peer: the description table they read and a
// story video long enough to stay on screen; the notices and the server list's code
// switch are put back after each test.

#include "NewRoleTestSupport.h"

#include "VideoPlayerView.h"
#include "ZR_DescriptionCommonTable.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Startup/ZR_PublicNoticeData.h"

class StartupScreensTest : public newrole_test::NewRoleTest {
protected:
    void SetUp() override
    {
        newrole_test::NewRoleTest::SetUp();
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
        VideoPlayerView::setPlaybackSeconds(60.0f);
    }
    void TearDown() override
    {
        VideoPlayerView::setPlaybackSeconds(1.0f);
        newrole_test::NewRoleTest::TearDown();
        ZR_PublicNoticeData::destroyInstance();
        ZR_ServerList::getInstance()->setIsShowCode(0);
    }
};

#endif
