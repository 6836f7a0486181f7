// The box-open chooser and the multi-box result window on their shipped layouts:
// the counter's steps and limits, what confirming sends, what it does when the
// stack went away meanwhile, its panel over the bag, and the merged reward grid.

#include "ItemBagsTestSupport.h"

#include "../Window/DialogTestSupport.h"
#include "../Window/PortraitTestSupport.h"

#include "GUI/CCScrollView/CCScrollView.h"

#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_LayerBoxOpenChoose.h"
#include "Game/Item/ZR_LayerListOther.h"
#include "Game/Item/ZR_LayerMultiBoxShow.h"
#include "Game/Window/ZR_NodeRewardUnit.h"

namespace test_box_open {

// A bag over a plain window gives the tests a row of boxes, and the chooser is created from that
// row or opened by its button. Counter steps are checked on the chooser itself, confirmed choices
// on the frames that reach a loopback server, and taps with a simulated finger. The result window
// is fed with reward arrays directly, without a reply. Choosers are sub layers of the list, so a
// null sub layer there means that the chooser has closed.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace bagtest;
using hubtest::deliver;
using hubtest::framesOf;
using zrtest::LoopbackGameServer;

namespace {

class BoxTest : public BagTest {
protected:
    // The other-items bag with a box stack of `boxes`, its first row and the row's chooser.
    ZR_LayerListOther* openBag(unsigned short boxes)
    {
        // Stack 202 holds four boxes, one too few for the chooser, and 203 adds a row of another
        // template.
        fillBag({{201, 24001, boxes, 0}, {202, 24902, 4, 0}, {203, 19001, 3, 0}});
        parent = plainWindow();
        ZR_LayerListOther* list = ZR_LayerListOther::create();
        parent->pushLayer(list, false);
        return list;
    }
    // Returns null when no row shows the uid. The row belongs to the table and is released by a
    // redraw, so fetch it again after one.
    ZR_NodeItemUnit* rowOf(ZR_LayerListOther* list, unsigned long long uid)
    {
        CCTableView* table = list->getTableView();
        for (unsigned int i = 0; i < list->numberOfCellsInTableView(table); ++i)
        {
            ZR_NodeItemUnit* row = rowContent<ZR_NodeItemUnit>(table, i);
            if (row && row->getItemUID() == uid) return row;
        }
        return nullptr;
    }
    std::string texts(ZR_LayerBoxOpenChoose* chooser)
    {
        std::vector<CCLabelTTF*> labels;
        findNodes<CCLabelTTF>(chooser, labels);
        std::string out;
        for (CCLabelTTF* l : labels)
        {
            std::string t = l->getString();
            // Keeps the labels that begin with the word for opening or consist of digits alone,
            // which leaves the title and the counter. The empty text needs its own test, since a
            // search for a non-digit finds none in it either.
            if (t.find("开启") == 0 || (!t.empty() && t.find_first_not_of("0123456789") == std::string::npos))
                out += t + "|";
        }
        return out;
    }
    ZR_LayerWindow* parent = nullptr;
};

TEST_F(BoxTest, CounterStepsStayWithinZeroAndTheCappedStack)
{
    ZR_LayerListOther* list = openBag(250);
    ZR_NodeItemUnit* row = rowOf(list, 201);
    ASSERT_NE(nullptr, row);
    struct Step
    {
        const char* button;
        int expected;
        bool notice;
    };
    struct Case
    {
        int stack;
        int start;
        std::vector<Step> steps;
    };
    // The start is the stack capped at 200, so 250 begins at 200. A notice comes only when a plus
    // button is pressed at the limit: from 3 of 7, +10 is cut to 7 silently and the next +10 gives
    // the notice. At zero the minus buttons do nothing and say nothing. Steps without a third
    // value expect no notice.
    const Case cases[] = {
        {250, 200, {{"+1", 200, true}, {"+10", 200, true}, {"-1", 199, false}, {"+10", 200, false}}},
        {7, 7, {{"-1", 6}, {"-1", 5}, {"-1", 4}, {"-1", 3}, {"+10", 7, false}, {"+10", 7, true}}},
        {30, 30, {{"-10", 20}, {"-10", 10}, {"-10", 0}, {"-1", 0}, {"+1", 1}, {"-1", 0}}},
        {11, 11, {{"-10", 1}, {"-10", 0}}},
    };
    for (const Case& c : cases)
    {
        // The row is that of the 250 stack in all cases; the limit comes from the number passed
        // beside it.
        ZR_LayerBoxOpenChoose* chooser = ZR_LayerBoxOpenChoose::create(row, c.stack);
        ASSERT_NE(nullptr, chooser);
        list->pushLayer(chooser, false);
        EXPECT_EQ(c.start, chooser->getCount());
        for (const Step& s : c.steps)
        {
            // Taken before the press, so that the check below demands exactly one new notice or
            // none.
            size_t notices = dialogs.lites.size();
            std::string b = s.button;
            if (b == "+1") chooser->onInc1(nullptr);
            if (b == "+10") chooser->onInc10(nullptr);
            if (b == "-1") chooser->onDec1(nullptr);
            if (b == "-10") chooser->onDec10(nullptr);
            EXPECT_EQ(s.expected, chooser->getCount()) << c.stack << " " << b;
            EXPECT_EQ(s.notice ? notices + 1 : notices, dialogs.lites.size()) << c.stack << " " << b;
            if (s.notice) EXPECT_EQ("没有更多可开启的道具或已达到开启上限", dialogs.lites.back());
        }
        PumpFrames(2);
        std::string n = std::to_string(chooser->getCount());
        // Title and counter must show the same final number, for example "开启200个" and "200" after
        // the first case.
        EXPECT_EQ("开启" + n + "个|" + n + "|", texts(chooser));
        chooser->onCancleOpen(nullptr);
        PumpFrames(2);
    }
}

TEST_F(BoxTest, ConfirmOpensTheChosenStackEvenWhenItsRowIsGone)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    ZR_LayerListOther* list = openBag(12);
    ZR_NodeItemUnit* row = rowOf(list, 201);
    ASSERT_NE(nullptr, row);

