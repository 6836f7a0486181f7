#include "RoadWalk.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "cocoa/CCGeometry.h"
#include "support/CCPointExtension.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItem.h"
#include "platform/CCEGLView.h"
#include "platform/CCImage.h"
#include "renderer/CCRenderer.h"
#include "text_input_node/CCIMEDispatcher.h"

#include "MakeFolders.h"
#include "ScreenNames.h"
#include "SocketClient.h"
#include "walk/WalkLedger.h"
#include "Game/Startup/AppDelegate.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"

USING_NS_CC;
USING_NS_CC_EXT;

using namespace walk;

namespace {

// Frames a settling scene may keep moving before it is pictured anyway.
const int kMostSettleFrames = 60;
// Frames of an unchanged draw signature that count as settled.
const int kStillFrames = 3;
// Frames from its showing before a screen whose only movement is its pulsing
// effects counts as settled, once those frames rest without them.
const int kLeastRestFrames = 6;
// Frames a screen stands still before a tap that went nowhere is made again.
const int kTapAgainStillFrames = 120;

double secondsNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// About when the process started: the walk's times count from here.
const double kProcessStart = secondsNow();

// Whether a press has reached `button`: a menu item it selected, a control it highlighted.
bool pressed(CCNode* button)
{
    if (CCMenuItem* item = dynamic_cast<CCMenuItem*>(button)) return item->isSelected();
    if (CCControl* control = dynamic_cast<CCControl*>(button)) return control->isHighlighted() || control->isSelected();
    return false;
}

// This process's resident memory (VmRSS), 0 when unknown.
double residentMiB()
{
    FILE* status = fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    double kib = 0;
    while (fgets(line, sizeof(line), status))
        if (std::strncmp(line, "VmRSS:", 6) == 0) kib = std::atof(line + 6);
    fclose(status);
    return kib / 1024.0;
}

}  // namespace

RoadWalk::RoadWalk(const std::string& folder, int stepFrames, const RoadDefinition& road)
    : m_folder(folder)
    , m_stepFrames(stepFrames > 0 ? stepFrames : kDefaultStepFrames)
    , m_roadName(road.name)
    , m_step(0)
    , m_phase(kWaiting)
    , m_frames(0)
    , m_reachFrames(0)
    , m_settleFrames(0)
    , m_stillFrames(0)
    , m_restFrames(0)
    , m_answeredFrames(0)
    , m_totalFrames(0)
    , m_width(0)
    , m_height(0)
    , m_waitSince(-1)
    , m_waitFrames(0)
    , m_touchX(0)
    , m_touchY(0)
    , m_swipeMoves(0)
    , m_touchAgain(false)
    , m_tappedAgain(false)
    , m_requestsAtTap(0)
    , m_framesAtTap(0)
    , m_swipeStep(0)
    , m_result(1)
    , m_passes(0)
    , m_pass(1)
    , m_passStart(0)
    , m_holdFrames(0)
    , m_stay(false)
    , m_held(0)
    , m_frameHeld(false)
    , m_tickMs(0)
    , m_ledger(new Ledger())
    , m_tapAll(nullptr)
{
    if (!m_folder.empty() && m_folder[m_folder.size() - 1] == '/') m_folder.erase(m_folder.size() - 1);
    for (Part part : road.parts) part(m_road);
    // The pictures are numbered in the road's order.
    int pictures = 0;
    for (const Step& step : m_road) {
        char number[16];
        snprintf(number, sizeof(number), "%02d-", ++pictures);
        if (!step.file) --pictures;
        m_files.push_back(step.file ? number + std::string(step.file) : std::string());
    }
    m_hubStep = m_road.size();
    for (size_t i = 0; i < m_road.size() && m_hubStep == m_road.size(); ++i)
        if (m_road[i].file && std::strcmp(m_road[i].file, "hub") == 0) m_hubStep = i;
    m_loginStep = m_road.size();
    for (size_t i = 0; i < m_hubStep && m_loginStep == m_road.size(); ++i)
        if (m_road[i].file && std::strcmp(m_road[i].file, "first-login") == 0) m_loginStep = i;
    // A step is the hub road's when the hub road takes it at the same place, pictured under the same name.
    Road hub;
    if (const RoadDefinition* definition = roadNamed("hub"))
        for (Part part : definition->parts) part(hub);
    auto same = [](const char* a, const char* b) { return a == b || (a && b && std::strcmp(a, b) == 0); };
    m_hubRoadSteps = 0;
    while (m_hubRoadSteps < hub.size() && m_hubRoadSteps < m_road.size() &&
           same(hub[m_hubRoadSteps].name, m_road[m_hubRoadSteps].name) &&
           same(hub[m_hubRoadSteps].file, m_road[m_hubRoadSteps].file))
        ++m_hubRoadSteps;
}

