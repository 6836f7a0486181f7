/*
 * Runs the window of a single mine, from its display to the start of a battle. Creation loads the
 * layout and fills the labels; after that, refreshes look the mine up in ZR_MiningDataManager by
 * owner id. An attack click sends a request, and the reply comes back through onServerMsgRecv to
 * sc_mine_attack, which updates the shared attack counters, decodes the fight and pushes the
 * battle scene. The constructor registers for two server replies and the destructor unregisters
 * them, so both must name the same ids.
 */
#include "ZR_LayerMineAttack.h"

#include <cstdio>

#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "Game/Mining/ZR_MineText.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "layers_scenes_transitions_nodes/CCTransition.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCNotificationCenter.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"
#include "menu_nodes/CCMenu.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kAttackReply = 13707;
const unsigned short kDetailReply = 13739;
const char* const kAttackMessage = "mine_msg_attack";
// The fight kind that ends in the mining result window.
const int kMiningFightKind = 11;
// Passed as the time of the message shown while an attack is pending; sc_mine_attack clears it
// sooner when the reply comes.
const float kAttackWaitSeconds = 15.0f;

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

}  // namespace

// Registers for replies before init has run. If init fails, create deletes the object, and the
// destructor takes the registrations back.
ZR_LayerMineAttack::ZR_LayerMineAttack()
    : m_nOwnerID(-1)
    , m_pLabelMineName(nullptr)
    , m_pLabelAttackNum(nullptr)
    , m_pLabelBenefit(nullptr)
    , m_pLabelGuardName(nullptr)
    , m_pLabelGuardLv(nullptr)
    , m_pLabelGuardFight(nullptr)
    , m_pLabelDigTime(nullptr)
    , m_pAttackBtn(nullptr)
{
    for (CCSprite*& star : m_pStar)
        star = nullptr;
    SocketClient* client = SocketClient::getInstance();
    client->registerResponseObject(kAttackReply, callfuncND_selector(ZR_LayerMineAttack::onServerMsgRecv), this);
    client->registerResponseObject(kDetailReply, callfuncND_selector(ZR_LayerMineAttack::onServerMsgRecv), this);
}

ZR_LayerMineAttack::~ZR_LayerMineAttack()
{
    // Drops the window's references to its bound nodes; members the layout never filled are still
    // null and the macro skips them.
    CC_SAFE_RELEASE(m_pLabelMineName);
    CC_SAFE_RELEASE(m_pLabelAttackNum);
    CC_SAFE_RELEASE(m_pLabelBenefit);
    CC_SAFE_RELEASE(m_pLabelGuardName);
    CC_SAFE_RELEASE(m_pLabelGuardLv);
    CC_SAFE_RELEASE(m_pLabelGuardFight);
    CC_SAFE_RELEASE(m_pLabelDigTime);
    CC_SAFE_RELEASE(m_pAttackBtn);
    for (CCSprite* star : m_pStar)
        CC_SAFE_RELEASE(star);
    // The client may already be gone at shutdown, so it is asked first instead of being fetched
    // blindly.
    if (SocketClient::isAlive())
    {
        SocketClient::getInstance()->unregisterResponseObject(kAttackReply, this);
        SocketClient::getInstance()->unregisterResponseObject(kDetailReply, this);
    }
    // The notification center does not retain its observers, so a leftover entry would call into a
    // deleted window.
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

// Returns an autoreleased window, which the caller must add to a parent or retain, or null when
// the mine is null or the layout cannot be read.
ZR_LayerMineAttack* ZR_LayerMineAttack::create(const ZR_MineDataUnit* mine)
{
    ZR_LayerMineAttack* window = new ZR_LayerMineAttack();
    if (window->init(mine))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerMineAttack::init(const ZR_MineDataUnit* mine)
{
    if (!mine)
        return false;
    // Only the id is kept, not the pointer. Later calls fetch the mine again, so a record that has
    // disappeared shows up as null.
    m_nOwnerID = mine->getOwnerID();
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout("ccbfiles/gui_mining_info.ccbi", this);
    if (!root)
        return false;
    // Lower numbers are served first in cocos2d-x touch dispatch, so this value ranks one step
    // ahead of ordinary menus.
    ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
    addChild(root);
    const ZR_MineTemplete* type = ZR_MiningDataManager::getInstance()->GetMineTemplete(mine->getMineTypeID());
    setText(m_pLabelMineName, type ? mine->getOwnerName() : std::string());
    // Star i is shown when i is at most the mine type's star count: with 4 stars, 1 to 4 are
    // visible and 5 and 6 hidden. An unknown type hides all of them and leaves the name empty.
    for (int i = 1; i <= kStars; ++i)
    {
        if (m_pStar[i - 1])
            m_pStar[i - 1]->setVisible(type && i <= type->getStar());
    }
    onResetWnd();
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(ZR_LayerMineAttack::RefreshMessageCallback), kAttackMessage, nullptr);
    return true;
}

bool ZR_LayerMineAttack::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    // Layout names count from 1 and the array from 0, so "m_pStar1" lands in m_pStar[0] and
    // "m_pStar6" in m_pStar[5].
    for (int i = 1; i <= kStars; ++i)
    {
        char member[16];
        snprintf(member, sizeof(member), "m_pStar%d", i);
        if (bind(name, member, pNode, m_pStar[i - 1]))
            return true;
    }
    return bind(name, "m_pLabelMineName", pNode, m_pLabelMineName) ||
           bind(name, "m_pLabelAttackNum", pNode, m_pLabelAttackNum) ||
           bind(name, "m_pLabelBenefit", pNode, m_pLabelBenefit) ||
           bind(name, "m_pLabelGuardName", pNode, m_pLabelGuardName) ||
           bind(name, "m_pLabelGuardLv", pNode, m_pLabelGuardLv) ||
           bind(name, "m_pLabelGuardFight", pNode, m_pLabelGuardFight) ||
           bind(name, "m_pLabelDigTime", pNode, m_pLabelDigTime) || bind(name, "m_pAttackBtn", pNode, m_pAttackBtn);
}

