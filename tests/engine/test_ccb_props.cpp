// Layout reader: primitive encodings, every property type through the writer, relative
// positions and sizes, platforms, unknown properties and malformed data.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <map>
#include <sstream>

#include "ccb_test_util.h"
#include "DataFixtures.h"

#include "CCBReader/CCBAnimationManager.h"
#include "CCBReader/CCNodeLoader.h"
#include "cocoa/CCString.h"
#include "label_nodes/CCLabelTTF.h"
#include "particle_nodes/CCParticleSystem.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "textures/CCTexture2D.h"

namespace test_ccb_props {

using namespace ccbtest;

namespace {

std::string fmt(float f)
{
    char buf[32];
    snprintf(buf, sizeof buf, "%g", f);
    return buf;
}

// Records every property handed to it as "name=value".
class ProbeLoader : public CCNodeLoader
{
public:
    // Entries stand in file order, so comparing the whole vector also catches missing, extra and
    // reordered properties.
    std::vector<std::string> log;
    std::map<std::string, CCObject*> objects;
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(ProbeLoader, loader);

protected:
    // Shared by the handlers below. They do not call the base class, so the property is only
    // logged: the node is not changed and no "Unexpected property" message appears.
    void put(const char* name, const std::string& v) { log.push_back(std::string(name) + "=" + v); }

    // The point arrives already resolved against the container and the position type, so the log
    // shows final coordinates and not the stored ones.
    virtual void onHandlePropTypePosition(CCNode*, CCNode*, const char* n, CCPoint p, CCBReader*) { put(n, fmt(p.x) + "," + fmt(p.y)); }
    virtual void onHandlePropTypePoint(CCNode*, CCNode*, const char* n, CCPoint p, CCBReader*) { put(n, fmt(p.x) + "," + fmt(p.y)); }
    virtual void onHandlePropTypePointLock(CCNode*, CCNode*, const char* n, CCPoint p, CCBReader*) { put(n, fmt(p.x) + "," + fmt(p.y)); }
    virtual void onHandlePropTypeSize(CCNode*, CCNode*, const char* n, CCSize s, CCBReader*) { put(n, fmt(s.width) + "x" + fmt(s.height)); }
    // v points to two floats, x first and then y.
    virtual void onHandlePropTypeScaleLock(CCNode*, CCNode*, const char* n, float* v, CCBReader*) { put(n, fmt(v[0]) + "," + fmt(v[1])); }
    virtual void onHandlePropTypeFloat(CCNode*, CCNode*, const char* n, float v, CCBReader*) { put(n, fmt(v)); }
    virtual void onHandlePropTypeDegrees(CCNode*, CCNode*, const char* n, float v, CCBReader*) { put(n, fmt(v)); }
    // Receives the value after the resolution scale has been applied, for example 24 for a stored
    // 12 at scale 2.
    virtual void onHandlePropTypeFloatScale(CCNode*, CCNode*, const char* n, float v, CCBReader*) { put(n, fmt(v)); }
    virtual void onHandlePropTypeInteger(CCNode*, CCNode*, const char* n, int v, CCBReader*) { put(n, std::to_string(v)); }
    virtual void onHandlePropTypeIntegerLabeled(CCNode*, CCNode*, const char* n, int v, CCBReader*) { put(n, std::to_string(v)); }
    // v[0] is the base value and v[1] its variance, logged as "10+-2.5".
    virtual void onHandlePropTypeFloatVar(CCNode*, CCNode*, const char* n, float* v, CCBReader*) { put(n, fmt(v[0]) + "+-" + fmt(v[1])); }
    virtual void onHandlePropTypeFloatXY(CCNode*, CCNode*, const char* n, float* v, CCBReader*) { put(n, fmt(v[0]) + "," + fmt(v[1])); }
    virtual void onHandlePropTypeCheck(CCNode*, CCNode*, const char* n, bool v, CCBReader*) { put(n, v ? "true" : "false"); }
    virtual void onHandlePropTypeSpriteFrame(CCNode*, CCNode*, const char* n, CCSpriteFrame* f, CCBReader*) { put(n, f ? "frame" : "null"); objects[n] = f; }
    virtual void onHandlePropTypeAnimation(CCNode*, CCNode*, const char* n, CCAnimation* a, CCBReader*) { put(n, a ? "animation" : "null"); }
    virtual void onHandlePropTypeTexture(CCNode*, CCNode*, const char* n, CCTexture2D* t, CCBReader*) { put(n, t ? "texture" : "null"); objects[n] = t; }
    virtual void onHandlePropTypeByte(CCNode*, CCNode*, const char* n, unsigned char v, CCBReader*) { put(n, std::to_string(v)); }
    // std::to_string promotes the byte channels to int, so 128 is logged as digits and not as a
    // character.
    virtual void onHandlePropTypeColor3(CCNode*, CCNode*, const char* n, ccColor3B c, CCBReader*) { put(n, std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b)); }
    // c points to two colours: the base colour first, then its variance after the slash.
    virtual void onHandlePropTypeColor4FVar(CCNode*, CCNode*, const char* n, ccColor4F* c, CCBReader*)
    {
        put(n, fmt(c[0].r) + "," + fmt(c[0].g) + "," + fmt(c[0].b) + "," + fmt(c[0].a) + "/" +
               fmt(c[1].r) + "," + fmt(c[1].g) + "," + fmt(c[1].b) + "," + fmt(c[1].a));
    }
    // f[0] is the horizontal flag and f[1] the vertical one, so a flip in x alone reads "10".
    virtual void onHandlePropTypeFlip(CCNode*, CCNode*, const char* n, bool* f, CCBReader*) { put(n, std::string(f[0] ? "1" : "0") + (f[1] ? "1" : "0")); }
    virtual void onHandlePropTypeBlendFunc(CCNode*, CCNode*, const char* n, ccBlendFunc b, CCBReader*) { put(n, std::to_string(b.src) + "," + std::to_string(b.dst)); }
    virtual void onHandlePropTypeFntFile(CCNode*, CCNode*, const char* n, const char* s, CCBReader*) { put(n, s); }
    virtual void onHandlePropTypeString(CCNode*, CCNode*, const char* n, const char* s, CCBReader*) { put(n, s); }
    virtual void onHandlePropTypeText(CCNode*, CCNode*, const char* n, const char* s, CCBReader*) { put(n, s); }
    virtual void onHandlePropTypeFontTTF(CCNode*, CCNode*, const char* n, const char* s, CCBReader*) { put(n, s); }
    // Is also called when there is no target, with a null block. The control variant below
    // differs: the reader skips that call when nothing was resolved.
    virtual void onHandlePropTypeBlock(CCNode*, CCNode*, const char* n, BlockData* b, CCBReader*) { put(n, b ? "block" : "null"); }
    virtual void onHandlePropTypeBlockCCControl(CCNode*, CCNode*, const char* n, BlockCCControlData* b, CCBReader*) { put(n, b ? "control:" + std::to_string(b->mControlEvents) : "null"); }
    // f is the root of the sub-file, or null when the file could not be read.
    virtual void onHandlePropTypeCCBFile(CCNode*, CCNode*, const char* n, CCNode* f, CCBReader*) { put(n, f ? "node" : "null"); }
};

// Registers a ProbeLoader as class "Probe". Tests using that class check what the parser hands
// over; tests using stock classes check the resulting nodes.
class CcbPropsTest : public ::testing::Test
{
protected:
    CCNodeLoaderLibrary* lib = nullptr;
    ProbeLoader* probe = nullptr;

