/*
 * Updates the downloaded resources through a chain of HTTP replies. init() fetches the small
 * version file; when it names a newer version than the installed one, the full list is fetched and
 * compared, and the differing entries go into m_pDownloadList. download() is a separate call that
 * requests those entries. Each file that passes its check sum is written and leaves the list, and
 * the empty list lets the new version file replace the recorded one before m_bComplete is set.
 * Failures are reported through m_nStatus.
 */
#include "VersionManager.h"

#include <cctype>
#include <cerrno>
#include <cstdio>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "GetMD5Code.h"
#include "Util.h"
#include "VerFileInfo.h"
#include "ZR_Settings.h"
#include "cocoa/CCArray.h"
#include "network/HttpClient.h"
#include "network/HttpResponse.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/CCFileWrite.h"

NS_CC_BEGIN

USING_NS_CC_EXT;

namespace {

std::string writablePath()
{
    return CCFileUtils::sharedFileUtils()->getWritablePath();
}

bool equalsIgnoringCase(const std::string& a, const std::string& b)
{
    // Equal lengths are settled first, so the loop can index both strings with `i`.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i]))
            return false;
    return true;
}

// The list of the downloaded files, "Ver.xml" in the writable directory; none
// before the first update (a first launch has none, which is no fault).
VerFileInfo* readLocalList(const std::string& name)
{
    // Only the writable folder counts here. formatWithVerFile() alone would fall back to the
    // search paths and could take a file from there for the record of an update.
    if (!CCFileUtils::sharedFileUtils()->isFileExist(writablePath() + name))
        return nullptr;
    return VerFileInfo::formatWithVerFile(name.c_str());
}

}  // namespace

VersionManager::VersionManager()
    : m_nStatus(kVersionStatusChecking)
    , m_nTotalCount(0)
    , m_nCheckedCount(0)
    , m_nTotalSize(0)
    , m_nCompleteSize(0)
    , m_pLocalList(nullptr)
    , m_pNewList(nullptr)
    , m_pPackageList(nullptr)
    , m_pDownloadList(new CCArray())
    , m_strNewVerFile("NewVer.xml")
    , m_strVerFile("Ver.xml")
    , m_strResFile("Res.xml")
    , m_strMiniVerFile("MiniVer.xml")
    , m_bComplete(false)
    , m_bCancelled(false)
{
    // Made with `new` and init() rather than create(), so the reference belongs to the manager
    // until its destructor releases it.
    m_pDownloadList->init();
    m_strURL = ZR_Settings::getInstance()->getString("account.download_url");
}

VersionManager::~VersionManager()
{
    CC_SAFE_RELEASE(m_pLocalList);
    CC_SAFE_RELEASE(m_pNewList);
    CC_SAFE_RELEASE(m_pPackageList);
    CC_SAFE_RELEASE(m_pDownloadList);
}

// Starts nothing by itself: the first request goes out with init().
VersionManager* VersionManager::create()
{
    VersionManager* manager = new VersionManager();
    manager->autorelease();
    return manager;
}

bool VersionManager::init()
{
    checkVersion();
    return true;
}

void VersionManager::cancel()
{
    // Requests already sent are not called back; their handlers see the flag and return before
    // writing or changing the lists.
    m_bCancelled = true;
}

void VersionManager::setLocalList(VerFileInfo* list)
{
    // The list setters take a reference because formatWithVerFile() returns an autoreleased
    // object, and retain before releasing in case the same list is set again. Null just drops the
    // old list.
    CC_SAFE_RETAIN(list);
    CC_SAFE_RELEASE(m_pLocalList);
    m_pLocalList = list;
}

void VersionManager::setNewList(VerFileInfo* list)
{
    CC_SAFE_RETAIN(list);
    CC_SAFE_RELEASE(m_pNewList);
    m_pNewList = list;
}

void VersionManager::setPackageList(VerFileInfo* list)
{
    CC_SAFE_RETAIN(list);
    CC_SAFE_RELEASE(m_pPackageList);
    m_pPackageList = list;
}

