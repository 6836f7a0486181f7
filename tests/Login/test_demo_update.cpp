// The demo account server's resource update data against the packaged
// "Res.xml": the shipped scenario is up to date, and its overlay
// "resupdate.json" publishes one changed file whose size and check sum match
// what it serves.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <json/json.h>

#include "ShippedResources.h"
#include "VersionManager.h"
#include "VersionTestSupport.h"

namespace test_demo_update {

USING_NS_CC;

namespace {

Json::Value readJson(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream source(text.str());
    // A non-fatal check: after a parse error the caller still receives a value and continues, with
    // the failure recorded.
    EXPECT_TRUE(Json::parseFromStream(builder, source, &root, &errors)) << path << ": " << errors;
    return root;
}

// Expects bytes separated by white space: "3C 3F" gives two characters. Text that is not hex makes
// stoi throw.
std::string fromHex(const std::string& hex)
{
    std::string out;
    std::istringstream in(hex);
    std::string byte;
    while (in >> byte)
        out.push_back((char)std::stoi(byte, nullptr, 16));
    return out;
}

// Runs a real VersionManager against the base class's download server, filled from the demo
// scenario files.
class DemoUpdateTest : public zrtest::VersionTest
{
protected:
    void SetUp() override
    {
        VersionTest::SetUp();
        zrtest::UseShippedResources();
        // Drops paths cached before the switch to the shipped resources, which would otherwise
        // still be used.
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    // Serves the scenario file's account files under the download server.
    void serve(const std::string& scenario)
    {
        Json::Value root = readJson(std::string(ZR_SOURCE_DIR) + "/tools/demo/" + scenario);
        for (const Json::Value& f : root["account"]["files"])
        {
            std::string path = f["path"].asString();
            ASSERT_EQ(0u, path.find("xj/")) << path;
            // Skips the three characters of "xj/", so "xj/MiniVer.xml" is served as "MiniVer.xml".
            // Content comes from the hex member when present, otherwise from the text.
            server.put(path.substr(3), f.isMember("hex") ? fromHex(f["hex"].asString()) : f["text"].asString());
        }
    }
    bool run()
    {
        manager = new VersionManager();
        manager->init();
        bool ended = framesUntil([&] {
            // The downloading status can last many frames; the flag makes download() run once.
            if (manager->getStatus() == kVersionStatusDownloading && !started)
            {
                started = true;
                manager->download();
            }
            return manager->isComplete() || manager->getStatus() == kVersionStatusFailed;
        });
        // False covers both a failed update and a timeout.
        return ended && manager->isComplete();
    }
    void TearDown() override
    {
        // Null when a test stops before run(). The manager is cancelled and released before the
        // base class tears down.
        if (manager)
        {
            manager->cancel();
            manager->release();
        }
        VersionTest::TearDown();
    }

    VersionManager* manager = nullptr;
    bool started = false;
};

}  // namespace

TEST_F(DemoUpdateTest, TheShippedScenarioIsUpToDateWithThePackage)
{
    serve("scenario.json");
    ASSERT_TRUE(run());
    // An up-to-date package ends after this single request, and no Ver.xml is written.
    EXPECT_EQ(std::vector<std::string>{"MiniVer.xml"}, server.asked());
    EXPECT_FALSE(existsWritable("Ver.xml"));
}

TEST_F(DemoUpdateTest, TheUpdateOverlayDownloadsItsChangedFile)
{
    serve("scenario.json");
    serve("resupdate.json");
    ASSERT_TRUE(run());
    std::vector<std::string> asked = server.asked();
    // Fatal, since the next line reads the third entry: the changed file is requested last.
    ASSERT_EQ(3u, asked.size());
    EXPECT_EQ("Res/ccbfiles/gui_start_launcher.ccbi", asked[2]);
    EXPECT_TRUE(existsWritable("Res/ccbfiles/gui_start_launcher.ccbi"));
    EXPECT_TRUE(existsWritable("Ver.xml"));
}

}  // namespace test_demo_update
