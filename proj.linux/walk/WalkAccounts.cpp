// The walk through the own-account screens (the game's own account platform,
// run-client.sh --own-accounts): the first login window's account parts, the
// account manager's three forms and its login, the account login window, a
// registration, a login with the new account and its server choice; then a
// guest login into the game and the guest's binding from the settings.
#include "WalkSteps.h"

#include <memory>

#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCEditBox/CCEditBox.h"

#include "Game/Login/ZR_LayerAccoutManager.h"
#include "Game/Login/ZR_LayerFirstLogin.h"
#include "Game/Login/ZR_LayerSettingMain.h"
#include "Game/Login/ZR_NodeUnitRegist.h"
#include "Game/Login/ZR_NodeServerInfo.h"
#include "Game/Login/ZR_SceneLogin.h"
#include "Game/Login/ZR_SceneRegist.h"
#include "Game/Login/ZR_SceneServerList.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Startup/ZR_SceneMain.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The demo's account (tools/demo/scenario.json) and the one the road registers.
const char kDemoAccount[] = "demo";
// The login form's password step types this, so it has to match the account above; the later steps
// that look for the demo account depend on that login having worked.
const char kDemoPassword[] = "demo1234";
// This name is typed into the registration form and later expected in the account login window, on
// the first login window and in the account manager, so one constant serves as both input and
// expected text.
const char kNewAccount[] = "zhaoyun01";
// Typed twice during the registration, into the password box and into the repeat box, so both
// boxes get the same text.
const char kNewPassword[] = "zy2468ab";
// Typed only in the guest binding. No later step looks for the name; the binding is judged by the
// register row going away.
const char kBoundAccount[] = "guanyu02";
// As with the registration, one constant fills both the password box and the repeat box of the
// binding form.
const char kBoundPassword[] = "gy1357cd";

// These three look the window up again on each call, so no step holds a pointer to a window that
// has closed. The conditions test the result for null; the taps use it untested and rely on their
// step's condition having held just before.
ZR_LayerFirstLogin* firstLogin() { return onStage<ZR_LayerFirstLogin>(); }
ZR_LayerAccoutManager* manager() { return onStage<ZR_LayerAccoutManager>(); }
ZR_SceneLogin* accountLogin() { return onStage<ZR_SceneLogin>(); }

// One scene class serves both the registration and the guest binding, and isBindMode() tells them
// apart. For a given scene at most one of registration() and binding() returns it, so a step for
// one form cannot pass on the other.
ZR_SceneRegist* registration()
{
    ZR_SceneRegist* r = onStage<ZR_SceneRegist>();
    return r && !r->isBindMode() ? r : nullptr;
}

// The counterpart of registration(): it gives null while the same scene class is open for a plain
// registration.
ZR_SceneRegist* binding()
{
    ZR_SceneRegist* r = onStage<ZR_SceneRegist>();
    return r && r->isBindMode() ? r : nullptr;
}

// The settings screen's row that binds the guest account, when it shows.
ZR_NodeUnitRegist* registerRow()
{
    // A row that exists but cannot be tapped is reported as null, the same as no row at all. The
    // step after the binding relies on this: it needs the row out of the player's reach, not
    // necessarily destroyed.
    ZR_NodeUnitRegist* row = find<ZR_NodeUnitRegist>(onStage<ZR_LayerSettingMain>());
    return row && isTappable(row) ? row : nullptr;
}

// Turns a missing box or a null text into an empty string, because building a std::string from a
// null pointer is undefined. The comparisons with an account name then simply fail until the box
// is there and filled.
std::string boxText(CCEditBox* box)
{
    return box && box->getText() ? box->getText() : "";
}

// Used by the conditions to hold a step back while a wait box or a message box is up, as the
// window below may still be about to change.
bool settled() { return !waitBoxShown() && !messageBoxShown(); }

// The first login window on its own, showing a server.
bool firstLoginShown()
{
    // The first login window may still be on stage while the manager, the account login or the
    // server list is open, so each of them has to be ruled out. The null test on login comes first
    // because the last two conditions dereference it. A server label without text also keeps the
    // step waiting.
    ZR_LayerFirstLogin* login = firstLogin();
    return login && !manager() && !accountLogin() && !onStage<ZR_SceneServerList>() && settled() &&
           isTappable(login->getNodeServer()) && !blank(textOf(login->getServerNameLabel()));
}

// The window's login button: the control of the layout root itself.
CCNode* loginButton(ZR_LayerFirstLogin* login)
{
    // Only direct children of the layout root are looked at, so controls nested inside a group
    // such as the guest part are passed over. The first tappable CCControl wins.
    CCNode* root = login ? login->getLayoutRoot() : nullptr;
    // A cocos2d-x node without children may return a null array, hence the test of children in the
    // loop condition as well as the count.
    CCArray* children = root ? root->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        CCNode* child = (CCNode*)children->objectAtIndex(i);
        if (dynamic_cast<CCControl*>(child) && isTappable(child)) return child;
    }
    return nullptr;
}

