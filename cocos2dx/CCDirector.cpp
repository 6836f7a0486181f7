/*
 * Runs the game's frame loop and owns what it needs: the scene stack, the scheduler, the action
 * manager, the input dispatchers and the window geometry. Each live pass of mainLoop() measures
 * the elapsed time, ticks the scheduler, applies a waiting scene change, visits the scene and
 * drains the autorelease pool. Scene calls only edit the stack and set m_pNextScene;
 * setNextScene() makes the switch inside the next frame. Shutdown is deferred the same way: end()
 * sets a flag, and the following mainLoop() call purges the director instead of drawing.
 */
#include "CCDirector.h"

#include <cfloat>
#include <chrono>

#include "CCScheduler.h"
#include "actions/CCActionManager.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCAutoreleasePool.h"
#include "keypad_dispatcher/CCKeypadDispatcher.h"
#include "kazmath/GL/matrix.h"
#include "label_nodes/CCLabelBMFont.h"
#include "label_nodes/CCLabelTTF.h"
#include "platform/CCRenderWindow.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "layers_scenes_transitions_nodes/CCTransition.h"
#include "platform/CCAccelerometer.h"
#include "platform/CCApplication.h"
#include "platform/CCEGLView.h"
#include "platform/CCFileUtils.h"
#include "support/CCNotificationCenter.h"
#include "support/user_default/CCUserDefault.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

NS_CC_BEGIN

static CCDirector* s_SharedDirector = NULL;

// Uses the steady clock, so a change of the system's wall time cannot make a frame delta jump. The
// epoch is arbitrary; only differences between two readings mean anything.
static double monotonicSeconds()
{
    using namespace std::chrono;
    return duration_cast<duration<double> >(steady_clock::now().time_since_epoch()).count();
}

CCDirector* CCDirector::sharedDirector(void)
{
    if (!s_SharedDirector) {
        // The static is set before init() runs, so a sharedDirector() call made during init() gets
        // this instance and does not start a second one.
        s_SharedDirector = new CCDirector();
        s_SharedDirector->init();
    }
    return s_SharedDirector;
}

// Creates nothing; init() must follow before the object is usable. m_bInvalid starts false and
// init() leaves it alone, so mainLoop() already runs frames before any scene is set, which is why
// drawScene() checks m_pRunningScene for null.
CCDirector::CCDirector(void)
    : m_pScheduler(NULL)
    , m_pActionManager(NULL)
    , m_pTouchDispatcher(NULL)
    , m_pKeypadDispatcher(NULL)
    , m_pAccelerometer(NULL)
    , m_pobOpenGLView(NULL)
    , m_obWinSizeInPoints(CCSizeZero)
    , m_dAnimationInterval(1.0 / 60)
    , m_dOldAnimationInterval(1.0 / 60)
    , m_bLandscape(false)
    , m_bDisplayStats(false)
    , m_fAccumDt(0.0f)
    , m_fFrameRate(0.0f)
    , m_fSecondsPerFrame(0.0f)
    , m_bPaused(false)
    , m_bInvalid(false)
    , m_bPurgeDirecotorInNextLoop(false)
    , m_uTotalFrames(0)
    , m_uFrames(0)
    , m_pRunningScene(NULL)
    , m_pNextScene(NULL)
    , m_bSendCleanupToScene(false)
    , m_pobScenesStack(NULL)
    , m_dLastUpdate(0.0)
    , m_fDeltaTime(0.0f)
    , m_bNextDeltaTimeZero(false)
    , m_bHasFixedDeltaTime(false)
    , m_fFixedDeltaTime(0.0f)
    , m_bEnableTouchMove(true)
    , m_bFrameDrawing(true)
    , m_bDrawNextFrame(false)
    , m_eProjection(kCCDirectorProjectionDefault)
    , m_fContentScaleFactor(1.0f)
    , m_pNotificationNode(NULL)
    , m_pProjectionDelegate(NULL)
{
}

