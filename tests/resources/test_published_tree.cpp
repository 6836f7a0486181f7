// The published resource trees: what each kind of source becomes, and that the engine reads it.
#include <gtest/gtest.h>

#include <dirent.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sys/stat.h>

#include "CCBReader/CCBAnimationManager.h"
#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "CcbiWriter.h"
#include "ShippedResources.h"
#include "ZR_TextMgr.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCAutoreleasePool.h"
#include "label_nodes/CCLabelTTF.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "tool_run.h"

namespace test_published_tree {

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// A path that stat can't examine, such as a missing one, counts as no folder. Links are followed,
// so a link to a folder counts as a folder.
bool isFolder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Every file under dir, as names relative to it.
void listFiles(const std::string& dir, const std::string& prefix, std::vector<std::string>* out)
{
    // The two strings are joined as they are, so dir must end in '/' and prefix must be empty or
    // end in '/'. A folder that can't be opened adds no names and reports nothing.
    DIR* d = opendir((dir + prefix).c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        // Going down into these two entries would make the recursion endless.
        if (name == "." || name == "..") continue;
        if (isFolder(dir + prefix + name))
            listFiles(dir, prefix + name + "/", out);
        else
            out->push_back(prefix + name);
    }
    closedir(d);
}

// The size test comes first because the subtraction is unsigned and would wrap for a short s.
// "a.xml" with ".xml" compares from position 5 - 4 = 1.
bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Puts the fixture tree first on the search paths for one test.
class FixtureTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CCFileUtils* files = CCFileUtils::sharedFileUtils();
        m_saved = files->getSearchPaths();
        std::vector<std::string> paths = m_saved;
        // In front of the saved paths, a name found in several trees resolves to the fixture's
        // file.
        paths.insert(paths.begin(), zrtest::FixtureResourcesDir());
        files->setSearchPaths(paths);
    }
    void TearDown() override
    {
        CCFileUtils::sharedFileUtils()->setSearchPaths(m_saved);
        // Drains the current autorelease pool, so that objects autoreleased during one test don't
        // live on into the next.
        CCPoolManager::sharedPoolManager()->pop();
    }
    std::vector<std::string> m_saved;
};

} // namespace

TEST_F(FixtureTree, EachKindOfSourceIsPublishedAsTheTableSays)
{
    const std::string out = zrtest::FixtureResourcesDir();
    const std::string src = ZR_FIXTURE_RESOURCES_SOURCE;
    // Layouts compiled, plain tables replaced by their twins, images drawn, the rest copied.
    EXPECT_TRUE(tooltest::exists(out + "ccbfiles/sample.ccbi"));
    // The source name must be gone too: a compiled layout replaces its source and doesn't sit
    // beside it.
    EXPECT_FALSE(tooltest::exists(out + "ccbfiles/sample.ccb.json"));
    EXPECT_TRUE(tooltest::exists(out + "xml/cards/sample.xb"));
    EXPECT_FALSE(tooltest::exists(out + "xml/cards/sample.xml"));
    EXPECT_TRUE(tooltest::exists(out + "images/shapes.png"));
    EXPECT_FALSE(tooltest::exists(out + "images/fixture.images.json"));
    EXPECT_EQ(zrtest::ReadFileBytes(out + "misc/copied.txt"), zrtest::ReadFileBytes(src + "misc/copied.txt"));
    EXPECT_EQ(zrtest::ReadFileBytes(out + "fonts/zr_test_font.fnt"), zrtest::ReadFileBytes(src + "fonts/zr_test_font.fnt"));
    EXPECT_FALSE(tooltest::exists(out + "README.md"));
    EXPECT_FALSE(isFolder(out + "language/zh")) << "the text parts are only published joined";
}

