/*
 * Casts plain nodes to the interface or sprite type each helper needs, so a node of the wrong kind
 * comes out as null rather than being misused.
 */
#include "ZR_AidBoxArt.h"

#include <cstdio>

#include "Game/Item/ZR_IconArt.h"
#include "Game/Role/ZR_RoleData.h"
#include "include/CCProtocols.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"

USING_NS_CC;

void ZR_AidBoxArt::setLabel(CCNode* label, const std::string& text)
{
    if (CCLabelProtocol* protocol = dynamic_cast<CCLabelProtocol*>(label))
        protocol->setString(text.c_str());
}

std::string ZR_AidBoxArt::percentText(unsigned short value)
{
    char text[32];
    // 1234 becomes 12.34 and prints as "+12.3%"; the largest value, 65535, gives 655.35, so 32
    // bytes are ample.
    snprintf(text, sizeof(text), "+%0.1f%%", value / 100.0f);
    return text;
}

CCSpriteFrame* ZR_AidBoxArt::normalFrame(CCMenuItemImage* item)
{
    CCSprite* sprite = item ? dynamic_cast<CCSprite*>(item->getNormalImage()) : nullptr;
    // displayFrame builds a new autoreleased frame, so a caller that keeps it for later must
    // retain it.
    return sprite ? sprite->displayFrame() : nullptr;
}

CCSpriteFrame* ZR_AidBoxArt::selectedFrame(CCMenuItemImage* item)
{
    CCSprite* sprite = item ? dynamic_cast<CCSprite*>(item->getSelectedImage()) : nullptr;
    return sprite ? sprite->displayFrame() : nullptr;
}

void ZR_AidBoxArt::showFrame(CCMenuItemImage* item, CCSpriteFrame* frame)
{
    CCSprite* sprite = item ? dynamic_cast<CCSprite*>(item->getNormalImage()) : nullptr;
    if (sprite && frame)
        sprite->setDisplayFrame(frame);
}

long long ZR_AidBoxArt::goldOnHand()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // Both parts are widened before the addition, so the sum can't overflow a narrower type.
    return (long long)role->getGold() + (long long)role->getGoldBoune();
}

void ZR_AidBoxArt::tint(CCNode* label, unsigned short star)
{
    ZR_IconArt::tintByQuality(dynamic_cast<CCRGBAProtocol*>(label), star);
}
