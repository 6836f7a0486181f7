#ifndef __EXTENSIONMACROS_H__
#define __EXTENSIONMACROS_H__

#include "platform/CCPlatformMacros.h"

#endif
