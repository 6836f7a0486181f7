// The server chooser and its cells from the shipped layouts: the rows of the
// recent and the all-servers sections, what a cell shows, touches on cells,
// and that a picked server goes to a first login window only.

#include "AccountScreensTestSupport.h"

#include <algorithm>

#include <json/json.h>

#include "GUI/CCScrollView/CCTableView.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "cocoa/CCSet.h"
#include "label_nodes/CCLabelTTF.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

#include "Game/Login/ZR_LayerFirstLogin.h"
#include "Game/Login/ZR_NodeServerInfo.h"
#include "Game/Login/ZR_SceneServerList.h"

namespace test_server_chooser {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace login_test;

namespace {

// Servers "S<id>" with the given ids and statuses on one line each.
void SetServers(const std::vector<int>& ids, const std::string& history, const std::vector<int>& statuses = {})
{
    std::string lines;
    for (size_t i = 0; i < ids.size(); ++i) {
        int status = i < statuses.size() ? statuses[i] : 2;
        lines += std::to_string(status) + ",S" + std::to_string(ids[i]) + "," + std::to_string(ids[i]) +
                 ",127.0.0.1,9" + (i + 1 < ids.size() ? "\n" : "");
    }
    Json::Value reply(Json::objectValue);
    reply["server_list"] = lines;
    reply["login_history"] = history;
    ZR_ServerList::getInstance()->initList(reply);
}

template <class T>
void collect(CCNode* node, std::vector<T*>& out)
{
    if (!node)
        return;
    if (T* t = dynamic_cast<T*>(node))
        out.push_back(t);
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collect((CCNode*)children->objectAtIndex(i), out);
}

// A row as text: "H:<header>" or "<left id> <right id>", "-" for an empty half.
std::string Describe(CCTableViewCell* row, float rowWidth)
{
    if (!row)
        return "<none>";
    std::vector<ZR_NodeServerInfo*> cells;
    collect(row, cells);
    if (cells.empty()) {
        std::vector<CCLabelTTF*> labels;
        collect(row, labels);
        if (labels.empty())
            return "- -";
        return labels.size() == 1 ? "H:" + std::string(labels[0]->getString()) : "<labels>";
    }
    std::string left = "-", right = "-";
    for (ZR_NodeServerInfo* c : cells)
        (c->getPositionX() < rowWidth / 2 ? left : right) = std::to_string(c->getServerID());
    return left + " " + right;
}

struct Finger {
    CCTouch* touch = new CCTouch();
    Finger() { touch->setTouchInfo(0, 0, 0); }
    ~Finger() { touch->release(); }
    void send(int phase, CCPoint at)
    {
        touch->setTouchInfo(touch->getID(), at.x, 640 - at.y);
        CCSet set;
        set.addObject(touch);
        CCTouchDispatcher* d = CCDirector::sharedDirector()->getTouchDispatcher();
        if (phase == 0)
            d->touchesBegan(&set, nullptr);
        else if (phase == 1)
            d->touchesMoved(&set, nullptr);
        else
            d->touchesEnded(&set, nullptr);
    }
};

CCPoint WorldCentre(CCNode* node)
{
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

class ServerChooserTest : public AccountScreenTest
{
protected:
    std::vector<std::string> rows(ZR_SceneServerList* chooser)
    {
        std::vector<std::string> out;
        CCTableView* table = chooser->getTableView();
        float width = table->getViewSize().width;
        for (int i = 0; i < chooser->getRowCount(); ++i)
            out.push_back(Describe(table->cellAtIndex(i), width));
        return out;
    }
};

}  // namespace

// The sections and their rows: two servers a row, the recent section only
// with a history, an unlisted recent id as an empty half.
TEST_F(ServerChooserTest, RowsOfTheRecentAndAllServerSections)
{
    const std::string all = "H:" + Text("10000011");
    const std::string recent = "H:" + Text("10000012");
    struct Case {
        std::vector<int> servers;
        std::string history;
        std::vector<std::string> rows;
    } cases[] = {
        {{}, "", {all}},
        {{1, 9, 5, 3, 7}, "", {all, "9 7", "5 3", "1 -"}},
        {{1, 3, 5, 7}, "5,99,1", {recent, "5 -", "1 -", all, "7 5", "3 1"}},
        {{4}, "4", {recent, "4 -", all, "4 -"}},
        {{}, "8,9", {recent, "- -", all}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.history + " / " + std::to_string(c.servers.size()) + " servers");
        SetServers(c.servers, c.history);
        ZR_SceneServerList* chooser = ZR_SceneServerList::create();
        ASSERT_NE(nullptr, chooser);
        scene->addChild(chooser);
        EXPECT_EQ((int)c.rows.size(), chooser->getRowCount());
        EXPECT_EQ(c.rows, rows(chooser));
        chooser->removeFromParent();
    }
}

// A cell shows the zone through its format with the server's id, the name
// and the status in its colour; the header row is the centred yellow label.
TEST_F(ServerChooserTest, CellsShowZoneNameAndStatus)
{
    SetServers({12, 7, 3}, "", {1, 2, 7});
    ZR_SceneServerList* chooser = ZR_SceneServerList::create();
    ASSERT_NE(nullptr, chooser);
    scene->addChild(chooser);
    std::vector<ZR_NodeServerInfo*> cells;
    collect(chooser, cells);
    ASSERT_EQ(3u, cells.size());
    struct Expect {
        int id;
        const char* zone;
        const char* status;
        ccColor3B colour;
    } expected[] = {
        {12, "12区", "10000008", ccc3(166, 166, 166)},
        {7, "7区", "10000009", ccc3(0, 255, 0)},
        {3, "3区", "10000010", ccc3(255, 0, 0)},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.id);
        ZR_NodeServerInfo* cell = nullptr;
        for (ZR_NodeServerInfo* c : cells)
            if (c->getServerID() == e.id)
                cell = c;
        ASSERT_NE(nullptr, cell);
        std::vector<CCLabelTTF*> labels;
        collect(cell, labels);
        std::vector<std::string> texts;
        for (CCLabelTTF* l : labels)
            texts.push_back(l->getString());
        EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), e.zone));
        EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "S" + std::to_string(e.id)));
        CCLabelTTF* status = nullptr;
        for (CCLabelTTF* l : labels)
            if (Text(e.status) == l->getString())
                status = l;
        ASSERT_NE(nullptr, status);
        EXPECT_EQ(e.colour.r, status->getColor().r);
        EXPECT_EQ(e.colour.g, status->getColor().g);
        EXPECT_EQ(e.colour.b, status->getColor().b);
    }

    CCTableViewCell* header = chooser->getTableView()->cellAtIndex(0);
    std::vector<CCLabelTTF*> labels;
    collect(header, labels);
    ASSERT_EQ(1u, labels.size());
    EXPECT_EQ(255, labels[0]->getColor().r);
    EXPECT_EQ(255, labels[0]->getColor().g);
    EXPECT_EQ(0, labels[0]->getColor().b);
    EXPECT_EQ(14.0f, labels[0]->getFontSize());
    EXPECT_EQ(chooser->cellSizeForTable(chooser->getTableView()).width, labels[0]->getDimensions().width);
}

