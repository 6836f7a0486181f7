#ifndef __ZR_TEAMDATA_H__
#define __ZR_TEAMDATA_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }
class GerData;
class ItemData;

// One lineup position: the general standing there and the items worn there.
struct TeamDataStruct
{
    // Retained; null when the position is empty.
    GerData* ger;
    // Retained or null; item[n - 1] is slot n (1-3 equipment, 4-6 treasures).
    ItemData* item[11];
};

// One lieutenant slot: the general standing there and its three equipment items.
class LieutenantData : public cocos2d::CCObject
{
public:
    LieutenantData();
    virtual ~LieutenantData();
    // Retained; null when empty.
    GerData* getGer() { return m_pGer; }
    void setGer(GerData* ger);
    // Equipment slots 1-3 (weapon, armour, horse); retained or null.
    ItemData* getEquip1() { return m_pEquip[0]; }
    ItemData* getEquip2() { return m_pEquip[1]; }
    ItemData* getEquip3() { return m_pEquip[2]; }
    ItemData* getEquip(int slot) { return slot >= 1 && slot <= 3 ? m_pEquip[slot - 1] : nullptr; }
    void setEquip(int slot, ItemData* item);

private:
    GerData* m_pGer;
    ItemData* m_pEquip[3];
};

// The role's lineup and its lieutenants.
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

    // Lineup position 0-5 (never null for those); null for any other index.
    TeamDataStruct* getTeamMemberByIndex(int index);
    // Puts an owned general into lineup position pos (1-6): the position's
    // items pass to it and the server is asked to move the position onto itself.
    bool gerUpByGerID(unsigned char pos, unsigned long long gerId);
    // Generals that may stand in the lineup at a role level: 3 below 5, 4 from
    // 5, 5 from 15, 6 from 25.
    static int getLimitGerByLevel(int level);
    // The same at the role's level.
    int getLimitGer();
    // The role level at which lineup place index (0-5) opens; 99 for any other.
    static int getLimitLevelByIndex(int index);

    // Lieutenant slot 0-5 (never null for those); null for any other index.
    LieutenantData* getLiMemberByIndex(int index);
    // Lineup position 0-5 of a general; 6 when it is not in the lineup.
    int getGerPosByGerID(unsigned long long gerID);
    // Put on / take off an owned item at lineup position 0-5 in the slot its
    // ItemPos names; false when the item is not owned or the place is wrong.
    bool equipUpByItemUID(unsigned char position, unsigned long long itemUID);
    bool equipDownByItemUID(unsigned char position, unsigned long long itemUID);
    // The same for equipment slots 1-3 of lieutenant slot 0-5.
    bool equipUpLiByItemUID(unsigned char index, unsigned long long itemUID);
    bool equipDownLiByItemUID(unsigned char index, ItemData* item);

    // Request 10409 (positions 1-6), answered by 10410.
    void cs_ger_move_pos(unsigned char from, unsigned char to);
    // Request 10411, answered by 10412.
    void cs_ger_pos_list();
    // Request 10450, answered by 10451.
    void cs_ger_lieu_pos_list();
    // Request 10459, answered by 10460.
    void cs_ger_lieu_info_list();
    // Request 10469, answered by 10470.
    void cs_ger_lieu_tie_info();
    // Request 10472, answered by 10473.
    void cs_ger_lieu_refresh_freetimes();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_TeamData();
    virtual ~ZR_TeamData();

private:
    TeamDataStruct m_members[6];
    LieutenantData* m_lieutenants[6];
    int m_CurIndex;
    static ZR_TeamData* s_pInstance;
};

#endif
