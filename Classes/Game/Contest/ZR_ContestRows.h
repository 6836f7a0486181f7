#ifndef __ZR_CONTESTROWS_H__
#define __ZR_CONTESTROWS_H__

#include "SerBuffer.h"
#include "cocoa/CCArray.h"

namespace zr_contest {

// Reads `n` records of class T into `into`, each filled from the buffer by
// `fill(buffer, record)`. A record not read whole is dropped and ends the list:
// false then, true when all `n` were read.
template <class T, class Fill>
bool readRows(SerBuffer* buffer, unsigned short n, cocos2d::CCArray* into, Fill fill)
{
    for (unsigned short i = 0; i < n; ++i)
    {
        T* record = new T();
        fill(buffer, record);
        const bool cut = buffer->ReadCutShort();
        if (!cut)
            into->addObject(record);
        record->release();
        if (cut)
            return false;
    }
    return true;
}

}  // namespace zr_contest

#endif
