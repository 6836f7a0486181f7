#ifndef __PARAMINT32_H__
#define __PARAMINT32_H__

#include "ParamTypeCellParser.h"

// Cell 0xF3: four bytes big-endian, shown as a signed number.
class ParamInt32 : public ParamTypeCellParser
{
public:
    int getSize(SerBuffer* buffer) override;
    std::string convertToRbfString(void* data, int size) override;
};

#endif
