#ifndef __APP_DELEGATE_H__
#define __APP_DELEGATE_H__

#include "platform/CCApplication.h"

// The engine-side application: director and screen set-up, the first scene,
// the pause and resume around the background, and the hand-over from the
// intro video to the login root scene. The process has exactly one.
class AppDelegate : private cocos2d::CCApplication
{
public:
    // One row of the screen table: what a frame size is drawn as.
    struct ScreenSetup
    {
        float designWidth, designHeight;
        float resourceWidth, resourceHeight;
        // Resource height over design height.
        float contentScale;
    };

    AppDelegate();
    virtual ~AppDelegate();

    virtual bool applicationDidFinishLaunching();
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();

    // Replaces the running scene by the login root scene and starts its music.
    void goGame();
    void setTimeStamp(long stamp) { m_lTimeStamp = stamp; }
    long getTimeStamp() { return m_lTimeStamp; }

    // The one instance, or null before it is made.
    static AppDelegate* sharedDelegate();

    static ScreenSetup screenSetupForFrame(float frameWidth, float frameHeight);
    // Design resolution, content scale and search paths for the view's frame.
    static void setupScreen();

    using cocos2d::CCApplication::run;
    using cocos2d::CCApplication::setResourceRootPath;

private:
    long m_lTimeStamp;
    static AppDelegate* s_pDelegate;
};

#endif
