// The dialog service on the running scene: wait box, message box, lite notice,
// touch blocker and text-entry box, with the shipped layouts on the game's
// 320x480 phone stage.

#include "DialogTestSupport.h"

#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"
#include "Game/Window/ZR_MessageEditDeleate.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "label_nodes/CCLabelTTF.h"
#include "support/CCPointExtension.h"
#include "text_input_node/CCIMEDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test_dialogs {

// Opens dialogs through the shared ZR_Message, finds the resulting node among the running scene's
// children and checks it while simulated touches and time go by. The wait box, blocker and message
// box share one tag and so replace each other; the lite notice has its own tag, and the text-entry
// box is found by class. Recorder and Receiver note what the dialogs call back, and Underneath
// shows whether a touch got through to the scene. Most checks depend on order: a dialog is shown,
// time or a touch follows, and only then is the scene looked at again. The last test works without
// the fixture and takes the layouts away.
USING_NS_CC;
USING_NS_CC_EXT;
using window_test::Finger;
using window_test::runSeconds;

namespace {

// Handlers that message boxes call; records what it was handed.
class Recorder : public CCObject {
public:
    // The button handlers add to both lists, while onWaitOver adds to calls alone because its
    // callback carries no sender. The two can therefore differ in length and must not be paired by
    // index.
    std::vector<std::string> calls;
    std::vector<CCObject*> senders;
    void onFirst(CCObject* sender) { record("first", sender); }
    void onSecond(CCObject* sender) { record("second", sender); }
    void onWaitOver() { calls.push_back("wait over"); }
    // Opens the next dialog from inside the button handler.
    void onOpenBox(CCObject* sender)
    {
        record("open box", sender);
        ZR_Message::sharedZR_Message()->showMessage("下一个", "又一个", "确定");
    }
    // The overload with a text and a time opens a wait box, which takes the same tag as the
    // message box whose handler is still running.
    void onOpenWait(CCObject* sender)
    {
        record("open wait", sender);
        ZR_Message::sharedZR_Message()->showMessage("", 10.0f);
    }

private:
    void record(const char* name, CCObject* sender)
    {
        calls.push_back(name);
        senders.push_back(sender);
    }
};

// A button on the scene under the dialogs, counting its touch-up-inside events.
class Underneath : public CCObject {
public:
    int presses = 0;
    CCControlButton* button = nullptr;
    void onPress(CCObject*, CCControlEvent) { ++presses; }
    // The scene's child list keeps the button alive; the member is a plain pointer. The size is
    // centred on the given point, so at (160, 420) the button covers x 100 to 220 and y 395 to
    // 445.
    void place(CCScene* scene, float x, float y)
    {
        button = CCControlButton::create("under", "Helvetica", 14);
        button->setPreferredSize(CCSizeMake(120, 50));
        button->setPosition(ccp(x, y));
        button->addTargetWithActionForControlEvents(this, cccontrol_selector(Underneath::onPress),
                                                    CCControlEventTouchUpInside);
        scene->addChild(button);
    }
};

// Counts the node itself and everything below it: a label next to a container that holds another
// label gives 2. A node that never had a child can return a null array, hence the test of children
// in the loop condition.
int countEffectLabels(CCNode* node)
{
    int n = dynamic_cast<CCLabelFX*>(node) ? 1 : 0;
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        n += countEffectLabels((CCNode*)children->objectAtIndex(i));
    return n;
}

// Places of the phone stage: its middle, and a spot above every box's panel.
const float kMidX = 160, kMidY = 240;
const float kAboveX = 160, kAboveY = 420;

// Gives each test a fresh phone stage with an empty scene. TearDown does not use the scene member,
// so it also works when SetUp stops before setting it.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stage.reset(new zr_test::ScopedStage(zr_test::portraitStage()));
        ZR_REQUIRE_SHIPPED_LAYOUTS();
        scene = zr_test::presentEmptyScene();
    }
    void TearDown() override
    {
        // The sink is set through a static call and would otherwise carry over into the next test.
        ZR_Message::setSink(nullptr);
        // A new empty scene replaces the tested one together with dialogs left on it, and a frame
        // runs while the stage still stands; the stage goes last.
        zr_test::presentEmptyScene();
        zr_test::runFrame(0.0f);
        stage.reset();
    }
    // getChildByTag stops at the first match and would hide a second box under the same tag, so
    // replacement is checked by counting. Only direct children of the scene are looked at.
    int countTagged(int tag)
    {
        int n = 0;
        CCArray* children = scene->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
            if (((CCNode*)children->objectAtIndex(i))->getTag() == tag) ++n;
        return n;
    }
    // Null means either that no child has the tag or that the first one with it is of another
    // class. That is how a test tells a wait box from a message box under their common tag.
    template <class T>
    T* tagged(int tag)
    {
        return dynamic_cast<T*>(scene->getChildByTag(tag));
    }
    std::string titleOf(CCControlButton* b)
    {
        CCString* s = b->getTitleForState(CCControlStateNormal);
        return s ? s->getCString() : "";
    }

    std::unique_ptr<zr_test::ScopedStage> stage;
    CCScene* scene = nullptr;
    // Fetched when the fixture object is constructed, which is before SetUp has made the stage.
    ZR_Message* dialogs = ZR_Message::sharedZR_Message();
};

