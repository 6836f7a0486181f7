/*
 * Shows the frames the renderer draws in memory in an SDL window, feeds that window's input to the
 * engine, takes screenshots and lets the main loop sleep until something happens. A frame passes
 * through ccRendererFrameDue, which records what the screen would show, then ccRendererBeginFrame,
 * which takes that record over and opens the window if one is wanted, then ccRendererEndFrame,
 * which handles events and any screenshot. Pixels reach the window through the present hook set on
 * CCRenderer. Everything shares one WindowState; only LoopWake is built for use from other
 * threads, under its mutex.
 */
#include "platform/CCRenderWindow.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>
#include <SDL.h>

#include "CCDirector.h"
#include "platform/CCEGLView.h"
#include "platform/CCImage.h"
#include "platform/CCCommon.h"
#include "renderer/CCRenderer.h"
#include "support/CCDrawSignature.h"
#include "CCGL.h"
#include "text_input_node/CCIMEDispatcher.h"

NS_CC_BEGIN

namespace {

// The screen's size and how the view maps onto it.
struct ScreenMapping
{
    int w, h;
    float x, y, sx, sy;
    bool operator==(const ScreenMapping& o) const
    {
        return w == o.w && h == o.h && x == o.x && y == o.y && sx == o.sx && sy == o.sy;
    }
};

// Rounds the frame size to whole pixels, so 799.6 becomes 800, and keeps it at 1 or more. Scales
// that are not positive become 1.
ScreenMapping currentMapping()
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    CCSize frame = view->getFrameSize();
    ScreenMapping m;
    m.w = (int)(frame.width + 0.5f);
    m.h = (int)(frame.height + 0.5f);
    if (m.w < 1) m.w = 1;
    if (m.h < 1) m.h = 1;
    const CCRect& vp = view->getViewPortRect();
    m.x = vp.origin.x;
    m.y = vp.origin.y;
    float sx = view->getScaleX(), sy = view->getScaleY();
    m.sx = sx > 0 ? sx : 1;
    m.sy = sy > 0 ? sy : 1;
    return m;
}

// The window is served either by direct or by renderer and texture. The window can be missing
// while wanted is set, until the next ccRendererBeginFrame opens it.
struct WindowState
{
    WindowState() : wanted(false), window(NULL), renderer(NULL), texture(NULL), texW(0), texH(0), direct(false), mouseDown(false),
                    screenshotFrames(0), framesDone(0), screenshotEnds(true), drawnKnown(false), dueKnown(false),
                    stale(false), eventsHandled(false) {}
    bool wanted;
    std::string title;
    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    int texW, texH;
    // Without a renderer the frames go straight into the window's framebuffer, a row
    // only where it changed since the frame shown last (kept in shown).
    bool direct;
    std::vector<unsigned char> shown;
    bool mouseDown;
    std::string screenshotPath;
    unsigned int screenshotFrames;
    unsigned int framesDone;
    bool screenshotEnds;
    // The last drawn frame's screen (when drawnKnown), and the coming frame's (when dueKnown).
    ccDrawSignature drawn, due;
    ScreenMapping drawnMapping, dueMapping;
    bool drawnKnown, dueKnown;
    // Forces the next ccRendererFrameDue to answer true even when the signatures match; cleared
    // once a drawn frame begins.
    bool stale;
    // Set by handleEvent and cleared by ccRendererBeginFrame, so it covers the events since the
    // latest frame began.
    bool eventsHandled;
};

// Wakes of the main loop's sleep, from any thread: a flag, and while the window is
// open an SDL event of its own that ends SDL's wait.
struct LoopWake
{
    LoopWake() : pending(false), sdlEvent(0) {}
    std::mutex mutex;
    std::condition_variable cond;
    // Guarded by mutex. It stays set until a wait consumes it, so a wake that arrives before the
    // loop sleeps is not lost.
    bool pending;
    Uint32 sdlEvent;  // 0 while no window is open
};

LoopWake& loopWake()
{
    static LoopWake w;
    return w;
}

WindowState& state()
{
    static WindowState s;
    return s;
}

