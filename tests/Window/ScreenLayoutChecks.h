#ifndef ZR_TESTS_SCREEN_LAYOUT_CHECKS_H
#define ZR_TESTS_SCREEN_LAYOUT_CHECKS_H

// Whole screens from the shipped layouts held against the game's three design
// sizes: what they draw stays on the screen; a full screen covers it (nothing
// beneath shows through), a pop-up has a backdrop over the whole screen and a
// panel nothing shows through, and content that the hub shows between its
// header and its bottom bar draws nothing under either and hides the hub
// beneath it. On every screen no text is drawn over another text, and a text
// stays inside the button, field, panel or card it belongs to (the frame it is
// a child of) and never straddles the edge of a button, field or card, and no
// art drawn after a text hides it. Every panel, list and body layer of a screen
// hides what lies beneath it (a dim layer lets through only its own share).
// ZR_KEEP_RENDERS=1 writes each screen's picture for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "CCDirector.h"
#include "PortraitTestSupport.h"
#include "RichBox.h"
#include "label_nodes/CCLabelTTF.h"
#include "label_nodes/CCTextMeasure.h"
#include "menu_nodes/CCMenuItem.h"
#include "renderer/CCRendererUtils.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Startup/ZR_LayerMap.h"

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

// Whether two world rectangles share more than `slack` points each way.
inline bool overlap(const cocos2d::CCRect& a, const cocos2d::CCRect& b, float slack = 0.5f)
{
    return a.getMinX() + slack < b.getMaxX() && b.getMinX() + slack < a.getMaxX() && a.getMinY() + slack < b.getMaxY() &&
           b.getMinY() + slack < a.getMaxY();
}

// Content of the hub hides the hub's map wherever it lies between the bar and
// the header: `drawn` (the content, or the scene around it) drawn with the map
// `beneath` left out (null: the content alone) lets nothing through there.
inline void expectCoversBand(cocos2d::CCNode* drawn, float bottom, float top, cocos2d::CCNode* beneath = nullptr)
{
    const cocos2d::CCRect screen = screenRect();
    const cocos2d::CCRect band(screen.origin.x, bottom, screen.size.width, top - bottom);
    const bool shown = beneath && beneath->isVisible();
    if (shown)
        beneath->setVisible(false);
    EXPECT_EQ(0, seeThroughPixels(drawn, band, 1))
        << "the hub's map shows through the band " << describeBox(band) << " between the bar and the header";
    if (shown)
        beneath->setVisible(true);
}

// What the look checks let through, from tests/Window/looks-let-through.txt:
// one entry a line, "kind|key|reason". Kind "deliberate": a text (by a piece
// of it, or whole after "=") that the screen draws over another text or past
// a frame on purpose.
// Kind "deliberate-cover": a hub screen case (by its name) that stands on the
// hub's map on purpose. Kind "open": a text whose fault is not mended yet;
// kind "open-cover": a screen case whose backing still lets the map through.
// Nothing else is let through; an open entry goes when its fault is mended.
struct LetThrough
{
    std::string kind;
    std::string key;
};

inline const std::vector<LetThrough>& letThrough()
{
    static const std::vector<LetThrough> entries = [] {
        std::vector<LetThrough> out;
        std::ifstream in(std::string(ZR_SOURCE_DIR) + "/tests/Window/looks-let-through.txt");
        std::string line;
        while (std::getline(in, line))
        {
            if (line.empty() || line[0] == '#')
                continue;
            const size_t a = line.find('|');
            const size_t b = a == std::string::npos ? a : line.find('|', a + 1);
            if (b != std::string::npos && b > a + 1)
                out.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1)});
        }
        return out;
    }();
    return entries;
}

inline bool deliberateLook(cocos2d::CCLabelTTF* label)
{
    const std::string text = label->getString();
    for (const LetThrough& entry : letThrough())
        if ((entry.kind == "deliberate" || entry.kind == "open") &&
            (entry.key[0] == '=' ? text == entry.key.substr(1) : text.find(entry.key) != std::string::npos))
            return true;
    return false;
}

