/*
 * Fits the level ranking into the table page inherited from ZR_LayerRankMatch, whose init and
 * timer call these overrides for the manager, rows, countdown text and refresh request.
 */
#include "ZR_LayerLevelMatch.h"

#include "Game/Events/ZR_LevelMatchManager.h"
#include "Game/Events/ZR_NodeLevelMatch.h"
#include "ZR_Format.h"

ZR_LayerLevelMatch* ZR_LayerLevelMatch::create(int kind)
{
    ZR_LayerLevelMatch* page = new ZR_LayerLevelMatch();
    if (page->init(kind))
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

std::string ZR_LayerLevelMatch::countdownFor(long long left)
{
    const long long days = left / 86400;
    const long long hours = left % 86400 / 3600;
    // The begun minute counts as a whole one, so the text never shows zero minutes: 90061 seconds
    // gives "1天01时02分" and 30 seconds "0天00时01分".
    const long long minutes = left % 3600 / 60 + 1;
    return ZR_Format::fill("%d天%02d时%02d分", {days, hours, minutes});
}

ZR_RankMatchManager* ZR_LayerLevelMatch::manager()
{
    return ZR_LevelMatchManager::getInstance();
}

ZR_LayerWindow* ZR_LayerLevelMatch::createRow(int index)
{
    return ZR_NodeLevelMatch::create(index);
}

cocos2d::CCSize ZR_LayerLevelMatch::rowSize(ZR_LayerWindow* row)
{
    // The cast holds because init passes in only what createRow returned.
    return static_cast<ZR_NodeLevelMatch*>(row)->getUnitSize();
}

void ZR_LayerLevelMatch::sendRefresh()
{
    ZR_LevelMatchManager::getInstance()->cs_activity_levelRank_refresh();
}
