// The role header bar on its shipped layout: what its labels show, the two bars
// made from the layout's sprites, and how the bars move when role replies arrive
// (frames driven by hand).

#include "HexBytes.h"
#include "Scenario.h"
#include "LoopbackGameServer.h"
#include "ShippedResources.h"
#include "SocketCallback.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "SocketTestSupport.h"

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "misc_nodes/CCProgressTimer.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Role/ZR_LayerRoleInfoHeader.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace test_role_header {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;

namespace {

struct QuietDialogs : ZR_MessageSink {
    int boxes = 0;
    void removeALLMessage() override {}
    void showWait(const char*, float, CCObject*, SEL_CallFunc, CCPoint*) override {}
    void showBlocker(float) override {}
    void showLite(const char*) override {}
    void showBox(const char*, const char*, const char*, const char*, CCObject*, SEL_MenuHandler, SEL_MenuHandler,
                 CCPoint*) override
    {
        ++boxes;
    }
};

// Hands a reply to one owner as the dispatcher does.
void deliver(CCObject* owner, SEL_CallFuncND handler, unsigned short id, const std::string& payloadHex)
{
    SocketRequest* request = new SocketRequest();
    SocketResponse* response = new SocketResponse(request);
    request->release();
    Bytes frame = LoopbackGameServer::Frame(id, HexBytes(payloadHex));
    response->setResponseData((const char*)frame.data() + 2, (unsigned int)frame.size() - 2);
    response->setSucceed(true);
    (owner->*handler)(nullptr, response);
    response->release();
}

std::string hex(unsigned long long value, int bytes)
{
    return zrtest::HexOf(value, bytes);
}

void collectLabels(CCNode* node, std::vector<CCLabelTTF*>& out)
{
    if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node)) out.push_back(label);
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collectLabels((CCNode*)children->objectAtIndex(i), out);
}

class RoleHeaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SocketConnection::setStartDelay(0);
        UseShippedResources();
        ZR_Message::setSink(&dialogs);
        CCDirector* director = CCDirector::sharedDirector();
        scene = CCScene::create();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        director->mainLoop(0.0f);
        role = ZR_RoleData::getInstance();
        role->setName("赵子龙");
        role->setLevel(5);
        role->setVipLevel(3);
        role->setGold(1000);
        role->setGoldBoune(234);
        role->setCoin(123456);
        role->setReputation(880);
        role->setEnergy(30);
        role->setEnergyMax(120);
        role->setEXP(2300);  // level 5 runs from 2000 to 3200
    }
    void TearDown() override
    {
        CCDirector* director = CCDirector::sharedDirector();
        director->replaceScene(CCScene::create());
        director->mainLoop(0.0f);
        director->mainLoop(0.0f);
        ZR_RoleData::destroyInstance();
        SocketClient::destroyInstance();
        ZR_Message::setSink(nullptr);
    }

    ZR_LayerRoleInfoHeader* present()
    {
        ZR_LayerRoleInfoHeader* header = ZR_LayerRoleInfoHeader::create();
        EXPECT_NE(nullptr, header);
        if (header) scene->addChild(header);
        return header;
    }

    // The role data handles a reply first, then the header, as registered.
    void reply(ZR_LayerRoleInfoHeader* header, unsigned short id, const std::string& payloadHex)
    {
        deliver(role, callfuncND_selector(ZR_RoleData::onServerMsgRecv), id, payloadHex);
        deliver(header, callfuncND_selector(ZR_LayerRoleInfoHeader::onServerMsgRecv), id, payloadHex);
    }

    std::vector<std::string> texts(ZR_LayerRoleInfoHeader* header)
    {
        std::vector<CCLabelTTF*> labels;
        collectLabels(header, labels);
        std::vector<std::string> out;
        for (CCLabelTTF* l : labels) out.push_back(l->getString());
        return out;
    }

    bool shows(ZR_LayerRoleInfoHeader* header, const std::string& text)
    {
        std::vector<std::string> all = texts(header);
        return std::find(all.begin(), all.end(), text) != all.end();
    }

    QuietDialogs dialogs;
    CCScene* scene = nullptr;
    ZR_RoleData* role = nullptr;
};

}  // namespace

