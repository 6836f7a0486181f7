#ifndef __ZR_TEXTMGR_H__
#define __ZR_TEXTMGR_H__

#include <map>
#include <string>

// The numbered user-visible texts, read from "language/language_<code>.ini".
class ZR_TextMgr
{
public:
    static ZR_TextMgr* sharedZR_TextMgr();

    // Empties the table and loads "language/language_" + language + ".ini".
    void loadText(const std::string& language);

    // The text of `key`; the empty text (logged) when the key is missing.
    static const std::string& getText(const std::string& key);

    // Replaces every `from` in `text` by `to`, left to right, never searching
    // an inserted `to` again; returns `text`.
    static std::string& replace_all_distinct(std::string& text, const std::string& from, const std::string& to);

private:
    // Fills the table from the bytes of a language file.
    void parseText(const char* data, unsigned long size);

    ZR_TextMgr();
    ZR_TextMgr(const ZR_TextMgr&) = delete;
    ZR_TextMgr& operator=(const ZR_TextMgr&) = delete;

    std::map<std::string, std::string> m_texts;
};

#endif
