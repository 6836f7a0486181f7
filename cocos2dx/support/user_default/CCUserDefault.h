#ifndef __SUPPORT_CCUSERDEFAULT_H__
#define __SUPPORT_CCUSERDEFAULT_H__

#include <string>

#include "CCPlatformMacros.h"

NS_CC_BEGIN

class CCData;

/**
 * Persistent key/value settings kept in "UserDefault.xml" in the writable
 * folder (CCFileUtils::getWritablePath), one child element of
 * "userDefaultRoot" per key with the value as its text.
 *
 * Every setter writes the file at once, atomically (temporary file + rename),
 * so flush() has nothing left to do; getters read the file. A missing key, an
 * empty value, or a damaged file gives the default; the next setter then
 * writes a clean file. Keys must be valid XML element names (letters, digits,
 * '_', '-', '.', not starting with a digit); others are refused with a log.
 */
class CC_DLL CCUserDefault
{
public:
    ~CCUserDefault();

    bool getBoolForKey(const char* pKey);
    bool getBoolForKey(const char* pKey, bool defaultValue);
    int getIntegerForKey(const char* pKey);
    int getIntegerForKey(const char* pKey, int defaultValue);
    float getFloatForKey(const char* pKey);
    float getFloatForKey(const char* pKey, float defaultValue);
    double getDoubleForKey(const char* pKey);
    double getDoubleForKey(const char* pKey, double defaultValue);
    std::string getStringForKey(const char* pKey);
    std::string getStringForKey(const char* pKey, const std::string& defaultValue);
    /** Autoreleased copy of the stored bytes (base64 in the file), or defaultValue / NULL. */
    CCData* getDataForKey(const char* pKey);
    CCData* getDataForKey(const char* pKey, CCData* defaultValue);

    void setBoolForKey(const char* pKey, bool value);
    void setIntegerForKey(const char* pKey, int value);
    void setFloatForKey(const char* pKey, float value);
    void setDoubleForKey(const char* pKey, double value);
    void setStringForKey(const char* pKey, const std::string& value);
    void setDataForKey(const char* pKey, const CCData& value);

    void flush();

    static CCUserDefault* sharedUserDefault();
    /** Drops the shared instance; the next sharedUserDefault() looks the file path up again. */
    static void purgeSharedUserDefault();
    static const std::string& getXMLFilePath();
    static bool isXMLFileExist();

private:
    CCUserDefault();
    static bool createXMLFile();
    static void initXMLFilePath();

    static CCUserDefault* m_spUserDefault;
    static std::string m_sFilePath;
    static bool m_sbIsFilePathInitialized;
};

NS_CC_END

#endif // __SUPPORT_CCUSERDEFAULT_H__