// From a first login window: the pick is shown there once the chooser has
// closed after the tap; a second pick before that changes nothing.
TEST_F(ServerChooserTest, PickGoesToTheFirstLoginWindow)
{
    platform()->setPlatformType(11);
    SetServers({3, 5}, "");
    ZR_LayerFirstLogin* first = new ZR_LayerFirstLogin();
    ASSERT_TRUE(first->init2());
    first->autorelease();
    scene->addChild(first);
    ZR_SceneServerList* chooser = ZR_SceneServerList::create();
    ASSERT_NE(nullptr, chooser);
    first->pushLayer(chooser, true);
    ASSERT_EQ(first, chooser->getLogicParent());

    chooser->pickServer(3);
    chooser->pickServer(5);
    EXPECT_EQ(chooser, onScene<ZR_SceneServerList>());
    zrtest::PumpFrames(2);
    EXPECT_EQ(nullptr, onScene<ZR_SceneServerList>());
    EXPECT_EQ(first, onScene<ZR_LayerFirstLogin>());
    EXPECT_EQ(3, first->getShownServerID());
    EXPECT_EQ(std::string("S3"), first->getServerNameLabel()->getString());
}

// Opened by anything but a first login window (the account login scene puts
// it in its own place): the pick goes nowhere, and the chooser still closes.
TEST_F(ServerChooserTest, PickWithoutAFirstLoginWindowOnlyCloses)
{
    SetServers({3, 5}, "");
    ZR_LayerWindow* other = new ZR_LayerWindow();
    other->init();
    other->autorelease();
    scene->addChild(other);
    ZR_SceneServerList* chooser = ZR_SceneServerList::create();
    ASSERT_NE(nullptr, chooser);
    other->pushLayer(chooser, true);

    std::vector<ZR_NodeServerInfo*> cells;
    collect(chooser, cells);
    ASSERT_FALSE(cells.empty());
    cells[0]->onZoneNodeClick(nullptr);
    zrtest::PumpFrames(2);
    EXPECT_EQ(nullptr, onScene<ZR_SceneServerList>());
    EXPECT_EQ(other, onScene<ZR_LayerWindow>());

    // Without any logic parent it goes as well.
    ZR_SceneServerList* alone = ZR_SceneServerList::create();
    ASSERT_NE(nullptr, alone);
    scene->addChild(alone);
    alone->pickServer(5);
    zrtest::PumpFrames(2);
    EXPECT_EQ(nullptr, onScene<ZR_SceneServerList>());
}

