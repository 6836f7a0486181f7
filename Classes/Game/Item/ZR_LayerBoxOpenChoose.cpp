/*
 * Runs a counter dialog that picks how many boxes of a stack to open and sends the request. create
 * caps the stack size, init stores the box's ids and starts the count at the maximum, and the plus
 * and minus handlers move m_nCount within 0 and that maximum, then call dirty(). onResetWnd writes
 * the count into the labels. Confirm and cancel both close the dialog.
 */
#include "ZR_LayerBoxOpenChoose.h"

#include "Game/Window/ZR_RewardRows.h"
#include "menu_nodes/CCMenu.h"

#include <cstdio>
#include <cstring>

#include "label_nodes/CCLabelTTF.h"

#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ZR_ItemListSupport.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_item_choose.ccbi";
const float kOpenWaitSeconds = 99.0f;

}  // namespace

ZR_LayerBoxOpenChoose::ZR_LayerBoxOpenChoose()
    : m_pOpenCount(nullptr)
    , m_pOpenText(nullptr)
    , m_boxUID(0)
    , m_boxTypeID(0)
    , m_nMaximum(0)
    , m_nCount(0)
{
}

ZR_LayerBoxOpenChoose::~ZR_LayerBoxOpenChoose()
{
    CC_SAFE_RELEASE(m_pOpenCount);
    CC_SAFE_RELEASE(m_pOpenText);
}

ZR_LayerBoxOpenChoose* ZR_LayerBoxOpenChoose::create(ZR_NodeItemUnit* cell, int stackSize)
{
    ZR_LayerBoxOpenChoose* window = new ZR_LayerBoxOpenChoose();
    // A stack of 350 gives a maximum of 200, a stack of 30 gives 30.
    if (window->init(cell, stackSize < kMaxOpen ? stackSize : (int)kMaxOpen))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerBoxOpenChoose::init(ZR_NodeItemUnit* cell, int maximum)
{
    if (!CCLayer::init())
        return false;
    if (cell)
    {
        // The row is read only here and its pointer is not kept. If the item is not found,
        // m_boxTypeID stays 0.
        m_boxUID = cell->getItemUID();
        if (ItemData* item = ItemManager::getInstance()->getItemDataByUID(m_boxUID))
            m_boxTypeID = item->getItemID();
    }
    m_nMaximum = maximum > 0 ? maximum : 0;
    m_nCount = m_nMaximum;
    if (CCNode* root = zr_itemlist::readLayout(kLayout, this))
    {
        // Lower priority numbers receive touches first in cocos2d-x, so one below the menu
        // priority puts these controls ahead of ordinary menus.
        ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
        addChild(root);
    }
    onResetWnd();
    return true;
}

bool ZR_LayerBoxOpenChoose::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                      CCNode* pNode)
{
    if (pTarget != this || !pMemberVariableName)
        return false;
    const bool count = std::strcmp(pMemberVariableName, "m_pOpenCount") == 0;
    if (!count && std::strcmp(pMemberVariableName, "m_pOpenText") != 0)
        return false;
    CCLabelTTF*& member = count ? m_pOpenCount : m_pOpenText;
    CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(pNode);
    // The new label is retained before the old one is released. A node of another class casts to
    // null, which clears the member, and the name still counts as handled.
    if (label != member)
    {
        CC_SAFE_RETAIN(label);
        CC_SAFE_RELEASE(member);
        member = label;
    }
    return true;
}

SEL_MenuHandler ZR_LayerBoxOpenChoose::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Names are compared exactly, so a selector string changed here has to change in the layout
    // too.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCancleOpen", ZR_LayerBoxOpenChoose::onCancleOpen);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onConfirmOpen", ZR_LayerBoxOpenChoose::onConfirmOpen);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDec10", ZR_LayerBoxOpenChoose::onDec10);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onInc10", ZR_LayerBoxOpenChoose::onInc10);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onInc1", ZR_LayerBoxOpenChoose::onInc1);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDec1", ZR_LayerBoxOpenChoose::onDec1);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerBoxOpenChoose::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerBoxOpenChoose::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    char text[32];
    if (m_pOpenText)
    {
        snprintf(text, sizeof(text), "开启%d个", m_nCount);
        m_pOpenText->setString(text);
    }
    if (m_pOpenCount)
    {
        snprintf(text, sizeof(text), "%d", m_nCount);
        m_pOpenCount->setString(text);
    }
}

void ZR_LayerBoxOpenChoose::add(int step)
{
    // With a maximum of 35, a count of 20 goes to 30 on +10, then stops at 35; the next press
    // changes nothing and shows the message.
    if (m_nCount + step <= m_nMaximum)
        m_nCount += step;
    else if (m_nCount == m_nMaximum)
        ZR_Message::sharedZR_Message()->showMessage("没有更多可开启的道具或已达到开启上限");
    else
        m_nCount = m_nMaximum;
    dirty();
}

void ZR_LayerBoxOpenChoose::onInc1(CCObject*)
{
    add(1);
}

void ZR_LayerBoxOpenChoose::onInc10(CCObject*)
{
    add(10);
}

void ZR_LayerBoxOpenChoose::onDec1(CCObject*)
{
    m_nCount = m_nCount > 1 ? m_nCount - 1 : 0;
    dirty();
}

void ZR_LayerBoxOpenChoose::onDec10(CCObject*)
{
    // The count stops at 0 instead of going negative: 7 less 10 gives 0.
    m_nCount = m_nCount > 10 ? m_nCount - 10 : 0;
    dirty();
}

void ZR_LayerBoxOpenChoose::onConfirmOpen(CCObject*)
{
    // The stack is looked up again: a push may have removed it while the dialog was open.
    ItemData* item = ItemManager::getInstance()->getItemDataByUID(m_boxUID);
    // A count of 0, a vanished stack or one whose template id differs sends nothing, yet the
    // dialog still closes. The request names the template id and the count, not the unique id.
    if (m_nCount > 0 && item && item->getItemID() == m_boxTypeID)
    {
        ZR_Message::sharedZR_Message()->showMessage(" ", kOpenWaitSeconds);
        ZR_ShopManager::getInstance()->cs_box_item_multi(m_boxTypeID, (unsigned short)m_nCount);
    }
    popLayer(false);
}

void ZR_LayerBoxOpenChoose::onCancleOpen(CCObject*)
{
    popLayer(false);
}
