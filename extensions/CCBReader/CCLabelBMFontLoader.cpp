/*
 * Applies colour, opacity, blend function, font file and text to a CCLabelBMFont. Each handler
 * acts only if the node is such a label and the name matches exactly; otherwise the call goes on
 * unchanged to CCNodeLoader, which handles the properties of any node. Values are applied as they
 * arrive and nothing is held back, so the order of the calls is the order in which the label
 * changes.
 */
#include "CCLabelBMFontLoader.h"
#include "cocos2d.h"

// The names are compared with strcmp, so they must match the layout data to the letter, including
// upper and lower case.
#define PROPERTY_COLOR "color"
#define PROPERTY_OPACITY "opacity"
#define PROPERTY_BLENDFUNC "blendFunc"
#define PROPERTY_FNTFILE "fntFile"
#define PROPERTY_STRING "string"

NS_CC_EXT_BEGIN

void CCLabelBMFontLoader::onHandlePropTypeColor3(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccColor3B pCCColor3B, CCBReader * pCCBReader)
{
    // Null for any other node type, which sends the property to the base loader.
    CCLabelBMFont *label = dynamic_cast<CCLabelBMFont*>(pNode);
    if (label && strcmp(pPropertyName, PROPERTY_COLOR) == 0) {
        label->setColor(pCCColor3B);
    } else {
        CCNodeLoader::onHandlePropTypeColor3(pNode, pParent, pPropertyName, pCCColor3B, pCCBReader);
    }
}

void CCLabelBMFontLoader::onHandlePropTypeByte(CCNode * pNode, CCNode * pParent, const char * pPropertyName, unsigned char pByte, CCBReader * pCCBReader)
{
    CCLabelBMFont *label = dynamic_cast<CCLabelBMFont*>(pNode);
    if (label && strcmp(pPropertyName, PROPERTY_OPACITY) == 0) {
        // An unsigned char already spans exactly 0 to 255, so the opacity needs no range check.
        label->setOpacity(pByte);
    } else {
        CCNodeLoader::onHandlePropTypeByte(pNode, pParent, pPropertyName, pByte, pCCBReader);
    }
}

void CCLabelBMFontLoader::onHandlePropTypeBlendFunc(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccBlendFunc pCCBlendFunc, CCBReader * pCCBReader)
{
    CCLabelBMFont *label = dynamic_cast<CCLabelBMFont*>(pNode);
    if (label && strcmp(pPropertyName, PROPERTY_BLENDFUNC) == 0) {
        label->setBlendFunc(pCCBlendFunc);
    } else {
        CCNodeLoader::onHandlePropTypeBlendFunc(pNode, pParent, pPropertyName, pCCBlendFunc, pCCBReader);
    }
}

void CCLabelBMFontLoader::onHandlePropTypeFntFile(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char* pFntFile, CCBReader * pCCBReader)
{
    CCLabelBMFont *label = dynamic_cast<CCLabelBMFont*>(pNode);
    if (label && strcmp(pPropertyName, PROPERTY_FNTFILE) == 0) {
        label->setFntFile(pFntFile);
    } else {
        CCNodeLoader::onHandlePropTypeFntFile(pNode, pParent, pPropertyName, pFntFile, pCCBReader);
    }
}

void CCLabelBMFontLoader::onHandlePropTypeText(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char* pText, CCBReader * pCCBReader)
{
    CCLabelBMFont *label = dynamic_cast<CCLabelBMFont*>(pNode);
    if (label && strcmp(pPropertyName, PROPERTY_STRING) == 0) {
        // The text arrives as a Text value; a "string" property of the String type would not come
        // through this handler.
        label->setString(pText);
    } else {
        CCNodeLoader::onHandlePropTypeText(pNode, pParent, pPropertyName, pText, pCCBReader);
    }
}

NS_CC_EXT_END
