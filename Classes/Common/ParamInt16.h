#ifndef __PARAMINT16_H__
#define __PARAMINT16_H__

#include "ParamTypeCellParser.h"

// Cell 0xF2: two bytes big-endian, shown as an unsigned number.
class ParamInt16 : public ParamTypeCellParser
{
public:
    int getSize(SerBuffer* buffer) override;
    std::string convertToRbfString(void* data, int size) override;
};

#endif
