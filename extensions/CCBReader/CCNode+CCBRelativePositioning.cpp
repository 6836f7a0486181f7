#include "CCNode+CCBRelativePositioning.h"
#include "base_nodes/CCNode.h"
#include "platform/CCCommon.h"
#include "CCBReader.h"

NS_CC_EXT_BEGIN

CCPoint getAbsolutePosition(const CCPoint &pt, int nType, const CCSize &containerSize, const char *pPropName)
{
    CCPoint absPt = CCPoint(0, 0);
    switch (nType)
    {
    case kCCBPositionTypeRelativeBottomLeft:
        absPt = pt;
        break;
    case kCCBPositionTypeRelativeTopLeft:
        absPt.x = pt.x;
        absPt.y = containerSize.height - pt.y;
        break;
    case kCCBPositionTypeRelativeTopRight:
        absPt.x = containerSize.width - pt.x;
        absPt.y = containerSize.height - pt.y;
        break;
    case kCCBPositionTypeRelativeBottomRight:
        absPt.x = containerSize.width - pt.x;
        absPt.y = pt.y;
        break;
    case kCCBPositionTypePercent:
        absPt.x = (int)(containerSize.width * pt.x / 100.0f);
        absPt.y = (int)(containerSize.height * pt.y / 100.0f);
        break;
    case kCCBPositionTypeMultiplyResolution:
    {
        float resolutionScale = CCBReader::getResolutionScale();
        absPt.x = pt.x * resolutionScale;
        absPt.y = pt.y * resolutionScale;
        break;
    }
    default:
        CCLog("CCBReader: unknown position type %d for '%s'", nType, pPropName ? pPropName : "");
        absPt = pt;
        break;
    }
    return absPt;
}

void setRelativeScale(CCNode *pNode, float fScaleX, float fScaleY, int nType, const char* pPropName)
{
    if (!pNode)
        return;
    if (nType == kCCBScaleTypeMultiplyResolution)
    {
        float resolutionScale = CCBReader::getResolutionScale();
        fScaleX *= resolutionScale;
        fScaleY *= resolutionScale;
    }
    pNode->setScaleX(fScaleX);
    pNode->setScaleY(fScaleY);
}

NS_CC_EXT_END
