#include "RbfParser.h"

#include <climits>
#include <cstdlib>
#include "support/ccClampToInt.h"

#include "ZR_TextMgr.h"
#include "label_nodes/CCTextMeasure.h"

USING_NS_CC;

namespace {

const char* const kDefaultFontKey = "10000056";
const float kDefaultWidth = 200;
const float kDefaultHeight = 100;

// Measures a character as a TrueType label of its own would be sized.
class LabelMeasurer : public RbfTextMeasurer
{
public:
    CCSize measureText(const std::string& text, const std::string& fontName, int fontSize) override
    {
        return CCTextMeasure::measureString(text.c_str(), fontName.c_str(), (float)fontSize);
    }
};

LabelMeasurer s_labelMeasurer;

size_t utf8Length(const std::string& text, size_t pos)
{
    unsigned char lead = (unsigned char)text[pos];
    size_t length = 1;
    if (lead >= 0xF0 && lead < 0xF8)
        length = 4;
    else if (lead >= 0xE0 && lead < 0xF0)
        length = 3;
    else if (lead >= 0xC0 && lead < 0xE0)
        length = 2;
    if (pos + length > text.size())
        length = text.size() - pos;
    return length;
}

// atoi without its overflow: leading spaces, a sign, digits.
int readDecimal(const std::string& text)
{
    long long value = strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return (int)value;
}

} // namespace

srbRowElement::~srbRowElement()
{
    for (size_t i = 0; i < elements.size(); ++i)
        delete elements[i];
    elements.clear();
}

RbfParser::RbfParser()
    : m_measurer(&s_labelMeasurer)
{
    clearAllData();
}

RbfParser::~RbfParser()
{
    clearAllData();
}

void RbfParser::setTextMeasurer(RbfTextMeasurer* measurer)
{
    m_measurer = measurer ? measurer : &s_labelMeasurer;
}

void RbfParser::clearAllData()
{
    m_content.lineSpace = 0;
    m_content.fontName = ZR_TextMgr::getText(kDefaultFontKey);
    m_content.width = kDefaultWidth;
    m_content.height = kDefaultHeight;
    m_content.scrollable = 1;
    m_content.text.clear();
    clearRows();
    clearElements();
}

void RbfParser::clearRows()
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        delete m_rows[i];
    m_rows.clear();
}

void RbfParser::clearElements()
{
    for (size_t i = 0; i < m_elements.size(); ++i)
        delete m_elements[i];
    m_elements.clear();
}

void RbfParser::reParse()
{
    if (m_content.text.empty())
        return;
    clearRows();
    parseRbfText2Elment();
    parseElements2Row();
}

bool RbfParser::calculateIsPropNode(const std::string& text, size_t pos) const
{
    if (text[pos] != '<')
        return false;
    std::string::size_type close = text.find('>', pos + 1);
    if (close == std::string::npos)
        return false;
    return text.substr(pos + 1, close - pos - 1).find("prop") != std::string::npos;
}

void RbfParser::parseRbfText2Elment()
{
    clearElements();
    const std::string& text = m_content.text;
    std::string segment;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '<' && !segment.empty() && calculateIsPropNode(text, i))
        {
            m_elements.push_back(parseAndGenerateRbText(segment));
            segment.clear();
        }
        segment += text[i];
    }
    if (!segment.empty())
        m_elements.push_back(parseAndGenerateRbText(segment));
}

unsigned int RbfParser::hexStrToUint32(const std::string& text)
{
    static const std::string kDigits = "0123456789abcdef";
    unsigned int value = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
        std::string::size_type digit = kDigits.find(c);
        if (c == ' ' || digit == std::string::npos)
            continue; // spaces are dropped; other characters are ignored too
        value = value * 16 + (unsigned int)digit;
    }
    return value;
}

sRbText* RbfParser::parseAndGenerateRbText(const std::string& segment) const
{
    sRbText* element = new sRbText();
    element->type = kRbElementText;
    element->fontName = m_content.fontName;
    std::string tag;
    if (!segment.empty() && segment[0] == '<')
    {
        std::string::size_type close = segment.find('>');
        if (close != std::string::npos)
        {
            tag = segment.substr(1, close - 1);
            element->text = segment.substr(close + 1);
        }
    }
    else
    {
        element->text = segment;
    }

    std::string::size_type prop = tag.find("prop");
    if (prop == std::string::npos)
        return element;
    const std::string attributes = tag.substr(prop + 4);
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    while (fields.size() < 5)
    {
        std::string::size_type dash = attributes.find('-', start);
        if (dash == std::string::npos)
        {
            fields.push_back(attributes.substr(start));
            break;
        }
        fields.push_back(attributes.substr(start, dash - start));
        start = dash + 1;
    }
    fields.resize(5);
    if (!fields[0].empty())
        element->color = hexStrToUint32(fields[0]);
    if (!fields[1].empty())
        element->fontSize = (float)readDecimal(fields[1]);
    if (!fields[2].empty())
        element->fontName = fields[2];
    if (!fields[3].empty())
        element->vAlign = readDecimal(fields[3]);
    if (!fields[4].empty())
        element->align = readDecimal(fields[4]);
    return element;
}

