#ifndef __ZR_CORE_UI_H__
#define __ZR_CORE_UI_H__

// What the core services ask of the game's user interface: the dialogs (the
// heartbeat's prompts and notices, the window tips of ZR_GameInfo), the audio
// and the scenes that follow a reconnect. The game installs its implementation
// at start-up (ZR_GameCoreUi, from AppDelegate), as it installs the click
// player of the engine's buttons (base_nodes/SoundDelegate.h). With nothing
// installed every call only writes a log line, and the scenes are null.

#include "cocoa/CCObject.h"
#include "ZR_MessageTags.h"

NS_CC_BEGIN
class CCScene;
NS_CC_END

class ZR_CoreUi {
public:
    virtual ~ZR_CoreUi() {}

    // Closes the open wait box or message box (tag kZRMessageBoxTag).
    virtual void removeAllMessages() = 0;
    // A lite notice.
    virtual void showLite(const char* text) = 0;
    // The wait box, centred, for `seconds`.
    virtual void showWait(const char* text, float seconds) = 0;
    // A message box with one button, on the running scene tagged
    // kZRMessageBoxTag; the button calls `onButton` on `target` (both may be null).
    virtual void showMessageBox(const char* title, const char* text, const char* button,
                                cocos2d::CCObject* target, cocos2d::SEL_MenuHandler onButton) = 0;
    // Stops the background music, then every sound effect.
    virtual void stopAudio() = 0;
    // A new login root scene (autoreleased); null when it cannot be made.
    virtual cocos2d::CCScene* makeLoginRootScene() = 0;
    // A new reconnect scene holding a loading layer as its second child
    // (autoreleased); null when it cannot be made.
    virtual cocos2d::CCScene* makeReconnectScene() = 0;

    // The implementation the core services use from now on; not owned, null
    // takes it away.
    static void install(ZR_CoreUi* ui);
    // The installed implementation, or null.
    static ZR_CoreUi* installed();
    // The installed implementation, or a stand-in that logs each call and does
    // nothing else.
    static ZR_CoreUi* shared();
};

#endif
