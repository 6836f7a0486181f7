// The walk through the mining map, a mine attack and its result, the own mine, buff, guards and history.
#include "WalkSteps.h"
#include "WalkLedger.h"

#include <algorithm>
#include <cstdlib>

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCControlExtension/CCControlButtonWithFX.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Battle/ZR_LayerResultRepLay.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Mining/ZR_LayerMineAttack.h"
#include "Game/Mining/ZR_LayerMineBuff.h"
#include "Game/Mining/ZR_LayerMineFriendList.h"
#include "Game/Mining/ZR_LayerMineHelp.h"
#include "Game/Mining/ZR_LayerMinePartnerInvite.h"
#include "Game/Mining/ZR_LayerMineReport.h"
#include "Game/Mining/ZR_LayerMineSelf.h"
#include "Game/Mining/ZR_LayerMining.h"
#include "Game/Mining/ZR_LayerResultMining.h"
#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Mining/ZR_NodeMine.h"
#include "Game/Mining/ZR_NodeMineFriendInvite.h"
#include "Game/Mining/ZR_NodeMineInviteTip.h"
#include "Game/Mining/ZR_NodeMineReport.h"
#include "Game/Role/ZR_LayerPvpCommand.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_LayerCommonHelp.h"
#include "SocketClient.h"

// Appends to the road the steps through mining: a mine attack, the own mine with a guard
// invitation and an offer refresh, a buff purchase, the help, a replay from the history, and the
// guard invitations reached from the hub. The helpers return a window only when nothing they check
// for covers it, and otherwise null, so the steps use them both as readiness tests and to find the
// node to tap. The order matters, because windows opened over the map must be closed again before
// a later map step can be ready. Three steps name values for the ledger, two of them with a
// counter read from the screen.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

CCNode* pvpButton()
{
    return itemBoundTo(runningScene(), menu_selector(ZR_SceneMain::onPVPClicked));
}

// A battle scene on stage counts as unsettled, so a window that stays beneath a battle isn't taken
// for ready while the fight or its result is up.
bool settled()
{
    return !waitBoxShown() && !messageBoxShown() && !onStage<ZR_SceneGame>();
}

// The window of class T on stage with no box over it and the battle gone.
template <class T>
T* shown()
{
    T* window = onStage<T>();
    return window && window->isRunning() && settled() ? window : nullptr;
}

// The mining map with nothing over it.
ZR_LayerMining* map()
{
    // Stricter than shown(): the map stays on stage under these five windows, so each has to be
    // ruled out by name. A new window that opens over the map belongs in this list, or map steps
    // would tap beneath it.
    ZR_LayerMining* screen = shown<ZR_LayerMining>();
    if (!screen || onStage<ZR_LayerMineAttack>() || onStage<ZR_LayerMineSelf>() || onStage<ZR_LayerMineBuff>() ||
        onStage<ZR_LayerMineHelp>() || onStage<ZR_LayerMineReport>())
        return nullptr;
    return screen;
}

// The mine on place `i` of the map, when one is shown there.
ZR_NodeMine* mineAt(int i)
{
    // Places count from 0, so mineAt(1) is the second one. A covered map, an empty place and a
    // child of another class all end in null.
    ZR_LayerMining* screen = map();
    CCNode* place = screen ? screen->getPlace(i) : nullptr;
    ZR_NodeMine* node = place ? dynamic_cast<ZR_NodeMine*>(place->getChildByTag(ZR_LayerMining::kMineNodeTag)) : nullptr;
    // A negative mine type marks a node that has no mine to show, so it isn't offered for a tap.
    return node && node->getMineType() >= 0 ? node : nullptr;
}

ZR_SceneGame* battle()
{
    return onStage<ZR_SceneGame>();
}

// True only between the start of play and its end, and only for the fight kind asked for: 11 in
// the attack step, 7 in the report replay. The fight data is tested before its kind is read, as a
// scene may not have it yet.
bool battlePlaying(int kind)
{
    ZR_SceneGame* scene = battle();
    return scene && scene->getFight() && scene->getFight()->fightKind == kind && scene->isPlaying() &&
           !scene->isOver();
}

// Goes to the battle scene and not through shown(), which refuses any window while that scene is
// on stage. A result of another class gives null, as no result does.
template <class W>
W* resultWindow()
{
    ZR_SceneGame* scene = battle();
    return scene ? dynamic_cast<W*>(scene->getResultWindow()) : nullptr;
}

// Has the form of a step's tap function, so both battle steps pass it directly.
CCNode* speedUp(std::string& note)
{
    note = "tapped the speed-up button";
    return controlBoundTo(battle(), cccontrol_selector(ZR_SceneGame::onSpeedUpClick));
}

