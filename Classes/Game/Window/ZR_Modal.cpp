#include "ZR_Modal.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItem.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

#include "ZR_LayerWindow.h"
#include "ZR_MessageBox.h"

USING_NS_CC;

namespace {

struct Entry {
    CCNode* window;
    CCNode* letThrough;
    bool byItsDim;  // shown over others by what it draws, not by where it stands
};

// Never freed: windows may still go during exit.
std::vector<Entry>& entries()
{
    static std::vector<Entry>* list = new std::vector<Entry>();
    return *list;
}

// Never freed, as the register.
std::unordered_set<CCNode*>& pageHolders()
{
    static std::unordered_set<CCNode*>* holders = new std::unordered_set<CCNode*>();
    return *holders;
}

class ModalFilter : public CCTouchFilter {
public:
    bool acceptsTouch(CCTouchDelegate* delegate, CCTouch* touch) override
    {
        return zr_modal::accepts(delegate, touch->getLocation());
    }
};

// A child of a registered node that is not a window: the node goes off the
// register when it goes, taking its children with it.
class ModalMark : public CCNode {
public:
    explicit ModalMark(CCNode* owner) : m_owner(owner) {}
    ~ModalMark() override { zr_modal::remove(m_owner); }

private:
    CCNode* m_owner;
};

ModalFilter s_filter;
CCTouchDispatcher* s_filtered = nullptr;

// The filter stands in the director's touch path while any window is registered.
void updateFilter()
{
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    CCTouchDispatcher* wanted = entries().empty() ? nullptr : dispatcher;
    if (s_filtered && s_filtered != wanted && s_filtered == dispatcher) s_filtered->setTouchFilter(nullptr);
    if (wanted && wanted->getTouchFilter() != &s_filter) wanted->setTouchFilter(&s_filter);
    s_filtered = wanted;
}

bool inside(CCNode* node, CCNode* root)
{
    for (CCNode* n = node; n; n = n->getParent())
        if (n == root) return true;
    return false;
}

// On the running scene, running and drawn (it and every node above it visible).
bool shown(CCNode* node)
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!node || !scene || !node->isRunning()) return false;
    for (CCNode* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        if (n == scene) return true;
    }
    return false;
}

void pathOf(CCNode* node, std::vector<CCNode*>& path)
{
    path.clear();
    for (CCNode* n = node; n; n = n->getParent()) path.push_back(n);
    std::reverse(path.begin(), path.end());
}

// Whether `a` is drawn after `b` (over it); a node is drawn over its parent.
bool drawnOver(CCNode* a, CCNode* b)
{
    std::vector<CCNode*> pa, pb;
    pathOf(a, pa);
    pathOf(b, pb);
    size_t i = 0;
    while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) ++i;
    if (i == pa.size() || i == pb.size()) return pa.size() > pb.size();
    CCNode* x = pa[i];
    CCNode* y = pb[i];
    if (x->getZOrder() != y->getZOrder()) return x->getZOrder() > y->getZOrder();
    if (x->getOrderOfArrival() != y->getOrderOfArrival()) return x->getOrderOfArrival() > y->getOrderOfArrival();
    // Siblings of one order draw as their parent lists them.
    CCArray* siblings = x->getParent() ? x->getParent()->getChildren() : nullptr;
    return siblings && siblings->indexOfObject(x) > siblings->indexOfObject(y);
}

// The topmost window shown that lets nothing through, and the tutorial pointer
// that leads the touches, if any: one shown whose target is shown and, when
// such a window is up, inside it with the pointer drawn over it (a step inside
// a pop-up), or drawn over it (a button of the bars over a pop-up of the hub).
void current(CCNode*& top, const Entry*& pointer)
{
    top = nullptr;
    pointer = nullptr;
    for (const Entry& e : entries())
        if (!e.letThrough && shown(e.window) && (!top || drawnOver(e.window, top))) top = e.window;
    for (const Entry& e : entries()) {
        if (!e.letThrough || !shown(e.window) || !shown(e.letThrough)) continue;
        if (top && !(inside(e.letThrough, top) ? drawnOver(e.window, top) : drawnOver(e.letThrough, top))) continue;
        if (!pointer || drawnOver(e.window, pointer->window)) pointer = &e;
    }
}

// Whether one of the pointer's menu items, its mask, lies at `at`: elsewhere is
// its hole over the target.
bool masks(CCNode* pointer, const CCPoint& at)
{
    std::vector<CCNode*> nodes(1, pointer);
    for (size_t i = 0; i < nodes.size(); ++i) {
        CCNode* n = nodes[i];
        if (!n->isVisible()) continue;
        if (CCMenuItem* item = dynamic_cast<CCMenuItem*>(n)) {
            const CCSize& size = item->getContentSize();
            if (CCRect(0, 0, size.width, size.height).containsPoint(item->convertToNodeSpace(at))) return true;
            continue;
        }
        CCArray* children = n->getChildren();
        for (unsigned int k = 0; children && k < children->count(); ++k)
            nodes.push_back(static_cast<CCNode*>(children->objectAtIndex(k)));
    }
    return false;
}