// A hub screen case that stands on the hub's map on purpose (its own background).
inline bool standsOnTheMap(const std::string& screen)
{
    for (const LetThrough& entry : letThrough())
        if (entry.kind == "deliberate-cover" && entry.key == screen)
            return true;
    return false;
}

inline bool coverStillOpen(const std::string& screen)
{
    for (const LetThrough& entry : letThrough())
        if ((entry.kind == "deliberate-cover" || entry.kind == "open-cover") && entry.key == screen)
            return true;
    return false;
}

// Where a label's glyphs draw, in world points: its ink, not its box (a label
// with fixed dimensions draws its text in a part of them). Empty when it draws
// no glyph.
inline cocos2d::CCRect inkBox(cocos2d::CCLabelTTF* label)
{
    using namespace cocos2d;
    const float scale = ccRendererContentScale();
    const CCSize dimensions = label->getDimensions();
    std::vector<unsigned char> coverage;
    int w = 0, h = 0;
    if (!CCTextMeasure::renderString(label->getString(), label->getFontName(), label->getFontSize() * scale,
                                     CCSizeMake(dimensions.width * scale, dimensions.height * scale),
                                     label->getHorizontalAlignment(), label->getVerticalAlignment(), &coverage, &w,
                                     &h) ||
        w <= 0 || h <= 0 || coverage.size() < (size_t)w * h)
        return CCRectZero;
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (coverage[(size_t)y * w + x] > 32)
            {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return CCRectZero;
    // A label with effects draws its glyphs centred in a box grown for them.
    const CCSize size = label->getContentSize();
    const float dx = (size.width - w / scale) / 2, dy = (size.height - h / scale) / 2;
    const CCPoint a = label->convertToWorldSpace(CCPoint(dx + x0 / scale, dy + (h - y1 - 1) / scale));
    const CCPoint b = label->convertToWorldSpace(CCPoint(dx + (x1 + 1) / scale, dy + (h - y0) / scale));
    return CCRect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

struct ShownText
{
    cocos2d::CCLabelTTF* label;
    cocos2d::CCRect ink;
};

struct ShownFrame
{
    cocos2d::CCNode* node;
    cocos2d::CCRect box;
};

// A panel or an opaque colour layer, and where it comes in the drawing order
// among the texts: what it covers of the texts drawn before it is hidden.
struct ShownCover
{
    size_t textsBefore;
    cocos2d::CCRect box;
};

// A sprite and where it comes in the drawing order among the texts: it may hide
// the texts drawn before it that it lies on.
struct ShownArt
{
    size_t textsBefore;
    cocos2d::CCNode* node;
    cocos2d::CCRect box;
};

namespace layout_detail {

inline bool clipTo(cocos2d::CCRect& box, const cocos2d::CCRect& clip)
{
    const float x0 = std::max(box.getMinX(), clip.getMinX()), x1 = std::min(box.getMaxX(), clip.getMaxX());
    const float y0 = std::max(box.getMinY(), clip.getMinY()), y1 = std::min(box.getMaxY(), clip.getMaxY());
    if (x1 <= x0 || y1 <= y0)
        return false;
    box = cocos2d::CCRect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

// The frame a node draws for what it holds: a button by its background, a
// field, a menu item, a panel or a card; null box when it is none.
inline bool frameOf(cocos2d::CCNode* node, cocos2d::CCRect& box)
{
    using namespace cocos2d;
    using namespace cocos2d::extension;
    if (dynamic_cast<CCLabelTTF*>(node))
        return false;
    if (CCControlButton* button = dynamic_cast<CCControlButton*>(node))
    {
        if (!button->getBackgroundSprite())
            return false;
        box = worldBox(button->getBackgroundSprite());
    }
    else if (dynamic_cast<CCEditBox*>(node) || dynamic_cast<CCScale9Sprite*>(node) ||
             dynamic_cast<CCMenuItemSprite*>(node))
        box = worldBox(node);
    else if (CCSprite* sprite = dynamic_cast<CCSprite*>(node))
    {
        if (sprite->getOpacity() == 0)
            return false;
        box = worldBox(node);
    }
    else
        return false;
    return box.size.width > 1 && box.size.height > 1 && !within(screenRect(), box);
}

inline bool pieceOfAWhole(cocos2d::CCNode* node)
{
    for (node = node->getParent(); node; node = node->getParent())
        if (dynamic_cast<cocos2d::extension::CCScale9Sprite*>(node) ||
            dynamic_cast<cocos2d::extension::CCControlButton*>(node))
            return true;
    return false;
}

inline void collectLooks(cocos2d::CCNode* node, bool clipped, cocos2d::CCRect clip, std::vector<ShownText>& texts,
                         std::vector<ShownFrame>& frames, std::vector<ShownCover>& covers,
                         std::vector<ShownArt>& arts);

// The node's own look, then its children in the order they draw (those below
// it first, as the engine visits them).
inline void collectOwnLooks(cocos2d::CCNode* node, bool clipped, cocos2d::CCRect clip, std::vector<ShownText>& texts,
                            std::vector<ShownFrame>& frames, std::vector<ShownCover>& covers,
                            std::vector<ShownArt>& arts);

inline void collectLooks(cocos2d::CCNode* node, bool clipped, cocos2d::CCRect clip, std::vector<ShownText>& texts,
                         std::vector<ShownFrame>& frames, std::vector<ShownCover>& covers,
                         std::vector<ShownArt>& arts)
{
    using namespace cocos2d;
    if (!node || !node->isVisible())
        return;
    CCArray* children = node->getChildren();
    unsigned int i = 0;
    for (; children && i < children->count(); ++i)
    {
        CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (child->getZOrder() >= 0)
            break;
    }
    // Children below their parent draw before it; the scroll view's clip applies to them too.
    RichBox* rich = dynamic_cast<RichBox*>(node);
    if (dynamic_cast<cocos2d::extension::CCScrollView*>(node) || (rich && rich->getRbContent()->scrollable != 0))
    {
        CCRect box = rich ? rich->getViewRect() : drawnBox(node);
        if (clipped && !clipTo(box, clip))
            return;
        clipped = true;
        clip = box;
    }
    for (unsigned int j = 0; j < i; ++j)
        collectLooks(static_cast<CCNode*>(children->objectAtIndex(j)), clipped, clip, texts, frames, covers, arts);
    collectOwnLooks(node, clipped, clip, texts, frames, covers, arts);
    for (; children && i < children->count(); ++i)
        collectLooks(static_cast<CCNode*>(children->objectAtIndex(i)), clipped, clip, texts, frames, covers, arts);
}

inline void collectOwnLooks(cocos2d::CCNode* node, bool clipped, cocos2d::CCRect clip, std::vector<ShownText>& texts,
                            std::vector<ShownFrame>& frames, std::vector<ShownCover>& covers,
                            std::vector<ShownArt>& arts)
{
    using namespace cocos2d;
    if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node))
    {
        if (label->getOpacity() > 0 && std::string(label->getString()).find_first_not_of(" \n") != std::string::npos)
        {
            CCRect ink = inkBox(label);
            if (ink.size.width > 0 && (!clipped || clipTo(ink, clip)))
                texts.push_back({label, ink});
        }
    }
    else
    {
        CCRect box;
        if (frameOf(node, box) && (!clipped || clipTo(box, clip)))
            frames.push_back({node, box});
        CCLayerColor* layer = dynamic_cast<CCLayerColor*>(node);
        const bool panel = dynamic_cast<cocos2d::extension::CCScale9Sprite*>(node) &&
                           !dynamic_cast<cocos2d::extension::CCControlButton*>(node->getParent());
        if (panel || (layer && layer->getOpacity() == 255))
        {
            CCRect cover = worldBox(node);
            if (!clipped || clipTo(cover, clip))
                covers.push_back({texts.size(), cover});
        }
        CCSprite* sprite = dynamic_cast<CCSprite*>(node);
        if (sprite && sprite->getOpacity() > 0 && !pieceOfAWhole(node))
        {
            CCRect art = worldBox(node);
            if (art.size.width > 0 && art.size.height > 0 && (!clipped || clipTo(art, clip)))
                arts.push_back({texts.size(), node, art});
        }
    }
}

inline bool isAncestor(cocos2d::CCNode* ancestor, cocos2d::CCNode* node)
{
    for (node = node->getParent(); node; node = node->getParent())
        if (node == ancestor)
            return true;
    return false;
}

// Points: the least side of a frame, and how far a text may touch another
// piece (its glyphs' smoothing).
const float kSmallestFrame = 16;
const float kTouch = 1.5f;

// A frame small enough to be a button, a field, a card or a portrait, whose
// edge a text must not straddle (a panel's title may sit on its rim).
inline bool smallFrame(const ShownFrame& frame)
{
    using namespace cocos2d;
    using namespace cocos2d::extension;
    const CCRect screen = screenRect();
    if (dynamic_cast<CCControlButton*>(frame.node) || dynamic_cast<CCEditBox*>(frame.node))
        return true;
    for (CCNode* n = frame.node->getParent(); n; n = n->getParent())
        if (dynamic_cast<CCScale9Sprite*>(n) || dynamic_cast<CCControlButton*>(n) || dynamic_cast<CCMenuItem*>(n))
            return false;  // a piece of a panel or of a button: the whole stands for it
    // Lines and rims are no frames; nor is a backing as large as a panel.
    return frame.box.size.width >= kSmallestFrame && frame.box.size.height >= kSmallestFrame &&
           frame.box.size.width * frame.box.size.height * 8 < screen.size.width * screen.size.height;
}

// Whether a frame shows at all in `root`'s picture (a touch area drawn
// from a clear picture is no frame).
inline bool showsIn(cocos2d::CCNode* root, const ShownFrame& frame)
{
    const zr_image_compare::Picture with = renderPicture(root);
    frame.node->setVisible(false);
    const zr_image_compare::Picture without = renderPicture(root);
    frame.node->setVisible(true);
    if (with.empty() || without.empty())
        return true;
    const float scale = cocos2d::CCDirector::sharedDirector()->getContentScaleFactor();
    const int h = with.height;
    const int x0 = std::max(0, (int)(frame.box.getMinX() * scale)), x1 = std::min(with.width, (int)(frame.box.getMaxX() * scale));
    const int y0 = std::max(0, h - (int)(frame.box.getMaxY() * scale)), y1 = std::min(h, h - (int)(frame.box.getMinY() * scale));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs((int)with.at(x, y)[c] - (int)without.at(x, y)[c]) > 2)
                    return true;
    return false;
}

// The hub's map under `node`, if any.
inline cocos2d::CCNode* mapUnder(cocos2d::CCNode* node)
{
    if (!node || dynamic_cast<ZR_LayerMap*>(node))
        return node;
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (cocos2d::CCNode* map = mapUnder(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i))))
            return map;
    return nullptr;
}

}  // namespace layout_detail