// The account manager showing the form of `mode`.
bool managerForm(int mode)
{
    // The mode number and the panel are both checked: the mode names the form and the tappable
    // panel shows that it can be used. The modes on this road are 0 for login, 1 for register and
    // 2 for password.
    ZR_LayerAccoutManager* m = manager();
    return m && m->getMode() == mode && isTappable(m->getPanel(mode)) && settled();
}

// Finds a tab by the handler it calls, not by its place or caption, so a changed layout does not
// matter as long as the handler stays bound.
CCNode* managerTab(SEL_MenuHandler tab) { return itemBoundTo(manager(), tab); }

// A null box counts as not being edited, so the getters passed to typing() may return null while
// their window is away.
bool editing(CCEditBox* box) { return box && box->isEditing(); }

// Builds a step that waits until the given box is being edited and carries the keys to type. The
// step before it must tap that same box: tapping "ExistAccount", for example, is what makes the
// step for "ExistAccount" ready. The box comes as a function so that it is looked up at each
// check, not once while the road is built.
Step typing(const char* name, const char* file, std::function<CCEditBox*()> box, const char* keys, bool secret,
            std::function<CCNode*(std::string&)> next)
{
    Step s = {name, file, [box] { return editing(box()); }, next, false, nullptr};
    // The initialiser list above fills only the first six values, so the keys and the secret mark
    // are set by name. On this road secret is true for the password boxes and false for the
    // account boxes.
    s.keys = keys;
    s.secret = secret;
    return s;
}

std::vector<ZR_NodeServerInfo*> serverCells()
{
    // Collects all server cells of the list, then keeps the tappable ones in the order they were
    // found. Cells that cannot be tapped must go, since the chooser step takes the front one.
    std::vector<ZR_NodeServerInfo*> cells, all;
    findAll<ZR_NodeServerInfo>(onStage<ZR_SceneServerList>(), all);
    for (ZR_NodeServerInfo* c : all)
        if (isTappable(c)) cells.push_back(c);
    return cells;
}

}  // namespace

