/*
 * Runs the general title screen against small known title tables, with role amounts and bag set
 * before each test. LettersFixture::SetUp writes the XML from costTable and rankTable as data
 * files, loads both into the general manager, then fills the role and the bag. A test adds
 * generals with addGer, adjusts stacks with setHeld or the saved id with setStored, and builds the
 * screen through ProbeLetters::make, whose accessors read the bound members. The state sits in
 * shared singletons and in CCUserDefault, so it has to be in place before the screen code that
 * reads it runs.
 */
#ifndef ZR_TESTS_TRAINING_GER_LETTERS_TEST_SUPPORT_H
#define ZR_TESTS_TRAINING_GER_LETTERS_TEST_SUPPORT_H

// The general title screen's tests: small title tables in place of the shipped
// ones, the role's amounts and bag, and the screen with its members in reach.
//
// Title cost table (the top level is 3):
//   node 1: 0->1 role 20: silver 1000, reputation 50, 19002 x2
//           1->2 role 30: silver 2000, reputation 100, 19002 x3, gold 10
//           2->3 role 40: silver 3000, reputation 150
//   node 2: 0->1 role 10: 19002 x1, silver 500, then 19001 x1, 19003 x2, 24001 x1, 19002 x1, 19001 x9
//           1->2, 2->3 role 10: silver 10
// Title rank table (running totals, hundredths of a percent):
//   node 1: 0 士卒 (0, 0), 1 伍长 (500, 400), 2 什长 (1550, 800), 3 将军 (1650) attack only
//   node 2: 0 新兵 (300, 200), 1 老兵 (600, 400), no level 2, 3 校尉 (900, 600)
// Types 10001 (5 stars) and 10010 (3 stars) of the shipped general table use nodes 1 and 2.

#include "../Role/HubScreensTestSupport.h"
#include "DataFixtures.h"
#include "ZR_TextMgr.h"

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Training/ZR_LayerGerLetters.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "support/user_default/CCUserDefault.h"

#include <gtest/gtest.h>

#include <string>

namespace letterstest {

// Used by both setStored and stored, so the fixture writes and reads the same CCUserDefault entry.
const char* const kLastGerKey = "KEY_GER_LETTERS_LAST_GER_ID";
const unsigned short kFiveStar = 10001;
const unsigned short kThreeStar = 10010;

// Money is written as cost items too: 21100 is silver, 21101 gold and 21102 reputation. Node 2
// level 1 mixes silver in among the goods and repeats 19002 and 19001, so the order and the
// repeats of the entries are part of the test data.
inline std::string costTable()
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<letters>"
           "<node openid=\"1\">"
           "<attr level=\"1\" limitlevel=\"20\"><costitem typeid=\"21100\" num=\"1000\"/>"
           "<costitem typeid=\"21102\" num=\"50\"/><costitem typeid=\"19002\" num=\"2\"/></attr>"
           "<attr level=\"2\" limitlevel=\"30\"><costitem typeid=\"21100\" num=\"2000\"/>"
           "<costitem typeid=\"21102\" num=\"100\"/><costitem typeid=\"19002\" num=\"3\"/>"
           "<costitem typeid=\"21101\" num=\"10\"/></attr>"
           "<attr level=\"3\" limitlevel=\"40\"><costitem typeid=\"21100\" num=\"3000\"/>"
           "<costitem typeid=\"21102\" num=\"150\"/></attr>"
           "</node>"
           "<node openid=\"2\">"
           "<attr level=\"1\" limitlevel=\"10\"><costitem typeid=\"19002\" num=\"1\"/>"
           "<costitem typeid=\"21100\" num=\"500\"/><costitem typeid=\"19001\" num=\"1\"/>"
           "<costitem typeid=\"19003\" num=\"2\"/><costitem typeid=\"24001\" num=\"1\"/>"
           "<costitem typeid=\"19002\" num=\"1\"/><costitem typeid=\"19001\" num=\"9\"/></attr>"
           "<attr level=\"2\" limitlevel=\"10\"><costitem typeid=\"21100\" num=\"10\"/></attr>"
           "<attr level=\"3\" limitlevel=\"10\"><costitem typeid=\"21100\" num=\"10\"/></attr>"
           "</node></letters>";
}

