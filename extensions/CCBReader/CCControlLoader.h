/*
 * Declares the common base of the control loaders and decides whether they exist at all.
 * CCB_HAVE_CONTROL_LOADERS is defined only if all three tested control headers can be found, so a
 * source file must include this header before it tests the macro.
 */
#ifndef _CCB_CCCONTROLLOADER_H_
#define _CCB_CCCONTROLLOADER_H_

#include "CCNodeLoader.h"

// The control loaders exist once the control extension is built.
#if __has_include("GUI/CCControlExtension/CCControl.h") && __has_include("GUI/CCControlExtension/CCControlButton.h") && __has_include("GUI/CCControlExtension/CCScale9Sprite.h")
#define CCB_HAVE_CONTROL_LOADERS 1
#include "cocoa/CCString.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCArray.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "CCLayerLoader.h"

NS_CC_EXT_BEGIN

class CCControlLoader : public CCNodeLoader
{
public:
    virtual ~CCControlLoader() {}

protected:
    // Leaves node creation pure virtual, so this class can't be instantiated; each concrete loader
    // names the control it builds.
    CCB_PURE_VIRTUAL_NEW_AUTORELEASE_CREATECCNODE_METHOD(CCControl);

    virtual void onHandlePropTypeBlockCCControl(CCNode * pNode, CCNode * pParent, const char * pPropertyName, BlockCCControlData * pBlockCCControlData, CCBReader * pCCBReader);
    virtual void onHandlePropTypeCheck(CCNode * pNode, CCNode * pParent, const char * pPropertyName, bool pCheck, CCBReader * pCCBReader);
};

NS_CC_EXT_END

#endif

#endif