TEST_F(FixtureTree, TextPartsAreJoinedInNameOrderWithoutMarksAndWithLineEnds)
{
    // b_second.ini starts with a byte order mark and has no last line feed.
    EXPECT_EQ(zrtest::ReadFileBytes(zrtest::FixtureResourcesDir() + "language/language_zh.ini"),
              "1001=\xe7\xac\xac\xe4\xb8\x80\n1002=second\\nline\n2001=bom and no line feed\n");
    // The joined file still holds a backslash and an 'n' in entry 1002. Loading turns that pair
    // into a real line feed, hence the two different expectations for the same entry.
    ZR_TextMgr::sharedZR_TextMgr()->loadText("zh");
    EXPECT_EQ(ZR_TextMgr::getText("1001"), "\xe7\xac\xac\xe4\xb8\x80");
    EXPECT_EQ(ZR_TextMgr::getText("1002"), "second\nline");
    EXPECT_EQ(ZR_TextMgr::getText("2001"), "bom and no line feed");
}

TEST_F(FixtureTree, TheTableReaderFindsTheTwin)
{
    // The caller keeps asking for the .xml name although the fixture tree holds only the .xb file,
    // so the reader has to map the name itself.
    xmlDocPtr doc = ZR_XmlReader::readXml("xml/cards/sample.xml");
    ASSERT_TRUE(doc);
    xmlNodePtr root = xmlDocGetRootElement(doc);
    ASSERT_TRUE(root && root->children);
    // White space between tags is parsed into text nodes, so the first child need not be an
    // element; the loop steps on to the first one that is.
    xmlNodePtr card = root->children;
    while (card && card->type != XML_ELEMENT_NODE) card = card->next;
    ASSERT_TRUE(card);
    xmlChar* name = xmlGetProp(card, (const xmlChar*)"name");
    EXPECT_STREQ((const char*)name, "\xe6\xa0\xb7\xe6\x9c\xac");
    // xmlGetProp hands out an allocated copy that the caller frees. Freeing the document then
    // releases root and card, which belong to it.
    xmlFree(name);
    xmlFreeDoc(doc);
}

TEST_F(FixtureTree, APublishedLayoutLoadsThroughTheLayoutReader)
{
    // The reader comes from new, so this test owns one reference. It is given up only after the
    // animation manager, obtained through the reader, has been checked.
    CCBReader* reader = new CCBReader(CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary());
    CCNode* root = reader->readNodeGraphFromFile("ccbfiles/sample.ccbi", NULL, CCSizeMake(960, 640));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getContentSize().width, 960);
    ASSERT_EQ(root->getChildrenCount(), 2u);
    // The cast gives null when the node was built as another class, and the assertion then stops
    // the test before the pointer is used.
    CCSprite* icon = dynamic_cast<CCSprite*>(static_cast<CCNode*>(root->getChildren()->objectAtIndex(0)));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getPositionX(), 100);
    // The frame starts at x = 32 and measures 10 by 40, so the sprite must show one part of the
    // sheet and not the whole picture.
    EXPECT_TRUE(icon->getTextureRect().equals(CCRectMake(32, 0, 10, 40))) << "the frame of the generated sheet";
    CCLabelTTF* title = dynamic_cast<CCLabelTTF*>(static_cast<CCNode*>(root->getChildren()->objectAtIndex(1)));
    ASSERT_TRUE(title);
    EXPECT_STREQ(title->getString(), "\xe6\xa0\x87\xe9\xa2\x98");
    EXPECT_EQ(title->getFontSize(), 24);
    CCBAnimationManager* animations = reader->getAnimationManager();
    ASSERT_TRUE(animations);
    EXPECT_EQ(animations->getAutoPlaySequenceId(), 0);
    reader->release();
    // The frame cache is shared by the whole process; emptied here, it can't hand this sheet's
    // frames to a later test.
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
}

