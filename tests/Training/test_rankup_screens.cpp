// The general rank-up screen and the god and saint ascension screen on their
// shipped layouts and tables: the panel of each star and quality, the food the
// rank-up picks, the preview and the silver it costs, what each screen sends
// for 10424 and does with 10425, the ascension materials, the divining tip and
// how the two screens hand over to each other.

#include "../General/GeneralScreensTestSupport.h"
#include "SerBuffer.h"
#include "Scenario.h"
#include "SerBuffer.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "sprite_nodes/CCSprite.h"
#include "SerBuffer.h"

#include "Game/Events/ZR_DiviningData.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerQualityCostSpecialTemplete.h"
#include "Game/General/ZR_GerQualityCostTemplete.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Role/ZR_LayerNewFuncTip.h"
#include "Game/Team/ZR_LayerGerEquipment.h"
#include "Game/Training/ZR_LayerGerEnhance.h"
#include "Game/Training/ZR_LayerGerEnhanceSpecial.h"
#include "SerBuffer.h"

namespace test_rankup_screens {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace gerscreens;

namespace {

// Types of the shipped general table: 5 stars (god entry 5, saint entry 15),
// 4 stars (4, 14) and 3 stars (3, 13); base attack 600 and HP 4500 for 10001.
const unsigned short kFiveStar = 10001, kFourStar = 10003, kThreeStar = 10010;

// A reply handed to an owner as the dispatcher does.
template <class Owner>
void deliver(Owner* owner, unsigned short id, const std::string& payloadHex)
{
    cocos2d::extension::SocketResponse* response = makeResponse(id, payloadHex);
    owner->onServerMsgRecv(nullptr, response);
    response->release();
}

bool same(const ccColor3B& a, const ccColor3B& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

std::string panelShown(CCNode* rank, CCNode* maxTip, CCNode* god, CCNode* saint)
{
    std::string shown;
    const std::pair<CCNode*, const char*> panels[] = {{rank, "rank"}, {maxTip, "max"}, {god, "god"}, {saint, "saint"}};
    for (const auto& p : panels)
        if (p.first && p.first->isVisible())
            shown += shown.empty() ? p.second : std::string("+") + p.second;
    return shown.empty() ? "none" : shown;
}

std::string textOf(CCLabelTTF* label)
{
    return label ? label->getString() : "<unbound>";
}

class ProbeEnhance : public ZR_LayerGerEnhance
{
public:
    static ProbeEnhance* make(unsigned long long gerID, GerEnhanceEntr entry = kGerEnhanceEntrGeneral)
    {
        ProbeEnhance* screen = new ProbeEnhance();
        EXPECT_TRUE(screen->init(entry, gerID));
        screen->autorelease();
        return screen;
    }
    bool allBound() const
    {
        for (CCSprite* star : m_pStar)
            if (!star) return false;
        return m_pGerName && m_pCard && m_pExpBar && m_nBarStep > 0 && m_pTextLevel && m_pTextAttack && m_pTextLife &&
               m_pCostIcon && m_pTextCostName && m_pTextCostCoin && m_pButtonCommit && m_pButtonChange && nodeCover &&
               m_pNodeRank && m_pNodeRankMaxTip && m_pNodeGod && m_pNodeSaint && m_pEffect && m_pEffect1;
    }
    std::string panel() const { return panelShown(m_pNodeRank, m_pNodeRankMaxTip, m_pNodeGod, m_pNodeSaint); }
    std::string level() const { return textOf(m_pTextLevel); }
    std::string attack() const { return textOf(m_pTextAttack); }
    std::string life() const { return textOf(m_pTextLife); }
    std::string costName() const { return textOf(m_pTextCostName); }
    std::string coin() const { return textOf(m_pTextCostCoin); }
    std::string name() const { return textOf(m_pGerName); }
    ccColor3B costNameColour() const { return m_pTextCostName->getColor(); }
    ccColor3B coinColour() const { return m_pTextCostCoin->getColor(); }
    bool coverShown() const { return nodeCover->isVisible(); }
    bool effectsShown() const { return m_pEffect->isVisible() || m_pEffect1->isVisible(); }
    unsigned int costIcons() const { return m_pCostIcon->getChildrenCount(); }
    ZR_NodeGer* costIcon() const { return dynamic_cast<ZR_NodeGer*>(m_pCostIcon->getChildren()->lastObject()); }
    float barWidth() const { return m_pExpBar->getTextureRect().size.width; }
    int barStep() const { return m_nBarStep; }
    int starsShown() const
    {
        int n = 0;
        for (CCSprite* star : m_pStar)
            n += star->isVisible() ? 1 : 0;
        return n;
    }
    CCSprite* star(int n) const { return m_pStar[n - 1]; }
};

class ProbeSpecial : public ZR_LayerGerEnhanceSpecial
{
public:
    static ProbeSpecial* make(unsigned long long gerID)
    {
        ProbeSpecial* screen = new ProbeSpecial();
        EXPECT_TRUE(screen->init(gerID));
        screen->autorelease();
        return screen;
    }
    bool allBound() const
    {
        for (CCSprite* star : m_pStar)
            if (!star) return false;
        for (int i = 0; i < kMaterialSlots; ++i)
            if (!m_pCostIcon[i] || !m_pTextCostName[i] || !nodeCover[i]) return false;
        return m_pGerName && m_pCard && m_pExpBar && m_nBarStep > 0 && m_pTextLevel && m_pTextAttack && m_pTextLife &&
               m_pNodeRank && m_pNodeRankMaxTip && m_pNodeGod && m_pNodeSaint && m_pEffect && m_pEffect1;
    }
    std::string panel() const { return panelShown(m_pNodeRank, m_pNodeRankMaxTip, m_pNodeGod, m_pNodeSaint); }
    std::string level() const { return textOf(m_pTextLevel); }
    std::string attack() const { return textOf(m_pTextAttack); }
    // What slot i (0-3) shows: its icons' item ids, its name, its colour and its cover.
    std::vector<unsigned short> icons(int i) const
    {
        std::vector<unsigned short> out;
        CCArray* children = m_pCostIcon[i]->getChildren();
        for (unsigned int c = 0; children && c < children->count(); ++c)
            if (ZR_NodeItem* icon = dynamic_cast<ZR_NodeItem*>(children->objectAtIndex(c)))
                out.push_back(icon->getItemType());
        return out;
    }
    std::string name(int i) const { return textOf(m_pTextCostName[i]); }
    ccColor3B colour(int i) const { return m_pTextCostName[i]->getColor(); }
    bool covered(int i) const { return nodeCover[i]->isVisible(); }
    bool effectsShown() const { return m_pEffect->isVisible() || m_pEffect1->isVisible(); }
};

class RankUpScreensTest : public GeneralScreensTest
{
protected:
    void SetUp() override
    {
        GeneralScreensTest::SetUp();
        ZR_DiviningData::getInstance();
        ZR_RoleData* role = ZR_RoleData::getInstance();
        role->setCoin(58000);
        role->setGold(880);
        role->setReputation(1200);
        ZR_TutorialManager::getInstance()->setStatusID(kTutorialTrackMain, kTutorialMainFinished);
    }
    void TearDown() override
    {
        GeneralScreensTest::TearDown();
        ZR_DiviningData::destroyInstance();
    }

    GerData* general(unsigned long long id, unsigned short type, unsigned short quality, unsigned short level = 1,
                     unsigned long long exp = 0)
    {
        GerData* ger = addGer(id, type, quality, level);
        ger->setGerExp(exp);
        return ger;
    }
    void own(unsigned long long uid, unsigned short type, unsigned short number)
    {
        ItemData* item = new ItemData();
        item->setItemUID(uid);
        item->setItemID(type);
        item->setItemNumber(number);
        ItemManager::getInstance()->getItemDataArray()->addObject(item);
        item->release();
    }
    // The rank-up cost table replaced by these rows (star, quality, coin).
    void costRows(const std::vector<std::vector<long long>>& rows)
    {
        CCArray* table = ZR_GerManager::getInstance()->getGerQualityCostArray();
        table->removeAllObjects();
        for (const std::vector<long long>& r : rows)
        {
            ZR_GerQualityCostTemplete* row = new ZR_GerQualityCostTemplete();
            row->setStar((unsigned char)r[0]);
            row->setQuality((unsigned short)r[1]);
            row->setCoin(r[2]);
            table->addObject(row);
            row->release();
        }
    }
    // The ascension entry of a cost id replaced by these materials (item id, count); none removes it.
    void godEntry(unsigned short costID, const std::vector<std::pair<unsigned short, unsigned int>>& materials)
    {
        CCArray* entries = ZR_GerManager::getInstance()->getGerGodArray();
        for (int i = (int)entries->count() - 1; i >= 0; --i)
            if (static_cast<ZR_GerQualityCostSpecialTemplete*>(entries->objectAtIndex(i))->getCostID() == costID)
                entries->removeObjectAtIndex(i);
        if (materials.empty())
            return;
        ZR_GerQualityCostSpecialTemplete* entry = new ZR_GerQualityCostSpecialTemplete();
        entry->setCostID(costID);
        for (const auto& m : materials)
        {
            ZR_GerQualityCostSpecialTempleteValue* value = new ZR_GerQualityCostSpecialTempleteValue();
            value->setItemTypeID(m.first);
            value->setNum(m.second);
            entry->getCostArray()->addObject(value);
            value->release();
        }
        entries->addObject(entry);
        entry->release();
    }
    template <class W>
    W* open(W* screen)
    {
        scene->addChild(screen);
        zrtest::PumpFrames(1);
        return screen;
    }
    // The payloads of the 10424 frames the peer got, after the client has sent all it queued.
    std::vector<std::string> rankUps()
    {
        zrtest::PumpFrames(2);
        // Every earlier marker has arrived (each call waited for its own), the
        // connecting request of the same id among them: this one is the next.
        const size_t markers = framesOf(*peer, 1).size() + 1;
        cocos2d::extension::SocketRequest* marker = new cocos2d::extension::SocketRequest();
        SerBuffer* b = marker->getRequestData();
        b->WriteBegin();
        b->WriteUINT8(0);
        b->WriteUINT16(1);
        b->WriteEnd();
        cocos2d::extension::SocketClient::getInstance()->Send(marker);
        marker->release();
        EXPECT_TRUE(waitForFramesOf(*peer, 1, markers));
        std::vector<std::string> out;
        for (const std::string& frame : framesOf(*peer, 10424))
            out.push_back(frame.substr(15));  // after length, flag and id
        return out;
    }
};

// The four panels by template star and quality, on both screens; below four
// stars quality 9 offers the god ascension on the rank-up screen only when the
// template's god entry exists.
TEST_F(RankUpScreensTest, EachStarAndQualityShowsItsOnePanel)
{
    struct Case
    {
        unsigned short type, quality;
        bool godEntry;
        const char* rankUp;
        const char* ascension;
    } const cases[] = {
        {kThreeStar, 5, true, "rank", "rank"},   {kThreeStar, 9, true, "god", "god"},
        {kThreeStar, 19, true, "max", "max"},    {kThreeStar, 20, true, "rank", "rank"},
        {kFourStar, 0, true, "rank", "rank"},    {kFourStar, 9, true, "god", "god"},
        {kFourStar, 12, true, "rank", "rank"},   {kFourStar, 19, true, "saint", "saint"},
        {kFourStar, 20, true, "max", "max"},     {kFiveStar, 19, true, "saint", "saint"},
        {kThreeStar, 9, false, "max", "god"},
    };
    unsigned long long id = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << " quality " << c.quality << (c.godEntry ? "" : " without entry"));
        if (!c.godEntry)
            godEntry(3, {});
        general(id, c.type, c.quality, 20);
        ProbeEnhance* rankUp = open(ProbeEnhance::make(id));
        ProbeSpecial* ascension = open(ProbeSpecial::make(id));
        ASSERT_TRUE(rankUp->allBound());
        ASSERT_TRUE(ascension->allBound());
        EXPECT_EQ(c.rankUp, rankUp->panel());
        EXPECT_EQ(c.ascension, ascension->panel());
        // Stars: the template's yellow, one red per ten qualities.
        const int star = ZR_GerManager::getInstance()->getGerTempleteByID(c.type)->getGerStar();
        EXPECT_EQ(std::min(7, star + c.quality / 10), rankUp->starsShown());
        EXPECT_TRUE(same(ccYELLOW, rankUp->star(star)->getColor()));
        if (c.quality >= 10)
            EXPECT_TRUE(same(ccRED, rankUp->star(star + 1)->getColor()));
        EXPECT_EQ((float)(rankUp->barStep() * (c.quality % 10)), rankUp->barWidth());
        EXPECT_EQ(ZR_GerManager::getInstance()->getGerRealName(c.type, c.quality), rankUp->name());
        scene->removeAllChildrenWithCleanup(true);
        ++id;
    }
}

// The food is the owned general of the target's type of the lowest quality,
// the first of equals, never the target and never one of the lineup; a food
// chosen in the picker stays while it fits.
TEST_F(RankUpScreensTest, FoodIsTheLowestQualityNamesakeOutsideTheLineup)
{
    struct Ger
    {
        unsigned long long id;
        unsigned short type, quality;
        unsigned char lineup;  // position 1-6, 0 outside
    };
    struct Case
    {
        const char* name;
        std::vector<Ger> others;
        unsigned long long chosen;  // handed in by the picker, 0 none
        unsigned long long food;
    } const cases[] = {
        {"lowest", {{2, kFiveStar, 2, 0}, {3, kFiveStar, 0, 2}, {4, kFiveStar, 1, 0}, {5, 10002, 0, 0}}, 0, 4},
        {"first of quality 0", {{2, kFiveStar, 2, 0}, {3, kFiveStar, 0, 0}, {4, kFiveStar, 0, 0}}, 0, 3},
        {"first of equals", {{2, kFiveStar, 2, 0}, {3, kFiveStar, 2, 0}}, 0, 2},
        {"only the lineup's", {{3, kFiveStar, 0, 2}, {5, 10002, 0, 0}}, 0, 0},
        {"the picker's", {{2, kFiveStar, 2, 0}, {3, kFiveStar, 0, 0}}, 2, 2},
        {"the picker's of another type", {{3, kFiveStar, 0, 0}, {5, 10002, 0, 0}}, 5, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZR_GerManager::getInstance()->getGerDataArray()->removeAllObjects();
        ZR_TeamData::destroyInstance();
        ZR_TeamData::getInstance();
        general(1, kFiveStar, 3, 22);
        standUp(1, 1);
        for (const Ger& g : c.others)
        {
            general(g.id, g.type, g.quality, 5);
            if (g.lineup)
                standUp(g.lineup, g.id);
        }
        ProbeEnhance* screen = open(ProbeEnhance::make(1));
        if (c.chosen)
        {
            screen->resetCostGerID(c.chosen);
            zrtest::PumpFrames(2);
        }
        EXPECT_EQ(c.food, screen->getCostGerID());
        EXPECT_EQ(c.food == 0, screen->coverShown());
        ASSERT_EQ(1u, screen->costIcons());
        if (c.food)
        {
            GerData* food = ZR_GerManager::getInstance()->getGerDataByUID(c.food);
            EXPECT_EQ(ZR_GerManager::getInstance()->getGerRealName(food->getGerTypeID(), food->getGerQuallity()),
                      screen->costName());
            EXPECT_TRUE(same(ccWHITE, screen->costNameColour()));
        }
        else
        {
            // The card to find: the target's type at quality 0, in red.
            EXPECT_EQ(ZR_GerManager::getInstance()->getGerRealName(kFiveStar, 0), screen->costName());
            EXPECT_TRUE(same(ccRED, screen->costNameColour()));
        }
        scene->removeAllChildrenWithCleanup(true);
    }
}

// The preview: with a food the quality rises by the food's quality plus one,
// at most to 20, and the level follows both experiences; without one, one
// quality at the same level (full-width colons).
TEST_F(RankUpScreensTest, PreviewAddsTheFoodsQualityPlusOneUpToTwenty)
{
    struct Case
    {
        unsigned short quality, level;
        unsigned long long exp;
        int foodQuality;  // -1: no food
        unsigned long long foodExp;
        unsigned short nextLevel, nextQuality;
        const char* colon;
    } const cases[] = {
        {3, 22, 185533, 5, 18000, 23, 9, ":"},  // the demo's rank-up: 202400 is level 23's start
        {8, 22, 185533, 15, 0, 22, 20, ":"},
        {3, 22, 185533, -1, 0, 22, 4, "："},
        {19, 22, 185533, -1, 0, 22, 20, "："},
        {20, 22, 185533, -1, 0, 22, 20, "："},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.quality << " + " << c.foodQuality);
        ZR_GerManager::getInstance()->getGerDataArray()->removeAllObjects();
        general(1, kFiveStar, c.quality, c.level, c.exp);
        if (c.foodQuality >= 0)
            general(2, kFiveStar, (unsigned short)c.foodQuality, 10, c.foodExp);
        ProbeEnhance* screen = open(ProbeEnhance::make(1));
        auto change = [&](const char* caption, long long from, long long to) {
            return std::string(caption) + c.colon + std::to_string(from) + "->" + std::to_string(to);
        };
        EXPECT_EQ(change("等级", c.level, c.nextLevel), screen->level());
        EXPECT_EQ(change("攻击", ZR_GerManager::calGerAttack(600, c.level, c.quality),
                         ZR_GerManager::calGerAttack(600, c.nextLevel, c.nextQuality)),
                  screen->attack());
        EXPECT_EQ(change("生命", ZR_GerManager::calGerHP(4500, c.level, c.quality),
                         ZR_GerManager::calGerHP(4500, c.nextLevel, c.nextQuality)),
                  screen->life());
        scene->removeAllChildrenWithCleanup(true);
    }
    // The demo's numbers: 赵云飞 at quality 3, level 22, then at quality 9, level 23.
    EXPECT_EQ(2289, ZR_GerManager::calGerAttack(600, 22, 3));
    EXPECT_EQ(3582, ZR_GerManager::calGerAttack(600, 23, 9));
    EXPECT_EQ(26871, ZR_GerManager::calGerHP(4500, 23, 9));
}

// The silver from the cost table: the target's row A, the food's row F and the
// row B of the new quality (at most 19). B - A - F when all three exist (0 when
// A + F passes B), else B, else 0; without a food B - A, else B, else 0.
TEST_F(RankUpScreensTest, CostComesFromTheTableWithItsFallbacks)
{
    struct Case
    {
        const char* name;
        unsigned short quality;
        int foodQuality;  // -1: no food
        std::vector<std::vector<long long>> rows;
        const char* coin;
    } const cases[] = {
        {"all rows", 3, 5, {{5, 3, 1000}, {5, 5, 2000}, {5, 9, 5000}}, "银两:2000"},
        {"A + F above B", 3, 5, {{5, 3, 3000}, {5, 5, 4000}, {5, 9, 5000}}, "银两:0"},
        {"A + F equal to B", 3, 5, {{5, 3, 3000}, {5, 5, 2000}, {5, 9, 5000}}, "银两:0"},
        {"no target row", 3, 5, {{5, 5, 2000}, {5, 9, 5000}}, "银两:5000"},
        {"no food row", 3, 5, {{5, 3, 1000}, {5, 9, 5000}}, "银两:5000"},
        {"no new row", 3, 5, {{5, 3, 1000}, {5, 5, 2000}}, "银两:0"},
        {"past 19 takes 19", 8, 15, {{5, 8, 1000}, {5, 15, 2000}, {5, 19, 9000}, {5, 20, 99000}}, "银两:6000"},
        {"no food", 3, -1, {{5, 3, 1000}, {5, 4, 2500}}, "银两:1500"},
        {"no food, no target row", 3, -1, {{5, 4, 2500}}, "银两:2500"},
        {"no food, no new row", 3, -1, {{5, 3, 1000}}, "银两:0"},
        {"no food at 19", 19, -1, {{5, 19, 9000}, {5, 20, 99000}}, "银两:0"},
        // A table whose coins fall asks for nothing rather than a negative price.
        {"falling coins", 3, -1, {{5, 3, 3000}, {5, 4, 1000}}, "银两:0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZR_GerManager::getInstance()->getGerDataArray()->removeAllObjects();
        costRows(c.rows);
        general(1, kFiveStar, c.quality, 20);
        if (c.foodQuality >= 0)
            general(2, kFiveStar, (unsigned short)c.foodQuality, 1);
        ProbeEnhance* screen = open(ProbeEnhance::make(1));
        EXPECT_EQ(c.coin, screen->coin());
        EXPECT_TRUE(same(ccWHITE, screen->coinColour()));
        scene->removeAllChildrenWithCleanup(true);
    }
}

// The rank-up button: refused at quality 20, without a food and with too
// little silver (the red cost); silver equal to the cost sends 10424 with the
// target and the food after a 15-second wait box.
TEST_F(RankUpScreensTest, CommitRefusesOrSendsTheTargetAndTheFood)
{
    costRows({{5, 3, 1000}, {5, 5, 2000}, {5, 9, 5000}, {5, 19, 9000}, {5, 20, 9000}});
    struct Case
    {
        const char* name;
        unsigned short quality;
        bool food;
        int coin;
        const char* notice;  // null: sent
    } const cases[] = {
        {"top quality", 20, true, 58000, "已经达到最大品阶."},
        {"no food", 3, false, 58000, "进阶需要吞噬一张相同的武将卡。"},
        {"one silver short", 3, true, 1999, "进阶需要消耗的银两不足。"},
        {"silver equal to the cost", 3, true, 2000, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZR_GerManager::getInstance()->getGerDataArray()->removeAllObjects();
        ZR_RoleData::getInstance()->setCoin(c.coin);
        general(0x0102030405060708ULL, kFiveStar, c.quality, 20);
        if (c.food)
            general(77, kFiveStar, 5, 1);
        ProbeEnhance* screen = open(ProbeEnhance::make(0x0102030405060708ULL));
        dialogs.lites.clear();
        dialogs.waits.clear();
        const size_t before = rankUps().size();
        screen->onCommitClicked(nullptr, 0);
        if (c.notice)
        {
            EXPECT_EQ(std::vector<std::string>{c.notice}, dialogs.lites);
            EXPECT_TRUE(dialogs.waits.empty());
            EXPECT_EQ(before, rankUps().size());
        }
        else
        {
            EXPECT_TRUE(same(ccWHITE, screen->coinColour()));
            EXPECT_TRUE(dialogs.lites.empty());
            ASSERT_EQ(1u, dialogs.waits.size());
            EXPECT_EQ(15.0f, dialogs.waits[0].second);
            std::vector<std::string> sent = rankUps();
            ASSERT_EQ(before + 1, sent.size());
            EXPECT_EQ("01 02 03 04 05 06 07 08 " + hex64(77), sent.back());
        }
        if (c.coin == 1999)
            EXPECT_TRUE(same(ccRED, screen->coinColour()));
        scene->removeAllChildrenWithCleanup(true);
    }
}

// The demo's rank-up, answered by the shipped scenario through the peer: the
// general manager applies 10405 and 10425 first, then the screen plays its
// effects and redraws at quality 9 with the god panel and no food left.
TEST_F(RankUpScreensTest, DemoRankUpReachesQualityNineAndTheGodPanel)
{
    zrdemo::Scenario demo;
    std::string error;
    ASSERT_TRUE(demo.load(std::string(ZR_SOURCE_DIR) + "/tools/demo/scenario.json", error)) << error;
    zrdemo::Responder responder(demo, 1700000000);
    const zrtest::Bytes request = zrtest::HexBytes(hex64(100001) + hex64(100013));
    zrdemo::Answer answer = responder.answer(10424, request, 1700000000);
    ASSERT_TRUE(answer.matched);
    peer->answerOnce(10424, answer.frames);

    general(100001, kFiveStar, 3, 22, 185533);
    standUp(1, 100001);
    general(100013, kFiveStar, 5, 10, 18000);
    ProbeEnhance* screen = open(ProbeEnhance::make(100001));
    ASSERT_EQ(100013ULL, screen->getCostGerID());
    EXPECT_EQ("银两:24000", screen->coin());
    screen->onCommitClicked(nullptr, 0);
    ASSERT_TRUE(pumpUntil([&] { return screen->effectsShown(); }));
    zrtest::PumpFrames(2);
    GerData* ger = ZR_GerManager::getInstance()->getGerDataByUID(100001);
    ASSERT_NE(nullptr, ger);
    EXPECT_EQ(9, ger->getGerQuallity());
    EXPECT_EQ(23, ger->getGerLevel());
    EXPECT_EQ(nullptr, ZR_GerManager::getInstance()->getGerDataByUID(100013));
    EXPECT_EQ(84000, ZR_RoleData::getInstance()->getCoin());
    EXPECT_GT(dialogs.removals, 0) << "the wait box goes";
    EXPECT_EQ("god", screen->panel());
    EXPECT_EQ(0ULL, screen->getCostGerID());
    EXPECT_TRUE(screen->coverShown());
    // The effects go with the end of the timeline.
    zrtest::PumpFrames(70);
    EXPECT_FALSE(screen->effectsShown());
}

// Up to four materials: currencies against the role's silver, gold and
// reputation, items against the bag; a material held exactly is not short; a
// fifth material is not shown; redraws do not stack icons.
TEST_F(RankUpScreensTest, AscensionShowsFourMaterialsAndCoversWhatIsShort)
{
    own(3001, 19001, 2);
    own(3002, 19001, 1);
    godEntry(5, {{21100, 58000}, {21101, 881}, {21102, 1200}, {19001, 3}, {20001, 1}});
    general(1, kFiveStar, 9, 20);
    ProbeSpecial* screen = open(ProbeSpecial::make(1));
    EXPECT_EQ("等级:20", screen->level());
    EXPECT_EQ("攻击：" + std::to_string(ZR_GerManager::calGerAttack(600, 20, 9)) + "->" +
                  std::to_string(ZR_GerManager::calGerAttack(600, 20, 10)),
              screen->attack());
    for (int redraw = 0; redraw < 3; ++redraw)
    {
        screen->dirty();
        zrtest::PumpFrames(1);
        struct Slot
        {
            unsigned short item;
            const char* name;
            bool shortOf;
        } const slots[] = {
            {21100, "银两*58000", false}, {21101, "元宝*881", true}, {21102, "声望*1200", false}, {19001, "回春丹*3", false}};
        for (int i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(testing::Message() << "slot " << i << " redraw " << redraw);
            EXPECT_EQ(std::vector<unsigned short>{slots[i].item}, screen->icons(i));
            EXPECT_EQ(slots[i].name, screen->name(i));
            EXPECT_EQ(slots[i].shortOf, screen->covered(i));
            if (slots[i].shortOf)
                EXPECT_TRUE(same(ccRED, screen->colour(i)));
            else
                EXPECT_FALSE(same(ccRED, screen->colour(i)));
        }
    }

    // Short of gold: refused. With the gold: sent with no food.
    dialogs.lites.clear();
    screen->onGodClicked(nullptr, 0);
    EXPECT_EQ(std::vector<std::string>{"材料不足。"}, dialogs.lites);
    EXPECT_TRUE(rankUps().empty());
    ZR_RoleData::getInstance()->setGold(881);
    screen->dirty();
    zrtest::PumpFrames(1);
    EXPECT_FALSE(screen->covered(1));
    screen->onGodClicked(nullptr, 0);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(15.0f, dialogs.waits[0].second);
    EXPECT_EQ(std::vector<std::string>{hex64(1) + " " + hex64(0)}, rankUps());
}

// A general whose template has no ascension entry for its quality: the slots
// of an earlier redraw are emptied and the ascension sends nothing.
TEST_F(RankUpScreensTest, WithoutACostEntryTheSlotsEmptyAndNothingIsSent)
{
    godEntry(3, {{21100, 100}, {21102, 100}});
    general(1, kThreeStar, 9, 20);
    ProbeSpecial* screen = open(ProbeSpecial::make(1));
    ASSERT_EQ("god", screen->panel());
    ASSERT_EQ(std::vector<unsigned short>{21100}, screen->icons(0));
    ASSERT_FALSE(screen->covered(0));

    godEntry(3, {});  // a table update without the entry
    screen->dirty();
    zrtest::PumpFrames(1);
    EXPECT_EQ("god", screen->panel());
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(screen->icons(i).empty()) << i;
        EXPECT_EQ("", screen->name(i)) << i;
        EXPECT_FALSE(screen->covered(i)) << i;
    }
    dialogs.lites.clear();
    screen->onGodClicked(nullptr, 0);
    EXPECT_EQ(std::vector<std::string>{"材料不足。"}, dialogs.lites);
    EXPECT_TRUE(dialogs.waits.empty());
    EXPECT_TRUE(rankUps().empty());
}

// An ascension that brings a general to the divining quality shows the
// divining tip once: the first-entry flag is cleared and 13901 goes with 2.
TEST_F(RankUpScreensTest, DiviningTipShowsOnceWhenAGeneralReachesTheDivineQuality)
{
    ZR_RoleData::getInstance()->setRoleDivineLimit(10);
    ZR_DiviningData* divining = ZR_DiviningData::getInstance();
    ASSERT_TRUE(divining->getFirstIn());
    GerData* ger = general(1, kFiveStar, 9, 20);
    ProbeSpecial* screen = open(ProbeSpecial::make(1));
    auto tips = [&] {
        int n = 0;
        CCArray* children = scene->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
            if (ZR_LayerNewFuncTipDivine* tip = dynamic_cast<ZR_LayerNewFuncTipDivine*>(children->objectAtIndex(i)))
                n += tip->getZOrder() == 4 ? 1 : 0;
        return n;
    };
    auto augurs = [&] {
        rankUps();
        return framesOf(*peer, 13901);
    };
    const std::string done = "01 " + hex64(1) + " " + hex64(0);

    // No general at the divining quality yet: nothing.
    deliver(screen, 10425, done);
    EXPECT_EQ(0, tips());
    EXPECT_TRUE(divining->getFirstIn());
    EXPECT_TRUE(augurs().empty());
    EXPECT_TRUE(screen->effectsShown());

    ger->setGerQuallity(10);  // as the update push leaves it
    deliver(screen, 10425, done);
    EXPECT_EQ(1, tips());
    EXPECT_FALSE(divining->getFirstIn());
    EXPECT_EQ(std::vector<std::string>{"00 06 00 36 4D 02"}, augurs());

    deliver(screen, 10425, done);
    EXPECT_EQ(1, tips());
    EXPECT_EQ(1u, augurs().size());
    // A failure plays nothing.
    ProbeSpecial* other = open(ProbeSpecial::make(1));
    deliver(other, 10425, "08");
    EXPECT_FALSE(other->effectsShown());
}

// From the equipment page the rank-up screen takes the page's place; its god
// button puts the ascension screen there and the ascension's rank button the
// rank-up screen again, each keeping the page as the one to return to; closing
// brings the page back.
TEST_F(RankUpScreensTest, TheScreensReplaceEachOtherAndCloseToTheEquipmentPage)
{
    general(1, kFiveStar, 9, 20);
    standUp(1, 1);
    ZR_LayerGerEquipment* page = ZR_LayerGerEquipment::create(1);
    ASSERT_NE(nullptr, page);
    ZR_LayerWindow* host = new ZR_LayerWindow();
    host->init();
    host->autorelease();
    scene->addChild(host);
    host->addChild(page);
    zrtest::PumpFrames(1);

    page->onQualityUpClick(nullptr);
    ZR_LayerGerEnhance* rankUp = dynamic_cast<ZR_LayerGerEnhance*>(host->getChildren()->lastObject());
    ASSERT_NE(nullptr, rankUp);
    EXPECT_EQ(nullptr, page->getParent());
    EXPECT_EQ(1ULL, rankUp->getGerID());
    EXPECT_EQ(kGerEnhanceEntrGeneral, rankUp->getEntry());
    EXPECT_EQ(page, rankUp->getLogicParent());

    rankUp->onGodClicked(nullptr, 0);
    ASSERT_EQ(1u, host->getChildrenCount());
    ZR_LayerGerEnhanceSpecial* ascension = dynamic_cast<ZR_LayerGerEnhanceSpecial*>(host->getChildren()->lastObject());
    ASSERT_NE(nullptr, ascension);
    EXPECT_EQ(1ULL, ascension->getGerID());
    EXPECT_EQ(page, ascension->getLogicParent());

    ascension->onRankClicked(nullptr, 0);
    ASSERT_EQ(1u, host->getChildrenCount());
    rankUp = dynamic_cast<ZR_LayerGerEnhance*>(host->getChildren()->lastObject());
    ASSERT_NE(nullptr, rankUp);
    EXPECT_EQ(kGerEnhanceEntrOther, rankUp->getEntry());
    EXPECT_EQ(page, rankUp->getLogicParent());

    rankUp->onSaintClicked(nullptr, 0);
    ascension = dynamic_cast<ZR_LayerGerEnhanceSpecial*>(host->getChildren()->lastObject());
    ASSERT_NE(nullptr, ascension);
    ascension->onCloseClicked(nullptr);
    zrtest::PumpFrames(1);
    ASSERT_EQ(1u, host->getChildrenCount());
    EXPECT_EQ(host, page->getParent());
    EXPECT_EQ(1ULL, page->getShowGer());
}

}  // namespace

}  // namespace test_rankup_screens
