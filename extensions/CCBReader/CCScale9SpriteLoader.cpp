/*
 * Applies properties read from a node file to a nine-slice sprite: frame, tint, opacity, preferred
 * size and the four insets. Handlers are chosen by value type, then pick a setter by property
 * name, and pass what they don't recognise to CCNodeLoader. Two names are consumed without any
 * effect, blendFunc and contentSize, so that the base class never sees them. The code is compiled
 * only when CCB_HAVE_CONTROL_LOADERS is defined.
 */
#include "CCScale9SpriteLoader.h"

#ifdef CCB_HAVE_CONTROL_LOADERS
#include "cocos2d.h"

#define PROPERTY_CONTENTSIZE "contentSize"
#define PROPERTY_SPRITEFRAME "spriteFrame"
#define PROPERTY_COLOR "color"
#define PROPERTY_OPACITY "opacity"
#define PROPERTY_BLENDFUNC "blendFunc"
// The misspelling has to stay, because the string is compared with the name in the file; a
// corrected spelling would send the size to the base handler.
#define PROPERTY_PREFEREDSIZE "preferedSize" // (sic) the editor's spelling
#define PROPERTY_INSETLEFT "insetLeft"
#define PROPERTY_INSETTOP "insetTop"
#define PROPERTY_INSETRIGHT "insetRight"
#define PROPERTY_INSETBOTTOM "insetBottom"

NS_CC_EXT_BEGIN

void CCScale9SpriteLoader::onHandlePropTypeSpriteFrame(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSpriteFrame * pCCSpriteFrame, CCBReader * pCCBReader)
{
    CCScale9Sprite *sprite = dynamic_cast<CCScale9Sprite*>(pNode);
    if (sprite && strcmp(pPropertyName, PROPERTY_SPRITEFRAME) == 0) {
        // A NULL frame is skipped without a log message, and the sprite keeps its current frame.
        if (pCCSpriteFrame)
            sprite->setSpriteFrame(pCCSpriteFrame);
    } else {
        CCNodeLoader::onHandlePropTypeSpriteFrame(pNode, pParent, pPropertyName, pCCSpriteFrame, pCCBReader);
    }
}

void CCScale9SpriteLoader::onHandlePropTypeColor3(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccColor3B pCCColor3B, CCBReader * pCCBReader)
{
    CCScale9Sprite *sprite = dynamic_cast<CCScale9Sprite*>(pNode);
    if (sprite && strcmp(pPropertyName, PROPERTY_COLOR) == 0) {
        sprite->setColor(pCCColor3B);
    } else {
        CCNodeLoader::onHandlePropTypeColor3(pNode, pParent, pPropertyName, pCCColor3B, pCCBReader);
    }
}

void CCScale9SpriteLoader::onHandlePropTypeByte(CCNode * pNode, CCNode * pParent, const char * pPropertyName, unsigned char pByte, CCBReader * pCCBReader)
{
    CCScale9Sprite *sprite = dynamic_cast<CCScale9Sprite*>(pNode);
    if (sprite && strcmp(pPropertyName, PROPERTY_OPACITY) == 0) {
        // The byte is used directly as the opacity, from 0 for invisible to 255 for fully opaque.
        sprite->setOpacity(pByte);
    } else {
        CCNodeLoader::onHandlePropTypeByte(pNode, pParent, pPropertyName, pByte, pCCBReader);
    }
}

void CCScale9SpriteLoader::onHandlePropTypeBlendFunc(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccBlendFunc pCCBlendFunc, CCBReader * pCCBReader)
{
    // The sprite cast isn't needed here, as nothing is set. The empty branch still matters:
    // without it the name would reach the base handler.
    if (strcmp(pPropertyName, PROPERTY_BLENDFUNC) == 0) {
        // Not applied by the 2.2 loader; the value is read and dropped.
    } else {
        CCNodeLoader::onHandlePropTypeBlendFunc(pNode, pParent, pPropertyName, pCCBlendFunc, pCCBReader);
    }
}

void CCScale9SpriteLoader::onHandlePropTypeSize(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSize pSize, CCBReader * pCCBReader)
{
    CCScale9Sprite *sprite = dynamic_cast<CCScale9Sprite*>(pNode);
    // This test comes before the type check, so contentSize is swallowed whatever class the node
    // has.
    if (strcmp(pPropertyName, PROPERTY_CONTENTSIZE) == 0) {
        // The preferred size sets the content size; the editor's contentSize is ignored.
    } else if (sprite && strcmp(pPropertyName, PROPERTY_PREFEREDSIZE) == 0) {
        sprite->setPreferredSize(pSize);
    } else {
        CCNodeLoader::onHandlePropTypeSize(pNode, pParent, pPropertyName, pSize, pCCBReader);
    }
}

void CCScale9SpriteLoader::onHandlePropTypeFloat(CCNode * pNode, CCNode * pParent, const char * pPropertyName, float pFloat, CCBReader * pCCBReader)
{
    CCScale9Sprite *sprite = dynamic_cast<CCScale9Sprite*>(pNode);
    // Each inset arrives as a separate float and changes one edge, so a file may set some of them
    // and leave the others at the sprite's own values.
    if (sprite && strcmp(pPropertyName, PROPERTY_INSETLEFT) == 0) {
        sprite->setInsetLeft(pFloat);
    } else if (sprite && strcmp(pPropertyName, PROPERTY_INSETTOP) == 0) {
        sprite->setInsetTop(pFloat);
    } else if (sprite && strcmp(pPropertyName, PROPERTY_INSETRIGHT) == 0) {
        sprite->setInsetRight(pFloat);
    } else if (sprite && strcmp(pPropertyName, PROPERTY_INSETBOTTOM) == 0) {
        sprite->setInsetBottom(pFloat);
    } else {
        CCNodeLoader::onHandlePropTypeFloat(pNode, pParent, pPropertyName, pFloat, pCCBReader);
    }
}

NS_CC_EXT_END

#endif
