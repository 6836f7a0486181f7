// Layout reader over the layout editor's example project: every published .ccbi holds the node
// classes, members, selectors, label texts and timelines of its .ccb source (an XML plist).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <sys/stat.h>

#include "ccb_test_util.h"

#include "CCBReader/CCBAnimationManager.h"
#include "CCBReader/CCLayerLoader.h"
#include "CCBReader/CCNodeLoader.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "platform/CCFileUtils.h"

namespace test_ccb_fixtures {

using namespace ccbtest;

namespace {

// ------------------------------------------------------------------ a small XML plist reader

struct PValue
{
    // One plist value. The kind tells which of the fields below holds the data; the others keep
    // their defaults, which lets the lookups read a field without checking the kind first.
    enum Kind { Dict, Array, String, Integer, Real, Bool } kind = String;
    std::string s;
    double n = 0;
    bool b = false;
    // A list of pairs keeps the order of the source; if a key came twice, get() would return the
    // first.
    std::vector<std::pair<std::string, std::shared_ptr<PValue> > > dict;
    std::vector<std::shared_ptr<PValue> > array;

    // The pointer belongs to this value's tree, so the tree must outlive it. Null means the key is
    // absent.
    const PValue* get(const std::string& key) const
    {
        for (size_t i = 0; i < dict.size(); ++i)
            if (dict[i].first == key)
                return dict[i].second.get();
        return nullptr;
    }
    // A missing key and a value of another kind both read as empty text.
    std::string str(const std::string& key) const
    {
        const PValue* v = get(key);
        return v && v->kind == String ? v->s : std::string();
    }
    // A missing key gives 0, and so does a string, whose n is left at 0. A true value gives 1.
    double num(const std::string& key) const
    {
        const PValue* v = get(key);
        return v ? v->n : 0;
    }
};

// Recursive descent over the text with one cursor, m_p, that tag() and textUntil() move forward.
// Tag names are compared whole, so an element inside the plist must be written without attributes
// to be recognised.
class PlistParser
{
public:
    explicit PlistParser(const std::string& text) : m_t(text) {}

    std::shared_ptr<PValue> parse()
    {
        // Searching for the opening bracket too steps over the XML header and a DOCTYPE line,
        // where the word plist stands without it. No such tag gives null.
        size_t p = m_t.find("<plist");
        if (p == std::string::npos)
            return nullptr;
        // Starts just behind the plist tag, whatever attributes it has.
        m_p = m_t.find('>', p) + 1;
        return value();
    }

private:
    // Turns the five named XML entities into their characters: "a &amp; b" becomes "a & b".
    // Another entity, such as "&#10;", is kept as written.
    static std::string unescape(const std::string& s)
    {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i)
        {
            if (s[i] != '&') { out += s[i]; continue; }
            size_t e = s.find(';', i);
            std::string ent = s.substr(i + 1, e - i - 1);
            if (ent == "amp") out += '&';
            else if (ent == "lt") out += '<';
            else if (ent == "gt") out += '>';
            else if (ent == "quot") out += '"';
            else if (ent == "apos") out += '\'';
            else out += "&" + ent + ";";
            // Leaves i on the semicolon; the loop's own step then moves past it.
            i = e;
        }
        return out;
    }

    // Returns what stands between the next pair of angle brackets and leaves the cursor behind
    // them. Whitespace before the tag is skipped on the way. A closing tag keeps its leading slash
    // and an empty element its trailing one, as in "/dict" and "true/", which value() relies on.
    std::string tag()
    {
        size_t a = m_t.find('<', m_p);
        size_t b = m_t.find('>', a);
        m_p = b + 1;
        return m_t.substr(a + 1, b - a - 1);
    }

    // Reads from the cursor to the closing tag and moves past that tag, so the next tag() call
    // finds the following element.
    std::string textUntil(const std::string& close)
    {
        size_t e = m_t.find(close, m_p);
        std::string s = m_t.substr(m_p, e - m_p);
        m_p = e + close.size();
        return unescape(s);
    }

