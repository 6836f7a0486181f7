#ifndef __ZR_DAILYREWARDROWS_H__
#define __ZR_DAILYREWARDROWS_H__

// What the daily, upcoming, title, guild and level reward windows and their
// rows share: the daily-reward state of a kind, the reward tables' lookups,
// the day wrap and the icon-and-text slots of a reward row.

#include <string>

class DailyRewardValue;
class RewardTemplete;
class ZR_LayerDailyReward;
namespace cocos2d { class CCArray; class CCLabelTTF; class CCNode; class CCObject; }

namespace zr_daily {

// The first daily-reward state of `kind` the item manager holds, or null.
DailyRewardValue* findState(unsigned char kind);

// The row at `position` of a reward table, or null out of range.
RewardTemplete* templeteAt(cocos2d::CCArray* table, int position);
// The first row whose id is `id`, or null.
RewardTemplete* templeteByID(cocos2d::CCArray* table, int id);
// The id of the first row, 0 for an empty table.
unsigned char firstID(cocos2d::CCArray* table);

// Days past the end of a table of `count` days run on from position 30: p
// becomes p - count + 30 until it lies in the table. A table of 30 days or
// fewer has nowhere to run on to: -1, as for a negative position.
int wrapDay(int position, int count);

// "%s:%d" with the reward's name and number; "" for a kind that is neither
// item nor general.
std::string rewardText(cocos2d::CCObject* value);

// Hides the `slots` icon holders and texts, then shows the first `slots`
// entries of `values` (RewardTempleteValue): the item's or general's icon in
// its holder (replacing what it held) and its text. An entry of another kind
// leaves its slot hidden. Holders may be null (texts only).
void fillSlots(cocos2d::CCArray* values, int slots, cocos2d::CCNode* const* icons,
               cocos2d::CCLabelTTF* const* texts);

// The nearest ZR_LayerDailyReward at or above `node`, or null.
ZR_LayerDailyReward* dailyWindowAbove(cocos2d::CCNode* node);

// The multi-reward pop-up of `templete`'s entries in the place of the daily
// window above `row`; false (nothing shown) without either.
bool pushRewardAbove(cocos2d::CCNode* row, RewardTemplete* templete);

// The result byte of an 11006 reply handed to a row's handler; false when the
// reply is not 11006 or ends before it.
bool drawResult(void* data, unsigned char* result);

}  // namespace zr_daily

#endif
