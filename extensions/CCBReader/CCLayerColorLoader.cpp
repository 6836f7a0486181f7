/*
 * Applies the color, opacity and blend function read from a CCB layout to a CCLayerColor. The
 * handlers share one pattern: cast the node, compare the property name, call the setter, and pass
 * whatever doesn't match to CCLayerLoader.
 */
#include "CCLayerColorLoader.h"
#include "cocos2d.h"

#define PROPERTY_COLOR "color"
#define PROPERTY_OPACITY "opacity"
#define PROPERTY_BLENDFUNC "blendFunc"

NS_CC_EXT_BEGIN

void CCLayerColorLoader::onHandlePropTypeColor3(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccColor3B pCCColor3B, CCBReader * pCCBReader)
{
    CCLayerColor *layer = dynamic_cast<CCLayerColor*>(pNode);
    // The cast gives NULL for a node that isn't a CCLayerColor; it is tested before the name so
    // that the setter is never reached through NULL.
    if (layer && strcmp(pPropertyName, PROPERTY_COLOR) == 0) {
        layer->setColor(pCCColor3B);
    } else {
        CCLayerLoader::onHandlePropTypeColor3(pNode, pParent, pPropertyName, pCCColor3B, pCCBReader);
    }
}

void CCLayerColorLoader::onHandlePropTypeByte(CCNode * pNode, CCNode * pParent, const char * pPropertyName, unsigned char pByte, CCBReader * pCCBReader)
{
    CCLayerColor *layer = dynamic_cast<CCLayerColor*>(pNode);
    if (layer && strcmp(pPropertyName, PROPERTY_OPACITY) == 0) {
        layer->setOpacity(pByte);
    } else {
        CCLayerLoader::onHandlePropTypeByte(pNode, pParent, pPropertyName, pByte, pCCBReader);
    }
}

void CCLayerColorLoader::onHandlePropTypeBlendFunc(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccBlendFunc pCCBlendFunc, CCBReader * pCCBReader)
{
    CCLayerColor *layer = dynamic_cast<CCLayerColor*>(pNode);
    if (layer && strcmp(pPropertyName, PROPERTY_BLENDFUNC) == 0) {
        layer->setBlendFunc(pCCBlendFunc);
    } else {
        CCLayerLoader::onHandlePropTypeBlendFunc(pNode, pParent, pPropertyName, pCCBlendFunc, pCCBReader);
    }
}

NS_CC_EXT_END
