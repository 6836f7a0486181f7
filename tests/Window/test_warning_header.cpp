// The broadcast header: decoding of the eight broadcasts, the queue, the lines
// they make and their scroll across the strip.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/DescriptionCommonUnit.h"
#include "Common/ZR_DescriptionCommonTable.h"
#include "DataFixtures.h"
#include "Game/Campaign/ZR_ChapterManager.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Window/ZR_HeadMessage.h"
#include "Game/Window/ZR_LayerWarningHeader.h"
#include "Game/Window/ZR_MessageSpItem.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "HexBytes.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "NodesStage.h"
#include "platform/CCFileUtils.h"
#include "SerBuffer.h"
#include "ShippedResources.h"
#include "SocketCallback.h"
#include "SocketClient.h"
#include "SocketResponse.h"

namespace test_warning_header {

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Simulated seconds per frame. Position and duration checks allow an error of one or two of these
// steps, so a larger value loosens them and a smaller one makes the long scroll loops run more
// frames.
const float kDt = 0.05f;

// Fixture templates: a general and items of known stars, not in the shipped tables.
const char* kGeneralRows =
    "<general gertypeid=\"901\" gername=\"甲将\" gestar=\"3\"/>";
// The stars matter as much as the ids: expected name colours are looked up from star plus rank
// step, so changing a Star here changes the quality rows that the naming tests expect.
const char* kItemRows =
    "<Item Id=\"902\" Type=\"1\" Name=\"乙刀\" Star=\"2\"/>"
    "<Item Id=\"903\" Type=\"2\" Name=\"丙甲\" Star=\"4\"/>";

// Big-endian, high byte first, the order the payloads use: 901 becomes "03 85". Bits above the low
// 16 are masked off. The result takes five characters and a terminator, so the buffer of eight is
// enough.
std::string hex16(unsigned int v)
{
    char out[8];
    snprintf(out, sizeof(out), "%02X %02X", (v >> 8) & 0xFF, v & 0xFF);
    return out;
}

// A counted string as the server writes it.
std::string str(const std::string& text)
{
    return hex16((unsigned int)text.size()) + (text.empty() ? "" : " " + zrtest::ToHex(text.data(), text.size()));
}

// Frame body after the length: flag, id, payload.
std::string body(unsigned int id, const std::string& payload)
{
    return "00 " + hex16(id) + (payload.empty() ? "" : " " + payload);
}

// Flattens a queued message into one comparable string, so a table row can state the whole
// expected result. Plain parameters print as [text] and reward records as
// {type,value,num,rank,level}, in stored order; another class prints as " ?" and so fails the
// comparison.
std::string describe(ZR_HeadMessage* message)
{
    std::ostringstream out;
    out << message->getType() << " id=" << message->getMessageID() << " text='" << message->getString()
        << "' role='" << message->getRoleName() << "'";
    CCObject* object = nullptr;
    CCARRAY_FOREACH(message->getArray(), object)
    {
        if (CCString* text = dynamic_cast<CCString*>(object))
            out << " [" << text->getCString() << "]";
        else if (ZR_MessageSpItem* e = dynamic_cast<ZR_MessageSpItem*>(object))
            out << " {" << (int)e->getRewardType() << "," << e->getRewardValue() << "," << e->getRewardNum() << ","
                << (int)e->getRewardRank() << "," << e->getRewardLevel() << "}";
        else
            out << " ?";
    }
    return out.str();
}

// Reads the expected colour from the same quality table as the game, so the tests check which row
// is chosen and not fixed colour values. White is returned when the row is absent, which lets the
// test go on after the recorded failure instead of dereferencing null.
ccColor3B qualityColour(unsigned short key)
{
    DescriptionCommonUnit* row = ZR_DescriptionCommonTable::getInstance()->getDesCommon("quality.xml", key);
    // EXPECT and not ASSERT, because the fatal form needs a function that returns void.
    EXPECT_NE(nullptr, row) << "quality row " << key;
    if (!row)
        return ccc3(255, 255, 255);
    return ccc3((GLubyte)row->queryValue("r")->toInt(), (GLubyte)row->queryValue("g")->toInt(),
                (GLubyte)row->queryValue("b")->toInt());
}

// Short names keep expected lines readable. The text colour is tested first, so it wins if it
// equals one of the fixed colours; a colour without a letter comes out as decimal parts such as
// "12/200/40".
std::string colourName(const ccColor3B& c, const ccColor3B& textColour)
{
    if (c.r == textColour.r && c.g == textColour.g && c.b == textColour.b)
        return "t";
    if (c.r == 255 && c.g == 99 && c.b == 0)
        return "r";
    if (c.r == 0 && c.g == 255 && c.b == 0)
        return "g";
    if (c.r == 255 && c.g == 255 && c.b == 255)
        return "w";
    char out[24];
    snprintf(out, sizeof(out), "%d/%d/%d", c.r, c.g, c.b);
    return out;
}

// Gives each test a fresh stage, scene and header. Messages enter through deliver, and the tests
// then read the header's queue, its current message and the labels in the scroll container. The
// scene owns the header, so the raw pointer is valid only while the header is attached.
class HeaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        stage.reset(new zr_test::ScopedStage(zr_test::portraitStage()));
        zrtest::UseShippedResources();
        // Fixtures before the shipped files, whichever test added either first.
        CCFileUtils* files = CCFileUtils::sharedFileUtils();
        std::vector<std::string> paths = files->getSearchPaths();
        // Removing the fixture directory before inserting it at the front leaves it in the list
        // once and first, even if an earlier test had already added it further back.
        paths.erase(std::remove(paths.begin(), paths.end(), zrtest::DataFixtureDir()), paths.end());
        paths.insert(paths.begin(), zrtest::DataFixtureDir());
        files->setSearchPaths(paths);
        // The file utilities remember where a name was found. Without this purge a path resolved
        // under the old search order could still be returned.
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        scene = zr_test::presentEmptyScene();
        loadTemplates();
        header = ZR_LayerWarningHeader::create();
        ASSERT_NE(nullptr, header);
        scene->addChild(header);
        // Must equal the text colour that the shipped layout gives the labels, since colourName
        // reports this value as "t" and nearly all expected lines rely on it.
        textColour = ccc3(255, 236, 170);
    }
    void TearDown() override
    {
        // The header goes first because it has callbacks registered with SocketClient, and the
        // managers and the client are destroyed further down.
        scene->removeAllChildrenWithCleanup(true);
        zr_test::runFrame(0.0f);
        // These singletons outlive a test unless destroyed, and would carry fixture generals,
        // items and chapters into the next one.
        ZR_ChapterManager::destroyInstance();
        ZR_GerManager::destroyInstance();
        ItemManager::destroyInstance();
        SocketClient::destroyInstance();
        // Removes what writeFixture noted. The two template files of loadTemplates are not in this
        // list; the next SetUp writes them again.
        for (size_t i = 0; i < written.size(); ++i)
            zrtest::RemoveDataFile(written[i]);
        // Purged after the deletions, so that no remembered path points to a removed fixture and
        // the shipped file can be found again.
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        stage.reset();
    }

    // Supplies the general 901 and the items 902 and 903 that the payloads refer to as "03 85",
    // "03 86" and "03 87". The search path must already start with the fixture directory, because
    // the managers load these files by relative name.
    void loadTemplates()
    {
        zrtest::WriteDataFile("xml/test_header_general.xml", std::string("<generals>") + kGeneralRows + "</generals>");
        zrtest::WriteDataFile("xml/test_header_item.xml", std::string("<items>") + kItemRows + "</items>");
        ASSERT_TRUE(ZR_GerManager::getInstance()->initTemplete("xml/test_header_general.xml"));
        ASSERT_TRUE(ItemManager::getInstance()->initItemTemplete("xml/test_header_item.xml"));
    }

    // Replaces the template table with these rows (its scrambled twin, found first).
    void useTemplates(const std::string& rows)
    {
        writeFixture("xml/head_notice_message.xb", "<messages>" + rows + "</messages>", true);
    }
    void writeFixture(const std::string& name, const std::string& text, bool scrambled = false)
    {
        if (scrambled)
            zrtest::WriteScrambledDataFile(name, text);
        else
            zrtest::WriteDataFile(name, text);
        // Noting the name makes TearDown delete the file. The purge that follows is needed because
        // the same name may already have been resolved to the shipped file.
        written.push_back(name);
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }

    // Hands one frame straight to the header's receive method, bypassing the dispatcher, so
    // queueing and display can be checked without running a frame. The leading "00 00" fills the
    // place of the frame length.
    void deliver(const std::string& bodyHex)
    {
        SocketResponse* response = new SocketResponse(nullptr);
        zrtest::FillReplyBuffer(*response->getResponseData(), "00 00 " + bodyHex);
        header->onServerMsgRecv(nullptr, response);
        // Drops the reference that new gave; the response is not used here after the call.
        response->release();
    }
    void notice(const std::string& text) { deliver(body(10301, str(text))); }

    CCNode* container() { return header->getScrollView()->getContainer(); }
    // The label on show, or null when the container is empty. Tests compare this pointer to notice
    // that one line has given way to another.
    CCLabelTTF* lineHead()
    {
        CCArray* children = container()->getChildren();
        if (!children || children->count() == 0)
            return nullptr;
        EXPECT_EQ(1u, children->count()) << "one line at a time";
        return dynamic_cast<CCLabelTTF*>(children->objectAtIndex(0));
    }
    // The line's labels in reading order: the head, then down its chain of
    // children (a parameter line) or across its children (a congratulation line).
    std::vector<CCLabelTTF*> lineLabels()
    {
        std::vector<CCLabelTTF*> labels;
        CCLabelTTF* head = lineHead();
        if (!head)
            return labels;
        labels.push_back(head);
        CCNode* node = head;
        // Walks down while there is exactly one child. A parameter line nests each label in the
        // one before it, so this collects the whole chain; a congratulation line has several
        // children under its head, so the walk does not start.
        while (node->getChildrenCount() == 1)
        {
            node = static_cast<CCNode*>(node->getChildren()->objectAtIndex(0));
            labels.push_back(dynamic_cast<CCLabelTTF*>(node));
        }
        // Still being at the head means there was no chain. More than one child then marks the
        // flat layout, whose labels are taken in child order. Something that is not a label is
        // stored as null, which lineText reports.
        if (node == head && head->getChildrenCount() > 1)
        {
            CCObject* object = nullptr;
            CCARRAY_FOREACH(head->getChildren(), object)
            labels.push_back(dynamic_cast<CCLabelTTF*>(object));
        }
        return labels;
    }
    // "text:colour" of every label of the line, joined by " | ".
    std::string lineText()
    {
        std::string out;
        std::vector<CCLabelTTF*> labels = lineLabels();
        for (size_t i = 0; i < labels.size(); ++i)
        {
            if (!labels[i])
                return out + " | not a label";
            out += (i ? " | " : "") + std::string(labels[i]->getString()) + ":"
                + colourName(labels[i]->getColor(), textColour);
        }
        return out;
    }
    // Runs frames until the line on show changes; the seconds it took.
    float runUntilLineChanges(float limit = 120.0f)
    {
        CCLabelTTF* first = lineHead();
        float elapsed = 0;
        while (lineHead() == first && elapsed < limit)
        {
            zr_test::runFrame(kDt);
            elapsed += kDt;
        }
        return elapsed;
    }

    // Created first in SetUp and reset last in TearDown, so the stage surrounds the life of the
    // scene, the header and the managers.
    std::unique_ptr<zr_test::ScopedStage> stage;
    CCScene* scene = nullptr;
    ZR_LayerWarningHeader* header = nullptr;
    ccColor3B textColour;
    // Names passed to writeFixture, kept for deletion in TearDown.
    std::vector<std::string> written;
};