// The first box would end at 15 s, so the second one still standing at 20 s shows that the old
// timer is gone. At 60.1 s the second is halfway through its 0.2 s fade, and at 60.3 s it must
// have left the scene.
TEST_F(DialogTest, LaterWaitBoxReplacesTheEarlierAndKeepsItsOwnTime)
{
    dialogs->showMessage("", 15.0f);
    ZR_MessageBox3* first = tagged<ZR_MessageBox3>(kZRMessageBoxTag);
    ASSERT_NE(nullptr, first);
    dialogs->showMessage("", 60.0f);
    ZR_MessageBox3* second = tagged<ZR_MessageBox3>(kZRMessageBoxTag);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(1, countTagged(kZRMessageBoxTag));
    EXPECT_EQ(kZRMessageZOrder, second->getZOrder());
    EXPECT_EQ(-128, second->getTouchPriority());
    EXPECT_TRUE(second->isTouchEnabled());
    EXPECT_FLOAT_EQ(kMidX, second->getPositionX());
    EXPECT_FLOAT_EQ(kMidY, second->getPositionY());
    EXPECT_EQ(1, countEffectLabels(second)) << "the layout's \"message\" is an effect label";

    runSeconds(20.0f);
    EXPECT_EQ(second, scene->getChildByTag(kZRMessageBoxTag)) << "the 15 s delay went with the first box";
    runSeconds(40.1f);  // 60.1 s: fading
    EXPECT_EQ(second, scene->getChildByTag(kZRMessageBoxTag));
    EXPECT_LT(second->getOpacity(), 255);
    ASSERT_GT(second->getChildrenCount(), 0u);
    // Displayed opacity has the parent's opacity worked in, so this falls below 255 only if the
    // box passes its fade on to its children.
    CCRGBAProtocol* content = dynamic_cast<CCRGBAProtocol*>((CCObject*)second->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, content);
    EXPECT_LT(content->getDisplayedOpacity(), 255) << "the fade reaches what the box shows";
    runSeconds(0.2f);
    EXPECT_EQ(0, countTagged(kZRMessageBoxTag));
}

// With a 1 s wait and a 0.2 s fade the call is due at 1.2 s: nothing has been recorded at 1.1 s,
// and at 1.4 s there is exactly one call. The second half removes the box early and lets 2 s pass,
// because a box that was taken away must not call its target.
TEST_F(DialogTest, WaitBoxWithTargetCallsBackAfterTheFadeUnlessReplaced)
{
    Recorder r;
    CCPoint where(100, 200);
    dialogs->showMessage("", 1.0f, &r, callfunc_selector(Recorder::onWaitOver), &where);
    ZR_MessageBox3* box = tagged<ZR_MessageBox3>(kZRMessageBoxTag);
    ASSERT_NE(nullptr, box);
    EXPECT_FLOAT_EQ(100.0f, box->getPositionX());
    EXPECT_FLOAT_EQ(200.0f, box->getPositionY());
    runSeconds(1.1f);
    EXPECT_TRUE(r.calls.empty()) << "the call comes after the 0.2 s fade";
    runSeconds(0.3f);
    EXPECT_EQ(std::vector<std::string>{"wait over"}, r.calls);
    EXPECT_EQ(0, countTagged(kZRMessageBoxTag));

    r.calls.clear();
    dialogs->showMessage("", 1.0f, &r, callfunc_selector(Recorder::onWaitOver));
    ZR_Message::removeALLMessage();
    runSeconds(2.0f);
    EXPECT_TRUE(r.calls.empty());
}

