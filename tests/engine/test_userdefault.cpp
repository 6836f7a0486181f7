/*
 * Exercises CCUserDefault against real files: values are set through the shared instance, the
 * instance is dropped and created again, and the results are read back through the getters or from
 * the raw XML text. The fixture points the writable path at a temporary folder. Since the instance
 * and that path are process-wide state, a change of path or of file content has to be paired with
 * a purge before the next lookup. The cases cover round trips, defaults, damaged input, refused
 * input and a folder that cannot be used.
 */
#include <gtest/gtest.h>

#include <string>

#include "CCFileUtils.h"
#include "ServicesTempDir.h"
#include "cocoa/CCData.h"
#include "support/user_default/CCUserDefault.h"

namespace test_userdefault {

USING_NS_CC;
using zr_test::ServicesTempDir;

namespace {

class UserDefaultTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Drops any instance left by an earlier test, so the first lookup in this test works from
        // the new path.
        CCUserDefault::purgeSharedUserDefault();
        CCFileUtils::sharedFileUtils()->setWritablePath(dir.path());
    }
    // Runs before the fixture's members are destroyed, so the instance is gone and the path no
    // longer points at dir when dir goes away.
    void TearDown() override
    {
        CCUserDefault::purgeSharedUserDefault();
        CCFileUtils::sharedFileUtils()->setWritablePath("");
    }
    // The shared instance as after a restart of the program.
    CCUserDefault* restart()
    {
        // Ends the life of the current instance, so callers must replace the pointer they hold
        // with the returned one.
        CCUserDefault::purgeSharedUserDefault();
        return CCUserDefault::sharedUserDefault();
    }
    // The name is appended without a separator, so dir.path() has to end in one.
    std::string file() const { return dir.path() + "UserDefault.xml"; }

    ServicesTempDir dir;
};

} // namespace

TEST_F(UserDefaultTest, TheFileIsCreatedInTheWritableFolderWithItsRootElement)
{
    // Asking for the instance is enough to create the file; nothing has been set yet.
    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    EXPECT_EQ(file(), CCUserDefault::getXMLFilePath());
    EXPECT_TRUE(CCUserDefault::isXMLFileExist());
    std::string text = ServicesTempDir::read(file());
    EXPECT_EQ(0u, text.find("<?xml"));
    EXPECT_NE(std::string::npos, text.find("<userDefaultRoot"));

    ud->setIntegerForKey("count", 7);
    ud->setBoolForKey("musicOff", true);
    // Read without a flush() or a restart: each set must already have reached the disk.
    text = ServicesTempDir::read(file());
    EXPECT_NE(std::string::npos, text.find("<count>7</count>"));
    EXPECT_NE(std::string::npos, text.find("<musicOff>true</musicOff>"));
    EXPECT_FALSE(ServicesTempDir::exists(file() + ".tmp"));
}

