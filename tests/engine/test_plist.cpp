/*
 * Writes plist text into a temporary folder, reads it back through CCFileUtils and checks the
 * resulting tree of dictionaries, arrays and strings. Further tests write a tree built in memory
 * and reload it, feed in broken input, and read a real sprite sheet. The loaders hand ownership to
 * the caller, so a test that loads a root successfully releases it at its end, after the last use
 * of anything nested inside. Objects made with create() are autoreleased and need no such call.
 */
#include <gtest/gtest.h>

#include <string>

#include "CCFileUtils.h"
#include "ServicesTempDir.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCString.h"

namespace test_plist {

USING_NS_CC;
using zr_test::ServicesTempDir;

namespace {

const char kHeader[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// The cast gives null both for an absent key and for a value of another type, so either shows up
// as a readable mismatch instead of a crash. The marker text differs from "", which keeps a
// missing value apart from an empty string.
std::string str(CCDictionary* dict, const char* key)
{
    CCString* s = dynamic_cast<CCString*>(dict->objectForKey(key));
    return s ? s->getCString() : "<not a string>";
}

// The index has to lie inside the array, which is why the tests assert the outer array's count
// before reading its elements.
std::string str(CCArray* array, unsigned int index)
{
    CCString* s = dynamic_cast<CCString*>(array->objectAtIndex(index));
    return s ? s->getCString() : "<not a string>";
}

CCFileUtils* fu()
{
    return CCFileUtils::sharedFileUtils();
}

} // namespace

// Scalars of every kind arrive as CCString: 42 becomes "42", true becomes "1", and a date keeps
// its text unchanged. Only arrays and dictionaries get types of their own.
TEST(PlistTest, ReadsEveryValueKindWithNesting)
{
    ServicesTempDir dir;
    std::string path = dir.write("all.plist", std::string(kHeader) +
        "<plist version=\"1.0\">\n<dict>\n"
        "  <key>name</key><string>\xe4\xb8\xad &amp; &lt;x&gt;</string>\n"
        "  <key>count</key><integer>42</integer>\n"
        "  <key>ratio</key><real>0.5</real>\n"
        "  <key>yes</key><true/>\n"
        "  <key>no</key><false/>\n"
        "  <key>when</key><date>2013-01-02T03:04:05Z</date>\n"
        "  <key>empty</key><string></string>\n"
        "  <key>blob</key><data>AAEC</data>\n"
        "  <key>list</key><array><string>a</string><dict><key>k</key><integer>1</integer></dict><array/></array>\n"
        "  <key>inner</key><dict><key>deep</key><dict><key>leaf</key><string>v</string></dict></dict>\n"
        "</dict>\n</plist>\n");

    CCDictionary* dict = fu()->createCCDictionaryWithContentsOfFile(path);
    // An ASSERT, not an EXPECT, because the lines below dereference the pointer. The same holds
    // for the casts to containers further down.
    ASSERT_NE(nullptr, dict);
    EXPECT_EQ(1u, dict->retainCount()); // owned by the caller
    EXPECT_EQ("\xe4\xb8\xad & <x>", str(dict, "name"));
    EXPECT_EQ("42", str(dict, "count"));
    EXPECT_EQ("0.5", str(dict, "ratio"));
    EXPECT_EQ("1", str(dict, "yes"));
    EXPECT_EQ("0", str(dict, "no"));
    EXPECT_EQ("2013-01-02T03:04:05Z", str(dict, "when"));
    EXPECT_EQ("", str(dict, "empty"));
    EXPECT_EQ(nullptr, dict->objectForKey("blob")); // data is not read
    // Ten keys are in the file; the data entry leaves nothing behind, so nine remain.
    EXPECT_EQ(9u, dict->count());

    CCArray* list = dynamic_cast<CCArray*>(dict->objectForKey("list"));
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(3u, list->count());
    EXPECT_EQ("a", str(list, 0));
    CCDictionary* item = dynamic_cast<CCDictionary*>(list->objectAtIndex(1));
    ASSERT_NE(nullptr, item);
    EXPECT_EQ("1", str(item, "k"));
    // An empty array must survive as an element of its own and not be dropped or turned into null.
    CCArray* emptyArray = dynamic_cast<CCArray*>(list->objectAtIndex(2));
    ASSERT_NE(nullptr, emptyArray);
    EXPECT_EQ(0u, emptyArray->count());

    // Two dictionaries close one after the other here, so the reader has to return to the right
    // parent at each closing tag.
    CCDictionary* inner = dynamic_cast<CCDictionary*>(dict->objectForKey("inner"));
    ASSERT_NE(nullptr, inner);
    CCDictionary* deep = dynamic_cast<CCDictionary*>(inner->objectForKey("deep"));
    ASSERT_NE(nullptr, deep);
    EXPECT_EQ("v", str(deep, "leaf"));
    // The containers hold the references to their members, so list, item, inner and deep must not
    // be used after this.
    dict->release();
}

TEST(PlistTest, WriteThenReadGivesTheSameNesting)
{
    ServicesTempDir dir;
    CCDictionary* dict = CCDictionary::create();
    dict->setObject(CCString::create("plain"), "s");
    dict->setObject(CCString::create("\xe4\xb8\xad\xe6\x96\x87 <&> \"'"), "utf8");
    // The number type is lost on the way: a CCInteger goes in, and the string "-7" comes back.
    dict->setObject(CCInteger::create(-7), "int");
    CCArray* array = CCArray::create();
    array->addObject(CCString::create("one"));
    CCDictionary* nested = CCDictionary::create();
    nested->setObject(CCString::create("x"), "inArray");
    array->addObject(nested);
    array->addObject(CCArray::create());
    dict->setObject(array, "arr");
    CCDictionary* sub = CCDictionary::create();
    sub->setObject(CCString::create(""), "blank");
    dict->setObject(sub, "sub");

    // The name is appended without a separator, so path() must already end in one.
    std::string path = dir.path() + "out.plist";
    ASSERT_TRUE(fu()->writeToFile(dict, path));
    // A successful write leaves no temporary sibling beside the target.
    EXPECT_FALSE(ServicesTempDir::exists(path + ".tmp"));

    CCDictionary* back = fu()->createCCDictionaryWithContentsOfFile(path);
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(5u, back->count());
    EXPECT_EQ("plain", str(back, "s"));
    EXPECT_EQ("\xe4\xb8\xad\xe6\x96\x87 <&> \"'", str(back, "utf8"));
    EXPECT_EQ("-7", str(back, "int"));
    CCArray* arr = dynamic_cast<CCArray*>(back->objectForKey("arr"));
    ASSERT_NE(nullptr, arr);
    ASSERT_EQ(3u, arr->count());
    EXPECT_EQ("one", str(arr, 0));
    CCDictionary* inArray = dynamic_cast<CCDictionary*>(arr->objectAtIndex(1));
    ASSERT_NE(nullptr, inArray);
    EXPECT_EQ("x", str(inArray, "inArray"));
    ASSERT_NE(nullptr, dynamic_cast<CCArray*>(arr->objectAtIndex(2)));
    CCDictionary* subBack = dynamic_cast<CCDictionary*>(back->objectForKey("sub"));
    ASSERT_NE(nullptr, subBack);
    EXPECT_EQ("", str(subBack, "blank"));
    back->release();
}

// An array may be the root as well, and its scalars turn into strings just as they do in a
// dictionary.
TEST(PlistTest, ArrayRootFiles)
{
    ServicesTempDir dir;
    std::string path = dir.write("arr.plist", std::string(kHeader) +
        "<plist version=\"1.0\"><array><string>a</string><integer>2</integer><array><true/></array></array></plist>");
    CCArray* array = fu()->createCCArrayWithContentsOfFile(path);
    ASSERT_NE(nullptr, array);
    ASSERT_EQ(3u, array->count());
    EXPECT_EQ("a", str(array, 0));
    EXPECT_EQ("2", str(array, 1));
    CCArray* inner = dynamic_cast<CCArray*>(array->objectAtIndex(2));
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ("1", str(inner, 0));
    array->release();

    // The other kind of root is refused.
    EXPECT_EQ(nullptr, fu()->createCCDictionaryWithContentsOfFile(path));
}

TEST(PlistTest, MalformedOrMissingFilesGiveNull)
{
    ServicesTempDir dir;
    std::string deep;
    // The tags are balanced, so the document built from them is well formed and is refused for its
    // 400 levels of nesting alone.
    for (int i = 0; i < 400; ++i)
        deep += "<array>";
    for (int i = 0; i < 400; ++i)
        deep += "</array>";
    // In order: empty input, plain text, a document cut off before its closing tags, a string
    // closed by the wrong tag, an array root where a dictionary is asked for, and nesting that is
    // too deep.
    const std::string cases[] = {
        "",
        "not xml at all",
        std::string(kHeader) + "<plist version=\"1.0\"><dict><key>a</key><string>b</string>",
        std::string(kHeader) + "<plist version=\"1.0\"><dict><key>a</key><string>b</dict></plist>",
        "<plist><array><string>a</string></array></plist>",
        "<plist><dict>" + std::string("<key>a</key>") + deep + "</dict></plist>",
    };
    for (const std::string& content : cases) {
        // Names the failing case; the cut keeps the nested one, about 6000 characters long, out of
        // the log.
        SCOPED_TRACE(content.substr(0, 80));
        std::string path = dir.write("bad.plist", content);
        EXPECT_EQ(nullptr, fu()->createCCDictionaryWithContentsOfFile(path));
    }
    EXPECT_EQ(nullptr, fu()->createCCDictionaryWithContentsOfFile(dir.path() + "missing.plist"));
    EXPECT_EQ(nullptr, fu()->createCCArrayWithContentsOfFile(dir.path() + "missing.plist"));
    // Writing reports failure through its return value, both for a null dictionary and for a
    // folder that does not exist.
    EXPECT_FALSE(fu()->writeToFile(nullptr, dir.path() + "x.plist"));
    CCDictionary* dict = CCDictionary::create();
    EXPECT_FALSE(fu()->writeToFile(dict, dir.path() + "no/such/folder/x.plist"));
}

TEST(PlistTest, ReadsTheLayoutEditorSpriteSheet)
{
    std::string path = std::string(ZR_SHARED_DIR) + "/fixtures/layout-editor-example/animated-grossini.plist";
    // GTEST_SKIP leaves the test at once, so nothing below runs without the fixture.
    if (!ServicesTempDir::exists(path))
        GTEST_SKIP() << "shared fixtures not present";
    CCDictionary* dict = fu()->createCCDictionaryWithContentsOfFile(path);
    ASSERT_NE(nullptr, dict);
    CCDictionary* frames = dynamic_cast<CCDictionary*>(dict->objectForKey("frames"));
    ASSERT_NE(nullptr, frames);
    CCDictionary* body = dynamic_cast<CCDictionary*>(frames->objectForKey("grossini-body.png"));
    ASSERT_NE(nullptr, body);
    // Geometry stays plain text at this level; turning "{{2,2},{23,43}}" into a rectangle is left
    // to whoever uses the dictionary.
    EXPECT_EQ("{{2,2},{23,43}}", str(body, "frame"));
    EXPECT_EQ("1", str(body, "rotated"));
    CCDictionary* meta = dynamic_cast<CCDictionary*>(dict->objectForKey("metadata"));
    ASSERT_NE(nullptr, meta);
    EXPECT_EQ("2", str(meta, "format"));
    EXPECT_EQ("animated-grossini.png", str(meta, "textureFileName"));
    dict->release();
}

}  // namespace test_plist
