#include "RoadWalk.h"

#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "cocoa/CCGeometry.h"
#include "support/CCPointExtension.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "platform/CCEGLView.h"
#include "platform/CCImage.h"
#include "renderer/CCRenderer.h"

#include "ScreenNames.h"
#include "Game/Login/ZR_LayerFirstLogin.h"
#include "Game/Login/ZR_LayerVersionCheck.h"
#include "Game/Login/ZR_NodeServerInfo.h"
#include "Game/Login/ZR_SceneServerList.h"
#include "Game/Login/ZR_LayerSettingMain.h"
#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/General/ZR_LayerGerSell.h"
#include "Game/General/ZR_LayerShowPic.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/General/ZR_NodeGerUnit.h"
#include "Game/General/ZR_NodeShowPic.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ZR_LayerBoxOpenChoose.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Item/ZR_LayerListEquip.h"
#include "Game/Item/ZR_LayerListOther.h"
#include "Game/Item/ZR_LayerListTreasure.h"
#include "Game/Item/ZR_NodeDivideUnit.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Startup/ZR_LoginNotice.h"
#include "Game/Startup/ZR_SceneLoading.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Startup/ZR_SceneStart.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Frames a settling scene may keep moving before it is pictured anyway.
const int kMostSettleFrames = 120;
// Frames of an unchanged draw signature that count as settled.
const int kStillFrames = 3;

CCScene* runningScene()
{
    return CCDirector::sharedDirector()->getRunningScene();
}

// The first node of class T under `root` (itself included), depth first.
template <class T>
T* find(CCNode* root)
{
    if (!root) return nullptr;
    if (T* t = dynamic_cast<T*>(root)) return t;
    CCArray* children = root->getChildren();
    if (!children) return nullptr;
    for (unsigned int i = 0; i < children->count(); ++i)
        if (T* t = find<T>((CCNode*)children->objectAtIndex(i))) return t;
    return nullptr;
}

template <class T>
T* onStage()
{
    return find<T>(runningScene());
}

// Every node of class T under `root`, in drawing order of the tree.
template <class T>
void findAll(CCNode* root, std::vector<T*>& out)
{
    if (!root) return;
    if (T* t = dynamic_cast<T*>(root)) out.push_back(t);
    CCArray* children = root->getChildren();
    if (!children) return;
    for (unsigned int i = 0; i < children->count(); ++i) findAll<T>((CCNode*)children->objectAtIndex(i), out);
}

bool waitBoxShown()
{
    CCScene* scene = runningScene();
    CCNode* box = scene ? scene->getChildByTag(kZRMessageBoxTag) : nullptr;
    return box && dynamic_cast<ZR_MessageBox3*>(box) && box->isVisible();
}

std::string textOf(CCLabelTTF* label)
{
    return label && label->getString() ? label->getString() : "";
}

