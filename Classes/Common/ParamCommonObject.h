#ifndef __PARAMCOMMONOBJECT_H__
#define __PARAMCOMMONOBJECT_H__

#include <map>
#include <string>

#include "ParamTypeCellParser.h"

// Registry of the cell parsers by type code (0xF1 to 0xF6).
class ParamCommonObject
{
public:
    static ParamCommonObject* getInstance();

    // Codes are taken as read from the wire (any 16-bit value), not as
    // vqParamType: a code outside the enum may not be cast to it.
    static bool isKnownType(unsigned short code);
    // Value bytes that follow for the code; 0 (nothing read) for an unknown
    // code, -1 when a string's count cannot be read.
    int getParamSize(unsigned short code, SerBuffer* buffer);
    // Text of a value; "" for an unknown code.
    std::string convertParamToRbfString(unsigned short code, void* data, int size);

    ~ParamCommonObject();

private:
    ParamCommonObject();
    ParamCommonObject(const ParamCommonObject&) = delete;
    ParamCommonObject& operator=(const ParamCommonObject&) = delete;

    ParamTypeCellParser* find(unsigned short code) const;

    std::map<unsigned short, ParamTypeCellParser*> m_parsers;
};

#endif
