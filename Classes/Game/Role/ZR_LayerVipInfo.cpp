/*
 * Shows the VIP privileges in a scrolling list and makes the node for the role's own VIP level
 * visible. init reads a frame layout, builds a scroll view inside its container and fills it from
 * a second layout, both bound through onAssignCCBMemberVariable. Closing pops the window.
 */
#include "ZR_LayerVipInfo.h"

#include <cstring>

#include "Game/Window/ZR_LayoutReader.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "ZR_RoleData.h"
#include "platform/CCCommon.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerVipInfo::ZR_LayerVipInfo()
    : m_pVipContainer(nullptr)
    , cellSize(nullptr)
    , m_pScrollView(nullptr)
{
}

ZR_LayerVipInfo::~ZR_LayerVipInfo()
{
    CC_SAFE_RELEASE(m_pVipContainer);
    CC_SAFE_RELEASE(cellSize);
}

ZR_LayerVipInfo* ZR_LayerVipInfo::create()
{
    ZR_LayerVipInfo* window = new ZR_LayerVipInfo();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerVipInfo::init()
{
    if (!CCLayer::init())
        return false;
    // Node names are compared with this text while the layouts load, so setting it later would
    // reveal nothing.
    m_VipText = std::to_string((int)ZR_RoleData::getInstance()->getVipLevel());
    if (CCNode* root = zr_window::readLayout("ccbfiles/gui_main_vip.ccbi", this))
        addChild(root);
    // Without a container there is nowhere to put the list; the window still opens.
    if (!m_pVipContainer)
        return true;

    const CCSize view = m_pVipContainer->getContentSize();
    m_pScrollView = CCScrollView::create(view);
    m_pScrollView->setDirection(kCCScrollViewDirectionVertical);
    m_pScrollView->setAnchorPoint(ccp(0, 0));
    if (CCNode* privileges = zr_window::readLayout("ccbfiles/obj_vip_des.ccbi", this))
        m_pScrollView->addChild(privileges);
    const CCSize whole = cellSize ? cellSize->getContentSize() : view;
    m_pScrollView->setContentSize(whole);
    // The offset is measured from the bottom, so a negative y shows the top first: a view of 300
    // and content of 900 give -600.
    m_pScrollView->setContentOffset(ccp(0, view.height - whole.height), false);
    m_pVipContainer->addChild(m_pScrollView);
    return true;
}

void ZR_LayerVipInfo::onCloseClicked(CCObject*)
{
    popLayer(false);
}

bool ZR_LayerVipInfo::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pVipContainer", CCNode*, m_pVipContainer);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "cellSize", CCNode*, cellSize);
    // The layouts name nodes by level number: at VIP 3 the node named "3" is shown, while the
    // others keep the visibility the layout gave them.
    if (pTarget == this && pNode && pMemberVariableName && m_VipText == pMemberVariableName)
    {
        pNode->setVisible(true);
        return true;
    }
    return false;
}

SEL_MenuHandler ZR_LayerVipInfo::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerVipInfo::onCloseClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerVipInfo::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
