// Layout reader: the stock node loaders apply their properties to the nodes they create.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "ShippedResources.h"
#include "ccb_test_util.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "cocoa/CCString.h"
#include "label_nodes/CCLabelBMFont.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "platform/CCFileUtils.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"

namespace test_ccb_loaders {

using namespace ccbtest;

namespace {

// An owner that resolves one control selector and records the calls it gets, so a test can compare
// exactly which events arrived and from whom.
class Handler : public CCObject, public CCBSelectorResolver
{
public:
    std::vector<unsigned int> events;
    CCObject* sender = nullptr;
    // Menu selectors are left unresolved; the tests here bind control events alone.
    virtual SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) { return NULL; }
    virtual SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
    {
        // Returns the handler from this function when both the target and the name match, colon
        // included; otherwise control falls through to the NULL below.
        CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onPress:", Handler::onPress);
        return NULL;
    }
    // Events pile up in order, while the sender is overwritten by each call.
    void onPress(CCObject* s, CCControlEvent e) { sender = s; events.push_back(e); }
};

std::string exampleDir()
{
    return std::string(ZR_SHARED_DIR) + "/fixtures/layout-editor-example/";
}

// One image stands for the whole example folder; tests that need the folder return early without
// it.
bool haveExample()
{
    struct stat st;
    return stat((exampleDir() + "logo-icon.png").c_str(), &st) == 0;
}

// Reads with the example folder as the root path (images and sheets come from there).
CCNode* readWithRoot(const ccbi::Document& doc, CCObject* owner = NULL)
{
    CCBReader* reader = new CCBReader(CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary());
    reader->setCCBRootPath(exampleDir().c_str());
    std::vector<unsigned char> bytes = doc.bytes();
    // The byte vector lives to the end of the function, so the data stays valid throughout the
    // read.
    CCData* data = new CCData(bytes.data(), bytes.size());
    CCNode* n = reader->readNodeGraphFromData(data, owner, CCSizeMake(480, 320));
    data->release();
    // The graph has to outlive its reader, as the callers go on using it after this release. The
    // fixture drains at teardown, so a test need not release the nodes.
    reader->release();
    return n;
}

// Children sit in the order of the child() calls in the document, so the index follows from the
// code that built it. A child of another class gives null, which the tests check before use. There
// is no range check, so the index must be below the number of children.
template <class T>
T* childAt(CCNode* n, unsigned int i)
{
    return dynamic_cast<T*>(static_cast<CCNode*>(n->getChildren()->objectAtIndex(i)));
}

class CcbLoadersTest : public ::testing::Test
{
protected:
    void SetUp() override { CCDirector::sharedDirector(); }
    void TearDown() override { drain(); }
};

} // namespace

