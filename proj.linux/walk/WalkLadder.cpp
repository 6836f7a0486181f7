// The walk through the ladder arena's sign-up, main screen, a challenge, guesses, lists and reports.
#include "WalkSteps.h"
#include "WalkLedger.h"

#include "GUI/CCScrollView/CCScrollView.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Battle/ZR_LayerResultRepLay.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/CrossServer/ZR_LayerWorldGuess.h"
#include "Game/CrossServer/ZR_LayerWorldWarBuy.h"
#include "Game/CrossServer/ZR_LayerWorldWarComboRank.h"
#include "Game/CrossServer/ZR_LayerWorldWarGuessBuy.h"
#include "Game/CrossServer/ZR_LayerWorldWarHelp.h"
#include "Game/CrossServer/ZR_LayerWorldWarMain.h"
#include "Game/CrossServer/ZR_LayerWorldWarRank.h"
#include "Game/CrossServer/ZR_LayerWorldWarRegister.h"
#include "Game/CrossServer/ZR_LayerWorldWarReport.h"
#include "Game/CrossServer/ZR_NodeWorldWarComboRank.h"
#include "Game/CrossServer/ZR_NodeWorldWarFighter.h"
#include "Game/CrossServer/ZR_NodeWorldWarRank.h"
#include "Game/CrossServer/ZR_NodeWorldWarReport.h"
#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/Raid/ZR_LayerResultHuLao.h"
#include "Game/Role/ZR_LayerPvpCommand.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_LayerCommonHelp.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// Searches the whole running scene and not one window, so the button can be tapped from the hub
// and again from the sign-up page.
CCNode* pvpButton()
{
    return itemBoundTo(runningScene(), menu_selector(ZR_SceneMain::onPVPClicked));
}

// A ladder window on stage with no box over it.
template <class T>
T* settled()
{
    // A battle scene on stage hides the window too. A step waiting for a ladder window therefore
    // can't become ready while a fight or a replay, or its result, is still up.
    T* window = onStage<T>();
    return window && !waitBoxShown() && !messageBoxShown() && !onStage<ZR_SceneGame>() ? window : nullptr;
}

// The main tab with nothing over it.
ZR_LayerWorldWarMain* mainTab()
{
    // The guess, buy and help windows are tested here because settled() looks just for boxes and a
    // battle. Without these tests a step for the main tab would be ready with one of them still
    // covering the buttons it means to tap.
    ZR_LayerWorldWarMain* main = settled<ZR_LayerWorldWarMain>();
    if (!main || onStage<ZR_LayerWorldGuess>() || onStage<ZR_LayerWorldWarBuy>() || onStage<ZR_LayerWorldWarHelp>())
        return nullptr;
    return main;
}

// The opponent cell in the main tab's slot k.
ZR_NodeWorldWarFighter* slotCell(int k)
{
    // Slots count from 0, so slotCell(2) is the third opponent. The result is null when the main
    // tab is covered, when the slot is missing, or when no cell has been put into it yet, which
    // lets the steps use it to wait for the opponents to be filled in.
    ZR_LayerWorldWarMain* main = mainTab();
    CCNode* slot = main ? main->getSlot(k) : nullptr;
    return slot ? find<ZR_NodeWorldWarFighter>(slot) : nullptr;
}

// Finds the first cell of type Row inside the tab's table. It takes null for the tab, so the
// result of settled() can be passed straight in, and it gives null for a tab with no table or with
// no such row. A step that tests it keeps waiting on an empty list.
template <class Row>
Row* firstRow(ZR_LayerWorldWarTab* tab)
{
    return tab && tab->getTable() ? find<Row>(tab->getTable()) : nullptr;
}

// Null when no battle is on stage. The helpers below that read the scene's members test for that
// first.
ZR_SceneGame* battle()
{
    return onStage<ZR_SceneGame>();
}

// True while a fight of this kind runs: the fight data must be there, and the scene must be
// playing and not over. The kind keeps the three battles of this walk apart: 4 for the challenge,
// 9 for the streak record's replay and 8 for the own report's replay.
bool battlePlaying(int kind)
{
    ZR_SceneGame* scene = battle();
    return scene && scene->getFight() && scene->getFight()->fightKind == kind && scene->isPlaying() &&
           !scene->isOver();
}

