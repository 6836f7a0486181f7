#ifndef ZR_TESTS_TRAINING_STAR_SCREEN_TEST_SUPPORT_H
#define ZR_TESTS_TRAINING_STAR_SCREEN_TEST_SUPPORT_H

// The star-slot screen from its shipped layout: its members found by where the
// layout puts them, star tables of the test's own, and an owned general whose
// template names them.

#include "../Team/TeamScreensTestSupport.h"
#include "StarGerTestSupport.h"

#include "DataFixtures.h"
#include "ZR_TextMgr.h"
#include "platform/CCFileUtils.h"

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"

#include "Game/General/GerTemplete.h"
#include "Game/Training/ZR_LayerStarGer.h"
#include "Game/Training/ZR_StarGerManager.h"
#include "Game/Window/ZR_LayoutReader.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace starscreen {

using zrtest::HexOf;

// Where each member of a layout stands: the child indices from the root.
class MemberPaths : public cocos2d::CCObject,
                    public cocos2d::extension::CCBMemberVariableAssigner,
                    public cocos2d::extension::CCBSelectorResolver
{
public:
    explicit MemberPaths(const char* file)
    {
        cocos2d::CCNode* root = zr_window::readLayout(file, this);
        if (root)
            walk(root, {});
        nodes.clear();  // the layout goes with the autorelease pool
    }
    bool onAssignCCBMemberVariable(cocos2d::CCObject*, const char* name, cocos2d::CCNode* node) override
    {
        nodes[name] = node;
        return true;
    }
    cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject*, const char*) override
    {
        return nullptr;
    }
    cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*, const char*) override
    {
        return nullptr;
    }

    // The node of that member under a window's layout root (its first child).
    cocos2d::CCNode* find(cocos2d::CCNode* window, const std::string& member) const
    {
        std::map<std::string, std::vector<unsigned int>>::const_iterator it = paths.find(member);
        cocos2d::CCArray* top = window ? window->getChildren() : nullptr;
        if (it == paths.end() || !top || top->count() == 0)
            return nullptr;
        cocos2d::CCNode* node = static_cast<cocos2d::CCNode*>(top->objectAtIndex(0));
        for (unsigned int index : it->second)
        {
            cocos2d::CCArray* children = node->getChildren();
            if (!children || index >= children->count())
                return nullptr;
            node = static_cast<cocos2d::CCNode*>(children->objectAtIndex(index));
        }
        return node;
    }
    std::string text(cocos2d::CCNode* window, const std::string& member) const
    {
        cocos2d::CCLabelTTF* label = dynamic_cast<cocos2d::CCLabelTTF*>(find(window, member));
        return label ? label->getString() : "<no label " + member + ">";
    }

private:
    void walk(cocos2d::CCNode* node, const std::vector<unsigned int>& path)
    {
        for (const auto& named : nodes)
            if (named.second == node)
                paths[named.first] = path;
        cocos2d::CCArray* children = node->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            std::vector<unsigned int> next = path;
            next.push_back(i);
            walk(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), next);
        }
    }

    std::map<std::string, cocos2d::CCNode*> nodes;
    std::map<std::string, std::vector<unsigned int>> paths;
};

const char* const kTable1 = "xml/ger_superstar.xml";
const char* const kTable2 = "xml/ger_superstar2.xml";