// ---------------------------------------------------------------------------
// Decoding

struct PayloadCase
{
    const char* name;
    unsigned int id;
    // Hex bytes after the broadcast id, to which body adds the flag and the id.
    std::string payload;
    const char* stored;  // nullptr: the broadcast is dropped
};

TEST_F(HeaderTest, EveryBroadcastStoresWhatItsPayloadCarries)
{
    const std::string ab = str("AB");
    // Parameter codes here: F1 to F4 are integers of 1, 2, 4 and 8 bytes, F5 is yes or no, F6 a
    // counted string. The id "9C 40" is 40000, read as signed: 40000 - 65536 = -25536. In "29 78
    // 03 86 07 17 00 05" the fields are item 902, level 7, rank 23 and amount 5, stored as
    // {2,902,5,23,7}. The campaign drop "00 01 03 86 03 00 05 00 02" keeps item 902 times 3, then
    // chapter 2 as value and dungeon 5 as number.
    const PayloadCase cases[] = {
        {"notice", 10301, str("公告"), "10301 id=0 text='公告' role=''"},
        {"empty notice", 10301, str(""), "10301 id=0 text='' role=''"},
        {"notice cut short", 10301, "00 05 41 42", nullptr},
        {"template", 10307, "00 65", "10307 id=101 text='' role=''"},
        {"template id 32768 and above is negative", 10307, "9C 40", "10307 id=-25536 text='' role=''"},
        {"template cut short", 10307, "00", nullptr},
        {"u8 and u16 unsigned", 10308, "00 65 00 02 F1 FF F2 FF FF", "10308 id=101 text='' role='' [255] [65535]"},
        {"u32 signed, u64", 10308, "00 65 00 03 F3 FF FF FF FF F4 FF FF FF FF FF FF FF FF F4 00 00 00 01 00 00 00 00",
         "10308 id=101 text='' role='' [-1] [-1] [4294967296]"},
        {"yes only for 1", 10308, "00 65 00 03 F5 01 F5 02 F5 00", "10308 id=101 text='' role='' [是] [否] [否]"},
        {"string up to its zero byte, empty string", 10308, "00 65 00 02 F6 00 03 41 00 42 F6 00 00",
         "10308 id=101 text='' role='' [A] []"},
        {"general record: low byte of the rank, level kept", 10308, "00 65 00 01 28 B2 01 0D 00 28 03 85",
         "10308 id=101 text='' role='' {1,901,1,13,40}"},
        {"item record", 10308, "00 65 00 01 29 78 03 86 07 17 00 05", "10308 id=101 text='' role='' {2,902,5,23,7}"},
        {"unknown record ends the list, earlier ones kept", 10308, "00 65 00 03 F1 07 12 34 F1 08",
         "10308 id=101 text='' role='' [7]"},
        {"no parameters", 10308, "00 65 00 00", "10308 id=101 text='' role=''"},
        {"negative template id with parameters", 10308, "FF FF 00 01 F1 01", "10308 id=-1 text='' role='' [1]"},
        {"fewer parameters than counted", 10308, "00 65 00 02 F1 07", nullptr},
        {"parameter cut short", 10308, "00 65 00 01 F2 01", nullptr},
        {"record cut short", 10308, "00 65 00 01 29 78 03 86 07", nullptr},
        {"record code cut short", 10308, "00 65 00 01 29", nullptr},
        {"campaign drop: low 16 bits of the item id", 10212, ab + " 00 01 03 86 03 00 05 00 02",
         "10212 id=0 text='' role='AB' {0,902,3,0,0} {0,2,5,0,0}"},
        {"campaign drop cut short", 10212, ab + " 00 01 03 86 03 00 05 00", nullptr},
        {"best card", 30001, ab + " 03 00 00 01 F4", "30001 id=0 text='' role='AB' {3,0,500,0,0}"},
        {"best card cut short", 30001, ab + " 03 00 00 01", nullptr},
        {"general ascension: level read, not kept", 30002, ab + " 01 0D 00 28 03 85",
         "30002 id=0 text='' role='AB' {1,901,1,13,1}"},
        {"general ascension cut short", 30002, ab + " 01 0D 00 28 03", nullptr},
        {"item refined", 30003, ab + " 03 86 07 17", "30003 id=0 text='' role='AB' {2,902,1,23,1}"},
        {"item refined cut short", 30003, ab + " 03 86 07", nullptr},
        {"item refined 2: first byte skipped, level kept", 30004, "09 " + ab + " 03 86 00 2A 0B",
         "30004 id=0 text='' role='AB' {2,902,1,11,42}"},
        {"item refined 2 cut short", 30004, "09 " + ab + " 03 86 00 2A", nullptr},
        {"player name cut short", 30003, "00 09 41 42", nullptr},
    };
    for (const PayloadCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A notice on show keeps the broadcast under test in the queue.
        notice("blocker");
        ASSERT_EQ(1u, header->getMessageQueue()->count());
        deliver(body(c.id, c.payload));
        CCArray* queue = header->getMessageQueue();
        // A payload that ends too early must leave no half-filled message behind, so only the
        // blocker may remain.
        if (!c.stored)
        {
            EXPECT_EQ(1u, queue->count());
        }
        else
        {
            ASSERT_EQ(2u, queue->count());
            EXPECT_EQ(c.stored, describe(static_cast<ZR_HeadMessage*>(queue->objectAtIndex(1))));
        }
        EXPECT_STREQ("blocker", header->getCurrentMessage()->getString());
        // Returns the header to idle for the next case. The queue is emptied first, so that
        // onPopItem finds nothing to show next and clears the current message; otherwise the next
        // blocker would wait behind an old line.
        queue->removeAllObjects();
        container()->removeAllChildrenWithCleanup(true);
        header->onPopItem();
        ASSERT_EQ(nullptr, header->getCurrentMessage());
    }
}

