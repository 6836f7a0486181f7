#ifndef ZR_DEMO_SCENARIO_H
#define ZR_DEMO_SCENARIO_H

// The demo server's scenario: for each request id (and, optionally, request
// payload) the messages to send back, and what the account server knows.
// Format: README.md beside this file.

#include <string>
#include <utility>
#include <vector>

namespace zrdemo {

typedef std::vector<unsigned char> Bytes;

struct Message {
    unsigned short id = 0;
    Bytes payload;
    // "clock" fields: the byte offset of a u32 in the payload and the seconds
    // added to the server's clock when the message is sent.
    std::vector<std::pair<size_t, long long> > clocks;
};

// The payload of `m` with its clock fields written for the clock `now`.
Bytes PayloadAt(const Message& m, unsigned long long now);

struct Rule {
    unsigned short request = 0;
    bool matchPayload = false;  // false: any payload
    Bytes payload;
    std::vector<Message> replies;
    std::vector<Message> pushes;  // sent after the replies
};

// The account server's part of a scenario (README.md, "account").
struct DemoGameServer {
    int id = 0;
    std::string name;
    int status = 2;
    std::string address = "127.0.0.1";
    int port = 0;  // 0: the demo game server's own port
};

struct DemoAccount {
    std::string account;
    std::string password;  // as typed
    unsigned int accid = 0;
    std::vector<int> history;  // recent server ids, most recent first
};

struct DemoFile {
    std::string path;  // as requested, without the leading "/"
    std::string body;
};

struct AccountScenario {
    bool present = false;
    std::vector<DemoGameServer> servers;
    std::vector<DemoAccount> accounts;
    // The update_info reply.
    std::string updateType = "0";
    std::string updateVersion;
    std::string updateUrl;
    std::vector<DemoFile> files;
};

class Scenario {
public:
    // False with `error` naming the file and the place of the first fault.
    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& text, const std::string& name, std::string& error);

    // The rule answering a request: the one whose payload matches exactly,
    // else the one for any payload; null when none.
    const Rule* find(unsigned short request, const Bytes& payload) const;

    // Takes the rules of `later` over this one's: a rule for the same request
    // and payload (or both for any payload) replaces this one's, the others
    // are added; its heartbeat setting applies when it gives one.
    void overlay(const Scenario& later);

    bool heartbeat() const { return m_heartbeat; }
    const std::vector<Rule>& rules() const { return m_rules; }
    const AccountScenario& account() const { return m_account; }

private:
    bool m_heartbeat = true;
    bool m_heartbeatGiven = false;
    std::vector<Rule> m_rules;
    AccountScenario m_account;
};

// "0A 1b" / "0a1b" -> bytes; false on an odd count or a non-hex character.
bool ParseHex(const std::string& text, Bytes& out);
// Uppercase hex, no separators.
std::string HexText(const Bytes& bytes);

}  // namespace zrdemo

#endif