SEL_MenuHandler ZR_LayerMineAttack::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerMineAttack::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerMineAttack::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onAttackBtnClick", ZR_LayerMineAttack::onAttackBtnClick);
    return nullptr;
}

// Refills the window from the manager's current record. Without a record it disables the attack
// button, lets digTimeTick show a zero time and leaves the other labels as they were.
void ZR_LayerMineAttack::onResetWnd()
{
    ZR_MiningDataManager* manager = ZR_MiningDataManager::getInstance();
    const ZR_MineDataUnit* mine = manager->GetMineData(m_nOwnerID);
    if (!mine)
    {
        if (m_pAttackBtn)
            m_pAttackBtn->setEnabled(false);
        digTimeTick(-1);
        return;
    }
    setText(m_pLabelAttackNum, zr_mine::text("80000013", "d", {mine->getAttackedTimes()}));
    setText(m_pLabelBenefit, zr_mine::text("80000014", "d", {mine->getRobGainCoin()}));
    // A mine without a named guard is defended by its owner, so the owner's name stands in.
    setText(m_pLabelGuardName, mine->getGuardName().empty() ? mine->getOwnerName() : mine->getGuardName());
    setText(m_pLabelGuardLv, std::to_string(mine->getGuardLevel()));
    setText(m_pLabelGuardFight, std::to_string(mine->getGuardPower()));

    ZR_RoleData* role = ZR_RoleData::getInstance();
    const char* roleName = role->getName();
    // An attack needs all four conditions: the mine is not the player's own, it can still be
    // attacked, the player has attacks left, and the player is not its guard. With 1 attack left
    // on the mine but 0 for the player, the button goes off. This method only disables the button.
    bool may = m_nOwnerID != role->getUID();
    may = may && mine->getAttackedTimes() >= 1;
    may = may && manager->getAttackTimes() >= 1;
    // Comparing a std::string with a null pointer is undefined, so a missing role name becomes an
    // empty string.
    may = may && mine->getGuardName() != (roleName ? roleName : "");
    if (!may && m_pAttackBtn)
        m_pAttackBtn->setEnabled(false);

    // The timer runs only while at least one second remains. Removing the old one first keeps
    // repeated refreshes from relying on how a second schedule call is treated.
    if (mine->getMineFinishTime() - (int)SocketClient::getInstance()->getServerTime() >= 1)
    {
        unschedule(schedule_selector(ZR_LayerMineAttack::digTimeTick));
        schedule(schedule_selector(ZR_LayerMineAttack::digTimeTick), 1.0f);
    }
    // Shows the time at once instead of after the first second; the negative value marks a direct
    // call, not a timer tick.
    digTimeTick(-1);
}