void RoadWalk::setPasses(int passes)
{
    m_passes = passes < 1 ? 1 : passes;
}

void RoadWalk::setTapAll(walk::TapAll* probe)
{
    m_tapAll = probe;
}

void RoadWalk::setFrameTimes(int frames)
{
    m_holdFrames = frames < 1 ? 1 : frames;
}

void RoadWalk::noteFrame(double ms)
{
    if (m_holdFrames <= 0 || m_phase == kDone) return;
    ms -= m_tickMs;
    (m_frameHeld ? m_heldMs : m_reachMs).push_back(ms < 0 ? 0 : ms);
    m_tickMs = 0;
    m_frameHeld = false;
}

RoadWalk::~RoadWalk()
{
    m_ledger->release();
}

void RoadWalk::install()
{
    if (!zr::makeFolders(m_folder)) {
        printf("walk: can't make the folder %s\n", m_folder.c_str());
        fflush(stdout);
        end(1);
        return;
    }
    printf("walk: the %s road, %zu steps, pictures in %s\n", m_roadName.c_str(), m_road.size(), m_folder.c_str());
    fflush(stdout);
    // Only the frames pictured are drawn (drawNextFrame), unless frame times are taken.
    CCDirector::sharedDirector()->setFrameDrawing(m_holdFrames > 0);
    m_ledger->listen();
    enterStep(0);
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(RoadWalk::tick), this, 0, false);
}

bool RoadWalk::framePointOf(CCNode* node, float& x, float& y)
{
    if (!node) return false;
    const CCSize& size = node->getContentSize();
    CCPoint world = node->convertToWorldSpace(ccp(size.width / 2, size.height / 2));
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    const CCRect& port = view->getViewPortRect();
    const float winHeight = CCDirector::sharedDirector()->getWinSize().height;
    x = world.x * view->getScaleX() + port.origin.x;
    y = (winHeight - world.y) * view->getScaleY() + port.origin.y;
    return true;
}

void RoadWalk::enterStep(size_t index)
{
    m_step = index;
    m_phase = kWaiting;
    m_frames = 0;
    m_reachFrames = 0;
    m_settleFrames = 0;
    m_stillFrames = 0;
    m_restFrames = 0;
    m_answeredFrames = 0;
    m_picture.clear();
    m_note.clear();
    m_typed.clear();
    m_notices.clear();
    m_waitSince = -1;
    m_waitFrames = 0;
    m_held = 0;
    m_reachMs.clear();
    m_heldMs.clear();
}

void RoadWalk::takePicture()
{
    CCRenderer* renderer = CCRenderer::sharedRenderer();
    m_width = renderer->getScreenWidth();
    m_height = renderer->getScreenHeight();
    const unsigned char* px = renderer->readScreenPixels();
    m_picture.assign(px, px + (size_t)m_width * (size_t)m_height * 4);
}

bool RoadWalk::writePicture(const std::string& path)
{
    if (m_picture.empty() || m_width <= 0 || m_height <= 0) return false;
    CCImage* image = new CCImage();
    bool ok = image->initWithRGBA(&m_picture[0], m_width, m_height, true, true) && image->saveToFile(path.c_str(), true);
    image->release();
    return ok;
}

