#ifndef __ZR_EXPLORERDATA_H__
#define __ZR_EXPLORERDATA_H__

#include "Game/Campaign/ZR_ChapterData.h"

// One exploration encounter; an encounter with dungeons has type 1.
class ZR_ExplorerData : public ZR_ChapterData
{
public:
    ZR_ExplorerData() : m_Chapterisgiveup(0), m_CloseTime(0) {}

    // 1 when the encounter may be given up from its dungeon list.
    CC_SYNTHESIZE(unsigned char, m_Chapterisgiveup, Chapterisgiveup);
    // Above 0 for an encounter that closes at a time.
    CC_SYNTHESIZE(int, m_CloseTime, CloseTime);
};

#endif
