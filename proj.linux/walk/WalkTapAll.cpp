#include "WalkTapAll.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "CCBReader/CCBSelectorResolver.h"
#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "layers_scenes_transitions_nodes/CCTransition.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "platform/CCEGLView.h"
#include "text_input_node/CCIMEDispatcher.h"

#include "AlertView.h"
#include "ChannelSdk.h"
#include "PaymentQueue.h"
#include "ScreenNames.h"
#include "SmsComposer.h"
#include "SocketClient.h"
#include "SystemApp.h"
#include "WeChatApi.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"
#include "Game/Window/ZR_Modal.h"
#include "Game/Reward/ZR_LayerTutorial.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// Frames after a tap within which something must happen.
const int kWatchFrames = 20;
// Frames from a tap that the screen it opened may move before the walk goes
// on anyway (the hub's map never stands still): longer when the tap sent a
// request, whose reply may still change the screen.
const int kMostSettleFrames = 30;
const int kMostLocalSettleFrames = 12;
// Frames from a tap that left the screen as it began, with nothing more to
// come, before the walk goes on.
const int kLeastSettleFrames = 6;
const int kStillFrames = 3;
// Taps that close what a tap opened before the walk gives up on the screen.
const int kMostRestores = 8;
// Frames a screen entered anew may take before the walk goes on to the next way back.
const int kMostBackFrames = 60;

// The selectors the game's windows close or go back with.
const char* const kCloseSelectors[] = {
    "onCloseClick",       "onCloseClicked",      "onBackClicked",     "onBackClick",           "OnClose",
    "OnClickClose",       "onBtnCancel",         "gameBack",          "onReturnBack",          "onclickback",
    "onListCloseClick",   "onDetailCloseClick",  "onMemberCloseClick", "onCloseLiveClick",     "onScoreBackClicked",
    "downinfoClose",      "onTimeTipCloseClick", "onLockScreenCloseClick", "onYuanJunDetailCloseClick", "m_onCancel",
};

struct ItemPeek : CCMenuItem {
    static SEL_MenuHandler handlerOf(CCMenuItem* item) { return item->*(&ItemPeek::m_pfnSelector); }
    static CCObject* targetOf(CCMenuItem* item) { return item->*(&ItemPeek::m_pListener); }
};
struct ControlPeek : CCControl {
    static CCArray* handlers(CCControl* control, int e)
    {
        return (control->*(&ControlPeek::dispatchListforControlEvent))(1 << e);
    }
};

// The selectors that close a window of some class, beside those above.
typedef std::multimap<std::string, std::string> Closers;

bool closes(CCNode* button, const Closers& more)
{
    auto names = [&more](CCObject* target) {
        std::vector<std::string> out(std::begin(kCloseSelectors), std::end(kCloseSelectors));
        auto own = more.equal_range(zr_screens::nameOf((CCNode*)target));
        for (auto i = own.first; i != own.second; ++i) out.push_back(i->second);
        return out;
    };
    if (CCMenuItem* item = dynamic_cast<CCMenuItem*>(button)) {
        CCObject* target = ItemPeek::targetOf(item);
        CCBSelectorResolver* resolver = dynamic_cast<CCBSelectorResolver*>(target);
        if (!resolver || !ItemPeek::handlerOf(item)) return false;
        for (const std::string& name : names(target))
            if (resolver->onResolveCCBCCMenuItemSelector(target, name.c_str()) == ItemPeek::handlerOf(item)) return true;
        return false;
    }
    CCControl* control = dynamic_cast<CCControl*>(button);
    for (int e = 0; control && e < 9; ++e) {
        CCArray* list = ControlPeek::handlers(control, e);
        for (unsigned int i = 0; list && i < list->count(); ++i) {
            CCInvocation* call = (CCInvocation*)list->objectAtIndex(i);
            CCBSelectorResolver* resolver = dynamic_cast<CCBSelectorResolver*>(call->getTarget());
            if (!resolver) continue;
            for (const std::string& name : names(call->getTarget()))
                if (resolver->onResolveCCBCCControlSelector(call->getTarget(), name.c_str()) == call->getAction())
                    return true;
        }
    }
    return false;
}

