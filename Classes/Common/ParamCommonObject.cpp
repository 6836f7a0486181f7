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

ParamTypeCellParser* ParamCommonObject::find(vqParamType type) const
{
    std::map<unsigned short, ParamTypeCellParser*>::const_iterator it = m_parsers.find((unsigned short)type);
    return it != m_parsers.end() ? it->second : nullptr;
}

int ParamCommonObject::getParamSize(vqParamType type, SerBuffer* buffer)
{
    ParamTypeCellParser* parser = find(type);
    return parser ? parser->getSize(buffer) : 0;
}

std::string ParamCommonObject::convertParamToRbfString(vqParamType type, void* data, int size)
{
    ParamTypeCellParser* parser = find(type);
    return parser ? parser->convertToRbfString(data, size) : std::string();
}
