#ifndef __ZR_NODEADVENTUREDETAIL_H__
#define __ZR_NODEADVENTUREDETAIL_H__

#include "Game/Window/ZR_LayerWindow.h"

class ZR_ExplorerData;

// The detail of one exploration encounter; it opens the encounter's dungeon list.
class ZR_NodeAdventureDetail : public ZR_LayerWindow
{
public:
    // Autoreleased; the encounter is held.
    static ZR_NodeAdventureDetail* create(ZR_ExplorerData* encounter);
    virtual bool init(ZR_ExplorerData* encounter);
    // Pushes the encounter's dungeon list over this window; false when there is no encounter.
    bool openDungeonList();
    ZR_ExplorerData* getExplorerData() { return m_pEncounter; }

protected:
    ZR_NodeAdventureDetail();
    virtual ~ZR_NodeAdventureDetail();

private:
    ZR_ExplorerData* m_pEncounter;
};

#endif
