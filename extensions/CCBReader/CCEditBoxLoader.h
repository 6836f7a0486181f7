#ifndef _CCB_CCEDITBOXLOADER_H_
#define _CCB_CCEDITBOXLOADER_H_

#include "CCControlButtonLoader.h"

#if defined(CCB_HAVE_CONTROL_LOADERS) && __has_include("GUI/CCEditBox/CCEditBox.h")
#define CCB_HAVE_EDITBOX_LOADER 1
#include "GUI/CCEditBox/CCEditBox.h"

NS_CC_EXT_BEGIN

/**
 * Loader of "CCEditBox" nodes (not among the 2.2 stock loaders). Besides the button's
 * properties it takes: "text", "placeHolder" (String or Text); "fontName", "placeholderFontName"
 * (FontTTF); "fontSize", "placeholderFontSize" (FloatScale); "fontColor", "placeholderFontColor"
 * (Color3); "maxLength" (Integer); "inputMode", "inputFlag", "returnType" (IntegerLabeled);
 * "contentSize" and "preferedSize" (Size) set the box size.
 */
class CCEditBoxLoader : public CCControlButtonLoader
{
public:
    virtual ~CCEditBoxLoader() {}
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(CCEditBoxLoader, loader);

protected:
    virtual CCEditBox * createCCNode(CCNode * pParent, CCBReader * pCCBReader);

    virtual void onHandlePropTypeString(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char * pString, CCBReader * pCCBReader);
    virtual void onHandlePropTypeText(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char * pText, CCBReader * pCCBReader);
    virtual void onHandlePropTypeFontTTF(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char * pFontTTF, CCBReader * pCCBReader);
    virtual void onHandlePropTypeFloatScale(CCNode * pNode, CCNode * pParent, const char * pPropertyName, float pFloatScale, CCBReader * pCCBReader);
    virtual void onHandlePropTypeColor3(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccColor3B pCCColor3B, CCBReader * pCCBReader);
    virtual void onHandlePropTypeInteger(CCNode * pNode, CCNode * pParent, const char * pPropertyName, int pInteger, CCBReader * pCCBReader);
    virtual void onHandlePropTypeIntegerLabeled(CCNode * pNode, CCNode * pParent, const char * pPropertyName, int pIntegerLabeled, CCBReader * pCCBReader);
    virtual void onHandlePropTypeSize(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSize pSize, CCBReader * pCCBReader);
};

NS_CC_EXT_END

#endif

#endif