bool CCDirector::init(void)
{
    setDefaultValues();
    m_bEnableTouchMove = true;
    m_bFrameDrawing = true;
    m_bDrawNextFrame = false;

    m_pRunningScene = NULL;
    m_pNextScene = NULL;
    m_pNotificationNode = NULL;
    m_pobScenesStack = new CCArray();
    m_pobScenesStack->init();

    m_pProjectionDelegate = NULL;
    m_fAccumDt = 0.0f;
    m_fFrameRate = 0.0f;
    m_uTotalFrames = m_uFrames = 0;
    m_dLastUpdate = monotonicSeconds();
    m_bPaused = false;
    m_bPurgeDirecotorInNextLoop = false;
    m_obWinSizeInPoints = CCSizeZero;
    m_pobOpenGLView = NULL;
    m_fContentScaleFactor = 1.0f;

    m_pScheduler = new CCScheduler();
    m_pActionManager = new CCActionManager();
    // This is what steps the actions: the action manager has no call of its own in drawScene() and
    // lives off the scheduler's update. A manager passed to setActionManager() later is not
    // scheduled by that setter.
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kCCPrioritySystem, false);

    m_pTouchDispatcher = new CCTouchDispatcher();
    m_pTouchDispatcher->init();

    m_pKeypadDispatcher = new CCKeypadDispatcher();

    m_pAccelerometer = new CCAccelerometer();

    // Balanced by the pop in the destructor. In between, mainLoop() pops once after each frame to
    // release that frame's autoreleased objects.
    CCPoolManager::sharedPoolManager()->push();
    return true;
}

CCDirector::~CCDirector(void)
{
    CC_SAFE_RELEASE(m_pRunningScene);
    CC_SAFE_RELEASE(m_pNotificationNode);
    CC_SAFE_RELEASE(m_pobScenesStack);
    CC_SAFE_RELEASE(m_pScheduler);
    CC_SAFE_RELEASE(m_pActionManager);
    CC_SAFE_RELEASE(m_pTouchDispatcher);
    CC_SAFE_RELEASE(m_pKeypadDispatcher);
    CC_SAFE_DELETE(m_pAccelerometer);

    CCPoolManager::sharedPoolManager()->pop();

    // Clearing the static lets the next sharedDirector() call build a fresh director instead of
    // returning a dead pointer.
    if (s_SharedDirector == this) s_SharedDirector = NULL;
}

void CCDirector::setDefaultValues(void)
{
    m_dOldAnimationInterval = m_dAnimationInterval = 1.0 / 60;
    m_bDisplayStats = false;
    m_eProjection = kCCDirectorProjectionDefault;
}

void CCDirector::setGLDefaultValues(void)
{
    // renderer: blending, depth test and the projection are set up here
    setAlphaBlending(true);
    setDepthTest(false);
    // Depends on m_obWinSizeInPoints, so the window size has to be stored before this method is
    // called, as setOpenGLView() does.
    setProjection(m_eProjection);
}

// ---- the frame -----------------------------------------------------------

void CCDirector::calculateDeltaTime(void)
{
    const double now = monotonicSeconds();
    // A requested zero delta wins even over the fixed step of mainLoop(float). The fixed step is
    // dropped below in either case, so it lasts for one frame only.
    if (m_bNextDeltaTimeZero) {
        m_fDeltaTime = 0;
        m_bNextDeltaTimeZero = false;
    } else if (m_bHasFixedDeltaTime) {
        m_fDeltaTime = m_fFixedDeltaTime;
    } else {
        m_fDeltaTime = (float)(now - m_dLastUpdate);
    }
    // Written as a negated comparison because every comparison with NaN is false: NaN > 0 fails,
    // the negation holds, and the delta becomes 0.
    if (!(m_fDeltaTime > 0)) m_fDeltaTime = 0;  // never negative (nor NaN)
    m_bHasFixedDeltaTime = false;
    m_dLastUpdate = now;
}

float CCDirector::getDeltaTime()
{
    return m_fDeltaTime;
}

