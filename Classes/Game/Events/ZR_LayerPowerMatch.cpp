/*
 * Fits the fight-power ranking into the table page inherited from ZR_LayerRankMatch, which calls
 * these overrides while it builds, ticks and refreshes.
 */
#include "ZR_LayerPowerMatch.h"

#include "Game/Events/ZR_PowerMatchManager.h"
#include "Game/Events/ZR_NodePowerMatch.h"
#include "ZR_Format.h"

ZR_LayerPowerMatch* ZR_LayerPowerMatch::create(int kind)
{
    ZR_LayerPowerMatch* page = new ZR_LayerPowerMatch();
    if (page->init(kind))
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

std::string ZR_LayerPowerMatch::countdownFor(long long left)
{
    // Each unit is taken from what the larger ones leave over: 93784 seconds is 1 day, 2 hours, 3
    // minutes and 4 seconds, shown as "1天02:03:04".
    const long long days = left / 86400;
    const long long hours = left % 86400 / 3600;
    const long long minutes = left % 3600 / 60;
    const long long seconds = left % 3600 % 60;
    return ZR_Format::fill("%d天%02d:%02d:%02d", {days, hours, minutes, seconds});
}

ZR_RankMatchManager* ZR_LayerPowerMatch::manager()
{
    return ZR_PowerMatchManager::getInstance();
}

ZR_LayerWindow* ZR_LayerPowerMatch::createRow(int index)
{
    return ZR_NodePowerMatch::create(index);
}

cocos2d::CCSize ZR_LayerPowerMatch::rowSize(ZR_LayerWindow* row)
{
    // The cast relies on createRow making only ZR_NodePowerMatch rows; change the two together.
    return static_cast<ZR_NodePowerMatch*>(row)->getUnitSize();
}

void ZR_LayerPowerMatch::sendRefresh()
{
    ZR_PowerMatchManager::getInstance()->cs_activity_fightpowerRank_refresh();
}