    // Reads one element with everything inside it, and calls itself for the members of a dict or
    // an array. On return the cursor is behind the element's end.
    std::shared_ptr<PValue> value()
    {
        std::string t = tag();
        auto v = std::make_shared<PValue>();
        if (t == "dict")
        {
            v->kind = PValue::Dict;
            for (;;)
            {
                // Inside a dict the next tag is either a key or the end. tag() has already
                // consumed the key's opening tag, so its text can be read straight away, and the
                // value follows.
                std::string k = tag();
                if (k == "/dict")
                    break;
                std::string key = textUntil("</key>");
                v->dict.push_back(std::make_pair(key, value()));
            }
        }
        else if (t == "dict/") { v->kind = PValue::Dict; }
        else if (t == "array")
        {
            v->kind = PValue::Array;
            for (;;)
            {
                // Array members have no key in front, so the next tag is looked at first. If it is
                // not the end, the cursor goes back and value() reads that same tag again.
                size_t save = m_p;
                if (tag() == "/array")
                    break;
                m_p = save;
                v->array.push_back(value());
            }
        }
        else if (t == "array/") { v->kind = PValue::Array; }
        else if (t == "string") { v->kind = PValue::String; v->s = textUntil("</string>"); }
        else if (t == "string/") { v->kind = PValue::String; }
        else if (t == "integer") { v->kind = PValue::Integer; v->n = atof(textUntil("</integer>").c_str()); }
        else if (t == "real") { v->kind = PValue::Real; v->n = atof(textUntil("</real>").c_str()); }
        else if (t == "true/") { v->kind = PValue::Bool; v->b = true; v->n = 1; }
        else if (t == "false/") { v->kind = PValue::Bool; v->b = false; }
        else if (t == "data") { v->kind = PValue::String; textUntil("</data>"); }
        return v;
    }

    // A reference and not a copy: the text must live until parse() has returned.
    const std::string& m_t;
    size_t m_p = 0;
};

// Null when the file cannot be opened or holds no plist tag. The values own copies of their
// strings, so the tree stays usable after the local text is gone.
std::shared_ptr<PValue> loadPlist(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in)
        return nullptr;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    return PlistParser(text).parse();
}

// ------------------------------------------------------------------ what a .ccb says

struct Expected
{
    // Used for both sides of the comparison: collect() fills one from the source, and the
    // recording classes below fill another while the reader runs.
    std::vector<std::string> loaded;   // class names in onNodeLoaded order
    std::vector<std::string> members;  // "owner:name" / "root:name"
    std::vector<std::string> selectors; // "menu:name" / "control:name"
    std::vector<std::string> texts;    // label texts in onNodeLoaded order
};

std::string exampleDir()
{
    return std::string(ZR_SHARED_DIR) + "/fixtures/layout-editor-example";
}

// A root without a custom class is created as a stock node, which records nothing, so entries
// aimed at such a root are not expected.
bool hasCustomRoot(const PValue& doc)
{
    const PValue* g = doc.get("nodeGraph");
    return g && !g->str("customClass").empty();
}

void collect(const PValue& node, bool customRoot, Expected& e);

// Works out afresh whether this file has a custom root, so an included file is judged by its own
// root and not by the one that includes it. The assertion leaves this function alone; the caller
// carries on.
void collectFile(const std::string& ccbPath, Expected& e)
{
    std::shared_ptr<PValue> doc = loadPlist(exampleDir() + "/" + ccbPath);
    ASSERT_TRUE(doc) << ccbPath;
    collect(*doc->get("nodeGraph"), hasCustomRoot(*doc), e);
}

