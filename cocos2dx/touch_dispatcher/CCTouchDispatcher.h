#ifndef __TOUCH_DISPATCHER_CCTOUCH_DISPATCHER_H__
#define __TOUCH_DISPATCHER_CCTOUCH_DISPATCHER_H__

#include <vector>

#include "cocoa/CCObject.h"
#include "touch_dispatcher/CCTouchDelegateProtocol.h"

NS_CC_BEGIN

class CCArray;
class CCSet;
class CCEvent;
class CCTouchHandler;

typedef enum {
    ccTouchSelectorBeganBit = 1 << 0,
    ccTouchSelectorMovedBit = 1 << 1,
    ccTouchSelectorEndedBit = 1 << 2,
    ccTouchSelectorCancelledBit = 1 << 3,
    ccTouchSelectorAllBits = (ccTouchSelectorBeganBit | ccTouchSelectorMovedBit | ccTouchSelectorEndedBit | ccTouchSelectorCancelledBit),
} ccTouchSelectorFlag;

enum {
    CCTOUCHBEGAN,
    CCTOUCHMOVED,
    CCTOUCHENDED,
    CCTOUCHCANCELLED,
    ccTouchMax,
};

struct ccTouchHandlerHelperData {
    int m_type;
};

/** What the view feeds touches into. */
class CC_DLL EGLTouchDelegate
{
public:
    virtual void touchesBegan(CCSet* touches, CCEvent* pEvent) = 0;
    virtual void touchesMoved(CCSet* touches, CCEvent* pEvent) = 0;
    virtual void touchesEnded(CCSet* touches, CCEvent* pEvent) = 0;
    virtual void touchesCancelled(CCSet* touches, CCEvent* pEvent) = 0;
    virtual ~EGLTouchDelegate() {}
};

/** Decides which delegates a touch may reach. Not part of 2.2: with no filter
 * set, dispatching is exactly 2.2's. */
class CC_DLL CCTouchFilter
{
public:
    virtual ~CCTouchFilter() {}
    /** False: the delegate is passed over for this touch as if it were not
     * registered (a targeted delegate is asked at the touch's beginning only). */
    virtual bool acceptsTouch(CCTouchDelegate* pDelegate, CCTouch* pTouch) = 0;
};

/** Sends touches to targeted delegates first (one touch at a time, lower
 * priority value first, among equals the newest first; a claiming swallowing
 * delegate keeps the touch for itself), then to standard delegates with the
 * touches left. While an event is dispatched, adding and removing delegates
 * is queued and applied after it (removals first). Tests and the window
 * inject touches with touchesBegan/Moved/Ended/Cancelled. */
class CC_DLL CCTouchDispatcher : public CCObject, public EGLTouchDelegate
{
public:
    CCTouchDispatcher();
    ~CCTouchDispatcher();
    bool init(void);

    bool isDispatchEvents(void);
    void setDispatchEvents(bool bDispatchEvents);

    /** pDelegate must also be a CCObject; it is retained while registered. */
    void addStandardDelegate(CCTouchDelegate* pDelegate, int nPriority);
    void addTargetedDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallowsTouches);
    void removeDelegate(CCTouchDelegate* pDelegate);
    void removeAllDelegates(void);
    /** Changes a registered delegate's priority and re-sorts the handlers. */
    void setPriority(int nPriority, CCTouchDelegate* pDelegate);

    void touches(CCSet* pTouches, CCEvent* pEvent, unsigned int uIndex);
    virtual void touchesBegan(CCSet* touches, CCEvent* pEvent);
    virtual void touchesMoved(CCSet* touches, CCEvent* pEvent);
    virtual void touchesEnded(CCSet* touches, CCEvent* pEvent);
    virtual void touchesCancelled(CCSet* touches, CCEvent* pEvent);

    CCTouchHandler* findHandler(CCTouchDelegate* pDelegate);

    /** Not part of 2.2: every touch goes through `pFilter` (not retained) until
     * it is set back to null. */
    void setTouchFilter(CCTouchFilter* pFilter);
    CCTouchFilter* getTouchFilter() const { return m_pFilter; }

protected:
    void forceRemoveDelegate(CCTouchDelegate* pDelegate);
    void forceAddHandler(CCTouchHandler* pHandler, CCArray* pArray);
    void addHandler(CCTouchHandler* pHandler, CCArray* pArray);
    void forceRemoveAllDelegates(void);
    void rearrangeHandlers(CCArray* pArray);
    CCTouchHandler* findHandler(CCArray* pArray, CCTouchDelegate* pDelegate);

protected:
    CCArray* m_pTargetedHandlers;
    CCArray* m_pStandardHandlers;
    bool m_bLocked;
    bool m_bToAdd;
    bool m_bToRemove;
    CCArray* m_pHandlersToAdd;
    std::vector<CCTouchDelegate*> m_handlersToRemove;
    bool m_bToQuit;
    bool m_bDispatchEvents;
    CCTouchFilter* m_pFilter;
    struct ccTouchHandlerHelperData m_sHandlerHelperData[ccTouchMax];
};

NS_CC_END

#endif // __TOUCH_DISPATCHER_CCTOUCH_DISPATCHER_H__
