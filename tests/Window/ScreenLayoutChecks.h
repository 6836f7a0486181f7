#ifndef ZR_TESTS_SCREEN_LAYOUT_CHECKS_H
#define ZR_TESTS_SCREEN_LAYOUT_CHECKS_H

// Whole screens from the shipped layouts held against the game's three design
// sizes: what they draw stays on the screen; a full screen covers it (nothing
// beneath shows through), a pop-up has a backdrop over the whole screen and a
// panel nothing shows through, and content that the hub shows between its
// header and its bottom bar draws nothing under either. ZR_KEEP_RENDERS=1
// writes each screen's picture for a look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "PortraitTestSupport.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "sprite_nodes/CCSprite.h"

namespace zrtest {

struct StageCase
{
    const char* name;
    zr_test::Stage stage;
};

inline void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

// The design sizes the client runs on.
inline const StageCase kDesignStages[] = {
    {"phone_320x480", zr_test::portraitStage(480)},
    {"phone_320x568", zr_test::portraitStage(568)},
    {"tablet_384x512", zr_test::tabletStage()},
};

inline std::string stageName(const ::testing::TestParamInfo<StageCase>& info) { return info.param.name; }

enum ScreenKind
{
    kFullScreen,  // a scene of its own: covers the whole screen
    kPopUp,       // over another screen: a backdrop over the whole screen and an opaque panel
    kHubContent,  // inside the hub, between its header and its bottom bar
};

inline cocos2d::CCRect screenRect()
{
    const cocos2d::CCSize win = cocos2d::CCDirector::sharedDirector()->getWinSize();
    return cocos2d::CCRect(0, 0, win.width, win.height);
}

namespace layout_detail {

inline bool visibleUpTo(cocos2d::CCNode* node, cocos2d::CCNode* root)
{
    for (; node && node != root; node = node->getParent())
        if (!node->isVisible())
            return false;
    return node == root && (!root || root->isVisible());
}

inline bool clippedByScrollView(cocos2d::CCNode* node, cocos2d::CCNode* root)
{
    for (node = node->getParent(); node && node != root; node = node->getParent())
        if (dynamic_cast<cocos2d::extension::CCScrollView*>(node))
            return true;
    return false;
}

inline bool draws(cocos2d::CCNode* node)
{
    using namespace cocos2d;
    using namespace cocos2d::extension;
    if (dynamic_cast<CCScrollView*>(node))
        return true;
    if (node->getContentSize().width <= 0 || node->getContentSize().height <= 0)
        return false;
    if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node))
        return std::string(label->getString()).find_first_not_of(' ') != std::string::npos;
    if (CCSprite* sprite = dynamic_cast<CCSprite*>(node))
        return sprite->getOpacity() > 0;
    if (CCLayerColor* layer = dynamic_cast<CCLayerColor*>(node))
        return layer->getOpacity() > 0;
    return dynamic_cast<CCScale9Sprite*>(node) || dynamic_cast<CCControlButton*>(node) ||
           dynamic_cast<CCEditBox*>(node);
}

inline void collect(cocos2d::CCNode* node, cocos2d::CCNode* root, std::vector<cocos2d::CCNode*>& out)
{
    if (!node || !node->isVisible())
        return;
    if (draws(node) && !clippedByScrollView(node, root))
        out.push_back(node);
    if (dynamic_cast<cocos2d::extension::CCScrollView*>(node) || dynamic_cast<cocos2d::extension::CCEditBox*>(node))
        return;  // what a scroll view holds shows only inside its view; a box draws its own pieces
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collect(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), root, out);
}

}  // namespace layout_detail

// The nodes under `root` that draw something (sprites, panels, colour layers,
// buttons, labels with text, scroll views by their view), shown with all their
// parents; what a scroll view holds counts by the scroll view.
inline std::vector<cocos2d::CCNode*> drawnPieces(cocos2d::CCNode* root)
{
    std::vector<cocos2d::CCNode*> out;
    layout_detail::collect(root, root, out);
    return out;
}

// Where a piece draws, in world points: a scroll view by its view.
inline cocos2d::CCRect drawnBox(cocos2d::CCNode* node)
{
    if (cocos2d::extension::CCScrollView* view = dynamic_cast<cocos2d::extension::CCScrollView*>(node))
    {
        const cocos2d::CCPoint origin = view->convertToWorldSpace(cocos2d::CCPoint(0, 0));
        return cocos2d::CCRect(origin.x, origin.y, view->getViewSize().width * view->getScaleX(),
                               view->getViewSize().height * view->getScaleY());
    }
    return worldBox(node);
}

