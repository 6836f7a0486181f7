/*
 * Shrinks texts that are too wide for their buttons. fitButtonTexts walks the layout once to
 * gather menu items, control buttons and free-standing one-line labels. A control button's title
 * is then measured against its own frame, while a label is matched to a menu item by where its
 * centre lies, since the tree does not link the two. Those boxes are in world coordinates, so
 * moved or scaled parents are taken into account.
 */
#include "ZR_LabelFit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace zr_window {

namespace {

// Room left between a button's edge and its text, in points.
const float kButtonMargin = 4.0f;

// The node's rectangle in the coordinates of the top of its tree.
CCRect boxOf(CCNode* node)
{
    const CCSize& size = node->getContentSize();
    // All four corners are needed because a flipped or rotated parent can put any of them at an
    // edge. Under a parent flipped sideways the left corner lies on the right, yet the width still
    // comes out positive.
    const CCPoint corners[4] = {node->convertToWorldSpace(CCPoint(0, 0)),
                                node->convertToWorldSpace(CCPoint(size.width, 0)),
                                node->convertToWorldSpace(CCPoint(0, size.height)),
                                node->convertToWorldSpace(CCPoint(size.width, size.height))};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const CCPoint& p : corners)
    {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return CCRect(x0, y0, x1 - x0, y1 - y0);
}

bool inButton(CCNode* node)
{
    for (node = node->getParent(); node; node = node->getParent())
        if (dynamic_cast<CCControlButton*>(node) || dynamic_cast<CCMenuItem*>(node))
            return true;
    return false;
}

void collect(CCNode* node, std::vector<CCMenuItemSprite*>& items, std::vector<CCLabelTTF*>& labels,
             std::vector<CCControlButton*>& buttons)
{
    if (CCMenuItemSprite* item = dynamic_cast<CCMenuItemSprite*>(node))
        items.push_back(item);
    else if (CCControlButton* button = dynamic_cast<CCControlButton*>(node))
        buttons.push_back(button);
    else if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node))
    {
        // A label with a set width wraps its text, so only width 0 counts as one line. Labels
        // inside a button are left out; a control button's title is handled separately.
        if (label->getDimensions().width <= 0 && !inButton(label))
            labels.push_back(label);
    }
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collect(static_cast<CCNode*>(children->objectAtIndex(i)), items, labels, buttons);
}

// Scales `label` so that its width in the tree's coordinates is at most `width`.
void fitInTree(CCLabelTTF* label, float width)
{
    const float shown = boxOf(label).size.width;
    // The shown width already includes the present scale, so that scale is multiplied by the
    // ratio: 150 shown at scale 0.5, for a width of 120, gives 0.4.
    if (width > 0 && shown > width)
        label->setScale(label->getScale() * width / shown);
}

}  // namespace

void fitLabelWidth(CCNode* label, float width)
{
    if (!label || width <= 0)
        return;
    const float textWidth = label->getContentSize().width;
    // The content width leaves out the label's scale, so earlier calls do not matter: 200 points
    // in 150 gives 0.75, and a later text of 100 goes back to 1.
    label->setScale(textWidth > width ? width / textWidth : 1.0f);
}

void fitButtonTexts(CCNode* root)
{
    if (!root)
        return;
    std::vector<CCMenuItemSprite*> items;
    std::vector<CCLabelTTF*> labels;
    std::vector<CCControlButton*> buttons;
    collect(root, items, labels, buttons);
    for (CCControlButton* button : buttons)
    {
        CCLabelTTF* title = dynamic_cast<CCLabelTTF*>(button->getTitleLabel());
        CCScale9Sprite* frame = button->getBackgroundSprite();
        // A button that sizes its background to its title has no fixed frame to fit, so it is
        // passed over.
        if (!title || !frame || button->doesAdjustBackgroundImage())
            continue;
        const float room = frame->getPreferredSize().width - 2 * kButtonMargin;
        if (room > 0 && title->getContentSize().width * title->getScaleX() > room)
        {
            fitLabelWidth(title, room);
            // The title's size on screen has changed, so the button has to lay itself out again.
            button->needsLayout();
        }
    }
    for (CCLabelTTF* label : labels)
    {
        const CCRect box = boxOf(label);
        const CCPoint centre(box.getMidX(), box.getMidY());
        for (CCMenuItemSprite* item : items)
        {
            const CCRect frame = boxOf(item);
            if (frame.containsPoint(centre))
            {
                // The first item whose box holds the centre decides, and a box 120 wide leaves 112
                // for the text.
                fitInTree(label, frame.size.width - 2 * kButtonMargin);
                break;
            }
        }
    }
}

void showSlotMark(CCNode* slot, bool shown)
{
    CCArray* pieces = slot && slot->getParent() ? slot->getParent()->getChildren() : nullptr;
    for (unsigned int i = 0; pieces && i < pieces->count(); ++i)
    {
        CCLabelTTF* mark = dynamic_cast<CCLabelTTF*>(static_cast<CCNode*>(pieces->objectAtIndex(i)));
        // The text alone is not enough, as other slots may have a "+" under the same parent.
        // `slot` is not null here, because `pieces` would be null otherwise.
        if (mark && std::strcmp(mark->getString(), "+") == 0 && mark->getPosition().equals(slot->getPosition()))
            mark->setVisible(shown);
    }
}

}  // namespace zr_window