// The order matters. The scheduler runs first, so a replaceScene() called from an update is
// applied and visited in this same frame. While paused the tick is skipped, but scene changes and
// visiting go on. The scene is visited even when nothing will be drawn; the draw flag only tells
// the renderer and decides whether buffers are swapped.
void CCDirector::drawScene(void)
{
    calculateDeltaTime();

    // tick before clearing
    if (!m_bPaused) m_pScheduler->update(m_fDeltaTime);

    // a scene change requested since the last frame takes effect now
    if (m_pNextScene) setNextScene();

    // a still screen is neither drawn nor presented
    const bool draw = ccRendererFrameDue(m_bFrameDrawing, m_bDrawNextFrame);
    // Cleared before the visit, so drawNextFrame() called from an update counts for this frame,
    // while a call made during the visit is kept for the following one.
    m_bDrawNextFrame = false;
    ccRendererBeginFrame(draw);

    kmGLPushMatrix();

    if (m_pRunningScene) m_pRunningScene->visit();
    if (m_pNotificationNode) m_pNotificationNode->visit();
    if (m_bDisplayStats) showStats();

    kmGLPopMatrix();

    m_uTotalFrames++;

    ccRendererEndFrame(draw);
    if (draw && m_pobOpenGLView) m_pobOpenGLView->swapBuffers();

    if (m_bDisplayStats) calculateMPF();
}

void CCDirector::setFrameDrawing(bool bOn)
{
    m_bFrameDrawing = bOn;
}

void CCDirector::drawNextFrame(void)
{
    m_bDrawNextFrame = true;
}

void CCDirector::mainLoop(void)
{
    if (m_bPurgeDirecotorInNextLoop) {
        // Reset before the purge, since purgeDirector() ends by releasing this object and no
        // member may be touched after it returns.
        m_bPurgeDirecotorInNextLoop = false;
        purgeDirector();
    } else if (!m_bInvalid) {
        drawScene();
        CCPoolManager::sharedPoolManager()->pop();
    }
}

void CCDirector::mainLoop(float dt)
{
    if (m_bPurgeDirecotorInNextLoop) {
        // the director deletes itself here
        m_bPurgeDirecotorInNextLoop = false;
        purgeDirector();
    } else if (!m_bInvalid) {
        m_bHasFixedDeltaTime = true;
        m_fFixedDeltaTime = dt;
        drawScene();
        CCPoolManager::sharedPoolManager()->pop();
    }
}

// Tells how long the caller may wait before running another frame. Pending work gives 0 and is
// tested first, so a shutdown, a scene change or a wanted redraw is still served while paused or
// stopped. Without such work, those two states give FLT_MAX, as no timer will fire.
float CCDirector::getTimeToNextDue(void)
{
    if (m_bPurgeDirecotorInNextLoop || m_pNextScene || m_bDrawNextFrame || ccRendererFrameWanted()) return 0;
    if (m_bInvalid || m_bPaused) return FLT_MAX;
    return m_pScheduler->getTimeToNextDue();
}

void CCDirector::setNextDeltaTimeZero(bool bNextDeltaTimeZero)
{
    m_bNextDeltaTimeZero = bNextDeltaTimeZero;
}

void CCDirector::showStats(void)
{
    // no statistics overlay
}

void CCDirector::calculateMPF(void)
{
    m_uFrames++;
    m_fAccumDt += m_fDeltaTime;
    m_fSecondsPerFrame = m_fDeltaTime;
    // Averages the rate over windows of just over half a second. With frames of 0.125 s, four add
    // up to exactly 0.5 and do not pass; the fifth makes 0.625, giving 5 / 0.625 = 8 frames per
    // second, and the count starts again.
    if (m_fAccumDt > 0.5f) {
        m_fFrameRate = m_uFrames / m_fAccumDt;
        m_uFrames = 0;
        m_fAccumDt = 0;
    }
}

// ---- view and geometry ---------------------------------------------------

