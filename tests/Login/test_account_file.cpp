// The local account file and its AES Crypt container. The fixtures in
// fixtures/ were written by fixtures/make_aescrypt.py from the published
// format alone (python3-cryptography), with its password FixturePassword().

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/CCFileUtils.h"

#include "ServicesTempDir.h"
#include "ZR_Settings.h"
#include "aescrypt/aescrypt.h"
#include "Game/Login/ZR_AccountFile.h"

namespace test_account_file {

using namespace cocos2d;

namespace {

// Builds the 256-character password that the fixtures were encrypted with. The 26-character unit
// is repeated ten times to 260 characters and the last four are cut off; another length or text
// would leave the fixture files unreadable.
std::string FixturePassword()
{
    std::string unit = "Fixture0123456789abcdefXYZ";
    std::string text;
    while (text.size() < 256) text += unit;
    return text.substr(0, 256);
}

std::string Fixture(const std::string& name)
{
    return zr_test::ServicesTempDir::read(std::string(ZR_SOURCE_DIR) + "/tests/Login/fixtures/" + name);
}

// Gives the key bytes the container code takes: each character as a low byte followed by a zero
// byte, so 256 characters become 512 bytes. This is right for ASCII only, as nothing here combines
// multi-byte characters.
std::vector<unsigned char> Utf16(const std::string& ascii)
{
    std::vector<unsigned char> out;
    for (char c : ascii) {
        out.push_back((unsigned char)c);
        out.push_back(0);
    }
    return out;
}

// Runs the container reader over bytes in memory; `ok` tells whether a
// plaintext came back.
std::string Decrypt(const std::string& container, const std::string& password, bool& ok)
{
    std::vector<unsigned char> key = Utf16(password);
    FILE* in = fmemopen(const_cast<char*>(container.data()), container.size(), "r");
    size_t length = 0;
    // The key length is passed in bytes, not characters.
    char* plain = decrypt_streamTobuffer(in, key.data(), (int)key.size(), &length);
    fclose(in);
    // The pointer decides, not the length: a container of an empty text gives a non-null buffer
    // with length 0, and that still counts as success.
    ok = plain != nullptr;
    std::string text = plain ? std::string(plain, length) : std::string();
    // The reader puts a terminating zero just past the reported length, so the buffer can also be
    // used as a C string.
    if (plain) EXPECT_EQ('\0', plain[length]);
    // The buffer belongs to the caller and is released with delete[]; on a refusal it is null,
    // which delete[] accepts.
    delete[] plain;
    return text;
}

// Counterpart of Decrypt: runs the container writer from memory to memory and returns the whole
// container, with the password turned into key bytes the same way.
std::string Encrypt(const std::string& plain, const std::string& password)
{
    std::vector<unsigned char> key = Utf16(password);
    std::string input = plain;
    // An empty text is read from /dev/null, which ends at once, because fmemopen may refuse a size
    // of zero.
    FILE* in = input.empty() ? fopen("/dev/null", "r") : fmemopen(&input[0], input.size(), "r");
    char* buffer = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    EXPECT_EQ(0, encrypt_stream(in, out, key.data(), (int)key.size()));
    fclose(in);
    // Closing the stream flushes it and settles buffer and size; they must not be read before
    // this.
    fclose(out);
    std::string bytes(buffer, size);
    // open_memstream allocates with malloc, so this buffer goes back with free, unlike the one in
    // Decrypt.
    free(buffer);
    return bytes;
}

// Lists the names in a folder without "." and "..", in the order readdir gives them. A folder that
// can't be opened gives an empty list.
std::vector<std::string> Entries(const std::string& dir)
{
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    while (dirent* e = d ? readdir(d) : nullptr)
        if (strcmp(e->d_name, ".") && strcmp(e->d_name, "..")) names.push_back(e->d_name);
    if (d) closedir(d);
    return names;
}

// Points the writable path at a temporary folder and sets the fixture password, so ZR_AccountFile
// works on an "info.xa" of the test's own and can read the fixtures. Both are process-wide, so
// TearDown has to put them back for later tests.
class AccountFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldWritable = CCFileUtils::sharedFileUtils()->getWritablePath();
        CCFileUtils::sharedFileUtils()->setWritablePath(dir.path());
        ZR_Settings::getInstance()->set("account.file_password", FixturePassword());
    }
    void TearDown() override
    {
        ZR_Settings::getInstance()->reset();
        CCFileUtils::sharedFileUtils()->setWritablePath(m_oldWritable);
    }

    zr_test::ServicesTempDir dir;
    std::string m_oldWritable;
};

}  // namespace

