#ifndef __RBFPARSER_H__
#define __RBFPARSER_H__

#include <string>
#include <vector>

#include "cocoa/CCGeometry.h"

// What the caller fills before RbfParser::reParse.
struct sRbfContent
{
    float lineSpace;      // gap added below every row
    std::string fontName; // font of text that names none
    float width;          // row width, the wrap limit
    float height;         // visible height of the box
    int scrollable;       // 1 fixed-size scrolling box, 0 box grows to the text
    std::string text;     // the markup, UTF-8
};

enum
{
    kRbElementText = 0,
    kRbElementReturn = 3,
};

struct sRbElement
{
    int type;
    cocos2d::CCSize size;
    sRbElement() : type(kRbElementText), size(0, 0) {}
};

// One styled piece of text.
struct sRbText : public sRbElement
{
    std::string text;
    unsigned int color; // AARRGGBB
    std::string fontName;
    float fontSize;
    int align;  // 1 centred, 2 right, other left
    int vAlign; // 0 top, 1 centred, other bottom
    sRbText() : color(0xFFFFFFFF), fontSize(14), align(0), vAlign(0) {}
};

// One laid-out row; owns its elements.
struct srbRowElement
{
    std::vector<sRbText*> elements;
    int align;
    int height;
    srbRowElement() : align(0), height(0) {}
    ~srbRowElement();

private:
    srbRowElement(const srbRowElement&) = delete;
    srbRowElement& operator=(const srbRowElement&) = delete;
};

// Measures one character for the layout; the default uses the engine's
// TrueType label.
class RbfTextMeasurer
{
public:
    virtual ~RbfTextMeasurer() {}
    virtual cocos2d::CCSize measureText(const std::string& text, const std::string& fontName, int fontSize) = 0;
};

// Turns rich-text markup into styled pieces laid out in rows of a fixed width.
class RbfParser
{
public:
    RbfParser();
    virtual ~RbfParser();

    void clearAllData();
    sRbfContent* getRbfContent() { return &m_content; }
    std::vector<srbRowElement*>* getRowElement() { return &m_rows; }
    // Parses and lays out the content text; an empty text keeps the old rows.
    void reParse();

    // Null restores the default measurer. Not owned.
    void setTextMeasurer(RbfTextMeasurer* measurer);

    // Colour field of the markup: lower-cased, spaces
    // dropped, hex digits read into the low 32 bits.
    static unsigned int hexStrToUint32(const std::string& text);

private:
    RbfParser(const RbfParser&) = delete;
    RbfParser& operator=(const RbfParser&) = delete;

    void parseRbfText2Elment();
    bool calculateIsPropNode(const std::string& text, size_t pos) const;
    sRbText* parseAndGenerateRbText(const std::string& segment) const;
    void tansformReturnToElement();
    void parseElements2Row();
    float element2Row(const sRbText* element, float x);
    sRbText* generateRbtextByElement(const sRbText* element, const std::string& text) const;
    void clearElements();
    void clearRows();

    sRbfContent m_content;
    std::vector<srbRowElement*> m_rows;
    std::vector<sRbText*> m_elements; // work list of one parse
    RbfTextMeasurer* m_measurer;
};

#endif
