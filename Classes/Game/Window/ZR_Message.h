#ifndef __ZR_MESSAGE_H__
#define __ZR_MESSAGE_H__

// The client's dialog service: wait box, message box and lite notice on the
// running scene. The boxes themselves are drawn by a ZR_MessageSink; until the
// boxes are built every call is logged and forwarded to the installed sink,
// which tests replace with a recording fake.

#include "cocoa/CCObject.h"
#include "cocoa/CCGeometry.h"

class ZR_MessageSink;

// Tags and z order of the dialogs on the running scene.
enum {
    kZRMessageBoxTag = 654321,   // wait box and message box (they replace each other)
    kZRMessageLiteTag = 654322,  // lite notice
    kZRMessageZOrder = 20
};

class ZR_Message : public cocos2d::CCObject {
public:
    ZR_Message();
    virtual ~ZR_Message();

    static ZR_Message* sharedZR_Message();

    // Removes the open wait box or message box (tag kZRMessageBoxTag).
    static void removeALLMessage();

    // Wait box for `seconds` (the text is not shown).
    void showMessage(const char* text, float seconds);
    void showMessage(const char* text, float seconds, cocos2d::CCPoint* position);
    void showMessage(const char* text, float seconds, cocos2d::CCObject* target,
                     cocos2d::SEL_CallFunc callback, cocos2d::CCPoint* position);
    // Invisible touch blocker for `seconds`.
    void showMessage(float seconds);

    // Lite notice.
    void showMessage(const char* text);

    // Message boxes: one button, or two when button2 is not null.
    void showMessage(const char* title, const char* text, const char* button);
    void showMessage(const char* title, const char* text, const char* button,
                     cocos2d::CCObject* target, cocos2d::SEL_MenuHandler onButton);
    void showMessage(const char* title, const char* text, const char* button1, const char* button2,
                     cocos2d::CCObject* target, cocos2d::SEL_MenuHandler onButton1,
                     cocos2d::SEL_MenuHandler onButton2);
    void showMessage(const char* title, const char* text, const char* button1, const char* button2,
                     cocos2d::CCObject* target, cocos2d::SEL_MenuHandler onButton1,
                     cocos2d::SEL_MenuHandler onButton2, cocos2d::CCPoint* position);

    // The sink that draws the boxes; null restores the default (log only).
    // Not owned.
    static void setSink(ZR_MessageSink* sink);
    static ZR_MessageSink* getSink();
};

#endif
