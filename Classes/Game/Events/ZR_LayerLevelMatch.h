#ifndef __ZR_LAYERLEVELMATCH_H__
#define __ZR_LAYERLEVELMATCH_H__

#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { namespace extension { class CCTableView; } }

// The level ranking page of the events hall. It holds nothing yet.
class ZR_LayerLevelMatch : public ZR_LayerWindow
{
public:
    // Autoreleased; null on failure.
    static ZR_LayerLevelMatch* create(int kind);

    virtual bool init();

    // The page's list, to which the hall forwards vertical drags; none yet.
    cocos2d::extension::CCTableView* getTable() { return nullptr; }

protected:
    ZR_LayerLevelMatch() {}
    virtual ~ZR_LayerLevelMatch() {}
};

#endif
