#ifndef __PARAMBOOL_H__
#define __PARAMBOOL_H__

#include "ParamTypeCellParser.h"

// Cell 0xF5: one byte, "true" when not 0.
class ParamBool : public ParamTypeCellParser
{
public:
    int getSize(SerBuffer* buffer) override;
    std::string convertToRbfString(void* data, int size) override;
};

#endif
