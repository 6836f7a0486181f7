/*
 * Prepares the engine's screen, resource paths and first scene, and keeps audio, animation and the
 * connection in order while the application is in the background. Launching resets the session
 * flags in the user defaults and shows the start scene; goGame later replaces it with the login
 * scene. Going to the background records the time in m_lTimeStamp, and the return compares it with
 * the clock to decide whether to reconnect. Other code reaches the instance through
 * sharedDelegate(), which can be null.
 */
#include "AppDelegate.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "SimpleAudioEngine.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCEGLView.h"
#include "platform/CCFileUtils.h"
#include "support/user_default/CCUserDefault.h"

#include "DeviceClock.h"
#include "SocketClient.h"
#include "SocketHeartBit.h"
#include "ZR_GameInfo.h"
#include "ZR_TextMgr.h"
#include "Game/Login/ZR_SceneLoginBackground.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Startup/ZR_GameCoreUi.h"
#include "Game/Startup/ZR_SceneStart.h"
#include "Game/Window/ZR_Audio.h"

USING_NS_CC;
USING_NS_CC_EXT;
using CocosDenshion::SimpleAudioEngine;

namespace {

// Seconds away after which a return to the foreground reconnects.
const long kReconnectAfterSeconds = 300;
// Reconnect level from which a long absence reconnects.
const int kReconnectLevel = 2;

}  // namespace

AppDelegate* AppDelegate::s_pDelegate = nullptr;

AppDelegate::AppDelegate()
    : m_lTimeStamp(0)
{
    s_pDelegate = this;
}

AppDelegate::~AppDelegate()
{
    if (s_pDelegate == this) s_pDelegate = nullptr;
}

AppDelegate* AppDelegate::sharedDelegate()
{
    return s_pDelegate;
}

// Rows are tried from the top, and the order matters: widths 750 and 1080 also exceed 640, so the
// exact sizes must come first. A 640 by 1136 frame gets the 320 by 568 design and scale 1136 / 568
// = 2, while 640 by 960 falls to the last row, with 960 / 480 = 2. Only the first row has scale 1.
AppDelegate::ScreenSetup AppDelegate::screenSetupForFrame(float w, float h)
{
    ScreenSetup s;
    if ((w == 750 && h == 1334) || (w == 1080 && h == 1920))
        s = {640, 1136, 640, 1136, 0};
    else if (w > 640)
        s = {384, 512, 768, 1024, 0};
    else if (w > 320 && h == 1136)
        s = {320, 568, 640, 1136, 0};
    else
        s = {320, 480, 640, 960, 0};
    s.contentScale = s.resourceHeight / s.designHeight;
    return s;
}

void AppDelegate::setupScreen()
{
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    CCSize frame = view->getFrameSize();
    ScreenSetup s = screenSetupForFrame(frame.width, frame.height);
    director->setContentScaleFactor(s.contentScale);

    // Downloaded resource updates in the writable folder's "Res/" come before
    // the packaged resources.
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string updates = files->getWritablePath() + "Res/";
    const std::string package = "resources-iphonehd";
    std::vector<std::string> paths;
    paths.push_back(updates);
    // Skipping the updates folder here keeps it from being listed twice when the set-up runs
    // again, and leaves it in first place.
    for (const std::string& p : files->getSearchPaths())
        if (p != updates) paths.push_back(p);
    files->setSearchPaths(paths);
    files->addSearchPath(package.c_str());
    // Set up again (a second launch): the package's folder only once.
    const std::vector<std::string>& added = files->getSearchPaths();
    // The last entry is compared rather than the name passed in, because the file utilities may
    // store a relative folder as a fuller path. If that entry was in the list already, the list
    // without the addition is set again.
    if (added.size() > paths.size() &&
        std::find(paths.begin(), paths.end(), added.back()) != paths.end())
        files->setSearchPaths(paths);

    // The show-all policy keeps the design's proportions and leaves borders where the frame has a
    // different shape.
    view->setDesignResolutionSize(s.designWidth, s.designHeight, kResolutionShowAll);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    // The dialogs, audio and scenes the core services call on.
    ZR_GameCoreUi::install();

    CCDirector* director = CCDirector::sharedDirector();
    // The view must be attached before setupScreen, which sets the scale and the design
    // resolution.
    director->setOpenGLView(CCEGLView::sharedOpenGLView());
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    srand((unsigned int)DeviceClock::now());

    setupScreen();

    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // The defaults outlive the process, so a value from the last run must be cleared. While
    // "isGameInitOver" is false, going to the background saves no events and DeviceHelper
    // schedules no reminders.
    defaults->setBoolForKey("isGameInitOver", false);
    defaults->setBoolForKey("ischeckedupdate", false);
    defaults->flush();

    srand((unsigned int)DeviceClock::now());
    ZR_TextMgr::sharedZR_TextMgr()->loadText("zh");

    CCScene* scene = CCScene::create();
    ZR_SceneStart* start = ZR_SceneStart::create();
    if (start) scene->addChild(start);
    // replaceScene needs a running scene, and runWithScene is meant for the first one. If the
    // start layer cannot be made, an empty scene is shown.
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    CCDirector::sharedDirector()->stopAnimation();
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
    // After a logout the manager is gone; making it again would register a new
    // socket client.
    if (CCUserDefault::sharedUserDefault()->getBoolForKey("isGameInitOver", false) && ZR_EventManager::hasInstance())
        ZR_EventManager::getInstence()->saveEvent();
    m_lTimeStamp = (long)DeviceClock::now();
}

void AppDelegate::applicationWillEnterForeground()
{
    CCDirector::sharedDirector()->startAnimation();
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    // Music resumes only if the player has it switched on; effects resume regardless.
    if (ZR_Audio::getInstance()->getBackGroundOpen()) audio->resumeBackgroundMusic();
    audio->resumeAllEffects();

    long away = (long)DeviceClock::now() - m_lTimeStamp;
    // The limit is exclusive: 300 seconds away does not reconnect, 301 does. isAlive is tested
    // first, so getInstance is reached only while a client exists.
    if (away > kReconnectAfterSeconds && SocketClient::isAlive()) {
        SocketClient* client = SocketClient::getInstance();
        if (client->getCanAutoConnect() >= kReconnectLevel && client->getSocketHeartBit())
            client->getSocketHeartBit()->cs_autoconnect();
    }
}

void AppDelegate::goGame()
{
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* login = ZR_SceneLoginBackground::scene();
    // Without a login scene the current one stays, but the music below is started all the same.
    if (login) {
        if (director->getRunningScene())
            director->replaceScene(login);
        else
            director->runWithScene(login);
    }
    std::string music = ZR_GameInfo::GetConfigValue("background_music.xml", 0, "filepath");
    ZR_Audio::getInstance()->playBackGround(music.c_str(), true, 0.0f);
}
