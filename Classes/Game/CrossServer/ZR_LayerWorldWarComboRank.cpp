/*
 * Feeds the war record list of ZR_WorldWarData to a shared tab base, one row per record. The
 * constructor gives the base its tab id and button name, and both init and member binding go to
 * the base's record helpers.
 */
#include "ZR_LayerWorldWarComboRank.h"

#include "Game/CrossServer/ZR_NodeWorldWarComboRank.h"
#include "Game/CrossServer/ZR_WorldWarData.h"
#include "cocoa/CCArray.h"

USING_NS_CC;

ZR_LayerWorldWarComboRank::ZR_LayerWorldWarComboRank() : ZR_LayerWorldWarTab(kTabComboRank, "m_pBtnComboRank") {}

ZR_LayerWorldWarComboRank* ZR_LayerWorldWarComboRank::create()
{
    ZR_LayerWorldWarComboRank* tab = new ZR_LayerWorldWarComboRank();
    if (tab->init())
    {
        tab->autorelease();
        return tab;
    }
    delete tab;
    return nullptr;
}

bool ZR_LayerWorldWarComboRank::init()
{
    return initRecordTab();
}

unsigned int ZR_LayerWorldWarComboRank::listCount() const
{
    return ZR_WorldWarData::getInstance()->getWarRecordList()->count();
}

// An index at or past the end gives null: with 3 records, 2 is the last valid one. The cast is
// unchecked, so the list must hold ZR_WarRecord objects only.
ZR_LayerWindow* ZR_LayerWorldWarComboRank::createRow(unsigned int index)
{
    CCArray* list = ZR_WorldWarData::getInstance()->getWarRecordList();
    return index < list->count() ? ZR_NodeWorldWarComboRank::create(static_cast<ZR_WarRecord*>(list->objectAtIndex(index)))
                                 : nullptr;
}

void ZR_LayerWorldWarComboRank::onReply(unsigned short, SerBuffer*) {}

bool ZR_LayerWorldWarComboRank::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    return assignRecordMember(pTarget, name, pNode);
}