// The texts a screen shows (those in a list by what its view shows of them,
// none that a panel drawn over it hides) and the frames they may stand in.
inline void shownLooks(cocos2d::CCNode* root, std::vector<ShownText>& texts, std::vector<ShownFrame>& frames,
                       std::vector<std::vector<cocos2d::CCNode*>>* artAfter = nullptr)
{
    std::vector<ShownText> all;
    std::vector<ShownCover> covers;
    std::vector<ShownArt> arts;
    layout_detail::collectLooks(root, false, CCRectZero, all, frames, covers, arts);
    // A text that a panel drawn after it covers whole does not show.
    for (size_t i = 0; i < all.size(); ++i)
    {
        bool hidden = false;
        for (const ShownCover& cover : covers)
            hidden = hidden || (cover.textsBefore > i && within(all[i].ink, cover.box));
        if (hidden)
            continue;
        texts.push_back(all[i]);
        if (!artAfter)
            continue;
        // The art drawn after it on its glyphs.
        artAfter->emplace_back();
        for (const ShownArt& art : arts)
            if (art.textsBefore > i && overlap(all[i].ink, art.box, layout_detail::kTouch) &&
                !layout_detail::isAncestor(art.node, all[i].label))
                artAfter->back().push_back(art.node);
    }
}

inline std::string describeText(const ShownText& text)
{
    return std::string("\"") + text.label->getString() + "\" at " + describeBox(text.ink);
}

