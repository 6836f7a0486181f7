/*
 * Shows the settings window: a layout supplies the panel, a scroll view inside it carries the
 * rows, and the gift code goes to the server and its reply comes back through the same object. The
 * layout reads in init() must come first, because they deliver through onAssignCCBMemberVariable()
 * the panel and the row height on which the list is built. onResetWnd() then makes a fresh
 * container, lets addRow() number the rows, and places them by that number. A gift code sent by
 * cs_gift_request() is answered in onServerMsgRecv(), which passes the body to sc_gift_request().
 */
#include "ZR_LayerSettingMain.h"

#include <cstring>

#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/General/ZR_NodeShowPic.h"
#include "Game/Login/ZR_NodeUnitCode.h"
#include "Game/Login/ZR_NodeUnitFAQ.h"
#include "Game/Login/ZR_NodeUnitHv.h"
#include "Game/Login/ZR_NodeUnitLock.h"
#include "Game/Login/ZR_NodeUnitLogout.h"
#include "Game/Login/ZR_NodeUnitMusic.h"
#include "Game/Login/ZR_NodeUnitRegist.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Reward/ZR_RewardData.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Social/ZR_NodeUnitInvite.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"
#include "SerBuffer.h"
#include "SinaWeibo/WeiboManager.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "support/CCPointExtension.h"
#include "support/user_default/CCUserDefault.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_setting.ccbi";
const char* const kRowSizeLayout = "ccbfiles/obj_setting_unit01.ccbi";
const unsigned short kGiftRequest = 12201;
const unsigned short kGiftReply = 12202;
// The list's scroll view takes touches at priority 0 and swallows them; the
// rows' buttons stand above it so that their taps reach them.
const int kRowControlPriority = -1;

// Row types as they stand in the bytes of the role's settings list, so a changed number would
// select another row. addNodeToLayer() ignores a byte outside this set, such as 4 or 5.
enum
{
    kRowInvite = 2,
    kRowCode = 3,
    kRowMusic = 6,
    kRowLock = 7,
    kRowRegist = 8,
    kRowLogout = 9,
    kRowShowPic = 10
};

ZR_SDKPlatform* platform()
{
    return ZR_SDKFactory::getInstance()->getSDKPlatform();
}

}  // namespace

ZR_LayerSettingMain::ZR_LayerSettingMain()
    : m_pScrollView(nullptr)
    , panel(nullptr)
    , m_nRowCount(0)
    , m_fRowHeight(0.0f)
{
    // Registered with a plain pointer to this layer, so the destructor has to unregister it. That
    // also covers a layer that create() deletes because init() failed.
    SocketClient::getInstance()->registerResponseObject(
        kGiftReply, callfuncND_selector(ZR_LayerSettingMain::onServerMsgRecv), this);
}

ZR_LayerSettingMain::~ZR_LayerSettingMain()
{
    CC_SAFE_RELEASE(panel);
    // The client is asked for only while it is alive, as this layer may be destroyed after it at
    // shutdown.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kGiftReply, this);
    WeiboManager::getInstance()->setDelegate(nullptr);
    CCUserDefault::sharedUserDefault()->flush();
}