TEST_F(HeaderTest, OneParameterAtATime)
{
    SerBuffer buffer;
    // After the two length bytes come a yes/no of 2, a general record with rank 20, level 1 and id
    // 901, and then an unknown code. Successive calls must each stop exactly at the end of their
    // own record, or the next one reads from the wrong byte.
    zrtest::FillReplyBuffer(buffer, "00 00 F5 02 28 B2 00 14 00 01 03 85 77 77");
    buffer.Reset();
    // Steps over the length, which getStringBuffer does not expect.
    buffer.SkipUINT16();
    CCString* text = dynamic_cast<CCString*>(header->getStringBuffer(&buffer));
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("否", text->getCString());
    ZR_MessageSpItem* ger = dynamic_cast<ZR_MessageSpItem*>(header->getStringBuffer(&buffer));
    ASSERT_NE(nullptr, ger);
    EXPECT_EQ(20, ger->getRewardRank());
    EXPECT_EQ(1u, ger->getRewardLevel());
    EXPECT_EQ(901, ger->getRewardValue());
    EXPECT_EQ(nullptr, header->getStringBuffer(&buffer));  // record 0x7777
    EXPECT_EQ(nullptr, header->getStringBuffer(&buffer));  // nothing left
}

TEST_F(HeaderTest, RegistersTheEightBroadcastsAndLeavesThemWhenDestroyed)
{
    // Lists the broadcast ids registered for one owner, in registration order. It compares
    // addresses and never dereferences the owner, so it can be used after the header has been
    // removed.
    auto registered = [this](CCObject* owner) {
        std::vector<int> ids;
        CCObject* object = nullptr;
        CCARRAY_FOREACH(SocketClient::getInstance()->getCallbackArray(), object)
        {
            SocketCallback* callback = static_cast<SocketCallback*>(object);
            if (callback->getOwner() == owner)
                ids.push_back(callback->getProto());
        }
        return ids;
    };
    EXPECT_EQ((std::vector<int>{10301, 10307, 10308, 30002, 30003, 30004, 30001, 10212}), registered(header));
    // A line on its way keeps nothing alive once the hub takes the header away.
    notice("moving");
    zr_test::runFrames(3, kDt);
    // Saved as a plain address for the comparison below; the header itself must not be touched
    // once it has left the scene.
    CCObject* owner = header;
    scene->removeChild(header, true);
    zr_test::runFrames(3, kDt);
    EXPECT_TRUE(registered(owner).empty());
}

