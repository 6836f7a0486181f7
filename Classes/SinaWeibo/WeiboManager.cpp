/*
 * Binds the game account to a Sina or Tencent Weibo login and reports the results of shares.
 * loadConfig() merges settings with an XML file, and initSina() and initTC() build a session or
 * engine from the outcome. The login and log-off callbacks keep "LastWeiboType" in the user
 * defaults in step: 1 for Sina, 2 for Tencent, 0 for no binding. lastUserCheck() reads that number
 * to restore the binding for the same account or to end it for a different one. After a login, a
 * role not yet bound sends a bind request, whose reply arrives in onServerMsgRecv().
 */
#include "WeiboManager.h"

#include <cstdlib>

#include "CredentialStore.h"

#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/ZR_LayerWeiboShare.h"
#include "Game/Window/ZR_LayerWindow.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SinaWeiboSession.h"
#include "SmsComposer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "TencentWeiboEngine.h"
#include "WeiboAuthData.h"
#include "WeiboViewController.h"
#include "ZR_ReplyHead.h"
#include "ZR_Settings.h"
#include "ZR_XmlReader.h"
#include "platform/CCCommon.h"
#include "support/user_default/CCUserDefault.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kBindRequest = 11810;
const unsigned short kBindReply = 11811;

// The setting when it is set, else the configuration file's value.
std::string setting(const char* key, const std::string& fromFile)
{
    std::string value = ZR_Settings::getInstance()->getString(key);
    return value.empty() ? fromFile : value;
}

void notice(const char* text)
{
    ZR_Message::sharedZR_Message()->showMessage(text);
}

// The last login's account: for a channel login, its session text. Kept in
// the credential store, never in the user defaults.
const char kLastLogin[] = "LastLogin";

}  // namespace

WeiboManager* WeiboManager::m_pSharedManager = nullptr;

WeiboManager* WeiboManager::getInstance()
{
    if (!m_pSharedManager)
        m_pSharedManager = new WeiboManager();
    return m_pSharedManager;
}

WeiboManager::WeiboManager()
    : m_pSinaSession(nullptr)
    , m_pTCEngine(nullptr)
    , m_pViewController(new WeiboViewController())
    , m_pDelegate(nullptr)
    , m_nWeiboType(0)
    , m_nPlatformID(1)
{
    SocketClient::getInstance()->registerResponseObject(
        kBindReply, callfuncND_selector(WeiboManager::onServerMsgRecv), this);
    // Relies on m_nPlatformID, which the initialiser list has already set, to pick the platform's
    // rows.
    loadConfig();
    // Tokens an earlier installation left in the plain user defaults go into
    // the credential store now.
    WeiboAuthData::migratePlainCopy();
    migratePlainLastLogin();
}

void WeiboManager::migratePlainLastLogin()
{
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    std::string plain = defaults->getStringForKey(kLastLogin, "");
    if (plain.empty())
        return;
    // Saving is tried only when the store has no value. If that fails as well, the plain copy
    // stays for a later try; otherwise it is cleared below.
    std::string held;
    // A value already in the store is newer than the plain copy.
    if (!CredentialStore::load(kLastLogin, held) && !CredentialStore::save(kLastLogin, plain))
    {
        CCLog("zr_log_ weibo: can't move the last login into the credential store");
        return;
    }
    defaults->setStringForKey(kLastLogin, "");
    defaults->flush();
}

WeiboManager::~WeiboManager()
{
    // Asks first whether the client exists, so that getInstance() isn't called on one that has
    // already gone.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kBindReply, this);
    delete m_pSinaSession;
    delete m_pTCEngine;
    delete m_pViewController;
}

