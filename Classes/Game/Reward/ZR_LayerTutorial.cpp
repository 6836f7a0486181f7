#include "ZR_LayerTutorial.h"

#include "menu_nodes/CCMenu.h"

#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_tutorial_pos.ccbi";

}  // namespace

ZR_LayerTutorial::ZR_LayerTutorial()
    : m_pTarget(nullptr)
    , m_pMenu(nullptr)
{
}

ZR_LayerTutorial::~ZR_LayerTutorial()
{
    CC_SAFE_RELEASE(m_pMenu);
}

ZR_LayerTutorial* ZR_LayerTutorial::create(CCNode* target)
{
    ZR_LayerTutorial* layer = new ZR_LayerTutorial();
    if (layer->init(target))
    {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ZR_LayerTutorial::init(CCNode* target)
{
    if (!CCLayer::init())
        return false;
    m_pTarget = target;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    // Set before the menu enters the stage: it registers at this priority.
    if (m_pMenu)
        m_pMenu->setTouchPriority(kTouchPriority);
    return true;
}

bool ZR_LayerTutorial::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "menu", CCMenu*, m_pMenu);
    return false;
}

SEL_MenuHandler ZR_LayerTutorial::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerTutorial::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
