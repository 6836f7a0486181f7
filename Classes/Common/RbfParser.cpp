/*
 * Lays out marked-up text: reParse splits the content into elements at its prop tags, splits those
 * again at line breaks, and packs their characters into rows that wrap at the content width.
 * parseRbfText2Elment fills m_elements, tansformReturnToElement rewrites that list, and
 * parseElements2Row copies it into m_rows and empties it. element2Row takes and returns the x
 * position, which lets an element go on in the row where the previous one ended. Set the content
 * and the measurer before reParse; a new layout frees the rows of the last one.
 */
#include "RbfParser.h"

#include <climits>
#include <cstdlib>
#include <utility>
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

// Takes the length from the lead byte. A stray continuation byte counts as one character, so a
// loop that adds this length keeps moving, and a character cut off by the end of the text is
// shortened to what is there. pos must be inside the text.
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

unsigned int codePointAt(const std::string& text, size_t pos)
{
    const size_t length = utf8Length(text, pos);
    unsigned int cp = (unsigned char)text[pos];
    if (length == 1)
        return cp;
    // The shift leaves the lead byte's value bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. E4 B8 AD gives 4, then 0x138, then 0x4E2D.
    cp &= 0x3F >> (length - 1);
    for (size_t k = 1; k < length; ++k)
        cp = (cp << 6) | ((unsigned char)text[pos + k] & 0x3F);
    return cp;
}

// Offset of the last character of a non-empty text.
size_t lastCharacter(const std::string& text)
{
    size_t pos = text.size() - 1;
    // Bytes of the form 10xxxxxx continue a character, so the walk stops at its lead byte.
    while (pos > 0 && ((unsigned char)text[pos] & 0xC0) == 0x80)
        --pos;
    return pos;
}

// The last character on a row; false when the row has no text.
bool lastCodePoint(const srbRowElement* row, unsigned int* cp)
{
    // Searches from the end because the last piece can be empty: element2Row leaves one when an
    // element moves to the next row whole.
    for (size_t e = row->elements.size(); e > 0; --e)
    {
        const std::string& text = row->elements[e - 1]->text;
        if (!text.empty())
        {
            *cp = codePointAt(text, lastCharacter(text));
            return true;
        }
    }
    return false;
}

// Takes the last character off the row's last text as a piece of its own, for
// the next row; null when that would leave the text empty or split a pair that
// must stay together.
sRbText* carryLastCharacter(srbRowElement* row, RbfTextMeasurer* measurer)
{
    sRbText* from = nullptr;
    for (size_t e = row->elements.size(); e > 0 && !from; --e)
        if (!row->elements[e - 1]->text.empty())
            from = row->elements[e - 1];
    if (!from)
        return nullptr;
    const size_t pos = lastCharacter(from->text);
    // The pair tested is the character that would now end the row and the one being taken.
    if (pos == 0 ||
        CCTextMeasure::lineBreakForbidden(codePointAt(from->text, lastCharacter(from->text.substr(0, pos))),
                                          codePointAt(from->text, pos)))
        return nullptr;
    // The copy keeps the style. The caller owns it and has to put it in a row.
    sRbText* piece = new sRbText(*from);
    piece->text = from->text.substr(pos);
    // A piece stores only its total size, so the character is measured again to take its width off
    // the old piece.
    piece->size = measurer->measureText(piece->text, from->fontName, cocos2d::ccClampToInt(from->fontSize));
    from->text.erase(pos);
    from->size.width -= piece->size.width;
    return piece;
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

// A row owns its pieces, so a piece may be in one row only.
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

// Puts the content settings back to their defaults as well as freeing rows and elements, so fill
// the content after this call, not before. Row pointers taken from getRowElement are dead
// afterwards.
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
    // To empty the box use clearAllData; setting an empty text and parsing does not do it.
    if (m_content.text.empty())
        return;
    clearRows();
    parseRbfText2Elment();
    parseElements2Row();
}

// A '<' starts a new element only when the text up to the next '>' contains "prop". Other brackets
// inside a segment stay in it as plain text.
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
        // The segment is empty when the text opens with a tag; the test avoids an empty element in
        // front of it.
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
        // Digits past the eighth push the first ones out: "112233445" gives 0x12233445. Six digits
        // leave the top byte, the alpha, at 0.
        value = value * 16 + (unsigned int)digit;
    }
    return value;
}

// Builds one element from a segment, which is a tag and the text after it, or plain text from
// before the first tag. Fields missing from the tag keep the defaults: the content's font and the
// colour, size and alignments set by sRbText. The caller owns the result.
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
    // Fields are colour, size, font, vertical and horizontal alignment, split at '-'.
    // "propffff0000-20--1" gives colour 0xFFFF0000, size 20, the default font and vAlign 1. A '-'
    // always separates, so a field cannot hold a negative number or a font name with a dash, and
    // what follows the fifth field is dropped.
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
    // A short tag gets empty fields here, so the reads below stay in range.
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

