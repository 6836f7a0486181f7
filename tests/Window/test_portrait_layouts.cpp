// The shipped dialogs and pop-ups on the game's portrait stages (320x480 and
// 320x568 phones, the 384x512 tablet, all at content scale 2): each stays on
// the screen, its backdrop covers the whole screen, nothing beneath shows
// through its panel, its buttons stand on its panel and its texts are of a
// readable size. ZR_KEEP_RENDERS=1 writes their
// pictures to portrait-renders-out/ beside the test program for a look.

#include "Game/Item/RewardTempleteValue.h"
#include "Game/Startup/ZR_LayerGerBuyConfirm.h"
#include "Game/Startup/ZR_LayerWeiboShare.h"
#include "Game/Window/ZR_LayerCommonHelp.h"
#include "HelpTestSupport.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_LayerRewardTen.h"
#include "Game/Window/ZR_LayerWarningHeader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"
#include "Game/Window/ZR_MessageList.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "PortraitTestSupport.h"
#include "RewardTestSupport.h"
#include "HexBytes.h"
#include "SocketClient.h"
#include "SocketResponse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace test_portrait_layouts {

using namespace zrtest;
namespace ic = zr_image_compare;
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The /n here is a slash and a letter, not the C++ escape, and reaches the help window as two
// characters.
const char* const kHelpText = "{prop ffffe6a0-16}玩法说明/n{prop ffffffff-14}每日可挑战十次，挑战胜利可获得铜钱和经验。"
                               "/n{prop ffffffff-14}排名越高，每日结算的奖励越丰厚。";

// The name becomes part of the test's name and of the picture's file name, so it may hold only
// letters, digits and underscores, as gtest demands of parameter names.
struct StageCase
{
    const char* name;
    zr_test::Stage stage;
};

// gtest finds this through the argument's namespace and prints the case's name in place of its raw
// bytes, so it must stay in the same namespace as StageCase.
void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

const StageCase kStages[] = {
    {"phone_320x480", zr_test::portraitStage(480)},
    {"phone_320x568", zr_test::portraitStage(568)},
    {"tablet_384x512", zr_test::tabletStage()},
};

// A screen on the running scene.
struct Shown
{
    // Stays null when the window could not be made or found; the test asserts on it before any
    // other use.
    CCNode* screen = nullptr;
    bool fullScreen = true;  // a dialog with a backdrop over the whole screen
};

// One window to look at: show puts it on the given scene and returns its root node, and frames
// says how long to wait before measuring. The default of 33 frames is 0.55 s.
struct LayoutCase
{
    const char* name;
    std::function<Shown(CCScene*)> show;
    int frames = 33;  // of 1/60 s before the look: pop-in actions done, timelines under way
};

// Passes a null node through without adding it, so a failed create() ends in the test's assertion
// under the layout's name and not in a crash inside addChild.
Shown onScene(CCScene* scene, CCNode* node, bool fullScreen = true)
{
    Shown shown;
    if (node)
        scene->addChild(node, 4);
    shown.screen = node;
    shown.fullScreen = fullScreen;
    return shown;
}

