// The guild list of a role without a guild and its rows, from their shipped
// layouts: paging when the list is pulled past either end, the search, the
// typed names' cleaning, the join and withdraw buttons, and the replies that
// give the list's place to the guild hub.

#include <gtest/gtest.h>
#include "support/CCPointExtension.h"

#include "GuildScreensTestSupport.h"
#include "../Window/PortraitTestSupport.h"
#include "../Window/ScreenLayoutChecks.h"
#include "support/CCPointExtension.h"

#include "GUI/CCEditBox/CCEditBox.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "support/CCPointExtension.h"

#include "Game/Guild/ZR_LayerCreatGuild.h"
#include "Game/Guild/ZR_LayerGuild.h"
#include "Game/Guild/ZR_LayerGuildMain.h"
#include "Game/Guild/ZR_NodeGuildAskNumber.h"
#include "support/CCPointExtension.h"

namespace test_guild_list {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace guildscreens;

namespace {

std::vector<Guild> guildsRanked(const std::vector<unsigned int>& ranks)
{
    std::vector<Guild> out;
    for (unsigned int r : ranks)
        out.push_back({3000 + r, r});
    return out;
}

std::vector<unsigned int> ranksFrom(unsigned int first, unsigned int n)
{
    std::vector<unsigned int> out;
    for (unsigned int i = 0; i < n; ++i)
        out.push_back(first + i);
    return out;
}

class GuildListTest : public GuildScreensTest
{
protected:
    // The list opened over a page of guilds of these ranks.
    ZR_LayerGuild* listOf(const std::vector<unsigned int>& ranks)
    {
        toGuild(13206, listPage(guildsRanked(ranks)));
        return show(ZR_LayerGuild::create(0));
    }
    // The rows of a list's cells as the table asks for them.
    static ZR_NodeGuildAskNumber* rowAt(ZR_LayerGuild* list, unsigned int i)
    {
        CCTableViewCell* cell = list->tableCellAtIndex(list->getTable(), i);
        CCArray* children = cell ? cell->getChildren() : nullptr;
        return children && children->count() ? dynamic_cast<ZR_NodeGuildAskNumber*>(children->objectAtIndex(0))
                                              : nullptr;
    }
    // The table's content left at `y` after the finger let go, as the bounce begins.
    static void pullTo(ZR_LayerGuild* list, float y)
    {
        list->getTable()->getContainer()->setPosition(ccp(0, y));
        list->scrollViewDidScroll(list->getTable());
    }
    std::vector<std::string> pageRequests() { return hubtest::framesOf(server, 13205); }
};

}  // namespace

// Paging as a decision table over the rows shown, their ranks, the search flag
// and the direction of the pull: a page of ten asks for the next page from the
// largest rank shown; a first row ranked above 1 asks for the first page;
// after a search nothing pages.
TEST_F(GuildListTest, PagesByRowsRanksAndTheSearchFlag)
{
    enum Pull { kUp, kDown };
    struct Case {
        const char* what;
        std::vector<unsigned int> ranks;
        bool searched;
        Pull pull;
        const char* request;  // the 13205 frame, or null for none
    } cases[] = {
        {"ten rows, pulled up: the next page", ranksFrom(11, 10), false, kUp, "00 09 00 33 95 00 14 00 0A"},
        {"ranks out of order: from the largest", {5, 30, 12, 7, 8, 9, 10, 11, 13, 14}, false, kUp,
         "00 09 00 33 95 00 1E 00 0A"},
        {"nine rows are the last page", ranksFrom(11, 9), false, kUp, nullptr},
        {"pulled down below rank 1: the first page", ranksFrom(11, 10), false, kDown, "00 09 00 33 95 00 00 00 0A"},
        {"pulled down on the first page", ranksFrom(1, 10), false, kDown, nullptr},
        {"pulled down with no rows", {}, false, kDown, nullptr},
        {"searched, pulled up", ranksFrom(11, 10), true, kUp, nullptr},
        {"searched, pulled down", ranksFrom(11, 10), true, kDown, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZR_LayerGuild* list = listOf(c.ranks);
        ASSERT_NE(nullptr, list);
        ASSERT_NE(nullptr, list->getTable());
        if (c.searched)
        {
            list->getSearchBox()->setText("某联盟");
            list->OnSearchClicked(nullptr);
            ASSERT_TRUE(hubtest::waitForFramesOf(server, 13239, 1));
        }
        const size_t before = pageRequests().size();
        dialogs.waits.clear();
        const float h = list->getCellSize().height;
        ASSERT_GT(h, 0.0f);
        const float H = list->getTable()->getViewSize().height;
        pullTo(list, c.pull == kUp ? h / 2 + 1 : H - c.ranks.size() * h - 1);
        if (c.request)
        {
            ASSERT_TRUE(hubtest::waitForFramesOf(server, 13205, before + 1));
            EXPECT_EQ(c.request, pageRequests().back());
            ASSERT_EQ(1u, dialogs.waits.size());
            EXPECT_EQ(15.0f, dialogs.waits[0].seconds);
            EXPECT_EQ(1, hubtest::registrations(list, {13206}));
        }
        else
        {
            EXPECT_TRUE(dialogs.waits.empty());
            EXPECT_EQ(0, hubtest::registrations(list, {13206}));
        }
        list->removeFromParent();
    }
    EXPECT_TRUE(zrtest::WaitUntil([&] { return pageRequests().size() == 3; }, 500));
    EXPECT_EQ(3u, pageRequests().size());
}

// The page reply removes the wait box, stops listening and shows the new rows.
TEST_F(GuildListTest, APageReplyRefillsTheTable)
{
    ZR_LayerGuild* list = listOf(ranksFrom(11, 10));
    ASSERT_NE(nullptr, list);
    pullTo(list, list->getCellSize().height);
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 13205, 1));
    ASSERT_EQ(1, hubtest::registrations(list, {13206}));
    toGuild(13206, listPage(guildsRanked(ranksFrom(21, 4))));
    const int removals = dialogs.removals;
    hubtest::deliver(list, 13206, listPage(guildsRanked(ranksFrom(21, 4))));
    EXPECT_GT(dialogs.removals, removals);
    EXPECT_EQ(0, hubtest::registrations(list, {13206}));
    EXPECT_EQ(4u, list->numberOfCellsInTableView(list->getTable()));
    ZR_NodeGuildAskNumber* row = rowAt(list, 0);
    ASSERT_NE(nullptr, row);
    EXPECT_TRUE(shown(list->getCreateButton()));
}