bool blank(const std::string& s)
{
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The first tappable button (menu item or control) under `root`.
CCNode* firstButton(CCNode* root)
{
    std::vector<CCNode*> nodes;
    findAll<CCNode>(root, nodes);
    for (CCNode* n : nodes)
        if ((dynamic_cast<CCMenuItem*>(n) || dynamic_cast<CCControl*>(n)) && RoadWalk::isTappable(n)) return n;
    return nullptr;
}

// The handlers a menu item or a control was given by its layout.
struct ItemPeek : CCMenuItem {
    static SEL_MenuHandler handlerOf(CCMenuItem* item) { return item->*(&ItemPeek::m_pfnSelector); }
};
struct ControlPeek : CCControl {
    static bool handles(CCControl* control, SEL_CCControlHandler handler)
    {
        for (int e = 0; e < 9; ++e) {
            CCArray* list = (control->*(&ControlPeek::dispatchListforControlEvent))(1 << e);
            for (unsigned int i = 0; list && i < list->count(); ++i)
                if (((CCInvocation*)list->objectAtIndex(i))->getAction() == handler) return true;
        }
        return false;
    }
};

// The first tappable menu item under `root` bound to `handler`.
CCNode* itemBoundTo(CCNode* root, SEL_MenuHandler handler)
{
    std::vector<CCMenuItem*> items;
    findAll<CCMenuItem>(root, items);
    for (CCMenuItem* i : items)
        if (ItemPeek::handlerOf(i) == handler && RoadWalk::isTappable(i)) return i;
    return nullptr;
}

// The first tappable control under `root` bound to `handler`.
CCNode* controlBoundTo(CCNode* root, SEL_CCControlHandler handler)
{
    std::vector<CCControl*> controls;
    findAll<CCControl>(root, controls);
    for (CCControl* c : controls)
        if (RoadWalk::isTappable(c) && ControlPeek::handles(c, handler)) return c;
    return nullptr;
}

// The main hub's own screen, shown with nothing over it.
bool hubShown()
{
    ZR_LayerMain* hub = onStage<ZR_LayerMain>();
    return hub && hub->isRunning() && !waitBoxShown() && !onStage<ZR_NodeGerList>() && !onStage<ZR_LayerListEquip>() &&
           !onStage<ZR_LayerListTreasure>() && !onStage<ZR_LayerListOther>() && !onStage<ZR_LayerSettingMain>();
}

// The roster's rows showing a general (the sell row aside).
std::vector<ZR_NodeGerUnit*> rosterRows()
{
    std::vector<ZR_NodeGerUnit*> rows, all;
    findAll<ZR_NodeGerUnit>(onStage<ZR_NodeGerList>(), all);
    for (ZR_NodeGerUnit* r : all)
        if (itemBoundTo(r, menu_selector(ZR_NodeGerUnit::onGerClick))) rows.push_back(r);
    return rows;
}

bool rosterShown()
{
    return onStage<ZR_NodeGerList>() && !onStage<ZR_LayerGerDetail>() && !onStage<ZR_LayerGerSell>() &&
           !waitBoxShown() && !rosterRows().empty();
}

// A bag's rows with a button bound to `handler`.
template <class List>
CCNode* bagRowButton(SEL_MenuHandler handler)
{
    std::vector<ZR_NodeItemUnit*> rows;
    findAll<ZR_NodeItemUnit>(onStage<List>(), rows);
    for (ZR_NodeItemUnit* r : rows)
        if (CCNode* b = itemBoundTo(r, handler)) return b;
    return nullptr;
}

template <class List>
size_t bagRows()
{
    std::vector<ZR_NodeItemUnit*> rows;
    findAll<ZR_NodeItemUnit>(onStage<List>(), rows);
    size_t shown = 0;
    for (ZR_NodeItemUnit* r : rows) shown += RoadWalk::isTappable(r) ? 1 : 0;
    return shown;
}

// The hub's bottom button back to its own screen.
CCNode* hubMainButton()
{
    // The command menu sits on the scene beside the hub.
    return itemBoundTo(runningScene(), menu_selector(ZR_SceneMain::onMainClicked));
}

// The first login window's login button: the control of the layout root itself
// (the account, guest and server parts hold their own buttons).
CCNode* loginButton(ZR_LayerFirstLogin* login)
{
    CCNode* root = login ? login->getLayoutRoot() : nullptr;
    CCArray* children = root ? root->getChildren() : nullptr;
    if (!children) return nullptr;
    for (unsigned int i = 0; i < children->count(); ++i) {
        CCNode* child = (CCNode*)children->objectAtIndex(i);
        if (dynamic_cast<CCControl*>(child) && RoadWalk::isTappable(child)) return child;
    }
    return nullptr;
}

// The server cells the chooser shows, in the table's order.
std::vector<ZR_NodeServerInfo*> serverCells()
{
    std::vector<ZR_NodeServerInfo*> cells;
    ZR_SceneServerList* chooser = onStage<ZR_SceneServerList>();
    std::vector<ZR_NodeServerInfo*> all;
    findAll<ZR_NodeServerInfo>(chooser, all);
    for (ZR_NodeServerInfo* c : all)
        if (RoadWalk::isTappable(c)) cells.push_back(c);
    return cells;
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

bool makeFolder(const std::string& path)
{
    std::string sofar;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!sofar.empty() && mkdir(sofar.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        if (i < path.size()) sofar += path[i];
    }
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

RoadWalk::RoadWalk(const std::string& folder, int stepFrames)
    : m_folder(folder)
    , m_stepFrames(stepFrames > 0 ? stepFrames : kDefaultStepFrames)
    , m_step(0)
    , m_phase(kWaiting)
    , m_frames(0)
    , m_reachFrames(0)
    , m_settleFrames(0)
    , m_stillFrames(0)
    , m_totalFrames(0)
    , m_width(0)
    , m_height(0)
    , m_touchX(0)
    , m_touchY(0)
    , m_result(1)
{
    if (!m_folder.empty() && m_folder[m_folder.size() - 1] == '/') m_folder.erase(m_folder.size() - 1);
    buildRoad();
}

RoadWalk::~RoadWalk() {}

void RoadWalk::install()
{
    if (!makeFolder(m_folder)) {
        printf("walk: can't make the folder %s\n", m_folder.c_str());
        fflush(stdout);
        end(1);
        return;
    }
    printf("walk: %zu steps, pictures in %s\n", m_road.size(), m_folder.c_str());
    fflush(stdout);
    // Only the frames pictured are drawn (drawNextFrame).
    CCDirector::sharedDirector()->setFrameDrawing(false);
    enterStep(0);
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(RoadWalk::tick), this, 0, false);
}

void RoadWalk::buildRoad()
{
    // The server picked in the chooser, for the step after it.
    std::shared_ptr<std::string> picked = std::make_shared<std::string>();

    m_road.push_back({"start scene", "01-start", [] { return onStage<ZR_SceneStart>() != nullptr; }, nullptr, false});

    m_road.push_back({"version check", "02-version-check",
                      [] { return onStage<ZR_LayerVersionCheck>() != nullptr; }, nullptr, true});

    m_road.push_back({"first login with the server list", "03-first-login",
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
                      false});

    m_road.push_back({"server chooser", "04-server-chooser",
                      [] { return !serverCells().empty() && !waitBoxShown(); },
                      [picked](std::string& note) -> CCNode* {
                          std::vector<ZR_NodeServerInfo*> cells = serverCells();
                          if (cells.empty()) return nullptr;
                          ZR_NodeServerInfo* cell = cells.front();
                          *picked = cell->getName();
                          note = "picked " + cell->getZone() + " " + cell->getName() + " (server " +
                                 std::to_string(cell->getServerID()) + ")";
                          return firstButton(cell);
                      },
                      false});

    m_road.push_back({"first login, server picked", "05-server-picked",
                      [picked] {
                          ZR_LayerFirstLogin* login = onStage<ZR_LayerFirstLogin>();
                          return login && !onStage<ZR_SceneServerList>() && !waitBoxShown() &&
                                 textOf(login->getServerNameLabel()) == *picked && loginButton(login);
                      },
                      [](std::string& note) -> CCNode* {
                          note = "tapped the login button";
                          return loginButton(onStage<ZR_LayerFirstLogin>());
                      },
                      false});

    m_road.push_back({"loading", "06-loading", [] { return onStage<ZR_SceneLoading>() != nullptr; }, nullptr, true});

    m_road.push_back({"login notice board", "07-notice-board",
                      [] {
                          ZR_LoginNotice* board = onStage<ZR_LoginNotice>();
                          return board && !waitBoxShown() && firstButton(board);
                      },
                      [](std::string& note) -> CCNode* {
                          note = "tapped the enter button";
                          return firstButton(onStage<ZR_LoginNotice>());
                      },
                      false});

    m_road.push_back({"main hub", "08-hub", [] { return onStage<ZR_SceneMain>() != nullptr && hubShown(); },
                      [](std::string& note) -> CCNode* {
                          note = "tapped the generals entry";
                          return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollGerClicked));
                      },
                      false});

    // From the hub on, the screens a player opens from it.
    m_road.push_back({"roster list", "09-roster", rosterShown,
                      [](std::string& note) -> CCNode* {
                          std::vector<ZR_NodeGerUnit*> rows = rosterRows();
                          note = "tapped the head of the first of " + std::to_string(rows.size()) + " roster rows";
                          return rows.empty() ? nullptr : itemBoundTo(rows.front(), menu_selector(ZR_NodeGerUnit::onGerClick));
                      },
                      false});

    m_road.push_back({"general detail", "10-general-detail",
                      [] { return onStage<ZR_LayerGerDetail>() != nullptr && !waitBoxShown(); },
                      [](std::string& note) -> CCNode* {
                          note = "tapped the close button";
                          return controlBoundTo(onStage<ZR_LayerGerDetail>(),
                                                cccontrol_selector(ZR_LayerGerDetail::onCloseClicked));
                      },
                      false});

    m_road.push_back({"roster list again", nullptr, rosterShown,
                      [](std::string& note) -> CCNode* {
                          note = "tapped the sell row";
                          return itemBoundTo(onStage<ZR_NodeDivideUnit>(), menu_selector(ZR_NodeDivideUnit::onDivideClick));
                      },
                      false});

    m_road.push_back({"general sell screen", "11-general-sell",
                      [] { return onStage<ZR_LayerGerSell>() != nullptr && !waitBoxShown(); },
                      [](std::string& note) -> CCNode* {
                          note = "tapped the back button";
                          return itemBoundTo(onStage<ZR_LayerGerSell>(), menu_selector(ZR_LayerGerSell::onBackClicked));
                      },
                      false});

    m_road.push_back({"roster list after the sell screen", nullptr, rosterShown,
                      [](std::string& note) -> CCNode* {
                          note = "tapped the roster's close button";
                          return controlBoundTo(onStage<ZR_NodeGerList>(), cccontrol_selector(ZR_NodeGerList::onListCloseClick));
                      },
                      false});

    m_road.push_back({"main hub after the roster", nullptr, hubShown,
                      [](std::string& note) -> CCNode* {
                          note = "tapped the equipment entry";
                          return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollEquipClicked));
                      },
                      false});

    m_road.push_back({"equipment bag", "12-equip-bag",
                      [] { return onStage<ZR_LayerListEquip>() != nullptr && !waitBoxShown(); },
                      [](std::string& note) -> CCNode* {
                          note = "tapped the fragments tab";
                          return itemBoundTo(onStage<ZR_LayerListEquip>(), menu_selector(ZR_LayerListEquip::onPieceClicked));
                      },
                      false});

    m_road.push_back({"equipment fragments", "13-equip-fragments",
                      [] {
                          ZR_LayerListEquip* list = onStage<ZR_LayerListEquip>();
                          return list && list->getSubType() == 3 && !waitBoxShown();
                      },
                      [](std::string& note) -> CCNode* {
                          note = "tapped the equipment tab";
                          return itemBoundTo(onStage<ZR_LayerListEquip>(), menu_selector(ZR_LayerListEquip::onEquipClicked));
                      },
                      false});

    m_road.push_back({"equipment bag again", nullptr,
                      [] {
                          ZR_LayerListEquip* list = onStage<ZR_LayerListEquip>();
                          return list && list->getSubType() == 0 && !waitBoxShown() && !onStage<ZR_LayerItemDetail>() &&
                                 bagRowButton<ZR_LayerListEquip>(menu_selector(ZR_NodeItemUnit::onDetailClicked));
                      },
                      [](std::string& note) -> CCNode* {
                          note = "tapped the first row's icon";
                          return bagRowButton<ZR_LayerListEquip>(menu_selector(ZR_NodeItemUnit::onDetailClicked));
                      },
                      false});

    m_road.push_back({"item detail", "14-item-detail",
                      [] { return onStage<ZR_LayerItemDetail>() != nullptr && !waitBoxShown(); },
                      [](std::string& note) -> CCNode* {
                          note = "tapped the close button";
                          return controlBoundTo(onStage<ZR_LayerItemDetail>(),
                                                cccontrol_selector(ZR_LayerItemDetail::onCloseClicked));
                      },
                      false});

    m_road.push_back({"equipment bag after the detail", nullptr,
                      [] { return onStage<ZR_LayerListEquip>() && !onStage<ZR_LayerItemDetail>() && !waitBoxShown(); },
                      [](std::string& note) -> CCNode* {
                          note = "tapped the hub's main button";
                          return hubMainButton();
                      },
                      false});

    m_road.push_back({"main hub after the equipment", nullptr, hubShown,
                      [](std::string& note) -> CCNode* {
                          note = "tapped the treasure entry";
                          return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollTreasureClicked));
                      },
                      false});

    m_road.push_back({"treasure bag", "15-treasure-bag",
                      [] { return onStage<ZR_LayerListTreasure>() != nullptr && !waitBoxShown(); },
                      [](std::string& note) -> CCNode* {
                          note = "tapped the hub's main button";
                          return hubMainButton();
                      },
                      false});

    m_road.push_back({"main hub after the treasures", nullptr, hubShown,
                      [](std::string& note) -> CCNode* {
                          note = "tapped the items entry";
                          return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollItemClicked));
                      },
                      false});

    m_road.push_back({"other items", "16-other-items",
                      [] {
                          return onStage<ZR_LayerListOther>() != nullptr && !waitBoxShown() &&
                                 !onStage<ZR_LayerBoxOpenChoose>();
                      },
                      [](std::string& note) -> CCNode* {
                          // A pile of boxes asks how many to open.
                          note = "no row with five boxes or more";
                          std::vector<ZR_NodeItemUnit*> rows;
                          findAll<ZR_NodeItemUnit>(onStage<ZR_LayerListOther>(), rows);
                          for (ZR_NodeItemUnit* r : rows) {
                              ItemData* item = ItemManager::getInstance()->getItemDataByUID(r->getItemUID());
                              CCNode* open = itemBoundTo(r, menu_selector(ZR_NodeItemUnit::onOpenClicked));
                              if (!item || !open || item->getItemNumber() < 5) continue;
                              note = "tapped the open button of " + std::to_string(item->getItemNumber()) + " boxes";
                              return open;
                          }
                          return nullptr;
                      },
                      false});

    m_road.push_back({"box chooser", "17-box-chooser",
                      [] { return onStage<ZR_LayerBoxOpenChoose>() != nullptr && !waitBoxShown(); },
                      [](std::string& note) -> CCNode* {
                          note = "tapped the cancel button";
                          return itemBoundTo(onStage<ZR_LayerBoxOpenChoose>(),
                                             menu_selector(ZR_LayerBoxOpenChoose::onCancleOpen));
                      },
                      false});

    m_road.push_back({"other items after the chooser", nullptr,
                      [] { return onStage<ZR_LayerListOther>() && !onStage<ZR_LayerBoxOpenChoose>() && !waitBoxShown(); },
                      [](std::string& note) -> CCNode* {
                          note = "tapped the hub's main button";
                          return hubMainButton();
                      },
                      false});

    m_road.push_back({"main hub after the items", nullptr, hubShown,
                      [](std::string& note) -> CCNode* {
                          note = "tapped the settings entry";
                          return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollSettingClicked));
                      },
                      false});

    m_road.push_back({"settings", "18-settings",
                      [] { return onStage<ZR_LayerSettingMain>() != nullptr && !waitBoxShown(); },
                      [](std::string& note) -> CCNode* {
                          note = "tapped the handbook row";
                          ZR_NodeShowPic* row = onStage<ZR_NodeShowPic>();
                          if (CCNode* b = itemBoundTo(row, menu_selector(ZR_NodeShowPic::onShowPicClick))) return b;
                          return controlBoundTo(row, cccontrol_selector(ZR_NodeShowPic::onShowPicControl));
                      },
                      false});

    m_road.push_back({"handbook", "19-handbook",
                      [] { return onStage<ZR_LayerShowPic>() != nullptr && !waitBoxShown(); }, nullptr, false});
}

