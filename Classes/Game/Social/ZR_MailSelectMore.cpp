/*
 * Shows a button that requests more records of one table. The owner chooses the table with
 * setCurrentTable(), and the next onResetWnd() shows or hides the button by whether that table
 * holds mails. A tap then sends one of two requests, depending on the table.
 */
#include "ZR_MailSelectMore.h"

#include "GUI/CCControlExtension/CCControlButton.h"

#include "Game/Social/ZR_MailData.h"
#include "Game/Window/ZR_BindMember.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Lower priorities are asked first in cocos2d-x, so -1 comes before the list's 0.
const int kAheadOfTheList = -1;

}  // namespace

ZR_MailSelectMore::ZR_MailSelectMore()
    : m_nCurrentTable(vqMailsTable_System)
    , m_pMore(nullptr)
{
    setWndccb("ccbfiles/obj_list_more.ccbi");
}

ZR_MailSelectMore::~ZR_MailSelectMore()
{
    CC_SAFE_RELEASE(m_pMore);
}

ZR_MailSelectMore* ZR_MailSelectMore::create()
{
    ZR_MailSelectMore* row = new ZR_MailSelectMore();
    if (row->init())
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_MailSelectMore::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !zr_window::bind(name, "More", pNode, m_pMore))
        return false;
    // The row stands in a list, which takes its touches at priority 0 and swallows them.
    if (m_pMore)
        m_pMore->setTouchPriority(kAheadOfTheList);
    return true;
}

SEL_CCControlHandler ZR_MailSelectMore::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "OnClickMore", ZR_MailSelectMore::OnClickMore);
    return nullptr;
}

void ZR_MailSelectMore::onResetWnd()
{
    if (!m_pMore)
        return;
    // A CCControlButton zooms while pressed, so a redraw puts it back to plain size.
    m_pMore->setScale(1.0f);
    m_pMore->setVisible(!ZR_MailData::getInstance()->getMails(m_nCurrentTable).empty());
}

// Both history tables page through their own request; other tables use the mail one.
void ZR_MailSelectMore::OnClickMore(CCObject*, unsigned int)
{
    if (m_nCurrentTable == vqMailsTable_ArenaHist || m_nCurrentTable == vqMailsTable_RobHist)
        ZR_MailData::getInstance()->cs_hist_more(m_nCurrentTable);
    else
        ZR_MailData::getInstance()->cs_mail_more(m_nCurrentTable);
}
