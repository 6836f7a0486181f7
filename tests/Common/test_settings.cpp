/*
 * Checks that settings load from a JSON object, read back as text or integer, can be overridden,
 * and are refused from bad files. Both tests share the one ZR_Settings instance, so each calls
 * reset() near its end.
 */
#include "ZR_Settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace test_settings {

namespace {

// Returns an empty string if no file could be made; otherwise the caller must remove it.
std::string writeFile(const std::string& text)
{
    // A writable array, because mkstemp fills in the X's in place.
    char path[] = "/tmp/zr_settings_XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) return "";
    close(fd);
    // The temporary stream closes at the semicolon, so the text is on disk before a test loads it.
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(Settings, FileValuesOverrideAndResetForgetsThem)
{
    ZR_Settings* s = ZR_Settings::getInstance();
    std::string path = writeFile("{\"zr.test.text\": \"abc\", \"zr.test.port\": 11010, \"zr.test.flag\": true}");
    ASSERT_TRUE(s->loadFile(path));
    EXPECT_EQ("abc", s->getString("zr.test.text"));
    EXPECT_EQ(11010, s->getInt("zr.test.port"));
    EXPECT_EQ("1", s->getString("zr.test.flag"));
    EXPECT_TRUE(s->has("zr.test.text"));
    EXPECT_EQ(7, s->getInt("zr.test.text", 7));  // not a number
    EXPECT_EQ("", s->getString("zr.test.absent"));
    EXPECT_FALSE(s->has("zr.test.absent"));
    s->set("zr.test.text", "x");
    EXPECT_EQ("x", s->getString("zr.test.text"));
    s->reset();
    EXPECT_EQ("", s->getString("zr.test.text"));
    remove(path.c_str());
}

TEST(Settings, UnreadableOrNonObjectFilesLeaveOnlyTheDefaults)
{
    ZR_Settings* s = ZR_Settings::getInstance();
    // A failed load must drop earlier values too: after "[1, 2]" this key reads as empty.
    s->set("zr.test.text", "kept?");
    const char* bad[] = {"[1, 2]", "{\"a\": ", "\"text\"", ""};
    for (const char* text : bad) {
        std::string path = writeFile(text);
        EXPECT_FALSE(s->loadFile(path)) << text;
        EXPECT_EQ("", s->getString("zr.test.text")) << text;
        remove(path.c_str());
    }
    EXPECT_FALSE(s->loadFile("/nonexistent/zr/settings.json"));
    s->reset();
}

}  // namespace test_settings
