// Process entry of the desktop client.
//
// For now the client starts the engine with a 960x640 design resolution
// (show all) and a trivial scene. Resources are read from the folder the build
// publishes in the build folder: <build>/resources/resources-iphonehd/.
//   --frames N         number of frames to run (default: until the window closes; 3 headless)
//   --headless         no window
//   --screenshot FILE  headless; the last frame is saved as a PNG
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "cocos2d.h"
#include "platform/CCRenderWindow.h"

USING_NS_CC;

namespace {

class HeadlessApp : public CCApplication
{
public:
    explicit HeadlessApp(int frames) : m_frames(frames) {}

    virtual bool applicationDidFinishLaunching()
    {
        CCDirector* director = CCDirector::sharedDirector();
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        director->setOpenGLView(view);
        view->setDesignResolutionSize(960, 640, kResolutionShowAll);
        director->setAnimationInterval(1.0 / 60);

        CCScene* scene = CCScene::create();
        FrameCounter* counter = FrameCounter::create(m_frames);
        scene->addChild(counter);
        director->runWithScene(scene);
        return true;
    }

    virtual void applicationDidEnterBackground() { CCDirector::sharedDirector()->stopAnimation(); }
    virtual void applicationWillEnterForeground() { CCDirector::sharedDirector()->startAnimation(); }

private:
    // Ends the director after the given number of frames.
    class FrameCounter : public CCNode
    {
    public:
        static FrameCounter* create(int frames)
        {
            FrameCounter* counter = new FrameCounter();
            counter->init();
            counter->m_left = frames;
            counter->autorelease();
            return counter;
        }
        virtual void onEnter()
        {
            CCNode::onEnter();
            scheduleUpdate();
        }
        virtual void update(float)
        {
            // A window was asked for but could not open (no display): a short headless run.
            if (m_left == 0 && !ccRendererIsWindowOpen()) {
                CCLog("no window could be opened: running headless for 3 frames");
                m_left = 3;
            }
            if (m_left > 0 && --m_left == 0) {
                unscheduleUpdate();
                CCDirector::sharedDirector()->end();
            }
        }

    private:
        int m_left = 0;
    };

    int m_frames;
};

// The folder of the running executable, with a trailing '/' ("./" when unknown).
std::string executableFolder()
{
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0)
        return "./";
    std::string exe(path, (size_t)n);
    std::string::size_type slash = exe.rfind('/');
    return slash == std::string::npos ? std::string("./") : exe.substr(0, slash + 1);
}

}  // namespace

int main(int argc, char** argv)
{
    // --headless: no window; --screenshot FILE: off-screen, the last frame saved as PNG;
    // otherwise a desktop window that runs until it is closed (or --frames N).
    int frames = 0;
    bool headless = false;
    const char* screenshot = NULL;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
            if (frames < 1) frames = 1;
        } else if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
            headless = true;
        }
    }
    if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        CCLog("no display: running headless");
        headless = true;
    }
    if (headless && frames == 0) frames = 3;

    if (screenshot) ccRendererScreenshotAfterFrames(screenshot, (unsigned int)frames);
    else if (!headless) ccRendererUseWindow(true, "zr");

    HeadlessApp app(frames);
    app.setResourceRootPath(executableFolder() + ZR_RESOURCE_ROOT);
    CCFileUtils::sharedFileUtils()->addSearchPath("resources-iphonehd");
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(960, 640);
    return CCApplication::sharedApplication()->run();
}