TEST_F(HeaderTest, BroadcastsThroughTheDispatcherQueueInArrivalOrder)
{
    notice("first");
    // Frames for the dispatcher start at the flag byte, without the length prefix that deliver
    // adds.
    std::vector<std::vector<char> > bodies;
    const std::string frames[] = {
        body(10307, "00 01"),
        body(30003, str("AB") + " 03 86 07 17"),
        body(10301, str("second")),
    };
    for (const std::string& frame : frames)
    {
        std::vector<unsigned char> bytes = zrtest::HexBytes(frame);
        bodies.push_back(std::vector<char>(bytes.begin(), bytes.end()));
    }
    SocketClient::getInstance()->deliverFrames(bodies);
    // Six frames are 0.3 seconds. A line needs more than ten to cross the strip, so "first" is
    // still on show and all four messages are still in the queue.
    zr_test::runFrames(6, kDt);
    CCArray* queue = header->getMessageQueue();
    ASSERT_EQ(4u, queue->count());
    std::vector<int> types;
    for (unsigned int i = 0; i < queue->count(); ++i)
        types.push_back(static_cast<ZR_HeadMessage*>(queue->objectAtIndex(i))->getType());
    EXPECT_EQ((std::vector<int>{10301, 10307, 30003, 10301}), types);
}

// ---------------------------------------------------------------------------
// The queue

