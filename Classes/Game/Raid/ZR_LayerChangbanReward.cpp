/*
 * Fills a reward pop-up from a list and, through readPassReward, decodes a server body into such a
 * list. create runs init, which copies the list and reads the layout; onAssignCCBMemberVariable
 * passes the layout's nodes to m_rows, and onResetWnd then fills those rows. Confirming runs the
 * callback stored by setCallBack and closes the layer.
 */
#include "ZR_LayerChangbanReward.h"

#include "Game/General/ZR_NodeGer.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Reward/ZR_RewardData.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "SerBuffer.h"
#include "cocoa/CCArray.h"
#include "menu_nodes/CCMenu.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_longboard_passward.ccbi";
const int kEntries = 4;

CCNode* itemIcon(unsigned short id)
{
    return ZR_NodeItem::create(id);
}

CCNode* gerIcon(unsigned short id)
{
    return ZR_NodeGer::create(id, 0, 0);
}

}  // namespace

ZR_LayerChangbanReward::ZR_LayerChangbanReward()
    : m_rows(kEntries, 1, "icon")
    , m_pTarget(nullptr)
    , m_pSelector(nullptr)
    , m_pRewardList(new CCArray())
{
    m_pRewardList->init();
}

ZR_LayerChangbanReward::~ZR_LayerChangbanReward()
{
    CC_SAFE_RELEASE(m_pRewardList);
}

ZR_LayerChangbanReward* ZR_LayerChangbanReward::create(CCArray* list)
{
    ZR_LayerChangbanReward* popup = new ZR_LayerChangbanReward();
    if (popup->init(list))
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

bool ZR_LayerChangbanReward::readPassReward(SerBuffer* buffer, CCArray* list)
{
    unsigned char result = 0;
    if (!buffer || !list || !buffer->ReadUINT8(&result) || result != 1)
        return false;
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return false;
    // Each init continues in the buffer where the previous bundle ended, so the bundles must be
    // read in order. A count of 0 succeeds and leaves the list as it was.
    for (unsigned short i = 0; i < count; ++i)
    {
        ZR_RewardData bundle;
        if (!bundle.init(buffer))
            return false;
        bundle.convert2TemplateValueArray(list);
    }
    return true;
}

bool ZR_LayerChangbanReward::init(CCArray* list)
{
    if (!CCLayer::init())
        return false;
    if (list)
        m_pRewardList->addObjectsFromArray(list);
    // An unreadable layout does not fail init; the pop-up is then created with no row nodes bound.
    if (CCNode* root = zr_window::readLayout(kLayout, this))
    {
        // cocos2d serves lower priority numbers first, so one below the menu value comes ahead of
        // ordinary menus.
        ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
        addChild(root);
    }
    onResetWnd();
    return true;
}

void ZR_LayerChangbanReward::onResetWnd()
{
    m_rows.fill(m_pRewardList, false, itemIcon, gerIcon);
}

bool ZR_LayerChangbanReward::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                       CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    // The base class has first pick. Any other name goes to m_rows, and true is returned whether
    // or not a row wanted it.
    m_rows.bind(pMemberVariableName, pNode);
    return true;
}

SEL_MenuHandler ZR_LayerChangbanReward::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerChangbanReward::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                           const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCommitClicked", ZR_LayerChangbanReward::onCommitClicked);
    return nullptr;
}

void ZR_LayerChangbanReward::setCallBack(CCObject* target, SEL_CallFuncO selector)
{
    m_pTarget = target;
    m_pSelector = selector;
}

void ZR_LayerChangbanReward::onCommitClicked(CCObject* sender, CCControlEvent)
{
    // The callback may close the screen that holds this pop-up.
    retain();
    // Both halves must be set; without them confirming simply closes the pop-up.
    if (m_pTarget && m_pSelector)
        (m_pTarget->*m_pSelector)(sender);
    popLayer(false);
    release();
}
