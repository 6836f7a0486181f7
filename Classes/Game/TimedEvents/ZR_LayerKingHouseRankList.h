#ifndef __ZR_LAYERKINGHOUSERANKLIST_H__
#define __ZR_LAYERKINGHOUSERANKLIST_H__

#include "Game/Window/ZR_LayerWindow.h"

class p_treaHouse_ranker;

// The treasure house's top rankers as rows stacked from the top down, each tagged by
// its index; the list's content size is one row wide and all rows high.
class ZR_LayerKingHouseRankList : public ZR_LayerWindow
{
public:
    // Autoreleased; null when there is no ranker to show.
    static ZR_LayerKingHouseRankList* create();

    virtual bool init();
    // Removes the rows and builds them again from the source.
    virtual void onResetWnd();
    // Builds the rows; false when there are none.
    virtual bool initByEventManager();

protected:
    ZR_LayerKingHouseRankList() {}
    virtual ~ZR_LayerKingHouseRankList() {}

    // Stacks `count` rankers taken by `take` (false: no row, no gap).
    template <class Take>
    bool buildRows(unsigned int count, Take take);
};

// The firecracker ranking in the same rows.
class ZR_LayerFireCrackerRankList : public ZR_LayerKingHouseRankList
{
public:
    // Autoreleased; null when the firecracker ranking is empty.
    static ZR_LayerFireCrackerRankList* create();

    virtual bool init();
    virtual bool initByEventManager();

protected:
    ZR_LayerFireCrackerRankList() {}
    virtual ~ZR_LayerFireCrackerRankList() {}
};

#endif
