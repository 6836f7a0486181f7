#include "ZR_NodeAdventureDetail.h"

#include "Game/Campaign/ZR_NodeDowninfo.h"
#include "ZR_ExplorerData.h"

namespace {

// List mode of an exploration encounter.
const unsigned char kEncounterMode = 1;

}  // namespace

ZR_NodeAdventureDetail::ZR_NodeAdventureDetail() : m_pEncounter(nullptr) {}

ZR_NodeAdventureDetail::~ZR_NodeAdventureDetail()
{
    CC_SAFE_RELEASE(m_pEncounter);
}

ZR_NodeAdventureDetail* ZR_NodeAdventureDetail::create(ZR_ExplorerData* encounter)
{
    ZR_NodeAdventureDetail* node = new ZR_NodeAdventureDetail();
    if (node->init(encounter))
    {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool ZR_NodeAdventureDetail::init(ZR_ExplorerData* encounter)
{
    if (!CCLayer::init())
        return false;
    CC_SAFE_RETAIN(encounter);
    CC_SAFE_RELEASE(m_pEncounter);
    m_pEncounter = encounter;
    return true;
}

bool ZR_NodeAdventureDetail::openDungeonList()
{
    if (!m_pEncounter)
        return false;
    ZR_NodeDowninfo* list = ZR_NodeDowninfo::create(m_pEncounter, kEncounterMode);
    if (!list)
        return false;
    pushLayer(list, false);
    return true;
}
