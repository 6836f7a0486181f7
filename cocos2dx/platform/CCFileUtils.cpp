/*
 * Finds resource files, reads them into memory, converts property lists to and from collection
 * objects, and picks the writable folder. A relative name goes through the lookup dictionary, then
 * through each search path combined with each resolution directory, and the first hit is cached
 * under the name as asked. Reading a property list resolves the name, loads the bytes, parses them
 * and builds the objects recursively. Directory strings are kept with a trailing slash because
 * paths are built by plain joining, and changes to the search setup drop cached results that they
 * could make wrong.
 */
#include "CCFileUtils.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <pwd.h>

#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include "CCCommon.h"
#include "CCFileWrite.h"
#include "MakeFolders.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCBool.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCDouble.h"
#include "cocoa/CCFloat.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCString.h"

NS_CC_BEGIN

CCFileUtils* CCFileUtils::s_sharedFileUtils = NULL;

namespace {

std::string withTrailingSlash(const std::string& path)
{
    // An empty path stays empty, because adding a slash would turn "no directory" into the file
    // system root.
    if (!path.empty() && path[path.size() - 1] != '/')
        return path + "/";
    return path;
}

std::string executableName()
{
    char buf[PATH_MAX];
    // readlink() adds no terminator, so one byte is held back for the one written below.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n > 0) {
        buf[n] = '\0';
        const char* slash = strrchr(buf, '/');
        std::string name = slash ? slash + 1 : buf;
        if (!name.empty())
            return name;
    }
    return "cocos2dx";
}

std::string homeDirectory()
{
    // An unset or empty HOME falls back to the user's account entry, then to /tmp.
    const char* home = getenv("HOME");
    if (home && *home)
        return home;
    struct passwd* pw = getpwuid(getuid());
    if (pw && pw->pw_dir)
        return pw->pw_dir;
    return "/tmp";
}

// ---- property lists ----

const int kPlistMaxDepth = 256;

bool isElement(xmlNodePtr node, const char* name)
{
    return node && node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, (const xmlChar*)name) == 0;
}

xmlNodePtr nextElement(xmlNodePtr node)
{
    // Returns the node itself when it is an element, so callers step on by passing node->next.
    // This skips the whitespace text between tags.
    while (node && node->type != XML_ELEMENT_NODE)
        node = node->next;
    return node;
}

std::string nodeText(xmlNodePtr node)
{
    std::string text;
    // libxml2 allocates this text, so it is copied and then freed with xmlFree.
    xmlChar* content = xmlNodeGetContent(node);
    if (content) {
        text = (const char*)content;
        xmlFree(content);
    }
    return text;
}

CCObject* plistValue(xmlNodePtr node, int depth);

// Pairs each key with the element right after it. The caller owns the result, and -1 means the
// nesting limit was passed.
CCDictionary* plistDict(xmlNodePtr node, int depth)
{
    CCDictionary* dict = new CCDictionary();
    for (xmlNodePtr child = nextElement(node->children); child; child = nextElement(child->next)) {
        if (!isElement(child, "key"))
            continue; // a value without its key
        std::string key = nodeText(child);
        xmlNodePtr valueNode = nextElement(child->next);
        // When two keys follow each other, the first is dropped and the loop goes on with the
        // second, which may still have a value.
        if (!valueNode || isElement(valueNode, "key"))
            continue; // a key without its value
        // Moves past the value so the loop does not look at it as a key.
        child = valueNode;
        CCObject* value = plistValue(valueNode, depth + 1);
        // -1 is a marker and not an object, so it must be caught before anything is stored or
        // released. The partly built dictionary is released and the marker passed up.
        if (value == (CCObject*)-1) {
            dict->release();
            return (CCDictionary*)-1;
        }
        if (value) {
            dict->setObject(value, key);
            // The dictionary holds its own reference, so the one from plistValue() is given back.
            value->release();
        }
    }
    return dict;
}

