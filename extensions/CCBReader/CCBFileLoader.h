/*
 * Declares the loader that creates CCBFile placeholder nodes and overrides just the sub-file
 * property, leaving the rest of the parsing to CCNodeLoader.
 */
#ifndef _CCB_CCBFILELOADER_H_
#define _CCB_CCBFILELOADER_H_

#include "CCNodeLoader.h"

NS_CC_EXT_BEGIN

class CCBFileLoader : public CCNodeLoader
{
public:
    virtual ~CCBFileLoader() {}
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(CCBFileLoader, loader);

protected:
    CCB_VIRTUAL_NEW_AUTORELEASE_CREATECCNODE_METHOD(CCBFile);

    virtual void onHandlePropTypeCCBFile(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCNode * pCCBFileNode, CCBReader * pCCBReader);
};

NS_CC_EXT_END

#endif