// Two kinds of entry stand here. Boxes shown through ZR_Message put themselves on the scene and
// are looked up afterwards by tag or type; the other windows are mostly created by the entry and
// added through onScene. The functions run once per stage, so they must not keep nodes between
// calls.
const LayoutCase kLayouts[] = {
    {"gui_warning_messagebox_two",
     [](CCScene* scene) {
         ZR_Message::sharedZR_Message()->showMessage("提示", "体力不足，是否花费50元宝购买120点体力？", "购买", "取消",
                                                     nullptr, nullptr, nullptr);
         return Shown{scene->getChildByTag(kZRMessageBoxTag), true};
     }},
    {"gui_warning_messagebox_one",
     [](CCScene* scene) {
         ZR_Message::sharedZR_Message()->showMessage("提示", "网络连接已断开，请重新登录。", "确定");
         return Shown{scene->getChildByTag(kZRMessageBoxTag), true};
     }},
    {"gui_warning_wait",
     [](CCScene* scene) {
         // Marked as not full screen, which turns off the backdrop and see-through checks but
         // keeps those for bounds, buttons and text sizes.
         ZR_Message::sharedZR_Message()->showMessage("", 30.0f);
         return Shown{scene->getChildByTag(kZRMessageBoxTag), false};
     }},
    {"gui_warning_messagelite",
     [](CCScene* scene) {
         ZR_Message::sharedZR_Message()->showMessage("背包已满，请先整理背包");
         return Shown{scene->getChildByTag(kZRMessageLiteTag), false};
     }},
    {"gui_warning_editbox",
     [](CCScene* scene) {
         ZR_Message::sharedZR_Message()->showEditBox("兑换码", "请输入兑换码", "领取", nullptr);
         CCNode* box = nullptr;
         // No tag is used for this box, so the whole scene is searched by type. If there were
         // several, the last one found would be taken.
         for (CCNode* n : all<CCNode>(scene))
             if (dynamic_cast<ZR_MessageBox5*>(n))
                 box = n;
         return Shown{box, true};
     }},
    {"gui_warning_share",
     [](CCScene* scene) {
         ZR_LayerWeiboShare* share = ZR_LayerWeiboShare::create();
         if (share)
             share->setString("我在三国群英传中招募到了五星武将赵云飞，快来和我一起征战天下吧！", "1");
         return onScene(scene, share);
     }},
    {"gui_common_help", [](CCScene* scene) { return onScene(scene, helptest::TextHelp::create(kHelpText)); }},
    {"gui_chooseger_unit01", [](CCScene* scene) { return onScene(scene, ZR_LayerGerBuyConfirm::create(1, nullptr)); }},
    {"gui_chooseger_unit02", [](CCScene* scene) { return onScene(scene, ZR_LayerGerBuyConfirm::create(2, nullptr)); }},
    {"gui_chooseger_unit03", [](CCScene* scene) { return onScene(scene, ZR_LayerGerBuyConfirm::create(3, nullptr)); }},
    {"gui_chooseger_unit04", [](CCScene* scene) { return onScene(scene, ZR_LayerGerBuyConfirm::create(4, nullptr)); }},
    {"gui_warning_header",
     [](CCScene* scene) {
         ZR_LayerWarningHeader* header = ZR_LayerWarningHeader::create();
         if (header)
         {
             // a notice (10301) as the server sends it
             const std::string text = "恭喜玩家赵云飞在竞技场中获得第一名！";
             // The text's length goes ahead of it as two bytes, high byte first. The 18 characters
             // take 3 bytes each in UTF-8, 54 in all, which gives "00 36". This form holds lengths
             // up to 65535, and its 5 characters and the terminator fit the buffer.
             char size[8];
             snprintf(size, sizeof(size), "%02X %02X", (unsigned)(text.size() >> 8), (unsigned)(text.size() & 0xFF));
             SocketResponse* response = new SocketResponse(nullptr);
             // The bytes 28 3D are the message number: 0x283D is 10301. Length and text follow it
             // directly.
             FillReplyBuffer(*response->getResponseData(),
                             std::string("00 00 00 28 3D ") + size + " " + ToHex(text.data(), text.size()));
             header->onServerMsgRecv(nullptr, response);
             // The test owns the reference from new and gives it up only after the header has
             // handled the message.
             response->release();
         }
         return onScene(scene, header, false);
     },
     240},
    {"gui_reward_one", [](CCScene* scene) { return onScene(scene, ZR_LayerRewardOne::create(1, kItemGold, 5000)); }},
    {"gui_reward_one_s", [](CCScene* scene) { return onScene(scene, ZR_LayerRewardOne::createGer(2, 10001, 1)); }},
    {"gui_reward_more", [](CCScene* scene) { return onScene(scene, ZR_LayerRewardMore::create(rewardList(4))); }},
    {"gui_reward_huronmore",
     [](CCScene* scene) { return onScene(scene, ZR_LayerRewardMore::create(rewardList(8))); }},
    {"gui_reward_ten", [](CCScene* scene) { return onScene(scene, ZR_LayerRewardTen::create(rewardList(10))); }},
    {"obj_messagelist_unit",
     [](CCScene* scene) {
         CCArray* entries = CCArray::create();
         const char* details[] = {"铜钱*20000", "元宝*50", "体力*120"};
         for (const char* d : details)
         {
             ZR_MessageTitleWithDetail* entry = ZR_MessageTitleWithDetail::create();
             entry->setTitle("获得");
             entry->setDetail(d);
             entries->addObject(entry);
         }
         // The list puts itself on the scene handed over as its host, so it is found by type
         // afterwards, as the edit box is.
         ZR_MessageList::showMessageDetail(entries, 0.2f, scene);
         CCNode* list = nullptr;
         for (CCNode* n : all<CCNode>(scene))
             if (dynamic_cast<ZR_MessageListWnd*>(n))
                 list = n;
         return Shown{list, false};
     }},
};