    // The resolution scale is static and shared by all readers, so it is set back to 1 here and
    // again in TearDown. Otherwise a test that sets 2 would alter the numbers of the next one.
    void SetUp() override
    {
        CCDirector::sharedDirector();
        CCBReader::setResolutionScale(1.0f);
        lib = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
        lib->retain();
        probe = ProbeLoader::loader();
        lib->registerCCNodeLoader("Probe", probe);
    }

    void TearDown() override
    {
        CCBReader::setResolutionScale(1.0f);
        lib->release();
        drain();
    }

    // Reads the document and returns a copy of what the probe logged. The log is cleared first
    // because one probe serves all reads of a test. parent is the container that percentages and
    // corner-relative positions are worked out from.
    std::vector<std::string> readProbe(const ccbi::Document& doc, const CCSize& parent = CCSizeMake(480, 320))
    {
        probe->log.clear();
        CCNode* n = read(doc.bytes(), NULL, lib, NULL, NULL, NULL, NULL, parent);
        // ASSERT_NE would not compile here, since it returns without a value; a failed read is
        // reported and the partial log is still returned.
        EXPECT_NE(n, (CCNode*)NULL);
        return probe->log;
    }
};

} // namespace

TEST(CcbEncoding, WorkedCodesAndMinimalFixture)
{
    // Elias-gamma codes of the format, packed from the least significant bit.
    ccbi::Encoder u;
    // The code for n is that of n + 1: as many zero bits as there are digits after the leading 1,
    // then the number itself, highest bit first. For 4 that is 5, binary 101, so the bits
    // 0,0,1,0,1 fill a byte from the low end and give 0x14. Each code is padded to a whole byte;
    // 15 needs nine bits and so takes two.
    for (int n : { 0, 1, 2, 3, 4, 5, 6, 15 })
        u.uint(n);
    EXPECT_EQ(u.bytes(), (std::vector<unsigned char>{ 0x01, 0x02, 0x06, 0x04, 0x14, 0x0C, 0x1C, 0x10, 0x00 }));
    ccbi::Encoder s;
    // Signs are folded in before coding: n >= 0 becomes 2n + 1 and n < 0 becomes -2n. So -1 is
    // coded as 2 (0x02), 1 as 3 (0x06), and 10 as 21, binary 10101, whose nine bits give 0x50,
    // 0x01.
    for (int n : { 0, -1, 1, -2, 7, 10 })
        s.sint(n);
    EXPECT_EQ(s.bytes(), (std::vector<unsigned char>{ 0x01, 0x02, 0x06, 0x04, 0x78, 0x50, 0x01 }));

    // The hand-checked document: a CCNode at (0,10), tag 7.
    const std::vector<unsigned char> fixture = {
        0x69, 0x62, 0x63, 0x63, 0x0C, 0x00, 0x04,
        0x00, 0x06, 'C', 'C', 'N', 'o', 'd', 'e',
        0x00, 0x08, 'p', 'o', 's', 'i', 't', 'i', 'o', 'n',
        0x00, 0x03, 't', 'a', 'g',
        0x01, 0x02, 0x01, 0x01, 0x01, 0x06, 0x01,
        0x01, 0x02, 0x00, 0x00, 0x04, 0x50, 0x01, 0x01,
        0x1C, 0x06, 0x00, 0x78,
        0x01 };
    ccbi::Document doc("CCNode");
    doc.root().position(0, 10).tag(7);
    // Ties the test writer to fixed bytes. Without this, a mistake shared by writer and reader
    // would cancel out in the round-trip tests.
    EXPECT_EQ(doc.bytes(), fixture);

    CCDirector::sharedDirector();
    // Reads the fixed bytes, not the writer's output, so the reader is checked independently.
    CCNode* n = read(fixture);
    ASSERT_NE(n, (CCNode*)NULL);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0);
    EXPECT_FLOAT_EQ(n->getPositionY(), 10);
    EXPECT_EQ(n->getTag(), 7);
    drain();
}

