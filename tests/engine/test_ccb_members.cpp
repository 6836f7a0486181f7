// Layout reader: member variables, selectors, custom properties, onNodeLoaded, sub-files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include "ccb_test_util.h"

#include "CCBReader/CCBAnimationManager.h"
#include "CCBReader/CCLayerLoader.h"
#include "CCBReader/CCNodeLoader.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"

namespace test_ccb_members {

using namespace ccbtest;

namespace {

// Stands in for the owner passed to the reader: it takes the kOwner members and selectors, and
// records names, calls and senders for the tests to compare. The members bound through the plain
// glue hold a reference of their own.
class Owner : public CCObject, public CCBMemberVariableAssigner, public CCBSelectorResolver
{
public:
    CCSprite* m_sprite = nullptr;
    CCLabelTTF* m_wrong = nullptr;
    // Not retained, so it is valid only while the node tree lives, and the destructor leaves it
    // out.
    CCNode* m_weak = nullptr;
    CCNode* m_sub = nullptr;
    std::vector<std::string> members;
    std::vector<std::string> customs;
    int menuCalls = 0;
    int controlCalls = 0;
    unsigned int lastEvent = 0;
    CCObject* lastSender = nullptr;

    // Gives back the references taken by the retaining glue. CC_SAFE_RELEASE skips null, so a
    // member left unbound, or bound to null like m_wrong, needs no special case.
    ~Owner()
    {
        CC_SAFE_RELEASE(m_sprite);
        CC_SAFE_RELEASE(m_wrong);
        CC_SAFE_RELEASE(m_sub);
    }

    // The name is logged before matching, so a request shows up in members even when nothing is
    // bound. Each glue macro returns true from this method on a match; reaching the final false
    // makes the reader turn to its own assigner.
    virtual bool onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
    {
        members.push_back(pMemberVariableName);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_sprite", CCSprite*, m_sprite);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_wrong", CCLabelTTF*, m_wrong);
        CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "m_weak", CCNode*, m_weak);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_sub", CCNode*, m_sub);
        return false;
    }

    // The glue returns the handler when the target is this object and the whole name matches,
    // colon included. NULL sends the reader on to its own resolver, if it has one.
    virtual SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
    {
        CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMenu:", Owner::onMenu);
        return NULL;
    }

    virtual SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
    {
        CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onControl:event:", Owner::onControl);
        return NULL;
    }

    void onMenu(CCObject* sender) { ++menuCalls; lastSender = sender; }
    void onControl(CCObject* sender, CCControlEvent e) { ++controlCalls; lastSender = sender; lastEvent = e; }
};

// The document root class of the layouts: takes "doc"-targeted members and its custom properties.
class RootLayer : public CCLayer, public CCBMemberVariableAssigner, public CCNodeLoaderListener
{
public:
    // Supplies the static create() that RootLayerLoader calls to build the node.
    CREATE_FUNC(RootLayer);
    CCNode* m_label = nullptr;
    std::vector<std::string> customs;
    std::vector<std::string> loadedLog; // set by onNodeLoaded: the state when it ran
    std::vector<std::string>* order = nullptr;

    ~RootLayer() { CC_SAFE_RELEASE(m_label); }

    virtual bool onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
    {
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_label", CCNode*, m_label);
        return false;
    }
    // Turns a property into "name=", a type letter and the value. std::to_string prints floats
    // with six decimals, so speed 2.5 becomes "speed=f2.500000", while integer 3 becomes
    // "count=i3".
    virtual bool onAssignCCBCustomProperty(CCObject* pTarget, const char* pName, CCBValue* v)
    {
        std::string s = pName;
        switch (v->getType())
        {
        case kFloatValue: s += "=f" + std::to_string(v->getFloatValue()); break;
        case kIntValue: s += "=i" + std::to_string(v->getIntValue()); break;
        case kBoolValue: s += v->getBoolValue() ? "=true" : "=false"; break;
        case kStringValue: s += std::string("=s") + v->getStringValue(); break;
        default: s += "=?"; break;
        }
        customs.push_back(s);
        return true;
    }
    // Takes a snapshot at the moment of the call, because the finished tree could not show whether
    // the label and the children were already there when the reader called.
    virtual void onNodeLoaded(CCNode* pNode, CCNodeLoader*)
    {
        loadedLog.push_back(std::string("label:") + (m_label ? "set" : "unset") + " children:" + std::to_string(getChildrenCount()));
        if (order)
            order->push_back("root");
    }
};

