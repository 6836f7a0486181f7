#ifndef __ZR_MAILENTER_H__
#define __ZR_MAILENTER_H__

#include "Game/Window/ZR_LayerWindow.h"

// The main screen's mail button; refreshes its unread count when marked dirty.
class ZR_MailEnter : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_MailEnter* create();

    virtual bool init();

protected:
    ZR_MailEnter();
    virtual ~ZR_MailEnter();
};

#endif
