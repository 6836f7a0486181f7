/*
 * Keeps the last account on the device by saving and loading one small enciphered XML file. Saving
 * builds the document in memory, enciphers it into a temporary file beside the target and renames
 * that over the target once every step has succeeded. Loading deciphers the file into a buffer,
 * parses it into the caller's variables and wipes the buffer. Both directions derive the same
 * container password from the settings, so a file can be read only while that setting keeps the
 * value it was written with.
 */
#include "ZR_AccountFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/crypto.h>

#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"

#include "ZR_Settings.h"
#include "aescrypt/aescrypt.h"

using namespace cocos2d;

namespace {

const char* const kFileName = "info.xa";

// Wipes and frees a plain buffer of the decrypted document.
void wipe(char* text, size_t length)
{
    if (!text)
        return;
    // OPENSSL_cleanse is used because a plain memset just before the delete could be optimised
    // away.
    OPENSSL_cleanse(text, length);
    delete[] text;
}

// Reads the plain text through an in-memory stream, so the unenciphered document is not written to
// disk here. True only if enciphering, flushing, syncing and closing all succeed.
bool encryptToFile(const std::string& plain, int fd)
{
    std::vector<unsigned char> password = ZR_AccountFile::containerPassword();
    if (password.empty())
        return false;
    FILE* in = fmemopen(const_cast<char*>(plain.data()), plain.size(), "r");
    FILE* out = fdopen(fd, "w");
    bool ok = in && out && encrypt_stream(in, out, password.data(), (int)password.size()) == 0;
    OPENSSL_cleanse(password.data(), password.size());
    if (in)
        fclose(in);
    if (out) {
        // The call stands before "&& ok" in these three steps, so each still runs after an earlier
        // failure and the stream is closed in any case.
        ok = fflush(out) == 0 && ok;
        // The data is synced before write() renames the file, so the new name should not point at
        // contents still waiting in a cache.
        ok = fsync(fileno(out)) == 0 && ok;
        ok = fclose(out) == 0 && ok;
    } else {
        // Without a stream nothing else closes the descriptor.
        close(fd);
    }
    return ok;
}

}  // namespace

std::string ZR_AccountFile::path()
{
    return CCFileUtils::sharedFileUtils()->getWritablePath() + kFileName;
}

std::string ZR_AccountFile::document(const std::string& account, const std::string& password, bool guest)
{
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "Signature");
    xmlDocSetRootElement(doc, root);
    xmlNodePtr info = xmlNewChild(root, nullptr, BAD_CAST "AccountInfo", nullptr);
    // xmlNewProp takes raw text and the dump escapes it, so an ampersand or quote in a password
    // reads back unchanged.
    xmlNewProp(info, BAD_CAST "Account", BAD_CAST account.c_str());
    xmlNewProp(info, BAD_CAST "Password", BAD_CAST password.c_str());
    xmlNewProp(info, BAD_CAST "IsGuest", BAD_CAST(guest ? "1" : "0"));
    xmlNewProp(info, BAD_CAST "ServerID", BAD_CAST "-1");
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &bytes, &size, "UTF-8", 1);
    // An empty string stands for a failed dump; write() stops on it before touching the disk.
    std::string text = bytes && size > 0 ? std::string((const char*)bytes, (size_t)size) : std::string();
    if (bytes) {
        OPENSSL_cleanse(bytes, (size_t)size);
        xmlFree(bytes);
    }
    xmlFreeDoc(doc);
    return text;
}

