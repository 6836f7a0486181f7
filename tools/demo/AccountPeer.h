#ifndef ZR_DEMO_ACCOUNT_PEER_H
#define ZR_DEMO_ACCOUNT_PEER_H

// AccountPeer: the demo account server, answering over HttpPeer from the
// scenario's "account" part (README.md): the server list, account and guest
// logins with their login keys checked, channel logins, registration, guest
// binding, password changes, the recorded server choice, the push record,
// the app version check and the scenario's files. Accounts made while it
// runs live in memory only. Thread-safe: the peer serves each connection on
// its own thread.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "HttpPeer.h"
#include "Scenario.h"

namespace zrdemo {

class AccountPeer {
public:
    // The salts must be the client's ("account.password_salt",
    // "account.loginkey_salt"); `gamePort` stands in for the port 0 of a
    // scenario server.
    AccountPeer(const AccountScenario& scenario, const std::string& passwordSalt, const std::string& loginKeySalt,
                int gamePort);

    zrpeer::HttpReply handle(const zrpeer::HttpRequest& request);

    // "server_list" text of the scenario's servers.
    std::string serverLines() const;

    // MD5 as 32 lowercase hexadecimal digits.
    static std::string Md5(const std::string& text);
    // "a=1&b=%41+c": the values percent-decoded ("+" is a space).
    static std::map<std::string, std::string> ParseQuery(const std::string& query);

private:
    struct Account {
        std::string digest;  // salted password digest, or a guest's issued password
        unsigned int accid = 0;
        bool guest = false;
        std::vector<int> history;
    };

    zrpeer::HttpReply serverList();
    zrpeer::HttpReply baseInfo(const std::map<std::string, std::string>& q);
    zrpeer::HttpReply guest(const std::map<std::string, std::string>& q);
    zrpeer::HttpReply channelLogin(const std::map<std::string, std::string>& q);
    zrpeer::HttpReply select(const std::map<std::string, std::string>& q);
    zrpeer::HttpReply create(const std::map<std::string, std::string>& form);
    zrpeer::HttpReply bind(const std::map<std::string, std::string>& q);
    zrpeer::HttpReply changePassword(const std::map<std::string, std::string>& q);
    zrpeer::HttpReply updateInfo();

    bool keyMatches(const std::string& name, const Account& account, const std::string& key,
                    const std::string& curtime) const;
    zrpeer::HttpReply loginReply(const Account& account);
    unsigned int nextAccid();
    std::string randomHex(size_t bytes);

    AccountScenario m_scenario;
    std::string m_passwordSalt;
    std::string m_loginKeySalt;
    int m_gamePort;

    std::mutex m_mutex;
    std::map<std::string, Account> m_accounts;
    unsigned int m_guests = 0;
};

}  // namespace zrdemo

#endif
