// The walk through the lineup: the lineup and equipment pages, their pickers and the lieutenant windows.
#include "WalkSteps.h"
#include "WalkLedger.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/General/GerData.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/Item/ZR_LayerListEquipChange.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Team/LieutenantData.h"
#include "Game/Team/ZR_LayerAidGerBatBox.h"
#include "Game/Team/ZR_LayerAidGerBox.h"
#include "Game/Team/ZR_LayerGerAidHelp.h"
#include "Game/Team/ZR_LayerGerCommand.h"
#include "Game/Team/ZR_LayerGerEquipment.h"
#include "Game/Team/ZR_LayerGerTeam.h"
#include "Game/Team/ZR_NodeGerAid.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Team/p_ger_lieu_info.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"

// Appends to a road the steps that go from the hub through the lineup and lieutenant windows and
// end on the hub's main button. A step pairs a condition that recognises a screen with a function
// that returns the button to tap there, and that tap should bring up the screen the next step
// waits for. The helpers above walkTeam answer both questions from what is on stage and from
// ZR_TeamData at the moment they are called. Order matters beyond navigation: the waiting batch
// results must be saved before the refresh button can lead to the single refresh window. One flag,
// s_vipRefusalSeen, carries a passing notice from one check to the next.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

// The equipment change picker, opened from the equipment page (WalkItem.cpp).
void walkEquipChange(Road& road);

namespace {

// The equipment page with nothing over it, showing a general of that kind.
bool equipmentShown(unsigned char kind)
{
    // The help, a wait box and a message box are ruled out here, but not the pickers or the
    // refresh windows. A step that follows one of those has to test for itself that the window is
    // gone, as the steps after the batch and single refresh do. A page showing general 0 doesn't
    // count as ready.
    ZR_LayerGerEquipment* page = onStage<ZR_LayerGerEquipment>();
    return page && page->isRunning() && page->getShowGer() != 0 && page->getShowKind() == kind &&
           !onStage<ZR_LayerGerAidHelp>() && !waitBoxShown() && !messageBoxShown();
}

// The lineup page's icon of the first lieutenant slot holding a general.
CCNode* lieutenantIcon()
{
    std::vector<ZR_NodeGerAid*> icons;
    findAll<ZR_NodeGerAid>(onStage<ZR_LayerGerTeam>(), icons);
    // An icon of type 6 with no menu item bound to onIconClick is passed over and the search goes
    // on, so the result is the first one that can be tapped, in the order findAll gives them.
    for (ZR_NodeGerAid* icon : icons)
        if (icon->getType() == 6)
            if (CCNode* b = itemBoundTo(icon, menu_selector(ZR_NodeGerAid::onIconClick))) return b;
    return nullptr;
}

// The hub's lineup heads that show a general and can be tapped.
int lineupHeads()
{
    // Kept in head order: entry i must belong to the head getHeadState(i) reports on, so entry 0
    // is onGer1Click.
    static const SEL_MenuHandler heads[] = {
        menu_selector(ZR_LayerMain::onGer1Click), menu_selector(ZR_LayerMain::onGer2Click),
        menu_selector(ZR_LayerMain::onGer3Click), menu_selector(ZR_LayerMain::onGer4Click),
        menu_selector(ZR_LayerMain::onGer5Click), menu_selector(ZR_LayerMain::onGer6Click),
    };
    ZR_LayerMain* hub = onStage<ZR_LayerMain>();
    int shown = 0;
    // Testing hub in the loop condition makes the count 0 away from the hub. A head whose state is
    // negative, or that has no bound menu item, isn't counted, so five filled places give 5 and
    // the first step, which asks for 6, stays unready.
    for (int i = 0; hub && i < 6; ++i)
        if (hub->getHeadState(i) >= 0 && itemBoundTo(hub, heads[i])) ++shown;
    return shown;
}

CCNode* equipmentButton(SEL_MenuHandler handler)
{
    return itemBoundTo(onStage<ZR_LayerGerEquipment>(), handler);
}

// The message box on the running scene whose text holds `text`.
ZR_MessageBox2* messageBoxSaying(const char* text)
{
    // The box is found by its tag on the running scene, and the cast turns another kind of node
    // under that tag into null. The match is on part of the text, so the caller needs only a
    // fragment that tells its question from the others.
    CCScene* scene = runningScene();
    ZR_MessageBox2* box = messageBoxShown() && scene ? dynamic_cast<ZR_MessageBox2*>(scene->getChildByTag(kZRMessageBoxTag)) : nullptr;
    return box && textOf(box->getTextLabel()).find(text) != std::string::npos ? box : nullptr;
}

// Picks the second OK button when it can be tapped, else the plain one, which is returned without
// that test. A null box gives null, so a lookup by text can be passed straight in even if the box
// has closed meanwhile.
CCNode* confirmOf(ZR_MessageBox2* box)
{
    if (!box) return nullptr;
    return isTappable(box->getOk2Button()) ? (CCNode*)box->getOk2Button() : (CCNode*)box->getOkButton();
}

// Fragments of the game's own messages, compared byte for byte: batch results are still unchosen,
// this refresh has saved no new attributes, VIP level 5 is needed. If the game's wording changes,
// the steps that wait for them never become ready.
const char* const kWaitingBatch = "有批量刷新出的属性尚未选择";
const char* const kDrawAgain = "本次刷新没有保存新的属性";
const char* const kVipFive = "需VIP等级达到5级";
// Whether the batch refresh's refusal has shown its notice since the refresh was asked.
bool s_vipRefusalSeen = false;

// Says that an attribute of four stars or more is not locked, which is why a five-star one brings
// up this question too.
const char* const kFourStars = "有四星级以上属性未锁定";

// The single refresh window with nothing over it.
ZR_LayerAidGerBox* refreshBoxShown()
{
    ZR_LayerAidGerBox* box = onStage<ZR_LayerAidGerBox>();
    return box && box->isRunning() && !waitBoxShown() && !messageBoxShown() ? box : nullptr;
}

// The batch refresh window with nothing over it, showing `rows` result rows
// (0: none waiting) and the selection `selected`.
ZR_LayerAidGerBatBox* batchShown(int rows, int selected)
{
    // A selection of 0 means no row is chosen, and 2 means the second one is.
    ZR_LayerAidGerBatBox* box = onStage<ZR_LayerAidGerBatBox>();
    if (!box || !box->isRunning() || waitBoxShown() || messageBoxShown() || box->getSelected() != selected)
        return nullptr;
    // The rows are counted in the team data, not in the window. A missing array counts as 0, so
    // batchShown(0, 0) holds whether the list is empty or absent.
    CCArray* waiting = ZR_TeamData::getInstance()->getBatRefreshData();
    int count = waiting ? (int)waiting->count() : 0;
    return count == rows ? box : nullptr;
}

// Row `row` (1-5) of the batch window's results.
CCNode* batchRow(int row)
{
    return itemBoundTo(onStage<ZR_LayerAidGerBatBox>(), row == 2 ? menu_selector(ZR_LayerAidGerBatBox::onUseThisAttr2)
                                                                 : menu_selector(ZR_LayerAidGerBatBox::onUseThisAttr1));
}

// The HP template id of the first batch result, 0 when none waits.
unsigned short firstResultHp()
{
    CCArray* waiting = ZR_TeamData::getInstance()->getBatRefreshData();
    // Index 0 is read only once the count is known to be above 0. An entry of another type also
    // ends as 0, which can't pass for the 302 the steps compare with.
    p_ger_lieu_info* first = waiting && waiting->count() > 0 ? dynamic_cast<p_ger_lieu_info*>(waiting->objectAtIndex(0)) : nullptr;
    return first ? first->getHP() : 0;
}

}  // namespace

