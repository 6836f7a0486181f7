/*
 * Maps the type code of a parameter cell to the parser that sizes it and turns it into text. One
 * shared instance builds and owns the parsers, and both public lookups go through find, which
 * gives null for a code that has none.
 */
#include "ParamCommonObject.h"

#include "ParamBool.h"
#include "ParamInt16.h"
#include "ParamInt32.h"
#include "ParamInt64.h"
#include "ParamInt8.h"
#include "ParamString.h"

ParamCommonObject* ParamCommonObject::getInstance()
{
    static ParamCommonObject s_registry;
    return &s_registry;
}

ParamCommonObject::ParamCommonObject()
{
    m_parsers[kParamTypeInt8] = new ParamInt8();
    m_parsers[kParamTypeInt16] = new ParamInt16();
    m_parsers[kParamTypeInt32] = new ParamInt32();
    m_parsers[kParamTypeInt64] = new ParamInt64();
    m_parsers[kParamTypeBool] = new ParamBool();
    m_parsers[kParamTypeString] = new ParamString();
}

ParamCommonObject::~ParamCommonObject()
{
    for (std::map<unsigned short, ParamTypeCellParser*>::iterator it = m_parsers.begin(); it != m_parsers.end(); ++it)
        delete it->second;
    m_parsers.clear();
}

bool ParamCommonObject::isKnownType(unsigned short code)
{
    // The range test works because the codes run without a gap and the constructor registers a
    // parser for each; a new code has to keep both true.
    return code >= kParamTypeInt8 && code <= kParamTypeString;
}

ParamTypeCellParser* ParamCommonObject::find(unsigned short code) const
{
    std::map<unsigned short, ParamTypeCellParser*>::const_iterator it = m_parsers.find(code);
    return it != m_parsers.end() ? it->second : nullptr;
}

int ParamCommonObject::getParamSize(unsigned short code, SerBuffer* buffer)
{
    ParamTypeCellParser* parser = find(code);
    // For a string this also reads the count from the buffer, so call it once per cell.
    return parser ? parser->getSize(buffer) : 0;
}

std::string ParamCommonObject::convertParamToRbfString(unsigned short code, void* data, int size)
{
    ParamTypeCellParser* parser = find(code);
    return parser ? parser->convertToRbfString(data, size) : std::string();
}