// Files of another implementation, in every version, decrypt to their bytes.
TEST(AesCrypt, ReadsContainersWrittenFromThePublishedFormat)
{
    struct Case {
        const char* file;
        const char* plain;
    } cases[] = {
        {"account_v0.xa", "<Signature><AccountInfo Account=\"v\" Password=\"w\" IsGuest=\"0\"/></Signature>"},
        {"account_v1.xa", "<Signature><AccountInfo Account=\"v\" Password=\"w\" IsGuest=\"0\"/></Signature>"},
        {"account_v2.xa",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Signature>\n  <AccountInfo Account=\"演示&amp;&lt;玩家&gt;\" "
         "Password=\"p@ss &quot;1&quot;\" IsGuest=\"1\" ServerID=\"-1\"/>\n</Signature>\n"},
    };
    for (const Case& c : cases) {
        std::string container = Fixture(c.file);
        // Stops here on an empty fixture, so that it doesn't show up below as a failed decryption.
        ASSERT_FALSE(container.empty()) << c.file;
        bool ok = false;
        EXPECT_EQ(c.plain, Decrypt(container, FixturePassword(), ok)) << c.file;
        EXPECT_TRUE(ok) << c.file;
    }
}

// Damage anywhere, a wrong password or a short file gives nothing back.
TEST(AesCrypt, RefusesDamagedFilesAndWrongPasswords)
{
    const std::string good = Fixture("account_v2.xa");
    // An empty text takes 293 bytes in the layout our writer uses; a longer container makes the
    // cuts at 100 and at size - 40 below real cuts.
    ASSERT_GT(good.size(), 293u);
    struct Case {
        const char* what;
        std::string bytes;
        std::string password;
    };
    // Offsets past the extensions: IV, key block and its HMAC, then the body.
    size_t ivAt = 5;
    // Walks the extensions: a two-byte big-endian length, then that many bytes, until a length of
    // zero. With our own header it goes from 5 over 25 bytes to 32, then over 128 bytes to 162.
    // The casts keep a byte such as 0x80 from turning negative where char is signed.
    for (size_t n; (n = ((unsigned char)good[ivAt] << 8) | (unsigned char)good[ivAt + 1]) != 0;) ivAt += 2 + n;
    // Steps over the two zero bytes that ended the loop, for example from 162 to 164.
    ivAt += 2;
    // The IV takes 16 bytes, the key block 48 and its HMAC 32, so an IV at 164 puts the body at
    // 260.
    const size_t keyAt = ivAt + 16, bodyAt = keyAt + 48 + 32;
    std::string body = good, iv = good, keyBlock = good, modulo = good, mac = good, header = good, version = good;
    body[bodyAt] ^= 0x01;
    iv[ivAt] ^= 0x01;
    keyBlock[keyAt + 20] ^= 0x80;
    mac[good.size() - 1] ^= 0x01;
    // The modulo byte stands just before the 32-byte final HMAC. Its low four bits are kept and a
    // higher one is set, so 0x05 would become 0x15; this copy must still decrypt, and is therefore
    // checked apart from the table.
    modulo[good.size() - 33] = 0x10 | (modulo[good.size() - 33] & 0x0F);  // upper bits are ignored
    header[0] = 'B';
    version[3] = 3;
    // The other password keeps the length of 256, so only its content is wrong. The cut of 40
    // bytes removes the HMAC, the modulo byte and 7 body bytes, which leaves a partial cipher
    // block.
    std::vector<Case> cases = {
        {"a flipped body byte", body, FixturePassword()},
        {"a flipped IV byte", iv, FixturePassword()},
        {"a flipped key-block byte", keyBlock, FixturePassword()},
        {"a flipped final HMAC byte", mac, FixturePassword()},
        {"another password", good, FixturePassword().substr(1) + "Q"},
        {"not an AES Crypt file", header, FixturePassword()},
        {"version 3", version, FixturePassword()},
        {"cut in the trailer", good.substr(0, good.size() - 1), FixturePassword()},
        {"cut inside the body", good.substr(0, good.size() - 40), FixturePassword()},
        {"cut in the header", good.substr(0, 100), FixturePassword()},
        {"empty", std::string(), FixturePassword()},
    };
    for (const Case& c : cases) {
        bool ok = true;
        EXPECT_EQ("", Decrypt(c.bytes, c.password, ok)) << c.what;
        EXPECT_FALSE(ok) << c.what;
    }
    bool ok = false;
    Decrypt(modulo, FixturePassword(), ok);
    EXPECT_TRUE(ok) << "the modulo byte's upper bits";
}