// Accepts relative names whose parts between slashes are neither empty nor "..". "Res/a/b.png"
// passes with the parts "Res", "a" and "b.png"; "Res/../x" stops at the second part, and "Res//x"
// and "Res/" at an empty one.
bool VersionManager::isSafeName(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos)
        return false;
    size_t start = 0;
    for (;;)
    {
        size_t end = name.find('/', start);
        std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "..")
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

bool VersionManager::isUpdateName(const std::string& name)
{
    static const char kFolder[] = "Res/";
    // The length without the terminator is 4, so "Res" alone does not match. Downloads are
    // confined to the folder that compareVerFile() deletes when the package has caught up.
    return name.compare(0, sizeof(kFolder) - 1, kFolder) == 0 && isSafeName(name);
}

int VersionManager::compareVersion(const std::string& a, const std::string& b)
{
    // Character order, negative when `a` is the older one. The fields of a version need equal
    // widths for this, as in "1.09" below "1.10".
    return a.compare(b);
}

std::string VersionManager::checkSumOf(const std::vector<char>& data)
{
    // An MD5 in hexadecimal takes 32 characters, plus the terminator that the conversion to
    // std::string relies on.
    char out[33];
    // An empty vector has no front element to point at, so "" stands in with length 0.
    GetMD5Code(data.empty() ? "" : &data.front(), data.size(), out);
    return out;
}

void VersionManager::remove_directory(const std::string& path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        return;
    if (!S_ISDIR(st.st_mode))
    {
        // A link standing for the folder goes; what it points at stays.
        if (S_ISLNK(st.st_mode))
            unlink(path.c_str());
        return;
    }
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return;
    while (struct dirent* entry = readdir(dir))
    {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        std::string child = path + "/" + name;
        struct stat cst;
        // lstat describes a link itself, so a link to a folder is unlinked below and its target is
        // not descended into.
        if (lstat(child.c_str(), &cst) != 0)
            continue;
        if (S_ISDIR(cst.st_mode))
            remove_directory(child);
        else
            unlink(child.c_str());
    }
    closedir(dir);
    // rmdir takes only an empty folder, which is why the contents go first. A child that could not
    // be removed keeps its parent folders too.
    rmdir(path.c_str());
}

void VersionManager::checkVersion()
{
    fetchFileFromURL(m_strMiniVerFile, httpresponse_selector(VersionManager::onMiniVerDownloadComplete));
}

std::string VersionManager::getFullURLFileName(const std::string& name) const
{
    // Joined without a separator, so the configured address has to end with its own slash.
    return m_strURL + name;
}

void VersionManager::fetchFileFromURL(const std::string& name, SEL_HttpResponse handler)
{
    CCHttpRequest* request = new CCHttpRequest();
    request->setRequestType(CCHttpRequest::kHttpGet);
    request->setUrl(getFullURLFileName(name).c_str());
    // The tag carries the name to the reply: onFileDownloadComplete() finds the list entry by it.
    request->setTag(name.c_str());
    request->setResponseCallback(this, handler);
    CCHttpClient::getInstance()->send(request);
    request->release();
}

bool VersionManager::received(CCHttpResponse* response)
{
    // A 304 reply counts as received, so the handlers take its data just as they do after a
    // success.
    return response && (response->isSucceed() || response->getResponseCode() == 304);
}

void VersionManager::fail(const char* what, const std::string& name)
{
    CCLog("zr_log_ resource update: %s %s", what, name.c_str());
    // Only records the failure; the caller has to return or go on itself. Other downloads
    // continue, but a file that failed stays in m_pDownloadList and so keeps the update from
    // completing.
    m_nStatus = kVersionStatusFailed;
}

bool VersionManager::writeFile(const std::string& name, const std::vector<char>& data)
{
    std::string path = writablePath() + name;
    const char* bytes = data.empty() ? "" : &data.front();
    if (writeFileAtomically(path, bytes, data.size(), 0644))
        return true;
    // Folders are made only after a failed write. False means that the folder was already there
    // (the write failed for another reason), so there is no second try.
    if (!Util::createFileWithPath(path.c_str()))
        return false;
    return writeFileAtomically(path, bytes, data.size(), 0644);
}

