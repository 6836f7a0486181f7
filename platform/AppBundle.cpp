/*
 * Keeps the bundle's texts in a map and looks them up by exact key.
 */
#include "AppBundle.h"

AppBundle* AppBundle::shared()
{
    static AppBundle s_instance;
    return &s_instance;
}

std::string AppBundle::localizedString(const std::string& key, const std::string& fallback) const
{
    std::map<std::string, std::string>::const_iterator it = m_strings.find(key);
    return it != m_strings.end() ? it->second : fallback;
}
