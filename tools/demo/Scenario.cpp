#include "Scenario.h"

#include <json/json.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace zrdemo {

namespace {

struct Failure : std::runtime_error {
    Failure(const std::string& where, const std::string& what) : std::runtime_error(where + ": " + what) {}
};

const size_t kMaxPayload = 65535 - 5;

void checkKeys(const Json::Value& obj, const std::string& where, const std::vector<std::string>& allowed)
{
    for (const std::string& key : obj.getMemberNames()) {
        bool known = false;
        for (const std::string& a : allowed) known = known || a == key;
        if (!known) throw Failure(where, "unknown key \"" + key + "\"");
    }
}

unsigned long long unsignedValue(const Json::Value& v, const std::string& where, unsigned long long max)
{
    if (v.isBool() || !v.isNumeric() || !v.isUInt64() || v.asUInt64() > max)
        throw Failure(where, "expected a whole number from 0 to " + std::to_string(max));
    return v.asUInt64();
}

unsigned short idValue(const Json::Value& v, const std::string& where)
{
    return (unsigned short)unsignedValue(v, where, 65535);
}

void putBig(Bytes& out, unsigned long long value, int width)
{
    for (int i = width - 1; i >= 0; --i) out.push_back((unsigned char)(value >> (8 * i)));
}

Bytes hexValue(const Json::Value& v, const std::string& where)
{
    if (!v.isString()) throw Failure(where, "expected hex text");
    Bytes out;
    if (!ParseHex(v.asString(), out)) throw Failure(where, "not hex bytes (two digits per byte)");
    return out;
}

Bytes fieldsValue(const Json::Value& fields, const std::string& where,
                  std::vector<std::pair<size_t, long long> >& clocks)
{
    if (!fields.isArray()) throw Failure(where, "expected a list of fields");
    Bytes out;
    for (Json::ArrayIndex i = 0; i < fields.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const Json::Value& f = fields[i];
        const bool commented = f.isObject() && f.isMember("comment");
        if (!f.isObject() || f.size() != (commented ? 2u : 1u))
            throw Failure(at, "expected one field: {\"u8\"|\"u16\"|\"u32\"|\"u64\"|\"string\"|\"clock\": value}");
        std::string type;
        for (const std::string& key : f.getMemberNames())
            if (key != "comment") type = key;
        const Json::Value& v = f[type];
        const std::string vat = at + "." + type;
        if (type == "u8") putBig(out, unsignedValue(v, vat, 0xFF), 1);
        else if (type == "u16") putBig(out, unsignedValue(v, vat, 0xFFFF), 2);
        else if (type == "u32") putBig(out, unsignedValue(v, vat, 0xFFFFFFFFull), 4);
        else if (type == "u64") putBig(out, unsignedValue(v, vat, ~0ull), 8);
        else if (type == "clock") {
            if (v.isBool() || !v.isInt64() || v.asInt64() < -86400LL * 365 || v.asInt64() > 86400LL * 365)
                throw Failure(vat, "expected a whole number of seconds from -31536000 to 31536000");
            clocks.push_back(std::make_pair(out.size(), (long long)v.asInt64()));
            putBig(out, 0, 4);
        } else if (type == "string") {
            if (!v.isString()) throw Failure(vat, "expected a text");
            const std::string text = v.asString();
            if (text.size() > 0xFFFF) throw Failure(vat, "longer than 65535 bytes");
            putBig(out, text.size(), 2);
            out.insert(out.end(), text.begin(), text.end());
        } else
            throw Failure(at, "unknown field type \"" + type + "\" (u8, u16, u32, u64, string, clock)");
    }
    return out;
}

Message messageValue(const Json::Value& v, const std::string& where)
{
    if (!v.isObject()) throw Failure(where, "expected a message {\"id\": ..., \"hex\" or \"fields\": ...}");
    checkKeys(v, where, {"id", "hex", "fields", "comment"});
    if (!v.isMember("id")) throw Failure(where, "missing \"id\"");
    if (v.isMember("hex") && v.isMember("fields")) throw Failure(where, "both \"hex\" and \"fields\"; give one");
    Message m;
    m.id = idValue(v["id"], where + ".id");
    if (v.isMember("hex")) m.payload = hexValue(v["hex"], where + ".hex");
    if (v.isMember("fields")) m.payload = fieldsValue(v["fields"], where + ".fields", m.clocks);
    if (m.payload.size() > kMaxPayload) throw Failure(where, "payload longer than a frame can hold (65530 bytes)");
    return m;
}

std::vector<Message> messagesValue(const Json::Value& v, const std::string& where)
{
    if (!v.isArray()) throw Failure(where, "expected a list of messages");
    std::vector<Message> out;
    for (Json::ArrayIndex i = 0; i < v.size(); ++i)
        out.push_back(messageValue(v[i], where + "[" + std::to_string(i) + "]"));
    return out;
}

std::string textValue(const Json::Value& v, const std::string& where)
{
    if (!v.isString()) throw Failure(where, "expected a text");
    return v.asString();
}

// A field of a server line: no comma, no line break.
std::string lineField(const Json::Value& v, const std::string& where)
{
    std::string text = textValue(v, where);
    if (text.find_first_of(",\r\n") != std::string::npos) throw Failure(where, "a comma or a line break");
    return text;
}

AccountScenario accountValue(const Json::Value& a)
{
    const std::string where = "account";
    if (!a.isObject()) throw Failure(where, "expected an object");
    checkKeys(a, where, {"servers", "accounts", "update_info", "files", "comment"});
    AccountScenario out;
    out.present = true;
    const Json::Value& servers = a["servers"];
    if (!servers.isNull() && !servers.isArray()) throw Failure(where + ".servers", "expected a list of servers");
    for (Json::ArrayIndex i = 0; i < servers.size(); ++i) {
        const std::string at = where + ".servers[" + std::to_string(i) + "]";
        const Json::Value& s = servers[i];
        if (!s.isObject()) throw Failure(at, "expected an object");
        checkKeys(s, at, {"id", "name", "status", "address", "port", "comment"});
        if (!s.isMember("id") || !s.isMember("name")) throw Failure(at, "needs \"id\" and \"name\"");
        DemoGameServer server;
        server.id = (int)unsignedValue(s["id"], at + ".id", 65535);
        server.name = lineField(s["name"], at + ".name");
        if (s.isMember("status")) server.status = (int)unsignedValue(s["status"], at + ".status", 255);
        if (s.isMember("address")) server.address = lineField(s["address"], at + ".address");
        if (s.isMember("port")) server.port = (int)unsignedValue(s["port"], at + ".port", 65535);
        out.servers.push_back(server);
    }
    const Json::Value& accounts = a["accounts"];
    if (!accounts.isNull() && !accounts.isArray()) throw Failure(where + ".accounts", "expected a list of accounts");
    for (Json::ArrayIndex i = 0; i < accounts.size(); ++i) {
        const std::string at = where + ".accounts[" + std::to_string(i) + "]";
        const Json::Value& v = accounts[i];
        if (!v.isObject()) throw Failure(at, "expected an object");
        checkKeys(v, at, {"account", "password", "accid", "history", "comment"});
        if (!v.isMember("account") || !v.isMember("password") || !v.isMember("accid"))
            throw Failure(at, "needs \"account\", \"password\" and \"accid\"");
        DemoAccount account;
        account.account = textValue(v["account"], at + ".account");
        account.password = textValue(v["password"], at + ".password");
        account.accid = (unsigned int)unsignedValue(v["accid"], at + ".accid", 0xFFFFFFFFull);
        const Json::Value& history = v["history"];
        if (!history.isNull() && !history.isArray()) throw Failure(at + ".history", "expected a list of server ids");
        for (Json::ArrayIndex k = 0; k < history.size(); ++k)
            account.history.push_back(
                (int)unsignedValue(history[k], at + ".history[" + std::to_string(k) + "]", 65535));
        for (const DemoAccount& other : out.accounts)
            if (other.account == account.account) throw Failure(at, "account \"" + account.account + "\" twice");
        out.accounts.push_back(account);
    }
    if (a.isMember("update_info")) {
        const std::string at = where + ".update_info";
        const Json::Value& u = a["update_info"];
        if (!u.isObject()) throw Failure(at, "expected an object {\"type\", \"version\", \"url\"}");
        checkKeys(u, at, {"type", "version", "url", "comment"});
        if (u.isMember("type")) out.updateType = textValue(u["type"], at + ".type");
        if (u.isMember("version")) out.updateVersion = textValue(u["version"], at + ".version");
        if (u.isMember("url")) out.updateUrl = textValue(u["url"], at + ".url");
    }
    const Json::Value& files = a["files"];
    if (!files.isNull() && !files.isArray()) throw Failure(where + ".files", "expected a list of files");
    for (Json::ArrayIndex i = 0; i < files.size(); ++i) {
        const std::string at = where + ".files[" + std::to_string(i) + "]";
        const Json::Value& f = files[i];
        if (!f.isObject()) throw Failure(at, "expected an object");
        checkKeys(f, at, {"path", "text", "hex", "comment"});
        if (!f.isMember("path")) throw Failure(at, "missing \"path\"");
        if (f.isMember("text") == f.isMember("hex")) throw Failure(at, "give one of \"text\" and \"hex\"");
        DemoFile file;
        file.path = textValue(f["path"], at + ".path");
        if (file.path.empty() || file.path[0] == '/' || file.path.find('?') != std::string::npos)
            throw Failure(at + ".path", "expected a path without a leading \"/\" or a query");
        if (f.isMember("text")) file.body = textValue(f["text"], at + ".text");
        else {
            Bytes bytes = hexValue(f["hex"], at + ".hex");
            file.body.assign(bytes.begin(), bytes.end());
        }
        for (const DemoFile& other : out.files)
            if (other.path == file.path) throw Failure(at, "path \"" + file.path + "\" twice");
        out.files.push_back(file);
    }
    return out;
}

}  // namespace

