/*
 * Turns the authorisation record into one line of JSON and back, and keeps it in the credential
 * store under a fixed name. load() first moves over a copy found in the user defaults, then reads
 * the store, so callers need not migrate by themselves. The plain copy is cleared only once the
 * store holds a record or the copy has proved unreadable.
 */
#include "WeiboAuthData.h"

#include <json/json.h>

#include <cstdlib>
#include <sstream>

#include "CredentialStore.h"
#include "platform/CCCommon.h"
#include "support/user_default/CCUserDefault.h"

USING_NS_CC;

namespace {

const char kRecordName[] = "SinaWeiboAuthData";

std::string memberText(const Json::Value& record, const char* name)
{
    // Through a const reference a missing member reads as null without being inserted, and ends as
    // "" below.
    const Json::Value& v = record[name];
    if (v.isString())
        return v.asString();
    // Accepts an id written as a number: 12345 becomes "12345".
    if (v.isIntegral())
        return std::to_string(v.asLargestInt());
    return "";
}

}  // namespace

std::string WeiboAuthData::serialize() const
{
    Json::Value record(Json::objectValue);
    record["AccessTokenKey"] = accessToken;
    record["ExpirationDateKey"] = (Json::Int64)expirationDate;
    record["UserIDKey"] = userID;
    record["refresh_token"] = refreshToken;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, record);
}

bool WeiboAuthData::parse(const std::string& text, WeiboAuthData& data)
{
    Json::CharReaderBuilder builder;
    Json::Value record;
    std::string errors;
    std::istringstream source(text);
    // Looking up a name in an array or a bare value would throw, so anything but an object is
    // refused.
    if (!Json::parseFromStream(builder, source, &record, &errors) || !record.isObject())
        return false;
    // Filled separately, so that data keeps its old content when parsing fails.
    WeiboAuthData read;
    read.accessToken = memberText(record, "AccessTokenKey");
    read.userID = memberText(record, "UserIDKey");
    read.refreshToken = memberText(record, "refresh_token");
    const Json::Value& expiry = record["ExpirationDateKey"];
    // The expiry may be a whole number, a fraction or decimal text. Anything else leaves 0, which
    // isComplete() rejects.
    if (expiry.isIntegral())
        read.expirationDate = (time_t)expiry.asLargestInt();
    else if (expiry.isNumeric())
        read.expirationDate = (time_t)expiry.asDouble();
    else if (expiry.isString())
        read.expirationDate = (time_t)strtoll(expiry.asString().c_str(), nullptr, 10);
    data = read;
    return true;
}

void WeiboAuthData::migratePlainCopy()
{
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    std::string plain = defaults->getStringForKey(kRecordName, "");
    if (plain.empty())
        return;
    WeiboAuthData data;
    std::string held;
    // A record already in the store is newer than the plain copy.
    if (!CredentialStore::load(kRecordName, held) && parse(plain, data))
    {
        // When saving fails the plain copy stays, and the next call tries again.
        if (!CredentialStore::save(kRecordName, data.serialize()))
        {
            CCLog("zr_log_ weibo: can't move the authorisation into the credential store");
            return;
        }
    }
    // The plain copy goes whether it was moved, superseded or unreadable.
    defaults->setStringForKey(kRecordName, "");
    defaults->flush();
}

bool WeiboAuthData::load(WeiboAuthData& data)
{
    migratePlainCopy();
    std::string text;
    if (!CredentialStore::load(kRecordName, text))
        return false;
    return parse(text, data);
}

bool WeiboAuthData::store(const WeiboAuthData& data)
{
    return CredentialStore::save(kRecordName, data.serialize());
}

void WeiboAuthData::remove()
{
    // Both places are emptied: a plain copy left behind would be moved into the store by the next
    // load().
    CredentialStore::remove(kRecordName);
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    if (!defaults->getStringForKey(kRecordName, "").empty())
    {
        defaults->setStringForKey(kRecordName, "");
        defaults->flush();
    }
}