sRbText* RbfParser::generateRbtextByElement(const sRbText* element, const std::string& text) const
{
    sRbText* piece = new sRbText();
    piece->type = kRbElementText;
    piece->text = text;
    piece->color = element->color;
    piece->fontName = element->fontName;
    piece->fontSize = element->fontSize;
    piece->align = element->align;
    piece->vAlign = element->vAlign;
    return piece;
}

void RbfParser::tansformReturnToElement()
{
    std::vector<sRbText*> result;
    for (size_t e = 0; e < m_elements.size(); ++e)
    {
        sRbText* element = m_elements[e];
        const std::string& text = element->text;
        std::vector<sRbText*> produced;
        std::string piece;
        for (size_t i = 0; i < text.size(); ++i)
        {
            char c = text[i];
            bool slashN = c == '/' && i + 1 < text.size() && text[i + 1] == 'n';
            if (slashN || c == '\n')
            {
                if (!piece.empty())
                    produced.push_back(generateRbtextByElement(element, piece));
                piece.clear();
                sRbText* lineBreak = new sRbText();
                lineBreak->type = kRbElementReturn;
                lineBreak->color = 0;
                lineBreak->fontSize = 0;
                lineBreak->fontName.clear();
                produced.push_back(lineBreak);
                if (slashN)
                    ++i;
            }
            else if (c != '\r')
            {
                piece += c;
            }
        }
        if (!piece.empty())
            produced.push_back(generateRbtextByElement(element, piece));
        if (produced.empty())
        {
            result.push_back(element);
        }
        else
        {
            delete element;
            result.insert(result.end(), produced.begin(), produced.end());
        }
    }
    m_elements.swap(result);
}

void RbfParser::parseElements2Row()
{
    tansformReturnToElement();
    clearRows();
    if (!m_elements.empty())
    {
        srbRowElement* row = new srbRowElement();
        row->align = m_elements[0]->align;
        m_rows.push_back(row);
    }
    float x = 0;
    for (size_t i = 0; i < m_elements.size(); ++i)
        x = element2Row(m_elements[i], x);
    clearElements();
}

float RbfParser::element2Row(const sRbText* element, float x)
{
    if (element->type == kRbElementReturn)
    {
        srbRowElement* row = new srbRowElement();
        row->height = m_rows.back()->height;
        row->align = element->align;
        m_rows.push_back(row);
        return 0;
    }

    const std::string& text = element->text;
    // A size from the markup can be anything up to INT_MAX, which rounds up as a float.
    const int fontSize = cocos2d::ccClampToInt(element->fontSize);
    size_t start = 0; // first byte of the text not yet placed in a row
    CCSize accumulated(0, 0);
    size_t i = 0;
    while (i < text.size())
    {
        const size_t length = utf8Length(text, i);
        const CCSize glyph = m_measurer->measureText(text.substr(i, length), element->fontName, fontSize);
        const bool rowEmpty = x <= 0;
        x += glyph.width;
        srbRowElement* row = m_rows.back();
        if (glyph.height > row->height)
            row->height = cocos2d::ccClampToInt(glyph.height);
        // A character wider than the whole row stands alone on its row rather
        // than wrapping forever.
        if (x > m_content.width && !rowEmpty)
        {
            sRbText* piece = generateRbtextByElement(element, text.substr(start, i - start));
            piece->size = accumulated;
            row->elements.push_back(piece);
            srbRowElement* next = new srbRowElement();
            next->align = element->align;
            m_rows.push_back(next);
            x = 0;
            start = i;
            accumulated = CCSize(0, 0);
            continue; // the same character again, first on the new row
        }
        accumulated.width += glyph.width;
        if (glyph.height > accumulated.height)
            accumulated.height = glyph.height;
        i += length;
    }
    sRbText* piece = generateRbtextByElement(element, text.substr(start));
    piece->size = accumulated;
    srbRowElement* row = m_rows.back();
    row->align = element->align;
    row->elements.push_back(piece);
    return x;
}
