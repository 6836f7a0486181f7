/*
 * Declares the loader for CCControlButtonWithFX nodes. It derives straight from CCControlLoader
 * and not from CCControlButtonLoader, so button properties such as "zoomOnTouchDown" and
 * "preferedSize" are matched by its own overrides, and a change to the plain button's loader does
 * not reach it. The class exists only where CCControlLoader.h has defined
 * CCB_HAVE_CONTROL_LOADERS.
 */
#ifndef _CCB_CCCONTROLBUTTONWITHFXLOADER_H_
#define _CCB_CCCONTROLBUTTONWITHFXLOADER_H_

#include "CCControlLoader.h"

#ifdef CCB_HAVE_CONTROL_LOADERS
#include "GUI/CCControlExtension/CCControlButtonWithFX.h"

NS_CC_EXT_BEGIN

// "CCControlButtonWithFX" nodes: per-state titles, fonts, colours and
// backgrounds (suffix |1 normal, |2 highlighted, |3 disabled) and the shadow.
class CCControlButtonWithFXLoader : public CCControlLoader
{
public:
    virtual ~CCControlButtonWithFXLoader() {}
    // The returned loader is autoreleased; retain it to keep it beyond the current pool.
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(CCControlButtonWithFXLoader, loader);

protected:
    CCB_VIRTUAL_NEW_AUTORELEASE_CREATECCNODE_METHOD(CCControlButtonWithFX);

    virtual void onHandlePropTypeCheck(CCNode * pNode, CCNode * pParent, const char * pPropertyName, bool pCheck, CCBReader * pCCBReader);
    virtual void onHandlePropTypeString(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char * pString, CCBReader * pCCBReader);
    virtual void onHandlePropTypeFontTTF(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char * pFontTTF, CCBReader * pCCBReader);
    // Serves two kinds of name: the title size of one state, and the shadow blur that all states
    // share.
    virtual void onHandlePropTypeFloatScale(CCNode * pNode, CCNode * pParent, const char * pPropertyName, float pFloatScale, CCBReader * pCCBReader);
    virtual void onHandlePropTypePoint(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCPoint pPoint, CCBReader * pCCBReader);
    // Both the preferred size and the shadow offset arrive as a CCSize, so the name alone tells
    // them apart.
    virtual void onHandlePropTypeSize(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSize pSize, CCBReader * pCCBReader);
    virtual void onHandlePropTypeSpriteFrame(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSpriteFrame * pCCSpriteFrame, CCBReader * pCCBReader);
    virtual void onHandlePropTypeColor3(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccColor3B pCCColor3B, CCBReader * pCCBReader);
};

NS_CC_EXT_END

#endif

#endif