// Lets the class name "RootLayer" in a layout produce a RootLayer node, with the stock property
// handling inherited from CCLayerLoader.
class RootLayerLoader : public CCLayerLoader
{
public:
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(RootLayerLoader, loader);
protected:
    CCB_VIRTUAL_NEW_AUTORELEASE_CREATECCNODE_METHOD(RootLayer);
};

// A node class whose loader records the control blocks it gets.
class ControlProbeLoader : public CCNodeLoader
{
public:
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(ControlProbeLoader, loader);
    // Copies, not pointers, so that a test can look at them after the read whatever the reader
    // does with its own data.
    std::vector<BlockCCControlData> blocks;
protected:
    virtual void onHandlePropTypeBlockCCControl(CCNode*, CCNode*, const char*, BlockCCControlData* b, CCBReader*)
    {
        blocks.push_back(*b);
    }
};

// A listener/assigner/resolver of the reader itself (the fallbacks).
class ReaderHelpers : public CCBMemberVariableAssigner, public CCBSelectorResolver, public CCNodeLoaderListener
{
public:
    std::vector<std::string> members;
    std::vector<std::string> selectors;
    std::vector<std::string>* order = nullptr;
    // Accepts each name without storing the node, so a logged name proves that the request got
    // past the owner.
    virtual bool onAssignCCBMemberVariable(CCObject* pTarget, const char* pName, CCNode* pNode)
    {
        members.push_back(pName);
        return true;
    }
    // Picks onMenu for an Owner target whatever the name is. The handler therefore works for
    // "notKnown:", which Owner itself turns down.
    virtual SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pName)
    {
        selectors.push_back(pName);
        Owner* owner = dynamic_cast<Owner*>(pTarget);
        return owner ? menu_selector(Owner::onMenu) : NULL;
    }
    virtual SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* pTarget, const char* pName)
    {
        selectors.push_back(pName);
        return NULL;
    }
    // Logs the tag, so the order of calls can be read as a list of node numbers. Without an order
    // vector the call is ignored.
    virtual void onNodeLoaded(CCNode* pNode, CCNodeLoader*)
    {
        if (order)
            order->push_back(std::to_string(pNode->getTag()));
    }
};

class CcbMembersTest : public ::testing::Test
{
protected:
    CCNodeLoaderLibrary* lib = nullptr;
    // Borrowed from the library it is registered in, so it must not be used once lib has been
    // released.
    ControlProbeLoader* controlProbe = nullptr;
    Owner* owner = nullptr;
    std::string tmp;

    // The library is retained because it has to outlast the drain() calls made inside tests;
    // TearDown releases it. The owner comes from new, so its first reference belongs to the
    // fixture.
    void SetUp() override
    {
        CCDirector::sharedDirector();
        lib = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
        lib->retain();
        lib->registerCCNodeLoader("RootLayer", RootLayerLoader::loader());
        controlProbe = ControlProbeLoader::loader();
        lib->registerCCNodeLoader("ControlProbe", controlProbe);
        owner = new Owner();
    }

    // The pool is drained first, so autoreleased nodes go while the owner and the loaders still
    // exist. The owner then drops the nodes it retained.
    void TearDown() override
    {
        drain();
        owner->release();
        lib->release();
        // tmp is filled in only by a successful tempDir(), so tests that use no directory run no
        // command.
        if (!tmp.empty())
        {
            std::string cmd = "rm -rf '" + tmp + "'";
            (void)system(cmd.c_str());
        }
    }

    // mkdtemp rewrites the X characters in place, which is why the template is a local array and
    // not a pointer to a literal. On failure tmp keeps its old value, normally empty, and the
    // caller has to check for that.
    std::string tempDir()
    {
        char t[] = "/tmp/ccbmembersXXXXXX";
        if (mkdtemp(t))
            tmp = t;
        return tmp;
    }
};

} // namespace

