// The walk through the guild boss hub, its battle screen and popups.
#include "WalkSteps.h"
#include "WalkLedger.h"

#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItem.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Guild/ZR_LayerGuildMain.h"
#include "Game/GuildWar/ZR_LayerUnionBoss.h"
#include "Game/GuildWar/ZR_LayerUnionBossBattle.h"
#include "Game/GuildWar/ZR_LayerUnionBossDrop.h"
#include "Game/GuildWar/ZR_LayerUnionBossLeaderBoard.h"
#include "Game/GuildWar/ZR_LayerUnionBossLvUp.h"
#include "Game/GuildWar/ZR_LayerUnionBossSetTime.h"
#include "Game/GuildWar/ZR_UnionBossData.h"
#include "Game/Raid/ZR_LayerResultHuLao.h"
#include "Game/Raid/ZR_NodeHulaoDamage.h"
#include "Game/Role/ZR_LayerMain.h"

// Appends the steps that visit the guild boss hub, open the popups of the second boss, then fight
// the first boss twice and return to the guild. Three builders, popup, atHub and toSlot, make the
// steps that differ only in names, slot and handler; the rest are written out. The hub steps are
// told apart by the selected slot, the fight-time popup by its hour offset, and the battle screen
// by the attacks already made. That last number comes from the boss record of slot 1, so the walk
// has to return to slot 1 before it goes to battle.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// Unlike the god challenge's test of the same name, this one does not look at the battle scene;
// battleShown checks that for itself.
bool settled()
{
    return !waitBoxShown() && !messageBoxShown();
}

ZR_SceneGame* battleScene()
{
    return onStage<ZR_SceneGame>();
}

// The hub may stay on stage under a layer it has opened, so it counts as shown only when it holds
// no sub-layer.
bool guildHubShown()
{
    ZR_LayerGuildMain* hub = onStage<ZR_LayerGuildMain>();
    return hub && hub->isRunning() && !hub->getSubLayer() && settled();
}

// The boss hub with nothing over it, on the slot at `pos`.
ZR_LayerUnionBoss* bossHub(int pos)
{
    ZR_LayerUnionBoss* hub = onStage<ZR_LayerUnionBoss>();
    // Slots are counted from 1 here and in the boss data, but the hub's selection counts from 0:
    // for pos 2, getCurSelect must be 1 while the record is asked for with 2. A slot without a
    // record does not match.
    if (!hub || !hub->isRunning() || hub->getSubLayer() || !settled() || hub->getCurSelect() != pos - 1 ||
        !ZR_UnionBossData::getInstance()->GetUnionBossInfo(pos))
        return nullptr;
    return hub;
}

// Null while a sub-layer or the battle scene is up, so the steps after a fight wait until the
// scene has left the stage.
ZR_LayerUnionBossBattle* battleShown()
{
    ZR_LayerUnionBossBattle* screen = onStage<ZR_LayerUnionBossBattle>();
    if (!screen || !screen->isRunning() || screen->getSubLayer() || battleScene() || !settled())
        return nullptr;
    return screen;
}

int attacksMade()
{
    ZR_UnionBossInfoUnit* slot = ZR_UnionBossData::getInstance()->GetUnionBossInfo(1);
    // The -1 for a missing record equals neither 0 nor 1, the values the battle steps wait for, so
    // those steps do not match without a record.
    return slot ? slot->attackTimes : -1;
}

// The attacks left the battle screen shows, against the boss record's.
std::function<bool(long long&, long long&)> attacksLeft()
{
    return labelCounter(
        [] {
            ZR_LayerUnionBossBattle* screen = onStage<ZR_LayerUnionBossBattle>();
            return screen ? screen->getAttacksLabel() : nullptr;
        },
        [] {
            ZR_UnionBossInfoUnit* slot = ZR_UnionBossData::getInstance()->GetUnionBossInfo(1);
            // The record holds attacks made, the label attacks left, hence the subtraction: with a
            // maximum of 3 and 1 made, 2 are left. A missing record gives -1.
            return slot ? (long long)(slot->maxAttackTimes - slot->attackTimes) : -1LL;
        });
}

ZR_LayerResultHuLao* result()
{
    ZR_SceneGame* scene = battleScene();
    // A result window of another type gives null here, just as no window does.
    return scene ? dynamic_cast<ZR_LayerResultHuLao*>(scene->getResultWindow()) : nullptr;
}