// The cast picks the result by its class. It gives null both before a result window is up and when
// the battle ended with another kind of window, so a replay's result is not taken for a
// challenge's.
template <class W>
W* resultWindow()
{
    ZR_SceneGame* scene = battle();
    return scene ? dynamic_cast<W*>(scene->getResultWindow()) : nullptr;
}

// Shared by the challenge and both replays. Like the other tap functions here it fills the note
// first and then returns the node to tap, which is looked up at the time of the call and not when
// the road is built.
CCNode* speedUp(std::string& note)
{
    note = "tapped the speed-up button";
    return controlBoundTo(battle(), cccontrol_selector(ZR_SceneGame::onSpeedUpClick));
}

// Used twice, before and after the sign-up: the same menu entry leads to the sign-up page first
// and to the main screen once the role is registered.
Step ladderEntry(const char* name)
{
    return pvpEntry(name, menu_selector(ZR_LayerPvpCommand::onWorldWarClick), "ladder arena entry");
}

// Builds a step that waits for the main tab with its first opponent in place and then taps the
// control bound to the given handler. The lambda keeps the pointer in what and no copy of the
// text, so callers must pass a string that outlives the road, as the literals below do.
Step mainTap(const char* name, const char* what, SEL_CCControlHandler control)
{
    return {name, nullptr, [] { return mainTab() != nullptr && slotCell(0) != nullptr; },
            [what, control](std::string& note) -> CCNode* {
                note = what;
                return controlBoundTo(mainTab(), control);
            },
            false, nullptr};
}

// The kind is captured by value because the step is used after this function has returned. The
// step is ready while the replay plays, so it has to be reached before the fight is over.
Step replayOf(const char* name, const char* file, int kind)
{
    return {name, file, [kind] { return battlePlaying(kind); }, speedUp, true, nullptr};
}

// Waits for the replay's own result window with no wait box up, then leaves by its back button.
// The file may be null, as it is for the streak record's replay. The last function hands over the
// window itself, looked up afresh when it is called.
Step replayResult(const char* name, const char* file)
{
    return {name, file, [] { return resultWindow<ZR_LayerResultRepLay>() != nullptr && !waitBoxShown(); },
            [](std::string& note) -> CCNode* {
                note = "tapped the back button";
                return controlBoundTo(resultWindow<ZR_LayerResultRepLay>(),
                                      cccontrol_selector(ZR_LayerResultRepLay::onBackClicked));
            },
            false, [] { return (CCNode*)resultWindow<ZR_LayerResultRepLay>(); }};
}

// The challenges left as the tabs' header shows them, against the ladder data's.
std::function<bool(long long&, long long&)> triesLeft()
{
    // Looks the main screen up with onStage() and not mainTab(), so the label can still be read
    // with the buy window or a wait box over it. With no main screen on stage the label is null
    // and the counter reports that it can't be read.
    return labelCounter(
        [] {
            ZR_LayerWorldWarMain* main = onStage<ZR_LayerWorldWarMain>();
            return main ? main->getTriesLabel() : nullptr;
        },
        [] { return (long long)ZR_WorldWarData::getInstance()->getLeftTimes(); });
}

// The challenges left when the purchase was sent.
unsigned short s_triesAtPurchase = 0;

}  // namespace

