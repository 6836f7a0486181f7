#ifndef __ZR_TEAMDATA_H__
#define __ZR_TEAMDATA_H__

#include "cocoa/CCObject.h"
#include "LieutenantData.h"

namespace cocos2d { class CCArray; class CCNode; }
class GerData;
class ItemData;
class LiBoxTemlete;
class SerBuffer;
class ZR_DestinyData;

// One lineup position: the general standing there and the items worn there.
struct TeamDataStruct
{
    // Retained; null when the position is empty.
    GerData* ger;
    // Retained or null; item[n - 1] is slot n (1-3 equipment, 4-6 treasures,
    // 7-11 never filled).
    ItemData* item[11];
};

// What one lieutenant attribute refresh costs with a number of locked
// columns: costNum items of template costItemID, or gold per missing item.
struct LieuLockCost
{
    unsigned char costNum;
    unsigned short costItemID;
    unsigned int gold;
};

// The role's lineup (six positions with their equipment), its six
// lieutenant slots with their attribute templates and refresh state, and the
// lineup questions other screens ask. Positions and slots are 1-6 on the wire
// and 0-5 in memory.
class ZR_TeamData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_TeamData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // The position (0-5) the lineup buttons work on; -1 at creation.
    virtual int getCurIndex() { return m_CurIndex; }
    virtual void setCurIndex(int index) { m_CurIndex = index; }
    // The general the equipment page opens on; 0 = none.
    virtual unsigned long long getNowGer() { return m_NowGer; }
    virtual void setNowGer(unsigned long long gerId) { m_NowGer = gerId; }
    // Free lieutenant attribute refreshes left.
    virtual unsigned short getFreeTimes() { return m_FreeTimes; }
    virtual void setFreeTimes(unsigned short times) { m_FreeTimes = times; }
    // Server id of the last request for another role's team.
    virtual unsigned short getLastServerID() { return m_LastServerID; }
    virtual void setLastServerID(unsigned short id) { m_LastServerID = id; }

    // ---- lineup requests (callers show the wait box) ----
    // 10411, answered by 10412.
    static void cs_ger_pos_list();
    // 10407 (position 1-6), answered by 10408.
    void cs_ger_standup(unsigned char pos, unsigned long long gerId);
    // 10409 (positions 1-6), answered by 10410.
    void cs_ger_move_pos(unsigned char from, unsigned char to);

    // ---- another role's team ----
    // 10419 behind a 10 s wait box, answered by 10420; keeps serverId as LastServerID.
    bool cs_ger_view_other(unsigned int roleId, unsigned short serverId);
    // 10442 behind a 30 s wait box, answered by 10443 (decoded by the asking row).
    bool cs_ger_view_other_dtl(unsigned int roleId, unsigned short serverId);

    // ---- lieutenant requests ----
    static void cs_ger_lieu_pos_list();          // 10450 -> 10451
    static void cs_ger_lieu_info_list();         // 10459 -> 10460
    static void cs_ger_lieu_tie_info();          // 10469 -> 10470
    static void cs_ger_lieu_refresh_freetimes(); // 10472 -> 10473
    // 10452 (slot 1-6), answered by 10453.
    void cs_ger_lieu_standup(unsigned char pos, unsigned long long gerId);
    // 10456 (slot 1-6): unlocks a slot, answered by 10457.
    void cs_ger_lieu_untie(unsigned char pos);
    // 10461 (slots 1-6), answered by 10462; with a 0 slot nothing is sent, the
    // dialogs are removed and false is returned.
    bool cs_ger_lieu_move_pos(unsigned char from, unsigned char to);
    // 10463 / 10465 (slot 1-6, column 1-3); the pair is kept as the pending lock.
    void cs_ger_lieu_lock_clo(unsigned char pos, unsigned char column);
    void cs_ger_lieu_unlock_clo(unsigned char pos, unsigned char column);
    // 10467: kind (1 single, 2 batch) then slot 1-6; answered by 10468.
    void cs_ger_lieu_refresh_clo(unsigned char pos, unsigned char kind);
    // 10474 with the 0-based batch result index; answered by 10475.
    void cs_ger_select_refresh_info(unsigned char index);
    // 10476 (the id is not sent); answered by 10477.
    void cs_ger_giveup_refresh_info(unsigned long long gerId);

    // ---- replies ----
    // The one callback registered for every reply id; dispatches by id.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    // Each reads from just after the message id; true when it applied the reply.
    bool sc_ger_pos_list(SerBuffer* buffer);
    bool sc_ger_standup(SerBuffer* buffer);
    bool sc_ger_move_pos(SerBuffer* buffer);
    bool sc_ger_refresh_power(SerBuffer* buffer);
    bool sc_ger_view_other(SerBuffer* buffer);
    bool sc_ger_view_other_dtl(SerBuffer* buffer);
    bool sc_ger_lieu_pos_list(SerBuffer* buffer);
    bool sc_ger_lieu_standup(SerBuffer* buffer);
    bool sc_ger_lieu_untie(SerBuffer* buffer);
    bool sc_ger_lieu_info_list(SerBuffer* buffer);
    bool sc_ger_lieu_move_pos(SerBuffer* buffer);
    bool sc_ger_lieu_lock_clo(SerBuffer* buffer);
    bool sc_ger_lieu_unlock_clo(SerBuffer* buffer);
    bool sc_ger_lieu_refresh_clo(SerBuffer* buffer);
    bool sc_ger_lieu_tie_info(SerBuffer* buffer);
    bool sc_ger_lieu_refresh_freetimes(SerBuffer* buffer);
    bool sc_ger_select_refresh_info(SerBuffer* buffer);
    bool sc_ger_giveup_refresh_info(SerBuffer* buffer);

    // ---- changing positions ----
    // Puts an owned general into lineup position pos (1-6): the position's
    // items pass to it and the server is asked to move the position onto itself.
    bool gerUpByGerID(unsigned char pos, unsigned long long gerId);
    // Swaps positions a and b (1-6) whole: general and items.
    void exchangeGerPos(unsigned char a, unsigned char b);

    // ---- equipment of the lineup (index 0-5) ----
    // Places an owned item into the slot its ItemPos names; false when it is
    // not owned, the index is 6 or more or the treasure rule refuses it.
    bool equipUpByItemUID(unsigned char index, unsigned long long itemUid);
    // Clears the slot (1-6) the owned item's ItemPos names.
    bool equipDownByItemUID(unsigned char index, unsigned long long itemUid);
    // No other treasure slot of the position holds a treasure of the same item type.
    bool canEquipTreasure(unsigned char index, unsigned char slot, unsigned long long itemUid);

    // ---- lookups ----
    // Lineup position 0-5 (never null for those); null for any other index.
    TeamDataStruct* getTeamMemberByIndex(int index);
    // Index 0-5 of the position holding that general; 6 when none does.
    unsigned char getGerPosByGerID(unsigned long long gerId);
    // The general stands in the lineup or in a lieutenant slot.
    bool checkInTeam(GerData* ger);
    // All six positions empty; then also shows the "不能战斗" box.
    static bool isTeamNone();
    // Sum of the lineup generals' fight power (lieutenants do not count).
    unsigned long long getFightPower();
    // The bonus of the last row, in file order, whose threshold is not above
    // power, stopping at the first row above it; 0 when none.
    int getFightPowerToAddByFightPower(unsigned int power);
    // Reads the fight-power bonus table anew; false when it can't be read.
    bool initFightPowerToAddMap(const char* path = "xml/ger_fightNum_to_buff.xml");

    // ---- unlocks ----
    // Generals that may stand in the lineup at a role level: 3 below 5, 4 from
    // 5, 5 from 15, 6 from 25.
    static int getLimitGerByLevel(int level);
    // The same at the role's level.
    int getLimitGer();
    // The role level at which lineup place index (0-5) opens; 99 for any other.
    static int getLimitLevelByIndex(int index);

    // ---- destinies ----
    // 0 inactive, 1 active through the lineup (or the member's items), 2
    // through active lieutenant slots. 0 for a null member or destiny.
    int IsUnLockDestiny(ZR_DestinyData* destiny, TeamDataStruct* member);
    // The same for a general standing in a lieutenant slot: 2 through any
    // lieutenant slot, 1 through the lineup when this slot is active or
    // through its own equipment.
    int IsUnLockDestiny(ZR_DestinyData* destiny, LieutenantData* aid);
    // Membership tests. An id without a template counts as found when
    // anyMode is false and as not found when it is true.
    bool IsFindInTeam(int typeId, bool anyMode);
    bool IsFindInLiTeam(int typeId, bool ignoreActive, bool anyMode);
    bool IsFindInItem(int itemId, TeamDataStruct* member, bool anyMode);
    bool IsFindInItem(int itemId, LieutenantData* aid, bool anyMode);

    // ---- lieutenant slots ----
    // Slot 0-5 (never null for those); null for any other index.
    LieutenantData* getLiMemberByIndex(int index);
    // The six LieutenantData in slot order.
    cocos2d::CCArray* getLiMember() { return m_pLiMember; }
    // The first template with that id, or null.
    LiBoxTemlete* getLiBoxTemleteByID(unsigned short id);
    // The lock-cost entry for 0, 1 or 2 locked columns; zeros for any other count.
    LieuLockCost getCostByLockNum(int lockCount);
    // The batch refresh results (p_ger_lieu_info) in reply order.
    cocos2d::CCArray* getBatRefreshData() { return m_pBatRefreshData; }
    // There are batch results.
    bool checkBatDataRefresh();
    // The first batch result belongs to slot index.
    bool checkBatDataRefresh(unsigned char index);
    // The slot of the first batch result; 0 when there is none.
    unsigned char getRefreshGerIndex();
    // An unlocked attack or HP column of slot index has a Value of at least value.
    bool getIsLockedByValue(unsigned char index, unsigned short value);
    // getIsLockedByValue(index, 1800).
    bool getUp4StarIsLocked(unsigned char index);

    // Puts an owned general into lieutenant slot pos (1-6); its equipment passes to it.
    bool gerUpLiByGerID(unsigned char pos, unsigned long long gerId);
    // Swaps the generals and equipment of slots a and b (1-6); attributes stay.
    void exchangeLiGerPos(unsigned char a, unsigned char b);
    // Equipment 1-3 of lieutenant slot index (0-5), by the item's ItemPos.
    bool equipUpLiByItemUID(unsigned char index, unsigned long long itemUid);
    bool equipDownLiByItemUID(unsigned char index, ItemData* item);

    // Table readers (the constructor reads the shipped ones).
    bool initLiBoxTemlete(const char* path = "xml/item/LiBoxTemlete.xml");
    bool initLiAssistant(const char* path = "xml/item/ger_assistant.xml");
    bool initLiAssistantLock(const char* path = "xml/item/ger_assistant_lock.xml");

protected:
    ZR_TeamData();
    virtual ~ZR_TeamData();

private:
    void clearMember(TeamDataStruct& member);
    void restoreGerValues(GerData* ger);
    bool groupPasses(ZR_DestinyData* destiny, int where, TeamDataStruct* member, LieutenantData* aid,
                     bool ignoreActive);

    cocos2d::CCArray* m_pLiBoxTemletes;
    TeamDataStruct m_members[6];
    cocos2d::CCArray* m_pLiMember;
    cocos2d::CCArray* m_pFightDataCovers;
    cocos2d::CCArray* m_pBatRefreshData;
    bool m_bPendingPower;
    unsigned long long m_pendingPower[6];
    LieuLockCost m_lockCost[3];
    unsigned char m_pendingLockPos;
    unsigned char m_pendingLockColumn;
    int m_CurIndex;
    unsigned long long m_NowGer;
    unsigned short m_FreeTimes;
    unsigned short m_LastServerID;
    static ZR_TeamData* s_pInstance;
};

#endif
