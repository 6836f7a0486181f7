#ifndef __CC_COMMON_H__
#define __CC_COMMON_H__

#include "CCPlatformMacros.h"

NS_CC_BEGIN

/** Writes one formatted line to the console log (standard error). */
void CC_DLL CCLog(const char* pszFormat, ...) CC_FORMAT_PRINTF(1, 2);

/** Lua's log entry; same sink as CCLog. */
void CC_DLL CCLuaLog(const char* pszFormat);

/** Desktop stand-in for the platform's alert: logged. */
void CC_DLL CCMessageBox(const char* pszMsg, const char* pszTitle);

enum ccLanguageType
{
    kLanguageEnglish = 0,
    kLanguageChinese,
    kLanguageFrench,
    kLanguageItalian,
    kLanguageGerman,
    kLanguageSpanish,
    kLanguageRussian,
    kLanguageKorean,
    kLanguageJapanese,
    kLanguageHungarian,
    kLanguagePortuguese,
    kLanguageArabic
};

NS_CC_END

#endif