// Builds one document with six children, reads it, and checks them at indexes 0 to 5 in the order
// they were added. Adding a child in the middle shifts every index after it.
TEST_F(CcbLoadersTest, LayersSpritesAndLabels)
{
    if (!haveExample())
    {
        printf("[ skip ] the example project is absent\n");
        return;
    }
    ccbi::Document doc("CCLayer");
    doc.root().check("isTouchEnabled", true).check("isMouseEnabled", true);
    // The channels differ from one another, so a swapped order would show: green must come back as
    // 20, not 10 or 30.
    doc.root().child("CCLayerColor").color3("color", 10, 20, 30).byteValue("opacity", 40).contentSize(50, 60);
    doc.root().child("CCLayerGradient").color3("startColor", 255, 0, 0).color3("endColor", 0, 0, 255)
        .byteValue("startOpacity", 100).byteValue("endOpacity", 200).point("vector", 0, 1);
    doc.root().child("CCSprite").spriteFrame("displayFrame", "", "logo-icon.png")
        .flip("flip", true, false).color3("color", 1, 2, 3).byteValue("opacity", 128);
    // This frame comes from a sheet, so it must also be in the shared frame cache under its own
    // name, where the check below fetches it for comparison. The sprite before it uses an image of
    // its own.
    doc.root().child("CCSprite").spriteFrame("displayFrame", "animated-grossini.plist", "grossini-body.png");
    doc.root().child("CCLabelTTF").text("string", "Hello").fontTTF("fontName", "Helvetica")
        .floatScale("fontSize", 24).size("dimensions", 200, 0).integerLabeled("horizontalAlignment", 1);
    doc.root().child("CCLabelBMFont").fntFile("fntFile", "markerfelt24shadow.fnt").text("string", "Bitmap");
    CCNode* n = readWithRoot(doc);
    ASSERT_NE(n, (CCNode*)NULL);

    CCLayer* layer = dynamic_cast<CCLayer*>(n);
    ASSERT_NE(layer, (CCLayer*)NULL);
    EXPECT_TRUE(layer->isTouchEnabled());

    CCLayerColor* lc = childAt<CCLayerColor>(n, 0);
    ASSERT_NE(lc, (CCLayerColor*)NULL);
    EXPECT_EQ(lc->getColor().g, 20);
    EXPECT_EQ(lc->getOpacity(), 40);
    EXPECT_FLOAT_EQ(lc->getContentSize().height, 60);

    CCLayerGradient* lg = childAt<CCLayerGradient>(n, 1);
    ASSERT_NE(lg, (CCLayerGradient*)NULL);
    EXPECT_EQ(lg->getStartColor().r, 255);
    EXPECT_EQ(lg->getEndColor().b, 255);
    EXPECT_EQ(lg->getStartOpacity(), 100);
    EXPECT_EQ(lg->getEndOpacity(), 200);
    EXPECT_FLOAT_EQ(lg->getVector().y, 1);

    CCSprite* s1 = childAt<CCSprite>(n, 2);
    ASSERT_NE(s1, (CCSprite*)NULL);
    ASSERT_NE(s1->getTexture(), (CCTexture2D*)NULL);
    // A width above 0 shows that the image itself was loaded and sized the sprite.
    EXPECT_GT(s1->getContentSize().width, 0);
    // One axis is flipped and the other is not, so mixing them up would fail.
    EXPECT_TRUE(s1->isFlipX());
    EXPECT_FALSE(s1->isFlipY());
    EXPECT_EQ(s1->getColor().b, 3);
    EXPECT_EQ(s1->getOpacity(), 128);

    CCSprite* s2 = childAt<CCSprite>(n, 3);
    ASSERT_NE(s2, (CCSprite*)NULL);
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("grossini-body.png");
    ASSERT_NE(frame, (CCSpriteFrame*)NULL);
    EXPECT_TRUE(s2->isFrameDisplayed(frame));

    CCLabelTTF* ttf = childAt<CCLabelTTF>(n, 4);
    ASSERT_NE(ttf, (CCLabelTTF*)NULL);
    EXPECT_STREQ(ttf->getString(), "Hello");
    EXPECT_STREQ(ttf->getFontName(), "Helvetica");
    EXPECT_FLOAT_EQ(ttf->getFontSize(), 24);
    EXPECT_FLOAT_EQ(ttf->getDimensions().width, 200);
    // The 1 written to the file must arrive as centre alignment.
    EXPECT_EQ(ttf->getHorizontalAlignment(), kCCTextAlignmentCenter);

    CCLabelBMFont* bm = childAt<CCLabelBMFont>(n, 5);
    ASSERT_NE(bm, (CCLabelBMFont*)NULL);
    EXPECT_STREQ(bm->getString(), "Bitmap");
    // The file holds the bare name; the reader's root path is put in front of it.
    EXPECT_EQ(std::string(bm->getFntFile()), exampleDir() + "markerfelt24shadow.fnt");
}

