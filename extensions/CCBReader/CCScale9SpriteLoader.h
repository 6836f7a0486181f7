/*
 * Declares the loader for CCScale9Sprite nodes, which exists only when CCB_HAVE_CONTROL_LOADERS is
 * defined. Code that names the class needs the same #ifdef, as the loader library does when it
 * registers it.
 */
#ifndef _CCB_CCSCALE9SPRITELOADER_H_
#define _CCB_CCSCALE9SPRITELOADER_H_

#include "CCNodeLoader.h"
#include "CCControlLoader.h"

#ifdef CCB_HAVE_CONTROL_LOADERS
#include "GUI/CCControlExtension/CCScale9Sprite.h"

NS_CC_EXT_BEGIN

class CCScale9SpriteLoader : public CCNodeLoader
{
public:
    virtual ~CCScale9SpriteLoader() {}
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(CCScale9SpriteLoader, loader);

protected:
    CCB_VIRTUAL_NEW_AUTORELEASE_CREATECCNODE_METHOD(CCScale9Sprite);

    virtual void onHandlePropTypeColor3(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccColor3B pCCColor3B, CCBReader * pCCBReader);
    virtual void onHandlePropTypeByte(CCNode * pNode, CCNode * pParent, const char * pPropertyName, unsigned char pByte, CCBReader * pCCBReader);
    /* Overridden to discard the blendFunc property; other blend properties still go to the base
       class. */
    virtual void onHandlePropTypeBlendFunc(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccBlendFunc pCCBlendFunc, CCBReader * pCCBReader);
    virtual void onHandlePropTypeSpriteFrame(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSpriteFrame * pCCSpriteFrame, CCBReader * pCCBReader);
    /* Takes preferedSize and ignores contentSize, so the sprite's size comes from one property and
       doesn't depend on the order of the two in the file. */
    virtual void onHandlePropTypeSize(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSize pSize, CCBReader * pCCBReader);
    virtual void onHandlePropTypeFloat(CCNode * pNode, CCNode * pParent, const char * pPropertyName, float pFloat, CCBReader * pCCBReader);
};

NS_CC_EXT_END

#endif

#endif
