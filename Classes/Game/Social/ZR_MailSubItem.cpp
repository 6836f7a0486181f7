/*
 * Draws one mail record as a row and turns taps on its buttons into server requests. Layout
 * members are bound first, then onInitDidFinish() creates the text box that later redraws fill.
 * After setMailUid(), a call to onResetWnd() looks the record up and derives the buttons, text and
 * age from it. The click handlers start from the id again rather than from a stored record, so a
 * mail that has gone is noticed at the tap where its content is needed.
 */
#include "ZR_MailSubItem.h"

#include <ctime>

#include "RichBox.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_GameInfo.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"

#include "Game/Arena/ZR_DataPVPManager.h"
#include "Game/Arena/ZR_DataPVPRank.h"
#include "Game/Social/ZR_MailData.h"
#include "Game/Social/ZR_MailEdit.h"
#include "Game/Social/ZR_MailMainView.h"
#include "Game/Upgrade/ZR_TreasureScrambleManager.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Item/RewardTempleteValue.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_mail_type.ccbi";
const char* const kPlaceholder = "没有初始化我啊 ！！！！";
const unsigned short kArenaAnyRank = 65535;
const size_t kAgeBytes = 63;

// The search includes `from` itself and ends at the nearest match, or with null above the topmost
// node.
template <class T>
T* findAncestor(CCNode* from)
{
    for (CCNode* node = from; node; node = node->getParent())
    {
        if (T* found = dynamic_cast<T*>(node))
            return found;
    }
    return nullptr;
}

}  // namespace

ZR_MailSubItem::ZR_MailSubItem()
    : m_mailUid(0)
    , m_pAgree(nullptr)
    , m_pDelete(nullptr)
    , m_pRefuse(nullptr)
    , m_pReply(nullptr)
    , m_pRichBoxPosition(nullptr)
    , m_pTake(nullptr)
    , m_pBeatBack(nullptr)
    , m_pReplay(nullptr)
    , m_pTime(nullptr)
    , m_pMenu(nullptr)
    , m_pRichBox(nullptr)
    , m_pSize(nullptr)
{
    setWndccb(kLayout);
}

// Gives back one reference per member; the one on m_pRichBox was taken in onInitDidFinish(). Null
// members are skipped, so create() can delete a row whose init() failed halfway.
ZR_MailSubItem::~ZR_MailSubItem()
{
    CC_SAFE_RELEASE(m_pAgree);
    CC_SAFE_RELEASE(m_pDelete);
    CC_SAFE_RELEASE(m_pRefuse);
    CC_SAFE_RELEASE(m_pReply);
    CC_SAFE_RELEASE(m_pRichBoxPosition);
    CC_SAFE_RELEASE(m_pTake);
    CC_SAFE_RELEASE(m_pBeatBack);
    CC_SAFE_RELEASE(m_pReplay);
    CC_SAFE_RELEASE(m_pTime);
    CC_SAFE_RELEASE(m_pMenu);
    CC_SAFE_RELEASE(m_pRichBox);
    CC_SAFE_RELEASE(m_pSize);
}

// The caller must retain the row or add it to a parent before the autorelease pool drains, as
// zr_mail::rowFor does.
ZR_MailSubItem* ZR_MailSubItem::create()
{
    ZR_MailSubItem* row = new ZR_MailSubItem();
    if (row->init())
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_MailSubItem::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this)
        return false;
    using zr_window::bind;
    // The chain stops at the first bind() that returns true. A name that none of them takes gives
    // false.
    return bind(name, "Agree", pNode, m_pAgree) || bind(name, "Delete", pNode, m_pDelete) ||
           bind(name, "Refuse", pNode, m_pRefuse) || bind(name, "Reply", pNode, m_pReply) ||
           bind(name, "RichBoxPosition", pNode, m_pRichBoxPosition) || bind(name, "Take", pNode, m_pTake) ||
           bind(name, "BeatBack", pNode, m_pBeatBack) || bind(name, "Replay", pNode, m_pReplay) ||
           bind(name, "Time", pNode, m_pTime) || bind(name, "menu", pNode, m_pMenu) ||
           bind(name, "size", pNode, m_pSize);
}

SEL_MenuHandler ZR_MailSubItem::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Each macro returns its handler when both the target and the name match, so the final null
    // means that no handler was found.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickReply", ZR_MailSubItem::OnClickReply);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickTake", ZR_MailSubItem::OnClickTake);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickAgree", ZR_MailSubItem::OnClickAgree);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickDelete", ZR_MailSubItem::OnClickDelete);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickRefuse", ZR_MailSubItem::OnClickRefuse);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickReplay", ZR_MailSubItem::OnClickReplay);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickBeatBack", ZR_MailSubItem::OnClickBeatBack);
    return nullptr;
}