// Opening a wait box or message box removes whichever of the two is up, in either order, but must
// leave the lite notice alone. removeALLMessage keeps to the same split despite its name.
TEST_F(DialogTest, WaitBoxAndMessageBoxReplaceEachOtherWhileTheLiteNoticeStandsApart)
{
    dialogs->showMessage("", 30.0f);
    dialogs->showMessage("背包已满");
    ASSERT_NE(nullptr, tagged<ZR_MessageBox3>(kZRMessageBoxTag));
    ZR_MessageBox4* lite = tagged<ZR_MessageBox4>(kZRMessageLiteTag);
    ASSERT_NE(nullptr, lite);
    EXPECT_EQ(kZRMessageZOrder, lite->getZOrder());
    EXPECT_FALSE(lite->isTouchEnabled());

    dialogs->showMessage("提示", "服务器繁忙", "确定");
    EXPECT_EQ(1, countTagged(kZRMessageBoxTag));
    ZR_MessageBox2* box = tagged<ZR_MessageBox2>(kZRMessageBoxTag);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(kZRMessageZOrder, box->getZOrder());
    EXPECT_EQ(-128, box->getTouchPriority());
    EXPECT_EQ(lite, scene->getChildByTag(kZRMessageLiteTag));

    dialogs->showMessage("", 30.0f);  // and the other way round
    EXPECT_EQ(1, countTagged(kZRMessageBoxTag));
    EXPECT_NE(nullptr, tagged<ZR_MessageBox3>(kZRMessageBoxTag));

    ZR_Message::removeALLMessage();
    EXPECT_EQ(0, countTagged(kZRMessageBoxTag));
    EXPECT_EQ(lite, scene->getChildByTag(kZRMessageLiteTag));
    ZR_Message::removeALLMessage();  // nothing open: nothing happens
    EXPECT_EQ(lite, scene->getChildByTag(kZRMessageLiteTag));
}

