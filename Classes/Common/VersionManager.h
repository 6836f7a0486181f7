#ifndef __VERSIONMANAGER_H__
#define __VERSIONMANAGER_H__

#include <string>
#include <vector>

#include "cocoa/CCObject.h"
#include "network/HttpRequest.h"

NS_CC_BEGIN

class CCArray;
class FileInfo;
class VerFileInfo;
namespace extension { class CCHttpResponse; }

// Stages of a resource check.
enum
{
    kVersionStatusChecking = 0,     // "MiniVer.xml" on its way
    kVersionStatusComparing = 1,    // comparing the file lists
    kVersionStatusDownloading = 2,  // download list ready, files on their way
    kVersionStatusFailed = 3        // a reply or a file step failed; a new check may follow
};

// One resource check: fetches "MiniVer.xml" from the download address, and when
// it names a newer version than the local one, "NewVer.xml"; compares it with
// the local list ("Ver.xml", else the packaged "Res.xml") and downloads the
// changed files into the writable folder; then records "NewVer.xml" as
// "Ver.xml". A file replaces its old copy only after its content matched the
// list's check sum.
class VersionManager : public CCObject
{
public:
    VersionManager();
    virtual ~VersionManager();

    // A new manager, autoreleased; init() starts it.
    static VersionManager* create();

    // Starts the check (fetches "MiniVer.xml"); true.
    virtual bool init();
    // True when nothing needs doing or the download and its recording finished.
    bool isComplete() const { return m_bComplete; }
    // Requests every entry of the download list.
    void download();
    // Drops the replies still on their way: nothing is written or changed by
    // them any more. The owner calls it before letting the manager go.
    void cancel();
    bool isCancelled() const { return m_bCancelled; }

    CC_SYNTHESIZE_PASS_BY_REF(std::string, m_strURL, URL);
    CC_SYNTHESIZE(int, m_nStatus, Status);
    CC_SYNTHESIZE(int, m_nTotalCount, TotalCount);
    CC_SYNTHESIZE(int, m_nCheckedCount, CheckedCount);
    CC_SYNTHESIZE(unsigned long long, m_nTotalSize, TotalSize);
    CC_SYNTHESIZE(unsigned long long, m_nCompleteSize, CompleteSize);

    // Entries still to download.
    CCArray* getDownloadList() const { return m_pDownloadList; }

    // A name from a version list that stays inside the writable folder: not
    // empty, not absolute, no backslash, no empty or ".." component.
    static bool isSafeName(const std::string& name);
    // A safe name inside "Res/", the folder the search path reads updates from;
    // the only names an update writes (the writable folder also holds the
    // settings file and the lists).
    static bool isUpdateName(const std::string& name);
    // Version texts compare byte by byte; a prefix is the smaller.
    static int compareVersion(const std::string& a, const std::string& b);
    // Lowercase hexadecimal MD5 of the bytes, as the lists give it.
    static std::string checkSumOf(const std::vector<char>& data);
    // Deletes a directory tree; symbolic links are removed, never followed.
    static void remove_directory(const std::string& path);

protected:
    void checkVersion();
    void fetchFileFromURL(const std::string& name, extension::SEL_HttpResponse handler);
    std::string getFullURLFileName(const std::string& name) const;
    void onMiniVerDownloadComplete(extension::CCHttpClient* client, extension::CCHttpResponse* response);
    bool compareMiniVerFile();
    void onVerDownloadComplete(extension::CCHttpClient* client, extension::CCHttpResponse* response);
    void compareVerFile();
    void onFileDownloadComplete(extension::CCHttpClient* client, extension::CCHttpResponse* response);
    bool saveVerFile();

    // Replaces writable folder + name with the bytes (temporary file, then
    // rename), making the missing folders once when the first try fails.
    bool writeFile(const std::string& name, const std::vector<char>& data);
    void fail(const char* what, const std::string& name);
    void finishWithRecording();
    static bool received(extension::CCHttpResponse* response);

    void setLocalList(VerFileInfo* list);
    void setNewList(VerFileInfo* list);
    void setPackageList(VerFileInfo* list);

    VerFileInfo* m_pLocalList;
    VerFileInfo* m_pNewList;
    VerFileInfo* m_pPackageList;
    CCArray* m_pDownloadList;
    std::string m_strNewVerFile;
    std::string m_strVerFile;
    std::string m_strResFile;
    std::string m_strMiniVerFile;
    bool m_bComplete;
    bool m_bCancelled;
};

NS_CC_END

#endif