void WeiboManager::loadConfig()
{
    // Slots 0 to 3 hold Sina's key, secret, URL and name, slots 4 to 7 the same for "tc". If the
    // file can't be read they stay empty and only the settings count.
    std::string fileValues[8];
    std::vector<ZR_XmlRow> platforms;
    if (ZR_XmlReader::readRows("xml/weiboconfig.xml", platforms))
    {
        for (size_t i = 0; i < platforms.size(); ++i)
        {
            const ZR_XmlRow& platform = platforms[i];
            if (platform.name != "platform" || platform.attributes.empty())
                continue;
            // The first attribute is taken as the platform's id whatever its name, so the
            // attribute order in the XML matters.
            if (atoi(platform.attributes[0].second.c_str()) != m_nPlatformID)
                continue;
            for (size_t c = 0; c < platform.children.size(); ++c)
            {
                const ZR_XmlRow& service = platform.children[c];
                // The base picks the service's half of the array: the "secret" of "tc" lands in 4
                // + 1 = 5. Rows with another name are skipped.
                int base = service.name == "sina" ? 0 : service.name == "tc" ? 4 : -1;
                if (base < 0)
                    continue;
                for (size_t a = 0; a < service.attributes.size(); ++a)
                {
                    const std::string& key = service.attributes[a].first;
                    const std::string& value = service.attributes[a].second;
                    if (key == "appkey")
                        fileValues[base + 0] = value;
                    else if (key == "secret")
                        fileValues[base + 1] = value;
                    else if (key == "url")
                        fileValues[base + 2] = value;
                    else if (key == "name")
                        fileValues[base + 3] = value;
                }
            }
        }
    }
    m_strSinaAppKey = setting("weibo.sina.app_key", fileValues[0]);
    m_strSinaSecret = setting("weibo.sina.app_secret", fileValues[1]);
    m_strSinaUrl = setting("weibo.sina.redirect_url", fileValues[2]);
    // The two names come from the file alone; no setting overrides them.
    m_strSinaName = fileValues[3];
    m_strTcAppKey = setting("weibo.tc.app_key", fileValues[4]);
    m_strTcSecret = setting("weibo.tc.app_secret", fileValues[5]);
    m_strTcUrl = setting("weibo.tc.redirect_url", fileValues[6]);
    m_strTcName = fileValues[7];
}

int WeiboManager::getWeiboType()
{
    return CCUserDefault::sharedUserDefault()->getIntegerForKey("LastWeiboType", 0);
}

void WeiboManager::lastUserCheck(const char* account)
{
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // Has to run before the store is read, so that a login kept only in the user defaults still
    // counts as the previous one.
    migratePlainLastLogin();
    std::string previous;
    // A plain copy is left only when the store can't take it.
    if (!CredentialStore::load(kLastLogin, previous))
        previous = defaults->getStringForKey(kLastLogin, "");
    std::string current = account ? account : "";
    // The previous value has been read by now; saving earlier would make each account look
    // unchanged.
    if (!CredentialStore::save(kLastLogin, current))
        CCLog("zr_log_ weibo: can't keep the last login in the credential store");
    int kind = defaults->getIntegerForKey("LastWeiboType", 0);
    // With the same account the binding stays, and the session or engine is created only if this
    // run has none yet.
    if (previous == current)
    {
        if (kind == 1 && !m_pSinaSession)
            initSina();
        else if (kind == 2 && !m_pTCEngine)
            initTC();
        return;
    }
    // A binding never carries over to another game account.
    if (kind == 1)
    {
        // Logging out needs a session object, and initSina() also gives it the stored tokens.
        if (!m_pSinaSession)
            initSina();
        // logOut() may call back into this class and change the member, so the local pointer keeps
        // hold of the object to delete. The member is cleared only if it still points there, which
        // spares a session created in the meantime.
        SinaWeiboSession* session = m_pSinaSession;
        session->logOut();
        if (m_pSinaSession == session)
            m_pSinaSession = nullptr;
        delete session;
    }
    else if (kind == 2)
    {
        if (!m_pTCEngine)
            initTC();
        // The same order as for Sina: log out, detach the member, then delete.
        TencentWeiboEngine* engine = m_pTCEngine;
        engine->logOut();
        if (m_pTCEngine == engine)
            m_pTCEngine = nullptr;
        delete engine;
    }
    // Written for a changed account even if nothing was bound before.
    defaults->setIntegerForKey("LastWeiboType", 0);
    defaults->flush();
}

const char* WeiboManager::getRandmessage(int number, int service)
{
    std::vector<ZR_XmlRow> sets;
    if (!ZR_XmlReader::readRows("xml/role_weibo.xml", sets))
        return " ";
    // Service 1 means "tc" here and every other number "sina", unlike "LastWeiboType", where 1 is
    // Sina.
    const char* column = service == 1 ? "tc" : "sina";
    for (size_t i = 0; i < sets.size(); ++i)
    {
        const ZR_XmlRow& set = sets[i];
        if (set.name != "weibos" || set.attributes.empty())
            continue;
        if (atoi(set.attributes[0].second.c_str()) != m_nPlatformID)
            continue;
        // Counts only "weibo" rows, from 0. With children weibo, other, weibo, weibo, number 2
        // selects the fourth child. A negative or too large number matches none, and the result is
        // a single space.
        int count = 0;
        for (size_t j = 0; j < set.children.size(); ++j)
        {
            const ZR_XmlRow& text = set.children[j];
            if (text.name != "weibo")
                continue;
            if (count++ != number)
                continue;
            for (size_t a = 0; a < text.attributes.size(); ++a)
            {
                if (text.attributes[a].first == column)
                {
                    // Copied into a member because the rows vanish on return; the pointer holds
                    // until the next call replaces the text.
                    m_strMessage = text.attributes[a].second;
                    return m_strMessage.c_str();
                }
            }
            // The row was found but lacks the wanted column, so the search ends here and doesn't
            // try another row.
            return " ";
        }
    }
    return " ";
}

