/*
 * Puts the node read from an embedded layout into its CCBFile placeholder, and hands any other
 * node or property name on to the base loader.
 */
#include "CCBFileLoader.h"
#include "cocos2d.h"

#define PROPERTY_CCBFILE "ccbFile"

NS_CC_EXT_BEGIN

void CCBFileLoader::onHandlePropTypeCCBFile(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCNode * pCCBFileNode, CCBReader * pCCBReader)
{
    CCBFile *file = dynamic_cast<CCBFile*>(pNode);
    if (file && strcmp(pPropertyName, PROPERTY_CCBFILE) == 0) {
        file->setCCBFileNode(pCCBFileNode);
    } else {
        CCNodeLoader::onHandlePropTypeCCBFile(pNode, pParent, pPropertyName, pCCBFileNode, pCCBReader);
    }
}

NS_CC_EXT_END
