/*
 * Holds the friend and enemy arrays in a singleton made on first use and sends the friend
 * requests. The request methods do not touch the arrays, which the getters hand out live.
 */
#include "ZR_FriendManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_SendRequest.h"
#include "cocoa/CCArray.h"

#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_DataFriend* ZR_DataFriend::create()
{
    ZR_DataFriend* friendData = new ZR_DataFriend();
    friendData->autorelease();
    return friendData;
}

ZR_FriendManager* ZR_FriendManager::s_pInstance = nullptr;

ZR_FriendManager* ZR_FriendManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_FriendManager();
    return s_pInstance;
}

void ZR_FriendManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_FriendManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_FriendManager::ZR_FriendManager()
    : m_pFriends(CCArray::create())
    , m_pEnemies(CCArray::create())
{
    // CCArray::create answers an autoreleased array; without these retains, matched in the
    // destructor, both would be freed when the pool drains.
    m_pFriends->retain();
    m_pEnemies->retain();
}

ZR_FriendManager::~ZR_FriendManager()
{
    m_pFriends->release();
    m_pEnemies->release();
}

void ZR_FriendManager::cs_friend_get_list(unsigned char kind)
{
    // The reference from new is given up by the release after Send. The body is written between
    // WriteBegin and WriteEnd, with the request id before the kind.
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(11701);
    data->WriteUINT8(kind);
    data->WriteEnd();
    request->setTag(11702);
    SocketClient::getInstance()->Send(request);
    request->release();
}

// True means that the request was passed on, not that the other player agreed.
bool ZR_FriendManager::cs_friend_add(unsigned int roleId)
{
    if (roleId == ZR_RoleData::getInstance()->getUID())
    {
        ZR_Message::removeALLMessage();
        ZR_Message::sharedZR_Message()->showMessage("不能添加自己");
        return false;
    }
    ZR_SendRequest(11708, 11709, [roleId](SerBuffer* data) { data->WriteUINT32(roleId); });
    return true;
}
