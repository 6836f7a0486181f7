/*
 * Parses brace-and-comma text into points, sizes and rectangles, giving zero values for NULL or
 * for text that cannot be split. A rectangle is split into two brace groups, which then go through
 * the point and size parsers. Numbers are read with atof, so a part that does not start with a
 * number becomes 0.
 */
#include "CCNS.h"

#include <cstdlib>
#include <string>
#include <vector>

NS_CC_BEGIN

// Splits "{a,b}" into its two parts; false when the braces or the comma are missing.
static bool splitPair(const std::string& s, std::string& first, std::string& second)
{
    size_t open = s.find('{');
    size_t close = s.rfind('}');
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    std::string inner = s.substr(open + 1, close - open - 1);
    // Depth hides commas inside nested braces: in "{1,2},{3,4}" the comma after 1 is at depth 1,
    // so the split falls between the groups.
    int depth = 0;
    for (size_t i = 0; i < inner.size(); ++i)
    {
        char c = inner[i];
        if (c == '{') ++depth;
        else if (c == '}') --depth;
        else if (c == ',' && depth == 0)
        {
            first = inner.substr(0, i);
            second = inner.substr(i + 1);
            return true;
        }
    }
    return false;
}

CCRect CCRectFromString(const char* pszContent)
{
    if (!pszContent) return CCRectZero;
    std::string a, b;
    if (!splitPair(pszContent, a, b)) return CCRectZero;
    // A flat pair such as "{1,2}" splits without trouble, but its halves have no braces and cannot
    // be a point and a size.
    if (a.find('{') == std::string::npos || b.find('{') == std::string::npos) return CCRectZero;
    CCPoint origin = CCPointFromString(a.c_str());
    CCSize size = CCSizeFromString(b.c_str());
    return CCRect(origin.x, origin.y, size.width, size.height);
}

CCPoint CCPointFromString(const char* pszContent)
{
    if (!pszContent) return CCPointZero;
    std::string a, b;
    if (!splitPair(pszContent, a, b)) return CCPointZero;
    return CCPoint((float)atof(a.c_str()), (float)atof(b.c_str()));
}

CCSize CCSizeFromString(const char* pszContent)
{
    if (!pszContent) return CCSizeZero;
    std::string a, b;
    if (!splitPair(pszContent, a, b)) return CCSizeZero;
    return CCSize((float)atof(a.c_str()), (float)atof(b.c_str()));
}

NS_CC_END
