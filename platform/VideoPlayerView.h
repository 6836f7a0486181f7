#ifndef __ZR_VIDEO_PLAYER_VIEW_H__
#define __ZR_VIDEO_PLAYER_VIEW_H__

#include <string>

#include "cocoa/CCObject.h"

class VideoPlayerView;

// Told when a playback starts and when it has finished (played out or skipped).
class VideoPlayerDelegate
{
public:
    virtual ~VideoPlayerDelegate() {}
    virtual void videoPlayerDidStart(VideoPlayerView* player) { (void)player; }
    virtual void videoPlayerDidFinish(VideoPlayerView* player) = 0;
};

// The video player view of this desktop: it shows nothing and plays no file;
// a playback lasts getPlaybackSeconds() of the engine's scheduler time (it
// stands still while the director or the player is paused), then the
// delegate hears of its end. Every file asked for is recorded.
class VideoPlayerView : public cocos2d::CCObject
{
public:
    VideoPlayerView();
    virtual ~VideoPlayerView();

    void setDelegate(VideoPlayerDelegate* delegate) { m_delegate = delegate; }
    // The player's no-skip option is the opposite of this.
    void setSkippable(bool skippable) { m_skippable = skippable; }
    bool isSkippable() const { return m_skippable; }

    void play(const std::string& file);
    // Ends a playback in progress without telling the delegate.
    void cancel();
    void pause();
    void resume();
    // The player skips the rest (when skipping is allowed): the playback ends now.
    void skip();

    bool isPlaying() const { return m_playing; }
    bool isPaused() const { return m_paused; }
    const std::string& file() const { return m_file; }
    int playCount() const { return m_playCount; }

    // Length of every playback; 1 second unless set.
    static void setPlaybackSeconds(float seconds);
    static float getPlaybackSeconds();

    void tick(float dt);

private:
    void finish();
    void stopTimer();

    VideoPlayerDelegate* m_delegate;
    bool m_skippable;
    bool m_playing;
    bool m_paused;
    bool m_scheduled;
    float m_elapsed;
    std::string m_file;
    int m_playCount;
};

#endif
