/*
 * Shows one streak record of the ladder as two sentences and an age, and asks for its replay on a
 * tap. init retains the record, loads the layout so that the labels get bound, and calls
 * onResetWnd to write the texts. onResetWnd can be called again to redraw from the same record,
 * which also refreshes the age.
 */
#include "ZR_NodeWorldWarComboRank.h"

#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/CrossServer/ZR_WorldWarUi.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_NodeWorldWarComboRank::ZR_NodeWorldWarComboRank()
    : m_pWarContent1(nullptr), m_pWarContent2(nullptr), m_pWarTime(nullptr), m_pTitle(nullptr), m_pRecord(nullptr)
{
}

ZR_NodeWorldWarComboRank::~ZR_NodeWorldWarComboRank()
{
    CC_SAFE_RELEASE(m_pWarContent1);
    CC_SAFE_RELEASE(m_pWarContent2);
    CC_SAFE_RELEASE(m_pWarTime);
    CC_SAFE_RELEASE(m_pTitle);
    CC_SAFE_RELEASE(m_pRecord);
}

ZR_NodeWorldWarComboRank* ZR_NodeWorldWarComboRank::create(ZR_WarRecord* record)
{
    ZR_NodeWorldWarComboRank* row = new ZR_NodeWorldWarComboRank();
    if (row->init(record))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeWorldWarComboRank::init(ZR_WarRecord* record)
{
    if (!CCLayer::init())
        return false;
    // Retained before the old one is released, so that passing the record already held cannot
    // destroy it in between.
    CC_SAFE_RETAIN(record);
    CC_SAFE_RELEASE(m_pRecord);
    m_pRecord = record;
    if (CCNode* root = zr_window::readLayout("ccbfiles/obj_killsger_lx01.ccbi", this))
        addChild(root);
    // Must follow readLayout, which binds the labels written here. With a null record the row
    // keeps the layout's texts.
    onResetWnd();
    return true;
}

std::string ZR_NodeWorldWarComboRank::ageText(unsigned int timeStamp)
{
    // A stamp ahead of the server's clock gives a negative age, which is clamped to 0 and reads as
    // today.
    int age = (int)(SocketClient::getInstance()->getServerTime() - timeStamp);
    if (age < 0)
        age = 0;
    // Counts full spans of 86400 seconds, not calendar days: an age of 86399 gives 0 and "今天",
    // 86400 gives "1天前", 200000 gives "2天前". A fight late last evening can therefore still read
    // "今天".
    const int days = age / 86400;
    return days < 1 ? std::string("今天") : ZR_Format::fill("%d%s", {days, "天前"});
}

void ZR_NodeWorldWarComboRank::onResetWnd()
{
    if (!m_pRecord)
        return;
    // The record's first name is shown as the winner and its second as the loser.
    const char* winner = m_pRecord->getAtfName();
    const char* loser = m_pRecord->getDefName();
    zr_worldwar::setText(m_pWarContent1, ZR_Format::fill("大将%s将大将%s击败！", {winner, loser}));
    std::string second;
    // Type 0 reports the winner's running streak: a count of 5 is shown as 5 wins, and the title
    // is looked up by that same count. Any other type says that the loser's streak was ended.
    if (m_pRecord->getType() == 0)
    {
        const std::string title = ZR_WorldWarData::getInstance()->getComboNameByLevel(m_pRecord->getComboCount());
        second = ZR_Format::fill("大将%s已经连胜%d场，获得%s称号", {winner, (int)m_pRecord->getComboCount(), title});
    }
    else
        second = ZR_Format::fill("终止了大将%s的连胜", {loser});
    zr_worldwar::setText(m_pWarContent2, second);
    zr_worldwar::setText(m_pWarTime, ageText(m_pRecord->getTimeStamp()));
}

void ZR_NodeWorldWarComboRank::OnClickReplay(CCObject*)
{
    if (!m_pRecord)
        return;
    ZR_WorldWarData* ladder = ZR_WorldWarData::getInstance();
    // The ID sent is also stored in the shared ladder data, so both calls must use the same
    // record.
    ladder->cs_alien_fight_replay(m_pRecord->getReplayUID());
    ladder->setFightReplayID(m_pRecord->getReplayUID());
}

bool ZR_NodeWorldWarComboRank::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // Names meant for another owner go straight to the base class, as do names of this row that no
    // bind below takes.
    if (pTarget != this)
        return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
    using zr_window::bind;
    return bind(name, "m_pWarContent1", pNode, m_pWarContent1) || bind(name, "m_pWarContent2", pNode, m_pWarContent2) ||
           bind(name, "m_pWarTime", pNode, m_pWarTime) || bind(name, "m_pTitle", pNode, m_pTitle) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_NodeWorldWarComboRank::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickReplay", ZR_NodeWorldWarComboRank::OnClickReplay);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeWorldWarComboRank::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