TEST_F(RoleHeaderTest, LabelsShowTheRoleAsTheShippedLayoutBindsThem)
{
    ZR_LayerRoleInfoHeader* header = present();
    ASSERT_NE(nullptr, header);
    for (const char* text : {"赵子龙", "5", "3", "1234", "12万", "880", "300/1200", "30/120"})
        EXPECT_TRUE(shows(header, text)) << text;
}

TEST_F(RoleHeaderTest, BarsReplaceTheirSpritesAndStartAtTheRolesPercentages)
{
    ZR_LayerRoleInfoHeader* header = present();
    ASSERT_NE(nullptr, header);
    CCProgressTimer* energy = header->getEnergyBar();
    CCProgressTimer* exp = header->getExpBar();
    ASSERT_NE(nullptr, energy);
    ASSERT_NE(nullptr, exp);
    EXPECT_FLOAT_EQ(25.0f, energy->getPercentage());
    EXPECT_FLOAT_EQ(25.0f, exp->getPercentage());
    for (CCProgressTimer* bar : {energy, exp}) {
        EXPECT_EQ(kCCProgressTimerTypeBar, bar->getType());
        ASSERT_NE(nullptr, bar->getParent());
        ASSERT_NE(nullptr, bar->getSprite());
        // The sprite left the layout; the bar fills from the left in its place.
        EXPECT_EQ(nullptr, bar->getSprite()->getParent());
        EXPECT_FLOAT_EQ(0.0f, bar->getMidpoint().x);
        EXPECT_FLOAT_EQ(1.0f, bar->getBarChangeRate().x);
        EXPECT_FLOAT_EQ(0.0f, bar->getBarChangeRate().y);
    }
    // The shipped experience bar is drawn at three quarters of its width.
    EXPECT_FLOAT_EQ(0.75f, exp->getScaleX());

    // Each bar's text stays drawn above it.
    std::vector<CCLabelTTF*> labels;
    collectLabels(header, labels);
    for (CCLabelTTF* label : labels) {
        std::string text = label->getString();
        CCProgressTimer* bar = text == "30/120" ? energy : (text == "300/1200" ? exp : nullptr);
        if (!bar) continue;
        EXPECT_EQ(bar->getParent(), label->getParent()) << text;
        EXPECT_GT(label->getZOrder(), bar->getZOrder()) << text;
    }
}

TEST_F(RoleHeaderTest, PercentagesWithoutADenominatorAreZero)
{
    struct Case {
        unsigned short energy, energyMax, level;
        unsigned long long exp;
        float energyPercent, expPercent;
    } cases[] = {
        {60, 120, 1, 50, 50.0f, 25.0f},
        {10, 0, 5, 2600, 0.0f, 50.0f},     // no energy cap before its first reply
        {120, 120, 0, 0, 100.0f, 0.0f},    // level 0 spans nothing
        {90, 60, 200, 99999, 100.0f, 0.0f},  // beyond the table; bought energy above the cap fills the bar
    };
    for (const Case& c : cases) {
        role->setEnergy(c.energy);
        role->setEnergyMax(c.energyMax);
        role->setLevel(c.level);
        role->setEXP(c.exp);
        ZR_LayerRoleInfoHeader* header = present();
        ASSERT_NE(nullptr, header);
        EXPECT_FLOAT_EQ(c.energyPercent, header->getEnergyBar()->getPercentage()) << c.energy << "/" << c.energyMax;
        EXPECT_FLOAT_EQ(c.expPercent, header->getExpBar()->getPercentage()) << "level " << c.level;
        header->removeFromParentAndCleanup(true);
    }
}

