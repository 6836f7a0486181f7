/*
 * Loads CCMenu nodes as layers, creating each menu with a zero content size in place of the size
 * CCMenu::create gives it.
 */
#ifndef _CCB_CCMENULOADER_H_
#define _CCB_CCMENULOADER_H_

#include "menu_nodes/CCMenu.h"
#include "CCLayerLoader.h"

NS_CC_EXT_BEGIN

class CCMenuLoader : public CCLayerLoader
{
public:
    virtual ~CCMenuLoader() {}
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(CCMenuLoader, loader);

protected:
    virtual CCMenu * createCCNode(CCNode * pParent, CCBReader * pCCBReader)
    {
        CCMenu *pMenu = CCMenu::create();
        if (pMenu)
            pMenu->setContentSize(CCSizeZero);
        return pMenu;
    }
};

NS_CC_EXT_END

#endif
