// The walk through the fragment compose screen: the roster's compose tab, a
// compose that uses universal fragments, and the gain pop-up of its general.
#include "WalkSteps.h"
#include "WalkLedger.h"

#include "Game/General/ZR_NodeGerList.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Training/ZR_LayerGerUnion.h"
#include "Game/Training/ZR_LayerItemUnionUnit.h"
#include "Game/Window/ZR_LayerRewardOne.h"

// Appends the steps that go from the hub to the generals' compose tab, compose the first row that
// allows it, confirm the gained general and return to the hub. composeShown() and composeButton()
// serve before and after the compose: first a button must be found, later none may be left. The
// walk therefore needs a role for whom one compose uses up every row that can be composed.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The compose button of the first row that can compose now.
CCNode* composeButton()
{
    // Rows are tried in the order findAll() delivers them. One without an item bound to
    // onSoldClick, the handler of the compose button, is passed over.
    std::vector<ZR_LayerItemUnionUnit*> rows;
    findAll<ZR_LayerItemUnionUnit>(onStage<ZR_LayerGerUnion>(), rows);
    for (ZR_LayerItemUnionUnit* r : rows)
        if (CCNode* b = itemBoundTo(r, menu_selector(ZR_LayerItemUnionUnit::onSoldClick))) return b;
    // Null is an expected answer and not just a failure: the last step waits for it.
    return nullptr;
}

bool composeShown()
{
    // The compose screen can be on stage beneath the gain pop-up, so finding it does not prove
    // that it is free to tap.
    return onStage<ZR_LayerGerUnion>() && !onStage<ZR_LayerRewardOne>() && !waitBoxShown();
}

}  // namespace

void walkTrainingCompose(Road& road)
{
    road.push_back(backAtHub("main hub, to the generals for the compose tab",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollGerClicked)); },
                             "generals entry"));

    road.push_back({"roster list, to its compose tab", nullptr,
                    [] { return onStage<ZR_NodeGerList>() && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the compose tab";
                        return itemBoundTo(onStage<ZR_NodeGerList>(), menu_selector(ZR_NodeGerList::OnClickUnion));
                    },
                    false, nullptr});

    road.push_back({"fragment compose screen", "ger-compose",
                    [] { return composeShown() && composeButton(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the compose button of the first row that can compose";
                        return composeButton();
                    },
                    false, nullptr});
    // The compose spends the row's fragments and the universal ones it lacks.
    road.back().moves = "-count";
    // Follows the universal fragments and not the row's own. The composed row must lack some of
    // its own fragments, or this count would stay as it was.
    road.back().counter = labelCounter(
        [] {
            ZR_LayerGerUnion* screen = onStage<ZR_LayerGerUnion>();
            return screen ? screen->getUniversal3Label() : nullptr;
        },
        [] { return (long long)ItemManager::getInstance()->getItemEntityCount(kItemUniversalGer3); });

    road.push_back({"general gain pop-up", "ger-compose-gain",
                    [] { return onStage<ZR_LayerRewardOne>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        return controlBoundTo(onStage<ZR_LayerRewardOne>(),
                                              cccontrol_selector(ZR_LayerRewardOne::onCommitClicked));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerRewardOne>(); }});

    road.push_back({"fragment compose screen after the compose", "ger-compose-after",
                    [] { return composeShown() && !composeButton(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