// Rows of RGBA bytes into a framebuffer of 32-bit pixels 0xXXRRGGBB.
void toXRGB(const unsigned char* src, unsigned char* dst, int pitch, int w, int y0, int y1)
{
    for (int y = y0; y < y1; ++y)
    {
        const Uint32* in = reinterpret_cast<const Uint32*>(src + (size_t)y * w * 4);
        Uint32* out = reinterpret_cast<Uint32*>(dst + (size_t)y * pitch);
        for (int x = 0; x < w; ++x)
        {
            const Uint32 p = in[x];  // bytes R, G, B, A
            // With R=0x11, G=0x22, B=0x33, A=0xFF a little-endian read gives p = 0xFF332211. Red
            // moves up 16 bits, green stays and blue comes down 16, which makes 0xFF112233. The
            // source alpha is dropped.
            out[x] = 0xff000000u | (p & 0xff) << 16 | (p & 0xff00) | (p >> 16 & 0xff);
        }
    }
}

// Returns false without touching the window when its framebuffer is missing, differs in size or
// has another pixel layout; present then tries the renderer.
bool presentDirect(const unsigned char* pixels, int w, int h)
{
    WindowState& s = state();
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    if (!surface || surface->w != w || surface->h != h ||
        (surface->format->format != SDL_PIXELFORMAT_RGB888 && surface->format->format != SDL_PIXELFORMAT_ARGB8888))
        return false;
    const size_t rowBytes = (size_t)w * 4;
    // No usable previous frame: the size changed, or shown was cleared because the window lost its
    // picture. All rows then count as changed and form one run.
    const bool fresh = s.shown.size() != rowBytes * h;
    if (fresh) s.shown.assign(rowBytes * h, 0);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    std::vector<SDL_Rect> rects;
    for (int y = 0; y < h;)
    {
        // a run of changed rows
        while (y < h && !fresh && std::memcmp(&s.shown[y * rowBytes], pixels + y * rowBytes, rowBytes) == 0) ++y;
        // If only rows 2 and 3 of 6 changed, y0 is 2 and y ends at 4, giving the rectangle {0, 2,
        // w, 2}. The next pass skips rows 4 and 5 and finds an empty run, which ends the loop.
        const int y0 = y;
        while (y < h && (fresh || std::memcmp(&s.shown[y * rowBytes], pixels + y * rowBytes, rowBytes) != 0)) ++y;
        if (y == y0) break;
        // Keeps shown equal to what the framebuffer holds, which the next comparison relies on.
        std::memcpy(&s.shown[y0 * rowBytes], pixels + y0 * rowBytes, (y - y0) * rowBytes);
        toXRGB(pixels, static_cast<unsigned char*>(surface->pixels), surface->pitch, w, y0, y);
        SDL_Rect r = { 0, y0, w, y - y0 };
        rects.push_back(r);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(s.window, &rects[0], (int)rects.size());
    return true;
}

void present(const unsigned char* pixels, int w, int h, void*)
{
    WindowState& s = state();
    if (s.direct && presentDirect(pixels, w, h)) return;
    if (!s.window || !s.renderer) return;
    // The texture is kept between frames and made anew only when the frame size changes.
    if (!s.texture || s.texW != w || s.texH != h)
    {
        if (s.texture) SDL_DestroyTexture(s.texture);
        // bytes R, G, B, A in memory
        s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        s.texW = w;
        s.texH = h;
        if (!s.texture) return;
    }
    SDL_UpdateTexture(s.texture, NULL, pixels, w * 4);
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, s.texture, NULL, NULL);
    SDL_RenderPresent(s.renderer);
}

