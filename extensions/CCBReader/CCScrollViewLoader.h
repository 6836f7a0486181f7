/*
 * Declares the loader for CCScrollView nodes, provided that the scroll view header is available to
 * the build. The class and its macro appear together, so other files can test the macro to learn
 * whether the class exists.
 */
#ifndef _CCB_CCSCROLLVIEWLOADER_H_
#define _CCB_CCSCROLLVIEWLOADER_H_

#include "CCNodeLoader.h"

#if __has_include("GUI/CCScrollView/CCScrollView.h")
/* Tested by CCScrollViewLoader.cpp and by the loader library; both must include this header before
   their #ifdef, or the scroll view code is silently left out. */
#define CCB_HAVE_SCROLLVIEW_LOADER 1
#include "GUI/CCScrollView/CCScrollView.h"

NS_CC_EXT_BEGIN

class CCScrollViewLoader : public CCNodeLoader
{
public:
    virtual ~CCScrollViewLoader() {}
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(CCScrollViewLoader, loader);

protected:
    CCB_VIRTUAL_NEW_AUTORELEASE_CREATECCNODE_METHOD(CCScrollView);

    virtual void onHandlePropTypeSize(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSize pSize, CCBReader * pCCBReader);
    /* Receives the root node of a nested file, which becomes the view's container. */
    virtual void onHandlePropTypeCCBFile(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCNode * pCCBFileNode, CCBReader * pCCBReader);
    virtual void onHandlePropTypeCheck(CCNode * pNode, CCNode * pParent, const char * pPropertyName, bool pCheck, CCBReader * pCCBReader);
    virtual void onHandlePropTypeFloat(CCNode * pNode, CCNode * pParent, const char * pPropertyName, float pFloat, CCBReader * pCCBReader);
    virtual void onHandlePropTypeIntegerLabeled(CCNode * pNode, CCNode * pParent, const char * pPropertyName, int pIntegerLabeled, CCBReader * pCCBReader);
};

NS_CC_EXT_END

#endif

#endif
