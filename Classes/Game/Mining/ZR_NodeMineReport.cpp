/*
 * Shows one mine attack report as a row: its text in a rich text box, its age in days and a button
 * for its replay. init loads a mail row layout, places the box in it and hides the buttons a
 * report does not use. refreshData then keeps the report's id and writes both texts, and
 * OnClickReplay sends that id to the data manager. The two static text methods need no row and can
 * be called on their own.
 */
#include "ZR_NodeMineReport.h"

#include <cstring>
#include <ctime>

#include "RichBox.h"
#include "SocketClient.h"
#include "Game/Mining/ZR_MineText.h"
#include "ZR_GameInfo.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"

#include "Game/Battle/ZR_NodeReportBox.h"
#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Row numbers of the two age texts in gameinfo.xml; they must match that file.
const unsigned short kTodayRow = 26;
const unsigned short kDaysAgoRow = 27;

void hide(CCNode* node)
{
    if (node)
        node->setVisible(false);
}

}  // namespace

ZR_NodeMineReport::ZR_NodeMineReport()
    : Agree(nullptr), Delete(nullptr), Refuse(nullptr), Reply(nullptr), Take(nullptr), BeatBack(nullptr),
      Replay(nullptr), RichBoxPosition(nullptr), Time(nullptr), menu(nullptr), size(nullptr), m_reportID(0),
      m_pRichBox(nullptr)
{
}

ZR_NodeMineReport::~ZR_NodeMineReport()
{
    CC_SAFE_RELEASE(Agree);
    CC_SAFE_RELEASE(Delete);
    CC_SAFE_RELEASE(Refuse);
    CC_SAFE_RELEASE(Reply);
    CC_SAFE_RELEASE(Take);
    CC_SAFE_RELEASE(BeatBack);
    CC_SAFE_RELEASE(Replay);
    CC_SAFE_RELEASE(RichBoxPosition);
    CC_SAFE_RELEASE(Time);
    CC_SAFE_RELEASE(menu);
    CC_SAFE_RELEASE(size);
    CC_SAFE_RELEASE(m_pRichBox);
}

ZR_NodeMineReport* ZR_NodeMineReport::create()
{
    ZR_NodeMineReport* row = new ZR_NodeMineReport();
    if (row->init())
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeMineReport::init()
{
    if (!CCLayer::init())
        return false;
    // The layout comes before the rich box, because loading it sets RichBoxPosition.
    CCNode* root = zr_window::readLayout("ccbfiles/obj_mail_type.ccbi", this);
    if (!root)
        return false;
    addChild(root);
    m_pRichBox = RichBox::create();
    if (m_pRichBox)
    {
        // The row keeps its own reference besides the parent's, and the destructor releases it.
        m_pRichBox->retain();
        if (RichBoxPosition)
            RichBoxPosition->addChild(m_pRichBox);
        else
            addChild(m_pRichBox);
    }
    // Only now is there a box to hold the text; the blank text gives it a defined size and
    // position until refreshData runs.
    onSetRbfText(" ");
    onResetWnd();
    return true;
}

bool ZR_NodeMineReport::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this)
        return false;
    using zr_window::bind;
    return bind(name, "Agree", pNode, Agree) || bind(name, "Delete", pNode, Delete) ||
           bind(name, "Refuse", pNode, Refuse) || bind(name, "Reply", pNode, Reply) || bind(name, "Take", pNode, Take) ||
           bind(name, "BeatBack", pNode, BeatBack) || bind(name, "Replay", pNode, Replay) ||
           bind(name, "RichBoxPosition", pNode, RichBoxPosition) || bind(name, "Time", pNode, Time) ||
           bind(name, "menu", pNode, menu) || bind(name, "size", pNode, size);
}

SEL_MenuHandler ZR_NodeMineReport::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickReplay", ZR_NodeMineReport::OnClickReplay);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeMineReport::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

