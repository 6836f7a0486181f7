#ifndef __ZR_EXPLORERDATA_H__
#define __ZR_EXPLORERDATA_H__

#include "Game/Campaign/ZR_ChapterData.h"

// One exploration encounter: type 1 dungeons, 2 item shop, 3 general shop,
// 4 and 5 collect encounters.
class ZR_ExplorerData : public ZR_ChapterData
{
public:
    ZR_ExplorerData()
        : m_Chapterisgiveup(0), m_CloseTime(0), m_Chapterrate(0), m_CollectEndTime(0), m_CollectType(0),
          m_CollectValue(0), m_CollectNum(0)
    {
    }

    // 1 when the encounter may be given up from its dungeon list.
    CC_SYNTHESIZE(unsigned char, m_Chapterisgiveup, Chapterisgiveup);
    // Above 0 for an encounter that closes at a time.
    CC_SYNTHESIZE(int, m_CloseTime, CloseTime);
    // Rating stars, 0 to 5.
    CC_SYNTHESIZE(int, m_Chapterrate, Chapterrate);
    // Collect encounters (types 4 and 5): when the collect is ready, and what it gives.
    CC_SYNTHESIZE(int, m_CollectEndTime, CollectEndTime);
    CC_SYNTHESIZE(unsigned char, m_CollectType, CollectType);
    CC_SYNTHESIZE(unsigned short, m_CollectValue, CollectValue);
    CC_SYNTHESIZE(unsigned int, m_CollectNum, CollectNum);
};

#endif
