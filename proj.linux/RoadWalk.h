#ifndef __ZR_ROAD_WALK_H__
#define __ZR_ROAD_WALK_H__

#include <functional>
#include <string>
#include <vector>

#include "cocoa/CCObject.h"
#include "support/CCDrawSignature.h"

namespace cocos2d { class CCNode; }

// The off-screen walk along the road a new player takes: start scene, version
// check, first login, server chooser, loading, notice board, main hub; then on
// through the screens the hub opens: the roster, a general's detail, the sell
// screen, the equipment bag and its fragments, an item's detail, the treasure
// and other-item bags, the box chooser, the settings and the handbook. Each
// frame it looks at the running scene; once a step's scene has settled it
// writes the screen as DIR/NN-name.png, prints the step and its frames, and
// taps the button the road goes on with (found through the screens' layout
// members, tapped with simulated touches through the view). A step whose scene
// does not come within its frame limit ends the walk with a message naming it.
// The frames are not drawn, only those a picture is taken of: a scene has
// settled once its draw signature stays the same for a few frames.
class RoadWalk : public cocos2d::CCObject
{
public:
    struct Step
    {
        const char* name;  // what a person sees
        const char* file;  // picture, without ".png"; null: a way back, not pictured
        std::function<bool()> reached;
        // The step's button to tap once settled (null: the road moves on by itself).
        std::function<cocos2d::CCNode*(std::string& note)> button;
        // A step that may last only a few frames: it is pictured as soon as it shows.
        bool transient;
    };

    // Frames a step may wait for its scene.
    static const int kDefaultStepFrames = 1800;

    RoadWalk(const std::string& folder, int stepFrames);
    virtual ~RoadWalk();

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
    // Visible up to the scene, in the running scene and, for a button, enabled.
    static bool isTappable(cocos2d::CCNode* node);

private:
    // kPicturing: the frame drawn last is the settled step's picture.
    enum Phase { kWaiting, kSettling, kPicturing, kTouching, kDone };

    void buildRoad();
    void enterStep(size_t index);
    void takePicture();
    bool writePicture(const std::string& path);
    void finishStep(bool settled);
    void fail(const std::string& why);
    void end(int result);

    std::string m_folder;
    int m_stepFrames;
    std::vector<Step> m_road;
    size_t m_step;
    Phase m_phase;
    int m_frames;        // frames in this step so far
    int m_reachFrames;   // frames until the step's scene showed
    int m_settleFrames;  // frames since it showed
    int m_stillFrames;   // frames whose draw signature equals the one before
    long m_totalFrames;
    cocos2d::ccDrawSignature m_signature;   // of the frame before
    std::vector<unsigned char> m_picture;   // the step's picture
    int m_width;
    int m_height;
    std::string m_note;
    std::vector<std::string> m_notices;     // lite notices seen during the step
    float m_touchX;
    float m_touchY;
    int m_result;
};

#endif
