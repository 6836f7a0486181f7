#ifndef __ZR_LABELFIT_H__
#define __ZR_LABELFIT_H__

namespace cocos2d { class CCNode; }

namespace zr_window {

// Scales a label down, keeping its proportions, so that its text takes no more
// than `width` points; a text that fits keeps scale 1. Null, or a width of 0 or
// less, leaves the label as it is.
void fitLabelWidth(cocos2d::CCNode* label, float width);

// Scales down, as fitLabelWidth does, every text of a layout that is wider than
// the button it names: a button's title to the button's frame, and a one-line
// label standing on a menu button to that button, each less a margin.
void fitButtonTexts(cocos2d::CCNode* root);

// Shows or hides the "+" a layout draws where an empty slot `slot` stands (a
// label of that text beside it, at its position).
void showSlotMark(cocos2d::CCNode* slot, bool shown);

}  // namespace zr_window

#endif
