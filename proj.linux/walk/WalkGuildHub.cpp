// The walk of a role without a guild: the guild list, the search, the create
// dialog, the guild hub and its building screen with a contribution.
#include "WalkSteps.h"
#include "WalkLedger.h"

#include "GUI/CCEditBox/CCEditBox.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_LayerCreatGuild.h"
#include "Game/Guild/ZR_LayerGuild.h"
#include "Game/Guild/ZR_LayerGuildContribution.h"
#include "Game/Guild/ZR_LayerGuildMain.h"
#include "Game/Guild/ZR_NodeGuildAskNumber.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_LayerMain.h"

// Appends the steps in which a role searches the guild list, founds a guild with gold, and makes
// one contribution in its building. Two steps carry keys, the text for the edit box the step
// before has tapped, and they match only while that box is being edited. The contribution spans
// two steps that share s_experienceBefore: the first stores the guild's experience at the tap, the
// second waits until the value has changed and the screen shows it. The last step checks the item
// the building gave before it leaves the hub.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The searched name is the beginning of the name of the new guild, not the whole of it, so the two
// must not be swapped or merged.
const char* const kSearchedName = "演示";
// Used both as the text typed in the create dialog and as the label guildHub looks for, so the two
// stay in step when it changes.
const char* const kGuildName = "演示联盟";

// The guild list settled with its rows, nothing over it.
ZR_LayerGuild* guildList()
{
    ZR_LayerGuild* list = onStage<ZR_LayerGuild>();
    // The list must hold at least one row unit, since the layer can be on stage before its rows
    // are. The create dialog on top also makes it null.
    if (!list || waitBoxShown() || onStage<ZR_LayerCreatGuild>() || !find<ZR_NodeGuildAskNumber>(list))
        return nullptr;
    return list;
}

// Besides the wait box, a message box over the dialog also keeps it from counting as ready.
ZR_LayerCreatGuild* createDialog()
{
    ZR_LayerCreatGuild* dialog = onStage<ZR_LayerCreatGuild>();
    return dialog && !waitBoxShown() && !messageBoxShown() ? dialog : nullptr;
}

// The hub with its guild's name, nothing over it.
ZR_LayerGuildMain* guildHub()
{
    // The guild list and the building screen must both be gone, so the hub is not taken as shown
    // while one of them is still on stage.
    ZR_LayerGuildMain* hub = onStage<ZR_LayerGuildMain>();
    if (!hub || waitBoxShown() || onStage<ZR_LayerGuild>() || onStage<ZR_LayerGuildContribution>())
        return nullptr;
    std::vector<CCLabelTTF*> labels;
    // No single label is asked for by name: every text label under the hub is compared, and the
    // hub counts only when a tappable one reads exactly kGuildName. In a guild with another name
    // this stays null.
    findAll<CCLabelTTF>(hub, labels);
    for (CCLabelTTF* l : labels)
        if (textOf(l) == kGuildName && isTappable(l))
            return hub;
    return nullptr;
}

ZR_LayerGuildContribution* buildingScreen()
{
    ZR_LayerGuildContribution* screen = onStage<ZR_LayerGuildContribution>();
    return screen && !waitBoxShown() ? screen : nullptr;
}

// The building screen's guild experience line against the guild's experience.
std::function<bool(long long&, long long&)> buildingExperience()
{
    // The label is null whenever the building screen is missing or waiting, while the experience
    // itself is read from the guild data at any time.
    return labelCounter([] { return buildingScreen() ? buildingScreen()->getGuildContributionLabel() : nullptr; },
                        [] { return (long long)ZR_GuildDataManager::getInstance()->getGuildContribution(); });
}

// The guild's experience when the building option was tapped.
long long s_experienceBefore = -1;

// Serves both as part of the building step's test and as its tap, so the step does not match until
// the button can be found.
CCNode* firstOption()
{
    return controlBoundTo(buildingScreen(), cccontrol_selector(ZR_LayerGuildContribution::onLowContributionClicked));
}

}  // namespace

