#ifndef __ZR_KINGTREASURESEVENTMANAGER_H__
#define __ZR_KINGTREASURESEVENTMANAGER_H__

#include <list>
#include <string>
#include <vector>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }
class PropInfo;
class SerBuffer;
class ZR_MessageTitleWithDetail;
class ZR_RewardData;

// The mark the last ten-times exploration adds: the role's gold over the price of one
// exploration, at most 10 (0 while the price is 0). Reset with the manager.
extern unsigned int g_times;

// Card kinds and reward types of the board.
enum
{
    kTreaHouseCardReward = 1,
    kTreaHouseCardBurst = 2,
    kTreaHouseCardDouble = 3
};

// One card of the treasure-house board.
class p_treaHouse_card : public cocos2d::CCObject
{
public:
    p_treaHouse_card() : m_Position(0), m_Kind(0), m_Type(0), m_Count(0), m_Value(0) {}
    p_treaHouse_card(const p_treaHouse_card& other)
        : cocos2d::CCObject()
        , m_Position(other.m_Position)
        , m_Kind(other.m_Kind)
        , m_Type(other.m_Type)
        , m_Count(other.m_Count)
        , m_Value(other.m_Value)
    {
    }
    p_treaHouse_card& operator=(const p_treaHouse_card& other)
    {
        m_Position = other.m_Position;
        m_Kind = other.m_Kind;
        m_Type = other.m_Type;
        m_Count = other.m_Count;
        m_Value = other.m_Value;
        return *this;
    }
    // u8 position, kind, type, count, u32 value; false (nothing changed) when the buffer ends inside.
    bool readFromBuff(SerBuffer* buffer);

    // Place on the board, 1 to 16.
    CC_SYNTHESIZE(unsigned char, m_Position, Position);
    // 1 reward card, 2 "爆灯", 3 "下次双倍奖励".
    CC_SYNTHESIZE(unsigned char, m_Kind, Kind);
    // For kind 1: 1 general, 2 item, 3 gold, 4 silver, 5 reputation, 6 role experience, 7 general experience.
    CC_SYNTHESIZE(unsigned char, m_Type, Type);
    // Generals or items of types 1 and 2.
    CC_SYNTHESIZE(unsigned char, m_Count, Count);
    // Template id of types 1 and 2, the amount otherwise.
    CC_SYNTHESIZE(unsigned int, m_Value, Value);
};

// One exploration: the cards won, in the order they are shown, and the cards put in their places.
struct p_treaHouse_card_oneTime
{
    std::vector<p_treaHouse_card> gainCards;
    std::vector<p_treaHouse_card> newCards;
};

// One row of the treasure-house ranking (the firecracker rows are converted into it).
class p_treaHouse_ranker
{
public:
    p_treaHouse_ranker();
    p_treaHouse_ranker(const p_treaHouse_ranker& other);
    p_treaHouse_ranker& operator=(const p_treaHouse_ranker& other);
    ~p_treaHouse_ranker();

    // Takes (and retains) the bundle, releasing the one held; null for none.
    void setReward(ZR_RewardData* reward);
    ZR_RewardData* getReward() const { return m_pReward; }

    unsigned char kind;
    unsigned short rank;
    unsigned int mark;
    std::string name;

private:
    ZR_RewardData* m_pReward;
};

// The king's treasure-house event: the 16-card board, the explorations waiting to be
// shown, counters and costs, base boxes, the top 20 and the role's own row.
class ZR_KingTreasuresEventManager : public cocos2d::CCObject
{
public:
    enum
    {
        kBoardSize = 16,
        kTopCount = 20,
        kBaseBoxCount = 5,
        kBoxFlagCount = 6
    };

    // The singleton, made on first use.
    static ZR_KingTreasuresEventManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();
    // The singleton when it exists, else null (never makes one).
    static ZR_KingTreasuresEventManager* existingInstance();

    // Opening request when the role's data is loaded: cs_treaHouse_is_open.
    void cs_onLoading_Scene();
    // 13001, answered by 13003.
    void cs_treaHouse_get_list();
    // 13004, answered by 13005.
    void cs_treaHouse_is_open();
    // 13006, answered by 13007.
    void cs_treaHouse_explore_one();
    // 13009, answered by 13010; lowers the free times by 10 (to 0) and sets g_times.
    void cs_treaHouse_explore_ten();
    // 13011, answered by 13012.
    void cs_treaHouse_refresh();
    // 13013 with the base box position 1 to 5, answered by 13014.
    void cs_treaHouse_open_base_box(unsigned char position);
    // 13016, answered by 13017.
    void cs_treaHouse_get_rankInfo();
    // 13018, answered by 13019.
    void cs_treaHouse_get_rank_Reward();
    // 13020, answered by 13021.
    void cs_treaHouse_get_baseBoxRewardInfo();

    virtual unsigned int getStopTime() const { return m_StopTime; }
    virtual unsigned short getOneTimeNeedGold() const { return m_OneTimeNeedGold; }
    virtual unsigned short getRefreshNeedCoin() const { return m_RefreshNeedCoin; }
    // The server reported the event open; the page clears it when the end time passes.
    virtual bool getIsOpen() const { return m_bIsOpen; }
    virtual void setIsOpen(bool open) { m_bIsOpen = open; }

