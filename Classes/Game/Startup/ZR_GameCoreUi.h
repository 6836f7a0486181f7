#ifndef __ZR_GAME_CORE_UI_H__
#define __ZR_GAME_CORE_UI_H__

// The game's answer to what the core services ask of the user interface
// (Common/ZR_CoreUi.h): the dialog service (ZR_Message), the audio (ZR_Audio),
// the login background as the login root and the reconnect scene with a
// loading layer. AppDelegate installs it at launch; the game's test programs
// install it too.

#include "ZR_CoreUi.h"

class ZR_GameCoreUi : public ZR_CoreUi {
public:
    // The one instance (never destroyed).
    static ZR_GameCoreUi* shared();
    // Installs the one instance as the core services' user interface.
    static void install();

    void removeAllMessages();
    void showLite(const char* text);
    void showWait(const char* text, float seconds);
    void showMessageBox(const char* title, const char* text, const char* button, cocos2d::CCObject* target,
                        cocos2d::SEL_MenuHandler onButton);
    void stopAudio();
    cocos2d::CCScene* makeLoginRootScene();
    cocos2d::CCScene* makeReconnectScene();
};

#endif