// Each row opens one box, taps one button and compares the recorded calls. A handler runs only
// when both target and selector are given; the rows lacking either expect an empty list, yet the
// box must still close. Without a second button text the box shows its single middle button in
// place of the pair.
TEST_F(DialogTest, MessageBoxButtons)
{
    struct Case {
        const char* name;
        const char* button2;
        bool withTarget;
        SEL_MenuHandler onButton1, onButton2;
        int press;  // 0 m_onOk, 1 m_onOk2, 2 m_onCancel
        std::vector<std::string> calls;
    } cases[] = {
        {"one button, no callback", nullptr, false, nullptr, nullptr, 1, {}},
        {"one button with callback", nullptr, true, menu_selector(Recorder::onFirst), nullptr, 1, {"first"}},
        {"two buttons, confirm", "取消", true, menu_selector(Recorder::onFirst), menu_selector(Recorder::onSecond), 0,
         {"first"}},
        {"two buttons, cancel", "取消", true, menu_selector(Recorder::onFirst), menu_selector(Recorder::onSecond), 2,
         {"second"}},
        {"two buttons, cancel without callback", "取消", true, menu_selector(Recorder::onFirst), nullptr, 2, {}},
        {"callback without target", "取消", false, menu_selector(Recorder::onFirst), nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each row, so calls from the row before cannot satisfy this one.
        Recorder r;
        dialogs->showMessage("标题", "正文", "确定", c.button2, c.withTarget ? &r : nullptr, c.onButton1, c.onButton2);
        ZR_MessageBox2* box = tagged<ZR_MessageBox2>(kZRMessageBoxTag);
        ASSERT_NE(nullptr, box);
        EXPECT_STREQ("标题", box->getTitleLabel()->getString());
        EXPECT_STREQ("正文", box->getTextLabel()->getString());
        bool two = c.button2 != nullptr;
        EXPECT_EQ(two, box->getOkButton()->isVisible());
        EXPECT_EQ(two, box->getCancelButton()->isVisible());
        EXPECT_EQ(!two, box->getOk2Button()->isVisible());
        if (two) {
            EXPECT_EQ("确定", titleOf(box->getOkButton()));
            EXPECT_EQ("取消", titleOf(box->getCancelButton()));
        } else {
            EXPECT_EQ("确定", titleOf(box->getOk2Button()));
        }
        // The order has to match the numbers in Case::press: 0 is the confirm button of a pair, 1
        // the single button, 2 cancel.
        CCControlButton* buttons[] = {box->getOkButton(), box->getOk2Button(), box->getCancelButton()};
        Finger f;
        f.tap(buttons[c.press]);
        EXPECT_EQ(c.calls, r.calls);
        // The handler is handed its own target as the sender, not the button that was tapped.
        for (CCObject* sender : r.senders) EXPECT_EQ(&r, sender);
        EXPECT_EQ(0, countTagged(kZRMessageBoxTag)) << "any button closes the box";
        zr_test::runFrame(0.0f);
    }
}

// The first tap proves that the button reacts when nothing covers it; without it the unchanged
// count under the box would prove nothing. The count goes 1, still 1 with the box open, then 2
// once the box is removed.
TEST_F(DialogTest, MessageBoxSwallowsTouchesForTheSceneBelow)
{
    Underneath under;
    under.place(scene, kAboveX, kAboveY);  // away from the box's buttons
    Finger f;
    f.tap(kAboveX, kAboveY);
    EXPECT_EQ(1, under.presses);
    dialogs->showMessage("标题", "正文", "确定");
    f.tap(kAboveX, kAboveY);
    EXPECT_EQ(1, under.presses);
    ASSERT_NE(nullptr, tagged<ZR_MessageBox2>(kZRMessageBoxTag)) << "a touch outside its buttons leaves it open";
    ZR_Message::removeALLMessage();
    f.tap(kAboveX, kAboveY);
    EXPECT_EQ(2, under.presses);
}

// The handler opens a dialog while the tapped box is still closing. Both have the same tag, so a
// close that removed by tag after the callback could take the new dialog instead of the old one.
TEST_F(DialogTest, ACallbackThatOpensTheNextDialogKeepsIt)
{
    struct Case {
        const char* name;
        SEL_MenuHandler handler;
        bool waitBox;
    } cases[] = {
        {"message box", menu_selector(Recorder::onOpenBox), false},
        {"wait box", menu_selector(Recorder::onOpenWait), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        dialogs->showMessage("", "断开", "确定", &r, c.handler);
        ZR_MessageBox2* first = tagged<ZR_MessageBox2>(kZRMessageBoxTag);
        ASSERT_NE(nullptr, first);
        Finger f;
        f.tap(first->getOk2Button());
        ASSERT_EQ(1u, r.calls.size());
        EXPECT_EQ(1, countTagged(kZRMessageBoxTag));
        CCNode* next = scene->getChildByTag(kZRMessageBoxTag);
        ASSERT_NE(nullptr, next);
        EXPECT_NE((CCNode*)first, next);
        EXPECT_EQ(c.waitBox, dynamic_cast<ZR_MessageBox3*>(next) != nullptr);
        // A frame later the same node must still be there, which rules out a delayed removal
        // hitting the new dialog.
        zr_test::runFrame(0.0f);
        EXPECT_EQ(next, scene->getChildByTag(kZRMessageBoxTag));
        ZR_Message::removeALLMessage();
    }
}

// Only the height of the given point counts: x stays 0 although 123 was passed, and y becomes 300
// - 240 = 60, the distance from the middle of the 480-point stage. The wait box differs, as it
// takes the point as its position unchanged.
TEST_F(DialogTest, PositionedMessageBoxCentresOnTheGivenHeight)
{
    CCPoint where(123, 300);
    dialogs->showMessage("标题", "正文", "是", "否", nullptr, nullptr, nullptr, &where);
    ZR_MessageBox2* box = tagged<ZR_MessageBox2>(kZRMessageBoxTag);
    ASSERT_NE(nullptr, box);
    EXPECT_FLOAT_EQ(0.0f, box->getPositionX());
    EXPECT_FLOAT_EQ(60.0f, box->getPositionY());
    // the panel's middle is on that height
    CCNode* ok = box->getOkButton();
    ASSERT_NE(nullptr, ok);
    CCNode* panel = ok->getParent();
    // convertToWorldSpace measures from the panel's lower left corner, so half the content size is
    // its middle whatever the anchor point.
    CCPoint middle = panel->convertToWorldSpace(ccp(panel->getContentSize().width / 2, panel->getContentSize().height / 2));
    EXPECT_NEAR(300.0f, middle.y, 0.5f);
}

TEST_F(DialogTest, ASecondLiteNoticeReplacesTheFirstAndEachEndsByItself)
{
    dialogs->showMessage("第一条");
    ZR_MessageBox4* first = tagged<ZR_MessageBox4>(kZRMessageLiteTag);
    ASSERT_NE(nullptr, first);
    // Keeps the replaced notice alive, so that its parent and retain count can still be read after
    // the service has dropped it.
    first->retain();
    runSeconds(0.5f);
    dialogs->showMessage("第二条");
    EXPECT_EQ(1, countTagged(kZRMessageLiteTag));
    ZR_MessageBox4* second = tagged<ZR_MessageBox4>(kZRMessageLiteTag);
    ASSERT_NE(nullptr, second);
    EXPECT_STREQ("第二条", second->getTextLabel()->getString());
    EXPECT_EQ(nullptr, first->getParent());
    // The count is read a frame later; by then the reference taken above should be the only one
    // left. The frame has zero length and so does not eat into the second notice's time.
    zr_test::runFrame(0.0f);
    EXPECT_EQ(1u, first->retainCount()) << "nothing else holds the replaced notice";
    first->release();

    float length = second->getChildrenCount() ? 2.0f : 0.0f;  // the shipped timeline's length
    // With a length of 2 s the notice is still up at 1.9 s and gone at 2.1 s, counted from its own
    // showing and not from the first notice's.
    runSeconds(length - 0.1f);
    EXPECT_EQ(second, scene->getChildByTag(kZRMessageLiteTag));
    runSeconds(0.2f);
    EXPECT_EQ(0, countTagged(kZRMessageLiteTag));
}

// The overload that takes only a time gives a ZR_MessageBox3 without children. Taps at the start
// and at 1.9 s are swallowed, and since no fade follows, the box is gone and the button reacts
// again at 2.1 s.
TEST_F(DialogTest, BlockerSwallowsTouchesForItsTimeAndShowsNothing)
{
    Underneath under;
    under.place(scene, kMidX, kMidY);
    dialogs->showMessage(2.0f);
    ZR_MessageBox3* blocker = tagged<ZR_MessageBox3>(kZRMessageBoxTag);
    ASSERT_NE(nullptr, blocker);
    EXPECT_EQ(0u, blocker->getChildrenCount());
    Finger f;
    f.tap(kMidX, kMidY);
    runSeconds(1.9f);
    f.tap(kMidX, kMidY);
    EXPECT_EQ(0, under.presses);
    runSeconds(0.2f);  // no fade
    EXPECT_EQ(0, countTagged(kZRMessageBoxTag));
    f.tap(kMidX, kMidY);
    EXPECT_EQ(1, under.presses);
}

// An emptied wait box at touch priority 0 is a screen's backdrop: it takes
// what nothing above it took.
TEST_F(DialogTest, EmptiedWaitBoxAtPriorityZeroIsABackdrop)
{
    Underneath under;
    under.place(scene, kMidX, kMidY);
    ZR_MessageBox3* backdrop = ZR_MessageBox3::create();
    ASSERT_NE(nullptr, backdrop);
    // The service's boxes use -128, and lower numbers get a touch first. At 0 the box comes after
    // controls with a negative priority but still before the default 1 of a button.
    backdrop->setTouchPriority(0);
    backdrop->removeAllChildrenWithCleanup(true);
    backdrop->setTouchEnabled(true);
    backdrop->setPosition(ccp(kMidX, kMidY));
    scene->addChild(backdrop);
    Finger f;
    f.tap(kMidX, kMidY);
    EXPECT_EQ(0, under.presses) << "the button's priority 1 comes after the backdrop";
    // Moves the button ahead of the backdrop, so the same tap that was just swallowed now reaches
    // it.
    under.button->setTouchPriority(-1);
    f.tap(kMidX, kMidY);
    EXPECT_EQ(1, under.presses);
}

// Stands in for the screen that asked for the text. Each text is copied into a string, so it can
// be compared after the box has closed.
class Receiver : public ZR_MessageEditDeleate {
public:
    std::vector<std::string> texts;
    void setString(const char* text) override { texts.push_back(text); }
};

// Covers the box from opening to handing over its text. It lives beside an open wait box, survives
// removeALLMessage, and closes when its button is tapped.
TEST_F(DialogTest, TextEntryBoxHandsOverTheTypedTextWithoutCompositionSeparators)
{
    Receiver receiver;
    dialogs->showMessage("", 30.0f);
    dialogs->showEditBox("兑换码", "请输入兑换码", "领取", &receiver);
    ZR_MessageBox5* box = nullptr;
    CCArray* children = scene->getChildren();
    // Searched by class, since the first child under the common tag is the wait box opened above.
    for (unsigned int i = 0; i < children->count(); ++i)
        if (ZR_MessageBox5* b = dynamic_cast<ZR_MessageBox5*>((CCObject*)children->objectAtIndex(i))) box = b;
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(kZRMessageZOrder, box->getZOrder());
    EXPECT_NE(nullptr, tagged<ZR_MessageBox3>(kZRMessageBoxTag)) << "it closes no other dialog";
    ZR_Message::removeALLMessage();
    EXPECT_EQ(scene, box->getParent()) << "removeALLMessage leaves it";
    EXPECT_STREQ("兑换码", box->getTitleLabel()->getString());
    ASSERT_NE(nullptr, box->getEditBox());
    EXPECT_STREQ("请输入兑换码", box->getEditBox()->getPlaceHolder());

    Underneath under;
    under.place(scene, kAboveX, kAboveY);
    Finger f;
    f.tap(kAboveX, kAboveY);
    EXPECT_EQ(0, under.presses) << "nothing under the box reacts";

    f.tap(box->getEditBox());
    ASSERT_TRUE(box->getEditBox()->isEditing());
    // Between the letters stand three-byte separators, one after "ni" and two after "hao", which
    // must vanish to leave "nihao1". The final "1" is a separate literal because a hex escape
    // takes in every hex digit that follows it, and would swallow the 1.
    const char typed[] = "ni\xE2\x80\x86hao\xE2\x80\x86\xE2\x80\x86" "1";
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(typed, (int)strlen(typed));
    // The newline ends editing and does not become part of the text.
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("\n", 1);
    EXPECT_FALSE(box->getEditBox()->isEditing());
    EXPECT_STREQ("nihao1", box->getEditBox()->getText());

    // Closing takes the box off the scene; the extra reference keeps it valid for the getParent
    // check after the tap.
    box->retain();
    f.tap(box->getOk2Button());
    EXPECT_EQ(std::vector<std::string>{"nihao1"}, receiver.texts);
    EXPECT_EQ(nullptr, box->getParent());
    box->release();
}

// A null delegate is allowed: the tap has nobody to hand the text to, and the box still leaves the
// scene empty.
TEST_F(DialogTest, TextEntryBoxWithoutDelegateOnlyCloses)
{
    dialogs->showEditBox("标题", "", "确定", nullptr);
    ZR_MessageBox5* box = nullptr;
    CCArray* children = scene->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i)
        if (ZR_MessageBox5* b = dynamic_cast<ZR_MessageBox5*>((CCObject*)children->objectAtIndex(i))) box = b;
    ASSERT_NE(nullptr, box);
    Finger f;
    f.tap(box->getOk2Button());
    EXPECT_EQ(0u, scene->getChildrenCount());
}

}  // namespace

