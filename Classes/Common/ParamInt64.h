#ifndef __PARAMINT64_H__
#define __PARAMINT64_H__

#include "ParamTypeCellParser.h"

// Cell 0xF4: eight bytes big-endian, shown as a signed number.
class ParamInt64 : public ParamTypeCellParser
{
public:
    int getSize(SerBuffer* buffer) override;
    std::string convertToRbfString(void* data, int size) override;
};

#endif
