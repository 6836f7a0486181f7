#ifndef ZR_TESTS_TIMED_PAGES_SUPPORT_H
#define ZR_TESTS_TIMED_PAGES_SUPPORT_H

// The timed events' pages in the events hall of the main hub, on the shipped
// layouts: the managers made first (as the loading scene does), replies handed to
// every owner in registration order, the hall opened on a page of class T.

#include "TimedEventsFixtures.h"

#include "../Events/EventsHallTestSupport.h"

#include "NodesStage.h"

#include <memory>

#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/TimedEvents/ZR_FireCrackerManager.h"
#include "Game/TimedEvents/ZR_KingTreasuresEventManager.h"
#include "Game/TimedEvents/ZR_LimitTimeGodData.h"

namespace timedtest {

template <class T>
T* findIn(cocos2d::CCNode* root)
{
    if (!root) return nullptr;
    if (T* t = dynamic_cast<T*>(root)) return t;
    cocos2d::CCArray* children = root->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (T* t = findIn<T>((cocos2d::CCNode*)children->objectAtIndex(i))) return t;
    return nullptr;
}

class TimedPagesTest : public hubtest::HubScreensTest
{
protected:
    void SetUp() override
    {
        stage.reset(new zr_test::ScopedStage(zr_test::portraitStage()));
        hubtest::HubScreensTest::SetUp();
        ZR_MoneyEevntManager::getInstance();
        ItemManager::getInstance()->initItemTemplete();
        ZR_KingTreasuresEventManager::getInstance();
        crackers = ZR_FireCrackerManager::getInstance();
        god = ZR_LimitTimeGodData::getInstance();
        hub = present();
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_LimitTimeGodData::destroyInstance();
        ZR_FireCrackerManager::destroyInstance();
        ZR_KingTreasuresEventManager::destroyInstance();
        ZR_MoneyEevntManager::destroyInstance();
        ItemManager::destroyInstance();
        stage.reset();
    }

    static void deliverAll(unsigned short id, const std::string& payload = "") { hallTest::deliverAll(id, payload); }
    static void frames(int n, float dt = 1.0f / 60.0f) { zr_test::runFrames(n, dt); }

    // The hub's events hall, built anew.
    ZR_LayerAllEvent* openHall()
    {
        hub->enterLayer(kMainLayerAllEvent, kSubLayerNone, false);
        frames(2);
        return currentHall();
    }
    ZR_LayerAllEvent* currentHall() { return dynamic_cast<ZR_LayerAllEvent*>(hub->getSubLayer()); }

    // The hall's page of class T, selected; null when the hall has none.
    template <class T>
    T* pageOf(ZR_LayerAllEvent* hall)
    {
        for (int i = 0; hall && i < hall->getTabCount(); ++i)
            if (T* page = findIn<T>(hall->getPage(i)))
            {
                hall->changeSubLayer(i);
                frames(20);
                return page;
            }
        return nullptr;
    }

    std::unique_ptr<zr_test::ScopedStage> stage;
    ZR_SceneMain* hub = nullptr;
    ZR_FireCrackerManager* crackers = nullptr;
    ZR_LimitTimeGodData* god = nullptr;
};

}  // namespace timedtest

#endif
