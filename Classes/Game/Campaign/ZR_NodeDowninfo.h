#ifndef __ZR_NODEDOWNINFO_H__
#define __ZR_NODEDOWNINFO_H__

#include "ZR_LayerDungeonList.h"

// The dungeon list of a chapter of the normal tier.
class ZR_NodeDowninfo : public ZR_LayerDungeonList
{
public:
    // Autoreleased; null when init fails.
    static ZR_NodeDowninfo* create(ZR_ChapterData* chapter, unsigned char type);

protected:
    virtual unsigned short challengeRequest() const { return 10206; }
};

#endif
