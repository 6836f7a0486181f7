// ZR_LayerCommonHelp: the shipped layout, the brace form of the markup, the
// close button, and layouts that cannot hold the text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CcbiWriter.h"
#include "DataFixtures.h"
#include "Game/Window/ZR_LayerCommonHelp.h"
#include "HelpTestSupport.h"
#include "RichBox.h"
#include "ShippedResources.h"
#include "WindowTestSupport.h"
#include "cocoa/CCAutoreleasePool.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "platform/CCFileUtils.h"

namespace test_common_help {

// Drives the help window through a text-supplying subclass, from the loaded layout to the labels
// in its rich text box and the button that closes it. Most tests create a window from a string and
// inspect its box, while the closing test pushes it over a counting window and follows which of
// the two is in the scene. The last test swaps the layout for one written on the spot and expects
// creation to fail. The search paths and the file lookup cache are shared by the process, so the
// fixture saves the paths and restores them after each test.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

using helptest::TextHelp;

// Searches depth first, testing a node before its children, so the first item in child order wins.
// CCARRAY_FOREACH skips a null array, which lets the search end at nodes without children. The
// result is borrowed, and null means no item was found.
CCMenuItem* findMenuItem(CCNode* node)
{
    if (CCMenuItem* item = dynamic_cast<CCMenuItem*>(node))
        return item;
    CCObject* child;
    CCARRAY_FOREACH(node->getChildren(), child)
        if (CCMenuItem* item = findMenuItem((CCNode*)child))
            return item;
    return nullptr;
}

// Returns one entry per child in child order. A child that is not a label becomes a null entry, so
// the size checks in the tests count every child and not just labels.
std::vector<CCLabelTTF*> boxLabels(RichBox* box)
{
    std::vector<CCLabelTTF*> out;
    CCObject* child;
    CCARRAY_FOREACH(box->getContentNode()->getChildren(), child)
        out.push_back(dynamic_cast<CCLabelTTF*>(child));
    return out;
}

class CommonHelpTest : public zrtest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        zrtest::DataFixtureDir();  // on the search paths before they are saved
        // Taken after the fixture folder is added but before the shipped resources are set up, so
        // restoring it undoes path changes made from here on.
        savedPaths = CCFileUtils::sharedFileUtils()->getSearchPaths();
        zrtest::UseShippedResources();
    }
    void TearDown() override
    {
        CCFileUtils::sharedFileUtils()->setSearchPaths(savedPaths);
        // Lookups cached under the test's paths would otherwise still be used after the paths are
        // restored.
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        WindowTest::TearDown();
        // Lets go of autoreleased objects from the test body, such as help windows that were never
        // added to a scene.
        CCPoolManager::sharedPoolManager()->pop();
    }
    // Only the fixture folder is searched, so its layout stands in for the shipped one.
    void useFixtureLayoutOnly(const std::string& bytes)
    {
        zrtest::WriteDataFile("ccbfiles/gui_common_help.ccbi", bytes);
        std::vector<std::string> paths(1, zrtest::DataFixtureDir());
        CCFileUtils::sharedFileUtils()->setSearchPaths(paths);
        // Without this, a cached lookup of the same file name could still lead to the shipped
        // layout.
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    std::vector<std::string> savedPaths;
};

}  // namespace

TEST_F(CommonHelpTest, ShippedLayoutFramesTheTextInItsDetailNode)
{
    // The stage must be in place before the window is created, since the sizes checked below come
    // from a layout loaded under it.
    zr_test::ScopedStage phone(zr_test::portraitStage());
    TextHelp* help = TextHelp::create("{prop ffff0000-18}红色{prop ffffffff-15}白色");
    ASSERT_TRUE(help);
    EXPECT_EQ(help->loads, 1);
    EXPECT_TRUE(help->passedEmpty);
    CCNode* detail = help->getNodeDetail();
    ASSERT_TRUE(detail);
    RichBox* box = help->getRichBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getParent(), detail);
    EXPECT_FLOAT_EQ(box->getPositionX(), 0);
    EXPECT_FLOAT_EQ(box->getPositionY(), 0);
    const sRbfContent* content = box->getRbContent();
    EXPECT_FLOAT_EQ(content->width, detail->getContentSize().width);
    EXPECT_FLOAT_EQ(content->height, detail->getContentSize().height);
    EXPECT_GT(content->width, 240);  // most of the 320-point width
    EXPECT_GT(content->height, 200);  // most of the height between the hub's header and menu
    EXPECT_EQ(content->scrollable, 1);
    EXPECT_EQ(box->getContentSize().height, detail->getContentSize().height);
    EXPECT_FLOAT_EQ(box->getMaxScroll(), 0) << "a short text does not scroll";

    // the brace form became span tags
    EXPECT_EQ(content->text, "<prop ffff0000-18>红色<prop ffffffff-15>白色");
    std::vector<CCLabelTTF*> labels = boxLabels(box);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(std::string(labels[0]->getString()), "红色");
    // Green tells the two spans apart: ffff0000 has none, while ffffffff has 255. The number after
    // the dash arrives as the font size.
    EXPECT_EQ(labels[0]->getColor().g, 0);
    EXPECT_FLOAT_EQ(labels[0]->getFontSize(), 18);
    EXPECT_EQ(std::string(labels[1]->getString()), "白色");
    EXPECT_EQ(labels[1]->getColor().g, 255);
}

