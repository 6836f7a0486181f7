#ifndef __ZR_CREDENTIAL_STORE_H__
#define __ZR_CREDENTIAL_STORE_H__

#include <string>

// The device's protected credential storage: named records kept as files that
// only the owner may read or write (folder 0700, files 0600) in the
// "credentials" folder of the writable path. Names are letters, digits, '_',
// '-' and '.' (not starting with '.'); other names are refused.
class CredentialStore
{
public:
    // Replaces the record; false when it can't be written.
    static bool save(const std::string& name, const std::string& value);
    // True with the record's text when there is one.
    static bool load(const std::string& name, std::string& value);
    // Forgets the record; true when none is left.
    static bool remove(const std::string& name);
    // The file of a record ("" for a refused name).
    static std::string pathFor(const std::string& name);
};

#endif
