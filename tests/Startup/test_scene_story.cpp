// The story parts from their shipped layouts and dialogue table: the timeline,
// the dialogue, the step each part hands over to, and the demo fight (10184,
// 10185) with its battle scene played to its result window.

#include "NewRoleTestSupport.h"
#include "sprite_nodes/CCSprite.h"
#include "../Window/DialogTestSupport.h"
#include "../Window/PortraitTestSupport.h"

#include "DataFixtures.h"
#include "sprite_nodes/CCSprite.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_LayerResultPve.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Reward/ZR_LayerTutorialDialog.h"
#include "Game/Startup/ZR_SceneInitGer.h"
#include "Game/Startup/ZR_SceneLoading.h"
#include "Game/Startup/ZR_SceneRoleCreate.h"
#include "Game/Startup/ZR_SceneStory.h"
#include "CCProtocols.h"
#include "cocoa/CCArray.h"
#include "sprite_nodes/CCSprite.h"

namespace test_scene_story {

// Plays the story scenes frame by frame and checks what each part shows and which scene follows
// it. Each test presents a part through show(), runs frames until its dialogue is up, then closes
// it by tap or by calling the handler. Part 3 needs more: its request must be answered, either by
// the loopback server with a scripted fight or by handing a reply straight to the story's handler.
// Scene changes take effect on the next frame, so a zero-length frame often stands between an
// action and the check of its result.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace newrole_test;

namespace {

// 10185's payload: result 1, two fighters, one action, won; a reward block
// with a coin amount, one experience entry and a third amount; star score 3.
const char* kFightPayload =
    "01"
    " 00 02"
    "  00 00 00 00 00 00 00 01 27 11 01 00 00 11 94 00 00 11 94 00 00 00 00 00"
    "  00 00 00 00 00 00 00 02 27 1E FF 00 00 03 84 00 00 03 84 00 00 00 00 00"
    " 00 01 FF 00 00 00 00 FF FF FC 7C 10"
    " 01"
    " 00 01 00 00 00 64 00 00 00 0A 00 01 01 00 00 00 05 00 00 00 00 07 00 00 00 00"
    " 03";

// The payload's signed fields are two's complement, big-endian: FF is the actor position -1 and FF
// FF FC 7C is the -900 hit points that the battle test reads back.
zrtest::Bytes fightFrame()
{
    return zrtest::LoopbackGameServer::Frame(10185, zrtest::HexBytes(kFightPayload));
}

class StoryTest : public NewRoleTest {
protected:
    void TearDown() override
    {
        // DialogueTableRows writes its own table under this name. Removing it after each test lets
        // the others read the shipped one again.
        zrtest::RemoveDataFile("xml/tutorial/tutorial_init.xb");
        NewRoleTest::TearDown();
    }
    // Uses EXPECT because a gtest ASSERT cannot return from a non-void function. A missing story
    // therefore comes back as null and the caller has to assert on it.
    ZR_SceneStory* show(kStoryPart part)
    {
        zr_test::presentScene(ZR_SceneStory::scene(part));
        ZR_SceneStory* story = onRunningScene<ZR_SceneStory>();
        EXPECT_NE(nullptr, story);
        return story;
    }
    // Frames until the part's timeline has ended and its dialogue is up.
    ZR_LayerTutorialDialog* untilDialogue()
    {
        // The outcome of the wait is ignored and the dialogue looked up afresh, so a part that
        // never opens one yields null here. Callers assert on that.
        framesUntil([] { return onRunningScene<ZR_LayerTutorialDialog>() != nullptr; }, 400, 0.05f);
        return onRunningScene<ZR_LayerTutorialDialog>();
    }
    // Parts 3 and 4 are scenes of the same class, so finding a story is not enough to know that
    // the hand-over took place; the part number has to match too.
    static ZR_SceneStory* storyOfPart(kStoryPart part)
    {
        ZR_SceneStory* story = onRunningScene<ZR_SceneStory>();
        return story && story->getPart() == part ? story : nullptr;
    }
};

TEST_F(StoryTest, PartOneTimelineThenDialogueThenRoleCreation)
{
    ZR_SceneStory* story = show(kStoryPart1);
    ASSERT_NE(nullptr, story);
    // Ten frames of 0.05 s are half a second, well inside the timeline.
    zr_test::runFrames(10, 0.05f);
    EXPECT_EQ(nullptr, onRunningScene<ZR_LayerTutorialDialog>()) << "the dialogue waits for the timeline";

    ZR_LayerTutorialDialog* dialog = untilDialogue();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(4, dialog->getZOrder());
    EXPECT_TRUE(dialog->isLeft());
    EXPECT_EQ("主公，乱世之中英雄辈出。在下愿追随左右，敢问主公尊姓大名？", dialog->getText());

    // The first tap anywhere finishes the typing, the second goes on.
    window_test::Finger finger;
    finger.tap(700, 500);
    EXPECT_FALSE(dialog->isTyping());
    EXPECT_EQ(dialog, onRunningScene<ZR_LayerTutorialDialog>());
    finger.tap(100, 100);
    EXPECT_EQ(nullptr, onRunningScene<ZR_LayerTutorialDialog>());
    // The tap removes the dialogue at once, but the director swaps a replaced scene in only when
    // the next frame begins. The frame has zero length, so no game time passes.
    zr_test::runFrame(0.0f);
    EXPECT_NE(nullptr, onRunningScene<ZR_SceneRoleCreate>());
    EXPECT_EQ(nullptr, onRunningScene<ZR_SceneStory>());
}

// The shown labels with text under `root`, those under `skip` left out.
void textsUnder(CCNode* root, CCNode* skip, std::vector<CCNode*>& out)
{
    // A hidden node ends the descent, because cocos2d-x does not draw the children of an invisible
    // node either.
    if (!root || root == skip || !root->isVisible())
        return;
    // The cast to the label interface catches every cocos2d-x label class that implements it,
    // whatever its font type.
    CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(root);
    if (label && label->getString() && *label->getString())
        out.push_back(root);
    // A node that never had a child returns null here, not an empty array.
    CCArray* children = root->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        textsUnder(static_cast<CCNode*>(children->objectAtIndex(i)), skip, out);
}

TEST_F(StoryTest, TheSpeakersPortraitLeavesThePartsTextReadableOnEveryStage)
{
    const zr_test::Stage stages[] = {zr_test::portraitStage(), zr_test::portraitStage(568), zr_test::tabletStage()};
    for (const zr_test::Stage& stage : stages) {
        zr_test::ScopedStage scoped(stage);
        for (kStoryPart part : {kStoryPart1, kStoryPart2, kStoryPart3, kStoryPart4}) {
            SCOPED_TRACE(testing::Message() << "part " << part << " on " << stage.designWidth << "x" << stage.designHeight);
            ZR_SceneStory* story = show(part);
            ASSERT_NE(nullptr, story);
            ZR_LayerTutorialDialog* dialog = untilDialogue();
            ASSERT_NE(nullptr, dialog);
            // Asks for the portrait on the side the speaker stands on; the box compared below is
            // that of the sprite inside it, not of the whole portrait node.
            CCNode* portrait = dialog->getPortrait(dialog->isLeft());
            ASSERT_NE(nullptr, portrait);
            CCNode* figure = childOf<CCSprite>(portrait);
            ASSERT_NE(nullptr, figure);
            const CCRect speaker = zrtest::worldBox(figure);
            std::vector<CCNode*> texts;
            // The dialogue is left out since its own text belongs beside the portrait. Only the
            // labels of the part's layout count.
            textsUnder(story, dialog, texts);
            // Without this check a layout whose labels were not found would pass the loop below
            // with nothing compared.
            ASSERT_FALSE(texts.empty());
            for (CCNode* text : texts)
                EXPECT_FALSE(zrtest::worldBox(text).intersectsRect(speaker))
                    << dynamic_cast<CCLabelProtocol*>(text)->getString() << " lies under the portrait";
        }
    }
}

TEST_F(StoryTest, DialogueTableRows)
{
    // Part 2 has no line: the general choice follows the timeline at once.
    // Part 1's first row belongs to part 11; "isleft" other than 1 is the right.
    zrtest::WriteScrambledDataFile("xml/tutorial/tutorial_init.xb",
                                   "<tutorials>"
                                   "<tutorial id=\"11\" isleft=\"1\" text=\"不是这一段\"/>"
                                   "<tip id=\"1\" isleft=\"1\" text=\"也不是\"/>"
                                   "<tutorial id=\"1\" isleft=\"2\" text=\"第一段\"/>"
                                   "<tutorial id=\"1\" isleft=\"1\" text=\"第二行不用\"/>"
                                   "<tutorial id=\"3\" text=\"第三段\"/>"
                                   "</tutorials>");
    // CCFileUtils remembers the paths it has resolved. Purging them makes the next lookup find the
    // table just written.
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();

    // The tip row has the right id but the wrong element name and is passed over. Of the two
    // tutorial rows for part 1 the first wins, so its isleft of 2 puts the speaker on the right.
    ASSERT_NE(nullptr, show(kStoryPart1));
    ZR_LayerTutorialDialog* dialog = untilDialogue();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("第一段", dialog->getText());
    EXPECT_FALSE(dialog->isLeft());

    ASSERT_NE(nullptr, show(kStoryPart2));
    ASSERT_TRUE(framesUntil([] { return onRunningScene<ZR_SceneInitGer>() != nullptr; }, 400, 0.05f));
    EXPECT_EQ(nullptr, onRunningScene<ZR_LayerTutorialDialog>());
}

TEST_F(StoryTest, DemoFightPlaysAndPartFourFollows)
{
    // The answer is scripted before the part starts, because the story sends 10184 as soon as its
    // dialogue has closed.
    server.answer(10184, fightFrame());
    ZR_SceneStory* story = show(kStoryPart3);
    ASSERT_NE(nullptr, story);
    // Keeps the pointer valid for the comparisons and for isFightDone() after scenes change;
    // released once part 4 is running.
    story->retain();
    zr_test::runFrames(5, 0.05f);
    EXPECT_EQ(story, storyOfPart(kStoryPart3)) << "entering part 3 before the fight opens nothing";

    ZR_LayerTutorialDialog* dialog = untilDialogue();
    ASSERT_NE(nullptr, dialog);
    // As with taps, the first close finishes the typing and the second ends the dialogue.
    dialog->onCloseClicked(nullptr);
    dialog->onCloseClicked(nullptr);
    EXPECT_FALSE(story->isVisible());
    ASSERT_TRUE(waitSent(10184, 1));
    EXPECT_EQ((std::vector<std::string>{"01"}), sent(10184));

    // The battle is pushed over the story with the prepared reward.
    ASSERT_TRUE(framesUntil([] { return onRunningScene<ZR_SceneGame>() != nullptr; }));
    ZR_SceneGame* battle = onRunningScene<ZR_SceneGame>();
    EXPECT_TRUE(story->isFightDone());
    const sc_fight* fight = battle->getFight();
    const p_reward* reward = battle->getReward();
    ASSERT_NE(nullptr, fight);
    ASSERT_NE(nullptr, reward);
    EXPECT_EQ(1, fight->fightKind);
    EXPECT_EQ(1, fight->result);
    ASSERT_NE(nullptr, fight->fighterList);
    EXPECT_EQ(10001, fight->fighterList->gerTypeID);
    ASSERT_NE(nullptr, fight->actionList);
    EXPECT_EQ(-1, fight->actionList->actorPos);
    EXPECT_EQ(-900, fight->actionList->addHp);
    // The payload carries a coin amount and a star score of 3, yet the battle's reward has 0 for
    // both. The role experience of 10 does come through, and the "before" fields stay at -1.
    EXPECT_EQ(0u, reward->coin);
    EXPECT_EQ(10u, reward->roleExp);
    EXPECT_EQ(0u, reward->otherValue);
    EXPECT_EQ(0, reward->score);
    EXPECT_EQ(-1, reward->levelBefore);
    EXPECT_EQ(-1, reward->expBefore);
    EXPECT_EQ(-1, reward->energyBefore);
    EXPECT_EQ(-1, reward->bestScoreBefore);
    EXPECT_EQ(0, battle->getDungeonLevel());

    // The fight plays to its end; leaving its result window enters the story
    // again, which opens part 4.
    ASSERT_TRUE(framesUntil([battle] { return battle->getResultWindow() != nullptr; }, 3000));
    ZR_LayerResultPve* result = dynamic_cast<ZR_LayerResultPve*>(battle->getResultWindow());
    ASSERT_NE(nullptr, result);
    // Leaving the window returns to the story beneath the battle. With the fight marked done,
    // entering it opens part 4 instead of asking for another fight.
    result->onBackClick(nullptr);
    ASSERT_TRUE(framesUntil([] { return storyOfPart(kStoryPart4) != nullptr; }, 20));
    EXPECT_EQ((std::vector<std::string>{"01"}), sent(10184)) << "one fight only";
    story->release();

    // Part 4 ends in the loading layer over its window.
    ZR_SceneStory* four = storyOfPart(kStoryPart4);
    ZR_LayerTutorialDialog* last = untilDialogue();
    ASSERT_NE(nullptr, last);
    last->onCloseClicked(nullptr);
    last->onCloseClicked(nullptr);
    EXPECT_NE(nullptr, childOf<ZR_SceneLoading>(four));
    zr_test::runFrame(0.0f);
    // The loading layer is a child of part 4, not a scene of its own, so the same story still runs
    // after a frame.
    EXPECT_EQ(four, storyOfPart(kStoryPart4)) << "the loading layer replaces the scene when it is done";
}

// The frames start with a length that counts itself, and 27 C9 is 10185. The three replies carry
// result 0, result 2 and no result byte at all; none counts as a fight, so each must lead on to
// part 4.
TEST_F(StoryTest, RefusedOrShortFightReplyGoesOnToPartFour)
{
    const char* replies[] = {"00 06 00 27 C9 00", "00 06 00 27 C9 02", "00 05 00 27 C9"};
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        ZR_SceneStory* story = show(kStoryPart3);
        ASSERT_NE(nullptr, story);
        // Ends the part directly, without playing its timeline or dialogue. The story hides itself
        // here and would stay hidden if the reply led nowhere.
        story->onStoryOver();
        EXPECT_FALSE(story->isVisible());
        std::unique_ptr<SerBuffer> buffer = ReplyAfterId(reply);
        story->sc_role_demo_fight(buffer.get());
        EXPECT_FALSE(story->isFightDone());
        zr_test::runFrame(0.0f);
        ZR_SceneStory* next = storyOfPart(kStoryPart4);
        ASSERT_NE(nullptr, next) << "the hidden story is left for part 4";
        EXPECT_TRUE(next->isVisible());
    }
}

// The reply is the complete, won fight that part 3 accepts, so only the part can be the reason for
// ignoring it.
TEST_F(StoryTest, FightReplyOutsideItsPartIsIgnored)
{
    ZR_SceneStory* story = show(kStoryPart1);
    ASSERT_NE(nullptr, story);
    std::unique_ptr<SerBuffer> buffer = ReplyAfterId(zrtest::ToHex(fightFrame()));
    story->sc_role_demo_fight(buffer.get());
    zr_test::runFrame(0.0f);
    EXPECT_EQ(story, onRunningScene<ZR_SceneStory>());
    EXPECT_FALSE(story->isFightDone());
}

}  // namespace

}  // namespace test_scene_story
