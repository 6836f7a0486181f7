#ifndef ZR_TESTS_RAID_RAID_TRIAL_TEST_SUPPORT_H
#define ZR_TESTS_RAID_RAID_TRIAL_TEST_SUPPORT_H

// The HuaRong and Changban screens in the hub, over the raid-event manager's
// records filled as its replies fill them.

#include "FightRecordHex.h"
#include "../Role/HubScreensTestSupport.h"

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "support/user_default/CCUserDefault.h"

#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Campaign/ZR_DungeonData.h"
#include "Game/Raid/ZR_CBDungeonData.h"
#include "Game/Raid/ZR_EventData2.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "Game/Role/ZR_RoleData.h"

#include <string>
#include <vector>

namespace raidtest {

inline ZR_EventData2* huarong()
{
    return dynamic_cast<ZR_EventData2*>(ZR_EventManager::getInstence()->getEvenlist()->objectAtIndex(1));
}

// A text on the wire: its 16-bit length, then its bytes.
inline std::string str(const std::string& s)
{
    return zrtest::HexOf(s.size(), 2) + " " + zrtest::ToHex(s.data(), s.size());
}

// A fight record: an attacker at 1 and a defender at -1, one hit, then the result byte.
inline std::string fight(unsigned char result)
{
    return zrtest::OneHitFightHex(result);
}

// A reward block with one item 11001 x5 and coin 7.
inline std::string reward()
{
    return "00 01 00000007 00000000 0000 00000000 0001 2AF9 01 00 0005 0000";
}

// The running scene's children of class T.
template <class T>
std::vector<T*> onScene()
{
    return hubtest::childrenOf<T>(cocos2d::CCDirector::sharedDirector()->getRunningScene());
}

template <class T>
T* find(cocos2d::CCNode* node)
{
    if (!node)
        return nullptr;
    if (T* t = dynamic_cast<T*>(node))
        return t;
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (T* t = find<T>((cocos2d::CCNode*)children->objectAtIndex(i)))
            return t;
    return nullptr;
}

class RaidTrialTest : public hubtest::HubScreensTest {
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        cocos2d::CCUserDefault::sharedUserDefault()->setBoolForKey("huarongJumpFight", false);
        ZR_RoleData::getInstance()->setName("曹孟德");
    }

    // Three HuaRong stages 101-103 with morale 10, 20, 30, offered now; the run at stage `num`.
    void offerStages(unsigned short num = 7, unsigned int morale = 12)
    {
        ZR_EventData2* event = huarong();
        for (unsigned short i = 0; i < 3; ++i) {
            ZR_DungeonData* stage = new ZR_DungeonData();
            stage->setID(101 + i);
            stage->setAddMorale(10 * (i + 1));
            stage->setDropItem1(11001);
            stage->setDungeon_icon(10001);
            stage->setBossList("010000");
            event->getDungeonList()->addObject(stage);
            stage->release();
        }
        event->setDungeonID1(101);
        event->setDungeonID2(102);
        event->setDungeonID3(103);
        event->setCurDungeonNum(num);
        event->setMorale(morale);
        event->setChallengeTimes(2);
    }

    // A campaign container on the HuaRong page in the hub's place holding `screen`
    // as its feature window (its refresh asks the trial's state, which nobody answers).
    ZR_LayerMainCampaign* inCampaign(ZR_SceneMain* hub, ZR_LayerWindow* screen)
    {
        ZR_LayerMainCampaign* campaign = ZR_LayerMainCampaign::create(kSubLayerHuaRong, false);
        ZR_LayerWindow* content = hub->getSubLayer();
        if (!campaign || !content || !screen)
            return nullptr;
        content->replaceLayer(campaign, true);
        campaign->pushLayer(screen, false);
        return campaign;
    }

    ZR_SceneGame* battle()
    {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return find<ZR_SceneGame>(scene);
    }
};

}  // namespace raidtest

#endif