// Runs once the layout members are bound, since it reads m_pSize and m_pRichBoxPosition. The
// measured size is what zr_mail::cellSizeOf falls back on when the layout has no design size.
void ZR_MailSubItem::onInitDidFinish()
{
    if (m_pSize)
        m_rowSize = m_pSize->getContentSize();
    m_pRichBox = RichBox::create();
    if (m_pRichBox)
    {
        m_pRichBox->retain();
        if (m_pRichBoxPosition)
            m_pRichBoxPosition->addChild(m_pRichBox);
        else
            addChild(m_pRichBox);
    }
    onSetRbfText(kPlaceholder);
    ZR_LayerWindowEx::onInitDidFinish();
}

// Parses the markup without scrolling first, then measures it to decide whether scrolling is
// needed. Without a position node the area is 0 by 0, so text of any height counts as too tall.
void ZR_MailSubItem::onSetRbfText(std::string markup)
{
    if (!m_pRichBox)
        return;
    const CCSize area = m_pRichBoxPosition ? m_pRichBoxPosition->getContentSize() : CCSizeZero;
    sRbfContent* content = m_pRichBox->getRbContent();
    content->width = area.width;
    content->height = area.height;
    // Rows are reused, so a flag left at 1 by an earlier, longer text must be cleared before this
    // one is parsed.
    content->scrollable = 0;
    content->text = markup;
    m_pRichBox->reparse();
    if (m_pRichBox->getContentSize().height > area.height)
    {
        // Taller than the row: the text keeps to its area and scrolls there.
        content->scrollable = 1;
        m_pRichBox->resetUi();
    }
    // The height is read again here because resetUi() may have run since the first measurement. An
    // area 60 high with text 40 high gives y = 20, which leaves the spare room below the text.
    m_pRichBox->setPosition(CCPoint(m_pRichBox->getPositionX(), area.height - m_pRichBox->getContentSize().height));
}

// Returns a mask of kButton flags, and 0 for an unknown kind, which leaves the row without
// buttons. The flags matter only for kinds 7 and 8.
int ZR_MailSubItem::buttonsOf(int mailType, unsigned char flags)
{
    switch (mailType)
    {
    case 1: return kButtonDelete;
    case 2: return kButtonTake;
    case 3:
    case 4: return kButtonAgree | kButtonRefuse;
    case 5:
    case 6: return kButtonReply | kButtonDelete;
    // Both upper bits are required: flags 0xC0 add the beat-back button, while 0x80 alone leaves
    // just the replay. Kind 8 tests the single bit 0x20 instead.
    case 7: return kButtonReplay | ((flags & 0xC0) == 0xC0 ? kButtonBeatBack : 0);
    case 8: return kButtonReplay | ((flags & 0x20) ? kButtonBeatBack : 0);
    default: return 0;
    }
}

// Works in whole hours. A mail sent 20 hours ago gives days = 0 and rest = 20: at local hour 10
// the difference is negative and it counts as 1 day old, while at hour 21 it stays at 0. Sent 30
// hours ago and read at hour 3, it has days = 1 and rest = 6, which becomes 2.
std::string ZR_MailSubItem::ageText(unsigned int now, unsigned int sendTime, int localHour)
{
    // The values are unsigned, so a send time ahead of the clock would wrap to a huge age; it
    // counts as 0 instead.
    const unsigned int age = now > sendTime ? now - sendTime : 0;
    const unsigned int hours = age / 3600;
    unsigned int days = hours / 24;
    const int rest = (int)(hours % 24);
    // Days count local calendar days: a mail from before the last midnight is a day older.
    if (localHour - rest < 0)
        ++days;
    // Entry 26 is passed as an argument and is never read as a format. Entry 27 is itself the
    // format and receives the day count.
    if (days < 1)
        return ZR_Format::fill("%s", {ZR_GameInfo::GetDescription("gameinfo.xml", 26)}, kAgeBytes);
    return ZR_Format::fill(ZR_GameInfo::GetDescription("gameinfo.xml", 27), {days}, kAgeBytes);
}

// Expects a single flag; a combined mask matches no case and gives null.
CCNode* ZR_MailSubItem::getButton(int flag) const
{
    switch (flag)
    {
    case kButtonAgree: return m_pAgree;
    case kButtonDelete: return m_pDelete;
    case kButtonRefuse: return m_pRefuse;
    case kButtonReply: return m_pReply;
    case kButtonTake: return m_pTake;
    case kButtonBeatBack: return m_pBeatBack;
    case kButtonReplay: return m_pReplay;
    default: return nullptr;
    }
}

