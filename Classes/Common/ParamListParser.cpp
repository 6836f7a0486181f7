/*
 * Reads a message's typed cells and puts their text into a template. parseParamList takes a count
 * and then, for each cell, a type code, a size from the ParamCommonObject registry and that many
 * raw bytes, which stay in wire order until they are asked for as text.
 * calculateNewRbfStrByOldRbfStr finds markers through parseParamSign and fills them from these
 * cells, so the list has to be parsed first.
 */
#include "ParamListParser.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "ParamCommonObject.h"
#include "SerBuffer.h"
#include "platform/CCCommon.h"

using cocos2d::CCLog;

ParamListParser::ParamListParser()
{
}

ParamListParser::~ParamListParser()
{
    removeList();
}

void ParamListParser::removeList()
{
    for (size_t i = 0; i < m_params.size(); ++i)
    {
        delete[] m_params[i]->data;
        delete m_params[i];
    }
    m_params.clear();
}

bool ParamListParser::readParamType(SerBuffer* buffer, unsigned short& type)
{
    unsigned char first = 0;
    if (!buffer->ReadUINT8(&first))
        return false;
    // Known codes fit in this one byte; a lower first byte is the high half of a two-byte code, so
    // 01 02 reads as 0x0102.
    if (first >= 0xF1)
    {
        type = first;
        return true;
    }
    unsigned char second = 0;
    if (!buffer->ReadUINT8(&second))
        return false;
    type = (unsigned short)((first << 8) | second);
    return true;
}

unsigned short ParamListParser::getParamType(SerBuffer* buffer)
{
    unsigned short type = 0;
    if (buffer)
        readParamType(buffer, type);
    return type;
}

void ParamListParser::parseParamList(SerBuffer* buffer)
{
    removeList();
    if (!buffer)
        return;
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return;
    ParamCommonObject* registry = ParamCommonObject::getInstance();
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned short type = 0;
        if (!readParamType(buffer, type))
            break;
        if (!ParamCommonObject::isKnownType(type))
            CCLog("ParamListParser: cell %u has unknown type code 0x%04X; it holds no value", i, (unsigned int)type);
        // An unknown code has size 0 and still becomes a cell, which keeps the indexes of later
        // cells in step with the markers.
        int size = registry->getParamSize(type, buffer);
        if (size < 0)
            break;
        unsigned char* data = nullptr;
        if (size > 0)
        {
            data = new unsigned char[(size_t)size];
            if (!buffer->Read(data, (unsigned int)size))
            {
                // The cell is not in the list yet, so removeList would not free these bytes.
                delete[] data;
                break;
            }
        }
        paramUint* cell = new paramUint;
        cell->type = type;
        cell->data = data;
        cell->size = size;
        m_params.push_back(cell);
    }
}

std::string ParamListParser::convertParamToRbfString(int index)
{
    if (index < 0 || (size_t)index >= m_params.size())
        return std::string();
    const paramUint* cell = m_params[(size_t)index];
    return ParamCommonObject::getInstance()->convertParamToRbfString(cell->type, cell->data, cell->size);
}

int ParamListParser::parseParamSign(const char* text, int pos, int& index)
{
    index = 0;
    if (!text || pos < 0)
        return -1;
    const size_t length = strlen(text);
    if ((size_t)pos + 2 > length || text[pos] != '@' || text[pos + 1] != '(')
        return -1;
    std::string inside;
    // For "@(12)@" at 0 the loop collects "12", meets ")@" at 4 and returns 5 with index 12.
    for (size_t i = (size_t)pos + 2; i + 1 < length; ++i)
    {
        if (text[i] == ')' && text[i + 1] == '@')
        {
            long number = strtol(inside.c_str(), nullptr, 10);
            // -1 matches no cell, so a number too large for int shows as empty text.
            index = (number < INT_MIN || number > INT_MAX) ? -1 : (int)number;
            return (int)(i + 1);
        }
        inside += text[i];
    }
    return -1;
}

std::string ParamListParser::calculateNewRbfStrByOldRbfStr(std::string text)
{
    if (m_params.empty())
        return text;
    std::string result;
    result.reserve(text.size());
    const char* s = text.c_str();
    for (size_t i = 0; i < text.size(); ++i)
    {
        int index = 0;
        int last = text[i] == '@' ? parseParamSign(s, (int)i, index) : -1;
        if (last >= 0)
        {
            result += convertParamToRbfString(index);
            // The loop's own step then moves past the marker. Inserted text goes straight to the
            // result and is not searched for markers.
            i = (size_t)last;
        }
        else
        {
            result += text[i];
        }
    }
    return result;
}
