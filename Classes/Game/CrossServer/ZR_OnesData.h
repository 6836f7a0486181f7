#ifndef __ZR_ONESDATA_H__
#define __ZR_ONESDATA_H__

#include <string>

#include "cocoa/CCArray.h"
#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }
class SerBuffer;

// One player of a one-on-one match.
class ZR_OnesRole : public cocos2d::CCObject
{
public:
    ZR_OnesRole();

    const char* getName() const { return m_Name.c_str(); }
    void setName(const char* name) { m_Name = name ? name : ""; }

    virtual unsigned int getRoleID() const { return m_RoleID; }
    virtual void setRoleID(unsigned int v) { m_RoleID = v; }
    virtual unsigned char getTitle() const { return m_Title; }
    virtual void setTitle(unsigned char v) { m_Title = v; }
    virtual unsigned long long getFightPower() const { return m_FightPower; }
    virtual void setFightPower(unsigned long long v) { m_FightPower = v; }
    virtual unsigned char getWinCount() const { return m_WinCount; }
    virtual void setWinCount(unsigned char v) { m_WinCount = v; }
    virtual unsigned char getIsMale() const { return m_IsMale; }
    virtual void setIsMale(unsigned char v) { m_IsMale = v; }
    virtual unsigned short getServerID() const { return m_ServerID; }
    virtual void setServerID(unsigned short v) { m_ServerID = v; }

private:
    std::string m_Name;
    unsigned int m_RoleID;
    unsigned char m_Title;
    unsigned long long m_FightPower;
    unsigned char m_WinCount;
    unsigned char m_IsMale;
    unsigned short m_ServerID;
};

// One game of a match.
class ZR_OnesReplayUint : public cocos2d::CCObject
{
public:
    ZR_OnesReplayUint() : m_RelayID(0), m_IsAtkWin(0) {}

    virtual unsigned long long getRelayID() const { return m_RelayID; }
    virtual void setRelayID(unsigned long long v) { m_RelayID = v; }
    virtual unsigned char getIsAtkWin() const { return m_IsAtkWin; }
    virtual void setIsAtkWin(unsigned char v) { m_IsAtkWin = v; }

private:
    unsigned long long m_RelayID;
    unsigned char m_IsAtkWin;
};

// One match between two players: the games in playing order and both sides.
class ZR_OnesRec : public cocos2d::CCObject
{
public:
    ZR_OnesRec();
    virtual ~ZR_OnesRec();

    // Decodes one match at the read position; the caller owns the result
    // (not autoreleased). Check the buffer's ReadCutShort() to tell a whole one.
    static ZR_OnesRec* create(SerBuffer* buffer);
    // Appends rec to a fight list, with a round heading before it when it opens
    // a new round; takes over the caller's reference to rec.
    static void addDescribe(cocos2d::CCArray* list, ZR_OnesRec* rec);
    // The heading of a round: 2^n and 2^(n-1) players for rounds 3 to 30.
    static std::string roundHeading(unsigned char round);

    cocos2d::CCArray* getReplayList() const { return m_ReplayList; }
    ZR_OnesRole* getAtk() const { return m_Atk; }
    ZR_OnesRole* getDef() const { return m_Def; }
    // The player who won the match, or null while the games are even.
    ZR_OnesRole* getWinner() const;

    virtual unsigned char getRound() const { return m_Round; }
    virtual void setRound(unsigned char v) { m_Round = v; }
    virtual bool getIsNew() const { return m_IsNew; }
    virtual void setIsNew(bool v) { m_IsNew = v; }
    virtual bool getIsLeft() const { return m_IsLeft; }
    virtual void setIsLeft(bool v) { m_IsLeft = v; }

private:
    cocos2d::CCArray* m_ReplayList;
    ZR_OnesRole* m_Atk;
    ZR_OnesRole* m_Def;
    unsigned char m_Round;
    bool m_IsNew;
    bool m_IsLeft;
};

// A player that can be supported, as the price list reply gives it.
class ZR_OnesSupport : public cocos2d::CCObject
{
public:
    ZR_OnesSupport();

    // Decodes one candidate; the caller owns the result (not autoreleased).
    static ZR_OnesSupport* create(SerBuffer* buffer);

    const char* getRoleName() const { return m_RoleName.c_str(); }
    void setRoleName(const char* name) { m_RoleName = name ? name : ""; }

    virtual unsigned int getRoleID() const { return m_RoleID; }
    virtual void setRoleID(unsigned int v) { m_RoleID = v; }
    virtual bool getIsMale() const { return m_IsMale; }
    virtual void setIsMale(bool v) { m_IsMale = v; }
    virtual unsigned short getLevel() const { return m_Level; }
    virtual void setLevel(unsigned short v) { m_Level = v; }
    virtual unsigned long long getFightPower() const { return m_FightPower; }
    virtual void setFightPower(unsigned long long v) { m_FightPower = v; }
    virtual unsigned long long getPrice() const { return m_Price; }
    virtual void setPrice(unsigned long long v) { m_Price = v; }
    virtual unsigned char getTitle() const { return m_Title; }
    virtual void setTitle(unsigned char v) { m_Title = v; }
    virtual unsigned short getServerId() const { return m_ServerId; }
    virtual void setServerId(unsigned short v) { m_ServerId = v; }

private:
    std::string m_RoleName;
    unsigned int m_RoleID;
    bool m_IsMale;
    unsigned short m_Level;
    unsigned long long m_FightPower;
    unsigned long long m_Price;
    unsigned char m_Title;
    unsigned short m_ServerId;
};

