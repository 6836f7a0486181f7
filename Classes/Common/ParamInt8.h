#ifndef __PARAMINT8_H__
#define __PARAMINT8_H__

#include "ParamTypeCellParser.h"

// Cell 0xF1: one byte, shown as a signed number.
class ParamInt8 : public ParamTypeCellParser
{
public:
    int getSize(SerBuffer* buffer) override;
    std::string convertToRbfString(void* data, int size) override;
};

#endif
