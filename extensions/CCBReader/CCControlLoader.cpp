/*
 * Applies the properties common to all controls: the enabled and selected flags and the binding of
 * a target to control events. Derived loaders pass on the names they don't know, and what is
 * unknown here goes further to CCNodeLoader, so a property climbs the class chain until a handler
 * takes it.
 */
#include "CCControlLoader.h"

#ifdef CCB_HAVE_CONTROL_LOADERS
#include "cocos2d.h"

#define PROPERTY_ENABLED "enabled"
#define PROPERTY_SELECTED "selected"
#define PROPERTY_CCCONTROL "ccControl"

NS_CC_EXT_BEGIN

void CCControlLoader::onHandlePropTypeCheck(CCNode * pNode, CCNode * pParent, const char * pPropertyName, bool pCheck, CCBReader * pCCBReader)
{
    // The cast is to the base CCControl, so buttons and other control subclasses are served by the
    // same code.
    CCControl *control = dynamic_cast<CCControl*>(pNode);
    if (control && strcmp(pPropertyName, PROPERTY_ENABLED) == 0) {
        control->setEnabled(pCheck);
    } else if (control && strcmp(pPropertyName, PROPERTY_SELECTED) == 0) {
        control->setSelected(pCheck);
    } else {
        CCNodeLoader::onHandlePropTypeCheck(pNode, pParent, pPropertyName, pCheck, pCCBReader);
    }
}

void CCControlLoader::onHandlePropTypeBlockCCControl(CCNode * pNode, CCNode * pParent, const char * pPropertyName, BlockCCControlData * pBlockCCControlData, CCBReader * pCCBReader)
{
    CCControl *control = dynamic_cast<CCControl*>(pNode);
    if (control && strcmp(pPropertyName, PROPERTY_CCCONTROL) == 0) {
        // Target, handler and event mask are passed on one by one; the block data pointer itself
        // is not kept here.
        control->addTargetWithActionForControlEvents(pBlockCCControlData->mTarget, pBlockCCControlData->mSELCCControlHandler, pBlockCCControlData->mControlEvents);
    } else {
        CCNodeLoader::onHandlePropTypeBlockCCControl(pNode, pParent, pPropertyName, pBlockCCControlData, pCCBReader);
    }
}

NS_CC_EXT_END

#endif
