#ifndef __ZR_SETTINGS_H__
#define __ZR_SETTINGS_H__

#include <map>
#include <string>

// Addresses, application ids, keys and salts the client needs, read from one
// settings file (JSON, an object of string or number members). Every key has
// a built-in default in ZR_Settings.cpp; the file overrides it. Values are
// never logged.
//
// The file is the one named by the environment variable ZR_SETTINGS, else
// "settings.json" in the writable folder; a missing file leaves the defaults.
class ZR_Settings
{
public:
    static ZR_Settings* getInstance();
    static void destroyInstance();

    // The value of `key`: the file's, else the built-in default, else "".
    std::string getString(const std::string& key) const;
    // The value as an integer; `fallback` when it is not a whole number.
    int getInt(const std::string& key, int fallback = 0) const;
    // True when the key has a built-in default or a value from the file.
    bool has(const std::string& key) const;

    // Reads a settings file in place of the current file values; false (and
    // the defaults only) when it can't be read or is not a JSON object.
    bool loadFile(const std::string& path);
    // Sets one value as the file would (tests, command-line options).
    void set(const std::string& key, const std::string& value);
    // Forgets every file value.
    void reset();

private:
    ZR_Settings();
    std::map<std::string, std::string> m_values;
    static ZR_Settings* s_pInstance;
};

#endif
