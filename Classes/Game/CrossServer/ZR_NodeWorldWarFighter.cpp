/*
 * Draws one ladder fighter and acts on a tap. init retains the fighter, loads the layout, builds
 * the HP bar from a bound sprite and lets onResetWnd write the current values. onFighterClick then
 * works in one of two modes chosen by m_IsFight: a lineup request, or a challenge that must first
 * pass a row of checks. The player's own ladder entry comes from ZR_WorldWarData, and its absence
 * means the player is only watching.
 */
#include "ZR_NodeWorldWarFighter.h"

#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/CrossServer/ZR_WorldWarUi.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"
#include "misc_nodes/CCProgressTimer.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_NodeWorldWarFighter::ZR_NodeWorldWarFighter()
    : m_IsSelf(false), m_IsFight(false), m_pSprite(nullptr), m_pHPPercent(nullptr), m_pHPBar(nullptr),
      cellSize(nullptr), m_pStopWarTime(nullptr), m_pName(nullptr), m_pRank(nullptr), m_pComboNum(nullptr),
      m_pFightPower(nullptr), m_pFighter(nullptr)
{
}

ZR_NodeWorldWarFighter::~ZR_NodeWorldWarFighter()
{
    // m_pHPBar is not in this list, as this class takes no reference of its own on it.
    CC_SAFE_RELEASE(m_pSprite);
    CC_SAFE_RELEASE(m_pHPPercent);
    CC_SAFE_RELEASE(cellSize);
    CC_SAFE_RELEASE(m_pStopWarTime);
    CC_SAFE_RELEASE(m_pName);
    CC_SAFE_RELEASE(m_pRank);
    CC_SAFE_RELEASE(m_pComboNum);
    CC_SAFE_RELEASE(m_pFightPower);
    CC_SAFE_RELEASE(m_pFighter);
}

