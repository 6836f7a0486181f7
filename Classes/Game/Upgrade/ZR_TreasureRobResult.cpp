/*
 * Fills a window with the outcome of a robbing fight and offers fighting again, going back and
 * comparing with the opponent. setTreasureRobData copies the result, plays the matching animation,
 * sets the texts and, when a fragment was taken, pushes a reward popup on top. Fighting again and
 * going back both pass through leave(), which lets a single tap through; comparing leaves the
 * window open. The opponent and the material for a new fight come from ZR_TreasureScrambleManager,
 * where they must still be those of the last fight.
 */
#include "ZR_TreasureRobResult.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "ZR_Format.h"
#include "ZR_GameInfo.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Battle/ZR_BattleBind.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Upgrade/ZR_TreasureScrambleManager.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"
#include "menu_nodes/CCMenu.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_result_pvp2.ccbi";
const unsigned short kWonDescription = 7;
const unsigned short kLostDescription = 8;
const unsigned short kRobbedDescription = 9;
const unsigned short kNotRobbedDescription = 10;
// The reputation shown is picked from these two constants and not read from the result, so they
// have to match what the server really grants.
const int kReputeWon = 20;
const int kReputeLost = 16;
const unsigned short kShareRobbed = 10008;
const float kCompareWaitSeconds = 10.0f;
// The texts' room.
const size_t kTextBytes = 127;

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

}  // namespace

ZR_TreasureRobResult::ZR_TreasureRobResult()
    : m_pResultDes(nullptr)
    , m_pGoods(nullptr)
    , m_pDes(nullptr)
    , m_pRepute(nullptr)
    , m_pFight(nullptr)
    , m_bClicked(false)
{
    setWndccb(kLayout);
}

ZR_TreasureRobResult::~ZR_TreasureRobResult()
{
    // Null members are skipped, so this also works after a failed init.
    CC_SAFE_RELEASE(m_pResultDes);
    CC_SAFE_RELEASE(m_pGoods);
    CC_SAFE_RELEASE(m_pDes);
    CC_SAFE_RELEASE(m_pRepute);
    CC_SAFE_RELEASE(m_pFight);
}

ZR_TreasureRobResult* ZR_TreasureRobResult::create()
{
    ZR_TreasureRobResult* window = new ZR_TreasureRobResult();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_TreasureRobResult::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_battle::bindMember;
    // The first matching name ends the chain, and unclaimed names go to the base class.
    return bindMember("resultdes", name, pNode, m_pResultDes) || bindMember("goods", name, pNode, m_pGoods) ||
           bindMember("des", name, pNode, m_pDes) || bindMember("repute", name, pNode, m_pRepute) ||
           bindMember("fight", name, pNode, m_pFight) ||
           ZR_LayerWindowEx::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_CCControlHandler ZR_TreasureRobResult::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The three buttons are control buttons, so they are resolved here and not as menu items.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "clickfight", ZR_TreasureRobResult::onClickFight);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "gameBack", ZR_TreasureRobResult::onClickBack);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "compare", ZR_TreasureRobResult::onClickCompare);
    return nullptr;
}

void ZR_TreasureRobResult::onInitDidFinish()
{
    // A lower number receives touches earlier in cocos2d-x, so one below the menu priority of
    // -128, that is -129, puts these buttons ahead of ordinary menus beneath the window.
    if (m_pRootNode)
        ZR_RaiseControls(m_pRootNode, kCCMenuHandlerPriority - 1);
    ZR_LayerWindowEx::onInitDidFinish();
}

void ZR_TreasureRobResult::onResetWnd()
{
    ZR_LayerWindowEx::onResetWnd();
}

// Winning and robbing are separate outcomes: a win with robbedID 0 plays "win", uses descriptions
// 7 and 10, shows 20 reputation and leaves fight again enabled. With a robbedID other than 0 the
// second text is description 9, the button is disabled and the popup appears. A null result
// changes nothing.
void ZR_TreasureRobResult::setTreasureRobData(sTreasureRobResult* result)
{
    if (!result)
        return;
    // The window keeps its own copy, so the caller may drop the result after this call.
    m_result = *result;
    playCcbAnimation(m_result.isWin ? "win" : "lose");
    setText(m_pResultDes,
            ZR_Format::fill(ZR_GameInfo::GetDescription("gameinfo.xml", m_result.isWin ? kWonDescription : kLostDescription),
                            {m_result.roleName}, kTextBytes));
    setText(m_pDes, ZR_Format::cut(ZR_GameInfo::GetDescription(
                                       "gameinfo.xml", m_result.robbedID ? kRobbedDescription : kNotRobbedDescription),
                                   kTextBytes));
    // The same narrowed id serves the template lookup and the popup, so both speak of the same
    // item.
    const unsigned short material = (unsigned short)m_result.materialID;
    // An unknown item leaves the goods label as it was.
    if (ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(material))
        setText(m_pGoods, templete->getItemName());
    setText(m_pRepute, std::to_string(m_result.isWin ? kReputeWon : kReputeLost));
    // Nothing was taken, so the player may try the same opponent again, and no reward is shown.
    if (!m_result.robbedID)
    {
        if (m_pFight)
            m_pFight->setEnabled(true);
        return;
    }
    if (m_pFight)
        m_pFight->setEnabled(false);
    if (ZR_LayerRewardOne* popup = ZR_LayerRewardOne::create(1, material, 1))
    {
        popup->setShareType(kShareRobbed);
        pushLayer(popup, false);
    }
}

// Guards the way out: the flag is set before the scene is left and is not cleared again, so a
// second tap on either leaving button gets false and cannot pop another layer.
bool ZR_TreasureRobResult::leave()
{
    if (m_bClicked)
        return false;
    m_bClicked = true;
    // The main music, the pop and the unused frames and textures freed.
    ZR_SceneGame::leaveBattleScene(this);
    return true;
}

void ZR_TreasureRobResult::onClickFight(CCObject*, CCControlEvent)
{
    // The old battle has to be left before the next fight is requested; a repeated tap stops here
    // and sends no second request.
    if (!leave())
        return;
    ZR_TreasureScrambleManager* manager = ZR_TreasureScrambleManager::getInstance();
    // Both ids come from the manager and not from this window, which leave() has already popped.
    manager->cs_plunder_fight(manager->getCurrentFightRoleID(), manager->getCurrentRobMaterial());
}

void ZR_TreasureRobResult::onClickBack(CCObject*, CCControlEvent)
{
    leave();
}

void ZR_TreasureRobResult::onClickCompare(CCObject*, CCControlEvent)
{
    // The message goes up before the request is sent, with a limit of ten seconds. This handler
    // does not touch m_bClicked, so the leaving buttons still work afterwards.
    ZR_Message::sharedZR_Message()->showMessage("", kCompareWaitSeconds);
    ZR_TeamData::getInstance()->cs_ger_view_other(ZR_TreasureScrambleManager::getInstance()->getCurrentFightRoleID(), 0);
}
