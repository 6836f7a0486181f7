/*
 * Declares the loader for CCLabelFX nodes, with one override for each value type the label uses.
 * It extends CCNodeLoader directly, so a property added to CCLabelTTFLoader does not become
 * available here until it is added to this class too. A name that no override matches ends up in
 * CCNodeLoader.
 */
#ifndef _CCB_CCLABELFXLOADER_H_
#define _CCB_CCLABELFXLOADER_H_

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "CCNodeLoader.h"

NS_CC_EXT_BEGIN

// "CCLabelFX" nodes: the label's own properties, the rest as for any node.
class CCLabelFXLoader : public CCNodeLoader
{
public:
    virtual ~CCLabelFXLoader() {}
    // The new loader is autoreleased, so whoever holds on to it must retain it.
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(CCLabelFXLoader, loader);

protected:
    CCB_VIRTUAL_NEW_AUTORELEASE_CREATECCNODE_METHOD(CCLabelFX);

    // Handles the fill and the shadow colour; both are plain RGB, and opacity comes separately
    // through the Byte handler.
    virtual void onHandlePropTypeColor3(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccColor3B pCCColor3B, CCBReader * pCCBReader);
    virtual void onHandlePropTypeByte(CCNode * pNode, CCNode * pParent, const char * pPropertyName, unsigned char pByte, CCBReader * pCCBReader);
    virtual void onHandlePropTypeBlendFunc(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccBlendFunc pCCBlendFunc, CCBReader * pCCBReader);
    virtual void onHandlePropTypeFontTTF(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char * pFontTTF, CCBReader * pCCBReader);
    virtual void onHandlePropTypeText(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char * pText, CCBReader * pCCBReader);
    virtual void onHandlePropTypeFloatScale(CCNode * pNode, CCNode * pParent, const char * pPropertyName, float pFloatScale, CCBReader * pCCBReader);
    virtual void onHandlePropTypeIntegerLabeled(CCNode * pNode, CCNode * pParent, const char * pPropertyName, int pIntegerLabeled, CCBReader * pCCBReader);
    // Covers the text dimensions as well as the shadow offset.
    virtual void onHandlePropTypeSize(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSize pSize, CCBReader * pCCBReader);
};

NS_CC_EXT_END

#endif