namespace {

// Without its layout a box is not made, and the service shows nothing.
TEST(DialogLayouts, MissingLayoutsGiveNoBoxAndNoCrash)
{
    CCScene* scene = zr_test::presentEmptyScene();
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    // The file utilities are shared by the whole process, so the paths are put back before the
    // test ends; otherwise later tests would find no layouts.
    std::vector<std::string> saved = files->getSearchPaths();
    files->setSearchPaths(std::vector<std::string>{"/nonexistent-zr-dialogs/"});
    EXPECT_EQ(nullptr, ZR_MessageBox2::create());
    EXPECT_EQ(nullptr, ZR_MessageBox3::create());
    EXPECT_EQ(nullptr, ZR_MessageBox4::create());
    EXPECT_EQ(nullptr, ZR_MessageBox5::create());
    ZR_Message* dialogs = ZR_Message::sharedZR_Message();
    dialogs->showMessage("", 5.0f);
    // The blocker shows nothing but is a ZR_MessageBox3 as well, so without that layout it is not
    // made either.
    dialogs->showMessage(1.0f);
    dialogs->showMessage("notice");
    dialogs->showMessage("t", "x", "ok");
    dialogs->showEditBox("t", "p", "ok", nullptr);
    files->setSearchPaths(saved);
    // One check for all five calls above: had one of them added a node of its own, the scene would
    // not be empty.
    EXPECT_EQ(0u, scene->getChildrenCount());
    zr_test::runFrame(0.0f);
}

}  // namespace

}  // namespace test_dialogs
