// The login notice board from its shipped layout: the two notices in their
// areas, the arrows of a text longer than its area, the music, and the enter
// button that opens the hub once.

#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "NodesStage.h"
#include "RichBox.h"
#include "SerBuffer.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "ZR_DescriptionCommonTable.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Startup/ZR_LoginNotice.h"
#include "Game/Startup/ZR_PublicNoticeData.h"
#include "Game/Window/ZR_Audio.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace test_login_notice {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;

namespace {

// A 10303 reply: two login ids (top 1, content 2) and notices 1 and 2.
void deliverNotices(const std::string& top, const std::string& content)
{
    Bytes payload = HexBytes("00 02 00 00 00 01 00 00 00 02 00 02");
    auto put = [&payload](unsigned int id, const std::string& text) {
        Bytes head = HexBytes("00 00 00 00 00 00");
        head[3] = (unsigned char)id;
        payload.insert(payload.end(), head.begin(), head.end());  // id, then an empty title
        payload.push_back((unsigned char)(text.size() >> 8));
        payload.push_back((unsigned char)(text.size() & 0xFF));
        payload.insert(payload.end(), text.begin(), text.end());
    };
    put(1, top);
    put(2, content);
    SerBuffer buffer;
    FillReplyBuffer(buffer, ToHex(LoopbackGameServer::Frame(10303, payload)));
    buffer.Reset();
    buffer.SkipUINT16();
    buffer.SkipUINT8();
    buffer.SkipUINT16();
    ZR_PublicNoticeData::getInstance()->sc_message_notice(&buffer);
}

std::string longText()
{
    std::string text;
    for (int i = 0; i < 60; ++i) text += "本次维护更新了新的活动与奖励，请各位主公留意。";
    return text;
}

// The arrows of the shipped layout: the sprites beside the two areas, in
// layout order (top up, top down, notice up, notice down).
std::vector<CCSprite*> arrowsBeside(CCNode* area)
{
    std::vector<CCSprite*> out;
    CCArray* children = area->getParent()->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i)
        if (CCSprite* s = dynamic_cast<CCSprite*>((CCNode*)children->objectAtIndex(i)))
            if (typeid(*s) == typeid(CCSprite)) out.push_back(s);
    return out;
}

CCControlButton* findButton(CCNode* node)
{
    if (CCControlButton* b = dynamic_cast<CCControlButton*>(node)) return b;
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (CCControlButton* b = findButton((CCNode*)children->objectAtIndex(i))) return b;
    return nullptr;
}

class LoginNoticeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SocketConnection::setStartDelay(0);
        UseShippedResources();
        // The tables, should an earlier test have read them before the shipped resources were there.
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
        zr_test::presentEmptyScene();
    }
    void TearDown() override
    {
        zr_test::presentEmptyScene();
        ZR_PublicNoticeData::destroyInstance();
        SocketClient::destroyInstance();
    }
    ZR_LoginNotice* presentBoard()
    {
        CCScene* scene = ZR_LoginNotice::scene();
        zr_test::presentScene(scene);
        zr_test::runFrame(0.0f);
        return scene->getChildrenCount() == 1
                   ? dynamic_cast<ZR_LoginNotice*>((CCNode*)scene->getChildren()->objectAtIndex(0))
                   : nullptr;
    }
};

// The areas' arrows: shown for a text taller than its area, hidden otherwise.
TEST_F(LoginNoticeTest, ArrowsShowWhereTheTextIsLongerThanItsArea)
{
    struct Case {
        std::string top, content;
        bool topArrows, noticeArrows;
    };
    const Case cases[] = {
        {"欢迎回来", longText(), false, true},
        {longText(), "服务器将于今晚维护。", true, false},
        {"", "", false, false},
    };
    for (const Case& c : cases) {
        ZR_PublicNoticeData::destroyInstance();
        deliverNotices(c.top, c.content);
        ZR_LoginNotice* board = presentBoard();
        ASSERT_NE(nullptr, board);
        ASSERT_NE(nullptr, board->getTopBox());
        ASSERT_NE(nullptr, board->getContentBox());
        EXPECT_EQ(c.top, board->getTopBox()->getRbContent()->text);
        EXPECT_EQ(c.content, board->getContentBox()->getRbContent()->text);

        // The boxes sit in the areas the layout names, sized to them.
        CCNode* title = board->getTopBox()->getParent();
        CCNode* content = board->getContentBox()->getParent();
        ASSERT_NE(nullptr, title);
        ASSERT_NE(nullptr, content);
        EXPECT_EQ(title->getContentSize().width, board->getTopBox()->getRbContent()->width);
        EXPECT_EQ(content->getContentSize().height, board->getContentBox()->getRbContent()->height);
        EXPECT_EQ(1, board->getContentBox()->getRbContent()->scrollable);

        std::vector<CCSprite*> arrows = arrowsBeside(title);
        ASSERT_EQ(4u, arrows.size());
        EXPECT_EQ(c.topArrows, arrows[0]->isVisible()) << c.top.size();
        EXPECT_EQ(c.topArrows, arrows[1]->isVisible()) << c.top.size();
        EXPECT_EQ(c.noticeArrows, arrows[2]->isVisible()) << c.content.size();
        EXPECT_EQ(c.noticeArrows, arrows[3]->isVisible()) << c.content.size();
    }
}

TEST_F(LoginNoticeTest, TheBoardStartsTheBackgroundMusic)
{
    ZR_Audio::getInstance()->stopBackGround();
    ASSERT_NE(nullptr, presentBoard());
    EXPECT_EQ("sound/bgm_main.wav", ZR_Audio::getInstance()->getTrack());
    EXPECT_TRUE(ZR_Audio::getInstance()->getTrackLoop());
}

// The layout's button opens the hub (tag 101); a second press changes nothing.
TEST_F(LoginNoticeTest, EnterOpensTheHubOnce)
{
    deliverNotices("a", "b");
    ZR_LoginNotice* board = presentBoard();
    ASSERT_NE(nullptr, board);
    board->retain();
    CCControlButton* enter = findButton(board);
    ASSERT_NE(nullptr, enter);
    enter->sendActionsForControlEvents(CCControlEventTouchUpInside);
    zr_test::runFrame(0.0f);
    CCScene* hub = CCDirector::sharedDirector()->getRunningScene();
    ASSERT_NE(nullptr, hub);
    EXPECT_NE(nullptr, hub->getChildByTag(101));

    enter->sendActionsForControlEvents(CCControlEventTouchUpInside);
    zr_test::runFrame(0.0f);
    EXPECT_EQ(hub, CCDirector::sharedDirector()->getRunningScene());
    board->release();
}

}  // namespace

}  // namespace test_login_notice
