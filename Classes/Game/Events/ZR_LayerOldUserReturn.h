#ifndef __ZR_LAYEROLDUSERRETURN_H__
#define __ZR_LAYEROLDUSERRETURN_H__

#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { namespace extension { class CCTableView; } }

// The returning-player page of the events hall. It holds nothing yet.
class ZR_LayerOldUserReturn : public ZR_LayerWindow
{
public:
    // Autoreleased; null on failure.
    static ZR_LayerOldUserReturn* create();

    virtual bool init();

    // The page's list, to which the hall forwards vertical drags; none yet.
    cocos2d::extension::CCTableView* getTable() { return nullptr; }

protected:
    ZR_LayerOldUserReturn() {}
    virtual ~ZR_LayerOldUserReturn() {}
};

#endif
