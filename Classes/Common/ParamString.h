#ifndef __PARAMSTRING_H__
#define __PARAMSTRING_H__

#include "ParamTypeCellParser.h"

// Cell 0xF6: a u16 byte count and the bytes, shown up to a zero byte.
class ParamString : public ParamTypeCellParser
{
public:
    int getSize(SerBuffer* buffer) override;
    std::string convertToRbfString(void* data, int size) override;
};

#endif
