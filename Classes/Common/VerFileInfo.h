#ifndef __VERFILEINFO_H__
#define __VERFILEINFO_H__

#include <string>

#include "cocoa/CCObject.h"
#include "platform/CCSAXParser.h"

NS_CC_BEGIN

class CCArray;

// One "File" entry of a version file.
class FileInfo : public CCObject
{
public:
    FileInfo();
    static FileInfo* create();

    // Path relative to the download address and to the writable folder.
    CC_SYNTHESIZE_PASS_BY_REF(std::string, m_strName, Name);
    // Bytes.
    CC_SYNTHESIZE(int, m_nSize, Size);
    CC_SYNTHESIZE(int, m_nVersion, Version);
    // Lowercase hexadecimal MD5 of the content.
    CC_SYNTHESIZE_PASS_BY_REF(std::string, m_strCheckSum, CheckSum);

    // Same name, version, size and check sum.
    bool sameAs(const FileInfo* other) const;
};

// A version file: the "Version" of its "Signature" element and its "File"
// elements in document order; nothing else of the document is read.
class VerFileInfo : public CCObject, public CCSAXDelegator
{
public:
    VerFileInfo();
    virtual ~VerFileInfo();

    // Reads `name` from the writable folder when it is there, else from the
    // search paths; null (nothing autoreleased) when it can't be parsed.
    static VerFileInfo* formatWithVerFile(const char* name);
    bool initWithVerFile(const char* name);

    CC_SYNTHESIZE_PASS_BY_REF(std::string, m_strVersion, Version);
    // FileInfo entries in document order, retained.
    virtual CCArray* getFileInfo() const { return m_pFileInfo; }
    virtual void setFileInfo(CCArray* entries);
    CC_SYNTHESIZE(bool, m_bStoringCharacters, StoringCharacters);
    CC_SYNTHESIZE(int, m_nParentElement, ParentElement);

    virtual void startElement(void* ctx, const char* name, const char** atts);
    virtual void endElement(void* ctx, const char* name);
    virtual void textHandler(void* ctx, const char* s, int len);

    // The first entry of that name, or null.
    FileInfo* findByName(const std::string& name) const;
    unsigned int getFileCount() const;

    // A decimal attribute: its leading digits, 0 without any, at most INT_MAX.
    static int leadingNumber(const char* text);

protected:
    bool internalInit(const char* name, const char* path);
    bool parseXMLFile(const char* path);

    CCArray* m_pFileInfo;
    std::string m_strPath;
    std::string m_strCurrentString;
};

NS_CC_END

#endif