// Works out from each source name alone which published path has to exist or be absent. The first
// matching branch decides, so the special kinds come before the plain copy at the end.
TEST(ShippedTree, EverySourceHasItsPublishedForm)
{
    const std::string src = std::string(ZR_SOURCE_DIR) + "/resources/";
    const std::string out = zrtest::ShippedResourcesDir();
    std::vector<std::string> files;
    listFiles(src, "", &files);
    bool texts = false;
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        // "/." catches a dotted file or folder below the top and f[0] one at the top. Only the top
        // README.md is left out; one in a sub-folder has to be copied like other files.
        if (f == "README.md" || f.find("/.") != std::string::npos || f[0] == '.') {
            EXPECT_FALSE(tooltest::exists(out + f));
        } else if (endsWith(f, ".ccb.json")) {
            // ".ccb.json" has 9 characters: "ccbfiles/sample.ccb.json" has 24, so the first 15 are
            // kept and the result is "ccbfiles/sample.ccbi".
            EXPECT_TRUE(tooltest::exists(out + f.substr(0, f.size() - 9) + ".ccbi"));
        } else if (f.compare(0, 4, "xml/") == 0 && endsWith(f, ".xml")) {
            EXPECT_TRUE(tooltest::exists(out + ZR_XmlReader::twinName(f)));
            EXPECT_FALSE(tooltest::exists(out + f));
        } else if (f.compare(0, 12, "language/zh/") == 0 && endsWith(f, ".ini") &&
                   f.find('/', 12) == std::string::npos) {
            // "language/zh/" has 12 characters, and the search for '/' from there lets only files
            // directly in that folder through. Many parts give one joined file, so the loop just
            // notes that parts exist and the file is checked once afterwards.
            texts = true;
        } else if (f.compare(0, 7, "images/") == 0 && endsWith(f, ".images.json")) {
            EXPECT_FALSE(tooltest::exists(out + f));
        } else {
            EXPECT_EQ(zrtest::ReadFileBytes(out + f), zrtest::ReadFileBytes(src + f));
        }
    }
    // Without any part no joined file is required.
    if (texts) EXPECT_TRUE(tooltest::exists(out + "language/language_zh.ini"));
}

// A table that is not well-formed is read as no table at all, so every screen
// that needs it shows nothing: each shipped table parses.
TEST(ShippedTree, EveryTableIsWellFormed)
{
    const std::string src = std::string(ZR_SOURCE_DIR) + "/resources/";
    std::vector<std::string> files;
    listFiles(src, "", &files);
    size_t tables = 0;
    for (const std::string& f : files) {
        if (f.compare(0, 4, "xml/") != 0 || !endsWith(f, ".xml")) continue;
        ++tables;
        // Without a recovery option libxml2 returns null for a malformed document. The flags
        // forbid network access and silence its own messages, leaving the failure text below to
        // name the table.
        xmlDocPtr doc = xmlReadFile((src + f).c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        EXPECT_NE(nullptr, doc) << f << " is not well-formed";
        if (doc) xmlFreeDoc(doc);
    }
    // With a wrong source path the list would be empty and the loop would pass without having
    // checked anything.
    EXPECT_GT(tables, 0u);
}

TEST(ShippedTree, UseShippedResourcesFindsTheSharedImagesOnce)
{
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    // The second call must leave the search paths as they are; a repeated insertion would make the
    // count below 2.
    zrtest::UseShippedResources();
    zrtest::UseShippedResources();
    int copies = 0;
    for (const std::string& p : files->getSearchPaths())
        if (p == zrtest::ShippedResourcesDir()) ++copies;
    EXPECT_EQ(copies, 1);
    struct Image { const char* name; int w, h; };
    const Image images[] = {
        {"images/common/btn_normal.png", 48, 48}, {"images/common/btn_pressed.png", 48, 48},
        {"images/common/btn_disabled.png", 48, 48}, {"images/common/panel_bg.png", 64, 64},
        {"images/common/icon_frame.png", 96, 96}, {"images/common/line.png", 32, 2},
        {"images/common/backdrop.png", 8, 8},
    };
    for (const Image& i : images) {
        SCOPED_TRACE(i.name);
        const std::string full = files->fullPathForFilename(i.name);
        // Comparing the full path shows which tree the image came from; a file of the same name
        // found earlier on the search paths fails here.
        EXPECT_EQ(full, zrtest::ShippedResourcesDir() + i.name);
        CCImage image;
        // The sizes mean nothing unless decoding worked, so a failure ends the test at this image.
        ASSERT_TRUE(image.initWithImageFile(full.c_str()));
        EXPECT_EQ(image.getWidth(), i.w);
        EXPECT_EQ(image.getHeight(), i.h);
    }
}

}  // namespace test_published_tree
