/*
 * Loads the HuaRong trial's tables from two XML files and owns the arrays that hold its rankings.
 * The constructor takes ownership of three arrays and then fills the stage list and the
 * star-reward texts, so both lookups work as soon as the object exists. A table that can't be read
 * leaves its part empty and construction goes on. The ranking arrays start empty and are filled
 * through their getters.
 */
#include "ZR_EventData2.h"

#include "Game/Campaign/ZR_DungeonData.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"

#include <cstdlib>
#include <string>
#include <vector>

USING_NS_CC;

namespace {

// The index of a column here is the case label in fillDungeon, so the two must change together:
// "coin" is index 6 and reaches setCoin through case 6.
const char* const kDungeonColumns[] = {
    "ID",   "Number",     "Name",      "activeneedpass", "costenergy",   "maxtimes",    "coin",         "exprole",
    "expgeneral", "dropitem", "dropitem1", "dropitem2",      "boss_postion", "addMorale",   "dungeon_icon",
};
const int kDungeonColumnCount = (int)(sizeof(kDungeonColumns) / sizeof(kDungeonColumns[0]));

// Text without a leading number gives 0; "12x" gives 12.
long number(const std::string& value)
{
    return strtol(value.c_str(), nullptr, 10);
}

void fillDungeon(ZR_DungeonData* d, int column, const std::string& v)
{
    // Narrowed once for the 16-bit fields, keeping the low 16 bits: 65537 becomes 1. The wider
    // numeric columns parse the text again at full width.
    const unsigned short u16 = (unsigned short)number(v);
    switch (column)
    {
    case 0: d->setID(u16); break;
    case 1: d->setNumber(u16); break;
    case 2: d->setName(v.c_str()); break;
    case 3: d->setActiveNeedPass(u16); break;
    case 4: d->setCostEnergy(u16); break;
    case 5: d->setMaxTimes(u16); break;
    case 6: d->setCoin((int)number(v)); break;
    case 7: d->setExpRole((int)number(v)); break;
    case 8: d->setExpGeneral((int)number(v)); break;
    case 9:
    case 10: d->setDropItem1(u16); break;
    case 11: d->setDropItem2(u16); break;
    case 12: d->setBossList(v.c_str()); break;
    case 13: d->setAddMorale((int)number(v)); break;
    case 14: d->setDungeon_icon((int)number(v)); break;
    default: break;
    }
}

}  // namespace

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
    // create() returns autoreleased arrays, so without these retains they would be freed when the
    // pool drains. The destructor gives the references back.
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

// The pointer refers to text held inside this object and must not outlive it.
const char* ZR_EventData2::getReward(int star, int rank) const
{
    if (star < 0 || star >= kHuaRongRewardStars || rank < 0 || rank >= kHuaRongRewardRanks)
        return "";
    return m_rewards[star][rank].c_str();
}

void ZR_EventData2::initDungeons()
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows("xml/huarong_dungeon.xml", rows))
        return;
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "Dungeon" || row.attributes.empty())
            continue;
        ZR_DungeonData* dungeon = new ZR_DungeonData();
        row.readColumns(kDungeonColumns, kDungeonColumnCount,
                        [dungeon](int column, const std::string& value) { fillDungeon(dungeon, column, value); });
        m_pDungeonList->addObject(dungeon);
        // addObject took its own reference, so dropping the creation reference leaves the list as
        // the owner.
        dungeon->release();
    }
}

void ZR_EventData2::initReward()
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows("xml/huarong_star_reward.xml", rows))
        return;
    for (const ZR_XmlRow& star : rows)
    {
        // Attributes are matched by position, so num has to come first. num="2" fills index 1,
        // while "0" and "5" fall outside the four tiers and are skipped.
        if (star.name != "star" || star.attributes.empty() || star.attributes[0].first != "num")
            continue;
        const long starIndex = number(star.attributes[0].second) - 1;
        if (starIndex < 0 || starIndex >= kHuaRongRewardStars)
            continue;
        for (const ZR_XmlRow& reward : star.children)
        {
            if (reward.name != "reward" || reward.attributes.empty())
                continue;
            // Stays -1 unless the first attribute is rank, so a reward without a leading rank
            // fails the range check below. With rank="10" the index is 9 and gold must be the
            // second attribute. A repeated star and rank pair keeps the later text.
            long rankIndex = -1;
            size_t candidate = 0;
            if (reward.attributes[0].first == "rank")
            {
                rankIndex = number(reward.attributes[0].second) - 1;
                candidate = 1;
            }
            if (candidate >= reward.attributes.size() || reward.attributes[candidate].first != "gold")
                continue;
            if (rankIndex < 0 || rankIndex >= kHuaRongRewardRanks)
                continue;
            m_rewards[starIndex][rankIndex] = reward.attributes[candidate].second;
        }
    }
}