void CCDirector::setOpenGLView(CCEGLView* pobOpenGLView)
{
    CCAssert(pobOpenGLView, "opengl view should not be null");
    // Passing the current view again returns here, so its design size is not read again and the
    // projection is not rebuilt by this call.
    if (pobOpenGLView == NULL || m_pobOpenGLView == pobOpenGLView) return;

    m_pobOpenGLView = pobOpenGLView;
    m_obWinSizeInPoints = m_pobOpenGLView->getDesignResolutionSize();
    setGLDefaultValues();
    m_pobOpenGLView->setTouchDelegate(m_pTouchDispatcher);
    m_pTouchDispatcher->setDispatchEvents(true);
}

void CCDirector::setViewport()
{
    if (m_pobOpenGLView) m_pobOpenGLView->setViewPortInPoints(0, 0, m_obWinSizeInPoints.width, m_obWinSizeInPoints.height);
}

// Rebuilds the projection from the window size in points and leaves the modelview matrix current
// and reset to identity, so any modelview transform set earlier is lost. The projection stays
// identity for a custom mode without a delegate, and for 3D with zero height, where the aspect
// ratio would divide by zero.
void CCDirector::setProjection(ccDirectorProjection kProjection)
{
    setViewport();

    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLLoadIdentity();
    if (kProjection == kCCDirectorProjection2D) {
        kmMat4 orthoMatrix;
        kmMat4OrthographicProjection(&orthoMatrix, 0, m_obWinSizeInPoints.width, 0, m_obWinSizeInPoints.height, -1024, 1024);
        kmGLMultMatrix(&orthoMatrix);
    } else if (kProjection == kCCDirectorProjection3D && m_obWinSizeInPoints.height > 0) {
        // For a height of 480, zeye is about 415. A 60 degree view then spans 2 * 415 * tan(30),
        // about 479 points, at that distance, so the plane z = 0 practically fills the window at
        // one unit per point. The far plane lies at twice that distance, about 830.
        const float zeye = getZEye();
        kmMat4 perspective;
        kmMat4PerspectiveProjection(&perspective, 60, m_obWinSizeInPoints.width / m_obWinSizeInPoints.height, 0.1f, zeye * 2);
        kmGLMultMatrix(&perspective);
        // look at the centre of the window from zeye in front of it
        kmGLTranslatef(-m_obWinSizeInPoints.width / 2, -m_obWinSizeInPoints.height / 2, -zeye);
    } else if (kProjection == kCCDirectorProjectionCustom) {
        if (m_pProjectionDelegate) m_pProjectionDelegate->updateProjection();
    }
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();

    m_eProjection = kProjection;
}

float CCDirector::getZEye(void)
{
    return (m_obWinSizeInPoints.height / 1.1566f);
}

void CCDirector::setAlphaBlending(bool bOn)
{
    CC_UNUSED_PARAM(bOn);  // renderer: GL blending
}

void CCDirector::setDepthTest(bool bOn)
{
    CC_UNUSED_PARAM(bOn);  // renderer: GL depth test
}

CCSize CCDirector::getWinSize(void)
{
    return m_obWinSizeInPoints;
}

CCSize CCDirector::getWinSizeInPixels()
{
    // A 320x480 window with a scale factor of 2 gives 640x960. Setting the factor changes only
    // this result here; the window size in points and the projection stay as they are.
    return CCSizeMake(m_obWinSizeInPoints.width * m_fContentScaleFactor, m_obWinSizeInPoints.height * m_fContentScaleFactor);
}

CCSize CCDirector::getVisibleSize()
{
    if (m_pobOpenGLView) return m_pobOpenGLView->getVisibleSize();
    return CCSizeZero;
}

CCPoint CCDirector::getVisibleOrigin()
{
    if (m_pobOpenGLView) return m_pobOpenGLView->getVisibleOrigin();
    return CCPointZero;
}

CCPoint CCDirector::convertToGL(const CCPoint& uiPoint)
{
    // Flips the y axis between a top-left and a bottom-left origin: with a height of 480, y = 100
    // becomes 380. convertToUI() is the same flip, so applying both returns the starting point.
    return CCPointMake(uiPoint.x, m_obWinSizeInPoints.height - uiPoint.y);
}

