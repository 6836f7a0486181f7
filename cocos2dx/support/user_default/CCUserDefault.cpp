/*
 * Stores settings in an XML file that is parsed again for each read and rewritten for each
 * accepted write; just the path is cached. Getters fetch text through readValue and convert it,
 * while setters format text and hand it to writeValue, which loads the document, changes one
 * element and saves the whole. Because a write is load, change and save without a lock, calls must
 * not overlap.
 */
#include "CCUserDefault.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "CCCommon.h"
#include "platform/CCFileWrite.h"
#include "CCFileUtils.h"
#include "cocoa/CCData.h"

#define USERDEFAULT_ROOT_NAME "userDefaultRoot"
#define XML_FILE_NAME "UserDefault.xml"

NS_CC_BEGIN

CCUserDefault* CCUserDefault::m_spUserDefault = NULL;
std::string CCUserDefault::m_sFilePath;
bool CCUserDefault::m_sbIsFilePathInitialized = false;

namespace {

const char kEmptyDocument[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" USERDEFAULT_ROOT_NAME "/>\n";

// Reads and writes share this test, so a key that a setter refuses reads back as the default.
bool isValidKey(const char* key)
{
    return key && *key && xmlValidateNameValue((const xmlChar*)key) == 1;
}

// The document, or NULL when the file is missing or damaged.
xmlDocPtr readDocument(const std::string& path)
{
    struct stat st;
    // An empty file is handled like a missing one, without going to the parser.
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
        return NULL;
    // The flags forbid network access and keep libxml2 from printing errors; a damaged file shows
    // up just as NULL.
    xmlDocPtr doc = xmlReadFile(path.c_str(), NULL, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return NULL;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    // Well-formed XML with another root counts as damaged too, so the next write replaces it. On
    // success the caller must free the document.
    if (!root || xmlStrcmp(root->name, (const xmlChar*)USERDEFAULT_ROOT_NAME) != 0) {
        xmlFreeDoc(doc);
        return NULL;
    }
    return doc;
}

// Looks at direct children of the root and returns the first match. The node belongs to doc and
// dies with it.
xmlNodePtr findKeyNode(xmlDocPtr doc, const char* key)
{
    xmlNodePtr root = xmlDocGetRootElement(doc);
    for (xmlNodePtr node = root ? root->children : NULL; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, (const xmlChar*)key) == 0)
            return node;
    }
    return NULL;
}

// Value text of key; false when the key is missing, empty or the file unreadable.
bool readValue(const char* key, std::string& value)
{
    if (!isValidKey(key))
        return false;
    xmlDocPtr doc = readDocument(CCUserDefault::getXMLFilePath());
    if (!doc)
        return false;
    bool found = false;
    xmlNodePtr node = findKeyNode(doc, key);
    if (node) {
        // libxml2 allocates this text, so it needs xmlFree whatever its content.
        xmlChar* text = xmlNodeGetContent(node);
        if (text) {
            value = (const char*)text;
            // An empty element counts as not found, so a stored empty string reads back as the
            // default.
            found = !value.empty();
            xmlFree(text);
        }
    }
    xmlFreeDoc(doc);
    return found;
}

// Well-formed UTF-8 made only of characters that XML 1.0 allows.
bool isXmlText(const std::string& s)
{
    const unsigned char* p = (const unsigned char*)s.data();
    const unsigned char* end = p + s.size();
    while (p < end) {
        // The high bits of the first byte tell how many continuation bytes follow. C3 A9 starts
        // with c = 3 and extra = 1, then becomes (3 << 6) | 0x29 = 0xE9.
        unsigned int c = *p;
        int extra = 0;
        if (c < 0x80) extra = 0;
        else if ((c & 0xe0) == 0xc0) { c &= 0x1f; extra = 1; }
        else if ((c & 0xf0) == 0xe0) { c &= 0x0f; extra = 2; }
        else if ((c & 0xf8) == 0xf0) { c &= 0x07; extra = 3; }
        else return false;
        // The sequence needs extra + 1 bytes; a lone C3 at the end leaves 1, which is not enough.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xc0) != 0x80)
                return false;
            c = (c << 6) | (p[i] & 0x3f);
        }
        // The smallest code point for each length. C0 80 decodes to 0, below 0x80, and is refused
        // as overlong.
        static const unsigned int kMin[4] = { 0, 0x80, 0x800, 0x10000 };
        if (c < kMin[extra])
            return false;
        // Rules out surrogates and control characters other than tab, line feed and carriage
        // return. A zero byte is refused too, so the text cannot be cut short when read back as a
        // C string.
        bool allowed = c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff)
            || (c >= 0xe000 && c <= 0xfffd) || (c >= 0x10000 && c <= 0x10ffff);
        if (!allowed)
            return false;
        p += extra + 1;
    }
    return true;
}