// The walk starts at the parent, so a scroll view does not count as inside itself, and it stops
// before root, so a scroll view that is the root or lies above it does not count either.
bool insideScrollView(CCNode* node, CCNode* root)
{
    for (node = node->getParent(); node && node != root; node = node->getParent())
        if (dynamic_cast<CCScrollView*>(node))
            return true;
    return false;
}

// Nodes that draw (sprites, labels, panels, colour layers, buttons), shown with all their
// parents; what a scroll view clips counts by the scroll view's rectangle.
std::vector<CCNode*> drawnNodes(CCNode* root)
{
    std::vector<CCNode*> out;
    for (CCNode* node : all<CCNode>(root))
    {
        if (!shown(node, root) || insideScrollView(node, root))
            continue;
        // Taken before the size check and listed as a whole: getContentSize() of a scroll view
        // gives the size of its container, which may be empty or far larger than what is seen.
        if (CCScrollView* view = dynamic_cast<CCScrollView*>(node))
        {
            out.push_back(view);
            continue;
        }
        if (node->getContentSize().width <= 0 || node->getContentSize().height <= 0)
            continue;
        // A label is also a sprite and would be listed below, so one that is empty or holds only
        // spaces has to be dropped here, as it has a box but shows nothing.
        if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node))
        {
            if (std::string(label->getString()).find_first_not_of(' ') == std::string::npos)
                continue;
        }
        // Plain nodes, layers and menus fall through: they often span the whole screen but draw
        // nothing themselves, and their drawing children are visited on their own.
        if (dynamic_cast<CCSprite*>(node) || dynamic_cast<CCScale9Sprite*>(node) ||
            dynamic_cast<CCLayerColor*>(node) || dynamic_cast<CCControlButton*>(node))
            out.push_back(node);
    }
    return out;
}

class PortraitLayoutTest : public RewardTest, public ::testing::WithParamInterface<StageCase>
{
protected:
    // Set in the constructor because gtest runs it before SetUp, so the parameter's stage is in
    // place when RewardTest::SetUp runs.
    PortraitLayoutTest() { stage = GetParam().stage; }
    void SetUp() override
    {
        RewardTest::SetUp();
        ZR_Message::setSink(nullptr);  // the real boxes
    }
    void TearDown() override
    {
        // The boxes go before the base class cleans up and the socket client goes after it, so
        // whatever the base TearDown still does finds the client in place.
        ZR_Message::removeALLMessage();
        RewardTest::TearDown();
        SocketClient::destroyInstance();
    }
};

