#ifndef __ZR_ROAD_WALK_H__
#define __ZR_ROAD_WALK_H__

#include <functional>
#include <string>
#include <vector>

#include "cocoa/CCObject.h"
#include "support/CCDrawSignature.h"

#include "walk/WalkSteps.h"
#include "walk/WalkTapAll.h"

namespace cocos2d { class CCNode; }
namespace walk { class Ledger; }

// The off-screen walk along one of the roads of walk/WalkRoads.cpp (the
// existing player's by default: start scene, version check, first login,
// server chooser, loading, notice board, main hub, then on through the screens
// the hub opens). Each frame it looks at the running scene; once a step's
// scene has settled it writes the screen as DIR/NN-name.png (NN counting the
// pictures), prints the step and its frames, and taps the button the road goes
// on with (found through the screens' layout members, tapped with simulated
// touches through the view). Before it taps on a modal pop-up it presses on a
// button beneath it, and stops when that press gets through; it stops when
// the wait box of a request stays up for more than 5 s, and when a step's
// scene does not come within its frame limit, naming the step and what is on
// screen. The frames are not drawn, only those a picture is taken of: a scene
// has settled once its draw signature stays the same for a few frames. A step
// that spends or wins (Step::moves) opens the ledger of walk/WalkLedger.h at
// its tap; the road stops when what it moves has not moved as the pushes and
// the client's decoding say by the next such step or the road's end.
class RoadWalk : public cocos2d::CCObject
{
public:
    typedef walk::Step Step;

    // Frames a step may wait for its scene.
    static const int kDefaultStepFrames = 1800;
    // The wait box of a request may stay up this many seconds and frames; a
    // loaded machine's slow frames hand replies out late, not never.
    static const int kMostWaitSeconds = 5;
    static const int kMostWaitFrames = 300;
    // Moves of a swipe, one a frame.
    static const int kSwipeMoves = 8;
    // Frames after a tap that sent no request and brought no next screen before the
    // walk taps again, once, as a person would (a list rebuilt under the finger
    // takes the tap with it).
    static const int kTapAgainFrames = 600;

    RoadWalk(const std::string& folder, int stepFrames, const walk::RoadDefinition& road);
    virtual ~RoadWalk();

    // Walks the road from its first login `passes` times in all (1 by default)
    // and, when set, prints the time, frames and resident memory when the hub
    // shows and at the end of each pass. A pass after the first starts at the
    // first login again (the game's way back to it), so that it starts from
    // what the server sends; its pictures go into DIR/passN/.
    void setPasses(int passes);
    // Every frame drawn, each settled step that waits for a tap (and the last)
    // held `frames` frames more before it is pictured, and a line per step with
    // the frame times while reaching it and while held (the walk's own work
    // left out).
    void setFrameTimes(int frames);
    // The client stays on the road's last screen when the road is walked (the
    // walk stops and frames are drawn as ever) instead of ending.
    void setStay(bool stay) { m_stay = stay; }
    // On each pictured screen, every other button tapped before the road's own
    // (walk/WalkTapAll.h); null: off. A road that goes on past the main hub
    // does it on the screens after the hub only (the hub road's are those before).
    void setTapAll(walk::TapAll* probe);
    // The wall time of the frame just run (the director's main loop), in ms.
    void noteFrame(double ms);

    // Starts the walk on the director's scheduler.
    void install();
    // 0 when the last step was reached; 1 when the road stopped.
    int result() const { return m_result; }
    // After the main loop: a walk the client ended first (its window closed,
    // a frame limit) reports the step it was on.
    void reportIfUnfinished();

    void tick(float dt);

    // The frame-pixel position of a node's middle (as a touch from the window gives it).
    static bool framePointOf(cocos2d::CCNode* node, float& x, float& y);

private:
    // kPicturing: the frame drawn last is the settled step's picture.
    // kProbing: the tap-all probe runs on the settled step before its tap.
    enum Phase { kWaiting, kSettling, kHolding, kPicturing, kProbing, kTouching, kDone };

