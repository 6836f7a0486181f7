#ifndef __PARAMTYPECELLPARSER_H__
#define __PARAMTYPECELLPARSER_H__

#include <string>

class SerBuffer;

// Type codes of the cells of a parameter list.
enum vqParamType
{
    kParamTypeInt8 = 0xF1,
    kParamTypeInt16 = 0xF2,
    kParamTypeInt32 = 0xF3,
    kParamTypeInt64 = 0xF4,
    kParamTypeBool = 0xF5,
    kParamTypeString = 0xF6,
};

// Parser of one kind of parameter-list cell.
class ParamTypeCellParser
{
public:
    // Number of value bytes that follow in the buffer: the kind's fixed width,
    // or for strings the u16 count read from the buffer. -1 when that count
    // cannot be read (nothing is consumed then).
    virtual int getSize(SerBuffer* buffer) = 0;
    // Text of a value from its received (big-endian) bytes; "" when `size`
    // is too small for the kind.
    virtual std::string convertToRbfString(void* data, int size) = 0;
    virtual ~ParamTypeCellParser() {}
};

#endif
