/*
 * Declares the loader for CCLabelBMFont nodes. It overrides the handlers of the five value types
 * that such a label uses and leaves the other types to CCNodeLoader. Unlike the control loaders it
 * has no feature macro around it, so it can be used without a guard.
 */
#ifndef _CCB_CCLABELBMFONTLOADER_H_
#define _CCB_CCLABELBMFONTLOADER_H_

#include "label_nodes/CCLabelBMFont.h"
#include "CCNodeLoader.h"

NS_CC_EXT_BEGIN

class CCLabelBMFontLoader : public CCNodeLoader
{
public:
    virtual ~CCLabelBMFontLoader() {}
    /* Returns an autoreleased loader; a caller that stores it has to retain it. */
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(CCLabelBMFontLoader, loader);

protected:
    /* Fixes the node type built here, the same type that the handlers cast to. */
    CCB_VIRTUAL_NEW_AUTORELEASE_CREATECCNODE_METHOD(CCLabelBMFont);

    virtual void onHandlePropTypeColor3(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccColor3B pCCColor3B, CCBReader * pCCBReader);
    virtual void onHandlePropTypeByte(CCNode * pNode, CCNode * pParent, const char * pPropertyName, unsigned char pByte, CCBReader * pCCBReader);
    virtual void onHandlePropTypeBlendFunc(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccBlendFunc pCCBlendFunc, CCBReader * pCCBReader);
    virtual void onHandlePropTypeFntFile(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char* pFntFile, CCBReader * pCCBReader);
    virtual void onHandlePropTypeText(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char* pText, CCBReader * pCCBReader);
};

NS_CC_EXT_END

#endif