// Walks the source tree and adds what the reader should report. Included files come first, then
// children, then the node itself, so a parent stands after its descendants, as in the order of
// onNodeLoaded. For a layer holding a sprite the list reads sprite, layer.
void collect(const PValue& node, bool customRoot, Expected& e)
{
    // A custom class replaces the base class as the name the node is loaded under.
    std::string cls = node.str("customClass").empty() ? node.str("baseClass") : node.str("customClass");
    int memberType = (int)node.num("memberVarAssignmentType");
    std::string member = node.str("memberVarAssignmentName");
    // Target 2 is the owner and needs no more than a name; target 1 is the root and counts only
    // with a custom class there.
    if (memberType == 2 && !member.empty())
        e.members.push_back("owner:" + member);
    else if (memberType == 1 && !member.empty() && customRoot)
        e.members.push_back("root:" + member);

    const PValue* props = node.get("properties");
    std::string text;
    bool isCCBFile = node.str("baseClass") == "CCBFile";
    // A node may have no properties at all; the test on props covers that.
    for (size_t i = 0; props && i < props->array.size(); ++i)
    {
        const PValue& p = *props->array[i];
        std::string type = p.str("type");
        const PValue* v = p.get("value");
        // The value is an array with the selector's name first and its target second, where the
        // numbers mean the same as for members. A Block with "onTap" and 2 is recorded as
        // "menu:onTap". An empty name means nothing is bound.
        if ((type == "Block" || type == "BlockCCControl") && v && v->array.size() >= 2)
        {
            std::string sel = v->array[0]->s;
            int target = (int)v->array[1]->n;
            if (!sel.empty() && (target == 2 || (target == 1 && customRoot)))
                e.selectors.push_back((type == "Block" ? "menu:" : "control:") + sel);
        }
        else if (type == "CCBFile" && v && !v->s.empty())
        {
            // The included file's nodes, members, selectors and texts join the same lists at this
            // point.
            collectFile(v->s, e);
        }
        else if (type == "Text" && p.str("name") == "string" && v)
        {
            text = v->s;
        }
    }

    const PValue* children = node.get("children");
    for (size_t i = 0; children && i < children->array.size(); ++i)
        collect(*children->array[i], customRoot, e);

    // The node that includes a file is left out here, since the root of that file has already been
    // recorded in its place by collectFile().
    if (!isCCBFile)
    {
        e.loaded.push_back(cls);
        // The text is added even when it is empty, which keeps the list in step with the labels
        // the listener sees.
        if (cls == "CCLabelTTF" || cls == "CCLabelBMFont")
            e.texts.push_back(text);
    }
}

// ------------------------------------------------------------------ what the reader does

Expected* g_actual = nullptr;

// Stands in for the owner and for custom roots, and notes the names the reader asks about. It
// writes through g_actual, which must point at a live record before a read begins.
class RecordingRoot : public CCLayer, public CCBMemberVariableAssigner, public CCBSelectorResolver
{
public:
    CREATE_FUNC(RecordingRoot);
    // Instances made by the loader keep false and record as root; checkFile() sets it on the one
    // it passes as owner.
    bool isOwner = false;
    virtual bool onAssignCCBMemberVariable(CCObject* pTarget, const char* pName, CCNode*)
    {
        g_actual->members.push_back(std::string(isOwner ? "owner:" : "root:") + pName);
        // Reports the member as taken, although only its name is kept.
        return true;
    }
    virtual SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char* pName)
    {
        g_actual->selectors.push_back(std::string("menu:") + pName);
        // The name is what is tested, so no handler is handed back.
        return NULL;
    }
    virtual SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject*, const char* pName)
    {
        g_actual->selectors.push_back(std::string("control:") + pName);
        return NULL;
    }
};

class RecordingRootLoader : public CCLayerLoader
{
public:
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(RecordingRootLoader, loader);
protected:
    CCB_VIRTUAL_NEW_AUTORELEASE_CREATECCNODE_METHOD(RecordingRoot);
};

// Turns the loader of a finished node back into a class name. This works because library() gives
// it one loader instance per class.
class Listener : public CCNodeLoaderListener
{
public:
    std::map<CCNodeLoader*, std::string> names;
    virtual void onNodeLoaded(CCNode* pNode, CCNodeLoader* pLoader)
    {
        std::map<CCNodeLoader*, std::string>::iterator it = names.find(pLoader);
        // A loader missing from the map is written as a question mark, so the comparison fails
        // visibly instead of losing the node.
        g_actual->loaded.push_back(it == names.end() ? "?" : it->second);
        CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(pNode);
        // The same two label classes as in collect(); other nodes that offer a string are passed
        // over on both sides.
        if (label && it != names.end() && (it->second == "CCLabelTTF" || it->second == "CCLabelBMFont"))
            g_actual->texts.push_back(label->getString());
    }
};