// Our containers: the version 2 layout, 293 + 16n bytes, and the exact
// plaintext back for lengths around a block boundary.
TEST(AesCrypt, WritesVersionTwoAndReadsItBack)
{
    const std::string password = FixturePassword();
    for (size_t length : {0u, 1u, 15u, 16u, 17u, 32u, 33u, 200u}) {
        std::string plain;
        for (size_t i = 0; i < length; ++i) plain += (char)('a' + i % 26);
        std::string bytes = Encrypt(plain, password);
        // Rounds up to whole blocks: 16 characters need one block and 309 bytes, 17 need two and
        // 325, and an empty text needs none and stays at 293.
        size_t blocks = (length + 15) / 16;
        ASSERT_EQ(293 + 16 * blocks, bytes.size()) << length;
        // Explicit lengths are needed in these comparisons because the bytes contain zeros, at
        // which a plain C string would end. The last two bytes, 0x0019, announce the 25-byte
        // extension that follows.
        EXPECT_EQ(std::string("AES\x02\x00\x00\x19", 7), bytes.substr(0, 7));
        EXPECT_EQ(std::string("CREATED_BY\0aescrypt 3.06a", 25), bytes.substr(7, 25));
        EXPECT_EQ(std::string("\x00\x80", 2), bytes.substr(32, 2));
        EXPECT_EQ(std::string(128, '\0'), bytes.substr(34, 128));
        EXPECT_EQ(std::string("\x00\x00", 2), bytes.substr(162, 2));
        // Holds how many bytes of the last block are text: 1 for length 17. Lengths 0 and 16 both
        // store 0 and differ only in the number of blocks.
        EXPECT_EQ((char)(length % 16), bytes[260 + 16 * blocks]) << length;
        bool ok = false;
        EXPECT_EQ(plain, Decrypt(bytes, password, ok)) << length;
        EXPECT_TRUE(ok) << length;
    }
    // Two writes of the same text differ (fresh IVs and keys).
    EXPECT_NE(Encrypt("same", password), Encrypt("same", password));
}

// Checks the product's own conversion, which returns the number of bytes written, or -1 if the
// text is longer than the limit given as third argument.
TEST(AesCrypt, PasswordBecomesUtf16LittleEndian)
{
    char out[12];
    // The filler makes a write past the six expected bytes visible at out[6].
    memset(out, 0x7F, sizeof(out));
    ASSERT_EQ(6, passwd_to_utf16("Ab1", 3, 3, out));
    // The literal is split because "\01" would be read as one octal escape instead of a zero byte
    // and the digit 1.
    EXPECT_EQ(0, memcmp("A\0b\0" "1\0", out, 6));
    EXPECT_EQ(0x7F, out[6]);
    EXPECT_EQ(-1, passwd_to_utf16("Abcd", 4, 3, out)) << "does not fit";
}

// The fixture of another implementation, dropped in as info.xa.
TEST_F(AccountFileTest, ReadsTheAccountOfAForeignFile)
{
    dir.write("info.xa", Fixture("account_v2.xa"));
    std::string account, password;
    // Both flags start false, so the true values below must come from the read.
    bool guest = false, decoded = false;
    EXPECT_EQ(0, ZR_AccountFile::read(account, password, guest, &decoded));
    EXPECT_TRUE(decoded);
    EXPECT_EQ("演示&<玩家>", account);
    EXPECT_EQ("p@ss \"1\"", password);
    EXPECT_TRUE(guest);
}

TEST_F(AccountFileTest, WriteThenReadKeepsTheAccountAndLeavesNoPlainFile)
{
    ASSERT_TRUE(ZR_AccountFile::write("玩家<&>\"", "pa ss'word", false));
    // The folder holds nothing but the finished file, so no plain or temporary copy stays behind.
    EXPECT_EQ(std::vector<std::string>{"info.xa"}, Entries(dir.path()));
    struct stat st;
    ASSERT_EQ(0, stat((dir.path() + "info.xa").c_str(), &st));
    // Only the owner may read or write the file, since it holds a password.
    EXPECT_EQ(0600u, st.st_mode & 0777);

    // Every value starts different from what was written, so a field the read leaves alone fails
    // the checks.
    std::string account = "old", password = "old";
    bool guest = true, decoded = false;
    EXPECT_EQ(0, ZR_AccountFile::read(account, password, guest, &decoded));
    EXPECT_TRUE(decoded);
    EXPECT_EQ("玩家<&>\"", account);
    EXPECT_EQ("pa ss'word", password);
    EXPECT_FALSE(guest);

    // A guest replaces the file whole.
    ASSERT_TRUE(ZR_AccountFile::write("g123", "issued", true));
    EXPECT_EQ(0, ZR_AccountFile::read(account, password, guest));
    EXPECT_EQ("g123", account);
    EXPECT_EQ("issued", password);
    EXPECT_TRUE(guest);
    EXPECT_EQ(std::vector<std::string>{"info.xa"}, Entries(dir.path()));

    bool ok = false;
    // Decrypts the file without ZR_AccountFile::read, to show that the stored plaintext is exactly
    // what document() returns for the same values.
    std::string plain = Decrypt(zr_test::ServicesTempDir::read(dir.path() + "info.xa"), FixturePassword(), ok);
    EXPECT_EQ(ZR_AccountFile::document("g123", "issued", true), plain);
    EXPECT_NE(std::string::npos, plain.find("ServerID=\"-1\""));
}