std::string WeiboManager::getShareText(int number, int service, std::initializer_list<ZR_FormatArg> args,
                                       size_t maxBytes)
{
    return ZR_Format::fill(getRandmessage(number, service), args, maxBytes);
}

void WeiboManager::postSMS(const char* body)
{
    SmsComposer* composer = SmsComposer::shared();
    // Both checks have to pass before the composer is presented; otherwise the player gets a
    // notice and nothing opens.
    if (!composer->isAvailable() || !composer->canSendText())
    {
        notice("设备不支持短信");
        return;
    }
    composer->present(body ? body : "", m_pViewController, false);
}

void WeiboManager::initSina()
{
    // Settings changed since start-up take effect with the next session.
    loadConfig();
    // Frees the old session before building the new one, so pointers to it taken earlier are no
    // longer valid. Deleting null does nothing on the first call.
    delete m_pSinaSession;
    m_pSinaSession = new SinaWeiboSession(m_strSinaAppKey, m_strSinaSecret, m_strSinaUrl, m_pViewController);
    WeiboAuthData auth;
    // Only a record with token, expiry and user id is used; with one of them missing, the session
    // starts without any of the stored values.
    if (WeiboAuthData::load(auth) && auth.isComplete())
    {
        m_pSinaSession->accessToken = auth.accessToken;
        m_pSinaSession->expirationDate = auth.expirationDate;
        m_pSinaSession->userID = auth.userID;
    }
}

void WeiboManager::initTC()
{
    // Read again here for the same reason as in initSina().
    loadConfig();
    delete m_pTCEngine;
    m_pTCEngine = new TencentWeiboEngine(m_strTcAppKey, m_strTcSecret, m_strTcUrl);
    m_pTCEngine->setRootViewController();
}

void WeiboManager::onLoginSuccess()
{
    notice("登录成功");
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // m_nWeiboType has to name the service before this callback runs, since lastUserCheck() later
    // chooses by the stored number.
    defaults->setIntegerForKey("LastWeiboType", m_nWeiboType);
    defaults->flush();
    if (m_pDelegate)
        m_pDelegate->onResetWnd();
    // A role that is already bound sends no second request.
    if (!ZR_RoleData::getInstance()->getisBindWeibo())
        cs_invite_bind_weibo();
}

void WeiboManager::onLoginFail()
{
    notice("登录失败");
}

void WeiboManager::onLogOutSuccess()
{
    notice("解除绑定成功");
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // Stored before the window is told, so a window that asks getWeiboType() while resetting gets
    // 0.
    defaults->setIntegerForKey("LastWeiboType", 0);
    defaults->flush();
    if (m_pDelegate)
        m_pDelegate->onResetWnd();
    m_nWeiboType = 0;
}

void WeiboManager::onLogOutFail()
{
    notice("解除绑定失败");
}

void WeiboManager::cs_invite_bind_weibo()
{
    // The bridge outlives the socket client, which a channel logout rebuilds.
    SocketClient::getInstance()->registerResponseObject(
        kBindReply, callfuncND_selector(WeiboManager::onServerMsgRecv), this);
    SocketRequest::sendEmpty(kBindRequest, kBindReply);
}

void WeiboManager::sc_invite_bind_weibo(SerBuffer* buffer)
{
    unsigned char result = 0;
    // A reply too short for its one byte is logged and shows no notice.
    if (!buffer->ReadUINT8(&result))
    {
        CCLog("zr_log_ weibo: short reply %d", (int)kBindReply);
        return;
    }
    notice("微博绑定成功，奖品已经发放到邮箱！");
}

void WeiboManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    // A reply without a body or with another id is ignored.
    if (buffer && id == kBindReply)
        sc_invite_bind_weibo(buffer);
}

void WeiboManager::onShareSuccess()
{
    // An open share window handles the result itself; with another delegate, or none, the player
    // sees a plain notice.
    if (ZR_LayerWeiboShare* share = dynamic_cast<ZR_LayerWeiboShare*>(m_pDelegate))
        share->onSuccess();
    else
        notice("分享成功");
}

void WeiboManager::onShareFail(const char* text)
{
    // The window's onFail() takes no text, so the reason given by the caller appears only in the
    // notice.
    if (ZR_LayerWeiboShare* share = dynamic_cast<ZR_LayerWeiboShare*>(m_pDelegate))
        share->onFail();
    else
        notice(text ? text : "");
}

void WeiboManager::onShareFail()
{
    // The literal selects the overload with a text parameter, so this doesn't call itself.
    onShareFail("分享失败");
}