TEST_F(CcbMembersTest, MembersReachTheirTargetAndAWrongTypeBindsNull)
{
    ccbi::Document doc("RootLayer");
    ccbi::Node& root = doc.root();
    root.child("CCSprite").member("m_sprite", ccbi::kOwner).tag(1);
    root.child("CCSprite").member("m_wrong", ccbi::kOwner).tag(2);   // declared as a CCLabelTTF*
    root.child("CCNode").member("m_weak", ccbi::kOwner).tag(3);
    // Aimed at the document root, so the request goes to RootLayer and must be missing from
    // owner->members.
    root.child("CCLabelTTF").member("m_label", ccbi::kDocRoot).tag(4);

    CCNode* n = read(doc.bytes(), owner, lib);
    ASSERT_NE(n, (CCNode*)NULL);
    // Keeps the tree alive through drain(). Once the pool's references are gone, the retain counts
    // below show just the lasting holders.
    n->retain();
    drain();

    RootLayer* rootLayer = dynamic_cast<RootLayer*>(n);
    ASSERT_NE(rootLayer, (RootLayer*)NULL);
    EXPECT_EQ(owner->members, (std::vector<std::string>{ "m_sprite", "m_wrong", "m_weak" }));
    ASSERT_NE(owner->m_sprite, (CCSprite*)NULL);
    EXPECT_EQ(owner->m_sprite->getTag(), 1);
    EXPECT_EQ(owner->m_sprite->retainCount(), 2u);  // parent + owner
    // A CCSprite is not a CCLabelTTF, so the cast in the glue yields null; the name was still
    // logged above.
    EXPECT_EQ(owner->m_wrong, (CCLabelTTF*)NULL);
    ASSERT_NE(owner->m_weak, (CCNode*)NULL);
    EXPECT_EQ(owner->m_weak->retainCount(), 1u);   // the weak glue does not retain
    ASSERT_NE(rootLayer->m_label, (CCNode*)NULL);
    EXPECT_EQ(rootLayer->m_label->getTag(), 4);
    n->release();
}

// A member and a selector both name an owner that is NULL. Neither may stop the read, so both
// children of the root must still be there.
TEST_F(CcbMembersTest, WithoutAnOwnerOwnerTargetsAreSkipped)
{
    ccbi::Document doc("RootLayer");
    doc.root().child("CCSprite").member("m_sprite", ccbi::kOwner)
        .parent().child("CCMenu").child("CCMenuItemImage").block("block", "onMenu:", ccbi::kOwner);
    CCNode* n = read(doc.bytes(), NULL, lib);
    ASSERT_NE(n, (CCNode*)NULL);
    EXPECT_EQ(n->getChildrenCount(), 2u);
}

// The owner is asked first and the reader's helpers second: "m_unknown" appears in both member
// lists because Owner logs it and then returns false.
TEST_F(CcbMembersTest, TheReadersAssignerAndResolverAreTheFallback)
{
    ccbi::Document doc("RootLayer");
    doc.root().child("CCNode").member("m_unknown", ccbi::kOwner)
        .parent().child("CCMenu").child("CCMenuItemImage").tag(5).block("block", "notKnown:", ccbi::kOwner);
    ReaderHelpers helpers;
    CCNode* n = read(doc.bytes(), owner, lib, NULL, &helpers, &helpers);
    ASSERT_NE(n, (CCNode*)NULL);
    EXPECT_EQ(owner->members, (std::vector<std::string>{ "m_unknown" }));
    EXPECT_EQ(helpers.members, (std::vector<std::string>{ "m_unknown" }));
    EXPECT_EQ(helpers.selectors, (std::vector<std::string>{ "notKnown:" }));

    // The fallback bound the owner's handler to the item.
    CCNode* menu = static_cast<CCNode*>(n->getChildren()->objectAtIndex(1));
    CCMenuItem* item = dynamic_cast<CCMenuItem*>(menu->getChildByTag(5));
    ASSERT_NE(item, (CCMenuItem*)NULL);
    // activate() runs the bound target and handler directly, with no touch needed.
    item->activate();
    EXPECT_EQ(owner->menuCalls, 1);
}

