#ifndef ZR_TESTS_UPGRADE_TREASURE_ROB_SCREENS_TEST_SUPPORT_H
#define ZR_TESTS_UPGRADE_TREASURE_ROB_SCREENS_TEST_SUPPORT_H

// The treasure-rob screens from their shipped layouts on the phone stage, over
// recipes written for the test, a bag filled by hand and a loopback server.

#include <string>
#include <vector>

#include "../General/GeneralScreensTestSupport.h"
#include "TreasureRobTestSupport.h"

#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Upgrade/ZR_TreasureScrambleManager.h"
#include "platform/CCFileUtils.h"

namespace robscreens {

// A recipe: compose id, generated item, five fragments.
struct Recipe
{
    unsigned int id;
    unsigned int generated;
    unsigned int fragments[5];
    unsigned int needed = 1;
};

inline std::string recipesXml(const std::vector<Recipe>& recipes)
{
    std::string xml = "<composes>";
    for (const Recipe& r : recipes)
    {
        xml += "<Compose Composeid=\"" + std::to_string(r.id) + "\" GenerateItemId=\"" + std::to_string(r.generated) +
               "\"";
        for (int i = 0; i < 5; ++i)
            xml += " Material" + std::to_string(i + 1) + "=\"" + std::to_string(r.fragments[i]) + "\" NumberMaterial" +
                   std::to_string(i + 1) + "=\"" + std::to_string(r.needed) + "\"";
        xml += "/>";
    }
    return xml + "</composes>";
}

// Recipe n (1-based) yields treasure 14002 from fragments 15n01 .. 15n05.
inline Recipe recipe(unsigned int n, unsigned int needed = 1)
{
    Recipe r{n, 14002, {}, needed};
    for (unsigned int i = 0; i < 5; ++i)
        r.fragments[i] = 15000 + n * 100 + i + 1;
    return r;
}

class RobScreensTest : public gerscreens::GeneralScreensTest
{
protected:
    void SetUp() override
    {
        gerscreens::GeneralScreensTest::SetUp();
        ZR_TreasureScrambleManager::destroyInstance();
    }
    void TearDown() override
    {
        ZR_TreasureScrambleManager::destroyInstance();
        zrtest::RemoveDataFile("xml/item/compose.xb");
        // The later tests find the shipped recipes again, not the removed file.
        cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        gerscreens::GeneralScreensTest::TearDown();
    }

    // The manager over these recipes, made before any screen as the loading scene makes it.
    ZR_TreasureScrambleManager* useRecipes(const std::vector<Recipe>& recipes)
    {
        zrtest::WriteScrambledDataFile("xml/item/compose.xb", recipesXml(recipes));
        cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        ZR_TreasureScrambleManager::destroyInstance();
        return ZR_TreasureScrambleManager::getInstance();
    }

    // One of an item in the bag.
    void hold(unsigned short templateId, unsigned short count = 1)
    {
        ItemData* item = new ItemData();
        item->setItemUID(m_nextUID++);
        item->setItemID(templateId);
        item->setItemNumber(count);
        ItemManager::getInstance()->getItemDataArray()->addObject(item);
        item->release();
        ItemManager::getInstance()->updateSubArray();
    }
    // The first `kinds` fragments of recipe n.
    void holdFragments(unsigned int n, int kinds)
    {
        for (int i = 0; i < kinds; ++i)
            hold((unsigned short)(15000 + n * 100 + i + 1));
    }

    // A reply handed to each owner in turn, as the dispatcher does in registration order.
    template <class... Owners>
    void reply(unsigned short id, const std::string& payload, Owners*... owners)
    {
        cocos2d::extension::SocketResponse* r = gerscreens::makeResponse(id, payload);
        int dummy[] = {0, (owners->onServerMsgRecv(nullptr, r), 0)...};
        (void)dummy;
        r->release();
    }

    // The payloads of the frames of one message id the server got, as hex.
    std::vector<std::string> sent(unsigned short id)
    {
        std::vector<std::string> out;
        for (const zrtest::Bytes& f : peer->frames())
            if (f.size() >= 5 && ((f[3] << 8) | f[4]) == id)
                out.push_back(zrtest::ToHex(zrtest::Bytes(f.begin() + 5, f.end())));
        return out;
    }
    bool waitFor(unsigned short id, size_t count) { return gerscreens::waitForFramesOf(*peer, id, count); }

    unsigned long long m_nextUID = 1;
};

}  // namespace robscreens

#endif