void VersionManager::onMiniVerDownloadComplete(CCHttpClient* client, CCHttpResponse* response)
{
    (void)client;
    if (m_bCancelled || !response)
        return;
    if (!received(response))
    {
        fail("no reply for", m_strMiniVerFile);
        return;
    }
    // Has to be on disk before the comparison, which reads it back by name and looks in the
    // writable folder first.
    if (!writeFile(m_strMiniVerFile, *response->getResponseData()))
    {
        fail("can't write", m_strMiniVerFile);
        return;
    }
    if (compareMiniVerFile())
        fetchFileFromURL(m_strNewVerFile, httpresponse_selector(VersionManager::onVerDownloadComplete));
    else
        m_bComplete = true;
}

bool VersionManager::compareMiniVerFile()
{
    VerFileInfo* mini = VerFileInfo::formatWithVerFile(m_strMiniVerFile.c_str());
    if (!mini)
        return false;
    VerFileInfo* package = VerFileInfo::formatWithVerFile(m_strResFile.c_str());
    if (!package)
        return false;
    std::string local = package->getVersion();
    VerFileInfo* recorded = readLocalList(m_strVerFile);
    // The installed version is the later of the package's and the recorded one. With package
    // "1.02" and record "1.05", `local` becomes "1.05": a server version "1.04" then needs no
    // update, "1.06" does.
    if (recorded && compareVersion(recorded->getVersion(), local) > 0)
        local = recorded->getVersion();
    return compareVersion(local, mini->getVersion()) < 0;
}

void VersionManager::onVerDownloadComplete(CCHttpClient* client, CCHttpResponse* response)
{
    (void)client;
    if (m_bCancelled || !response)
        return;
    if (!received(response))
    {
        fail("no reply for", m_strNewVerFile);
        return;
    }
    if (!writeFile(m_strNewVerFile, *response->getResponseData()))
    {
        fail("can't write", m_strNewVerFile);
        return;
    }
    compareVerFile();
}

void VersionManager::compareVerFile()
{
    setNewList(VerFileInfo::formatWithVerFile(m_strNewVerFile.c_str()));
    setPackageList(VerFileInfo::formatWithVerFile(m_strResFile.c_str()));
    if (!m_pNewList || !m_pPackageList)
    {
        // If the new list was read, the package's list is the one missing.
        fail("can't read", m_pNewList ? m_strResFile : m_strNewVerFile);
        return;
    }
    m_nStatus = kVersionStatusComparing;
    setLocalList(readLocalList(m_strVerFile));

    const std::string& newVersion = m_pNewList->getVersion();
    const std::string& packageVersion = m_pPackageList->getVersion();
    std::string newVerPath = writablePath() + m_strNewVerFile;
    // `base` is the list describing what is installed; the new list is compared with it. It stays
    // the package's list unless a later downloaded one exists.
    VerFileInfo* base = m_pPackageList;
    // With record "1.03", package "1.05" and server "1.06", the downloaded files are deleted and
    // the new list is compared with the package. With server "1.05" the deletion alone finishes
    // the update.
    if (m_pLocalList && compareVersion(m_pLocalList->getVersion(), packageVersion) <= 0)
    {
        // The package is at least as new as the downloaded files: they go.
        remove_directory(writablePath() + "Res");
        remove((writablePath() + m_strVerFile).c_str());
        // Cached paths may still lead to the files just deleted.
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        setLocalList(nullptr);
        if (compareVersion(packageVersion, newVersion) >= 0)
        {
            m_bComplete = true;
            remove(newVerPath.c_str());
            return;
        }
    }
    else if (m_pLocalList)
    {
        if (compareVersion(m_pLocalList->getVersion(), newVersion) >= 0)
        {
            m_bComplete = true;
            remove(newVerPath.c_str());
            return;
        }
        // The downloaded files are newer than the package, so only changes since that download
        // need fetching.
        base = m_pLocalList;
    }
    else if (compareVersion(packageVersion, newVersion) >= 0)
    {
        m_bComplete = true;
        remove(newVerPath.c_str());
        return;
    }

    CCArray* entries = m_pNewList->getFileInfo();
    if (entries && entries->count() > 0)
    {
        m_nTotalCount = (int)entries->count();
        CCArray* known = base->getFileInfo();
        CCObject* object;
        CCARRAY_FOREACH(entries, object)
        {
            FileInfo* entry = static_cast<FileInfo*>(object);
            bool matched = false;
            CCObject* other;
            CCARRAY_FOREACH(known, other)
            {
                // Name, version, size and check sum must all agree: a file whose version alone
                // went from 3 to 4 is downloaded again.
                if (entry->sameAs(static_cast<FileInfo*>(other)))
                {
                    matched = true;
                    break;
                }
            }
            ++m_nCheckedCount;
            if (!matched)
            {
                m_pDownloadList->addObject(entry);
                // leadingNumber() yields no negative size, so the cast can't wrap.
                m_nTotalSize += (unsigned long long)entry->getSize();
            }
        }
        m_nStatus = kVersionStatusDownloading;
    }
    // The lists can differ in version without differing in files. The new list is then recorded at
    // once, as no download reply will come to do it.
    if (m_pDownloadList->count() == 0)
        finishWithRecording();
}