TEST_F(HeaderTest, AcceptsWhileFiftyOrFewerAreQueued)
{
    // The notice on show counts too: "n0" is displayed and remains queued, so fifty notices make a
    // count of 50. At 50 one more is taken, which makes 51, and from then on new ones are refused
    // whatever their kind.
    for (int i = 0; i < 50; ++i)
        notice("n" + std::to_string(i));
    ASSERT_EQ(50u, header->getMessageQueue()->count());
    notice("fifty-one");
    EXPECT_EQ(51u, header->getMessageQueue()->count());
    notice("dropped");
    deliver(body(30003, str("AB") + " 03 86 07 17"));
    EXPECT_EQ(51u, header->getMessageQueue()->count());
    EXPECT_STREQ("fifty-one", static_cast<ZR_HeadMessage*>(header->getMessageQueue()->lastObject())->getString());

    // One line done makes room for one more.
    runUntilLineChanges();
    EXPECT_EQ(50u, header->getMessageQueue()->count());
    notice("again");
    notice("dropped again");
    EXPECT_EQ(51u, header->getMessageQueue()->count());
    EXPECT_STREQ("again", static_cast<ZR_HeadMessage*>(header->getMessageQueue()->lastObject())->getString());
}

TEST_F(HeaderTest, LinesFollowArrivalOrderOneAtATimeAndEachOnce)
{
    useTemplates("<message mesid=\"1\" messtr=\"模板一\"/><message mesid=\"2\" messtr=\"\"/>");
    notice("A");
    // 0x63 is id 99, which the table lacks. This message and the empty template are expected to
    // pass without a line, so they must not appear between the real ones.
    deliver(body(10307, "00 63"));  // no such template
    deliver(body(10307, "00 01"));
    deliver(body(10307, "00 02"));  // empty template
    deliver(body(10308, "00 63 00 01 F1 01"));  // no such template
    notice("B");
    std::vector<std::string> shown;
    float elapsed = 0;
    // Runs until the header is idle. The limit of 200 simulated seconds only stops a stalled
    // queue; three short lines at a little over ten seconds each finish well before it.
    while (elapsed < 200 && header->getCurrentMessage())
    {
        if (CCLabelTTF* head = lineHead())
            if (shown.empty() || shown.back() != head->getString())
                shown.push_back(head->getString());
        zr_test::runFrame(kDt);
        elapsed += kDt;
    }
    EXPECT_EQ((std::vector<std::string>{"A", "模板一", "B"}), shown);
    EXPECT_EQ(0u, header->getMessageQueue()->count());
    EXPECT_EQ(0u, container()->getChildrenCount());

    // Idle: the next broadcast shows at once.
    notice("C");
    ASSERT_NE(nullptr, lineHead());
    EXPECT_STREQ("C", lineHead()->getString());
}

TEST_F(HeaderTest, MessagesThatMakeNoLineNeverStallTheQueue)
{
    useTemplates("<message mesid=\"5\" messtr=\"\"/>");
    // Odd rounds send template 5, whose text is empty; even rounds send id 0x7F00 with no
    // parameters, which has no row. No frame is run before the checks, so the header has to skip
    // all ten within the receive calls themselves.
    for (int i = 0; i < 10; ++i)
        deliver(body(i % 2 ? 10307 : 10308, i % 2 ? "00 05" : "7F 00 00 00"));
    EXPECT_EQ(nullptr, header->getCurrentMessage());
    EXPECT_EQ(0u, header->getMessageQueue()->count());
    notice("shown");
    ASSERT_NE(nullptr, lineHead());
    EXPECT_STREQ("shown", lineHead()->getString());
}

// ---------------------------------------------------------------------------
// Scrolling

TEST_F(HeaderTest, ALineRunsFromTheRightEdgePastTheLeftEdgeInTenSecondsPerWidth)
{
    CCScrollView* view = header->getScrollView();
    const float W = view->getViewSize().width;
    const float H = view->getContentSize().height;
    // Guards the calculations below: a strip without width would give a speed of zero and a
    // meaningless duration.
    ASSERT_GT(W, 100.0f);
    EXPECT_FALSE(header->getRootNode()->isVisible());

    notice("一条很长的公告文字");
    CCLabelTTF* head = lineHead();
    ASSERT_NE(nullptr, head);
    EXPECT_TRUE(header->getRootNode()->isVisible());
    const float w = head->getContentSize().width;
    EXPECT_FLOAT_EQ(w, header->getLineWidth());
    // Label positions refer to the centre, so W + w / 2 puts the left end of the text exactly on
    // the right edge of the strip.
    EXPECT_FLOAT_EQ(W + w / 2, head->getPositionX());
    EXPECT_FLOAT_EQ(H / 2, head->getPositionY());

    // Half-way, it is half-way, on its row.
    const float speed = W / 10;
    // The centre travels from W + w / 2 to -w. With W = 300 and w = 200 the speed is 30 points a
    // second, the way is 300 + 100 + 200 = 600 and the time 20 seconds; a longer text therefore
    // stays on show longer at the same speed.
    const float duration = (W + w / 2 + w) / speed;
    float elapsed = 0;
    // The half step absorbs rounding in the summed time and stops the loop at the frame nearest to
    // half of the duration.
    while (elapsed + kDt / 2 < duration / 2)
    {
        zr_test::runFrame(kDt);
        elapsed += kDt;
    }
    ASSERT_EQ(head, lineHead());
    EXPECT_NEAR(W + w / 2 - speed * elapsed, head->getPositionX(), speed * kDt + 0.5f);
    EXPECT_FLOAT_EQ(H / 2, head->getPositionY());

    // It ends once its right end has passed the left edge, not before.
    float lastX = head->getPositionX();
    // Keeps the label alive after the header removes it, so that getParent can be asked below and
    // its address cannot be reused by another label while the loop compares pointers.
    head->retain();
    while (lineHead() == head && elapsed < 3 * duration)
    {
        lastX = head->getPositionX();
        zr_test::runFrame(kDt);
        elapsed += kDt;
    }
    EXPECT_EQ(nullptr, head->getParent());
    head->release();
    EXPECT_NEAR(duration, elapsed, 2 * kDt);
    // The sum is the right end of the text in the last frame before removal. It may be at most one
    // frame of travel, plus half a point, to the right of the left edge.
    EXPECT_LE(lastX - w / 2 + w, speed * kDt + 0.5f);
    EXPECT_TRUE(header->getRootNode()->isVisible());
}