TEST_F(CcbLoadersTest, MenusAndParticles)
{
    if (!haveExample())
    {
        printf("[ skip ] the example project is absent\n");
        return;
    }
    // The first array is the colour and the second its variance. The start colour's alpha of 1
    // below comes from the first, so exchanged arguments would read 0.
    const float white[4] = { 1, 1, 1, 1 };
    const float none[4] = { 0, 0, 0, 0 };
    ccbi::Document doc("CCNode");
    // child() returns the new node, so the calls can be chained to put the item inside the menu.
    // The reference is kept to set the item's properties afterwards.
    ccbi::Node& item = doc.root().child("CCMenu").child("CCMenuItemImage");
    item.spriteFrame("normalSpriteFrame", "", "btn-a-0.png").spriteFrame("selectedSpriteFrame", "", "btn-a-1.png")
        .check("isEnabled", false);
    doc.root().child("CCParticleSystemQuad").integerLabeled("emitterMode", 0).integer("totalParticles", 50)
        .floatVar("life", 2, 0.5f).floatValue("emissionRate", 25).point("gravity", 0, -10)
        .color4FVar("startColor", white, none).texture("texture", "particle-fire.png")
        .blendFunc("blendFunc", 770, 1);
    CCNode* n = readWithRoot(doc);
    ASSERT_NE(n, (CCNode*)NULL);

    CCMenu* menu = childAt<CCMenu>(n, 0);
    ASSERT_NE(menu, (CCMenu*)NULL);
    // The document gives the menu no size, and it must come out with none instead of one taken
    // from elsewhere.
    EXPECT_FLOAT_EQ(menu->getContentSize().width, 0);
    // Looked up by the base class, which an image item also is.
    CCMenuItemSprite* mi = childAt<CCMenuItemSprite>(menu, 0);
    ASSERT_NE(mi, (CCMenuItemSprite*)NULL);
    EXPECT_NE(mi->getNormalImage(), (CCNode*)NULL);
    EXPECT_NE(mi->getSelectedImage(), (CCNode*)NULL);
    // No disabled frame was written, so none may be made up, even though the item is disabled.
    EXPECT_EQ(mi->getDisabledImage(), (CCNode*)NULL);
    EXPECT_FALSE(mi->isEnabled());

    CCParticleSystemQuad* ps = childAt<CCParticleSystemQuad>(n, 1);
    ASSERT_NE(ps, (CCParticleSystemQuad*)NULL);
    EXPECT_EQ(ps->getTotalParticles(), 50u);
    // The value and its variance are stored together as 2 and 0.5 and must land in separate
    // fields.
    EXPECT_FLOAT_EQ(ps->getLife(), 2);
    EXPECT_FLOAT_EQ(ps->getLifeVar(), 0.5f);
    EXPECT_FLOAT_EQ(ps->getEmissionRate(), 25);
    EXPECT_FLOAT_EQ(ps->getGravity().y, -10);
    EXPECT_FLOAT_EQ(ps->getStartColor().a, 1);
    EXPECT_NE(ps->getTexture(), (CCTexture2D*)NULL);
    // The second of the two numbers written is the destination factor.
    EXPECT_EQ(ps->getBlendFunc().dst, 1u);
}

