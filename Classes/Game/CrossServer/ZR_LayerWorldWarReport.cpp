/*
 * Lists the entries of the ladder data's own-record list in the layout shared with the other
 * record tab. The base class does the setup, sizes the rows and asks for them one by one.
 */
#include "ZR_LayerWorldWarReport.h"

#include "Game/CrossServer/ZR_NodeWorldWarReport.h"
#include "Game/CrossServer/ZR_WorldWarData.h"
#include "cocoa/CCArray.h"

USING_NS_CC;

ZR_LayerWorldWarReport::ZR_LayerWorldWarReport() : ZR_LayerWorldWarTab(kTabReport, "m_pBtnReport") {}

ZR_LayerWorldWarReport* ZR_LayerWorldWarReport::create()
{
    ZR_LayerWorldWarReport* tab = new ZR_LayerWorldWarReport();
    if (tab->init())
    {
        tab->autorelease();
        return tab;
    }
    delete tab;
    return nullptr;
}

bool ZR_LayerWorldWarReport::init()
{
    return initRecordTab();
}

unsigned int ZR_LayerWorldWarReport::listCount() const
{
    return ZR_WorldWarData::getInstance()->getRecordList()->count();
}

ZR_LayerWindow* ZR_LayerWorldWarReport::createRow(unsigned int index)
{
    CCArray* list = ZR_WorldWarData::getInstance()->getRecordList();
    // The index is checked against the current list, and a null row leaves the table cell empty.
    return index < list->count() ? ZR_NodeWorldWarReport::create(static_cast<ZR_SelfRecord*>(list->objectAtIndex(index)))
                                 : nullptr;
}

// This tab registers no reply of its own; the base class handles the tab-switch replies before
// they get here.
void ZR_LayerWorldWarReport::onReply(unsigned short, SerBuffer*) {}

bool ZR_LayerWorldWarReport::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    return assignRecordMember(pTarget, name, pNode);
}
