#ifndef __ZR_FRIENDMANAGER_H__
#define __ZR_FRIENDMANAGER_H__

#include "cocoa/CCObject.h"

// The role's friends.
class ZR_FriendManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_FriendManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 11701 with a list kind (1 friends), answered by 11702.
    void cs_friend_get_list(unsigned char kind);

protected:
    ZR_FriendManager();
    virtual ~ZR_FriendManager();

private:
    static ZR_FriendManager* s_pInstance;
};

#endif
