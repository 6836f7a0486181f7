#ifndef __CCHTTPREDIRECTPOLICY_H__
#define __CCHTTPREDIRECTPOLICY_H__

#include <string>

#include "ccMacros.h"

NS_CC_EXT_BEGIN

/** True when redirects of a request to `url` may only go to https addresses:
 *  the request itself is on https (scheme compared without case). */
bool httpRedirectsSecureOnly(const std::string& url);

NS_CC_EXT_END

#endif // __CCHTTPREDIRECTPOLICY_H__
