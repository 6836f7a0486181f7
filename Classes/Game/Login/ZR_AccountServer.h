#ifndef __ZR_ACCOUNT_SERVER_H__
#define __ZR_ACCOUNT_SERVER_H__

#include <string>

#include <json/value.h>

#include "network/HttpRequest.h"

namespace cocos2d {
namespace extension {
class CCHttpResponse;
}
}

// The requests of the account server and of the push-record server, by
// their path word.
enum ZR_AccountRequest
{
    kAccountServerList,
    kAccountBaseInfo,
    kAccountGuest,
    kAccountLoginQD,
    kAccountSelect,
    kAccountCreate,
    kAccountBind,
    kAccountChangePassword,
    kAccountRecordDev,
};

// One account-server reply as the login screens read it.
struct ZR_AccountReply
{
    // False when there is no usable reply: a status other than 200, a failed
    // transfer, or a body that is not a JSON object, has no numeric "result"
    // or carries a member of another type than the protocol's. The screens
    // treat it as their status-other-than-200 branch.
    bool ok;
    int status;     // HTTP status, -1 without one
    int result;     // outcome code (when ok)
    bool success;   // ok and result is the request's success code

    // Members of a success, read only then (absent: 0 or ""):
    std::string accid;     // "accid" as decimal text (baseinfo, loginqd)
    int validTime;         // "valid_time" (baseinfo, loginqd)
    std::string account;   // "account" (guest)
    std::string password;  // "password" (guest)
    Json::Value body;      // the whole object, for ZR_ServerList::initList

    ZR_AccountReply() : ok(false), status(-1), result(0), success(false), validTime(0) {}
};

// Builds, sends and reads the account-server and push-record requests for
// the login screens: each screen's request member calls the matching send*
// with its own handler, and the handler reads the reply with readReply.
//
// Every value put into a query or a form body is percent-encoded. The base
// addresses and both salts are settings ("account.server_url",
// "account.push_url", "account.password_salt", "account.loginkey_salt").
// Nothing here writes an address, a reply, a key or a password to the log.
class ZR_AccountServer
{
public:
    // The request's tag, HTTP method and success code.
    static const char* tagOf(ZR_AccountRequest request);
    static bool isPost(ZR_AccountRequest request);
    static int successCode(ZR_AccountRequest request);

    // Base addresses (settings), each ending in "/".
    static std::string accountBase();
    static std::string pushBase();
    static std::string versionCheckBase();
    static std::string downloadBase();

    // RFC 3986: everything but letters, digits and "-._~" as %XX.
    static std::string percentEncode(const std::string& value);
    // The device clock in whole seconds, decimal.
    static std::string currentTime();
    // MD5 of the password followed by the password salt.
    static std::string passwordDigest(const std::string& password);
    // A guest's issued password stands for its digest unchanged.
    static std::string passwordDigest(const std::string& password, bool guest);
    // MD5 of account, digest, time text and the login-key salt.
    static std::string loginKey(const std::string& account, const std::string& digest, const std::string& curtime);

    // Paths and queries after the base address (and the form body of create).
    static std::string serverListPath(int platform, const std::string& version);
    static std::string baseInfoPath(const std::string& account, const std::string& digest,
                                    const std::string& curtime, bool withVersion, const std::string& version);
    static std::string guestPath(const std::string& devid, const std::string& version);
    // "loginqd?sessionID=" with the login text's "arg1"; nothing of it when
    // the text is not a JSON object with a text "arg1".
    static std::string loginQDPath(const std::string& loginText, const std::string& devid,
                                   const std::string& version);
    static std::string selectPath(const std::string& accid, int serverId);
    static std::string createBody(const std::string& account, const std::string& digest, const std::string& phone,
                                  const std::string& devid);
    static std::string bindPath(const std::string& account, const std::string& key, const std::string& curtime,
                                const std::string& newAccount, const std::string& newDigest,
                                const std::string& phone, const std::string& devid);
    static std::string changePasswordPath(const std::string& account, const std::string& key,
                                          const std::string& newDigest, const std::string& curtime);
    static std::string recordDevPath(const std::string& accid, const std::string& token);

    // Senders. The values the protocol takes from the device, the platform
    // and ZR_ServerList are read here; the reply goes to target's handler.
    static void sendServerList(cocos2d::CCObject* target, cocos2d::extension::SEL_HttpResponse handler);
    // `digest`: passwordDigest(password, guest).
    static void sendBaseInfo(const std::string& account, const std::string& digest, bool withVersion,
                             cocos2d::CCObject* target, cocos2d::extension::SEL_HttpResponse handler);
    static void sendGuest(cocos2d::CCObject* target, cocos2d::extension::SEL_HttpResponse handler);
    static void sendLoginQD(const std::string& loginText, cocos2d::CCObject* target,
                            cocos2d::extension::SEL_HttpResponse handler);
    // No handler: the account id of ZR_ServerList and the chosen server.
    static void sendSelect(int serverId);
    static void sendCreate(const std::string& account, const std::string& password, const std::string& phone,
                           cocos2d::CCObject* target, cocos2d::extension::SEL_HttpResponse handler);
    // Binds the guest account held by ZR_ServerList (name and issued password).
    static void sendBind(const std::string& newAccount, const std::string& newPassword, const std::string& phone,
                         cocos2d::CCObject* target, cocos2d::extension::SEL_HttpResponse handler);
    // `oldDigest`: passwordDigest of the old password.
    static void sendChangePassword(const std::string& account, const std::string& oldDigest,
                                   const std::string& newPassword, cocos2d::CCObject* target,
                                   cocos2d::extension::SEL_HttpResponse handler);
    // No handler: the account id of ZR_ServerList and the push token.
    static void sendRecordDev();

    // Reads a reply handed to a handler (a null response reads as no reply).
    static ZR_AccountReply readReply(cocos2d::extension::CCHttpResponse* response, ZR_AccountRequest request);
    static ZR_AccountReply parseReply(int status, const std::string& body, ZR_AccountRequest request);

private:
    static void send(ZR_AccountRequest request, const std::string& address, const std::string& body,
                     cocos2d::CCObject* target, cocos2d::extension::SEL_HttpResponse handler);
};

#endif
