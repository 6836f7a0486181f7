// The walk through the campaign: the normal and advance tiers, a chapter and its dungeon list, a challenge
// through the battle to its result, a sweep, the hard tier and one of its chapters.
#include "WalkSteps.h"

#include <functional>

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Battle/ZR_LayerResultPve.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Campaign/ZR_CampaignUi.h"
#include "Game/Campaign/ZR_DungeonData.h"
#include "Game/Campaign/ZR_LayerAdvance.h"
#include "Game/Campaign/ZR_LayerDungeonList.h"
#include "Game/Campaign/ZR_LayerHard.h"
#include "Game/Campaign/ZR_LayerNodeDownInfoHard.h"
#include "Game/Campaign/ZR_LayerSweep.h"
#include "Game/Campaign/ZR_LayerNodeDownInfoAdvance.h"
#include "Game/Campaign/ZR_LayerNormal.h"
#include "Game/Campaign/ZR_LayerWorldMap.h"
#include "Game/Campaign/ZR_NodeDowninfo.h"
#include "Game/Campaign/ZR_NodeDungeonCooinate.h"
#include "Game/Campaign/ZR_NodeDungeonUnit.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"

// Appends to a road the steps of a tour through three campaign tiers: one fight and one sweep in
// the normal tier, then a look at a chapter in the advance and hard tiers. A step pairs a
// condition that recognises a screen with a function that writes a note and returns the node to
// tap, and that tap should bring up the screen the next step waits for. The helpers search the
// live scene anew on each call and keep no state. Order matters, because several steps share one
// condition and differ just by their place on the road.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// A map with no dungeon list, pop-up or wait box over it.
template <class Map>
bool mapShown()
{
    // Finding the map on stage doesn't rule out a window above it, so the list and both kinds of
    // box are tested separately. A tap aimed at the map would otherwise land on what covers it.
    return onStage<Map>() && !onStage<ZR_LayerDungeonList>() && !waitBoxShown() && !messageBoxShown();
}

// The chapter node `id` of the shown map, when a person can tap it.
CCNode* chapterNode(ZR_LayerWorldMap* map, int id)
{
    std::vector<ZR_NodeDungeonCooinate*> nodes;
    findAll<ZR_NodeDungeonCooinate>(map, nodes);
    for (ZR_NodeDungeonCooinate* n : nodes) {
        // A locked chapter is passed over like one with another id, so a caller asking for a
        // chapter the role hasn't opened gets null.
        if (n->getNodeId() != id || !n->isUnlocked()) continue;
        // What gets returned is the menu item inside the chapter node, not the node itself, since
        // the item carries the click handler.
        CCNode* b = itemBoundTo(n, menu_selector(ZR_NodeDungeonCooinate::onGetChapterClick));
        // A chapter scrolled out of the map's view doesn't count, as a touch at its position would
        // miss it. The map isn't scrolled to bring it in.
        if (b && insideView(b, map ? map->getScrollView() : nullptr)) return b;
    }
    return nullptr;
}

// The button bound to `handler` of the first row in view of the shown
// dungeon list whose dungeon passes `wanted`.
CCNode* rowButton(SEL_MenuHandler handler, std::function<bool(ZR_DungeonData*)> wanted)
{
    ZR_LayerDungeonList* list = onStage<ZR_LayerDungeonList>();
    CCTableView* table = list ? list->getTable() : nullptr;
    // Null here covers both a missing list and a list whose table isn't built yet.
    if (!table) return nullptr;
    // The row index of a cell is used below as an index into this array, so the array must have
    // the same order as the table's rows.
    CCArray* dungeons = zr_campaign::dungeonsOf(list->getType(), (unsigned short)list->getChapterId());
    std::vector<CCTableViewCell*> cells;
    // A table view creates cells for the rows near its view and reuses them, so a dungeon far down
    // the list has no cell to find here.
    findAll<CCTableViewCell>(table, cells);
    for (CCTableViewCell* cell : cells) {
        // Guards the array access: with 5 dungeons the indexes 0 to 4 pass and a cell with index 5
        // or more is skipped. Without an array no cell passes and the result is null.
        if (!dungeons || cell->getIdx() >= dungeons->count()) continue;
        ZR_DungeonData* dungeon = (ZR_DungeonData*)dungeons->objectAtIndex(cell->getIdx());
        ZR_NodeDungeonUnit* row = find<ZR_NodeDungeonUnit>(cell);
        CCNode* b = row ? itemBoundTo(row, handler) : nullptr;
        // The button is tested before the dungeon, so a row that doesn't offer this action is
        // skipped whatever its score. The view test comes last and drops rows cut off by the
        // table's edge.
        if (b && wanted(dungeon) && insideView(b, table)) return b;
    }
    return nullptr;
}

