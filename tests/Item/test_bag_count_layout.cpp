// The equipment bag's count and the decompose screen's rows on their shipped
// layouts on the three design sizes: the count, however large, stands clear of
// the decompose button beside it, and a row of the decompose list names its
// mark "分解".

#include "ItemBagsTestSupport.h"

#include "../Window/ScreenLayoutChecks.h"

#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Item/ZR_LayerListEquip.h"
#include "Game/Item/ZR_LayerListItemSale.h"

namespace test_bag_count_layout {

// Fills a bag over the wire format, opens a real list screen on the running scene, steps a frame
// and then measures or reads the nodes it finds there. The helpers look a node up by its shown
// text and skip table rows, so a failed lookup stops a test at an ASSERT before any box is
// compared. Both tests run once per design stage.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace bagtest;
using namespace zrtest;

namespace {

// Uids run up from 1000, so equipment(3) gives 1000, 1001 and 1002. Each piece is its own record
// with number 1, which makes the record count the figure the screen should show.
std::vector<Owned> equipment(int count)
{
    std::vector<Owned> out;
    for (int i = 0; i < count; ++i)
        out.push_back({(unsigned long long)(1000 + i), 11001, 1, 0});
    return out;
}

// The label outside the table rows that reads `text`, or null.
CCLabelTTF* ownLabel(CCNode* screen, const std::string& text)
{
    // ownNodes does not descend into a CCTableView, so a row carrying the same words cannot be
    // returned by mistake.
    std::vector<CCLabelTTF*> labels;
    ownNodes<CCLabelTTF>(screen, labels);
    for (CCLabelTTF* label : labels)
        if (text == label->getString())
            return label;
    return nullptr;
}

// The menu item outside the table rows whose title reads `title`, or null.
CCMenuItemImage* buttonTitled(CCNode* screen, const std::string& title)
{
    std::vector<CCMenuItemImage*> items;
    ownNodes<CCMenuItemImage>(screen, items);
    // The label search starts at the item itself, so only a title nested inside that item matches,
    // and the match is exact.
    for (CCMenuItemImage* item : items)
        if (ownLabel(item, title))
            return item;
    return nullptr;
}

class BagCountLayoutTest : public BagTest, public ::testing::WithParamInterface<StageCase> {
protected:
    // The base class has already set the portrait stage when this member puts the case's stage
    // over it. Members are destroyed before bases, so the two end in reverse order.
    BagCountLayoutTest() : sized(GetParam().stage) {}
    zr_test::ScopedStage sized;
};

}  // namespace

TEST_P(BagCountLayoutTest, TheCountStandsClearOfTheDecomposeButton)
{
    // One, three and four digits, so the label is measured at growing widths.
    for (int pieces : {5, 120, 1000})
    {
        SCOPED_TRACE(pieces);
        fillBag(equipment(pieces));
        ZR_LayerListEquip* list = ZR_LayerListEquip::create(0);
        ASSERT_NE(nullptr, list);
        CCDirector::sharedDirector()->getRunningScene()->addChild(list);
        zr_test::runFrame(0);

        CCLabelFX* count = countLabel(list);
        CCLabelTTF* caption = ownLabel(list, "数量");
        CCMenuItemImage* decompose = buttonTitled(list, "分解");
        ASSERT_NE(nullptr, count);
        ASSERT_NE(nullptr, caption);
        ASSERT_NE(nullptr, decompose);
        // The manager lives through all passes, so this also needs each 10602 reply to replace the
        // bag: the second pass expects 120, not 125.
        EXPECT_EQ(std::to_string(pieces), labelText(count));
        const CCRect button = worldBox(decompose);
        // Stricter than an overlap test: the count must end left of the button even at another
        // height. Touching edges pass.
        EXPECT_LE(worldBox(count).getMaxX(), button.getMinX())
            << "the count " << describeBox(worldBox(count)) << " runs under the button " << describeBox(button);
        EXPECT_FALSE(overlap(worldBox(caption), button))
            << "the caption " << describeBox(worldBox(caption)) << " under the button " << describeBox(button);
        EXPECT_FALSE(overlap(worldBox(caption), worldBox(count)))
            << "the caption " << describeBox(worldBox(caption)) << " and the count " << describeBox(worldBox(count));
        // The badge is optional; without a node tagged 901 this check is skipped.
        if (CCNode* badge = findTagged(list, 901))
            EXPECT_FALSE(overlap(worldBox(badge), worldBox(caption)))
                << "the badge " << describeBox(worldBox(badge)) << " over the caption";
        keepRender(list, "bag-count-renders-out", "itemlist1_" + std::to_string(pieces), GetParam().name);

        // Clears the scene for the next pass; list must not be used after this.
        list->removeFromParent();
        zr_test::runFrame(0);
    }
}

TEST_P(BagCountLayoutTest, ADecomposeRowNamesItsMarkDecompose)
{
    fillBag(equipment(3));
    ZR_LayerListItemSale* list = ZR_LayerListItemSale::create(8);
    ASSERT_NE(nullptr, list);
    CCDirector::sharedDirector()->getRunningScene()->addChild(list);
    zr_test::runFrame(0);
    CCTableView* table = findNode<CCTableView>(list);
    ASSERT_NE(nullptr, table);
    ASSERT_EQ(3u, table->getDataSource()->numberOfCellsInTableView(table));

    ZR_NodeItemUnit* row = rowContent<ZR_NodeItemUnit>(table, 0);
    ASSERT_NE(nullptr, row);
    std::vector<std::string> shown;
    for (CCNode* node : drawnPieces(row))
        if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node))
            shown.push_back(label->getString());
    std::string texts;
    for (const std::string& text : shown)
        texts += " \"" + text + "\"";
    EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), "分解")) << "the row shows" << texts;
    // A row showing both words would pass the check above, so the sale wording must also be
    // absent.
    EXPECT_EQ(shown.end(), std::find(shown.begin(), shown.end(), "出售")) << "the row shows" << texts;
    keepRender(list, "bag-count-renders-out", "itemsale", GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Stages, BagCountLayoutTest, ::testing::ValuesIn(kDesignStages), stageName);

}  // namespace test_bag_count_layout
