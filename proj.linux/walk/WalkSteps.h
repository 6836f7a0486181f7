#ifndef __ZR_WALK_STEPS_H__
#define __ZR_WALK_STEPS_H__

// The steps of the off-screen walk and what they use to find the screens and
// buttons a person sees. Each subsystem's steps are in a file of their own
// (Walk<Subsystem>.cpp) that adds them to a road; WalkRoads.cpp lists the
// roads and the order of their parts.
#include <functional>
#include <string>
#include <vector>

#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"
#include "GUI/CCControlExtension/CCInvocation.h"
#include "support/CCDrawSignature.h"

namespace cocos2d { class CCLabelTTF; class CCScene; namespace extension { class CCScrollView; } }
class ZR_LayerAllEvent;

namespace walk {

struct Step {
    const char* name;  // what a person sees
    const char* file;  // picture, without ".png"; null: a way back, not pictured
    std::function<bool()> reached;
    // The step's button to tap once settled (null: the road moves on by itself).
    std::function<cocos2d::CCNode*(std::string& note)> button;
    // A step that may last only a few frames: it is pictured as soon as it shows.
    bool transient;
    // The modal pop-up the step shows, if any: before its button is tapped the
    // walk presses on a button beneath it, and stops when that press gets through.
    std::function<cocos2d::CCNode*()> modal;
    // Text typed through the keyboard once the step shows, after clearing what
    // the focused field holds (null: nothing typed).
    const char* keys = nullptr;
    // The keys are a password: the step's line says only that one was typed.
    bool secret = false;
    // Points the finger moves to the right (negative: to the left) between
    // pressing the step's button and lifting, over a few frames: a swipe
    // (0: a tap).
    float swipe = 0;
    // The step's picture as PNG bytes, in place of the screen's (null: the screen): for what the game
    // hands to a stand-in rather than shows.
    std::function<std::vector<unsigned char>()> picture;
    // What the step's tap spends and wins, checked once it has moved (WalkLedger.h):
    // words of a sign (+ wins, - spends) and a value, "gold", "silver",
    // "reputation", "exp", "energy", "explore", "rob", "pvp", "item", the bag's
    // stacks the item pushes name, together, "count", the screen's own counter,
    // or "later", the counter of a screen the road comes back to (null: the tap
    // moves none of them).
    const char* moves = nullptr;
    // The counter the screen shows for the action and the value the client
    // decoded for it; false while the screen does not show it.
    std::function<bool(long long& shown, long long& decoded)> counter;
    // A counter that a later screen shows (the hub's, under a window): the same,
    // but `decoded` is set even while it is not shown. Before the tap it counts
    // as what the client decoded then.
    std::function<bool(long long& shown, long long& decoded)> laterCounter;
};

typedef std::vector<Step> Road;
// A part of a road: adds its steps.
typedef void (*Part)(Road& road);

struct RoadDefinition {
    const char* name;     // as --walk-road gives it
    const char* purpose;  // one line
    std::vector<Part> parts;
    // The device time the road's screens need ("YYYY-MM-DD HH:MM", local time),
    // or null: the road passes at any time.
    const char* deviceTime = nullptr;
};

// The device time of a walk of `road` (as DeviceClock::parse reads it): the
// road's own, else the setting ZR_DEVICE_TIME, else kWalkDeviceTime, so that a
// walk shows the same screens on every day.
extern const char* const kWalkDeviceTime;
std::string walkDeviceTime(const RoadDefinition& road);

// The roads, the first the default (WalkRoads.cpp).
const std::vector<RoadDefinition>& roads();
// The road named `name`; null when there is none.
const RoadDefinition* roadNamed(const std::string& name);

// Shared steps (WalkStartup.cpp): the first login window through the server
// chooser to its login button; the loading and the login notice board.
void walkFirstLogin(Road& road);
void walkIntoGame(Road& road);

// --- finding what is on screen ---

cocos2d::CCScene* runningScene();

// The first node of class T under `root` (itself included), depth first.
template <class T>
T* find(cocos2d::CCNode* root)
{
    if (!root) return nullptr;
    if (T* t = dynamic_cast<T*>(root)) return t;
    cocos2d::CCArray* children = root->getChildren();
    if (!children) return nullptr;
    for (unsigned int i = 0; i < children->count(); ++i)
        if (T* t = find<T>((cocos2d::CCNode*)children->objectAtIndex(i))) return t;
    return nullptr;
}

template <class T>
T* onStage()
{
    return find<T>((cocos2d::CCNode*)runningScene());
}

// Every node of class T under `root`, in drawing order of the tree.
template <class T>
void findAll(cocos2d::CCNode* root, std::vector<T*>& out)
{
    if (!root) return;
    if (T* t = dynamic_cast<T*>(root)) out.push_back(t);
    cocos2d::CCArray* children = root->getChildren();
    if (!children) return;
    for (unsigned int i = 0; i < children->count(); ++i) findAll<T>((cocos2d::CCNode*)children->objectAtIndex(i), out);
}

// Visible up to the running scene, running and, for a button, enabled.
bool isTappable(cocos2d::CCNode* node);
// Whether `node` is `ancestor` or lies under it.
bool isUnder(cocos2d::CCNode* node, cocos2d::CCNode* ancestor);
// Whether the middle of `node` lies inside `view`'s visible rectangle.
bool insideView(cocos2d::CCNode* node, cocos2d::extension::CCScrollView* view);

// Scrolls the horizontal list `view` so that `node` stands in its middle, or as near as the list goes.
void scrollIntoView(cocos2d::extension::CCScrollView* view, cocos2d::CCNode* node);

// What `root` draws (null: the screen) with its particle effects left out:
// they change the picture every frame, so that a screen showing one would
// never be seen to change, nor to settle.
cocos2d::ccDrawSignature drawnBesideParticles(cocos2d::CCNode* root = nullptr);
// The screen as drawnBesideParticles sees it, with the nodes that a layout's
// endless timeline moves left out too (the hub's bars and pointers that pulse
// for as long as they show).
cocos2d::ccDrawSignature drawnBesideEffects();

// The dialog service's boxes on the running scene.
bool waitBoxShown();
// As many frames have come since the mark (the requests sent and the frames
// received then) as requests went, and all of them are handled: the replies are
// in (counted a frame on, the receiving thread queues them after counting).
bool repliesHandledSince(unsigned long long requestsAt, unsigned long long framesAt);
bool messageBoxShown();
// The lite notice with `text` on the running scene, faded in.
bool liteNoticeSays(const char* text);

std::string textOf(cocos2d::CCLabelTTF* label);
bool blank(const std::string& s);

// The first tappable button (menu item or control) under `root`.
cocos2d::CCNode* firstButton(cocos2d::CCNode* root);
// The tappable buttons on the screen under `root` that no handler is bound to:
// a menu item of an enabled menu without a selector, a touchable control
// without a target for any event; a backdrop over the whole screen is none.
std::vector<cocos2d::CCNode*> buttonsBoundToNothing(cocos2d::CCNode* root);
// The first tappable menu item under `root` bound to `handler`.
cocos2d::CCNode* itemBoundTo(cocos2d::CCNode* root, cocos2d::SEL_MenuHandler handler);
// The first tappable control under `root` bound to `handler`.
cocos2d::CCNode* controlBoundTo(cocos2d::CCNode* root, cocos2d::extension::SEL_CCControlHandler handler);

// The main hub's own screen, shown with nothing over it.
// The events hall strip's tab of the fixed page with button layout `file`,
// the strip dragged to it first; null until it is tappable inside the strip.
cocos2d::CCNode* eventsStripTab(ZR_LayerAllEvent* hall, const std::string& file);

bool hubShown();
// The hub's bottom button back to its own screen.
cocos2d::CCNode* hubMainButton();
// The bottom bar's PvE button, which opens the PvE command menu.
cocos2d::CCNode* pveButton();
// A step at the PvE command menu that taps the entry bound to `entry`, named
// `what` in its note; an entry outside the menu's row is scrolled into it first.
Step pveEntry(const char* name, cocos2d::SEL_MenuHandler entry, const char* what);
// The same at the PvP command menu.
Step pvpEntry(const char* name, cocos2d::SEL_MenuHandler entry, const char* what);
// The login notice board, left by its enter button.
Step noticeBoard(const char* name, const char* file);
// The multi-reward pop-up a claim or sale shows, closed by its confirm button.
Step rewardMorePopup(const char* name, const char* file);
// A step back to the hub's own screen (not pictured) that taps `entry` of the
// hub, named `next` in its note.
Step backAtHub(const char* name, std::function<cocos2d::CCNode*()> entry, const char* next);

}  // namespace walk

#endif
