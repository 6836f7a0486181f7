#ifndef __ZR_LAYERPOWERMATCH_H__
#define __ZR_LAYERPOWERMATCH_H__

#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { namespace extension { class CCTableView; } }

// The fight-power ranking page of the events hall. It holds nothing yet.
class ZR_LayerPowerMatch : public ZR_LayerWindow
{
public:
    // Autoreleased; null on failure.
    static ZR_LayerPowerMatch* create(int kind);

    virtual bool init();

    // The page's list, to which the hall forwards vertical drags; none yet.
    cocos2d::extension::CCTableView* getTable() { return nullptr; }

protected:
    ZR_LayerPowerMatch() {}
    virtual ~ZR_LayerPowerMatch() {}
};

#endif