// A drag that starts on a cell scrolls the table and picks nothing; a tap picks.
TEST_F(ServerChooserTest, DragOnACellScrollsAndTapPicks)
{
    platform()->setPlatformType(11);
    std::vector<int> ids;
    for (int id = 1; id <= 30; ++id)
        ids.push_back(id);
    SetServers(ids, "");
    ZR_LayerFirstLogin* first = new ZR_LayerFirstLogin();
    ASSERT_TRUE(first->init2());
    first->autorelease();
    scene->addChild(first);
    ZR_SceneServerList* chooser = ZR_SceneServerList::create();
    ASSERT_NE(nullptr, chooser);
    first->pushLayer(chooser, true);
    zrtest::PumpFrames(1);

    CCTableView* table = chooser->getTableView();
    std::vector<ZR_NodeServerInfo*> cells;
    collect(table->cellAtIndex(1), cells);
    ASSERT_FALSE(cells.empty());
    CCPoint start = WorldCentre(cells[0]);
    float offset = table->getContentOffset().y;
    Finger finger;
    finger.send(0, start);
    finger.send(1, ccp(start.x, start.y + 20));
    finger.send(1, ccp(start.x, start.y + 60));
    finger.send(2, ccp(start.x, start.y + 60));
    zrtest::PumpFrames(2);
    EXPECT_NE(offset, table->getContentOffset().y);
    EXPECT_EQ(chooser, onScene<ZR_SceneServerList>());

    zrtest::PumpFrames(120);
    // A cell well inside the view after the scroll.
    CCPoint viewOrigin = table->convertToWorldSpace(CCPointZero);
    CCSize view = table->getViewSize();
    ZR_NodeServerInfo* target = nullptr;
    cells.clear();
    collect(table, cells);
    for (ZR_NodeServerInfo* c : cells) {
        CCPoint p = WorldCentre(c);
        if (p.y > viewOrigin.y + 80 && p.y < viewOrigin.y + view.height - 80)
            target = c;
    }
    ASSERT_NE(nullptr, target);
    int picked = target->getServerID();
    CCPoint at = WorldCentre(target);
    finger.send(0, at);
    finger.send(2, at);
    zrtest::PumpFrames(2);
    EXPECT_EQ(nullptr, onScene<ZR_SceneServerList>());
    EXPECT_EQ(picked, first->getShownServerID());
}

}  // namespace test_server_chooser
