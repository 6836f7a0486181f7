/*
 * Base class for touch controls: it holds the enabled, selected and highlighted flags and sends
 * control events to registered handlers. An event set is a bit mask, and the dispatch table maps
 * each single event bit to an array of CCInvocation objects. Adding, removing and sending all
 * reach these arrays through dispatchListforControlEvent, which creates them on demand. The table
 * is created in init, so init must succeed before handlers are added or events sent.
 */
#include "CCControl.h"

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

NS_CC_EXT_BEGIN

CCControl::CCControl()
    : m_bEnabled(false), m_bSelected(false), m_bHighlighted(false), m_bHasVisibleParents(false),
      m_bIsOpacityModifyRGB(false), m_pDispatchTable(NULL), m_nDefaultTouchPriority(1),
      m_eState(CCControlStateNormal), m_bSwallowsTouches(true)
{
}

CCControl* CCControl::create()
{
    CCControl* pRet = new CCControl();
    if (pRet->init())
    {
        pRet->autorelease();
        return pRet;
    }
    // The destructor copes with a failed init because the constructor has already set
    // m_pDispatchTable to NULL.
    delete pRet;
    return NULL;
}

bool CCControl::init()
{
    if (!CCLayer::init()) return false;
    m_eState = CCControlStateNormal;
    // These three setters each call needsLayout, so that method runs before the dispatch table
    // below has been created and must not rely on it.
    setEnabled(true);
    setSelected(false);
    setHighlighted(false);
    setTouchPriority(1);
    m_nDefaultTouchPriority = 1;
    // Frees the table of an earlier init, so a second call doesn't leak it; handlers registered
    // before that are lost.
    CC_SAFE_RELEASE(m_pDispatchTable);
    m_pDispatchTable = new CCDictionary();
    return true;
}

CCControl::~CCControl()
{
    CC_SAFE_RELEASE(m_pDispatchTable);
}

void CCControl::onEnter()
{
    CCLayer::onEnter();
}

void CCControl::onExit()
{
    CCLayer::onExit();
}

void CCControl::registerWithTouchDispatcher()
{
    // As a targeted delegate the control gets touches one at a time, and with m_bSwallowsTouches
    // set a touch it claims isn't passed to delegates of later priority.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), m_bSwallowsTouches);
}

void CCControl::sendActionsForControlEvents(CCControlEvent controlEvents)
{
    // A handler may remove handlers or release this control: work on copies, keep this alive.
    retain();
    for (int i = 0; i < kControlEventTotalNumber; i++)
    {
        // Events are sent from the lowest bit up: a mask of 5 runs the handlers for 1 and then
        // those for 4.
        if ((controlEvents & (1 << i)))
        {
            CCArray* list = dispatchListforControlEvent(1 << i);
            if (!list || list->count() == 0) continue;
            // The copy also retains the invocations. A handler removed from this event's list
            // during the loop therefore still runs this time, and one added to it waits for the
            // next send.
            CCArray* copy = CCArray::createWithArray(list);
            CCObject* pObj = NULL;
            CCARRAY_FOREACH(copy, pObj)
            {
                CCInvocation* invocation = (CCInvocation*)pObj;
                invocation->invoke(this);
            }
        }
    }
    // This may destroy the control if a handler dropped the last other reference, so no member may
    // be used after it.
    release();
}

void CCControl::addTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvents)
{
    for (int i = 0; i < kControlEventTotalNumber; i++)
    {
        if ((controlEvents & (1 << i)))
        {
            addTargetWithActionForControlEvent(target, action, 1 << i);
        }
    }
}

// Takes a single event bit. A combined mask such as 3 would be stored under key 3, while sending
// looks up 1 and 2 separately. Duplicates aren't filtered, so a pair added twice is called twice.
void CCControl::addTargetWithActionForControlEvent(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent)
{
    CCInvocation* invocation = CCInvocation::create(target, action, controlEvent);
    CCArray* eventInvocationList = dispatchListforControlEvent(controlEvent);
    eventInvocationList->addObject(invocation);
}

