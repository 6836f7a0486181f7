#ifndef __ZR_WALK_TAP_ALL_H__
#define __ZR_WALK_TAP_ALL_H__

// The walk's tap-all mode: on each pictured screen, before the road's own tap,
// every other button a person can tap there (menu items, controls, the buttons
// of the rows shown) is tapped once as a finger does, through the view. After
// each tap something must happen within a few frames: a request sent, a screen,
// pop-up, box or notice shown, the keyboard or a platform stand-in asked, the
// screen's draw signature changed. Then the walk comes back to the screen it
// was testing: it closes what opened (a box's button, a pop-up's close or back
// button), taps the same button again where the tap only changed what the
// screen draws (a row chosen, a switch set), else takes the road's way to the
// screen again from the latest of its steps that shows (through the hub's main
// button when none does). A button
// already tapped on the same screen earlier in the walk is not tapped again. Over a pop-up it
// first taps every 16 points of the screen outside the pop-up's own controls,
// lists and fields: nothing beneath may answer.
//
// The list (a text file) names the buttons a screen leaves idle and those the
// walk skips because the road could not go on after them, one a line:
//   idle | ZR_Screen | at X,Y | why
//   skip | ZR_Screen | at X,Y | why
// ("idle on ROAD", "skip on ROAD": on that road only)
// and the windows that close by a selector other than the usual close and back
// ones, for the walk to close them:
//   close | ZR_Window | selectorName | why
// (the screen the class holding the button, X,Y its middle in points, "X,*" the
// button at X of every row, "at *" every button of the screen; "#" starts a
// comment line).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/CCDrawSignature.h"

#include "WalkSteps.h"

namespace walk {

class TapAll
{
public:
    // Reads the list for a walk of `road`; false with `error` set when it can't be read or a line is malformed.
    bool load(const std::string& path, const std::string& road, std::string& error);

    // Starts on the screen of step `index` of `road`; the road's steps before
    // it lead to it anew.
    void begin(const Road& road, size_t index);
    // The buttons on the screen now count as tapped (another road taps them).
    void markTapped();
    enum Result { kBusy, kDone, kFailed };
    // One frame of the probe; on kFailed `why` says what went wrong.
    Result frame(std::string& why);

private:
    struct Button {
        cocos2d::CCNode* node;
        std::string key;    // "ZR_Screen | at X,Y"
        std::string label;  // the first text on it, if any
    };
    // What the screen shows, to tell whether a tap did something.
    struct Seen {
        unsigned long long requests = 0;
        unsigned long long frames = 0;  // received
        cocos2d::CCNode* scene = nullptr;
        std::string screens;
        std::set<cocos2d::CCNode*> layers;
        size_t nodes = 0;
        bool keyboard = false;
        size_t platform = 0;
        std::string notice;
        cocos2d::ccDrawSignature drawn;
    };
    enum Phase { kGrid, kPick, kLift, kWatch, kSettle, kRestore, kRestoreLift, kFinished };

    std::vector<Button> buttons();
    // The reason `key` is listed with, or null.
    static const std::string* listed(const std::map<std::string, std::string>& list, const std::string& key);
    Seen seen() const;
    // What differs from `was` (empty: nothing); `drawing` counts the draw signature.
    std::string changed(const Seen& was, bool drawing) const;
    // Back at the step's screen as it began; else `not_` (when given) says why not.
    bool back(std::string* not_ = nullptr) const;
    // The button that closes what the tap opened, or the road's step before; null when none.
    cocos2d::CCNode* closer(std::string& how);
    bool gridBeneath(cocos2d::CCNode* popup, std::string& why);
    // The box or pop-up the tap opened over the step's screen, or null.
    cocos2d::CCNode* opened() const;
    // Counts the frames the screens shown have stood as they are.
    void trackLayout();
    void touch(cocos2d::CCNode* node);
    std::string describe(const Button& b) const;

    std::map<std::string, std::string> m_idle;  // key -> why
    std::map<std::string, std::string> m_skip;
    std::multimap<std::string, std::string> m_closers;  // window class -> selector name
    std::set<std::string> m_tapped;             // over the whole walk
    const Step* m_step = nullptr;
    const Road* m_road = nullptr;
    size_t m_index = 0;
    std::string m_own;  // key of the step's own button
    Seen m_base;        // the step's screen as it began
    std::set<std::string> m_baseLayers;
    std::string m_baseModal;  // the class of the pop-up that took the touches, if any
    Phase m_phase = kFinished;
    Button m_button;
    Seen m_was;
    std::string m_did;
    int m_frames = 0;
    int m_still = 0;
    bool m_boxed = false;  // a wait box showed after the tap
    int m_answered = 0;    // frames the tap's replies have been in
    int m_restores = 0;
    std::string m_hows;  // the taps that tried to come back
    bool m_reentered = false;
    cocos2d::ccDrawSignature m_last;
    std::string m_layout;  // the screens shown at the last frame
    int m_layoutStill = 0;
    std::string m_tapLayout;  // the screens shown as the last tap back began
    float m_x = 0, m_y = 0;
};

}  // namespace walk

#endif
