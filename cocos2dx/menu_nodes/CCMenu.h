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
 * kCCMenuHandlerPriority, swallowing: a touch that begins on an enabled,
 * visible item selects it; the item follows the finger; on touch end the
 * item still under the finger is activated. */
class CC_DLL CCMenu : public CCLayerRGBA
{
    bool m_bEnabled;

public:
    CCMenu() : m_bEnabled(false), m_eState(kCCMenuStateWaiting), m_pSelectedItem(NULL) {}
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

protected:
    /** First visible, enabled item (array order) under the touch, or NULL. */
    CCMenuItem* itemForTouch(CCTouch* touch);
    /** The selected item, or NULL when it is no longer a child of this menu. */
    CCMenuItem* trackedItem();

    tCCMenuState m_eState;
    CCMenuItem* m_pSelectedItem;
};

NS_CC_END

#endif // __CCMENU_H_
