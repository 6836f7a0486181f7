/*
 * Holds what the rows of the settings list share: reading a layout, keeping its named nodes and
 * finding the window around the row. A row's init calls initWithLayout, which makes the reader
 * call onAssignCCBMemberVariable on the row before it returns, so members are bound by the time
 * init goes on. Bound nodes are retained and released in the destructor.
 */
#include "ZR_NodeSettingUnit.h"

#include <cstring>

#include "Game/Window/ZR_LayoutReader.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "Game/Login/ZR_LayerSettingMain.h"
#include "platform/CCCommon.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_NodeSettingUnit::ZR_NodeSettingUnit()
    : size(nullptr)
{
}

ZR_NodeSettingUnit::~ZR_NodeSettingUnit()
{
    CC_SAFE_RELEASE(size);
}

bool ZR_NodeSettingUnit::initWithLayout(const char* layout)
{
    if (!CCLayer::init())
        return false;
    // A null or empty name fails before the reader is asked; this matters for ZR_NodeUnitHv, whose
    // layout name comes from the platform.
    if (!layout || !*layout)
        return false;
    CCNode* root = zr_window::readLayout(layout, this);
    if (!root)
        return false;
    addChild(root);
    return true;
}

bool ZR_NodeSettingUnit::bindButton(const char* memberName, const char* name, CCNode* node, CCControlButton*& member)
{
    if (std::strcmp(memberName, name) != 0)
        return false;
    CCControlButton* button = dynamic_cast<CCControlButton*>(node);
    // Binding the same button again changes nothing. A node that is not a control button leaves
    // the member null, yet the name still counts as handled.
    if (button != member)
    {
        CC_SAFE_RETAIN(button);
        CC_SAFE_RELEASE(member);
        member = button;
    }
    return true;
}

void ZR_NodeSettingUnit::setShown(CCNode* node, bool shown)
{
    // Members the layout did not bind are null, so callers can pass them without a check.
    if (node)
        node->setVisible(shown);
}

bool ZR_NodeSettingUnit::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The base window gets first claim on the name; "size" is compared only when it declines.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget == this && std::strcmp(pMemberVariableName, "size") == 0)
    {
        if (pNode != size)
        {
            CC_SAFE_RETAIN(pNode);
            CC_SAFE_RELEASE(size);
            size = pNode;
        }
        return true;
    }
    return false;
}

SEL_MenuHandler ZR_NodeSettingUnit::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    (void)pTarget;
    (void)pSelectorName;
    return nullptr;
}

SEL_CCControlHandler ZR_NodeSettingUnit::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    (void)pTarget;
    (void)pSelectorName;
    // The default for a row without buttons; rows that have some override this.
    return nullptr;
}

ZR_LayerSettingMain* ZR_NodeSettingUnit::findSettingMain()
{
    // The walk begins at the row and climbs, so it can find the window only after the row has been
    // added under it.
    for (CCNode* node = this; node; node = node->getParent())
        if (ZR_LayerSettingMain* settings = dynamic_cast<ZR_LayerSettingMain*>(node))
            return settings;
    return nullptr;
}
