#include "ZR_Settings.h"

#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"

#include <json/json.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

struct Default {
    const char* key;
    const char* value;
};

// Built-in values; a settings file overrides any of them. Keep one block per
// subsystem.
const Default kDefaults[] = {
    // Account server and resource downloads.
    // Base addresses, each ending in "/": the account server, the push-record
    // server, the app version check server and the resource download folder.
    {"account.server_url", "http://127.0.0.1:12380/"},
    {"account.push_url", "http://127.0.0.1:28083/"},
    {"account.version_url", "http://127.0.0.1:11010/"},
    {"account.download_url", "http://127.0.0.1:12380/xj/"},
    // The salts appended to a password before hashing (15 characters) and to
    // a login key's text (12 characters); both must equal the account server's.
    {"account.password_salt", "OCViUFUX7mSItwq"},
    {"account.loginkey_salt", "MYDozACWDjXt"},
    // The local account file's container password: 256 letters and digits.
    {"account.file_password",
     "YiuJNVki5Wnm5HA7fbZjfH73TATILbw2WJoHaMtYlwYO5U2falosSZF2nqKBIfhUhzt6p1EM8PUB5bcZwq2mNXzUTrw7hL46mTi4"
     "QtpPgBGzJzdLW3DDLbF5yvUpyQTGRdUhFCInm88MC2XQwTCBiLXG1SJjMmpb2TUzEw44ybGhjVpES9R7B2NsZV4xJDC8quBN4bZf"
     "1sgJQrt2Z6Nw3qZiDr5nT32qtGPLrOWv7HAdKT5rRP9Z8wyBw0ESlhK0"},

    // Channel SDK.
    // The platform kind: 11 the channel's own login, 1 the game's own accounts
    // (named and guest accounts, the local account file).
    {"channel.platform_kind", "11"},
    {"channel.app_id", ""},
    {"channel.app_key", ""},
    {"channel.url_scheme", ""},
    {"channel.bbs_url", ""},
    {"channel.stub_login_token", ""},  // the stand-in SDK's login answer; "" answers none

    // Activation ping.
    {"activation.server", "http://127.0.0.1"},
    {"activation.port", "11000"},

    // Store.
    {"store.stub_products", ""},  // product ids the stand-in store knows, comma-separated
    {"store.stub_outcome", ""},   // "purchased", "restored", "cancelled" or "failed:<code>"

    // WeChat.
    // Application id and description registered with WeChat per channel
    // platform kind; kinds 37 and 38 share the id of 37. Empty: not registered.
    {"wechat.app_id.1", ""},
    {"wechat.description.1", ""},
    {"wechat.app_id.5", ""},
    {"wechat.description.5", ""},
    {"wechat.app_id.12", ""},
    {"wechat.description.12", ""},
    {"wechat.app_id.15", ""},
    {"wechat.description.15", ""},
    {"wechat.app_id.37", ""},
    {"wechat.description.37", ""},
    {"wechat.description.38", ""},
    {"wechat.app_id.39", ""},
    {"wechat.description.39", ""},

    // Microblogs.
    // Client keys, secrets and redirect addresses of the two services; when
    // empty, the values of "xml/weiboconfig.xml" are used.
    {"weibo.sina.app_key", ""},
    {"weibo.sina.app_secret", ""},
    {"weibo.sina.redirect_url", ""},
    {"weibo.tc.app_key", ""},
    {"weibo.tc.app_secret", ""},
    {"weibo.tc.redirect_url", ""},

    // Device services.
    {"device.reachability_host", "www.example.com"},

    // HTTP.
    // The largest reply taken into memory, in bytes; empty: the HTTP client's
    // own bound (64 MB).
    {"network.http_max_reply_bytes", ""},

    // Emperor audience.
    // The reward entries of the box and visit replies: "padded" (a kind, an
    // unused u32, then the u32 value) or "packed" (a kind, then the u32 value).
    {"events.emperor_reward_form", "padded"},
};

const char* builtIn(const std::string& key)
{
    for (const Default& d : kDefaults)
        if (key == d.key) return d.value;
    return nullptr;
}

}  // namespace

ZR_Settings* ZR_Settings::s_pInstance = nullptr;

ZR_Settings* ZR_Settings::getInstance()
{
    if (!s_pInstance) {
        s_pInstance = new ZR_Settings();
        const char* env = getenv("ZR_SETTINGS");
        std::string path = env && *env ? std::string(env)
                                       : cocos2d::CCFileUtils::sharedFileUtils()->getWritablePath() + "settings.json";
        std::ifstream probe(path.c_str());
        if (probe.good()) {
            probe.close();
            if (!s_pInstance->loadFile(path)) cocos2d::CCLog("zr_log_ settings: %s is not a settings file", path.c_str());
        }
    }
    return s_pInstance;
}

void ZR_Settings::destroyInstance()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

ZR_Settings::ZR_Settings() {}

std::string ZR_Settings::getString(const std::string& key) const
{
    std::map<std::string, std::string>::const_iterator it = m_values.find(key);
    if (it != m_values.end()) return it->second;
    const char* value = builtIn(key);
    return value ? value : "";
}

int ZR_Settings::getInt(const std::string& key, int fallback) const
{
    std::string text = getString(key);
    if (text.empty()) return fallback;
    char* end = nullptr;
    long value = strtol(text.c_str(), &end, 10);
    if (!end || *end != '\0' || value < INT_MIN || value > INT_MAX) return fallback;
    return (int)value;
}

bool ZR_Settings::has(const std::string& key) const
{
    return m_values.count(key) != 0 || builtIn(key) != nullptr;
}

bool ZR_Settings::loadFile(const std::string& path)
{
    m_values.clear();
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string errors;
    std::istringstream source(text.str());
    if (!Json::parseFromStream(builder, source, &root, &errors) || !root.isObject()) return false;
    for (const std::string& name : root.getMemberNames()) {
        const Json::Value& v = root[name];
        if (v.isString()) m_values[name] = v.asString();
        else if (v.isBool()) m_values[name] = v.asBool() ? "1" : "0";
        else if (v.isIntegral()) m_values[name] = std::to_string(v.asLargestInt());
        else if (v.isNumeric()) m_values[name] = std::to_string(v.asDouble());
    }
    return true;
}

void ZR_Settings::set(const std::string& key, const std::string& value)
{
    m_values[key] = value;
}

void ZR_Settings::reset()
{
    m_values.clear();
}
