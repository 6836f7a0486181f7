/*
 * Declares the loader for plain CCLayer nodes, which is also the base of the gradient and menu
 * loaders; it extends CCNodeLoader by the boolean layer properties.
 */
#ifndef _CCB_CCLAYERLOADER_H_
#define _CCB_CCLAYERLOADER_H_

#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "CCNodeLoader.h"

NS_CC_EXT_BEGIN

class CCLayerLoader : public CCNodeLoader
{
public:
    virtual ~CCLayerLoader() {}
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(CCLayerLoader, loader);

protected:
    CCB_VIRTUAL_NEW_AUTORELEASE_CREATECCNODE_METHOD(CCLayer);

    virtual void onHandlePropTypeCheck(CCNode * pNode, CCNode * pParent, const char * pPropertyName, bool pCheck, CCBReader * pCCBReader);
};

NS_CC_EXT_END

#endif
