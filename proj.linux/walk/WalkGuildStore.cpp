// The walk through the guild warehouse, its applicants and the guild daily reward.
#include "WalkSteps.h"

#include "ZR_MessageTags.h"

#include "label_nodes/CCLabelTTF.h"

#include "Game/Guild/ZR_LayerDailyGuildItem.h"
#include "Game/Guild/ZR_LayerDailyGuildUnit.h"
#include "Game/Guild/ZR_LayerGuildDailyReward.h"
#include "Game/Guild/ZR_LayerGuildMain.h"
#include "Game/Guild/ZR_LayerUnionStorage.h"
#include "Game/Guild/ZR_LayerUnionStorageReqestList.h"
#include "Game/Guild/ZR_NodeUnionStorage.h"
#include "Game/Guild/ZR_NodeUnionStorageRequest.h"
#include "Game/Guild/ZR_UnionStorageData.h"
#include "Game/Reward/ZR_LayerDailyReward.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_MessageBox.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItemImage.h"

// Builds the steps that apply for a warehouse entry, give it to the first applicant, and then
// claim the guild's daily reward from the main hub. The helper functions return a screen or row
// only when it is settled, and null otherwise, so they serve both as conditions and as the place
// to search for buttons. s_chosen ties the warehouse steps together: it is set when the apply
// button is tapped and later identifies the same entry, until that entry has gone. The reward
// steps depend on the claim, its pop-up and the claimed row coming in that order.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The uid of the entry the walk applies for and gives away.
unsigned long long s_chosen = 0;

bool storeHubShown()
{
    // Used before and after the warehouse. A hub with a sub layer or a box over it doesn't count,
    // since its buttons are not what the player would reach.
    ZR_LayerGuildMain* hub = onStage<ZR_LayerGuildMain>();
    return hub && hub->isRunning() && !hub->getSubLayer() && !waitBoxShown() && !messageBoxShown();
}

// The warehouse settled with its rows, nothing over it.
ZR_LayerUnionStorage* warehouse()
{
    ZR_LayerUnionStorage* screen = onStage<ZR_LayerUnionStorage>();
    // An empty warehouse gives null just as an absent one does, so the walk needs at least one
    // entry throughout, even after one has been given away.
    if (!screen || !screen->isRunning() || waitBoxShown() || messageBoxShown() || !find<ZR_NodeUnionStorage>(screen))
        return nullptr;
    return screen;
}

ZR_NodeUnionStorage* rowOf(unsigned long long uid)
{
    // The rows are searched anew on every call and compared by uid, so the walk holds no pointer
    // to a row that the screen may rebuild. Null means that no row shows the entry, so callers
    // test warehouse() first.
    std::vector<ZR_NodeUnionStorage*> rows;
    findAll<ZR_NodeUnionStorage>(warehouse(), rows);
    for (ZR_NodeUnionStorage* row : rows)
        if (row->getEntry() && row->getEntry()->getItemUID() == uid)
            return row;
    return nullptr;
}

// The first entry the role has not applied for.
ZR_NodeUnionStorage* unappliedRow()
{
    std::vector<ZR_NodeUnionStorage*> rows;
    findAll<ZR_NodeUnionStorage>(warehouse(), rows);
    // Rows without an entry are passed over, so a caller may read the entry of the row it gets.
    for (ZR_NodeUnionStorage* row : rows)
        if (row->getEntry() && !row->getApplied())
            return row;
    return nullptr;
}

ZR_LayerUnionStorageReqestList* applicants()
{
    ZR_LayerUnionStorageReqestList* screen = onStage<ZR_LayerUnionStorageReqestList>();
    // At least one applicant row is required, because the next step taps the first one it finds.
    if (!screen || !screen->isRunning() || waitBoxShown() || messageBoxShown() ||
        !find<ZR_NodeUnionStorageRequest>(screen))
        return nullptr;
    return screen;
}

ZR_MessageBox2* messageBox()
{
    CCScene* scene = runningScene();
    // The box is looked up by its tag among the scene's direct children. The cast gives null when
    // the box shown is of another type, and the scene is touched only once messageBoxShown() has
    // said yes.
    return messageBoxShown() ? dynamic_cast<ZR_MessageBox2*>(scene->getChildByTag(kZRMessageBoxTag)) : nullptr;
}

ZR_LayerDailyGuildUnit* guildRow()
{
    ZR_LayerDailyReward* daily = onStage<ZR_LayerDailyReward>();
    // The reward pop-up is ruled out by its type, so the daily window beneath it is not taken as
    // ready before the pop-up has closed.
    if (!daily || !daily->isRunning() || waitBoxShown() || onStage<ZR_LayerRewardMore>())
        return nullptr;
    return find<ZR_LayerDailyGuildUnit>(daily);
}

}  // namespace

