/*
 * Builds a small, self-consistent set of general, skill, destiny and attribute-name tables and
 * loads them into the singleton managers. The XML strings refer to each other by numeric ID, so a
 * change in one table usually needs a matching change in another. The loader writes the strings to
 * disk, drops cached file lookups, has the managers parse them, then removes the one file that
 * stands in for a shipped table.
 */
#include "GeneralScreenFixtures.h"

#include "DataFixtures.h"
#include "Game/General/ZR_DestinyManager.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_SkillManager.h"
#include "platform/CCFileUtils.h"

#include <gtest/gtest.h>

namespace zrtest {

namespace {

const char* const kHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// Names each attribute type used in kGenerals and kDestinies; a new Type there needs an entry here
// too.
const char* const kNames =
    "<attrs><Attribute Type=\"1\" Name=\"攻击\"/><Attribute Type=\"2\" Name=\"生命\"/>"
    "<Attribute Type=\"3\" Name=\"命中\"/><Attribute Type=\"5\" Name=\"暴击\"/>"
    "<Attribute Type=\"13\" Name=\"吸血\"/><Attribute Type=\"17\" Name=\"攻击加成\"/></attrs>";

// General 901 lists its attributes out of numeric order (3, 13, 1) and skips from skill3 to
// skill7. Destiny 9104 has no row in kDestinies, and the sixth entry repeats 9101. General 902 has
// no child lists, which covers the empty case.
const char* const kGenerals =
    "<generals>"
    "<general gertypeid=\"901\" gername=\"甲将\" gerface=\"images/general/face_10001.png\""
    " gercard=\"images/general/card_10001.png\" gerdescription=\"甲将，试阵之将。\" gestar=\"3\" gerkingdom=\"1\""
    " gerAttack=\"100\" gerHpMax=\"1000\">"
    "<Atrributes><Attribute Type=\"3\" Value=\"120\"/><Attribute Type=\"13\" Value=\"1500\"/>"
    "<Attribute Type=\"1\" Value=\"50\"/></Atrributes>"
    "<skills><skill1 skillID=\"9001\"/><skill2 skillID=\"9002\"/><skill3 skillID=\"9003\"/>"
    "<skill7 skillID=\"9007\"/></skills>"
    "<destinys><destiny destinyID=\"9101\"/><destiny destinyID=\"9102\"/><destiny destinyID=\"9103\"/>"
    "<destiny destinyID=\"9104\"/><destiny destinyID=\"9105\"/><destiny destinyID=\"9101\"/></destinys>"
    "</general>"
    "<general gertypeid=\"902\" gername=\"乙将\" gerface=\"images/general/face_10002.png\""
    " gercard=\"images/general/card_10002.png\" gerdescription=\"乙将。\" gestar=\"2\" gerkingdom=\"2\""
    " gerAttack=\"80\" gerHpMax=\"800\"/>"
    "</generals>";

const char* const kSkills =
    "<skills>"
    "<skill skillID=\"9001\" skillName=\"猛击\" skillIcon=\"\" skillDescription=\"对单体造成伤害。\"/>"
    "<skill skillID=\"9002\" skillName=\"雷霆\" skillIcon=\"\" skillDescription=\"对全体造成伤害。\"/>"
    "<skill skillID=\"9003\" skillName=\"先登\" skillIcon=\"\" skillDescription=\"登场时鼓舞全军。\"/>"
    "<skill skillID=\"9007\" skillName=\"圣威\" skillIcon=\"\" skillDescription=\"圣将之威。\"/>"
    "</skills>";

// The needs are mixed on purpose: 9101 asks for 902, which kGenerals defines, 9102 pairs 902 with
// the undefined 999, and 9105 asks only for the undefined 903. One attribute of 9101 has the value
// 0.
const char* const kDestinies =
    "<destinys>"
    "<destiny destinyID=\"9101\" destinyName=\"同袍\" destinyType=\"1\" destinyNeed1=\"902\">"
    "<Attribute Type=\"17\" Value=\"500\"/><Attribute Type=\"3\" Value=\"0\"/><Attribute Type=\"5\" Value=\"40\"/>"
    "</destiny>"
    "<destiny destinyID=\"9102\" destinyName=\"故交\" destinyType=\"1\" destinyNeed1=\"999\" destinyNeed2=\"902\">"
    "<Attribute Type=\"13\" Value=\"300\"/></destiny>"
    "<destiny destinyID=\"9103\" destinyName=\"神兵\" destinyType=\"2\" destinyNeed1=\"11001\"/>"
    "<destiny destinyID=\"9105\" destinyName=\"远亲\" destinyType=\"1\" destinyNeed1=\"903\"/>"
    "</destinys>";

}  // namespace

void LoadGeneralScreenTables()
{
    WriteScrambledDataFile("xml/description/general_atrribute.xb", std::string(kHead) + kNames);
    WriteScrambledDataFile("xml/test_screen_names.xb", std::string(kHead) + kNames);
    WriteScrambledDataFile("xml/test_screen_general.xb", std::string(kHead) + kGenerals);
    WriteScrambledDataFile("xml/test_screen_skill.xb", std::string(kHead) + kSkills);
    WriteScrambledDataFile("xml/test_screen_destiny.xb", std::string(kHead) + kDestinies);
    // Lookups cached before these writes could still point at the earlier files.
    cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    // ASSERT_TRUE returns from this function only, so a calling test carries on unless it checks
    // for a fatal failure.
    ASSERT_TRUE(ZR_SkillManager::getInstance()->initSkillData("xml/test_screen_skill.xml"));
    ASSERT_TRUE(ZR_DestinyManager::getInstance()->initDestinyData("xml/test_screen_destiny.xml",
                                                                  "xml/test_screen_names.xml"));
    ASSERT_TRUE(ZR_GerManager::getInstance()->initTemplete("xml/test_screen_general.xml"));
    // Other suites read the shipped names again.
    RemoveDataFile("xml/description/general_atrribute.xb");
    // Purged again so that no cached path leads to the file just removed.
    cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

}  // namespace zrtest
