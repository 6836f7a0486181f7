// The walk through the arena page of the PvP hub: the ranking list, a challenge fight, the rival's lineup and its
// general pages, the battle reports and a top-eight replay.
#include "WalkSteps.h"

#include "GUI/CCScrollView/CCTableView.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Arena/ZR_DataPVPManager.h"
#include "Game/Arena/ZR_DataPVPRank.h"
#include "Game/Arena/ZR_LayerPVPRanking.h"
#include "Game/Arena/ZR_LyaerReportTop8.h"
#include "Game/Arena/ZR_NodePVPInfo.h"
#include "Game/Arena/ZR_PvpTable.h"
#include "Game/Battle/ZR_LayerResultPVPRanking.h"
#include "Game/Team/ZR_LayerEqCompare.h"
#include "Game/Team/ZR_LayerEqOther.h"
#include "Game/Team/ZR_NodeGerAid.h"
#include "Game/Team/ZR_NodeTeamCompare.h"
#include "Game/Team/ZR_SceneTeamCompare.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_LayerResultRepLay.h"
#include "Game/Battle/ZR_NodeReportBox.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Role/ZR_LayerPvpCommand.h"
#include "Game/Social/ZR_MailList.h"
#include "Game/Startup/ZR_SceneMain.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

CCNode* pvpButton()
{
    // The search starts at the running scene because the handler belongs to ZR_SceneMain. The
    // function is handed to backAtHub() as it is, so the button is looked up when needed and not
    // while the road is built.
    return itemBoundTo(runningScene(), menu_selector(ZR_SceneMain::onPVPClicked));
}

// The arena tab with nothing over it, showing one list of class T.
template <class T>
T* arenaShowing()
{
    // T chooses the list, so one call answers two questions: whether the tab is free and whether
    // it has switched to the wanted list. A battle on stage makes it null even if the arena tab
    // still exists below, which is how the later steps notice that a battle has closed.
    ZR_PvpTable* tab = onStage<ZR_PvpTable>();
    if (!tab || waitBoxShown() || messageBoxShown() || onStage<ZR_SceneGame>() || !tab->getContainer())
        return nullptr;
    return find<T>(tab->getContainer());
}

// The first row of the ranking list on screen that may be challenged.
ZR_NodePVPInfo* challengeRow()
{
    ZR_LayerPVPRanking* list = arenaShowing<ZR_LayerPVPRanking>();
    if (!list || !list->getTable())
        return nullptr;
    // The rows are taken as found, with no trust in their order: the loop compares ranks itself.
    // With rows of rank 12, 9 and 15 that can all be challenged, it returns the one of rank 9.
    std::vector<ZR_NodePVPInfo*> rows;
    findAll<ZR_NodePVPInfo>(list->getTable(), rows);
    ZR_NodePVPInfo* best = nullptr;
    for (ZR_NodePVPInfo* row : rows)
    {
        ZR_DataPVPRank* record = row->getRecord();
        // Rows without a record are dropped here, so best->getRecord() below is never null. A
        // hidden battle part marks a row that offers no fight.
        if (!record || !row->getNodeBattle() || !row->getNodeBattle()->isVisible())
            continue;
        // The visible part is not enough: the button itself must be tappable, since the ranking
        // step returns it as its tap.
        if (!isTappable(itemBoundTo(row, menu_selector(ZR_NodePVPInfo::onFightClicked))))
            continue;
        // A smaller number is a better rank. The strict comparison keeps the earlier row if two
        // were equal.
        if (!best || record->getRoleRank() < best->getRecord()->getRoleRank())
            best = row;
    }
    return best;
}

// The first shown row of the top-eight list.
ZR_NodeReportBox* firstReplayRow()
{
    ZR_LyaerReportTop8* list = arenaShowing<ZR_LyaerReportTop8>();
    // The first row is the child with tag 0. A missing list, container or row ends as null,
    // because dynamic_cast of a null pointer gives null.
    CCNode* row = list && list->getContainer() ? list->getContainer()->getChildByTag(0) : nullptr;
    ZR_NodeReportBox* box = dynamic_cast<ZR_NodeReportBox*>(row);
    return box && box->isVisible() ? box : nullptr;
}