// Appends the ladder's steps to the road in the order they are to be walked. The order matters,
// since a step's tap brings up the screen that the next step waits for, and the purchase step
// stores a number that the step after it compares. A line that sets moves or counter through
// road.back() must stay directly behind the push_back it belongs to, or it would change another
// step.
void walkLadder(Road& road)
{
    road.push_back(backAtHub("main hub, to the PvP menu for the ladder arena", pvpButton, "PvP button"));
    road.push_back(ladderEntry("PvP command menu, to the ladder arena"));

    // Needs a role that has not signed up: the register state must be 0. With a role already
    // registered this step would not become ready.
    road.push_back({"ladder arena sign-up", "ladder-signup",
                    [] {
                        ZR_LayerWorldWarRegister* page = settled<ZR_LayerWorldWarRegister>();
                        return page && ZR_WorldWarData::getInstance()->getRegisterState() == 0;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the sign-up button";
                        return itemBoundTo(onStage<ZR_LayerWorldWarRegister>(),
                                           menu_selector(ZR_LayerWorldWarRegister::onRegisterClick));
                    },
                    false, nullptr});

    // The page is the same as in the step before, so the register state is what tells them apart:
    // it has to have risen above 0. The way on leads through the PvP menu again, because the main
    // screen is reached by entering the ladder anew.
    road.push_back({"ladder arena signed up", nullptr,
                    [] {
                        return settled<ZR_LayerWorldWarRegister>() != nullptr &&
                               ZR_WorldWarData::getInstance()->getRegisterState() > 0;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the PvP button";
                        return pvpButton();
                    },
                    false, nullptr});

    road.push_back(ladderEntry("PvP command menu, to the ladder arena once signed up"));

    // Waits for the third slot's opponent and not just for the window, so the screen isn't taken
    // as ready while its first three slots are still being filled.
    road.push_back({"ladder arena main screen", "ladder-main",
                    [] { return mainTab() != nullptr && slotCell(2) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the help button";
                        // The handler belongs to the tab base class, as do those of the guess and
                        // buy buttons and of the tabs further down. The search therefore names the
                        // window it starts from.
                        return itemBoundTo(mainTab(), menu_selector(ZR_LayerWorldWarTab::onBtnDetailClick));
                    },
                    false, nullptr});

    // The help window's close handler comes from its base class, ZR_LayerCommonHelp, so the
    // selector is formed from that class and the search starts from the ladder's own help window.
    road.push_back({"ladder arena help", "ladder-help",
                    [] { return settled<ZR_LayerWorldWarHelp>() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerWorldWarHelp>(),
                                           menu_selector(ZR_LayerCommonHelp::onCloseClick));
                    },
                    false, nullptr});

    road.push_back(mainTap("ladder main screen, to the streak guess", "tapped the streak guess button",
                           cccontrol_selector(ZR_LayerWorldWarTab::onBtnGuessClick)));

    // The stakes window opens over this one and leaves it on stage, so its absence has to be
    // tested as well.
    road.push_back({"streak guess", "ladder-guess",
                    [] { return settled<ZR_LayerWorldGuess>() != nullptr && !onStage<ZR_LayerWorldWarGuessBuy>(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the odd side's bet button";
                        return itemBoundTo(onStage<ZR_LayerWorldGuess>(), menu_selector(ZR_LayerWorldGuess::onGiveLeft));
                    },
                    false, nullptr});

    // Tapping a stake places the bet, so this is the step whose effect is measured, and not the
    // tap on the side before it.
    road.push_back({"streak guess stakes", "ladder-guess-stakes",
                    [] { return settled<ZR_LayerWorldWarGuessBuy>() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first stake";
                        return itemBoundTo(onStage<ZR_LayerWorldWarGuessBuy>(),
                                           menu_selector(ZR_LayerWorldWarGuessBuy::onLeftClick));
                    },
                    false, nullptr});
    // The odd side's bettors on the guess beneath, one more with the role.
    road.back().moves = "-silver +count";
    // The label is read from the guess window while the stakes window covers it. For a count of 12
    // before the tap, the ledger wants more than 12 on the label after it, the same number in the
    // ladder data, and a push of silver below what the role had.
    road.back().counter = labelCounter(
        [] {
            ZR_LayerWorldGuess* guess = onStage<ZR_LayerWorldGuess>();
            return guess ? guess->getOddCountLabel() : nullptr;
        },
        [] { return (long long)ZR_WorldWarData::getInstance()->getGuessOddNum(); });

    // The stakes window looks no different to settled() before and after the bet. The guess coin
    // above 0 shows that the bet has reached the ladder data, and closing the window waits for
    // that.
    road.push_back({"streak guess stakes after the bet", nullptr,
                    [] {
                        return settled<ZR_LayerWorldWarGuessBuy>() != nullptr &&
                               ZR_WorldWarData::getInstance()->getGuessCoin() > 0;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerWorldWarGuessBuy>(),
                                           menu_selector(ZR_LayerWorldWarGuessBuy::onCloseClick));
                    },
                    false, nullptr});

    // Same test as for the guess when it was first opened. It holds again once the stakes window
    // has gone.
    road.push_back({"streak guess after the stakes", nullptr,
                    [] { return settled<ZR_LayerWorldGuess>() != nullptr && !onStage<ZR_LayerWorldWarGuessBuy>(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerWorldGuess>(), menu_selector(ZR_LayerWorldGuess::onCloseClick));
                    },
                    false, nullptr});

    road.push_back(mainTap("ladder main screen, to buying challenges", "tapped the buy button",
                           cccontrol_selector(ZR_LayerWorldWarTab::onBtnBuyClick)));

    // Choosing one challenge buys nothing yet: it sets the count that the next step waits for
    // before it confirms.
    road.push_back({"buying ladder challenges", "ladder-buy",
                    [] { return settled<ZR_LayerWorldWarBuy>() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the one-challenge choice";
                        return itemBoundTo(onStage<ZR_LayerWorldWarBuy>(), menu_selector(ZR_LayerWorldWarBuy::onOneBuyClick));
                    },
                    false, nullptr});

    // The window is already on stage from the step before, so the count of 1 is what shows that
    // the choice was taken. Confirming earlier could send another number.
    road.push_back({"buying one ladder challenge", nullptr,
                    [] { return settled<ZR_LayerWorldWarBuy>() && settled<ZR_LayerWorldWarBuy>()->getCount() == 1; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        // Taken just before the confirm button is handed over for the tap, so that
                        // the next step can tell the purchase from the state before it.
                        s_triesAtPurchase = ZR_WorldWarData::getInstance()->getLeftTimes();
                        return itemBoundTo(onStage<ZR_LayerWorldWarBuy>(), menu_selector(ZR_LayerWorldWarBuy::onCommitClick));
                    },
                    false, nullptr});
    // Gold here is the gold on hand, bonus gold included, so paying with either kind counts as the
    // fall. The count is the label with the challenges left, which must rise.
    road.back().moves = "-gold +count";
    road.back().counter = triesLeft();

    // Ready once the ladder data holds more challenges than at the purchase: with 3 stored, it
    // waits for 4 or more. The window alone would not do, as it was on stage before the answer
    // came.
    road.push_back({"ladder challenge bought", nullptr,
                    [] {
                        return settled<ZR_LayerWorldWarBuy>() &&
                               ZR_WorldWarData::getInstance()->getLeftTimes() > s_triesAtPurchase;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerWorldWarBuy>(), menu_selector(ZR_LayerWorldWarBuy::onCloseClick));
                    },
                    false, nullptr});

    // Ready when the first opponent can be seen again with the buy window closed. The tap goes to
    // the button inside that opponent's cell, since the other cells have buttons with the same
    // handler.
    road.push_back({"ladder main screen, to a challenge", nullptr,
                    [] { return slotCell(0) != nullptr && !onStage<ZR_LayerWorldWarBuy>(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first opponent";
                        return itemBoundTo(slotCell(0), menu_selector(ZR_NodeWorldWarFighter::onFighterClick));
                    },
                    false, nullptr});
    // The challenge spends one of the tries it shows.
    road.back().moves = "+silver -count";
    // The label belongs to the main screen, which may be out of reach once the battle is up. The
    // ledger keeps a changed number it saw before that: with 4 before the tap and 3 seen once, the
    // 3 still counts later on.
    road.back().counter = triesLeft();

    road.push_back({"ladder challenge battle", "ladder-battle", [] { return battlePlaying(4); }, speedUp, true,
                    nullptr});

    // A fought challenge ends in this window, while the replays end in ZR_LayerResultRepLay. The
    // wait box must be gone before the confirm button is tapped.
    road.push_back({"ladder challenge result", "ladder-result",
                    [] { return resultWindow<ZR_LayerResultHuLao>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        return itemBoundTo(resultWindow<ZR_LayerResultHuLao>(),
                                           menu_selector(ZR_LayerResultHuLao::onCallGerClick));
                    },
                    false, [] { return (CCNode*)resultWindow<ZR_LayerResultHuLao>(); }});

    // Being back on the main screen is not enough: the third entry of the opponents' list must be
    // the role 20005. The cell is tested first, then the length of the list, so that entry 2 is
    // read from a list of at least three. The cast is unchecked and relies on the list holding
    // ZR_FighterInfo objects.
    road.push_back({"ladder main screen with new opponents", "ladder-main-after",
                    [] {
                        CCArray* list = ZR_WorldWarData::getInstance()->getFirstFiveFighter();
                        ZR_NodeWorldWarFighter* third = slotCell(2);
                        return third && list->count() >= 3 &&
                               static_cast<ZR_FighterInfo*>(list->objectAtIndex(2))->getRoleID() == 20005;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the kill-count tab";
                        return itemBoundTo(mainTab(), menu_selector(ZR_LayerWorldWarTab::onRankClick));
                    },
                    false, nullptr});

    // Waits for a row and not just for the tab, so the ranks have arrived and been laid out before
    // the walk moves on.
    road.push_back({"ladder kill-count ranks", "ladder-ranks",
                    [] { return firstRow<ZR_NodeWorldWarRank>(settled<ZR_LayerWorldWarRank>()) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the streak-record tab";
                        return itemBoundTo(onStage<ZR_LayerWorldWarRank>(),
                                           menu_selector(ZR_LayerWorldWarTab::onComboRankClick));
                    },
                    false, nullptr});

    road.push_back({"ladder streak records", "ladder-records",
                    [] { return firstRow<ZR_NodeWorldWarComboRank>(settled<ZR_LayerWorldWarComboRank>()) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first record's replay button";
                        // The search starts from the first row, because the replay buttons of the
                        // other rows share its handler.
                        return itemBoundTo(firstRow<ZR_NodeWorldWarComboRank>(onStage<ZR_LayerWorldWarComboRank>()),
                                           menu_selector(ZR_NodeWorldWarComboRank::OnClickReplay));
                    },
                    false, nullptr});

    // The replay and its result are two steps: the first needs a fight still playing, the second
    // needs the window that comes after it.
    road.push_back(replayOf("streak record replay", "ladder-record-replay", 9));
    road.push_back(replayResult("streak record replay result", nullptr));

    // The same test as before the replay. It can't hold while the battle scene is still on stage,
    // so the reports tab isn't tapped before the replay has been left.
    road.push_back({"ladder streak records after the replay", nullptr,
                    [] { return firstRow<ZR_NodeWorldWarComboRank>(settled<ZR_LayerWorldWarComboRank>()) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the reports tab";
                        return itemBoundTo(onStage<ZR_LayerWorldWarComboRank>(),
                                           menu_selector(ZR_LayerWorldWarTab::onReportClick));
                    },
                    false, nullptr});

    // Needs at least one report in the list, which the challenge fought earlier in this walk is
    // there to provide.
    road.push_back({"ladder own reports", "ladder-reports",
                    [] { return firstRow<ZR_NodeWorldWarReport>(settled<ZR_LayerWorldWarReport>()) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first report's replay button";
                        return itemBoundTo(firstRow<ZR_NodeWorldWarReport>(onStage<ZR_LayerWorldWarReport>()),
                                           menu_selector(ZR_NodeWorldWarReport::OnClickReplay));
                    },
                    false, nullptr});

    road.push_back(replayOf("own report replay", "ladder-report-replay", 8));
    road.push_back(replayResult("own report replay result", "ladder-replay-result"));

    // The last step of the ladder. It leaves by the hub's main button, which ends the walk outside
    // the ladder's windows for whatever is appended to the road next.
    road.push_back({"ladder own reports after the replay", nullptr,
                    [] { return firstRow<ZR_NodeWorldWarReport>(settled<ZR_LayerWorldWarReport>()) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
