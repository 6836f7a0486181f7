/*
 * Prepares a hub test in which the role already has a team. Generals go straight into the
 * registry, while worn items, lineup and lieutenant slots are built as hex payloads and delivered
 * through the managers' reply callbacks. The steps run from generals to items to lineup to
 * lieutenants, so a payload names only ids set up before it.
 */
#ifndef ZR_TESTS_TEAM_HUB_TEST_SUPPORT_H
#define ZR_TESTS_TEAM_HUB_TEST_SUPPORT_H

// The hub with a team to show: seven owned generals, three worn items, four
// lineup generals and two lieutenants, put in through the managers' replies.

#include "HexBytes.h"
#include "../Role/HubScreensTestSupport.h"

#include "Game/General/GerData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Team/LieutenantData.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Training/ZR_StarGerManager.h"

#include <cstdio>
#include <string>

namespace teamhub {

inline std::string hexOf(unsigned long long v, int bytes)
{
    return zrtest::HexOf(v, bytes);
}

class TeamHubFixture : public hubtest::HubScreensTest
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance();
        ZR_StarGerManager::getInstance();
        ZR_RoleData::getInstance()->setLevel(30);
        // For i = 1 this gives id 101, type 10001, level 21, attack 510, health 4100 and power
        // 5000. Number 104 ends up in neither the lineup nor a lieutenant slot.
        for (int i = 1; i <= 7; ++i)
        {
            GerData* ger = new GerData();
            ger->setGerID(100 + i);
            ger->setGerTypeID((unsigned short)(10000 + i));
            ger->setGerLevel((unsigned short)(20 + i));
            ger->setGerQuallity(i == 1 ? 12 : 0);
            ger->setGerAttack(500 + 10 * i);
            ger->setGerHpMax(4000 + 100 * i);
            ger->setGerFightPower(4000ull + 1000 * i);
            ZR_GerManager::getInstance()->getGerDataArray()->addObject(ger);
            // The array holds its own reference, so the creator's is given up here.
            ger->release();
        }
        // Worn items, then four lineup generals and two lieutenants.
        std::string worn = hexOf(3, 2);
        const unsigned long long items[3][2] = {{2001, 11001}, {2002, 12001}, {2003, 13001}};
        // All three items are worn by general 101, in slots 1 to 3, with ranks 0, 10 and 20.
        for (int i = 0; i < 3; ++i)
            worn += hexOf(items[i][0], 8) + hexOf(items[i][1], 2) + hexOf(3, 1) + hexOf(i * 10, 1) + hexOf(101, 8) +
                    hexOf(i + 1, 1) + hexOf(0, 4) + hexOf(0, 2);
        hubtest::deliver(ItemManager::getInstance(), 10605, worn);
        // The first of four entries is general 101 in position 1 with three item ids; the entries
        // added below carry an item count of 0.
        std::string lineup = hexOf(4, 2) + hexOf(101, 8) + hexOf(1, 1) + hexOf(3, 2) + hexOf(2001, 8) +
                             hexOf(2002, 8) + hexOf(2003, 8);
        for (int p : {2, 3, 5})
            lineup += hexOf(100 + p, 8) + hexOf(p, 1) + hexOf(0, 2);
        ZR_TeamData* team = ZR_TeamData::getInstance();
        hubtest::deliver(team, 10412, lineup);
        hubtest::deliver(team, 10451,
                         hexOf(2, 2) + hexOf(106, 8) + hexOf(1, 1) + hexOf(0, 2) + hexOf(107, 8) + hexOf(2, 1) +
                             hexOf(0, 2));
        // These values are not in the 10451 payload, so they are set by hand. Indices start at 0:
        // index 2 is the third slot, which got no general above.
        team->getLiMemberByIndex(0)->setSpecialID(106);
        team->getLiMemberByIndex(0)->setAtkID(203);
        team->getLiMemberByIndex(0)->setHP(302);
        team->getLiMemberByIndex(1)->setAtkID(201);
        team->getLiMemberByIndex(2)->setIsUlock(1);
    }
    void TearDown() override
    {
        // The screens are torn down before the two managers created in SetUp().
        hubtest::HubScreensTest::TearDown();
        ZR_StarGerManager::destroyInstance();
        ItemManager::destroyInstance();
    }
};

}  // namespace teamhub

#endif
