// Layout reader: the node loader library and reading from files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include "ccb_test_util.h"

#include "CCBReader/CCBAnimationManager.h"
#include "CCBReader/CCLayerLoader.h"
#include "CCBReader/CCNodeLoader.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

namespace test_ccb_library {

using namespace ccbtest;

TEST(CcbLibrary, DefaultLoadersAndRegistration)
{
    CCDirector::sharedDirector();
    CCNodeLoaderLibrary* lib = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    for (const char* name : { "CCNode", "CCLayer", "CCLayerColor", "CCLayerGradient", "CCSprite", "CCLabelBMFont",
                              "CCLabelTTF", "CCScale9Sprite", "CCScrollView", "CCBFile", "CCMenu", "CCMenuItemImage",
                              "CCControlButton", "CCParticleSystemQuad", "CCEditBox" })
        EXPECT_NE(lib->getCCNodeLoader(name), (CCNodeLoader*)NULL) << name;
    // The abstract bases are not registered.
    EXPECT_EQ(lib->getCCNodeLoader("CCMenuItem"), (CCNodeLoader*)NULL);
    EXPECT_EQ(lib->getCCNodeLoader("CCControl"), (CCNodeLoader*)NULL);

    CCNodeLoader* mine = CCLayerLoader::loader();
    // The test's own reference keeps the loader alive after the library lets go of it, so its
    // count can still be read further down.
    mine->retain();
    unsigned int before = mine->retainCount();
    lib->registerCCNodeLoader("MyLayer", mine);
    // Registering takes exactly one reference, and replacing the entry must give that one back.
    EXPECT_EQ(mine->retainCount(), before + 1);
    EXPECT_EQ(lib->getCCNodeLoader("MyLayer"), mine);
    CCNodeLoader* other = CCNodeLoader::loader();
    lib->registerCCNodeLoader("MyLayer", other); // a later registration replaces the loader
    EXPECT_EQ(lib->getCCNodeLoader("MyLayer"), other);
    EXPECT_EQ(mine->retainCount(), before);
    lib->unregisterCCNodeLoader("MyLayer");
    EXPECT_EQ(lib->getCCNodeLoader("MyLayer"), (CCNodeLoader*)NULL);
    // Removing a name that was not registered is allowed and does nothing.
    lib->unregisterCCNodeLoader("NeverThere");
    mine->release();

    // A library made this way starts empty, unlike the default one.
    CCNodeLoaderLibrary* empty = CCNodeLoaderLibrary::library();
    EXPECT_EQ(empty->getCCNodeLoader("CCNode"), (CCNodeLoader*)NULL);

    CCNodeLoaderLibrary* shared = CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary();
    // Repeated calls return the same library, already filled with the stock loaders.
    EXPECT_EQ(shared, CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary());
    EXPECT_NE(shared->getCCNodeLoader("CCSprite"), (CCNodeLoader*)NULL);
    drain();
}

TEST(CcbLibrary, ReadingFiles)
{
    CCDirector::sharedDirector();
    // mkdtemp writes the real name over the X characters, so this must be an array that can be
    // changed and not a pointer to a literal.
    char tmpl[] = "/tmp/ccblibXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), (char*)NULL);
    std::string dir = tmpl;
    ccbi::Document doc("CCNode");
    // With the parent size of 200 by 100 passed below, this comes out as 100 by 50.
    doc.root().tag(4).contentSize(50, 50, 1); // 50% of the parent size
    ccbi::Sequence& s = doc.sequence("T", 1.0f);
    doc.autoPlay(s.id());
    ASSERT_TRUE(doc.writeTo(dir + "/Screen.ccbi"));
    const std::vector<unsigned char> bytes = doc.bytes();
    // Both ways of getting the document's data must give the same bytes.
    EXPECT_EQ(doc.byteString(), std::string(bytes.begin(), bytes.end()));

    CCBReader* reader = new CCBReader(CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary());
    // ".ccbi" is added when missing; the parent size sizes percentages.
    CCNode* a = reader->readNodeGraphFromFile((dir + "/Screen").c_str(), NULL, CCSizeMake(200, 100));
    ASSERT_NE(a, (CCNode*)NULL);
    EXPECT_EQ(a->getTag(), 4);
    EXPECT_FLOAT_EQ(a->getContentSize().width, 100);
    EXPECT_FLOAT_EQ(a->getContentSize().height, 50);
    // Kept to show later that a second read leaves it alone. It is the user object of the first
    // graph, so it is used while that graph still exists.
    CCBAnimationManager* first = reader->getAnimationManager();
    EXPECT_EQ(a->getUserObject(), first);

    // The reader can be used again: the second graph has its own manager.
    CCNode* b = reader->readNodeGraphFromFile((dir + "/Screen.ccbi").c_str());
    ASSERT_NE(b, (CCNode*)NULL);
    EXPECT_NE(b, a);
    // A new manager for each read keeps the timelines of the two graphs apart: both must still
    // name their own root.
    EXPECT_NE(reader->getAnimationManager(), first);
    EXPECT_EQ(b->getUserObject(), reader->getAnimationManager());
    EXPECT_EQ(reader->getAnimationManager()->getRootNode(), b);
    EXPECT_EQ(first->getRootNode(), a);

    // A missing file and an empty name give null, and the reader still works afterwards, as the
    // scene below shows.
    EXPECT_EQ(reader->readNodeGraphFromFile((dir + "/Missing.ccbi").c_str()), (CCNode*)NULL);
    EXPECT_EQ(reader->readNodeGraphFromFile(""), (CCNode*)NULL);

    CCScene* scene = reader->createSceneWithNodeGraphFromFile((dir + "/Screen").c_str());
    ASSERT_NE(scene, (CCScene*)NULL);
    // The scene wraps the graph: its one child is the root that was read.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    reader->release();

    EXPECT_EQ(CCBReader::lastPathComponent("a/b/c.png"), "c.png");
    // The dot in the folder's name must not be taken for an extension; the next line has no other
    // dot and comes back unchanged.
    EXPECT_EQ(CCBReader::deletePathExtension("dir.v2/file.ccb"), "dir.v2/file");
    EXPECT_EQ(CCBReader::deletePathExtension("dir.v2/file"), "dir.v2/file");
    EXPECT_TRUE(CCBReader::endsWith("x.ccbi", ".ccbi"));
    // The text is shorter than the suffix, so the answer must be no without looking before its
    // start.
    EXPECT_FALSE(CCBReader::endsWith("ccbi", ".ccbi"));
    EXPECT_EQ(CCBReader::toLowerCase("AbC"), "abc");

    // rmdir removes empty folders only, so the file has to go first.
    std::remove((dir + "/Screen.ccbi").c_str());
    rmdir(dir.c_str());
    drain();
}

}  // namespace test_ccb_library