// The rival's first general's row in the lineup compare, tappable.
CCNode* rivalRow()
{
    ZR_SceneTeamCompare* scene = onStage<ZR_SceneTeamCompare>();
    std::vector<ZR_NodeTeamCompare*> rows;
    findAll<ZR_NodeTeamCompare>(scene ? scene->getOtherColumn() : nullptr, rows);
    // A row may answer through either of two handlers, so both are tried, the first one before the
    // second. The first row with a match ends the search.
    for (ZR_NodeTeamCompare* row : rows)
    {
        if (CCNode* b = itemBoundTo(row, menu_selector(ZR_NodeTeamCompare::onDel1Clicked))) return b;
        if (CCNode* b = itemBoundTo(row, menu_selector(ZR_NodeTeamCompare::onDel2Clicked))) return b;
    }
    return nullptr;
}

// The rival's general pages with nothing over them, done moving and showing page `page`.
ZR_LayerEqCompare* rivalPages(int page)
{
    // Pages are counted from 0, and a page's index is also its tag in the container. The selected
    // number alone is not enough: the page must exist, be visible and be a ZR_LayerEqOther.
    ZR_LayerEqCompare* pages = onStage<ZR_LayerEqCompare>();
    if (!pages || !pages->isRunning() || waitBoxShown() || pages->getSelected() != page)
        return nullptr;
    CCNode* container = pages->getPageContainer();
    CCNode* shown = container ? container->getChildByTag(page) : nullptr;
    // A container with running actions is still sliding. Waiting for it to stop keeps the next tap
    // from being aimed at a moving page.
    if (!shown || !shown->isVisible() || !dynamic_cast<ZR_LayerEqOther*>(shown) || container->numberOfRunningActions() > 0)
        return nullptr;
    return pages;
}

// The head of general `index` in the pages' strip, tappable.
CCNode* rivalHead(ZR_LayerEqCompare* pages, int index)
{
    // Goes down from the strip to the cell with the index as its tag, then to the icon and to the
    // item bound to its click. Each link may be missing, and any gap gives null, so the result
    // also serves as a condition.
    CCNode* heads = pages ? pages->getHeadContainer() : nullptr;
    CCNode* cell = heads ? heads->getChildByTag(index) : nullptr;
    CCNode* icon = cell ? cell->getChildByTag(ZR_LayerEqCompare::kHeadIconTag) : nullptr;
    return icon ? itemBoundTo(icon, menu_selector(ZR_NodeGerAid::onIconClick)) : nullptr;
}

// The challenged rival and both ranks before the fight.
unsigned int s_rival = 0;
// Written by the ranking step's tap and read only by ranksSwapped() at the end of the road. The
// starting zero in s_rival means that no challenge has been recorded.
unsigned short s_rivalRank = 0, s_ownRank = 0;

// The ranking list asked again after a won challenge of a rival ranked above the
// role: the role holds the rival's old rank and the rival the role's.
bool ranksSwapped()
{
    // Smaller numbers rank higher. With the rival at 40 and the role at 55, the role must now hold
    // 40 and the rival 55. With the rival at 60 and the role at 55 this stays false, because a win
    // would give no swap to look for.
    if (!arenaShowing<ZR_LayerPVPRanking>() || s_rival == 0 || s_rivalRank >= s_ownRank)
        return false;
    ZR_DataPVPManager* arena = ZR_DataPVPManager::getInstance();
    // The role's own rank comes from the manager, the rival's from the list below. Both must have
    // changed, so old data in either one keeps the step waiting.
    if (arena->getRoleRank() != s_rivalRank)
        return false;
    CCArray* list = arena->getPVPRankArray();
    for (unsigned int i = 0; i < list->count(); ++i)
    {
        ZR_DataPVPRank* record = dynamic_cast<ZR_DataPVPRank*>(list->objectAtIndex(i));
        // The rival is found by role ID, as its place in the list has changed. A rival that is not
        // in the list at all ends in false below.
        if (record && record->getRoleID() == s_rival)
            return record->getRoleRank() == s_ownRank;
    }
    return false;
}

