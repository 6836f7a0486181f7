/*
 * Talks to the account server over HTTP: it builds the address and query of each request, sends it
 * and turns the answer into a checked reply. The send methods gather device, account and time
 * values, pass them to the path builders and hand the result to the common send(), which queues it
 * on the shared HTTP client. A response handler then calls readReply() with the kind of request it
 * made, since that kind decides which result code means success and which members are checked.
 * Base addresses and salts come from the settings at each call.
 */
#include "ZR_AccountServer.h"

#include <climits>
#include <cmath>
#include <sstream>

#include <json/json.h>

#include "network/HttpClient.h"
#include "network/HttpResponse.h"
#include "platform/CCCommon.h"

#include "GetMD5Code.h"
#include "ZR_Settings.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Startup/DeviceHelper.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"
#include "platform/DeviceClock.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

std::string text(const char* value)
{
    // Building a std::string from a null pointer is undefined, so null becomes an empty text.
    return value ? value : "";
}

std::string appVersion()
{
    return text(DeviceHelper::getVervion());
}

std::string deviceId()
{
    return text(DeviceHelper::getUniString());
}

int platformType()
{
    return (int)ZR_SDKFactory::getInstance()->getSDKPlatform()->getPlatForm();
}

// Parses a whole body as one JSON object; false for anything else.
bool parseObject(const std::string& body, Json::Value& out)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // Text after the object makes the whole body fail, and so does a repeated key, so
    // {"result":0,"result":1} is refused rather than resolved to one of the two.
    builder["failIfExtra"] = true;
    builder["rejectDupKeys"] = true;
    std::string errors;
    std::istringstream source(body);
    Json::Value root;
    if (!Json::parseFromStream(builder, source, &root, &errors) || !root.isObject())
        return false;
    // `out` changes only on success; the swap hands the tree over without copying it.
    out.swap(root);
    return true;
}

// A JSON number that is a whole value within int.
bool wholeInt(const Json::Value& v, int& out)
{
    if (v.isInt()) {
        out = v.asInt();
        return true;
    }
    if (v.isDouble()) {
        // 3.0 is accepted as 3, while 3.5 and 3000000000.0 are refused. The range is tested before
        // the cast, because converting a double outside int is undefined.
        double d = v.asDouble();
        if (std::floor(d) == d && d >= (double)INT_MIN && d <= (double)INT_MAX) {
            out = (int)d;
            return true;
        }
    }
    return false;
}

// A text that is a whole decimal number within int (optional sign).
bool decimalInt(const std::string& s, int& out)
{
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    // Refuses an empty text and a lone sign.
    if (i == s.size())
        return false;
    long long value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        value = value * 10 + (s[i] - '0');
        // One more than INT_MAX is let through because INT_MIN has that magnitude: "-2147483648"
        // passes, while "2147483648" is refused by the range test below. Stopping here also keeps
        // a long run of digits from overflowing `value`.
        if (value > (long long)INT_MAX + 1)
            return false;
    }
    if (negative)
        value = -value;
    if (value < INT_MIN || value > INT_MAX)
        return false;
    out = (int)value;
    return true;
}

// A member that must be a text when present; "" when absent.
bool optionalText(const Json::Value& body, const char* name, std::string& out)
{
    out.clear();
    // An absent member is fine, but one present as null or a number is not: {} gives true with an
    // empty text, {"account":null} gives false.
    if (!body.isMember(name))
        return true;
    const Json::Value& v = body[name];
    if (!v.isString())
        return false;
    out = v.asString();
    return true;
}

const char* nameOf(ZR_AccountRequest request)
{
    // Indexed by the request's numeric value, so the order must follow the enum. The unsigned cast
    // below turns a negative value into a large one, which then yields "?".
    static const char* const kNames[] = {"server_list", "baseinfo", "guest", "loginqd", "select",
                                         "create", "bind", "change_password", "record_dev"};
    return (unsigned)request < sizeof(kNames) / sizeof(kNames[0]) ? kNames[request] : "?";
}

}  // namespace

// Tags are not unique: select and device recording share one, and base info, the loginqd request
// and the password change fall to the server list's tag. A tag alone therefore does not identify a
// request, which is why readReply() is told the kind.
const char* ZR_AccountServer::tagOf(ZR_AccountRequest request)
{
    switch (request) {
    case kAccountGuest: return "guest login";
    case kAccountSelect:
    case kAccountRecordDev: return "send serverid";
    case kAccountCreate: return "acc create";
    case kAccountBind: return "geuest bind";
    default: return "get server list";
    }
}

