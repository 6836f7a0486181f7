/*
 * Answers questions about the device and the application, and schedules the local reminders that
 * call the player back. Going to the background works out from the role's data when energy and
 * discovery tries will be full and when the daily events come up, and sets a tip for each;
 * returning to the foreground removes them. Both do nothing until the "isGameInitOver" flag is
 * set. Some text getters return pointers into static strings, which a later call may overwrite, so
 * callers should copy what they keep.
 */
#include "DeviceHelper.h"

#include "AppController.h"
#include "ZR_NotificationManager.h"

#include "Common/SocketClient.h"
#include "Common/Util.h"
#include "Common/ZR_Settings.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Events/ZR_MoneyEventEnergy.h"
#include "Game/Role/ZR_RoleData.h"

#include "AdvertisingId.h"
#include "AppBundle.h"
#include "DeviceClock.h"
#include "LocalNotifications.h"
#include "Reachability.h"
#include "SystemApp.h"

#include "CCDirector.h"
#include "base_nodes/CCNode.h"
#include "platform/CCCommon.h"
#include "support/user_default/CCUserDefault.h"

#include <cstdint>
#include <ctime>

USING_NS_CC;

namespace {

const char kEnergyFullText[] = "主公，您的体力已经恢复，请速速前来点兵待战。";
const char kDiscoveryFullText[] = "主公，您的探险次数已经恢复，可以继续发兵探险了。";
const char kHulaoText[] = "启禀主公，各路诸侯已在虎牢关外整装待战，请速速归来指挥联军攻打虎牢关！";
const char kNanManText[] = "启禀主公，各路诸侯已整装待战南蛮，请速速归来指挥联军战南蛮！";
const char kEnergyClaimText[] = "主公，神医华佗刚刚云游到我中军大帐，带来体力神丹，赶快回来领取吧！";

const int kMinimumDelay = 10;

Reachability::Status probe()
{
    std::string host = ZR_Settings::getInstance()->getString("device.reachability_host");
    return Reachability::shared()->statusForHost(host);
}

std::tm localTime(time_t t)
{
    std::tm out = std::tm();
    localtime_r(&t, &out);
    return out;
}

// The local moment hour:minute:00 on the date of `now` (or of now + 86400).
time_t localMoment(time_t now, bool tomorrow, int hour, int minute)
{
    // Only the date of this value is used; the time of day is overwritten below.
    std::tm t = localTime(tomorrow ? now + 86400 : now);
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = 0;
    // A negative value makes mktime work out for itself whether daylight saving applies at that
    // moment.
    t.tm_isdst = -1;
    return mktime(&t);
}

// Whole seconds from now to the next local hour:minute:00 (today while it is
// still ahead, else tomorrow).
long long secondsToNext(time_t now, int hour, int minute)
{
    time_t today = localMoment(now, false, hour, minute);
    // At 12:00:00 the next 12:29 is 1740 seconds away. At exactly 12:29:00 the comparison fails
    // and tomorrow's moment is taken, so the result is not zero.
    time_t when = now < today ? today : localMoment(now, true, hour, minute);
    return (long long)when - (long long)now;
}

// Seconds until a refill completes; signed, so a next-refill time already
// behind the server clock gives a negative delay rather than a wrapped one.
long long refillSeconds(unsigned int current, unsigned int maximum, long long step, unsigned int nextTime,
                        unsigned int serverTime)
{
    // The first point arrives at nextTime and each further one takes a full step. With 3 of 5, a
    // step of 1800 and the next point 600 seconds away, this is (5 - 3 - 1) * 1800 + 600 = 2400.
    // The subtraction is unsigned, so current must be below maximum, which both callers check.
    return (long long)(maximum - current - 1) * step + (long long)nextTime - (long long)serverTime;
}

// Takes one UTF-16 unit. Among the scripts left out are the Hangul syllables from 0xAC00; the
// surrogates are outside too.
bool isUtf16Allowed(unsigned int unit)
{
    return unit <= 0x036E || (unit >= 0x2000 && unit <= 0x2BFF) || (unit >= 0x3000 && unit <= 0x303F) ||
           (unit >= 0x4E00 && unit <= 0x9FFF) || (unit >= 0xFF00 && unit <= 0xFFEF);
}

}  // namespace

std::string DeviceHelper::m_strUniString;
std::string DeviceHelper::m_strDeviceTocken;
std::string DeviceHelper::m_strProjectID;

const char* DeviceHelper::getVervion()
{
    return AppBundle::shared()->shortVersion().c_str();
}

