/*
 * Converts layout coordinates and scales, stored relative to a container corner, a percentage or
 * the screen resolution, into the absolute values a CCNode takes. getAbsolutePosition returns a
 * point measured from the bottom left of the container whose size the caller passes in, while
 * setRelativeScale writes to the node itself.
 */
#include "CCNode+CCBRelativePositioning.h"
#include "base_nodes/CCNode.h"
#include "platform/CCCommon.h"
#include "CCBReader.h"
#include "support/ccClampToInt.h"

#include <climits>

NS_CC_EXT_BEGIN

float ccbPercentOf(float extent, float percent, const char *pPropName, const char *pFileName)
{
    const float v = extent * percent / 100.0f;
    // Drops the fraction: 50 percent of 321 gives 160.5 and returns 160.
    const int whole = ccClampToInt(v);
    // Written as a negated range test so that NaN, for which both comparisons are false, is logged
    // too. The float value of INT_MAX rounds up to 2147483648, which is itself out of range.
    if (!(v > (float)INT_MIN && v < (float)INT_MAX))
        CCLog("CCBReader: %s: percentage %g of '%s' is out of range; clamped to %d", pFileName ? pFileName : "layout",
              percent, pPropName ? pPropName : "", whole);
    return (float)whole;
}

CCPoint getAbsolutePosition(const CCPoint &pt, int nType, const CCSize &containerSize, const char *pPropName,
                            const char *pFileName)
{
    CCPoint absPt = CCPoint(0, 0);
    switch (nType)
    {
    case kCCBPositionTypeRelativeBottomLeft:
        absPt = pt;
        break;
    case kCCBPositionTypeRelativeTopLeft:
        absPt.x = pt.x;
        // A y of 20 in a container 320 high becomes 300, counted from the bottom.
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
        absPt.x = ccbPercentOf(containerSize.width, pt.x, pPropName, pFileName);
        absPt.y = ccbPercentOf(containerSize.height, pt.y, pPropName, pFileName);
        break;
    case kCCBPositionTypeMultiplyResolution:
    {
        float resolutionScale = CCBReader::getResolutionScale();
        absPt.x = pt.x * resolutionScale;
        absPt.y = pt.y * resolutionScale;
        break;
    }
    default:
        // An unknown type is taken as absolute so that the node still gets a position.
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