void RoadWalk::finishStep(bool settled)
{
    const Step& step = m_road[m_step];
    const std::string file = step.file ? m_files[m_step] + ".png" : std::string();
    const std::string folder = m_pass > 1 ? m_folder + "/pass" + std::to_string(m_pass) : m_folder;
    if (step.file && step.picture) {
        const std::vector<unsigned char> png = step.picture();
        FILE* out = png.empty() ? nullptr : fopen((folder + "/" + file).c_str(), "wb");
        bool written = out && fwrite(&png[0], 1, png.size(), out) == png.size();
        if (out) written = fclose(out) == 0 && written;
        if (!written) {
            fail("can't write the picture " + folder + "/" + file);
            return;
        }
    } else if (step.file && !writePicture(folder + "/" + file)) {
        fail("can't write the picture " + folder + "/" + file);
        return;
    }
    std::string line = "walk: " + std::to_string(m_step + 1) + "/" + std::to_string(m_road.size()) + " " + step.name +
                       " (" + zr_screens::describe(runningScene()) + ") reached in " +
                       std::to_string(m_reachFrames) + " frames, " +
                       (settled ? "settled in " + std::to_string(m_settleFrames)
                                : "gone after " + std::to_string(m_settleFrames)) +
                       (step.file ? " -> " + file : std::string());
    // What the last cost or reward tap moved, looked at for the last time at
    // the next such step and at the road's end.
    m_ledger->listen();
    if (m_ledger->isOpen()) {
        std::string moved;
        const Ledger::Result result = m_ledger->check((step.moves && step.button) || m_step + 1 == m_road.size(), moved);
        if (result == Ledger::kFailed) {
            printf("%s\n", line.c_str());
            fail(moved);
            return;
        }
        if (result == Ledger::kPassed) printf("ledger: %s\n", moved.c_str());
    }
    // A button a person can tap on a pictured screen does something.
    const std::vector<CCNode*> idle = step.file ? buttonsBoundToNothing(runningScene()) : std::vector<CCNode*>();
    if (!idle.empty()) {
        const CCSize& size = idle[0]->getContentSize();
        const CCPoint mid = idle[0]->convertToWorldSpace(ccp(size.width / 2, size.height / 2));
        char where[64];
        snprintf(where, sizeof(where), " at %.0f,%.0f", mid.x, mid.y);
        printf("%s\n", line.c_str());
        fail("a button of " + zr_screens::ownerOf(idle[0]) + where + " is bound to nothing");
        return;
    }
    // A road that goes on past the hub leaves the hub road's screens, and the hub's, to the hub road.
    const bool ownScreen = m_hubStep + 1 >= m_road.size() || (m_step >= m_hubRoadSteps && m_step != m_hubStep);
    // A field holds what the road typed: a tap there could undo it.
    if (m_tapAll && ownScreen && step.file && !step.transient && !step.picture && !step.keys) {
        // Every other button of the screen first, then the road's own tap.
        m_line = line;
        m_phase = kProbing;
        m_tapAll->begin(m_road, m_step);
        return;
    }
    // The hub's buttons and the header's are the hub road's to tap.
    if (m_tapAll && !ownScreen && m_step == m_hubStep) m_tapAll->markTapped();
    tapOn(line);
}

void RoadWalk::tapOn(std::string line)
{
    const Step& step = m_road[m_step];
    CCNode* button = nullptr;
    if (step.button) {
        button = step.button(m_note);
        if (!button || !isTappable(button) || !framePointOf(button, m_touchX, m_touchY)) {
            printf("%s\n", line.c_str());
            fail("no button to tap" + (m_note.empty() ? std::string() : " (" + m_note + ")"));
            return;
        }
        const CCSize frame = CCEGLView::sharedOpenGLView()->getFrameSize();
        if (m_touchX < 0 || m_touchY < 0 || m_touchX >= frame.width || m_touchY >= frame.height) {
            printf("%s\n", line.c_str());
            char where[64];
            snprintf(where, sizeof(where), " at %.0f,%.0f", m_touchX, m_touchY);
            fail("the button is off the screen" + std::string(where) + " (" + m_note + ")");
            return;
        }
        line += m_typed + "; " + m_note;
        CCNode* modal = step.modal ? step.modal() : nullptr;
        if (modal && !pressBeneath(modal, button, line)) return;
        std::string why;
        if (step.moves && !m_ledger->open(step, m_step, why)) {
            printf("%s\n", line.c_str());
            fail(why);
            return;
        }
    }
    printf("%s\n", line.c_str());
    if (m_holdFrames > 0) {
        auto stats = [](std::vector<double> v) {
            if (v.empty()) return std::string("0 frames");
            std::sort(v.begin(), v.end());
            char text[96];
            snprintf(text, sizeof(text), "%zu frames, median %.2f ms, worst %.2f ms", v.size(), v[v.size() / 2],
                     v.back());
            return std::string(text);
        };
        printf("walk: frame times of %zu/%zu %s: reaching it %s; held %s\n", m_step + 1, m_road.size(), step.name,
               stats(m_reachMs).c_str(), stats(m_heldMs).c_str());
    }
    fflush(stdout);
    if (button) {
        int id = 0;
        CCEGLView::sharedOpenGLView()->handleTouchesBegin(1, &id, &m_touchX, &m_touchY);
        m_phase = kTouching;
        // A swipe moves the finger a frame at a time before it lifts.
        m_swipeMoves = step.swipe != 0 ? kSwipeMoves : 0;
        m_swipeStep = step.swipe * CCEGLView::sharedOpenGLView()->getScaleX() / kSwipeMoves;
        return;
    }
    if (m_step + 1 == m_road.size()) {
        if (m_passes > 0 && m_loginStep < m_hubStep && m_hubStep + 1 < m_road.size()) {
            printf("walk: pass %d/%d back at the main hub after %ld frames (%ld in the pass), %.2f s, resident memory "
                   "%.1f MiB\n",
                   m_pass, m_passes, m_totalFrames, m_totalFrames - m_passStart, secondsNow() - kProcessStart,
                   residentMiB());
            fflush(stdout);
            if (m_pass < m_passes) {
                ++m_pass;
                m_passStart = m_totalFrames;
                if (!zr::makeFolders(m_folder + "/pass" + std::to_string(m_pass))) {
                    fail("can't make the folder " + m_folder + "/pass" + std::to_string(m_pass));
                    return;
                }
                // Back to the first login, as the game's own way back to it goes,
                // so that the next pass starts from what the server sends.
                CCDirector::sharedDirector()->popToRootScene();
                AppDelegate::sharedDelegate()->goGame();
                enterStep(m_loginStep);
                return;
            }
        }
        printf("walk: reached the %s in %ld frames, resident memory %.1f MiB\n", step.name, m_totalFrames,
               residentMiB());
        fflush(stdout);
        end(0);
        return;
    }
    enterStep(m_step + 1);
}