TEST_P(PortraitLayoutTest, EveryDialogFitsTheScreen)
{
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // Confirms that the stage took effect, 320 or 384 wide, since all the measures below are taken
    // against this window size.
    ASSERT_FLOAT_EQ(GetParam().stage.designWidth, win.width);
    const CCRect screen(0, 0, win.width, win.height);
    const char* keep = getenv("ZR_KEEP_RENDERS");
    for (const LayoutCase& c : kLayouts)
    {
        SCOPED_TRACE(c.name);
        Shown on = c.show(scene);
        // A failure here ends the test for this stage, so the layouts after it are not looked at;
        // the EXPECT checks further down let the loop go on.
        ASSERT_NE(nullptr, on.screen);
        frames(c.frames);

        std::vector<CCNode*> nodes = drawnNodes(on.screen);
        EXPECT_FALSE(nodes.empty());
        for (CCNode* node : nodes)
        {
            CCRect box = worldBox(node);
            if (CCScrollView* view = dynamic_cast<CCScrollView*>(node))
            {
                // The visible part of a scroll view is its view size from its own origin, so the
                // box from worldBox is replaced by that rectangle.
                const CCSize& v = view->getViewSize();
                box = CCRect(view->convertToWorldSpace(CCPoint(0, 0)).x, view->convertToWorldSpace(CCPoint(0, 0)).y,
                             v.width, v.height);
            }
            if (CCLayerColor* dim = dynamic_cast<CCLayerColor*>(node))
            {
                // The arguments are the other way round than for other nodes: the screen must lie
                // within the layer. Only see-through layers of full-screen dialogs are held to
                // this; the other colour layers are passed over, as a layer may rightly reach past
                // the edges.
                if (on.fullScreen && dim->getOpacity() < 255)
                    EXPECT_TRUE(within(screen, box)) << "the backdrop covers the screen: " << describeBox(box);
                continue;
            }
            EXPECT_TRUE(within(box, screen)) << typeid(*node).name() << " off the screen: " << describeBox(box);
        }

        if (on.fullScreen)
        {
            // The loop above checks layers that exist but would pass a dialog that has none. Here
            // at least one colour layer, of any opacity, has to cover the screen.
            bool covered = false;
            for (CCNode* node : nodes)
                covered = covered || (dynamic_cast<CCLayerColor*>(node) && within(screen, worldBox(node)));
            EXPECT_TRUE(covered) << "a backdrop over the whole screen";
        }

        // Windows for which panelOf finds no panel skip this whole block, buttons included.
        if (CCScale9Sprite* panel = panelOf(on.screen))
        {
            CCRect panelBox = worldBox(panel);
            EXPECT_LE(panelBox.size.width, win.width);
            if (on.fullScreen)
                EXPECT_EQ(0, seeThroughPixels(on.screen, panelBox)) << "the screen beneath shows through the panel";
            for (CCControlButton* button : all<CCControlButton>(on.screen))
            {
                if (!shown(button, on.screen))
                    continue;
                CCRect box = worldBox(button);
                // Being on the screen is not enough for a button: one that hangs over the panel's
                // edge passes the check above and fails here.
                EXPECT_TRUE(within(box, panelBox)) << "button " << describeBox(box) << " on the panel "
                                                   << describeBox(panelBox);
                EXPECT_GE(box.size.height, 28.0f) << "a button a finger can hit";
            }
            for (CCMenuItemImage* item : all<CCMenuItemImage>(on.screen))
                if (shown(item, on.screen))
                    EXPECT_TRUE(within(worldBox(item), panelBox)) << "menu item " << describeBox(worldBox(item));
        }

        // Goes through all labels and not through nodes, so that text inside scroll views is
        // measured too, although drawnNodes leaves it out. Both limits are inclusive.
        for (CCLabelTTF* label : all<CCLabelTTF>(on.screen))
        {
            if (!shown(label, on.screen) || std::string(label->getString()).empty())
                continue;
            EXPECT_GE(label->getFontSize(), 9.0f) << label->getString();
            EXPECT_LE(label->getFontSize(), 22.0f) << label->getString();
        }

        if (keep && *keep == '1')
        {
            std::string folder = ic::outputFolder("portrait-renders-out");
            // Layout and stage together keep the names apart, as in
            // gui_common_help_phone_320x480.png.
            ic::savePng(renderPicture(on.screen), folder + "/" + c.name + "_" + GetParam().name + ".png");
        }
        // All layouts share one scene. Without this a box left over could be found by the next
        // entry's look-up by tag, and its nodes would be measured as that entry's. The extra frame
        // lets the removal finish before the next window is shown.
        ZR_Message::removeALLMessage();
        scene->removeAllChildrenWithCleanup(true);
        frames(1);
    }
}

// The stage's name replaces gtest's running number, giving
// Stages/PortraitLayoutTest.EveryDialogFitsTheScreen/phone_320x480, so one stage can be picked
// with a filter. The names must differ from each other.
INSTANTIATE_TEST_SUITE_P(Stages, PortraitLayoutTest, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace test_portrait_layouts
