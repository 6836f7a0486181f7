#ifndef __ZR_NODEMINEINVITETIP_H__
#define __ZR_NODEMINEINVITETIP_H__

#include "Game/Window/ZR_LayerWindow.h"

// The tag it carries among its parent's children.
enum { kZRNodeMineInviteTipTag = 1001 };

// The main screen's mine-guard invitation tip (tag 1001); refreshes when marked dirty.
class ZR_NodeMineInviteTip : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_NodeMineInviteTip* create();

    virtual bool init();

protected:
    ZR_NodeMineInviteTip();
    virtual ~ZR_NodeMineInviteTip();
};

#endif