ZR_LayerSettingMain* ZR_LayerSettingMain::create()
{
    ZR_LayerSettingMain* layer = new ZR_LayerSettingMain();
    if (layer->init())
    {
        // The pool now holds the only reference from new, so the caller must add the layer to a
        // parent or retain it. On failure the layer was never pooled and is deleted directly.
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ZR_LayerSettingMain::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    // Read only for the row height its "size" gives.
    zr_window::readLayout(kRowSizeLayout, this);
    if (!panel)
    {
        CCLog("zr_log_ ZR_LayerSettingMain: the layout '%s' has no panel", kLayout);
        return false;
    }
    // Called before the content size is read, so that any change it makes to the panel's size
    // reaches the scroll view too.
    DeviceHelper::convertScollerViewSuitable(panel);
    m_pScrollView = CCScrollView::create(panel->getContentSize());
    if (!m_pScrollView)
        return false;
    m_pScrollView->setDirection(kCCScrollViewDirectionVertical);
    // The panel's child list keeps the scroll view alive; m_pScrollView holds no reference of its
    // own, which is why the destructor releases only the panel.
    panel->addChild(m_pScrollView);
    return true;
}

// The list is rebuilt each time the window enters the stage, so it follows the role's current
// settings.
void ZR_LayerSettingMain::onEnter()
{
    ZR_LayerWindow::onEnter();
    onResetWnd();
}

// Skipping a null row before counting keeps the tags without gaps, from 0 to m_nRowCount - 1.
// onResetWnd() finds and places the rows by those tags.
void ZR_LayerSettingMain::addRow(CCLayer* layer, CCNode* row)
{
    if (!row)
        return;
    ZR_RaiseControls(row, kRowControlPriority);
    layer->addChild(row);
    row->setTag(m_nRowCount);
    ++m_nRowCount;
}

void ZR_LayerSettingMain::addNodeToLayer(CCLayer* layer, unsigned char type)
{
    if (!layer)
        return;
    switch (type)
    {
    case kRowInvite:
        addRow(layer, ZR_NodeUnitInvite::create());
        break;
    case kRowCode:
        addRow(layer, ZR_NodeUnitCode::create());
        break;
    case kRowMusic:
        addRow(layer, ZR_NodeUnitMusic::create());
        break;
    case kRowLock:
        addRow(layer, ZR_NodeUnitLock::create());
        break;
    case kRowRegist:
    {
        ZR_SDKPlatform* p = platform();
        // A platform with guest accounts of its own decides by its login state, where any value
        // but 0 means guest; otherwise the server list's flag decides.
        bool guest = p->hasGuestAccount() ? p->getCurrentLoginState() != 0 : ZR_ServerList::getInstance()->getIsGuest();
        if (guest)
            addRow(layer, ZR_NodeUnitRegist::create());
        break;
    }
    case kRowLogout:
        if (platform()->hasLogoutAccess())
            addRow(layer, ZR_NodeUnitLogout::create());
        break;
    case kRowShowPic:
        addRow(layer, ZR_NodeShowPic::create());
        break;
    default:
        break;
    }
}

void ZR_LayerSettingMain::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (!panel || !m_pScrollView)
        return;
    // The rows go into a new container rather than the old one, so the tags can start again at 0
    // without meeting rows of the previous build.
    CCLayer* container = CCLayer::create();
    m_nRowCount = 0;
    if (platform()->hasNodeSetting())
        addRow(container, ZR_NodeUnitHv::create());
    ZR_RoleData* role = ZR_RoleData::getInstance();
    const unsigned char* settings = role->getSettings();
    unsigned short length = role->getSettinglength();
    // The list's order is the order on screen, between the optional first row and the FAQ row. A
    // null list adds nothing, and a type listed twice gives two rows.
    for (unsigned short i = 0; settings && i < length; ++i)
        addNodeToLayer(container, settings[i]);
    if (platform()->hasFAQAccess())
        addRow(container, ZR_NodeUnitFAQ::create());

    const CCSize& area = panel->getContentSize();
    float height = m_fRowHeight * m_nRowCount;
    container->setContentSize(CCSize(area.width, height));
    // Each row is put at the middle of its slot, with y counted from the container's bottom, so
    // row 0 comes out on top. With a height of 80 and 3 rows the container is 240 high and the
    // rows stand at 200, 120 and 40.
    for (unsigned short i = 0; i < m_nRowCount; ++i)
        if (CCNode* row = container->getChildByTag(i))
            row->setPosition(ccp(area.width / 2, m_fRowHeight * (m_nRowCount - i - 0.5f)));
    // setContainer() removes the old container with its rows and adds the new one. Positioning
    // comes afterwards and lines up the tops: in an area 400 high, a 240 container goes to y 160
    // and a 600 one to y -200.
    m_pScrollView->setContainer(container);
    container->setPosition(ccp(0.0f, area.height - height));
}

