// The walk's roads and the order of their parts. Each part is a file of its own.
#include "WalkSteps.h"

#include <cstdlib>

namespace walk {

// Holds the table of named roads, the lookup by name and the choice of the device time a road is
// walked under. A road is a list of part functions, and a part appends its steps to the Road it is
// given, so the order of the parts in a table entry becomes the order of the steps. The parts
// declared here are defined in files of their own, and a new one needs both its declaration and a
// place in some entry before it is walked. Every entry begins with walkStart, and those that go on
// through the hub's screens put walkToHub second, because the later parts begin at the hub.
void walkStart(Road& road);
void walkAccounts(Road& road);
void walkToHub(Road& road);
void walkGenerals(Road& road);
void walkItems(Road& road);
void walkSettings(Road& road);
void walkRole(Road& road);
void walkTeam(Road& road);
void walkCampaign(Road& road);
void walkWindow(Road& road);
void walkReconnect(Road& road);
void walkNewPlayer(Road& road);
void walkTrainingLevelUp(Road& road);
void walkTrainingRankUp(Road& road);
void walkTrainingStars(Road& road);
void walkTrainingTitles(Road& road);
void walkTrainingCompose(Road& road);
void walkUpgradeLevel(Road& road);
void walkUpgradeRankUp(Road& road);
void walkUpgradeTreasure(Road& road);
void walkUpgradeRob(Road& road);
void walkShopGoods(Road& road);
void walkShopBox(Road& road);
void walkArena(Road& road);
void walkRewardTasks(Road& road);
void walkRewardDaily(Road& road);
void walkRaidBoss(Road& road);
void walkRaidTrial(Road& road);
void walkGuildHub(Road& road);
void walkGuildMembers(Road& road);
void walkEventsHall(Road& road);
void walkEventsPages(Road& road);
void walkEventsRanks(Road& road);
void walkEventsGift(Road& road);
void walkGuildTech(Road& road);
void walkGuildStore(Road& road);
void walkMail(Road& road);
void walkChat(Road& road);
void walkTimedFireCracker(Road& road);
void walkTimedTreasure(Road& road);
void walkFriends(Road& road);
void walkExplore(Road& road);
void walkGodChallenge(Road& road);
void walkGuildWar(Road& road);
void walkGuildBoss(Road& road);
void walkMining(Road& road);
void walkLadder(Road& road);
void walkOnes(Road& road);
void walkEmperor(Road& road);
void walkKing(Road& road);

namespace {

// The road's last step: back on the hub's own screen.
void walkEndAtHub(Road& road)
{
    // With neither a button nor a modal, this step is only a check: the road is complete once
    // hubShown holds, which proves that the last part closed what it opened. The null file means
    // no picture is taken. The fields of Step after the modal keep their default values.
    road.push_back({"main hub at the end of the road", nullptr, hubShown, nullptr, false, nullptr});
}

}  // namespace

const std::vector<RoadDefinition>& roads()
{
    // The table is built on the first call and lives until the program ends, so the reference
    // returned here and the pointers roadNamed takes from it stay valid. An entry that gives no
    // device time has a null one. The "hub" entry shows how parts add up: walkStart appends 2
    // steps and walkToHub 6 (three for the login, two for the loading and the notice board, one
    // for the hub), which makes 8.
    static const std::vector<RoadDefinition> all = {
        {"player", "an existing player from the start scene to the hub and through the screens it opens",
         {walkStart, walkToHub, walkGenerals, walkItems, walkSettings, walkRole, walkTeam, walkCampaign,
          walkWindow, walkEndAtHub}},
        {"newplayer",
         "a new player (tools/demo/newrole.json): the story, a typed role name, the first general and its demo fight, "
         "the hub's tutorial step",
         {walkStart, walkNewPlayer}},
        {"accounts",
         "the game's own accounts (run-client.sh --own-accounts): the first login window's account parts, the account "
         "manager's forms and its login, the account login and register windows, a new account's server choice, a "
         "guest login into the hub and the guest's binding from the settings",
         {walkStart, walkAccounts}},
        {"reconnect", "a player whose connection is cut (tools/demo/reconnect.json): the reconnect scene, back to the hub",
         {walkStart, walkToHub, walkReconnect, walkEndAtHub}},
        {"training", "an existing player through the general training screens: level-up, titles, rank-up, star slots, "
                     "fragment compose",
         // The titles come before the rank-up, which spends the silver a promotion needs.
         {walkStart, walkToHub, walkTrainingLevelUp, walkTrainingTitles, walkTrainingRankUp, walkTrainingStars,
          walkTrainingCompose, walkEndAtHub}},
        {"upgrade", "an existing player through the item upgrade screens and the treasure robbing, with a robbing fight",
         {walkStart, walkToHub, walkUpgradeLevel, walkUpgradeRankUp, walkUpgradeTreasure, walkUpgradeRob, walkEndAtHub}},
        {"shop", "an existing player through the shop's tabs, a general-box draw and the arena, with a challenge fight "
                 "and a top-eight replay",
         {walkStart, walkToHub, walkShopGoods, walkShopBox, walkArena, walkEndAtHub}},
        {"reward", "an existing player through the daily missions, the online reward and the reward windows",
         {walkStart, walkToHub, walkRewardTasks, walkRewardDaily, walkEndAtHub}},
        {"raid", "an existing player through the world-boss raids and the HuaRong and Changban trials, with their fights",
         {walkStart, walkToHub, walkRaidBoss, walkRaidTrial, walkEndAtHub}},
        {"guild", "a player without a guild through the guild list, creating a guild, the guild's screens, the guild war "
                  "and the guild boss",
         {walkStart, walkToHub, walkGuildHub, walkGuildMembers, walkGuildTech, walkGuildStore, walkGuildWar, walkGuildBoss,
          walkEndAtHub}},
        // The energy claim needs one of the day's claim windows open (noon is 12 to 14): a noon.
        {"events", "an existing player through the events hall, its activity pages, the energy claim and the emperor audience",
         {walkStart, walkToHub, walkEventsHall, walkEventsPages, walkEventsRanks, walkEventsGift, walkEndAtHub},
         "2026-12-24 12:00"},
        {"social", "an existing player through the mailbox, its reports and compose window, the chat, the friends and the "
                   "invitations",
         {walkStart, walkToHub, walkMail, walkChat, walkFriends, walkEndAtHub}},
        {"timed", "an existing player through the timed events' pages: the firecrackers, the limit-time god and the treasure house",
         {walkStart, walkToHub, walkTimedFireCracker, walkTimedTreasure, walkEndAtHub}},
        {"explore", "a player at level 30 (tools/demo/levelup.json) through the adventure map, its encounters and shops, a "
                    "level-up with its new-function tip, and the god challenge with a fight",
         {walkStart, walkToHub, walkExplore, walkGodChallenge, walkEndAtHub}},
        // The emperor contest takes bets on Thursdays to Saturdays before 20:00: a Thursday noon.
        {"pvp", "an existing player through the PvP hub's mining, ladder arena, one-on-one tournament and the emperor and king contests, with their fights",
         {walkStart, walkToHub, walkMining, walkLadder, walkOnes, walkEmperor, walkKing, walkEndAtHub},
         "2026-12-24 12:00"},
        {"hub", "an existing player from the start scene to the main hub, no further",
         {walkStart, walkToHub}},
    };
    return all;
}

// The last resort of walkDeviceTime. It is the same Thursday noon that the "events" and "pvp"
// entries spell out for themselves, so changing it here moves the other roads and leaves those two
// where they are.
const char* const kWalkDeviceTime = "2026-12-24 12:00";

std::string walkDeviceTime(const RoadDefinition& road)
{
    // A road's own time comes before the environment, since its screens depend on it. With
    // ZR_DEVICE_TIME set to "2026-12-25 09:00", the "shop" road gets that time while "pvp" still
    // gets "2026-12-24 12:00".
    if (road.deviceTime) return road.deviceTime;
    // getenv gives null for an unset variable. A variable that is set but empty counts as unset
    // too, so both cases fall through to the default.
    const char* setting = std::getenv("ZR_DEVICE_TIME");
    if (setting && *setting) return setting;
    return kWalkDeviceTime;
}

const RoadDefinition* roadNamed(const std::string& name)
{
    // The names are compared by content, exactly and with case: "shop" is found, "Shop" is not. If
    // two entries shared a name, the earlier one would win.
    for (const RoadDefinition& r : roads())
        if (name == r.name) return &r;
    // A caller has to test for this null before it passes the road to walkDeviceTime, which takes
    // a reference.
    return nullptr;
}

}  // namespace walk
