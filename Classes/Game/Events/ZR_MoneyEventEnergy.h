#ifndef __ZR_MONEYEVENTENERGY_H__
#define __ZR_MONEYEVENTENERGY_H__

#include "ZR_MoneyEevntData.h"

#endif
