/*
 * Applies gradient properties from a CCB layout to a CCLayerGradient: two colors, two opacities,
 * the direction vector and the blend function. Each handler receives an already decoded value,
 * picks the setter by property name, and hands unknown names or other node types to CCLayerLoader.
 * The start and end values arrive as separate calls, one per property in the file.
 */
#include "CCLayerGradientLoader.h"
#include "cocos2d.h"

#define PROPERTY_STARTCOLOR "startColor"
#define PROPERTY_ENDCOLOR "endColor"
#define PROPERTY_STARTOPACITY "startOpacity"
#define PROPERTY_ENDOPACITY "endOpacity"
#define PROPERTY_VECTOR "vector"
#define PROPERTY_BLENDFUNC "blendFunc"

NS_CC_EXT_BEGIN

void CCLayerGradientLoader::onHandlePropTypeColor3(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccColor3B pCCColor3B, CCBReader * pCCBReader)
{
    CCLayerGradient *layer = dynamic_cast<CCLayerGradient*>(pNode);
    if (layer && strcmp(pPropertyName, PROPERTY_STARTCOLOR) == 0) {
        layer->setStartColor(pCCColor3B);
    } else if (layer && strcmp(pPropertyName, PROPERTY_ENDCOLOR) == 0) {
        layer->setEndColor(pCCColor3B);
    } else {
        // CCLayerLoader doesn't override this handler, so the call ends in CCNodeLoader, which
        // reports the name as unexpected. A plain "color" property takes this way.
        CCLayerLoader::onHandlePropTypeColor3(pNode, pParent, pPropertyName, pCCColor3B, pCCBReader);
    }
}

void CCLayerGradientLoader::onHandlePropTypeByte(CCNode * pNode, CCNode * pParent, const char * pPropertyName, unsigned char pByte, CCBReader * pCCBReader)
{
    CCLayerGradient *layer = dynamic_cast<CCLayerGradient*>(pNode);
    if (layer && strcmp(pPropertyName, PROPERTY_STARTOPACITY) == 0) {
        layer->setStartOpacity(pByte);
    } else if (layer && strcmp(pPropertyName, PROPERTY_ENDOPACITY) == 0) {
        layer->setEndOpacity(pByte);
    } else {
        CCLayerLoader::onHandlePropTypeByte(pNode, pParent, pPropertyName, pByte, pCCBReader);
    }
}

void CCLayerGradientLoader::onHandlePropTypePoint(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCPoint pPoint, CCBReader * pCCBReader)
{
    CCLayerGradient *layer = dynamic_cast<CCLayerGradient*>(pNode);
    if (layer && strcmp(pPropertyName, PROPERTY_VECTOR) == 0) {
        // The point is used as read: parsePropTypePoint applies no container size or resolution
        // scale to it.
        layer->setVector(pPoint);
    } else {
        // The anchor point has the same property type, and CCNodeLoader sets it when the call is
        // passed on.
        CCLayerLoader::onHandlePropTypePoint(pNode, pParent, pPropertyName, pPoint, pCCBReader);
    }
}

void CCLayerGradientLoader::onHandlePropTypeBlendFunc(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccBlendFunc pCCBlendFunc, CCBReader * pCCBReader)
{
    CCLayerGradient *layer = dynamic_cast<CCLayerGradient*>(pNode);
    if (layer && strcmp(pPropertyName, PROPERTY_BLENDFUNC) == 0) {
        layer->setBlendFunc(pCCBlendFunc);
    } else {
        CCLayerLoader::onHandlePropTypeBlendFunc(pNode, pParent, pPropertyName, pCCBlendFunc, pCCBReader);
    }
}

NS_CC_EXT_END