// The role must start without a guild and with enough gold to found one, and enough silver for the
// first building option.
void walkGuildHub(Road& road)
{
    road.push_back(backAtHub("main hub, to the guild",
                             [] {
                                 return itemBoundTo(onStage<ZR_LayerMain>(),
                                                    menu_selector(ZR_LayerMain::onScrollGuildClicked));
                             },
                             "guild entry"));

    road.push_back({"guild list", "guild-list",
                    [] { return guildList() && !guildList()->getSearched() && isTappable(guildList()->getSearchBox()); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the search box";
                        return guildList()->getSearchBox();
                    },
                    false, nullptr});

    // Built as a local step so that keys can be set before it is pushed.
    Step typed = {"guild list, a name in the search box", nullptr,
                  [] { return guildList() && guildList()->getSearchBox()->isEditing(); },
                  [](std::string& note) -> CCNode* {
                      note = "tapped the search button";
                      return itemBoundTo(guildList(), menu_selector(ZR_LayerGuild::OnSearchClicked));
                  },
                  false, nullptr};
    typed.keys = kSearchedName;
    road.push_back(typed);

    road.push_back({"guild list, the guild found", "guild-search",
                    [] { return guildList() && guildList()->getSearched(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the create button";
                        return itemBoundTo(guildList(), menu_selector(ZR_LayerGuild::OnCreateClicked));
                    },
                    false, nullptr});

    road.push_back({"create-guild dialog", nullptr,
                    [] { return createDialog() && isTappable(createDialog()->getNameBox()); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the name box";
                        return createDialog()->getNameBox();
                    },
                    false, [] { return (CCNode*)createDialog(); }});

    Step named = {"create-guild dialog, the name typed", "guild-create-named",
                  [] { return createDialog() && createDialog()->getNameBox()->isEditing(); },
                  [](std::string& note) -> CCNode* {
                      // Gold, so that the role keeps the silver the building asks for.
                      note = "tapped the gold button";
                      return controlBoundTo(createDialog(),
                                            cccontrol_selector(ZR_LayerCreatGuild::onCreateByGoldClick));
                  },
                  false, [] { return (CCNode*)createDialog(); }};
    // Founding the guild is expected to take gold only; the silver is needed for the contribution
    // further on.
    named.moves = "-gold";
    named.keys = kGuildName;
    road.push_back(named);

    road.push_back({"guild hub", "guild-hub", [] { return guildHub() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the building button";
                        return controlBoundTo(guildHub(), cccontrol_selector(ZR_LayerGuildMain::onContributionClicked));
                    },
                    false, nullptr});

    road.push_back({"guild building screen", "guild-building",
                    [] { return buildingScreen() && firstOption() && !liteNoticeSays("建设成功"); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first building option";
                        // Must be stored before the tap takes effect: read any later, it could
                        // already hold the new value and the next step would wait for a change
                        // that has passed.
                        s_experienceBefore = (long long)ZR_GuildDataManager::getInstance()->getGuildContribution();
                        return firstOption();
                    },
                    false, nullptr});
    // The option's guild experience comes with the guild's push.
    road.back().moves = "-silver +reputation +item +count";
    // The guild's experience is the count named in moves, read from the building screen's line and
    // from the guild data.
    road.back().counter = buildingExperience();

    // The guild's experience push follows the reply: its line shows it.
    road.push_back({"guild building screen, the contribution made", nullptr,
                    [] {
                        long long shown = 0, held = 0;
                        // With 100 stored at the tap, a held value of 100 does not match. When the
                        // data goes to 110 the label may still say 100, and the step waits; it
                        // matches once both are 110.
                        return buildingExperience()(shown, held) && held != s_experienceBefore && shown == held;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(buildingScreen(),
                                              cccontrol_selector(ZR_LayerGuildContribution::onCloseClicked));
                    },
                    false, nullptr});

    // The building's mility joined the bag, and the hub shows it.
    road.push_back({"guild hub, back from the building screen", nullptr,
                    [] {
                        long long shown = 0, held = 0;
                        // guildHub() is tested first because the label function below calls a
                        // method on its result without a check.
                        return guildHub() &&
                               labelCounter([] { return guildHub()->getMilityLabel(); },
                                            [] { return (long long)ItemManager::getInstance()->getItemEntityCount(21153); })(
                                   shown, held) &&
                               held > 0 && shown == held;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's back button";
                        return controlBoundTo(guildHub(), cccontrol_selector(ZR_LayerGuildMain::onCloseClick));
                    },
                    false, nullptr});
}

}  // namespace walk