// Builds the step for a popup of type T, whose tapped item is the one bound to handler. The
// optional ready test narrows the match, for a popup that is walked through more than once.
template <class T>
Step popup(const char* name, const char* file, const char* what, SEL_MenuHandler handler,
           std::function<bool()> ready = nullptr)
{
    // The popup is known to be on stage and settled before ready is called, so a ready test may
    // use onStage<T>() without a null check. Keep this order.
    return {name, file,
            [ready] { return onStage<T>() != nullptr && settled() && (!ready || ready()); },
            [what, handler](std::string& note) -> CCNode* {
                note = what;
                return itemBoundTo(onStage<T>(), handler);
            },
            false, [] { return (CCNode*)onStage<T>(); }};
}

// The slot belongs to the step's test alone: the button itself is looked up on the hub by its
// handler, whichever boss is selected.
Step atHub(const char* name, const char* file, int pos, const char* what, SEL_CCControlHandler handler)
{
    return {name, file, [pos] { return bossHub(pos) != nullptr; },
            [what, handler](std::string& note) -> CCNode* {
                note = what;
                return controlBoundTo(onStage<ZR_LayerUnionBoss>(), handler);
            },
            false, nullptr};
}

Step toSlot(const char* name, const char* file, int from, int to)
{
    // The step matches on the slot being left; the next hub step, which asks for the new slot,
    // confirms that the switch took place.
    return {name, file, [from] { return bossHub(from) != nullptr; },
            [to](std::string& note) -> CCNode* {
                note = "tapped the icon of boss " + std::to_string(to);
                ZR_LayerUnionBoss* hub = onStage<ZR_LayerUnionBoss>();
                // Icons count from 0 as the selection does, so boss 2 has icon 1, while the note
                // names it as boss 2.
                return hub ? hub->getIcon(to - 1) : nullptr;
            },
            false, nullptr};
}

}  // namespace