bool saveDocument(xmlDocPtr doc, const std::string& path)
{
    // Drop the indentation read back from the file so that the output is re-indented.
    xmlNodePtr root = xmlDocGetRootElement(doc);
    for (xmlNodePtr node = root->children; node;) {
        // Taken before the node can be freed. Blank text inside the key elements is not visited,
        // so values keep their spaces.
        xmlNodePtr next = node->next;
        if (node->type == XML_TEXT_NODE && xmlIsBlankNode(node)) {
            xmlUnlinkNode(node);
            xmlFreeNode(node);
        }
        node = next;
    }
    xmlChar* buffer = NULL;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &buffer, &size, "utf-8", 1);
    if (!buffer)
        return false;
    // Mode 0600 lets just the owner read and write the file.
    bool ok = writeFileAtomically(path, (const char*)buffer, (size_t)size, 0600);
    xmlFree(buffer);
    return ok;
}

void writeValue(const char* key, const std::string& value)
{
    if (!isValidKey(key)) {
        CCLog("CCUserDefault: refused key \"%s\" (not a valid element name)", key ? key : "");
        return;
    }
    if (!isXmlText(value)) {
        CCLog("CCUserDefault: refused value of \"%s\" (not valid UTF-8 XML text)", key);
        return;
    }
    const std::string& path = CCUserDefault::getXMLFilePath();
    xmlDocPtr doc = readDocument(path);
    if (!doc) {
        // Missing or damaged: start again from an empty document.
        doc = xmlNewDoc((const xmlChar*)"1.0");
        xmlNodePtr root = xmlNewNode(NULL, (const xmlChar*)USERDEFAULT_ROOT_NAME);
        xmlDocSetRootElement(doc, root);
    }
    xmlNodePtr node = findKeyNode(doc, key);
    if (!node)
        node = xmlNewChild(xmlDocGetRootElement(doc), NULL, (const xmlChar*)key, NULL);
    // Replace the content with one text node; the serializer escapes it.
    while (node->children) {
        // xmlFreeNode does not unlink, so without the unlink node->children would point at freed
        // memory and the loop would go on using it.
        xmlNodePtr child = node->children;
        xmlUnlinkNode(child);
        xmlFreeNode(child);
    }
    if (!value.empty())
        xmlAddChild(node, xmlNewTextLen((const xmlChar*)value.data(), (int)value.size()));
    // Setters return nothing, so this log is the sole sign of a failed save.
    if (!saveDocument(doc, path))
        CCLog("CCUserDefault: cannot write %s", path.c_str());
    xmlFreeDoc(doc);
}

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64Encode(const unsigned char* data, size_t size)
{
    std::string out;
    // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        // Packs up to three bytes into 24 bits and cuts them into four 6-bit indexes. The single
        // byte 0x41 gives 16, 16 and two pads: "QQ==".
        unsigned int v = (unsigned int)data[i] << 16;
        if (i + 1 < size) v |= (unsigned int)data[i + 1] << 8;
        if (i + 2 < size) v |= data[i + 2];
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += i + 1 < size ? kBase64[(v >> 6) & 63] : '=';
        out += i + 2 < size ? kBase64[v & 63] : '=';
    }
    return out;
}

bool base64Decode(const std::string& in, std::string& out)
{
    out.clear();
    unsigned int acc = 0;
    int bits = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '=')
            break;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        const char* p = strchr(kBase64, c);
        // strchr also matches the terminating zero, so a zero character needs its own test. On
        // failure out may hold the bytes decoded so far.
        if (!p || !c)
            return false;
        acc = (acc << 6) | (unsigned int)(p - kBase64);
        bits += 6;
        // "QQ" leaves acc = 1040 with 12 bits, and 1040 >> 4 yields 0x41. The 4 spare bits are
        // dropped; older bits shifting out of acc do no harm, as just the low ones are used.
        if (bits >= 8) {
            bits -= 8;
            out += (char)((acc >> bits) & 0xff);
        }
    }
    return true;
}

} // namespace

CCUserDefault::CCUserDefault()
{
}

CCUserDefault::~CCUserDefault()
{
}

CCUserDefault* CCUserDefault::sharedUserDefault()
{
    if (!m_spUserDefault) {
        initXMLFilePath();
        // A failed creation is logged and the instance is still made; later setters try to write
        // the file again.
        if (!isXMLFileExist() && !createXMLFile())
            CCLog("CCUserDefault: cannot create %s", m_sFilePath.c_str());
        m_spUserDefault = new CCUserDefault();
    }
    return m_spUserDefault;
}

void CCUserDefault::purgeSharedUserDefault()
{
    // Pointers obtained earlier from sharedUserDefault() are invalid after this.
    delete m_spUserDefault;
    m_spUserDefault = NULL;
    m_sbIsFilePathInitialized = false;
}

