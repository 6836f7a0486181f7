#ifndef __ZR_EVENTMANAGER_H__
#define __ZR_EVENTMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; class CCNode; }
class SerBuffer;
class ZR_CBDungeonData;
class ZR_EventData;
class ZR_EventData2;

// Entries of the event list.
enum
{
    kRaidEventHulao = 0,
    kRaidEventHuaRong = 1,
    kRaidEventNanMan = 2
};

// Ids of the world bosses in the raid on-line push.
enum
{
    kRaidOnLineHulao = 1,
    kRaidOnLineNanM = 2
};

// NanMan's message ids are HuLao's plus this.
enum
{
    kRaidNanManIdOffset = 1200
};

// The raid events: the two world bosses, the HuaRong trial and the Changban
// trial. Decodes their replies into the records before any screen hears them.
class ZR_EventManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_EventManager* getInstence();
    // Destroys the singleton if there is one.
    static void destroyInstance();
    // Whether the singleton exists (asking does not make it).
    static bool hasInstance() { return s_pInstance != nullptr; }

    // HuLao (ZR_EventData), HuaRong (ZR_EventData2) and NanMan (ZR_EventData), in this order.
    cocos2d::CCArray* getEvenlist() { return m_pEventList; }
    // The records by index; null for an index out of the list.
    ZR_EventData* getBossEvent(unsigned int index);
    ZR_EventData2* getHuaRongEvent();
    // ZR_CBDungeonData rows of xml/changbanpo_dungeon.xml in file order.
    cocos2d::CCArray* getCBDungeonList() { return m_pCBDungeonList; }

    // Whether the HuLao and the NanMan world bosses are running now (push 12501).
    virtual bool getIsHulaoOnLine() { return m_bIsHulaoOnLine; }
    virtual void setIsHulaoOnLine(bool onLine) { m_bIsHulaoOnLine = onLine; }
    virtual bool getIsNanMOnLine() { return m_bIsNanMOnLine; }
    virtual void setIsNanMOnLine(bool onLine) { m_bIsNanMOnLine = onLine; }
    // Column (0-2) of the card turned on the HuaRong pass-reward screen.
    virtual unsigned char getHRClickIndex() { return m_HRClickIndex; }
    virtual void setHRClickIndex(unsigned char index) { m_HRClickIndex = index; }
    // 1 = a Changban pass reward waits to be claimed.
    virtual unsigned char getCBGetPassReward() { return m_CBGetPassReward; }
    virtual void setCBGetPassReward(unsigned char waiting) { m_CBGetPassReward = waiting; }
    // Changban tries left.
    virtual unsigned char getCBTimes() const { return m_CBTimes; }
    virtual void setCBTimes(unsigned char times) { m_CBTimes = times; }
    // 1 = the Changban aid is bought for the current stage.
    virtual unsigned char getIs_Buff() { return m_Is_Buff; }
    virtual void setIs_Buff(unsigned char buff) { m_Is_Buff = buff; }
    virtual unsigned short getCBDungeonID() { return m_CBDungeonID; }
    virtual void setCBDungeonID(unsigned short id) { m_CBDungeonID = id; }
    // Gold price of the Changban aid.
    virtual unsigned short getCBBuffGold() { return m_CBBuffGold; }
    virtual void setCBBuffGold(unsigned short gold) { m_CBBuffGold = gold; }
    virtual unsigned char getCBRank() { return m_CBRank; }
    virtual void setCBRank(unsigned char rank) { m_CBRank = rank; }

    // World bosses: open time 11250/12450 (answered by 11251/12451) and the
    // close notice 11204/12404 (no answer).
    void cs_hula_open_time();
    void cs_nanm_open_time();
    void cs_hula_close();
    void cs_nanm_close();
    // HuaRong: open time 11360, rankings 11311/11313 of a star tier, bonus
    // purchase 11321 (kind 1-6), pass-reward claim 11370.
    void cs_hron_open_time();
    void cs_hron_last_rank_list(unsigned char star);
    void cs_hron_cur_rank_list(unsigned char star);
    void cs_hron_buy(unsigned char buff);
    void cs_hron_succ_reward();
    // Changban: state 13403, aid 13407, pass reward 13409.
    void cs_cbpo_info();
    void cs_cbpo_buybuff();
    void cs_get_pass_reward();

    // Writes the rank file of both world bosses.
    void saveEvent();
    // The first Changban stage with this id, or null.
    ZR_CBDungeonData* getCBDDungeonByID(unsigned short id);
    // Loads xml/changbanpo_dungeon.xml; false when it cannot be read.
    bool initCBDungeon();

    // The reply handler of every raid id.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The world boss replies, read after the message id; HuLao on record 0, NanMan on record 2.
    void sc_hula_open_time(SerBuffer* buffer);
    void sc_nanm_open_time(SerBuffer* buffer);
    void sc_hula_open(SerBuffer* buffer);
    void sc_nanm_open(SerBuffer* buffer);
    void sc_hula_init_state(SerBuffer* buffer);
    void sc_nanm_init_state(SerBuffer* buffer);
    void sc_hula_buff(SerBuffer* buffer);
    void sc_nanm_buff(SerBuffer* buffer);
    void sc_hula_last_info_ignore(SerBuffer* buffer);
    void sc_nanm_last_info_ignore(SerBuffer* buffer);
    void sc_hula_last_info_win(SerBuffer* buffer);
    void sc_nanm_last_info_win(SerBuffer* buffer);
    void sc_hula_last_info_fail(SerBuffer* buffer);
    void sc_nanm_last_info_fail(SerBuffer* buffer);
    void sc_hula_cur_info_ignore(SerBuffer* buffer);
    void sc_nanm_cur_info_ignore(SerBuffer* buffer);
    void sc_hula_cur_info(SerBuffer* buffer);
    void sc_nanm_cur_info(SerBuffer* buffer);
    void sc_hula_hp_sync(SerBuffer* buffer);
    void sc_nanm_hp_sync(SerBuffer* buffer);
    void sc_hula_harm_broadcast(SerBuffer* buffer);
    void sc_nanm_harm_broadcast(SerBuffer* buffer);
    void sc_hula_buff_sync(SerBuffer* buffer);
    void sc_nanm_buff_sync(SerBuffer* buffer);
    void sc_hula_rank_sync(SerBuffer* buffer);
    void sc_nanm_rank_sync(SerBuffer* buffer);
    void sc_hula_reborn(SerBuffer* buffer);
    void sc_nanm_reborn(SerBuffer* buffer);
    void sc_hula_offline_play(SerBuffer* buffer);
    void sc_nanm_offline_play(SerBuffer* buffer);
    // The raid on-line push 12501: the boss byte, then the running byte.
    void sc_raid_online(SerBuffer* buffer);

    // The HuaRong replies, read after the message id, on record 1.
    void sc_hron_open_time(SerBuffer* buffer);
    void sc_hron_info_wait(SerBuffer* buffer);
    void sc_hron_info_stop(SerBuffer* buffer);
    void sc_hron_info_on(SerBuffer* buffer);
    void sc_hron_last_rank_list(SerBuffer* buffer);
    void sc_hron_cur_rank_list(SerBuffer* buffer);
    void sc_hron_buy(SerBuffer* buffer);
    void sc_hron_stop(SerBuffer* buffer);
    void sc_hron_succ_reward(SerBuffer* buffer);

    // The Changban replies, read after the message id.
    void sc_cbpo_info(SerBuffer* buffer);
    void sc_cbpo_buybuff(SerBuffer* buffer);