bool bound(CCNode* n)
{
    if (CCMenuItem* item = dynamic_cast<CCMenuItem*>(n)) return ItemPeek::handlerOf(item) != nullptr;
    if (CCControl* control = dynamic_cast<CCControl*>(n))
        for (int e = 0; e < 9; ++e)
            if (CCArray* list = ControlPeek::handlers(control, e))
                if (list->count() > 0) return true;
    return false;
}

CCPoint middleOf(CCNode* node)
{
    const CCSize& size = node->getContentSize();
    return node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
}

CCRect worldRect(CCNode* n, const CCSize& size)
{
    const CCPoint a = n->convertToWorldSpace(CCPoint(0, 0));
    const CCPoint b = n->convertToWorldSpace(CCPoint(size.width, size.height));
    return CCRect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

bool coversTheScreen(CCNode* node)
{
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const CCRect r = worldRect(node, node->getContentSize());
    return r.getMinX() <= 1 && r.getMinY() <= 1 && r.getMaxX() >= win.width - 1 && r.getMaxY() >= win.height - 1;
}

// A point in the screen's points as the view's frame pixels (y from the top).
void framePoint(const CCPoint& world, float& x, float& y)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    const CCRect& port = view->getViewPortRect();
    x = world.x * view->getScaleX() + port.origin.x;
    y = (CCDirector::sharedDirector()->getWinSize().height - world.y) * view->getScaleY() + port.origin.y;
}

bool pressedNow(CCNode* button)
{
    if (CCMenuItem* item = dynamic_cast<CCMenuItem*>(button)) return item->isSelected();
    if (CCControl* control = dynamic_cast<CCControl*>(button)) return control->isHighlighted() || control->isSelected();
    return false;
}

// Whether a press at the middle of `button` reaches it; the press is cancelled
// and a tab drawn as chosen keeps its look.
bool reachedByAPress(CCNode* button)
{
    CCMenuItem* item = dynamic_cast<CCMenuItem*>(button);
    const bool wasSelected = item && item->isSelected();
    float x = 0, y = 0;
    framePoint(middleOf(button), x, y);
    int id = 0;
    CCEGLView::sharedOpenGLView()->handleTouchesBegin(1, &id, &x, &y);
    const bool reached = pressedNow(button);
    CCEGLView::sharedOpenGLView()->handleTouchesCancel(1, &id, &x, &y);
    if (wasSelected && !item->isSelected()) item->selected();
    return reached;
}

// Whether the middle of `node` lies inside every list it is a row of.
bool insideItsLists(CCNode* node)
{
    for (CCNode* n = node->getParent(); n; n = n->getParent())
        if (CCScrollView* view = dynamic_cast<CCScrollView*>(n))
            if (!insideView(node, view)) return false;
    return true;
}

std::string labelUnder(CCNode* node)
{
    std::vector<CCLabelTTF*> labels;
    findAll<CCLabelTTF>(node, labels);
    for (CCLabelTTF* l : labels)
        if (l->isVisible() && !blank(textOf(l))) return textOf(l);
    return "";
}

// The class names of the game's layers shown on the running scene.
std::set<std::string> layersShown()
{
    std::set<std::string> names;
    std::vector<CCLayer*> layers;
    findAll<CCLayer>(runningScene(), layers);
    for (CCLayer* l : layers) {
        if (dynamic_cast<ZR_MessageBox2*>(l) || dynamic_cast<ZR_MessageBox3*>(l) || dynamic_cast<ZR_MessageBox4*>(l) ||
            !isTappable(l))
            continue;
        const std::string name = zr_screens::nameOf(l);
        if (name.compare(0, 3, "ZR_") == 0) names.insert(name);
    }
    return names;
}

size_t platformCalls()
{
    return WeChatApi::shared()->requests().size() + WeChatApi::shared()->openedURLs().size() +
           SmsComposer::shared()->calls().size() + ChannelSdk::shared()->calls().size() +
           SystemApp::shared()->openedURLs().size() + AlertViews::shared()->shown().size() +
           PaymentQueue::defaultQueue()->paymentsAdded().size();
}

std::string liteNotice()
{
    CCScene* scene = runningScene();
    CCNode* lite = scene ? scene->getChildByTag(kZRMessageLiteTag) : nullptr;
    ZR_MessageBox4* box = dynamic_cast<ZR_MessageBox4*>(lite);
    return box && box->isVisible() ? textOf(box->getTextLabel()) : std::string();
}

