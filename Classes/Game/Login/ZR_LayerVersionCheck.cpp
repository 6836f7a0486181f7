/*
 * Polls a VersionManager every frame and turns its state into texts, a question to the player or
 * the move to the first login screen. init() reads the layout, schedules updateStatus() and calls
 * onResetWnd(), which replaces the manager and clears the flags of the last check. Two flags steer
 * the download: m_bAsked limits the decision to once per check, and m_bDownloading says that the
 * download was agreed to. The retry button is enabled only after a failure or a postponement.
 */
#include "ZR_LayerVersionCheck.h"

#include <cstdio>
#include <cstring>

#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Login/ZR_LayerFirstLogin.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_Message.h"
#include "VersionManager.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_start_launcher.ccbi";
const char* const kChecking = "检查文件中,请稍后...";
// This text and the next invite the player to tap, so each is shown together with
// setRetryEnabled(true).
const char* const kPostponed = "更新暂未进行，点击屏幕任意位置，重新检查更新。";
const char* const kFailed = "请检查您的网络,点击屏幕任意位置可尝试重新连接";

}  // namespace

ZR_LayerVersionCheck::ZR_LayerVersionCheck()
    : m_pManager(nullptr)
    , description(nullptr)
    , percent(nullptr)
    , m_bDownloading(false)
    , m_bAsked(false)
    , m_pInitButton(nullptr)
{
}

ZR_LayerVersionCheck::~ZR_LayerVersionCheck()
{
    if (m_pManager)
    {
        // Cancelled before the reference is dropped, in the same order as in onResetWnd().
        m_pManager->cancel();
        m_pManager->release();
        m_pManager = nullptr;
    }
    CC_SAFE_RELEASE(description);
    CC_SAFE_RELEASE(percent);
    CC_SAFE_RELEASE(m_pInitButton);
}

ZR_LayerVersionCheck* ZR_LayerVersionCheck::create()
{
    ZR_LayerVersionCheck* layer = new ZR_LayerVersionCheck();
    if (layer->init())
    {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ZR_LayerVersionCheck::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    // Without its layout the check still runs: the login must stay reachable.
    if (root)
        addChild(root);
    schedule(schedule_selector(ZR_LayerVersionCheck::updateStatus));
    // Comes after the layout read, as it writes to the labels and switches the button which that
    // read assigns.
    onResetWnd();
    return true;
}

std::string ZR_LayerVersionCheck::percentText(double done, double total)
{
    // A total of 0 gives "0.0%" instead of a division by zero. 1 of 3 gives "33.3%", and 150 of
    // 100 is held at "100.0%".
    float share = total > 0 ? (float)(100.0 * done / total) : 0.0f;
    if (share > 100.0f)
        share = 100.0f;
    char text[32];
    snprintf(text, sizeof(text), "%.1f%%", share);
    return text;
}

float ZR_LayerVersionCheck::megabytes(unsigned long long bytes)
{
    // 1572864 bytes give 1.5.
    return (float)bytes / 1048576.0f;
}

void ZR_LayerVersionCheck::setText(CCLabelTTF* label, const std::string& text)
{
    // updateStatus() calls this every frame, so an unchanged text is skipped to spare the label a
    // needless update. A label the layout didn't supply is ignored.
    if (label && text != label->getString())
        label->setString(text.c_str());
}

void ZR_LayerVersionCheck::setRetryEnabled(bool enabled)
{
    if (m_pInitButton)
        m_pInitButton->setEnabled(enabled);
}

void ZR_LayerVersionCheck::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    CCLog("zr_log_ check create");
    setText(percent, "0%");
    setText(description, kChecking);
    // Cleared so that a new check that finds a download puts the question again.
    m_bAsked = false;
    m_bDownloading = false;
    setRetryEnabled(false);
    if (m_pManager)
    {
        // Replies of the old check still on their way are dropped.
        m_pManager->cancel();
        m_pManager->release();
        m_pManager = nullptr;
    }
    m_pManager = new VersionManager();
    m_pManager->init();
}