// The most a dim may hide of what lies beneath it: seven eighths.
const GLubyte kDimMostOpacity = 223;

// Whether the colour layer `layer` covers the whole screen.
bool coversTheScreen(CCLayerColor* layer)
{
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const CCSize& size = layer->getContentSize();
    const CCPoint a = layer->convertToWorldSpace(CCPointZero);
    const CCPoint b = layer->convertToWorldSpace(CCPoint(size.width, size.height));
    const float slack = 0.5f;
    return std::min(a.x, b.x) <= slack && std::min(a.y, b.y) <= slack && std::max(a.x, b.x) >= win.width - slack &&
           std::max(a.y, b.y) >= win.height - slack;
}

// A dim drawn by `window` at or below `node`; the windows inside it are shown on their own.
bool findDim(CCNode* node, CCNode* window)
{
    if (!node->isVisible() || (node != window && dynamic_cast<ZR_LayerWindow*>(node))) return false;
    CCLayerColor* layer = dynamic_cast<CCLayerColor*>(node);
    if (layer && layer->getOpacity() > 0 && layer->getOpacity() <= kDimMostOpacity && coversTheScreen(layer))
        return true;
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (findDim(static_cast<CCNode*>(children->objectAtIndex(i)), window)) return true;
    return false;
}

void enter(CCNode* window, CCNode* letThrough, bool byItsDim)
{
    CC_SAFE_RETAIN(letThrough);
    for (Entry& e : entries())
        if (e.window == window) {
            CC_SAFE_RELEASE(e.letThrough);
            e.letThrough = letThrough;
            e.byItsDim = e.byItsDim && byItsDim;
            return;
        }
    entries().push_back(Entry{window, letThrough, byItsDim});
    // Windows and the dialog service's boxes leave the register as they go.
    if (!dynamic_cast<ZR_LayerWindow*>(window) && !dynamic_cast<ZR_MessageBox2*>(window) &&
        !dynamic_cast<ZR_MessageBox3*>(window) && !dynamic_cast<ZR_MessageBox5*>(window)) {
        ModalMark* mark = new ModalMark(window);
        mark->autorelease();
        window->addChild(mark);
    }
    updateFilter();
}

}  // namespace

namespace zr_modal {

void add(CCNode* window, CCNode* letThrough)
{
    if (window) enter(window, letThrough, false);
}

bool addIfDimming(CCNode* window)
{
    if (!window || isModal(window) || !findDim(window, window)) return false;
    enter(window, nullptr, true);
    return true;
}

void setHoldsPages(CCNode* container)
{
    if (container) pageHolders().insert(container);
}

bool holdsPages(CCNode* window) { return pageHolders().count(window) > 0; }

void remove(CCNode* window)
{
    pageHolders().erase(window);
    std::vector<Entry>& list = entries();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].window == window) {
            CCNode* letThrough = list[i].letThrough;
            list.erase(list.begin() + i);
            CC_SAFE_RELEASE(letThrough);
            break;
        }
    // The director may be gone during exit.
    if (list.empty() && s_filtered) {
        s_filtered->setTouchFilter(nullptr);
        s_filtered = nullptr;
    }
}

bool isModal(CCNode* window)
{
    for (const Entry& e : entries())
        if (e.window == window) return true;
    return false;
}

bool standsOverOthers(CCNode* window)
{
    for (const Entry& e : entries())
        if (e.window == window) return !e.byItsDim;
    return false;
}

CCNode* topmost()
{
    CCNode* top = nullptr;
    const Entry* pointer = nullptr;
    current(top, pointer);
    // A pointer whose target lies over the window shown takes no touches of its own.
    if (pointer && (!top || inside(pointer->letThrough, top))) return pointer->window;
    return top;
}

bool accepts(CCTouchDelegate* delegate, const CCPoint& at)
{
    if (entries().empty()) return true;
    CCNode* top = nullptr;
    const Entry* pointer = nullptr;
    current(top, pointer);
    if (!top && !pointer) return true;
    CCNode* node = dynamic_cast<CCNode*>(delegate);
    if (!node) return true;
    if (!pointer) return inside(node, top);
    const bool leads = !top || inside(pointer->letThrough, top);
    if (masks(pointer->window, at)) return leads ? inside(node, pointer->window) : inside(node, top);
    // Through the hole: what lies there, inside the window shown or drawn over it.
    return !top || inside(node, top) || drawnOver(node, top);
}

}  // namespace zr_modal
