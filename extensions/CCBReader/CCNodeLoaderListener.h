#ifndef _CCB_CCNODELOADERLISTENER_H_
#define _CCB_CCNODELOADERLISTENER_H_

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN
class CCNode;
NS_CC_END

NS_CC_EXT_BEGIN

class CCNodeLoader;

class CCNodeLoaderListener
{
public:
    virtual ~CCNodeLoaderListener() {}
    /** Called once a node, its members and all its descendants have been read. */
    virtual void onNodeLoaded(CCNode * pNode, CCNodeLoader * pNodeLoader) = 0;
};

NS_CC_EXT_END

#endif
