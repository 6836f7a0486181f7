/*
 * Holds one page at a time and swaps it when the player changes between lineup and equipment.
 * Opening stores the page type and the starting general, then onResetWnd builds the page for that
 * type. The enter methods record the type before showPage puts the new page in.
 */
#include "ZR_LayerGerCommand.h"

#include "Game/Window/ZR_Modal.h"

#include "Game/General/GerData.h"
#include "Game/Team/ZR_LayerGerEquipment.h"
#include "Game/Team/ZR_LayerGerTeam.h"
#include "Game/Team/ZR_TeamData.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerGerCommand::ZR_LayerGerCommand() : m_LayerGerType(kTypeTeamPage) {}

ZR_LayerGerCommand* ZR_LayerGerCommand::create(int layerGerType)
{
    ZR_LayerGerCommand* window = new ZR_LayerGerCommand();
    if (window->init(layerGerType))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerGerCommand::init(int layerGerType)
{
    if (!CCLayer::init())
        return false;
    // The windows pushed on it are its pages.
    zr_modal::setHoldsPages(this);
    setLayerGerType(layerGerType);
    // Opened on the equipment page, the window starts on the general of the
    // current position (the main screen's head sets it), else on the first one.
    ZR_TeamData* team = ZR_TeamData::getInstance();
    // Zero stands for no chosen general; the equipment page then opens on its first card.
    unsigned long long start = 0;
    if (layerGerType == kTypeGerEquip)
    {
        TeamDataStruct* member = team->getTeamMemberByIndex(team->getCurIndex());
        if (member && member->ger)
            start = member->ger->getGerID();
    }
    // Must come before onResetWnd, because enterGerEquip reads NowGer back to create its page.
    team->setNowGer(start);
    onResetWnd();
    return true;
}

void ZR_LayerGerCommand::onResetWnd()
{
    // A type other than the two page types shows nothing.
    switch (m_LayerGerType)
    {
    case kTypeTeamPage: enterTeamPage(); break;
    case kTypeGerEquip: enterGerEquip(); break;
    default: break;
    }
}

bool ZR_LayerGerCommand::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}

SEL_MenuHandler ZR_LayerGerCommand::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onTeamClicked", ZR_LayerGerCommand::onTeamClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGerEquipClicked", ZR_LayerGerCommand::onGerEquipClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGerCommand::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerGerCommand::showPage(ZR_LayerWindow* page)
{
    if (!page)
        return;
    // A page still attached is replaced in place; with no page, or one without a parent, there is
    // nothing to replace, so the new one is pushed.
    ZR_LayerWindow* current = getSubLayer();
    if (current && current->getParent())
        current->replaceLayer(page, false);
    else
        pushLayer(page, false);
}

void ZR_LayerGerCommand::enterTeamPage()
{
    setLayerGerType(kTypeTeamPage);
    showPage(ZR_LayerGerTeam::create(1));
}

void ZR_LayerGerCommand::enterGerEquip()
{
    setLayerGerType(kTypeGerEquip);
    showPage(ZR_LayerGerEquipment::create((long long)ZR_TeamData::getInstance()->getNowGer()));
}

void ZR_LayerGerCommand::onTeamClicked(CCObject*)
{
    // A tap for the page already shown is ignored, so it is not rebuilt; a missing sub-layer still
    // gets one.
    if (m_LayerGerType != kTypeTeamPage || !getSubLayer())
        enterTeamPage();
}

void ZR_LayerGerCommand::onGerEquipClicked(CCObject*)
{
    if (m_LayerGerType != kTypeGerEquip || !getSubLayer())
        enterGerEquip();
}