TEST_F(CcbPropsTest, EveryPropertyTypeRoundTrips)
{
    // Base colour and variance in r, g, b, a order; the two arrays differ so that a swap would
    // show.
    const float c4[4] = { 1, 0.5f, 0.25f, 1 };
    const float v4[4] = { 0, 0.125f, 0.3f, 0.5f };
    // Both float settings of the writer must read back as the same values, so one expected list
    // serves both passes.
    for (bool full : { false, true })
    {
        // One property of nearly every type, with the type number at the end of the line. The
        // sub-file type is left to CcbFileTypeReadsTheSubFile, because it needs a second file on
        // disk.
        ccbi::Document doc("Probe");
        doc.fullFloats(full);
        doc.root()
            .position(12.5f, -7, 0, "pos")                     // 0
            .size("size", 100, 40.25f)                         // 1
            .point("point", -1, 0.5f)                          // 2
            .pointLock("pointLock", 3, 4)                      // 3
            .scaleLock("scaleLock", 2, 0.75f)                  // 4
            .degrees("degrees", -45.5f)                        // 5
            .integer("integer", -123456)                       // 6
            .floatValue("float", 3.14159f)                     // 7
            .floatVar("floatVar", 10, 2.5f)                    // 8
            .check("checkT", true).check("checkF", false)      // 9
            .spriteFrame("spriteFrame", "", "")                // 10 (no file: NULL)
            .texture("texture", "")                            // 11 (no file: NULL)
            .byteValue("byte", 200)                            // 12
            .color3("color3", 1, 128, 255)                     // 13
            .color4FVar("color4FVar", c4, v4)                  // 14
            .flip("flip", true, false)                         // 15
            .blendFunc("blend", 770, 771)                      // 16
            .fntFile("fnt", "font.fnt")                        // 17
            .text("text", "\xe4\xb8\xad\xe6\x96\x87 text")     // 18
            .fontTTF("fontTTF", "Marker Felt")                 // 19
            .integerLabeled("labeled", 2)                      // 20
            .block("block", "", ccbi::kNoTarget)               // 21 (no target: NULL)
            .animation("animation", "anims.plist", "")         // 22 (no name: NULL)
            .string("string", "")                              // 24 (empty string)
            .blockControl("blockControl", "x", ccbi::kNoTarget, 32) // 25 (NULL: not passed)
            .floatScale("floatScale", 18, 0)                   // 26
            .floatXY("floatXY", 15, -30);                      // 27
        // 28 properties are written but 27 entries are expected: blockControl has no target, and
        // an unresolved control block is not passed on. The entries after it also prove that its
        // data was consumed in full.
        std::vector<std::string> expected = {
            "pos=12.5,-7", "size=100x40.25", "point=-1,0.5", "pointLock=3,4", "scaleLock=2,0.75",
            "degrees=-45.5", "integer=-123456", "float=3.14159", "floatVar=10+-2.5",
            "checkT=true", "checkF=false", "spriteFrame=null", "texture=null", "byte=200",
            "color3=1,128,255", "color4FVar=1,0.5,0.25,1/0,0.125,0.3,0.5", "flip=10",
            "blend=770,771", "fnt=font.fnt", "text=\xe4\xb8\xad\xe6\x96\x87 text", "fontTTF=Marker Felt",
            "labeled=2", "block=null", "animation=null", "string=", "floatScale=18", "floatXY=15,-30" };
        EXPECT_EQ(readProbe(doc), expected) << "full floats: " << full;
    }
}

