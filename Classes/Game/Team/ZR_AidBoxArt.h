#ifndef __ZR_AIDBOXART_H__
#define __ZR_AIDBOXART_H__

#include <string>

namespace cocos2d { class CCNode; class CCSpriteFrame; class CCMenuItemImage; }

// Small drawing helpers shared by the lieutenant refresh windows.
class ZR_AidBoxArt
{
public:
    // Sets a label's text; nothing for a null node or one that isn't a label.
    static void setLabel(cocos2d::CCNode* label, const std::string& text);
    // "+12.3%" of a value in hundredths of a percent.
    static std::string percentText(unsigned short value);
    // The display frame of a menu item's normal or selected image; null without one.
    static cocos2d::CCSpriteFrame* normalFrame(cocos2d::CCMenuItemImage* item);
    static cocos2d::CCSpriteFrame* selectedFrame(cocos2d::CCMenuItemImage* item);
    // Shows `frame` on the item's normal image (nothing for nulls).
    static void showFrame(cocos2d::CCMenuItemImage* item, cocos2d::CCSpriteFrame* frame);
    // The role's gold plus bonus gold.
    static long long goldOnHand();
    // Tints a label with row `star` of "quality.xml"; unchanged without the row.
    static void tint(cocos2d::CCNode* label, unsigned short star);
};

#endif
