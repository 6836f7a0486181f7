#ifndef ZR_TESTS_PORTRAIT_TEST_SUPPORT_H
#define ZR_TESTS_PORTRAIT_TEST_SUPPORT_H

// Screens from the shipped layouts on the game's portrait stages: where their
// pieces stand on the screen, and their pictures drawn off screen at the
// stage's pixels.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "NodesStage.h"
#include "ReferenceImageCompare.h"
#include "misc_nodes/CCRenderTexture.h"

namespace zrtest {

// The node's rectangle (its content size from its origin) in world points.
inline cocos2d::CCRect worldBox(cocos2d::CCNode* node)
{
    const cocos2d::CCSize& size = node->getContentSize();
    cocos2d::CCPoint corners[4] = {node->convertToWorldSpace(cocos2d::CCPoint(0, 0)),
                                   node->convertToWorldSpace(cocos2d::CCPoint(size.width, 0)),
                                   node->convertToWorldSpace(cocos2d::CCPoint(0, size.height)),
                                   node->convertToWorldSpace(cocos2d::CCPoint(size.width, size.height))};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const cocos2d::CCPoint& p : corners)
    {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return cocos2d::CCRect(x0, y0, x1 - x0, y1 - y0);
}

namespace detail {

inline bool shownUnder(cocos2d::CCNode* node, cocos2d::CCNode* root)
{
    for (; node && node != root; node = node->getParent())
        if (!node->isVisible())
            return false;
    return node == root;
}

inline void findPanel(cocos2d::CCNode* node, cocos2d::CCNode* root, cocos2d::extension::CCScale9Sprite*& panel,
                      float& area)
{
    cocos2d::extension::CCScale9Sprite* piece = dynamic_cast<cocos2d::extension::CCScale9Sprite*>(node);
    if (piece && !dynamic_cast<cocos2d::extension::CCControlButton*>(piece->getParent()) && shownUnder(piece, root))
    {
        cocos2d::CCRect box = worldBox(piece);
        if (box.size.width * box.size.height > area)
        {
            area = box.size.width * box.size.height;
            panel = piece;
        }
    }
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        findPanel(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), root, panel, area);
}

}  // namespace detail

// A dialog's panel: the largest shown scale-9 piece under `root` that is not a
// button's background; null when there is none.
inline cocos2d::extension::CCScale9Sprite* panelOf(cocos2d::CCNode* root)
{
    cocos2d::extension::CCScale9Sprite* panel = nullptr;
    float area = 0;
    if (root)
        detail::findPanel(root, root, panel, area);
    return panel;
}

// Whether `inner` lies within `outer`, give or take `slack` points.
inline bool within(const cocos2d::CCRect& inner, const cocos2d::CCRect& outer, float slack = 0.5f)
{
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

inline std::string describeBox(const cocos2d::CCRect& r)
{
    char text[96];
    snprintf(text, sizeof(text), "(%.1f, %.1f) %.1f x %.1f", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return text;
}

// The node drawn into a picture of the window's size in pixels over a plain
// background (rows top-down).
inline zr_image_compare::Picture renderPicture(cocos2d::CCNode* node, float r = 0.1f, float g = 0.12f, float b = 0.16f)
{
    zr_image_compare::Picture picture;
    cocos2d::CCSize win = cocos2d::CCDirector::sharedDirector()->getWinSize();
    cocos2d::CCRenderTexture* target = cocos2d::CCRenderTexture::create((int)win.width, (int)win.height);
    if (!target)
        return picture;
    target->beginWithClear(r, g, b, 1);
    node->visit();
    target->end();
    cocos2d::CCImage* image = target->newCCImage(true);
    picture = zr_image_compare::fromImage(image);
    CC_SAFE_RELEASE(image);
    return picture;
}

// The pixels of `box` (world points, shrunk by `inset` points on each side)
// that differ by more than `tolerance` in a colour channel between the node
// drawn over black and over white: where whatever lies beneath the node shows
// through it. 0 for an opaque body.
inline int seeThroughPixels(cocos2d::CCNode* node, const cocos2d::CCRect& box, float inset = 8, int tolerance = 2)
{
    zr_image_compare::Picture overBlack = renderPicture(node, 0, 0, 0);
    zr_image_compare::Picture overWhite = renderPicture(node, 1, 1, 1);
    if (overBlack.empty() || overWhite.empty())
        return -1;
    const float scale = cocos2d::CCDirector::sharedDirector()->getContentScaleFactor();
    const int h = overBlack.height;
    const int x0 = std::max(0, (int)((box.getMinX() + inset) * scale));
    const int x1 = std::min(overBlack.width, (int)((box.getMaxX() - inset) * scale));
    const int y0 = std::max(0, h - (int)((box.getMaxY() - inset) * scale));
    const int y1 = std::min(h, h - (int)((box.getMinY() + inset) * scale));
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const unsigned char* a = overBlack.at(x, y);
            const unsigned char* b = overWhite.at(x, y);
            for (int c = 0; c < 3; ++c)
                if (std::abs((int)a[c] - (int)b[c]) > tolerance)
                {
                    ++count;
                    break;
                }
        }
    return count;
}

// Leaves a rectangle in world points out of a region map of the picture
// (rows top-down, pixels), grown by `margin` points.
inline void ignoreWorldBox(std::vector<unsigned char>& regions, const zr_image_compare::Picture& picture,
                           const cocos2d::CCRect& box, float margin)
{
    const float scale = cocos2d::CCDirector::sharedDirector()->getContentScaleFactor();
    const int h = picture.height;
    zr_image_compare::markRect(regions, picture.width, h, (int)((box.getMinX() - margin) * scale),
                               h - (int)((box.getMaxY() + margin) * scale), (int)((box.getMaxX() + margin) * scale),
                               h - (int)((box.getMinY() - margin) * scale), zr_image_compare::kIgnore);
}

}  // namespace zrtest

#endif