void RoadWalk::tick(float dt)
{
    const double start = m_holdFrames > 0 ? secondsNow() : 0;
    advance(dt);
    if (m_holdFrames > 0) m_tickMs += (secondsNow() - start) * 1000.0;
}

void RoadWalk::advance(float)
{
    if (m_phase == kDone) return;
    ++m_totalFrames;
    ++m_frames;
    // The scene as this frame draws it (the actions have run).
    const ccDrawSignature signature = drawnBesideParticles();
    m_stillFrames = signature.showsSameAs(m_signature) ? m_stillFrames + 1 : 0;
    m_signature = signature;

    CCScene* scene = runningScene();
    if (CCNode* lite = scene ? scene->getChildByTag(kZRMessageLiteTag) : nullptr)
        if (ZR_MessageBox4* box = dynamic_cast<ZR_MessageBox4*>(lite)) {
            std::string text = textOf(box->getTextLabel());
            if (!blank(text) && (m_notices.empty() || m_notices.back() != text)) m_notices.push_back(text);
        }

    // A request whose reply does not come keeps the player behind the wait box.
    if (waitBoxShown()) {
        if (m_waitSince < 0) {
            m_waitSince = secondsNow();
            m_waitFrames = 0;
        } else if (++m_waitFrames > kMostWaitFrames && secondsNow() - m_waitSince > kMostWaitSeconds) {
            fail("a request has waited more than " + std::to_string(kMostWaitSeconds) + " s and " +
                 std::to_string(kMostWaitFrames) + " frames for its reply behind the wait box");
            return;
        }
    } else {
        m_waitSince = -1;
        m_waitFrames = 0;
    }

    if (m_phase == kTouching) {
        // The touch ends one frame after it began, where it began (a swipe
        // after its moves, where they took it).
        int id = 0;
        if (m_swipeMoves > 0) {
            --m_swipeMoves;
            m_touchX += m_swipeStep;
            CCEGLView::sharedOpenGLView()->handleTouchesMove(1, &id, &m_touchX, &m_touchY);
            return;
        }
        CCEGLView::sharedOpenGLView()->handleTouchesEnd(1, &id, &m_touchX, &m_touchY);
        if (m_touchAgain) {
            m_touchAgain = false;
            m_phase = kWaiting;
            return;
        }
        if (m_step + 1 == m_road.size()) {
            end(0);
            return;
        }
        m_requestsAtTap = extension::SocketClient::getRequestsSent();
        unsigned long long bytes = 0;
        extension::SocketClient::getStreamCounts(m_framesAtTap, bytes);
        enterStep(m_step + 1);
        m_tappedAgain = false;
        return;
    }

    if (m_phase == kProbing) {
        std::string why;
        const walk::TapAll::Result r = m_tapAll->frame(why);
        if (r == walk::TapAll::kFailed) fail(why);
        else if (r == walk::TapAll::kDone) tapOn(m_line);
        return;
    }
    const Step& step = m_road[m_step];
    if (m_phase == kPicturing) {
        takePicture();
        finishStep(true);
        return;
    }
    if (m_phase == kHolding) {
        // The frames run on as ever; the last is pictured at the next frame.
        m_frameHeld = true;
        if (++m_held < m_holdFrames) return;
        if (!step.file) {
            finishStep(true);
            return;
        }
        m_phase = kPicturing;
        CCDirector::sharedDirector()->drawNextFrame();
        return;
    }
    const bool shown = step.reached();
    if (m_phase == kWaiting) {
        if (shown) {
            if (step.keys && m_typed.empty() && !type(step.keys, step.secret)) return;
            m_phase = kSettling;
            m_reachFrames = m_frames;
            if (m_passes > 0 && m_step == m_hubStep) {
                printf("walk: the main hub showed after %ld frames, %.2f s from the start, resident memory %.1f MiB\n",
                       m_totalFrames, secondsNow() - kProcessStart, residentMiB());
                fflush(stdout);
                m_passStart = m_totalFrames;
            }
            m_stillFrames = 0;
            m_restFrames = 0;
            m_answeredFrames = 0;
            // A transient step is pictured as it first shows: this frame.
            if (step.transient && step.file) CCDirector::sharedDirector()->drawNextFrame();
            return;
        }
        // A box that the road has no answer to ends it at once.
        if (ZR_MessageBox2* box = dynamic_cast<ZR_MessageBox2*>(scene ? scene->getChildByTag(kZRMessageBoxTag) : nullptr)) {
            fail("a message box says \"" + textOf(box->getTextLabel()) + "\"");
            return;
        }
        if (m_frames >= m_stepFrames) {
            fail("it did not show within " + std::to_string(m_stepFrames) + " frames");
            return;
        }
        if (!m_tappedAgain && m_frames >= kTapAgainFrames && tapAgain()) return;
        return;
    }

    ++m_settleFrames;
    if (step.transient) {
        // The frame drawn last shows the step's scene, even when it has gone since.
        if (step.file) takePicture();
        finishStep(shown);
        return;
    }
    if (!shown) {
        // A screen that left again: wait for it anew.
        m_phase = kWaiting;
        return;
    }
    // A person waits for a wait box to go before tapping on; one that stays
    // too long stops the road above.
    const bool rests = restsBesideEffects();
    if (step.button && waitBoxShown()) return;
    if (m_stillFrames >= kStillFrames || rests || m_settleFrames >= kMostSettleFrames) {
        // Held only where the screen waits for the walk's tap (or ends the road).
        if (m_holdFrames > 0 && (step.button || m_step + 1 == m_road.size())) {
            m_phase = kHolding;
            return;
        }
        if (!step.file) {
            finishStep(true);
            return;
        }
        // Drawn now, pictured at the next frame.
        m_phase = kPicturing;
        CCDirector::sharedDirector()->drawNextFrame();
    }
}