void ZR_LayerSettingMain::onCloseClick(CCObject* sender)
{
    (void)sender;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // The hub is looked up by tag in the running scene and its type checked; under any other scene
    // the click does nothing.
    ZR_SceneMain* hub = scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag)) : nullptr;
    if (hub)
        hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
}

bool ZR_LayerSettingMain::cs_gift_request(const char* code)
{
    std::string text = code ? code : "";
    if (text.empty())
    {
        ZR_Message::sharedZR_Message()->showMessage("输入为空");
        return false;
    }
    // This message stays up during the wait; sc_gift_request() removes it when the reply arrives.
    ZR_Message::sharedZR_Message()->showMessage(" ", 60.0f);
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(kGiftRequest);
    data->Write(text.data(), (unsigned int)text.size());
    data->WriteEnd();
    // The tag is the id of the expected reply, not of the request, and matches the id registered
    // in the constructor.
    request->setTag(kGiftReply);
    SocketClient::getInstance()->Send(request);
    request->release();
    // Kept because the reply carries no code that is read here: result 4 names the code from this
    // field. An empty input returns earlier and leaves the previous code in place.
    m_strLastGiftCode = text;
    return true;
}

void ZR_LayerSettingMain::sc_gift_request(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer || !buffer->ReadUINT8(&result))
    {
        CCLog("zr_log_ gift code reply without a result");
        ZR_Message::sharedZR_Message()->showMessage("检查网络");
        return;
    }
    switch (result)
    {
    case 1:
    {
        unsigned short reserved = 0;
        // The two bytes ahead of the reward are read only to move the buffer on to it; if they are
        // missing, no reward is parsed.
        ZR_RewardData* reward = buffer->ReadUINT16(&reserved) ? ZR_RewardData::create(buffer) : nullptr;
        if (!reward)
        {
            CCLog("zr_log_ gift code reply: the reward ends early");
            return;
        }
        CCArray* rewards = CCArray::create();
        reward->convert2TemplateValueArray(rewards);
        if (ZR_LayerRewardMore* popup = ZR_LayerRewardMore::create(rewards))
            pushLayer(popup, false);
        break;
    }
    case 2:
        ZR_Message::sharedZR_Message()->showMessage("此礼物码已经被使用！");
        break;
    case 3:
        ZR_Message::sharedZR_Message()->showMessage("礼品码无效");
        break;
    case 4:
        ZR_Message::sharedZR_Message()->showMessage(("您已经获得过" + m_strLastGiftCode).c_str());
        break;
    case 5:
        ZR_Message::sharedZR_Message()->showMessage("未知错误");
        break;
    case 6:
        ZR_Message::sharedZR_Message()->showMessage("请求超时");
        break;
    default:
        ZR_Message::sharedZR_Message()->showMessage("检查网络");
        break;
    }
}

void ZR_LayerSettingMain::onServerMsgRecv(CCNode* sender, void* data)
{
    (void)sender;
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (buffer && id == kGiftReply)
        sc_gift_request(buffer);
}

bool ZR_LayerSettingMain::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (std::strcmp(pMemberVariableName, "size") == 0)
    {
        // Taken from any owner; the last one read wins.
        if (pNode)
            m_fRowHeight = pNode->getContentSize().height;
        return true;
    }
    if (pTarget == this && std::strcmp(pMemberVariableName, "panel") == 0)
    {
        if (pNode != panel)
        {
            // Retaining the new node before releasing the old one keeps the count right when a
            // later layout read replaces the panel. The destructor gives back the last reference.
            CC_SAFE_RETAIN(pNode);
            CC_SAFE_RELEASE(panel);
            panel = pNode;
        }
        return true;
    }
    return false;
}

SEL_MenuHandler ZR_LayerSettingMain::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro returns the handler when the target is this layer and the name matches.
    // "onSoldClick" is the name the layout uses, so it must stay as it is although it leads to
    // onCloseClick().
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSoldClick", ZR_LayerSettingMain::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerSettingMain::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    (void)pTarget;
    (void)pSelectorName;
    return nullptr;
}