bool DeviceHelper::createFileWithPath(const char* path)
{
    return Util::createFileWithPath(path);
}

bool DeviceHelper::isconnectWIFI()
{
    return probe() == Reachability::kReachableViaWiFi;
}

// True for any connection, Wi-Fi included, so it serves as the general network check and is
// AppController's default probe.
bool DeviceHelper::isconnect3G()
{
    return probe() != Reachability::kNotReachable;
}

bool DeviceHelper::setLocalTips(const char* text, float seconds, const char* name)
{
    time_t now = DeviceClock::now();
    time_t fire = now + (time_t)seconds;
    std::tm at = localTime(fire);
    // The mute looks at the local hour when the tip would fire, not at the present one, and covers
    // 23:00 to 07:59. A tip set at 22:30 for 3600 seconds later is refused, and one that fires at
    // 08:00 passes.
    if (ZR_RoleData::getInstance()->getisPushNightMute() && (at.tm_hour == 23 || at.tm_hour <= 7))
        return false;

    LocalNotifications::Notification n;
    n.fireDate = fire;
    n.timeZone = "";
    n.repeats = false;
    n.sound = "default";
    n.alertBody = text ? text : "";
    n.badgeNumber = 1;
    n.key = name ? name : "";
    CCLog("puschdate %d %d %d", at.tm_mday, at.tm_hour, at.tm_min);
    LocalNotifications::shared()->schedule(n);
    return true;
}

void DeviceHelper::cancelLocalTips(const char* name)
{
    LocalNotifications::shared()->cancel(name ? name : "");
}

void DeviceHelper::removeAllMessage()
{
    LocalNotifications::shared()->cancelAll();
}

void DeviceHelper::setLockSceen(bool keepAwake)
{
    SystemApp::shared()->setIdleTimerDisabled(keepAwake);
}

// Each call stretches the view from its present size, so it should run once per view. A window
// lower than 480 points gives a negative half and shrinks the view.
void DeviceHelper::convertScollerViewSuitable(CCNode* view)
{
    if (!view) return;
    // The layouts centre their 480-point-high design on the window, which moves a view laid out
    // in it half the extra height away from the window's bottom and top: it reaches that far
    // further at both ends, so the room it fills between the window's edges grows by all of it.
    float half = (CCDirector::sharedDirector()->getWinSize().height - 480.0f) / 2.0f;
    CCNode* parent = view->getParent();
    // Measured in the parent's space, whatever the parent's offset.
    float d = half;
    // Subtracting two converted points cancels the parent's position and leaves its scale. In a
    // 568-point window half is 44, and a parent drawn at scale 2 gives d = 22.
    if (parent)
        d = parent->convertToNodeSpace(CCPoint(0.0f, half)).y - parent->convertToNodeSpace(CCPoint(0.0f, 0.0f)).y;
    float scaleY = view->getScaleY();
    // Nothing needs stretching at the design height, and a zero scale cannot be divided by.
    if (d == 0.0f || scaleY == 0.0f) return;

    CCSize size = view->getContentSize();
    // The content size is in the view's own units, before its scale. With d = 44 and a scale of
    // 0.5 the height grows by 176, which covers 88 in the parent.
    view->setContentSize(CCSize(size.width, size.height + 2.0f * d / scaleY));
    CCPoint position = view->getPosition();
    float anchorY = view->getAnchorPoint().y;
    view->setPosition(position.x, position.y + (2.0f * anchorY - 1.0f) * d / scaleY);
}

