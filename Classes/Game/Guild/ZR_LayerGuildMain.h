#ifndef __ZR_LAYERGUILDMAIN_H__
#define __ZR_LAYERGUILDMAIN_H__

#include "Game/Window/ZR_LayerWindow.h"

// The guild hub of a role in a guild.
class ZR_LayerGuildMain : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerGuildMain* create();

    virtual bool init();

protected:
    ZR_LayerGuildMain();
    virtual ~ZR_LayerGuildMain();
};

#endif