inline std::string describeFrame(const ShownFrame& frame)
{
    return std::string(typeid(*frame.node).name()) + " at " + describeBox(frame.box);
}

namespace layout_detail {

// The pixels of `box` (world points) that differ between two pictures of the screen.
inline int differingPixels(const zr_image_compare::Picture& a, const zr_image_compare::Picture& b,
                           const cocos2d::CCRect& box, int tolerance = 2)
{
    if (a.empty() || b.empty() || a.width != b.width || a.height != b.height)
        return 0;
    const float scale = cocos2d::CCDirector::sharedDirector()->getContentScaleFactor();
    const int h = a.height;
    const int x0 = std::max(0, (int)(box.getMinX() * scale)), x1 = std::min(a.width, (int)std::ceil(box.getMaxX() * scale));
    const int y0 = std::max(0, h - (int)std::ceil(box.getMaxY() * scale)), y1 = std::min(h, h - (int)(box.getMinY() * scale));
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs((int)a.at(x, y)[c] - (int)b.at(x, y)[c]) > tolerance)
                {
                    ++count;
                    break;
                }
    return count;
}

// How many of a text's pixels show in `root`'s picture: those its glyphs change.
inline int textPixels(cocos2d::CCNode* root, const ShownText& text)
{
    const zr_image_compare::Picture with = renderPicture(root);
    text.label->setVisible(false);
    const zr_image_compare::Picture without = renderPicture(root);
    text.label->setVisible(true);
    return differingPixels(with, without, text.ink);
}

