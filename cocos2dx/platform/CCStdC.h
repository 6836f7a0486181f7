/*
 * Gathers common C library headers and supplies MIN and MAX, which evaluate the chosen argument
 * twice.
 */
#ifndef __CC_STD_C_H__
#define __CC_STD_C_H__

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/time.h>

#ifndef MIN
#define MIN(x, y) (((x) > (y)) ? (y) : (x))
#endif
#ifndef MAX
#define MAX(x, y) (((x) < (y)) ? (y) : (x))
#endif

#endif
