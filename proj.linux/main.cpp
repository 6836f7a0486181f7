// Process entry of the desktop client: the application shell and the engine's
// application delegate. Resources are read from the folder the build
// publishes in the build folder: <build>/resources/resources-iphonehd/.
//   --frames N          number of frames to run (default: until the window closes; 3 headless)
//   --headless          no window
//   --screenshot FILE   headless; the last frame is saved as a PNG
//   --video-seconds S   length of the intro video stand-in (default 1)
//   --walk DIR          headless; walks the road from the start scene to the main hub by
//                       simulated taps, one PNG per scene in DIR; exit status 1 when it stops
//   --walk-road NAME    the road the walk takes (default "player"; walk/WalkRoads.cpp lists them)
//   --walk-device-time  prints the device time a walk of the road runs at (the road's own, else
//                       ZR_DEVICE_TIME, else the walks' fixed time) and exits; a walk starts the
//                       device clock there
//   --walk-step-frames N  frames a step of the walk may wait for its scene (default 1800)
//   --walk-passes N     walks the road from its first login N times in one process (back to the
//                       first login between passes) and prints the time, frames and resident
//                       memory at the hub and after each pass
//   --walk-frame-times N  every frame of the walk drawn at 60 fps, each settled screen that waits
//                       for a tap held N frames, and a line per step with its frame times
//   --walk-stay         the walk is shown in the window, and the client stays at the road's end
//                       until its window is closed
//   --walk-tap-all LIST  on every pictured screen of the walk every other button is tapped once
//                       first and must do something; LIST names those left idle or skipped
//                       (walk/WalkTapAll.h)
//   --battle FILE       headless; replays the fight record in FILE (hex text) at a fixed 1/60 s
//                       to its result window; pictures and the applied actions in --battle-out
//   --battle-out DIR    folder of the battle's pictures (default "."); --battle-every N frames
//                       between pictures (default 30); --battle-kind K the fight kind (default 1)
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <chrono>
#include <thread>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "platform/CCCommon.h"
#include "platform/CCEGLView.h"
#include "platform/CCRenderWindow.h"

#include "AlertView.h"
#include "DeviceClock.h"
#include "BattleRun.h"
#include "RoadWalk.h"
#include "ScreenNames.h"
#include "VideoPlayerView.h"
#include "Game/Startup/AppController.h"
#include "Game/Startup/AppDelegate.h"

USING_NS_CC;

namespace {

// The frame size of the desktop window (a portrait phone screen).
const float kFrameWidth = 640;
const float kFrameHeight = 960;

// Ends the director after the given number of frames, whatever scene runs.
class FrameLimit : public CCObject
{
public:
    FrameLimit(int frames, bool windowWanted) : m_left(frames), m_windowWanted(windowWanted) {}
    void install()
    {
        CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(FrameLimit::tick), this, 0,
                                                                       false);
    }
    void tick(float)
    {
        if (m_left == 0) {
            // A window was asked for but could not open (no display): a short headless run.
            if (m_windowWanted && !ccRendererIsWindowOpen()) {
                CCLog("no window could be opened: running headless for 3 frames");
                m_left = 3;
            } else {
                // no limit: nothing to count
                CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(FrameLimit::tick), this);
                return;
            }
        }
        if (m_left > 0 && --m_left == 0) {
            CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(FrameLimit::tick), this);
            CCDirector::sharedDirector()->end();
        }
    }

