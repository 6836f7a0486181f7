/*
 * Playback is simulated by a timer: play() schedules a per-frame tick that adds up scheduler time
 * until the shared length is reached. Playing out and an allowed skip both end in finish(), which
 * tells the delegate, while cancel() ends silently. Both routes unschedule the tick through
 * stopTimer().
 */
#include "VideoPlayerView.h"

#include "CCDirector.h"
#include "CCScheduler.h"

USING_NS_CC;

namespace {

float s_playbackSeconds = 1.0f;

}  // namespace

VideoPlayerView::VideoPlayerView()
    : m_delegate(nullptr)
    , m_skippable(true)
    , m_playing(false)
    , m_paused(false)
    , m_scheduled(false)
    , m_elapsed(0)
    , m_playCount(0)
{
}

VideoPlayerView::~VideoPlayerView()
{
    stopTimer();
}

void VideoPlayerView::setPlaybackSeconds(float seconds)
{
    // Zero or a negative length becomes 0, so the first unpaused tick ends the playback.
    s_playbackSeconds = seconds > 0 ? seconds : 0;
}

float VideoPlayerView::getPlaybackSeconds()
{
    return s_playbackSeconds;
}

void VideoPlayerView::play(const std::string& file)
{
    // A playback still running is dropped here, so its delegate hears no finish for the old file.
    cancel();
    m_file = file;
    ++m_playCount;
    m_playing = true;
    m_paused = false;
    m_elapsed = 0;
    if (!m_scheduled) {
        // The scheduler holds the player while a playback runs.
        CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(VideoPlayerView::tick), this,
                                                                       0, false);
        m_scheduled = true;
    }
    if (m_delegate) m_delegate->videoPlayerDidStart(this);
}

void VideoPlayerView::cancel()
{
    m_playing = false;
    m_paused = false;
    stopTimer();
}

void VideoPlayerView::pause()
{
    if (m_playing) m_paused = true;
}

void VideoPlayerView::resume()
{
    m_paused = false;
}

void VideoPlayerView::skip()
{
    if (m_playing && m_skippable) finish();
}

void VideoPlayerView::tick(float dt)
{
    if (!m_playing || m_paused) return;
    m_elapsed += dt;
    if (m_elapsed >= s_playbackSeconds) finish();
}

void VideoPlayerView::finish()
{
    // State is cleared before the delegate is told, so a play() made from its callback is not
    // undone here.
    m_playing = false;
    m_paused = false;
    stopTimer();
    if (m_delegate) m_delegate->videoPlayerDidFinish(this);
}

void VideoPlayerView::stopTimer()
{
    if (!m_scheduled) return;
    // Cleared before unscheduling, which may drop the scheduler's hold on the player; a destructor
    // run from there then finds nothing to stop.
    m_scheduled = false;
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(VideoPlayerView::tick), this);
}
