/*
 * Shows one battle report as a list row. create() loads the layout and puts a rich text box into
 * it; setReportInfo() then keeps a copy of the entry, turns a configured template into markup,
 * lays it out and shows the report's age. Button taps walk up the parent chain to the first node
 * that implements the delegate interface, so the row needs no link to its list.
 */
#include "ZR_NodeReportBox.h"

#include <cstdio>
#include <cstring>

#include "Game/Window/ZR_LayoutReader.h"
#include "RichBox.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_GameInfo.h"
#include "ZR_ReportBoxDelegate.h"
#include "label_nodes/CCLabelTTF.h"
#include "ZR_BattleBind.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_battlemail_type_1.ccbi";
const char* const kTemplateTable = "email_content.xml";
const unsigned short kTemplateRow = 301;
const unsigned int kSecondsPerDay = 86400;

using zr_battle::bindMember;

}  // namespace

ZR_NodeReportBox::ZR_NodeReportBox()
    : m_ReportUid(0)
    , m_ReportTime(0)
    , BeatBack(nullptr)
    , Replay(nullptr)
    , Time(nullptr)
    , RichBoxPosition(nullptr)
    , size(nullptr)
    , m_pRichBox(nullptr)
{
}

// m_pRichBox is left out because it is never retained here; the node it was added to owns it.
ZR_NodeReportBox::~ZR_NodeReportBox()
{
    CC_SAFE_RELEASE(BeatBack);
    CC_SAFE_RELEASE(Replay);
    CC_SAFE_RELEASE(Time);
    CC_SAFE_RELEASE(RichBoxPosition);
    CC_SAFE_RELEASE(size);
}

ZR_NodeReportBox* ZR_NodeReportBox::create()
{
    ZR_NodeReportBox* row = new ZR_NodeReportBox();
    if (row->init())
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeReportBox::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    RichBox* box = RichBox::create();
    if (!box)
        return false;
    m_pRichBox = box;
    // The box takes the placeholder's size and hangs from it. Without a placeholder it hangs from
    // the row itself, so that the text still has a parent.
    if (RichBoxPosition)
    {
        box->setContentSize(RichBoxPosition->getContentSize());
        RichBoxPosition->addChild(box);
    }
    else
    {
        addChild(box);
    }
    return true;
}

