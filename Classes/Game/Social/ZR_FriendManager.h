#ifndef __ZR_FRIENDMANAGER_H__
#define __ZR_FRIENDMANAGER_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; class CCNode; }
namespace cocos2d { namespace extension { class SocketResponse; } }
class SerBuffer;

// One player of the friend, enemy or search list.
class ZR_DataFriend : public cocos2d::CCObject
{
public:
    // Autoreleased, every number 0, not male, both names empty.
    static ZR_DataFriend* create();

    virtual unsigned int getRoleID() const { return m_roleID; }
    virtual void setRoleID(unsigned int id) { m_roleID = id; }
    virtual bool getIsMale() const { return m_isMale; }
    virtual void setIsMale(bool male) { m_isMale = male; }
    virtual unsigned char getLevel() const { return m_level; }
    virtual void setLevel(unsigned char level) { m_level = level; }
    virtual unsigned char getTitle() const { return m_title; }
    virtual void setTitle(unsigned char title) { m_title = title; }
    virtual unsigned long long getFightPower() const { return m_fightPower; }
    virtual void setFightPower(unsigned long long power) { m_fightPower = power; }
    virtual unsigned int getLogoutTime() const { return m_logoutTime; }
    virtual void setLogoutTime(unsigned int time) { m_logoutTime = time; }

    const char* getRoleName() const { return m_roleName.c_str(); }
    void setRoleName(char const* name) { m_roleName = name ? name : ""; }
    const char* getUnionName() const { return m_unionName.c_str(); }
    void setUnionName(char const* name) { m_unionName = name ? name : ""; }

private:
    unsigned int m_roleID = 0;
    bool m_isMale = false;
    unsigned char m_level = 0;
    unsigned char m_title = 0;
    unsigned long long m_fightPower = 0;
    unsigned int m_logoutTime = 0;
    std::string m_roleName;
    std::string m_unionName;
};

// The role's friends and enemies and the latest player search: sends the
// friend requests and decodes their replies and the new-friend push.
class ZR_FriendManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_FriendManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();
    static bool hasInstance() { return s_pInstance != nullptr; }

    // The lists themselves (ZR_DataFriend records, in the server's order); never null.
    cocos2d::CCArray* getFriendArray() const { return m_pFriends; }
    cocos2d::CCArray* getEnemyArray() const { return m_pEnemies; }
    cocos2d::CCArray* getExploreArray() const { return m_pExplore; }

    // 11701 with a list kind (1 friends, 2 enemies), answered by 11702.
    bool cs_friend_get_list(unsigned char kind);
    // 11706, the recommended players, answered by 11707.
    bool cs_friend_get_add_list();
    // 11720, a search by name, answered by 11721.
    bool cs_friend_explore(std::string name);
    // 11708, a friend request to a role; refused (nothing sent, false) for the role's own id.
    bool cs_friend_add(unsigned int roleId);
    // 11730, removes a role from a list (1 friends, 2 enemies).
    bool cs_friend_delete(unsigned char kind, unsigned int roleId);

    void onServerMsgRecv(cocos2d::CCNode* node, cocos2d::extension::SocketResponse* response);

    // Reads a counted list of friend records into `array` (emptied first when
    // `clear`); false when the count can't be read. Reading stops at the first
    // record cut short, which is dropped; a record lacking only its guild name is kept.
    static bool parseFriend(cocos2d::CCArray* array, SerBuffer* buffer, bool clear);

    void sc_friend_get_list(SerBuffer* buffer);
    void sc_friend_get_add_list(SerBuffer* buffer);
    void sc_friend_explore(SerBuffer* buffer);
    void sc_friend_add(SerBuffer* buffer);
    void sc_friend_delete(SerBuffer* buffer);
    void sc_friend_new(SerBuffer* buffer);

protected:
    ZR_FriendManager();
    virtual ~ZR_FriendManager();

private:
    static ZR_FriendManager* s_pInstance;
    cocos2d::CCArray* m_pFriends;
    cocos2d::CCArray* m_pEnemies;
    cocos2d::CCArray* m_pExplore;
};

#endif
