#ifndef __CCMENU_H_
#define __CCMENU_H_

#include <cstdarg>

#include "menu_nodes/CCMenuItem.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"

NS_CC_BEGIN

typedef enum {
    kCCMenuStateWaiting,
    kCCMenuStateTrackingTouch
} tCCMenuState;

enum {
    /** Touch priority of every menu: ahead of ordinary layers. */
    kCCMenuHandlerPriority = -128,
};

/** A full-window layer of CCMenuItem children. Takes touches one by one at
 * kCCMenuHandlerPriority, swallowing unless switched off before it enters the
 * scene: a touch that begins on an enabled, visible item selects it; the item
 * follows the finger; on touch end the item still under the finger is
 * activated. Inside a scroll view, touches outside the view rectangle are
 * refused and a touch that scrolled the view activates nothing; with the
 * director's touch-move switch off only the item touched first can fire. */
class CC_DLL CCMenu : public CCLayerRGBA
{
    bool m_bEnabled;

public:
    CCMenu()
        : m_bEnabled(false), m_eState(kCCMenuStateWaiting), m_pSelectedItem(NULL), m_pFirstTouchedItem(NULL),
          m_bDragged(false), m_bSwallowsTouches(true) {}
    virtual ~CCMenu() {}

    static CCMenu* create();
    /** A NULL-terminated list of items. */
    static CCMenu* create(CCMenuItem* item, ...);
    static CCMenu* createWithArray(CCArray* pArrayOfItems);
    static CCMenu* createWithItem(CCMenuItem* item);
    static CCMenu* createWithItems(CCMenuItem* firstItem, va_list args);

    bool init();
    bool initWithArray(CCArray* pArrayOfItems);

    /** Items in a column centred on the menu's origin (padding 5). */
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    /** Items in a row centred on the menu's origin (padding 5). */
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);
    /** Rows with the given numbers of columns (a 0-terminated list of unsigned ints). */
    void alignItemsInColumns(unsigned int columns, ...);
    void alignItemsInColumns(unsigned int columns, va_list args);
    void alignItemsInColumnsWithArray(CCArray* rows);
    /** Columns with the given numbers of rows (a 0-terminated list of unsigned ints). */
    void alignItemsInRows(unsigned int rows, ...);
    void alignItemsInRows(unsigned int rows, va_list args);
    void alignItemsInRowsWithArray(CCArray* columns);

    /** Changes the registered touch priority (the menu must be registered). */
    void setHandlerPriority(int newPriority);

    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    virtual void registerWithTouchDispatcher();
    virtual void removeChild(CCNode* child, bool cleanup);

    virtual bool ccTouchBegan(CCTouch* touch, CCEvent* event);
    virtual void ccTouchEnded(CCTouch* touch, CCEvent* event);
    virtual void ccTouchCancelled(CCTouch* touch, CCEvent* event);
    virtual void ccTouchMoved(CCTouch* touch, CCEvent* event);

    /** Aborts a touch being tracked (unselects its item). */
    virtual void onExit();

    virtual void setOpacityModifyRGB(bool bValue) { CC_UNUSED_PARAM(bValue); }
    virtual bool isOpacityModifyRGB(void) { return false; }

    virtual bool isEnabled() { return m_bEnabled; }
    virtual void setEnabled(bool value) { m_bEnabled = value; }

    /** Whether the touches the menu takes are swallowed; read when the menu
     * registers with the touch dispatcher (on entering the scene). */
    virtual bool getSwallowsTouches() { return m_bSwallowsTouches; }
    virtual void setSwallowsTouches(bool swallows) { m_bSwallowsTouches = swallows; }

protected:
    /** First visible, enabled item (array order) under the touch, or NULL. */
    CCMenuItem* itemForTouch(CCTouch* touch);
    /** The selected item, or NULL when it is no longer a child of this menu. */
    CCMenuItem* trackedItem();
    /** Every ancestor scroll view holds the touch in its view rectangle. */
    bool insideAncestorScrollViews(CCTouch* touch);
    /** Some ancestor scroll view is being scrolled by the touch. */
    bool ancestorScrollViewMoved();
    void endTracking();

    tCCMenuState m_eState;
    CCMenuItem* m_pSelectedItem;
    CCMenuItem* m_pFirstTouchedItem;  // not retained; compared only
    bool m_bDragged;
    bool m_bSwallowsTouches;
};

NS_CC_END

#endif // __CCMENU_H_
