#ifndef ZR_KAZMATH_H
#define ZR_KAZMATH_H

#include "kazmath/utility.h"
#include "kazmath/mat4.h"

#endif
