/*
 * Sets the normal, selected and disabled images of a CCMenuItemImage from sprite frames named in a
 * CCB layout; other names go to CCMenuItemLoader.
 */
#include "CCMenuItemImageLoader.h"
#include "cocos2d.h"

#define PROPERTY_NORMALDISPLAYFRAME "normalSpriteFrame"
#define PROPERTY_SELECTEDDISPLAYFRAME "selectedSpriteFrame"
#define PROPERTY_DISABLEDDISPLAYFRAME "disabledSpriteFrame"

NS_CC_EXT_BEGIN

void CCMenuItemImageLoader::onHandlePropTypeSpriteFrame(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSpriteFrame * pCCSpriteFrame, CCBReader * pCCBReader)
{
    CCMenuItemImage *item = dynamic_cast<CCMenuItemImage*>(pNode);
    if (item && strcmp(pPropertyName, PROPERTY_NORMALDISPLAYFRAME) == 0) {
        // The frame is NULL when the layout gives an empty file name, as parsePropTypeSpriteFrame
        // then looks nothing up. The item keeps the image it has for that state.
        if (pCCSpriteFrame != NULL)
            item->setNormalSpriteFrame(pCCSpriteFrame);
    } else if (item && strcmp(pPropertyName, PROPERTY_SELECTEDDISPLAYFRAME) == 0) {
        if (pCCSpriteFrame != NULL)
            item->setSelectedSpriteFrame(pCCSpriteFrame);
    } else if (item && strcmp(pPropertyName, PROPERTY_DISABLEDDISPLAYFRAME) == 0) {
        if (pCCSpriteFrame != NULL)
            item->setDisabledSpriteFrame(pCCSpriteFrame);
    } else {
        CCMenuItemLoader::onHandlePropTypeSpriteFrame(pNode, pParent, pPropertyName, pCCSpriteFrame, pCCBReader);
    }
}

NS_CC_EXT_END