// Whether the art drawn after a text hides it: with the art, less than half
// of what the text shows without it still shows.
inline bool hiddenByArt(cocos2d::CCNode* root, const ShownText& text, const std::vector<cocos2d::CCNode*>& art)
{
    if (art.empty())
        return false;
    const int shown = textPixels(root, text);
    for (cocos2d::CCNode* piece : art)
        piece->setVisible(false);
    const int alone = textPixels(root, text);
    for (cocos2d::CCNode* piece : art)
        piece->setVisible(true);
    return alone > 0 && shown * 2 < alone;
}

}  // namespace layout_detail

// No text draws over another, none runs past the frame it is a child of, none
// straddles the edge of a button, a field or a card, and no art drawn after a
// text hides it.
inline void expectTextsInPlace(cocos2d::CCNode* root)
{
    std::vector<ShownText> texts;
    std::vector<ShownFrame> frames;
    std::vector<std::vector<cocos2d::CCNode*>> artAfter;
    shownLooks(root, texts, frames, &artAfter);
    for (size_t i = 0; i < texts.size(); ++i)
    {
        if (deliberateLook(texts[i].label))
            continue;
        if (layout_detail::hiddenByArt(root, texts[i], artAfter[i]))
            ADD_FAILURE() << "art over a text: " << describeText(texts[i]) << " under "
                          << describePiece(artAfter[i].front());
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (!deliberateLook(texts[j].label))
                EXPECT_FALSE(overlap(texts[i].ink, texts[j].ink, layout_detail::kTouch))
                    << "a text over a text: " << describeText(texts[i]) << " and " << describeText(texts[j]);
        for (const ShownFrame& frame : frames)
        {
            const bool holder = layout_detail::isAncestor(frame.node, texts[i].label);
            if (holder)
                EXPECT_TRUE(within(texts[i].ink, frame.box, layout_detail::kTouch))
                    << "a text past its frame: " << describeText(texts[i]) << " in " << describeFrame(frame);
            else if (layout_detail::smallFrame(frame) && overlap(texts[i].ink, frame.box, layout_detail::kTouch) &&
                     !within(texts[i].ink, frame.box, layout_detail::kTouch) && layout_detail::showsIn(root, frame))
                ADD_FAILURE()
                    << "a text over the edge of a frame: " << describeText(texts[i]) << " on " << describeFrame(frame);
        }
    }
}

// A piece that stands for a screen's body: a panel (a scale-9 piece that is no
// button's background), a list by its view, or a colour layer short of the
// screen; and how much of what lies beneath it may show through it: nothing
// for a panel or a list (a list stands on a backing), a colour layer's own
// share for a layer.
struct ShownBody
{
    cocos2d::CCNode* node;
    cocos2d::CCRect box;
    int letThrough;  // 0..255 per colour channel, over black against over white
};