// The screens shown, the pop-up over them and the scene, as one text.
std::string layoutNow()
{
    CCScene* scene = runningScene();
    CCNode* modal = zr_modal::topmost();
    char at[32];
    snprintf(at, sizeof(at), "%p ", (void*)scene);
    return at + zr_screens::describe(scene) + (modal ? " / " + zr_screens::nameOf(modal) : std::string());
}

std::string trimmed(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r");
    const size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

bool TapAll::load(const std::string& path, const std::string& road, std::string& error)
{
    std::ifstream in(path.c_str());
    if (!in) {
        error = "can't read the list " + path;
        return false;
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        line = trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        for (size_t at = 0;;) {
            const size_t bar = line.find('|', at);
            fields.push_back(trimmed(line.substr(at, bar == std::string::npos ? std::string::npos : bar - at)));
            if (bar == std::string::npos) break;
            at = bar + 1;
        }
        if (fields.size() == 4 && fields[0] == "close" && !fields[1].empty() && !fields[2].empty() && !fields[3].empty()) {
            m_closers.insert(std::make_pair(fields[1], fields[2]));
            continue;
        }
        // "idle on ROAD", "skip on ROAD": the line holds on that road only.
        const std::string kind = fields.empty() ? std::string() : fields[0].substr(0, 4);
        const std::string on = fields.empty() ? std::string() : trimmed(fields[0].substr(kind.size()));
        if (fields.size() != 4 || (kind != "idle" && kind != "skip") ||
            (!on.empty() && (on.compare(0, 3, "on ") != 0 || trimmed(on.substr(3)).empty())) || fields[1].empty() ||
            fields[2].compare(0, 3, "at ") != 0 || fields[3].empty()) {
            error = path + ":" + std::to_string(number) +
                    ": not \"idle|skip [on ROAD] | SCREEN | at X,Y | why\" nor \"close | CLASS | SELECTOR | why\"";
            return false;
        }
        if (!on.empty() && trimmed(on.substr(3)) != road) continue;
        (kind == "idle" ? m_idle : m_skip)[fields[1] + " | " + fields[2]] = fields[3];
    }
    return true;
}

const std::string* TapAll::listed(const std::map<std::string, std::string>& list, const std::string& key)
{
    auto exact = list.find(key);
    if (exact != list.end()) return &exact->second;
    // "at X,*": the button at X of every row; "at *": every button of the screen.
    const size_t comma = key.rfind(',');
    auto row = comma == std::string::npos ? list.end() : list.find(key.substr(0, comma) + ",*");
    if (row != list.end()) return &row->second;
    const size_t at = key.find(" | at ");
    auto every = at == std::string::npos ? list.end() : list.find(key.substr(0, at) + " | at *");
    return every != list.end() ? &every->second : nullptr;
}

std::vector<TapAll::Button> TapAll::buttons()
{
    std::vector<Button> out;
    std::vector<CCNode*> nodes;
    findAll<CCNode>(runningScene(), nodes);
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // While a tutorial step points at a button, its mask takes the taps beside it: only the pointed button answers.
    std::vector<CCRect> mask;
    ZR_LayerTutorial* pointer = onStage<ZR_LayerTutorial>();
    CCArray* items = pointer && isTappable(pointer) && pointer->getMenu() ? pointer->getMenu()->getChildren() : nullptr;
    for (unsigned int i = 0; items && i < items->count(); ++i) {
        CCNode* item = (CCNode*)items->objectAtIndex(i);
        if (isTappable(item)) mask.push_back(worldRect(item, item->getContentSize()));
    }
    for (CCNode* n : nodes) {
        if (CCMenuItem* item = dynamic_cast<CCMenuItem*>(n)) {
            CCMenu* menu = dynamic_cast<CCMenu*>(item->getParent());
            if (!menu || !menu->isEnabled()) continue;
        } else if (CCControl* control = dynamic_cast<CCControl*>(n)) {
            // A field takes the keyboard: the road's own steps type into them.
            if (!control->isTouchEnabled() || dynamic_cast<CCEditBox*>(n)) continue;
        } else {
            continue;
        }
        if (!isTappable(n) || (!bound(n) && coversTheScreen(n))) continue;
        const CCPoint at = middleOf(n);
        if (at.x < 0 || at.y < 0 || at.x >= win.width || at.y >= win.height || !insideItsLists(n)) continue;
        if (!isUnder(n, pointer) &&
            std::any_of(mask.begin(), mask.end(), [&at](const CCRect& r) { return r.containsPoint(at); }))
            continue;
        if (!reachedByAPress(n)) continue;
        char where[48];
        snprintf(where, sizeof(where), " | at %.0f,%.0f", at.x, at.y);
        out.push_back({n, zr_screens::ownerOf(n) + where, labelUnder(n)});
    }
    return out;
}

TapAll::Seen TapAll::seen() const
{
    Seen s;
    s.requests = SocketClient::getRequestsSent();
    unsigned long long bytes = 0;
    SocketClient::getStreamCounts(s.frames, bytes);
    s.scene = runningScene();
    s.screens = zr_screens::describe(s.scene);
    std::vector<CCNode*> nodes;
    findAll<CCNode>(s.scene, nodes);
    s.nodes = nodes.size();
    s.keyboard = CCIMEDispatcher::sharedDispatcher()->hasAttachedDelegate();
    s.platform = platformCalls();
    s.notice = liteNotice();
    s.drawn = drawnBesideParticles();
    return s;
}

std::string TapAll::changed(const Seen& was, bool drawing) const
{
    const Seen now = seen();
    if (now.requests != was.requests) return "sent a request";
    if (now.scene != was.scene) return "changed the scene";
    if (now.screens != was.screens) return "showed " + now.screens;
    if (now.keyboard != was.keyboard) return "took the keyboard";
    if (now.platform != was.platform) return "asked the platform";
    if (!now.notice.empty() && now.notice != was.notice) return "showed the notice \"" + now.notice + "\"";
    if (!drawing) return "";
    if (now.nodes != was.nodes) return "added or took nodes";
    if (!now.drawn.showsSameAs(was.drawn) && !was.drawn.moving) return "changed what the screen draws";
    return "";
}

bool TapAll::back(std::string* not_) const
{
    std::string none;
    std::string& why = not_ ? *not_ : none;
    if (runningScene() != m_base.scene) return why = "another scene", false;
    if (!m_step->reached()) return why = "the step's screen does not show", false;
    if ((zr_modal::topmost() ? zr_screens::nameOf(zr_modal::topmost()) : std::string()) != m_baseModal)
        return why = "the pop-up " + zr_screens::nameOf(zr_modal::topmost()) + " takes the touches", false;
    if (messageBoxShown() && m_base.screens.find(", message box") == std::string::npos)
        return why = "a message box shows", false;
    if (!m_step->button) return true;
    std::string note;
    CCNode* own = m_step->button(note);
    if (!own || !isTappable(own)) return why = "the step's button is not there", false;
    // A page the step swipes is no button: only a button is pressed.
    const bool button = dynamic_cast<CCMenuItem*>(own) || dynamic_cast<CCControl*>(own);
    if (button && !reachedByAPress(own)) return why = "the step's button takes no press", false;
    return true;
}

CCNode* TapAll::closer(std::string& how)
{
    CCScene* scene = runningScene();
    if (messageBoxShown()) {
        ZR_MessageBox2* box = dynamic_cast<ZR_MessageBox2*>(scene->getChildByTag(kZRMessageBoxTag));
        for (CCNode* b : {(CCNode*)box->getCancelButton(), (CCNode*)box->getOkButton(), (CCNode*)box->getOk2Button()})
            if (b && isTappable(b)) {
                how = "the box's button";
                return b;
            }
    }
    // The buttons of what opened, topmost first, that close or go back. (Found
    // by pressing on each, which a menu that closes on a touch beside it takes
    // for one: the road's way goes first where no pop-up holds the touches.)
    auto closeOpened = [&]() -> CCNode* {
        const std::vector<Button> all = buttons();
        for (size_t i = all.size(); i-- > 0;) {
            if (m_baseLayers.count(zr_screens::ownerOf(all[i].node)) || !closes(all[i].node, m_closers)) continue;
            how = "closed by " + all[i].key;
            return all[i].node;
        }
        // A pop-up the tap opened whose class is one of the screen's own.
        CCNode* modal = zr_modal::topmost();
        if (modal && zr_screens::nameOf(modal) != m_baseModal)
            for (size_t i = all.size(); i-- > 0;)
                if (isUnder(all[i].node, modal) && closes(all[i].node, m_closers)) {
                    how = "closed by " + all[i].key;
                    return all[i].node;
                }
        return nullptr;
    };
    // A tap that only changed what the screen draws (a row chosen, a toggle
    // set) is undone by the same button once.
    if (m_restores == 0 && runningScene() == m_base.scene && layersShown() == m_baseLayers &&
        m_did == "changed what the screen draws")
        for (const Button& b : buttons())
            if (b.key == m_button.key) {
                how = "the same button again";
                return b.node;
            }
    // The road's way to the screen from the latest of its steps before it that
    // shows now: that step's tap again (with `on`, only a tap on that window).
    auto roadsWay = [&](CCNode* on) -> CCNode* {
        for (size_t k = m_index; k-- > 0;) {
            const Step& before = (*m_road)[k];
            if (!before.button || before.keys || before.swipe != 0 || !before.reached()) continue;
            std::string note;
            CCNode* b = before.button(note);
            // A field only takes the keyboard, for the road's typing after it.
            if (dynamic_cast<CCEditBox*>(b)) continue;
            if (b && isTappable(b) && (!on || isUnder(b, on))) {
                how = "entered anew: " + note;
                return b;
            }
        }
        return nullptr;
    };
    // A pop-up over the screen goes first: nothing beneath it takes a tap. One
    // the road went through on its way here (a back button returned to it) is
    // left by the road's tap on it.
    CCNode* modal = zr_modal::topmost();
    const bool popup = modal && zr_screens::nameOf(modal) != m_baseModal;
    if (popup) {
        if (CCNode* b = roadsWay(modal)) return b;
        if (CCNode* b = closeOpened()) return b;
    }
    if (CCNode* b = roadsWay(nullptr)) return b;
    if (!popup)
        if (CCNode* b = closeOpened()) return b;
    // The hub's bottom button, back to the hub's own screen, where the road's way starts.
    if (CCNode* main = hubMainButton()) {
        how = "the hub's main button";
        return main;
    }
    return nullptr;
}

std::string TapAll::describe(const Button& b) const
{
    return b.key.substr(0, b.key.find(" | ")) + " the button " + b.key.substr(b.key.find(" | ") + 3) +
           (b.label.empty() ? std::string() : " (\"" + b.label + "\")");
}

void TapAll::touch(CCNode* node)
{
    framePoint(middleOf(node), m_x, m_y);
    int id = 0;
    CCEGLView::sharedOpenGLView()->handleTouchesBegin(1, &id, &m_x, &m_y);
}

bool TapAll::gridBeneath(CCNode* popup, std::string& why)
{
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // Where the pop-up's own things take a touch.
    std::vector<CCRect> own;
    std::vector<CCNode*> nodes;
    findAll<CCNode>(popup, nodes);
    for (CCNode* n : nodes) {
        if (!isTappable(n)) continue;
        if (dynamic_cast<CCMenuItem*>(n) || dynamic_cast<CCControl*>(n)) own.push_back(worldRect(n, n->getContentSize()));
        else if (CCScrollView* v = dynamic_cast<CCScrollView*>(n)) own.push_back(worldRect(v, v->getViewSize()));
        else if (CCLayer* l = dynamic_cast<CCLayer*>(n))
            if (l->isTouchEnabled() && (l == popup || !coversTheScreen(l)))
                own.push_back(l == popup && coversTheScreen(l) ? CCRect(0, 0, win.width, win.height)
                                                               : worldRect(l, l->getContentSize()));
    }
    // The step's own button, which a pop-up may leave open (a tutorial's mask).
    if (m_step->button) {
        std::string note;
        if (CCNode* b = m_step->button(note)) own.push_back(worldRect(b, b->getContentSize()));
    }
    CCScene* scene = runningScene();
    auto beneath = [&] {
        const bool shown = popup->isVisible();
        popup->setVisible(false);
        const ccDrawSignature drawn = drawnBesideParticles(scene);
        popup->setVisible(shown);
        return drawn;
    };
    const ccDrawSignature before = beneath();
    const Seen was = seen();
    for (float y = 8; y < win.height; y += 16)
        for (float x = 8; x < win.width; x += 16) {
            const CCPoint at(x, y);
            bool mine = false;
            for (const CCRect& r : own) mine = mine || r.containsPoint(at);
            if (mine) continue;
            float fx = 0, fy = 0;
            framePoint(at, fx, fy);
            int id = 0;
            CCEGLView::sharedOpenGLView()->handleTouchesBegin(1, &id, &fx, &fy);
            CCEGLView::sharedOpenGLView()->handleTouchesEnd(1, &id, &fx, &fy);
            std::string what;
            if (SocketClient::getRequestsSent() != was.requests) what = "sends a request";
            else if (runningScene() != scene) what = "changes the scene";
            else if (!isTappable(popup)) what = "takes the pop-up away";
            else if (CCIMEDispatcher::sharedDispatcher()->hasAttachedDelegate() != was.keyboard) what = "takes the keyboard";
            else if (platformCalls() != was.platform) what = "asks the platform";
            else if (liteNotice() != was.notice && !liteNotice().empty()) what = "shows a notice";
            else if (!before.moving) {
                const ccDrawSignature now = beneath();
                if (!now.moving && now.hash != before.hash) what = "changes what lies beneath it";
            }
            if (!what.empty()) {
                char where[48];
                snprintf(where, sizeof(where), " at %.0f,%.0f", x, y);
                why = "the pop-up " + zr_screens::nameOf(popup) + ": a tap" + where + " outside its controls " + what;
                return false;
            }
        }
    const Seen after = seen();
    std::string what;
    if (after.screens != was.screens) what = "shows " + after.screens;
    else if (after.nodes != was.nodes) what = "add or take nodes of the stage";
    else {
        const ccDrawSignature now = beneath();
        if (!before.moving && !now.moving && now.hash != before.hash) what = "change what lies beneath it";
    }
    if (!what.empty()) {
        why = "the pop-up " + zr_screens::nameOf(popup) + ": taps outside its controls " + what;
        return false;
    }
    return true;
}

CCNode* TapAll::opened() const
{
    CCScene* scene = runningScene();
    if (messageBoxShown() && m_base.screens.find(", message box") == std::string::npos)
        return scene->getChildByTag(kZRMessageBoxTag);
    CCNode* modal = zr_modal::topmost();
    return modal && scene == m_base.scene && zr_screens::nameOf(modal) != m_baseModal ? modal : nullptr;
}

void TapAll::trackLayout()
{
    const std::string now = layoutNow();
    m_layoutStill = now == m_layout ? m_layoutStill + 1 : 0;
    m_layout = now;
}

void TapAll::markTapped()
{
    for (const Button& b : buttons()) m_tapped.insert(b.key);
}

void TapAll::begin(const Road& road, size_t index)
{
    const Step& step = road[index];
    m_step = &step;
    m_road = &road;
    m_index = index;
    m_own.clear();
    if (step.button) {
        std::string note;
        if (CCNode* own = step.button(note)) {
            const CCPoint at = middleOf(own);
            char where[48];
            snprintf(where, sizeof(where), " | at %.0f,%.0f", at.x, at.y);
            m_own = zr_screens::ownerOf(own) + where;
        }
    }
    m_base = seen();
    m_baseLayers = layersShown();
    m_baseModal = zr_modal::topmost() ? zr_screens::nameOf(zr_modal::topmost()) : std::string();
    m_restores = 0;
    m_phase = kGrid;
}

TapAll::Result TapAll::frame(std::string& why)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    int id = 0;
    switch (m_phase) {
    case kGrid: {
        CCNode* popup = m_step->modal ? m_step->modal() : nullptr;
        if (!popup) popup = zr_modal::topmost();
        if (popup && isTappable(popup)) {
            if (!gridBeneath(popup, why)) return kFailed;
            printf("tap-all: nothing beneath the pop-up %s answers a tap\n", zr_screens::nameOf(popup).c_str());
        }
        m_phase = kPick;
        return kBusy;
    }
    case kPick: {
        for (const Button& b : buttons()) {
            if (b.key == m_own || m_tapped.count(b.key)) continue;
            m_tapped.insert(b.key);
            if (listed(m_skip, b.key)) continue;
            m_button = b;
            m_was = seen();
            touch(b.node);
            m_phase = kLift;
            return kBusy;
        }
        m_phase = kFinished;
        return kDone;
    }
    case kLift:
        view->handleTouchesEnd(1, &id, &m_x, &m_y);
        m_frames = 0;
        m_still = 0;
        m_last = drawnBesideParticles();
        m_phase = kWatch;
        return kBusy;
    case kWatch: {
        ++m_frames;
        const ccDrawSignature now = drawnBesideParticles();
        m_still = now.showsSameAs(m_last) ? m_still + 1 : 0;
        m_last = now;
        // What the screen draws counts once it has come to rest (the button's
        // own press look gone), or after the watch's frames where it never does.
        m_did = changed(m_was, m_frames >= kWatchFrames || m_still >= kStillFrames);
        if (!m_did.empty()) {
            // The settle counts on from the tap, the screen's rest too.
            m_boxed = false;
            m_answered = 0;
            m_layout = layoutNow();
            m_layoutStill = 0;
            m_phase = kSettle;
            return kBusy;
        }
        if (m_frames < kWatchFrames) return kBusy;
        const std::string* idle = listed(m_idle, m_button.key);
        if (!idle) {
            why = "on " + describe(m_button) +
                  " sends nothing, changes nothing and shows nothing (a button its screen leaves idle goes in the "
                  "walk's list)";
            return kFailed;
        }
        printf("tap-all: %s: idle (%s)\n", describe(m_button).c_str(), idle->c_str());
        m_phase = kPick;
        return kBusy;
    }
    case kSettle: {
        ++m_frames;
        // A pop-up or box the tap opened rests on its own: the hub's map and the
        // broadcast header around it never do.
        const ccDrawSignature now = drawnBesideParticles(opened());
        m_still = now.showsSameAs(m_last) ? m_still + 1 : 0;
        m_last = now;
        trackLayout();
        if (waitBoxShown()) {
            m_boxed = true;
            return kBusy;  // the walk stops a wait that lasts too long
        }
        m_answered = repliesHandledSince(m_was.requests, m_was.frames) ? m_answered + 1 : 0;
        // Closed: back at once.
        if (m_restores > 0 && m_still == 0 && back()) m_still = kStillFrames;
        // Left as it began, no reply to come (no request, its wait box gone or its
        // reply handled): on soon, though the screen never rests (the hub's map,
        // the broadcast header).
        if (m_restores == 0 && m_frames >= kLeastSettleFrames &&
            (m_boxed || m_answered >= 2 || SocketClient::getRequestsSent() == m_was.requests) && back())
            m_still = kStillFrames;
        const int most = SocketClient::getRequestsSent() != m_was.requests ? kMostSettleFrames : kMostLocalSettleFrames;
        if (m_still < kStillFrames && m_frames < most) return kBusy;
        m_frames = 0;
        m_phase = kRestore;
        return kBusy;
    }
    case kRestore: {
        // A screen entered anew may take a while to show and before its buttons
        // answer: the walk waits while the tap back has changed nothing yet, or a
        // reply, a scene's transition or the screens shown are still on their
        // way, not for a picture that never rests.
        trackLayout();
        const bool isBack = back();
        const bool coming = m_layout == m_tapLayout || waitBoxShown() ||
                            dynamic_cast<CCTransitionScene*>(runningScene()) || m_layoutStill < kStillFrames;
        if (!isBack && m_restores > 0 && coming && ++m_frames < kMostBackFrames) return kBusy;
        if (isBack) {
            printf("tap-all: %s: %s%s\n", describe(m_button).c_str(), m_did.c_str(),
                   m_restores ? ("; back after " + std::to_string(m_restores) + " taps").c_str() : "");
            fflush(stdout);
            m_restores = 0;
            m_hows.clear();
            m_phase = kPick;
            return kBusy;
        }
        std::string how;
        CCNode* node = m_restores < kMostRestores ? closer(how) : nullptr;
        if (!node) {
            why = "after " + describe(m_button) + " (it " + m_did + ") the walk can't get back to " + m_base.screens +
                  (m_hows.empty() ? std::string() : " (tapped " + m_hows + ")") + ": " + [this] {
                      std::string w;
                      back(&w);
                      return w;
                  }() +
                  " (a button the road can't go on after goes in the walk's list as skipped)";
            return kFailed;
        }
        ++m_restores;
        m_hows += (m_hows.empty() ? "" : ", ") + how;
        m_tapLayout = layoutNow();
        touch(node);
        m_phase = kRestoreLift;
        return kBusy;
    }
    case kRestoreLift:
        view->handleTouchesEnd(1, &id, &m_x, &m_y);
        m_frames = 0;
        m_still = 0;
        m_last = drawnBesideParticles(opened());
        m_layout = layoutNow();
        m_layoutStill = 0;
        m_phase = kSettle;
        return kBusy;
    case kFinished:
        return kDone;
    }
    return kDone;
}

}  // namespace walk
