/*
 * Declares a sprite menu item that makes its own sprites, from image paths at creation or from
 * sprite frames later. Pressing, enabling and choosing which image shows are left to
 * CCMenuItemSprite.
 */
#ifndef __CCMENU_ITEM_IMAGE_H__
#define __CCMENU_ITEM_IMAGE_H__

#include "menu_nodes/CCMenuItem.h"

NS_CC_BEGIN

class CCSpriteFrame;

// A CCMenuItemSprite whose images are sprites made from image files or frames.
class CC_DLL CCMenuItemImage : public CCMenuItemSprite
{
public:
    CCMenuItemImage() {}
    virtual ~CCMenuItemImage() {}

    static CCMenuItemImage* create();
    static CCMenuItemImage* create(const char* normalImage, const char* selectedImage);
    static CCMenuItemImage* create(const char* normalImage, const char* selectedImage, const char* disabledImage);
    static CCMenuItemImage* create(const char* normalImage, const char* selectedImage, CCObject* target,
                                   SEL_MenuHandler selector);
    static CCMenuItemImage* create(const char* normalImage, const char* selectedImage, const char* disabledImage,
                                   CCObject* target, SEL_MenuHandler selector);

    // Sets the item up without images, for callers that use the frame setters below.
    bool init();
    bool initWithNormalImage(const char* normalImage, const char* selectedImage, const char* disabledImage,
                             CCObject* target, SEL_MenuHandler selector);

    // The three frame setters wrap the frame in a new sprite and hand it to the matching image
    // setter of the base class; NULL is ignored.
    void setNormalSpriteFrame(CCSpriteFrame* frame);
    void setSelectedSpriteFrame(CCSpriteFrame* frame);
    void setDisabledSpriteFrame(CCSpriteFrame* frame);
};

NS_CC_END

#endif