    // The row's open button, for a stack of 5 or more boxes, pushes the chooser onto the bag.
    row->onOpenClicked(nullptr);
    ZR_LayerBoxOpenChoose* chooser = dynamic_cast<ZR_LayerBoxOpenChoose*>(list->getSubLayer());
    ASSERT_NE(nullptr, chooser);
    EXPECT_EQ(12, chooser->getCount());
    // From 12 to 2, the count the frame must carry.
    chooser->onDec10(nullptr);

    // The bag redraws meanwhile: the row that opened the chooser is released.
    list->onResetWnd();
    // The added stack changes the rows, so this redraw is not merely a repeat of the one before.
    // From here on `row` must not be used.
    deliver(ItemManager::getInstance(), 10613, newItemsPayload({{204, 19001, 1, 0}}));
    list->onResetWnd();
    PumpFrames(2);
    chooser->onConfirmOpen(nullptr);
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 12011, 1));
    // The request names the box's template and the count, 5D C1 for 24001 and 00 02, not the uid
    // of the stack. The chooser can therefore send it without the row that opened it.
    EXPECT_EQ(zrtest::ToHex(LoopbackGameServer::Frame(12011, zrtest::HexBytes("5D C1 00 02"))),
              framesOf(server, 12011)[0]);
    ASSERT_FALSE(dialogs.waits.empty());
    EXPECT_FLOAT_EQ(99.0f, dialogs.waits.back().seconds);
    PumpFrames(2);
    EXPECT_EQ(nullptr, list->getSubLayer());
}

TEST_F(BoxTest, ConfirmSendsNothingAtZeroOrWhenTheStackWasDeleted)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    ZR_LayerListOther* list = openBag(6);
    ZR_NodeItemUnit* row = rowOf(list, 201);

    ZR_LayerBoxOpenChoose* chooser = ZR_LayerBoxOpenChoose::create(row, 6);
    list->pushLayer(chooser, false);
    // 6 less 10 stops at 0, and confirming at 0 closes the chooser without a request.
    chooser->onDec10(nullptr);
    chooser->onConfirmOpen(nullptr);
    PumpFrames(2);
    EXPECT_EQ(nullptr, list->getSubLayer());

    chooser = ZR_LayerBoxOpenChoose::create(row, 6);
    list->pushLayer(chooser, false);
    // The stack goes while the chooser is open, and the counter still says 6. Confirming has to
    // notice that the boxes are gone, send nothing and still close.
    deliver(ItemManager::getInstance(), 10619, deletePayload({201}));
    list->onResetWnd();
    PumpFrames(2);
    chooser->onConfirmOpen(nullptr);
    PumpFrames(3);
    EXPECT_EQ(nullptr, list->getSubLayer());

    // A stack of 4, or of fewer than 5 boxes, opens one box at once without the chooser.
    ZR_NodeItemUnit* small = rowOf(list, 202);
    ASSERT_NE(nullptr, small);
    small->onOpenClicked(nullptr);
    EXPECT_EQ(nullptr, list->getSubLayer());
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 12001, 1));
    // Checked only after the later 12001 has arrived. Frames keep their order on one connection,
    // so a 12011 sent by either confirm would be here by now.
    EXPECT_TRUE(framesOf(server, 12011).empty());
}

