#ifndef __ZR_LAYERNODEDOWNINFOADVANCE_H__
#define __ZR_LAYERNODEDOWNINFOADVANCE_H__

#include "ZR_LayerDungeonList.h"

// The dungeon list of a chapter of the advance tier.
class ZR_LayerNodeDownInfoAdvance : public ZR_LayerDungeonList
{
public:
    // Autoreleased; null when init fails.
    static ZR_LayerNodeDownInfoAdvance* create(ZR_ChapterData* chapter, unsigned char type);

protected:
    virtual unsigned short challengeRequest() const { return 10213; }
};

#endif