// Covers the nodes that need more than plain properties: a button bound to a selector, a scroll
// view whose content is a second file, and sizes that the nodes treat in their own way.
TEST_F(CcbLoadersTest, ControlsScrollViewsAndEditBoxes)
{
    if (!haveExample())
    {
        printf("[ skip ] the example project is absent\n");
        return;
    }
    // Images from the example folder and the container file from a temporary one, both found
    // through the search paths.
    char tmpl[] = "/tmp/ccbloadersXXXXXX";
    // The X characters are replaced in place with the name of a new folder.
    ASSERT_NE(mkdtemp(tmpl), (char*)NULL);
    std::string tmp = tmpl;
    ccbi::Document sub("CCLayer");
    // The tag marks this root, so the test can recognise it later as the scroll view's container.
    sub.root().contentSize(300, 600).tag(77);
    ASSERT_TRUE(sub.writeTo(tmp + "/Container.ccbi"));
    // Put back right after the read and before the first assertion on its result, together with
    // removing the temporary file, so a failed check leaves neither behind.
    std::vector<std::string> saved = CCFileUtils::sharedFileUtils()->getSearchPaths();
    CCFileUtils::sharedFileUtils()->addSearchPath(exampleDir().c_str());
    CCFileUtils::sharedFileUtils()->addSearchPath(tmp.c_str());

    ccbi::Document doc("CCNode");
    doc.root().contentSize(480, 320);
    doc.root().child("CCControlButton")
        .string("title|1", "Normal").string("title|2", "Down")
        .color3("titleColor|1", 255, 0, 0)
        .fontTTF("titleTTF|1", "Helvetica").floatScale("titleTTFSize|1", 20)
        .spriteFrame("backgroundSpriteFrame|1", "", "btn-a-0.png")
        .size("preferedSize", 120, 40).point("labelAnchorPoint", 0.5f, 0.5f)
        .check("zoomOnTouchDown", false).check("enabled", true)
        .blockControl("ccControl", "onPress:", ccbi::kOwner, 1 << 5);
    // Two sizes are given on purpose: 150 by 90 must win over 1 by 1. The four insets differ, so
    // exchanged sides would show.
    doc.root().child("CCScale9Sprite").spriteFrame("spriteFrame", "", "scale-9-demo.png")
        .size("preferedSize", 150, 90).size("contentSize", 1, 1)
        .floatValue("insetLeft", 10).floatValue("insetTop", 11).floatValue("insetRight", 12).floatValue("insetBottom", 13);
    // The container is named with the .ccb ending, while the file on disk ends in .ccbi; the
    // reader must make that step itself.
    doc.root().child("CCScrollView").size("contentSize", 200, 100).integerLabeled("direction", 1)
        .check("clipsToBounds", true).check("bounces", false)
        .ccbFile("container", "Container.ccb");
    doc.root().child("CCEditBox").size("preferedSize", 160, 30).string("placeHolder", "name")
        .string("text", "abc").integer("maxLength", 8).integerLabeled("inputMode", 6);

    // new gives the test a reference of its own, which it keeps until the end because the button
    // calls this object.
    Handler* handler = new Handler();
    // Uses the plain read and no root path, so the images and the container are found through the
    // search paths.
    CCNode* n = read(doc.bytes(), handler);
    CCFileUtils::sharedFileUtils()->setSearchPaths(saved);
    std::remove((tmp + "/Container.ccbi").c_str());
    rmdir(tmp.c_str());
    ASSERT_NE(n, (CCNode*)NULL);
    // Fatal, since childAt() does not check its index.
    ASSERT_EQ(n->getChildrenCount(), 4u);

    CCControlButton* button = childAt<CCControlButton>(n, 0);
    ASSERT_NE(button, (CCControlButton*)NULL);
    ASSERT_NE(button->getTitleForState(CCControlStateNormal), (CCString*)NULL);
    EXPECT_STREQ(button->getTitleForState(CCControlStateNormal)->getCString(), "Normal");
    EXPECT_STREQ(button->getTitleForState(CCControlStateHighlighted)->getCString(), "Down");
    EXPECT_EQ(button->getTitleColorForState(CCControlStateNormal).r, 255);
    EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(CCControlStateNormal), 20);
    EXPECT_FALSE(button->getZoomOnTouchDown());
    EXPECT_FLOAT_EQ(button->getPreferredSize().width, 120);
    // The button is bound to the event with value 32. Sending 32 and then 1 must leave a single 32
    // in the list, which shows that the mask from the file is respected.
    button->sendActionsForControlEvents(1 << 5);
    button->sendActionsForControlEvents(1 << 0);
    EXPECT_EQ(handler->events, (std::vector<unsigned int>{ 1u << 5 }));
    EXPECT_EQ(handler->sender, button);

    CCScale9Sprite* s9 = childAt<CCScale9Sprite>(n, 1);
    ASSERT_NE(s9, (CCScale9Sprite*)NULL);
    EXPECT_FLOAT_EQ(s9->getPreferredSize().width, 150);
    EXPECT_FLOAT_EQ(s9->getContentSize().width, 150); // contentSize is ignored
    EXPECT_FLOAT_EQ(s9->getInsetLeft(), 10);
    EXPECT_FLOAT_EQ(s9->getInsetBottom(), 13);

    CCScrollView* sv = childAt<CCScrollView>(n, 2);
    ASSERT_NE(sv, (CCScrollView*)NULL);
    // For a scroll view the size in the file is that of the visible window; the container is 300
    // by 600 in its own file.
    EXPECT_FLOAT_EQ(sv->getViewSize().width, 200);
    EXPECT_FLOAT_EQ(sv->getViewSize().height, 100);
    // Direction 1 in the file stands for vertical.
    EXPECT_EQ(sv->getDirection(), kCCScrollViewDirectionVertical);
    EXPECT_TRUE(sv->isClippingToBounds());
    EXPECT_FALSE(sv->isBounceable());
    ASSERT_NE(sv->getContainer(), (CCNode*)NULL);
    EXPECT_EQ(sv->getContainer()->getTag(), 77);

    CCEditBox* box = childAt<CCEditBox>(n, 3);
    ASSERT_NE(box, (CCEditBox*)NULL);
    EXPECT_STREQ(box->getText(), "abc");
    EXPECT_STREQ(box->getPlaceHolder(), "name");
    EXPECT_EQ(box->getMaxLength(), 8);
    EXPECT_EQ((int)box->getInputMode(), 6);
    // The preferred size from the file becomes the edit box's content size.
    EXPECT_FLOAT_EQ(box->getContentSize().width, 160);

    EXPECT_NE(button->getBackgroundSpriteForState(CCControlStateNormal), (CCScale9Sprite*)NULL);
    handler->release();
}

