#ifndef __WEIBOAUTHDATA_H__
#define __WEIBOAUTHDATA_H__

#include <ctime>
#include <string>

// The Sina authorisation record "SinaWeiboAuthData", kept in the protected
// credential store (never in the user defaults). A record that an earlier
// installation left in the plain user defaults is moved into the store and
// its plain copy removed the first time the record is looked at.
class WeiboAuthData
{
public:
    WeiboAuthData() : expirationDate(0) {}

    std::string accessToken;  // "AccessTokenKey"
    time_t expirationDate;    // "ExpirationDateKey", seconds since the epoch
    std::string userID;       // "UserIDKey"
    std::string refreshToken; // "refresh_token"

    // Token, expiry and user id are all there.
    bool isComplete() const { return !accessToken.empty() && expirationDate > 0 && !userID.empty(); }

    // Reads the record (after moving a plain copy over); false when there is none.
    static bool load(WeiboAuthData& data);
    static bool store(const WeiboAuthData& data);
    static void remove();
    // Moves a record found in the plain user defaults into the store.
    static void migratePlainCopy();

    // The record as text, and back; parse is false for a text that is not a record.
    std::string serialize() const;
    static bool parse(const std::string& text, WeiboAuthData& data);
};

#endif