TEST_F(UserDefaultTest, EveryTypeSurvivesARestart)
{
    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    const std::string utf8 = "\xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x83\x8f";
    // Outer spaces, the tab and the newline must survive, and the literal &amp; must come back as
    // five characters, not as a single &.
    const std::string special = "  <a href=\"x\">&amp; 'q' </a>\n\tend  ";
    ud->setBoolForKey("b_true", true);
    ud->setBoolForKey("b_false", false);
    // The lowest 32-bit int, written as a subtraction because 2147483648 does not fit in an int
    // literal.
    ud->setIntegerForKey("i_neg", -2147483647 - 1);
    ud->setIntegerForKey("i_pos", 123456);
    ud->setFloatForKey("f", 3.25f);
    ud->setDoubleForKey("d", -1234.5);
    ud->setStringForKey("s_utf8", utf8);
    ud->setStringForKey("s_special", special);
    ud->setStringForKey("LastLogin", "first");
    ud->setStringForKey("LastLogin", "second"); // overwrite keeps one element
    ud->flush();

    ud = restart();
    EXPECT_TRUE(ud->getBoolForKey("b_true"));
    // The default is the opposite of the stored value, so a lost key would show up as true.
    EXPECT_FALSE(ud->getBoolForKey("b_false", true));
    EXPECT_EQ(-2147483647 - 1, ud->getIntegerForKey("i_neg"));
    EXPECT_EQ(123456, ud->getIntegerForKey("i_pos", 9));
    EXPECT_FLOAT_EQ(3.25f, ud->getFloatForKey("f"));
    EXPECT_DOUBLE_EQ(-1234.5, ud->getDoubleForKey("d"));
    EXPECT_EQ(utf8, ud->getStringForKey("s_utf8"));
    EXPECT_EQ(special, ud->getStringForKey("s_special"));
    EXPECT_EQ("second", ud->getStringForKey("LastLogin"));

    std::string text = ServicesTempDir::read(file());
    // Equal first and last positions mean that the second set replaced the element instead of
    // adding another.
    EXPECT_EQ(text.find("<LastLogin>"), text.rfind("<LastLogin>"));
}

TEST_F(UserDefaultTest, DataBlobsRoundTrip)
{
    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    const unsigned char bytes[] = {0, 1, 2, 0xff, 0xfe, '<', '&', 0x80, 0x7f, 10};
    // Lengths 1, 2, 3 and 10 leave remainders 1, 2, 0 and 1 modulo three, so an encoding that
    // works in three-byte groups meets every tail length. Each pass overwrites the same key.
    for (unsigned long len : {1ul, 2ul, 3ul, (unsigned long)sizeof(bytes)}) {
        CCData data(const_cast<unsigned char*>(bytes), len);
        ud->setDataForKey("blob", data);
        ud = restart();
        CCData* back = ud->getDataForKey("blob");
        ASSERT_NE(nullptr, back) << len;
        ASSERT_EQ(len, back->getSize());
        EXPECT_EQ(0, memcmp(bytes, back->getBytes(), len));
    }
    EXPECT_EQ(nullptr, ud->getDataForKey("no_blob"));
}

TEST_F(UserDefaultTest, MissingKeysAndEmptyValuesGiveTheDefaults)
{
    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    ud->setStringForKey("empty", "");
    ud->setStringForKey("word", "yes");
    // A stored empty string must behave like a missing key for every getter, including the
    // caller's own default.
    for (const char* key : {"absent", "empty"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(ud->getBoolForKey(key));
        EXPECT_TRUE(ud->getBoolForKey(key, true));
        EXPECT_EQ(0, ud->getIntegerForKey(key));
        EXPECT_EQ(-5, ud->getIntegerForKey(key, -5));
        EXPECT_FLOAT_EQ(0.f, ud->getFloatForKey(key));
        EXPECT_FLOAT_EQ(1.5f, ud->getFloatForKey(key, 1.5f));
        EXPECT_DOUBLE_EQ(2.5, ud->getDoubleForKey(key, 2.5));
        EXPECT_EQ("", ud->getStringForKey(key));
        EXPECT_EQ("dflt", ud->getStringForKey(key, "dflt"));
    }
    // A present value is read as its type: only "true" is true, numbers as atoi/atof.
    EXPECT_FALSE(ud->getBoolForKey("word", true));
    // "yes" has no leading digits, so it converts to 0; the default 42 is not used because the key
    // is present.
    EXPECT_EQ(0, ud->getIntegerForKey("word", 42));
}

TEST_F(UserDefaultTest, ADamagedFileGivesDefaultsAndTheNextSetWritesACleanFile)
{
    // Several of these contain a readable count of 5, yet the document as a whole is cut short,
    // has the wrong root or has two roots. Expecting 77 below shows that nothing is salvaged from
    // them.
    const std::string cases[] = {
        "",
        "garbage \x01\x02\xff",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<userDefaultRoot><count>5</count><na",
        "<?xml version=\"1.0\"?><otherRoot><count>5</count></otherRoot>",
        "<userDefaultRoot><count>5</count></userDefaultRoot><second/>",
        "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><userDefaultRoot><count>&e;</count></userDefaultRoot>",
    };
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        // The purge comes before the write, so the next lookup has to parse the new content.
        CCUserDefault::purgeSharedUserDefault();
        dir.write("UserDefault.xml", content);
        CCUserDefault* ud = CCUserDefault::sharedUserDefault();
        EXPECT_EQ(77, ud->getIntegerForKey("count", 77));
        EXPECT_EQ("d", ud->getStringForKey("count", "d"));

        ud->setIntegerForKey("fresh", 9);
        ud = restart();
        EXPECT_EQ(9, ud->getIntegerForKey("fresh"));
        std::string text = ServicesTempDir::read(file());
        EXPECT_NE(std::string::npos, text.find("<userDefaultRoot>")) << text;
        // Text from the file named by the entity in the last case must not end up in the rewritten
        // XML.
        EXPECT_EQ(std::string::npos, text.find("root:")) << text;
    }
}

