#ifndef __ZR_LABELFIT_H__
#define __ZR_LABELFIT_H__

namespace cocos2d { class CCNode; }

namespace zr_window {

// Scales a label down, keeping its proportions, so that its text takes no more
// than `width` points; a text that fits keeps scale 1. Null, or a width of 0 or
// less, leaves the label as it is.
void fitLabelWidth(cocos2d::CCNode* label, float width);

}  // namespace zr_window

#endif
