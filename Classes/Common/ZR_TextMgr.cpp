/*
 * Keeps one table of user-visible texts, filled from a language file of "key=value" lines. The
 * shared instance is built on first use and loads "zh"; a later loadText swaps the whole table.
 * getText looks keys up in that instance and returns references, not copies.
 */
#include "ZR_TextMgr.h"

#include <cstring>

#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"

USING_NS_CC;

static const std::string ERROR_STRING_NOT_FOUND;

ZR_TextMgr::ZR_TextMgr()
{
    loadText("zh");
}

ZR_TextMgr* ZR_TextMgr::sharedZR_TextMgr()
{
    static ZR_TextMgr s_instance;
    return &s_instance;
}

void ZR_TextMgr::loadText(const std::string& language)
{
    const std::string path = "language/language_" + language + ".ini";
    m_texts.clear();
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    unsigned long size = 0;
    unsigned char* data = files->getFileData(files->fullPathForFilename(path.c_str()).c_str(), "rb", &size);
    // The table is already empty here, so with an unreadable file every lookup gives the empty
    // text.
    if (!data)
        return;
    parseText((const char*)data, size);
    delete[] data;
}

void ZR_TextMgr::parseText(const char* data, unsigned long size)
{
    if (!data)
        return;
    const char* end = data + size;
    const char* line = data;
    while (line < end)
    {
        const char* lf = (const char*)memchr(line, '\n', (size_t)(end - line));
        if (!lf)
            break; // text after the last line feed is not read
        // The first '=' splits the line, so a value may contain more of them; a line without one
        // is skipped.
        const char* eq = (const char*)memchr(line, '=', (size_t)(lf - line));
        if (eq)
        {
            std::string key(line, eq);
            // Ends the value before the carriage return of a CRLF line.
            const char* valueEnd = (const char*)memchr(eq + 1, '\r', (size_t)(lf - (eq + 1)));
            std::string value(eq + 1, valueEnd ? valueEnd : lf);
            replace_all_distinct(value, "\\n", "\n");
            // A key that occurs twice keeps its last value.
            m_texts[key] = value;
        }
        line = lf + 1;
    }
}

const std::string& ZR_TextMgr::getText(const std::string& key)
{
    ZR_TextMgr* mgr = sharedZR_TextMgr();
    std::map<std::string, std::string>::const_iterator it = mgr->m_texts.find(key);
    // The returned reference points into the table and must not be kept across loadText.
    if (it != mgr->m_texts.end())
        return it->second;
    CCLog("find %s", key.c_str());
    return ERROR_STRING_NOT_FOUND;
}

std::string& ZR_TextMgr::replace_all_distinct(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return text;
    std::string::size_type pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos)
    {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
    return text;
}
