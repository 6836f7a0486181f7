#ifndef __ZR_DROPSLOT_H__
#define __ZR_DROPSLOT_H__

namespace cocos2d { class CCLabelTTF; class CCNode; }
struct p_drop;

namespace zr_battle {

// Shows one drop of a fight reward in a result window's slot: the item icon
// with its count (num above 0) or the general icon, added to `holder`, and
// the name in `label` in its "quality.xml" colour; an unknown template keeps
// the label's colour, scaled down to `width` points when it is wider (a width
// of 0 leaves it as it is). Either node may be null.
void fillDropSlot(const p_drop& drop, cocos2d::CCNode* holder, cocos2d::CCLabelTTF* label, float width);

}  // namespace zr_battle

#endif
