/*
 * Loads a version file through the SAX parser. formatWithVerFile() picks the path, internalInit()
 * installs an empty entry array, and the parser then calls back into startElement(), which stores
 * the version and appends the entries. The array has to be in place before parsing, because
 * startElement() adds to it without a null check.
 */
#include "VerFileInfo.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "cocoa/CCArray.h"
#include "platform/CCFileUtils.h"

NS_CC_BEGIN

FileInfo::FileInfo()
    : m_nSize(0)
    , m_nVersion(0)
{
}

FileInfo* FileInfo::create()
{
    FileInfo* info = new FileInfo();
    info->autorelease();
    return info;
}

bool FileInfo::sameAs(const FileInfo* other) const
{
    return other && m_strName == other->m_strName && m_nVersion == other->m_nVersion && m_nSize == other->m_nSize &&
           m_strCheckSum == other->m_strCheckSum;
}

VerFileInfo::VerFileInfo()
    : m_bStoringCharacters(false)
    , m_nParentElement(0)
    , m_pFileInfo(nullptr)
{
}

VerFileInfo::~VerFileInfo()
{
    CC_SAFE_RELEASE(m_pFileInfo);
}

void VerFileInfo::setFileInfo(CCArray* entries)
{
    // Retained before the old array is released, so that setting the array already held does not
    // destroy it.
    CC_SAFE_RETAIN(entries);
    CC_SAFE_RELEASE(m_pFileInfo);
    m_pFileInfo = entries;
}

// The result is autoreleased: a caller that needs it beyond the current pool has to retain it.
VerFileInfo* VerFileInfo::formatWithVerFile(const char* name)
{
    VerFileInfo* info = new VerFileInfo();
    if (info->initWithVerFile(name))
    {
        info->autorelease();
        return info;
    }
    delete info;
    return nullptr;
}

bool VerFileInfo::initWithVerFile(const char* name)
{
    if (!name || !*name)
        return false;
    std::string path = CCFileUtils::sharedFileUtils()->getWritablePath() + name;
    FILE* probe = fopen(path.c_str(), "rb");
    if (probe)
        fclose(probe);
    else
        path = CCFileUtils::sharedFileUtils()->fullPathForFilename(name);
    return internalInit(name, path.c_str());
}

bool VerFileInfo::internalInit(const char* name, const char* path)
{
    (void)name;
    CCArray* entries = CCArray::create();
    // A fresh array for each load keeps a repeated init from appending to the earlier entries.
    setFileInfo(entries);
    m_strVersion.clear();
    m_strPath = path ? path : "";
    return parseXMLFile(m_strPath.c_str());
}

bool VerFileInfo::parseXMLFile(const char* path)
{
    CCSAXParser parser;
    if (!parser.init("UTF-8"))
        return false;
    parser.setDelegator(this);
    return parser.parse(path);
}

namespace {

const char* attribute(const char** atts, const char* key)
{
    if (!atts)
        return "";
    // Names and values alternate up to a null name, hence the step of two. A missing attribute
    // gives "" and not null, so that callers can assign it to a std::string.
    for (int i = 0; atts[i]; i += 2)
        if (std::strcmp(atts[i], key) == 0)
            return atts[i + 1] ? atts[i + 1] : "";
    return "";
}

}  // namespace

int VerFileInfo::leadingNumber(const char* text)
{
    long long value = 0;
    // "12ab" gives 12, while "-5" gives 0 because the sign is no digit; the result is therefore
    // never negative.
    for (const char* p = text; p && *p >= '0' && *p <= '9'; ++p)
    {
        value = value * 10 + (*p - '0');
        // Tested after each digit, so `value` stays far inside long long: "2147483648" passes the
        // limit with its last digit and returns INT_MAX.
        if (value > INT_MAX)
            return INT_MAX;
    }
    return (int)value;
}

void VerFileInfo::startElement(void* ctx, const char* name, const char** atts)
{
    (void)ctx;
    if (!name)
        return;
    if (std::strcmp(name, "Signature") == 0)
    {
        m_strVersion = attribute(atts, "Version");
    }
    else if (std::strcmp(name, "File") == 0)
    {
        FileInfo* info = FileInfo::create();
        info->setName(attribute(atts, "Name"));
        info->setSize(leadingNumber(attribute(atts, "Size")));
        info->setVersion(leadingNumber(attribute(atts, "Version")));
        info->setCheckSum(attribute(atts, "CheckSum"));
        // The array's reference keeps the autoreleased entry alive after the pool drains.
        m_pFileInfo->addObject(info);
    }
}

void VerFileInfo::endElement(void* ctx, const char* name)
{
    (void)ctx;
    if (name && (std::strcmp(name, "Signature") == 0 || std::strcmp(name, "File") == 0))
        m_nParentElement = 0;
}

void VerFileInfo::textHandler(void* ctx, const char* s, int len)
{
    (void)ctx;
    // The constructor leaves the storing flag off, so text is dropped until the flag is set.
    if (m_bStoringCharacters && s && len > 0)
        m_strCurrentString.append(s, (size_t)len);
}

FileInfo* VerFileInfo::findByName(const std::string& name) const
{
    if (!m_pFileInfo)
        return nullptr;
    CCObject* object;
    CCARRAY_FOREACH(m_pFileInfo, object)
    {
        FileInfo* info = static_cast<FileInfo*>(object);
        if (info->getName() == name)
            return info;
    }
    return nullptr;
}

unsigned int VerFileInfo::getFileCount() const
{
    return m_pFileInfo ? m_pFileInfo->count() : 0;
}

NS_CC_END
