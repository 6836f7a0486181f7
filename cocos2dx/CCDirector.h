#ifndef __CCDIRECTOR_H__
#define __CCDIRECTOR_H__

#include "ccMacros.h"
#include "ccTypes.h"
#include "CCProtocols.h"
#include "cocoa/CCObject.h"
#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

class CCScene;
class CCNode;
class CCArray;
class CCEGLView;
class CCScheduler;
class CCActionManager;
class CCTouchDispatcher;
class CCKeypadDispatcher;
class CCAccelerometer;

typedef enum {
    kCCDirectorProjection2D,
    kCCDirectorProjection3D,
    kCCDirectorProjectionCustom,
    kCCDirectorProjectionDefault = kCCDirectorProjection3D,
} ccDirectorProjection;

/** Runs the scenes and the frame.
 *
 * One frame (mainLoop): drawScene() then the autorelease pool drain.
 * drawScene(): compute dt, scheduler update (unless paused), apply a pending
 * scene change, visit the running scene and the notification node, swap.
 *
 * Driving frames by hand (tests, off-screen rendering): mainLoop(float dt)
 * runs one whole frame with the given delta time instead of the measured
 * one, so nothing reads the wall clock. The plain mainLoop() measures time.
 *
 * Frames without drawing (off-screen runs that keep only some pictures): with
 * setFrameDrawing(false) a frame runs as ever (scheduler, pending scene change,
 * the visit of the scenes with what nodes do while visited, the autorelease
 * pool, window events) but the renderer draws nothing during the visit, nothing
 * is presented and the screen keeps the last drawn picture; render textures
 * drawn outside the visit are drawn. drawNextFrame() draws one frame, the
 * current one when called from the scheduler's update. A screenshot due after
 * a frame (ccRendererScreenshotAfterFrames) has that frame drawn. Drawing is on
 * by default; even then a frame whose screen would draw as the last drawn one
 * (ccRendererFrameDue) is not drawn, and the screen keeps that picture.
 *
 * Headless by default: without an OpenGL view the window size is zero; set a
 * CCEGLView (setOpenGLView) for a frame size and design resolution. */
class CC_DLL CCDirector : public CCObject
{
public:
    CCDirector(void);
    virtual ~CCDirector(void);
    virtual bool init(void);

    static CCDirector* sharedDirector(void);

    inline CCScene* getRunningScene(void) { return m_pRunningScene; }

    inline double getAnimationInterval(void) { return m_dAnimationInterval; }
    virtual void setAnimationInterval(double dValue);

    inline bool isDisplayStats(void) { return m_bDisplayStats; }
    /** Recorded only (there is no statistics overlay). */
    inline void setDisplayStats(bool bDisplayStats) { m_bDisplayStats = bDisplayStats; }
    inline float getSecondsPerFrame() { return m_fSecondsPerFrame; }

    inline CCEGLView* getOpenGLView(void) { return m_pobOpenGLView; }
    void setOpenGLView(CCEGLView* pobOpenGLView);

    inline bool isNextDeltaTimeZero(void) { return m_bNextDeltaTimeZero; }
    void setNextDeltaTimeZero(bool bNextDeltaTimeZero);

    inline bool isPaused(void) { return m_bPaused; }
    inline unsigned int getTotalFrames(void) { return m_uTotalFrames; }

    inline ccDirectorProjection getProjection(void) { return m_eProjection; }
    void setProjection(ccDirectorProjection kProjection);
    void setViewport();

    inline bool isSendCleanupToScene(void) { return m_bSendCleanupToScene; }

    /** A node visited after the running scene each frame (retained; never entered). */
    CCNode* getNotificationNode();
    void setNotificationNode(CCNode* node);

    CCDirectorDelegate* getDelegate() const;
    void setDelegate(CCDirectorDelegate* pDelegate);

    /** In points: the design resolution size once the view has one. */
    CCSize getWinSize(void);
    CCSize getWinSizeInPixels(void);
    CCSize getVisibleSize();
    CCPoint getVisibleOrigin();

    /** View coordinates (origin top-left) to GL coordinates (origin bottom-left) and back. */
    CCPoint convertToGL(const CCPoint& obPoint);
    CCPoint convertToUI(const CCPoint& obPoint);

    float getZEye(void);

    // scene management; every change takes effect in the next drawScene, after its scheduler update
    void runWithScene(CCScene* pScene);
    void pushScene(CCScene* pScene);
    void popScene(void);
    void popToRootScene(void);
    void popToSceneStackLevel(int level);
    void replaceScene(CCScene* pScene);

