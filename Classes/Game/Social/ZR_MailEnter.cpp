/*
 * Shows the unread mail count on the main screen's button and opens the mailbox on a tap. init()
 * reads the layout, which fills the members through onAssignCCBMemberVariable, and then draws the
 * count once. After that a message marks the window dirty, and onResetWnd() takes the count afresh
 * from ZR_MailData, so no count is stored here.
 */
#include "ZR_MailEnter.h"

#include "CCBReader/CCBAnimationManager.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "ZR_Format.h"

#include "Game/Role/ZR_LayerMain.h"
#include "Game/Social/ZR_MailData.h"
#include "Game/Social/ZR_MailMainView.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_MailEnter::ZR_MailEnter()
    : m_pMailNum(nullptr)
    , m_pNodeNum(nullptr)
    , m_pNodeEffect(nullptr)
    , m_pAnimationManager(nullptr)
{
}

ZR_MailEnter::~ZR_MailEnter()
{
    // Gives back the one reference held on each member. The macro skips null, so a window whose
    // layout was never read can be destroyed as well.
    CC_SAFE_RELEASE(m_pMailNum);
    CC_SAFE_RELEASE(m_pNodeNum);
    CC_SAFE_RELEASE(m_pNodeEffect);
    CC_SAFE_RELEASE(m_pAnimationManager);
}

ZR_MailEnter* ZR_MailEnter::create()
{
    ZR_MailEnter* window = new ZR_MailEnter();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_MailEnter::init()
{
    // Starts from CCLayer and not from ZR_LayerWindow, because the layout is read just below with
    // this object as its owner.
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout("ccbfiles/obj_index_mail.ccbi", this, &m_pAnimationManager);
    if (!root)
        return false;
    addChild(root);
    onResetWnd();
    return true;
}

bool ZR_MailEnter::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this)
        return false;
    using zr_window::bind;
    // The chain stops at the first name that matches; an unknown name gives false.
    return bind(name, "MailNum", pNode, m_pMailNum) || bind(name, "m_pNodeNum", pNode, m_pNodeNum) ||
           bind(name, "m_pNodeEffect", pNode, m_pNodeEffect);
}

SEL_MenuHandler ZR_MailEnter::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro returns the handler from this function when the target and the name match, so the
    // null below stands for no match.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickOpenMail", ZR_MailEnter::OnClickOpenMail);
    return nullptr;
}

SEL_CCControlHandler ZR_MailEnter::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_MailEnter::onMessage(unsigned int, CCObject*)
{
    dirty();
}

void ZR_MailEnter::onResetWnd()
{
    ZR_MailData* data = ZR_MailData::getInstance();
    // The button leaves battle reports out: with 9 unread in total, 2 of them in table 4 and 3 in
    // table 5, it shows 4.
    const int unread = data->queryMailTotalUnRead() - data->queryMailUnRead(vqMailsTable_ArenaHist) -
                       data->queryMailUnRead(vqMailsTable_RobHist);
    const bool shown = unread >= 1;
    if (m_pNodeNum)
        m_pNodeNum->setVisible(shown);
    if (m_pNodeEffect)
        m_pNodeEffect->setVisible(shown);
    // With nothing unread the label keeps its old number, as the nodes are hidden instead.
    if (shown && m_pMailNum)
        m_pMailNum->setString(ZR_Format::fill("%d", {unread}).c_str());
}

void ZR_MailEnter::OnClickOpenMail(CCObject*)
{
    // The button does not know how deep it sits, so it climbs until it meets the main layer.
    // Outside a main layer a tap does nothing.
    for (CCNode* node = getParent(); node; node = node->getParent())
    {
        if (ZR_LayerMain* main = dynamic_cast<ZR_LayerMain*>(node))
        {
            if (ZR_MailMainView* box = ZR_MailMainView::create())
                main->pushLayer(box, true);
            return;
        }
    }
}
