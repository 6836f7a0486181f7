/*
 * Builds, sends and reads the two login exchanges with the game server. Each write function fills
 * a buffer between WriteBegin() and WriteEnd(), and the matching send function passes it to
 * sendFramed(). The readers work on a reply's body and report missing bytes instead of failing on
 * them.
 */
#include "ZR_LoginMessages.h"

#include <cstdlib>
#include <string>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Startup/DeviceHelper.h"

using namespace cocos2d::extension;

namespace {

void writeText(SerBuffer* data, const std::string& text)
{
    data->Write(text.data(), (unsigned int)text.size());
}

void sendFramed(void (*write)(SerBuffer*), unsigned short reply)
{
    SocketRequest* request = new SocketRequest();
    write(request->getRequestData());
    // The request carries the reply's id as its tag; the request's own id is already in the
    // written data.
    request->setTag(reply);
    SocketClient::getInstance()->Send(request);
    request->release();
}

}  // namespace

void ZR_LoginMessages::writeVersion(SerBuffer* data)
{
    const char* version = DeviceHelper::getVervion();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(kVersion);
    writeText(data, version ? version : "");
    data->WriteEnd();
}

void ZR_LoginMessages::writeAccountLogin(SerBuffer* data)
{
    ZR_ServerList* list = ZR_ServerList::getInstance();
    char* mac = SocketClient::getMacAddress();
    std::string address = mac ? mac : "";
    // The address comes as an array this function must free, so it is copied into a string first.
    delete[] mac;
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(kAccountLogin);
    // The fields go out in a fixed order. An account id of "123" is sent as 123, and a text
    // without leading digits as 0.
    data->WriteUINT32((unsigned int)strtoul(list->getAccid().c_str(), nullptr, 10));
    data->WriteUINT32((unsigned int)list->getTimeStamp());
    writeText(data, list->getAccName());
    writeText(data, list->getServerKey());
    writeText(data, address);
    data->WriteUINT16(ZR_ServerList::m_nSelectServerid);
    data->WriteEnd();
}

void ZR_LoginMessages::sendVersion()
{
    sendFramed(&ZR_LoginMessages::writeVersion, kVersionReply);
}

void ZR_LoginMessages::sendAccountLogin()
{
    sendFramed(&ZR_LoginMessages::writeAccountLogin, kAccountLoginReply);
}

bool ZR_LoginMessages::readVersionReply(SerBuffer* buffer, unsigned char& result)
{
    result = 0;
    return buffer && buffer->ReadUINT8(&result);
}

bool ZR_LoginMessages::readAccountLoginReply(SerBuffer* buffer, ZR_AccountLoginReply& reply)
{
    // Reset first, so a reused struct keeps nothing from an earlier reply.
    reply = ZR_AccountLoginReply();
    if (!buffer || !buffer->ReadUINT16(&reply.result))
        return false;
    if (reply.result != 1)
        return true;
    // Reading stops at the first missing byte. With only the role state there, hasRoleState is
    // true and complete false, yet the function returns true, so callers must look at both flags.
    reply.hasRoleState = buffer->ReadUINT8(&reply.roleState);
    reply.complete = reply.hasRoleState && buffer->ReadUINT8(&reply.generalState)
                     && buffer->ReadUINT8(&reply.codeDisplay);
    return true;
}
