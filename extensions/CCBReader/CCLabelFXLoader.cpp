/*
 * Sets the text, font, fill, shadow and layout properties of a CCLabelFX. A handler casts the
 * node, compares the name through the small helper below, and calls one setter or passes the
 * property on to CCNodeLoader. The loader does not go through CCLabelTTFLoader, although the label
 * has CCLabelTTF as a base, so the names shared with a plain label are matched again here. No
 * handler depends on an earlier one.
 */
#include "CCLabelFXLoader.h"

#include <cstring>

NS_CC_EXT_BEGIN

static bool is(const char* name, const char* expected)
{
    // Exact and case-sensitive: "shadowOffset" does not equal "shadowoffset". Neither argument may
    // be null, as strcmp reads both.
    return strcmp(name, expected) == 0;
}

void CCLabelFXLoader::onHandlePropTypeColor3(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccColor3B pCCColor3B, CCBReader * pCCBReader)
{
    CCLabelFX *label = dynamic_cast<CCLabelFX*>(pNode);
    // The text colour is called "fillColor" here. A property named "color", which CCLabelTTFLoader
    // would take, is not matched and goes to the node loader.
    if (label && is(pPropertyName, "fillColor")) {
        label->setFillColor(pCCColor3B);
    } else if (label && is(pPropertyName, "shadowColor")) {
        label->setShadowColor(pCCColor3B);
    } else {
        CCNodeLoader::onHandlePropTypeColor3(pNode, pParent, pPropertyName, pCCColor3B, pCCBReader);
    }
}

void CCLabelFXLoader::onHandlePropTypeByte(CCNode * pNode, CCNode * pParent, const char * pPropertyName, unsigned char pByte, CCBReader * pCCBReader)
{
    // With a node of another type the pointer is null, and the test below stops before any name is
    // compared.
    CCLabelFX *label = dynamic_cast<CCLabelFX*>(pNode);
    if (label && is(pPropertyName, "opacity")) {
        // The byte covers 0 to 255, the whole opacity range, so it is passed on unchecked.
        label->setOpacity(pByte);
    } else {
        CCNodeLoader::onHandlePropTypeByte(pNode, pParent, pPropertyName, pByte, pCCBReader);
    }
}

void CCLabelFXLoader::onHandlePropTypeBlendFunc(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccBlendFunc pCCBlendFunc, CCBReader * pCCBReader)
{
    CCLabelFX *label = dynamic_cast<CCLabelFX*>(pNode);
    if (label && is(pPropertyName, "blendFunc")) {
        label->setBlendFunc(pCCBlendFunc);
    } else {
        CCNodeLoader::onHandlePropTypeBlendFunc(pNode, pParent, pPropertyName, pCCBlendFunc, pCCBReader);
    }
}

void CCLabelFXLoader::onHandlePropTypeFontTTF(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char * pFontTTF, CCBReader * pCCBReader)
{
    CCLabelFX *label = dynamic_cast<CCLabelFX*>(pNode);
    if (label && is(pPropertyName, "fontName")) {
        // The qualified name calls CCLabelTTF's own version directly, without virtual dispatch. An
        // override or a method of the same name in CCLabelFX would not run from here.
        label->CCLabelTTF::setFontName(pFontTTF);
    } else {
        CCNodeLoader::onHandlePropTypeFontTTF(pNode, pParent, pPropertyName, pFontTTF, pCCBReader);
    }
}

void CCLabelFXLoader::onHandlePropTypeText(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char * pText, CCBReader * pCCBReader)
{
    CCLabelFX *label = dynamic_cast<CCLabelFX*>(pNode);
    if (label && is(pPropertyName, "string")) {
        // Unlike the font setters, this is an ordinary call, so it resolves through CCLabelFX
        // first.
        label->setString(pText);
    } else {
        CCNodeLoader::onHandlePropTypeText(pNode, pParent, pPropertyName, pText, pCCBReader);
    }
}

void CCLabelFXLoader::onHandlePropTypeFloatScale(CCNode * pNode, CCNode * pParent, const char * pPropertyName, float pFloatScale, CCBReader * pCCBReader)
{
    CCLabelFX *label = dynamic_cast<CCLabelFX*>(pNode);
    if (label && is(pPropertyName, "fontSize")) {
        // Bound to the CCLabelTTF version for the same reason as the font name; dropping the
        // qualifier could select a different method.
        label->CCLabelTTF::setFontSize(pFloatScale);
    } else if (label && is(pPropertyName, "shadowBlur")) {
        // The blur shares the FloatScale type with the font size, so only the name keeps the two
        // values apart.
        label->setShadowBlur(pFloatScale);
    } else {
        CCNodeLoader::onHandlePropTypeFloatScale(pNode, pParent, pPropertyName, pFloatScale, pCCBReader);
    }
}

void CCLabelFXLoader::onHandlePropTypeIntegerLabeled(CCNode * pNode, CCNode * pParent, const char * pPropertyName, int pIntegerLabeled, CCBReader * pCCBReader)
{
    CCLabelFX *label = dynamic_cast<CCLabelFX*>(pNode);
    if (label && is(pPropertyName, "horizontalAlignment")) {
        label->setHorizontalAlignment(CCTextAlignment(pIntegerLabeled));
    } else if (label && is(pPropertyName, "verticalAlignment")) {
        label->setVerticalAlignment(CCVerticalTextAlignment(pIntegerLabeled));
    } else {
        CCNodeLoader::onHandlePropTypeIntegerLabeled(pNode, pParent, pPropertyName, pIntegerLabeled, pCCBReader);
    }
}

void CCLabelFXLoader::onHandlePropTypeSize(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSize pSize, CCBReader * pCCBReader)
{
    CCLabelFX *label = dynamic_cast<CCLabelFX*>(pNode);
    // "shadowoffset" is all lower case in the layouts
    if (label && is(pPropertyName, "dimensions")) {
        // The text box and the shadow offset are both sent as a CCSize; these two branches decide
        // by name which one is meant.
        label->setDimensions(pSize);
    } else if (label && is(pPropertyName, "shadowoffset")) {
        label->setShadowOffset(pSize);
    } else {
        CCNodeLoader::onHandlePropTypeSize(pNode, pParent, pPropertyName, pSize, pCCBReader);
    }
}

NS_CC_EXT_END