void walkGuildStore(Road& road)
{
    road.push_back(backAtHub("main hub, to the guild warehouse",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollGuildClicked)); },
                             "guild entry"));

    // The warehouse button is a control, so it is found by a control selector; the guild entry on
    // the main hub is a menu item.
    road.push_back({"guild hub, to the warehouse", nullptr, storeHubShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the warehouse button";
                        return controlBoundTo(onStage<ZR_LayerGuildMain>(),
                                              cccontrol_selector(ZR_LayerGuildMain::onStorageClicked));
                    },
                    false, nullptr});

    road.push_back({"guild warehouse", "guild-store",
                    [] { return warehouse() && unappliedRow(); },
                    [](std::string& note) -> CCNode* {
                        ZR_NodeUnionStorage* row = unappliedRow();
                        // The uid is stored before the button is returned, as the steps that
                        // follow have only this to recognise the entry by.
                        s_chosen = row->getEntry()->getItemUID();
                        note = "tapped the apply button of the first entry not applied for";
                        return controlBoundTo(row, cccontrol_selector(ZR_NodeUnionStorage::onCommitClicked));
                    },
                    false, nullptr});

    // Only the marks change from the last picture: the applicants screen shows the role next.
    road.push_back({"guild warehouse, the role among the applicants", nullptr,
                    [] { return warehouse() && rowOf(s_chosen) && rowOf(s_chosen)->getApplied(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the entry applied for";
                        return itemBoundTo(rowOf(s_chosen), menu_selector(ZR_NodeUnionStorage::onDetailedClicked));
                    },
                    false, nullptr});

    road.push_back({"warehouse applicants", "guild-store-applicants",
                    [] { return applicants() && !onStage<ZR_LayerUnionStorage>(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first applicant's give button";
                        return itemBoundTo(find<ZR_NodeUnionStorageRequest>(applicants()),
                                           menu_selector(ZR_NodeUnionStorageRequest::onGiveClicked));
                    },
                    false, nullptr});

    road.push_back({"give confirmation", "guild-store-give",
                    [] {
                        ZR_MessageBox2* box = messageBox();
                        // Any message box would do for messageBox(), so the text is tested for the
                        // phrase of the give question. The search compares bytes, so this literal
                        // must stay in the encoding the label uses.
                        return box && onStage<ZR_LayerUnionStorageReqestList>() &&
                               textOf(box->getTextLabel()).find("分配给") != std::string::npos;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        ZR_MessageBox2* box = messageBox();
                        if (!box) return nullptr;
                        // The box has two confirm buttons to choose from: the second is taken if
                        // it can be tapped, otherwise the first. The casts give both branches one
                        // type.
                        return isTappable(box->getOk2Button()) ? (CCNode*)box->getOk2Button() : (CCNode*)box->getOkButton();
                    },
                    false, [] { return (CCNode*)messageBox(); }});

    road.push_back({"guild warehouse after the give", "guild-store-given",
                    [] {
                        // A missing row means something only on a settled warehouse, so that is
                        // tested first. The entry must be gone from the data as well as from the
                        // rows; a row removed on screen alone would not pass.
                        return warehouse() && !onStage<ZR_LayerUnionStorageReqestList>() &&
                               !ZR_UnionStorageData::getInstance()->findByUID(s_chosen) && !rowOf(s_chosen);
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(warehouse(), cccontrol_selector(ZR_LayerUnionStorage::onCloseClicked));
                    },
                    false, nullptr});

    road.push_back({"guild hub after the warehouse", nullptr, storeHubShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the main button";
                        return hubMainButton();
                    },
                    false, nullptr});

    // The second half starts from the main hub again, which the step before has returned to.
    road.push_back(backAtHub("main hub, to the guild daily reward",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onDailyRewardClicked)); },
                             "daily reward entry"));

    road.push_back({"daily reward window with the guild row", "guild-daily",
                    [] { return guildRow() && isTappable(guildRow()->getGetButton()); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the guild row's claim button";
                        return guildRow()->getGetButton();
                    },
                    false, nullptr});
    // Set on the claim step just pushed: the tap is expected to raise the silver.
    road.back().moves = "+silver";

    // This has to follow the claim directly. While the reward pop-up is on stage guildRow() gives
    // null, so the next step cannot begin until it has closed.
    road.push_back(rewardMorePopup("guild reward pop-up", "guild-daily-claimed"));

    road.push_back({"daily reward window, the guild reward claimed", "guild-daily-after",
                    [] { return guildRow() && !guildRow()->getGetButton()->isEnabled() && !guildRow()->isBusy(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the guild row's levels button";
                        return controlBoundTo(guildRow(), cccontrol_selector(ZR_LayerDailyGuildUnit::onGuildClicked));
                    },
                    false, nullptr});

    road.push_back({"guild rewards of every level", "guild-daily-table",
                    [] {
                        ZR_LayerGuildDailyReward* table = onStage<ZR_LayerGuildDailyReward>();
                        // The table takes the place of the daily window, so that window must be
                        // gone, and a row of the table must be present.
                        return table && table->isRunning() && !onStage<ZR_LayerDailyReward>() &&
                               find<ZR_LayerDailyGuildItem>(table) && !waitBoxShown();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerGuildDailyReward>(),
                                           menu_selector(ZR_LayerGuildDailyReward::onCloseClicked));
                    },
                    false, nullptr});
}

}  // namespace walk