// A typed name loses every U+2006 silently and every ASCII space with a
// notice of its own, in the list's search box and in the create dialog's
// name box alike.
TEST_F(GuildListTest, TypedNamesLoseSpacesWithANoticeEachAndSixPerEmSpacesSilently)
{
    const std::string six = "\xE2\x80\x86";
    struct Case {
        std::string typed, cleaned;
        size_t notices;
    } cases[] = {
        {"演示联盟", "演示联盟", 0},
        {"演 示 联盟", "演示联盟", 2},
        {"   ", "", 3},
        {six + six, "", 0},
        {"a" + six + " b" + six, "ab", 1},
        {"", "", 0},
    };
    ZR_LayerGuild* list = listOf({});
    ASSERT_NE(nullptr, list);
    ZR_LayerCreatGuild* dialog = ZR_LayerCreatGuild::create();
    ASSERT_NE(nullptr, dialog);
    list->pushLayer(dialog, false);
    struct Box {
        CCEditBox* box;
        CCEditBoxDelegate* owner;
    } boxes[] = {{list->getSearchBox(), list}, {dialog->getNameBox(), dialog}};
    for (const Box& b : boxes)
    {
        ASSERT_NE(nullptr, b.box);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.typed);
            dialogs.lites.clear();
            b.box->setText(c.typed.c_str());
            b.owner->editBoxEditingDidEnd(b.box);
            EXPECT_EQ(c.cleaned, std::string(b.box->getText()));
            EXPECT_EQ(std::vector<std::string>(c.notices, "联盟名字含有非法字符"), dialogs.lites);
        }
    }
}

// The search's own texts come before anything is sent; a search then stops
// the paging and sends the name.
TEST_F(GuildListTest, SearchChecksTheNameBeforeSendingIt)
{
    ZR_LayerGuild* list = listOf(ranksFrom(1, 3));
    ASSERT_NE(nullptr, list);
    list->getSearchBox()->setText("");
    list->OnSearchClicked(nullptr);
    EXPECT_EQ(std::vector<std::string>{"主公查找联盟你需要先输入联盟名称"}, dialogs.lites);
    list->getSearchBox()->setText("草泥马联盟");
    list->OnSearchClicked(nullptr);
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("错误", dialogs.boxes[0].title);
    EXPECT_EQ("含有非法字符，请修改联盟的名字", dialogs.boxes[0].text);
    EXPECT_FALSE(list->getSearched());
    list->getSearchBox()->setText("演示");
    list->OnSearchClicked(nullptr);
    EXPECT_TRUE(list->getSearched());
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 13239, 1));
    EXPECT_EQ("00 0D 00 33 B7 00 06 E6 BC 94 E7 A4 BA", hubtest::framesOf(server, 13239)[0]);
    EXPECT_TRUE(hubtest::framesOf(server, 13205).empty());
}