// Copies the style but not the size, which stays 0 until element2Row sets it.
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

// Replaces each text element by its lines with a return element between them: "ab/ncd" becomes
// "ab", a return and "cd". Both a newline and the two characters "/n" break the line, and '\r' is
// dropped, so "\r\n" breaks once.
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
            // An element that yields nothing is kept, so its alignment still reaches the row.
            result.push_back(element);
        }
        else
        {
            // text refers into this element, so it is freed only after the last read.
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
        // element2Row works on m_rows.back(), so the first row has to exist before it runs.
        srbRowElement* row = new srbRowElement();
        row->align = m_elements[0]->align;
        m_rows.push_back(row);
    }
    float x = 0;
    for (size_t i = 0; i < m_elements.size(); ++i)
        x = element2Row(m_elements[i], x);
    // The rows hold copies, so the work list can go.
    clearElements();
}

// Places one element from x on the last row and returns the x where the next one starts.
// Characters are measured one at a time; when one passes the width, the text before the break
// becomes a piece of this row and the rest is laid out again on a new row.
float RbfParser::element2Row(const sRbText* element, float x)
{
    if (element->type == kRbElementReturn)
    {
        srbRowElement* row = new srbRowElement();
        // An empty line would otherwise have no height. Heights only grow from here, so the new
        // row is at least as tall as the one above.
        row->height = m_rows.back()->height;
        row->align = element->align;
        m_rows.push_back(row);
        return 0;
    }

    const std::string& text = element->text;
    // A size from the markup can be anything up to INT_MAX, which rounds up as a float.
    const int fontSize = cocos2d::ccClampToInt(element->fontSize);
    size_t start = 0; // first byte of the text not yet placed in a row
    float startX = x; // where that text begins on its row
    std::vector<std::pair<size_t, CCSize>> placed; // characters of [start, i): offset and size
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
            // No row begins with a closing mark or ends with an opening one: the
            // break moves back over such pairs while the row keeps a character.
            size_t keep = placed.size();
            // keep counts the placed characters that stay. If B and then ')' follow A and ')'
            // overflows, the pair B and ')' may not part, so keep drops to 1 and the next row
            // starts with B.
            while (keep > 0 &&
                   CCTextMeasure::lineBreakForbidden(codePointAt(text, placed[keep - 1].first),
                                                     codePointAt(text, keep < placed.size() ? placed[keep].first : i)))
                --keep;
            sRbText* carried = nullptr;
            if (keep == 0)
            {
                // The whole piece moves when the row holds earlier text it may
                // break after; otherwise the last character of that text comes
                // along, and failing that the row breaks where it overflowed.
                unsigned int last = 0;
                // The row holds nothing before this piece, so moving all of it would repeat the
                // same overflow on the next row without end.
                if (startX <= 0)
                    keep = placed.size();
                else if (lastCodePoint(row, &last) &&
                         CCTextMeasure::lineBreakForbidden(last, codePointAt(text, start)) &&
                         !(carried = carryLastCharacter(row, m_measurer)))
                    keep = placed.size();
            }
            const size_t cut = keep < placed.size() ? placed[keep].first : i;
            CCSize accumulated(0, 0);
            for (size_t k = 0; k < keep; ++k)
            {
                accumulated.width += placed[k].second.width;
                if (placed[k].second.height > accumulated.height)
                    accumulated.height = placed[k].second.height;
            }
            // With keep at 0 this piece is empty, and the whole text from start goes to the next
            // row.
            sRbText* piece = generateRbtextByElement(element, text.substr(start, cut - start));
            piece->size = accumulated;
            row->elements.push_back(piece);
            srbRowElement* next = new srbRowElement();
            next->align = element->align;
            m_rows.push_back(next);
            x = 0;
            if (carried)
            {
                // The carried piece goes in first, because it comes before the rest of this
                // element in reading order.
                next->elements.push_back(carried);
                next->height = cocos2d::ccClampToInt(carried->size.height);
                x = carried->size.width;
            }
            start = cut;
            startX = x;
            i = cut;
            // The offsets belong to the text before the cut, and the moved characters are measured
            // again from there.
            placed.clear();
            continue; // the same characters again, first on the new row
        }
        placed.push_back(std::make_pair(i, glyph));
        i += length;
    }
    // What is left fits on the last row; its width is the sum of its characters and its height the
    // tallest of them.
    CCSize accumulated(0, 0);
    for (size_t k = 0; k < placed.size(); ++k)
    {
        accumulated.width += placed[k].second.width;
        if (placed[k].second.height > accumulated.height)
            accumulated.height = placed[k].second.height;
    }
    sRbText* piece = generateRbtextByElement(element, text.substr(start));
    piece->size = accumulated;
    srbRowElement* row = m_rows.back();
    // A row has one alignment, so of several elements that end on it the last decides.
    row->align = element->align;
    row->elements.push_back(piece);
    return x;
}