void CCControl::removeTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvents)
{
    for (int i = 0; i < kControlEventTotalNumber; i++)
    {
        if ((controlEvents & (1 << i)))
        {
            removeTargetWithActionForControlEvent(target, action, 1 << i);
        }
    }
}

void CCControl::removeTargetWithActionForControlEvent(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent)
{
    CCArray* eventInvocationList = dispatchListforControlEvent(controlEvent);
    // NULL for both arguments clears the whole list for this event.
    if (!target && !action)
    {
        eventInvocationList->removeAllObjects();
        return;
    }
    // Going backwards keeps the index valid: removing entry 2 shifts only later entries, which
    // have already been checked. A NULL action matches every action of the target.
    for (int i = (int)eventInvocationList->count() - 1; i >= 0; --i)
    {
        CCInvocation* invocation = (CCInvocation*)eventInvocationList->objectAtIndex(i);
        bool shouldBeRemoved = invocation->getTarget() == target && (action == NULL || invocation->getAction() == action);
        if (shouldBeRemoved) eventInvocationList->removeObjectAtIndex(i);
    }
}

void CCControl::setOpacityModifyRGB(bool bOpacityModifyRGB)
{
    m_bIsOpacityModifyRGB = bOpacityModifyRGB;
    CCObject* child;
    CCArray* children = getChildren();
    // The children array can be NULL when no child was ever added; CCARRAY_FOREACH then does
    // nothing.
    CCARRAY_FOREACH(children, child)
    {
        CCRGBAProtocol* pNode = dynamic_cast<CCRGBAProtocol*>(child);
        if (pNode) pNode->setOpacityModifyRGB(bOpacityModifyRGB);
    }
}

bool CCControl::isOpacityModifyRGB()
{
    return m_bIsOpacityModifyRGB;
}

CCPoint CCControl::getTouchLocation(CCTouch* touch)
{
    CCPoint touchLocation = touch->getLocation();
    return convertToNodeSpace(touchLocation);
}

bool CCControl::isTouchInside(CCTouch* touch)
{
    CCPoint touchLocation = touch->getLocation();
    // boundingBox is in the parent's coordinates, so the touch is converted to the parent's space
    // and not to the control's own, as getTouchLocation does.
    if (getParent()) touchLocation = getParent()->convertToNodeSpace(touchLocation);
    CCRect bBox = boundingBox();
    return bBox.containsPoint(touchLocation);
}

CCArray* CCControl::dispatchListforControlEvent(CCControlEvent controlEvent)
{
    CCArray* invocationList = (CCArray*)m_pDispatchTable->objectForKey((intptr_t)controlEvent);
    if (invocationList == NULL)
    {
        invocationList = CCArray::createWithCapacity(1);
        // The array is autoreleased and survives because the dictionary retains it. Keys must stay
        // integers, since a CCDictionary can't mix integer and string keys.
        m_pDispatchTable->setObject(invocationList, (intptr_t)controlEvent);
    }
    return invocationList;
}

// Empty hook, called after the enabled, selected or highlighted flag is set, for subclasses to
// refresh their look.
void CCControl::needsLayout()
{
}

void CCControl::setEnabled(bool bEnabled)
{
    m_bEnabled = bEnabled;
    // Enabling always returns the state to normal; the selected and highlighted flags are left as
    // they are.
    m_eState = m_bEnabled ? CCControlStateNormal : CCControlStateDisabled;
    needsLayout();
}

bool CCControl::isEnabled()
{
    return m_bEnabled;
}

void CCControl::setSelected(bool bSelected)
{
    m_bSelected = bSelected;
    needsLayout();
}

bool CCControl::isSelected()
{
    return m_bSelected;
}

void CCControl::setHighlighted(bool bHighlighted)
{
    m_bHighlighted = bHighlighted;
    needsLayout();
}

bool CCControl::isHighlighted()
{
    return m_bHighlighted;
}

// Looks at ancestors only, not at the control's own visibility, and returns true when there is no
// parent.
bool CCControl::hasVisibleParents()
{
    for (CCNode* c = getParent(); c != NULL; c = c->getParent())
    {
        if (!c->isVisible()) return false;
    }
    return true;
}

NS_CC_EXT_END
