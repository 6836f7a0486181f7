#ifndef __ZR_MONEYEEVNTDATA_H__
#define __ZR_MONEYEEVNTDATA_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; }

// One node of a unit's item list: an item, or a general when the count is 0xFFFF.
struct p_item_view
{
    unsigned short templateID;
    unsigned short level;
    unsigned short rank;
    unsigned short num;
    p_item_view* next;
};

// Frees every node of an item list.
void zr_freeItemList(p_item_view* list);

// One cost entry of an activity unit.
class ZR_EventReward : public cocos2d::CCObject
{
public:
    ZR_EventReward() : m_ItemType(0), m_IsGer(0), m_Num(0) {}

    // Item template id (21100-21104 the currencies), or a general template when IsGer is 1.
    CC_SYNTHESIZE(short, m_ItemType, ItemType);
    CC_SYNTHESIZE(signed char, m_IsGer, IsGer);
    CC_SYNTHESIZE(int, m_Num, Num);
};

// One row of an activity: what it gives, what it costs and how often it can be taken.
class ZR_MoneyEevntUnit : public cocos2d::CCObject
{
public:
    ZR_MoneyEevntUnit();
    virtual ~ZR_MoneyEevntUnit();

    CC_SYNTHESIZE(unsigned short, m_DrawID, DrawID);
    // Below 0: without limit.
    CC_SYNTHESIZE(short, m_MaxDrawTimes, MaxDrawTimes);
    CC_SYNTHESIZE(unsigned short, m_CanDrawTimes, CanDrawTimes);
    CC_SYNTHESIZE(unsigned short, m_AlreadyDrawTimes, AlreadyDrawTimes);
    CC_SYNTHESIZE(unsigned int, m_Coin, Coin);
    CC_SYNTHESIZE(unsigned int, m_RoleExp, RoleExp);
    CC_SYNTHESIZE(unsigned int, m_GerExp, GerExp);
    CC_SYNTHESIZE(unsigned int, m_Gold, Gold);
    CC_SYNTHESIZE(unsigned int, m_Reputation, Reputation);

    void setDescription(const std::string& text) { m_Description = text; }
    const std::string& getDescription() const { return m_Description; }

    // Items first, then generals; owned by the unit.
    p_item_view* getItemList() const { return m_pItemList; }
    // Frees the current list and takes this one.
    void setIemList(p_item_view* list);

    // The cost entries (ZR_EventReward), owned.
    cocos2d::CCArray* getReward() const { return m_pReward; }

private:
    ZR_MoneyEevntUnit(const ZR_MoneyEevntUnit&);
    ZR_MoneyEevntUnit& operator=(const ZR_MoneyEevntUnit&);

    std::string m_Description;
    p_item_view* m_pItemList;
    cocos2d::CCArray* m_pReward;
};

// One activity the server configures.
class ZR_MoneyEevntData : public cocos2d::CCObject
{
public:
    ZR_MoneyEevntData();
    virtual ~ZR_MoneyEevntData();

    CC_SYNTHESIZE(unsigned short, m_ActivityID, ActivityID);
    // 1 and 5 are exchanges.
    CC_SYNTHESIZE(unsigned char, m_Type, Type);
    CC_SYNTHESIZE(int, m_StartTime, StartTime);
    // -1 when permanent.
    CC_SYNTHESIZE(int, m_StopTime, StopTime);
    CC_SYNTHESIZE(unsigned int, m_TypeValue, TypeValue);

    // Frame name in "btn_2.plist"; a server text, never a layout name.
    void setIconRrc(const std::string& name) { m_IconRrc = name; }
    const std::string& getIconRrc() const { return m_IconRrc; }
    void setActivyName(const std::string& name) { m_ActivyName = name; }
    const std::string& getActivyName() const { return m_ActivyName; }
    void setDescription(const std::string& text) { m_Description = text; }
    const std::string& getDescription() const { return m_Description; }

    // The units (ZR_MoneyEevntUnit), owned; empty until the first 11911.
    cocos2d::CCArray* getUnitList() const { return m_pUnitList; }
    // The first unit with that draw id, or null.
    ZR_MoneyEevntUnit* getUnitByID(unsigned short drawID) const;

private:
    std::string m_IconRrc;
    std::string m_ActivyName;
    std::string m_Description;
    cocos2d::CCArray* m_pUnitList;
};

// One daily window in which the role may claim free energy once: [start, end) in server seconds.
class ZR_MoneyEventEnergy : public cocos2d::CCObject
{
public:
    ZR_MoneyEventEnergy() : m_StartTime(0), m_EnTime(0), m_Energy(0), m_IsGet(0), m_Multiple(0), m_ID(-1) {}

    CC_SYNTHESIZE(int, m_StartTime, StartTime);
    CC_SYNTHESIZE(int, m_EnTime, EnTime);
    // Energy given by one claim, before the multiple.
    CC_SYNTHESIZE(unsigned char, m_Energy, Energy);
    // 0 not claimed; 2 claimed by the client; other values come from the server.
    CC_SYNTHESIZE(unsigned char, m_IsGet, IsGet);
    CC_SYNTHESIZE(unsigned char, m_Multiple, Multiple);
    // The server's id of the window, -1 until the first list.
    CC_SYNTHESIZE(int, m_ID, ID);

    // start <= now < end.
    bool isOpenAt(unsigned int now) const
    {
        return (long long)m_StartTime <= (long long)now && (long long)now < (long long)m_EnTime;
    }
};

// The emperor audience: today's visit, the visits in a row, the box and the emperor's name.
class ZR_MoneySignEmperor : public cocos2d::CCObject
{
public:
    ZR_MoneySignEmperor()
        : m_IsSign(0), m_SignDay(0), m_isGetBox(0), m_IsEmperor(0), m_LastRequestTime(0), m_IsHasEmperor(0),
          m_BoxID(0)
    {
    }

    CC_SYNTHESIZE(unsigned char, m_IsSign, IsSign);
    CC_SYNTHESIZE(unsigned char, m_SignDay, SignDay);
    CC_SYNTHESIZE(unsigned char, m_isGetBox, isGetBox);
    CC_SYNTHESIZE(unsigned char, m_IsEmperor, IsEmperor);
    // Server clock (seconds) when the audience state was last asked for; 0 before the first request.
    CC_SYNTHESIZE(int, m_LastRequestTime, LastRequestTime);
    CC_SYNTHESIZE(unsigned char, m_IsHasEmperor, IsHasEmperor);
    CC_SYNTHESIZE(unsigned short, m_BoxID, BoxID);

    // The same server clock, as the hub's date check reads it.
    unsigned int getLastRequestServerTime() const { return (unsigned int)m_LastRequestTime; }

    const char* getEmperer() const { return m_Emperor.c_str(); }
    void setEmperor(const char* name) { m_Emperor = name ? name : ""; }

private:
    std::string m_Emperor;
};

#endif
