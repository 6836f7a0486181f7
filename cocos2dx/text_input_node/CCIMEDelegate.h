/*
 * Defines the callback interface through which an object receives keyboard text and keyboard
 * notifications. The constructor registers the object with the shared CCIMEDispatcher and the
 * destructor removes it; attachWithIME and detachWithIME then ask that dispatcher to move the
 * input focus. The dispatcher calls the protected hooks as a friend, asking a can... hook before a
 * change and calling the did... hook after it.
 */
#ifndef __CC_IME_DELEGATE_H__
#define __CC_IME_DELEGATE_H__

#include <string>
#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

typedef struct
{
    CCRect begin;
    CCRect end;
    float duration;
} CCIMEKeyboardNotificationInfo;

/** Receives text typed on the keyboard while it is attached to the input method. */
class CC_DLL CCIMEDelegate
{
public:
    virtual ~CCIMEDelegate();

    virtual bool attachWithIME();
    virtual bool detachWithIME();

protected:
    friend class CCIMEDispatcher;

    CCIMEDelegate();

    /* Refuses by default, as does canDetachWithIME, so a subclass has to override both to take the
       keyboard and give it up again. */
    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}
    /** UTF-8 text; "\n" is the return key. */
    virtual void insertText(const char* text, int len) { CC_UNUSED_PARAM(text); CC_UNUSED_PARAM(len); }
    virtual void deleteBackward() {}
    virtual const char* getContentText() { return 0; }

    /* The keyboard notifications reach each registered delegate, attached or not. */
    virtual void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) { CC_UNUSED_PARAM(info); }
    virtual void keyboardDidShow(CCIMEKeyboardNotificationInfo& info) { CC_UNUSED_PARAM(info); }
    virtual void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) { CC_UNUSED_PARAM(info); }
    virtual void keyboardDidHide(CCIMEKeyboardNotificationInfo& info) { CC_UNUSED_PARAM(info); }
};

NS_CC_END

#endif