// The first row of a list window's table of class Row.
template <class Row>
Row* firstRow(CCNode* list)
{
    // Rows that exist but are hidden don't count: a list with only hidden rows gives null, just as
    // an empty one does, and the steps that need a row keep waiting.
    std::vector<Row*> rows;
    findAll<Row>(list, rows);
    for (Row* row : rows)
        if (row->isVisible())
            return row;
    return nullptr;
}

// The note is written before the lookup, so it is set even when the map is covered and null comes
// back.
CCNode* mapTab(SEL_MenuHandler handler, std::string& note, const char* what)
{
    note = std::string("tapped the ") + what;
    return itemBoundTo(map(), handler);
}

// The buff time the map counts down, in whole minutes, against the mining data's end of the buff. The
// label is redrawn once a second: within two seconds of the data it shows what the client decoded.
std::function<bool(long long&, long long&)> buffMinutes()
{
    return [](long long& shown, long long& decoded) {
        // Uses onStage() and not map(): the purchase is made in the buff dialog, and map() gives
        // null while that dialog lies over the map, just when the counter has to be read.
        ZR_LayerMining* screen = onStage<ZR_LayerMining>();
        CCLabelTTF* label = screen ? screen->getBuffTimeLabel() : nullptr;
        // A missing, hidden or null label becomes an empty text. The loop then never runs, `part`
        // stays -1 and the reading fails instead of giving 0 minutes.
        const std::string text = label && label->isVisible() && label->getString() ? label->getString() : "";
        long long seconds = 0;
        // -1 means no digit since the start or the last colon, which tells a missing part from a
        // part that is 0. So "0:05" is read, while "12:" and "1::05" are refused.
        long long part = -1;
        for (char c : text) {
            if (c >= '0' && c <= '9') {
                part = (part < 0 ? 0 : part) * 10 + (c - '0');
            } else if (c == ':' && part >= 0) {
                // A colon closes a part and shifts the sum by 60, so hours are optional. "1:02:30"
                // goes 1, then 1 * 60 + 2 = 62, and the last part below makes it 62 * 60 + 30 =
                // 3750 seconds.
                seconds = seconds * 60 + part;
                part = -1;
            } else {
                // Any other character makes the whole text unreadable, so a label showing words or
                // a placeholder is never taken for a time.
                return false;
            }
        }
        if (part < 0) return false;
        seconds = seconds * 60 + part;
        // The remaining time is measured on the server's clock. Both sides are widened to signed
        // 64 bits before the subtraction, so an end already past gives a negative number, which is
        // then raised to 0.
        const long long left = std::max<long long>(
            0, (long long)ZR_MiningDataManager::getInstance()->getBufFinishTime() -
                   (long long)SocketClient::getInstance()->getServerTime());
        shown = seconds / 60;
        // Without the two seconds of slack a minute boundary would look like a mismatch: a label
        // at 10:00 with 599 seconds left shows 10, while 599 / 60 is 9. Within the slack `decoded`
        // takes the shown value; with 590 left it stays 9 and the two differ.
        decoded = std::llabs(seconds - left) <= 2 ? shown : left / 60;
        return true;
    };
}

// The own mine with its refresh button on, nothing over it.
ZR_LayerMineSelf* ownMineReady()
{
    // Asks more than shown(): the refresh button must exist, be enabled and be tappable. It guards
    // both the refresh and the step after it, so the road goes on only once the button works
    // again.
    ZR_LayerMineSelf* self = shown<ZR_LayerMineSelf>();
    return self && self->getRefreshButton() && self->getRefreshButton()->isEnabled() && isTappable(self->getRefreshButton())
               ? self
               : nullptr;
}

}  // namespace

