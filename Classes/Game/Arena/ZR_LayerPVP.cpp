/*
 * Builds the hub's frame and swaps the pages of the PvP features inside it. create runs init,
 * which marks the hub as a holder of pages, reads the frame and calls enterLayer; a later switch
 * of page goes through enterLayer as well. enterLayer takes the page from makePage and either
 * replaces the one shown or pushes the new one.
 */
#include "ZR_LayerPVP.h"

#include "Game/Arena/ZR_PvpTable.h"
#include "Game/Contest/ZR_LayerEmperor.h"
#include "Game/Contest/ZR_LayerKing.h"
#include "Game/CrossServer/ZR_LayerOnesFight.h"
#include "Game/CrossServer/ZR_LayerOnesJonin.h"
#include "Game/CrossServer/ZR_LayerWorldWarMain.h"
#include "Game/CrossServer/ZR_LayerWorldWarRegister.h"
#include "Game/CrossServer/ZR_OnesData.h"
#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/Mining/ZR_LayerMining.h"
#include "Game/Upgrade/ZR_TreasureRobTable.h"
#include "Game/Window/ZR_Modal.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_pvp_0.ccbi";

// The page of a type from 23 to 30; null when it cannot be made.
ZR_LayerWindow* makePage(int type, bool firstIn)
{
    switch (type)
    {
    case 23: return ZR_PvpTable::create(false);
    case 24: return ZR_TreasureRobTable::create();
    case 25: return ZR_LayerKing::create();
    case 26: return ZR_LayerEmperor::create();
    case 27:
    {
        // Status 1 to 4 opens ZR_LayerOnesJonin; any other value, such as 0 or 5, opens
        // ZR_LayerOnesFight.
        const unsigned char status = ZR_OnesData::getInstance()->getStatus();
        if (status >= 1 && status <= 4)
            return ZR_LayerOnesJonin::create();
        return ZR_LayerOnesFight::create();
    }
    case 28:
    {
        ZR_LayerMining* page = ZR_LayerMining::create();
        if (page && firstIn)
            page->SetIsFirstIn(true);
        return page;
    }
    case 29: return ZR_LayerWorldWarRegister::create();
    case 30:
    {
        ZR_LayerWorldWarMain* page = ZR_LayerWorldWarMain::create();
        // Here firstIn alone is not enough: the flag is also held back while the war state is 0.
        if (page && firstIn && ZR_WorldWarData::getInstance()->getWarState() != 0)
            page->SetIsFirstIn(true);
        return page;
    }
    default: return nullptr;
    }
}

}  // namespace

ZR_LayerPVP::ZR_LayerPVP()
    : m_nLayerPVPType(kFirstType)
{
}

ZR_LayerPVP* ZR_LayerPVP::create(int type, bool firstIn)
{
    ZR_LayerPVP* hub = new ZR_LayerPVP();
    if (hub->init(type, firstIn))
    {
        hub->autorelease();
        return hub;
    }
    delete hub;
    return nullptr;
}

bool ZR_LayerPVP::init(int type, bool firstIn)
{
    if (!CCLayer::init())
        return false;
    // The windows pushed on it are its pages.
    zr_modal::setHoldsPages(this);
    // Set here because enterLayer returns early for a type out of range: create(5, false) gives a
    // hub of type 5 without a page.
    setLayerPVPType(type);
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    enterLayer(type, firstIn);
    return true;
}

bool ZR_LayerPVP::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // The base's answer is dropped: returning true tells the reader that the name is dealt with,
    // bound or not.
    ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
    return true;
}

SEL_MenuHandler ZR_LayerPVP::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerPVP::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerPVP::enterLayer(int type, bool firstIn)
{
    if (type < kFirstType || type > kLastType)
        return;
    ZR_LayerWindow* page = makePage(type, firstIn);
    if (page)
    {
        ZR_LayerWindow* shown = getSubLayer();
        // A page that has lost its parent cannot be replaced in place, so the new one is pushed,
        // as it is when there is none.
        if (shown && shown->getParent())
            shown->replaceLayer(page, true);
        else
            pushLayer(page, false);
    }
    setLayerPVPType(type);
}
