#ifndef __CCB_CCNODE_RELATIVEPOSITIONING_H__
#define __CCB_CCNODE_RELATIVEPOSITIONING_H__

#include "cocoa/CCGeometry.h"
#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN
class CCNode;
NS_CC_END

NS_CC_EXT_BEGIN

/** The absolute point of a layout position of the given position type in a container.
 *  pFileName names the layout in the log line of a percentage out of range. */
extern CC_DLL CCPoint getAbsolutePosition(const CCPoint &pt, int nType, const CCSize &containerSize, const char *pPropName,
                                          const char *pFileName = NULL);

/** A percentage of a container extent in whole points (truncated toward zero). A result outside
 *  the int range is clamped to it and logged with the file and property names. */
extern CC_DLL float ccbPercentOf(float extent, float percent, const char *pPropName, const char *pFileName);

/** Sets scaleX/scaleY, times the resolution scale for the scale type "multiply resolution". */
extern CC_DLL void setRelativeScale(CCNode *pNode, float fScaleX, float fScaleY, int nType, const char* pPropName);

NS_CC_EXT_END

#endif