namespace {

// Keeps the nodes bound to "m_*" members (retained) to count their references after the read.
class Keeper : public CCObject, public CCBMemberVariableAssigner
{
public:
    std::vector<CCNode*> nodes;
    // Gives back the one reference taken for each node when it was bound.
    ~Keeper()
    {
        for (size_t i = 0; i < nodes.size(); ++i)
            nodes[i]->release();
    }
    // Nodes are stored in the order the reader binds them. The reference taken here is what lets
    // the test look at them after the layout is gone.
    virtual bool onAssignCCBMemberVariable(CCObject*, const char*, CCNode* pNode)
    {
        pNode->retain();
        nodes.push_back(pNode);
        return true;
    }
};

} // namespace

// Builds a label with a plain node and a layer as children, the layer with a child of its own, and
// counts references once the layout is released. A count above the expected one means that
// something still holds the node and it would leak.
TEST_F(CcbLoadersTest, ABitmapFontLabelsChildThatIsNotASpriteIsFreedWithTheLayout)
{
    const std::string fonts = zrtest::FixtureResourcesDir() + "fonts/";
    CCFileUtils::sharedFileUtils()->addSearchPath(fonts.c_str());
    ccbi::Document doc("CCNode");
    // The text has two characters, an exclamation mark and a quote, so the label also has glyphs
    // of its own beside the children added here.
    ccbi::Node& label = doc.root().child("CCLabelBMFont").fntFile("fntFile", "zr_test_font.fnt").text("string", "!\"");
    label.member("m_label");
    label.child("CCNode").member("m_node");
    ccbi::Node& layer = label.child("CCLayer");
    layer.member("m_layer");
    layer.child("CCNode").member("m_grandchild");
    // An animated node is held by the layout's animation manager.
    const int seq = doc.sequence("Default Timeline", 1.0f).id();
    // Two keys, (0, 0) at the start and (10, 10) after one second, the full length of the
    // sequence.
    layer.animate(seq, "position", ccbi::kPosition).key(0, 0, 0).key(1, 10, 10);

    Keeper* keeper = new Keeper();
    CCNode* root = read(doc.bytes(), keeper);
    ASSERT_NE(root, (CCNode*)NULL);
    // The four members are the label, its plain child, the layer and the layer's child; the loop
    // below depends on having them all. The label is expected first.
    ASSERT_EQ(keeper->nodes.size(), 4u);
    ASSERT_NE(dynamic_cast<CCLabelBMFont*>(keeper->nodes[0]), (CCLabelBMFont*)NULL);
    // Lets go of the root and of what the read left for later release. From here on the nodes live
    // through the references in the keeper.
    drain();

    // With the layout gone, each node is held by the test and by its parent, if it has one.
    for (size_t i = 0; i < keeper->nodes.size(); ++i)
    {
        CCNode* n = keeper->nodes[i];
        // The label has lost its parent with the root, so it must stand at 1. The layer is still a
        // child of the kept label and must stand at 2; 3 would mean that the animation manager was
        // still holding it.
        EXPECT_EQ(n->retainCount(), 1u + (n->getParent() ? 1u : 0u)) << "node " << i;
    }
    // Runs the destructor, which frees the nodes.
    keeper->release();
}

}  // namespace test_ccb_loaders
