/*
 * Builds ranking lists as a column of row nodes, for the treasure house and for the firecracker
 * event. Both go through buildRows, which is given a row count and a function that fetches one
 * record by index. Firecracker rows are first converted to treasure-house records, so one row
 * class draws both. The managers must already hold the ranking when a list is created, since it is
 * read during init.
 */
#include "ZR_LayerKingHouseRankList.h"

#include "Game/Reward/ZR_RewardData.h"
#include "Game/TimedEvents/ZR_FireCrackerManager.h"
#include "Game/TimedEvents/ZR_KingTreasuresEventManager.h"
#include "Game/TimedEvents/ZR_NodeKingHouseRankUint.h"

USING_NS_CC;

namespace {

// One firecracker row as a treasure-house record.
void treaHouse_ranker2p_firecracker_ranker(p_firecracker_rank& from, p_treaHouse_ranker& to)
{
    // Holds the record for the length of the copy, so it cannot be freed while its fields are
    // being read.
    from.retain();
    to.mark = from.getMark();
    to.rank = from.getRank();
    to.name = from.getName();
    to.kind = 0;
    to.setReward(from.getReward());
    from.release();
}

}  // namespace

template <class Take>
bool ZR_LayerKingHouseRankList::buildRows(unsigned int count, Take take)
{
    // An empty ranking counts as failure: init passes it on and create returns null, which callers
    // must expect.
    if (count == 0)
        return false;
    float width = 0;
    float height = 0;
    float y = 0;
    bool first = true;
    for (unsigned int i = 0; i < count; ++i)
    {
        // This record lives for one pass of the loop only, so a row must take what it needs from
        // it during create.
        p_treaHouse_ranker ranker;
        if (!take(ranker, i))
            continue;
        ZR_NodeKingHouseRankUint* row = ZR_NodeKingHouseRankUint::create(&ranker);
        if (!row)
            continue;
        if (first)
        {
            const CCSize size = row->getNodeSize();
            width = size.width;
            height = size.height;
            // Rows are placed from the top down by their centres. Three rows 60 high give a height
            // of 180 and y values of 150, 90 and 30. The first row's size is used for all.
            setContentSize(CCSize(width, count * height));
            y = count * height - height / 2;
            first = false;
        }
        else
        {
            y -= height;
        }
        addChild(row, 0, (int)i);
        row->setPosition(CCPoint(width / 2, y));
    }
    return true;
}

ZR_LayerKingHouseRankList* ZR_LayerKingHouseRankList::create()
{
    ZR_LayerKingHouseRankList* list = new ZR_LayerKingHouseRankList();
    if (list->init())
    {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

bool ZR_LayerKingHouseRankList::init()
{
    if (!CCLayer::init())
        return false;
    return initByEventManager();
}

void ZR_LayerKingHouseRankList::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // The old rows have to go first, or the rebuilt ones would be added on top of them.
    removeAllChildrenWithCleanup(true);
    initByEventManager();
}

bool ZR_LayerKingHouseRankList::initByEventManager()
{
    ZR_KingTreasuresEventManager* manager = ZR_KingTreasuresEventManager::getInstance();
    return buildRows(manager->getRank(), [manager](p_treaHouse_ranker& out, unsigned int i) {
        return manager->queryTop20RankInfoByIndex(out, (unsigned short)i);
    });
}

ZR_LayerFireCrackerRankList* ZR_LayerFireCrackerRankList::create()
{
    ZR_LayerFireCrackerRankList* list = new ZR_LayerFireCrackerRankList();
    if (list->init())
    {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

bool ZR_LayerFireCrackerRankList::init()
{
    // The base init calls initByEventManager, which must reach this class's version for the
    // firecracker rows to appear.
    return ZR_LayerKingHouseRankList::init();
}

bool ZR_LayerFireCrackerRankList::initByEventManager()
{
    ZR_FireCrackerManager* manager = ZR_FireCrackerManager::getInstance();
    return buildRows(manager->getRankCount(), [manager](p_treaHouse_ranker& out, unsigned int i) {
        p_firecracker_rank* row = manager->getRankArrayItem((unsigned short)i);
        // Returning false makes buildRows skip this index and go on with the next.
        if (!row)
            return false;
        treaHouse_ranker2p_firecracker_ranker(*row, out);
        return true;
    });
}