void ZR_LayerVersionCheck::updateStatus(float delta)
{
    (void)delta;
    if (!m_pManager)
        return;
    if (m_pManager->isComplete())
    {
        // Without a parent nothing happens yet; the poll stays scheduled and tries again on the
        // next frame.
        if (!getParent())
            return;
        CCLog("zr_log_ go ");
        setRetryEnabled(false);
        // The poll stops before the layers are swapped, so the login screen isn't created a second
        // time.
        unschedule(schedule_selector(ZR_LayerVersionCheck::updateStatus));
        ZR_LayerFirstLogin* login = ZR_LayerFirstLogin::create();
        if (login)
            replaceLayer(login, false);
        else
            CCLog("zr_log_ ZR_LayerVersionCheck: no first login window");
        return;
    }
    switch (m_pManager->getStatus())
    {
    case kVersionStatusComparing:
        setText(description, kChecking);
        setText(percent, percentText(m_pManager->getCheckedCount(), m_pManager->getTotalCount()));
        break;
    case kVersionStatusDownloading:
        if (!m_bAsked)
        {
            // Set before the question is shown; otherwise the next frame would open another dialog
            // while the player is still deciding.
            m_bAsked = true;
            if (!DeviceHelper::isconnectWIFI())
            {
                char text[256];
                snprintf(text, sizeof(text),
                         "您当前未使用wifi连接，2G网络更新较慢，此次更新的大小为%.1fMB，请问您是否需要继续更新？",
                         megabytes(m_pManager->getTotalSize()));
                ZR_Message::sharedZR_Message()->showMessage("", text, "继续更新", "稍后更新", this,
                                                            menu_selector(ZR_LayerVersionCheck::onCommit),
                                                            menu_selector(ZR_LayerVersionCheck::onCancel));
            }
            else
            {
                // On Wi-Fi the download starts without a question, and the progress below is shown
                // in this same frame.
                onCommit();
            }
        }
        // While the question is open, or after onCancel(), this is skipped, so the postponed text
        // isn't overwritten. With 1572864 of 3145728 bytes done, the labels show 50.0% and
        // 1.5MB/3.0MB.
        if (m_bDownloading)
        {
            setText(percent, percentText((double)m_pManager->getCompleteSize(), (double)m_pManager->getTotalSize()));
            char text[128];
            snprintf(text, sizeof(text), "下载中，进度：%.1fMB/%.1fMB。", megabytes(m_pManager->getCompleteSize()),
                     megabytes(m_pManager->getTotalSize()));
            setText(description, text);
        }
        break;
    case kVersionStatusFailed:
        m_bDownloading = false;
        setText(description, kFailed);
        setRetryEnabled(true);
        break;
    default:
        break;
    }
}

void ZR_LayerVersionCheck::onInitClicked(CCObject* sender)
{
    (void)sender;
    CCLog("zr_log_ touchChlick");
    dirty();
}

// Reached from the dialog's confirm button and directly from updateStatus(), hence the optional
// sender.
void ZR_LayerVersionCheck::onCommit(CCObject* sender)
{
    (void)sender;
    if (!m_pManager)
        return;
    m_bDownloading = true;
    m_pManager->download();
}

// m_bAsked stays set and the manager is kept, so this check doesn't ask again; onResetWnd()
// cancels the manager when a new check starts.
void ZR_LayerVersionCheck::onCancel(CCObject* sender)
{
    (void)sender;
    m_bDownloading = false;
    setText(description, kPostponed);
    setRetryEnabled(true);
}

bool ZR_LayerVersionCheck::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    // The macro casts and retains the node and returns true on a match. The destructor releases
    // these references.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "description", CCLabelTTF*, description);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "percent", CCLabelTTF*, percent);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pInitButton", CCMenuItemImage*, m_pInitButton);
    return false;
}

SEL_MenuHandler ZR_LayerVersionCheck::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onInitClicked", ZR_LayerVersionCheck::onInitClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerVersionCheck::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    (void)pTarget;
    (void)pSelectorName;
    return nullptr;
}
