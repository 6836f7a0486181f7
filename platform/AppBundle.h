#ifndef __ZR_APP_BUNDLE_H__
#define __ZR_APP_BUNDLE_H__

#include <map>
#include <string>

// Stand-in for the application's main bundle: its short version, its
// identifier and its localized strings. Tests set them.
class AppBundle
{
public:
    static AppBundle* shared();

    const std::string& shortVersion() const { return m_version; }
    const std::string& identifier() const { return m_identifier; }
    // The bundle's text for `key`, else `fallback`.
    std::string localizedString(const std::string& key, const std::string& fallback) const;

    void setShortVersion(const std::string& v) { m_version = v; }
    void setIdentifier(const std::string& id) { m_identifier = id; }
    void setLocalizedString(const std::string& key, const std::string& text) { m_strings[key] = text; }
    void clearLocalizedStrings() { m_strings.clear(); }

private:
    std::string m_version = "1.0.0";
    std::string m_identifier = "com.zr.client";
    std::map<std::string, std::string> m_strings;
};

#endif