    void setRewardStage(bool stage) { m_bRewardStage = stage; }
    // The flag of the event list and of push 13024 (the screens use getRewardStage).
    bool getRewardStageFlag() const { return m_bRewardStage; }
    // Stop time < server time < end time.
    bool getRewardStage() const;

    unsigned char getFreeTimes() const { return m_FreeTimes; }
    void setFreeTimes(unsigned char times) { m_FreeTimes = times; }
    unsigned char getBoxProgress() const { return m_BoxProgress; }
    void setBoxProgress(unsigned char progress) { m_BoxProgress = progress; }
    unsigned int getEndTime() const { return m_EndTime; }
    void setEndTime(unsigned int time) { m_EndTime = time; }
    // How many top rows are valid, 0 to 20.
    unsigned short getRank() const { return m_Rank; }
    void setRank(unsigned short rank) { m_Rank = rank < kTopCount ? rank : (unsigned short)kTopCount; }
    bool getHasGetRankReward() const { return m_HasGetRankReward != 0; }

    // The role's mark.
    unsigned int getMark() const { return m_self.mark; }
    void plusMark(unsigned short mark) { m_self.mark += mark; }

    // Copies the card at position 1 to 16; false for any other position.
    bool queryCardByPos(p_treaHouse_card& card, unsigned short position) const;
    // Puts the card at its own position; a position outside 1 to 16 is ignored.
    void replaceNewCard(const p_treaHouse_card& card);
    // Takes the oldest exploration off the queue: appends its won cards to `gained`, puts its
    // new cards on the board; false when none is queued.
    bool getFrontOneTimeExplore(std::vector<p_treaHouse_card>& gained);
    // Explorations received and not yet taken.
    size_t getQueuedTurnCount() const { return m_turns.size(); }
    // Drops every queued exploration (their new cards never reach the board).
    void releaseAllTurnInfo();

    void querySelfRankInfo(p_treaHouse_ranker& out) const { out = m_self; }
    // Top row `index`; false for an index of 20 or more.
    bool queryTop20RankInfoByIndex(p_treaHouse_ranker& out, unsigned short index) const;

    // The flag of box index 0 to 5; true for any higher index.
    bool getIsBoxOpened(unsigned char index) const;
    // The threshold of the base box at `position`; false when no box has that position.
    bool getBoxDetailByPos(unsigned short position, unsigned int& threshold) const;
    // Base box reward 0 to 4, or null.
    ZR_RewardData* getRewardDataByIndex(unsigned char index) const;
    // The generals and items of base box reward `index`; false without that reward.
    bool getBoxRewardInfoByIndex(std::vector<PropInfo>& out, unsigned short index) const;
    // The rank reward last claimed, or null.
    ZR_RewardData* getSelfReward() const { return m_pSelfReward; }

    // One line of the result notice for a won card: its detail "name*count" (count times
    // the multiplier) in the colour of its quality; always true.
    bool getSampleInfo(const p_treaHouse_card& card, ZR_MessageTitleWithDetail* entry, unsigned short multiplier) const;

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void diliverMsg(unsigned short id, SerBuffer* buffer);

    void sc_treaHouse_get_list(SerBuffer* buffer);
    void sc_treaHouse_is_open(SerBuffer* buffer);
    void sc_treaHouse_explore_one(SerBuffer* buffer);
    void sc_treaHouse_explore_ten(SerBuffer* buffer);
    void sc_treaHouse_refresh(SerBuffer* buffer);
    void sc_treaHouse_open_base_box(SerBuffer* buffer);
    void sc_treaHouse_get_rankInfo(SerBuffer* buffer);
    void sc_treaHouse_get_rank_Reward(SerBuffer* buffer);
    void sc_treaHouse_get_baseBoxRewardInfo(SerBuffer* buffer);

protected:
    ZR_KingTreasuresEventManager();
    virtual ~ZR_KingTreasuresEventManager();

private:
    struct BoxDetail
    {
        unsigned char position;
        unsigned int threshold;
    };

    // After a result byte of 1: the turns of an exploration reply, appended to the queue.
    bool readTurns(SerBuffer* buffer);
    // u16 count, then (u8 index, u8) entries setting the box flags, cleared first.
    bool readOpenedBoxes(SerBuffer* buffer);

    bool m_bRewardStage;
    unsigned char m_FreeTimes;
    unsigned char m_BoxProgress;
    unsigned int m_EndTime;
    unsigned short m_Rank;
    unsigned char m_HasGetRankReward;
    unsigned int m_StopTime;
    unsigned short m_OneTimeNeedGold;
    unsigned short m_RefreshNeedCoin;
    bool m_bIsOpen;
    unsigned char m_IsBoxOpened[kBoxFlagCount];
    std::list<p_treaHouse_card_oneTime*> m_turns;
    p_treaHouse_ranker m_self;
    p_treaHouse_ranker m_top[kTopCount];
    ZR_RewardData* m_pSelfReward;
    p_treaHouse_card m_cards[kBoardSize];
    ZR_RewardData* m_pBoxRewards[kBaseBoxCount];
    BoxDetail m_boxDetails[kBaseBoxCount];
};

#endif
