/*
 * Sends texts and an invitation picture to WeChat and turns its answers into game results. Both
 * sends first pass checkWeChat, which shows its own notice when it refuses. Answers arrive through
 * handleOpenURL, which hands this object to WeChatApi as delegate, and onWeChatResp sorts them
 * into success or failure. An answer carries no scene, so m_nShareScene remembers that of the last
 * picture share. registerApp and openURL both take the application id of a platform kind from
 * appIdForKind.
 */
#include "ZR_WeChatManager.h"

#include "CCDirector.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/ZR_LayerWeiboShare.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_Format.h"
#include "ZR_LayerWebChatInvite.h"
#include "ZR_Settings.h"
#include "ZR_WeChatImage.h"
#include "misc_nodes/CCRenderTexture.h"
#include "platform/CCFileUtils.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kShareReport = 10130;
const char kPictureFile[] = "webchat.png";
const int kJpegQuality = 30;
const int kThumbSide = 64;

// Channel platform kinds that register with WeChat.
const int kWeChatKinds[] = {1, 5, 12, 15, 37, 38, 39};

bool isWeChatKind(int kind)
{
    for (int k : kWeChatKinds)
        if (k == kind)
            return true;
    return false;
}

}  // namespace

ZR_WeChatManager* ZR_WeChatManager::m_pSharedManager = nullptr;

ZR_WeChatManager* ZR_WeChatManager::getInstance()
{
    if (!m_pSharedManager)
        m_pSharedManager = new ZR_WeChatManager();
    return m_pSharedManager;
}

ZR_WeChatManager::ZR_WeChatManager()
    : m_nShareScene(-1)
    , m_pDelegate(nullptr)
{
}

ZR_WeChatManager::~ZR_WeChatManager()
{
}

bool ZR_WeChatManager::checkWeChat()
{
    WeChatApi* api = WeChatApi::shared();
    if (!api->isInstalled())
    {
        ZR_Message::sharedZR_Message()->showMessage("还未安装微信或还未登录微信");
        return false;
    }
    if (!api->isApiSupported())
    {
        ZR_Message::sharedZR_Message()->showMessage("微信版本过低");
        return false;
    }
    return true;
}

// Leaves m_nShareScene alone, since only a picture share can lead to the report in onSendSuccess.
// A null text is sent as an empty one.
bool ZR_WeChatManager::sendText(const char* text, int scene)
{
    if (!checkWeChat())
        return false;
    WeChatMessageRequest request;
    request.bText = true;
    request.text = text ? text : "";
    request.scene = scene;
    return WeChatApi::shared()->sendReq(request);
}

// Draws the invitation off screen, saves it as PNG, passes it through a low-quality JPEG and sends
// the result with a thumbnail made from the same pixels. A failure at any of these steps ends the
// call before anything is sent.
void ZR_WeChatManager::sendTextAndImage(const char* text, const char* inviteCode, int scene)
{
    if (!checkWeChat())
        return;
    ZR_LayerWebChatInvite* picture = ZR_LayerWebChatInvite::create();
    if (!picture)
        return;
    picture->setInviteCode(inviteCode);
    ZR_ServerList* servers = ZR_ServerList::getInstance();
    std::string detail =
        ZR_Format::fill("我在[%d区%s ]等你！", {(unsigned int)servers->getNowServerID(), servers->getNowServerName()});
    picture->setTextDetail(detail.c_str());

    CCSize size = CCDirector::sharedDirector()->getWinSize();
    CCRenderTexture* target = CCRenderTexture::create((int)size.width, (int)size.height);
    if (!target)
        return;
    // The layer is never added to a scene: visiting it between begin and end draws it into the
    // texture instead of the screen.
    target->begin();
    picture->visit();
    target->end();
    // saveToFile takes a bare file name and writes below the writable path, so the path built for
    // loading must use the same folder.
    if (!target->saveToFile(kPictureFile, kCCImageFormatPNG))
        return;

    // The share image: the saved picture through a small JPEG.
    std::string path = CCFileUtils::sharedFileUtils()->getWritablePath() + kPictureFile;
    ZR_WeChatImage::Pixels saved;
    ZR_WeChatImage::Pixels image;
    std::vector<unsigned char> jpeg;
    // The order matters: each step fills the buffer that the next one reads, and the first failure
    // skips the rest.
    if (!ZR_WeChatImage::load(path, saved) || !ZR_WeChatImage::encodeJpeg(saved, kJpegQuality, jpeg) ||
        !ZR_WeChatImage::decode(jpeg, image))
    {
        CCLog("zr_log_ can't prepare the picture %s", kPictureFile);
        return;
    }
    WeChatMessageRequest request;
    request.bText = false;
    request.scene = scene;
    request.title = text ? text : "";
    request.description = request.title;
    if (!ZR_WeChatImage::encodePng(image, request.imageData) ||
        !ZR_WeChatImage::encodePng(ZR_WeChatImage::thumbnail(image, kThumbSide), request.thumbData))
    {
        CCLog("zr_log_ can't prepare the picture %s", kPictureFile);
        return;
    }
    WeChatApi::shared()->sendReq(request);
    m_nShareScene = scene;
}