// The one-on-one cross-server tournament: the state of the current edition,
// both lists' names, the matches of one list's final stage, the role's support
// and the replay being fetched.
class ZR_OnesData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_OnesData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // 12903: a page of 64 matches of a stage (0 preliminary, 1 sky, 2 earth) from pos.
    void cs_cross_history(unsigned char type, unsigned short pos);
    // 12905: one game's replay; kept so that the battle scene can ask again.
    void cs_cross_replay(unsigned long long id, unsigned char isPre);
    // 12910: signs the role up.
    void cs_cross_sign();
    // 12920 with the list (0 sky, 1 earth) whose final stage the reply describes.
    void cs_cross_info(unsigned char list);
    // 12923: stops the live pushes.
    void cs_cross_leave();
    // 12924: the names of a list (0, 1 last edition's sky and earth, 3 this edition's earth).
    void cs_cross_view_list(unsigned char which);
    // 12930: supports a player of the list last described.
    void cs_cross_support(unsigned int roleID);
    // 12932: a page of support candidates of a list.
    void cs_cross_price_list(unsigned short start, unsigned short count, unsigned char list);

    void sc_cross_info(SerBuffer* buffer);
    void sc_cross_sign(SerBuffer* buffer);
    void sc_cross_replay(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // Reads "xml/support_cross.xml" for the role's level into both support prices.
    void loadSupportPrices();
    // The silver one support costs on the list last described.
    unsigned long long getNowSuppotNeed() const { return m_LastType == 0 ? m_SkyPrice : m_EarthPrice; }

    cocos2d::CCArray* getArray() const { return m_Array; }
    cocos2d::CCArray* getListSKy() const { return m_ListSKy; }
    cocos2d::CCArray* getListEarth() const { return m_ListEarth; }
    const char* getSupportName() const { return m_SupportName.c_str(); }
    void setSupportName(const char* v) { m_SupportName = v ? v : ""; }
    const char* getAtkName() const { return m_AtkName.c_str(); }
    void setAtkName(const char* v) { m_AtkName = v ? v : ""; }
    const char* getDefName() const { return m_DefName.c_str(); }
    void setDefName(const char* v) { m_DefName = v ? v : ""; }

    virtual unsigned char getStatus() const { return m_Status; }
    virtual void setStatus(unsigned char v) { m_Status = v; }
    virtual unsigned int getLeftSeconds() const { return m_LeftSeconds; }
    virtual void setLeftSeconds(unsigned int v) { m_LeftSeconds = v; }
    virtual unsigned short getSessionID() const { return m_SessionID; }
    virtual void setSessionID(unsigned short v) { m_SessionID = v; }
    virtual int getTimeStart() const { return m_TimeStart; }
    virtual void setTimeStart(int v) { m_TimeStart = v; }
    virtual unsigned char getIsSign() const { return m_IsSign; }
    virtual void setIsSign(unsigned char v) { m_IsSign = v; }
    virtual unsigned int getSupportPrice() const { return m_SupportPrice; }
    virtual void setSupportPrice(unsigned int v) { m_SupportPrice = v; }
    virtual unsigned int getSupportServerID() const { return m_SupportServerID; }
    virtual void setSupportServerID(unsigned int v) { m_SupportServerID = v; }
    virtual unsigned short getLastPos() const { return m_LastPos; }
    virtual void setLastPos(unsigned short v) { m_LastPos = v; }
    virtual unsigned char getLastType() const { return m_LastType; }
    virtual void setLastType(unsigned char v) { m_LastType = v; }
    virtual unsigned char getIsPre() const { return m_IsPre; }
    virtual void setIsPre(unsigned char v) { m_IsPre = v; }
    virtual unsigned long long getNowReplayID() const { return m_NowReplayID; }
    virtual void setNowReplayID(unsigned long long v) { m_NowReplayID = v; }
    virtual unsigned char getIsPreOver() const { return m_IsPreOver; }
    virtual void setIsPreOver(unsigned char v) { m_IsPreOver = v; }
    virtual unsigned char getIsAllServerOK() const { return m_IsAllServerOK; }
    virtual void setIsAllServerOK(unsigned char v) { m_IsAllServerOK = v; }

    static ZR_OnesData* m_pShareData;

protected:
    ZR_OnesData();
    virtual ~ZR_OnesData();

private:
    cocos2d::CCArray* m_Array;
    std::string m_SupportName;
    unsigned long long m_SkyPrice;
    unsigned long long m_EarthPrice;
    std::string m_AtkName;
    std::string m_DefName;
    cocos2d::CCArray* m_ListSKy;
    cocos2d::CCArray* m_ListEarth;
    unsigned char m_Status;
    unsigned int m_LeftSeconds;
    unsigned short m_SessionID;
    int m_TimeStart;
    unsigned char m_IsSign;
    unsigned int m_SupportPrice;
    unsigned int m_SupportServerID;
    unsigned short m_LastPos;
    unsigned char m_LastType;
    unsigned char m_IsPre;
    unsigned long long m_NowReplayID;
    unsigned char m_IsPreOver;
    unsigned char m_IsAllServerOK;
};

#endif
