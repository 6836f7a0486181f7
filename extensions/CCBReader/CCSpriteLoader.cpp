/*
 * Applies properties read from a node file to a CCSprite: display frame, flipping, color, opacity
 * and blend function. The reader picks the handler by value type, and the handler picks the setter
 * by property name. Unknown names and nodes that aren't sprites go to the CCNodeLoader handler
 * with their arguments unchanged.
 */
#include "CCSpriteLoader.h"
#include "cocos2d.h"

#define PROPERTY_FLIP "flip"
// The frame property is called displayFrame for plain sprites but spriteFrame in the nine-slice
// loader, so the two names can't be swapped.
#define PROPERTY_DISPLAYFRAME "displayFrame"
#define PROPERTY_COLOR "color"
#define PROPERTY_OPACITY "opacity"
#define PROPERTY_BLENDFUNC "blendFunc"

NS_CC_EXT_BEGIN

void CCSpriteLoader::onHandlePropTypeSpriteFrame(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSpriteFrame * pCCSpriteFrame, CCBReader * pCCBReader)
{
    CCSprite *sprite = dynamic_cast<CCSprite*>(pNode);
    if (sprite && strcmp(pPropertyName, PROPERTY_DISPLAYFRAME) == 0) {
        // A missing frame is logged and skipped; the sprite then keeps the frame it had and
        // loading goes on.
        if (pCCSpriteFrame != NULL) {
            sprite->setDisplayFrame(pCCSpriteFrame);
        } else {
            CCLOG("ERROR: SpriteFrame NULL");
        }
    } else {
        CCNodeLoader::onHandlePropTypeSpriteFrame(pNode, pParent, pPropertyName, pCCSpriteFrame, pCCBReader);
    }
}

void CCSpriteLoader::onHandlePropTypeFlip(CCNode * pNode, CCNode * pParent, const char * pPropertyName, bool * pFlip, CCBReader * pCCBReader)
{
    CCSprite *sprite = dynamic_cast<CCSprite*>(pNode);
    if (sprite && strcmp(pPropertyName, PROPERTY_FLIP) == 0) {
        // Element 0 is the horizontal flip and element 1 the vertical one: {true, false} mirrors
        // the sprite left to right only. The array must hold two values.
        sprite->setFlipX(pFlip[0]);
        sprite->setFlipY(pFlip[1]);
    } else {
        CCNodeLoader::onHandlePropTypeFlip(pNode, pParent, pPropertyName, pFlip, pCCBReader);
    }
}

void CCSpriteLoader::onHandlePropTypeColor3(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccColor3B pCCColor3B, CCBReader * pCCBReader)
{
    CCSprite *sprite = dynamic_cast<CCSprite*>(pNode);
    if (sprite && strcmp(pPropertyName, PROPERTY_COLOR) == 0) {
        sprite->setColor(pCCColor3B);
    } else {
        CCNodeLoader::onHandlePropTypeColor3(pNode, pParent, pPropertyName, pCCColor3B, pCCBReader);
    }
}

void CCSpriteLoader::onHandlePropTypeByte(CCNode * pNode, CCNode * pParent, const char * pPropertyName, unsigned char pByte, CCBReader * pCCBReader)
{
    CCSprite *sprite = dynamic_cast<CCSprite*>(pNode);
    if (sprite && strcmp(pPropertyName, PROPERTY_OPACITY) == 0) {
        // The unsigned char already limits the value to 0 to 255, so no range check is needed; 128
        // is about half opaque.
        sprite->setOpacity(pByte);
    } else {
        CCNodeLoader::onHandlePropTypeByte(pNode, pParent, pPropertyName, pByte, pCCBReader);
    }
}

void CCSpriteLoader::onHandlePropTypeBlendFunc(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccBlendFunc pCCBlendFunc, CCBReader * pCCBReader)
{
    CCSprite *sprite = dynamic_cast<CCSprite*>(pNode);
    if (sprite && strcmp(pPropertyName, PROPERTY_BLENDFUNC) == 0) {
        // Unlike the nine-slice loader, which drops this property, the sprite loader applies it.
        sprite->setBlendFunc(pCCBlendFunc);
    } else {
        CCNodeLoader::onHandlePropTypeBlendFunc(pNode, pParent, pPropertyName, pCCBlendFunc, pCCBReader);
    }
}

NS_CC_EXT_END