void ZR_WeChatManager::onSendSuccess()
{
    // The cast gives null for a missing delegate as well as for one of another type; both go on to
    // the notice below.
    if (ZR_LayerWeiboShare* share = dynamic_cast<ZR_LayerWeiboShare*>(m_pDelegate))
    {
        // Held during the call, so the dialog stays valid until onSuccess returns even if that
        // drops its last other reference.
        share->retain();
        share->onSuccess();
        share->release();
        return;
    }
    if (m_nShareScene == 1)
    {
        SocketRequest::sendEmpty(kShareReport, kShareReport);
    }
    ZR_Message::sharedZR_Message()->showMessage("分享成功");
    ZR_RoleData::getInstance()->setLastWeiXinShareSec(SocketClient::getInstance()->getServerTime());
    // Cleared so that a later text success is not reported as another timeline share.
    m_nShareScene = -1;
}

void ZR_WeChatManager::onFail()
{
    if (ZR_LayerWeiboShare* share = dynamic_cast<ZR_LayerWeiboShare*>(m_pDelegate))
    {
        // Its failure closes it.
        share->retain();
        share->onFail();
        share->release();
    }
}

// Kind 38 reads "wechat.app_id.37"; kind 2 is not in the list and gives "" without a look at the
// settings.
std::string ZR_WeChatManager::appIdForKind(int platformKind)
{
    if (!isWeChatKind(platformKind))
        return "";
    // Kinds 37 and 38 share one application.
    int idKind = platformKind == 38 ? 37 : platformKind;
    return ZR_Settings::getInstance()->getString("wechat.app_id." + std::to_string(idKind));
}

bool ZR_WeChatManager::registerApp(int platformKind)
{
    std::string appId = appIdForKind(platformKind);
    if (appId.empty())
        return false;
    // The description keeps the kind's own key: 38 takes its id from 37 but reads
    // "wechat.description.38".
    std::string description =
        ZR_Settings::getInstance()->getString("wechat.description." + std::to_string(platformKind));
    return WeChatApi::shared()->registerApp(appId, description);
}

bool ZR_WeChatManager::handleOpenURL(const std::string& url)
{
    return WeChatApi::shared()->handleOpenURL(url, this);
}

bool ZR_WeChatManager::openURL(const std::string& url, int platformKind)
{
    if (!isWeChatKind(platformKind))
        return handleOpenURL(url);
    std::string appId = appIdForKind(platformKind);
    // Without the empty check, a kind with no configured id would accept "://platformId=wechat".
    if (appId.empty() || url != appId + "://platformId=wechat")
        return false;
    return handleOpenURL(url);
}

void ZR_WeChatManager::onWeChatResp(int kind, int errCode)
{
    // Only the answer to a sent message counts.
    if (kind != kWeChatRespSendMessage)
        return;
    // Every code other than 0 counts as a failure.
    if (errCode == 0)
        onSendSuccess();
    else
        onFail();
}
