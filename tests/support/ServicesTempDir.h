/*
 * Makes a uniquely named folder in the constructor and deletes it with its tree in the destructor,
 * so tests neither share files nor leave them behind. write() and path() work inside that folder,
 * while read() and exists() are static and take a full path, such as the one write() returns.
 */
#ifndef ZR_TESTS_SERVICES_TEMP_DIR_H
#define ZR_TESTS_SERVICES_TEMP_DIR_H

// A fresh folder under $TMPDIR (or /tmp) for one test, removed with its
// contents when the object goes away; helpers to write and read files in it.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "MakeFolders.h"

namespace zr_test {

class ServicesTempDir
{
public:
    ServicesTempDir()
    {
        const char* base = getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/zr_test_XXXXXX";
        char buf[4096];
        snprintf(buf, sizeof(buf), "%s", pattern.c_str());
        // mkdtemp fills in the X letters in buf itself, so it needs a writable array; when it
        // fails, m_path stays empty and the destructor removes nothing.
        if (mkdtemp(buf))
            m_path = std::string(buf) + "/";
    }
    ~ServicesTempDir()
    {
        if (!m_path.empty())
            removeTree(m_path.substr(0, m_path.size() - 1));
    }
    // A copy would delete the same folder a second time, or while the other object still uses it.
    ServicesTempDir(const ServicesTempDir&) = delete;
    ServicesTempDir& operator=(const ServicesTempDir&) = delete;

    /** The folder with a trailing '/'. */
    const std::string& path() const { return m_path; }

    /** Writes content to path() + relative, creating the folders on the way. */
    std::string write(const std::string& relative, const std::string& content) const
    {
        std::string full = m_path + relative;
        zr::makeParentFolders(full, 0700);
        FILE* fp = fopen(full.c_str(), "wb");
        if (fp) {
            fwrite(content.data(), 1, content.size(), fp);
            fclose(fp);
        }
        return full;
    }

    // A missing file and an empty one both give an empty string; exists() tells them apart.
    static std::string read(const std::string& full)
    {
        std::string out;
        FILE* fp = fopen(full.c_str(), "rb");
        if (!fp)
            return out;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof(buf), fp)) > 0)
            out.append(buf, n);
        fclose(fp);
        return out;
    }

    static bool exists(const std::string& full)
    {
        struct stat st;
        return stat(full.c_str(), &st) == 0;
    }

private:
    static void removeTree(const std::string& path)
    {
        DIR* dir = opendir(path.c_str());
        if (dir) {
            while (struct dirent* entry = readdir(dir)) {
                std::string name = entry->d_name;
                if (name == "." || name == "..")
                    continue;
                std::string child = path + "/" + name;
                struct stat st;
                // lstat does not follow links, so a link to a folder is unlinked and the files it
                // points to stay untouched.
                if (lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                    removeTree(child);
                else
                    unlink(child.c_str());
            }
            closedir(dir);
        }
        rmdir(path.c_str());
    }

    std::string m_path;
};

} // namespace zr_test

#endif