Bytes PayloadAt(const Message& m, unsigned long long now)
{
    Bytes out = m.payload;
    for (const std::pair<size_t, long long>& c : m.clocks) {
        const unsigned long long t = (unsigned long long)((long long)now + c.second);
        for (int i = 0; i < 4 && c.first + i < out.size(); ++i) out[c.first + i] = (unsigned char)(t >> (8 * (3 - i)));
    }
    return out;
}

bool ParseHex(const std::string& text, Bytes& out)
{
    out.clear();
    int high = -1;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n') {
            if (high >= 0) return false;  // a byte is two adjacent digits
            continue;
        }
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        if (high < 0) high = d;
        else {
            out.push_back((unsigned char)(high * 16 + d));
            high = -1;
        }
    }
    return high < 0;
}

std::string HexText(const Bytes& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

bool Scenario::load(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}

bool Scenario::parse(const std::string& text, const std::string& name, std::string& error)
{
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
        error = name + ": not valid JSON:\n" + errors;
        return false;
    }
    try {
        if (!root.isObject()) throw Failure("top level", "expected an object {\"requests\": [...]}");
        checkKeys(root, "top level", {"heartbeat", "requests", "account", "comment"});
        bool heartbeat = true;
        const bool heartbeatGiven = root.isMember("heartbeat");
        if (heartbeatGiven) {
            if (!root["heartbeat"].isBool()) throw Failure("heartbeat", "expected true or false");
            heartbeat = root["heartbeat"].asBool();
        }
        const Json::Value& requests = root["requests"];
        if (!requests.isArray()) throw Failure("requests", "expected a list of requests");
        std::vector<Rule> rules;
        for (Json::ArrayIndex i = 0; i < requests.size(); ++i) {
            const std::string at = "requests[" + std::to_string(i) + "]";
            const Json::Value& r = requests[i];
            if (!r.isObject()) throw Failure(at, "expected an object {\"id\": ..., \"replies\": [...]}");
            checkKeys(r, at, {"id", "payload", "replies", "pushes", "comment"});
            if (!r.isMember("id")) throw Failure(at, "missing \"id\"");
            Rule rule;
            rule.request = idValue(r["id"], at + ".id");
            if (r.isMember("payload")) {
                rule.matchPayload = true;
                rule.payload = hexValue(r["payload"], at + ".payload");
            }
            if (r.isMember("replies")) rule.replies = messagesValue(r["replies"], at + ".replies");
            if (r.isMember("pushes")) rule.pushes = messagesValue(r["pushes"], at + ".pushes");
            for (size_t k = 0; k < rules.size(); ++k) {
                const Rule& other = rules[k];
                if (other.request == rule.request && other.matchPayload == rule.matchPayload &&
                    other.payload == rule.payload)
                    throw Failure(at, "request " + std::to_string(rule.request) +
                                          (rule.matchPayload ? " with payload " + HexText(rule.payload) : "") +
                                          " is already answered by requests[" + std::to_string(k) + "]");
            }
            rules.push_back(rule);
        }
        AccountScenario account;
        if (root.isMember("account")) account = accountValue(root["account"]);
        m_heartbeat = heartbeat;
        m_heartbeatGiven = heartbeatGiven;
        m_rules.swap(rules);
        m_account = account;
    } catch (const Failure& failure) {
        error = name + ": " + failure.what();
        return false;
    }
    return true;
}

void Scenario::overlay(const Scenario& later)
{
    if (later.m_heartbeatGiven) {
        m_heartbeat = later.m_heartbeat;
        m_heartbeatGiven = true;
    }
    for (const Rule& rule : later.m_rules) {
        bool replaced = false;
        for (Rule& mine : m_rules) {
            if (mine.request == rule.request && mine.matchPayload == rule.matchPayload && mine.payload == rule.payload) {
                mine = rule;
                replaced = true;
                break;
            }
        }
        if (!replaced) m_rules.push_back(rule);
    }
    if (later.m_account.present) m_account = later.m_account;
}

const Rule* Scenario::find(unsigned short request, const Bytes& payload) const
{
    const Rule* any = nullptr;
    for (const Rule& rule : m_rules) {
        if (rule.request != request) continue;
        if (rule.matchPayload && rule.payload == payload) return &rule;
        if (!rule.matchPayload) any = &rule;
    }
    return any;
}

}  // namespace zrdemo
