/*
 * Fills the shared tab's table with one row per entry of the ladder data's rank list. The base
 * class drives the table and calls back here for the count, the rows and the touches.
 */
#include "ZR_LayerWorldWarRank.h"

#include "Game/CrossServer/ZR_NodeWorldWarRank.h"
#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/Window/ZR_Message.h"
#include "cocoa/CCArray.h"

USING_NS_CC;

namespace {

const unsigned short kReplies[] = {14608, 14618, 14629, 14638};

}  // namespace

ZR_LayerWorldWarRank::ZR_LayerWorldWarRank() : ZR_LayerWorldWarTab(kTabRank, "m_pBtnRank")
{
    for (unsigned short id : kReplies)
        listen(id);
}

ZR_LayerWorldWarRank* ZR_LayerWorldWarRank::create()
{
    ZR_LayerWorldWarRank* tab = new ZR_LayerWorldWarRank();
    if (tab->init())
    {
        tab->autorelease();
        return tab;
    }
    delete tab;
    return nullptr;
}

bool ZR_LayerWorldWarRank::init()
{
    // Measured on a row without a fighter, and before initTab, because that call builds the table
    // and the table asks for the row size.
    if (ZR_NodeWorldWarRank* measure = ZR_NodeWorldWarRank::create(nullptr))
        m_rowSize = measure->getNodeSize();
    if (!initTab("ccbfiles/gui_main_killsger03.ccbi", true))
        return false;
    onResetWnd();
    return true;
}

unsigned int ZR_LayerWorldWarRank::listCount() const
{
    return ZR_WorldWarData::getInstance()->getRankFighter()->count();
}

ZR_LayerWindow* ZR_LayerWorldWarRank::createRow(unsigned int index)
{
    CCArray* list = ZR_WorldWarData::getInstance()->getRankFighter();
    return index < list->count() ? ZR_NodeWorldWarRank::create(static_cast<ZR_FighterInfo*>(list->objectAtIndex(index)))
                                 : nullptr;
}

void ZR_LayerWorldWarRank::touchRow(ZR_LayerWindow* row)
{
    if (ZR_NodeWorldWarRank* rank = dynamic_cast<ZR_NodeWorldWarRank*>(row))
        rank->onFighterClick(nullptr);
}

// Each reply closes the wait message, but only 14608 and 14618 lead to a redraw; 14629 and 14638
// leave the rows alone.
void ZR_LayerWorldWarRank::onReply(unsigned short id, SerBuffer*)
{
    ZR_Message::removeALLMessage();
    if (id == 14608 || id == 14618)
        dirty();
}
