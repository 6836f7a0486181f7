/*
 * Declares the common base for menu item loaders. It has no loader() factory and leaves node
 * creation pure virtual, so a derived loader must supply the concrete item type.
 */
#ifndef _CCB_CCMENUITEMLOADER_H_
#define _CCB_CCMENUITEMLOADER_H_

#include "menu_nodes/CCMenuItem.h"
#include "CCNodeLoader.h"

NS_CC_EXT_BEGIN

class CCMenuItemLoader : public CCNodeLoader
{
public:
    virtual ~CCMenuItemLoader() {}

protected:
    CCB_PURE_VIRTUAL_NEW_AUTORELEASE_CREATECCNODE_METHOD(CCMenuItem);

    virtual void onHandlePropTypeBlock(CCNode * pNode, CCNode * pParent, const char * pPropertyName, BlockData * pBlockData, CCBReader * pCCBReader);
    virtual void onHandlePropTypeCheck(CCNode * pNode, CCNode * pParent, const char * pPropertyName, bool pCheck, CCBReader * pCCBReader);
};

NS_CC_EXT_END

#endif
