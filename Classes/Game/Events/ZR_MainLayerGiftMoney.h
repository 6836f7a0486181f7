#ifndef __ZR_MAINLAYERGIFTMONEY_H__
#define __ZR_MAINLAYERGIFTMONEY_H__

#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { namespace extension { class CCScrollView; } }

// The gift-money page of the events hall. It holds nothing yet.
class ZR_MainLayerGiftMoney : public ZR_LayerWindow
{
public:
    // Autoreleased; null on failure.
    static ZR_MainLayerGiftMoney* create();

    virtual bool init();

    // The page's list, to which the hall forwards vertical drags; none yet.
    cocos2d::extension::CCScrollView* getScrollow() { return nullptr; }

protected:
    ZR_MainLayerGiftMoney() {}
    virtual ~ZR_MainLayerGiftMoney() {}
};

#endif
