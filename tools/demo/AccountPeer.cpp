/*
 * Answers the demo's account requests with small JSON bodies built from a scenario and an
 * in-memory map of accounts. handle() picks a handler by the last part of the path, and the
 * handler answers with a result code or, after a login, with the account's data and the server
 * list. Login keys are not stored: keyMatches computes the expected key from the account's digest,
 * the request's time text and the login salt. handle() locks m_mutex before it calls a handler,
 * and the handlers take no lock of their own. The scenario is only read after construction, so its
 * files are served without the lock.
 */
#include "AccountPeer.h"

#include "DeviceClock.h"

#include <ctime>

#include <json/json.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace zrdemo {

namespace {

typedef std::map<std::string, std::string> Values;

std::string value(const Values& values, const char* key)
{
    Values::const_iterator it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

bool has(const Values& values, const char* key)
{
    return values.find(key) != values.end();
}

zrpeer::HttpReply json(const Json::Value& body)
{
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    zrpeer::HttpReply reply(200, Json::writeString(writer, body));
    reply.headers.push_back(std::make_pair("Content-Type", "application/json; charset=utf-8"));
    return reply;
}

zrpeer::HttpReply result(int code)
{
    Json::Value body;
    body["result"] = code;
    return json(body);
}

// Accepts only the form Md5 gives: 32 digits with lowercase letters. Uppercase fails, since
// digests and keys are joined and compared as text.
bool isDigest(const std::string& text)
{
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// An empty text, a sign, a space or a point fails, and so do more than 19 digits.
bool isDecimal(const std::string& text)
{
    if (text.empty() || text.size() > 19) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Account names the demo registers: 1 to 20 letters, digits or "_".
bool nameAllowed(const std::string& name)
{
    if (name.empty() || name.size() > 20) return false;
    for (char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')) return false;
    return true;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A "%" without two hexadecimal digits after it stays as it stands, so "50%" is kept while "%41+c"
// becomes "A c".
std::string decode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += (char)(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// An empty history gives an empty text; {3, 1} gives "3,1".
std::string historyText(const std::vector<int>& ids)
{
    std::string out;
    for (int id : ids) {
        if (!out.empty()) out += ",";
        out += std::to_string(id);
    }
    return out;
}

}  // namespace

AccountPeer::AccountPeer(const AccountScenario& scenario, const std::string& passwordSalt,
                         const std::string& loginKeySalt, int gamePort)
    : m_scenario(scenario), m_passwordSalt(passwordSalt), m_loginKeySalt(loginKeySalt), m_gamePort(gamePort)
{
    for (const DemoAccount& a : scenario.accounts) {
        Account account;
        // The password comes first and the salt after it. Digests sent later by create, bind and
        // changePassword are stored as received, without being hashed again.
        account.digest = Md5(a.password + m_passwordSalt);
        account.accid = a.accid;
        account.history = a.history;
        m_accounts[a.account] = account;
    }
}

// The high half of each byte is written first, so 0x0A becomes "0a".
std::string AccountPeer::Md5(const std::string& text)
{
    static const char kHex[] = "0123456789abcdef";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

// Splits at "&" and then at the first "=" before decoding, so an encoded "%3D" or "%26" stays part
// of its value. Empty pairs are skipped, a key without "=" gets an empty value, and the first of
// several equal keys wins: "a=1&&a=2&b" gives a = "1" and b = "".
std::map<std::string, std::string> AccountPeer::ParseQuery(const std::string& query)
{
    Values out;
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string pair = query.substr(start, end - start);
        if (!pair.empty()) {
            size_t eq = pair.find('=');
            std::string key = decode(pair.substr(0, eq));
            if (!has(out, key.c_str())) out[key] = eq == std::string::npos ? std::string() : decode(pair.substr(eq + 1));
        }
        start = end + 1;
    }
    return out;
}

// Each line is status, name, id, address and port. The fields can be told apart because the
// scenario parser refuses commas and line breaks in names and addresses.
std::string AccountPeer::serverLines() const
{
    std::string out;
    for (const DemoGameServer& s : m_scenario.servers) {
        out += std::to_string(s.status) + "," + s.name + "," + std::to_string(s.id) + "," + s.address + ","
               + std::to_string(s.port ? s.port : m_gamePort) + "\n";
    }
    return out;
}

zrpeer::HttpReply AccountPeer::handle(const zrpeer::HttpRequest& request)
{
    // Scenario file paths have no leading slash, so the request's are removed before the
    // comparison. Trailing slashes go only after the file search, so a file must match exactly,
    // while "x/baseinfo/" still gives the word "baseinfo".
    std::string path = request.path;
    while (!path.empty() && path[0] == '/') path.erase(0, 1);
    if (request.method == "GET") {
        for (const DemoFile& file : m_scenario.files)
            if (file.path == path) return zrpeer::HttpReply(200, file.body);
    }
    while (!path.empty() && path[path.size() - 1] == '/') path.erase(path.size() - 1);
    // The request's word is the last part of the path.
    std::string word = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    Values q = ParseQuery(request.query);

    // Held until the handler returns. The mutex is not recursive, so a handler that locked it
    // again would block for good.
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only "create" is a POST, with its values in the body instead of the query. A GET for
    // "create" matches no word below and ends in 404.
    if (word == "create" && request.method == "POST") return create(ParseQuery(request.body));
    if (request.method != "GET") return zrpeer::HttpReply(405, "method not allowed");
    if (word == "server_list") return serverList();
    if (word == "baseinfo") return baseInfo(q);
    if (word == "guest") return guest(q);
    if (word == "loginqd") return channelLogin(q);
    if (word == "select") return select(q);
    if (word == "bind") return bind(q);
    if (word == "change_password") return changePassword(q);
    if (word == "record_dev") return result(0);
    if (word == "active") return result(0);
    if (word == "update_info") return updateInfo();
    return zrpeer::HttpReply(404, "not found");
}

// The key is the MD5 of name, digest, time text and login salt joined in this order. The time goes
// in as the request wrote it, so "007" and "7" give different keys.
bool AccountPeer::keyMatches(const std::string& name, const Account& account, const std::string& key,
                             const std::string& curtime) const
{
    return key == Md5(name + account.digest + curtime + m_loginKeySalt);
}

// One above the highest accid in use, and at least 10000: with accounts 500 and 10007 the next is
// 10008. The caller stores the account before the lock is released, or two accounts would get the
// same number.
unsigned int AccountPeer::nextAccid()
{
    unsigned int next = 10000;
    for (const auto& a : m_accounts)
        if (a.second.accid >= next) next = a.second.accid + 1;
    return next;
}

// Two digits per byte, so 16 bytes give the 32 digits that isDigest asks for.
std::string AccountPeer::randomHex(size_t bytes)
{
    std::vector<unsigned char> raw(bytes);
    if (RAND_bytes(raw.data(), (int)raw.size()) != 1) return std::string(bytes * 2, '0');
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : raw) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

// The time and the history go out as texts, the accid as a number. The ticket is new for each
// reply, and the peer keeps no copy of it.
zrpeer::HttpReply AccountPeer::loginReply(const Account& account)
{
    Json::Value body;
    body["result"] = 0;
    body["accid"] = account.accid;
    body["valid_time"] = std::to_string((long long)DeviceClock::now());
    body["login_history"] = historyText(account.history);
    body["server_list"] = serverLines();
    body["login_ticket"] = randomHex(16);
    return json(body);
}

// The same list text as after a login, with history and ticket empty because no account is
// involved.
zrpeer::HttpReply AccountPeer::serverList()
{
    Json::Value body;
    body["result"] = 0;
    body["login_history"] = "";
    body["server_list"] = serverLines();
    body["login_ticket"] = "";
    return json(body);
}

// Result 3 is a missing or malformed value, 1 an unknown account, 2 a key that does not match.
zrpeer::HttpReply AccountPeer::baseInfo(const Values& q)
{
    const std::string name = value(q, "account");
    if (name.empty() || !isDigest(value(q, "loginkey")) || !isDecimal(value(q, "curtime"))) return result(3);
    std::map<std::string, Account>::const_iterator it = m_accounts.find(name);
    if (it == m_accounts.end()) return result(1);
    if (!keyMatches(name, it->second, value(q, "loginkey"), value(q, "curtime"))) return result(2);
    return loginReply(it->second);
}

// The random password is stored as the digest itself and takes the digest's place in the guest's
// login key. Result 1 goes with the issued name and password. The counter moves past names already
// taken, so a registered "guest1" is not overwritten.
zrpeer::HttpReply AccountPeer::guest(const Values&)
{
    Account account;
    account.digest = randomHex(16);
    account.accid = nextAccid();
    account.guest = true;
    std::string name;
    do {
        name = "guest" + std::to_string(++m_guests);
    } while (m_accounts.count(name));
    m_accounts[name] = account;
    Json::Value body;
    body["result"] = 1;
    body["account"] = name;
    body["password"] = account.digest;
    return json(body);
}

// A session seen for the first time creates its account, and later logins with it get the same
// accid and history. The colon in "qd:" is not allowed in registered names, so create and bind
// cannot take such a name.
zrpeer::HttpReply AccountPeer::channelLogin(const Values& q)
{
    const std::string session = value(q, "sessionID");
    if (session.empty()) return result(3);
    const std::string name = "qd:" + session;
    if (!m_accounts.count(name)) {
        Account account;
        account.accid = nextAccid();
        m_accounts[name] = account;
    }
    return loginReply(m_accounts[name]);
}

zrpeer::HttpReply AccountPeer::select(const Values& q)
{
    const std::string accid = value(q, "accid");
    const std::string server = value(q, "serverID");
    if (!isDecimal(accid) || !isDecimal(server) || std::stoll(server) > 65535) return result(2);
    for (auto& a : m_accounts) {
        if (std::to_string(a.second.accid) != accid) continue;
        std::vector<int>& history = a.second.history;
        const int id = (int)std::stoll(server);
        // The id is removed wherever it stands and then put in front, so each server appears once,
        // the latest first: choosing 2 in {1, 2, 3} gives {2, 1, 3}. After an erase at index 0, i
        // wraps around and the loop's ++i brings it back to 0.
        for (size_t i = 0; i < history.size(); ++i)
            if (history[i] == id) history.erase(history.begin() + (long)i--);
        history.insert(history.begin(), id);
        if (history.size() > 5) history.resize(5);
    }
    return result(0);
}

// The password arrives as a digest already. Result 2 is a missing or malformed value, 3 a name
// that is not allowed, 1 a name already taken.
zrpeer::HttpReply AccountPeer::create(const Values& form)
{
    const std::string name = value(form, "account");
    const std::string digest = value(form, "password");
    if (name.empty() || !isDigest(digest) || !has(form, "phoneNum") || !has(form, "devid")) return result(2);
    if (!nameAllowed(name)) return result(3);
    if (m_accounts.count(name)) return result(1);
    Account account;
    account.digest = digest;
    account.accid = nextAccid();
    m_accounts[name] = account;
    return result(0);
}

// Turns a guest into a named account once the guest's login key matches. Result 4 covers an
// unknown account, one that is no guest and a wrong key alike; 1 means that the new name is taken.
zrpeer::HttpReply AccountPeer::bind(const Values& q)
{
    const std::string name = value(q, "account");
    const std::string newName = value(q, "newaccount");
    const std::string newDigest = value(q, "newpassword");
    if (name.empty() || newName.empty() || !isDigest(newDigest) || !isDecimal(value(q, "curtime"))) return result(2);
    if (!nameAllowed(newName)) return result(3);
    std::map<std::string, Account>::iterator it = m_accounts.find(name);
    if (it == m_accounts.end() || !it->second.guest
        || !keyMatches(name, it->second, value(q, "loginkey"), value(q, "curtime")))
        return result(4);
    if (m_accounts.count(newName)) return result(1);
    // Copied before the erase, which ends the iterator's use. The accid and history move to the
    // new name, and with guest cleared the account cannot be bound again.
    Account account = it->second;
    account.digest = newDigest;
    account.guest = false;
    m_accounts.erase(it);
    m_accounts[newName] = account;
    return result(0);
}

// Result 3 is the answer once the new digest is stored; 1 is an unknown account, 2 a wrong key or
// time and 4 a malformed new digest. The key is checked against the old digest.
zrpeer::HttpReply AccountPeer::changePassword(const Values& q)
{
    const std::string name = value(q, "account");
    std::map<std::string, Account>::iterator it = m_accounts.find(name);
    if (it == m_accounts.end()) return result(1);
    if (!isDecimal(value(q, "curtime")) || !keyMatches(name, it->second, value(q, "loginkey"), value(q, "curtime")))
        return result(2);
    if (!isDigest(value(q, "newpassword"))) return result(4);
    it->second.digest = value(q, "newpassword");
    return result(3);
}

zrpeer::HttpReply AccountPeer::updateInfo()
{
    Json::Value body;
    body["type"] = m_scenario.updateType;
    body["version"] = m_scenario.updateVersion;
    body["url"] = m_scenario.updateUrl;
    return json(body);
}

}  // namespace zrdemo
