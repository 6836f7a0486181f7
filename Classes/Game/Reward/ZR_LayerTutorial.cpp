/*
 * Builds the overlay for a tutorial step's target and, where the step offers it, a skip button.
 * init reads one or two layouts whose nodes arrive through the binding callbacks, and
 * m_bLoadingSkip tells those callbacks which of the two is being read. The button stays hidden
 * until onResetWnd has placed it in screen space. A click on it ends the tutorial through
 * ZR_TutorialManager and takes the overlay off its parent.
 */
#include "ZR_LayerTutorial.h"

#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "menu_nodes/CCMenu.h"
#include "support/CCPointExtension.h"

#include "Game/Window/ZR_LayoutReader.h"
#include "ZR_TutorialManager.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_tutorial_pos.ccbi";
const char* const kSkipLayout = "ccbfiles/obj_tutorial_skip.ccbi";
// The skip button's distance from the screen's left and top edges.
const float kSkipMargin = 10.0f;

}  // namespace

ZR_LayerTutorial::ZR_LayerTutorial()
    : m_pTarget(nullptr)
    , m_pMenu(nullptr)
    , m_pSkip(nullptr)
    , m_pSkipButton(nullptr)
    , m_bLoadingSkip(false)
{
}

ZR_LayerTutorial::~ZR_LayerTutorial()
{
    // The binding macro retains what it assigns, which is balanced here. m_pTarget was never
    // retained and is left alone.
    CC_SAFE_RELEASE(m_pMenu);
    CC_SAFE_RELEASE(m_pSkip);
    CC_SAFE_RELEASE(m_pSkipButton);
}

bool ZR_LayerTutorial::stepOffersSkip()
{
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    // Goes from the current track to its current step and on to that step's template; an unknown
    // step offers no skip.
    ZR_TutorialTemplete* step = tutorial->getTempleteByID(tutorial->getCurTypeID(tutorial->getTutorialTpye()));
    return step && step->getIsShow() == 1;
}

ZR_LayerTutorial* ZR_LayerTutorial::create(CCNode* target)
{
    ZR_LayerTutorial* layer = new ZR_LayerTutorial();
    if (layer->init(target))
    {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ZR_LayerTutorial::init(CCNode* target)
{
    if (!CCLayer::init())
        return false;
    m_pTarget = target;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    // Set before the menu enters the stage: it registers at this priority.
    if (m_pMenu)
        m_pMenu->setTouchPriority(kTouchPriority);
    if (stepOffersSkip())
    {
        // Raised only around the second read, so the skip names are never bound from the pointer
        // layout.
        m_bLoadingSkip = true;
        if (CCNode* skip = zr_window::readLayout(kSkipLayout, this))
            addChild(skip);
        m_bLoadingSkip = false;
        if (m_pSkipButton)
            m_pSkipButton->setTouchPriority(kTouchPriority);
        // Shown once placed, when the overlay stands at its target.
        if (m_pSkip)
            m_pSkip->setVisible(false);
    }
    // Placement is left to onResetWnd: the overlay has no parent yet, so a screen point could not
    // be converted correctly here.
    dirty();
    return true;
}

void ZR_LayerTutorial::onResetWnd()
{
    // The step is asked for again because it may have changed since init; the button then stays as
    // it is.
    if (!m_pSkip || !stepOffersSkip())
        return;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // The y axis runs upwards, so the top margin is taken off the height: a window 640 high gives
    // 10, 630.
    const CCPoint corner = ccp(kSkipMargin, win.height - kSkipMargin);
    CCNode* parent = m_pSkip->getParent();
    // Positions are relative to the parent. With an unscaled parent standing at 200, 100 the
    // corner 10, 630 becomes -190, 530.
    m_pSkip->setPosition(parent ? parent->convertToNodeSpace(corner) : corner);
    m_pSkip->setVisible(true);
}

void ZR_LayerTutorial::onSkipClicked(CCObject*, CCControlEvent)
{
    // Taking the overlay away frees it: it stays alive to the end of the call.
    retain();
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    // Only an open tutorial is skipped, but the overlay goes away in either case.
    if (tutorial->getIsOpen())
        tutorial->skipTutorial();
    removeFromParentAndCleanup(true);
    release();
}

bool ZR_LayerTutorial::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The base class gets the first look at a name, and the ones below see only what it did not
    // take.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "menu", CCMenu*, m_pMenu);
    if (m_bLoadingSkip)
    {
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "skip", CCNode*, m_pSkip);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "skipbutton", CCControlButton*, m_pSkipButton);
    }
    return false;
}

SEL_MenuHandler ZR_LayerTutorial::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerTutorial::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (m_bLoadingSkip)
        CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSkipClicked", ZR_LayerTutorial::onSkipClicked);
    return nullptr;
}
