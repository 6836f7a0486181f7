/*
 * Reads the live cocos2d-x scene tree to tell a scripted walk what the stage shows, and hands it
 * the nodes to tap. The lookups gather nodes below a root and filter them by class, bound handler
 * and isTappable. The step builders pair a test that the screen is reached with a function that
 * finds the button and fills in a note, both run against the stage as it is when called. The draw
 * signatures hide some nodes for a moment, so they must run on the thread that owns the scene.
 * Asking a command menu step for its button may also scroll the menu's list.
 */
#include "WalkSteps.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "CCBReader/CCBAnimationManager.h"
#include "CCBReader/CCBSequence.h"
#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "particle_nodes/CCParticleSystem.h"
#include "support/CCPointExtension.h"

#include "ScreenNames.h"
#include "SocketClient.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Role/ZR_LayerPveCommand.h"
#include "Game/Role/ZR_LayerPvpCommand.h"
#include "Game/Startup/ZR_LoginNotice.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The handlers a menu item or a control was given by its layout.
struct ItemPeek : CCMenuItem {
    // Naming the protected member through the derived class satisfies access control, while the
    // pointer's type still belongs to CCMenuItem. It therefore applies to any item without casting
    // it to ItemPeek.
    static SEL_MenuHandler handlerOf(CCMenuItem* item) { return item->*(&ItemPeek::m_pfnSelector); }
};
struct ControlPeek : CCControl {
    static bool handles(CCControl* control, SEL_CCControlHandler handler)
    {
        // Control events are single bits, so e from 0 to 8 covers the masks 1 to 256. An event
        // added beyond these needs a higher bound here and in handlesAny.
        for (int e = 0; e < 9; ++e) {
            CCArray* list = (control->*(&ControlPeek::dispatchListforControlEvent))(1 << e);
            for (unsigned int i = 0; list && i < list->count(); ++i)
                if (((CCInvocation*)list->objectAtIndex(i))->getAction() == handler) return true;
        }
        return false;
    }
    static bool handlesAny(CCControl* control)
    {
        for (int e = 0; e < 9; ++e) {
            CCArray* list = (control->*(&ControlPeek::dispatchListforControlEvent))(1 << e);
            // A list may exist for an event and hold no entries, so only a count above zero means
            // something is bound.
            if (list && list->count() > 0) return true;
        }
        return false;
    }
};

// Whether a visible game layer other than the hub's own parts is on stage.
bool overHub(CCNode* node, const std::set<std::string>& hubParts)
{
    // A hidden node ends the search for its whole branch, since nothing below it is drawn.
    if (!node || !node->isVisible()) return false;
    if (dynamic_cast<CCLayer*>(node) && !dynamic_cast<ZR_MessageBox4*>(node)) {
        const std::string name = zr_screens::nameOf(node);
        // A hub part does not end the search: its children are still walked, so an unlisted ZR_
        // layer nested in ZR_LayerMap is found too.
        if (name.compare(0, 3, "ZR_") == 0 && !hubParts.count(name)) return true;
    }
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (overHub((CCNode*)children->objectAtIndex(i), hubParts)) return true;
    return false;
}

}  // namespace

CCScene* runningScene()
{
    return CCDirector::sharedDirector()->getRunningScene();
}

// Requires an enabled button, a visible chain of parents and a path up to the running scene. It
// does not test whether another layer covers the node or swallows its touches.
bool isTappable(CCNode* node)
{
    if (!node) return false;
    if (CCMenuItem* item = dynamic_cast<CCMenuItem*>(node))
        if (!item->isEnabled()) return false;
    if (CCControl* control = dynamic_cast<CCControl*>(node))
        if (!control->isEnabled()) return false;
    CCScene* scene = runningScene();
    for (CCNode* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        // Reaching the running scene proves the node is on stage; a detached node runs out of
        // parents and falls through to false.
        if (n == scene) return node->isRunning();
    }
    return false;
}

