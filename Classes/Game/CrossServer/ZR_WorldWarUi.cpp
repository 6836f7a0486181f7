/*
 * Small helpers for screens that show countdowns, swappable button pictures, progress bars and
 * image files. The time helpers turn a server end time into seconds and then into text. The frame
 * helpers work as a pair: one saves the pictures a menu item shows, the other puts saved or
 * different ones back. Functions taking a label, item or sprite accept null and then do nothing,
 * so callers can pass layout members that were never bound.
 */
#include "ZR_WorldWarUi.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

#include "SocketClient.h"
#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "misc_nodes/CCProgressTimer.h"
#include "platform/CCFileUtils.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "textures/CCTextureCache.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace zr_worldwar {

// The cast to int makes a past end negative instead of a huge unsigned number: end 100 at server
// time 130 gives -30, which is returned as 0.
int secondsUntil(unsigned int end)
{
    const int left = (int)(end - SocketClient::getInstance()->getServerTime());
    return left > 0 ? left : 0;
}

// Hours are not capped at a day: 7325 seconds give 2, 2 and 5, while 90000 give 25, 0 and 0.
// Negative input counts as 0.
std::string clockText(const char* format, int seconds)
{
    const long long s = seconds > 0 ? seconds : 0;
    return ZR_Format::fill(format, {s / 3600, (s % 3600) / 60, (s % 3600) % 60});
}

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

namespace {

// displayFrame hands back an autoreleased frame, so whoever wants it beyond the current loop pass
// must retain it.
CCSpriteFrame* frameOf(CCNode* image)
{
    CCSprite* sprite = dynamic_cast<CCSprite*>(image);
    return sprite ? sprite->displayFrame() : nullptr;
}

}  // namespace

void keepFrames(CCMenuItemImage* item, CCSpriteFrame*& normal, CCSpriteFrame*& pressed)
{
    if (!item)
        return;
    CCSpriteFrame* n = frameOf(item->getNormalImage());
    CCSpriteFrame* p = frameOf(item->getSelectedImage());
    // The new frames are retained before the old ones are released, so a frame passed in and found
    // again survives. Both references must hold null or a retained frame on entry, and the caller
    // owns the results and releases them. An image that is no sprite stores null.
    CC_SAFE_RETAIN(n);
    CC_SAFE_RETAIN(p);
    CC_SAFE_RELEASE(normal);
    CC_SAFE_RELEASE(pressed);
    normal = n;
    pressed = p;
}

void showFrames(CCMenuItemImage* item, CCSpriteFrame* normal, CCSpriteFrame* selected)
{
    if (!item)
        return;
    if (CCSprite* n = dynamic_cast<CCSprite*>(item->getNormalImage()))
        if (normal)
            n->setDisplayFrame(normal);
    if (CCSprite* s = dynamic_cast<CCSprite*>(item->getSelectedImage()))
        if (selected)
            s->setDisplayFrame(selected);
}

CCProgressTimer* makeBar(CCSprite* sprite, float midX, float midY, float rateX, float rateY)
{
    if (!sprite)
        return nullptr;
    CCNode* parent = sprite->getParent();
    const CCPoint position = sprite->getPosition();
    const float scaleX = sprite->getScaleX();
    const float scaleY = sprite->getScaleY();
    const int z = sprite->getZOrder();
    const CCPoint anchor = sprite->getAnchorPoint();
    // Removing the sprite may drop its last reference, so it is held here until the timer has
    // taken its own.
    sprite->retain();
    sprite->removeFromParentAndCleanup(true);
    CCProgressTimer* bar = CCProgressTimer::create(sprite);
    sprite->release();
    if (!bar)
        return nullptr;
    bar->setType(kCCProgressTimerTypeBar);
    bar->setMidpoint(ccp(midX, midY));
    bar->setBarChangeRate(ccp(rateX, rateY));
    // The timer starts with a centred anchor, so the sprite's own anchor has to be copied for the
    // bar to land in the same place. The bar is autoreleased: without a parent, the caller must
    // retain it.
    bar->setAnchorPoint(anchor);
    bar->setPosition(position);
    if (parent)
        parent->addChild(bar, z);
    sprite->setScaleX(scaleX);
    sprite->setScaleY(scaleY);
    bar->setScaleX(scaleX);
    bar->setScaleY(scaleY);
    return bar;
}

void showPicture(CCSprite* sprite, const char* file)
{
    if (!sprite || !file)
        return;
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
    if (!texture)
        return;
    sprite->setTexture(texture);
    // setTexture keeps the old rectangle, so a 64x64 sprite given a 120x40 picture would show a
    // wrong part of it; the rectangle is reset to the whole texture.
    CCRect rect = CCRectZero;
    rect.size = texture->getContentSize();
    sprite->setTextureRect(rect);
}

}  // namespace zr_worldwar