// ---------------------------------------------------------------------------
// Template lines

TEST_F(HeaderTest, TemplateRowsAreFoundByIdOnly)
{
    useTemplates("<message mesid=\"7\" messtr=\"七\"/>"
                 "<message messtr=\"无号\"/>"
                 "<message messtr=\"先文后号\" mesid=\"8\"/>"
                 "<message mesid=\"-2\" messtr=\"负二\"/>"
                 "<message mesid=\"9\" messtr=\"九\"/>");
    std::string text;
    // One string is reused on purpose: the lookups of 8 and 10 must clear the text left by the
    // lookup before them. Id 8 has a row but counts as missing because its mesid comes after
    // messtr, and the row without an id must not stop the search from reaching 9.
    header->getMessageByID(7, text);
    EXPECT_EQ("七", text);
    header->getMessageByID(9, text);
    EXPECT_EQ("九", text);
    header->getMessageByID(-2, text);
    EXPECT_EQ("负二", text);
    header->getMessageByID(8, text);
    EXPECT_EQ("", text);
    header->getMessageByID(10, text);
    EXPECT_EQ("", text);
}

TEST_F(HeaderTest, TemplateNoticeShowsItsTextWithPlaceholdersAsWritten)
{
    useTemplates("<message mesid=\"3\" messtr=\"欢迎[r]来到\"/>");
    deliver(body(10307, "00 03"));
    EXPECT_EQ("欢迎[r]来到:t", lineText());
}

struct SegmentCase
{
    const char* name;
    // Template id as decimal text; the test converts it with atoi and writes it as two bytes.
    const char* templ;
    std::string parameters;  // count and parameters of the 10308 payload
    const char* line;
};

TEST_F(HeaderTest, ParameterTemplatesAreCutAtTheirPlaceholders)
{
    // A placeholder takes the next parameter, and its letter picks the colour: r for the
    // highlight, s for the normal text colour, another letter for the parameter's own colour.
    // Template 2 with the single parameter 5 gives "x", "5", "y", "z": the later placeholders
    // vanish and the text around them stays. Templates 7 and 8 end inside a placeholder and still
    // consume a parameter.
    useTemplates("<message mesid=\"1\" messtr=\"[r]abc[s]\"/>"
                 "<message mesid=\"2\" messtr=\"x[r]y[s]z[r]\"/>"
                 "<message mesid=\"3\" messtr=\"甲[r]乙\"/>"
                 "<message mesid=\"4\" messtr=\"纯文本\"/>"
                 "<message mesid=\"5\" messtr=\"[q]和[s]\"/>"
                 "<message mesid=\"6\" messtr=\"[r]\"/>"
                 "<message mesid=\"7\" messtr=\"尾[r\"/>"
                 "<message mesid=\"8\" messtr=\"末[\"/>");
    const SegmentCase cases[] = {
        {"name first, then text and a plain parameter", "1", "00 02 F6 " + str("P1") + " F6 " + str("P2"),
         "P1:r | abc:t | P2:t"},
        {"more placeholders than parameters", "2", "00 01 F1 05", "x:t | 5:r | y:t | z:t"},
        {"parameters past the last placeholder are not shown", "3", "00 03 F1 01 F1 02 F1 03", "甲:t | 1:r | 乙:t"},
        {"no placeholder", "4", "00 01 F1 01", "纯文本:t"},
        {"other letters leave the parameter's colour", "5", "00 02 F1 01 F1 02", "1:w | 和:t | 2:t"},
        {"count 0 still shows the text", "3", "00 00", "甲:t | 乙:t"},
        {"a placeholder cut off at the end", "7", "00 01 F1 09", "尾:t | 9:r"},
        {"a lone \"[\" at the end", "8", "00 01 F1 09", "末:t | 9:w"},
    };
    for (const SegmentCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        deliver(body(10308, hex16(atoi(c.templ)) + " " + c.parameters));
        EXPECT_EQ(c.line, lineText());
        // Same order as in the decoding test: queue, labels, then onPopItem, so that the next case
        // is shown at once.
        header->getMessageQueue()->removeAllObjects();
        container()->removeAllChildrenWithCleanup(true);
        header->onPopItem();
    }

    // A lone placeholder without a parameter makes no line.
    deliver(body(10308, "00 06 00 00"));
    EXPECT_EQ(nullptr, header->getCurrentMessage());
    EXPECT_EQ(0u, header->getMessageQueue()->count());
}