    // The walk's work of one frame (tick less its timing).
    void advance(float dt);
    void enterStep(size_t index);
    // Presses on a button beneath the step's modal pop-up; false (and the road
    // stopped) when the press gets through.
    // `own` is the step's button, which a pop-up may leave open (a tutorial's mask).
    bool pressBeneath(cocos2d::CCNode* modal, cocos2d::CCNode* own, std::string& line);
    // Types the step's keys into the field that has the keyboard; false when it stopped the road.
    // A secret (a password) is not repeated in the step's line.
    bool type(const char* keys, bool secret);
    void takePicture();
    bool writePicture(const std::string& path);
    void finishStep(bool settled);
    // The step's own tap (or the road's next step), its line printed.
    void tapOn(std::string line);
    void fail(const std::string& why);
    void end(int result);
    // Taps the step before's button again when its tap went nowhere; false when it may not.
    bool tapAgain();
    // Counts the settling step's frame: whether the screen rests but for its
    // pulsing effects (walk/WalkSteps.h drawnBesideEffects), no transition or
    // wait box shows and the replies to the requests since the tap are handled.
    bool restsBesideEffects();

    std::string m_folder;
    int m_stepFrames;
    std::string m_roadName;
    std::vector<Step> m_road;
    std::vector<std::string> m_files;      // the pictures' names, by step ("" when none)
    size_t m_step;
    Phase m_phase;
    int m_frames;        // frames in this step so far
    int m_reachFrames;   // frames until the step's scene showed
    int m_settleFrames;  // frames since it showed
    int m_stillFrames;   // frames whose draw signature equals the one before
    int m_restFrames;    // the same, its pulsing effects left out
    int m_answeredFrames;  // frames the requests since the tap have all been answered
    long m_totalFrames;
    cocos2d::ccDrawSignature m_signature;   // of the frame before
    cocos2d::ccDrawSignature m_resting;     // of the frame before, its pulsing effects left out
    std::vector<unsigned char> m_picture;   // the step's picture
    int m_width;
    int m_height;
    std::string m_note;
    std::string m_typed;                    // "; typed ..." once the step's keys went in
    std::vector<std::string> m_notices;     // lite notices seen during the step
    double m_waitSince;                     // seconds, while the wait box is up; < 0 otherwise
    int m_waitFrames;                       // frames the wait box has been up
    float m_touchX;
    float m_touchY;
    int m_swipeMoves;  // moves of the touch still to come before it ends
    bool m_touchAgain;                // the touch under way repeats the last step's tap
    bool m_tappedAgain;               // this step's tap has been repeated
    unsigned long long m_requestsAtTap;  // requests sent when the last step's tap ended
    unsigned long long m_framesAtTap;    // frames received then
    float m_swipeStep; // frame pixels per move
    int m_result;
    int m_passes;       // passes over the steps after the hub; 0: not measured
    int m_pass;         // the pass under way, from 1
    size_t m_hubStep;   // the step of the first arrival at the hub (m_road.size() when none)
    size_t m_loginStep; // the first login's step before it (m_road.size() when none)
    size_t m_hubRoadSteps; // the road's first steps that are the hub road's own, as it takes them
    long m_passStart;   // m_totalFrames when the pass began
    int m_holdFrames;   // frames a settled step is held; 0: frame times not taken
    bool m_stay;
    int m_held;         // frames held so far
    bool m_frameHeld;   // the frame under way is a held one
    double m_tickMs;    // the walk's own work in the frame under way
    std::vector<double> m_reachMs;  // the step's frame times before it settled
    std::vector<double> m_heldMs;   // and while held
    walk::Ledger* m_ledger;         // what the last cost or reward tap moves
    walk::TapAll* m_tapAll;
    std::string m_line;             // the step's line while the probe runs
};

#endif
