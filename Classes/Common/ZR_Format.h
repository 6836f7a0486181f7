#ifndef __ZR_FORMAT_H__
#define __ZR_FORMAT_H__

#include <cstddef>
#include <initializer_list>
#include <string>

// One argument of ZR_Format::fill: a text, a whole number or a floating-point number.
class ZR_FormatArg
{
public:
    ZR_FormatArg(const char* text) : m_text(text ? text : "") {}
    ZR_FormatArg(const std::string& text) : m_text(text) {}
    ZR_FormatArg(int value) : m_text(std::to_string(value)) {}
    ZR_FormatArg(unsigned int value) : m_text(std::to_string(value)) {}
    ZR_FormatArg(long value) : m_text(std::to_string(value)) {}
    ZR_FormatArg(unsigned long value) : m_text(std::to_string(value)) {}
    ZR_FormatArg(long long value) : m_text(std::to_string(value)) {}
    ZR_FormatArg(unsigned long long value) : m_text(std::to_string(value)) {}
    ZR_FormatArg(double value);
    ZR_FormatArg(float value) : ZR_FormatArg((double)value) {}
    // The text a "%s", "%d", "%i" or "%u" shows: a floating-point number in its
    // shortest form ("1.5", "2").
    const std::string& text() const { return m_text; }
    bool isReal() const { return m_real; }
    double real() const { return m_value; }

private:
    std::string m_text;
    bool m_real = false;
    double m_value = 0;
};

// Fills text templates without handing them to printf, so that a template from
// a data file, the language file or the server cannot read or write memory.
class ZR_Format
{
public:
    // Each "%s", "%d", "%i" or "%u" (optionally with "l" or "ll", and a width
    // such as "%03d" for numbers) takes the next argument as its text; "%%" is
    // one percent sign. A placeholder with no argument left becomes empty.
    // "%f", "%e" and "%g" (with a width and a precision such as "%.1f", the
    // precision at most 20) take the next argument only when it is a
    // floating-point number and otherwise stay as written, as does any other
    // '%' sequence. The result is cut to at most maxBytes bytes on a UTF-8
    // character boundary.
    static std::string fill(const std::string& format, std::initializer_list<ZR_FormatArg> args,
                            size_t maxBytes = std::string::npos);
    // `text` cut to at most maxBytes bytes without splitting a UTF-8 character.
    static std::string cut(const std::string& text, size_t maxBytes);
    // `text` without any U+2006 (the separator an input method leaves between
    // the syllables it is composing); every other character stays.
    static std::string withoutSixPerEmSpaces(const std::string& text);
};

#endif
