/*
 * Sends log text, script log text and message box text to standard error, one line per call.
 */
#include "CCCommon.h"

#include <cstdarg>
#include <cstdio>
#include <string>

NS_CC_BEGIN

void CCLog(const char* pszFormat, ...)
{
    char stackBuf[1024];
    va_list ap;
    va_start(ap, pszFormat);
    va_list copy;
    // The first vsnprintf uses up ap, so formatting long text a second time needs this copy.
    va_copy(copy, ap);
    int n = vsnprintf(stackBuf, sizeof(stackBuf), pszFormat, ap);
    va_end(ap);
    if (n < 0)
    {
        va_end(copy);
        return;
    }
    if (static_cast<size_t>(n) < sizeof(stackBuf))
    {
        va_end(copy);
        fprintf(stderr, "%s\n", stackBuf);
        return;
    }
    // n leaves out the terminator, so a text of 1024 characters already comes here and gets 1025
    // bytes.
    std::string big(static_cast<size_t>(n) + 1, '\0');
    vsnprintf(&big[0], big.size(), pszFormat, copy);
    va_end(copy);
    big.resize(static_cast<size_t>(n));
    fprintf(stderr, "%s\n", big.c_str());
}

void CCLuaLog(const char* pszFormat)
{
    if (pszFormat) fprintf(stderr, "%s\n", pszFormat);
}

void CCMessageBox(const char* pszMsg, const char* pszTitle)
{
    CCLog("%s: %s", pszTitle ? pszTitle : "", pszMsg ? pszMsg : "");
}

NS_CC_END
