#ifndef __CC_SCROLLING_AREA_H__
#define __CC_SCROLLING_AREA_H__

#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

// A node that scrolls its children through a view rectangle (the extensions'
// scroll view). Menus and buttons inside one look up their ancestors through
// this interface: they refuse touches outside the rectangle and ignore a
// touch that has scrolled the view.
class CC_DLL CCScrollingArea
{
public:
    virtual ~CCScrollingArea() {}
    // The view rectangle in world coordinates.
    virtual CCRect getViewRect() = 0;
    // True once the current touch has started scrolling the view.
    virtual bool isTouchMoved() = 0;
};

NS_CC_END

#endif