// With the sign folded in, 2^k - 1 becomes 2^(k+1) - 1 and -2^k becomes 2^(k+1). For k = 3, 7 is
// coded as 15 with three leading zero bits and -8 as 16 with four. At k = 31, INT_MIN becomes
// 2^32, which no longer fits 32 bits, so the reader needs a wider type while decoding.
TEST_F(CcbPropsTest, IntegerCodesOfEveryWidthReadBack)
{
    // 2^k - 1 and -2^k: codes of k and k + 1 zero bits, up to INT_MAX and INT_MIN; read
    // near the end of the data and with data after them.
    for (int k = 0; k < 32; ++k)
        for (long long v : { (1LL << k) - 1, -(1LL << k) })
            for (bool after : { false, true })
            {
                ccbi::Document doc("Probe");
                // v is a long long so that the shift by 31 does not overflow; both values of that
                // round still fit an int.
                doc.root().integer("integer", (int)v);
                if (after)
                    doc.root().string("after", "more data after the integer");
                std::vector<std::string> expected = { "integer=" + std::to_string(v) };
                // The string behind the integer comes out right only if the reader stopped at the
                // correct byte, so this checks the length of the code as well as its value.
                if (after)
                    expected.push_back("after=more data after the integer");
                EXPECT_EQ(readProbe(doc), expected) << v << (after ? " with data after it" : " at the end");
            }
}

TEST_F(CcbPropsTest, CcbFileTypeReadsTheSubFile)
{
    ccbi::Document sub("CCNode");
    sub.root().tag(3);
    char tmpl[] = "/tmp/ccbpropsXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), (char*)NULL);
    std::string tmp = tmpl;
    // Written as .ccbi while the property says "part.ccb": the reader exchanges the extension.
    ASSERT_TRUE(sub.writeTo(tmp + "/part.ccbi"));

    ccbi::Document doc("Probe");
    // The second name has no file. It must reach the handler as null and must not make the outer
    // read fail.
    doc.root().ccbFile("file", "part.ccb").ccbFile("missing", "absent.ccb");
    probe->log.clear();
    CCBReader* reader = new CCBReader(lib);
    reader->setCCBRootPath((tmp + "/").c_str());
    std::vector<unsigned char> bytes = doc.bytes();
    CCData* data = new CCData(bytes.data(), bytes.size());
    CCNode* n = reader->readNodeGraphFromData(data, NULL, CCSizeMake(480, 320));
    data->release();
    reader->release();
    ASSERT_NE(n, (CCNode*)NULL);
    EXPECT_EQ(probe->log, (std::vector<std::string>{ "file=node", "missing=null" }));
    // The file has to go first, since rmdir removes only empty directories.
    std::remove((tmp + "/part.ccbi").c_str());
    rmdir(tmp.c_str());
}

TEST_F(CcbPropsTest, PositionAndSizeTypesUseTheContainer)
{
    // One row serves both properties, because the same type number means one thing for a position
    // and another for a size. pos and size are the expected texts in the probe's format.
    struct Case { int type; float x, y; const char* pos; const char* size; };
    // Container 480x320; resolution scale 2.
    const Case cases[] = {
        { 0, 10, 20, "10,20", "10x20" },      // absolute
        { 1, 10, 20, "10,300", "48x64" },     // top-left / percent (truncated)
        { 2, 10, 20, "470,300", "470x300" },  // top-right / relative to container
        { 3, 10, 20, "470,20", "48x20" },     // bottom-right / horizontal percent
        { 4, 33.3f, 50, "159,160", "33.3x160" }, // percent (truncated) / vertical percent
        { 5, 10, 20, "20,40", "20x40" },      // times the resolution scale
    };
    // Set to 2 so that type 5 stands out from type 0; the other rows must come out free of this
    // factor.
    CCBReader::setResolutionScale(2.0f);
    for (const Case& c : cases)
    {
        ccbi::Document doc("Probe");
        // Worked through for type 1: the position counts from the top left, so y = 320 - 20 = 300,
        // while the size is 10% of 480 and 20% of 320, which is 48x64. For type 4, 33.3% of 480 is
        // 159.84 and is cut to 159.
        doc.root().position(c.x, c.y, c.type, "p").size("s", c.x, c.y, c.type);
        std::vector<std::string> log = readProbe(doc);
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[0], std::string("p=") + c.pos) << "type " << c.type;
        // The size was written last, so it is the final entry.
        EXPECT_EQ(log.back(), std::string("s=") + c.size) << "type " << c.type;
    }
}