    /** Ends the director at the next mainLoop: scenes exited and cleaned up, view ended. */
    void end(void);
    void pause(void);
    void resume(void);
    virtual void stopAnimation(void);
    virtual void startAnimation(void);

    void drawScene(void);

    /** Whether frames are drawn (on by default); see the class comment. */
    inline bool isFrameDrawing(void) { return m_bFrameDrawing; }
    void setFrameDrawing(bool bOn);
    /** Draws the next visit of the scenes with frame drawing off: this frame's
        when called from the scheduler's update, otherwise the next frame's. */
    void drawNextFrame(void);
    void purgeCachedData(void);
    void setDefaultValues(void);
    void setGLDefaultValues(void);
    void setAlphaBlending(bool bOn);
    void setDepthTest(bool bOn);

    /** Seconds until a frame has something to do, for a main loop that sleeps
        meanwhile: 0 when the next frame has (a scene change or the end pending, a
        frame asked to be drawn, a callback due now); otherwise the scheduler's
        next due time (FLT_MAX: nothing until an input event or a wake, as while
        paused or with the animation stopped). The delta time of the frame after a
        sleep is the real time since the last frame. */
    float getTimeToNextDue(void);

    /** One frame with the measured delta time. */
    virtual void mainLoop(void);
    /** One frame with the given delta time (no wall clock): for tests and off-screen runs. */
    virtual void mainLoop(float dt);

    void setContentScaleFactor(float scaleFactor);
    inline float getContentScaleFactor(void) { return m_fContentScaleFactor; }

    virtual CCScheduler* getScheduler();
    virtual void setScheduler(CCScheduler* pScheduler);
    virtual CCActionManager* getActionManager();
    virtual void setActionManager(CCActionManager* pActionManager);
    virtual CCTouchDispatcher* getTouchDispatcher();
    virtual void setTouchDispatcher(CCTouchDispatcher* pTouchDispatcher);
    virtual CCKeypadDispatcher* getKeypadDispatcher();
    virtual void setKeypadDispatcher(CCKeypadDispatcher* pKeypadDispatcher);
    virtual CCAccelerometer* getAccelerometer();
    virtual void setAccelerometer(CCAccelerometer* pAccelerometer);

    /** The dt of the current frame (0 after setNextDeltaTimeZero or resume). */
    float getDeltaTime();

    /** The touch-move switch (on after init): while off, scroll views do not
        scroll and menus fire only an item released where the touch began. */
    virtual bool getEnableTouchMove();
    virtual void setEnableTouchMove(bool enable);

protected:
    void purgeDirector();
    void setNextScene(void);
    void calculateDeltaTime();
    void showStats();
    void calculateMPF();

protected:
    CCScheduler* m_pScheduler;
    CCActionManager* m_pActionManager;
    CCTouchDispatcher* m_pTouchDispatcher;
    CCKeypadDispatcher* m_pKeypadDispatcher;
    CCAccelerometer* m_pAccelerometer;

    CCEGLView* m_pobOpenGLView;
    // written by the view when its design resolution changes
    CCSize m_obWinSizeInPoints;

    double m_dAnimationInterval;
    double m_dOldAnimationInterval;

    bool m_bLandscape;
    bool m_bDisplayStats;
    float m_fAccumDt;
    float m_fFrameRate;
    float m_fSecondsPerFrame;

    bool m_bPaused;
    bool m_bInvalid;
    bool m_bPurgeDirecotorInNextLoop;

    unsigned int m_uTotalFrames;
    unsigned int m_uFrames;

    CCScene* m_pRunningScene;
    CCScene* m_pNextScene;
    bool m_bSendCleanupToScene;
    CCArray* m_pobScenesStack;

    double m_dLastUpdate;      // seconds on a monotonic clock
    float m_fDeltaTime;
    bool m_bNextDeltaTimeZero;
    bool m_bHasFixedDeltaTime;
    float m_fFixedDeltaTime;

    bool m_bEnableTouchMove;

    bool m_bFrameDrawing;
    bool m_bDrawNextFrame;

    ccDirectorProjection m_eProjection;
    float m_fContentScaleFactor;

    CCNode* m_pNotificationNode;
    CCDirectorDelegate* m_pProjectionDelegate;

    friend class CCEGLViewProtocol;
};

NS_CC_END

#endif // __CCDIRECTOR_H__