bool RoadWalk::isTappable(CCNode* node)
{
    if (!node) return false;
    if (CCMenuItem* item = dynamic_cast<CCMenuItem*>(node))
        if (!item->isEnabled()) return false;
    if (CCControl* control = dynamic_cast<CCControl*>(node))
        if (!control->isEnabled()) return false;
    CCScene* scene = runningScene();
    for (CCNode* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        if (n == scene) return node->isRunning();
    }
    return false;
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
    m_picture.clear();
    m_note.clear();
    m_notices.clear();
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
    const std::string file = step.file ? std::string(step.file) + ".png" : std::string();
    if (step.file && !writePicture(m_folder + "/" + file)) {
        fail("can't write the picture " + m_folder + "/" + file);
        return;
    }
    std::string line = "walk: " + std::to_string(m_step + 1) + "/" + std::to_string(m_road.size()) + " " + step.name +
                       " (" + zr_screens::describe(runningScene()) + ") reached in " +
                       std::to_string(m_reachFrames) + " frames, " +
                       (settled ? "settled in " + std::to_string(m_settleFrames)
                                : "gone after " + std::to_string(m_settleFrames)) +
                       (step.file ? " -> " + file : std::string());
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
        line += "; " + m_note;
    }
    printf("%s\n", line.c_str());
    fflush(stdout);
    if (button) {
        int id = 0;
        CCEGLView::sharedOpenGLView()->handleTouchesBegin(1, &id, &m_touchX, &m_touchY);
        m_phase = kTouching;
        return;
    }
    if (m_step + 1 == m_road.size()) {
        printf("walk: reached the %s in %ld frames, resident memory %.1f MiB\n", step.name, m_totalFrames,
               residentMiB());
        fflush(stdout);
        end(0);
        return;
    }
    enterStep(m_step + 1);
}