TEST_F(HeaderTest, ParameterLineLabelsFollowOneAnotherAndSumTheirWholeWidths)
{
    useTemplates("<message mesid=\"1\" messtr=\"[r]abc[s]\"/>");
    deliver(body(10308, "00 01 00 02 F6 " + str("P1") + " F6 " + str("P2")));
    std::vector<CCLabelTTF*> labels = lineLabels();
    ASSERT_EQ(3u, labels.size());
    for (size_t i = 1; i < labels.size(); ++i)
    {
        const CCSize& parent = labels[i - 1]->getContentSize();
        const CCSize& own = labels[i]->getContentSize();
        // Each label is a child of the one before, so its position is relative to that parent: it
        // starts at the parent's right end and is centred on its height.
        EXPECT_FLOAT_EQ(parent.width + own.width / 2, labels[i]->getPositionX()) << i;
        EXPECT_FLOAT_EQ(parent.height / 2, labels[i]->getPositionY()) << i;
    }
    auto whole = [](CCLabelTTF* l) { return (float)(int)l->getContentSize().width; };
    // The expected width is rounded down from the innermost label outwards. Widths of 20.6, 30.7
    // and 10.5 give (int)(30 + 10.5) = 40, then 20 + 40 = 60, not 61.8. The scroll distance is
    // based on this sum, so the order of rounding matters.
    const float expected = whole(labels[0]) + (float)(int)(whole(labels[1]) + labels[2]->getContentSize().width);
    EXPECT_FLOAT_EQ(expected, header->getLineWidth());
}

