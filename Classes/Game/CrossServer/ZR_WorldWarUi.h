#ifndef __ZR_WORLDWARUI_H__
#define __ZR_WORLDWARUI_H__

#include <string>

namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; class CCSprite; class CCSpriteFrame; class CCProgressTimer; }

// Small pieces the ladder arena's screens share.
namespace zr_worldwar {

// Seconds from the server clock to `end`, as a signed 32-bit difference; 0 when past.
int secondsUntil(unsigned int end);
// `format` with three "%02d" filled with the hours, minutes and seconds of `seconds`.
std::string clockText(const char* format, int seconds);
// Sets a label's text when there is a label.
void setText(cocos2d::CCLabelTTF* label, const std::string& text);
// Keeps (retains) the frames a menu image shows normally and when pressed.
void keepFrames(cocos2d::CCMenuItemImage* item, cocos2d::CCSpriteFrame*& normal, cocos2d::CCSpriteFrame*& pressed);
// Shows `frame` as the item's normal and selected picture.
void showFrames(cocos2d::CCMenuItemImage* item, cocos2d::CCSpriteFrame* normal, cocos2d::CCSpriteFrame* selected);
// Turns a sprite into a bar timer in its place (same parent, position, z and scales),
// filling from `midX, midY` at the rate `rateX, rateY`; null without a sprite.
cocos2d::CCProgressTimer* makeBar(cocos2d::CCSprite* sprite, float midX, float midY, float rateX, float rateY);
// Re-initialises a sprite from a picture file; leaves it as it was when the file is missing.
void showPicture(cocos2d::CCSprite* sprite, const char* file);

}  // namespace zr_worldwar

#endif