// Writes a table over the shipped one (null: removes the test's). The client
// ships its tables scrambled, so the test's is the scrambled twin.
inline void writeTable(const char* name, const char* text)
{
    std::string twin = name;
    twin.replace(twin.size() - 3, 3, "xb");
    zrtest::RemoveDataFile(twin);
    if (text)
        zrtest::WriteScrambledDataFile(twin, text);
    cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

// The first table's template 7001 and the second's 7002, by position:
// 2003 T1 only; 2004 T1 -1 and T2; 2005 T1 0 and T2; 2006 T1 -1 only.
inline const char* firstTable()
{
    return "<superstars><star_del openid=\"7001\">"
           "<attri pos=\"2003\" type=\"3\" value=\"90\"/>"
           "<attri pos=\"2004\" type=\"1\" value=\"-1\"/>"
           "<attri pos=\"2005\" type=\"2\" value=\"0\"/>"
           "<attri pos=\"2006\" type=\"1\" value=\"-1\"/>"
           "</star_del></superstars>";
}
inline const char* secondTable()
{
    return "<superstars><star_del openid=\"7002\">"
           "<attri pos=\"2004\" type=\"1\" value=\"200\"/>"
           "<attri pos=\"2005\" type=\"1\" value=\"333\"/>"
           "</star_del></superstars>";
}

const unsigned long long kGer = 101;
const unsigned short kGerType = 10005;
const unsigned short kStone = 21152;

class StarScreenTest : public teamui::TeamScreensTest
{
protected:
    void SetUp() override
    {
        teamui::TeamScreensTest::SetUp();
        ZR_TextMgr::sharedZR_TextMgr()->loadText("zh");
        writeTable(kTable1, firstTable());
        writeTable(kTable2, secondTable());
        // The manager reads the tables when it is made.
        ZR_StarGerManager::destroyInstance();
        ZR_StarGerManager::getInstance();
        addGer(kGer, kGerType, 12, 20);
        superStars(7001, 7002);
        ZR_RoleData::getInstance()->setReputation(1000);
    }
    void TearDown() override
    {
        writeTable(kTable1, nullptr);
        writeTable(kTable2, nullptr);
        teamui::TeamScreensTest::TearDown();
    }

    static void superStars(unsigned short first, unsigned short second)
    {
        GerTemplete* templ = ZR_GerManager::getInstance()->getGerTempleteByID(kGerType);
        ASSERT_NE(nullptr, templ);
        templ->setSuperGer(first);
        templ->setSuperGer2(second);
    }
    // The bag: one stack per (template, number).
    static void bag(const std::vector<std::pair<unsigned short, unsigned short>>& stacks)
    {
        std::string payload = "01 01 " + HexOf(stacks.size(), 2);
        unsigned long long uid = 9000;
        for (const auto& s : stacks)
            payload += HexOf(++uid, 8) + HexOf(s.first, 2) + "01 00" + HexOf(s.second, 2) + HexOf(0, 4) + HexOf(0, 2);
        deliver(ItemManager::getInstance(), 10602, payload);
    }
    // The manager's records as a 13802 would leave them.
    void records(const std::vector<startest::Record>& list)
    {
        std::string payload = HexOf(1, 1) + HexOf(list.size(), 2);
        for (const startest::Record& r : list)
            payload += startest::record(r);
        deliver(ZR_StarGerManager::getInstance(), 13802, payload);
    }
    // A host window holding the screen, as the equipment page would push it.
    ZR_LayerStarGer* open(ZR_LayerWindow** hostOut = nullptr)
    {
        ZR_LayerWindow* host = new ZR_LayerWindow();
        host->init();
        scene->addChild(host);
        host->release();
        ZR_LayerStarGer* screen = ZR_LayerStarGer::create(kGer);
        if (screen)
            host->addChild(screen);
        zrtest::PumpFrames(1);
        if (hostOut)
            *hostOut = host;
        return screen;
    }

    static std::string text(const char* key) { return ZR_TextMgr::getText(key); }

    // Read once the shipped resources are on the search paths.
    const MemberPaths& layout()
    {
        if (!paths)
            paths.reset(new MemberPaths("ccbfiles/gui_main_superstar.ccbi"));
        return *paths;
    }
    std::string shownText(ZR_LayerStarGer* screen, const char* member) { return layout().text(screen, member); }
    cocos2d::CCNode* member(ZR_LayerStarGer* screen, const char* name) { return layout().find(screen, name); }

    std::unique_ptr<MemberPaths> paths;
};

}  // namespace starscreen

#endif
