#ifndef __ZR_MESSAGE_H__
#define __ZR_MESSAGE_H__

// The client's dialog service: the wait box, the message box, the lite notice
// and the text-entry box on the running scene (ZR_MessageBox.h). The wait box
// and the message box share one tag and replace each other; the lite notice
// and the text-entry box stand apart. A ZR_MessageSink installed by a test
// takes the requests in place of the boxes.

#include "cocoa/CCObject.h"
#include "cocoa/CCGeometry.h"

// Tags and z order of the dialogs on the running scene (kZRMessageBoxTag,
// kZRMessageLiteTag, kZRMessageZOrder), shared with the core services.
#include "ZR_MessageTags.h"

class ZR_MessageSink;
class ZR_MessageEditDeleate;

class ZR_Message : public cocos2d::CCObject {
public:
    ZR_Message();
    virtual ~ZR_Message();

    static ZR_Message* sharedZR_Message();

    // Removes the open wait box or message box (tag kZRMessageBoxTag).
    static void removeALLMessage();

    // Wait box, centred, for `seconds`, then a 0.2 s fade and it removes
    // itself (the text and the position are not used).
    void showMessage(const char* text, float seconds);
    void showMessage(const char* text, float seconds, cocos2d::CCPoint* position);
    // The same at `position` (null: centred), playing its timeline; after the
    // fade it calls `callback` on `target`. A box that replaces it earlier
    // cancels the call.
    void showMessage(const char* text, float seconds, cocos2d::CCObject* target,
                     cocos2d::SEL_CallFunc callback, cocos2d::CCPoint* position = NULL);
    // Invisible touch blocker for `seconds` (an emptied wait box, no fade).
    void showMessage(float seconds);

    // Lite notice.
    void showMessage(const char* text);
    // The lite notice "暂未开放" of an entry whose screen is not in the client yet.
    static void showNotOpen();

    // Message boxes: one button, or two when button2 is not null. With a
    // position the box's middle comes to position->y.
    void showMessage(const char* title, const char* text, const char* button);
    void showMessage(const char* title, const char* text, const char* button,
                     cocos2d::CCObject* target, cocos2d::SEL_MenuHandler onButton);
    void showMessage(const char* title, const char* text, const char* button1, const char* button2,
                     cocos2d::CCObject* target, cocos2d::SEL_MenuHandler onButton1,
                     cocos2d::SEL_MenuHandler onButton2);
    void showMessage(const char* title, const char* text, const char* button1, const char* button2,
                     cocos2d::CCObject* target, cocos2d::SEL_MenuHandler onButton1,
                     cocos2d::SEL_MenuHandler onButton2, cocos2d::CCPoint* position);

    // Text-entry box; its button hands the typed text to `delegate` (not
    // retained). removeALLMessage does not close it.
    void showEditBox(const char* title, const char* placeholder, const char* buttonTitle,
                     ZR_MessageEditDeleate* delegate);

    // A sink that takes the requests in place of the boxes (tests); null
    // restores the boxes. Not owned.
    static void setSink(ZR_MessageSink* sink);
    static ZR_MessageSink* getSink();
};

#endif