CCPoint CCDirector::convertToUI(const CCPoint& glPoint)
{
    return CCPointMake(glPoint.x, m_obWinSizeInPoints.height - glPoint.y);
}

void CCDirector::setContentScaleFactor(float scaleFactor)
{
    if (scaleFactor != m_fContentScaleFactor) m_fContentScaleFactor = scaleFactor;
}

CCNode* CCDirector::getNotificationNode()
{
    return m_pNotificationNode;
}

void CCDirector::setNotificationNode(CCNode* node)
{
    // Retaining before releasing keeps the node alive when the one passed in is already the
    // current one. Null removes the node.
    CC_SAFE_RETAIN(node);
    CC_SAFE_RELEASE(m_pNotificationNode);
    m_pNotificationNode = node;
}

CCDirectorDelegate* CCDirector::getDelegate() const
{
    return m_pProjectionDelegate;
}

void CCDirector::setDelegate(CCDirectorDelegate* pDelegate)
{
    // Held as a plain pointer without a retain, so the delegate must outlive its use here or be
    // reset to null first.
    m_pProjectionDelegate = pDelegate;
}

// ---- scenes --------------------------------------------------------------

void CCDirector::runWithScene(CCScene* pScene)
{
    CCAssert(pScene != NULL, "This command can only be used to start the CCDirector. There is already a scene present.");
    CCAssert(m_pRunningScene == NULL, "m_pRunningScene should be null");
    if (pScene == NULL) return;
    pushScene(pScene);
    startAnimation();
}

// Swaps the top of the stack, leaving its depth unchanged. The outgoing scene loses the stack's
// reference but survives until the switch, because m_pRunningScene holds its own.
void CCDirector::replaceScene(CCScene* pScene)
{
    CCAssert(m_pRunningScene, "Use runWithScene: instead to start the director");
    CCAssert(pScene != NULL, "the scene should not be null");
    if (pScene == NULL) return;

    unsigned int index = m_pobScenesStack->count();
    m_bSendCleanupToScene = true;
    if (index == 0)
        m_pobScenesStack->addObject(pScene);
    else
        m_pobScenesStack->replaceObjectAtIndex(index - 1, pScene);
    // Not retained: the stack's reference keeps the waiting scene alive until setNextScene() takes
    // one.
    m_pNextScene = pScene;
}

void CCDirector::pushScene(CCScene* pScene)
{
    CCAssert(pScene, "the scene should not null");
    if (pScene == NULL) return;
    // The covered scene stays on the stack and may come back, so it is exited but not cleaned up;
    // cleanup would strip its actions and timers.
    m_bSendCleanupToScene = false;
    m_pobScenesStack->addObject(pScene);
    m_pNextScene = pScene;
}

void CCDirector::popScene(void)
{
    CCAssert(m_pRunningScene != NULL, "running scene should not null");
    if (m_pobScenesStack->count() == 0) return;

    m_pobScenesStack->removeLastObject();
    unsigned int c = m_pobScenesStack->count();
    if (c == 0) {
        // Popping the last scene shuts the director down. The scene stays in m_pRunningScene until
        // the purge in the next mainLoop() call.
        end();
    } else {
        m_bSendCleanupToScene = true;
        m_pNextScene = static_cast<CCScene*>(m_pobScenesStack->objectAtIndex(c - 1));
    }
}

void CCDirector::popToRootScene(void)
{
    popToSceneStackLevel(1);
}