bool RoadWalk::restsBesideEffects()
{
    const ccDrawSignature resting = drawnBesideEffects();
    m_restFrames = resting.showsSameAs(m_resting) ? m_restFrames + 1 : 0;
    m_resting = resting;
    // No request since the tap, or the replies to them all in and the screen
    // rebuilt from them.
    const bool answered = extension::SocketClient::getRequestsSent() == m_requestsAtTap ||
                          repliesHandledSince(m_requestsAtTap, m_framesAtTap);
    m_answeredFrames = answered ? m_answeredFrames + 1 : 0;
    // A transition, a wait box, a reply still to come or a notice of the tap
    // before still fading keep it unsettled.
    CCScene* scene = runningScene();
    CCNode* lite = scene ? scene->getChildByTag(kZRMessageLiteTag) : nullptr;
    return m_settleFrames >= kLeastRestFrames && m_restFrames >= kStillFrames && m_answeredFrames >= 2 &&
           !waitBoxShown() && !(lite && lite->isVisible());
}

bool RoadWalk::tapAgain()
{
    // Only a plain tap of the step before, whose screen still stands and stands still (a
    // screen still moving may be on its way), that asked nothing of the server.
    if (m_step == 0 || waitBoxShown() || m_stillFrames < kTapAgainStillFrames ||
        extension::SocketClient::getRequestsSent() != m_requestsAtTap)
        return false;
    const Step& before = m_road[m_step - 1];
    if (!before.button || before.swipe != 0 || !before.reached()) return false;
    std::string note;
    CCNode* button = before.button(note);
    float x = 0, y = 0;
    if (!button || !isTappable(button) || !framePointOf(button, x, y)) return false;
    m_tappedAgain = true;
    printf("walk: %s did not show within %d frames of a tap that sent nothing; tapped again: %s\n",
           m_road[m_step].name, m_frames, note.c_str());
    fflush(stdout);
    m_touchX = x;
    m_touchY = y;
    m_swipeMoves = 0;
    m_touchAgain = true;
    int id = 0;
    CCEGLView::sharedOpenGLView()->handleTouchesBegin(1, &id, &m_touchX, &m_touchY);
    m_phase = kTouching;
    return true;
}

