/*
 * Plays the logo animation, then a video, and then puts the channel's background on the same
 * layer. Each step starts the next: the animation manager's callback starts the video and a delay,
 * and the end of the delay calls changeScene. Both layouts are read with this window as their
 * owner, and m_bBindVersion tells the member callback which of the two is being read.
 */
#include "ZR_SceneStart.h"

#include "CCBReader/CCBAnimationManager.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Startup/DeviceHelper.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char kLogoLayout[] = "ccbfiles/gui_start_loading.ccbi";
// Seconds of video before the channel background is put under it.
const float kBackgroundDelay = 5.0f;

}  // namespace

ZR_SceneStart::ZR_SceneStart()
    : m_pLabelVersion(nullptr)
    , m_pAnimationManager(nullptr)
    , m_bBindVersion(false)
{
}

ZR_SceneStart::~ZR_SceneStart()
{
    CC_SAFE_RELEASE(m_pLabelVersion);
    CC_SAFE_RELEASE(m_pAnimationManager);
}

ZR_SceneStart* ZR_SceneStart::create()
{
    ZR_SceneStart* window = new ZR_SceneStart();
    if (window->init()) {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_SceneStart::init()
{
    if (!CCLayer::init()) return false;
    CCNode* logo = zr_window::readLayout(kLogoLayout, this, &m_pAnimationManager);
    // This callback is the only thing here that starts the later steps.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(this, callfunc_selector(ZR_SceneStart::onAnimationOVer));
    if (logo)
        addChild(logo);
    return true;
}

void ZR_SceneStart::onExit()
{
    CCLayer::onExit();
    // The manager holds its callback's target: clearing it lets the window go.
    if (m_pAnimationManager) m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

void ZR_SceneStart::onAnimationOVer()
{
    // Cleared first so that another completed animation can't start the video and the delay again.
    if (m_pAnimationManager) m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    DeviceHelper::playVideo();
    // The delay is an action of this node, so changeScene isn't called if the window is cleaned up
    // before it ends.
    runAction(CCSequence::create(CCDelayTime::create(kBackgroundDelay),
                                 CCCallFunc::create(this, callfunc_selector(ZR_SceneStart::changeScene)), nullptr));
}

void ZR_SceneStart::changeScene()
{
    removeAllChildrenWithCleanup(true);
    // Set before the background is read, because readLayout calls onAssignCCBMemberVariable while
    // it runs.
    m_bBindVersion = true;
    ZR_SDKPlatform* platform = ZR_SDKFactory::getInstance()->getSDKPlatform();
    const char* layout = platform ? platform->getBackGround() : nullptr;
    // The logo is already gone, so with no platform or layout name the window simply stays empty.
    if (!layout || !*layout) return;
    CCNode* background = zr_window::readLayout(layout, this);
    if (!background) return;
    addChild(background);
    // Null when the background has no version label.
    if (m_pLabelVersion) m_pLabelVersion->setString(DeviceHelper::getVervion());
}

bool ZR_SceneStart::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The logo binds nothing; the background only its version label.
    if (!m_bBindVersion) return false;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pLabelVersion", CCLabelTTF*, m_pLabelVersion);
    return false;
}

SEL_MenuHandler ZR_SceneStart::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_SceneStart::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
