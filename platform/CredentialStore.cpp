/*
 * Stores each record as one file named after it. The operations go through pathFor(), whose empty
 * result means the name was refused, so they stop before touching the disk. save() makes the
 * folder on demand; load() and remove() don't need it to exist.
 */
#include "CredentialStore.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "platform/CCFileUtils.h"
#include "platform/CCFileWrite.h"
#include "MakeFolders.h"

namespace {

// No slash passes, and the leading-dot rule shuts out "." and "..", so a record's path stays
// inside the folder.
bool validName(const std::string& name)
{
    if (name.empty() || name[0] == '.' || name.size() > 128)
        return false;
    for (char c : name)
    {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

std::string folder()
{
    return cocos2d::CCFileUtils::sharedFileUtils()->getWritablePath() + "credentials";
}

}  // namespace

std::string CredentialStore::pathFor(const std::string& name)
{
    if (!validName(name))
        return "";
    return folder() + "/" + name;
}

bool CredentialStore::save(const std::string& name, const std::string& value)
{
    std::string path = pathFor(name);
    if (path.empty())
        return false;
    std::string dir = folder();
    if (!zr::makeFolders(dir, 0700))
        return false;
    // An older folder may have wider rights.
    chmod(dir.c_str(), 0700);
    return cocos2d::writeFileAtomically(path, value.data(), value.size(), 0600);
}

bool CredentialStore::load(const std::string& name, std::string& value)
{
    std::string path = pathFor(name);
    if (path.empty())
        return false;
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    // An empty file gives an empty value and still counts as found.
    text << in.rdbuf();
    value = text.str();
    return true;
}

bool CredentialStore::remove(const std::string& name)
{
    std::string path = pathFor(name);
    if (path.empty())
        return false;
    // A file that was never there also counts as removed.
    return ::remove(path.c_str()) == 0 || errno == ENOENT;
}