private:
    int m_left;
    bool m_windowWanted;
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
    const char* walk = NULL;
    int walkStepFrames = RoadWalk::kDefaultStepFrames;
    const char* walkRoad = NULL;
    int walkPasses = 0;
    bool walkStay = false;
    bool printDeviceTime = false;
    int walkFrameTimes = 0;
    const char* walkTapAll = NULL;
    const char* battle = NULL;
    const char* battleOut = ".";
    int battleEvery = 30;
    int battleKind = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
            if (frames < 1) frames = 1;
        } else if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
            headless = true;
        } else if (std::strcmp(argv[i], "--walk") == 0 && i + 1 < argc) {
            walk = argv[++i];
            headless = true;
        } else if (std::strcmp(argv[i], "--walk-stay") == 0) {
            walkStay = true;
        } else if (std::strcmp(argv[i], "--walk-road") == 0 && i + 1 < argc) {
            walkRoad = argv[++i];
        } else if (std::strcmp(argv[i], "--walk-device-time") == 0) {
            printDeviceTime = true;
        } else if (std::strcmp(argv[i], "--walk-step-frames") == 0 && i + 1 < argc) {
            walkStepFrames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--walk-passes") == 0 && i + 1 < argc) {
            walkPasses = std::atoi(argv[++i]);
            if (walkPasses < 1) walkPasses = 1;
        } else if (std::strcmp(argv[i], "--walk-frame-times") == 0 && i + 1 < argc) {
            walkFrameTimes = std::atoi(argv[++i]);
            if (walkFrameTimes < 1) walkFrameTimes = 1;
        } else if (std::strcmp(argv[i], "--walk-tap-all") == 0 && i + 1 < argc) {
            walkTapAll = argv[++i];
        } else if (std::strcmp(argv[i], "--battle") == 0 && i + 1 < argc) {
            battle = argv[++i];
            headless = true;
        } else if (std::strcmp(argv[i], "--battle-out") == 0 && i + 1 < argc) {
            battleOut = argv[++i];
        } else if (std::strcmp(argv[i], "--battle-every") == 0 && i + 1 < argc) {
            battleEvery = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--battle-kind") == 0 && i + 1 < argc) {
            battleKind = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--video-seconds") == 0 && i + 1 < argc) {
            VideoPlayerView::setPlaybackSeconds((float)std::atof(argv[++i]));
        }
    }
    // --walk-stay: the walk is shown in the window and the client stays at the road's end.
    if (walk && walkStay) headless = false;
    const walk::RoadDefinition* road = walkRoad ? walk::roadNamed(walkRoad) : &walk::roads().front();
    if ((walk || printDeviceTime) && !road) {
        std::string names;
        for (const walk::RoadDefinition& r : walk::roads()) names += std::string(names.empty() ? "" : ", ") + r.name;
        fprintf(stderr, "zrclient: no road \"%s\" to walk (the roads: %s)\n", walkRoad, names.c_str());
        return 2;
    }
    // The launcher starts the demo servers at the walk's device time before the client.
    const std::string walkTime = walk || printDeviceTime ? walk::walkDeviceTime(*road) : std::string();
    if (printDeviceTime) {
        printf("%s\n", walkTime.c_str());
        return 0;
    }
    if (walk) {
        time_t start = 0;
        if (!DeviceClock::parse(walkTime.c_str(), start)) {
            fprintf(stderr, "zrclient: \"%s\" is no device time (\"YYYY-MM-DD HH:MM[:SS]\" or \"@SECONDS\")\n",
                    walkTime.c_str());
            return 2;
        }
        DeviceClock::startAt(start);
    }
    walk::TapAll tapAll;
    if (walk && walkTapAll) {
        std::string error;
        if (!tapAll.load(walkTapAll, road->name, error)) {
            fprintf(stderr, "zrclient: %s\n", error.c_str());
            return 2;
        }
    }
    if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        CCLog("no display: running headless");
        headless = true;
    }
    if (headless && frames == 0 && !walk && !battle) frames = 3;

    if (screenshot) ccRendererScreenshotAfterFrames(screenshot, (unsigned int)frames);
    else if (!headless) ccRendererUseWindow(true, "zr");

    AppDelegate app;
    app.setResourceRootPath(executableFolder() + ZR_RESOURCE_ROOT);
    CCEGLView::sharedOpenGLView()->setFrameSize(kFrameWidth, kFrameHeight);

    // The shell decides whether the engine starts: only once a network is reachable.
    AlertViews::shared()->setUseDialogs(!headless);
    AppController controller;
    bool engineStarted = false;
    controller.setEngineStarter([&engineStarted] { engineStarted = true; });
    controller.didFinishLaunching();
    if (!engineStarted && !AlertViews::shared()->visible().empty()) AlertViews::shared()->runDialogs();
    if (!engineStarted) {
        CCLog(controller.isTerminated() ? "no network: quitting" : "no network: the game does not start");
        return controller.isTerminated() ? 0 : 1;
    }

    if (battle) {
        // The fight is driven frame by frame here, not by the application's loop.
        if (!app.applicationDidFinishLaunching()) return 1;
        BattleRun run(battle, battleOut, battleEvery, battleKind);
        return run.run();
    }

    zr_screens::ScreenLog* screens = new zr_screens::ScreenLog();
    screens->install();
    screens->release();
    FrameLimit* limit = new FrameLimit(frames, !headless);
    limit->install();
    limit->release();
    if (!walk) return app.run();
    RoadWalk walker(walk, walkStepFrames, *road);
    if (walkPasses > 0) walker.setPasses(walkPasses);
    walker.setStay(walkStay);
    if (walkTapAll) walker.setTapAll(&tapAll);
    if (walkFrameTimes > 0) {
        // The application's loop, with each frame's wall time handed to the walk.
        walker.setFrameTimes(walkFrameTimes);
        walker.install();
        if (!app.applicationDidFinishLaunching()) return 1;
        typedef std::chrono::steady_clock clock;
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        clock::time_point next = clock::now();
        while (view->isOpenGLReady()) {
            const clock::time_point start = clock::now();
            CCDirector::sharedDirector()->mainLoop();
            walker.noteFrame(std::chrono::duration<double, std::milli>(clock::now() - start).count());
            const double interval = CCDirector::sharedDirector()->getAnimationInterval();
            next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(interval));
            const clock::time_point now = clock::now();
            if (next > now) std::this_thread::sleep_until(next);
            else next = now;
        }
        walker.reportIfUnfinished();
        return walker.result();
    }
    walker.install();
    app.run();
    walker.reportIfUnfinished();
    return walker.result();
}
