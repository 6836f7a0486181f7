#ifndef __CC_SAX_PARSER_H__
#define __CC_SAX_PARSER_H__

#include "CCPlatformMacros.h"

NS_CC_BEGIN

typedef unsigned char CC_XML_CHAR;

/** Receives the events of a CCSAXParser; ctx is the parser. */
class CC_DLL CCSAXDelegator
{
public:
    virtual ~CCSAXDelegator() {}
    /** atts: NULL, or name/value pairs ending with a NULL name. */
    virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
    virtual void endElement(void* ctx, const char* name) = 0;
    /** s is not NUL-terminated; it holds len bytes of UTF-8 text. */
    virtual void textHandler(void* ctx, const char* s, int len) = 0;
};

/**
 * Event-driven XML reader (libxml2's SAX interface). External entities and
 * DTDs are never loaded. parse() returns false on malformed input; events
 * already delivered before the error stay delivered.
 */
class CC_DLL CCSAXParser
{
    CCSAXDelegator* m_pDelegator;

public:
    CCSAXParser();
    ~CCSAXParser(void);

    bool init(const char* pszEncoding);
    bool parse(const char* pXMLData, unsigned int uDataLength);
    /** Reads the file through CCFileUtils (the name is resolved on the search paths). */
    bool parse(const char* pszFile);
    void setDelegator(CCSAXDelegator* pDelegator);

    static void startElement(void* ctx, const CC_XML_CHAR* name, const CC_XML_CHAR** atts);
    static void endElement(void* ctx, const CC_XML_CHAR* name);
    static void textHandler(void* ctx, const CC_XML_CHAR* name, int len);
};

NS_CC_END

#endif // __CC_SAX_PARSER_H__