// Finds only the seven nodes listed here. A listed node missing from the layout gives null, just
// as an unknown name does.
CCNode* ZR_NodeMineReport::getNode(const char* name) const
{
    const std::pair<const char*, CCNode*> nodes[] = {{"Agree", Agree}, {"Delete", Delete}, {"Refuse", Refuse},
                                                     {"Reply", Reply}, {"Take", Take},     {"BeatBack", BeatBack},
                                                     {"Replay", Replay}};
    for (const auto& n : nodes)
        if (strcmp(n.first, name) == 0)
            return n.second;
    return nullptr;
}

// Hides every action of the layout except Replay, the one this class resolves a handler for.
void ZR_NodeMineReport::onResetWnd()
{
    hide(Agree);
    hide(Delete);
    hide(Refuse);
    hide(Reply);
    hide(Take);
    hide(BeatBack);
}

void ZR_NodeMineReport::onSetRbfText(const std::string& markup)
{
    // The text is stored even without a box, so getText works when the box could not be created.
    m_text = markup;
    if (!m_pRichBox)
        return;
    // Without the placeholder node the area is 0 by 0.
    const CCSize area = RichBoxPosition ? RichBoxPosition->getContentSize() : CCSizeZero;
    sRbfContent* content = m_pRichBox->getRbContent();
    content->width = area.width;
    content->height = area.height;
    content->scrollable = 0;
    content->text = markup;
    m_pRichBox->reparse();
    // Has to follow reparse, as it uses the height of the new text. In an area 100 high, a box 30
    // high gets y = 70 and one 130 high gets y = -30, so a box anchored at its bottom keeps its
    // top at the area's top.
    m_pRichBox->setPosition(CCPoint(m_pRichBox->getPositionX(), area.height - m_pRichBox->getContentSize().height));
}

// Counts calendar days in whole hours. Seen at 10:00, a report 9 hours old gives 10 - 9 = 1, still
// today. One 12 hours old gives 10 - 12 = -2, so it crossed midnight and counts as 1 day. One 35
// hours old has 1 full day and 11 hours left; 10 - 11 = -1 makes it 2.
std::string ZR_NodeMineReport::agoText(int now, int time)
{
    int hours = (now - time) / 3600;
    // A report stamped later than now counts as 0 hours old.
    if (hours < 0)
        hours = 0;
    int days = hours / 24;
    const int rest = hours % 24;
    // Going through unsigned int keeps a time above 2147483647, which an int holds as a negative
    // number, positive in a 64-bit time_t.
    const time_t at = (time_t)(unsigned int)now;
    struct tm local;
    memset(&local, 0, sizeof(local));
    // Midnight is that of the device's time zone, not the server's.
    localtime_r(&at, &local);
    if (local.tm_hour - rest < 0)
        ++days;
    if (days > 0)
        return zr_mine::fill(ZR_GameInfo::GetDescription("gameinfo.xml", kDaysAgoRow), "d", {days});
    return ZR_GameInfo::GetDescription("gameinfo.xml", kTodayRow);
}

std::string ZR_NodeMineReport::reportText(const ZR_MineReportData& r)
{
    // Names come from other players: only the language text brings markup.
    const std::string defender = ZR_NodeReportBox::escapeMarkup(r.defenderName);
    const std::string attacker = ZR_NodeReportBox::escapeMarkup(r.attackerName);
    // Type 1 names the defender, any other type the attacker. Only type 1 with result 1 also
    // carries the coin amount, hence its extra "d" argument.
    if (r.type == 1)
    {
        if (r.result == 1)
            return zr_mine::text("80000015", "sd", {defender, r.coin});
        return zr_mine::text("80000016", "s", {defender});
    }
    if (r.result == 1)
        return zr_mine::text("80000018", "s", {attacker});
    return zr_mine::text("80000017", "s", {attacker});
}

void ZR_NodeMineReport::refreshData(const ZR_MineReportData& r)
{
    m_reportID = r.id;
    if (Time)
    {
        // The age is measured on the server's clock, so a wrong device clock does not shift it.
        const int now = (int)SocketClient::getInstance()->getServerTime();
        Time->setString(agoText(now, r.time).c_str());
    }
    onSetRbfText(reportText(r));
}

void ZR_NodeMineReport::OnClickReplay(CCObject*)
{
    ZR_MiningDataManager::getInstance()->cs_mine_replay(m_reportID);
}