TEST_F(RoleHeaderTest, EnergyRepliesMoveTheEnergyBarInAFifthOfASecond)
{
    ZR_LayerRoleInfoHeader* header = present();
    ASSERT_NE(nullptr, header);
    CCProgressTimer* bar = header->getEnergyBar();
    // Energy update 10114 (energy, next recovery time), purchase result 10106, caps 10186.
    reply(header, 10114, hex(90, 2) + hex(1700000000, 4));
    EXPECT_TRUE(shows(header, "90/120"));
    PumpFrames(6, 1.0f / 60.0f);
    EXPECT_GT(bar->getPercentage(), 25.0f);
    EXPECT_LT(bar->getPercentage(), 75.0f);
    PumpFrames(8, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(75.0f, bar->getPercentage());

    // A new update mid-way stops the earlier move and starts from where the bar stands.
    reply(header, 10114, hex(30, 2) + hex(1700000360, 4));
    PumpFrames(3, 1.0f / 60.0f);
    reply(header, 10186, "3C 0A");  // the cap becomes 60
    EXPECT_TRUE(shows(header, "30/60"));
    PumpFrames(14, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(50.0f, bar->getPercentage());
}

TEST_F(RoleHeaderTest, ExperienceBarWaitsThenMovesOrRunsThroughTheLevelEnd)
{
    struct Case {
        unsigned long long before, after;  // level 5: 2000 to 3200
        bool crosses;
        float end;
    } cases[] = {
        {2120, 2360, false, 30.0f},  // 10% to 30%: one move
        {3080, 2120, true, 10.0f},   // 90% to 10%: the level ended in between
    };
    for (const Case& c : cases) {
        role->setLevel(5);
        role->setEXP(c.before);
        ZR_LayerRoleInfoHeader* header = present();
        ASSERT_NE(nullptr, header);
        CCProgressTimer* bar = header->getExpBar();
        const float start = bar->getPercentage();
        reply(header, 10108, hex(c.after, 8));
        EXPECT_TRUE(shows(header, std::to_string(c.after - 2000) + "/1200")) << c.after;

        // Nothing moves for 0.4 s.
        PumpFrames(22, 1.0f / 60.0f);
        EXPECT_FLOAT_EQ(start, bar->getPercentage()) << c.after;
        float highest = start;
        for (int i = 0; i < 100; ++i) {
            PumpFrames(1, 1.0f / 300.0f);
            highest = std::max(highest, bar->getPercentage());
        }
        EXPECT_FLOAT_EQ(c.end, bar->getPercentage()) << c.after;
        if (c.crosses)
            EXPECT_GT(highest, 95.0f) << "the bar runs to the end of the level first";
        else
            EXPECT_LE(highest, c.end) << "the bar only moves up to the new value";
        header->removeFromParentAndCleanup(true);
    }
}

TEST_F(RoleHeaderTest, LevelUpRedrawsLevelExperienceAndEnergy)
{
    ZR_LayerRoleInfoHeader* header = present();
    ASSERT_NE(nullptr, header);
    LoopbackGameServer server;  // the role data asks for the silver value on a level change
    ASSERT_TRUE(ConnectClient(server));
    role->setEXP(3320);      // 10% into level 6 (3200 to 4800)
    role->setEnergy(120);
    reply(header, 10107, hex(6, 2));
    EXPECT_TRUE(shows(header, "6"));
    EXPECT_TRUE(shows(header, "120/1600"));
    EXPECT_TRUE(shows(header, "120/120"));
    float highest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        PumpFrames(1, 1.0f / 300.0f);
        highest = std::max(highest, header->getExpBar()->getPercentage());
    }
    EXPECT_GT(highest, 95.0f);
    EXPECT_FLOAT_EQ(7.5f, header->getExpBar()->getPercentage());
    EXPECT_FLOAT_EQ(100.0f, header->getEnergyBar()->getPercentage());
}

TEST_F(RoleHeaderTest, EachCurrencyReplyRedrawsItsLabel)
{
    ZR_LayerRoleInfoHeader* header = present();
    ASSERT_NE(nullptr, header);
    LoopbackGameServer server;  // a VIP change makes the role data ask for the god challenge
    ASSERT_TRUE(ConnectClient(server));
    struct Case {
        unsigned short id;
        std::string payload, shown;
    } cases[] = {
        {10109, hex(123456789, 4), "1亿2345万"},
        {10110, hex(77, 4), "77"},
        {10111, hex(5000, 4), "5234"},
        {10112, hex(6, 4), "5006"},
        {10113, hex(7, 1), "7"},
    };
    for (const Case& c : cases) {
        reply(header, c.id, c.payload);
        EXPECT_TRUE(shows(header, c.shown)) << c.id;
    }
}

TEST_F(RoleHeaderTest, RegistersTheRoleRepliesWhileItLives)
{
    const std::vector<int> ids = {10106, 10107, 10108, 10109, 10110, 10111, 10112, 10113, 10114, 10186};
    auto registrations = [&](CCObject* owner) {
        int n = 0;
        CCArray* callbacks = SocketClient::getInstance()->getCallbackArray();
        for (unsigned int i = 0; i < callbacks->count(); ++i) {
            SocketCallback* cb = (SocketCallback*)callbacks->objectAtIndex(i);
            for (int id : ids)
                if (cb->getProto() == id && cb->getOwner() == owner) ++n;
        }
        return n;
    };
    ZR_LayerRoleInfoHeader* header = present();
    ASSERT_NE(nullptr, header);
    EXPECT_EQ(10, registrations(header));
    CCObject* gone = header;
    header->removeFromParentAndCleanup(true);
    CCDirector::sharedDirector()->mainLoop(0.0f);  // the last reference goes with the frame
    EXPECT_EQ(0, registrations(gone));
}

TEST_F(RoleHeaderTest, EnergyButtonAsksTheRoleDataToBuy)
{
    ZR_LayerRoleInfoHeader* header = present();
    ASSERT_NE(nullptr, header);
    header->onBuyEnergeClick(nullptr);
    EXPECT_EQ(1, dialogs.boxes);
}

// The shipped demo scenario's answers to the role record, a fight and an energy
// purchase, handed to the role data and the header as the dispatcher does: the
// header shows the energy, experience and gold they leave.
TEST_F(RoleHeaderTest, DemoScenarioAnswersRedrawTheHeaderAfterAFightAndAPurchase)
{
    zrdemo::Scenario scenario;
    std::string error;
    ASSERT_TRUE(scenario.load(std::string(ZR_SOURCE_DIR) + "/tools/demo/scenario.json", error)) << error;
    zrdemo::Responder demo(scenario, 1700000000);
    LoopbackGameServer server;  // the role record makes the role data ask for more
    ASSERT_TRUE(ConnectClient(server));
    ZR_LayerRoleInfoHeader* header = nullptr;
    auto play = [&](unsigned short id, const std::string& payload) {
        zrdemo::Answer answer = demo.answer(id, HexBytes(payload), 1700000000);
        const Bytes& all = answer.frames;
        for (size_t at = 0; at + 5 <= all.size();) {
            const size_t length = ((size_t)all[at] << 8) | all[at + 1];
            const unsigned short reply = (unsigned short)((all[at + 3] << 8) | all[at + 4]);
            const std::string body = ToHex(Bytes(all.begin() + at + 5, all.begin() + at + length));
            if (header)
                this->reply(header, reply, body);
            else
                deliver(role, callfuncND_selector(ZR_RoleData::onServerMsgRecv), reply, body);
            at += length;
        }
    };
    // The header is built from the role record, as the hub is after the loading.
    play(10101, "");
    header = present();
    ASSERT_NE(nullptr, header);
    EXPECT_TRUE(shows(header, "80/100"));
    EXPECT_TRUE(shows(header, "10800/31100"));  // level 31 runs from 319200 to 350300
    EXPECT_TRUE(shows(header, "900"));          // gold and bonus gold

    play(10206, "00 08");  // 虎牢关: 6 energy for 100 experience and 1000 silver
    EXPECT_TRUE(shows(header, "74/100"));
    EXPECT_TRUE(shows(header, "10900/31100"));
    EXPECT_EQ(109000, role->getCoin());

    play(10105, "01");
    EXPECT_TRUE(shows(header, "134/100"));
    EXPECT_TRUE(shows(header, "880"));
    EXPECT_EQ(1, role->getEnergyBuyTimes());
}

}  // namespace test_role_header
