/*
 * Builds one row of a kill ranking from a fighter record and handles clicks on it. create() runs
 * init(), which retains the record, loads the ccbi layout with the row as its owner and then fills
 * the bound nodes through onResetWnd(). While the layout loads, the reader calls back into
 * onAssignCCBMemberVariable() and the selector resolvers, so the labels and the click handler are
 * in place before any text is set. A click uses the retained record to ask the server about that
 * fighter.
 */
#include "ZR_NodeWorldWarRank.h"

#include <cstdlib>

#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/CrossServer/ZR_WorldWarUi.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_NodeWorldWarRank::ZR_NodeWorldWarRank()
    : m_pComboNum(nullptr), m_pHead(nullptr), m_pFightPower(nullptr), m_pName(nullptr), m_pRank(nullptr),
      cellSize(nullptr), m_pRecord(nullptr)
{
}

ZR_NodeWorldWarRank::~ZR_NodeWorldWarRank()
{
    CC_SAFE_RELEASE(m_pComboNum);
    CC_SAFE_RELEASE(m_pHead);
    CC_SAFE_RELEASE(m_pFightPower);
    CC_SAFE_RELEASE(m_pName);
    CC_SAFE_RELEASE(m_pRank);
    CC_SAFE_RELEASE(cellSize);
    CC_SAFE_RELEASE(m_pRecord);
}

// Returns an autoreleased row, so the caller must add it to a parent or retain it. A failed init
// deletes the row and gives null.
ZR_NodeWorldWarRank* ZR_NodeWorldWarRank::create(ZR_FighterInfo* record)
{
    ZR_NodeWorldWarRank* row = new ZR_NodeWorldWarRank();
    if (row->init(record))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeWorldWarRank::init(ZR_FighterInfo* record)
{
    if (!CCLayer::init())
        return false;
    // Retaining before releasing keeps the record alive if the same one is passed in again. A null
    // record is accepted; the row is then built but not filled.
    CC_SAFE_RETAIN(record);
    CC_SAFE_RELEASE(m_pRecord);
    m_pRecord = record;
    if (CCNode* root = zr_window::readLayout("ccbfiles/obj_gerkills_unit02.ccbi", this))
        addChild(root);
    onResetWnd();
    return true;
}

CCSize ZR_NodeWorldWarRank::getNodeSize() const
{
    // Without a bound cellSize node the row reports a zero size.
    return cellSize ? cellSize->getContentSize() : CCSizeZero;
}

void ZR_NodeWorldWarRank::onResetWnd()
{
    if (!m_pRecord)
        return;
    static const char* const kHeads[] = {"ico_ger/ico_ger_12102.pvr.ccz", "ico_ger/ico_ger_12106.pvr.ccz",
                                         "ico_ger/car_ger_12102.pvr.ccz", "ico_ger/car_ger_13108.pvr.ccz",
                                         "ico_ger/car_ger_14103.pvr.ccz"};
    zr_worldwar::setText(m_pName, ZR_Format::fill("[%d区]%s", {(int)m_pRecord->getServerID(), m_pRecord->getRoleName()}));
    zr_worldwar::setText(m_pComboNum, ZR_Format::fill("击杀数：%d", {(int)m_pRecord->getKillTime()}));
    zr_worldwar::setText(m_pFightPower, ZR_Format::fill("战斗力:%llu", {m_pRecord->getFightPower()}));
    zr_worldwar::setText(m_pRank, ZR_Format::fill("%d", {m_pRecord->getRank()}));
    // The portrait is drawn at random from the table, not from the record, so a refresh may change
    // it. The 5 must match the length of kHeads.
    zr_worldwar::showPicture(m_pHead, kHeads[random() % 5]);
}

void ZR_NodeWorldWarRank::onFighterClick(CCObject*)
{
    if (!m_pRecord)
        return;
    ZR_WorldWarData* ladder = ZR_WorldWarData::getInstance();
    // A player without self info is only watching and gets a message instead of a request.
    if (!ladder->getSelfInfo())
        ZR_Message::sharedZR_Message()->showMessage("您处于观战状态");
    else
        ladder->cs_alien_view_other(m_pRecord->getRoleID());
}

bool ZR_NodeWorldWarRank::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this)
        return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
    using zr_window::bind;
    // The chain stops at the first name that matches; a name none of them takes is offered to the
    // base class.
    return bind(name, "m_pComboNum", pNode, m_pComboNum) || bind(name, "m_pHead", pNode, m_pHead) ||
           bind(name, "m_pFightPower", pNode, m_pFightPower) || bind(name, "m_pName", pNode, m_pName) ||
           bind(name, "m_pRank", pNode, m_pRank) || bind(name, "cellSize", pNode, cellSize) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_NodeWorldWarRank::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onFighterClick", ZR_NodeWorldWarRank::onFighterClick);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeWorldWarRank::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
