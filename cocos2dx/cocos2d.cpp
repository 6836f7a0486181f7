/*
 * Reports the engine version as a string literal, which callers must not free.
 */
#include "cocos2d.h"

NS_CC_BEGIN

const char* cocos2dVersion()
{
    return "cocos2d-x-2.2.3";
}

NS_CC_END
