// The walk from the start scene to the main hub.
#include "WalkSteps.h"

#include <memory>

#include "GUI/CCControlExtension/CCControl.h"

#include "Game/Login/ZR_LayerFirstLogin.h"
#include "Game/Login/ZR_LayerVersionCheck.h"
#include "Game/Login/ZR_NodeServerInfo.h"
#include "Game/Login/ZR_SceneServerList.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Startup/ZR_LoginNotice.h"
#include "Game/Startup/ZR_SceneLoading.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Startup/ZR_SceneStart.h"

// Takes the walk from the start scene through the version check, the login window with its server
// chooser, the loading and the notice board to the main hub. walkStart comes first in a road, and
// walkToHub then joins walkFirstLogin and walkIntoGame and adds the hub itself. Steps without a
// button wait for the game to move on by itself, while the login steps tap their way forward.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The first login window's login button: the control of the layout root itself
// (the account, guest and server parts hold their own buttons).
CCNode* loginButton(ZR_LayerFirstLogin* login)
{
    // Only the direct children of the layout root are looked at. A search through the whole tree
    // could return a button that belongs to the account, guest or server part.
    CCNode* root = login ? login->getLayoutRoot() : nullptr;
    CCArray* children = root ? root->getChildren() : nullptr;
    if (!children) return nullptr;
    for (unsigned int i = 0; i < children->count(); ++i) {
        CCNode* child = (CCNode*)children->objectAtIndex(i);
        if (dynamic_cast<CCControl*>(child) && isTappable(child)) return child;
    }
    return nullptr;
}

// The server cells the chooser shows, in the table's order.
std::vector<ZR_NodeServerInfo*> serverCells()
{
    // Collects every cell first and then keeps the tappable ones, so hidden cells are left out.
    // The list is built anew on each call, and no cell is held from one step to the next.
    std::vector<ZR_NodeServerInfo*> cells;
    std::vector<ZR_NodeServerInfo*> all;
    findAll<ZR_NodeServerInfo>(onStage<ZR_SceneServerList>(), all);
    for (ZR_NodeServerInfo* c : all)
        if (isTappable(c)) cells.push_back(c);
    return cells;
}

}  // namespace

// Neither step has a button. The version check may be gone after a few frames, so it is marked
// transient and pictured as soon as it shows.
void walkStart(Road& road)
{
    road.push_back({"start scene", "start", [] { return onStage<ZR_SceneStart>() != nullptr; }, nullptr, false, nullptr});
    road.push_back({"version check", "version-check", [] { return onStage<ZR_LayerVersionCheck>() != nullptr; },
                    nullptr, true, nullptr});
}

// The steps' functions run after this one has returned, so the picked name lives in a shared_ptr
// that two of them hold by copy. A reference to a local string would be dangling by then. The
// chooser's tap writes the name and the step after it reads it.
void walkFirstLogin(Road& road)
{
    // The server picked in the chooser, for the step after it.
    std::shared_ptr<std::string> picked = std::make_shared<std::string>();

    road.push_back({"first login with the server list", "first-login",
                    [] {
                        ZR_LayerFirstLogin* login = onStage<ZR_LayerFirstLogin>();
                        return login && !onStage<ZR_SceneServerList>() && isTappable(login->getNodeServer()) &&
                               !blank(textOf(login->getServerNameLabel())) && !waitBoxShown();
                    },
                    [](std::string& note) -> CCNode* {
                        ZR_LayerFirstLogin* login = onStage<ZR_LayerFirstLogin>();
                        note = "tapped the server button (" + textOf(login->getServerNameLabel()) + ")";
                        return firstButton(login->getNodeServer());
                    },
                    false, nullptr});

    road.push_back({"server chooser", "server-chooser", [] { return !serverCells().empty() && !waitBoxShown(); },
                    [picked](std::string& note) -> CCNode* {
                        std::vector<ZR_NodeServerInfo*> cells = serverCells();
                        // The list is fetched again for the tap, so it is tested again before
                        // front() is used, which is undefined on an empty vector.
                        if (cells.empty()) return nullptr;
                        ZR_NodeServerInfo* cell = cells.front();
                        *picked = cell->getName();
                        // For a cell with zone "Z1", name "Alpha" and ID 7 the note reads "picked
                        // Z1 Alpha (server 7)".
                        note = "picked " + cell->getZone() + " " + cell->getName() + " (server " +
                               std::to_string(cell->getServerID()) + ")";
                        return firstButton(cell);
                    },
                    false, nullptr});

    // The window must show the name that was picked, not just any name, before login is tapped.
    // Otherwise the walk could log in to the server that was preselected.
    road.push_back({"first login, server picked", "server-picked",
                    [picked] {
                        ZR_LayerFirstLogin* login = onStage<ZR_LayerFirstLogin>();
                        return login && !onStage<ZR_SceneServerList>() && !waitBoxShown() &&
                               textOf(login->getServerNameLabel()) == *picked && loginButton(login);
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the login button";
                        return loginButton(onStage<ZR_LayerFirstLogin>());
                    },
                    false, nullptr});
}

void walkIntoGame(Road& road)
{
    road.push_back({"loading", "loading", [] { return onStage<ZR_SceneLoading>() != nullptr; }, nullptr, true, nullptr});

    road.push_back(noticeBoard("login notice board", "notice-board"));
}

// The order matters, since each group of steps waits for screens that the one before it leads to.
void walkToHub(Road& road)
{
    walkFirstLogin(road);
    walkIntoGame(road);
    // The road goes on from the hub with the next part's first entry.
    road.push_back({"main hub", "hub", [] { return onStage<ZR_SceneMain>() != nullptr && hubShown(); }, nullptr, false,
                    nullptr});
}

}  // namespace walk