inline std::string describePiece(cocos2d::CCNode* node)
{
    std::string text = typeid(*node).name();
    if (cocos2d::CCLabelTTF* label = dynamic_cast<cocos2d::CCLabelTTF*>(node))
        text += std::string(" \"") + label->getString() + "\"";
    return text + " at " + describeBox(drawnBox(node));
}

// A piece that covers the whole screen (a backdrop, a touch shade).
inline bool coversScreen(cocos2d::CCNode* node) { return within(screenRect(), drawnBox(node)); }

// Every piece lies on the screen; a piece over the whole screen is a backdrop.
inline void expectOnScreen(cocos2d::CCNode* root)
{
    for (cocos2d::CCNode* node : drawnPieces(root))
        if (!coversScreen(node))
            EXPECT_TRUE(within(drawnBox(node), screenRect())) << "off the screen: " << describePiece(node);
}

// Nothing beneath the screen shows through it anywhere.
inline void expectCoversScreen(cocos2d::CCNode* root)
{
    EXPECT_EQ(0, seeThroughPixels(root, screenRect(), 1)) << "the screen beneath shows through";
}

// A backdrop over the whole screen and a panel that nothing beneath shows through.
inline void expectPopUp(cocos2d::CCNode* root)
{
    bool backdrop = false;
    for (cocos2d::CCNode* node : drawnPieces(root))
        backdrop = backdrop || (dynamic_cast<cocos2d::CCLayerColor*>(node) && coversScreen(node));
    EXPECT_TRUE(backdrop) << "a backdrop over the whole screen";
    cocos2d::extension::CCScale9Sprite* panel = panelOf(root);
    ASSERT_NE(nullptr, panel) << "a panel";
    const cocos2d::CCRect box = worldBox(panel);
    EXPECT_TRUE(within(box, screenRect())) << "the panel " << describeBox(box);
    EXPECT_EQ(0, seeThroughPixels(root, box)) << "the screen beneath shows through the panel " << describeBox(box);
}

// Content of the hub: every piece lies between the top of the bottom bar and
// the bottom of the header.
inline void expectBetween(cocos2d::CCNode* root, float bottom, float top)
{
    const cocos2d::CCRect screen = screenRect();
    const cocos2d::CCRect band(screen.origin.x, bottom, screen.size.width, top - bottom);
    for (cocos2d::CCNode* node : drawnPieces(root))
        EXPECT_TRUE(within(drawnBox(node), band))
            << "outside the band " << describeBox(band) << " between the bar and the header: " << describePiece(node);
}

// The checks of a screen of its kind; `bottom` and `top` bound hub content.
inline void expectScreenFits(cocos2d::CCNode* root, ScreenKind kind, float bottom = 0, float top = 0)
{
    ASSERT_NE(nullptr, root);
    EXPECT_FALSE(drawnPieces(root).empty()) << "draws nothing";
    expectOnScreen(root);
    if (kind == kFullScreen)
        expectCoversScreen(root);
    else if (kind == kPopUp)
        expectPopUp(root);
    else
        expectBetween(root, bottom, top);
}

// With ZR_KEEP_RENDERS=1, the node's picture as <folder>/<name>_<stage>.png beside the test program.
inline void keepRender(cocos2d::CCNode* node, const std::string& folder, const std::string& name,
                       const std::string& stage)
{
    const char* keep = getenv("ZR_KEEP_RENDERS");
    if (keep && *keep == '1' && node)
        zr_image_compare::savePng(renderPicture(node),
                                  zr_image_compare::outputFolder(folder) + "/" + name + "_" + stage + ".png");
}

// Whether two world rectangles share more than `slack` points each way.
inline bool overlap(const cocos2d::CCRect& a, const cocos2d::CCRect& b, float slack = 0.5f)
{
    return a.getMinX() + slack < b.getMaxX() && b.getMinX() + slack < a.getMaxX() && a.getMinY() + slack < b.getMaxY() &&
           b.getMinY() + slack < a.getMaxY();
}

}  // namespace zrtest

#endif