bool RoadWalk::type(const char* keys, bool secret)
{
    CCIMEDispatcher* ime = CCIMEDispatcher::sharedDispatcher();
    if (!ime->hasAttachedDelegate()) {
        fail("no field has the keyboard to type \"" + std::string(keys) + "\" into");
        return false;
    }
    // What the field holds goes first, a character at a time, as a person clears it.
    for (int i = 0; i < 256 && *ime->getContentText(); ++i) ime->dispatchDeleteBackward();
    ime->dispatchInsertText(keys, (int)strlen(keys));
    const std::string shows = ime->hasAttachedDelegate() ? ime->getContentText() : "";
    if (shows != keys) {
        fail(secret ? "the password typed is not what the field holds"
                    : "typed \"" + std::string(keys) + "\", the field holds \"" + shows + "\"");
        return false;
    }
    m_typed = secret ? "; typed a password" : "; typed \"" + std::string(keys) + "\"";
    return true;
}

bool RoadWalk::pressBeneath(CCNode* modal, CCNode* own, std::string& line)
{
    // The buttons of the screens beneath the pop-up that lie on the screen.
    const CCSize frame = CCEGLView::sharedOpenGLView()->getFrameSize();
    std::vector<CCNode*> nodes;
    findAll<CCNode>(runningScene(), nodes);
    for (CCNode* n : nodes) {
        if (!(dynamic_cast<CCMenuItem*>(n) || dynamic_cast<CCControl*>(n)) || isUnder(n, modal) || n == own ||
            !isTappable(n))
            continue;
        float x = 0, y = 0;
        if (!framePointOf(n, x, y) || x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
        // Pressed and let go with a cancel, so that nothing beneath acts on it.
        int id = 0;
        CCEGLView::sharedOpenGLView()->handleTouchesBegin(1, &id, &x, &y);
        const bool through = pressed(n);
        CCEGLView::sharedOpenGLView()->handleTouchesCancel(1, &id, &x, &y);
        if (through) {
            printf("%s\n", line.c_str());
            char where[64];
            snprintf(where, sizeof(where), " at %.0f,%.0f", x, y);
            fail("the pop-up " + zr_screens::nameOf(modal) + " lets a press through to a button of " +
                 zr_screens::ownerOf(n) + " beneath it" + std::string(where));
            return false;
        }
        line += "; a press beneath held";
        return true;
    }
    return true;
}

void RoadWalk::fail(const std::string& why)
{
    const Step& step = m_road[m_step];
    std::string line = "walk: the road stopped at step " + std::to_string(m_step + 1) + "/" +
                       std::to_string(m_road.size()) + " (" + step.name + "): " + why + "; on screen: " +
                       zr_screens::describe(runningScene());
    for (const std::string& n : m_notices) line += "; notice \"" + n + "\"";
    printf("%s\n", line.c_str());
    fflush(stdout);
    end(1);
}

void RoadWalk::reportIfUnfinished()
{
    if (m_phase == kDone) return;
    m_phase = kDone;
    m_result = 1;
    printf("walk: the road stopped at step %zu/%zu (%s): the client ended first\n", m_step + 1, m_road.size(),
           m_road[m_step].name);
    fflush(stdout);
}

void RoadWalk::end(int result)
{
    m_result = result;
    m_phase = kDone;
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(RoadWalk::tick), this);
    if (m_stay && result == 0) {
        printf("walk: staying on the last screen\n");
        fflush(stdout);
        CCDirector::sharedDirector()->setFrameDrawing(true);
        return;
    }
    CCDirector::sharedDirector()->end();
}