// A file that opens but does not decipher still counts as present: nothing
// is read and the fields stay as they were.
TEST_F(AccountFileTest, AFileThatDoesNotDecipherCountsAsPresent)
{
    std::string account = "keep", password = "keep";
    bool guest = true, decoded = true;
    // The return value tells only whether the file could be opened, -1 or 0; whether its content
    // was usable is told by decoded alone.
    EXPECT_EQ(-1, ZR_AccountFile::read(account, password, guest, &decoded)) << "no file";
    EXPECT_FALSE(decoded);

    std::string damaged = Fixture("account_v2.xa");
    // This byte lies 7 bytes before the 33-byte trailer, in the last body block. The password and
    // key block are still good, so the damage shows only at the final HMAC.
    damaged[damaged.size() - 40] ^= 0x01;
    dir.write("info.xa", damaged);
    EXPECT_EQ(0, ZR_AccountFile::read(account, password, guest, &decoded));
    EXPECT_FALSE(decoded);

    dir.write("info.xa", Fixture("account_v2.xa"));
    // Same length as the right password but other content, so this time the intact file fails
    // because of the key.
    ZR_Settings::getInstance()->set("account.file_password", std::string(256, 'x'));
    EXPECT_EQ(0, ZR_AccountFile::read(account, password, guest, &decoded));
    EXPECT_FALSE(decoded);
    // After three reads without a result, the caller's values are still the ones set at the start.
    EXPECT_EQ("keep", account);
    EXPECT_EQ("keep", password);
    EXPECT_TRUE(guest);
}

// A write that can't complete leaves the earlier file as it was.
TEST_F(AccountFileTest, AFailedWriteKeepsTheEarlierFile)
{
    ASSERT_TRUE(ZR_AccountFile::write("first", "one", false));
    // Comparing raw bytes also catches a rewrite of the same account, because each encryption uses
    // fresh IVs and keys.
    std::string before = zr_test::ServicesTempDir::read(dir.path() + "info.xa");
    // Without a container password the encryption can't run.
    ZR_Settings::getInstance()->set("account.file_password", "");
    EXPECT_FALSE(ZR_AccountFile::write("second", "two", false));
    EXPECT_EQ(before, zr_test::ServicesTempDir::read(dir.path() + "info.xa"));
    // The failed attempt must not leave a partial file beside the earlier one.
    EXPECT_EQ(std::vector<std::string>{"info.xa"}, Entries(dir.path()));

    // Nor can a folder that takes no files.
    CCFileUtils::sharedFileUtils()->setWritablePath(dir.path() + "missing/");
    EXPECT_FALSE(ZR_AccountFile::write("second", "two", false));
}

// Shows the reader's rules on plain XML. A missing attribute leaves its value alone, and of two
// AccountInfo elements the later one wins. Of the IsGuest values tried, only "1" means guest; "2"
// and "yes" clear the flag. Names are case-sensitive, and a document without a matching element
// still parses.
TEST(AccountDocument, AttributesAsTheReaderTakesThem)
{
    struct Case {
        const char* xml;
        const char* account;
        const char* password;
        bool guest;
        bool parses;
    } cases[] = {
        {"<S><AccountInfo Account=\"a\" Password=\"b\" IsGuest=\"1\"/></S>", "a", "b", true, true},
        {"<S><AccountInfo Account=\"a\" Password=\"\" IsGuest=\"0\"/></S>", "a", "", false, true},
        {"<S><AccountInfo IsGuest=\"2\"/></S>", "before", "before", false, true},
        {"<S><AccountInfo IsGuest=\"yes\"/></S>", "before", "before", false, true},
        {"<S><AccountInfo Account=\"a\"/></S>", "a", "before", true, true},  // no IsGuest: flag kept
        {"<S><AccountInfo Account=\"a\"/><AccountInfo Account=\"b\"/></S>", "b", "before", true, true},
        {"<S><Other Account=\"x\"/><AccountInfo account=\"y\"/></S>", "before", "before", true, true},
        {"not xml at all", "before", "before", true, false},
    };
    for (const Case& c : cases) {
        std::string account = "before", password = "before";
        // Starting from true tells a cleared flag from one that was left alone.
        bool guest = true;
        EXPECT_EQ(c.parses, ZR_AccountFile::parseDocument(c.xml, strlen(c.xml), account, password, guest)) << c.xml;
        EXPECT_EQ(c.account, account) << c.xml;
        EXPECT_EQ(c.password, password) << c.xml;
        EXPECT_EQ(c.guest, guest) << c.xml;
    }
}

}  // namespace test_account_file