CCArray* plistArray(xmlNodePtr node, int depth)
{
    CCArray* array = new CCArray();
    array->init();
    for (xmlNodePtr child = nextElement(node->children); child; child = nextElement(child->next)) {
        CCObject* value = plistValue(child, depth + 1);
        if (value == (CCObject*)-1) {
            array->release();
            return (CCArray*)-1;
        }
        // Unknown elements leave no gap, so the items after them move to lower indexes.
        if (value) {
            array->addObject(value);
            value->release();
        }
    }
    return array;
}

// A new object (count 1), NULL for an unknown element (skipped), -1 when nested too deep.
CCObject* plistValue(xmlNodePtr node, int depth)
{
    // The root value has depth 0, so depth 256 is still accepted and 257 fails the whole document.
    if (depth > kPlistMaxDepth)
        return (CCObject*)-1;
    if (isElement(node, "dict"))
        return plistDict(node, depth);
    if (isElement(node, "array"))
        return plistArray(node, depth);
    // Numbers and dates stay text, and true and false become "1" and "0". A CCInteger written by
    // writeToFile() is therefore read back as a CCString.
    if (isElement(node, "string") || isElement(node, "integer") || isElement(node, "real") || isElement(node, "date"))
        return new CCString(nodeText(node));
    if (isElement(node, "true"))
        return new CCString("1");
    if (isElement(node, "false"))
        return new CCString("0");
    return NULL;
}

// The top-level value of a plist document of the given kind, owned by the caller.
CCObject* readPlistRoot(const std::string& fullPath, const char* kind)
{
    unsigned long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), "rb", &size);
    if (!data)
        return NULL;
    xmlDocPtr doc = NULL;
    // xmlReadMemory() takes an int length, hence the upper limit. An empty file skips parsing and
    // is reported as malformed.
    if (size > 0 && size < 0x7fffffffUL)
        doc = xmlReadMemory((const char*)data, (int)size, NULL, NULL, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // The parsed tree holds its own copies, so the file bytes can go now, on success and failure
    // alike.
    delete[] data;
    if (!doc) {
        CCLog("cocos2d: malformed property list %s", fullPath.c_str());
        return NULL;
    }
    CCObject* result = NULL;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    // A document whose root is the value itself, without the plist wrapper, is accepted too.
    if (isElement(root, "plist"))
        root = nextElement(root->children);
    // A root of another kind gives NULL without a message. This check is what makes the callers'
    // static_cast to a dictionary or array valid.
    if (isElement(root, kind)) {
        result = plistValue(root, 0);
        if (result == (CCObject*)-1) {
            CCLog("cocos2d: property list %s is nested too deeply", fullPath.c_str());
            result = NULL;
        }
    }
    xmlFreeDoc(doc);
    return result;
}

bool plistWriteValue(xmlNodePtr parent, CCObject* object, int depth);

void plistWriteDict(xmlNodePtr parent, CCDictionary* dict, int depth)
{
    xmlNodePtr node = xmlNewChild(parent, NULL, (const xmlChar*)"dict", NULL);
    CCDictElement* element = NULL;
    CCDICT_FOREACH(dict, element)
    {
        std::string key;
        // Integer keys are written as decimal text, so 7 becomes "7" and is a string key when read
        // back.
        if (dict->m_eDictType == CCDictionary::kCCDictInt) {
            char buf[32];
            snprintf(buf, sizeof(buf), "%ld", (long)element->getIntKey());
            key = buf;
        } else {
            key = element->getStrKey();
        }
        xmlNodePtr keyNode = xmlNewChild(node, NULL, (const xmlChar*)"key", NULL);
        // Text goes in as its own node because xmlNewChild() treats its content argument as
        // markup, where a bare & would start an entity. xmlNewText() takes it literally and it is
        // escaped on output.
        xmlAddChild(keyNode, xmlNewText((const xmlChar*)key.c_str()));
        // The key has to precede its value, so it is added first and taken out again when the
        // value cannot be written; otherwise a key without a value would remain.
        if (!plistWriteValue(node, element->getObject(), depth + 1)) {
            xmlUnlinkNode(keyNode);
            xmlFreeNode(keyNode);
        }
    }
}

