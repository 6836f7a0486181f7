#ifndef __ZR_CHATDATAMANAGER_H__
#define __ZR_CHATDATAMANAGER_H__

#include <map>
#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; class CCNode; }
class SerBuffer;

// Chat channels.
enum
{
    kChatChannelWorld = 1,
    kChatChannelGuild = 3,
};

// One chat message.
class ZR_ChatData : public cocos2d::CCObject
{
public:
    // Autoreleased, with empty texts.
    static ZR_ChatData* create();

    void setRoleName(const char* name) { m_RoleName = name ? name : ""; }
    const char* getRoleName() const { return m_RoleName.c_str(); }
    void setMessage(const char* text) { m_Message = text ? text : ""; }
    const char* getMessage() const { return m_Message.c_str(); }

    virtual unsigned char getTitle() const { return m_Title; }
    virtual void setTitle(unsigned char title) { m_Title = title; }
    virtual unsigned long long getTime() const { return m_Time; }
    virtual void setTime(unsigned long long time) { m_Time = time; }
    virtual unsigned int getRoleID() const { return m_RoleID; }
    virtual void setRoleID(unsigned int id) { m_RoleID = id; }
    virtual unsigned char getChannel() const { return m_Channel; }
    virtual void setChannel(unsigned char channel) { m_Channel = channel; }
    virtual unsigned char getGuildJob() const { return m_GuildJob; }
    virtual void setGuildJob(unsigned char job) { m_GuildJob = job; }

private:
    std::string m_RoleName;
    std::string m_Message;
    unsigned char m_Title = 0;
    unsigned long long m_Time = 0;
    unsigned int m_RoleID = 0;
    unsigned char m_Channel = 0;
    unsigned char m_GuildJob = 0;
};

// One row of the chat line templates.
class ZR_ChatTemplete
{
public:
    virtual ~ZR_ChatTemplete() {}
    void setTemplete(const char* text) { m_Templete = text ? text : ""; }
    const char* getTemplete() const { return m_Templete.c_str(); }
    virtual unsigned short getChatId() const { return m_ChatId; }
    virtual void setChatId(unsigned short id) { m_ChatId = id; }

private:
    std::string m_Templete;
    unsigned short m_ChatId = 0;
};

// The least wait between two sends, in seconds, from "xml/talk_interval.xml".
class ZR_ChatInterval : public cocos2d::CCObject
{
public:
    ZR_ChatInterval();
    // Reads the file again; the last "limit" counts, 0 without one.
    void getTime();
    int get_interval_time() const { return m_nTime; }

private:
    int m_nTime;
};

// Chat: the world and guild channels, the gag list, the line templates and the
// send interval.
class ZR_ChatDataManager : public cocos2d::CCObject
{
public:
    static const unsigned int kMaxMessages = 50;
    // Template ids: another player's world line, the role's own, the emperor's, a guild line.
    enum
    {
        kTempleteWorld = 0,
        kTempleteOwn = 1,
        kTempleteEmperor = 2,
        kTempleteGuild = 3,
    };

    // The singleton, made on first use.
    static ZR_ChatDataManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    cocos2d::CCArray* getTalkArray() const { return m_pTalkArray; }
    cocos2d::CCArray* getGagArray() const { return m_pGagArray; }
    cocos2d::CCArray* getGuildArray() const { return m_pGuildArray; }
    // The array of channel 1 or 3; null for any other.
    cocos2d::CCArray* getChannelArray(int channel) const;
    ZR_ChatInterval* getChatIntervalInstance() const { return m_pInterval; }

    bool getAskGuildRecentList() const { return m_bAskGuildRecentList; }
    void setAskGuildRecentList(bool asked) { m_bAskGuildRecentList = asked; }
    bool getAskWorldRecentList() const { return m_bAskWorldRecentList; }
    void setAskWorldRecentList(bool asked) { m_bAskWorldRecentList = asked; }

    // True when the gag list holds exactly this name.
    bool isCheckIsInGAG(const char* name) const;
    // The template of the id, or the built-in one (logged) when the table lacks it.
    const char* getTempleteByID(unsigned short id) const;
    bool hasTemplete(unsigned short id) const { return m_templetes.count(id) != 0; }
    // The built-in line template.
    static const char* builtInTemplete();

    void cs_talk_world(const char* text);
    void cs_talk_guild(const char* text);
    void cs_talk_recent_list(unsigned char channel);
    void cs_gag_one(const char* name);
    void cs_ungag_one(const char* name);
    // Request 12606, answered by 12607.
    void cs_get_gag_list();

    // 12602: closes the wait box and shows the result's notice.
    void sc_talk_world(SerBuffer* buffer);
    // One chat message record, from a push (recent false) or a recent list.
    // False when the record was cut short (nothing is stored then).
    bool sc_talk_world_message(SerBuffer* buffer, bool recent);
    // 12609: the u8 channel, the u16 count and that many records, stored as a
    // recent list; answers the channel, 0 when the head is cut short.
    unsigned char sc_talk_recent_list(SerBuffer* buffer);
    // 12607: appends the names to the gag list.
    void sc_get_gag_list(SerBuffer* buffer);
    // Appends a message to the array of its channel, the oldest going first at 50.
    void appendMessage(ZR_ChatData* message);
    // Removes the later copies of a message (same time and role id) from both arrays.
    void clean_replace_msg();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_ChatDataManager();
    virtual ~ZR_ChatDataManager();

    void initTemplete();

private:
    static ZR_ChatDataManager* s_pInstance;
    cocos2d::CCArray* m_pTalkArray;
    cocos2d::CCArray* m_pGagArray;
    cocos2d::CCArray* m_pGuildArray;
    std::map<unsigned short, ZR_ChatTemplete*> m_templetes;
    ZR_ChatInterval* m_pInterval;
    bool m_bAskGuildRecentList;
    bool m_bAskWorldRecentList;
};

#endif