// A row shows its guild; its button follows the request flag, and the sample
// row made without buttons never shows one.
TEST_F(GuildListTest, RowsShowTheGuildAndTheButtonOfItsRequestFlag)
{
    std::vector<Guild> guilds = {{3001, 4, "甲联盟", 2, 0}, {3002, 5, "乙联盟", 10, 1}};
    toGuild(13206, listPage(guilds));
    CCArray* list = guild()->getGuildSummaryArray();
    ASSERT_EQ(2u, list->count());
    struct Case {
        unsigned int index;
        bool withButton;
        const char* level;
        const char* members;
        bool join, cancel;
    } cases[] = {
        {0, true, "Lv 2", "5/25", true, false},
        {1, true, "满级", "5/70", false, true},
        {0, false, "Lv 2", "5/25", false, false},
        {1, false, "满级", "5/70", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        ZR_NodeGuildAskNumber* row =
            show(ZR_NodeGuildAskNumber::create((ZR_GuildTemplete*)list->objectAtIndex(c.index), c.withButton));
        ASSERT_NE(nullptr, row);
        std::vector<std::string> texts;
        std::vector<CCLabelTTF*> labels;
        screensizes::collect<CCLabelTTF>(row, labels);
        for (CCLabelTTF* l : labels)
            texts.push_back(text(l));
        EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), c.level));
        EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), c.members));
        EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), guilds[c.index].name));
        EXPECT_EQ(c.join, shown(row->getJoinButton()));
        EXPECT_EQ(c.cancel, shown(row->getCancelButton()));
        // The row's texts leave the shown button free, a member count of three digits too.
        for (CCLabelTTF* l : labels)
            if (text(l) == c.members)
                l->setString("100/100");
        if (CCNode* button = c.join ? row->getJoinButton() : c.cancel ? row->getCancelButton() : nullptr)
        {
            std::vector<CCMenuItem*> items;
            screensizes::collect<CCMenuItem>(button, items);
            ASSERT_EQ(1u, items.size());
            const CCRect box = zrtest::worldBox(items[0]);
            for (CCLabelTTF* l : labels)
            {
                bool caption = false, hidden = false;
                for (CCNode* n = l; n; n = n->getParent())
                {
                    caption = caption || n == button;
                    hidden = hidden || !n->isVisible();
                }
                if (!caption && !hidden && *l->getString())
                    EXPECT_FALSE(zrtest::overlap(zrtest::worldBox(l), box)) << text(l) << " lies under the button";
            }
        }
        row->removeFromParent();
    }
}

// Joining: the protection notice or the already-in-a-guild box stop the tap;
// otherwise the request goes out and the row listens for its reply, redrawing
// from the record the manager updated.
TEST_F(GuildListTest, JoinAndWithdrawAskAndRedrawOnTheirReplies)
{
    toGuild(13206, listPage({{3001, 4, "甲联盟", 2, 0}}));
    ZR_GuildTemplete* record = (ZR_GuildTemplete*)guild()->getGuildSummaryArray()->objectAtIndex(0);
    ZR_NodeGuildAskNumber* row = show(ZR_NodeGuildAskNumber::create(record, true));
    ASSERT_NE(nullptr, row);

    hubtest::setServerTime(100000);
    guild()->setend_cooldown_time(100030);
    row->onJoinClick(nullptr);
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("还在保护时间1分钟，请稍后再试", dialogs.boxes[0].text);
    guild()->setend_cooldown_time(0);

    ZR_RoleData::getInstance()->setClan(7);
    row->onJoinClick(nullptr);
    row->onCannelJoinClick(nullptr);
    ASSERT_EQ(3u, dialogs.boxes.size());
    EXPECT_EQ("主公，你已经加入联盟,是否立即进入联盟", dialogs.boxes[1].text);
    EXPECT_EQ("主公，你已经加入联盟,是否立即进入联盟", dialogs.boxes[2].text);
    EXPECT_EQ(0, hubtest::registrations(row, {13210, 13212}));
    (dialogs.boxes[1].target->*dialogs.boxes[1].onButton1)(nullptr);
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 13217, 1));
    ZR_RoleData::getInstance()->setClan(0);

    row->onJoinClick(nullptr);
    EXPECT_EQ(1, hubtest::registrations(row, {13210}));
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 13209, 1));
    EXPECT_EQ("00 09 00 33 99 00 00 0B B9", hubtest::framesOf(server, 13209)[0]);
    // The manager marks the guild as asked; the row redraws with the withdraw button.
    toGuild(13210, "00 00 00 00 00 00 00 00 0B B9");
    hubtest::deliver(row, 13210);
    EXPECT_EQ(0, hubtest::registrations(row, {13210}));
    zrtest::PumpFrames(2, 1.0f / 60.0f);
    EXPECT_FALSE(shown(row->getJoinButton()));
    EXPECT_TRUE(shown(row->getCancelButton()));

    row->onCannelJoinClick(nullptr);
    EXPECT_EQ(1, hubtest::registrations(row, {13212}));
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 13211, 1));
    toGuild(13212, "00 00 00 00 0B B9");
    hubtest::deliver(row, 13212);
    zrtest::PumpFrames(2, 1.0f / 60.0f);
    EXPECT_TRUE(shown(row->getJoinButton()));
    EXPECT_EQ(0, hubtest::registrations(row, {13210, 13212}));
}