TEST_F(BoxTest, NothingBeneathShowsThroughTheChooser)
{
    ZR_LayerListOther* list = openBag(12);
    ZR_LayerBoxOpenChoose* chooser = ZR_LayerBoxOpenChoose::create(rowOf(list, 201), 12);
    ASSERT_NE(nullptr, chooser);
    list->pushLayer(chooser, false);
    PumpFrames(1);
    // The panel is the area measured: no pixel inside its box may let the bag beneath shine
    // through.
    CCScale9Sprite* panel = zrtest::panelOf(chooser);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(0, zrtest::seeThroughPixels(chooser, zrtest::worldBox(panel)));
}

TEST_F(BoxTest, ChooserTakesTheTapsMeantForTheScreenBeneathAndAnswersItsOwn)
{
    // A menu of the screen beneath, as the role header's, there before the chooser opens.
    window_test::MenuBeneath beneath;
    beneath.addTo(CCDirector::sharedDirector()->getRunningScene(), 30, 460);
    ZR_LayerListOther* list = openBag(12);
    PumpFrames(1);
    ZR_LayerBoxOpenChoose* chooser = ZR_LayerBoxOpenChoose::create(rowOf(list, 201), 12);
    ASSERT_NE(nullptr, chooser);
    list->pushLayer(chooser, false);
    PumpFrames(1);
    window_test::Finger finger;
    // The first point is where the menu beneath stands; the other two try places near the bottom
    // and in the corner.
    for (const CCPoint& at : {CCPoint(30, 460), CCPoint(160, 40), CCPoint(5, 5)}) finger.tap(at.x, at.y);
    EXPECT_EQ(0, beneath.taps) << "a tap went through the chooser";

    // Its own buttons answer: from the full stack the counter goes down, and
    // one of them closes it.
    std::vector<CCMenuItem*> items;
    findNodes<CCMenuItem>(chooser, items);
    bool counted = false;
    // One of the taps closes the chooser. The extra reference keeps it and its buttons valid for
    // the rest of the loop, which still looks at them.
    chooser->retain();
    for (CCMenuItem* item : items)
    {
        // Hidden and disabled items are passed over, and so is everything that follows the button
        // that closed the chooser.
        if (!zrtest::detail::shownUnder(item, chooser) || !item->isEnabled() || list->getSubLayer() != chooser) continue;
        const std::string before = texts(chooser);
        finger.tap(item);
        PumpFrames(1);
        // At the full stack of 12 the plus buttons change nothing, so a changed text comes from a
        // minus button or from a plus after it. The text counts only while the chooser is still
        // open.
        counted = counted || (list->getSubLayer() == chooser && texts(chooser) != before);
    }
    chooser->release();
    EXPECT_TRUE(counted) << "the counter's buttons do not answer";
    EXPECT_EQ(nullptr, list->getSubLayer()) << "no button closes the chooser";
}

// Searches the scrolled container alone, so reward icons elsewhere in the window would not be
// counted.
std::vector<ZR_NodeRewardUnit*> iconsOf(ZR_LayerMultiBoxShow* window)
{
    std::vector<ZR_NodeRewardUnit*> icons;
    findNodes<ZR_NodeRewardUnit>(window->getContainer(), icons);
    return icons;
}

// The values in the case tables are plain locals. The window is handed new objects made from them,
// which the array retains and can release.
CCArray* entriesOf(const std::vector<RewardTempleteValue>& list)
{
    CCArray* entries = new CCArray();
    entries->init();
    for (const RewardTempleteValue& e : list)
        entries->addObject(RewardTempleteValue::create(e.getType(), e.getValueID(), e.getNumber()));
    return entries;
}

RewardTempleteValue value(unsigned char type, unsigned short id, unsigned int number)
{
    RewardTempleteValue v;
    v.setType(type);
    v.setValueID(id);
    v.setNumber(number);
    return v;
}

