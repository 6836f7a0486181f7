#ifndef ZR_TESTS_CAMPAIGN_TEST_SUPPORT_H
#define ZR_TESTS_CAMPAIGN_TEST_SUPPORT_H

// The campaign screens in the hub on the portrait stage, the campaign data
// registered before any screen as the loading scene makes it, and small
// finders for what the screens show.

#include "../Role/HubScreensTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <functional>

#include "CCScheduler.h"
#include "NodesStage.h"
#include "ReferenceImageCompare.h"
#include "label_nodes/CCLabelTTF.h"
#include "misc_nodes/CCRenderTexture.h"
#include "platform/CCImage.h"
#include "support/user_default/CCUserDefault.h"

#include "Game/Battle/ZR_ActionData.h"
#include "Game/Campaign/ZR_ChapterData.h"
#include "Game/Campaign/ZR_ChapterManager.h"
#include "Game/Campaign/ZR_DungeonData.h"
#include "Game/Campaign/ZR_LayerNodeDownInfoAdvance.h"
#include "Game/Campaign/ZR_LayerNodeDownInfoHard.h"
#include "Game/Campaign/ZR_NodeDowninfo.h"
#include "Game/Explore/ZR_ExpDungeonData.h"
#include "Game/Role/ZR_LayerMainCampaign.h"

namespace campaigntest {

// An encounter's two dungeons, each to be fought once; the first scored `firstBestScore`.
inline cocos2d::CCArray* encounterDungeons(unsigned char firstBestScore)
{
    cocos2d::CCArray* dungeons = cocos2d::CCArray::create();
    for (unsigned short id = 1; id <= 2; ++id)
    {
        ZR_ExpDungeonData* d = new ZR_ExpDungeonData();
        d->setID(id);
        d->setName(id == 1 ? "山道" : "古庙");
        d->setMaxTimes(1);
        d->setLeftTime(1);
        d->setBestScore(id == 1 ? firstBestScore : 0);
        dungeons->addObject(d);
        d->release();
    }
    return dungeons;
}

// The dungeon list of a chapter of the tier (0 normal, 12 advance, 13 hard).
inline ZR_LayerDungeonList* dungeonListOf(ZR_ChapterData* chapter, int tier)
{
    if (tier == 0) return ZR_NodeDowninfo::create(chapter, 0);
    if (tier == 12) return ZR_LayerNodeDownInfoAdvance::create(chapter, 12);
    return ZR_LayerNodeDownInfoHard::create(chapter, 13);
}

// A fight record fixture of the battle tests, as hex.
inline std::string battleFixture(const std::string& name)
{
    std::ifstream in(std::string(ZR_SOURCE_DIR) + "/tests/fixtures/battle/" + name);
    EXPECT_TRUE(in.good()) << name;
    std::string line, hex;
    while (std::getline(in, line))
    {
        const std::string::size_type hash = line.find('#');
        hex += (hash == std::string::npos ? line : line.substr(0, hash)) + " ";
    }
    return hex;
}

// Reply 10207 of a started fight: the small fight, a reward of 144 coin and
// 42 experience, and the star score.
inline std::string challengeReply(int stars)
{
    char score[8];
    snprintf(score, sizeof(score), " %02X", stars);
    return "01 0000 " + battleFixture("small_fight.hex") + " 0001 00000090 0000002A 0000 00000000 0000 0000" + score;
}

// Every label under `node` whose text starts with `prefix`.
inline void labelsStarting(cocos2d::CCNode* node, const std::string& prefix, std::vector<cocos2d::CCLabelTTF*>& out)
{
    if (!node)
        return;
    if (cocos2d::CCLabelTTF* label = dynamic_cast<cocos2d::CCLabelTTF*>(node))
    {
        if (std::string(label->getString()).compare(0, prefix.size(), prefix) == 0)
            out.push_back(label);
    }
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        labelsStarting((cocos2d::CCNode*)children->objectAtIndex(i), prefix, out);
}

inline std::string labelStarting(cocos2d::CCNode* node, const std::string& prefix)
{
    std::vector<cocos2d::CCLabelTTF*> found;
    labelsStarting(node, prefix, found);
    return found.empty() ? std::string() : found[0]->getString();
}

// Every descendant of class T.
template <class T>
void descendants(cocos2d::CCNode* node, std::vector<T*>& out)
{
    cocos2d::CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        cocos2d::CCNode* child = (cocos2d::CCNode*)children->objectAtIndex(i);
        if (T* t = dynamic_cast<T*>(child))
            out.push_back(t);
        descendants(child, out);
    }
}

template <class T>
T* descendant(cocos2d::CCNode* node)
{
    std::vector<T*> found;
    descendants(node, found);
    return found.empty() ? nullptr : found[0];
}

// The hub scene on the portrait stage with the campaign data after a progress
// reply: normal tier at dungeon 8 of chapter 2, advance and hard at their start.
class CampaignTest : public hubtest::HubScreensTest
{
protected:
    CampaignTest() : stage(zr_test::portraitStage()) {}

    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        cocos2d::CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", false);
        ZR_ActionData::destroyInstance();
        manager = ZR_ChapterManager::getInstance();
        hubtest::deliver(manager, 10202, "0008 0002 0001 0065 0001 00C9 0000");
        ZR_RoleData::getInstance()->setLevel(25);
        ZR_RoleData::getInstance()->setEnergy(40);
    }
    void TearDown() override
    {
        cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
        director->popToRootScene();
        director->mainLoop(0.0f);
        hubtest::HubScreensTest::TearDown();
        ZR_ChapterManager::destroyInstance();
        ZR_ActionData::destroyInstance();
        director->getScheduler()->setTimeScale(1.0f);
    }

    // The hub with the campaign container on the sub-layer `type`.
    ZR_LayerMainCampaign* enterCampaign(int type)
    {
        hub = present();
        if (!hub)
            return nullptr;
        hub->enterLayer(kMainLayerCampaign, type, false);
        ZR_LayerMainCampaign* campaign = dynamic_cast<ZR_LayerMainCampaign*>(hub->getSubLayer());
        zrtest::PumpFrames(2);
        return campaign;
    }

    static bool frames(const std::function<bool()>& done, int limit = 3000)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (done())
                return true;
            zrtest::PumpFrames(1, 1.0f / 60.0f);
        }
        return done();
    }

    // The running scene drawn at the stage's pixels into `name`.png beside the test's writable files.
    static std::string render(const std::string& name)
    {
        const char* dir = getenv("ZR_WRITABLE_PATH");
        const std::string path = std::string(dir ? dir : ".") + "/" + name + ".png";
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        zr_image_compare::Picture picture;
        cocos2d::CCSize win = cocos2d::CCDirector::sharedDirector()->getWinSize();
        cocos2d::CCRenderTexture* target = cocos2d::CCRenderTexture::create((int)win.width, (int)win.height);
        if (!target || !scene)
            return "";
        target->beginWithClear(0.1f, 0.12f, 0.16f, 1);
        scene->visit();
        target->end();
        cocos2d::CCImage* image = target->newCCImage(true);
        picture = zr_image_compare::fromImage(image);
        CC_SAFE_RELEASE(image);
        EXPECT_EQ(640, picture.width);
        EXPECT_EQ(960, picture.height);
        EXPECT_TRUE(zr_image_compare::savePng(picture, path)) << path;
        return path;
    }

    zr_test::ScopedStage stage;
    ZR_ChapterManager* manager = nullptr;
    ZR_SceneMain* hub = nullptr;
};

}  // namespace campaigntest

#endif
