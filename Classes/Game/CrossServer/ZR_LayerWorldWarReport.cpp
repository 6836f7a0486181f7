#include "ZR_LayerWorldWarReport.h"

#include <string>

#include "Game/CrossServer/ZR_NodeWorldWarReport.h"
#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/Window/ZR_LayoutReader.h"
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
    if (!initTab("ccbfiles/gui_main_killsger04.ccbi", false))
        return false;
    // The streak-record row's cellSize sizes the rows of both record tabs.
    zr_window::readLayout("ccbfiles/obj_killsger_lx01.ccbi", this);
    buildList();
    onResetWnd();
    return true;
}

unsigned int ZR_LayerWorldWarReport::listCount() const
{
    return ZR_WorldWarData::getInstance()->getRecordList()->count();
}

ZR_LayerWindow* ZR_LayerWorldWarReport::createRow(unsigned int index)
{
    CCArray* list = ZR_WorldWarData::getInstance()->getRecordList();
    return index < list->count() ? ZR_NodeWorldWarReport::create(static_cast<ZR_SelfRecord*>(list->objectAtIndex(index)))
                                 : nullptr;
}

void ZR_LayerWorldWarReport::touchRow(ZR_LayerWindow*) {}

void ZR_LayerWorldWarReport::onReply(unsigned short, SerBuffer*) {}

bool ZR_LayerWorldWarReport::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget == this && name && std::string(name) == "cellSize")
    {
        if (pNode)
            m_rowSize = pNode->getContentSize();
        return true;
    }
    ZR_LayerWorldWarTab::onAssignCCBMemberVariable(pTarget, name, pNode);
    // Other names of the shared layout are accepted and ignored.
    return true;
}