// Each addattr holds the step added at that level, while the totals listed at the top are running
// sums. For node 1, type 0 gives 0 + 500 + 1050 = 1550 at level 2, and the 100 of level 3 makes
// 1650. Node 2 skips level 2, so its level 3 total is 300 + 300 + 300 = 900.
inline std::string rankTable()
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<letters>"
           "<node openid=\"1\">"
           "<attr level=\"0\" name=\"士卒\"><addattr type=\"0\" value=\"0\"/><addattr type=\"1\" value=\"0\"/></attr>"
           "<attr level=\"1\" name=\"伍长\"><addattr type=\"0\" value=\"500\"/><addattr type=\"1\" value=\"400\"/></attr>"
           "<attr level=\"2\" name=\"什长\"><addattr type=\"0\" value=\"1050\"/><addattr type=\"1\" value=\"400\"/></attr>"
           "<attr level=\"3\" name=\"将军\"><addattr type=\"0\" value=\"100\"/></attr>"
           "</node>"
           "<node openid=\"2\">"
           "<attr level=\"0\" name=\"新兵\"><addattr type=\"0\" value=\"300\"/><addattr type=\"1\" value=\"200\"/></attr>"
           "<attr level=\"1\" name=\"老兵\"><addattr type=\"0\" value=\"300\"/><addattr type=\"1\" value=\"200\"/></attr>"
           "<attr level=\"3\" name=\"校尉\"><addattr type=\"0\" value=\"300\"/><addattr type=\"1\" value=\"200\"/></attr>"
           "</node></letters>";
}

