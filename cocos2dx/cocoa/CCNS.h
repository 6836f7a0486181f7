#ifndef __PLATFOMR_CCNS_H__
#define __PLATFOMR_CCNS_H__

#include "CCGeometry.h"

NS_CC_BEGIN

/** "{{x,y},{w,h}}"; CCRectZero when malformed. */
CCRect CC_DLL CCRectFromString(const char* pszContent);
/** "{x,y}"; CCPointZero when malformed. */
CCPoint CC_DLL CCPointFromString(const char* pszContent);
/** "{w,h}"; CCSizeZero when malformed. */
CCSize CC_DLL CCSizeFromString(const char* pszContent);

NS_CC_END

#endif
