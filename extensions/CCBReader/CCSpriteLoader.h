/*
 * Declares the loader that creates CCSprite nodes and sets their sprite properties. The macros
 * generate the loader() factory and the node creation method; the overrides add sprite handling on
 * top of CCNodeLoader.
 */
#ifndef _CCB_CCSPRITELOADER_H_
#define _CCB_CCSPRITELOADER_H_

#include "sprite_nodes/CCSprite.h"
#include "CCNodeLoader.h"

NS_CC_EXT_BEGIN

class CCSpriteLoader : public CCNodeLoader
{
public:
    /* Virtual, so that releasing the loader through a CCNodeLoader pointer, as the loader library
       does, runs the right destructor. */
    virtual ~CCSpriteLoader() {}
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(CCSpriteLoader, loader);

protected:
    CCB_VIRTUAL_NEW_AUTORELEASE_CREATECCNODE_METHOD(CCSprite);

    virtual void onHandlePropTypeColor3(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccColor3B pCCColor3B, CCBReader * pCCBReader);
    virtual void onHandlePropTypeByte(CCNode * pNode, CCNode * pParent, const char * pPropertyName, unsigned char pByte, CCBReader * pCCBReader);
    virtual void onHandlePropTypeBlendFunc(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccBlendFunc pCCBlendFunc, CCBReader * pCCBReader);
    virtual void onHandlePropTypeSpriteFrame(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSpriteFrame * pCCSpriteFrame, CCBReader * pCCBReader);
    /* pFlip points to two bools, horizontal then vertical. */
    virtual void onHandlePropTypeFlip(CCNode * pNode, CCNode * pParent, const char * pPropertyName, bool * pFlip, CCBReader * pCCBReader);
};

NS_CC_EXT_END

#endif
