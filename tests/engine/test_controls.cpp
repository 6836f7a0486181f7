/*
 * Drives buttons, nine-part sprites, table and scroll views, edit boxes and text fields as a
 * player would, and compares what they report or show. Touches go through the director's
 * dispatcher, typed text through the keyboard dispatcher, and time passes by calls to frame(), so
 * no window input or real clock is involved. Tests that need touches or a running scene call
 * stage() first. Logs and data sources mostly live on a test's stack, which is why those tests
 * remove their controls from the scene before returning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCSet.h"
#include "cocoa/CCString.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCEGLView.h"
#include "platform/CCEGLViewProtocol.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "support/CCPointExtension.h"
#include "text_input_node/CCIMEDispatcher.h"
#include "text_input_node/CCTextFieldTTF.h"
#include "textures/CCTexture2D.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

namespace test_controls {

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// One step of exactly dt for scheduled work and actions, followed by the pool drain that ends a
// main loop pass. Pooled objects nobody retained die here, so a test must not use such a pointer
// afterwards.
void frame(float dt = 1.0f / 60)
{
    CCDirector::sharedDirector()->getScheduler()->update(dt);
    CCPoolManager::sharedPoolManager()->pop();
}

// A running scene of the design size for controls to live in.
CCScene* stage()
{
    // Equal window and design sizes keep one point at one pixel. A running director has to replace
    // its scene rather than start one, and the drawScene below completes that switch.
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(960, 640);
    director->setOpenGLView(view);
    view->setDesignResolutionSize(960, 640, kResolutionShowAll);
    CCScene* scene = CCScene::create();
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
    director->drawScene();
    CCPoolManager::sharedPoolManager()->pop();
    return scene;
}

// Carries one touch object with a fixed id through all phases, so the dispatcher can hand later
// phases to whichever control claimed the first one.
struct TouchDriver
{
    CCTouch* touch;
    explicit TouchDriver(int id = 0) : touch(new CCTouch()) { touch->setTouchInfo(id, 0, 0); }
    ~TouchDriver() { touch->release(); }
    // (x, y) in GL coordinates of a 640-high window
    void at(float x, float y) { touch->setTouchInfo(touch->getID(), x, 640 - y); }
    void began(float x, float y) { at(x, y); send(0); }
    void moved(float x, float y) { at(x, y); send(1); }
    void ended(float x, float y) { at(x, y); send(2); }
    void cancelled() { send(3); }
    // Wraps the touch in a set as the platform layer does; phases 0, 1 and 2 are began, moved and
    // ended, and anything else cancels.
    void send(int phase)
    {
        CCSet set;
        set.addObject(touch);
        CCTouchDispatcher* d = CCDirector::sharedDirector()->getTouchDispatcher();
        switch (phase)
        {
        case 0: d->touchesBegan(&set, NULL); break;
        case 1: d->touchesMoved(&set, NULL); break;
        case 2: d->touchesEnded(&set, NULL); break;
        default: d->touchesCancelled(&set, NULL); break;
        }
    }
};

// Turns event bits into names by position: bit 0 is "down" and bit 8 is "value". The names must
// stay in the order of the bits.
class EventLog : public CCObject
{
public:
    std::vector<std::string> events;
    void onEvent(CCObject*, CCControlEvent e)
    {
        const char* names[] = {"down", "dragInside", "dragOutside", "dragEnter", "dragExit", "upInside", "upOutside", "cancel", "value"};
        for (int i = 0; i < 9; ++i)
            if (e == (1u << i)) events.push_back(names[i]);
    }
};

// The button covers 150..250 by 175..225, which the touch points in the tests rely on. Zoom is off
// so that its area does not shrink while it is pressed. The mask 0x1FF has nine bits, one for each
// name in the log.
CCControlButton* makeButton(CCScene* scene, EventLog* log)
{
    CCControlButton* b = CCControlButton::create("OK", "Arial", 20);
    b->setPreferredSize(CCSizeMake(100, 50));
    b->setZoomOnTouchDown(false);
    b->setPosition(ccp(200, 200));
    b->addTargetWithActionForControlEvents(log, cccontrol_selector(EventLog::onEvent), 0x1FF);
    scene->addChild(b);
    return b;
}

}  // namespace

TEST(Controls, ButtonFiresUpInsideOnlyWhenTheTouchEndsInside)
{
    CCScene* scene = stage();
    EventLog log;
    CCControlButton* b = makeButton(scene, &log);
    EXPECT_TRUE(b->getContentSize().width >= 100);

    TouchDriver t;
    // Both points lie inside the button, so the small shift between them does not count as leaving
    // it.
    t.began(200, 200);
    t.ended(210, 205);
    ASSERT_EQ(2u, log.events.size());
    EXPECT_EQ("down", log.events[0]);
    EXPECT_EQ("upInside", log.events[1]);

    log.events.clear();
    t.began(200, 200);
    t.moved(400, 400);
    t.moved(205, 200);
    // The touch jumps outside with no move before the release, so there is no second dragExit,
    // just upOutside.
    t.ended(500, 500);
    std::vector<std::string> want = {"down", "dragExit", "dragEnter", "upOutside"};
    EXPECT_EQ(want, log.events);

    log.events.clear();
    t.began(600, 600);  // outside: not claimed
    t.ended(200, 200);
    EXPECT_TRUE(log.events.empty());

    // A disabled button must refuse the touch at its beginning, so not even "down" is reported.
    b->setEnabled(false);
    t.began(200, 200);
    t.ended(200, 200);
    EXPECT_TRUE(log.events.empty());
    // The log lives on this stack and the button reports to it, so the button leaves the scene
    // first.
    b->removeFromParent();
}

TEST(Controls, HiddenParentBlocksTheButtonAndRemovedHandlersStayQuiet)
{
    CCScene* scene = stage();
    EventLog log;
    CCNode* holder = CCNode::create();
    scene->addChild(holder);
    CCControlButton* b = CCControlButton::create("OK", "Arial", 20);
    b->setPreferredSize(CCSizeMake(100, 50));
    b->setPosition(ccp(200, 200));
    b->addTargetWithActionForControlEvents(&log, cccontrol_selector(EventLog::onEvent), CCControlEventTouchUpInside);
    holder->addChild(b);
    // The button itself is still visible here; the hidden parent alone has to block it.
    holder->setVisible(false);
    TouchDriver t;
    t.began(200, 200);
    t.ended(200, 200);
    EXPECT_TRUE(log.events.empty());
    holder->setVisible(true);
    // A NULL selector stands for any handler of this target. The holder is visible again by now,
    // so silence after this line can come from the removal alone.
    b->removeTargetWithActionForControlEvents(&log, NULL, CCControlEventTouchUpInside);
    t.began(200, 200);
    t.ended(200, 200);
    EXPECT_TRUE(log.events.empty());
    holder->removeFromParent();
}

// Title and colour fall back one by one. The highlighted state first borrows the normal title;
// once it has its own, it still borrows the normal colour, red.
TEST(Controls, ButtonTitlesFallBackToTheNormalState)
{
    stage();
    CCControlButton* b = CCControlButton::create("normal", "Arial", 20);
    b->setTitleColorForState(ccRED, CCControlStateNormal);
    EXPECT_STREQ("normal", b->getTitleForState(CCControlStateHighlighted)->getCString());
    b->setTitleForState(CCString::create("pressed"), CCControlStateHighlighted);
    b->setHighlighted(true);
    EXPECT_STREQ("pressed", b->getCurrentTitle()->getCString());
    EXPECT_EQ(255, b->getCurrentTitleColor().r);
    EXPECT_EQ(0, b->getCurrentTitleColor().g);
    CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(b->getTitleLabel());
    ASSERT_TRUE(label != NULL);
    // The text must reach the label being shown, not just the state table.
    EXPECT_STREQ("pressed", label->getString());
    b->setHighlighted(false);
    EXPECT_STREQ("normal", b->getCurrentTitle()->getCString());
    frame();
}

TEST(Controls, Scale9KeepsCornersAndStretchesTheCentre)
{
    // 30x30 image with 10-pixel caps.
    std::vector<unsigned char> pixels(30 * 30 * 4, 255);
    CCTexture2D* tex = new CCTexture2D();
    tex->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, 30, 30, CCSizeMake(30, 30));
    tex->autorelease();
    CCScale9Sprite* s = new CCScale9Sprite();
    ASSERT_TRUE(s->initWithTexture(tex, CCRectMake(0, 0, 30, 30), false, CCRectMake(10, 10, 10, 10)));
    s->autorelease();
    EXPECT_FLOAT_EQ(30, s->getContentSize().width);
    // The caps stay 10 points wide, so the middle becomes 80 by 30. That gives a centre scale of
    // 80 / 10 = 8 and 30 / 10 = 3, a right column at 100 - 10 = 90 and a top row at 50 - 10 = 40.
    s->setPreferredSize(CCSizeMake(100, 50));
    EXPECT_FLOAT_EQ(100, s->getContentSize().width);
    // parts: 0 bottom-left .. 8 top-right
    EXPECT_FLOAT_EQ(0, s->getPart(0)->getPosition().x);
    EXPECT_FLOAT_EQ(90, s->getPart(2)->getPosition().x);
    EXPECT_FLOAT_EQ(40, s->getPart(6)->getPosition().y);
    EXPECT_FLOAT_EQ(8.0f, s->getPart(4)->getScaleX());
    EXPECT_FLOAT_EQ(3.0f, s->getPart(4)->getScaleY());
    EXPECT_FLOAT_EQ(1.0f, s->getPart(0)->getScaleX());
    CCRect centre = s->getPart(4)->getTextureRect();
    // The centre is stretched by scale alone; its source area is still the 10x10 inset.
    EXPECT_TRUE(centre.equals(CCRectMake(10, 10, 10, 10)));

    // a frame packed turned: the top-left part of the image lies at the right of the texture rect
    CCScale9Sprite* r = new CCScale9Sprite();
    // The 20x30 image lies turned on the texture and takes up 30x20 there, with its top edge on
    // the right. The top cap is 4 high, so the top-left part starts at x = 30 - 4 = 26 and y = 0.
    // Its size stays 5x4, as the upright image has it.
    ASSERT_TRUE(r->initWithTexture(tex, CCRectMake(0, 0, 20, 30), true, CCRectMake(5, 4, 10, 20)));
    r->autorelease();
    CCRect topLeft = r->getPart(6)->getTextureRect();
    EXPECT_TRUE(topLeft.equals(CCRectMake(26, 0, 5, 4))) << topLeft.origin.x << "," << topLeft.origin.y;
    CCPoolManager::sharedPoolManager()->pop();
}

TEST(Controls, Scale9KeepsItsAnchorColourAndOpacityWhenItsImageOrInsetsChange)
{
    // Layouts set the anchor, colour and opacity before or after the image and
    // insets, so a new image or inset must not reset them.
    std::vector<unsigned char> pixels(30 * 30 * 4, 255);
    CCTexture2D* tex = new CCTexture2D();
    tex->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, 30, 30, CCSizeMake(30, 30));
    tex->autorelease();
    CCScale9Sprite* s = CCScale9Sprite::create();
    s->setAnchorPoint(ccp(0, 1));
    s->setColor(ccc3(10, 20, 30));
    s->setOpacity(128);
    // Anchor, colour and opacity were set while the sprite had no image; they must be carried over
    // to the parts made now.
    s->setSpriteFrame(CCSpriteFrame::createWithTexture(tex, CCRectMake(0, 0, 30, 30)));
    s->setInsetLeft(10);
    s->setPreferredSize(CCSizeMake(90, 40));
    // Another inset after the size was set: the parts are arranged anew, and the width of 90 has
    // to last through it.
    s->setInsetTop(5);
    EXPECT_TRUE(s->getAnchorPoint().equals(ccp(0, 1)));
    EXPECT_EQ(10, s->getColor().r);
    EXPECT_EQ(30, s->getColor().b);
    EXPECT_EQ(128, s->getOpacity());
    EXPECT_FLOAT_EQ(90, s->getContentSize().width);
    ASSERT_NE((CCSprite*)NULL, s->getPart(4));
    // The displayed values include what a part inherits, so this shows that the sprite's opacity
    // and colour reach the parts and are not merely stored on the parent.
    EXPECT_EQ(128, s->getPart(4)->getDisplayedOpacity());
    EXPECT_EQ(20, s->getPart(4)->getDisplayedColor().g);
    CCPoolManager::sharedPoolManager()->pop();
}

namespace {

// Serves as the table's data source and its delegate in one, and records which rows were asked
// for, how many cells were made or reused, and which rows were tapped.
class Rows : public CCObject, public CCTableViewDataSource, public CCTableViewDelegate
{
public:
    unsigned int rows = 20;
    int created = 0;
    int reused = 0;
    std::vector<unsigned int> asked;
    std::vector<unsigned int> touched;
    CCSize cellSizeForTable(CCTableView*) { return CCSizeMake(100, 40); }
    unsigned int numberOfCellsInTableView(CCTableView*) { return rows; }
    CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned int idx)
    {
        asked.push_back(idx);
        // A spare cell comes back if a row has scrolled out; with none to spare a new one is made.
        // The new cell is autoreleased, so the table holds it from then on and not this class.
        CCTableViewCell* cell = table->dequeueCell();
        if (cell) ++reused;
        else
        {
            cell = new CCTableViewCell();
            cell->autorelease();
            ++created;
        }
        return cell;
    }
    // The row number is read from the cell. Rows never sets it, so a right answer shows that the
    // table numbers its cells, reused ones included.
    void tableCellTouched(CCTableView*, CCTableViewCell* cell) { touched.push_back(cell->getIdx()); }
    void scrollViewDidScroll(CCScrollView*) {}
    void scrollViewDidZoom(CCScrollView*) {}
};

}  // namespace

TEST(Controls, TableViewAsksOnlyForVisibleCellsAndReusesThem)
{
    CCScene* scene = stage();
    Rows rows;
    CCTableView* table = CCTableView::create(&rows, CCSizeMake(100, 200));
    table->setDelegate(&rows);
    table->setVerticalFillOrder(kCCTableViewFillTopDown);
    table->setPosition(ccp(0, 0));
    scene->addChild(table);
    EXPECT_FALSE(rows.asked.empty());  // create fills the view at once
    // Forgets the rows asked for during creation, which ran before the fill order was changed, so
    // that the counts below belong to this reload alone.
    rows.asked.clear();
    table->reloadData();

    // 200 points of 40-point rows: rows 0..5 touch the view
    ASSERT_FALSE(rows.asked.empty());
    EXPECT_EQ(0u, rows.asked.front());
    EXPECT_LE(rows.asked.size(), 6u);
    EXPECT_TRUE(table->cellAtIndex(0) != NULL);
    EXPECT_TRUE(table->cellAtIndex(10) == NULL);
    // index 0 at the top with the top-down fill
    EXPECT_FLOAT_EQ(20 * 40 - 40, table->cellAtIndex(0)->getPosition().y);

    int createdBefore = rows.created;
    // The content is 20 * 40 = 800 high, so showing its top in a 200-high view means an offset of
    // 200 - 800 = -600. Adding 400 gives -200 and shows the content from 200 to 400. Row 10 lies
    // there, at 360..400, while row 0 at 760 is far out of view.
    table->setContentOffset(ccp(0, table->getContentOffset().y + 400));
    EXPECT_TRUE(table->cellAtIndex(0) == NULL);
    EXPECT_TRUE(table->cellAtIndex(10) != NULL);
    EXPECT_GT(rows.reused, 0);
    // The rows coming in must live off cells the leaving rows gave back; one extra cell is allowed
    // for.
    EXPECT_LE(rows.created - createdBefore, 1);

    // Three rows are shorter than the view, so each is asked for exactly once and the content
    // shrinks to 3 * 40 = 120.
    rows.rows = 3;
    rows.asked.clear();
    table->reloadData();
    EXPECT_EQ(3u, rows.asked.size());
    EXPECT_FLOAT_EQ(120, table->getContentSize().height);
    // The table still refers to the rows object on this stack, so it goes first.
    table->removeFromParent();
    frame();
}

TEST(Controls, TableViewTapTouchesTheCellButADragDoesNot)
{
    CCScene* scene = stage();
    Rows rows;
    CCTableView* table = CCTableView::create(&rows, CCSizeMake(100, 200));
    table->setDelegate(&rows);
    table->setVerticalFillOrder(kCCTableViewFillTopDown);
    scene->addChild(table);
    table->reloadData();
    TouchDriver t;
    // Row 0 fills the top 40 points of the 200-high view, 160..200, so y = 190 hits it.
    t.began(50, 190);  // top row
    t.ended(50, 190);
    ASSERT_EQ(1u, rows.touched.size());
    EXPECT_EQ(0u, rows.touched[0]);
    t.began(50, 190);
    // A 40-point move turns the touch into a scroll. The count staying at 1 shows that the release
    // after it is not taken for a tap.
    t.moved(50, 150);
    t.ended(50, 150);
    EXPECT_EQ(1u, rows.touched.size());
    table->removeFromParent();
    frame();
}

TEST(Controls, ScrollViewOffsetsClampOnlyWhenNotBounceable)
{
    CCScene* scene = stage();
    CCScrollView* sv = CCScrollView::create(CCSizeMake(100, 100));
    sv->setContentSize(CCSizeMake(300, 100));
    sv->setDirection(kCCScrollViewDirectionHorizontal);
    scene->addChild(sv);
    // The furthest scroll is the view width less the content width: 100 - 300 = -200.
    EXPECT_FLOAT_EQ(-200, sv->minContainerOffset().x);
    sv->setContentOffset(ccp(-500, 0));
    // A bouncing view may be placed past its end, so -500 is taken as it is; with bouncing off the
    // same call stops at -200.
    EXPECT_FLOAT_EQ(-500, sv->getContentOffset().x);
    sv->setBounceable(false);
    sv->setContentOffset(ccp(-500, 0));
    EXPECT_FLOAT_EQ(-200, sv->getContentOffset().x);
    sv->setContentOffset(ccp(-100, 0), true);
    // Thirty frames are half a second, enough for the animated scroll to finish.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_NEAR(-100, sv->getContentOffset().x, 0.01);
    // a drag moves the container along its axis only
    sv->setBounceable(true);
    TouchDriver t;
    t.began(50, 50);
    // The first move just turns the touch into a drag and shifts nothing. The second goes from 40
    // to 20, which takes the offset from -100 to -120; were both counted, it would be -130. The
    // upward part of the moves is dropped, since the view scrolls sideways.
    t.moved(40, 60);
    t.moved(20, 70);
    EXPECT_TRUE(sv->isTouchMoved());
    EXPECT_NEAR(-120, sv->getContentOffset().x, 0.01);
    EXPECT_FLOAT_EQ(0, sv->getContentOffset().y);
    t.ended(20, 70);
    sv->removeFromParent();
    frame();
}

namespace {

// Keeps begin, text, end and return events in one list, so that their order can be compared as
// well.
class EditLog : public CCEditBoxDelegate
{
public:
    std::vector<std::string> events;
    void editBoxEditingDidBegin(CCEditBox*) { events.push_back("begin"); }
    void editBoxEditingDidEnd(CCEditBox*) { events.push_back("end"); }
    void editBoxTextChanged(CCEditBox*, const std::string& text) { events.push_back("text:" + text); }
    void editBoxReturn(CCEditBox*) { events.push_back("return"); }
};

}  // namespace

namespace {
// The handler gets the box and nothing else, so its record is global; the test empties it before
// installing the handler.
std::vector<CCEditBox*> g_cutBoxes;
void noteCut(CCEditBox* box) { g_cutBoxes.push_back(box); }
}  // namespace

// Typing cut at the maximum length calls the process's handler once per cut
// insertion; text that fits, deleting, and a box with no limit call nothing.
TEST(Controls, EditBoxCutAtItsMaximumLengthCallsTheHandler)
{
    CCScene* scene = stage();
    CCEditBox* box = CCEditBox::create(CCSizeMake(200, 40), CCScale9Sprite::create());
    CCEditBox* unlimited = CCEditBox::create(CCSizeMake(200, 40), CCScale9Sprite::create());
    scene->addChild(box);
    scene->addChild(unlimited);
    box->setMaxLength(3);
    g_cutBoxes.clear();
    CCEditBox::setMaxLengthReachedHandler(noteCut);

    // Inserted text goes to whatever is attached to the keyboard, so a box has to be opened before
    // anything is typed.
    box->openKeyboard();
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("ab", 2);
    // This fills the box to exactly three characters. Reaching the limit is not a cut, so the
    // handler stays quiet.
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("c", 1);
    EXPECT_TRUE(g_cutBoxes.empty());
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("d", 1);  // the field is full
    CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    // Two characters of three bytes each, with room for one after the delete. The first is kept
    // and the second cut, which makes one call for the insertion. Together with the refused "d"
    // that is two.
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("\xe4\xb8\xad\xe6\x96\x87", 6);
    box->closeKeyboard();
    EXPECT_STREQ("ab\xe4\xb8\xad", box->getText());
    EXPECT_EQ((std::vector<CCEditBox*>{box, box}), g_cutBoxes);

    unlimited->openKeyboard();
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("abcdefgh", 8);
    unlimited->closeKeyboard();
    EXPECT_EQ(2u, g_cutBoxes.size());

    // No handler: cut silently, as the release does.
    CCEditBox::setMaxLengthReachedHandler(NULL);
    // The box already holds three characters, so this letter is cut as before, but the count of
    // calls stays at 2.
    box->openKeyboard();
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("z", 1);
    box->closeKeyboard();
    EXPECT_EQ(2u, g_cutBoxes.size());
    box->removeFromParent();
    unlimited->removeFromParent();
}

TEST(Controls, EditBoxTakesKeyboardTextUntilReturn)
{
    CCScene* scene = stage();
    EditLog log;
    CCEditBox* box = CCEditBox::create(CCSizeMake(200, 40), CCScale9Sprite::create());
    box->setPosition(ccp(300, 300));
    box->setDelegate(&log);
    // The limit counts characters, not bytes: the text below reaches four characters while taking
    // eight bytes.
    box->setMaxLength(4);
    box->setPlaceHolder("name");
    scene->addChild(box);
    // An empty box shows its placeholder, although its text is empty.
    EXPECT_EQ("name", box->getDisplayedText());

    TouchDriver t;
    t.began(300, 300);
    t.ended(300, 300);
    EXPECT_TRUE(box->isEditing());
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("ab", 2);
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("\xe4\xb8\xad\xe6\x96\x87z", 7);  // capped at 4 characters
    // Takes away the last character with all three of its bytes, leaving "ab" and one more.
    CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    // The line feed is a command, not text: it closes the entry and never shows up in a text
    // event. "end" is reported before "return".
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("\n", 1);
    EXPECT_FALSE(box->isEditing());
    std::vector<std::string> want = {"begin", "text:ab", "text:ab\xe4\xb8\xad\xe6\x96\x87", "text:ab\xe4\xb8\xad", "end", "return"};
    EXPECT_EQ(want, log.events);
    EXPECT_STREQ("ab\xe4\xb8\xad", box->getText());

    // numeric mode drops letters; a touch elsewhere ends the entry; password shows asterisks
    log.events.clear();
    // Setting the text from code sends no text event, as the list compared below shows: it starts
    // with "begin".
    box->setText("");
    box->setInputMode(kEditBoxInputModeNumeric);
    box->setInputFlag(kEditBoxInputFlagPassword);
    box->openKeyboard();
    // The letter is dropped before the text changes, so the delegate hears of "12" in one event.
    // The asterisks change the display alone; getText still gives the digits.
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("1a2", 3);
    EXPECT_STREQ("12", box->getText());
    EXPECT_EQ("**", box->getDisplayedText());
    t.began(800, 600);
    t.ended(800, 600);
    EXPECT_FALSE(box->isEditing());
    // Ending by a touch elsewhere gives "end" without "return", which tells it apart from the line
    // feed.
    std::vector<std::string> want2 = {"begin", "text:12", "end"};
    EXPECT_EQ(want2, log.events);
    box->removeFromParent();
    frame();
}

namespace {

// The box's caret: the colour bar among its children, if any.
CCLayerColor* caretOf(CCEditBox* box)
{
    // The child array can be NULL for a node without children, hence the test in the loop
    // condition.
    CCArray* children = box->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (CCLayerColor* bar = dynamic_cast<CCLayerColor*>(static_cast<CCNode*>(children->objectAtIndex(i))))
            return bar;
    return nullptr;
}

// The box's text label: the label it shows the text in.
CCLabelTTF* textLabelOf(CCEditBox* box)
{
    CCArray* children = box->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(static_cast<CCNode*>(children->objectAtIndex(i)));
        // Hidden and empty labels are skipped, so the first label that really shows something is
        // found. On an empty box that could be the placeholder, so the tests call this when there
        // is text.
        if (label && label->isVisible() && *label->getString())
            return label;
    }
    return nullptr;
}

}  // namespace

// As a device's text field: a caret after the text while the box is typed in,
// blinking, solid again at each key; none once the entry ends.
TEST(Controls, EditBoxShowsABlinkingCaretWhileTypedIn)
{
    CCScene* scene = stage();
    CCEditBox* box = CCEditBox::create(CCSizeMake(200, 40), CCScale9Sprite::create());
    box->setFont("Helvetica", 16);
    box->setFontColor(ccc3(250, 240, 200));
    box->setText("ab");
    scene->addChild(box);
    EXPECT_EQ(nullptr, caretOf(box)) << "no caret before the entry";

    box->openKeyboard();
    CCLayerColor* caret = caretOf(box);
    ASSERT_NE(nullptr, caret);
    EXPECT_TRUE(caret->isVisible());
    // The caret takes the font colour, whose red is 250, rather than a colour of its own.
    EXPECT_EQ(250, caret->getColor().r);
    CCLabelTTF* label = textLabelOf(box);
    ASSERT_NE(nullptr, label);
    // The caret stands where the drawn text ends: the label's left edge plus its width.
    EXPECT_NEAR(label->getPositionX() + label->getContentSize().width, caret->getPositionX(), 0.5f);
    // The box is 40 high, so its middle line is at 20.
    EXPECT_NEAR(20.0f, caret->getPositionY() + caret->getContentSize().height / 2, 0.5f) << "centred on the line";

    for (int i = 0; i < 40; ++i)
        frame();  // 0.67 s: in the second half of its first second
    EXPECT_FALSE(caret->isVisible());
    // Thirty more frames make 70, about 1.17 s, which is in the first half of the next second: the
    // caret is back.
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_TRUE(caret->isVisible());
    // At 110 frames, about 1.83 s, the caret is in its hidden half again. The letter typed next
    // must therefore bring it back itself, without waiting for the blink.
    for (int i = 0; i < 40; ++i)
        frame();
    const float before = caret->getPositionX();
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("c", 1);
    EXPECT_TRUE(caret->isVisible()) << "a key shows it";
    EXPECT_GT(caret->getPositionX(), before) << "after the new letter";
    CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    EXPECT_NEAR(before, caret->getPositionX(), 0.5f);

    box->closeKeyboard();
    // The caret is taken out of the box, not merely hidden, so the old pointer must not be used
    // from here on.
    EXPECT_EQ(nullptr, caretOf(box));
    box->removeFromParent();
    frame();
}

// A text longer than the field shows the part the field holds: the end, where
// the caret is, while it is typed; the start once the entry ends. The text is
// kept whole.
TEST(Controls, EditBoxKeepsALongTextInsideTheField)
{
    CCScene* scene = stage();
    CCEditBox* box = CCEditBox::create(CCSizeMake(80, 30), CCScale9Sprite::create());
    box->setFont("Helvetica", 16);
    scene->addChild(box);
    const std::string text = "\xe8\xaf\xb8\xe8\x91\x9b\xe5\xad\x94\xe6\x98\x8e\xe5\x8f\xb8\xe9\xa9\xac\xe4\xbb\xb2"
                             "\xe8\xbe\xbe";  // eight characters, far wider than 80 points at 16
    box->openKeyboard();
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), (int)text.size());
    EXPECT_EQ(text, box->getText());
    CCLabelTTF* label = textLabelOf(box);
    ASSERT_NE(nullptr, label);
    // Copied into a string, because the label's text changes when the entry ends and is compared
    // again below.
    const std::string typing = label->getString();
    // While typing, the label has to leave room for the caret too; together they must stay within
    // 75.5 of the 80 points.
    EXPECT_LE(label->getPositionX() + label->getContentSize().width + caretOf(box)->getContentSize().width, 75.5f);
    ASSERT_FALSE(typing.empty());
    EXPECT_LT(typing.size(), text.size());
    // The shown part must be a true tail of the text. A character cut through its three bytes
    // would also show up here as a label that is not the expected end.
    EXPECT_EQ(text.substr(text.size() - typing.size()), typing) << "its end";
    EXPECT_LE(caretOf(box)->getPositionX() + caretOf(box)->getContentSize().width, 75.5f);

    box->closeKeyboard();
    // The same label now shows the other end of the text, without the caret's width to allow for.
    const std::string resting = label->getString();
    EXPECT_LE(label->getPositionX() + label->getContentSize().width, 75.5f);
    ASSERT_FALSE(resting.empty());
    EXPECT_EQ(text.substr(0, resting.size()), resting) << "its start";
    EXPECT_EQ(text, box->getText());
    box->removeFromParent();
    frame();
}

namespace {

// Records what a text field asks and refuses what it is told to.
class FieldLog : public CCTextFieldDelegate
{
public:
    std::vector<std::string> events;
    std::string refuse;  // inserted text equal to this is refused
    bool keepAttached = false;
    // For these callbacks false lets the field go ahead and true refuses, so attaching is
    // permitted here.
    bool onTextFieldAttachWithIME(CCTextFieldTTF*) { events.push_back("attach"); return false; }
    bool onTextFieldDetachWithIME(CCTextFieldTTF*) { events.push_back("detach"); return keepAttached; }
    bool onTextFieldInsertText(CCTextFieldTTF*, const char* text, int len)
    {
        // The length is taken from the argument rather than from a terminating zero, since the
        // text may be a piece of a longer one.
        const std::string typed(text, (size_t)len);
        events.push_back("insert:" + typed);
        return typed == refuse;
    }
    bool onTextFieldDeleteBackward(CCTextFieldTTF*, const char* text, int len)
    {
        events.push_back("delete:" + std::string(text, (size_t)len));
        return false;
    }
};

}  // namespace

// The field shows its placeholder only while empty, takes the text before a
// line feed and then detaches, lets its delegate refuse what is typed, and deletes
// whole UTF-8 characters.
TEST(Controls, TextFieldTakesKeyboardTextUntilALineFeed)
{
    CCTextFieldTTF* field =
        CCTextFieldTTF::textFieldWithPlaceHolder("hint", CCSizeMake(200, 40), kCCTextAlignmentLeft, "Arial", 14);
    ASSERT_NE(nullptr, field);
    FieldLog log;
    field->setDelegate(&log);
    // The field keeps the typed text apart from what is drawn. Its own getString gives the typed
    // text, while the call named with CCLabelTTF goes past the override to the label's text, which
    // is the placeholder while nothing is typed.
    EXPECT_STREQ("", field->getString());
    EXPECT_STREQ("hint", field->CCLabelTTF::getString());

    ASSERT_TRUE(field->attachWithIME());
    EXPECT_TRUE(field->isAttached());
    CCIMEDispatcher* ime = CCIMEDispatcher::sharedDispatcher();
    ime->dispatchInsertText("a\xe4\xb8\xad", 4);
    log.refuse = "no";
    // The refused text is logged but must not change the field: the string and the count of two
    // characters stay as they were.
    ime->dispatchInsertText("no", 2);
    EXPECT_STREQ("a\xe4\xb8\xad", field->getString());
    EXPECT_EQ(2, field->getCharCount());
    // One backward delete removes the whole three-byte character, and the delegate is shown
    // exactly those bytes.
    ime->dispatchDeleteBackward();
    EXPECT_STREQ("a", field->getString());
    EXPECT_EQ(1, field->getCharCount());

    // A delegate that keeps the keyboard keeps the field attached on a line feed.
    log.keepAttached = true;
    // The line feed is offered to the delegate as text first and then leads to a request to
    // detach, which this delegate turns down.
    ime->dispatchInsertText("\n", 1);
    EXPECT_TRUE(field->isAttached());
    log.keepAttached = false;
    // The input is split at the line feed: "b" is inserted, the line feed detaches the field, and
    // "c" is dropped.
    ime->dispatchInsertText("b\nc", 3);
    EXPECT_FALSE(field->isAttached());
    EXPECT_STREQ("ab", field->getString());
    // The first "insert:\n" and "detach" come from the refused attempt, the last pair from the one
    // that went through; "c" appears nowhere.
    std::vector<std::string> want = {"attach",   "insert:a\xe4\xb8\xad", "insert:no", "delete:\xe4\xb8\xad",
                                     "insert:\n", "detach",                 "insert:b",  "insert:\n",
                                     "detach"};
    EXPECT_EQ(want, log.events);

    // Typing after the detach goes nowhere; emptied, the placeholder shows again.
    ime->dispatchInsertText("x", 1);
    EXPECT_STREQ("ab", field->getString());
    // Emptying the field from code must bring the placeholder back just as it showed before the
    // first key.
    field->setString("");
    EXPECT_STREQ("hint", field->CCLabelTTF::getString());
    frame();
}

}  // namespace test_controls