// Merging goes by id alone: 100 of type 1 and 100 of type 2 become one entry of 4, which keeps the
// type of the first. The grid is sized before merging, so ten equal entries give one icon in a
// grid of three rows.
TEST_F(BoxTest, ResultMergesEqualIdsAndSizesTheGridFromTheEntriesPassed)
{
    struct Case
    {
        std::vector<RewardTempleteValue> entries;
        std::vector<std::pair<unsigned short, unsigned int>> merged;
        int rows;
    };
    std::vector<RewardTempleteValue> ten(10, value(1, 11001, 2));
    const Case cases[] = {
        {ten, {{11001, 20}}, 3},
        {{value(1, 21100, 5), value(1, 11001, 1), value(1, 12001, 1), value(1, 13001, 1)},
         {{21100, 5}, {11001, 1}, {12001, 1}, {13001, 1}},
         2},
        {{value(1, 100, 3), value(2, 100, 1), value(1, 21100, 9)}, {{100, 4}, {21100, 9}}, 1},
        {{}, {}, 1},
    };
    for (const Case& c : cases)
    {
        ZR_LayerMultiBoxShow* window = ZR_LayerMultiBoxShow::create(entriesOf(c.entries));
        ASSERT_NE(nullptr, window);
        CCArray* merged = window->getEntries();
        ASSERT_EQ(c.merged.size(), merged->count());
        for (unsigned int i = 0; i < merged->count(); ++i)
        {
            RewardTempleteValue* e = static_cast<RewardTempleteValue*>(merged->objectAtIndex(i));
            EXPECT_EQ(c.merged[i].first, e->getValueID());
            EXPECT_EQ(c.merged[i].second, e->getNumber());
        }
        if (!c.entries.empty()) EXPECT_EQ(c.entries[0].getType(), static_cast<RewardTempleteValue*>(merged->objectAtIndex(0))->getType());
        EXPECT_EQ(c.merged.size(), iconsOf(window).size());

        // Two rows of four fill the area; the content is (n / 4 + 1) rows tall and shows its top.
        CCScrollView* view = window->getScrollView();
        ASSERT_NE(nullptr, view);
        CCSize area = view->getViewSize();
        std::vector<ZR_NodeRewardUnit*> icons = iconsOf(window);
        float height = window->getContainer()->getContentSize().height;
        const float icon = 48.0f;  // the icon layout's cell
        // Two rows of 48 leave three equal gaps: above, between and below them.
        float gapY = (area.height - 2 * icon) / 3;
        // Checks the table of cases itself. Four entries give 4 / 4 + 1 = 2 rows although one
        // would hold them, and no entries still give one row.
        EXPECT_EQ(c.rows, (int)c.entries.size() / 4 + 1);
        // Two rows come out exactly as tall as the area. Three are taller by one icon and one gap,
        // so the offset that shows the top is negative; a single row is shorter and gets a
        // positive one, which also keeps it at the top.
        EXPECT_FLOAT_EQ(c.rows * (icon + gapY) + gapY, height);
        EXPECT_FLOAT_EQ(area.height - height, view->getContentOffset().y);
        if (!icons.empty())
            EXPECT_FLOAT_EQ(height - gapY - icon / 2, icons[0]->getPositionY());
        for (size_t k = 4; k < icons.size(); ++k)
            EXPECT_FLOAT_EQ(icons[k - 4]->getPositionY() - icon - gapY, icons[k]->getPositionY());
        // Clears the messages left by this window, so the next case starts without them.
        ZR_Message::removeALLMessage();
    }
}

TEST_F(BoxTest, ResultTakesTheTapsMeantForTheScreenBeneathAndAnswersItsOwn)
{
    // A menu of the screen beneath, as the role header's, there before the result opens.
    window_test::MenuBeneath beneath;
    beneath.addTo(CCDirector::sharedDirector()->getRunningScene(), 30, 460);
    parent = plainWindow();
    PumpFrames(1);
    // Six equal entries and a seventh merge into two icons, while the grid is sized for seven: 7 /
    // 4 + 1 = 2 rows.
    std::vector<RewardTempleteValue> rewards(6, value(1, 11001, 1));
    rewards.push_back(value(1, 21100, 500));
    ZR_LayerMultiBoxShow* window = ZR_LayerMultiBoxShow::create(entriesOf(rewards));
    ASSERT_NE(nullptr, window);
    parent->pushLayer(window, false);
    PumpFrames(1);
    window_test::Finger finger;
    for (const CCPoint& at : {CCPoint(30, 460), CCPoint(160, 40), CCPoint(5, 5)}) finger.tap(at.x, at.y);
    EXPECT_EQ(0, beneath.taps) << "a tap went through the result";

    // Its confirm button answers: the result closes.
    std::vector<CCMenuItem*> items;
    findNodes<CCMenuItem>(window, items);
    CCMenuItem* confirm = nullptr;
    for (CCMenuItem* item : items)
        if (zrtest::detail::shownUnder(item, window) && item->isEnabled()) confirm = item;
    ASSERT_NE(nullptr, confirm);
    finger.tap(confirm);
    PumpFrames(1);
    EXPECT_EQ(nullptr, parent->getSubLayer()) << "the confirm button does not close the result";
}

}  // namespace

}  // namespace test_box_open
