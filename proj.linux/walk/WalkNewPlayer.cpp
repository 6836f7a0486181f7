// The walk of a new player: the story, role creation with a typed name, the
// first general and its demo fight, to the hub and the tutorial's first step.
#include "WalkSteps.h"

#include "GUI/CCEditBox/CCEditBox.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "support/CCPointExtension.h"

#include "Game/Battle/ZR_LayerResultPve.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Reward/ZR_LayerTutorial.h"
#include "Game/Reward/ZR_LayerTutorialDialog.h"
#include "Game/Role/ZR_LayerPveCommand.h"
#include "Game/Role/ZR_LayerRoleInfoHeader.h"
#include "Game/Startup/ZR_LayerGerBuyConfirm.h"
#include "Game/Startup/ZR_SceneInitGer.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Startup/ZR_SceneRoleCreate.h"
#include "Game/Startup/ZR_SceneStory.h"

// Appends steps to a road in playing order, ending at the campaign command menu. A step pairs a
// condition on what the stage shows with an action that writes a note and returns the node to tap;
// a step may have no action, as the demo fight has. The helpers look their nodes up afresh at
// every call and return null while a screen is absent or not ready, so conditions and actions
// share one lookup and keep no node pointer between calls. Shared stretches of the way are added
// by passing the same road to other walk functions.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The name the player types for the new role.
const char* const kRoleName = "关云飞";

// The story dialog of `part`, its line typed out to the end.
ZR_LayerTutorialDialog* storyDialog(kStoryPart part)
{
    // The part is compared because all story steps meet the same dialog class: while the story is
    // at part 1, the lookup for part 2 gives null, so a later story step cannot match too early.
    ZR_SceneStory* story = onStage<ZR_SceneStory>();
    ZR_LayerTutorialDialog* dialog = onStage<ZR_LayerTutorialDialog>();
    return story && story->getPart() == part && dialog && !dialog->isTyping() && !waitBoxShown() ? dialog : nullptr;
}

// Builds the step that taps one story part away. The lambdas take `part` by value, since they run
// after this call has returned, and they share storyDialog(), so the tap goes to the very dialog
// the condition accepts.
Step storyStep(const char* name, const char* file, kStoryPart part)
{
    return {name, file, [part] { return storyDialog(part) != nullptr; },
            [part](std::string& note) -> CCNode* {
                note = "tapped the story dialog";
                return itemBoundTo(storyDialog(part), menu_selector(ZR_LayerTutorialDialog::onCloseClicked));
            },
            false, [part] { return (CCNode*)storyDialog(part); }};
}

// A non-null result also promises a name box, which lets the callers use getNameBox() without a
// check of their own.
ZR_SceneRoleCreate* roleCreation()
{
    ZR_SceneRoleCreate* create = onStage<ZR_SceneRoleCreate>();
    return create && create->getNameBox() && !waitBoxShown() ? create : nullptr;
}

ZR_LayerGerBuyConfirm* generalConfirm()
{
    return onStage<ZR_LayerGerBuyConfirm>();
}

ZR_SceneGame* battle()
{
    return onStage<ZR_SceneGame>();
}

// The cast gives null for a result window of another class as well as for none, so only the PvE
// result counts.
ZR_LayerResultPve* fightResult()
{
    ZR_SceneGame* scene = battle();
    return scene ? dynamic_cast<ZR_LayerResultPve*>(scene->getResultWindow()) : nullptr;
}

// The hub's campaign button, under the tutorial pointer (the command menu
// sits on the scene beside the hub).
CCNode* campaignButton()
{
    return onStage<ZR_SceneMain>() ? itemBoundTo(runningScene(), menu_selector(ZR_SceneMain::onPVEClicked)) : nullptr;
}

// The tutorial pointer standing on the campaign button (its target is a
// marker of the layout at the button's place).
ZR_LayerTutorial* tutorialPointer()
{
    ZR_LayerTutorial* pointer = onStage<ZR_LayerTutorial>();
    CCNode* button = campaignButton();
    CCNode* target = pointer ? pointer->getTarget() : nullptr;
    // The target's position is given in its parent's space, so without a parent it cannot be
    // brought to world space for the comparison.
    if (!button || !target || !target->getParent()) return nullptr;
    const CCSize& size = button->getContentSize();
    // Button and marker may hang under different parents, so both are compared in world space. A
    // button of 120 x 60 has its middle at (60, 30) in its own space.
    const CCPoint middle = button->convertToWorldSpace(ccp(size.width / 2, size.height / 2));
    const CCPoint at = target->getParent()->convertToWorldSpace(target->getPosition());
    // The tolerance is strict: an offset of (1, 1) is about 1.41 and passes, one of (2, 0) is
    // exactly 2 and does not.
    return ccpDistance(middle, at) < 2.0f ? pointer : nullptr;
}