bool ZR_AccountServer::isPost(ZR_AccountRequest request)
{
    // The other requests carry their values in the query string; for them send() ignores the body.
    return request == kAccountCreate;
}

// The code that means success differs by request: a result of 0 is a success for the server list
// but a failure for a guest login, which needs 1.
int ZR_AccountServer::successCode(ZR_AccountRequest request)
{
    switch (request) {
    case kAccountGuest: return 1;
    case kAccountChangePassword: return 3;
    default: return 0;
    }
}

std::string ZR_AccountServer::accountBase()
{
    // Paths are appended to this directly and do not begin with a slash, so the setting has to end
    // with the separator.
    return ZR_Settings::getInstance()->getString("account.server_url");
}

std::string ZR_AccountServer::pushBase()
{
    return ZR_Settings::getInstance()->getString("account.push_url");
}

std::string ZR_AccountServer::versionCheckBase()
{
    return ZR_Settings::getInstance()->getString("account.version_url");
}

std::string ZR_AccountServer::downloadBase()
{
    return ZR_Settings::getInstance()->getString("account.download_url");
}

// Works byte by byte and keeps only letters, digits and the four marks tested below. "a b" becomes
// "a%20b", and a two-byte UTF-8 character such as C3 A9 becomes "%C3%A9".
std::string ZR_AccountServer::percentEncode(const std::string& value)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // The bytes must be unsigned: a negative char would shift to a negative index into the hex
    // table.
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
            || c == '_' || c == '~') {
            out += (char)c;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string ZR_AccountServer::currentTime()
{
    return std::to_string((long long)DeviceClock::now());
}

std::string ZR_AccountServer::passwordDigest(const std::string& password)
{
    // The salt follows the password. Account creation and the new password in a bind or a password
    // change all go through here, so they agree on the form.
    return GetMD5Code(password + ZR_Settings::getInstance()->getString("account.password_salt"));
}

std::string ZR_AccountServer::passwordDigest(const std::string& password, bool guest)
{
    // A guest's password is already used in the digest's place, so hashing it again would give a
    // different login key.
    return guest ? password : passwordDigest(password);
}

std::string ZR_AccountServer::loginKey(const std::string& account, const std::string& digest,
                                       const std::string& curtime)
{
    // The order of the parts matters, as they are joined without separators. The digest goes in,
    // not the plain password, and the time makes the key differ between requests.
    return GetMD5Code(account + digest + curtime + ZR_Settings::getInstance()->getString("account.loginkey_salt"));
}

std::string ZR_AccountServer::serverListPath(int platform, const std::string& version)
{
    return "server_list?srctype=" + std::to_string(platform) + "&version=" + percentEncode(version);
}

std::string ZR_AccountServer::baseInfoPath(const std::string& account, const std::string& digest,
                                           const std::string& curtime, bool withVersion, const std::string& version)
{
    // The key is computed from the raw account and digest; percent-encoding applies only to what
    // goes into the address. The same `curtime` feeds the key and the query, so the two always
    // match.
    std::string path = "baseinfo/?account=" + percentEncode(account) + "&loginkey="
                       + percentEncode(loginKey(account, digest, curtime)) + "&curtime=" + percentEncode(curtime);
    if (withVersion)
        path += "&version=" + percentEncode(version);
    return path;
}

std::string ZR_AccountServer::guestPath(const std::string& devid, const std::string& version)
{
    // The one device id fills both parameters.
    return "guest?macaddr=" + percentEncode(devid) + "&devid=" + percentEncode(devid) + "&version="
           + percentEncode(version);
}

std::string ZR_AccountServer::loginQDPath(const std::string& loginText, const std::string& devid,
                                          const std::string& version)
{
    std::string path;
    Json::Value login;
    // The member is looked up only after the text has parsed as an object. A login text of
    // {"arg1":"a b"} gives "sessionID=a%20b".
    if (parseObject(loginText, login) && login["arg1"].isString())
        path = "loginqd?sessionID=" + percentEncode(login["arg1"].asString());
    return path + "&devid=" + percentEncode(devid) + "&version=" + percentEncode(version);
}

std::string ZR_AccountServer::selectPath(const std::string& accid, int serverId)
{
    return "select?accid=" + percentEncode(accid) + "&serverID=" + std::to_string(serverId);
}

std::string ZR_AccountServer::createBody(const std::string& account, const std::string& digest,
                                         const std::string& phone, const std::string& devid)
{
    return "account=" + percentEncode(account) + "&password=" + percentEncode(digest) + "&phoneNum="
           + percentEncode(phone) + "&devid=" + percentEncode(devid);
}

std::string ZR_AccountServer::bindPath(const std::string& account, const std::string& key,
                                       const std::string& curtime, const std::string& newAccount,
                                       const std::string& newDigest, const std::string& phone,
                                       const std::string& devid)
{
    // The first three values prove the current account, the rest describe the one replacing it.
    // `key` must have been made with this same `curtime`.
    return "bind?account=" + percentEncode(account) + "&loginkey=" + percentEncode(key) + "&curtime="
           + percentEncode(curtime) + "&newaccount=" + percentEncode(newAccount) + "&newpassword="
           + percentEncode(newDigest) + "&phoneNum=" + percentEncode(phone) + "&devid=" + percentEncode(devid);
}

std::string ZR_AccountServer::changePasswordPath(const std::string& account, const std::string& key,
                                                 const std::string& newDigest, const std::string& curtime)
{
    return "change_password/?account=" + percentEncode(account) + "&loginkey=" + percentEncode(key)
           + "&newpassword=" + percentEncode(newDigest) + "&curtime=" + percentEncode(curtime);
}

std::string ZR_AccountServer::recordDevPath(const std::string& accid, const std::string& token)
{
    // Here "devid" carries the push token that sendRecordDev() passes, not the device id the other
    // requests send under that name.
    return "record_dev?accid=" + percentEncode(accid) + "&devid=" + percentEncode(token);
}

void ZR_AccountServer::send(ZR_AccountRequest request, const std::string& address, const std::string& body,
                            CCObject* target, SEL_HttpResponse handler)
{
    CCHttpRequest* http = new CCHttpRequest();
    http->setRequestType(isPost(request) ? CCHttpRequest::kHttpPost : CCHttpRequest::kHttpGet);
    http->setUrl(address.c_str());
    http->setTag(tagOf(request));
    if (isPost(request))
        http->setRequestData(body.data(), (unsigned int)body.size());
    // Select and device recording pass no handler, so their answers are not looked at.
    if (target && handler)
        http->setResponseCallback(target, handler);
    CCHttpClient::getInstance()->send(http);
    // The client keeps its own reference while the request is queued; this gives up the one from
    // `new`.
    http->release();
}

void ZR_AccountServer::sendServerList(CCObject* target, SEL_HttpResponse handler)
{
    send(kAccountServerList, accountBase() + serverListPath(platformType(), appVersion()), "", target, handler);
}

void ZR_AccountServer::sendBaseInfo(const std::string& account, const std::string& digest, bool withVersion,
                                    CCObject* target, SEL_HttpResponse handler)
{
    // `digest` goes into the login key as it is, so the caller must already have applied
    // passwordDigest() where the account needs it.
    send(kAccountBaseInfo, accountBase() + baseInfoPath(account, digest, currentTime(), withVersion, appVersion()),
         "", target, handler);
}

void ZR_AccountServer::sendGuest(CCObject* target, SEL_HttpResponse handler)
{
    send(kAccountGuest, accountBase() + guestPath(deviceId(), appVersion()), "", target, handler);
}

void ZR_AccountServer::sendLoginQD(const std::string& loginText, CCObject* target, SEL_HttpResponse handler)
{
    send(kAccountLoginQD, accountBase() + loginQDPath(loginText, deviceId(), appVersion()), "", target, handler);
}

void ZR_AccountServer::sendSelect(int serverId)
{
    send(kAccountSelect, accountBase() + selectPath(ZR_ServerList::getInstance()->getAccid(), serverId), "",
         nullptr, nullptr);
}

void ZR_AccountServer::sendCreate(const std::string& account, const std::string& password, const std::string& phone,
                                  CCObject* target, SEL_HttpResponse handler)
{
    send(kAccountCreate, accountBase() + "create/", createBody(account, passwordDigest(password), phone, deviceId()),
         target, handler);
}

void ZR_AccountServer::sendBind(const std::string& newAccount, const std::string& newPassword,
                                const std::string& phone, CCObject* target, SEL_HttpResponse handler)
{
    ZR_ServerList* list = ZR_ServerList::getInstance();
    // Taken once: a second reading could fall in the next second, and the key would then not match
    // the time sent with it.
    std::string curtime = currentTime();
    std::string account = list->getAccName();
    // The stored password is passed as a guest's, so it enters the key unhashed, while the new
    // password is hashed below.
    std::string key = loginKey(account, passwordDigest(list->getPassword(), true), curtime);
    send(kAccountBind,
         accountBase() + bindPath(account, key, curtime, newAccount, passwordDigest(newPassword), phone, deviceId()),
         "", target, handler);
}

void ZR_AccountServer::sendChangePassword(const std::string& account, const std::string& oldDigest,
                                          const std::string& newPassword, CCObject* target,
                                          SEL_HttpResponse handler)
{
    std::string curtime = currentTime();
    // The two passwords come in different forms: the old one already as a digest, the new one as
    // plain text that is hashed here.
    send(kAccountChangePassword,
         accountBase()
             + changePasswordPath(account, loginKey(account, oldDigest, curtime), passwordDigest(newPassword), curtime),
         "", target, handler);
}

void ZR_AccountServer::sendRecordDev()
{
    // This request goes to the push address, unlike the others, which use the account address.
    send(kAccountRecordDev,
         pushBase() + recordDevPath(ZR_ServerList::getInstance()->getAccid(), text(DeviceHelper::getDeviceTocken())),
         "", nullptr, nullptr);
}

ZR_AccountReply ZR_AccountServer::readReply(CCHttpResponse* response, ZR_AccountRequest request)
{
    if (!response)
        return ZR_AccountReply();
    // A transfer that failed part-way is no reply, whatever status came first.
    if (!response->isSucceed()) {
        ZR_AccountReply failed;
        // A broken transfer can still have reported 200. It becomes -1 so that a caller testing
        // the status does not take it for a complete answer; another code, such as 404, is kept.
        failed.status = response->getResponseCode() == 200 ? -1 : response->getResponseCode();
        return failed;
    }
    std::vector<char>* data = response->getResponseData();
    // A missing or empty buffer becomes an empty body, which parseReply() refuses as not being an
    // object.
    std::string body = data && !data->empty() ? std::string(data->begin(), data->end()) : std::string();
    return parseReply(response->getResponseCode(), body, request);
}

ZR_AccountReply ZR_AccountServer::parseReply(int status, const std::string& body, ZR_AccountRequest request)
{
    // `reply` holds nothing but the status and is what every failed check returns. `parsed` is
    // filled step by step and returned only at the end, so a caller does not see half-read
    // members.
    ZR_AccountReply reply;
    reply.status = status;
    if (status != 200)
        return reply;
    Json::Value root;
    int result = 0;
    if (!parseObject(body, root) || !root.isMember("result") || !wholeInt(root["result"], result)) {
        CCLog("zr_log_ account server: a %s reply without a usable result", nameOf(request));
        return reply;
    }
    ZR_AccountReply parsed;
    parsed.status = status;
    parsed.result = result;
    // A well-formed refusal still ends with `ok` true and `success` false: `ok` says the answer
    // could be read, `success` that the server agreed. Only successful answers have their members
    // checked.
    parsed.success = result == successCode(request);
    if (parsed.success) {
        bool typed = true;
        std::string ignored;
        switch (request) {
        case kAccountBaseInfo:
        case kAccountLoginQD: {
            if (root.isMember("accid")) {
                // 4294967295 is the largest id accepted; 4294967296, a negative number or the text
                // "12" marks the reply as wrongly typed.
                const Json::Value& accid = root["accid"];
                // The game-server login carries it in 32 bits.
                if (accid.isUInt64() && accid.asUInt64() <= 0xFFFFFFFFull)
                    parsed.accid = std::to_string(accid.asUInt64());
                else
                    typed = false;
            } else {
                parsed.accid = "0";
            }
            std::string validTime;
            // The value must be a text: "30" gives 30, while a bare 30 fails. When it is absent or
            // empty, `validTime` keeps its initial value.
            typed = typed && optionalText(root, "valid_time", validTime)
                    && (validTime.empty() || decimalInt(validTime, parsed.validTime));
        }
            // fall through: the list members
        case kAccountServerList:
            // Only the types are checked here. The texts themselves are dropped, and callers find
            // them in the reply's body.
            typed = typed && optionalText(root, "login_history", ignored) && optionalText(root, "server_list", ignored)
                    && optionalText(root, "login_ticket", ignored);
            break;
        case kAccountGuest:
            typed = optionalText(root, "account", parsed.account) && optionalText(root, "password", parsed.password);
            break;
        default:
            break;
        }
        if (!typed) {
            CCLog("zr_log_ account server: a %s reply with a member of the wrong type", nameOf(request));
            return reply;
        }
    }
    parsed.ok = true;
    // Done last, since the swap empties `root`, which the checks above still read.
    parsed.body.swap(root);
    return parsed;
}