// Recomputes the remaining time from the server clock on each call instead of counting down, so
// late or skipped ticks cause no drift.
void ZR_LayerMineAttack::digTimeTick(float dt)
{
    const ZR_MineDataUnit* mine = ZR_MiningDataManager::getInstance()->GetMineData(m_nOwnerID);
    if (!mine)
    {
        setText(m_pLabelDigTime, "00:00:00");
        return;
    }
    int remaining = mine->getMineFinishTime() - (int)SocketClient::getInstance()->getServerTime();
    if (remaining < 1)
    {
        remaining = 0;
        // Only a real tick, whose dt is not negative, stops the timer; the direct call from
        // onResetWnd just draws.
        if (dt >= 0)
            unschedule(schedule_selector(ZR_LayerMineAttack::digTimeTick));
    }
    char text[32];
    // Splits seconds into hours, minutes and seconds: 3725 gives 1, then 125 / 60 = 2, then 5,
    // shown as 01:02:05.
    snprintf(text, sizeof(text), "%02d:%02d:%02d", remaining / 3600, remaining % 3600 / 60, remaining % 60);
    setText(m_pLabelDigTime, text);
}

void ZR_LayerMineAttack::onCloseClick(CCObject*)
{
    popLayer(true);
}

void ZR_LayerMineAttack::onAttackBtnClick(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage(" ", kAttackWaitSeconds);
    ZR_MiningDataManager::getInstance()->cs_mine_attack((unsigned int)m_nOwnerID);
}

// Called when mine_msg_attack is posted; its argument is not used.
void ZR_LayerMineAttack::RefreshMessageCallback(CCObject*)
{
    onResetWnd();
    dirty();
}

// Reads the reply in wire order: result byte, 32-bit coin, 16-bit count, then the fight. Results 1
// and 2 carry a fight, but only 1 uses up an attack. Any other result shows a text, and a reply
// cut short is logged.
void ZR_LayerMineAttack::sc_mine_attack(CCObject*, SerBuffer* b)
{
    ZR_Message::removeALLMessage();
    ZR_MiningDataManager* manager = ZR_MiningDataManager::getInstance();
    unsigned char result = 0;
    if (!b->ReadUINT8(&result))
        zr_logCutReply(kAttackReply);
    else if (result == 1 || result == 2)
    {
        // Counts down locally and never below zero: 3 becomes 2 on result 1 and stays 3 on result
        // 2, while 0 stays 0.
        int left = manager->getAttackTimes();
        if (result == 1 && left >= 1)
            --left;
        manager->setAttackTimes(left);
        const char* roleName = ZR_RoleData::getInstance()->getName();
        const std::string attacker = roleName ? roleName : "";
        std::string defender;
        // The mine may have left the manager since the click; the defender's name then stays empty
        // and the fight is still read.
        if (ZR_MineDataUnit* mine = manager->GetMineData(m_nOwnerID))
        {
            int k = mine->getAttackedTimes();
            if (result == 1 && k >= 1)
                --k;
            mine->setAttackedTimes(k);
            defender = mine->getGuardName().empty() ? mine->getOwnerName() : mine->getGuardName();
        }
        // Both values must be read even when no fight follows, since the count decides whether the
        // decoder runs. A count of 0 means no battle scene.
        unsigned int coin = 0;
        unsigned short count = 0;
        if (!b->ReadUINT32(&coin) || !b->ReadUINT16(&count))
            zr_logCutReply(kAttackReply);
        else if (count != 0)
        {
            ZR_NetStructFight decoder;
            sc_fight* fight = decoder.sc_fight_request(b);
            if (!fight)
                zr_logCutReply(kAttackReply);
            else
            {
                fight->fightKind = kMiningFightKind;
                // The defender's name goes in before the attacker's. The battle is pushed, so the
                // current scene stays on the director's stack below it.
                if (CCScene* scene = ZR_SceneGame::scene(fight, defender.c_str(), attacker.c_str(), (int)coin))
                    CCDirector::sharedDirector()->pushScene(CCTransitionSlideInR::create(0.2f, scene));
            }
        }
        dirty();
    }
    else
        ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText("80000020").c_str());
    // Asks for the mine's details after every outcome, including a refused or cut reply, as the
    // local counts are only this client's own reckoning.
    manager->cs_mine_detail(m_nOwnerID);
}

// Both registered ids arrive here. The body of a detail reply is not read in this window; it only
// marks the window dirty.
void ZR_LayerMineAttack::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == kAttackReply)
        sc_mine_attack(nullptr, buffer);
    else if (id == kDetailReply)
        dirty();
}
