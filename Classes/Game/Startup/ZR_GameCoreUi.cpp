/*
 * Forwards what the core services ask of the user interface to the game's dialog, audio and scene
 * classes. install() hands the single instance to ZR_CoreUi; the other methods keep no state of
 * their own and pass their arguments on unchanged.
 */
#include "ZR_GameCoreUi.h"

#include "ZR_SceneLoading.h"
#include "ZR_SceneReconnect.h"
#include "Game/Login/ZR_SceneLoginBackground.h"
#include "Game/Window/ZR_Audio.h"
#include "Game/Window/ZR_Message.h"

#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

USING_NS_CC;

ZR_GameCoreUi* ZR_GameCoreUi::shared()
{
    // Built on the first call; the static pointer gives later calls the same object.
    static ZR_GameCoreUi* s_ui = new ZR_GameCoreUi();
    return s_ui;
}

void ZR_GameCoreUi::install()
{
    ZR_CoreUi::install(shared());
}

void ZR_GameCoreUi::removeAllMessages()
{
    ZR_Message::removeALLMessage();
}

void ZR_GameCoreUi::showLite(const char* text)
{
    ZR_Message::sharedZR_Message()->showMessage(text);
}

void ZR_GameCoreUi::showWait(const char* text, float seconds)
{
    ZR_Message::sharedZR_Message()->showMessage(text, seconds);
}

void ZR_GameCoreUi::showMessageBox(const char* title, const char* text, const char* button, CCObject* target,
                                   SEL_MenuHandler onButton)
{
    ZR_Message::sharedZR_Message()->showMessage(title, text, button, target, onButton);
}

void ZR_GameCoreUi::stopAudio()
{
    ZR_Audio::getInstance()->stopBackGround();
    ZR_Audio::getInstance()->stopAllEffect();
}

CCScene* ZR_GameCoreUi::makeLoginRootScene()
{
    return ZR_SceneLoginBackground::scene();
}

CCScene* ZR_GameCoreUi::makeReconnectScene()
{
    CCScene* scene = ZR_SceneReconnect::scene();
    CCLayer* loading = ZR_SceneLoading::create();
    // A missing loading layer still leaves a usable reconnect scene, while a missing scene makes
    // the result null.
    if (scene && loading) scene->addChild(loading);
    return scene;
}