const char* const kCustomRoots[] = { "HelloCocosBuilder", "TestAnimations", "TestButtons", "TestHeader",
                                     "TestMenus", "TestScrollViews" };

class CcbFixturesTest : public ::testing::Test
{
protected:
    bool present = false;
    std::vector<std::string> savedPaths;

    void SetUp() override
    {
        struct stat st;
        // One published file stands for the whole project. Without it the tests print a note and
        // return, and teardown has nothing to undo.
        present = stat((exampleDir() + "/HelloCocosBuilder.ccbi").c_str(), &st) == 0;
        if (!present)
            return;
        CCDirector::sharedDirector();
        savedPaths = CCFileUtils::sharedFileUtils()->getSearchPaths();
        CCFileUtils::sharedFileUtils()->addSearchPath(exampleDir().c_str());
        // Lets files in the Tests folder be found by their bare names as well.
        CCFileUtils::sharedFileUtils()->addSearchPath((exampleDir() + "/Tests").c_str());
    }

    void TearDown() override
    {
        if (!present)
            return;
        CCFileUtils::sharedFileUtils()->setSearchPaths(savedPaths);
        drain();
    }

    // Every class of the project gets a loader: stock ones, the custom roots, and a plain node
    // loader for a class this build has no loader for.
    CCNodeLoaderLibrary* library(Listener& listener, const Expected& e)
    {
        CCNodeLoaderLibrary* lib = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
        // loader() is called anew for each name, so the listener can tell the classes apart by
        // pointer.
        for (const char* name : kCustomRoots)
            lib->registerCCNodeLoader(name, RecordingRootLoader::loader());
        std::vector<std::string> classes = e.loaded;
        // collect() does not list this class, yet files that include others need its loader.
        classes.push_back("CCBFile");
        for (size_t i = 0; i < classes.size(); ++i)
        {
            // The class list repeats names. The first occurrence registers a loader if there is
            // none, and later ones find it and write the same map entry again.
            if (!lib->getCCNodeLoader(classes[i].c_str()))
            {
                printf("[ note ] no loader for %s in this build: a plain node stands in\n", classes[i].c_str());
                lib->registerCCNodeLoader(classes[i].c_str(), CCNodeLoader::loader());
            }
            listener.names[lib->getCCNodeLoader(classes[i].c_str())] = classes[i];
        }
        return lib;
    }