// Only appends steps; their functions run later, while the road is walked. Each step has a
// condition that waits for its screen and a function that returns the node to tap, and that tap
// opens the screen the next step waits for. The order is therefore part of the logic: a step moved
// or removed leaves the following one waiting for a screen nobody opened.
void walkAccounts(Road& road)
{
    // The guest part must be tappable, which means that no account is shown yet. After a login the
    // ID part takes its place, and the later steps test for that one.
    road.push_back({"first login with the account parts", "first-login-accounts",
                    [] { return firstLoginShown() && isTappable(firstLogin()->getNodeGuest()); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the account login link";
                        // The ID part has an item with this same handler, tapped further down the
                        // road, so the search starts at the guest part to get the link that is on
                        // screen now.
                        return itemBoundTo(firstLogin()->getNodeGuest(),
                                           menu_selector(ZR_LayerFirstLogin::onClickInputAccount));
                    },
                    false, nullptr});

    // The next three steps go round the forms by their tabs, from mode 0 to 1 to 2 and back to 0,
    // so each form is seen before anything is typed.
    road.push_back({"account manager, login form", "manager-login", [] { return managerForm(0); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the register tab";
                        return managerTab(menu_selector(ZR_LayerAccoutManager::onNewAccountRegist));
                    },
                    false, nullptr});

    road.push_back({"account manager, register form", "manager-register", [] { return managerForm(1); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the password tab";
                        return managerTab(menu_selector(ZR_LayerAccoutManager::onChangePassword));
                    },
                    false, nullptr});

    road.push_back({"account manager, password form", "manager-password", [] { return managerForm(2); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the login tab";
                        return managerTab(menu_selector(ZR_LayerAccoutManager::onExistAccountLogin));
                    },
                    false, nullptr});

    // The condition is the same as for the first visit to the login form. Only the place on the
    // road tells the two apart, so the password form's step has to stay between them.
    road.push_back({"account manager, back at the login form", nullptr, [] { return managerForm(0); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the account box";
                        // Boxes are looked up by name. The typing step that follows uses the same
                        // name, so that it waits for the box tapped here.
                        return manager()->getEditBox("ExistAccount");
                    },
                    false, nullptr});

    // The manager is tested in the getter because the condition can run while no manager is on
    // stage; the null box then reads as not being edited.
    road.push_back(typing("account manager, the account typed", nullptr,
                          [] { return manager() ? manager()->getEditBox("ExistAccount") : nullptr; }, kDemoAccount,
                          false, [](std::string& note) -> CCNode* {
                              note = "tapped the password box";
                              return manager()->getEditBox("ExistPassword");
                          }));

    road.push_back(typing("account manager, the password typed", "manager-login-typed",
                          [] { return manager() ? manager()->getEditBox("ExistPassword") : nullptr; }, kDemoPassword,
                          true, [](std::string& note) -> CCNode* {
                              note = "tapped the login button";
                              // This is the control of the login form's button; the tap sends the
                              // account and password typed in the two steps before.
                              return controlBoundTo(manager(),
                                                    cccontrol_selector(ZR_LayerAccoutManager::onFilledAccountClick));
                          }));

    road.push_back({"first login with the account", "first-login-account",
                    [] {
                        // firstLoginShown() must come first: it proves that the window exists
                        // before firstLogin() is dereferenced. The label has to read as the
                        // account typed in the manager, so a window still showing no account does
                        // not pass.
                        return firstLoginShown() && isTappable(firstLogin()->getNodeID()) &&
                               textOf(firstLogin()->getLabelAccount()) == kDemoAccount;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the account login window's link";
                        // The ID part holds two links. This handler leads to the account login
                        // window, while onClickInputAccount, used after the server choice, leads
                        // to the account manager.
                        return itemBoundTo(firstLogin()->getNodeID(),
                                           menu_selector(ZR_LayerFirstLogin::onClickAccountLogin));
                    },
                    false, nullptr});

    road.push_back({"account login", "account-login",
                    [] { return accountLogin() && settled() && boxText(accountLogin()->getAccountBox()) == kDemoAccount; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the register button";
                        return controlBoundTo(accountLogin(), cccontrol_selector(ZR_SceneLogin::onRegistClicked));
                    },
                    false, nullptr});

    // registration() leaves out the bind mode, so this cannot pass on the guest binding form. The
    // account box must be tappable because it is the node tapped next.
    road.push_back({"register", "register",
                    [] { return registration() && settled() && isTappable(registration()->getAccountBox()); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the account box";
                        return registration()->getAccountBox();
                    },
                    false, nullptr});

    // From here each tap ends the typing in one box and starts it in the next: account, password,
    // repeat, then the commit button.
    road.push_back(typing("register, the account typed", nullptr,
                          [] { return registration() ? registration()->getAccountBox() : nullptr; }, kNewAccount, false,
                          [](std::string& note) -> CCNode* {
                              note = "tapped the password box";
                              return registration()->getPasswordBox();
                          }));

    road.push_back(typing("register, the password typed", nullptr,
                          [] { return registration() ? registration()->getPasswordBox() : nullptr; }, kNewPassword,
                          true, [](std::string& note) -> CCNode* {
                              note = "tapped the repeat box";
                              return registration()->getPassword2Box();
                          }));

    // The same constant as in the step before, so the two password boxes agree when the commit
    // button is tapped.
    road.push_back(typing("register, the password repeated", "register-typed",
                          [] { return registration() ? registration()->getPassword2Box() : nullptr; }, kNewPassword,
                          true, [](std::string& note) -> CCNode* {
                              note = "tapped the register button";
                              return controlBoundTo(registration(), cccontrol_selector(ZR_SceneRegist::onCommitClicked));
                          }));

    // The registration closes back to a login window that the new account fills.
    road.push_back({"account login with the new account", "account-login-new",
                    [] { return accountLogin() && settled() && boxText(accountLogin()->getAccountBox()) == kNewAccount; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the login button";
                        return controlBoundTo(accountLogin(), cccontrol_selector(ZR_SceneLogin::onLoginClicked));
                    },
                    false, nullptr});

    // Carries the chosen server's name from the chooser's tap to the next step's condition. Both
    // functions outlive this call, so a captured reference would dangle, and plain copies would
    // each have a string of their own; the shared pointer gives them one. The string stays empty
    // until the chooser's tap runs.
    std::shared_ptr<std::string> picked = std::make_shared<std::string>();
    road.push_back({"server chooser", "server-chooser", [] { return !serverCells().empty() && settled(); },
                    [picked](std::string& note) -> CCNode* {
                        // front() on an empty vector is undefined, so this relies on the condition
                        // above having found at least one cell.
                        ZR_NodeServerInfo* cell = serverCells().front();
                        *picked = cell->getName();
                        note = "picked " + cell->getZone() + " " + cell->getName() + " (server " +
                               std::to_string(cell->getServerID()) + ")";
                        // The tap goes to a button inside the cell and not to the cell node
                        // itself.
                        return firstButton(cell);
                    },
                    false, nullptr});

    road.push_back({"first login with the new account and the server picked", "server-picked",
                    [picked] {
                        // Both halves of the choice are checked: the account label must show the
                        // newly registered name and the server label the name stored by the
                        // chooser. A window still showing the former server therefore keeps
                        // waiting. The login button has to be tappable too, although this step
                        // taps the switch link instead.
                        return firstLoginShown() && textOf(firstLogin()->getLabelAccount()) == kNewAccount &&
                               textOf(firstLogin()->getServerNameLabel()) == *picked && loginButton(firstLogin());
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the switch account link";
                        return itemBoundTo(firstLogin()->getNodeID(),
                                           menu_selector(ZR_LayerFirstLogin::onClickInputAccount));
                    },
                    false, nullptr});

    // The account manager opens on the account the file holds; the register
    // form's back button has the first login window ask for the server list
    // again, which forgets the account and offers the guest login.
    road.push_back({"account manager with the new account", nullptr,
                    [] { return managerForm(0) && boxText(manager()->getEditBox("ExistAccount")) == kNewAccount; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the register tab";
                        return managerTab(menu_selector(ZR_LayerAccoutManager::onNewAccountRegist));
                    },
                    false, nullptr});

    // Nothing is registered on this second visit; the form is opened only for its back button.
    road.push_back({"account manager, register form again", nullptr, [] { return managerForm(1); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the register form's back button";
                        return controlBoundTo(manager(), cccontrol_selector(ZR_LayerAccoutManager::onBackClicked));
                    },
                    false, nullptr});

    // The condition is the same as for the very first step. Here it shows that the account was
    // dropped, since the guest part has come back in place of the ID part.
    road.push_back({"first login without an account", "first-login-guest",
                    [] { return firstLoginShown() && isTappable(firstLogin()->getNodeGuest()); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the guest button";
                        // The search is kept to the guest part, so a control elsewhere in the
                        // window with the same handler is not taken for the guest button.
                        return controlBoundTo(firstLogin()->getNodeGuest(),
                                              cccontrol_selector(ZR_LayerFirstLogin::onLoginClicked));
                    },
                    false, nullptr});

    // Adds its steps at this very place, between the guest login's tap and the hub. Moved
    // elsewhere, they would wait for screens that the neighbouring taps do not open.
    walkIntoGame(road);
    road.push_back({"main hub as a guest", "hub", [] { return onStage<ZR_SceneMain>() != nullptr && hubShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the settings entry";
                        return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollSettingClicked));
                    },
                    false, nullptr});

    // The row has to be tappable here and absent after the binding. The pair proves the change:
    // without this check, the later absence could also mean that the row never showed.
    road.push_back({"settings with the guest's register row", "settings-guest",
                    [] { return onStage<ZR_LayerSettingMain>() && settled() && registerRow(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the register row";
                        return controlBoundTo(registerRow(), cccontrol_selector(ZR_NodeUnitRegist::onRegistClick));
                    },
                    false, nullptr});

    // Waits for the registration scene in its bind mode, which is what tells this form from the
    // earlier registration.
    road.push_back({"guest binding", "bind", [] { return binding() && settled() && isTappable(binding()->getAccountBox()); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the account box";
                        return binding()->getAccountBox();
                    },
                    false, nullptr});

    // The getters go through binding(), so a registration form with the same boxes would not
    // count.
    road.push_back(typing("guest binding, the account typed", nullptr,
                          [] { return binding() ? binding()->getAccountBox() : nullptr; }, kBoundAccount, false,
                          [](std::string& note) -> CCNode* {
                              note = "tapped the password box";
                              return binding()->getPasswordBox();
                          }));

    road.push_back(typing("guest binding, the password typed", nullptr,
                          [] { return binding() ? binding()->getPasswordBox() : nullptr; }, kBoundPassword, true,
                          [](std::string& note) -> CCNode* {
                              note = "tapped the repeat box";
                              return binding()->getPassword2Box();
                          }));

    road.push_back(typing("guest binding, the password repeated", "bind-typed",
                          [] { return binding() ? binding()->getPassword2Box() : nullptr; }, kBoundPassword, true,
                          [](std::string& note) -> CCNode* {
                              note = "tapped the bind button";
                              // The same handler commits a registration and a binding; the mode of
                              // the scene tells which one is on screen.
                              return controlBoundTo(binding(), cccontrol_selector(ZR_SceneRegist::onCommitClicked));
                          }));

    // Bound, the account is no guest any more: the row has gone.
    road.push_back({"settings after the binding", "settings-bound",
                    [] { return onStage<ZR_LayerSettingMain>() && !binding() && settled() && !registerRow(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});

    // The last step has no tap: reaching the hub is all it asks for. As it is the end, a tap here
    // would have no step waiting for its result.
    road.push_back({"main hub at the end of the road", nullptr, hubShown, nullptr, false, nullptr});
}

}  // namespace walk
