// Sprite-sheet property lists: the four frame formats, aliases, the texture name, removal.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cocoa/CCAutoreleasePool.h"
#include "platform/CCImage.h"
#include "support/CCPointExtension.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCAnimationCache.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"
#include "ServicesTempDir.h"
#include "zr_render_test_util.h"

namespace test_render_frames {

using namespace cocos2d;

namespace {

// Ends in a slash because the tests append bare file names to it.
const std::string kFixtures = std::string(ZR_SHARED_DIR) + "/fixtures/layout-editor-example/";

// Returns void because ASSERT_TRUE can only be used in a function that returns nothing. Binary
// mode writes the text byte for byte on every platform.
void writeText(const std::string& path, const std::string& text)
{
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_TRUE(f != NULL);
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

// Every byte is 255, so the image is opaque white at four bytes a pixel; the tests look at its
// size, not its colours. The false passed to saveToFile keeps the alpha channel.
void writePng(const std::string& path, int w, int h)
{
    std::vector<unsigned char> px((size_t)w * h * 4, 255);
    CCImage* img = new CCImage();
    img->initWithImageData(&px[0], (int)px.size(), CCImage::kFmtRawData, w, h, 8);
    img->saveToFile(path.c_str(), false);
    img->release();
}

// The body is a run of key and value pairs that becomes the root dictionary, so a caller supplies
// just its own keys.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
}

// One sheet stands for the whole fixture folder: a test that gets true here goes on to read its
// own fixture without another check.
bool haveFixtures()
{
    FILE* f = fopen((kFixtures + "grossini-generic.plist").c_str(), "rb");
    if (f) fclose(f);
    return f != NULL;
}

// Each test gets its own temporary directory, but the frame, animation and texture caches are
// shared by the whole process. TearDown has to empty them, or a name cached by one test could be
// found by the next.
class RenderFrames : public ::testing::Test
{
protected:
    // The tests build paths as dir + "name", so path() has to end in a separator for the files to
    // land inside the directory.
    void SetUp() { dir = temp.path(); }