// Appends the element for object; false when its type has no plist form.
bool plistWriteValue(xmlNodePtr parent, CCObject* object, int depth)
{
    // Here too deep a value is only left out, while reading fails the whole document at the same
    // limit.
    if (!object || depth > kPlistMaxDepth)
        return false;
    char buf[64];
    if (CCString* str = dynamic_cast<CCString*>(object)) {
        xmlNodePtr node = xmlNewChild(parent, NULL, (const xmlChar*)"string", NULL);
        xmlAddChild(node, xmlNewText((const xmlChar*)str->getCString()));
    } else if (CCDictionary* dict = dynamic_cast<CCDictionary*>(object)) {
        plistWriteDict(parent, dict, depth);
    } else if (CCArray* array = dynamic_cast<CCArray*>(object)) {
        xmlNodePtr node = xmlNewChild(parent, NULL, (const xmlChar*)"array", NULL);
        CCObject* item = NULL;
        CCARRAY_FOREACH(array, item)
        {
            // The result is ignored, so items without a plist form are left out and later ones
            // move up.
            plistWriteValue(node, item, depth + 1);
        }
    } else if (CCInteger* integer = dynamic_cast<CCInteger*>(object)) {
        snprintf(buf, sizeof(buf), "%d", integer->getValue());
        xmlNewChild(parent, NULL, (const xmlChar*)"integer", (const xmlChar*)buf);
    } else if (CCFloat* real = dynamic_cast<CCFloat*>(object)) {
        // Nine significant digits are enough to restore a float exactly, and the 17 used below are
        // enough for a double.
        snprintf(buf, sizeof(buf), "%.9g", (double)real->getValue());
        xmlNewChild(parent, NULL, (const xmlChar*)"real", (const xmlChar*)buf);
    } else if (CCDouble* dbl = dynamic_cast<CCDouble*>(object)) {
        snprintf(buf, sizeof(buf), "%.17g", dbl->getValue());
        xmlNewChild(parent, NULL, (const xmlChar*)"real", (const xmlChar*)buf);
    } else if (CCBool* boolean = dynamic_cast<CCBool*>(object)) {
        xmlNewChild(parent, NULL, (const xmlChar*)(boolean->getValue() ? "true" : "false"), NULL);
    } else {
        return false;
    }
    return true;
}

} // namespace

CCFileUtils* CCFileUtils::sharedFileUtils()
{
    if (!s_sharedFileUtils) {
        s_sharedFileUtils = new CCFileUtils();
        s_sharedFileUtils->init();
    }
    return s_sharedFileUtils;
}

void CCFileUtils::purgeFileUtils()
{
    // Search paths, lookup dictionary and writable path go with the object. The next
    // sharedFileUtils() call starts again from init(), and pointers obtained earlier are no longer
    // valid.
    delete s_sharedFileUtils;
    s_sharedFileUtils = NULL;
}

CCFileUtils::CCFileUtils()
    : m_pFilenameLookupDict(NULL)
    , m_bPopupNotify(true)
{
}

CCFileUtils::~CCFileUtils()
{
    if (m_pFilenameLookupDict)
        m_pFilenameLookupDict->release();
}

bool CCFileUtils::init()
{
    char cwd[PATH_MAX];
    // The working directory at first use becomes the default root; "./" stands in when it cannot
    // be read.
    if (getcwd(cwd, sizeof(cwd)))
        m_strDefaultResRootPath = withTrailingSlash(cwd);
    else
        m_strDefaultResRootPath = "./";
    m_searchPathArray.clear();
    m_searchPathArray.push_back(m_strDefaultResRootPath);
    m_searchResolutionsOrderArray.clear();
    // The empty entry makes the lookup try the search path itself, without a resolution
    // subdirectory.
    m_searchResolutionsOrderArray.push_back("");
    return true;
}

void CCFileUtils::purgeCachedEntries()
{
    std::lock_guard<std::recursive_mutex> lock(m_cacheMutex);
    // The next lookup checks the disk again, and names still missing are logged once more.
    m_fullPathCache.clear();
    m_reportedMissing.clear();
}

