/*
 * Builds a modal pop-up for one numbered option and reports a confirmed choice to the window that
 * opened it. create() runs init(), which loads the option's layout with this object as selector
 * resolver, so the layout's buttons reach the two click handlers. Both handlers close the pop-up.
 */
#include "ZR_LayerGerBuyConfirm.h"

#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Startup/ZR_SceneInitGer.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"
#include "ZR_Format.h"
#include "menu_nodes/CCMenu.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerGerBuyConfirm::ZR_LayerGerBuyConfirm()
    : m_nOption(0)
    , m_pWindow(nullptr)
{
}

ZR_LayerGerBuyConfirm* ZR_LayerGerBuyConfirm::create(int option, ZR_SceneInitGer* window)
{
    ZR_LayerGerBuyConfirm* popup = new ZR_LayerGerBuyConfirm();
    if (popup->init(option, window))
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

bool ZR_LayerGerBuyConfirm::init(int option, ZR_SceneInitGer* window)
{
    // Rejected before any layout is read; create() then deletes the object and returns null.
    if (option < 1 || option > ZR_SceneInitGer::kChoices || !CCLayer::init())
        return false;
    m_nOption = option;
    m_pWindow = window;
    // Two digits with a leading zero: option 3 reads gui_chooseger_unit03.ccbi.
    const std::string layout = ZR_Format::fill("ccbfiles/gui_chooseger_unit%02d.ccbi", {option});
    CCNode* root = zr_window::readLayout(layout.c_str(), this);
    if (root)
    {
        // The pop-up's buttons answer ahead of its guard, the guard ahead of the window below.
        ZR_RaiseControls(root, kCCMenuHandlerPriority - 2);
        addChild(root);
    }
    // Lower values are served first: with the engine's menu priority of -128, the buttons sit at
    // -130 and this guard at -129.
    setTouchPriority(kCCMenuHandlerPriority - 1);
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    return true;
}

void ZR_LayerGerBuyConfirm::onGerBuyClick(CCObject*, CCControlEvent)
{
    // popLayer may drop the last other reference, so this one keeps the object alive until the
    // handler ends.
    retain();
    ZR_Message::sharedZR_Message()->showMessage("", 999.0f);
    // Options count from 1 but the window is given an index from 0: option 3 is passed as 2.
    if (m_pWindow)
        m_pWindow->chooseGerback(m_nOption - 1);
    popLayer(false);
    release();
}

void ZR_LayerGerBuyConfirm::onGerBuyCancle(CCObject*, CCControlEvent)
{
    popLayer(false);
}

SEL_MenuHandler ZR_LayerGerBuyConfirm::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGerBuyConfirm::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGerBuyClick", ZR_LayerGerBuyConfirm::onGerBuyClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGerBuyCancle", ZR_LayerGerBuyConfirm::onGerBuyCancle);
    return nullptr;
}