void closeWindow()
{
    {
        // Done first and under the lock, so a ccMainLoopWake on another thread stops pushing SDL
        // events before video shuts down.
        std::lock_guard<std::mutex> lock(loopWake().mutex);
        loopWake().sdlEvent = 0;
    }
    WindowState& s = state();
    // The hook goes before the objects present draws with are destroyed.
    CCRenderer::sharedRenderer()->setPresentHook(NULL, NULL);
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    s.texture = NULL;
    s.renderer = NULL;
    s.window = NULL;
    s.direct = false;
    s.shown.clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Each failure clears wanted, otherwise ccRendererBeginFrame would try again, and log again, on
// every frame. A video subsystem already started is shut down again.
bool openWindow(int w, int h)
{
    WindowState& s = state();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        CCLog("window: SDL video is not available (%s); drawing off-screen", SDL_GetError());
        s.wanted = false;
        return false;
    }
    s.window = SDL_CreateWindow(s.title.empty() ? "zr" : s.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    if (!s.window)
    {
        CCLog("window: can't create a window (%s); drawing off-screen", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        s.wanted = false;
        return false;
    }
    // The frames are drawn in memory: SDL's software renderer shows them with a copy
    // into the window's own framebuffer, where GL (its renderer, or a framebuffer
    // made of a GL texture) costs more than the frame; without a GPU, GL itself
    // draws in software on threads of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    {
        // Static, so closing and reopening the window reuses one event number. SDL returns
        // (Uint32)-1 when none are left; the stored 0 then keeps ccMainLoopWake from pushing
        // anything.
        static Uint32 wakeEvent = SDL_RegisterEvents(1);
        std::lock_guard<std::mutex> lock(loopWake().mutex);
        loopWake().sdlEvent = wakeEvent == (Uint32)-1 ? 0 : wakeEvent;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    if (surface && (surface->format->format == SDL_PIXELFORMAT_RGB888 || surface->format->format == SDL_PIXELFORMAT_ARGB8888))
    {
        s.direct = true;
        s.shown.clear();
        CCRenderer::sharedRenderer()->setPresentHook(present, NULL);
        return true;
    }
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    // Falls back to whichever driver SDL picks when the software one can't be had.
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, 0);
    if (!s.renderer)
    {
        CCLog("window: can't create an SDL renderer (%s); drawing off-screen", SDL_GetError());
        closeWindow();
        s.wanted = false;
        return false;
    }
    CCRenderer::sharedRenderer()->setPresentHook(present, NULL);
    return true;
}

// Window pixels to frame pixels (the window may be scaled by the desktop).
void toFrame(int wx, int wy, float* fx, float* fy)
{
    WindowState& s = state();
    int ww = 1, wh = 1;
    SDL_GetWindowSize(s.window, &ww, &wh);
    // In a window 400 wide showing a frame 800 wide, wx = 100 gives 100 * 800 / 400 = 200.
    CCSize frame = CCEGLView::sharedOpenGLView()->getFrameSize();
    *fx = ww > 0 ? wx * frame.width / ww : (float)wx;
    *fy = wh > 0 ? wy * frame.height / wh : (float)wy;
}

// One window event, on the main thread.
void handleEvent(const SDL_Event& e)
{
    WindowState& s = state();
    if (e.type == loopWake().sdlEvent) return;  // only ends a wait
    // Stands before eventsHandled is set, so moving the mouse with no button held does not count
    // as input.
    if (e.type == SDL_MOUSEMOTION && !s.mouseDown) return;
    s.eventsHandled = true;
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    CCIMEDispatcher* ime = CCIMEDispatcher::sharedDispatcher();
    switch (e.type)
    {
    case SDL_TEXTINPUT:
        ime->dispatchInsertText(e.text.text, (int)strlen(e.text.text));
        break;
    case SDL_KEYDOWN:
        // Without an attached delegate no text is being edited, and the key is dropped. Printable
        // characters arrive as SDL_TEXTINPUT instead.
        if (!ime->hasAttachedDelegate()) break;
        if (e.key.keysym.sym == SDLK_BACKSPACE) ime->dispatchDeleteBackward();
        else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) ime->dispatchInsertText("\n", 1);
        break;
    case SDL_QUIT:
        CCDirector::sharedDirector()->end();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) CCDirector::sharedDirector()->end();
        // the window may have lost its picture
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                 e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        {
            s.stale = true;
            // An empty shown makes presentDirect write all rows again, even those equal to the
            // last frame.
            s.shown.clear();
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !s.mouseDown)
        {
            // The left button acts as a single touch with id 0; mouseDown pairs each begin with
            // one end.
            int id = 0;
            float x, y;
            toFrame(e.button.x, e.button.y, &x, &y);
            s.mouseDown = true;
            view->handleTouchesBegin(1, &id, &x, &y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (s.mouseDown)
        {
            int id = 0;
            float x, y;
            toFrame(e.motion.x, e.motion.y, &x, &y);
            view->handleTouchesMove(1, &id, &x, &y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && s.mouseDown)
        {
            int id = 0;
            float x, y;
            toFrame(e.button.x, e.button.y, &x, &y);
            s.mouseDown = false;
            view->handleTouchesEnd(1, &id, &x, &y);
        }
        break;
    default:
        break;
    }
}

} // namespace

// Enabling only records the wish, and the next ccRendererBeginFrame opens the window. Disabling
// closes it at once. A null title keeps the earlier one, and a title given while the window is
// open does not change it.
void ccRendererUseWindow(bool enable, const char* title)
{
    WindowState& s = state();
    s.wanted = enable;
    if (title) s.title = title;
    if (!enable && s.window) closeWindow();
}

bool ccRendererIsWindowOpen()
{
    return state().window != NULL;
}

// Restarts the count from now and replaces any screenshot still pending; 0 frames is taken as 1.
void ccRendererScreenshotAfterFrames(const char* path, unsigned int frames, bool endDirector)
{
    WindowState& s = state();
    s.screenshotEnds = endDirector;
    s.screenshotPath = path ? path : "";
    s.screenshotFrames = frames ? frames : 1;
    s.framesDone = 0;
}

bool ccRendererSaveScreenshot(const char* path)
{
    if (!path || !*path) return false;
    CCRenderer* r = CCRenderer::sharedRenderer();
    const unsigned char* px = r->readScreenPixels();
    CCImage* img = new CCImage();
    // The screen pixels are passed on as premultiplied RGBA, and saveToFile is told to drop the
    // alpha.
    bool ok = img->initWithRGBA(px, r->getScreenWidth(), r->getScreenHeight(), true, true) &&
              img->saveToFile(path, true);
    img->release();
    if (!ok) CCLog("screenshot: can't write %s", path);
    return ok;
}

// True for the frame whose end takes the screenshot. With screenshotFrames = 3 it is false at
// framesDone 0 and 1 and true at 2, so the third frame gets drawn even if the screen has not
// changed.
bool ccRendererFrameWanted()
{
    const WindowState& s = state();
    return s.screenshotFrames && s.framesDone + 1 >= s.screenshotFrames;
}

bool ccRendererFrameDue(bool frameDrawing, bool asked)
{
    WindowState& s = state();
    // Dropped first, so an early return can't leave an old signature for ccRendererBeginFrame to
    // take as this frame's.
    s.dueKnown = false;
    const bool wanted = asked || ccRendererFrameWanted();
    // frames drawn now and then: only those drawn are looked at
    if (!frameDrawing && !wanted) return false;
    s.due = ccDrawSignatureOfScreen();
    s.dueMapping = currentMapping();
    s.dueKnown = true;
    // A redraw is due when asked for, when the window lost its picture, when there is no known
    // frame to compare with, or when the contents or the mapping differ.
    return wanted || s.stale || !s.drawnKnown || !s.due.showsSameAs(s.drawn) || !(s.dueMapping == s.drawnMapping);
}

void ccRendererScreenStale()
{
    state().stale = true;
}

void ccRendererBeginFrame(bool draw)
{
    CCRenderer* r = CCRenderer::sharedRenderer();
    const ScreenMapping m = currentMapping();
    const int w = m.w, h = m.h;
    if (r->getScreenWidth() != w || r->getScreenHeight() != h) r->setScreenSize(w, h);
    r->setScreenMapping(m.x, m.y, m.sx, m.sy);

    WindowState& s = state();
    s.eventsHandled = false;
    if (draw)
    {
        // The record from ccRendererFrameDue becomes that of the last drawn frame. If none was
        // made, drawnKnown turns false and the next check asks for a redraw.
        s.drawnKnown = s.dueKnown;
        s.drawn = s.due;
        s.drawnMapping = s.dueMapping;
        s.stale = false;
    }
    s.dueKnown = false;
    if (s.wanted && !s.window) openWindow(w, h);
    if (s.window)
    {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(s.window, &ww, &wh);
        // The window follows the frame size, not the other way round.
        if (ww != w || wh != h) SDL_SetWindowSize(s.window, w, h);
    }
    r->setScissorEnabled(false);
    if (!draw)
    {
        // Stays on until ccRendererEndFrame turns it off, so both calls of a frame must get the
        // same draw value.
        r->setSkipDrawing(true);
        return;
    }
    r->clear(0, 0, 0, 1);
    r->beginFrame();
}

void ccRendererEndFrame(bool draw)
{
    CCRenderer* r = CCRenderer::sharedRenderer();
    r->setScissorEnabled(false);
    if (draw) r->endFrame();
    else r->setSkipDrawing(false);
    WindowState& s = state();
    if (s.window) ccRendererPumpEvents();
    // Frames that were not drawn count too; nothing is counted while no screenshot is pending.
    if (s.screenshotFrames && ++s.framesDone >= s.screenshotFrames)
    {
        // Cleared before saving, so the screenshot is tried once, whether or not the file can be
        // written.
        s.screenshotFrames = 0;
        ccRendererSaveScreenshot(s.screenshotPath.c_str());
        if (s.screenshotEnds) CCDirector::sharedDirector()->end();
    }
}

void ccRendererPumpEvents()
{
    WindowState& s = state();
    if (!s.window) return;
    CCIMEDispatcher* ime = CCIMEDispatcher::sharedDispatcher();
    // Keyboard text goes to the edit box that holds the input method.
    bool wantText = ime->hasAttachedDelegate();
    // SDL's text input is switched only when its state differs from what is wanted, not on every
    // pump.
    if (wantText != (SDL_IsTextInputActive() == SDL_TRUE))
    {
        if (wantText) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

bool ccRendererEventsHandled()
{
    return state().eventsHandled;
}

// Sets the flag for a sleep on the condition variable and pushes an event for a sleep inside SDL,
// since the caller can't tell which one the loop is in.
void ccMainLoopWake()
{
    LoopWake& w = loopWake();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.pending = true;
    if (w.sdlEvent)
    {
        SDL_Event e;
        SDL_zero(e);
        e.type = w.sdlEvent;
        SDL_PushEvent(&e);
    }
    w.cond.notify_all();
}

// Returns true when a wake or an event ended the sleep, and false when the time ran out. Without a
// window it waits on the condition variable, with one inside SDL.
bool ccRendererWaitForEvents(double seconds)
{
    LoopWake& w = loopWake();
    WindowState& s = state();
    std::unique_lock<std::mutex> lock(w.mutex);
    if (w.pending)
    {
        w.pending = false;
        return true;
    }
    // Written as a negation so that NaN returns at once as well.
    if (!(seconds > 0)) return false;
    if (!s.window)
    {
        // at most an hour at a time: the caller asks again
        const double wait = seconds < 3600 ? seconds : 3600;
        const bool woken = w.cond.wait_for(lock, std::chrono::duration<double>(wait), [&w] { return w.pending; });
        w.pending = false;
        return woken;
    }
    // ccMainLoopWake needs this mutex to push the event that ends SDL's wait, so it must not be
    // held while sleeping. An event pushed before the wait starts stays queued and ends it
    // immediately.
    lock.unlock();
    // whole milliseconds, rounded up: the loop does not wake before the time
    const double ms = seconds * 1000 + 0.999;
    SDL_Event e;
    // For 0.0161 seconds, 16.1 + 0.999 = 17.099 is cut to 17 ms. The cap of 3600000 ms is one hour
    // and keeps the cast to int in range.
    const bool got = SDL_WaitEventTimeout(&e, ms < 3600000 ? (int)ms : 3600000) == 1;
    if (got)
    {
        handleEvent(e);
        // The wait removes just one event; the rest of the queue is handled here.
        ccRendererPumpEvents();
    }
    lock.lock();
    const bool woken = got || w.pending;
    w.pending = false;
    return woken;
}

NS_CC_END