// Removes scenes from the top until the given number remain: with four on the stack, level 1 drops
// three and returns to the root. Level 0 ends the director, and a level at or above the current
// depth does nothing.
void CCDirector::popToSceneStackLevel(int level)
{
    CCAssert(m_pRunningScene != NULL, "A running Scene is needed");
    int c = (int)m_pobScenesStack->count();

    if (level == 0) {
        end();
        return;
    }
    if (level >= c) return;

    while (c > level) {
        CCScene* current = static_cast<CCScene*>(m_pobScenesStack->lastObject());
        if (current->isRunning()) {
            current->onExitTransitionDidStart();
            current->onExit();
        }
        // Comes before the removal, which may drop the last reference to a scene that is not the
        // running one.
        current->cleanup();
        m_pobScenesStack->removeLastObject();
        c--;
    }

    m_pNextScene = static_cast<CCScene*>(m_pobScenesStack->lastObject());
    // The removed scenes were cleaned up in the loop above, so setNextScene() must not do it
    // again.
    m_bSendCleanupToScene = false;
}

// Makes the waiting scene the running one and passes ownership along: the retain taken here is
// released when that scene is replaced in turn. If a scene is pushed and popped within one frame,
// the next scene equals the running one; it is then neither exited nor entered again, and the
// retain and release cancel out.
void CCDirector::setNextScene(void)
{
    bool runningIsTransition = dynamic_cast<CCTransitionScene*>(m_pRunningScene) != NULL;
    bool newIsTransition = dynamic_cast<CCTransitionScene*>(m_pNextScene) != NULL;

    // keep the new scene alive while the old one goes
    CCScene* next = m_pNextScene;
    next->retain();
    m_pNextScene = NULL;

    // With an incoming transition the old scene is left running, because the transition still
    // shows it and handles its exit itself.
    if (!newIsTransition && m_pRunningScene && m_pRunningScene != next) {
        // a scene already exited (popToSceneStackLevel) is not exited twice
        if (m_pRunningScene->isRunning()) {
            m_pRunningScene->onExitTransitionDidStart();
            m_pRunningScene->onExit();
        }
        // the root node (scene) gets the cleanup message too
        if (m_bSendCleanupToScene) m_pRunningScene->cleanup();
    }

    if (m_pRunningScene) m_pRunningScene->release();
    m_pRunningScene = next;

    // After a transition the incoming scene has already been entered by it, so the enter calls are
    // skipped here.
    if (!runningIsTransition && !m_pRunningScene->isRunning()) {
        m_pRunningScene->onEnter();
        m_pRunningScene->onEnterTransitionDidFinish();
    }
}

// ---- running state -------------------------------------------------------

void CCDirector::end()
{
    // Only sets a flag, so scene code can call this from its own callbacks without being destroyed
    // beneath them.
    m_bPurgeDirecotorInNextLoop = true;
}

// Callbacks and touch delegates go first, so none can fire into a scene being torn down.
// m_pNextScene is merely cleared because it was never retained. The release at the end may delete
// this object and has to remain the last statement.
void CCDirector::purgeDirector()
{
    m_pScheduler->unscheduleAll();
    m_pTouchDispatcher->removeAllDelegates();

    if (m_pRunningScene) {
        m_pRunningScene->onExitTransitionDidStart();
        m_pRunningScene->onExit();
        m_pRunningScene->cleanup();
        m_pRunningScene->release();
    }
    m_pRunningScene = NULL;
    m_pNextScene = NULL;

    // the stack is emptied but kept: runWithScene may follow end()
    m_pobScenesStack->removeAllObjects();

    stopAnimation();

    // renderer: its shared caches are purged here
    CCLabelBMFont::purgeCachedData();
    CCFileUtils::purgeFileUtils();
    CCUserDefault::purgeSharedUserDefault();
    CCNotificationCenter::purgeNotificationCenter();
    kmGLFreeAll();

    // ending the view stops the application's main loop
    CCEGLView* view = m_pobOpenGLView ? m_pobOpenGLView : CCEGLView::sharedOpenGLView();
    view->end();
    m_pobOpenGLView = NULL;

    release();
}

void CCDirector::purgeCachedData(void)
{
    // renderer: its caches (textures, fonts) are purged here
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    ccPurgeLabelTextures();
    // Labels keep the configurations they show; the cache lets go of its own.
    CCLabelBMFont::purgeCachedData();
}