TEST_F(CcbMembersTest, SelectorsReachTheOwner)
{
    ccbi::Document doc("RootLayer");
    ccbi::Node& menu = doc.root().child("CCMenu");
    menu.child("CCMenuItemImage").tag(1).block("block", "onMenu:", ccbi::kOwner);
    menu.child("CCMenuItemImage").tag(2).block("block", "onMenu", ccbi::kOwner);   // no colon: not the same name
    // Bits 5 and 0 give the event mask 33, which has to arrive unchanged in mControlEvents. The
    // next block names a selector that nobody resolves.
    doc.root().child("ControlProbe").blockControl("ccControl", "onControl:event:", ccbi::kOwner, (1 << 5) | (1 << 0));
    doc.root().child("ControlProbe").blockControl("ccControl", "unknown:", ccbi::kOwner, 1);

    CCNode* n = read(doc.bytes(), owner, lib);
    ASSERT_NE(n, (CCNode*)NULL);
    CCNode* menuNode = static_cast<CCNode*>(n->getChildren()->objectAtIndex(0));
    CCMenuItem* item1 = dynamic_cast<CCMenuItem*>(menuNode->getChildByTag(1));
    CCMenuItem* item2 = dynamic_cast<CCMenuItem*>(menuNode->getChildByTag(2));
    ASSERT_TRUE(item1 && item2);
    item1->activate();
    EXPECT_EQ(owner->menuCalls, 1);
    EXPECT_EQ(owner->lastSender, item1);
    // Its selector was not resolved, so activating the item calls nothing and the count stays at
    // 1.
    item2->activate();
    EXPECT_EQ(owner->menuCalls, 1);

    // Only the resolved control block is handed to the loader, with its target and events.
    ASSERT_EQ(controlProbe->blocks.size(), 1u);
    // The stored target and member pointer are enough to make the call by hand; the event 32
    // passed there must come back in lastEvent.
    const BlockCCControlData& b = controlProbe->blocks[0];
    EXPECT_EQ(b.mTarget, owner);
    EXPECT_EQ(b.mControlEvents, (1 << 5) | (1 << 0));
    (b.mTarget->*b.mSELCCControlHandler)(n, 32);
    EXPECT_EQ(owner->controlCalls, 1);
    EXPECT_EQ(owner->lastEvent, 32u);
}

TEST_F(CcbMembersTest, CustomPropertiesGoToTheNodeOnly)
{
    ccbi::Document doc("RootLayer");
    // The tag sits among the custom properties on purpose: the stock loader handles it, so it must
    // not show up in customs, while the order of the others is kept.
    doc.root().floatValue("speed", 2.5f).integer("count", 3).tag(8).check("flag", true).string("label", "hi")
        .child("RootLayer").integer("own", 1);
    CCNode* n = read(doc.bytes(), owner, lib);
    ASSERT_NE(n, (CCNode*)NULL);
    RootLayer* root = static_cast<RootLayer*>(n);
    EXPECT_EQ(root->customs, (std::vector<std::string>{ "speed=f2.500000", "count=i3", "flag=true", "label=shi" }));
    RootLayer* child = static_cast<RootLayer*>(n->getChildren()->objectAtIndex(0));
    EXPECT_EQ(child->customs, (std::vector<std::string>{ "own=i1" }));
}

TEST_F(CcbMembersTest, OnNodeLoadedRunsAfterChildrenAndMembers)
{
    ccbi::Document doc("RootLayer");
    // The tree is root{1{2, 3}, 4}. Children are reported before their parent, which gives 2, 3,
    // 1, 4.
    ccbi::Node& a = doc.root().child("CCNode").tag(1);
    a.child("CCNode").tag(2);
    a.child("CCNode").tag(3);
    doc.root().child("CCLabelTTF").tag(4).member("m_label", ccbi::kDocRoot);

    std::vector<std::string> order;
    ReaderHelpers helpers;
    helpers.order = &order;
    CCBReader* reader = new CCBReader(lib, NULL, NULL, &helpers);
    std::vector<unsigned char> bytes = doc.bytes();
    CCData* data = new CCData(bytes.data(), bytes.size());
    CCNode* n = reader->readNodeGraphFromData(data, owner, CCSizeMake(480, 320));
    data->release();
    // The reader can go here, because the returned graph does not need it to stay alive.
    reader->release();
    ASSERT_NE(n, (CCNode*)NULL);
    RootLayer* root = static_cast<RootLayer*>(n);
    // The root is a listener itself: it is told instead of the reader's listener.
    EXPECT_EQ(order, (std::vector<std::string>{ "2", "3", "1", "4" }));
    // Both direct children, tags 1 and 4, and the label were in place when the root was told.
    EXPECT_EQ(root->loadedLog, (std::vector<std::string>{ "label:set children:2" }));
}

