/*
 * Applies properties read from a node file to a scroll view: its visible size, container, scroll
 * direction, clipping, bouncing and scale. Each handler serves one value type and hands unknown
 * names, or nodes that aren't a CCScrollView, to CCNodeLoader. The header is included before the
 * #ifdef because it is the header that defines CCB_HAVE_SCROLLVIEW_LOADER.
 */
#include "CCScrollViewLoader.h"

#ifdef CCB_HAVE_SCROLLVIEW_LOADER
#include "cocos2d.h"

#define PROPERTY_CONTAINER "container"
#define PROPERTY_DIRECTION "direction"
#define PROPERTY_CLIPSTOBOUNDS "clipsToBounds"
#define PROPERTY_BOUNCES "bounces"
#define PROPERTY_SCALE "scale"

NS_CC_EXT_BEGIN

void CCScrollViewLoader::onHandlePropTypeSize(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSize pSize, CCBReader * pCCBReader)
{
    CCScrollView *view = dynamic_cast<CCScrollView*>(pNode);
    if (view && strcmp(pPropertyName, PROPERTY_CONTENTSIZE) == 0) {
        // The editor's content size of a scroll view is its view size.
        view->setViewSize(pSize);
    } else {
        CCNodeLoader::onHandlePropTypeSize(pNode, pParent, pPropertyName, pSize, pCCBReader);
    }
}

void CCScrollViewLoader::onHandlePropTypeCCBFile(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCNode * pCCBFileNode, CCBReader * pCCBReader)
{
    CCScrollView *view = dynamic_cast<CCScrollView*>(pNode);
    if (view && strcmp(pPropertyName, PROPERTY_CONTAINER) == 0) {
        // When the nested file gave no node, the view keeps the container it already has.
        if (pCCBFileNode)
        {
            view->setContainer(pCCBFileNode);
            // The insets are worked out from the current container, so this has to follow
            // setContainer; the other way round they would still describe the old one.
            view->updateInset();
        }
    } else {
        CCNodeLoader::onHandlePropTypeCCBFile(pNode, pParent, pPropertyName, pCCBFileNode, pCCBReader);
    }
}

void CCScrollViewLoader::onHandlePropTypeCheck(CCNode * pNode, CCNode * pParent, const char * pPropertyName, bool pCheck, CCBReader * pCCBReader)
{
    CCScrollView *view = dynamic_cast<CCScrollView*>(pNode);
    // Both flags arrive as the same value type, so the name decides which one is set.
    if (view && strcmp(pPropertyName, PROPERTY_CLIPSTOBOUNDS) == 0) {
        view->setClippingToBounds(pCheck);
    } else if (view && strcmp(pPropertyName, PROPERTY_BOUNCES) == 0) {
        view->setBounceable(pCheck);
    } else {
        CCNodeLoader::onHandlePropTypeCheck(pNode, pParent, pPropertyName, pCheck, pCCBReader);
    }
}

void CCScrollViewLoader::onHandlePropTypeFloat(CCNode * pNode, CCNode * pParent, const char * pPropertyName, float pFloat, CCBReader * pCCBReader)
{
    CCScrollView *view = dynamic_cast<CCScrollView*>(pNode);
    if (view && strcmp(pPropertyName, PROPERTY_SCALE) == 0) {
        view->setScale(pFloat);
    } else {
        CCNodeLoader::onHandlePropTypeFloat(pNode, pParent, pPropertyName, pFloat, pCCBReader);
    }
}

void CCScrollViewLoader::onHandlePropTypeIntegerLabeled(CCNode * pNode, CCNode * pParent, const char * pPropertyName, int pIntegerLabeled, CCBReader * pCCBReader)
{
    CCScrollView *view = dynamic_cast<CCScrollView*>(pNode);
    if (view && strcmp(pPropertyName, PROPERTY_DIRECTION) == 0) {
        // The check comes before the cast because converting an int to an enum accepts numbers
        // that match no direction. A rejected value leaves the direction unchanged.
        if (pCCBReader->checkRange(pPropertyName, pIntegerLabeled, kCCScrollViewDirectionNone, kCCScrollViewDirectionBoth))
            view->setDirection(CCScrollViewDirection(pIntegerLabeled));
    } else {
        CCNodeLoader::onHandlePropTypeIntegerLabeled(pNode, pParent, pPropertyName, pIntegerLabeled, pCCBReader);
    }
}

NS_CC_EXT_END

#endif