ZR_SceneGame* battle()
{
    return onStage<ZR_SceneGame>();
}

bool battlePlaying(int kind)
{
    // The kind keeps the two battles of this road apart: 2 for the challenge and 7 for the replay.
    // A scene without fight data, one that has not started and one that is over all count as not
    // playing.
    ZR_SceneGame* scene = battle();
    return scene && scene->getFight() && scene->getFight()->fightKind == kind && scene->isPlaying() &&
           !scene->isOver();
}

template <class W>
W* resultWindow()
{
    // Gives null both without a battle and with a result window of another type, so the
    // challenge's result cannot be taken for the replay's.
    ZR_SceneGame* scene = battle();
    return scene ? dynamic_cast<W*>(scene->getResultWindow()) : nullptr;
}

// Shared by both battle steps. It is meant to run only after battlePlaying() has held, when
// battle() gives a scene.
CCNode* speedUp(std::string& note)
{
    note = "tapped the speed-up button";
    return controlBoundTo(battle(), cccontrol_selector(ZR_SceneGame::onSpeedUpClick));
}

}  // namespace

// Starts and ends at the hub and appends its steps in the order they are walked, each tap opening
// what the next condition waits for. The ranking step's tap also stores the rival and both ranks,
// which the last step compares with the new list; every step between them serves to reach that
// list again after the fight.
void walkArena(Road& road)
{
    road.push_back(backAtHub("main hub, to the PvP menu", pvpButton, "PvP button"));

    road.push_back({"PvP command menu, to the arena", nullptr,
                    [] { return onStage<ZR_LayerPvpCommand>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the arena entry";
                        return itemBoundTo(onStage<ZR_LayerPvpCommand>(), menu_selector(ZR_LayerPvpCommand::onPvpClick));
                    },
                    false, nullptr});

    // challengeRow() being found means that the tab is free, the ranking list is showing and at
    // least one fight button can be tapped.
    road.push_back({"arena ranking list", "arena-ranking", [] { return challengeRow() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the fight button of the best-ranked player to challenge";
                        // The three values have to be stored here, before the fight: afterwards
                        // the list and the role's rank may already hold the new numbers, and there
                        // would be nothing to compare them with.
                        s_rival = challengeRow()->getRecord()->getRoleID();
                        s_rivalRank = challengeRow()->getRecord()->getRoleRank();
                        s_ownRank = ZR_DataPVPManager::getInstance()->getRoleRank();
                        return itemBoundTo(challengeRow(), menu_selector(ZR_NodePVPInfo::onFightClicked));
                    },
                    false, nullptr});
    // This belongs to the ranking step just added. A push placed in between would make back()
    // another step and set the value there.
    road.back().moves = "-pvp";

    // Kind 2 is the challenge. The two battle steps are the ones on this road that pass true as
    // the fifth value.
    road.push_back({"arena challenge battle", "arena-battle", [] { return battlePlaying(2); }, speedUp, true,
                    nullptr});

    road.push_back({"arena result", "arena-result",
                    [] { return resultWindow<ZR_LayerResultPVPRanking>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the compare lineups button";
                        return controlBoundTo(resultWindow<ZR_LayerResultPVPRanking>(),
                                              cccontrol_selector(ZR_LayerResultPVPRanking::onCompareClicked));
                    },
                    false, [] { return (CCNode*)resultWindow<ZR_LayerResultPVPRanking>(); }});

    // The condition includes rivalRow(), so the scene being open is not enough: the rival's column
    // must already hold a row with a bound item.
    road.push_back({"the opponent's lineup beside the player's", "arena-compare",
                    [] { return onStage<ZR_SceneTeamCompare>() != nullptr && !waitBoxShown() && rivalRow(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the opponent's first general";
                        return rivalRow();
                    },
                    false, nullptr});

    // Five generals: the strip shows four heads and its arrows; the fourth
    // head's page moves the strip to its right end.
    road.push_back({"the opponent's general pages", "arena-compare-pages",
                    [] {
                        ZR_LayerEqCompare* pages = rivalPages(0);
                        // Index 3 is the fourth head, as counting starts at 0. The step passes
                        // only for a rival with exactly five generals, the number that makes the
                        // strip scroll.
                        return pages && pages->getPageCount() == 5 && rivalHead(pages, 3);
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the fourth general's head";
                        return rivalHead(onStage<ZR_LayerEqCompare>(), 3);
                    },
                    false, nullptr});

    road.push_back({"the opponent's fourth general", "arena-compare-page4",
                    [] {
                        // rivalPages(3) covers the page container only. The strip of heads moves
                        // on its own, so its actions are checked separately before the step counts
                        // as settled.
                        ZR_LayerEqCompare* pages = rivalPages(3);
                        CCNode* heads = pages ? pages->getHeadContainer() : nullptr;
                        return heads && heads->numberOfRunningActions() == 0;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(onStage<ZR_LayerEqCompare>(),
                                              cccontrol_selector(ZR_LayerEqCompare::onBackClicked));
                    },
                    false, nullptr});

    road.push_back({"the lineups after the general pages", nullptr,
                    [] { return !onStage<ZR_LayerEqCompare>() && onStage<ZR_SceneTeamCompare>() && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(onStage<ZR_SceneTeamCompare>(),
                                              cccontrol_selector(ZR_SceneTeamCompare::onBackClicked));
                    },
                    false, nullptr});

    road.push_back({"arena result after the lineups", nullptr,
                    [] {
                        // The battle may keep its result window while the lineups are open, so the
                        // window being there proves nothing by itself; the lineup scene has to be
                        // gone as well.
                        return !onStage<ZR_SceneTeamCompare>() && resultWindow<ZR_LayerResultPVPRanking>() != nullptr &&
                               !waitBoxShown();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(resultWindow<ZR_LayerResultPVPRanking>(),
                                              cccontrol_selector(ZR_LayerResultPVPRanking::onBackClicked));
                    },
                    false, nullptr});

    road.push_back({"arena ranking list after the fight", nullptr,
                    [] { return arenaShowing<ZR_LayerPVPRanking>() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the reports tab";
                        return itemBoundTo(onStage<ZR_PvpTable>(), menu_selector(ZR_PvpTable::OnClickReport));
                    },
                    false, nullptr});

    road.push_back({"arena battle reports", "arena-reports",
                    [] {
                        ZR_MailList* list = arenaShowing<ZR_MailList>();
                        // An open but empty list does not pass: at least one report row is needed,
                        // so the step waits until the rows have been filled in.
                        return list && list->getRows() && list->getRows()->getChildrenCount() > 0;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the top-eight tab";
                        return itemBoundTo(onStage<ZR_PvpTable>(), menu_selector(ZR_PvpTable::onClickReportTop8));
                    },
                    false, nullptr});

    road.push_back({"arena top-eight replays", "arena-top8", [] { return firstReplayRow() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first fight's replay button";
                        return itemBoundTo(firstReplayRow(), menu_selector(ZR_NodeReportBox::onReplayClicked));
                    },
                    false, nullptr});

    // Kind 7 is the replay, so a leftover challenge battle of kind 2 could not satisfy this step.
    road.push_back({"top-eight replay battle", "arena-replay", [] { return battlePlaying(7); }, speedUp, true,
                    nullptr});

    road.push_back({"top-eight replay result", "arena-replay-result",
                    [] { return resultWindow<ZR_LayerResultRepLay>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(resultWindow<ZR_LayerResultRepLay>(),
                                              cccontrol_selector(ZR_LayerResultRepLay::onBackClicked));
                    },
                    false, [] { return (CCNode*)resultWindow<ZR_LayerResultRepLay>(); }});

    // The same condition as before the replay. It becomes true again only after the battle scene
    // has gone, since firstReplayRow() goes through arenaShowing().
    road.push_back({"arena top-eight replays after the replay", nullptr,
                    [] { return firstReplayRow() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the ranking tab";
                        return itemBoundTo(onStage<ZR_PvpTable>(), menu_selector(ZR_PvpTable::OnClickScramble));
                    },
                    false, nullptr});

    // The list asked again: the beaten rival went down to the role's old rank.
    road.push_back({"arena ranking list asked again", nullptr, ranksSwapped,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
