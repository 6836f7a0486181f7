#include "ZR_LayerWarningHeader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <libxml/tree.h>

#include "ZR_XmlReader.h"

namespace {

const char* const kTemplateTable = "xml/head_notice_message.xml";

// Length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
size_t utf8Length(unsigned char lead)
{
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

}  // namespace

std::string ZR_LayerWarningHeader::getMessageByID(short id)
{
    std::string text;
    xmlDocPtr doc = ZR_XmlReader::readXml(kTemplateTable);
    if (!doc)
        return text;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    bool found = false;
    for (xmlNodePtr row = root ? root->children : nullptr; row && !found; row = row->next)
    {
        if (row->type != XML_ELEMENT_NODE || std::strcmp((const char*)row->name, "message") != 0)
            continue;
        // a row's "messtr" counts only after its "mesid" matched
        bool idMatched = false;
        for (xmlAttrPtr attr = row->properties; attr; attr = attr->next)
        {
            xmlChar* value = xmlNodeGetContent((xmlNodePtr)attr);
            const char* v = value ? (const char*)value : "";
            bool stop = false;
            if (std::strcmp((const char*)attr->name, "mesid") == 0)
            {
                idMatched = std::atoi(v) == id;
                stop = !idMatched;
            }
            else if (idMatched && std::strcmp((const char*)attr->name, "messtr") == 0)
            {
                text = v;
                found = true;
                stop = true;
            }
            if (value)
                xmlFree(value);
            if (stop)
                break;
        }
    }
    xmlFreeDoc(doc);
    return text;
}

std::vector<ZR_HeadTemplatePiece> ZR_LayerWarningHeader::splitMessageTemplate(const std::string& text)
{
    std::vector<ZR_HeadTemplatePiece> pieces;
    ZR_HeadTemplatePiece piece;
    size_t pos = 0;
    while (pos < text.size())
    {
        if (text[pos] != '[')
        {
            piece.run += text[pos];
            ++pos;
            continue;
        }
        piece.placeholder = true;
        ++pos;
        // the letter, then the closing character, each a whole UTF-8 sequence
        for (int part = 0; part < 2 && pos < text.size(); ++part)
        {
            if (part == 0)
                piece.colour = text[pos];
            pos += std::min(utf8Length((unsigned char)text[pos]), text.size() - pos);
        }
        pieces.push_back(piece);
        piece = ZR_HeadTemplatePiece();
    }
    if (!piece.run.empty())
        pieces.push_back(piece);
    return pieces;
}
