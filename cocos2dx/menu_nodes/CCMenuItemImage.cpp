/*
 * Makes menu items from image files or sprite frames. The create() overloads that take paths fill
 * in NULL for what they are not given and end in the five-argument one, which runs
 * initWithNormalImage() and either autoreleases the item or deletes it and returns NULL. Paths
 * become sprites and go on to the base class's initWithNormalSprite(); the frame setters replace
 * one image at a time afterwards.
 */
#include "menu_nodes/CCMenuItemImage.h"

#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"

NS_CC_BEGIN

CCMenuItemImage* CCMenuItemImage::create()
{
    CCMenuItemImage* item = new CCMenuItemImage();
    if (item->init()) { item->autorelease(); return item; }
    delete item;
    return NULL;
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage)
{
    return create(normalImage, selectedImage, NULL, NULL, NULL);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage, const char* disabledImage)
{
    return create(normalImage, selectedImage, disabledImage, NULL, NULL);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage, CCObject* target,
                                         SEL_MenuHandler selector)
{
    return create(normalImage, selectedImage, NULL, target, selector);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage,
                                         const char* disabledImage, CCObject* target, SEL_MenuHandler selector)
{
    CCMenuItemImage* item = new CCMenuItemImage();
    if (item->initWithNormalImage(normalImage, selectedImage, disabledImage, target, selector))
    {
        item->autorelease();
        return item;
    }
    delete item;
    return NULL;
}

// Starts with no images and no target; the frame setters can supply the images later.
bool CCMenuItemImage::init()
{
    return initWithNormalImage(NULL, NULL, NULL, NULL, NULL);
}

bool CCMenuItemImage::initWithNormalImage(const char* normalImage, const char* selectedImage,
                                          const char* disabledImage, CCObject* target, SEL_MenuHandler selector)
{
    // Each path is optional: a NULL one loads nothing and passes NULL on for that state. Given
    // just a normal and a selected path, disabled is NULL.
    CCNode* normal = normalImage ? CCSprite::create(normalImage) : NULL;
    CCNode* selected = selectedImage ? CCSprite::create(selectedImage) : NULL;
    CCNode* disabled = disabledImage ? CCSprite::create(disabledImage) : NULL;
    return initWithNormalSprite(normal, selected, disabled, target, selector);
}

void CCMenuItemImage::setNormalSpriteFrame(CCSpriteFrame* frame)
{
    // A NULL frame leaves the present image in place rather than clearing it.
    if (frame) setNormalImage(CCSprite::createWithSpriteFrame(frame));
}

void CCMenuItemImage::setSelectedSpriteFrame(CCSpriteFrame* frame)
{
    if (frame) setSelectedImage(CCSprite::createWithSpriteFrame(frame));
}

void CCMenuItemImage::setDisabledSpriteFrame(CCSpriteFrame* frame)
{
    if (frame) setDisabledImage(CCSprite::createWithSpriteFrame(frame));
}

NS_CC_END
