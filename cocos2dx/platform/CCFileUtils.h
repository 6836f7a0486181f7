#ifndef __CC_FILEUTILS_H__
#define __CC_FILEUTILS_H__

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "CCPlatformMacros.h"

NS_CC_BEGIN

class CCDictionary;
class CCArray;

/**
 * Resource look-up and file access.
 *
 * Search order: every search path (setSearchPaths / addSearchPath order), and
 * within each every resolution directory (setSearchResolutionsOrder, default
 * [""]); the first existing "searchPath + dirOfName + resolutionDir + baseName"
 * wins and is cached. Relative search paths are taken relative to the default
 * resource root, which is always kept in the list.
 *
 * On Linux the default resource root is the process working directory at the
 * time the shared instance is created (with a trailing '/').
 *
 * The writable folder is, in order of precedence: the value given to
 * setWritablePath(), the environment variable ZR_WRITABLE_PATH, then
 * "$XDG_CONFIG_HOME/<exe name>/" or "~/.config/<exe name>/". It is created on
 * demand and always ends with '/'.
 *
 * Names handed to this class (from layouts, plists, server data) only ever
 * reach read-only file opens and stat(); nothing is executed or written from
 * them except by writeToFile(), whose path the caller chooses.
 */
class CC_DLL CCFileUtils
{
public:
    static CCFileUtils* sharedFileUtils();
    static void purgeFileUtils();

    virtual ~CCFileUtils();

    /** Forgets the cached full paths (and the names already reported missing). */
    virtual void purgeCachedEntries();

    /**
     * Reads a whole file (the name is resolved with fullPathForFilename).
     * Returns a new[] buffer that the caller delete[]s, and its size in *pSize;
     * NULL and *pSize = 0 when the file is missing or unreadable. The file is
     * always opened read-only whatever pszMode says.
     */
    virtual unsigned char* getFileData(const char* pszFileName, const char* pszMode, unsigned long* pSize);

    /** Not supported on this platform: returns NULL with *pSize = 0. */
    virtual unsigned char* getFileDataFromZip(const char* pszZipFilePath, const char* pszFileName, unsigned long* pSize);

    /** Absolute names as they are; otherwise the first match of the search order; the name itself if none. */
    virtual std::string fullPathForFilename(const char* pszFileName);

    /**
     * Name substitutions applied before the search: a plist whose "filenames"
     * dict maps requested names to the names to look for ("metadata"/"version" 1).
     */
    virtual void loadFilenameLookupDictionaryFromFile(const char* filename);
    /** Retains pFilenameLookupDict (string values); NULL clears the substitutions. */
    virtual void setFilenameLookupDictionary(CCDictionary* pFilenameLookupDict);

    /** Resolves pszFilename in the directory of pszRelativeFile (an absolute pszFilename stays as is). Valid until the next call. */
    virtual const char* fullPathFromRelativeFile(const char* pszFilename, const char* pszRelativeFile);

    virtual void setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder);
    virtual void addSearchResolutionsOrder(const char* order);
    virtual const std::vector<std::string>& getSearchResolutionsOrder();

    virtual void setSearchPaths(const std::vector<std::string>& searchPaths);
    virtual void addSearchPath(const char* path);
    virtual const std::vector<std::string>& getSearchPaths();

    /** The per-user writable folder, with a trailing '/', created when missing. */
    virtual std::string getWritablePath();
    /** Overrides the writable folder (tests, embedding programs); "" restores the default. */
    virtual void setWritablePath(const std::string& path);

    virtual bool isFileExist(const std::string& strFilePath);
    virtual bool isAbsolutePath(const std::string& strPath);

    virtual void setPopupNotify(bool bNotify);
    virtual bool isPopupNotify();

    /**
     * Property lists (XML: dict, array, string, integer, real, true, false, date).
     * Every value becomes a CCString (true -> "1", false -> "0"), dict -> CCDictionary,
     * array -> CCArray. The name is resolved with fullPathForFilename. The returned
     * object is owned by the caller (retain count 1, not autoreleased); NULL when the
     * file is missing, malformed or its root has the other type.
     */
    virtual CCDictionary* createCCDictionaryWithContentsOfFile(const std::string& filename);
    virtual CCArray* createCCArrayWithContentsOfFile(const std::string& filename);
    /** Writes dict as an XML property list to fullPath (replacing it atomically). */
    virtual bool writeToFile(CCDictionary* dict, const std::string& fullPath);

    /** The default resource root (always the last resort among the search paths). */
    const std::string& getDefaultResourceRootPath() const { return m_strDefaultResRootPath; }
    /**
     * Replaces the default resource root (a relative path is taken from the working
     * directory). Relative search paths added afterwards are taken from it; those
     * already added stay as they were resolved.
     */
    void setDefaultResourceRootPath(const std::string& path);

protected:
    CCFileUtils();
    virtual bool init();

    virtual std::string getNewFilename(const char* pszFileName);
    virtual std::string getPathForFilename(const std::string& filename, const std::string& resolutionDirectory, const std::string& searchPath);
    virtual std::string getFullPathForDirectoryAndFilename(const std::string& strDirectory, const std::string& strFilename);

    CCDictionary* m_pFilenameLookupDict;
    std::vector<std::string> m_searchResolutionsOrderArray;
    std::vector<std::string> m_searchPathArray;
    std::string m_strDefaultResRootPath;
    std::map<std::string, std::string> m_fullPathCache;
    std::set<std::string> m_reportedMissing;
    std::recursive_mutex m_cacheMutex; // guards the two above (look-ups may come from loader threads)
    std::string m_strWritablePath;
    std::string m_strRelativeResult;
    bool m_bPopupNotify;

    static CCFileUtils* s_sharedFileUtils;
};

NS_CC_END

#endif // __CC_FILEUTILS_H__