namespace layout_detail {

inline void collectBodies(cocos2d::CCNode* node, bool clipped, cocos2d::CCRect clip, std::vector<ShownBody>& out)
{
    using namespace cocos2d;
    using namespace cocos2d::extension;
    if (!node || !node->isVisible())
        return;
    CCRect box = drawnBox(node);
    int letThrough = -1;
    CCLayerColor* layer = dynamic_cast<CCLayerColor*>(node);
    if (dynamic_cast<CCScrollView*>(node))
        letThrough = 0;
    else if (dynamic_cast<CCScale9Sprite*>(node) && !pieceOfAWhole(node) && node->getContentSize().width > 0)
        letThrough = 0;
    else if (layer && layer->getOpacity() > 0 && !within(screenRect(), box))
        letThrough = 255 - layer->getOpacity();
    if (letThrough >= 0 && box.size.width >= kSmallestFrame && box.size.height >= kSmallestFrame &&
        (!clipped || clipTo(box, clip)))
        out.push_back({node, box, letThrough});
    if (dynamic_cast<CCScrollView*>(node))
    {
        CCRect view = drawnBox(node);
        if (clipped && !clipTo(view, clip))
            return;
        clipped = true;
        clip = view;
    }
    if (dynamic_cast<CCControlButton*>(node))
        return;  // a button's background is no body
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collectBodies(static_cast<CCNode*>(children->objectAtIndex(i)), clipped, clip, out);
}

}  // namespace layout_detail

// The bodies of the screen under `root`.
inline std::vector<ShownBody> shownBodies(cocos2d::CCNode* root)
{
    std::vector<ShownBody> out;
    layout_detail::collectBodies(root, false, CCRectZero, out);
    return out;
}

// Every body of the screen under `root` hides what lies beneath it, but for a
// colour layer's own share: `drawn` (the screen alone, or the scene around a
// screen that stands on the hub's map on purpose) drawn over black and over
// white differs there no more than the body lets through. A body's rim (a
// quarter of its least side, at most 8 points) is left out: panels have
// rounded corners.
inline void expectBodiesHide(cocos2d::CCNode* root, cocos2d::CCNode* drawn = nullptr)
{
    if (!drawn)
        drawn = root;
    const std::vector<ShownBody> bodies = shownBodies(root);
    if (bodies.empty())
        return;
    const zr_image_compare::Picture overBlack = renderPicture(drawn, 0, 0, 0);
    const zr_image_compare::Picture overWhite = renderPicture(drawn, 1, 1, 1);
    ASSERT_FALSE(overBlack.empty() || overWhite.empty());
    for (const ShownBody& body : bodies)
    {
        const float inset = std::min(8.0f, std::min(body.box.size.width, body.box.size.height) / 4);
        const cocos2d::CCRect inner(body.box.origin.x + inset, body.box.origin.y + inset,
                                    body.box.size.width - 2 * inset, body.box.size.height - 2 * inset);
        const int through = layout_detail::differingPixels(overBlack, overWhite, inner, body.letThrough + 2);
        EXPECT_EQ(0, through) << "the screen beneath shows through a body: " << describePiece(body.node)
                              << (body.letThrough > 0 ? " (more than its own dim)" : "");
    }
}

// The checks of a screen of its kind; `bottom` and `top` bound hub content.
inline void expectScreenFits(cocos2d::CCNode* root, ScreenKind kind, float bottom = 0, float top = 0)
{
    ASSERT_NE(nullptr, root);
    EXPECT_FALSE(drawnPieces(root).empty()) << "draws nothing";
    expectOnScreen(root);
    expectTextsInPlace(root);
    if (kind == kFullScreen)
        expectCoversScreen(root);
    else if (kind == kPopUp)
        expectPopUp(root);
    else
    {
        expectBetween(root, bottom, top);
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        expectCoversBand(scene, bottom, top, layout_detail::mapUnder(scene));
    }
    expectBodiesHide(root);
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

}  // namespace zrtest

#endif