TEST_F(HeaderTest, ParameterNamesTakeRankPrefixesStepsAndQualityColours)
{
    useTemplates("<message mesid=\"1\" messtr=\"[x]\"/>");
    struct Case
    {
        const char* record;
        const char* text;
        unsigned short key;  // quality row
    };
    // The tens of the rank select the prefix and raise the quality row, the units become the "+"
    // step. Item 902 with rank 0x17 = 23 and 2 stars gives the prefix for 2, "+3" and row 2 + 2 =
    // 4; rank 10 has a prefix but no step, and rank 7 a step but no prefix. Generals use other
    // prefixes with the same arithmetic.
    const Case cases[] = {
        {"29 78 03 86 01 17 00 01", "[极] 乙刀 +3", 2 + 2},
        {"29 78 03 86 01 0A 00 01", "[真] 乙刀", 2 + 1},
        {"29 78 03 86 01 07 00 01", "乙刀 +7", 2},
        {"29 78 03 87 01 14 00 01", "[极] 丙甲", 4 + 2},
        {"28 B2 00 0A 00 01 03 85", "[神] 甲将", 3 + 1},
        {"28 B2 00 15 00 01 03 85", "[圣] 甲将 +1", 3 + 2},
        {"28 B2 00 04 00 01 03 85", "甲将 +4", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        deliver(body(10308, std::string("00 01 00 01 ") + c.record));
        CCLabelTTF* head = lineHead();
        ASSERT_NE(nullptr, head);
        EXPECT_STREQ(c.text, head->getString());
        // Compares the short names on both sides, so a quality colour that equals a named colour
        // still matches.
        EXPECT_EQ(colourName(qualityColour(c.key), textColour), colourName(head->getColor(), textColour));
        header->getMessageQueue()->removeAllObjects();
        container()->removeAllChildrenWithCleanup(true);
        header->onPopItem();
    }

    // Unknown templates: a blank in the label's own colour.
    deliver(body(10308, "00 01 00 02 29 78 7F 7F 01 17 00 01 28 B2 00 15 00 01 7F 7F"));
    EXPECT_EQ(" :w", lineText());
}

// ---------------------------------------------------------------------------
// Congratulation lines

TEST_F(HeaderTest, CongratulationLines)
{
    // Scrambled, as published, so that they stand in for the shipped campaign tables.
    writeFixture("xml/chapter/chapterlist.xb",
                 "<chapters><chapter id=\"1\" name=\"第一章\"/><chapter id=\"2\" name=\"黄巾之乱\"/></chapters>", true);
    // The chapter number of the drop selects the row in the list and also the number in this file
    // name. Chapter 3 has no row and dungeon 9 no entry, which the cases with unknown places
    // depend on.
    writeFixture("xml/chapter/chapter_2.xb",
                 "<dungeons><Dungeon ID=\"4\" Name=\"巨鹿\"/><Dungeon ID=\"5\" Name=\"广宗\"/></dungeons>", true);
    // A name with angle brackets shows that player names are drawn as sent and not read as markup.
    const std::string role = str("A<b>");
    const std::string q3 = colourName(qualityColour(3), textColour);
    const std::string q4 = colourName(qualityColour(4), textColour);
    const std::string q2 = colourName(qualityColour(2), textColour);
    struct Case
    {
        const char* name;
        unsigned int id;
        std::string payload;
        std::string line;
    };
    // General 901 has 3 stars, so rank 13 moves it to row 4; item 902 has 2 stars, so rank 23 also
    // ends at row 4, even where 30004 omits the prefix. A best card or campaign drop carries no
    // rank and keeps the row of its stars. If either chapter or dungeon is unknown, the whole
    // place name is empty but its green label stays, so the number of labels does not change.
    const Case cases[] = {
        {"general ascension", 30002, role + " 00 0D 00 28 03 85",
         "恭喜:t | A<b>:r | ,让手下一员大将成功进阶,获得:t | [神] 甲将 +3:" + q4},
        {"unknown general", 30002, role + " 00 0D 00 28 7F 7F", "恭喜:t | A<b>:r | ,让手下一员大将成功进阶,获得:t |  :w"},
        {"item refined", 30003, role + " 03 86 07 17", "恭喜:t | A<b>:r | ,成功精炼出:t | [极] 乙刀 +3:" + q4},
        {"item refined 2 has no prefix", 30004, "00 " + role + " 03 86 00 07 17",
         "恭喜:t | A<b>:r | ,成功精炼出:t | 乙刀 +3:" + q4},
        {"best card: general", 30001, role + " 01 00 00 03 85",
         "恭喜 :t | A<b>:r |  在神兵天降活动中幸运的获得了极品: :t | 甲将:" + q3 + " |  * 1 :t"},
        {"best card: item amount", 30001, role + " 02 00 00 03 87",
         "恭喜 :t | A<b>:r |  在神兵天降活动中幸运的获得了极品: :t | 丙甲:" + q4 + " |  * 1 :t"},
        {"best card: unknown general", 30001, role + " 01 00 00 7F 7F",
         "恭喜 :t | A<b>:r |  在神兵天降活动中幸运的获得了极品: :t | error:w |  * 1 :t"},
        {"campaign drop", 10212, role + " 00 09 03 86 02 00 05 00 02",
         "恭喜 :t | A<b>:r | ，在战役:t | 黄巾之乱-广宗:g | 中，幸运的获得了:t | 乙刀 * 2:" + q2},
        {"campaign drop, unknown dungeon", 10212, role + " 00 00 03 86 01 00 09 00 02",
         "恭喜 :t | A<b>:r | ，在战役:t | :g | 中，幸运的获得了:t | 乙刀 * 1:" + q2},
        {"campaign drop, unknown chapter", 10212, role + " 00 00 03 86 01 00 05 00 03",
         "恭喜 :t | A<b>:r | ，在战役:t | :g | 中，幸运的获得了:t | 乙刀 * 1:" + q2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        deliver(body(c.id, c.payload));
        EXPECT_EQ(c.line, lineText());
        std::vector<CCLabelTTF*> labels = lineLabels();
        // Here the labels are all children of the head, so x runs on from the head's left end
        // across the line, and widths are added without rounding, unlike in a parameter line.
        float x = 0, width = 0;
        for (size_t i = 0; i < labels.size(); ++i)
        {
            float own = labels[i]->getContentSize().width;
            // The head is skipped because its own position belongs to the scroll and is measured
            // in the container.
            if (i)
                EXPECT_FLOAT_EQ(x + own / 2, labels[i]->getPositionX()) << i;
            x += own;
            width += own;
        }
        EXPECT_FLOAT_EQ(width, header->getLineWidth());
        header->getMessageQueue()->removeAllObjects();
        container()->removeAllChildrenWithCleanup(true);
        header->onPopItem();
    }
}

// ---------------------------------------------------------------------------
// The shipped layout and table

TEST_F(HeaderTest, ShippedLayoutGivesTheStripTheStyleAndTheCloseButton)
{
    CCScrollView* view = header->getScrollView();
    ASSERT_NE(nullptr, view);
    ASSERT_NE(nullptr, view->getParent());
    const CCSize& strip = view->getParent()->getContentSize();
    EXPECT_GT(strip.width, 240.0f);  // most of the 320-point width
    EXPECT_GT(strip.height, 10.0f);
    // The scroll view must cover its parent exactly: the start position and the speed of a line
    // are taken from the view width.
    EXPECT_FLOAT_EQ(strip.width, view->getViewSize().width);
    EXPECT_FLOAT_EQ(strip.height, view->getViewSize().height);
    EXPECT_FLOAT_EQ(strip.width, view->getContentSize().width);

    notice("样式");
    CCLabelTTF* head = lineHead();
    ASSERT_NE(nullptr, head);
    EXPECT_EQ("t", colourName(head->getColor(), textColour));
    EXPECT_GT(head->getFontSize(), 0.0f);

    // The menu item of the layout hides the header; the queue runs on unseen.
    std::vector<CCNode*> nodes{header->getRootNode()};
    CCMenuItem* item = nullptr;
    for (size_t i = 0; i < nodes.size() && !item; ++i)
    {
        item = dynamic_cast<CCMenuItem*>(nodes[i]);
        CCObject* child = nullptr;
        CCARRAY_FOREACH(nodes[i]->getChildren(), child)
        nodes.push_back(static_cast<CCNode*>(child));
    }
    ASSERT_NE(nullptr, item);
    item->activate();
    EXPECT_FALSE(header->isVisible());
    notice("next");
    // The line already on show has to finish first; the hidden header must still run its scroll
    // and move on to the next message.
    runUntilLineChanges();
    ASSERT_NE(nullptr, lineHead());
    EXPECT_STREQ("next", lineHead()->getString());
    EXPECT_FALSE(header->isVisible());
}

TEST_F(HeaderTest, ShippedTemplatesFillTheirPlaceholders)
{
    std::string text;
    // Id 101 is the "00 65" sent below. The check on "[r]" makes sure that the shipped row really
    // has a highlighted placeholder, without which the colour expected for the first parameter
    // would mean nothing.
    header->getMessageByID(101, text);
    ASSERT_NE(std::string::npos, text.find("[r]")) << text;
    deliver(body(10308, "00 65 00 02 F6 " + str("某人") + " F6 " + str("宝物")));
    std::string line = lineText();
    EXPECT_NE(std::string::npos, line.find("某人:r")) << line;
    EXPECT_NE(std::string::npos, line.find("宝物:t")) << line;
    // No bracket may survive: the shipped row's placeholders are replaced by parameters or
    // dropped.
    EXPECT_EQ(std::string::npos, line.find("[")) << line;

    header->getMessageByID(1, text);
    EXPECT_FALSE(text.empty());
}

}  // namespace

}  // namespace test_warning_header