void DeviceHelper::EnterBackGroud()
{
    // Before the game is initialised there is no role data to build reminders from.
    if (!CCUserDefault::sharedUserDefault()->getBoolForKey("isGameInitOver", false)) return;

    ZR_RoleData* role = ZR_RoleData::getInstance();
    unsigned int serverTime = cocos2d::extension::SocketClient::getInstance()->getServerTime();
    time_t now = DeviceClock::now();

    unsigned int energy = role->getEnergy();
    unsigned int energyMax = role->getEnergyMax();
    // This test also protects refillSeconds from unsigned wrap-around.
    if (energy < energyMax) {
        long long seconds = refillSeconds(energy, energyMax, 1800, role->getNextEnergyTime(), serverTime);
        // A refill due in under 10 seconds, or already past, gets no tip.
        if (seconds >= kMinimumDelay) setLocalTips(kEnergyFullText, (float)seconds, "role_energy_full");
    } else {
        cancelLocalTips("role_energy_full");
    }

    unsigned int tries = role->getDiscoveryTimes();
    unsigned int triesMax = role->getDiscoveryTimesMax();
    if (tries < triesMax) {
        long long seconds = refillSeconds(tries, triesMax, 360, role->getNextDscvTime(), serverTime);
        if (seconds >= kMinimumDelay)
            ZR_NotificationManager::getInstence()->setLocalTips(kDiscoveryFullText, (float)seconds,
                                                                "role_discovry_full", 0);
    } else {
        // This tip is set through the manager, so it is removed through the manager as well.
        ZR_NotificationManager::getInstence()->removeTipsByName("role_discovry_full");
    }

    unsigned short level = role->getLevel();
    // The level limit is inclusive, and the tip is set for the next 12:29 local time.
    if (level >= role->getRoleHulaoLimit())
        setLocalTips(kHulaoText, (float)secondsToNext(now, 12, 29), "role_hulao");
    if (level >= role->getRoleNanMLimit())
        setLocalTips(kNanManText, (float)secondsToNext(now, 19, 59), "role_nanm");

    const char* claimNames[2] = {"role_get_energy_noon", "role_get_energy_evening"};
    ZR_MoneyEevntManager* events = ZR_MoneyEevntManager::getInstance();
    for (int i = 0; i < 2; ++i) {
        ZR_MoneyEventEnergy* claim = events->getEventEnergyByIndex(i);
        if (!claim) continue;
        // The reminder comes one minute before the claim opens: a start at 12:00 gives 11:59. Only
        // the hour and minute are used, so the start's date does not matter.
        std::tm at = localTime((time_t)claim->getStartTime() - 60);
        setLocalTips(kEnergyClaimText, (float)secondsToNext(now, at.tm_hour, at.tm_min), claimNames[i]);
    }

    ZR_NotificationManager::getInstence()->loadTips();
}

void DeviceHelper::EnterFront()
{
    // Uses the same flag as EnterBackGroud, so tips are cleared only once the game is initialised.
    if (CCUserDefault::sharedUserDefault()->getBoolForKey("isGameInitOver", false)) removeAllMessage();
}

const char* DeviceHelper::getUniString()
{
    if (SystemApp::shared()->systemMajorVersion() >= 7) {
        m_strUniString = AdvertisingId::shared()->uuidString();
    } else {
        char* mac = cocos2d::extension::SocketClient::getMacAddress();
        m_strUniString = mac ? mac : "";
        // The caller owns the array, and its text has been copied by now.
        delete[] mac;
    }
    return m_strUniString.c_str();
}

void DeviceHelper::setDeviceTocken(const char* token) { m_strDeviceTocken = token ? token : ""; }
const char* DeviceHelper::getDeviceTocken() { return m_strDeviceTocken.c_str(); }

const char* DeviceHelper::getProjectID()
{
    m_strProjectID = "0";
    return m_strProjectID.c_str();
}

const char* DeviceHelper::getProjectName()
{
    return AppBundle::shared()->identifier().c_str();
}

void DeviceHelper::goUpdate(const char* url)
{
    if (url) SystemApp::shared()->openURL(url);
}

void DeviceHelper::addView()
{
    if (AppController* app = AppController::sharedController()) app->addBanner();
}

void DeviceHelper::playVideo()
{
    // The controller moves on to the login scene when the video finishes. Without a controller
    // nothing is played.
    if (AppController* app = AppController::sharedController()) app->playVideo("video/startvideo.mp4");
}

// Decodes the text as UTF-8 and accepts it only if every character lies in the allowed ranges;
// null and empty text pass. The bytes E4 B8 AD give 0x4, then 0x138, then 0x4E2D, which is
// allowed.
bool DeviceHelper::safeContentChect(const char* text)
{
    if (!text) return true;
    const unsigned char* p = (const unsigned char*)text;
    while (*p) {
        uint32_t cp;
        int extra;
        unsigned char c = *p;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            return false;  // not UTF-8
        }
        ++p;
        for (int i = 0; i < extra; ++i, ++p) {
            // The terminating zero is not a continuation byte either, so a sequence cut short
            // fails here before anything past the end is read.
            if ((*p & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (*p & 0x3F);
        }
        static const uint32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, such as C0 80, which decodes to 0 although two bytes must give
        // at least 0x80. Surrogates and values above the Unicode maximum are refused as well.
        if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        // Beyond the basic plane a character takes two surrogate units, which
        // lie outside every allowed range.
        if (cp > 0xFFFF || !isUtf16Allowed(cp)) return false;
    }
    return true;
}