// A node counts as under itself. A null node or a null ancestor gives false, because the loop
// compares only real nodes.
bool isUnder(CCNode* node, CCNode* ancestor)
{
    for (CCNode* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

// Whether the middle of `node` lies inside `view`'s visible rectangle.
bool insideView(CCNode* node, CCScrollView* view)
{
    if (!node || !view) return false;
    const CCSize& size = node->getContentSize();
    // Both sides are compared in world space, so the list's scroll offset is already counted. With
    // a view from x 100 to 400, an unscaled row 80 wide starting at 370 has its middle at 410 and
    // is outside.
    const CCPoint middle = node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
    const CCSize shown = view->getViewSize();
    const CCPoint low = view->convertToWorldSpace(CCPoint(0, 0));
    const CCPoint high = view->convertToWorldSpace(CCPoint(shown.width, shown.height));
    return middle.x >= low.x && middle.x <= high.x && middle.y >= low.y && middle.y <= high.y;
}

namespace {

// What `root` (null: the screen) draws with the nodes `leftOut` picks hidden.
template <class Pick>
ccDrawSignature drawnLeavingOut(CCNode* root, Pick leftOut)
{
    // The nodes are gathered before any is hidden, so the hiding can't affect which ones are
    // found.
    std::vector<CCNode*> all, hidden;
    findAll<CCNode>(root ? root : runningScene(), all);
    for (CCNode* n : all)
        if (n->isVisible() && leftOut(n)) {
            n->setVisible(false);
            // Only nodes that were visible are remembered. Otherwise the restore below would show
            // nodes the game itself had hidden.
            hidden.push_back(n);
        }
    // The signature has to be taken between the hiding and the restoring. A null root hides nodes
    // across the running scene and signs the whole screen.
    const ccDrawSignature drawn = root ? ccDrawSignatureOf(root) : ccDrawSignatureOfScreen();
    for (CCNode* n : hidden) n->setVisible(true);
    return drawn;
}

}  // namespace

ccDrawSignature drawnBesideParticles(CCNode* root)
{
    return drawnLeavingOut(root, [](CCNode* n) { return dynamic_cast<CCParticleSystem*>(n) != nullptr; });
}

namespace {

// Whether the timeline `manager` plays comes round to itself again: it plays
// for as long as its layout shows.
bool playsForEver(CCBAnimationManager* manager)
{
    const char* running = manager->getRunningSequenceName();
    CCArray* all = manager->getSequences();
    if (!running || !all) return false;
    auto withId = [all](int id) -> CCBSequence* {
        for (unsigned int i = 0; i < all->count(); ++i) {
            CCBSequence* s = (CCBSequence*)all->objectAtIndex(i);
            if (s->getSequenceId() == id) return s;
        }
        return nullptr;
    };
    CCBSequence* first = nullptr;
    // The manager gives the running timeline by name while chains link by id, so the name is first
    // matched to its sequence.
    for (unsigned int i = 0; i < all->count() && !first; ++i) {
        CCBSequence* s = (CCBSequence*)all->objectAtIndex(i);
        if (std::strcmp(s->getName(), running) == 0) first = s;
    }
    if (!first) return false;
    int next = first->getChainedSequenceId();
    // The bound on i ends chains that loop without coming back to the first sequence. With two
    // sequences, 0 leading to 1 and 1 to itself, the loop stops after three rounds and the result
    // is false; 0 to 1 to 0 gives true in the second round. An id of -1 ends the chain.
    for (unsigned int i = 0; i <= all->count() && next != -1; ++i) {
        if (next == first->getSequenceId()) return true;
        CCBSequence* s = withId(next);
        if (!s) return false;
        next = s->getChainedSequenceId();
    }
    return false;
}

// The nodes under `node` that an endless timeline of their layout moves;
// `endless`: that of the layout `node` belongs to.
void timelineMoved(CCNode* node, bool endless, std::vector<CCNode*>& out)
{
    if (!node || !node->isVisible()) return;
    // A nested layout brings its own manager, whose answer replaces the inherited one for that
    // branch only, as the flag is passed by value.
    if (CCBAnimationManager* manager = dynamic_cast<CCBAnimationManager*>(node->getUserObject()))
        endless = playsForEver(manager);
    if (endless && node->numberOfRunningActions() > 0) {
        out.push_back(node);
        // No need to go deeper: hiding this node hides its children with it.
        return;
    }
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        timelineMoved((CCNode*)children->objectAtIndex(i), endless, out);
}

}  // namespace

ccDrawSignature drawnBesideEffects()
{
    std::vector<CCNode*> moved;
    // The moving nodes are collected before anything is hidden, because timelineMoved passes over
    // invisible branches.
    timelineMoved(runningScene(), false, moved);
    const std::set<CCNode*> endless(moved.begin(), moved.end());
    return drawnLeavingOut(nullptr, [&endless](CCNode* n) {
        return dynamic_cast<CCParticleSystem*>(n) || endless.count(n) > 0;
    });
}

// Both arguments are earlier readings of the same counters; the differences are unsigned, so a
// reading larger than the present count would wrap.
bool repliesHandledSince(unsigned long long requestsAt, unsigned long long framesAt)
{
    unsigned long long frames = 0, bytes = 0;
    SocketClient::getStreamCounts(frames, bytes);
    // With two requests sent since the readings, one new frame is too few and two are enough.
    // Frames are only counted, not matched to requests, so the connection must also be alive and
    // no response pending. With no request sent, the count holds at once.
    return frames - framesAt >= SocketClient::getRequestsSent() - requestsAt && SocketClient::isAlive() &&
           SocketClient::getInstance()->pendingResponseCount() == 0;
}

bool waitBoxShown()
{
    CCScene* scene = runningScene();
    CCNode* box = scene ? scene->getChildByTag(kZRMessageBoxTag) : nullptr;
    // The wait box and the message box use the same tag, so the class decides which of them is up.
    return box && dynamic_cast<ZR_MessageBox3*>(box) && box->isVisible();
}

bool messageBoxShown()
{
    CCScene* scene = runningScene();
    CCNode* box = scene ? scene->getChildByTag(kZRMessageBoxTag) : nullptr;
    return box && dynamic_cast<ZR_MessageBox2*>(box) && box->isVisible();
}

// The text must match exactly and must not be null. A label that is still fading, with opacity
// below 255, does not count.
bool liteNoticeSays(const char* text)
{
    CCNode* scene = (CCNode*)runningScene();
    CCNode* notice = scene ? scene->getChildByTag(kZRMessageLiteTag) : nullptr;
    std::vector<CCLabelTTF*> labels;
    findAll<CCLabelTTF>(notice, labels);
    for (CCLabelTTF* l : labels)
        if (textOf(l) == text && l->getOpacity() == 255)
            return true;
    return false;
}

// A null label and a null string both give an empty text, so callers need no check of their own.
std::string textOf(CCLabelTTF* label)
{
    return label && label->getString() ? label->getString() : "";
}

bool blank(const std::string& s)
{
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Takes the first tappable item or control in findAll's order, whether or not a handler is bound
// to it; null if there is none.
CCNode* firstButton(CCNode* root)
{
    std::vector<CCNode*> nodes;
    findAll<CCNode>(root, nodes);
    for (CCNode* n : nodes)
        if ((dynamic_cast<CCMenuItem*>(n) || dynamic_cast<CCControl*>(n)) && isTappable(n)) return n;
    return nullptr;
}

// Lists buttons a player could press to no effect. Those that can't receive a touch, or whose
// middle is off screen, are passed over rather than reported.
std::vector<CCNode*> buttonsBoundToNothing(CCNode* root)
{
    std::vector<CCNode*> out;
    std::vector<CCNode*> nodes;
    findAll<CCNode>(root, nodes);
    const CCSize frame = CCDirector::sharedDirector()->getWinSize();
    for (CCNode* n : nodes) {
        bool bound = true;
        if (CCMenuItem* item = dynamic_cast<CCMenuItem*>(n)) {
            // Only a menu hands an item its touches.
            CCMenu* menu = dynamic_cast<CCMenu*>(item->getParent());
            if (!menu || !menu->isEnabled()) continue;
            bound = ItemPeek::handlerOf(item) != nullptr;
        } else if (CCControl* control = dynamic_cast<CCControl*>(n)) {
            if (!control->isTouchEnabled()) continue;
            bound = ControlPeek::handlesAny(control);
        } else {
            continue;
        }
        if (bound || !isTappable(n)) continue;
        const CCSize& size = n->getContentSize();
        const CCPoint mid = n->convertToWorldSpace(ccp(size.width / 2, size.height / 2));
        // The far edges are excluded: in a frame 640 wide, a middle at 639.5 is on screen and one
        // at 640 is not.
        if (mid.x < 0 || mid.y < 0 || mid.x >= frame.width || mid.y >= frame.height) continue;
        // A pop-up's backdrop over the whole screen takes the taps beneath it on purpose.
        const CCPoint low = n->convertToWorldSpace(CCPointZero);
        const CCPoint high = n->convertToWorldSpace(ccp(size.width, size.height));
        // Taking the smaller and larger corner keeps the test right for mirrored nodes, and one
        // point of slack allows for rounding. In a 640 by 960 frame, a node from 0.5 to 639.5
        // across and 0 to 960 up counts as a backdrop.
        if (std::min(low.x, high.x) <= 1 && std::min(low.y, high.y) <= 1 && std::max(low.x, high.x) >= frame.width - 1 &&
            std::max(low.y, high.y) >= frame.height - 1)
            continue;
        out.push_back(n);
    }
    return out;
}

// Only the handler is compared, not the target, so root should be narrow enough that the first
// tappable match is the wanted one.
CCNode* itemBoundTo(CCNode* root, SEL_MenuHandler handler)
{
    std::vector<CCMenuItem*> items;
    findAll<CCMenuItem>(root, items);
    for (CCMenuItem* i : items)
        if (ItemPeek::handlerOf(i) == handler && isTappable(i)) return i;
    return nullptr;
}

// The handler may be bound to any of the nine control events.
CCNode* controlBoundTo(CCNode* root, SEL_CCControlHandler handler)
{
    std::vector<CCControl*> controls;
    findAll<CCControl>(root, controls);
    for (CCControl* c : controls)
        if (isTappable(c) && ControlPeek::handles(c, handler)) return c;
    return nullptr;
}

bool hubShown()
{
    // The hub's own layers: the map, the header, the hub, its corner widgets,
    // the broadcast header and the chat bar.
    static const std::set<std::string> hubParts = {
        "ZR_SceneMain",     "ZR_LayerMap",         "ZR_LayerRoleInfoHeader", "ZR_LayerMain",
        "ZR_MailEnter",     "ZR_NodeOnlineReward", "ZR_NodeMineInviteTip",  "ZR_LayerWarningHeader",
        "ZR_LayerChatMain",
    };
    ZR_LayerMain* hub = onStage<ZR_LayerMain>();
    // The null test must come first. The full walk of the tree comes last, after the cheaper
    // checks; it lets ZR_MessageBox4 pass, so a notice of that class doesn't make the hub count as
    // covered.
    return hub && hub->isRunning() && !waitBoxShown() && !messageBoxShown() && !overHub(runningScene(), hubParts);
}

CCNode* hubMainButton()
{
    // The command menu sits on the scene beside the hub.
    return itemBoundTo(runningScene(), menu_selector(ZR_SceneMain::onMainClicked));
}

CCNode* pveButton()
{
    return itemBoundTo(runningScene(), menu_selector(ZR_SceneMain::onPVEClicked));
}

namespace {

// A step at the command menu `Menu` that taps its entry bound to `entry`.
template <class Menu>
Step commandEntry(const char* name, SEL_MenuHandler entry, const char* what)
{
    return {name, nullptr, [] { return onStage<Menu>() != nullptr && !waitBoxShown(); },
            [entry, what](std::string& note) -> CCNode* {
                // The text is captured as a bare pointer and read only when the button is asked
                // for, so it must outlive the step, as a string literal does.
                note = std::string("tapped the ") + what;
                Menu* menu = onStage<Menu>();
                CCNode* item = itemBoundTo(menu, entry);
                CCScrollView* row = menu ? menu->getScrollView() : nullptr;
                if (item && row && !insideView(item, row))
                {
                    // The list has to move before the item is returned, since a tap is aimed at
                    // the middle of the node where it then stands.
                    scrollIntoView(row, item);
                    note += ", the list scrolled to it";
                }
                return item;
            },
            false, nullptr};
}

}  // namespace

Step pveEntry(const char* name, SEL_MenuHandler entry, const char* what)
{
    return commandEntry<ZR_LayerPveCommand>(name, entry, what);
}

Step pvpEntry(const char* name, SEL_MenuHandler entry, const char* what)
{
    return commandEntry<ZR_LayerPvpCommand>(name, entry, what);
}

Step noticeBoard(const char* name, const char* file)
{
    return {name, file,
            [] {
                ZR_LoginNotice* board = onStage<ZR_LoginNotice>();
                // Waiting for a tappable button as well keeps the step from being reached while
                // the board is up but can't yet be left.
                return board && !waitBoxShown() && firstButton(board);
            },
            [](std::string& note) -> CCNode* {
                note = "tapped the enter button";
                return firstButton(onStage<ZR_LoginNotice>());
            },
            false, nullptr};
}

Step rewardMorePopup(const char* name, const char* file)
{
    return {name, file,
            [] { return onStage<ZR_LayerRewardMore>() != nullptr && !waitBoxShown(); },
            [](std::string& note) -> CCNode* {
                note = "tapped the confirm button";
                // Reaching the step doesn't require this button to be tappable, so the result can
                // still be null.
                return controlBoundTo(onStage<ZR_LayerRewardMore>(), cccontrol_selector(ZR_LayerRewardMore::onCommitClicked));
            },
            false, [] { return (CCNode*)onStage<ZR_LayerRewardMore>(); }};
}

Step backAtHub(const char* name, std::function<CCNode*()> entry, const char* next)
{
    // Built as a string now and captured by value, so the caller's text need not outlive this
    // call.
    const std::string note = std::string("tapped the ") + next;
    return {name, nullptr, hubShown,
            [entry, note](std::string& n) -> CCNode* {
                n = note;
                return entry();
            },
            false, nullptr};
}

// Scrolls the horizontal list `view` so that `node` stands in its middle, or as near as the list goes.
void scrollIntoView(CCScrollView* view, CCNode* node)
{
    if (!view || !node || !view->getContainer())
        return;
    CCNode* container = view->getContainer();
    // Going through world space into the container gives a position that doesn't depend on how far
    // the list is scrolled now.
    const CCPoint inContainer = container->convertToNodeSpace(node->convertToWorldSpace(
        ccp(node->getContentSize().width / 2, node->getContentSize().height / 2)));
    const float width = view->getViewSize().width;
    // The offset runs from this negative limit up to 0. A view 300 wide over 1000 of content gives
    // -700; content shorter than the view gives 0, so such a list stays at its start.
    const float least = std::min(0.0f, width - view->getContentSize().width);
    // With those numbers, a node at 600 gives 150 - 600 = -450 and is centred; one at 900 gives
    // -750, held at -700; one at 50 gives 100, held at 0.
    const float x = std::max(least, std::min(0.0f, width / 2 - inContainer.x));
    // Without animation the node is in place as soon as this returns, which commandEntry relies
    // on. The vertical offset is kept.
    view->setContentOffset(ccp(x, view->getContentOffset().y), false);
}

}  // namespace walk
