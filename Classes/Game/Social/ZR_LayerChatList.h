#ifndef __ZR_LAYERCHATLIST_H__
#define __ZR_LAYERCHATLIST_H__

#include "Game/Window/ZR_LayerWindow.h"

// The chat window on one channel (1 world, 3 guild).
class ZR_LayerChatList : public ZR_LayerWindow
{
public:
    // Null until the screen is built: callers show that it is not open yet.
    static ZR_LayerChatList* create(int channel);

protected:
    ZR_LayerChatList() {}
    virtual ~ZR_LayerChatList() {}
};

#endif
