// The walk through the general title screen: the hub's titles entry, the
// screen, its general picker, a general's next title and back to the hub.
#include "WalkSteps.h"

#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/General/ZR_NodeGerUnit.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Training/ZR_LayerGerLetters.h"

// Takes one general without a title from the title screen through the picker to a promotion,
// ending with the tap on the back button. Two lookup helpers return null while a wait box is up,
// and the step tests and tap functions are built on them. The choice made in the picker is not
// stored here; the later steps read it back from the title screen.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// Returning null for a waiting screen lets callers treat "not there" and "still waiting for a
// reply" alike.
ZR_LayerGerLetters* titleScreen()
{
    ZR_LayerGerLetters* screen = onStage<ZR_LayerGerLetters>();
    return screen && !waitBoxShown() ? screen : nullptr;
}

// The list class carries a layer type, so finding the class is not enough: a list of another type
// is turned away here.
ZR_NodeGerList* titlePicker()
{
    ZR_NodeGerList* list = onStage<ZR_NodeGerList>();
    return list && list->getLayerType() == ZR_NodeGerList::kLayerLetters && !waitBoxShown() ? list : nullptr;
}

// The picker's first row with a choose button whose general has no title yet.
CCNode* firstUntitledChoice(std::string& note)
{
    // The function has the form of a tap function and is also called from the picker's ready test,
    // so both use the same rule for choosing a row. It must therefore stay free of side effects
    // other than the note.
    std::vector<ZR_NodeGerUnit*> rows;
    findAll<ZR_NodeGerUnit>(titlePicker(), rows);
    for (ZR_NodeGerUnit* row : rows)
    {
        GerData* ger = ZR_GerManager::getInstance()->getGerDataByUID(row->getGerID());
        CCNode* button = itemBoundTo(row, menu_selector(ZR_NodeGerUnit::onChooseNoneClick));
        // Skips a row whose general has no record, which has no choose button, or whose title
        // level is not 0. With levels 2, 0, 0 and a button on each row, the second row is taken.
        if (!ger || !button || ger->getGerLetterLevel() != 0)
            continue;
        // The count covers the rows found, skipped ones included: in the example above the note
        // ends in "of 3 rows", not 2.
        note = "tapped the choose button of " + ZR_GerManager::getInstance()->getGerRealNameNoSpace(row->getGerID()) +
               ", a general without a title, of " + std::to_string(rows.size()) + " rows";
        return button;
    }
    // Without a fitting row the ready test fails, so the picker step is not ready. The note stays
    // untouched.
    return nullptr;
}

}  // namespace

void walkTrainingTitles(Road& road)
{
    road.push_back(backAtHub("main hub, to the general titles",
                             [] {
                                 return itemBoundTo(onStage<ZR_LayerMain>(),
                                                    menu_selector(ZR_LayerMain::onScrollGerLetterClicked));
                             },
                             "general titles entry"));

    road.push_back({"general title screen", "ger-titles", [] { return titleScreen() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the card place to choose a general";
                        return itemBoundTo(titleScreen(), menu_selector(ZR_LayerGerLetters::onChangeGer));
                    },
                    false, nullptr});

    road.push_back({"title general picker", "ger-titles-picker",
                    [] {
                        // The test needs just the pointer, so the text goes into a throwaway
                        // string; the tap call later writes the real note.
                        std::string note;
                        return titlePicker() && firstUntitledChoice(note);
                    },
                    firstUntitledChoice, false, nullptr});

    road.push_back({"general title screen with the chosen general", "ger-titles-general",
                    [] {
                        // An ID of 0 means no general is chosen yet. The shortage must also be
                        // kShortNone, so the promotion is not tried while the screen reports
                        // something lacking.
                        ZR_LayerGerLetters* screen = titleScreen();
                        return screen && screen->getGerID() != 0 && screen->getShortage() == ZR_LayerGerLetters::kShortNone;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the promote button";
                        return controlBoundTo(titleScreen(), cccontrol_selector(ZR_LayerGerLetters::onActionClicked));
                    },
                    false, nullptr});
    // The title's silver and reputation (its items go to the bag, which no header shows).
    road.back().moves = "-silver -reputation -item";

    road.push_back({"general title screen after the promotion", "ger-titles-promoted",
                    [] {
                        // The same screen stays on the stage through the promotion, so
                        // isRankUpShown is what tells this state from the one before the tap.
                        ZR_LayerGerLetters* screen = titleScreen();
                        return screen && screen->isRankUpShown();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return itemBoundTo(titleScreen(), menu_selector(ZR_LayerGerLetters::onCloseClicked));
                    },
                    true, nullptr});
}

}  // namespace walk
