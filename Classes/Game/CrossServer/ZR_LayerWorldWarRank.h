#ifndef __ZR_LAYERWORLDWARRANK_H__
#define __ZR_LAYERWORLDWARRANK_H__

#include "Game/CrossServer/ZR_LayerWorldWarTab.h"

// The ladder arena's kill-count rank tab: the header and bottom buttons of the main tab over a list of
// the fighters with the most kills.
class ZR_LayerWorldWarRank : public ZR_LayerWorldWarTab
{
public:
    static ZR_LayerWorldWarRank* create();
    virtual bool init();

protected:
    ZR_LayerWorldWarRank();
    virtual void onReply(unsigned short id, SerBuffer* body);
    virtual unsigned int listCount() const;
    virtual ZR_LayerWindow* createRow(unsigned int index);
    virtual void touchRow(ZR_LayerWindow* row);
};

#endif
