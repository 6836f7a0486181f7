/*
 * Turns a live node tree into readable text by taking each node's runtime class and keeping the
 * layers whose class name starts with "ZR_". One recursive walk serves both uses: describe() asks
 * for visible layers and adds the dialog on top, while the per-frame log asks for hidden ones too
 * and writes a line when the text differs from the last. All lookups share one name cache, filled
 * on first use and not locked.
 */
#include "ScreenNames.h"

#include <cxxabi.h>
#include <cstdlib>
#include <map>
#include <typeinfo>
#include <vector>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"

#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"

USING_NS_CC;

namespace {

const std::string& nameOf(const std::type_info& type)
{
    // Entries are never erased and map nodes don't move, so the returned references stay valid
    // while other types are added.
    static std::map<const std::type_info*, std::string> names;
    std::map<const std::type_info*, std::string>::iterator it = names.find(&type);
    if (it != names.end()) return it->second;
    int status = 0;
    // The demangled text is malloc'ed and must be freed here; on failure the raw type name is used
    // instead.
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : type.name();
    std::free(plain);
    return names[&type] = name;
}

// The game's layers under `node`; with `visibleOnly` those shown, otherwise
// those on the stage (so that a widget that blinks changes nothing).
void collect(CCNode* node, std::vector<std::string>& out, bool visibleOnly)
{
    // A hidden node cuts off its whole subtree, even children flagged visible themselves.
    if (!node || (visibleOnly && !node->isVisible())) return;
    // Message boxes are left out by name only; their children are still walked below.
    if (dynamic_cast<CCLayer*>(node) && !dynamic_cast<ZR_MessageBox2*>(node) && !dynamic_cast<ZR_MessageBox3*>(node) &&
        !dynamic_cast<ZR_MessageBox4*>(node)) {
        const std::string& name = nameOf(typeid(*node));
        if (name.compare(0, 3, "ZR_") == 0) {
            // A class is listed once, at its first place in the tree.
            bool seen = false;
            for (const std::string& s : out) seen = seen || s == name;
            if (!seen) out.push_back(name);
        }
    }
    CCArray* children = node->getChildren();
    if (!children) return;
    for (unsigned int i = 0; i < children->count(); ++i)
        collect((CCNode*)children->objectAtIndex(i), out, visibleOnly);
}

std::string screensOf(CCNode* root, bool visibleOnly)
{
    std::vector<std::string> names;
    collect(root, names, visibleOnly);
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : " > ") + n;
    return text.empty() ? std::string("nothing of the game") : text;
}

}  // namespace

namespace zr_screens {

std::string describe(CCNode* root)
{
    std::string text = screensOf(root, true);
    // Finds only a direct child of `root`, so pass the scene itself.
    CCNode* box = root ? root->getChildByTag(kZRMessageBoxTag) : nullptr;
    if (box && box->isVisible()) {
        if (dynamic_cast<ZR_MessageBox3*>(box)) text += ", wait box";
        else if (dynamic_cast<ZR_MessageBox2*>(box)) text += ", message box";
    }
    return text;
}

std::string nameOf(CCNode* node)
{
    // The `::` reaches the cached type lookup above, which this function's own name hides.
    return node ? ::nameOf(typeid(*node)) : std::string("nothing");
}

std::string ownerOf(CCNode* node)
{
    for (CCNode* n = node; n; n = n->getParent()) {
        const std::string& name = ::nameOf(typeid(*n));
        if (name.compare(0, 3, "ZR_") == 0) return name;
    }
    return nameOf(node);
}

void ScreenLog::install()
{
    CCDirector::sharedDirector()->setNotificationNode(this);
}

void ScreenLog::visit()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene) return;
    std::string now = screensOf(scene, false);
    // The text is never empty, so the first scene is always logged.
    if (now == m_last) return;
    m_last = now;
    CCLog("zr_log_ screen: %s", now.c_str());
}

}  // namespace zr_screens
