#ifndef __ZR_ACCOUNT_FILE_H__
#define __ZR_ACCOUNT_FILE_H__

#include <string>
#include <vector>

// The local account file "info.xa" in the writable directory: the last
// account used on the device (name, password, guest flag) as a small XML
// document ("Signature" root, one "AccountInfo" element) in an AES Crypt
// version 2 container, enciphered with the setting "account.file_password".
// The writer and the reader that every login screen's createAccInfo and
// getLocalAccountInfo share.
class ZR_AccountFile
{
public:
    // The writable directory followed by "info.xa".
    static std::string path();

    // The document as saved (indented, UTF-8, "ServerID" always "-1").
    static std::string document(const std::string& account, const std::string& password, bool guest);

    // Replaces "info.xa": the document is built and enciphered in memory,
    // written to a temporary file readable by the owner only and renamed over
    // "info.xa" once complete. False (the earlier file untouched) on failure.
    static bool write(const std::string& account, const std::string& password, bool guest);

    // -1 when "info.xa" can't be opened (nothing changes); otherwise 0, also
    // when the file can't be deciphered or parsed. The attributes found
    // overwrite `account`, `password` and `guest` ("IsGuest" 1 is a guest);
    // missing ones leave them. `decoded` tells whether a document came out.
    static int read(std::string& account, std::string& password, bool& guest, bool* decoded = nullptr);

    // The values of a plain document (as read() applies them); false when it
    // does not parse.
    static bool parseDocument(const char* text, size_t length, std::string& account, std::string& password,
                              bool& guest);

    // The container password: the setting's characters in UTF-16LE.
    static std::vector<unsigned char> containerPassword();
};

#endif