bool ZR_AccountFile::write(const std::string& account, const std::string& password, bool guest)
{
    std::string plain = document(account, password, guest);
    if (plain.empty())
        return false;
    const std::string target = path();
    // The temporary file shares the target's directory, because rename replaces a file in one step
    // only within one file system.
    std::string temp = target + ".XXXXXX";
    // mkstemp overwrites the six X characters in place, so it needs a writable, terminated copy;
    // rename and unlink then use the name it chose.
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());  // created with owner-only permissions
    bool ok = false;
    if (fd >= 0) {
        fchmod(fd, S_IRUSR | S_IWUSR);
        ok = encryptToFile(plain, fd);
        if (ok)
            ok = rename(name.data(), target.c_str()) == 0;
        if (!ok)
            unlink(name.data());
    }
    OPENSSL_cleanse(&plain[0], plain.size());
    if (!ok)
        CCLog("zr_log_ account file: %s could not be written", kFileName);
    return ok;
}

int ZR_AccountFile::read(std::string& account, std::string& password, bool& guest, bool* decoded)
{
    if (decoded)
        *decoded = false;
    FILE* in = fopen(path().c_str(), "r");
    if (!in)
        return -1;
    std::vector<unsigned char> key = containerPassword();
    size_t length = 0;
    // An empty key skips deciphering: the result is still 0, with `decoded` left false.
    char* plain = key.empty() ? nullptr : decrypt_streamTobuffer(in, key.data(), (int)key.size(), &length);
    OPENSSL_cleanse(key.data(), key.size());
    fclose(in);
    if (plain) {
        bool parsed = parseDocument(plain, strlen(plain), account, password, guest);
        if (decoded)
            *decoded = parsed;
        wipe(plain, length + 1);
    }
    return 0;
}

bool ZR_AccountFile::parseDocument(const char* text, size_t length, std::string& account, std::string& password,
                                   bool& guest)
{
    // xmlReadMemory takes the size as an int, hence the upper limit.
    if (!text || length == 0 || length > (size_t)0x7FFFFFFF)
        return false;
    // The recover option can yield a tree from a damaged document, so success does not prove that
    // the text was well formed.
    xmlDocPtr doc = xmlReadMemory(text, (int)length, nullptr, "utf-8",
                                  XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return false;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (!root) {
        xmlFreeDoc(doc);
        return false;
    }
    // The indentation adds text nodes between elements, which are skipped. With several matching
    // elements, the later values win.
    for (xmlNodePtr child = root->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE || xmlStrcmp(child->name, BAD_CAST "AccountInfo") != 0)
            continue;
        for (xmlAttrPtr attr = child->properties; attr; attr = attr->next) {
            xmlChar* value = xmlNodeListGetString(doc, attr->children, 1);
            std::string v = value ? (const char*)value : "";
            if (value) {
                OPENSSL_cleanse(value, (size_t)xmlStrlen(value));
                xmlFree(value);
            }
            if (xmlStrcmp(attr->name, BAD_CAST "Account") == 0)
                account = v;
            else if (xmlStrcmp(attr->name, BAD_CAST "Password") == 0)
                password = v;
            else if (xmlStrcmp(attr->name, BAD_CAST "IsGuest") == 0)
                guest = atoi(v.c_str()) == 1;
        }
    }
    xmlFreeDoc(doc);
    // Also true when no matching element was found; the caller's values then stay as they were.
    return true;
}

std::vector<unsigned char> ZR_AccountFile::containerPassword()
{
    std::string setting = ZR_Settings::getInstance()->getString("account.file_password");
    std::vector<unsigned char> bytes;
    if (setting.empty())
        return bytes;
    // Each UTF-8 byte gives at most two UTF-16 bytes.
    std::vector<char> out(setting.size() * 2 + 4, 0);
    // The limit is half the buffer's byte count: a setting of 8 bytes gives a limit of 10 and a
    // buffer of 20 bytes.
    int n = passwd_to_utf16(setting.data(), (int)setting.size(), (int)setting.size() + 2, out.data());
    // A result of zero or less leaves the vector empty, which both users of the password take as
    // having none.
    if (n > 0)
        bytes.assign(out.begin(), out.begin() + n);
    OPENSSL_cleanse(out.data(), out.size());
    OPENSSL_cleanse(&setting[0], setting.size());
    return bytes;
}