TEST_F(UserDefaultTest, KeysAndValuesThatWouldBreakTheFileAreRefused)
{
    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    ud->setIntegerForKey("kept", 1);
    // Keys become element names, and none of these is a valid one: empty, leading digit, space,
    // angle bracket, slash.
    for (const char* key : {"", "9lives", "two words", "a<b", "x/y"}) {
        ud->setIntegerForKey(key, 5);
        EXPECT_EQ(-1, ud->getIntegerForKey(key, -1)) << key;
    }
    ud->setIntegerForKey(nullptr, 5);
    EXPECT_EQ(-1, ud->getIntegerForKey(nullptr, -1));
    // The literal is split because \x01b would be read as one hex escape.
    ud->setStringForKey("ctrl", std::string("a\x01" "b"));
    // 0xc3 opens a two-byte UTF-8 sequence, but 0x28 is not a continuation byte.
    ud->setStringForKey("badutf8", std::string("\xc3\x28"));
    EXPECT_EQ("none", ud->getStringForKey("ctrl", "none"));
    EXPECT_EQ("none", ud->getStringForKey("badutf8", "none"));

    // Parsing the file afresh shows that the refused sets left it well formed.
    ud = restart();
    EXPECT_EQ(1, ud->getIntegerForKey("kept"));
}

TEST_F(UserDefaultTest, PurgeLooksTheWritableFolderUpAgain)
{
    CCUserDefault::sharedUserDefault()->setIntegerForKey("where", 1);
    ServicesTempDir other;
    CCFileUtils::sharedFileUtils()->setWritablePath(other.path());
    CCUserDefault* ud = restart();
    EXPECT_EQ(other.path() + "UserDefault.xml", CCUserDefault::getXMLFilePath());
    EXPECT_EQ(0, ud->getIntegerForKey("where"));
    // The local folder object is destroyed before TearDown runs, so the instance using it is
    // dropped here.
    CCUserDefault::purgeSharedUserDefault();
}

TEST_F(UserDefaultTest, AnUnusableWritableFolderGivesDefaultsWithoutFailing)
{
    // A regular file in the middle of the path means the folder "blocker/sub" cannot be created.
    dir.write("blocker", "a file where the folder should be");
    CCFileUtils::sharedFileUtils()->setWritablePath(dir.path() + "blocker/sub");
    CCUserDefault* ud = restart();
    EXPECT_FALSE(CCUserDefault::isXMLFileExist());
    ud->setIntegerForKey("k", 3);
    // Getting 8 rather than 3 shows that the value is not kept in memory either when it cannot be
    // stored.
    EXPECT_EQ(8, ud->getIntegerForKey("k", 8));
    EXPECT_EQ("a file where the folder should be", ServicesTempDir::read(dir.path() + "blocker"));
}

}  // namespace test_userdefault