ZR_NodeWorldWarFighter* ZR_NodeWorldWarFighter::create(ZR_FighterInfo* fighter)
{
    ZR_NodeWorldWarFighter* cell = new ZR_NodeWorldWarFighter();
    if (cell->init(fighter))
    {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

bool ZR_NodeWorldWarFighter::init(ZR_FighterInfo* fighter)
{
    if (!CCLayer::init())
        return false;
    // Cells start in lineup mode, so setIsFight(true) has to come after create.
    m_IsFight = false;
    // Retain before release keeps the fighter alive if the same one is passed again.
    CC_SAFE_RETAIN(fighter);
    CC_SAFE_RELEASE(m_pFighter);
    m_pFighter = fighter;
    if (CCNode* root = zr_window::readLayout("ccbfiles/obj_gerkills_unit.ccbi", this))
        addChild(root);
    // Needs m_pHPPercent, which is bound while the layout loads, so it cannot move above
    // readLayout.
    m_pHPBar = zr_worldwar::makeBar(m_pHPPercent, 0, 1, 1, 0);
    // A starting value that onResetWnd replaces at once; it stays at 50 only when there is no
    // fighter.
    if (m_pHPBar)
        m_pHPBar->setPercentage(50);
    onResetWnd();
    return true;
}

const char* ZR_NodeWorldWarFighter::portraitForRank(unsigned int rank)
{
    static const char* const kTop[] = {"car_ger/car_ger_11520.pvr.ccz", "car_ger/car_ger_11519.pvr.ccz",
                                       "car_ger/car_ger_11514.pvr.ccz"};
    static const char* const kByRest[] = {"car_ger/car_ger_12101.pvr.ccz", "car_ger/car_ger_11101.pvr.ccz",
                                          "car_ger/car_ger_12102.pvr.ccz", "car_ger/car_ger_13108.pvr.ccz",
                                          "car_ger/car_ger_14103.pvr.ccz", "car_ger/car_ger_11105.pvr.ccz"};
    if (rank == 0)
        return nullptr;
    // Ranks 1 to 3 have their own pictures at indexes 0 to 2; rank 0 has returned above, so rank -
    // 1 cannot wrap.
    if (rank <= 3)
        return kTop[rank - 1];
    // Later ranks repeat every six: 4 takes index 4, 5 takes 5, 6 takes 0, and 10 takes 4 again.
    // The divisor must equal the length of kByRest.
    return kByRest[rank % 6];
}

void ZR_NodeWorldWarFighter::onResetWnd()
{
    if (!m_pFighter)
        return;
    zr_worldwar::setText(m_pName, m_pFighter->getRoleName());
    zr_worldwar::setText(m_pRank, ZR_Format::fill("%d", {m_pFighter->getRank()}));
    zr_worldwar::setText(m_pComboNum, ZR_Format::fill("%d", {(int)m_pFighter->getComboTime()}));
    zr_worldwar::setText(m_pFightPower, ZR_Format::fill("战斗力:%llu", {m_pFighter->getFightPower()}));
    if (m_pHPBar)
        m_pHPBar->setPercentage(m_pFighter->getHPPercent());
    // The seconds are worked out at this moment and no timer runs in this class, so the label
    // stands still until the next onResetWnd.
    zr_worldwar::setText(m_pStopWarTime, ZR_Format::fill("停战修整时间:%d",
                                                         {zr_worldwar::secondsUntil(m_pFighter->getCanBeAtkTime())}));
    // Rank 0 gives null and leaves the picture already shown.
    if (const char* picture = portraitForRank(m_pFighter->getRank()))
        zr_worldwar::showPicture(m_pSprite, picture);
}

void ZR_NodeWorldWarFighter::onFighterClick(CCObject*)
{
    if (!m_pFighter)
        return;
    ZR_WorldWarData* ladder = ZR_WorldWarData::getInstance();
    ZR_FighterInfo* self = ladder->getSelfInfo();
    // The own cell is told by role ID; m_IsSelf plays no part here.
    const bool own = m_pFighter->getRoleID() == ZR_RoleData::getInstance()->getUID();
    ZR_Message* message = ZR_Message::sharedZR_Message();
    // Lineup mode: a tap on oneself does nothing, and a player without a ladder entry gets a
    // notice and no request.
    if (!m_IsFight)
    {
        if (own)
            return;
        if (self)
            ladder->cs_alien_view_other(m_pFighter->getRoleID());
        else
            message->showMessage("您处于观战状态");
        return;
    }
    // The first check that applies decides, and the order matters. The test for a missing own
    // entry must stand before the one that reads self's protection time. The own-cell test comes
    // after both protection tests, so tapping oneself while protected shows the notice for a
    // protected target. Attempts left are looked at last, just before the challenge is sent.
    if (zr_worldwar::secondsUntil(m_pFighter->getCanBeAtkTime()) > 0)
        message->showMessage("该玩家处于保护状态，无法被攻击，请稍后再试。");
    else if (!self)
        message->showMessage("您处于观战状态");
    else if (zr_worldwar::secondsUntil(self->getCanBeAtkTime()) > 0)
        message->showMessage("您处于保护状态，无法攻击其他玩家，请稍后再试。");
    else if (own)
        return;
    else if (ladder->getLeftTimes() > 0)
        ladder->cs_alien_fight(m_pFighter->getRoleID(), (unsigned short)(m_pFighter->getRank() & 0xFFFF));
    else
        message->showMessage("挑战次数不够");
}

bool ZR_NodeWorldWarFighter::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this)
        return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
    using zr_window::bind;
    // The names must match the layout's; those not listed here are passed on to the base class.
    return bind(name, "m_pStopWarTime", pNode, m_pStopWarTime) || bind(name, "m_pName", pNode, m_pName) ||
           bind(name, "m_pRank", pNode, m_pRank) || bind(name, "m_pComboNum", pNode, m_pComboNum) ||
           bind(name, "m_pFightPower", pNode, m_pFightPower) || bind(name, "m_pHPPercent", pNode, m_pHPPercent) ||
           bind(name, "m_pSprite", pNode, m_pSprite) || bind(name, "cellSize", pNode, cellSize) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_NodeWorldWarFighter::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onFighterClick", ZR_NodeWorldWarFighter::onFighterClick);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeWorldWarFighter::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