protected:
    ZR_EventManager();
    virtual ~ZR_EventManager();

private:
    // The shared world boss decoders on the record at `index`.
    void sc_boss_open_time(SerBuffer* buffer, unsigned int index);
    void sc_boss_open(SerBuffer* buffer, unsigned int index);
    void sc_boss_init_state(SerBuffer* buffer, unsigned int index);
    void sc_boss_buff(SerBuffer* buffer, unsigned int index);
    void sc_boss_last_info_win(SerBuffer* buffer, unsigned int index);
    void sc_boss_last_info_fail(SerBuffer* buffer, unsigned int index);
    void sc_boss_cur_info(SerBuffer* buffer, unsigned int index);
    void sc_boss_hp_sync(SerBuffer* buffer, unsigned int index);
    void sc_boss_buff_sync(SerBuffer* buffer, unsigned int index);
    void sc_boss_rank_sync(SerBuffer* buffer, unsigned int index);
    void sc_boss_reborn(SerBuffer* buffer, unsigned int index);
    void sc_boss_offline_play(SerBuffer* buffer, unsigned int index);
    void sc_hron_rank_list(SerBuffer* buffer, bool today);
    // Routes a world boss id (HuLao's, or NanMan's) to its decoder.
    bool dispatchBoss(unsigned short id, SerBuffer* buffer);

    cocos2d::CCArray* m_pEventList;
    bool m_bIsHulaoOnLine;
    bool m_bIsNanMOnLine;
    unsigned char m_HRClickIndex;
    cocos2d::CCArray* m_pCBDungeonList;
    unsigned char m_CBGetPassReward;
    unsigned char m_CBTimes;
    unsigned char m_Is_Buff;
    unsigned short m_CBDungeonID;
    unsigned short m_CBBuffGold;
    unsigned char m_CBRank;

    static ZR_EventManager* s_pInstance;
};

#endif