const std::string& CCUserDefault::getXMLFilePath()
{
    if (!m_sbIsFilePathInitialized)
        initXMLFilePath();
    return m_sFilePath;
}

bool CCUserDefault::isXMLFileExist()
{
    struct stat st;
    return stat(getXMLFilePath().c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void CCUserDefault::initXMLFilePath()
{
    m_sFilePath = CCFileUtils::sharedFileUtils()->getWritablePath() + XML_FILE_NAME;
    m_sbIsFilePathInitialized = true;
}

bool CCUserDefault::createXMLFile()
{
    // sizeof counts the terminating zero, which must stay out of the file.
    return writeFileAtomically(getXMLFilePath(), kEmptyDocument, sizeof(kEmptyDocument) - 1, 0600);
}

void CCUserDefault::flush()
{
}

bool CCUserDefault::getBoolForKey(const char* pKey)
{
    return getBoolForKey(pKey, false);
}

bool CCUserDefault::getBoolForKey(const char* pKey, bool defaultValue)
{
    std::string value;
    if (!readValue(pKey, value))
        return defaultValue;
    // Any other stored text, such as "1" or "TRUE", gives false and not defaultValue.
    return value == "true";
}

int CCUserDefault::getIntegerForKey(const char* pKey)
{
    return getIntegerForKey(pKey, 0);
}

int CCUserDefault::getIntegerForKey(const char* pKey, int defaultValue)
{
    std::string value;
    if (!readValue(pKey, value))
        return defaultValue;
    // Text without a leading number gives 0, not defaultValue; "12abc" gives 12.
    return atoi(value.c_str());
}

float CCUserDefault::getFloatForKey(const char* pKey)
{
    return getFloatForKey(pKey, 0.0f);
}

float CCUserDefault::getFloatForKey(const char* pKey, float defaultValue)
{
    std::string value;
    if (!readValue(pKey, value))
        return defaultValue;
    // atof and the setters' snprintf follow the C locale's decimal point, so values must be read
    // under the same one they were written with.
    return (float)atof(value.c_str());
}

double CCUserDefault::getDoubleForKey(const char* pKey)
{
    return getDoubleForKey(pKey, 0.0);
}

double CCUserDefault::getDoubleForKey(const char* pKey, double defaultValue)
{
    std::string value;
    if (!readValue(pKey, value))
        return defaultValue;
    return atof(value.c_str());
}

std::string CCUserDefault::getStringForKey(const char* pKey)
{
    return getStringForKey(pKey, "");
}

std::string CCUserDefault::getStringForKey(const char* pKey, const std::string& defaultValue)
{
    std::string value;
    if (!readValue(pKey, value))
        return defaultValue;
    return value;
}

CCData* CCUserDefault::getDataForKey(const char* pKey)
{
    return getDataForKey(pKey, NULL);
}

CCData* CCUserDefault::getDataForKey(const char* pKey, CCData* defaultValue)
{
    std::string encoded, bytes;
    // Undecodable text also gives defaultValue, handed back as it came, without a retain or
    // autorelease.
    if (!readValue(pKey, encoded) || !base64Decode(encoded, bytes))
        return defaultValue;
    CCData* data = new CCData((unsigned char*)bytes.data(), (unsigned long)bytes.size());
    data->autorelease();
    return data;
}

void CCUserDefault::setBoolForKey(const char* pKey, bool value)
{
    writeValue(pKey, value ? "true" : "false");
}

void CCUserDefault::setIntegerForKey(const char* pKey, int value)
{
    char buf[32];
    snprintf(buf, sizeof(buf), "%d", value);
    writeValue(pKey, buf);
}

void CCUserDefault::setFloatForKey(const char* pKey, float value)
{
    char buf[64];
    // Six decimals are kept, so 0.0000001 is stored as "0.000000" and reads back as 0.
    snprintf(buf, sizeof(buf), "%f", value);
    writeValue(pKey, buf);
}

void CCUserDefault::setDoubleForKey(const char* pKey, double value)
{
    // %f writes large values in full: the largest double has 309 digits before the point, about
    // 318 characters with sign, decimals and terminator.
    char buf[384];
    snprintf(buf, sizeof(buf), "%f", value);
    writeValue(pKey, buf);
}

void CCUserDefault::setStringForKey(const char* pKey, const std::string& value)
{
    writeValue(pKey, value);
}

void CCUserDefault::setDataForKey(const char* pKey, const CCData& value)
{
    CCData& data = const_cast<CCData&>(value);
    // Base64 lets arbitrary bytes pass the XML text check. Empty data encodes to an empty string,
    // which reads back as the default.
    writeValue(pKey, base64Encode(data.getBytes(), (size_t)data.getSize()));
}

NS_CC_END