void RoadWalk::tick(float)
{
    if (m_phase == kDone) return;
    ++m_totalFrames;
    ++m_frames;
    // The scene as this frame draws it (the actions have run).
    const ccDrawSignature signature = ccDrawSignatureOfScreen();
    m_stillFrames = signature.showsSameAs(m_signature) ? m_stillFrames + 1 : 0;
    m_signature = signature;

    CCScene* scene = runningScene();
    if (CCNode* lite = scene ? scene->getChildByTag(kZRMessageLiteTag) : nullptr)
        if (ZR_MessageBox4* box = dynamic_cast<ZR_MessageBox4*>(lite)) {
            std::string text = textOf(box->getTextLabel());
            if (!blank(text) && (m_notices.empty() || m_notices.back() != text)) m_notices.push_back(text);
        }

    if (m_phase == kTouching) {
        // The touch ends one frame after it began, where it began.
        int id = 0;
        CCEGLView::sharedOpenGLView()->handleTouchesEnd(1, &id, &m_touchX, &m_touchY);
        if (m_step + 1 == m_road.size()) {
            end(0);
            return;
        }
        enterStep(m_step + 1);
        return;
    }

    const Step& step = m_road[m_step];
    if (m_phase == kPicturing) {
        takePicture();
        finishStep(true);
        return;
    }
    const bool shown = step.reached();
    if (m_phase == kWaiting) {
        if (shown) {
            m_phase = kSettling;
            m_reachFrames = m_frames;
            m_stillFrames = 0;
            // A transient step is pictured as it first shows: this frame.
            if (step.transient && step.file) CCDirector::sharedDirector()->drawNextFrame();
            return;
        }
        // A box that the road has no answer to ends it at once.
        if (ZR_MessageBox2* box = dynamic_cast<ZR_MessageBox2*>(scene ? scene->getChildByTag(kZRMessageBoxTag) : nullptr)) {
            fail("a message box says \"" + textOf(box->getTextLabel()) + "\"");
            return;
        }
        if (m_frames >= m_stepFrames) fail("it did not show within " + std::to_string(m_stepFrames) + " frames");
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
    if (m_stillFrames >= kStillFrames || m_settleFrames >= kMostSettleFrames) {
        if (!step.file) {
            finishStep(true);
            return;
        }
        // Drawn now, pictured at the next frame.
        m_phase = kPicturing;
        CCDirector::sharedDirector()->drawNextFrame();
    }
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
    CCDirector::sharedDirector()->end();
}