// Going byte by byte is sound for UTF-8, since the bytes of a multi-byte character never equal
// these ASCII ones. "a<b" becomes "a＜b", and each replaced bracket or slash grows from one byte to
// three.
std::string ZR_NodeReportBox::escapeMarkup(const std::string& text)
{
    // The markup has no escapes: the characters that open a tag or break a
    // line become their full-width or blank look-alikes.
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        switch (c)
        {
        case '<': out += "＜"; break;
        case '>': out += "＞"; break;
        case '/': out += "／"; break;
        case '\n':
        case '\r': out += ' '; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string ZR_NodeReportBox::reportText(const std::string& templ, const p_pvp_replay_info& info)
{
    std::string markup = templ;
    // Braces become angle brackets before the names go in, so "{b}" in the template turns into a
    // tag while a brace in a player's name stays plain text.
    for (char& c : markup)
    {
        if (c == '{')
            c = '<';
        else if (c == '}')
            c = '>';
    }
    const std::string attacker = escapeMarkup(info.attackerName);
    const std::string defender = escapeMarkup(info.defenderName);
    // The order of the values is fixed by the template: attacker, defender, attacker again, then
    // value1.
    return ZR_Format::fill(markup, {attacker, defender, attacker, (int)info.value1}, kMaxReportBytes);
}

void ZR_NodeReportBox::setReportInfo(const p_pvp_replay_info& info)
{
    const std::string templ = ZR_GameInfo::GetConfigValue(kTemplateTable, kTemplateRow, "des");
    m_ReportInfo = info;
    // With no template text the box keeps what it showed before; the id and the age are still
    // updated.
    if (!templ.empty())
        setRichBoxString(reportText(templ, info).c_str());
    setReportUid(info.replayUID);
    setVisible(true);
    setTime(info.time);
}

void ZR_NodeReportBox::getReportInfo(p_pvp_replay_info& info) const
{
    info = m_ReportInfo;
}

// The age counts whole days and drops the rest: 86399 seconds show as today, 90000 seconds as one
// day.
void ZR_NodeReportBox::setTime(unsigned int time)
{
    m_ReportTime = time;
    const unsigned int now = SocketClient::getInstance()->getServerTime();
    // A report stamped after the server's clock is today's, not 49710 days old.
    const unsigned short days = now > time ? (unsigned short)((now - time) / kSecondsPerDay) : 0;
    if (days == 0)
    {
        setTimeLable("今日");
        return;
    }
    // At most five digits, two three-byte characters and the terminator make 12 bytes, so 16 are
    // enough.
    char text[16];
    snprintf(text, sizeof(text), "%u天前", (unsigned int)days);
    setTimeLable(text);
}

void ZR_NodeReportBox::setTimeLable(const char* text)
{
    if (text && Time)
        Time->setString(text);
}

const char* ZR_NodeReportBox::getTimeText() const
{
    return Time ? Time->getString() : "";
}

void ZR_NodeReportBox::setRichBoxString(const char* text)
{
    if (!m_pRichBox || !text)
        return;
    const CCSize area = RichBoxPosition ? RichBoxPosition->getContentSize() : CCSizeZero;
    // The content fields must be set before reparse(), which lays the text out from them.
    sRbfContent* content = m_pRichBox->getRbContent();
    content->text = text;
    content->scrollable = 0;
    content->width = area.width;
    content->height = area.height;
    m_pRichBox->reparse();
    // This needs the height that reparse() has just produced. In an area 100 high, a box 30 high
    // goes to y = 70; text taller than the area gets a negative y.
    m_pRichBox->setPosition(CCPoint(m_pRichBox->getPositionX(), area.height - m_pRichBox->getContentSize().height));
}

void ZR_NodeReportBox::visableBeatBackMenu(bool visible)
{
    if (BeatBack)
        BeatBack->setVisible(visible);
}

bool ZR_NodeReportBox::getNodeSize(CCSize& out)
{
    if (!size)
        return false;
    out = size->getContentSize();
    return true;
}

ZR_ReportBoxDelegate* ZR_NodeReportBox::findDelegate()
{
    // The search starts at the row itself and tests only nodes that have a parent, so a detached
    // row finds no delegate. The delegate type is not a CCNode, hence the dynamic_cast across to
    // it.
    for (CCNode* node = this; node && node->getParent(); node = node->getParent())
    {
        if (ZR_ReportBoxDelegate* delegate = dynamic_cast<ZR_ReportBoxDelegate*>(node))
            return delegate;
    }
    return nullptr;
}

void ZR_NodeReportBox::onBeatBackClicked(CCObject*)
{
    // The delegate may drop the list and this row with it.
    retain();
    if (ZR_ReportBoxDelegate* delegate = findDelegate())
        delegate->onBeatBackClicked(this);
    release();
}

void ZR_NodeReportBox::onReplayClicked(CCObject*)
{
    // The same guard as for the other button: the extra reference keeps the row valid until
    // release(), whatever the delegate does with the list.
    retain();
    if (ZR_ReportBoxDelegate* delegate = findDelegate())
        delegate->onReplayClicked(this);
    release();
}

bool ZR_NodeReportBox::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !name)
        return false;
    return bindMember("BeatBack", name, pNode, BeatBack) || bindMember("Replay", name, pNode, Replay)
           || bindMember("Time", name, pNode, Time) || bindMember("RichBoxPosition", name, pNode, RichBoxPosition)
           || bindMember("size", name, pNode, size);
}

SEL_MenuHandler ZR_NodeReportBox::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Each macro returns its handler when the target is this row and the selector name matches;
    // otherwise control falls through to the next line.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickBeatBack", ZR_NodeReportBox::onBeatBackClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickReplay", ZR_NodeReportBox::onReplayClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeReportBox::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
