/*
 * Applies layout properties to a CCLabelTTF: colour, opacity, blending, font, text, alignment and
 * dimensions. The value type selects the handler, and the handler then selects the setter by exact
 * name. A different node type or an unknown name sends the call on unchanged to CCNodeLoader.
 * Alignments are range-checked through the reader before they become enum values; the other values
 * go straight to the label.
 */
#include "CCLabelTTFLoader.h"
#include "cocos2d.h"

// These strings are the names stored in the layout data, so changing one stops existing layouts
// from setting that property.
#define PROPERTY_COLOR "color"
#define PROPERTY_OPACITY "opacity"
#define PROPERTY_BLENDFUNC "blendFunc"
#define PROPERTY_FONTNAME "fontName"
#define PROPERTY_FONTSIZE "fontSize"
#define PROPERTY_HORIZONTALALIGNMENT "horizontalAlignment"
#define PROPERTY_VERTICALALIGNMENT "verticalAlignment"
#define PROPERTY_STRING "string"
#define PROPERTY_DIMENSIONS "dimensions"

NS_CC_EXT_BEGIN

void CCLabelTTFLoader::onHandlePropTypeColor3(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccColor3B pCCColor3B, CCBReader * pCCBReader)
{
    // A subclass of CCLabelTTF passes this cast as well, so the handlers also work for labels
    // derived from it.
    CCLabelTTF *label = dynamic_cast<CCLabelTTF*>(pNode);
    if (label && strcmp(pPropertyName, PROPERTY_COLOR) == 0) {
        label->setColor(pCCColor3B);
    } else {
        // Any other colour property is left to the node loader instead of being dropped.
        CCNodeLoader::onHandlePropTypeColor3(pNode, pParent, pPropertyName, pCCColor3B, pCCBReader);
    }
}

void CCLabelTTFLoader::onHandlePropTypeByte(CCNode * pNode, CCNode * pParent, const char * pPropertyName, unsigned char pByte, CCBReader * pCCBReader)
{
    CCLabelTTF *label = dynamic_cast<CCLabelTTF*>(pNode);
    if (label && strcmp(pPropertyName, PROPERTY_OPACITY) == 0) {
        // No clamping is needed, because the parameter type can't hold anything outside 0 to 255.
        label->setOpacity(pByte);
    } else {
        CCNodeLoader::onHandlePropTypeByte(pNode, pParent, pPropertyName, pByte, pCCBReader);
    }
}

void CCLabelTTFLoader::onHandlePropTypeBlendFunc(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccBlendFunc pCCBlendFunc, CCBReader * pCCBReader)
{
    CCLabelTTF *label = dynamic_cast<CCLabelTTF*>(pNode);
    if (label && strcmp(pPropertyName, PROPERTY_BLENDFUNC) == 0) {
        label->setBlendFunc(pCCBlendFunc);
    } else {
        CCNodeLoader::onHandlePropTypeBlendFunc(pNode, pParent, pPropertyName, pCCBlendFunc, pCCBReader);
    }
}

void CCLabelTTFLoader::onHandlePropTypeFontTTF(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char * pFontTTF, CCBReader * pCCBReader)
{
    CCLabelTTF *label = dynamic_cast<CCLabelTTF*>(pNode);
    // The name is tested only after the pointer, so a null label goes directly to the base loader.
    if (label && strcmp(pPropertyName, PROPERTY_FONTNAME) == 0) {
        label->setFontName(pFontTTF);
    } else {
        CCNodeLoader::onHandlePropTypeFontTTF(pNode, pParent, pPropertyName, pFontTTF, pCCBReader);
    }
}

void CCLabelTTFLoader::onHandlePropTypeText(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char * pText, CCBReader * pCCBReader)
{
    CCLabelTTF *label = dynamic_cast<CCLabelTTF*>(pNode);
    if (label && strcmp(pPropertyName, PROPERTY_STRING) == 0) {
        // Label text comes as a Text value and not as a String one, which is why this handler, and
        // not the String handler, is overridden.
        label->setString(pText);
    } else {
        CCNodeLoader::onHandlePropTypeText(pNode, pParent, pPropertyName, pText, pCCBReader);
    }
}

void CCLabelTTFLoader::onHandlePropTypeFloatScale(CCNode * pNode, CCNode * pParent, const char * pPropertyName, float pFloatScale, CCBReader * pCCBReader)
{
    CCLabelTTF *label = dynamic_cast<CCLabelTTF*>(pNode);
    if (label && strcmp(pPropertyName, PROPERTY_FONTSIZE) == 0) {
        // The size stays a float all the way, so a fractional size such as 12.5 reaches the label
        // without rounding here.
        label->setFontSize(pFloatScale);
    } else {
        CCNodeLoader::onHandlePropTypeFloatScale(pNode, pParent, pPropertyName, pFloatScale, pCCBReader);
    }
}

void CCLabelTTFLoader::onHandlePropTypeIntegerLabeled(CCNode * pNode, CCNode * pParent, const char * pPropertyName, int pIntegerLabeled, CCBReader * pCCBReader)
{
    CCLabelTTF *label = dynamic_cast<CCLabelTTF*>(pNode);
    if (label && strcmp(pPropertyName, PROPERTY_HORIZONTALALIGNMENT) == 0) {
        // The limits are the first and last alignments, left 0 and right 2, with centre 1 between
        // them. A stored 3 lies outside, so the cast is skipped and the label keeps its alignment.
        if (pCCBReader->checkRange(pPropertyName, pIntegerLabeled, kCCTextAlignmentLeft, kCCTextAlignmentRight))
            label->setHorizontalAlignment(CCTextAlignment(pIntegerLabeled));
    } else if (label && strcmp(pPropertyName, PROPERTY_VERTICALALIGNMENT) == 0) {
        // Same pattern for top to bottom. A refused value ends here and does not reach the base
        // loader, since the name has already been matched.
        if (pCCBReader->checkRange(pPropertyName, pIntegerLabeled, kCCVerticalTextAlignmentTop, kCCVerticalTextAlignmentBottom))
            label->setVerticalAlignment(CCVerticalTextAlignment(pIntegerLabeled));
    } else {
        // Reached only for names other than the two alignments, or when the node is not a
        // CCLabelTTF.
        CCNodeLoader::onHandlePropTypeIntegerLabeled(pNode, pParent, pPropertyName, pIntegerLabeled, pCCBReader);
    }
}

void CCLabelTTFLoader::onHandlePropTypeSize(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSize pSize, CCBReader * pCCBReader)
{
    CCLabelTTF *label = dynamic_cast<CCLabelTTF*>(pNode);
    if (label && strcmp(pPropertyName, PROPERTY_DIMENSIONS) == 0) {
        // Sets the area the text is laid out in, which is separate from the node's "contentSize";
        // that name is not matched here and goes to the base loader.
        label->setDimensions(pSize);
    } else {
        CCNodeLoader::onHandlePropTypeSize(pNode, pParent, pPropertyName, pSize, pCCBReader);
    }
}

NS_CC_EXT_END
