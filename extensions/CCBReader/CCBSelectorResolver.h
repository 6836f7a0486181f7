/*
 * Lets application code supply the member functions that layout files refer to by name. A resolver
 * receives a target object and a selector name and answers with a member function pointer, or NULL
 * when it has no match. The glue macros are meant for the bodies of those functions: each expands
 * to an if statement that returns on a match, and relies on parameters called exactly pTarget and
 * pSelectorName.
 */
#ifndef _CCB_CCBSELECTORRESOLVER_H_
#define _CCB_CCBSELECTORRESOLVER_H_

#include <cstring>
#include "cocoa/CCObject.h"
#include "platform/CCPlatformMacros.h"

#if __has_include("GUI/CCControlExtension/CCInvocation.h")
#include "GUI/CCControlExtension/CCInvocation.h"
#endif

NS_CC_EXT_BEGIN

// The control handler type of the control extension (also declared there; identical typedefs).
typedef unsigned int CCControlEvent;
// A handler of a derived class is stored as a CCObject member pointer, so it must be invoked on an
// object that really is of that derived class.
typedef void (CCObject::*SEL_CCControlHandler)(CCObject*, CCControlEvent);

NS_CC_EXT_END

#ifndef cccontrol_selector
#define cccontrol_selector(_SELECTOR) (SEL_CCControlHandler)(&_SELECTOR)
#endif

#define CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(TARGET, SELECTORNAME, METHOD) if(pTarget == TARGET && strcmp(pSelectorName, SELECTORNAME) == 0) { \
    return menu_selector(METHOD); \
}

#define CCB_SELECTORRESOLVER_CCCONTROL_GLUE(TARGET, SELECTORNAME, METHOD) if(pTarget == TARGET && strcmp(pSelectorName, SELECTORNAME) == 0) { \
    return cccontrol_selector(METHOD); \
}

#define CCB_SELECTORRESOLVER_CALLFUNC_GLUE(TARGET, SELECTORNAME, METHOD) if(pTarget == TARGET && strcmp(pSelectorName, SELECTORNAME) == 0) { \
    return callfuncN_selector(METHOD); \
}

NS_CC_EXT_BEGIN

class CCBSelectorResolver
{
public:
    virtual ~CCBSelectorResolver() {}
    virtual SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject * pTarget, const char* pSelectorName) = 0;
    // Has a body returning NULL, unlike its two pure virtual neighbours, so a resolver without
    // call function handlers can leave it out.
    virtual SEL_CallFuncN onResolveCCBCCCallFuncSelector(CCObject * pTarget, const char* pSelectorName) { return NULL; }
    virtual SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject * pTarget, const char* pSelectorName) = 0;
};

class CCBScriptOwnerProtocol
{
public:
    virtual ~CCBScriptOwnerProtocol() {}
    virtual CCBSelectorResolver * createNew() = 0;
};

NS_CC_EXT_END

#endif
