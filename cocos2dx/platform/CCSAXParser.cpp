/*
 * Feeds XML from memory or a file through libxml2's SAX callbacks to a delegator. The file
 * overload loads the bytes and hands them to the memory overload, which passes the parser itself
 * as the user data; the static callbacks cast that pointer back and forward each event. Events
 * that arrive while no delegator is set are dropped, so it has to be set before parsing.
 */
#include "CCSAXParser.h"

#include <cstring>
#include <libxml/parser.h>

#include "CCCommon.h"
#include "CCFileUtils.h"

NS_CC_BEGIN

namespace {

void saxSilentMessage(void*, const char*, ...)
{
}

} // namespace

CCSAXParser::CCSAXParser()
    : m_pDelegator(NULL)
{
    xmlInitParser();
}

CCSAXParser::~CCSAXParser(void)
{
}

bool CCSAXParser::init(const char* pszEncoding)
{
    (void)pszEncoding; // the document declares its own encoding; UTF-8 otherwise
    return true;
}

void CCSAXParser::setDelegator(CCSAXDelegator* pDelegator)
{
    // Only the pointer is kept and the destructor does not delete it, so the delegator must
    // outlive any parse.
    m_pDelegator = pDelegator;
}

bool CCSAXParser::parse(const char* pXMLData, unsigned int uDataLength)
{
    // The length is passed on as an int; anything above 0x7fffffff would turn negative.
    if (!pXMLData || uDataLength == 0 || uDataLength > (unsigned int)0x7fffffff)
        return false;

    xmlSAXHandler handler;
    // Callbacks not set below stay NULL, and libxml2 skips those events.
    memset(&handler, 0, sizeof(handler));
    handler.startElement = &CCSAXParser::startElement;
    handler.endElement = &CCSAXParser::endElement;
    handler.characters = &CCSAXParser::textHandler;
    // CDATA sections reach the delegator as ordinary text.
    handler.cdataBlock = &CCSAXParser::textHandler;
    handler.warning = &saxSilentMessage;
    handler.error = &saxSilentMessage;
    handler.fatalError = &saxSilentMessage;

    int rc = xmlSAXUserParseMemory(&handler, this, pXMLData, (int)uDataLength);
    if (rc != 0) {
        CCLog("cocos2d: CCSAXParser: malformed XML (error %d)", rc);
        return false;
    }
    return true;
}

bool CCSAXParser::parse(const char* pszFile)
{
    if (!pszFile)
        return false;
    unsigned long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(pszFile, "rb", &size);
    if (!data)
        return false;
    bool ok = size > 0 && parse((const char*)data, (unsigned int)size);
    // The buffer is owned here and freed whether or not the parse succeeded, also for an empty
    // file.
    delete[] data;
    return ok;
}

void CCSAXParser::startElement(void* ctx, const CC_XML_CHAR* name, const CC_XML_CHAR** atts)
{
    CCSAXParser* parser = static_cast<CCSAXParser*>(ctx);
    if (parser && parser->m_pDelegator)
        parser->m_pDelegator->startElement(ctx, (const char*)name, (const char**)atts);
}

void CCSAXParser::endElement(void* ctx, const CC_XML_CHAR* name)
{
    CCSAXParser* parser = static_cast<CCSAXParser*>(ctx);
    if (parser && parser->m_pDelegator)
        parser->m_pDelegator->endElement(ctx, (const char*)name);
}

void CCSAXParser::textHandler(void* ctx, const CC_XML_CHAR* name, int len)
{
    CCSAXParser* parser = static_cast<CCSAXParser*>(ctx);
    if (parser && parser->m_pDelegator)
        parser->m_pDelegator->textHandler(ctx, (const char*)name, len);
}

NS_CC_END
