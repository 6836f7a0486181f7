/*
 * Binds the callback of a menu item and sets its enabled flag from CCB layout properties, leaving
 * other names to CCNodeLoader.
 */
#include "CCMenuItemLoader.h"
#include "cocos2d.h"

#define PROPERTY_BLOCK "block"
#define PROPERTY_ISENABLED "isEnabled"

NS_CC_EXT_BEGIN

void CCMenuItemLoader::onHandlePropTypeBlock(CCNode * pNode, CCNode * pParent, const char * pPropertyName, BlockData * pBlockData, CCBReader * pCCBReader)
{
    CCMenuItem *item = dynamic_cast<CCMenuItem*>(pNode);
    // parseProperties deletes the BlockData right after this call, so the target and handler are
    // taken out of it here and the pointer isn't kept.
    if (item && strcmp(pPropertyName, PROPERTY_BLOCK) == 0) {
        if (NULL != pBlockData) // the selector may not have been resolved
            item->setTarget(pBlockData->mTarget, pBlockData->mSELMenuHandler);
    } else {
        CCNodeLoader::onHandlePropTypeBlock(pNode, pParent, pPropertyName, pBlockData, pCCBReader);
    }
}

void CCMenuItemLoader::onHandlePropTypeCheck(CCNode * pNode, CCNode * pParent, const char * pPropertyName, bool pCheck, CCBReader * pCCBReader)
{
    CCMenuItem *item = dynamic_cast<CCMenuItem*>(pNode);
    if (item && strcmp(pPropertyName, PROPERTY_ISENABLED) == 0) {
        item->setEnabled(pCheck);
    } else {
        CCNodeLoader::onHandlePropTypeCheck(pNode, pParent, pPropertyName, pCheck, pCCBReader);
    }
}

NS_CC_EXT_END