    void TearDown()
    {
        CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        CCAnimationCache::purgeSharedAnimationCache();
        CCTextureCache::sharedTextureCache()->removeAllTextures();
        // Popping the pool releases what the test left autoreleased. It comes last, after the
        // caches have dropped their own references.
        CCPoolManager::sharedPoolManager()->pop();
    }
    zr_test::ServicesTempDir temp;  // removed with the fixture
    std::string dir;
};

// Frame 01 is rotated at full size, 03 is rotated and trimmed, and 02 lies upright, so the three
// together tell rotation and trimming apart.
TEST_F(RenderFrames, Format3SheetWithRotatedAndTrimmedFrames)
{
    // GTEST_SKIP returns from the test body, so without the fixtures the test counts as skipped,
    // not failed. TearDown still runs.
    if (!haveFixtures()) GTEST_SKIP() << "the shared fixtures are not beside the project";
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile((kFixtures + "grossini-generic.plist").c_str());
    CCSpriteFrame* f1 = cache->spriteFrameByName("grossini_dance_generic_01.png");
    // An ASSERT and not an EXPECT, since the following lines dereference the pointer.
    ASSERT_TRUE(f1 != NULL);
    EXPECT_TRUE(f1->isRotated());
    // the rect has the unrotated size; the texture holds it turned
    EXPECT_TRUE(f1->getRect().equals(CCRectMake(2, 125, 85, 121)));
    EXPECT_TRUE(f1->getOriginalSize().equals(CCSizeMake(85, 121)));
    ASSERT_TRUE(f1->getTexture() != NULL);
    EXPECT_EQ(512u, f1->getTexture()->getPixelsWide());

    CCSpriteFrame* f3 = cache->spriteFrameByName("grossini_dance_generic_03.png");
    ASSERT_TRUE(f3 != NULL);
    EXPECT_TRUE(f3->isRotated());
    EXPECT_TRUE(f3->getRect().equals(CCRectMake(2, 236, 63, 109)));
    // The offset runs from the centre of the untrimmed image to the centre of the trimmed one.
    // Trimming 85 columns to 63 removes 22, or 11 a side when centred; -6 moves that to 5 on the
    // left and 17 on the right.
    EXPECT_TRUE(f3->getOffset().equals(ccp(-6, -1)));
    EXPECT_TRUE(f3->getOriginalSize().equals(CCSizeMake(85, 121)));

    CCSpriteFrame* f2 = cache->spriteFrameByName("grossini_dance_generic_02.png");
    ASSERT_TRUE(f2 != NULL);
    EXPECT_FALSE(f2->isRotated());
    EXPECT_TRUE(f2->getRect().equals(CCRectMake(299, 2, 85, 121)));
    // the texture is the plist's name with .png
    EXPECT_EQ(f2->getTexture(), CCTextureCache::sharedTextureCache()->textureForKey((kFixtures + "grossini-generic.png").c_str()));

    // An unknown name gives NULL, not a substitute frame, so callers have to check the result.
    EXPECT_TRUE(cache->spriteFrameByName("no-such-frame.png") == NULL);
}

TEST_F(RenderFrames, Format2SheetWithOffsetsAndMetadataTexture)
{
    if (!haveFixtures()) GTEST_SKIP() << "the shared fixtures are not beside the project";
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile((kFixtures + "animated-grossini.plist").c_str());
    CCSpriteFrame* arm = cache->spriteFrameByName("grossini-arm-l.png");
    ASSERT_TRUE(arm != NULL);
    EXPECT_TRUE(arm->getRect().equals(CCRectMake(2, 64, 28, 26)));
    // Here 32 columns are trimmed to 28, which is 2 a side when centred. The offset of 2 moves the
    // picture right until it touches the edge: 4 empty columns on the left, none on the right.
    EXPECT_TRUE(arm->getOffset().equals(ccp(2, -2)));
    EXPECT_TRUE(arm->getOriginalSize().equals(CCSizeMake(32, 32)));
    EXPECT_FALSE(arm->isRotated());
    CCSpriteFrame* body = cache->spriteFrameByName("grossini-body.png");
    ASSERT_TRUE(body != NULL);
    EXPECT_TRUE(body->isRotated());
    ASSERT_TRUE(body->getTexture() != NULL);
    // The width shows that the sheet's image was really loaded and that the frame does not just
    // hold an empty texture.
    EXPECT_EQ(64u, body->getTexture()->getPixelsWide());
}

TEST_F(RenderFrames, Formats0And1AliasesAndRemoval)
{
    writePng(dir + "sheet.png", 64, 64);
    writePng(dir + "other.png", 8, 8);
    // Format 0 gives each number its own key. The original width is negative on purpose: the frame
    // is expected to report 14, the absolute value.
    writeText(dir + "f0.plist", plist(
        "<key>frames</key><dict><key>a.png</key><dict>"
        "<key>x</key><real>1</real><key>y</key><real>2</real><key>width</key><real>10</real><key>height</key><real>12</real>"
        "<key>offsetX</key><real>1.5</real><key>offsetY</key><real>-2</real>"
        "<key>originalWidth</key><integer>-14</integer><key>originalHeight</key><integer>16</integer></dict></dict>"
        "<key>metadata</key><dict><key>format</key><integer>0</integer><key>textureFileName</key><string>sheet.png</string></dict>"));
    // Format 1 packs its geometry into strings, {{x,y},{width,height}}. The rotated key is put in
    // to show that it has no effect.
    writeText(dir + "f1.plist", plist(
        "<key>frames</key><dict><key>b.png</key><dict><key>frame</key><string>{{3,4},{5,6}}</string>"
        "<key>offset</key><string>{1,1}</string><key>sourceSize</key><string>{7,8}</string>"
        "<key>rotated</key><true/></dict></dict>"
        "<key>metadata</key><dict><key>format</key><integer>1</integer><key>textureFileName</key><string>sheet.png</string></dict>"));
    writeText(dir + "f3.plist", plist(
        "<key>frames</key><dict><key>c.png</key><dict><key>aliases</key><array><string>c-alias</string></array>"
        "<key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>{4,4}</string>"
        "<key>spriteSourceSize</key><string>{4,4}</string><key>textureRect</key><string>{{0,0},{4,4}}</string>"
        "<key>textureRotated</key><false/></dict></dict>"
        "<key>metadata</key><dict><key>format</key><integer>3</integer><key>textureFileName</key><string>other.png</string></dict>"));
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    // The plists name their textures without a directory, so the images have to be found beside
    // the plist.
    cache->addSpriteFramesWithFile((dir + "f0.plist").c_str());
    cache->addSpriteFramesWithFile((dir + "f1.plist").c_str());
    cache->addSpriteFramesWithFile((dir + "f3.plist").c_str());

    CCSpriteFrame* a = cache->spriteFrameByName("a.png");
    ASSERT_TRUE(a != NULL);
    EXPECT_TRUE(a->getRect().equals(CCRectMake(1, 2, 10, 12)));
    EXPECT_TRUE(a->getOffset().equals(ccp(1.5f, -2)));
    EXPECT_TRUE(a->getOriginalSize().equals(CCSizeMake(14, 16)));

    CCSpriteFrame* b = cache->spriteFrameByName("b.png");
    ASSERT_TRUE(b != NULL);
    EXPECT_FALSE(b->isRotated()); // format 1 has no rotation
    EXPECT_TRUE(b->getRect().equals(CCRectMake(3, 4, 5, 6)));

    CCSpriteFrame* c = cache->spriteFrameByName("c-alias");
    ASSERT_TRUE(c != NULL);
    // The alias leads to the very same frame object, not to a copy.
    EXPECT_EQ(c, cache->spriteFrameByName("c.png"));
    CCTexture2D* other = c->getTexture();
    ASSERT_TRUE(other != NULL);
    EXPECT_EQ(8u, other->getPixelsWide());

    // This drops the frames by their texture, so c.png goes while the frames on sheet.png stay.
    // The pointer c is not used after this point.
    cache->removeSpriteFramesFromTexture(other);
    EXPECT_TRUE(cache->spriteFrameByName("c.png") == NULL);
    // Here the choice goes by the plist's frames, not by texture: a.png goes, but b.png stays
    // although both use sheet.png.
    cache->removeSpriteFramesFromFile((dir + "f0.plist").c_str());
    EXPECT_TRUE(cache->spriteFrameByName("a.png") == NULL);
    EXPECT_TRUE(cache->spriteFrameByName("b.png") != NULL);

    // a frame held elsewhere survives removeUnusedSpriteFrames
    CCSpriteFrame* held = cache->spriteFrameByName("b.png");
    // The lookup returns a borrowed pointer. This extra reference is what marks the frame as in
    // use; once it is released, only the cache holds the frame and the next sweep drops it.
    held->retain();
    cache->removeUnusedSpriteFrames();
    EXPECT_EQ(held, cache->spriteFrameByName("b.png"));
    held->release();
    cache->removeUnusedSpriteFrames();
    EXPECT_TRUE(cache->spriteFrameByName("b.png") == NULL);

    // This frame is made from an image path instead of a texture, so getTexture() has to come up
    // with the texture for that path.
    cache->addSpriteFrame(CCSpriteFrame::create((dir + "sheet.png").c_str(), CCRectMake(0, 0, 2, 2)), "manual");
    ASSERT_TRUE(cache->spriteFrameByName("manual") != NULL);
    EXPECT_TRUE(cache->spriteFrameByName("manual")->getTexture() != NULL);
    cache->removeSpriteFrameByName("manual");
    EXPECT_TRUE(cache->spriteFrameByName("manual") == NULL);
}

TEST_F(RenderFrames, SheetWithMissingTextureAddsNothing)
{
    // With no textureFileName the texture name falls back to the plist's own, lost.png, which was
    // never written. The frame must then be left out, not added without a texture.
    writeText(dir + "lost.plist", plist(
        "<key>frames</key><dict><key>z.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string>"
        "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{1,1}</string></dict></dict>"
        "<key>metadata</key><dict><key>format</key><integer>2</integer></dict>"));
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile((dir + "lost.plist").c_str());
    EXPECT_TRUE(cache->spriteFrameByName("z.png") == NULL);
    // There is nothing to compare here: the call just has to return when the plist does not exist.
    cache->addSpriteFramesWithFile((dir + "not-there.plist").c_str());
}

TEST_F(RenderFrames, AnimationCacheReadsBothFormats)
{
    if (!haveFixtures()) GTEST_SKIP() << "the shared fixtures are not beside the project";
    // The frames have to be loaded first, because an animation file refers to them by name.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile((kFixtures + "grossini-generic.plist").c_str());
    // The third entry names a frame that is not in any sheet, to show that it is skipped while the
    // rest of the animation is kept.
    writeText(dir + "anims.plist", plist(
        "<key>animations</key><dict>"
        "<key>dance</key><dict><key>delayPerUnit</key><real>0.1</real><key>loops</key><integer>2</integer>"
        "<key>restoreOriginalFrame</key><false/><key>frames</key><array>"
        "<dict><key>spriteframe</key><string>grossini_dance_generic_01.png</string><key>delayUnits</key><real>1</real></dict>"
        "<dict><key>spriteframe</key><string>grossini_dance_generic_02.png</string><key>delayUnits</key><real>3</real></dict>"
        "<dict><key>spriteframe</key><string>missing.png</string><key>delayUnits</key><real>1</real></dict>"
        "</array></dict></dict>"
        "<key>properties</key><dict><key>format</key><integer>2</integer></dict>"));
    // There is no properties dictionary, which makes this the older format: one delay for the
    // whole animation and a plain list of frame names.
    writeText(dir + "anims1.plist", plist(
        "<key>animations</key><dict><key>old</key><dict><key>delay</key><real>0.25</real><key>frames</key>"
        "<array><string>grossini_dance_generic_01.png</string><string>grossini_dance_generic_02.png</string></array>"
        "</dict></dict>"));
    CCAnimationCache* cache = CCAnimationCache::sharedAnimationCache();
    cache->addAnimationsWithFile((dir + "anims.plist").c_str());
    cache->addAnimationsWithFile((dir + "anims1.plist").c_str());
    CCAnimation* dance = cache->animationByName("dance");
    ASSERT_TRUE(dance != NULL);
    EXPECT_EQ(2u, dance->getFrames()->count());
    // The units are 1 + 3 = 4; the skipped entry's unit is not counted. At 0.1 seconds a unit that
    // gives the 0.4 seconds checked next.
    EXPECT_FLOAT_EQ(4.0f, dance->getTotalDelayUnits());
    EXPECT_NEAR(0.4f, dance->getDuration(), 1e-5);
    EXPECT_EQ(2u, dance->getLoops());
    EXPECT_FALSE(dance->getRestoreOriginalFrame());
    CCAnimation* old = cache->animationByName("old");
    ASSERT_TRUE(old != NULL);
    // Each frame counts as one unit here, so two frames at 0.25 seconds last 0.5.
    EXPECT_NEAR(0.5f, old->getDuration(), 1e-5);
    EXPECT_TRUE(cache->animationByName("nope") == NULL);
}

} // namespace

}  // namespace test_render_frames
