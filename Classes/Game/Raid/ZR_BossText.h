#ifndef __ZR_BOSSTEXT_H__
#define __ZR_BOSSTEXT_H__

#include <string>

class ZR_EventHarm;
namespace cocos2d { class CCNode; }

// What the world-boss screens and panels share: texts formatted from their
// event record, and their panels.
namespace zr_raid {

// part × 100 ÷ whole in single precision; 0 when whole is 0.
float percentOf(int part, int whole);

// "总伤害:%d (%.2f%%)": a ranking row's damage and its share of the boss's HP.
std::string damageText(int damage, int maxHp);

// The name of a ranking entry, never null.
const char* nameOf(ZR_EventHarm* harm);

// A window holding a panel's layout, its own buttons raised: its dim shows it
// over the screen beneath (ZR_Modal.h). Null when `layout` is null.
cocos2d::CCNode* panelWindow(cocos2d::CCNode* layout);

}  // namespace zr_raid

#endif
