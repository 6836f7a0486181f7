#include "ZR_EventData2.h"

#include "Game/Campaign/ZR_DungeonData.h"
#include "cocoa/CCArray.h"

USING_NS_CC;

ZR_EventData2::ZR_EventData2()
    : m_pRankList(CCArray::create())
    , m_pLastRankList(CCArray::create())
    , m_pDungeonList(CCArray::create())
    , m_ChallengeTimes(0)
    , m_BestScore(0)
    , m_Rank(0)
    , m_Star(0)
    , m_CurStar(0)
    , m_LastStar(0)
    , m_nBeginTime(0)
    , m_AttackAdd(0)
    , m_CurDungeonNum(0)
    , m_HpAdd(0)
    , m_Morale(0)
    , m_DungeonID1(0)
    , m_DungeonID2(0)
    , m_DungeonID3(0)
    , m_IsHaveSyccReward(0)
    , m_LastFightResult(0)
{
    m_pRankList->retain();
    m_pLastRankList->retain();
    m_pDungeonList->retain();
    initDungeons();
    initReward();
}

ZR_EventData2::~ZR_EventData2()
{
    CC_SAFE_RELEASE(m_pRankList);
    CC_SAFE_RELEASE(m_pLastRankList);
    CC_SAFE_RELEASE(m_pDungeonList);
}

ZR_DungeonData* ZR_EventData2::getDungeonByID(unsigned short id)
{
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pDungeonList, object)
    {
        ZR_DungeonData* dungeon = static_cast<ZR_DungeonData*>(object);
        if (dungeon->getID() == id)
            return dungeon;
    }
    return nullptr;
}

const char* ZR_EventData2::getReward(int star, int rank) const
{
    if (star < 0 || star >= kHuaRongRewardStars || rank < 0 || rank >= kHuaRongRewardRanks)
        return "";
    return m_rewards[star][rank].c_str();
}

void ZR_EventData2::initDungeons()
{
}

void ZR_EventData2::initReward()
{
}