// The screen with its bound members in reach.
class ProbeLetters : public ZR_LayerGerLetters
{
public:
    // Two-step cocos2d creation. The result is autoreleased, so a caller that needs it beyond the
    // current pool must retain it or add it to a parent.
    static ProbeLetters* make()
    {
        ProbeLetters* screen = new ProbeLetters();
        if (!screen->init())
        {
            // Nothing else owns the object yet when init fails, so it is deleted directly and the
            // caller gets null.
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }
    // A null label gives a marker instead of a crash, which also keeps an unbound member apart
    // from a label whose text is empty.
    static std::string text(cocos2d::CCLabelTTF* label) { return label ? label->getString() : "<unbound>"; }
    std::string name() const { return text(m_pGerName); }
    std::string current() const { return text(m_pCurRankName); }
    std::string next() const { return text(m_pNextRankName); }
    std::string limit() const { return text(m_pTextLevel); }
    std::string attack() const { return text(m_pTextAttack); }
    std::string life() const { return text(m_pTextLife); }
    std::string money() const { return text(m_pCostMoney); }
    std::string repu() const { return text(m_pCostRepu); }
    std::string costName(int place) const { return text(m_pTextCostName[place]); }
    cocos2d::CCLabelTTF* moneyLabel() const { return m_pCostMoney; }
    cocos2d::CCLabelTTF* repuLabel() const { return m_pCostRepu; }
    cocos2d::CCLabelTTF* costLabel(int place) const { return m_pTextCostName[place]; }
    cocos2d::CCLabelFX* nameLabel() const { return m_pGerName; }
    cocos2d::CCNode* icon(int place) const { return m_pCostIcon[place]; }
    cocos2d::CCNode* cover(int place) const { return m_pNodeCover[place]; }
    cocos2d::CCSprite* star(int i) const { return m_pStar[i]; }
    cocos2d::CCNode* card() const { return m_pCard; }
    // Index 0 is m_pEffect; every other index gives m_pEffect1.
    cocos2d::CCNode* effect(int i) const { return i == 0 ? m_pEffect : m_pEffect1; }
    bool dirtyMark() const { return m_bDirty; }
    // True when each star, each cost place and each single member listed here is non-null. A
    // member newly bound by the layout has to be added here to be covered.
    bool allBound() const
    {
        for (int i = 0; i < 7; ++i)
            if (!m_pStar[i]) return false;
        for (int i = 0; i < kCostPlaces; ++i)
            if (!m_pCostIcon[i] || !m_pTextCostName[i] || !m_pNodeCover[i]) return false;
        return m_pTitle && m_pCurRankName && m_pNextRankName && m_pCard && m_pGerName && m_pTextLevel &&
               m_pTextAttack && m_pTextLife && m_pCostMoney && m_pCostRepu && m_pNodeAction && m_pEffect &&
               m_pEffect1 && m_pAnimationManager;
    }
};

inline bool sameColour(const cocos2d::ccColor3B& a, const cocos2d::ccColor3B& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The managers with the fixture title tables, a role of level 25 with 5000
// silver, 500 reputation and 100 gold, and a bag of 19002 x5, 19001 x1, 19003 x2.
class LettersFixture : public hubtest::HubScreensTest
{
protected:
    // The base set-up comes first, then the tables, then the amounts. A failed ASSERT leaves SetUp
    // at once, and gtest then skips the test body, so no test runs on half-loaded tables.
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ZR_TextMgr::sharedZR_TextMgr()->loadText("zh");
        ItemManager::getInstance();
        ZR_GerManager* gers = ZR_GerManager::getInstance();
        zrtest::WriteDataFile("xml/test_titles_costs.xml", costTable());
        zrtest::WriteDataFile("xml/test_titles_ranks.xml", rankTable());
        ASSERT_TRUE(gers->initGerLetter("xml/test_titles_costs.xml"));
        ASSERT_TRUE(gers->initGerLetter2("xml/test_titles_ranks.xml"));
        // Confirms that the fixture tables are the ones in force, as their highest level is 3.
        ASSERT_EQ(3, gers->getGerLetterMaxLevel());
        ZR_RoleData* role = ZR_RoleData::getInstance();
        // Level 25 lies between the limits of node 1: it meets the 20 for the first title but not
        // the 30 for the second.
        role->setLevel(25);
        role->setCoin(5000);
        role->setReputation(500);
        role->setGold(100);
        // Five of 19002 cover the 2 or 3 that node 1 asks for, and two of 19003 match exactly what
        // node 2 asks for. One of 19001 covers the first entry of node 2 but not the later one for
        // 9.
        setHeld(19002, 5);
        setHeld(19001, 1);
        setHeld(19003, 2);
        setStored("0");
    }
    void TearDown() override
    {
        // CCUserDefault outlives the test, so the entry is put back to "0" to keep one test's
        // choice out of the next.
        setStored("0");
        hubtest::HubScreensTest::TearDown();
        // Drops the bag together with its manager, so the stacks that setHeld changed do not reach
        // the next test.
        ItemManager::destroyInstance();
    }

    static void setStored(const std::string& text)
    {
        // The value is kept as a string, and flush writes it out at once.
        cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey(kLastGerKey, text);
        cocos2d::CCUserDefault::sharedUserDefault()->flush();
    }
    // A missing entry reads as "0", the same as one that setStored has reset.
    static std::string stored() { return cocos2d::CCUserDefault::sharedUserDefault()->getStringForKey(kLastGerKey, "0"); }

    // Sets what the bag holds of a template (one stack).
    static void setHeld(unsigned short type, unsigned short count)
    {
        // Edits the manager's own array in place, without a server reply, so the new count is
        // there for the next code that reads the bag.
        cocos2d::CCArray* bag = ItemManager::getInstance()->getItemDataArray();
        for (unsigned int i = 0; i < bag->count(); ++i)
        {
            ItemData* item = static_cast<ItemData*>(bag->objectAtIndex(i));
            // The first stack of the template takes the count and the search ends there. A count
            // of 0 keeps the stack in the bag with number 0.
            if (item->getItemID() == type)
            {
                item->setItemNumber(count);
                return;
            }
        }
        ItemData* item = new ItemData();
        // Deriving the uid from the template keeps the stacks made here distinct: 19002 gets 69002
        // and 19001 gets 69001.
        item->setItemUID(50000 + type);
        item->setItemID(type);
        item->setItemNumber(count);
        bag->addObject(item);
        // The array retained the item in addObject, so releasing the reference from new leaves the
        // bag as its owner.
        item->release();
    }

    // Puts a level 30 general straight into the manager's list. The id is not checked for
    // duplicates, so each test picks its own. The list owns the returned object, and the pointer
    // is good only while the general stays listed or is retained elsewhere.
    static GerData* addGer(unsigned long long id, unsigned short type, unsigned short letterLevel,
                           unsigned short quality = 0)
    {
        GerData* ger = new GerData();
        ger->setGerID(id);
        ger->setGerTypeID(type);
        ger->setGerQuallity(quality);
        ger->setGerLevel(30);
        ger->setGerLetterLevel(letterLevel);
        ZR_GerManager::getInstance()->getGerDataArray()->addObject(ger);
        ger->release();
        return ger;
    }
};

}  // namespace letterstest

#endif