// The replacement goes character by character with no pairing or nesting check, so "}{" becomes
// "><" and "{{prop}}" becomes "<<prop>>".
TEST_F(CommonHelpTest, EveryBraceBecomesAnAngleBracket)
{
    struct Case
    {
        const char* stored;
        const char* shown;
    } cases[] = {
        { "{prop ff00ff00}a{b}c", "<prop ff00ff00>a<b>c" },
        { "}{", "><" },
        { "{{prop}}", "<<prop>>" },
        { "no braces", "no braces" },
        { "", "" },
    };
    for (const Case& c : cases)
    {
        // bracesToMarkup edits its argument in place, so each row works on a copy.
        std::string text = c.stored;
        ZR_LayerCommonHelp::bracesToMarkup(text);
        EXPECT_EQ(text, c.shown) << c.stored;
    }

    // A brace outside a span tag shows as an angle bracket.
    TextHelp* help = TextHelp::create("{prop ff00ff00}a{b}c");
    ASSERT_TRUE(help);
    std::vector<CCLabelTTF*> labels = boxLabels(help->getRichBox());
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(std::string(labels[0]->getString()), "a<b>c");
}

TEST_F(CommonHelpTest, TallTextScrollsAndEmptyTextShowsNothing)
{
    std::string tall;
    for (int i = 0; i < 80; ++i)
        tall += "{prop ffffffff-20}第" + std::to_string(i) + "行/n";
    TextHelp* help = TextHelp::create(tall);
    ASSERT_TRUE(help);
    // Eighty spans at size 20 exceed the detail node's height, so the scroll range is above the 0
    // that a short text gives.
    EXPECT_GT(help->getRichBox()->getMaxScroll(), 0);

    // Empty text still opens a window with an empty box. Creation fails over the layout, as the
    // last test shows, and not over the text.
    TextHelp* empty = TextHelp::create("");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(boxLabels(empty->getRichBox()).empty());
    EXPECT_FLOAT_EQ(empty->getRichBox()->calculateRealHeight(), 0);
}

TEST_F(CommonHelpTest, CloseGivesThePlaceBackToTheWindowThatPushedIt)
{
    zrtest::CountingWindow* feature = zrtest::CountingWindow::create();
    scene->addChild(feature);
    // Lets the refresh that follows opening happen first, so that the count saved next is a
    // baseline for the one after closing.
    frames(1);
    int resets = feature->resets;
    TextHelp* help = TextHelp::create("{prop ffffffff-15}说明");
    ASSERT_TRUE(help);
    feature->pushLayer(help, true);
    EXPECT_EQ(help->getParent(), scene);
    EXPECT_EQ(feature->getParent(), nullptr);

    CCMenuItem* close = findMenuItem(help);
    ASSERT_TRUE(close) << "the layout's close button";
    // Runs the button's bound selector directly, so the test covers the layout's binding as well
    // as the closing itself, without any touch events.
    close->activate();
    EXPECT_EQ(feature->getParent(), scene);
    frames(1);
    EXPECT_GT(feature->resets, resets) << "the window below refreshes";
    // One child means that the help window has left the scene and only the feature window remains.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(CommonHelpTest, OnlyTheDetailMemberAndTheCloseSelectorBind)
{
    TextHelp* help = TextHelp::create("x");
    ASSERT_TRUE(help);
    CCNode* other = CCNode::create();
    // Both the name and the target must match: first the name is wrong, then the target is.
    // Neither attempt may replace the node bound from the layout.
    EXPECT_FALSE(help->onAssignCCBMemberVariable(help, "tutorial", other));
    EXPECT_FALSE(help->onAssignCCBMemberVariable(other, "m_pNodeDetail", other));
    EXPECT_NE(help->getNodeDetail(), other);
    EXPECT_TRUE(help->onResolveCCBCCMenuItemSelector(help, "onCloseClick") != nullptr);
    // The selector name has to match in full, so a shorter form of it is refused.
    EXPECT_TRUE(help->onResolveCCBCCMenuItemSelector(help, "onClose") == nullptr);
    EXPECT_TRUE(help->onResolveCCBCCMenuItemSelector(other, "onCloseClick") == nullptr);
    // The button is a menu item, so the resolver for controls must not answer even to the right
    // name.
    EXPECT_TRUE(help->onResolveCCBCCControlSelector(help, "onCloseClick") == nullptr);

    // rebinding keeps one reference to the new node and lets the old one go
    CCNode* replacement = CCNode::create();
    unsigned int before = replacement->retainCount();
    EXPECT_TRUE(help->onAssignCCBMemberVariable(help, "m_pNodeDetail", replacement));
    EXPECT_EQ(help->getNodeDetail(), replacement);
    // The window holds its own reference to the bound node, so the count rises by exactly one.
    EXPECT_EQ(replacement->retainCount(), before + 1);
}

TEST_F(CommonHelpTest, ALayoutWithoutTheDetailMemberOpensNoWindow)
{
    ccbi::Document doc("CCLayer");
    ccbi::Node& root = doc.root();
    root.size("contentSize", 960, 640);
    // The node is there but under another name, and the close button is bound as usual, so the
    // failure comes down to the unbound detail member.
    root.child("CCNode").member("m_pNodeOther", ccbi::kOwner).size("contentSize", 400, 300);
    root.child("CCMenu").child("CCMenuItemImage").block("block", "onCloseClick", ccbi::kOwner);
    useFixtureLayoutOnly(doc.byteString());

    zrtest::CountingWindow* feature = zrtest::CountingWindow::create();
    scene->addChild(feature);
    TextHelp* help = TextHelp::create("{prop ffffffff-15}说明");
    EXPECT_EQ(help, nullptr);
    // Pushing a null window must leave the scene as it was. With a real window, the same call
    // takes the feature window out of the scene.
    feature->pushLayer(help, true);
    EXPECT_EQ(feature->getParent(), scene) << "the feature screen stays";
    frames(1);

    // no layout at all
    zrtest::RemoveDataFile("ccbfiles/gui_common_help.ccbi");
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    EXPECT_EQ(TextHelp::create("x"), nullptr);
}

}  // namespace test_common_help