TEST_F(CcbMembersTest, SubFileMembersReachTheOwnerAndItsRootReplacesTheNode)
{
    std::string dir = tempDir();
    ASSERT_FALSE(dir.empty());

    // The sub-file's root gets values that clash with those of the CCBFile node, so the checks can
    // tell which side wins: tag 99 gives way to 12, while the size 40x30 and the anchor stay.
    ccbi::Document sub("RootLayer");
    sub.root().contentSize(40, 30).anchorPoint(0.5f, 0.5f).tag(99).visible(false)
        .extra().color3("color", 1, 2, 3).integer("score", 5).extra(false);
    sub.root().child("CCSprite").member("m_sprite", ccbi::kOwner).tag(7);
    sub.root().child("CCLabelTTF").member("m_label", ccbi::kDocRoot);
    ccbi::Sequence& s = sub.sequence("Sub", 0.5f);
    sub.autoPlay(s.id());
    // Saved as Part.ccbi although the property below says "Part.ccb"; the reader looks for the
    // published extension.
    ASSERT_TRUE(sub.writeTo(dir + "/Part.ccbi"));

    ccbi::Document doc("RootLayer");
    doc.root().contentSize(200, 100).child("CCBFile").member("m_sub", ccbi::kOwner)
        .position(10, 20).scale(2, 3).degrees("rotation", 45).tag(12)
        .ccbFile("ccbFile", "Part.ccb")
        .extra().integer("score", 9).integer("notInSub", 1);

    CCBReader* reader = new CCBReader(lib);
    // The path ends in a slash, so that adding the file name gives the path written above.
    reader->setCCBRootPath((dir + "/").c_str());
    std::vector<unsigned char> bytes = doc.bytes();
    CCData* data = new CCData(bytes.data(), bytes.size());
    CCNode* n = reader->readNodeGraphFromData(data, owner, CCSizeMake(480, 320));
    data->release();
    ASSERT_NE(n, (CCNode*)NULL);

    ASSERT_EQ(n->getChildrenCount(), 1u);
    RootLayer* embedded = dynamic_cast<RootLayer*>(static_cast<CCNode*>(n->getChildren()->objectAtIndex(0)));
    ASSERT_NE(embedded, (RootLayer*)NULL);
    // The sub-file's root stands in for the CCBFile node with the node's placement.
    EXPECT_EQ(owner->m_sub, embedded);
    EXPECT_FLOAT_EQ(embedded->getPositionX(), 10);
    EXPECT_FLOAT_EQ(embedded->getPositionY(), 20);
    EXPECT_FLOAT_EQ(embedded->getScaleX(), 2);
    EXPECT_FLOAT_EQ(embedded->getScaleY(), 3);
    EXPECT_FLOAT_EQ(embedded->getRotation(), 45);
    EXPECT_EQ(embedded->getTag(), 12);
    // The sub-file hides its root, but the CCBFile node sets no visibility, and that node's
    // default of visible is what counts.
    EXPECT_TRUE(embedded->isVisible());
    EXPECT_FLOAT_EQ(embedded->getContentSize().width, 40);
    EXPECT_FLOAT_EQ(embedded->getAnchorPoint().x, 0.5f);
    // Members of the sub-file: owner targets reach the shared owner, doc-root targets the sub root.
    ASSERT_NE(owner->m_sprite, (CCSprite*)NULL);
    EXPECT_EQ(owner->m_sprite->getTag(), 7);
    EXPECT_EQ(owner->m_sprite->getParent(), embedded);
    EXPECT_NE(embedded->m_label, (CCNode*)NULL);
    // Extra properties override only those the sub-file's root declares as extra.
    EXPECT_EQ(embedded->customs, (std::vector<std::string>{ "score=i5", "score=i9" }));
    // Each file root has its own animation manager; the sub-file's auto-play started.
    CCBAnimationManager* subManager = dynamic_cast<CCBAnimationManager*>(embedded->getUserObject());
    ASSERT_NE(subManager, (CCBAnimationManager*)NULL);
    // The manager is kept as user object of each file's root, so the outer and the embedded root
    // must carry different ones.
    EXPECT_NE(subManager, reader->getAnimationManager());
    EXPECT_STREQ(subManager->getRunningSequenceName(), "Sub");
    EXPECT_EQ(n->getUserObject(), reader->getAnimationManager());
    // Released last, since the checks above still ask the reader for its animation manager.
    reader->release();
}

// The file cannot be found, yet the read succeeds: the CCBFile node stays in the tree with its own
// tag 3 instead of being replaced.
TEST_F(CcbMembersTest, AMissingSubFileLeavesAnEmptyNode)
{
    ccbi::Document doc("RootLayer");
    doc.root().child("CCBFile").tag(3).ccbFile("ccbFile", "DoesNotExist.ccb");
    CCNode* n = read(doc.bytes(), owner, lib);
    ASSERT_NE(n, (CCNode*)NULL);
    ASSERT_EQ(n->getChildrenCount(), 1u);
    EXPECT_EQ(static_cast<CCNode*>(n->getChildren()->objectAtIndex(0))->getTag(), 3);
}

}  // namespace test_ccb_members
