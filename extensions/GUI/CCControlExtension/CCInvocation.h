/*
 * Binds a target, a member-function handler and one control event at construction, so that the
 * call can be made later with just a sender.
 */
#ifndef __CCINVOCATION_H__
#define __CCINVOCATION_H__

#include "cocoa/CCObject.h"
#include "ExtensionMacros.h"

NS_CC_EXT_BEGIN

typedef unsigned int CCControlEvent;

typedef void (CCObject::*SEL_CCControlHandler)(CCObject*, CCControlEvent);

/* The cast turns a derived class's method into a CCObject one and also silences parameter
   mismatches, so the handler must take exactly (CCObject*, CCControlEvent). */
#define cccontrol_selector(_SELECTOR) (cocos2d::extension::SEL_CCControlHandler)(&_SELECTOR)

/** One target and handler registered for one control event. The target is not retained. */
class CCInvocation : public CCObject
{
public:
    static CCInvocation* create(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent);
    CCInvocation(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent);

    void invoke(CCObject* sender);

    SEL_CCControlHandler getAction() const { return m_action; }
    CCObject* getTarget() const { return m_target; }
    CCControlEvent getControlEvent() const { return m_controlEvent; }

private:
    SEL_CCControlHandler m_action;
    /* Has to outlive this record, since invoke tests it for null and nothing more. */
    CCObject* m_target;
    CCControlEvent m_controlEvent;
};

NS_CC_EXT_END

#endif