void CCDirector::pause(void)
{
    // A second pause() must not get past this point, or the slow interval would overwrite the
    // saved one and resume() could not restore the real rate.
    if (m_bPaused) return;
    m_dOldAnimationInterval = m_dAnimationInterval;
    // when paused, don't consume CPU
    setAnimationInterval(1 / 4.0);
    m_bPaused = true;
}

void CCDirector::resume(void)
{
    if (!m_bPaused) return;
    // Brings back the interval saved by pause(), discarding any set in the meantime.
    setAnimationInterval(m_dOldAnimationInterval);
    m_dLastUpdate = monotonicSeconds();
    m_bPaused = false;
    m_fDeltaTime = 0;
    // Makes the first frame after the pause advance by zero, even when mainLoop(float) supplies a
    // step.
    m_bNextDeltaTimeZero = true;
}

void CCDirector::stopAnimation(void)
{
    m_bInvalid = true;
}

void CCDirector::startAnimation(void)
{
    // Restarts the measurement, so the time spent stopped does not reach the scheduler as one huge
    // delta.
    m_dLastUpdate = monotonicSeconds();
    m_bInvalid = false;
    CCApplication* app = CCApplication::sharedApplication();
    if (app) app->setAnimationInterval(m_dAnimationInterval);
}

void CCDirector::setAnimationInterval(double dValue)
{
    m_dAnimationInterval = dValue;
    // A running loop is restarted to hand the new interval to the application, which also resets
    // the time measurement. A stopped one just stores the value, and the next startAnimation()
    // passes it on.
    if (!m_bInvalid) {
        stopAnimation();
        startAnimation();
    }
}

// ---- owned services ------------------------------------------------------

CCScheduler* CCDirector::getScheduler()
{
    return m_pScheduler;
}

void CCDirector::setScheduler(CCScheduler* pScheduler)
{
    if (m_pScheduler != pScheduler) {
        CC_SAFE_RETAIN(pScheduler);
        CC_SAFE_RELEASE(m_pScheduler);
        m_pScheduler = pScheduler;
    }
}

CCActionManager* CCDirector::getActionManager()
{
    return m_pActionManager;
}

void CCDirector::setActionManager(CCActionManager* pActionManager)
{
    if (m_pActionManager != pActionManager) {
        CC_SAFE_RETAIN(pActionManager);
        CC_SAFE_RELEASE(m_pActionManager);
        m_pActionManager = pActionManager;
    }
}

CCTouchDispatcher* CCDirector::getTouchDispatcher()
{
    return m_pTouchDispatcher;
}

void CCDirector::setTouchDispatcher(CCTouchDispatcher* pTouchDispatcher)
{
    if (m_pTouchDispatcher != pTouchDispatcher) {
        CC_SAFE_RETAIN(pTouchDispatcher);
        CC_SAFE_RELEASE(m_pTouchDispatcher);
        m_pTouchDispatcher = pTouchDispatcher;
    }
}

CCKeypadDispatcher* CCDirector::getKeypadDispatcher()
{
    return m_pKeypadDispatcher;
}

void CCDirector::setKeypadDispatcher(CCKeypadDispatcher* pKeypadDispatcher)
{
    CC_SAFE_RETAIN(pKeypadDispatcher);
    CC_SAFE_RELEASE(m_pKeypadDispatcher);
    m_pKeypadDispatcher = pKeypadDispatcher;
}

CCAccelerometer* CCDirector::getAccelerometer()
{
    return m_pAccelerometer;
}

void CCDirector::setAccelerometer(CCAccelerometer* pAccelerometer)
{
    // The accelerometer is not reference counted: the director takes ownership and deletes it, so
    // it must come from new. The check keeps it from deleting the very object being set.
    if (m_pAccelerometer != pAccelerometer) {
        CC_SAFE_DELETE(m_pAccelerometer);
        m_pAccelerometer = pAccelerometer;
    }
}

bool CCDirector::getEnableTouchMove()
{
    return m_bEnableTouchMove;
}

void CCDirector::setEnableTouchMove(bool enable)
{
    m_bEnableTouchMove = enable;
}

NS_CC_END
