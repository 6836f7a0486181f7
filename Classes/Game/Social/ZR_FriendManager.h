#ifndef __ZR_FRIENDMANAGER_H__
#define __ZR_FRIENDMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; }

// One player of the friend or enemy list.
class ZR_DataFriend : public cocos2d::CCObject
{
public:
    // Autoreleased, with role id 0.
    static ZR_DataFriend* create();

    virtual unsigned int getRoleID() const { return m_roleID; }
    virtual void setRoleID(unsigned int id) { m_roleID = id; }

private:
    unsigned int m_roleID = 0;
};

// The role's friends and enemies.
class ZR_FriendManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_FriendManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // The lists themselves (ZR_DataFriend records, in the manager's order); never null.
    cocos2d::CCArray* getFriendArray() const { return m_pFriends; }
    cocos2d::CCArray* getEnemyArray() const { return m_pEnemies; }

    // Request 11701 with a list kind (1 friends), answered by 11702.
    void cs_friend_get_list(unsigned char kind);
    // Request 11708 asking a player to be a friend, answered by 11709. For the
    // role's own id it closes the open box, shows "不能添加自己", sends nothing
    // and answers false.
    bool cs_friend_add(unsigned int roleId);

protected:
    ZR_FriendManager();
    virtual ~ZR_FriendManager();

private:
    static ZR_FriendManager* s_pInstance;
    cocos2d::CCArray* m_pFriends;
    cocos2d::CCArray* m_pEnemies;
};

#endif