TEST_F(CcbPropsTest, ScaleTypesMultiplyByTheResolutionScale)
{
    CCBReader::setResolutionScale(2.0f);
    ccbi::Document doc("CCNode");
    // The last argument is the scale type. Type 1 multiplies by the resolution scale, giving 1.5 *
    // 2 = 3 and 0.5 * 2 = 1; type 0 keeps the stored numbers, as the child shows.
    doc.root().scale(1.5f, 0.5f, 1).child("CCNode").scale(1.5f, 0.5f, 0);
    CCNode* n = read(doc.bytes(), NULL, lib);
    ASSERT_NE(n, (CCNode*)NULL);
    EXPECT_FLOAT_EQ(n->getScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 1.0f);
    CCNode* child = static_cast<CCNode*>(n->getChildren()->objectAtIndex(0));
    EXPECT_FLOAT_EQ(child->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(child->getScaleY(), 0.5f);

    ccbi::Document fs("Probe");
    fs.root().floatScale("a", 12, 1).floatScale("b", 12, 0);
    EXPECT_EQ(readProbe(fs), (std::vector<std::string>{ "a=24", "b=12" }));
}

TEST_F(CcbPropsTest, MacOnlyPropertiesAreReadButNotApplied)
{
    ccbi::Document doc("Probe");
    // platform() holds for the properties that follow it until the next call. The Mac value still
    // has to be consumed from the data, or the two after it would be read from the wrong place.
    doc.root().platform(ccbi::kPlatformMac).integer("mac", 1)
              .platform(ccbi::kPlatformIOS).integer("ios", 2)
              .platform(ccbi::kPlatformAll).integer("all", 3);
    EXPECT_EQ(readProbe(doc), (std::vector<std::string>{ "ios=2", "all=3" }));
}

TEST_F(CcbPropsTest, StockNodePropertiesAreApplied)
{
    // Uses the stock loader in place of the probe, so the values are checked on the node itself.
    // Each differs from the node's default, so a property that was skipped would be noticed.
    ccbi::Document doc("CCNode");
    doc.root()
        .position(5, 6)
        .contentSize(50, 60)
        .anchorPoint(0.5f, 0.25f)
        .scale(2, 3)
        .floatXY("skew", 10, 20)
        .degrees("rotation", 30)
        .tag(42)
        .visible(false)
        .check("ignoreAnchorPointForPosition", true);
    CCNode* n = read(doc.bytes(), NULL, lib);
    ASSERT_NE(n, (CCNode*)NULL);
    EXPECT_FLOAT_EQ(n->getPositionX(), 5);
    EXPECT_FLOAT_EQ(n->getPositionY(), 6);
    EXPECT_FLOAT_EQ(n->getContentSize().width, 50);
    EXPECT_FLOAT_EQ(n->getContentSize().height, 60);
    EXPECT_FLOAT_EQ(n->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(n->getAnchorPoint().y, 0.25f);
    EXPECT_FLOAT_EQ(n->getScaleX(), 2);
    EXPECT_FLOAT_EQ(n->getScaleY(), 3);
    EXPECT_FLOAT_EQ(n->getSkewX(), 10);
    EXPECT_FLOAT_EQ(n->getSkewY(), 20);
    EXPECT_FLOAT_EQ(n->getRotation(), 30);
    EXPECT_EQ(n->getTag(), 42);
    EXPECT_FALSE(n->isVisible());
    EXPECT_TRUE(n->isIgnoreAnchorPointForPosition());
}

TEST_F(CcbPropsTest, UnknownPropertyNamesAreLoggedAndTheReadGoesOn)
{
    ccbi::Document doc("CCNode");
    doc.root().color3("noSuchColour", 1, 2, 3).tag(9).child("CCNode").tag(10);
    // Capturing has to begin before the read, as the message is written during parsing.
    testing::internal::CaptureStderr();
    CCNode* n = read(doc.bytes(), NULL, lib);
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(n, (CCNode*)NULL);
    EXPECT_NE(err.find("Unexpected property: 'noSuchColour'!"), std::string::npos) << err;
    // The tag follows the unknown colour in the file. Reading it correctly shows that the three
    // colour values were consumed although no handler wanted them.
    EXPECT_EQ(n->getTag(), 9);
    ASSERT_EQ(n->getChildrenCount(), 1u);
}

TEST_F(CcbPropsTest, MalformedDataGivesNull)
{
    // Holds nodes, text, a sequence with callback and sound channels, and keyframes with easing,
    // so that the cuts below fall into many different parts of the format.
    ccbi::Document good("CCLayer");
    good.root().position(1, 2).contentSize(10, 10).child("CCSprite").tag(3).parent()
        .child("CCLabelTTF").text("string", "hello").fontTTF("fontName", "Arial");
    ccbi::Sequence& seq = good.sequence("T", 1.0f);
    seq.callback(0.5f, "cb", ccbi::kOwner).sound(0.2f, "a.wav");
    good.root().animate(seq.id(), "position", ccbi::kPosition).key(0, 1, 2).key(1, 3, 4, ccbi::kEaseCubicIn, 2);
    const std::vector<unsigned char> bytes = good.bytes();
    // Proves that the complete data is readable; otherwise the truncation loop would pass for the
    // wrong reason.
    ASSERT_NE(read(bytes, NULL, lib), (CCNode*)NULL);

    // Every truncation fails cleanly (no overread: the copy holds exactly n bytes).
    for (size_t n = 0; n < bytes.size(); ++n)
    {
        // Starts with the empty vector at n = 0 and ends one byte short of the whole. A separate
        // copy of exactly n bytes lets a memory checker notice a read past the end.
        std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + n);
        EXPECT_EQ(read(cut, NULL, lib), (CCNode*)NULL) << "truncated at " << n;
    }

    std::vector<std::pair<std::string, std::vector<unsigned char> > > bad;
    {
        std::vector<unsigned char> b = bytes;
        b[0] = 'x';
        bad.push_back(std::make_pair("magic", b));
    }
    {
        ccbi::Document d("CCNode");
        d.version(4);
        bad.push_back(std::make_pair("version 4", d.bytes()));
    }
    {
        ccbi::Document d("NoSuchClass");
        bad.push_back(std::make_pair("unknown class", d.bytes()));
    }
    {
        ccbi::Document d("CCNode");
        // Types up to 27 are in use, so 28 is unknown. The reader cannot tell how many bytes its
        // value takes, so it has to give up instead of skipping it.
        d.root().raw(28, "future", { });
        bad.push_back(std::make_pair("unknown property type", d.bytes()));
    }
    {
        ccbi::Document d("CCNode");
        // Builds a raw unsigned value, since the normal text() call would add the string to the
        // cache and write a valid index. The cache here holds only a few strings, far fewer than
        // 5000.
        ccbi::Atom big; big.kind = ccbi::Atom::UInt; big.i = 5000; big.f = 0;
        d.root().raw(ccbi::kText, "string", { big }); // string index past the cache
        bad.push_back(std::make_pair("string index", d.bytes()));
    }
    {
        // 40 zero bits: an integer code longer than any int.
        std::vector<unsigned char> b = { 'i', 'b', 'c', 'c', 0, 0, 0, 0, 0, 0x01 };
        bad.push_back(std::make_pair("long code", b));
        // The first case could fail merely because the data ends. With 16 more bytes there is
        // enough to read on, so here the length of the code itself must be refused.
        b.insert(b.end(), 16, 0xff);
        bad.push_back(std::make_pair("long code with data after it", b));
    }
    for (size_t i = 0; i < bad.size(); ++i)
        EXPECT_EQ(read(bad[i].second, NULL, lib), (CCNode*)NULL) << bad[i].first;
}

TEST_F(CcbPropsTest, ScriptControlledDocumentsRead)
{
    // A script-controlled file names a controller per node; members and selectors are kept for
    // the script (owner lists), not assigned, and the auto-play sequence is not started.
    ccbi::Document doc("CCNode");
    doc.jsControlled(true);
    doc.root().jsController("MainController").tag(1);
    // The member targets the owner, so its name must end up in the owner outlet list instead of
    // being assigned.
    doc.root().child("CCNode").jsController("").member("m_child", ccbi::kOwner).tag(2);
    ccbi::Sequence& s = doc.sequence("T", 1.0f);
    doc.autoPlay(s.id());
    CCBReader* reader = NULL;
    CCObject* owner = new CCObject();
    // The reader is handed back through the last argument, because its lists and manager are
    // examined after the read. The caller then holds a reference and releases it below.
    CCNode* n = read(doc.bytes(), owner, lib, &reader);
    ASSERT_NE(n, (CCNode*)NULL);
    EXPECT_EQ(n->getTag(), 1);
    EXPECT_TRUE(reader->isJSControlled());
    EXPECT_EQ(reader->getAnimationManager()->getDocumentControllerName(), "MainController");
    ASSERT_EQ(reader->getOwnerOutletNames()->count(), 1u);
    EXPECT_STREQ(static_cast<CCString*>(reader->getOwnerOutletNames()->objectAtIndex(0))->getCString(), "m_child");
    // autoPlay named sequence "T", yet no running sequence may be reported for a script-controlled
    // file.
    EXPECT_EQ(reader->getAnimationManager()->getRunningSequenceName(), (const char*)NULL);
    reader->release();
    owner->release();
}

TEST_F(CcbPropsTest, CorruptedBytesNeverCrashTheReader)
{
    // Plain node classes only, so that corrupted values reach no allocating setter.
    ccbi::Document doc("CCNode");
    doc.root().contentSize(100, 50, 1).anchorPoint(0.5f, 0.5f).tag(1).string("note", "x")
        .extra().integer("extraInt", 3);
    ccbi::Sequence& s = doc.sequence("A", 1.0f);
    doc.sequence("B", 0.5f).chain(s.id());
    s.callback(0.5f, "cb", ccbi::kDocRoot).sound(0.25f, "s.wav");
    doc.autoPlay(s.id());
    ccbi::Node& c = doc.root().child("CCLayer").position(10, 20, 4).scale(2, 2, 1).check("isTouchEnabled", false);
    c.animate(s.id(), "position", ccbi::kPosition).key(0, 0, 0).key(1, 5, 5, ccbi::kEaseElasticOut, 0.3f);
    c.animate(s.id(), "rotation", ccbi::kDegrees).keyValue(0, 0, ccbi::kEaseInstant).keyValue(0.5f, 90);
    c.child("CCNode").degrees("rotation", 12).floatXY("skew", 1, 2).visible(false);
    const std::vector<unsigned char> bytes = doc.bytes();

    // A fixed seed makes the 3000 rounds identical on every run, so a crash can be reproduced.
    unsigned int seed = 12345;
    // The low eight bits are dropped because in this kind of generator they repeat after short
    // cycles; the lowest one just alternates. What remains is a 24-bit number.
    auto next = [&seed]() { seed = seed * 1103515245u + 12345u; return (seed >> 8) & 0xFFFFFF; };
    int readable = 0;
    for (int round = 0; round < 3000; ++round)
    {
        std::vector<unsigned char> b = bytes;
        // One to three bytes are overwritten, few enough that many copies stay intact up to the
        // damaged spot and reach the deeper parsing code.
        int flips = 1 + next() % 3;
        for (int i = 0; i < flips; ++i)
            b[next() % b.size()] = (unsigned char)next();
        // Null and a node are both acceptable outcomes. The count only serves to show afterwards
        // that not every copy was turned away early.
        if (read(b, NULL, lib))
            ++readable;
        // Empties the pool every 100 rounds, so that the nodes of thousands of reads do not pile
        // up.
        if (round % 100 == 0)
            drain();
    }
    EXPECT_GT(readable, 0);
    drain();
}

// Values a hostile or broken layout can hold: each is refused or clamped with a log line naming
// the file, and the nodes around it still load.
TEST_F(CcbPropsTest, OutOfRangeValuesAreRefusedOrClampedAndTheRestLoads)
{
    ccbi::Document doc("CCNode");
    ccbi::Node& root = doc.root();
    // The percentages of the children are taken from this 480x320 size.
    root.contentSize(480, 320);
    // Only one component of each pair is out of range: 1e30% of 480 does not fit an int and is
    // clamped, while 50% and 25% of 320 must still give 160 and 80.
    root.child("CCNode").tag(1)
        .contentSize(1e30f, 50, kCCBSizeTypePercent)
        .position(-1e30f, 25, kCCBPositionTypePercent);
    // Both alignments lie outside 0..2, one above and one below. The label must end up like tag 8,
    // which sets no alignment at all.
    root.child("CCLabelTTF").tag(2).text("string", "a")
        .integerLabeled("horizontalAlignment", 7).integerLabeled("verticalAlignment", -1);
    root.child("CCLabelTTF").tag(3).text("string", "b")
        .integerLabeled("horizontalAlignment", kCCTextAlignmentRight)
        .integerLabeled("verticalAlignment", kCCVerticalTextAlignmentBottom);
    root.child("CCParticleSystemQuad").tag(4).integer("totalParticles", -1).integerLabeled("emitterMode", 9);
    // One above the limit, so 10001 is refused; the next node uses exactly 10000, which must be
    // accepted without a message.
    root.child("CCParticleSystemQuad").tag(5).integer("totalParticles", (int)kCCParticleMaxCount + 1);
    root.child("CCParticleSystemQuad").tag(6).integer("totalParticles", (int)kCCParticleMaxCount);
    root.child("CCSprite").tag(7);
    root.child("CCLabelTTF").tag(8).text("string", "c");
    // Goes through a file, since the log lines are expected to begin with the file's path.
    zrtest::WriteDataFile("ccbfiles/hostile_values.ccbi", doc.byteString());

    CCBReader* reader = new CCBReader(lib);
    testing::internal::CaptureStderr();
    CCNode* n = reader->readNodeGraphFromFile("ccbfiles/hostile_values.ccbi", NULL, CCSizeMake(480, 320));
    std::string err = testing::internal::GetCapturedStderr();
    reader->release();
    ASSERT_NE(n, (CCNode*)NULL) << err;
    ASSERT_EQ(n->getChildrenCount(), 8u);

    CCNode* big = n->getChildByTag(1);
    // The float nearest to INT_MAX is 2147483648, so the comparison casts the constant in the same
    // way; the log line shows the exact integer.
    EXPECT_FLOAT_EQ(big->getContentSize().width, (float)INT_MAX);
    EXPECT_FLOAT_EQ(big->getContentSize().height, 160);
    EXPECT_FLOAT_EQ(big->getPosition().x, (float)INT_MIN);
    EXPECT_FLOAT_EQ(big->getPosition().y, 80);

    CCLabelTTF* bad = dynamic_cast<CCLabelTTF*>(n->getChildByTag(2));
    ASSERT_NE(bad, (CCLabelTTF*)NULL);
    CCLabelTTF* plain = dynamic_cast<CCLabelTTF*>(n->getChildByTag(8));
    ASSERT_NE(plain, (CCLabelTTF*)NULL);
    EXPECT_EQ(bad->getHorizontalAlignment(), plain->getHorizontalAlignment());
    EXPECT_EQ(bad->getVerticalAlignment(), plain->getVerticalAlignment());
    CCLabelTTF* good = dynamic_cast<CCLabelTTF*>(n->getChildByTag(3));
    ASSERT_NE(good, (CCLabelTTF*)NULL);
    EXPECT_EQ(good->getHorizontalAlignment(), kCCTextAlignmentRight);
    EXPECT_EQ(good->getVerticalAlignment(), kCCVerticalTextAlignmentBottom);

    CCParticleSystemQuad* minusOne = dynamic_cast<CCParticleSystemQuad*>(n->getChildByTag(4));
    ASSERT_NE(minusOne, (CCParticleSystemQuad*)NULL);
    // A refused count leaves the value the node was created with. That default is not fixed by
    // this test, so only the upper limit is checked.
    EXPECT_LE(minusOne->getTotalParticles(), kCCParticleMaxCount);
    EXPECT_EQ(minusOne->getEmitterMode(), (int)kCCParticleModeGravity);
    CCParticleSystemQuad* over = dynamic_cast<CCParticleSystemQuad*>(n->getChildByTag(5));
    ASSERT_NE(over, (CCParticleSystemQuad*)NULL);
    EXPECT_LE(over->getTotalParticles(), kCCParticleMaxCount);
    CCParticleSystemQuad* atLimit = dynamic_cast<CCParticleSystemQuad*>(n->getChildByTag(6));
    ASSERT_NE(atLimit, (CCParticleSystemQuad*)NULL);
    EXPECT_EQ(atLimit->getTotalParticles(), kCCParticleMaxCount);
    EXPECT_NE(n->getChildByTag(7), (CCNode*)NULL);

    const char* expected[] = {
        "ccbfiles/hostile_values.ccbi: percentage 1e+30 of 'size' is out of range; clamped to 2147483647",
        "ccbfiles/hostile_values.ccbi: percentage -1e+30 of 'position' is out of range; clamped to -2147483648",
        "ccbfiles/hostile_values.ccbi: 'horizontalAlignment' is 7, outside 0..2; ignored",
        "ccbfiles/hostile_values.ccbi: 'verticalAlignment' is -1, outside 0..2; ignored",
        "ccbfiles/hostile_values.ccbi: 'totalParticles' is -1, outside 0..10000; ignored",
        "ccbfiles/hostile_values.ccbi: 'emitterMode' is 9, outside 0..1; ignored",
        "ccbfiles/hostile_values.ccbi: 'totalParticles' is 10001, outside 0..10000; ignored",
    };
    // Looks for each line anywhere in the output, so their order and other messages do not matter;
    // on a failure the whole log is shown.
    for (const char* line : expected)
        EXPECT_NE(err.find(line), std::string::npos) << line << "\nin:\n" << err;
    // The allowed maximum must leave no trace. The search text does not match the message for
    // 10001, which differs in its last digit.
    EXPECT_EQ(err.find("'totalParticles' is 10000"), std::string::npos) << err;
    drain();
}

}  // namespace test_ccb_props
