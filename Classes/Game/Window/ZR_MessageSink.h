#ifndef __ZR_MESSAGE_SINK_H__
#define __ZR_MESSAGE_SINK_H__

// Receiver of the dialog service's requests (ZR_Message). The dialog boxes
// implement it; tests install a recording fake with ZR_Message::setSink.

#include "cocoa/CCObject.h"
#include "cocoa/CCGeometry.h"

class ZR_MessageSink {
public:
    virtual ~ZR_MessageSink() {}

    virtual void removeALLMessage() {}
    // Wait box; target and callback may be null; position null means centred.
    virtual void showWait(const char* text, float seconds, cocos2d::CCObject* target,
                          cocos2d::SEL_CallFunc callback, cocos2d::CCPoint* position) {}
    virtual void showBlocker(float seconds) {}
    virtual void showLite(const char* text) {}
    // Message box; button2 null gives one centred button.
    virtual void showBox(const char* title, const char* text, const char* button1,
                         const char* button2, cocos2d::CCObject* target,
                         cocos2d::SEL_MenuHandler onButton1, cocos2d::SEL_MenuHandler onButton2,
                         cocos2d::CCPoint* position) {}
};

#endif
