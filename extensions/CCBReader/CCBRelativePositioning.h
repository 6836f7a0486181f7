#ifndef __CCB_RELATIVEPOSITIONING_H__
#define __CCB_RELATIVEPOSITIONING_H__

// The relative positioning helpers under their short name.
#include "CCNode+CCBRelativePositioning.h"

#endif