// Returns a new[] buffer that the caller must delete[], or NULL on failure, when the size is 0.
unsigned char* CCFileUtils::getFileData(const char* pszFileName, const char* pszMode, unsigned long* pSize)
{
    (void)pszMode; // always read-only
    if (pSize)
        *pSize = 0;
    if (!pszFileName || !*pszFileName)
        return NULL;

    std::string fullPath = fullPathForFilename(pszFileName);
    unsigned char* buffer = NULL;
    FILE* fp = NULL;
    do {
        struct stat st;
        // Directories are turned away here, since fopen() can open one for reading and fail only
        // later.
        if (stat(fullPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            break;
        fp = fopen(fullPath.c_str(), "rb");
        if (!fp)
            break;
        if (fseek(fp, 0, SEEK_END) != 0)
            break;
        long size = ftell(fp);
        if (size < 0 || fseek(fp, 0, SEEK_SET) != 0)
            break;
        // One extra byte so that callers treating text as a C string never read past the end.
        buffer = new unsigned char[size + 1];
        // An empty file gives a one-byte buffer and size 0, so callers tell it from a failure by
        // the pointer and not by the size.
        size_t got = size > 0 ? fread(buffer, 1, (size_t)size, fp) : 0;
        // A short read, for example when the file shrinks meanwhile, counts as a failure and
        // returns no partial data.
        if (got != (size_t)size) {
            delete[] buffer;
            buffer = NULL;
            break;
        }
        buffer[size] = 0;
        if (pSize)
            *pSize = (unsigned long)size;
    } while (0);
    if (fp)
        fclose(fp);

    if (!buffer && m_bPopupNotify)
        CCLog("cocos2d: Get data from file(%s) failed!", pszFileName);
    return buffer;
}

unsigned char* CCFileUtils::getFileDataFromZip(const char* pszZipFilePath, const char* pszFileName, unsigned long* pSize)
{
    (void)pszZipFilePath;
    (void)pszFileName;
    // Zip archives are not read: every call gives NULL and size 0.
    if (pSize)
        *pSize = 0;
    return NULL;
}

std::string CCFileUtils::getNewFilename(const char* pszFileName)
{
    // Without a dictionary, or with a missing, empty or non-string entry, the name is returned
    // unchanged.
    if (m_pFilenameLookupDict) {
        CCString* replacement = dynamic_cast<CCString*>(m_pFilenameLookupDict->objectForKey(pszFileName));
        if (replacement && replacement->length() > 0)
            return replacement->getCString();
    }
    return pszFileName;
}

void CCFileUtils::setFilenameLookupDictionary(CCDictionary* pFilenameLookupDict)
{
    std::lock_guard<std::recursive_mutex> lock(m_cacheMutex);
    // Cached paths were found through the old dictionary, so they are dropped.
    m_fullPathCache.clear();
    // Retaining before releasing keeps the object alive when the same dictionary is set again.
    if (pFilenameLookupDict)
        pFilenameLookupDict->retain();
    if (m_pFilenameLookupDict)
        m_pFilenameLookupDict->release();
    m_pFilenameLookupDict = pFilenameLookupDict;
}

void CCFileUtils::loadFilenameLookupDictionaryFromFile(const char* filename)
{
    if (!filename)
        return;
    CCDictionary* dict = createCCDictionaryWithContentsOfFile(filename);
    if (!dict)
        return;
    CCDictionary* metadata = dynamic_cast<CCDictionary*>(dict->objectForKey("metadata"));
    CCString* version = metadata ? dynamic_cast<CCString*>(metadata->objectForKey("version")) : NULL;
    // Only version 1 is accepted; with anything else the current dictionary stays in use.
    if (!version || version->intValue() != 1) {
        CCLog("cocos2d: ERROR: Invalid filenameLookup dictionary version: %s", filename);
    } else {
        // If "filenames" is missing or is not a dictionary, this passes NULL and so removes the
        // current dictionary.
        setFilenameLookupDictionary(dynamic_cast<CCDictionary*>(dict->objectForKey("filenames")));
    }
    // Releases only the outer dictionary; the setter has retained the inner one.
    dict->release();
}

std::string CCFileUtils::getPathForFilename(const std::string& filename, const std::string& resolutionDirectory, const std::string& searchPath)
{
    // The resolution directory goes between the file's own folder and its name: "ui/a.png" with
    // "hd/" under "/r/" becomes "/r/ui/hd/a.png".
    std::string file = filename;
    std::string filePath;
    size_t pos = filename.find_last_of('/');
    if (pos != std::string::npos) {
        filePath = filename.substr(0, pos + 1);
        file = filename.substr(pos + 1);
    }
    std::string path = searchPath + filePath + resolutionDirectory;
    return getFullPathForDirectoryAndFilename(path, file);
}

std::string CCFileUtils::getFullPathForDirectoryAndFilename(const std::string& strDirectory, const std::string& strFilename)
{
    // An empty result means not found, which fullPathForFilename() uses to go on to the next
    // candidate.
    std::string ret = strDirectory + strFilename;
    if (!isFileExist(ret))
        ret.clear();
    return ret;
}

std::string CCFileUtils::fullPathForFilename(const char* pszFileName)
{
    if (!pszFileName)
        return "";
    std::string name(pszFileName);
    if (name.empty())
        return name;
    // Absolute names skip the dictionary, the cache and the existence check.
    if (isAbsolutePath(name))
        return name;

    std::lock_guard<std::recursive_mutex> lock(m_cacheMutex);
    // The key is the name as asked, before any replacement. A hit is not checked on disk again, so
    // a file removed since then still gives its old path.
    std::map<std::string, std::string>::const_iterator cached = m_fullPathCache.find(name);
    if (cached != m_fullPathCache.end())
        return cached->second;

    std::string newName = getNewFilename(pszFileName);
    // Search paths are the outer loop, so a match in an earlier path wins over a preferred
    // resolution directory in a later one.
    for (size_t i = 0; i < m_searchPathArray.size(); ++i) {
        for (size_t j = 0; j < m_searchResolutionsOrderArray.size(); ++j) {
            std::string full = getPathForFilename(newName, m_searchResolutionsOrderArray[j], m_searchPathArray[i]);
            if (!full.empty()) {
                m_fullPathCache[name] = full;
                return full;
            }
        }
    }

    // Misses are logged once per name but not cached, so a file created later is found. The name
    // comes back unchanged, which means callers cannot take a non-empty result as proof that the
    // file exists.
    if (m_reportedMissing.insert(name).second)
        CCLog("cocos2d: fullPathForFilename: No file found at %s. Possible missing file.", pszFileName);
    return name;
}

const char* CCFileUtils::fullPathFromRelativeFile(const char* pszFilename, const char* pszRelativeFile)
{
    std::string name = pszFilename ? pszFilename : "";
    if (isAbsolutePath(name)) {
        m_strRelativeResult = name;
    } else {
        std::string relative = pszRelativeFile ? pszRelativeFile : "";
        size_t pos = relative.find_last_of('/');
        // Keeps the folder of the second path: "a.png" relative to "ui/main.plist" gives
        // "ui/a.png". Nothing is looked up on disk.
        m_strRelativeResult = (pos == std::string::npos ? std::string() : relative.substr(0, pos + 1)) + name;
    }
    // The text lives in a member, so the pointer holds only until the next call.
    return m_strRelativeResult.c_str();
}

void CCFileUtils::setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder)
{
    bool hasEmpty = false;
    std::lock_guard<std::recursive_mutex> lock(m_cacheMutex);
    m_fullPathCache.clear();
    m_searchResolutionsOrderArray.clear();
    for (size_t i = 0; i < searchResolutionsOrder.size(); ++i) {
        // Directories get their slash here because getPathForFilename() joins the parts without
        // adding one.
        std::string dir = withTrailingSlash(searchResolutionsOrder[i]);
        if (dir.empty())
            hasEmpty = true;
        m_searchResolutionsOrderArray.push_back(dir);
    }
    // Without an empty entry, files lying directly in a search path would not be found. It goes
    // last, as the fallback.
    if (!hasEmpty)
        m_searchResolutionsOrderArray.push_back("");
}

void CCFileUtils::addSearchResolutionsOrder(const char* order)
{
    std::string dir = withTrailingSlash(order ? order : "");
    // A directory already listed keeps its place, so adding it again does not change the order.
    for (size_t i = 0; i < m_searchResolutionsOrderArray.size(); ++i)
        if (m_searchResolutionsOrderArray[i] == dir)
            return;
    m_searchResolutionsOrderArray.push_back(dir);
}

void CCFileUtils::setDefaultResourceRootPath(const std::string& path)
{
    std::string root = path.empty() ? std::string("./") : path;
    char cwd[PATH_MAX];
    // A relative root is fixed to the current working directory, so "res" under "/w" becomes
    // "/w/res/" and later directory changes do not affect it.
    if (!isAbsolutePath(root) && getcwd(cwd, sizeof(cwd)))
        root = withTrailingSlash(cwd) + root;
    root = withTrailingSlash(root);
    std::lock_guard<std::recursive_mutex> lock(m_cacheMutex);
    bool replaced = false;
    for (size_t i = 0; i < m_searchPathArray.size(); ++i) {
        // The new root takes the old one's place in the search order. The comparison needs the old
        // value, so m_strDefaultResRootPath is set only after the loop.
        if (m_searchPathArray[i] == m_strDefaultResRootPath) {
            m_searchPathArray[i] = root;
            replaced = true;
        }
    }
    if (!replaced)
        m_searchPathArray.push_back(root);
    m_strDefaultResRootPath = root;
    // Paths found under the old root may be wrong now, and names missing there may exist under the
    // new one.
    m_fullPathCache.clear();
    m_reportedMissing.clear();
}

const std::vector<std::string>& CCFileUtils::getSearchResolutionsOrder()
{
    return m_searchResolutionsOrderArray;
}

void CCFileUtils::setSearchPaths(const std::vector<std::string>& searchPaths)
{
    bool hasDefaultRoot = false;
    std::lock_guard<std::recursive_mutex> lock(m_cacheMutex);
    m_fullPathCache.clear();
    m_reportedMissing.clear();
    m_searchPathArray.clear();
    for (size_t i = 0; i < searchPaths.size(); ++i) {
        std::string path = searchPaths[i];
        // Relative paths are taken from the default root; an empty one becomes the root itself and
        // counts as listing it.
        if (!isAbsolutePath(path))
            path = m_strDefaultResRootPath + path;
        path = withTrailingSlash(path);
        if (path == m_strDefaultResRootPath)
            hasDefaultRoot = true;
        m_searchPathArray.push_back(path);
    }
    // The default root stays searchable: where the caller lists it, or else last.
    if (!hasDefaultRoot)
        m_searchPathArray.push_back(m_strDefaultResRootPath);
}

void CCFileUtils::addSearchPath(const char* path_)
{
    std::string path = path_ ? path_ : "";
    if (!isAbsolutePath(path))
        path = m_strDefaultResRootPath + path;
    path = withTrailingSlash(path);
    std::lock_guard<std::recursive_mutex> lock(m_cacheMutex);
    // Cached hits can stay, since they came from paths that are searched before the new one. Only
    // missing names may now be found, so their reports start afresh.
    m_reportedMissing.clear();
    m_searchPathArray.push_back(path);
}

const std::vector<std::string>& CCFileUtils::getSearchPaths()
{
    return m_searchPathArray;
}

std::string CCFileUtils::getWritablePath()
{
    std::string path;
    // The order is the path set by the program, then ZR_WRITABLE_PATH, then a folder named after
    // the executable in the configuration directory.
    if (!m_strWritablePath.empty()) {
        path = m_strWritablePath;
    } else {
        const char* env = getenv("ZR_WRITABLE_PATH");
        if (env && *env) {
            path = env;
        } else {
            const char* xdg = getenv("XDG_CONFIG_HOME");
            // XDG_CONFIG_HOME counts only when it is absolute; otherwise .config in the home
            // directory is the base.
            std::string base = (xdg && *xdg && xdg[0] == '/') ? std::string(xdg) : homeDirectory() + "/.config";
            path = withTrailingSlash(base) + executableName();
        }
    }
    path = withTrailingSlash(path);
    // The folder is made on request, with access for the owner only, and its name is passed
    // without the trailing slash. A failure is only logged and the path is still returned, so
    // callers must check their own writes.
    if (!zr::makeFolders(path.substr(0, path.size() - 1), 0700))
        CCLog("cocos2d: cannot create the writable folder %s", path.c_str());
    return path;
}

void CCFileUtils::setWritablePath(const std::string& path)
{
    // An empty path brings back the choice made from the environment.
    m_strWritablePath = path.empty() ? std::string() : withTrailingSlash(path);
}

bool CCFileUtils::isFileExist(const std::string& strFilePath)
{
    if (strFilePath.empty())
        return false;
    std::string path = strFilePath;
    // A relative path is checked against the default root alone, not against the other search
    // paths.
    if (!isAbsolutePath(path))
        path = m_strDefaultResRootPath + path;
    struct stat st;
    // Directories count as existing too, unlike in getFileData(), which wants a regular file.
    return stat(path.c_str(), &st) == 0;
}

bool CCFileUtils::isAbsolutePath(const std::string& strPath)
{
    return !strPath.empty() && strPath[0] == '/';
}

void CCFileUtils::setPopupNotify(bool bNotify)
{
    m_bPopupNotify = bNotify;
}

bool CCFileUtils::isPopupNotify()
{
    return m_bPopupNotify;
}

CCDictionary* CCFileUtils::createCCDictionaryWithContentsOfFile(const std::string& filename)
{
    std::string fullPath = fullPathForFilename(filename.c_str());
    // The caller owns the result and must release it; NULL means unreadable, malformed, too deeply
    // nested or not a dictionary at the root.
    return static_cast<CCDictionary*>(readPlistRoot(fullPath, "dict"));
}

CCArray* CCFileUtils::createCCArrayWithContentsOfFile(const std::string& filename)
{
    std::string fullPath = fullPathForFilename(filename.c_str());
    return static_cast<CCArray*>(readPlistRoot(fullPath, "array"));
}

bool CCFileUtils::writeToFile(CCDictionary* dict, const std::string& fullPath)
{
    if (!dict || fullPath.empty())
        return false;
    xmlDocPtr doc = xmlNewDoc((const xmlChar*)"1.0");
    xmlCreateIntSubset(doc, (const xmlChar*)"plist", (const xmlChar*)"-//Apple//DTD PLIST 1.0//EN",
                       (const xmlChar*)"http://www.apple.com/DTDs/PropertyList-1.0.dtd");
    xmlNodePtr root = xmlNewNode(NULL, (const xmlChar*)"plist");
    xmlNewProp(root, (const xmlChar*)"version", (const xmlChar*)"1.0");
    xmlDocSetRootElement(doc, root);
    // Values without a plist form are left out without an error, so a true result does not mean
    // that every entry was written.
    plistWriteDict(root, dict, 0);

    xmlChar* buffer = NULL;
    int size = 0;
    // libxml2 allocates the buffer, which is separate from the document, so the tree can be freed
    // before writing.
    xmlDocDumpFormatMemoryEnc(doc, &buffer, &size, "UTF-8", 1);
    xmlFreeDoc(doc);
    if (!buffer)
        return false;
    bool ok = writeFileAtomically(fullPath, (const char*)buffer, (size_t)size, 0644);
    xmlFree(buffer);
    if (!ok)
        CCLog("cocos2d: cannot write %s", fullPath.c_str());
    return ok;
}

NS_CC_END
