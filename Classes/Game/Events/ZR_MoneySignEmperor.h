#ifndef __ZR_MONEYSIGNEMPEROR_H__
#define __ZR_MONEYSIGNEMPEROR_H__

#include "ZR_MoneyEevntData.h"

#endif
