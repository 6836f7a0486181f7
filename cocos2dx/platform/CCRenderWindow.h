#ifndef __CC_RENDER_WINDOW_H__
#define __CC_RENDER_WINDOW_H__

#include "CCPlatformMacros.h"

NS_CC_BEGIN

// Frame glue between the director, the view (CCEGLView) and the renderer.
// Called by CCDirector::drawScene around the visit of the scene. A frame that
// is not drawn (draw false) clears, rasterises and presents nothing: the
// renderer skips drawing between the two calls and the screen keeps its last
// picture; window events are still handled and the frame counts towards a
// screenshot's frames.
void ccRendererBeginFrame(bool draw = true);
void ccRendererEndFrame(bool draw = true);
// True when the coming frame has to be drawn (a screenshot is due after it).
bool ccRendererFrameWanted();
// Whether the coming frame is drawn, asked once per frame by the director after
// the scheduler's update and the pending scene change: when `asked`
// (drawNextFrame) or wanted (above); with frame drawing on, also when the screen
// would show something else than the last drawn frame: the screen's draw
// signature differs or is moving, the screen's size or mapping changed, a
// render target was drawn into since, or the window lost its picture. A still
// screen is neither rasterised nor presented.
bool ccRendererFrameDue(bool frameDrawing, bool asked);
// Something the draw signature does not see changed what the screen shows
// (a render target was drawn into): the next frame is drawn.
void ccRendererScreenStale();

// Desktop window mode: the frames are shown in an SDL window of the view's
// frame size; the mouse drives single touches and closing the window ends the
// director. Off by default (off-screen: no display needed, SDL video untouched).
void ccRendererUseWindow(bool enable, const char* title = 0);
bool ccRendererIsWindowOpen();
// Handles pending window events (done at the end of every frame in window mode).
void ccRendererPumpEvents();
// Whether window events were handled since the last frame began: the next frame
// shows what they did.
bool ccRendererEventsHandled();

// The main loop's sleep. ccRendererWaitForEvents waits up to `seconds` (main
// thread) and returns early, true, when a window event came (it and those behind
// it are handled) or ccMainLoopWake was called since the last wait ended;
// ccMainLoopWake may be called from any thread.
bool ccRendererWaitForEvents(double seconds);
void ccMainLoopWake();

// Off-screen runs: after the given number of frames the screen is saved as a
// PNG at path and (unless asked not to) the director is ended.
void ccRendererScreenshotAfterFrames(const char* path, unsigned int frames, bool endDirector = true);
// Saves the current screen pixels as a PNG; false if it can't be written.
bool ccRendererSaveScreenshot(const char* path);

NS_CC_END

#endif
