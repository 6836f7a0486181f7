#ifndef __CCNOTIFICATIONCENTER_H__
#define __CCNOTIFICATIONCENTER_H__

#include <string>
#include <vector>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCNotificationObserver;

/**
 * Name-based broadcasting. Observers are not retained: a target removes its
 * observers before it goes away (typically in its destructor or onExit).
 */
class CC_DLL CCNotificationCenter : public CCObject
{
public:
    CCNotificationCenter();
    ~CCNotificationCenter();

    static CCNotificationCenter* sharedNotificationCenter(void);
    static void purgeNotificationCenter(void);

    /** Ignored when target already observes name. obj filters the senders (NULL: any). */
    void addObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* obj);
    void removeObserver(CCObject* target, const char* name);
    /** Removes every observer of target; returns how many were removed. */
    int removeAllObservers(CCObject* target);

    /**
     * Calls, in registration order, every observer of name whose object is
     * object, or whose object is NULL, or any when object is NULL. Observers
     * added during the post wait for the next one; observers removed during
     * the post are not called any more.
     */
    void postNotification(const char* name);
    void postNotification(const char* name, CCObject* object);

    inline int getScriptHandler() { return m_scriptHandler; }
    int getObserverHandlerByName(const char* name);

private:
    bool observerExisted(CCObject* target, const char* name);

    std::vector<CCNotificationObserver*> m_observers;
    int m_scriptHandler;
};

class CC_DLL CCNotificationObserver : public CCObject
{
public:
    CCNotificationObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* obj);
    ~CCNotificationObserver();

    /** Calls the target with obj, or with the observer's own object when obj is NULL. */
    void performSelector(CCObject* obj);

    CCObject* getTarget() const { return m_target; }
    SEL_CallFuncO getSelector() const { return m_selector; }
    const char* getName() const { return m_name.c_str(); }
    CCObject* getObject() const { return m_object; }
    int getHandler() const { return m_nHandler; }
    void setHandler(int handler) { m_nHandler = handler; }

private:
    friend class CCNotificationCenter;
    CCObject* m_target;
    SEL_CallFuncO m_selector;
    std::string m_name;
    CCObject* m_object;
    int m_nHandler;
    bool m_bRemoved;
};

NS_CC_END

#endif // __CCNOTIFICATIONCENTER_H__
