/*
 * Declares the loader that creates CCMenuItemImage nodes and handles their sprite frames, while
 * the callback block and the enabled flag stay with CCMenuItemLoader.
 */
#ifndef _CCB_CCMENUITEMIMAGELOADER_H_
#define _CCB_CCMENUITEMIMAGELOADER_H_

#include "CCMenuItemLoader.h"
#if __has_include("menu_nodes/CCMenuItemImage.h")
#include "menu_nodes/CCMenuItemImage.h"
#endif

NS_CC_EXT_BEGIN

class CCMenuItemImageLoader : public CCMenuItemLoader
{
public:
    virtual ~CCMenuItemImageLoader() {}
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(CCMenuItemImageLoader, loader);

protected:
    CCB_VIRTUAL_NEW_AUTORELEASE_CREATECCNODE_METHOD(CCMenuItemImage);

    virtual void onHandlePropTypeSpriteFrame(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSpriteFrame * pCCSpriteFrame, CCBReader * pCCBReader);
};

NS_CC_EXT_END

#endif