void walkMining(Road& road)
{
    road.push_back(backAtHub("main hub, to the PvP menu for mining", pvpButton, "PvP button"));

    road.push_back(pvpEntry("PvP command menu, to mining", menu_selector(ZR_LayerPvpCommand::onMiningClick), "mining entry"));

    // Waits for a mine on the place to be tapped, not just for the map, which can be up before its
    // places are filled.
    road.push_back({"mining map", "mining-map", [] { return mineAt(1) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the second place's mine";
                        return itemBoundTo(mineAt(1), menu_selector(ZR_NodeMine::onMineBtnClicked));
                    },
                    false, nullptr});

    // The window alone isn't enough, as its attack button can still be disabled; tapping then
    // would not start the fight.
    road.push_back({"mine attack window", "mining-attack",
                    [] {
                        ZR_LayerMineAttack* w = shown<ZR_LayerMineAttack>();
                        return w && w->getAttackButton() && w->getAttackButton()->isEnabled();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the attack button";
                        return controlBoundTo(shown<ZR_LayerMineAttack>(),
                                              cccontrol_selector(ZR_LayerMineAttack::onAttackBtnClick));
                    },
                    false, [] { return (CCNode*)shown<ZR_LayerMineAttack>(); }});
    // Set on the step whose tap starts the attack, so the silver is read before the fight and its
    // gain can arrive at any time after the tap.
    road.back().moves = "+silver";

    road.push_back({"mine attack battle", "mining-battle", [] { return battlePlaying(11); }, speedUp, true, nullptr});

    // The wait box is tested here by itself because resultWindow() doesn't look at it, unlike the
    // windows found through shown().
    road.push_back({"mining fight result", "mining-result",
                    [] { return resultWindow<ZR_LayerResultMining>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(resultWindow<ZR_LayerResultMining>(),
                                           menu_selector(ZR_LayerResultMining::onCloseClick));
                    },
                    false, [] { return (CCNode*)resultWindow<ZR_LayerResultMining>(); }});

    // The attack window is still open once the battle has gone, and it must be closed here, or
    // map() would stay null and the next step would never be ready.
    road.push_back({"mine attack window after the fight", nullptr,
                    [] { return shown<ZR_LayerMineAttack>() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(shown<ZR_LayerMineAttack>(), menu_selector(ZR_LayerMineAttack::onCloseClick));
                    },
                    false, [] { return (CCNode*)shown<ZR_LayerMineAttack>(); }});

    road.push_back({"mining map, to the own mine", nullptr, [] { return map() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the own mine button";
                        return controlBoundTo(map(), cccontrol_selector(ZR_LayerMining::onMineDigBtnClick));
                    },
                    false, nullptr});

    // Needs only the window, not ownMineReady(), since the guard slot can be tapped whatever the
    // refresh button's state.
    road.push_back({"own mine", "mining-self", [] { return shown<ZR_LayerMineSelf>() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the guard slot";
                        return itemBoundTo(shown<ZR_LayerMineSelf>(), menu_selector(ZR_LayerMineSelf::onBtnGuadClick));
                    },
                    false, nullptr});

    road.push_back({"possible guards", "mining-guards",
                    [] {
                        ZR_LayerMineFriendList* list = shown<ZR_LayerMineFriendList>();
                        return list && firstRow<ZR_NodeMineFriendInvite>(list) != nullptr;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first row's invite button";
                        return itemBoundTo(firstRow<ZR_NodeMineFriendInvite>(shown<ZR_LayerMineFriendList>()),
                                           menu_selector(ZR_NodeMineFriendInvite::onInviteClicked));
                    },
                    false, nullptr});

    // A free refresh of the offer: the free refreshes left go down by one.
    road.push_back({"own mine after the invitation", nullptr,
                    [] { return ownMineReady() != nullptr && !onStage<ZR_LayerMineFriendList>(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the refresh button";
                        return ownMineReady()->getRefreshButton();
                    },
                    false, nullptr});
    // Names the counter set on the next line as the value that must fall; both lines belong to the
    // step pushed just above.
    road.back().moves = "-count";
    // Gives a null label while the own mine isn't shown, which the counter takes as not readable.
    // The first number in the label's text is the one compared.
    road.back().counter = labelCounter([] { return shown<ZR_LayerMineSelf>() ? shown<ZR_LayerMineSelf>()->getRefreshLabel() : nullptr; },
                                       [] {
                                           ZR_SelfMineData* self = ZR_MiningDataManager::getInstance()->GetSelfMineData();
                                           // The label shows what is left while the data holds
                                           // what is used: with a limit of 5 and 2 used it should
                                           // read 3, and 2 after this refresh.
                                           return (long long)(self->getFreeRefTimesLimit() - self->getFreeRefTimes());
                                       });

    road.push_back({"own mine after the refresh", nullptr, [] { return ownMineReady() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return itemBoundTo(shown<ZR_LayerMineSelf>(), menu_selector(ZR_LayerMineSelf::onCloseClick));
                    },
                    false, nullptr});

    road.push_back({"mining map, to the buff", nullptr, [] { return map() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the buff button";
                        return controlBoundTo(map(), cccontrol_selector(ZR_LayerMining::onMineBufBtnClick));
                    },
                    false, nullptr});

    // The use count tells the two dialog steps apart: 1 before the purchase, 2 after it. The road
    // therefore needs a role whose terms start at 1; with another count this step never becomes
    // ready.
    road.push_back({"mining buff dialog", "mining-buff",
                    [] { return shown<ZR_LayerMineBuff>() && shown<ZR_LayerMineBuff>()->getTerms().useCount == 1; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the use button";
                        return controlBoundTo(shown<ZR_LayerMineBuff>(),
                                              cccontrol_selector(ZR_LayerMineBuff::onUseBuffBtnClick));
                    },
                    false, [] { return (CCNode*)shown<ZR_LayerMineBuff>(); }});
    // The buff's time left on the map beneath, lengthened by the purchase.
    road.back().moves = "-gold +count";
    road.back().counter = buffMinutes();

    // Waits for the count to reach 2 and for the use button to be enabled again, so the dialog
    // isn't closed before the purchase has been answered.
    road.push_back({"mining buff dialog after the purchase", nullptr,
                    [] {
                        ZR_LayerMineBuff* dialog = shown<ZR_LayerMineBuff>();
                        return dialog && dialog->getTerms().useCount == 2 && dialog->getUseButton() &&
                               dialog->getUseButton()->isEnabled();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(shown<ZR_LayerMineBuff>(), menu_selector(ZR_LayerMineBuff::onCloseClick));
                    },
                    false, [] { return (CCNode*)shown<ZR_LayerMineBuff>(); }});

    road.push_back({"mining map, to the help", nullptr, [] { return map() != nullptr; },
                    [](std::string& note) { return mapTab(menu_selector(ZR_LayerMining::onHelpClick), note, "help button"); },
                    false, nullptr});

    // The close handler is named through ZR_LayerCommonHelp, not ZR_LayerMineHelp, as the lookup
    // goes by the handler the button is bound to.
    road.push_back({"mining help", "mining-help", [] { return shown<ZR_LayerMineHelp>() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(shown<ZR_LayerMineHelp>(), menu_selector(ZR_LayerCommonHelp::onCloseClick));
                    },
                    false, nullptr});

    road.push_back({"mining map, to the history", nullptr, [] { return map() != nullptr; },
                    [](std::string& note) {
                        return mapTab(menu_selector(ZR_LayerMining::onFightReportBtnClick), note, "history tab");
                    },
                    false, nullptr});

    // An empty history is never ready, since the replay to be tapped belongs to a row.
    road.push_back({"mining attack history", "mining-history",
                    [] {
                        ZR_LayerMineReport* list = shown<ZR_LayerMineReport>();
                        return list && firstRow<ZR_NodeMineReport>(list) != nullptr;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first report's replay button";
                        return itemBoundTo(firstRow<ZR_NodeMineReport>(shown<ZR_LayerMineReport>()),
                                           menu_selector(ZR_NodeMineReport::OnClickReplay));
                    },
                    false, nullptr});

    road.push_back({"mining report replay", "mining-replay", [] { return battlePlaying(7); }, speedUp, true, nullptr});

    road.push_back({"mining replay result", "mining-replay-result",
                    [] { return resultWindow<ZR_LayerResultRepLay>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(resultWindow<ZR_LayerResultRepLay>(),
                                              cccontrol_selector(ZR_LayerResultRepLay::onBackClicked));
                    },
                    false, [] { return (CCNode*)resultWindow<ZR_LayerResultRepLay>(); }});

    // Ready only once the battle scene has gone, through shown(). The main button leads straight
    // to the hub, so the history and the map aren't closed one by one.
    road.push_back({"mining attack history after the replay", nullptr,
                    [] { return shown<ZR_LayerMineReport>() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the main button";
                        return hubMainButton();
                    },
                    false, nullptr});

    // The badge must be visible as well as on stage, as a hidden one means there is nothing to
    // open.
    road.push_back({"main hub with the guard invitation badge", nullptr,
                    [] {
                        ZR_NodeMineInviteTip* tip = onStage<ZR_NodeMineInviteTip>();
                        return hubShown() && tip && tip->isVisible();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the guard invitation badge";
                        return itemBoundTo(onStage<ZR_NodeMineInviteTip>(),
                                           menu_selector(ZR_NodeMineInviteTip::onMineInviteClick));
                    },
                    false, nullptr});

    // These rows are of the same class as those in the list of possible guards; what differs is
    // the handler, agreeing here and inviting there.
    road.push_back({"guard invitations", "mining-invites",
                    [] {
                        ZR_LayerMinePartnerInvite* list = shown<ZR_LayerMinePartnerInvite>();
                        return list && firstRow<ZR_NodeMineFriendInvite>(list) != nullptr;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first invitation's agree button";
                        return itemBoundTo(firstRow<ZR_NodeMineFriendInvite>(shown<ZR_LayerMinePartnerInvite>()),
                                           menu_selector(ZR_NodeMineFriendInvite::onAgreeClicked));
                    },
                    false, nullptr});

    // Doesn't ask for a row, because the list may be empty once the invitation has been accepted.
    // The close handler is the one of ZR_LayerMineGuardList.
    road.push_back({"guard invitations after agreeing", nullptr,
                    [] { return shown<ZR_LayerMinePartnerInvite>() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(shown<ZR_LayerMinePartnerInvite>(),
                                           menu_selector(ZR_LayerMineGuardList::onCloseClick));
                    },
                    false, nullptr});
}

}  // namespace walk
