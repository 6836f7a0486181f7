#ifndef __CCCONTROL_H__
#define __CCCONTROL_H__

#include "CCInvocation.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"

NS_CC_BEGIN
class CCTouch;
class CCEvent;
class CCDictionary;
class CCArray;
NS_CC_END

NS_CC_EXT_BEGIN

enum
{
    CCControlEventTouchDown = 1 << 0,
    CCControlEventTouchDragInside = 1 << 1,
    CCControlEventTouchDragOutside = 1 << 2,
    CCControlEventTouchDragEnter = 1 << 3,
    CCControlEventTouchDragExit = 1 << 4,
    CCControlEventTouchUpInside = 1 << 5,
    CCControlEventTouchUpOutside = 1 << 6,
    CCControlEventTouchCancel = 1 << 7,
    CCControlEventValueChanged = 1 << 8
};

#define kControlEventTotalNumber 9

enum
{
    CCControlStateNormal = 1 << 0,
    CCControlStateHighlighted = 1 << 1,
    CCControlStateDisabled = 1 << 2,
    CCControlStateSelected = 1 << 3
};
typedef unsigned int CCControlState;

/** Base of the touchable controls: states, and handlers per control event. */
class CCControl : public CCLayerRGBA
{
public:
    CCControl();
    virtual ~CCControl();

    static CCControl* create();
    virtual bool init(void);

    virtual void onEnter();
    virtual void onExit();
    virtual void registerWithTouchDispatcher();

    virtual void setEnabled(bool bEnabled);
    virtual bool isEnabled();
    virtual void setSelected(bool bSelected);
    virtual bool isSelected();
    virtual void setHighlighted(bool bHighlighted);
    virtual bool isHighlighted();
    bool hasVisibleParents();
    /** Updates the look after a state change. */
    virtual void needsLayout();

    virtual bool isOpacityModifyRGB();
    virtual void setOpacityModifyRGB(bool bOpacityModifyRGB);

    virtual CCControlState getState() const { return m_eState; }

    /** Calls the handlers of every event bit set, bits ascending, each list in order of registration. */
    virtual void sendActionsForControlEvents(CCControlEvent controlEvents);
    virtual void addTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvents);
    virtual void removeTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvents);

    /** The touch in this control's parent space. */
    virtual CCPoint getTouchLocation(CCTouch* touch);
    /** Inside the bounding box (in the parent's space). */
    virtual bool isTouchInside(CCTouch* touch);

    /** Whether the touches the control takes are swallowed; read when the
     * control registers with the touch dispatcher (on entering the scene). */
    virtual bool getSwallowsTouches() { return m_bSwallowsTouches; }
    virtual void setSwallowsTouches(bool swallows) { m_bSwallowsTouches = swallows; }

    virtual int getDefaultTouchPriority() const { return m_nDefaultTouchPriority; }
    virtual void setDefaultTouchPriority(int priority) { m_nDefaultTouchPriority = priority; }

protected:
    CCInvocation* invocationWithTargetAndActionForControlEvent(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent);
    CCArray* dispatchListforControlEvent(CCControlEvent controlEvent);
    void addTargetWithActionForControlEvent(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent);
    void removeTargetWithActionForControlEvent(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent);

    bool m_bEnabled;
    bool m_bSelected;
    bool m_bHighlighted;
    bool m_bHasVisibleParents;
    bool m_bIsOpacityModifyRGB;
    CCDictionary* m_pDispatchTable;
    int m_nDefaultTouchPriority;
    CCControlState m_eState;
    bool m_bSwallowsTouches;
};

NS_CC_EXT_END

#endif