void VersionManager::download()
{
    if (m_bCancelled)
        return;
    CCObject* object;
    // Requests what is still listed, so a later call leaves out the files already stored.
    CCARRAY_FOREACH(m_pDownloadList, object)
    {
        FileInfo* entry = static_cast<FileInfo*>(object);
        if (!isUpdateName(entry->getName()))
        {
            // Stays in the list: the update can't complete with it.
            fail("refused the file name", entry->getName());
            continue;
        }
        fetchFileFromURL(entry->getName(), httpresponse_selector(VersionManager::onFileDownloadComplete));
    }
}

void VersionManager::onFileDownloadComplete(CCHttpClient* client, CCHttpResponse* response)
{
    (void)client;
    if (m_bCancelled || !response)
        return;
    std::string name = response->getHttpRequest() ? response->getHttpRequest()->getTag() : "";
    if (!received(response))
    {
        fail("no reply for", name);
        return;
    }
    // Checked again on arrival, because the name taken from the tag becomes a path in writeFile().
    if (!isUpdateName(name))
    {
        fail("refused the file name", name);
        return;
    }
    unsigned int index = 0;
    FileInfo* entry = nullptr;
    for (; index < m_pDownloadList->count(); ++index)
    {
        FileInfo* candidate = static_cast<FileInfo*>(m_pDownloadList->objectAtIndex(index));
        if (candidate->getName() == name)
        {
            entry = candidate;
            break;
        }
    }
    // A file no longer listed has been stored by an earlier reply; returning here keeps its size
    // from being counted twice.
    if (!entry)
        return;
    const std::vector<char>& data = *response->getResponseData();
    // Checked before writing, so that a damaged body does not replace a file on disk. Letter case
    // is ignored because the list may spell the hexadecimal digits either way.
    if (!equalsIgnoringCase(checkSumOf(data), entry->getCheckSum()))
    {
        fail("check sum mismatch of", name);
        return;
    }
    if (!writeFile(name, data))
    {
        fail("can't write", name);
        return;
    }
    // A path looked up before this file was written may be cached and lead to another copy.
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    // Adds the listed size, as m_nTotalSize does, so the two meet at the end: entries of 300 and
    // 500 give 300 of 800, then 800 of 800.
    m_nCompleteSize += (unsigned long long)entry->getSize();
    m_pDownloadList->removeObjectAtIndex(index);
    if (m_pDownloadList->count() == 0)
        finishWithRecording();
}

void VersionManager::finishWithRecording()
{
    // Complete only once the list is recorded, since the next check takes the installed version
    // from that record.
    if (saveVerFile())
        m_bComplete = true;
    else
        fail("can't record", m_strVerFile);
}

bool VersionManager::saveVerFile()
{
    std::string dir = writablePath();
    std::string ver = dir + m_strVerFile;
    std::string old = dir + "OldVer.xml";
    // ENOENT is the normal case of a first update, with no list to move. Other errors are only
    // logged, because the rename below can replace an existing file.
    if (rename(ver.c_str(), old.c_str()) != 0 && errno != ENOENT)
        CCLog("zr_log_ resource update: can't move %s aside", m_strVerFile.c_str());
    if (rename((dir + m_strNewVerFile).c_str(), ver.c_str()) != 0)
        return false;
    // The previous list is deleted only after the new one has taken its name.
    remove(old.c_str());
    return true;
}

NS_CC_END
