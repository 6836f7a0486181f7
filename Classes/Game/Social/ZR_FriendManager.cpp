#include "ZR_FriendManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"
#include "ZR_SendRequest.h"
#include "cocoa/CCArray.h"

#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {11702, 11707, 11721, 11709, 11731, 11740};

const char* const kAddResults[] = {
    "成功发送邀请.", "已经是您的好友.", "邀请失败,未知原因.", "你的好友已满.", "不能添加自己为好友.", "已经发送过申请.",
};

// A counted string; an absent or empty one reads as empty. False only when the bytes ran out.
bool readName(SerBuffer* buffer, std::string& into)
{
    into.clear();
    return buffer->ReadString(into) || !buffer->ReadCutShort();
}

// One friend record in wire order into `out`: false when it was cut before its guild name.
bool readRecord(SerBuffer* buffer, ZR_DataFriend* out)
{
    unsigned int roleId = 0, logout = 0;
    unsigned char male = 0, level = 0, title = 0;
    unsigned long long power = 0;
    std::string name;
    if (!buffer->ReadUINT32(&roleId) || !buffer->ReadUINT8(&male) || !buffer->ReadUINT8(&level) ||
        !buffer->ReadUINT8(&title) || !readName(buffer, name) || !buffer->ReadUINT64(&power) ||
        !buffer->ReadUINT32(&logout))
        return false;
    out->setRoleID(roleId);
    out->setIsMale(male != 0);
    out->setLevel(level);
    out->setTitle(title);
    out->setRoleName(name.c_str());
    out->setFightPower(power);
    out->setLogoutTime(logout);
    std::string guild;
    if (readName(buffer, guild)) out->setUnionName(guild.c_str());
    return true;
}

CCArray* retainedArray()
{
    CCArray* array = CCArray::create();
    array->retain();
    return array;
}

}  // namespace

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
    : m_pFriends(retainedArray())
    , m_pEnemies(retainedArray())
    , m_pExplore(retainedArray())
{
    for (unsigned short id : kReplies)
        SocketClient::getInstance()->registerResponseObject(id, callfuncND_selector(ZR_FriendManager::onServerMsgRecv), this);
}

ZR_FriendManager::~ZR_FriendManager()
{
    if (SocketClient::isAlive())
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    m_pFriends->release();
    m_pEnemies->release();
    m_pExplore->release();
}

bool ZR_FriendManager::cs_friend_get_list(unsigned char kind)
{
    ZR_SendRequest(11701, 11702, [kind](SerBuffer* data) { data->WriteUINT8(kind); });
    return true;
}

bool ZR_FriendManager::cs_friend_get_add_list()
{
    ZR_SendRequest(11706, 11707, [](SerBuffer*) {});
    return true;
}

bool ZR_FriendManager::cs_friend_explore(std::string name)
{
    ZR_SendRequest(11720, 11721, [&name](SerBuffer* data) { data->Write(name.data(), (unsigned int)name.size()); });
    return true;
}

bool ZR_FriendManager::cs_friend_add(unsigned int roleId)
{
    if (roleId == (unsigned int)ZR_RoleData::getInstance()->getUID())
    {
        ZR_Message::removeALLMessage();
        ZR_Message::sharedZR_Message()->showMessage("不能添加自己");
        return false;
    }
    ZR_SendRequest(11708, 11709, [roleId](SerBuffer* data) { data->WriteUINT32(roleId); });
    return true;
}

bool ZR_FriendManager::cs_friend_delete(unsigned char kind, unsigned int roleId)
{
    ZR_SendRequest(11730, 11731, [kind, roleId](SerBuffer* data) {
        data->WriteUINT8(kind);
        data->WriteUINT32(roleId);
    });
    return true;
}

void ZR_FriendManager::onServerMsgRecv(CCNode*, SocketResponse* response)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(response, &id);
    if (!buffer) return;
    switch (id)
    {
        case 11702: sc_friend_get_list(buffer); break;
        case 11707: sc_friend_get_add_list(buffer); break;
        case 11721: sc_friend_explore(buffer); break;
        case 11709: sc_friend_add(buffer); break;
        case 11731: sc_friend_delete(buffer); break;
        case 11740: sc_friend_new(buffer); break;
        default: return;
    }
    // A push may leave out the guild name.
    if (buffer->ReadCutShort() && id != 11740) zr_logCutReply(id);
}

bool ZR_FriendManager::parseFriend(CCArray* array, SerBuffer* buffer, bool clear)
{
    if (clear) array->removeAllObjects();
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count)) return false;
    for (unsigned short i = 0; i < count; ++i)
    {
        ZR_DataFriend* record = ZR_DataFriend::create();
        if (!readRecord(buffer, record)) break;
        array->addObject(record);
    }
    return true;
}

void ZR_FriendManager::sc_friend_get_list(SerBuffer* buffer)
{
    unsigned char kind = 0;
    if (!buffer->ReadUINT8(&kind)) return;
    if (kind == 1) parseFriend(m_pFriends, buffer, true);
    else if (kind == 2) parseFriend(m_pEnemies, buffer, true);
}

void ZR_FriendManager::sc_friend_get_add_list(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    parseFriend(m_pExplore, buffer, true);
}

void ZR_FriendManager::sc_friend_explore(SerBuffer* buffer)
{
    parseFriend(m_pExplore, buffer, true);
}

void ZR_FriendManager::sc_friend_add(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result)) return;
    if (result >= 1 && result <= 6)
        ZR_Message::sharedZR_Message()->showMessage(kAddResults[result - 1]);
}

void ZR_FriendManager::sc_friend_delete(SerBuffer* buffer)
{
    unsigned char result = 0;
    buffer->ReadUINT8(&result);
    if (result != 1)
    {
        ZR_Message::sharedZR_Message()->showMessage("删除失败,未知原因.");
        return;
    }
    ZR_Message::sharedZR_Message()->showMessage("删除成功.");
    unsigned char kind = 0;
    unsigned int roleId = 0;
    if (!buffer->ReadUINT8(&kind) || !buffer->ReadUINT32(&roleId)) return;
    CCArray* array = kind == 1 ? m_pFriends : m_pEnemies;
    for (unsigned int i = 0; i < array->count(); ++i)
    {
        ZR_DataFriend* record = static_cast<ZR_DataFriend*>(array->objectAtIndex(i));
        if (record->getRoleID() == roleId)
        {
            array->removeObjectAtIndex(i);
            return;
        }
    }
}

void ZR_FriendManager::sc_friend_new(SerBuffer* buffer)
{
    unsigned char kind = 0;
    if (!buffer->ReadUINT8(&kind) || (kind != 1 && kind != 2)) return;
    ZR_DataFriend* record = ZR_DataFriend::create();
    if (!readRecord(buffer, record)) return;
    (kind == 1 ? m_pFriends : m_pEnemies)->addObject(record);
}