// Every button is hidden before the lookup, so a reused row cannot keep those of its previous
// mail. When the mail is not found the row stays without buttons, and its text and time are left
// as they were.
void ZR_MailSubItem::onResetWnd()
{
    static const int kAll[] = {kButtonAgree, kButtonDelete, kButtonRefuse, kButtonReply,
                               kButtonTake,  kButtonBeatBack, kButtonReplay};
    for (int flag : kAll)
    {
        if (CCNode* button = getButton(flag))
            button->setVisible(false);
    }
    ZR_MailData* data = ZR_MailData::getInstance();
    const sMailCell* mail = data->queryMail((long long)m_mailUid);
    if (!mail)
        return;
    const int shown = buttonsOf(mail->mailType, mail->reportFlags);
    for (int flag : kAll)
    {
        // A layout need not contain every button, so an unbound one is skipped.
        CCNode* button = getButton(flag);
        if (button && (shown & flag))
            button->setVisible(true);
    }
    onSetRbfText(data->queryMailRbfContent((long long)m_mailUid));
    if (m_pTime)
    {
        // The moment comes from the server clock, but its hour is taken in the device's time zone,
        // which decides where midnight falls for ageText().
        const unsigned int now = SocketClient::getInstance()->getServerTime();
        const time_t t = (time_t)now;
        std::tm local = std::tm();
        localtime_r(&t, &local);
        m_pTime->setString(ageText(now, mail->sendTime, local.tm_hour).c_str());
    }
}

// Does nothing when the mail is gone or no mailbox stands above the row, since the editor needs
// the name from one and is pushed onto the other.
void ZR_MailSubItem::OnClickReply(CCObject*)
{
    ZR_MailMainView* box = findAncestor<ZR_MailMainView>(getParent());
    const sMailCell* mail = ZR_MailData::getInstance()->queryMail((long long)m_mailUid);
    if (!box || !mail)
        return;
    ZR_MailEdit* edit = ZR_MailEdit::create();
    if (!edit)
        return;
    edit->setDefaultName(mail->roleName.c_str());
    box->pushLayer(edit, true);
}

// Copies the rewards into the mailbox before the request goes out, so they can be shown without
// reading the mail again. The request is sent even if the copy was skipped.
void ZR_MailSubItem::OnClickTake(CCObject*)
{
    ZR_MailData* data = ZR_MailData::getInstance();
    ZR_MailMainView* box = findAncestor<ZR_MailMainView>(this);
    const sMailCell* mail = data->queryMail((long long)m_mailUid);
    if (box && mail && box->getRewardArray())
    {
        CCArray* rewards = box->getRewardArray();
        // Drops what an earlier claim left, which would otherwise be listed with this one.
        rewards->removeAllObjects();
        const std::map<unsigned int, unsigned int>* maps[] = {&mail->reward.items, &mail->reward.generals};
        for (int kind = 0; kind < 2; ++kind)
        {
            for (const auto& entry : *maps[kind])
            {
                // The type is the map's position plus one: 1 for items, 2 for generals. An items
                // entry {1001, 5} becomes create(1, 1001, 5). The id is narrowed to 16 bits, so it
                // must not exceed 65535.
                rewards->addObject(
                    RewardTempleteValue::create((unsigned char)(kind + 1), (unsigned short)entry.first, entry.second));
            }
        }
    }
    data->cs_mail_draw_reward((long long)m_mailUid);
}

void ZR_MailSubItem::OnClickAgree(CCObject*)
{
    ZR_MailData::getInstance()->cs_mail_agree_friend((long long)m_mailUid);
}

void ZR_MailSubItem::OnClickDelete(CCObject*)
{
    ZR_MailData::getInstance()->cs_mail_delete((long long)m_mailUid);
}

// Refusing sends the same request as deleting; the server gets no separate refusal message.
void ZR_MailSubItem::OnClickRefuse(CCObject*)
{
    ZR_MailData::getInstance()->cs_mail_delete((long long)m_mailUid);
}

// The request names the table as well as the id, so the table is looked up first.
void ZR_MailSubItem::OnClickReplay(CCObject*)
{
    ZR_MailData* data = ZR_MailData::getInstance();
    data->cs_hist_replay(data->queryMailTabel((long long)m_mailUid), m_mailUid);
}

// The table holding the record selects the fight: arena history goes to the PVP manager, anything
// else to the plunder request.
void ZR_MailSubItem::OnClickBeatBack(CCObject*)
{
    ZR_MailData* data = ZR_MailData::getInstance();
    const sMailCell* mail = data->queryMail((long long)m_mailUid);
    if (!mail)
        return;
    if (data->queryMailTabel((long long)m_mailUid) == vqMailsTable_ArenaHist)
    {
        ZR_DataPVPRank* rank = new ZR_DataPVPRank();
        rank->setRoleID(mail->roleId);
        rank->setRoleName(mail->roleName.c_str());
        rank->setRoleLevel(0);
        ZR_DataPVPManager::getInstance()->setTarget(rank);
        // Drops this method's own reference from new, so the object lives on only through a
        // reference taken by the manager.
        rank->release();
        ZR_DataPVPManager::getInstance()->cs_pvp_fight(mail->roleId, kArenaAnyRank);
        return;
    }
    ZR_TreasureScrambleManager::getInstance()->cs_plunder_fight(mail->roleId, mail->reportValue);
}
