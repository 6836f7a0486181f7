#ifndef ZR_TESTS_LOGIN_VERSION_TEST_SUPPORT_H
#define ZR_TESTS_LOGIN_VERSION_TEST_SUPPORT_H

// A download server for the resource update (LoopbackHttpServer serving files
// under "/xj/"), version-file text, and a fresh writable folder with the
// packaged "Res.xml" on the search paths.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "DataFixtures.h"
#include "GetMD5Code.h"
#include "LoopbackHttpServer.h"
#include "ServicesTempDir.h"
#include "ZR_Settings.h"
#include "network/HttpClient.h"
#include "platform/CCFileUtils.h"
#include "support/user_default/CCUserDefault.h"

namespace zrtest {

// One "File" entry: its content gives its size and check sum unless they are given.
struct VerEntry
{
    std::string name;
    std::string content;
    int version = 1;
    std::string checkSum;  // empty: the content's MD5
    int size = -1;         // negative: the content's size

    VerEntry(std::string n, std::string c, int v = 1) : name(std::move(n)), content(std::move(c)), version(v) {}
    std::string sum() const { return checkSum.empty() ? GetMD5Code(content) : checkSum; }
    int bytes() const { return size < 0 ? (int)content.size() : size; }
};

inline std::string VerXml(const std::string& version, const std::vector<VerEntry>& entries = {})
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VersionInfo>\n  <Signature Version=\"" + version +
                      "\"/>\n";
    for (const VerEntry& e : entries)
        xml += "  <File Name=\"" + e.name + "\" Size=\"" + std::to_string(e.bytes()) + "\" Version=\"" +
               std::to_string(e.version) + "\" CheckSum=\"" + e.sum() + "\"/>\n";
    return xml + "</VersionInfo>\n";
}

// Serves path -> body under "/xj/"; anything else is a 404. Paths are those
// after "/xj/".
class DownloadServer
{
public:
    DownloadServer()
    {
        m_server.setHandler([this](const zr_test::LoopbackHttpRequest& r) {
            std::lock_guard<std::mutex> lock(m_mutex);
            std::string path = r.path.compare(0, 4, "/xj/") == 0 ? r.path.substr(4) : "";
            std::map<std::string, zr_test::LoopbackHttpReply>::const_iterator it = m_files.find(path);
            if (it == m_files.end())
                return zr_test::LoopbackHttpReply(404, "missing");
            return it->second;
        });
    }
    void put(const std::string& path, const std::string& body, int delayMs = 0)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_files[path] = zr_test::LoopbackHttpReply(200, body, delayMs);
    }
    void putStatus(const std::string& path, int status)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_files[path] = zr_test::LoopbackHttpReply(status, "");
    }
    std::string base() const { return m_server.url("/xj/"); }
    // Paths asked for, after "/xj/", in order (the probes left out).
    std::vector<std::string> asked() const
    {
        std::vector<std::string> out;
        for (const zr_test::LoopbackHttpRequest& r : m_server.requests())
            if (r.path != kProbe)
                out.push_back(r.path.compare(0, 4, "/xj/") == 0 ? r.path.substr(4) : r.path);
        return out;
    }
    size_t count() const { return asked().size(); }
    std::string probeUrl() const { return m_server.url(kProbe); }
    static constexpr const char* kProbe = "/__probe";
    void stop() { m_server.stop(); }

private:
    zr_test::LoopbackHttpServer m_server;
    std::mutex m_mutex;
    std::map<std::string, zr_test::LoopbackHttpReply> m_files;
};

// A fresh writable folder, the download address of a DownloadServer, and the
// packaged file list written as "Res.xml" on the search paths.
class VersionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DataFixtureDir();
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(writable.path());
        cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        ZR_Settings::getInstance()->set("account.download_url", server.base());
    }
    void TearDown() override
    {
        cocos2d::extension::CCHttpClient::destroyInstance();
        server.stop();
        RemoveDataFile("Res.xml");
        ZR_Settings::getInstance()->reset();
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath("");
        cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
    }

    void package(const std::string& xml)
    {
        WriteDataFile("Res.xml", xml);
        cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    std::string inWritable(const std::string& name) const { return writable.path() + name; }
    std::string readWritable(const std::string& name) const { return zr_test::ServicesTempDir::read(inWritable(name)); }
    bool existsWritable(const std::string& name) const { return zr_test::ServicesTempDir::exists(inWritable(name)); }

    // Runs scheduler frames of 1/60 s until done() holds; the HTTP thread works meanwhile.
    static bool framesUntil(const std::function<bool()>& done, int seconds = 20)
    {
        cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            scheduler->update(1.0f / 60);
            std::this_thread::yield();
        }
        return true;
    }

    // Sends a probe request and runs frames until its reply arrived: the HTTP
    // client works in order, so every request queued before it has been
    // answered and its reply delivered.
    bool drainHttp()
    {
        struct Probe : public cocos2d::CCObject
        {
            bool got = false;
            void onReply(cocos2d::extension::CCHttpClient*, cocos2d::extension::CCHttpResponse*) { got = true; }
        };
        Probe* probe = new Probe();
        cocos2d::extension::CCHttpRequest* request = new cocos2d::extension::CCHttpRequest();
        request->setRequestType(cocos2d::extension::CCHttpRequest::kHttpGet);
        request->setUrl(server.probeUrl().c_str());
        request->setResponseCallback(probe, httpresponse_selector(Probe::onReply));
        cocos2d::extension::CCHttpClient::getInstance()->send(request);
        request->release();
        bool ok = framesUntil([&] { return probe->got; });
        probe->release();
        return ok;
    }

    zr_test::ServicesTempDir writable;
    DownloadServer server;
};

}  // namespace zrtest

#endif