// Whether the hub's header shows the role's name as typed.
bool headerShowsTypedName()
{
    std::vector<CCLabelTTF*> labels;
    findAll<CCLabelTTF>(onStage<ZR_LayerRoleInfoHeader>(), labels);
    // One label with exactly the typed name is enough; with none, the result is false and the hub
    // step does not match.
    for (CCLabelTTF* l : labels)
        if (textOf(l) == kRoleName && isTappable(l)) return true;
    return false;
}

}  // namespace

// Only appends, so steps already on the road stay in front. The order of the calls below is the
// order of the walk.
void walkNewPlayer(Road& road)
{
    walkFirstLogin(road);

    road.push_back(storyStep("story, part 1", "story-1", kStoryPart1));

    // Requires that the box is not being edited, while the next step requires that it is. This
    // tells the two steps on the same screen apart and shows that the tap took effect.
    road.push_back({"role creation", "role-create",
                    [] { return roleCreation() && isTappable(roleCreation()->getNameBox()) && !roleCreation()->getNameBox()->isEditing(); },
                    [](std::string& note) -> CCNode* {
                        // The box is fetched without a null check, so this action relies on the
                        // step's condition holding.
                        note = "tapped the name box";
                        return roleCreation()->getNameBox();
                    },
                    false, nullptr});

    // Held in a local because the keys are set apart from the brace list. They come from the same
    // constant that headerShowsTypedName() looks for later.
    Step typed = {"role creation, the name typed", "role-name",
                  [] { return roleCreation() && roleCreation()->getNameBox()->isEditing(); },
                  [](std::string& note) -> CCNode* {
                      note = "tapped the enter button";
                      return controlBoundTo(roleCreation(), cccontrol_selector(ZR_SceneRoleCreate::onCommitClicked));
                  },
                  false, nullptr};
    typed.keys = kRoleName;
    road.push_back(typed);

    road.push_back(storyStep("story, part 2", "story-2", kStoryPart2));

    // The choice does not match while the confirmation is up, so the general is not tapped a
    // second time beneath it.
    road.push_back({"first general choice", "first-general",
                    [] {
                        ZR_SceneInitGer* choice = onStage<ZR_SceneInitGer>();
                        return choice && !generalConfirm() && !waitBoxShown() &&
                               itemBoundTo(choice, menu_selector(ZR_SceneInitGer::onClickThree));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the third general";
                        return itemBoundTo(onStage<ZR_SceneInitGer>(), menu_selector(ZR_SceneInitGer::onClickThree));
                    },
                    false, nullptr});

    road.push_back({"first general confirmation", "general-confirm",
                    [] { return generalConfirm() && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        return controlBoundTo(generalConfirm(), cccontrol_selector(ZR_LayerGerBuyConfirm::onGerBuyClick));
                    },
                    false, [] { return (CCNode*)generalConfirm(); }});

    road.push_back(storyStep("story, part 3", "story-3", kStoryPart3));

    // A role of level 1 has no speed-up button: the player watches the fight to its end.
    road.push_back({"demo fight", "demo-fight", [] { return battle() && battle()->isPlaying() && !battle()->isOver(); },
                    nullptr, true, nullptr});

    // Waits until no panel is open on the result and the back button can be found.
    road.push_back({"demo fight result", "demo-result",
                    [] {
                        ZR_LayerResultPve* result = fightResult();
                        return result && !result->hasOpenPanel() &&
                               itemBoundTo(result, menu_selector(ZR_LayerResultPve::onBackClick));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return itemBoundTo(fightResult(), menu_selector(ZR_LayerResultPve::onBackClick));
                    },
                    false, [] { return (CCNode*)fightResult(); }});

    road.push_back(storyStep("story, part 4", "story-4", kStoryPart4));

    walkIntoGame(road);

    // The tutorial's mask lets only the campaign button through.
    road.push_back({"main hub with the tutorial pointer", "hub-tutorial",
                    [] {
                        // The typed name must have reached the header, and the pointer must stand
                        // on the campaign button, before that button is tapped.
                        return onStage<ZR_SceneMain>() && tutorialPointer() && !waitBoxShown() && !messageBoxShown() &&
                               headerShowsTypedName();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the campaign button (副本) under the pointer";
                        return campaignButton();
                    },
                    false, [] { return (CCNode*)tutorialPointer(); }});

    // The tutorial layer has to be gone as well as the menu shown. With no action, the walk ends
    // here.
    road.push_back({"campaign command menu", "pve-menu",
                    [] { return onStage<ZR_LayerPveCommand>() && !onStage<ZR_LayerTutorial>() && !waitBoxShown(); },
                    nullptr, false, nullptr});
}

}  // namespace walk
