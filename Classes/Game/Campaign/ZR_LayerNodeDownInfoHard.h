#ifndef __ZR_LAYERNODEDOWNINFOHARD_H__
#define __ZR_LAYERNODEDOWNINFOHARD_H__

#include "ZR_LayerDungeonList.h"

// The dungeon list of a chapter of the hard tier.
class ZR_LayerNodeDownInfoHard : public ZR_LayerDungeonList
{
public:
    // Autoreleased; null when init fails.
    static ZR_LayerNodeDownInfoHard* create(ZR_ChapterData* chapter, unsigned char type);

protected:
    virtual unsigned short challengeRequest() const { return 10216; }
};

#endif
