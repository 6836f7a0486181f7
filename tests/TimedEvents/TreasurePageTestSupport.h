#ifndef ZR_TESTS_TIMED_EVENTS_TREASURE_PAGE_TEST_SUPPORT_H
#define ZR_TESTS_TIMED_EVENTS_TREASURE_PAGE_TEST_SUPPORT_H

// The treasure-house page on its shipped layouts: a fixture over the events hall's
// managers with the house's state, boxes and ranking delivered from reply fixtures,
// the notice lines a page put up, and frames driven by hand.

#include "TimedEventsFixtures.h"

#include "../Events/EventsHallTestSupport.h"
#include "../Events/PageTexts.h"

#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/TimedEvents/CPropBox.h"
#include "Game/TimedEvents/ZR_KingTreasuresEventManager.h"
#include "Game/TimedEvents/ZR_LayerEventKingTreasure.h"
#include "Game/TimedEvents/ZR_LayerKingBoxInfo.h"
#include "Game/Window/ZR_MessageList.h"
#include "label_nodes/CCLabelTTF.h"

#include <string>
#include <vector>

namespace treasuretest {

using namespace timedtest;

// Thresholds of the five base boxes the suites use.
inline std::vector<BaseBox> fiveBoxes()
{
    return {{1, 100, Bundle()}, {2, 300, Bundle()}, {3, 600, Bundle()}, {4, 1000, Bundle()}, {5, 1500, Bundle()}};
}

// A ranking whose own row has `rank` and `mark`.
inline std::string ownRank(unsigned short rank, unsigned int mark, unsigned char claimed = 0)
{
    return HouseRanks(claimed, Ranker{0, rank, mark, "演示主公", Bundle()}, {});
}

// Sixteen reward cards: silver of 100 times the position.
inline std::vector<Card> silverBoard()
{
    std::vector<Card> cards;
    for (unsigned char p = 1; p <= 16; ++p)
        cards.push_back(Card{p, 1, 4, 0, 100u * p});
    return cards;
}

// The first node of class T under `root`, or null.
template <class T>
T* firstOf(cocos2d::CCNode* root)
{
    std::vector<T*> found;
    screensizes::collect<T>(root, found);
    return found.empty() ? nullptr : found.front();
}

// The detail texts ("name*count") of the notice lines shown on `host`, list by list.
inline std::vector<std::vector<std::string>> noticeLists(cocos2d::CCNode* host)
{
    std::vector<std::vector<std::string>> out;
    std::vector<ZR_MessageListWnd*> lists;
    screensizes::collect<ZR_MessageListWnd>(host, lists);
    for (ZR_MessageListWnd* list : lists)
    {
        std::vector<cocos2d::CCLabelTTF*> labels;
        screensizes::collect<cocos2d::CCLabelTTF>(list, labels);
        std::vector<std::string> texts;
        for (cocos2d::CCLabelTTF* label : labels)
            if (std::string(label->getString()).find('*') != std::string::npos)
                texts.push_back(label->getString());
        out.push_back(texts);
    }
    return out;
}

class TreasurePageFixture : public hallTest::HallFixture
{
protected:
    void SetUp() override
    {
        hallTest::HallFixture::SetUp();
        ItemManager::getInstance()->initItemTemplete();
        ZR_GerManager::getInstance()->initTemplete();
        house = ZR_KingTreasuresEventManager::getInstance();
        house->setIsOpen(true);
        ZR_LayerEventKingTreasure::setRandomSource([] { return 0; });
    }
    void TearDown() override
    {
        ZR_LayerEventKingTreasure::setRandomSource(nullptr);
        hallTest::HallFixture::TearDown();
    }

    // The house's state with exploring open until `stop` and the event until `end`.
    void prime(unsigned char freeTimes, unsigned char progress, const std::vector<unsigned char>& opened,
               const std::vector<Card>& cards, int stopIn = 3600, int endIn = 7200)
    {
        HouseState s;
        s.freeTimes = freeTimes;
        s.progress = progress;
        s.opened = opened;
        s.cards = cards;
        s.stop = (unsigned int)((long long)kNow + stopIn);
        s.end = (unsigned int)((long long)kNow + endIn);
        hallTest::deliverAll(13003, HouseList(s));
    }
    ZR_LayerEventKingTreasure* show()
    {
        ZR_LayerEventKingTreasure* page = ZR_LayerEventKingTreasure::create();
        EXPECT_NE(nullptr, page);
        if (page)
            scene->addChild(page);
        settle(2);
        return page;
    }
    // Frames of `dt` until the page is idle (at most `limit`); the frames run.
    int untilIdle(ZR_LayerEventKingTreasure* page, float dt = 1.0f / 60.0f, int limit = 4000)
    {
        int n = 0;
        while (page->isAnimating() && n < limit)
        {
            zr_test::runFrame(dt);
            ++n;
        }
        return n;
    }
    // The indexes whose highlight is shown.
    std::vector<int> lit(ZR_LayerEventKingTreasure* page)
    {
        std::vector<int> out;
        for (int i = 0; i < 16; ++i)
            if (page->getHighlight(i) && page->getHighlight(i)->isVisible())
                out.push_back(i);
        return out;
    }
    std::string text(ZR_LayerEventKingTreasure* page, const char* member)
    {
        cocos2d::CCLabelTTF* label = page->getLabel(member);
        return label ? label->getString() : "<none>";
    }

    ZR_KingTreasuresEventManager* house = nullptr;
};

}  // namespace treasuretest

#endif
