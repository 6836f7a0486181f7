/*
 * Declares the loader that builds a CCControlButton and takes button properties of eight value
 * types, on top of what CCControlLoader handles. The class exists only where CCControlLoader.h has
 * defined CCB_HAVE_CONTROL_LOADERS, so code that names it needs the same guard. CCEditBoxLoader
 * derives from it and falls back on these handlers for property names it doesn't take itself.
 */
#ifndef _CCB_CCCONTROLBUTTONLOADER_H_
#define _CCB_CCCONTROLBUTTONLOADER_H_

#include "CCControlLoader.h"

#ifdef CCB_HAVE_CONTROL_LOADERS
#include "GUI/CCControlExtension/CCControlButton.h"

NS_CC_EXT_BEGIN

class CCControlButtonLoader : public CCControlLoader
{
public:
    virtual ~CCControlButtonLoader() {}
    /* Hands out an autoreleased loader, so a caller that wants to keep it must retain it. */
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(CCControlButtonLoader, loader);

protected:
    CCB_VIRTUAL_NEW_AUTORELEASE_CREATECCNODE_METHOD(CCControlButton);

    /* Overrides the handler through which CCControlLoader takes "enabled" and "selected", so names
       not used here have to be passed up to it. */
    virtual void onHandlePropTypeCheck(CCNode * pNode, CCNode * pParent, const char * pPropertyName, bool pCheck, CCBReader * pCCBReader);
    virtual void onHandlePropTypeString(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char * pString, CCBReader * pCCBReader);
    virtual void onHandlePropTypeFontTTF(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char * pFontTTF, CCBReader * pCCBReader);
    virtual void onHandlePropTypeFloatScale(CCNode * pNode, CCNode * pParent, const char * pPropertyName, float pFloatScale, CCBReader * pCCBReader);
    virtual void onHandlePropTypePoint(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCPoint pPoint, CCBReader * pCCBReader);
    virtual void onHandlePropTypeSize(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSize pSize, CCBReader * pCCBReader);
    virtual void onHandlePropTypeSpriteFrame(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSpriteFrame * pCCSpriteFrame, CCBReader * pCCBReader);
    virtual void onHandlePropTypeColor3(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccColor3B pCCColor3B, CCBReader * pCCBReader);
};

NS_CC_EXT_END

#endif

#endif
