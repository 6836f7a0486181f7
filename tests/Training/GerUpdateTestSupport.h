/*
 * Sets up the level-up screen with generals of known stars, attack and life, and records the
 * messages it raises. LevelUpTest::SetUp installs the Boxes sink, then loads the XML built by
 * templates into the general manager. A test adds generals with owned, opens the screen with
 * screenFor, fills its food list with choose, and reads labels, id lists and recorded boxes.
 * Generals have to be owned before choose, which looks them up by id.
 */
#ifndef ZR_TESTS_TRAINING_GER_UPDATE_TEST_SUPPORT_H
#define ZR_TESTS_TRAINING_GER_UPDATE_TEST_SUPPORT_H

// The level-up screen and its food picker from their shipped layouts on the
// phone stage, over general templates of every star (0 and 6 among them) and
// the shipped experience table; a dialog sink that keeps the boxes' buttons.

#include "../General/GeneralScreensTestSupport.h"

#include "Game/General/GerTemplete.h"
#include "Game/Training/ZR_LayerGerUpdate.h"
#include "Game/Training/ZR_NodeUpdateGerList.h"

#include <string>
#include <vector>

namespace levelup {

using gerscreens::all;
using gerscreens::framesOf;
using gerscreens::hex64;

// Template ids: 2000N has N stars; 20010 is the 5-star target type.
const unsigned short kTargetType = 20010;
// Star 3 gives 20003. Stars must stay below 10, since 10 would give 20010, the id of the target
// type.
inline unsigned short typeOfStar(int star)
{
    return (unsigned short)(20000 + star);
}

// The seven star types share attack 100 and life 1000, so they differ by id, name and star alone.
// The target type has 600 and 4500 to stand apart from them.
inline std::string templates()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<generals>\n";
    auto one = [&](unsigned short type, int star, int attack, int hp) {
        xml += "  <general gertypeid=\"" + std::to_string(type) + "\" gername=\"将" + std::to_string(type) +
               "\" gerface=\"images/general/face_empty.png\" gercard=\"images/general/card_empty.png\" gestar=\"" +
               std::to_string(star) + "\" gerkingdom=\"1\" gerAttack=\"" + std::to_string(attack) +
               "\" gerHpMax=\"" + std::to_string(hp) + "\" gerCost=\"1\"/>\n";
    };
    for (int star = 0; star <= 6; ++star)
        one(typeOfStar(star), star, 100, 1000);
    one(kTargetType, 5, 600, 4500);
    return xml + "</generals>\n";
}

// Records every box with its buttons and callbacks.
struct Boxes : ZR_MessageSink
{
    struct Box
    {
        std::string title, text, button1, button2;
        // A plain pointer that is not retained, so it may be used only while the object that asked
        // for the box is alive.
        cocos2d::CCObject* target;
        cocos2d::SEL_MenuHandler onButton1, onButton2;
    };
    std::vector<Box> boxes;
    std::vector<std::pair<std::string, float>> waits;
    std::vector<std::string> lites;
    // Counts the calls; the messages already recorded stay in the lists.
    int removals = 0;

    void removeALLMessage() override { ++removals; }
    void showWait(const char* text, float seconds, cocos2d::CCObject*, cocos2d::SEL_CallFunc,
                  cocos2d::CCPoint*) override
    {
        // Null text is stored as an empty string, because building a std::string from null is
        // undefined.
        waits.push_back({text ? text : "", seconds});
    }
    void showBlocker(float) override {}
    void showLite(const char* text) override { lites.push_back(text ? text : ""); }
    void showBox(const char* title, const char* text, const char* button1, const char* button2,
                 cocos2d::CCObject* target, cocos2d::SEL_MenuHandler onButton1, cocos2d::SEL_MenuHandler onButton2,
                 cocos2d::CCPoint*) override
    {
        // Nothing is shown and no button is pressed. A test answers a box itself by calling the
        // stored handler on the stored target.
        boxes.push_back({title ? title : "", text ? text : "", button1 ? button1 : "", button2 ? button2 : "",
                         target, onButton1, onButton2});
    }
};

class LevelUpTest : public gerscreens::GeneralScreensTest
{
protected:
    // gtest builds a new fixture object for each test, so the boxes member starts empty every time
    // it is installed as the sink.
    void SetUp() override
    {
        gerscreens::GeneralScreensTest::SetUp();
        ZR_Message::setSink(&boxes);
        std::string path = zrtest::WriteDataFile("xml/levelup_general.xml", templates());
        ASSERT_TRUE(ZR_GerManager::getInstance()->initTemplete(path.c_str()));
        ZR_RoleData::getInstance()->setLevel(25);
    }

    // The level goes through the inherited addGer, while the experience is set afterwards on the
    // returned general.
    GerData* owned(unsigned long long id, unsigned short type, unsigned short level = 1, unsigned long long exp = 0)
    {
        GerData* ger = addGer(id, type, 0, level);
        ger->setGerExp(exp);
        return ger;
    }

    // The level-up screen for `target`, on the scene.
    ZR_LayerGerUpdate* screenFor(unsigned long long target)
    {
        return show(ZR_LayerGerUpdate::create(target));
    }

    static std::string text(cocos2d::CCLabelTTF* label) { return label ? label->getString() : "<none>"; }

    // The label whose text starts with `head`.
    static std::string line(cocos2d::CCNode* root, const std::string& head)
    {
        // The first label in the order of all wins, so the head should be specific; an empty head
        // matches any label. Text shorter than the head simply fails to match.
        for (cocos2d::CCLabelTTF* label : all<cocos2d::CCLabelTTF>(root))
            if (std::string(label->getString()).compare(0, head.size(), head) == 0)
                return label->getString();
        return "<no " + head + ">";
    }

    // Keeps the array's order, and a null array gives an empty list.
    static std::vector<unsigned long long> ids(cocos2d::CCArray* gers)
    {
        std::vector<unsigned long long> out;
        for (unsigned int i = 0; gers && i < gers->count(); ++i)
            out.push_back(static_cast<GerData*>(gers->objectAtIndex(i))->getGerID());
        return out;
    }

    // Fills the screen's food list directly, bypassing the picker. It appends to what is already
    // chosen, and reloadData then lets the screen take up the new list.
    void choose(ZR_LayerGerUpdate* screen, const std::vector<unsigned long long>& foods)
    {
        for (unsigned long long id : foods)
            screen->getFoodList()->addObject(ZR_GerManager::getInstance()->getGerDataByUID(id));
        screen->reloadData();
    }

    Boxes boxes;
};

}  // namespace levelup

#endif