// The shown dungeon list's close button.
CCNode* listCloseButton()
{
    ZR_LayerDungeonList* list = onStage<ZR_LayerDungeonList>();
    // The close button may be a menu item or a control button, which are bound through different
    // handler types, so the second kind is tried when the first isn't found. Asking for
    // ZR_LayerDungeonList lets the normal, advance and hard steps share this helper.
    if (CCNode* b = itemBoundTo(list, menu_selector(ZR_LayerDungeonList::onDowninfoCloseClick))) return b;
    return controlBoundTo(list, cccontrol_selector(ZR_LayerDungeonList::onDowninfoCloseControl));
}

// A dungeon list of class List with its rows built and nothing over it.
template <class List>
bool listShown()
{
    // Rows are required as well as the table, because an empty table would leave rowButton nothing
    // to return. The test for ZR_SceneGame keeps the step after the fight from matching while the
    // battle is still on stage.
    List* list = onStage<List>();
    return list && list->getTable() && !waitBoxShown() && !messageBoxShown() && !onStage<ZR_SceneGame>() &&
           find<ZR_NodeDungeonUnit>(list->getTable());
}

// Gives the battle scene or null, so callers test the result before they ask for its state.
ZR_SceneGame* battle()
{
    return onStage<ZR_SceneGame>();
}

// The cast yields null both when the battle has no result window yet and when the window is of
// another class, so one test by the caller covers both cases.
ZR_LayerResultPve* pveResult()
{
    ZR_SceneGame* scene = battle();
    return scene ? dynamic_cast<ZR_LayerResultPve*>(scene->getResultWindow()) : nullptr;
}

// The running scene is used after messageBoxShown() has said yes, and the box is looked up by tag
// among the scene's direct children. A box of another class under that tag gives null.
ZR_MessageBox2* messageBox()
{
    CCScene* scene = runningScene();
    return messageBoxShown() ? dynamic_cast<ZR_MessageBox2*>(scene->getChildByTag(kZRMessageBoxTag)) : nullptr;
}

// The lite notice once it has faded in, "" when there is none.
std::string notice()
{
    CCScene* scene = runningScene();
    ZR_MessageBox4* lite = scene ? dynamic_cast<ZR_MessageBox4*>(scene->getChildByTag(kZRMessageLiteTag)) : nullptr;
    CCLabelTTF* text = lite && lite->isVisible() ? lite->getTextLabel() : nullptr;
    return text && text->getOpacity() == 255 ? textOf(text) : std::string();
}

}  // namespace

