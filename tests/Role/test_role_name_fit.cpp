// A role name of any length stays in its field on the three design sizes: in
// the role header it ends before the level tag, in the role detail window it
// stays on the window's panel; a short name keeps its size.

#include "../Window/ScreenLayoutChecks.h"
#include "HubScreensTestSupport.h"

#include "Game/Role/ZR_LayerRoleDetail.h"
#include "Game/Role/ZR_LayerRoleInfoHeader.h"

namespace test_role_name_fit {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;

namespace {

// Returns the first drawn label whose whole text equals the argument, or null. The compare is
// exact, so a name cut short to fit would not be found and the test would fail.
CCLabelTTF* labelWith(CCNode* root, const std::string& text)
{
    for (CCNode* node : drawnPieces(root))
        if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node))
            if (text == label->getString())
                return label;
    return nullptr;
}

class RoleNameFitTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<StageCase>
{
protected:
    RoleNameFitTest() : stage(GetParam().stage) {}
    // Built from the test parameter before the body runs and kept as long as the fixture, so both
    // screens are created and measured under the same stage.
    zr_test::ScopedStage stage;
};

}  // namespace

TEST_P(RoleNameFitTest, TheNameStaysInItsField)
{
    const std::string names[] = {"赵子龙", "常山赵子龙字子龙号翊军将军顺平侯", "Zhao Zilong of Changshan, General"};
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        // The name must be stored before the screens are created, because their labels are
        // searched for it right after create().
        ZR_RoleData::getInstance()->setName(name.c_str());
        CCScene* scene = CCDirector::sharedDirector()->getRunningScene();

        ZR_LayerRoleInfoHeader* header = ZR_LayerRoleInfoHeader::create();
        ASSERT_NE(nullptr, header);
        scene->addChild(header);
        CCLabelTTF* shown = labelWith(header, name);
        CCLabelTTF* level = labelWith(header, "Lv.");
        ASSERT_NE(nullptr, shown);
        ASSERT_NE(nullptr, level);
        const CCRect box = worldBox(shown);
        EXPECT_TRUE(within(box, screenRect())) << describeBox(box);
        // Touching the level tag is allowed: the right edge may equal the tag's left edge but not
        // pass it.
        EXPECT_LE(box.getMaxX(), worldBox(level).getMinX()) << "ends before the level tag: " << describeBox(box);
        if (name == names[0])
            EXPECT_FLOAT_EQ(1.0f, shown->getScale());
        // size() counts bytes, so in UTF-8 the three names give 9, 48 and 33 and their renders do
        // not overwrite each other.
        keepRender(header, "role-renders-out", "gui_role_header_" + std::to_string(name.size()), GetParam().name);
        header->removeFromParentAndCleanup(true);

        ZR_LayerRoleDetail* detail = ZR_LayerRoleDetail::create();
        ASSERT_NE(nullptr, detail);
        scene->addChild(detail, 3);
        // The pointer is looked up again because the old one belonged to the header that was just
        // removed.
        shown = labelWith(detail, name);
        ASSERT_NE(nullptr, shown);
        CCScale9Sprite* panel = panelOf(detail);
        ASSERT_NE(nullptr, panel);
        EXPECT_TRUE(within(worldBox(shown), worldBox(panel))) << "on the panel: " << describeBox(worldBox(shown));
        if (name == names[0])
            EXPECT_FLOAT_EQ(1.0f, shown->getScale());
        keepRender(detail, "role-renders-out", "gui_role_infomation_" + std::to_string(name.size()), GetParam().name);
        detail->removeFromParentAndCleanup(true);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, RoleNameFitTest, ::testing::ValuesIn(kDesignStages), stageName);

}  // namespace test_role_name_fit
