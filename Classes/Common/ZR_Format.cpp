/*
 * Fills printf-like formats from a list of typed arguments, so a wrong format cannot read memory
 * that was never passed. fill() parses each placeholder itself, takes the ready text of the next
 * argument or has realText format a real number, pads it and finally cuts the result to a byte
 * limit. Placeholders it does not accept are copied as plain text.
 */
#include "ZR_Format.h"

#include <cstdio>
#include <cstdlib>

namespace {

const size_t kMaxPrecision = 20;

// `value` through printf's own conversion `conv` with a precision (none when
// negative); the format is built here, never taken from the caller.
std::string realText(double value, char conv, int precision)
{
    // The longest format built here is "%.20f", six bytes with its zero.
    char format[8];
    if (precision >= 0)
        snprintf(format, sizeof format, "%%.%d%c", precision, conv);
    else
        snprintf(format, sizeof format, "%%%c", conv);
    // The first pass only measures; the second writes into a string with one extra byte for the
    // terminating zero, which resize then drops.
    const int needed = snprintf(nullptr, 0, format, value);
    if (needed <= 0)
        return std::string();
    std::string out((size_t)needed + 1, '\0');
    snprintf(&out[0], out.size(), format, value);
    out.resize((size_t)needed);
    return out;
}

}  // namespace

ZR_FormatArg::ZR_FormatArg(double value) : m_text(realText(value, 'g', -1)), m_real(true), m_value(value) {}

std::string ZR_Format::cut(const std::string& text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    size_t end = maxBytes;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to the start of
    // the character it would split. With two three-byte characters and a limit of 4, end goes from
    // 4 to 3 and one whole character remains.
    while (end > 0 && ((unsigned char)text[end] & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string ZR_Format::withoutSixPerEmSpaces(const std::string& text)
{
    static const std::string kSixPerEm = "\xE2\x80\x86";
    std::string out = text;
    // After an erase the search resumes at the same position, because the following bytes have
    // moved there and may be another such space.
    for (size_t at = out.find(kSixPerEm); at != std::string::npos; at = out.find(kSixPerEm, at))
        out.erase(at, kSixPerEm.size());
    return out;
}

std::string ZR_Format::fill(const std::string& format, std::initializer_list<ZR_FormatArg> args,
                            size_t maxBytes)
{
    std::string out;
    std::initializer_list<ZR_FormatArg>::const_iterator next = args.begin();
    size_t i = 0;
    const size_t n = format.size();
    while (i < n)
    {
        char c = format[i];
        if (c != '%')
        {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '%')
        {
            out += '%';
            i += 2;
            continue;
        }
        // '%' [0] [width] [l|ll] conversion
        size_t j = i + 1;
        bool zeroPad = false;
        if (j < n && format[j] == '0')
        {
            zeroPad = true;
            ++j;
        }
        size_t width = 0;
        // Digits are taken until the width reaches 1000, which bounds it at 9999. In "%12345d" the
        // width stops at 1234, the 5 is then read as the conversion and the placeholder is copied
        // as text.
        while (j < n && format[j] >= '0' && format[j] <= '9' && width < 1000)
        {
            width = width * 10 + (size_t)(format[j] - '0');
            ++j;
        }
        int precision = -1;
        if (j < n && format[j] == '.')
        {
            ++j;
            size_t digits = 0;
            while (j < n && format[j] >= '0' && format[j] <= '9' && digits <= kMaxPrecision)
            {
                digits = digits * 10 + (size_t)(format[j] - '0');
                ++j;
            }
            // A precision above the limit is stored as 21, which makes a real conversion fail the
            // check below. A dot without digits means 0. The other conversions parse a precision
            // but do not apply it.
            precision = (int)(digits <= kMaxPrecision ? digits : kMaxPrecision + 1);
        }
        for (int l = 0; l < 2 && j < n && format[j] == 'l'; ++l)
            ++j;
        char conv = j < n ? format[j] : '\0';
        const bool real = conv == 'f' || conv == 'e' || conv == 'g';
        // Only the percent sign is copied and no argument is used up; the characters after it then
        // pass through the loop as ordinary text.
        if (!real && conv != 's' && conv != 'd' && conv != 'i' && conv != 'u')
        {
            out += '%';
            ++i;
            continue;
        }
        if (real && (precision > (int)kMaxPrecision || next == args.end() || !next->isReal()))
        {
            out += '%';
            ++i;
            continue;
        }
        // Stays empty when the arguments have run out; the placeholder then yields only its
        // padding.
        std::string value;
        if (real)
        {
            value = realText(next->real(), conv, precision);
            ++next;
        }
        else if (next != args.end())
        {
            value = next->text();
            ++next;
        }
        if (value.size() < width)
        {
            bool number = conv != 's';
            char pad = zeroPad && number ? '0' : ' ';
            size_t fillCount = width - value.size();
            // Zeros go between the sign and the digits: "-5" with "%04d" becomes "-005", not
            // "00-5".
            if (pad == '0' && !value.empty() && value[0] == '-')
                value.insert(1, fillCount, '0');
            else
                value.insert(0, fillCount, pad);
        }
        out += value;
        i = j + 1;
    }
    return cut(out, maxBytes);
}