// Needs a role in a guild whose boss slots 1 and 2 both have records, and with no attack made on
// slot 1 yet.
void walkGuildBoss(Road& road)
{
    road.push_back(backAtHub("main hub, to the guild for its boss",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollGuildClicked)); },
                             "guild entry"));

    road.push_back({"guild hub, to the guild boss", nullptr, guildHubShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the boss button";
                        return controlBoundTo(onStage<ZR_LayerGuildMain>(),
                                              cccontrol_selector(ZR_LayerGuildMain::onTranscriptClicked));
                    },
                    false, nullptr});

    // Starts with slot 1 selected, which the hub must show when it opens, and moves to slot 2 for
    // the popups.
    road.push_back(toSlot("guild boss hub, its boss in the fight", "guild-boss-hub", 1, 2));

    road.push_back(atHub("guild boss hub, a hatched boss without a fight time", nullptr, 2,
                         "tapped the level-up button", cccontrol_selector(ZR_LayerUnionBoss::onBtnLvUp)));

    // Leaves by the cancel button, so the boss is looked at but not levelled up before the next
    // steps.
    road.push_back(popup<ZR_LayerUnionBossLvUp>("guild boss level-up popup", "guild-boss-lvup", "tapped the cancel button",
                                                menu_selector(ZR_LayerUnionBossLvUp::onBtnCancel)));

    road.push_back(atHub("guild boss hub, to the fight time", nullptr, 2, "tapped the set-time button",
                         cccontrol_selector(ZR_LayerUnionBoss::onBtnSetTime)));

    // The plus button is tapped only at offset 0, so this step cannot match a second time once the
    // offset has moved.
    road.push_back(popup<ZR_LayerUnionBossSetTime>("guild boss fight-time popup", nullptr, "tapped the plus button",
                                                   menu_selector(ZR_LayerUnionBossSetTime::onBtnPlus),
                                                   [] { return onStage<ZR_LayerUnionBossSetTime>()->getOffset() == 0; }));

    // Offset 1 shows that the plus tap took effect; confirming earlier would set the time without
    // the added hour.
    road.push_back(popup<ZR_LayerUnionBossSetTime>("guild boss fight-time popup an hour later", "guild-boss-settime",
                                                   "tapped the confirm button",
                                                   menu_selector(ZR_LayerUnionBossSetTime::onBtnConfirm),
                                                   [] { return onStage<ZR_LayerUnionBossSetTime>()->getOffset() == 1; }));

    road.push_back(atHub("guild boss hub after setting the time, to the drops", nullptr, 2, "tapped the drop button",
                         cccontrol_selector(ZR_LayerUnionBoss::onBtnDrop)));

    road.push_back(popup<ZR_LayerUnionBossDrop>("guild boss drop table", "guild-boss-drop", "tapped the close button",
                                                menu_selector(ZR_LayerUnionBossDrop::onCloseClick)));

    // The fight, its counter and attacksMade all work on slot 1, so the walk goes back there
    // before the battle button.
    road.push_back(toSlot("guild boss hub after the drops, to the first boss", nullptr, 2, 1));

    road.push_back(atHub("guild boss hub, to the battle", nullptr, 1, "tapped the battle button",
                         cccontrol_selector(ZR_LayerUnionBoss::onBtnGoBattle)));

    road.push_back({"guild boss battle screen", "guild-boss-battle",
                    [] { return battleShown() && attacksMade() == 0; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the attack button";
                        return controlBoundTo(battleShown(), cccontrol_selector(ZR_LayerUnionBossBattle::onBtnBattle));
                    },
                    false, nullptr});
    road.back().moves = "-count";
    // The counter reads the attacks label against the slot's record, which is where the one spent
    // attack should show.
    road.back().counter = attacksLeft();

    road.push_back({"guild boss fight", "guild-boss-fight",
                    [] {
                        ZR_SceneGame* scene = battleScene();
                        // The scene and its fight are tested before fightKind is read. Kind 12 and
                        // a fight still in play keep other battles and a finished one from
                        // matching.
                        return scene && scene->getFight() && scene->getFight()->fightKind == 12 && scene->isPlaying() &&
                               !scene->isOver();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the speed-up button";
                        return controlBoundTo(battleScene(), cccontrol_selector(ZR_SceneGame::onSpeedUpClick));
                    },
                    true, nullptr});

    road.push_back({"guild boss fight result", "guild-boss-result",
                    [] { return result() != nullptr && !result()->isLeaving() && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        return itemBoundTo(result(), menu_selector(ZR_LayerResultHuLao::onCallGerClick));
                    },
                    false, nullptr});

    road.push_back({"guild boss battle screen after the fight", nullptr,
                    [] { return battleShown() && attacksMade() == 1; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the attack button again";
                        return controlBoundTo(battleShown(), cccontrol_selector(ZR_LayerUnionBossBattle::onBtnBattle));
                    },
                    false, nullptr});
    // A later attack brings the members' and spends one of the role's.
    road.back().moves = "-count";
    // A fresh counter is built for this step; both read the label and the record at the time they
    // are called.
    road.back().counter = attacksLeft();

    road.push_back({"guild boss battle screen with the members' damage", "guild-boss-damage",
                    [] {
                        ZR_LayerUnionBossBattle* screen = battleShown();
                        // Without a settled battle screen the list stays empty, its size is 0 and
                        // the step does not match.
                        std::vector<ZR_NodeHulaoDamage*> numbers;
                        if (screen)
                            findAll<ZR_NodeHulaoDamage>(screen->getDamageZone(), numbers);
                        // Three damage nodes must be in the zone at the same moment; two are not
                        // enough, and the leaderboard is not opened until then.
                        return numbers.size() >= 3;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the leaderboard button";
                        return controlBoundTo(battleShown(), cccontrol_selector(ZR_LayerUnionBossBattle::onBtnLeaderBoard));
                    },
                    true, nullptr});

    road.push_back({"guild boss damage leaderboard", "guild-boss-rank",
                    [] { return onStage<ZR_LayerUnionBossLeaderBoard>() != nullptr && settled(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return controlBoundTo(onStage<ZR_LayerUnionBossLeaderBoard>(),
                                              cccontrol_selector(ZR_LayerUnionBossLeaderBoard::onCloseClick));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerUnionBossLeaderBoard>(); }});

    // No attack count is asked for here, as only the settled battle screen matters for going back.
    road.push_back({"guild boss battle screen, back to the hub", nullptr, [] { return battleShown() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(battleShown(), cccontrol_selector(ZR_LayerUnionBossBattle::onCloseClick));
                    },
                    false, nullptr});

    // Slot 1 must still be the selected one, as it was when the battle screen was opened.
    road.push_back({"guild boss hub, back to the guild", nullptr, [] { return bossHub(1) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerUnionBoss>(), menu_selector(ZR_LayerUnionBoss::onCloseClick));
                    },
                    false, nullptr});

    road.push_back({"guild hub after the boss", nullptr, guildHubShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