// The lambdas capture nothing and look up windows and data when they run, so building the road
// needs no screen to be shown. The walk depends on the demo role's data: five waiting results with
// 302 as the first HP, and at least one free refresh. It also changes that data, the slot's HP
// going to 305 by the save and then to 303 by the refresh.
void walkTeam(Road& road)
{
    // With every place of the lineup filled each of the six heads shows a general
    // and opens the equipment page (as the bottom bar's lineup button does); the
    // lineup page is the equipment page's lineup button away.
    road.push_back({"main hub, to the lineup", nullptr,
                    [] {
                        return hubShown() && lineupHeads() == 6 &&
                               itemBoundTo(runningScene(), menu_selector(ZR_SceneMain::onRoleClicked));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first lineup head";
                        return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onGer1Click));
                    },
                    false, nullptr});

    road.push_back({"equipment page", "equipment",
                    [] {
                        // The tap was on the first head, so the page must show the team member at
                        // index 0, not just some general. page is dereferenced last in the chain,
                        // after equipmentShown has proved that it exists; moving that test forward
                        // would risk a null pointer.
                        TeamDataStruct* first = ZR_TeamData::getInstance()->getTeamMemberByIndex(0);
                        ZR_LayerGerEquipment* page = onStage<ZR_LayerGerEquipment>();
                        return onStage<ZR_LayerGerCommand>() && equipmentShown(ZR_LayerGerEquipment::kKindLineup) &&
                               first && first->ger && page->getShowGer() == first->ger->getGerID();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the weapon slot";
                        return equipmentButton(menu_selector(ZR_LayerGerEquipment::onWeapon1Click));
                    },
                    false, nullptr});

    // These steps belong exactly here: the weapon slot tap before them opens the picker, and the
    // next step expects the equipment page again.
    walkEquipChange(road);

    road.push_back({"equipment page after the picker", nullptr,
                    [] { return equipmentShown(ZR_LayerGerEquipment::kKindLineup); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the change general button";
                        return equipmentButton(menu_selector(ZR_LayerGerEquipment::onChangeClick));
                    },
                    false, nullptr});

    road.push_back({"general picker for a lineup position", "lineup-picker",
                    [] {
                        ZR_NodeGerList* list = onStage<ZR_NodeGerList>();
                        // The picker takes the equipment page's place instead of lying over it, so
                        // the page must be gone. The next step asks for the reverse.
                        return list && list->isRunning() && !onStage<ZR_LayerGerEquipment>() && !waitBoxShown();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the picker's close button";
                        // The close button is a CCControl, not a menu item, so it is looked up
                        // with a control selector.
                        return controlBoundTo(onStage<ZR_NodeGerList>(), cccontrol_selector(ZR_NodeGerList::onListCloseClick));
                    },
                    false, nullptr});

    road.push_back({"equipment page after the general picker", nullptr,
                    [] { return !onStage<ZR_NodeGerList>() && equipmentShown(ZR_LayerGerEquipment::kKindLineup); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the lineup button";
                        return equipmentButton(menu_selector(ZR_LayerGerEquipment::onTeamClick));
                    },
                    false, nullptr});

    road.push_back({"lineup page", "lineup",
                    [] {
                        ZR_LayerGerTeam* page = onStage<ZR_LayerGerTeam>();
                        // Looking for the icon in the condition too keeps the step from being
                        // ready before there is a lieutenant to tap.
                        return page && page->isRunning() && !waitBoxShown() && lieutenantIcon();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first lieutenant's icon";
                        return lieutenantIcon();
                    },
                    false, nullptr});

    // The same page class serves both kinds, so the kind is what tells this screen from the
    // earlier equipment page.
    road.push_back({"equipment page of a lieutenant", "equipment-lieutenant",
                    [] { return !onStage<ZR_LayerGerTeam>() && equipmentShown(ZR_LayerGerEquipment::kKindLieutenant); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the lieutenant help button";
                        return equipmentButton(menu_selector(ZR_LayerGerEquipment::onAddHpClick));
                    },
                    false, nullptr});

    // For the help and the message box questions the last entry returns the window itself; the
    // other steps pass null.
    road.push_back({"lieutenant help", "lieutenant-help",
                    [] { return onStage<ZR_LayerGerAidHelp>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the help's close button";
                        return itemBoundTo(onStage<ZR_LayerGerAidHelp>(), menu_selector(ZR_LayerGerAidHelp::onCloseClicked));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerGerAidHelp>(); }});

    // The demo role's slot 1 still has five batch results waiting from before:
    // the refresh button offers them first.
    road.push_back({"lieutenant panel after the help", nullptr,
                    [] { return equipmentShown(ZR_LayerGerEquipment::kKindLieutenant); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the attribute refresh button";
                        return equipmentButton(menu_selector(ZR_LayerGerEquipment::onResetClick));
                    },
                    false, nullptr});

    road.push_back({"waiting batch results question", "lieutenant-batch-waiting",
                    [] { return messageBoxSaying(kWaitingBatch) && onStage<ZR_LayerGerEquipment>(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the choose attributes button";
                        return confirmOf(messageBoxSaying(kWaitingBatch));
                    },
                    false, [] { return (CCNode*)messageBoxSaying(kWaitingBatch); }});

    road.push_back({"lieutenant batch refresh with the waiting results", nullptr,
                    [] { return batchShown(5, 0) && firstResultHp() == 302; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the batch refresh button";
                        return itemBoundTo(onStage<ZR_LayerAidGerBatBox>(), menu_selector(ZR_LayerAidGerBatBox::onBatRefreshClick));
                    },
                    false, nullptr});

    road.push_back({"batch refresh question", nullptr,
                    [] { return messageBoxSaying(kDrawAgain) && onStage<ZR_LayerAidGerBatBox>(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the refresh again button";
                        // Cleared as the question is answered, so that a notice seen earlier can't
                        // count as the refusal of this request.
                        s_vipRefusalSeen = false;
                        return confirmOf(messageBoxSaying(kDrawAgain));
                    },
                    false, [] { return (CCNode*)messageBoxSaying(kDrawAgain); }});

    // A batch refresh asks for VIP 5 and the demo role is VIP 2: refused, it
    // costs nothing and the waiting results stay.
    road.push_back({"lieutenant batch refresh refused below VIP 5", "lieutenant-batch",
                    [] {
                        // The notice may be gone by the time the rest of the condition holds, so
                        // it is remembered before anything else is tested. The same five rows with
                        // 302 first then show that the refusal left the results alone.
                        if (liteNoticeSays(kVipFive)) s_vipRefusalSeen = true;
                        return s_vipRefusalSeen && batchShown(5, 0) && firstResultHp() == 302 && batchRow(2);
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the second result";
                        return batchRow(2);
                    },
                    false, nullptr});

    // Only the selected row stays: too like the five rows to picture.
    road.push_back({"lieutenant batch refresh, a result selected", nullptr,
                    [] { return batchShown(5, 2) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the save button";
                        return itemBoundTo(onStage<ZR_LayerAidGerBatBox>(), menu_selector(ZR_LayerAidGerBatBox::onSaveClick));
                    },
                    false, nullptr});

    road.push_back({"lieutenant batch refresh after the save", nullptr,
                    [] {
                        // The save must show in three places: no results waiting, the selection
                        // back at 0, and the slot's HP at 305. With no window shown, slot stays
                        // null and the condition is false.
                        ZR_LayerAidGerBatBox* box = batchShown(0, 0);
                        LieutenantData* slot = box ? ZR_TeamData::getInstance()->getLiMemberByIndex(box->getSlotIndex()) : nullptr;
                        return slot && slot->getHP() == 305;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(onStage<ZR_LayerAidGerBatBox>(), cccontrol_selector(ZR_LayerAidGerBatBox::onCloseClick));
                    },
                    false, nullptr});

    road.push_back({"lieutenant panel after the batch refresh", nullptr,
                    [] { return !onStage<ZR_LayerAidGerBatBox>() && equipmentShown(ZR_LayerGerEquipment::kKindLieutenant); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the attribute refresh button";
                        // The same button as before the batch window, but with the results saved
                        // none are waiting, so it now leads to the single refresh window instead
                        // of the question.
                        return equipmentButton(menu_selector(ZR_LayerGerEquipment::onResetClick));
                    },
                    false, nullptr});

    road.push_back({"lieutenant attribute refresh", "lieutenant-box",
                    [] { return refreshBoxShown() && ZR_TeamData::getInstance()->getFreeTimes() > 0; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the free refresh button";
                        return itemBoundTo(refreshBoxShown(), menu_selector(ZR_LayerAidGerBox::onFreeRefreshClick));
                    },
                    false, nullptr});

    // The slot's HP attribute is of five stars and not locked: the window asks first.
    road.push_back({"four-star attribute question", nullptr,
                    [] { return messageBoxSaying(kFourStars) && onStage<ZR_LayerAidGerBox>(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the refresh anyway button";
                        return confirmOf(messageBoxSaying(kFourStars));
                    },
                    false, [] { return (CCNode*)messageBoxSaying(kFourStars); }});
    // A free refresh: the window's count of free refreshes drops with the team data's.
    road.back().moves = "-count";
    // road.back() is the question step just added, so these two assignments must stay directly
    // after its push_back. The counter belongs to the step whose tap confirms the refresh, and it
    // pairs the number on the label with the one in the team data. The label is fetched anew at
    // each call, giving null once the window is gone.
    road.back().counter = labelCounter(
        [] {
            ZR_LayerAidGerBox* box = onStage<ZR_LayerAidGerBox>();
            return box ? dynamic_cast<CCLabelTTF*>(box->getFreeTimesLabel()) : nullptr;
        },
        [] { return (long long)ZR_TeamData::getInstance()->getFreeTimes(); });

    road.push_back({"lieutenant attribute refresh, the new attributes", nullptr,
                    [] {
                        ZR_LayerAidGerBox* box = refreshBoxShown();
                        LieutenantData* slot = box ? ZR_TeamData::getInstance()->getLiMemberByIndex(box->getSlotIndex()) : nullptr;
                        // The save left the slot at 305, so 303 shows that the refresh has
                        // replaced the attributes.
                        return slot && slot->getHP() == 303;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(onStage<ZR_LayerAidGerBox>(), cccontrol_selector(ZR_LayerAidGerBox::onBackClick));
                    },
                    false, nullptr});

    // The refresh window is tested for separately, since equipmentShown would accept the page
    // beneath it. The road leaves from here by the hub's main button.
    road.push_back({"lieutenant panel after the refresh window", nullptr,
                    [] { return !onStage<ZR_LayerAidGerBox>() && equipmentShown(ZR_LayerGerEquipment::kKindLieutenant); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
