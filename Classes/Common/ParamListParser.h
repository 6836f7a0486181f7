#ifndef __PARAMLISTPARSER_H__
#define __PARAMLISTPARSER_H__

#include <string>
#include <vector>

class SerBuffer;

// One cell of a parameter list: its type code and value bytes as received.
struct paramUint
{
    unsigned short type;
    unsigned char* data; // owned, big-endian as on the wire; null when size is 0
    int size;
};

// A reply's typed parameter list, which fills the "@(n)@" markers of a
// markup template.
class ParamListParser
{
public:
    ParamListParser();
    virtual ~ParamListParser();

    // Frees the current cells and reads a list at the buffer's read position.
    // A message that ends early keeps the cells read whole before the end.
    void parseParamList(SerBuffer* buffer);
    // One type code: one byte from 0xF1 up, else two bytes. 0 when missing.
    unsigned short getParamType(SerBuffer* buffer);
    // Text of cell `index`, or "" when there is no such cell.
    std::string convertParamToRbfString(int index);
    // `text` with every marker replaced by its cell's text; unchanged when
    // the list is empty.
    std::string calculateNewRbfStrByOldRbfStr(std::string text);
    // When a marker starts at `pos`: its number into `index`, and the position
    // of its last byte; otherwise -1 (and `index` 0).
    int parseParamSign(const char* text, int pos, int& index);
    void removeList();

    size_t getParamCount() const { return m_params.size(); }

private:
    ParamListParser(const ParamListParser&) = delete;
    ParamListParser& operator=(const ParamListParser&) = delete;

    bool readParamType(SerBuffer* buffer, unsigned short& type);

    std::vector<paramUint*> m_params;
};

#endif