    // Builds the expected lists from the .ccb, reads the .ccbi beside it with recording classes in
    // place, and compares the two, then the timelines.
    void checkFile(const std::string& ccb)
    {
        SCOPED_TRACE(ccb);
        Expected expected;
        collectFile(ccb, expected);
        std::shared_ptr<PValue> doc = loadPlist(exampleDir() + "/" + ccb);
        // Loaded a second time for the timelines. The check is repeated because a failed assertion
        // inside collectFile() does not stop this function.
        ASSERT_TRUE(doc);

        Expected actual;
        // Set before the read, as the callbacks write through it, and cleared at the end because
        // it points at a local.
        g_actual = &actual;
        Listener listener;
        CCNodeLoaderLibrary* lib = library(listener, expected);
        CCBReader* reader = new CCBReader(lib, NULL, NULL, &listener);
        RecordingRoot* owner = RecordingRoot::create();
        owner->isOwner = true;
        // create() returns an autoreleased object; this reference keeps the owner until the
        // matching release below.
        owner->retain();
        // Drops the four characters of ".ccb": "Tests/TestMenus.ccb" becomes
        // "Tests/TestMenus.ccbi".
        std::string ccbi = ccb.substr(0, ccb.size() - 4) + ".ccbi";
        CCNode* root = reader->readNodeGraphFromFile((exampleDir() + "/" + ccbi).c_str(), owner, CCSizeMake(480, 320));
        ASSERT_NE(root, (CCNode*)NULL);

        // Nodes and texts must agree in order too. Members and selectors are sorted first, so only
        // their names and how often they occur count.
        EXPECT_EQ(actual.loaded, expected.loaded);
        EXPECT_EQ(actual.texts, expected.texts);
        std::sort(actual.members.begin(), actual.members.end());
        std::sort(expected.members.begin(), expected.members.end());
        EXPECT_EQ(actual.members, expected.members);
        std::sort(actual.selectors.begin(), actual.selectors.end());
        std::sort(expected.selectors.begin(), expected.selectors.end());
        EXPECT_EQ(actual.selectors, expected.selectors);

        // Timelines of the file
        CCBAnimationManager* m = reader->getAnimationManager();
        EXPECT_EQ(root->getUserObject(), m);
        const PValue* seqs = doc->get("sequences");
        ASSERT_TRUE(seqs);
        // Fatal, because the loop indexes the reader's sequences by the source's count.
        ASSERT_EQ(m->getSequences()->count(), seqs->array.size());
        int autoPlay = -1;
        for (size_t i = 0; i < seqs->array.size(); ++i)
        {
            const PValue& s = *seqs->array[i];
            CCBSequence* seq = static_cast<CCBSequence*>(m->getSequences()->objectAtIndex(i));
            EXPECT_EQ(seq->getName(), s.str("name"));
            // The tolerance allows for the step from the source's double to a float.
            EXPECT_NEAR(seq->getDuration(), s.num("length"), 1e-4);
            EXPECT_EQ(seq->getSequenceId(), (int)s.num("sequenceId"));
            const PValue* chained = s.get("chainedSequenceId");
            // A source without this key must read back as -1, which stands for no following
            // sequence.
            EXPECT_EQ(seq->getChainedSequenceId(), chained ? (int)chained->n : -1);
            const PValue* ap = s.get("autoPlay");
            // If several sequences were marked, the last would count; with none, -1 is expected.
            if (ap && ap->b)
                autoPlay = (int)s.num("sequenceId");
        }
        EXPECT_EQ(m->getAutoPlaySequenceId(), autoPlay);
        if (autoPlay != -1)
            EXPECT_NE(m->getRunningSequenceName(), (const char*)NULL);

        reader->release();
        owner->release();
        g_actual = nullptr;
        drain();
    }
};

} // namespace

TEST_F(CcbFixturesTest, EveryPublishedFileMatchesItsSource)
{
    if (!present)
    {
        printf("[ skip ] %s is absent\n", exampleDir().c_str());
        return;
    }
    const char* files[] = {
        "HelloCocosBuilder.ccb", "Tests/TestAnimations.ccb", "Tests/TestAnimationsSub.ccb",
        "Tests/TestButtons.ccb", "Tests/TestHeader.ccb", "Tests/TestLabels.ccb", "Tests/TestMenus.ccb",
        "Tests/TestParticleSystems.ccb", "Tests/TestScrollViews.ccb", "Tests/TestScrollViewsContentA.ccb",
        "Tests/TestSprites.ccb" };
    for (const char* f : files)
        checkFile(f);
}

TEST_F(CcbFixturesTest, TruncatedPublishedFilesGiveNull)
{
    if (!present)
    {
        printf("[ skip ] %s is absent\n", exampleDir().c_str());
        return;
    }
    std::ifstream in((exampleDir() + "/Tests/TestMenus.ccbi").c_str(), std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Keeps the lengths below in range and shorter than the file: 101 bytes would give cuts of 3,
    // 20, 33, 50 and 100.
    ASSERT_GT(bytes.size(), 100u);
    CCNodeLoaderLibrary* lib = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    lib->registerCCNodeLoader("TestMenus", RecordingRootLoader::loader());
    lib->registerCCNodeLoader("TestHeader", RecordingRootLoader::loader());
    // Callbacks may run before the reader meets the cut, so they need a record to write to, though
    // nobody looks at it.
    Expected sink;
    g_actual = &sink;
    for (size_t n : { (size_t)3, (size_t)20, bytes.size() / 3, bytes.size() / 2, bytes.size() - 1 })
    {
        std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + n);
        EXPECT_EQ(read(cut, NULL, lib), (CCNode*)NULL) << n;
    }
    g_actual = nullptr;
}

}  // namespace test_ccb_fixtures