// The role needs chapters 2, 101 and 201 unlocked and in view, and in chapter 2 one dungeon
// without stars and one with three, both with their rows in view. Where one is lacking, the step's
// function returns null instead of a node.
void walkCampaign(Road& road)
{
    road.push_back(backAtHub("main hub, to the campaign",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onBattleClicked)); },
                             "campaign entry"));

    // This first visit also waits for ZR_LayerMainCampaign, which the later visits to the map
    // don't ask for.
    road.push_back({"normal campaign map", "campaign-normal",
                    [] { return mapShown<ZR_LayerNormal>() && onStage<ZR_LayerMainCampaign>(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped chapter 2, the one in progress";
                        return chapterNode(onStage<ZR_LayerNormal>(), 2);
                    },
                    false, nullptr});

    road.push_back({"normal dungeon list", "dungeons-normal", listShown<ZR_NodeDowninfo>,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the battle button of the first dungeon without stars";
                        // A best score of 0 stands for a dungeon without stars. The sweep step
                        // below asks for 3 instead, so the two steps pick different rows of the
                        // same list.
                        return rowButton(menu_selector(ZR_NodeDungeonUnit::onBattleClick),
                                         [](ZR_DungeonData* d) { return d->getBestScore() == 0; });
                    },
                    false, nullptr});
    // Set after the push because the initialiser above ends before this field. It must come before
    // the next push, or back() would be another step. The signs tell what the tap spends and what
    // it brings in.
    road.back().moves = "-energy +exp +silver +item";

    // A dungeon without stars can't be skipped: the fight plays to its end.
    road.push_back({"battle", "battle",
                    [] { return battle() && battle()->isPlaying() && !battle()->isOver(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the speed-up button";
                        return controlBoundTo(battle(), cccontrol_selector(ZR_SceneGame::onSpeedUpClick));
                    },
                    true, nullptr});

    road.push_back({"battle result", "battle-result",
                    [] {
                        // The back item alone isn't enough: while a panel is open on the result
                        // window the step keeps waiting, so the tap isn't spent on the panel.
                        ZR_LayerResultPve* result = pveResult();
                        return result && !result->hasOpenPanel() &&
                               itemBoundTo(result, menu_selector(ZR_LayerResultPve::onBackClick));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return itemBoundTo(pveResult(), menu_selector(ZR_LayerResultPve::onBackClick));
                    },
                    false, [] { return (CCNode*)pveResult(); }});

    // Same condition as the first visit to this list. Its place after the result step makes it the
    // return from the fight.
    road.push_back({"normal dungeon list after the fight", nullptr, listShown<ZR_NodeDowninfo>,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the sweep button of a dungeon with three stars";
                        return rowButton(menu_selector(ZR_NodeDungeonUnit::onSweepClick),
                                         [](ZR_DungeonData* d) { return d->getBestScore() == 3; });
                    },
                    false, nullptr});

    road.push_back({"sweep confirmation", "sweep-confirm",
                    [] {
                        // Other questions use the same box class, so the text must contain the
                        // word for sweep. The dungeon list must also still be on stage beneath the
                        // box.
                        ZR_MessageBox2* box = messageBox();
                        return box && onStage<ZR_NodeDowninfo>() && textOf(box->getTextLabel()).find("扫荡") != std::string::npos;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        ZR_MessageBox2* box = messageBox();
                        if (!box) return nullptr;
                        // The box has two confirm buttons. The second is taken when it can be
                        // tapped, otherwise the first. The casts give both branches one type,
                        // which the conditional operator needs.
                        return isTappable(box->getOk2Button()) ? (CCNode*)box->getOk2Button() : (CCNode*)box->getOkButton();
                    },
                    false, [] { return (CCNode*)messageBox(); }});
    // The cost and gains belong to the confirmation, not to the sweep button before it, which just
    // opens the question.
    road.back().moves = "-energy +exp +silver +item";

    // The sweep plays its fights in the window; its end button closes it.
    road.push_back({"sweep", "sweep",
                    [] {
                        // The end button serves as the sign of readiness: the step doesn't match
                        // until a control bound to onOverClick is found in the window.
                        ZR_LayerSweep* sweep = onStage<ZR_LayerSweep>();
                        return sweep && !waitBoxShown() && controlBoundTo(sweep, cccontrol_selector(ZR_LayerSweep::onOverClick));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the end button";
                        return controlBoundTo(onStage<ZR_LayerSweep>(), cccontrol_selector(ZR_LayerSweep::onOverClick));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerSweep>(); }});

    road.push_back({"normal dungeon list after the sweep", nullptr, listShown<ZR_NodeDowninfo>,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the list's close button";
                        return listCloseButton();
                    },
                    false, nullptr});

    road.push_back({"normal campaign map again", nullptr, mapShown<ZR_LayerNormal>,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the advance tier button";
                        // The tier buttons are bound to handlers of ZR_LayerWorldMap, so that
                        // class is named here although the search starts from the normal map.
                        return itemBoundTo(onStage<ZR_LayerNormal>(), menu_selector(ZR_LayerWorldMap::onAdvanceClick));
                    },
                    false, nullptr});

    road.push_back({"advance campaign map", "campaign-advance", mapShown<ZR_LayerAdvance>,
                    [](std::string& note) -> CCNode* {
                        note = "tapped chapter 101, the one in progress";
                        return chapterNode(onStage<ZR_LayerAdvance>(), 101);
                    },
                    false, nullptr});

    // No fight is started in this tier: the list is opened and closed again, so the step has no
    // moves. The hard tier below is treated the same way.
    road.push_back({"advance dungeon list", "dungeons-advance", listShown<ZR_LayerNodeDownInfoAdvance>,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the list's close button";
                        return listCloseButton();
                    },
                    false, nullptr});

    road.push_back({"advance campaign map again", nullptr, mapShown<ZR_LayerAdvance>,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hard tier button";
                        return itemBoundTo(onStage<ZR_LayerAdvance>(), menu_selector(ZR_LayerWorldMap::onHardClick));
                    },
                    false, nullptr});

    road.push_back({"hard campaign map", "campaign-hard", mapShown<ZR_LayerHard>,
                    [](std::string& note) -> CCNode* {
                        note = "tapped chapter 201, the one in progress";
                        return chapterNode(onStage<ZR_LayerHard>(), 201);
                    },
                    false, nullptr});

    road.push_back({"hard dungeon list", "dungeons-hard", listShown<ZR_LayerNodeDownInfoHard>,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the list's close button";
                        return listCloseButton();
                    },
                    false, nullptr});

    road.push_back({"hard campaign map again", nullptr, mapShown<ZR_LayerHard>,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        // Leaves the campaign by the hub's button, not by a button of the map, so
                        // the road goes on from the main hub.
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
