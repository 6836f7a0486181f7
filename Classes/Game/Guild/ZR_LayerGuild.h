#ifndef __ZR_LAYERGUILD_H__
#define __ZR_LAYERGUILD_H__

#include "Game/Window/ZR_LayerWindow.h"

// The guild list of a role without a guild.
class ZR_LayerGuild : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerGuild* create(int page);

    virtual bool init(int page);

    int getPage() const { return m_page; }

protected:
    ZR_LayerGuild();
    virtual ~ZR_LayerGuild();

    int m_page;
};

#endif
