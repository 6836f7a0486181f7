/*
 * Supplies the channel's own answers to the platform interface: the session hand-over, the login
 * request's URL, the price text and the feature switches. getLoginInfo() reads the same "arg1"
 * JSON that ZR_QDManager builds for the login window and turns it into a URL query. Returned C
 * strings point to literals, a member or a static string, so a caller that wants to keep one
 * beyond the next call has to copy it.
 */
#include "ZR_SDKManager.h"

#include "ZR_QDManager.h"

#include "Game/Login/ZR_LayerFirstLogin.h"
#include "Game/Role/ZR_PayTemplete.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/DeviceHelper.h"

#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"

#include <json/json.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

bool parseJson(const char* text, Json::Value& root)
{
    // strlen() below needs a real pointer, so null counts as text that can't be parsed.
    if (!text) return false;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    const char* end = text + strlen(text);
    return reader->parse(text, end, &root, &errors);
}

}  // namespace

ZR_SDKManager::ZR_SDKManager()
{
    // Replaces the 1 set by the base constructor; the factory may set it back to 1 afterwards.
    m_platformType = 11;
}

void ZR_SDKManager::login(cocos2d::CCString* session)
{
    // Stored before any scene change, so the session no longer depends on the caller's string.
    m_strSession = session ? session->getCString() : "";
    if (!m_pLoginLayer) ZR_QDManager::getInstance()->returnToLoginRoot();
    if (ZR_LayerFirstLogin* window = dynamic_cast<ZR_LayerFirstLogin*>(m_pLoginLayer))
        window->onLoginStart(m_strSession.c_str());
    m_bSkip = false;
}

const char* ZR_SDKManager::getPayInfo(int price)
{
    // Static so that the returned pointer outlives the call; the next call overwrites the text.
    static std::string s_info;
    s_info.clear();
    cocos2d::CCArray* offers = ZR_RoleData::getInstance()->getPayArray();
    for (unsigned int i = 0; offers && i < offers->count(); ++i) {
        ZR_PayTemplete* offer = dynamic_cast<ZR_PayTemplete*>(offers->objectAtIndex(i));
        if (offer && offer->getPrice() == price) {
            Json::StyledWriter writer;
            s_info = writer.write(Json::Value());
            break;
        }
    }
    return s_info.c_str();
}

const char* ZR_SDKManager::getLoginInfo(const char* loginText, std::string& url)
{
    Json::Value root;
    // {"arg1": "a b/c"} appends "loginqd?sessionID=a%20b%2Fc".
    if (parseJson(loginText, root) && root.isObject()) {
        const Json::Value& arg = root["arg1"];
        // asString() throws for arrays and objects, so those give an empty session. A missing
        // "arg1" does too, and the query is still appended.
        std::string session = arg.isString() || arg.isNumeric() || arg.isBool() ? arg.asString() : "";
        url += "loginqd?sessionID=" + percentEncode(session);
    }
    // The result travels in the url argument; the returned text is empty in either case.
    return "";
}

const char* ZR_SDKManager::getBackGround() { return "ccbfiles/gui_login_main.ccbi"; }

const char* ZR_SDKManager::getRMBName()
{
    m_strRMBName = "QD币";
    return m_strRMBName.c_str();
}

const char* ZR_SDKManager::getNodeSetting() { return "ccbfiles/obj_setting_unit04_4.ccbi"; }

// A price of 6 gives "6.00", and a null buffer is skipped. A float holds whole numbers exactly up
// to 16777216.
void ZR_SDKManager::setShowStr(char* buffer, int price)
{
    // "-2147483648.00" is the longest text an int price gives.
    if (buffer) snprintf(buffer, 16, "%.2f", (float)price);
}

void ZR_SDKManager::EnterBackGroud() { DeviceHelper::EnterBackGroud(); }
void ZR_SDKManager::EnterFront() { DeviceHelper::EnterFront(); }
void ZR_SDKManager::sendRoleInfo() {}
void ZR_SDKManager::createRole() {}
// Of these switches only hasNodeSetting() and hasAutoUpdate() differ from the base class, which
// answers false to both.
bool ZR_SDKManager::hasShare() { return false; }
bool ZR_SDKManager::hasGuestAccount() { return false; }
bool ZR_SDKManager::hasLogoutAccess() { return true; }
bool ZR_SDKManager::hasNodeSetting() { return true; }
bool ZR_SDKManager::hasFAQAccess() { return false; }
bool ZR_SDKManager::hasAutoUpdate() { return true; }
bool ZR_SDKManager::hasSkipAccess() { return false; }

void ZR_SDKManager::onLoginSuccess(const char* reply)
{
    Json::Value root;
    parseJson(reply, root);
}

std::string ZR_SDKManager::percentEncode(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned bytes keep the table index below between 0 and 15; a signed char above 0x7F would
    // make it negative. UTF-8 text is encoded byte by byte, so "币" becomes "%E5%B8%81".
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += (char)c;
        } else {
            out += '%';
            // High half first: '/' is 0x2F and comes out as "%2F".
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}
