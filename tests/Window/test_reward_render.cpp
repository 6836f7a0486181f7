// The reward pop-ups drawn off screen from their shipped layouts on the 320x480 phone stage
// (640x960 pixels), held against saved pictures
// (tests/Window/reference-rewards/). Text is left out of the comparison: its glyphs come from
// the fonts of the machine. ZR_UPDATE_REWARD_REFERENCES=1 writes new references after a
// deliberate change of the layouts or the art; look at them before saving.

#include "Game/Item/RewardTempleteValue.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "PortraitTestSupport.h"
#include "ReferenceImageCompare.h"
#include "RewardTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace test_reward_render {

using namespace zrtest;
namespace ic = zr_image_compare;
USING_NS_CC;

namespace {

std::string referencePath(const std::string& name)
{
    return std::string(ZR_SOURCE_DIR) + "/tests/Window/reference-rewards/" + name;
}

class RewardRenderTest : public RewardTest
{
protected:
    ic::Picture render(CCNode* node, std::vector<unsigned char>& regions)
    {
        ic::Picture picture = renderPicture(node);
        if (picture.empty())
            return picture;
        // every label's box, a little grown, stays out of the measures
        regions.assign((size_t)picture.width * picture.height, 0);
        for (CCLabelTTF* label : all<CCLabelTTF>(node))
            if (shown(label, node))
                ignoreWorldBox(regions, picture, worldBox(label), 2);
        return picture;
    }

    void expectMatches(CCNode* node, const std::string& name)
    {
        std::vector<unsigned char> regions;
        ic::Picture ours = render(node, regions);
        ASSERT_FALSE(ours.empty());
        const std::string path = referencePath(name);
        const char* update = getenv("ZR_UPDATE_REWARD_REFERENCES");
        if (update && *update == '1')
        {
            ASSERT_TRUE(ic::savePng(ours, path)) << path;
            return;
        }
        ic::Picture reference = ic::load(path);
        ASSERT_FALSE(reference.empty()) << "no reference " << path;
        ic::Options options;
        options.regions = &regions;
        ic::Result result = ic::compare(ours, reference, options);
        bool ok = result.sameSize && result.fraction <= 0.002 && result.meanAbs <= 2.0;
        if (!ok || getenv("ZR_KEEP_RENDERS"))
        {
            std::string folder = ic::outputFolder("reward-renders-out");
            ic::savePng(ours, folder + "/" + name);
            ic::savePng(ic::diffPicture(ours, reference, result, &regions), folder + "/diff_" + name);
        }
        EXPECT_TRUE(ok) << name << ": " << result.describe();
    }
};

TEST_F(RewardRenderTest, OneRewardPopUp)
{
    ZR_LayerRewardOne* popup = ZR_LayerRewardOne::create(1, kItemGold, 5000);
    ASSERT_NE(nullptr, popup);
    scene->addChild(popup);
    frames(2);
    expectMatches(popup, "reward_one_gold.png");
}

TEST_F(RewardRenderTest, RewardListPopUp)
{
    CCArray* rewards = CCArray::create();
    rewards->addObject(RewardTempleteValue::create(1, kItemCoin, 20000));
    rewards->addObject(RewardTempleteValue::create(2, 10004, 1));
    rewards->addObject(RewardTempleteValue::create(1, 20001, 10));
    rewards->addObject(RewardTempleteValue::create(1, 11002, 1));
    rewards->addObject(RewardTempleteValue::create(2, 10011, 1));
    rewards->addObject(RewardTempleteValue::create(1, 19001, 3));
    ZR_LayerRewardMore* popup = ZR_LayerRewardMore::create(rewards);
    ASSERT_NE(nullptr, popup);
    scene->addChild(popup);
    frames(2);
    expectMatches(popup, "reward_list_six.png");
}

}  // namespace

}  // namespace test_reward_render