// The create button: the protection notice, the already-in-a-guild box, or
// the create dialog over the list.
TEST_F(GuildListTest, CreateOpensTheDialogOnlyForARoleWithoutAGuildOutOfProtection)
{
    ZR_LayerGuild* list = listOf(ranksFrom(1, 2));
    ASSERT_NE(nullptr, list);
    hubtest::setServerTime(100000);
    guild()->setend_cooldown_time(100000 + 300);
    list->OnCreateClicked(nullptr);
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("温馨提示", dialogs.boxes[0].title);
    EXPECT_EQ("还在保护时间5分钟，请稍后再试", dialogs.boxes[0].text);
    guild()->setend_cooldown_time(0);
    ZR_RoleData::getInstance()->setClan(3);
    list->OnCreateClicked(nullptr);
    ASSERT_EQ(2u, dialogs.boxes.size());
    EXPECT_EQ("确定", dialogs.boxes[1].button1);
    EXPECT_EQ("取消", dialogs.boxes[1].button2);
    EXPECT_EQ(nullptr, list->getSubLayer());
    ZR_RoleData::getInstance()->setClan(0);
    list->OnCreateClicked(nullptr);
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerCreatGuild*>(list->getSubLayer()));
}

// 13208 result 0 replaces the list (and the dialog over it) by the hub in the
// list's place; result 9 closes the list; others leave it. 13214 and 13218
// with result 0 open the hub too, 13214 giving the role its guild.
TEST_F(GuildListTest, CreatedOrJoinedGuildsReplaceTheListByTheHub)
{
    struct Case {
        unsigned short id;
        std::string payload;
        int clanBefore;
        bool hub, closed;
    } cases[] = {
        {13208, "00 " + infoBlock(1, 0, {{10001, 1}}) + " 00 00 00 00", 0, true, false},
        {13208, "09 " + infoBlock(1, 0, {{10001, 1}}) + " 00 00 00 00", 0, false, true},
        {13208, "03", 0, false, false},
        {13214, "00 00 " + infoBlock(1, 0, {{10001, 0}}), 0, true, false},
        {13214, "04 00", 0, false, false},
        {13218, "00 " + infoBlock(1, 0, {{10001, 0}}), 5, true, false},
        {13218, "01", 5, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.payload.substr(0, 2));
        ZR_RoleData::getInstance()->setClan(c.clanBefore);
        ZR_LayerGuild* list = show(ZR_LayerGuild::create(0));
        ASSERT_NE(nullptr, list);
        list->retain();
        ZR_LayerCreatGuild* dialog = ZR_LayerCreatGuild::create();
        ASSERT_NE(nullptr, dialog);
        dialog->retain();
        list->pushLayer(dialog, false);
        toGuild(c.id, c.payload);
        hubtest::deliver(list, c.id, c.payload);
        if (c.id == 13214 && c.hub)
            EXPECT_EQ(1, ZR_RoleData::getInstance()->getClan());
        zrtest::PumpFrames(2, 1.0f / 60.0f);
        std::vector<ZR_LayerGuildMain*> hubs = hubtest::childrenOf<ZR_LayerGuildMain>(scene);
        EXPECT_EQ(c.hub ? 1u : 0u, hubs.size());
        EXPECT_EQ(c.hub || c.closed, list->getParent() == nullptr);
        EXPECT_EQ(!(c.hub || c.closed), dialog->isRunning());
        list->removeFromParent();
        list->release();
        dialog->release();
        for (ZR_LayerGuildMain* hub : hubs)
            hub->removeFromParent();
    }
}

}  // namespace test_guild_list
