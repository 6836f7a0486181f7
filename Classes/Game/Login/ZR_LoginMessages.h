#ifndef __ZR_LOGIN_MESSAGES_H__
#define __ZR_LOGIN_MESSAGES_H__

class SerBuffer;

// The account-login reply 10002 as read.
struct ZR_AccountLoginReply
{
    // 1 accepted; 2 wrong key; 3 key expired; 4 banned; 5 server full;
    // anything else: the server could not verify the login.
    unsigned short result;
    // Present with result 1: 1 a role exists, 1 its initial general is
    // chosen, 2 role creation shows its invite-code layout.
    unsigned char roleState;
    unsigned char generalState;
    unsigned char codeDisplay;
    bool hasRoleState;  // the role-state byte was there
    bool complete;      // all three bytes of a result 1 were there

    ZR_AccountLoginReply()
        : result(0), roleState(0), generalState(0), codeDisplay(0), hasRoleState(false), complete(false)
    {
    }
};

// The game-server login messages, shared by the first login screen and the
// loading scene's login after a reconnect: the version message 12301
// (answered by 12302) and the account login 10001 (answered by 10002).
class ZR_LoginMessages
{
public:
    static const unsigned short kVersion = 12301;
    static const unsigned short kVersionReply = 12302;
    static const unsigned short kAccountLogin = 10001;
    static const unsigned short kAccountLoginReply = 10002;

    // Frames 12301 with the app's version text.
    static void writeVersion(SerBuffer* data);
    // Frames 10001 from ZR_ServerList (account id, time stamp, account name,
    // login ticket, selected server) and the device address ("" when it
    // can't be read).
    static void writeAccountLogin(SerBuffer* data);

    // Frame, tag with the reply id and send on the socket client.
    static void sendVersion();
    static void sendAccountLogin();

    // Payload readers (the buffer past the message id). readVersionReply:
    // false when the result byte is missing. readAccountLoginReply: false
    // when the result is missing.
    static bool readVersionReply(SerBuffer* buffer, unsigned char& result);
    static bool readAccountLoginReply(SerBuffer* buffer, ZR_AccountLoginReply& reply);
};

#endif
