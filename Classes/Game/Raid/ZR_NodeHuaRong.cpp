/*
 * Drives the trial's stage screen from the shared event record m_pEvent. Clicks on a stage, a buff
 * or the ranking send requests, and onServerMsgRecv turns the replies into state changes, mostly
 * followed by onResetWnd, which redraws everything from the record. A fight passes through
 * chooseStage and cs_hron_fight to sc_hron_fight, which ends in a pushed battle scene or in the
 * quick result. The flags m_bRunOver, m_bCanFail and m_bTimeUp carry the outcome over to the next
 * onResetWnd, which decides from them whether the closing box appears.
 */
#include "ZR_NodeHuaRong.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Campaign/ZR_DungeonData.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Raid/ZR_EventData2.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Raid/ZR_HuaRongCommon.h"
#include "Game/Raid/ZR_LayerHuarongReward.h"
#include "Game/Raid/ZR_LayerResultHuaRong2.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItem.h"
#include "support/user_default/CCUserDefault.h"
#include "menu_nodes/CCMenuItemImage.h"

#include <cstring>
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_huarong_chapter.ccbi";
const char* const kBuffLayout = "ccbfiles/gui_huarong_addbuff.ccbi";
// User-default key that keeps the jump-fight choice from one session to the next.
const char* const kJumpFightKey = "huarongJumpFight";

// All of these are ids of incoming replies except kFightRequest, which is the one id this code
// sends itself.
const unsigned short kRunState = 11305;
const unsigned short kLastRank = 11312;
const unsigned short kCurRank = 11314;
const unsigned short kBuffBought = 11322;
const unsigned short kFightRequest = 11331;
const unsigned short kFightReply = 11332;
const unsigned short kTrialStop = 11341;
const unsigned short kBestScore = 11352;

// Both the constructor and the destructor walk this table, so an id added here is registered and
// unregistered together. It also needs a case in onServerMsgRecv, or its reply is ignored.
const unsigned short kReplies[] = {kRunState, kLastRank, kCurRank, kBuffBought, kFightReply, kTrialStop, kBestScore};
// The ids the screen stops hearing when it leaves (the others go with it).
const unsigned short kLeaveReplies[] = {kRunState, kLastRank, kCurRank, kTrialStop};

// Role level from which a fight may be skipped.
const unsigned short kJumpFightLevel = 25;
// Morale below which no buff can be bought any more.
const unsigned int kLeastBuffMorale = 10;
// The pass-reward screen, the quick result.
const int kRewardZOrder = 4;
const int kQuickResultZOrder = 20;
// The HuaRong result window's fight kind.
const int kHuaRongFightKind = 6;

// A label missing from the layout is skipped, so callers need no null test.
void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

}  // namespace

ZR_NodeHuaRong::ZR_NodeHuaRong()
    : m_pCurDungeonNum(nullptr)
    , m_pBuffAttack(nullptr)
    , m_pBuffLife(nullptr)
    , m_pMoroll(nullptr)
    , m_pBuffPanel(nullptr)
    , m_pJumpFight(nullptr)
    , m_pCheckBox(nullptr)
    , m_nChosenStage(0)
    , m_bRunOver(false)
    , m_bTimeUp(false)
    , m_bJumpFight(false)
    , m_bMonthCard(false)
    , m_bQuickShown(false)
    , m_bCanFail(false)
{
    for (int i = 0; i < 3; ++i)
    {
        m_pMorale[i] = nullptr;
        m_pItem[i] = nullptr;
        m_pNode[i] = nullptr;
    }
    // Registration happens before init has read the layout or set m_pEvent, which is why the
    // handlers test m_pEvent before they use it.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_NodeHuaRong::onServerMsgRecv), this);
}

ZR_NodeHuaRong::~ZR_NodeHuaRong()
{
    // The window can outlive the socket client at shutdown, so the client is asked for only while
    // it is alive. Unregistering keeps it from calling a destroyed window.
    if (SocketClient::isAlive())
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    for (int i = 0; i < 3; ++i)
    {
        CC_SAFE_RELEASE(m_pMorale[i]);
        CC_SAFE_RELEASE(m_pItem[i]);
        CC_SAFE_RELEASE(m_pNode[i]);
    }
    // m_pBuffPanel is absent from these releases because it is a borrowed pointer: the child list
    // alone holds the panel.
    CC_SAFE_RELEASE(m_pCurDungeonNum);
    CC_SAFE_RELEASE(m_pBuffAttack);
    CC_SAFE_RELEASE(m_pBuffLife);
    CC_SAFE_RELEASE(m_pMoroll);
    CC_SAFE_RELEASE(m_pJumpFight);
    CC_SAFE_RELEASE(m_pCheckBox);
}

ZR_NodeHuaRong* ZR_NodeHuaRong::create()
{
    ZR_NodeHuaRong* window = new ZR_NodeHuaRong();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_NodeHuaRong::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    // Has to come before onResetWnd, which draws nothing from the record while m_pEvent is null.
    m_pEvent = zr_huarong::record();
    m_bJumpFight = false;
    m_bMonthCard = false;
    m_bCanFail = false;
    // With the run-over flag cleared, the first onResetWnd cannot show a closing box.
    m_bRunOver = false;
    m_bTimeUp = false;
    onResetWnd();

    // Hidden by default; only the branch for a high enough level shows it again.
    if (m_pJumpFight)
        m_pJumpFight->setVisible(false);
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    m_bJumpFight = defaults->getBoolForKey(kJumpFightKey, false);
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // Below level 25 a stored choice is switched off and written back, so it does not return by
    // itself once the role reaches the level.
    if (role->getLevel() < kJumpFightLevel)
    {
        m_bJumpFight = false;
        m_bMonthCard = false;
        if (m_pCheckBox)
            m_pCheckBox->unselected();
        saveJumpFight();
    }
    else
    {
        if (m_pJumpFight)
            m_pJumpFight->setVisible(true);
        // Read once here and kept; clicks and fight replies use this copy for as long as the
        // window lives.
        m_bMonthCard = role->getRoleIsMonthCard();
        if (m_bJumpFight)
        {
            // Skipping fights needs the month card. A level 30 role with a stored true but no card
            // ends up with false, both on screen and in the saved value.
            if (!m_bMonthCard)
                m_bJumpFight = false;
            if (m_pCheckBox)
            {
                if (m_bJumpFight)
                    m_pCheckBox->selected();
                else
                    m_pCheckBox->unselected();
            }
            saveJumpFight();
        }
    }
    return true;
}

void ZR_NodeHuaRong::saveJumpFight()
{
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setBoolForKey(kJumpFightKey, m_bJumpFight);
    // Writes the setting out at once instead of leaving it to a later save.
    defaults->flush();
}

// Redraws from the record and flags alone, so it can be called after any reply. It may also open
// the closing box and the reward screen, so it does more than refresh labels.
void ZR_NodeHuaRong::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // A full redraw ends the quick-result hold, so the next run-state reply is drawn again.
    m_bQuickShown = false;
    if (!m_pEvent)
        return;
    setText(m_pCurDungeonNum, ZR_Format::fill("%d", {(int)m_pEvent->getCurDungeonNum()}));
    setText(m_pMoroll, ZR_Format::fill("%d", {(unsigned int)m_pEvent->getMorale()}));
    setText(m_pBuffAttack, ZR_Format::fill("+%d%%", {(int)m_pEvent->getAttackAdd()}));
    setText(m_pBuffLife, ZR_Format::fill("+%d%%", {(int)m_pEvent->getHpAdd()}));

    // Kept in button order: index 0 is the stage sent as choice 1, index 2 the one sent as choice
    // 3.
    const unsigned short offered[3] = {m_pEvent->getDungeonID1(), m_pEvent->getDungeonID2(),
                                       m_pEvent->getDungeonID3()};
    for (int k = 0; k < 3; ++k)
    {
        ZR_DungeonData* stage = m_pEvent->getDungeonByID(offered[k]);
        // An id without stage data skips only its own slot; the other offers are still drawn.
        if (!stage)
            continue;
        setText(m_pMorale[k], ZR_Format::fill("士气+%d", {stage->getAddMorale()}));
        if (ItemTemplete* item = ItemManager::getInstance()->getItemTempleteByID(stage->getDropItem1()))
        {
            // The item name is written only when tintByQuality reports success, so name and colour
            // change together.
            if (m_pItem[k] && ZR_IconArt::tintByQuality(m_pItem[k], item->getItemStar()))
                m_pItem[k]->setString(item->getItemName());
        }
        GerTemplete* boss = ZR_GerManager::getInstance()->getGerTempleteByID((unsigned short)stage->getDungeon_icon());
        if (boss && m_pNode[k])
        {
            // Clears the old portrait first; otherwise repeated redraws would stack icons in the
            // same holder.
            m_pNode[k]->removeAllChildrenWithCleanup(true);
            if (ZR_NodeGer* icon = ZR_NodeGer::create(boss->getGerTypeID(), 0, 0))
                m_pNode[k]->addChild(icon);
        }
    }

    // The closing box needs a run that has ended and no quick result holding it back through
    // m_bCanFail.
    if (m_bRunOver && !m_bCanFail)
    {
        // The current stage is the one not yet passed, so a run that stops at stage 8 reports 7
        // passed.
        const int passed = (int)m_pEvent->getCurDungeonNum() - 1;
        std::string text;
        // Without a score above zero there is no rank to print, so the other text says unranked
        // and takes three numbers instead of four.
        if (m_pEvent->getBestScore() > 0)
            text = ZR_Format::fill("本次通过的关数为：%d\n今日的最好成绩为：%d\n当前的最好成绩排名为：%d \r\n"
                                   "<最好成绩相同者，先达成的排名靠前>\n今日剩余生命为：%d",
                                   {passed, (int)m_pEvent->getBestScore(), (int)m_pEvent->getRank(),
                                    (int)m_pEvent->getChallengeTimes()});
        else
            text = ZR_Format::fill("本次通过的关数为：%d\n今日的最好成绩为：%d\n当前的最好成绩排名为：未上榜 \r\n"
                                   "<最好成绩相同者，先达成的排名靠前>\n今日剩余生命为：%d",
                                   {passed, (int)m_pEvent->getBestScore(), (int)m_pEvent->getChallengeTimes()});
        ZR_Message* dialogs = ZR_Message::sharedZR_Message();
        dialogs->showMessage("闯关结束", text.c_str(), "确定", this,
                             callfuncO_selector(ZR_NodeHuaRong::onSummaryClosed));
        // The dialog service keeps one box: the trial-end box takes the summary's place.
        if (m_bTimeUp)
            dialogs->showMessage("闯关结束", zr_huarong::timeUpText(m_pEvent).c_str(), "确定", this,
                                 callfuncO_selector(ZR_NodeHuaRong::onSummaryClosed));
    }

    if (m_pEvent->getIsHaveSyccReward() != 0)
        ZR_LayerHuarongReward::showOnce(kRewardZOrder);
}

void ZR_NodeHuaRong::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // Yields the payload and fills in the reply id; a null buffer means there is nothing to read,
    // and the message is dropped.
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kRunState:
        ZR_Message::removeALLMessage();
        // While the quick result is up, a run-state reply only removes the message box; redrawing
        // would also clear m_bQuickShown.
        if (!m_bQuickShown)
            onResetWnd();
        break;
    case kLastRank:
    case kCurRank:
        ZR_Message::removeALLMessage();
        // Both ranking replies end here: the ranking opens on the answer, not on the click.
        onEnterLayerRank();
        break;
    case kBuffBought:
        // Judged on the morale now in the record: with 10 left the panel stays open, with 9 it
        // closes.
        if (m_pEvent && m_pEvent->getMorale() < kLeastBuffMorale && m_pBuffPanel)
            closeBuffPanel();
        onResetWnd();
        break;
    case kFightReply:
        ZR_Message::removeALLMessage();
        // The extra reference keeps this window alive until the handler returns, even if starting
        // the fight causes others to let go of it.
        retain();
        sc_hron_fight(buffer);
        release();
        break;
    case kTrialStop:
        ZR_Message::removeALLMessage();
        // Score and rank are stored before the redraw, because the closing text prints them.
        sc_hron_rank(buffer);
        // This flag only adds the trial-end text to the closing box; it opens no box unless
        // m_bRunOver is set as well.
        m_bTimeUp = true;
        onResetWnd();
        break;
    case kBestScore:
        ZR_Message::removeALLMessage();
        sc_hron_rank(buffer);
        onResetWnd();
        break;
    default:
        break;
    }
}

void ZR_NodeHuaRong::sc_hron_rank(SerBuffer* buffer)
{
    unsigned short best = 0;
    unsigned short rank = 0;
    // The wire order is score, then rank. Both must be read before either is stored, so a short
    // reply leaves the old pair intact.
    if (m_pEvent && buffer->ReadUINT16(&best) && buffer->ReadUINT16(&rank))
    {
        m_pEvent->setBestScore((short)best);
        m_pEvent->setRank((short)rank);
    }
}

void ZR_NodeHuaRong::cs_hron_fight(unsigned char choice)
{
    SocketRequest* request = SocketRequest::begin(kFightRequest);
    if (!request)
        return;
    // The body is this single byte, the button number from 1 to 3 and not the stage id.
    request->getRequestData()->WriteUINT8(choice);
    SocketRequest::send(request, kFightReply);
}

// Reads the reply strictly in order: result byte, a 16-bit value, the fight record, then the
// reward. All of them come from one buffer, so a read left out or moved would shift everything
// after it.
void ZR_NodeHuaRong::sc_hron_fight(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return;
    const char* refusal = nullptr;
    // Result 1 goes on to the fight, 2 to 5 show a refusal and stop, and any other value is
    // dropped silently.
    switch (result)
    {
    case 1:
        break;
    case 2: refusal = "活动结束了"; break;
    case 3: refusal = "当前不拥有该关卡"; break;
    case 4: refusal = "你今天挑战次数没有了"; break;
    case 5: refusal = "未知原因"; break;
    default: return;
    }
    if (refusal)
    {
        ZR_Message::sharedZR_Message()->showMessage("闯关失败", refusal, "确定");
        return;
    }

    // Cleared once a fight is accepted, so an earlier defeat cannot bring up the closing box if
    // the record fails to decode.
    m_bRunOver = false;
    // Not used further, but it must be consumed for the decoder to start at the fight record.
    unsigned short skipped = 0;
    if (!buffer->ReadUINT16(&skipped))
        return;
    ZR_NetStructFight decoder;
    sc_fight* fight = decoder.sc_fight_request(buffer);
    if (!fight)
    {
        // A record cut short starts no fight.
        CCLog("zr_log_Warning: HuaRong fight reply without a whole fight record");
        return;
    }
    p_reward* reward = decoder.sc_fight_reward(buffer);
    // Any result other than 1 ends the run; the next onResetWnd acts on it.
    m_bRunOver = fight->result != 1;
    // The decoded coin is discarded. The field carries the chosen stage's morale gain to the
    // result view instead, and stays 0 when the stage is not found.
    if (reward)
        reward->coin = 0;
    fight->fightKind = kHuaRongFightKind;
    // Looks up the id that chooseStage stored when the request was sent.
    if (ZR_DungeonData* stage = m_pEvent ? m_pEvent->getDungeonByID(m_nChosenStage) : nullptr)
    {
        // strncpy writes no terminator when the source has six or more characters, so index 6 is
        // set by hand: a list of eight characters keeps its first six.
        std::strncpy(fight->bossMarks, stage->getBossList(), 6);
        fight->bossMarks[6] = '\0';
        if (reward)
            reward->coin = (unsigned int)stage->getAddMorale();
    }

    if (m_bMonthCard && m_bJumpFight && m_pEvent)
    {
        // The quick result takes the fight and its reward.
        ZR_LayerResultHuaRong2* quick = ZR_LayerResultHuaRong2::create(fight, reward, m_pEvent->getCurDungeonNum());
        if (!quick)
            return;
        addChild(quick, kQuickResultZOrder);
        // Holds the closing box back even if a redraw comes while the quick result is open;
        // setCanFail(false) lifts it.
        m_bCanFail = true;
        m_bQuickShown = true;
        return;
    }
    // Pushing keeps the current scene, and this window with it, underneath the battle until that
    // scene is popped.
    if (CCScene* scene = ZR_SceneGame::scene(fight, reward, 0))
        CCDirector::sharedDirector()->pushScene(scene);
}

// Takes k from 1 to 3. Nothing is sent while the ranking or the buff panel covers the stages, or
// while there is no record.
void ZR_NodeHuaRong::chooseStage(int k)
{
    if (isRankOpen() || m_pBuffPanel || !m_pEvent)
        return;
    // Goes up before the request; the fight-reply case takes it down again.
    ZR_Message::sharedZR_Message()->showMessage("闯关", 600.0f);
    const unsigned short offered[3] = {m_pEvent->getDungeonID1(), m_pEvent->getDungeonID2(),
                                       m_pEvent->getDungeonID3()};
    // Stored before sending because the reply handler needs the stage id, while the request
    // carries only k: button 2 sends 2 and stores the id at index 1.
    m_nChosenStage = offered[k - 1];
    cs_hron_fight((unsigned char)k);
}

void ZR_NodeHuaRong::onOneClick(CCObject*, unsigned int)
{
    chooseStage(1);
}

void ZR_NodeHuaRong::onTwoClick(CCObject*, unsigned int)
{
    chooseStage(2);
}

void ZR_NodeHuaRong::onThreeClick(CCObject*, unsigned int)
{
    chooseStage(3);
}

void ZR_NodeHuaRong::onBuffClick(CCObject*, unsigned int)
{
    if (isRankOpen())
        return;
    // The same button opens and closes the panel; a non-null m_pBuffPanel means it is open.
    if (m_pBuffPanel)
    {
        closeBuffPanel();
        return;
    }
    // The layout is read with this window as owner, so the panel's buttons find their handlers in
    // onResolveCCBCCControlSelector below.
    if (CCNode* root = zr_huarong::panelWindow(zr_window::readLayout(kBuffLayout, this)))
    {
        m_pBuffPanel = root;
        addChild(root);
    }
}

void ZR_NodeHuaRong::closeBuffPanel()
{
    if (!m_pBuffPanel)
        return;
    m_pBuffPanel->removeFromParentAndCleanup(true);
    // Removal can free the panel, so the pointer is cleared at once; other methods read it as the
    // open flag.
    m_pBuffPanel = nullptr;
}

// The six panel buttons differ only in the number from 1 to 6 they pass. The panel stays open
// after a click, and the kBuffBought case later decides whether to close it.
void ZR_NodeHuaRong::buyBuff(unsigned char n)
{
    ZR_Message::sharedZR_Message()->showMessage("鼓舞", 600.0f);
    ZR_EventManager::getInstence()->cs_hron_buy(n);
}

void ZR_NodeHuaRong::onBufferOneClick(CCObject*, unsigned int)
{
    buyBuff(1);
}

void ZR_NodeHuaRong::onBufferTwoClick(CCObject*, unsigned int)
{
    buyBuff(2);
}

void ZR_NodeHuaRong::onBufferThreeClick(CCObject*, unsigned int)
{
    buyBuff(3);
}

void ZR_NodeHuaRong::onBufferFourClick(CCObject*, unsigned int)
{
    buyBuff(4);
}

void ZR_NodeHuaRong::onBufferFiveClick(CCObject*, unsigned int)
{
    buyBuff(5);
}

void ZR_NodeHuaRong::onBufferSixClick(CCObject*, unsigned int)
{
    buyBuff(6);
}

void ZR_NodeHuaRong::onBufferCloseClick(CCObject*, unsigned int)
{
    closeBuffPanel();
}

void ZR_NodeHuaRong::onRankListClick(CCObject*)
{
    if (isRankOpen() || m_pBuffPanel)
        return;
    // Only asks for the data; onServerMsgRecv enters the ranking when reply 11312 or 11314
    // arrives.
    askOwnRank(600.0f);
}

void ZR_NodeHuaRong::onJumpFightClick(CCObject*)
{
    // Without a month card the choice and the check box stay as they are, and the card page is
    // offered instead.
    if (!m_bMonthCard)
    {
        goBuyMonthCard();
        return;
    }
    m_bJumpFight = !m_bJumpFight;
    if (m_pCheckBox)
    {
        if (m_bJumpFight)
            m_pCheckBox->selected();
        else
            m_pCheckBox->unselected();
    }
    saveJumpFight();
}

void ZR_NodeHuaRong::goBuyMonthCard()
{
    // Only the yes button gets a callback; the null leaves the no button without one.
    ZR_Message::sharedZR_Message()->showMessage("提示", "主公您不是月卡用户，是否进入月卡界面进行相关的查看", "是",
                                                "否", this, callfuncO_selector(ZR_NodeHuaRong::onMonthCardYes),
                                                nullptr);
}

void ZR_NodeHuaRong::onMonthCardYes(CCObject*)
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // The hub is looked up by tag in whichever scene is running, so nothing happens if that scene
    // has no main hub.
    ZR_SceneMain* hub = scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag)) : nullptr;
    if (hub)
        hub->enterLayer(kMainLayerAllEvent, kSubLayerEventMonthCard, false);
}

void ZR_NodeHuaRong::onSummaryClosed(CCObject* sender)
{
    // Closing the summary leaves by the same path as the back button, including its check for an
    // open ranking.
    onBackClick(sender);
}

void ZR_NodeHuaRong::onBackClick(CCObject*)
{
    if (isRankOpen())
        return;
    ZR_LayerMainCampaign* campaign = nullptr;
    // Climbs the parents until one is the campaign layer, so the window need not be its direct
    // child. Without such a parent the click does nothing and the registrations stay in place.
    for (CCNode* node = getParent(); node && !campaign; node = node->getParent())
        campaign = dynamic_cast<ZR_LayerMainCampaign*>(node);
    if (!campaign)
        return;
    // These ids are dropped before the campaign resets, so a late run-state or ranking reply
    // cannot redraw a window that has been left.
    if (SocketClient::isAlive())
        for (unsigned short id : kLeaveReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    // Keeps this object valid until the call returns, even if the campaign's reset removes it from
    // the scene.
    retain();
    campaign->onResetWnd();
    release();
}

bool ZR_NodeHuaRong::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* node)
{
    if (pTarget != this)
        return false;
    // The base window is asked first, then the ranking members, then this screen's own names; the
    // first match ends the search.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, node))
        return true;
    if (bindRankMember(name, node))
        return true;
    char want[24];
    for (int i = 0; i < 3; ++i)
    {
        // Layout names count from 0, so m_pMorale0 belongs to the stage of onOneClick.
        snprintf(want, sizeof(want), "m_pMorale%d", i);
        if (zr_window::bind(name, want, node, m_pMorale[i]))
            return true;
        snprintf(want, sizeof(want), "m_pItem%d", i);
        if (zr_window::bind(name, want, node, m_pItem[i]))
            return true;
        snprintf(want, sizeof(want), "m_pNode%d", i);
        if (zr_window::bind(name, want, node, m_pNode[i]))
            return true;
    }
    return zr_window::bind(name, "m_pCurDungeonNum", node, m_pCurDungeonNum) ||
           zr_window::bind(name, "m_pBuffAttack", node, m_pBuffAttack) ||
           zr_window::bind(name, "m_pBuffLife", node, m_pBuffLife) ||
           zr_window::bind(name, "m_pMoroll", node, m_pMoroll) ||
           zr_window::bind(name, "m_pJumpFight", node, m_pJumpFight) ||
           zr_window::bind(name, "m_pCheckBox", node, m_pCheckBox);
}

// Menu items call back with the sender alone and controls add an event, so each kind has its own
// resolver. A new button must be listed in the one that fits its type.
SEL_MenuHandler ZR_NodeHuaRong::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* name)
{
    if (pTarget != this || !name)
        return nullptr;
    if (std::strcmp(name, "onBackClick") == 0)
        return menu_selector(ZR_NodeHuaRong::onBackClick);
    if (std::strcmp(name, "onRankListClick") == 0)
        return menu_selector(ZR_NodeHuaRong::onRankListClick);
    if (std::strcmp(name, "onJumpFightClick") == 0)
        return menu_selector(ZR_NodeHuaRong::onJumpFightClick);
    return resolveRankMenu(name);
}

SEL_CCControlHandler ZR_NodeHuaRong::onResolveCCBCCControlSelector(CCObject* pTarget, const char* name)
{
    if (pTarget != this || !name)
        return nullptr;
    // Static, so the table is built on the first call and reused; every control button in the main
    // layout and the buff panel needs a row here to work.
    static const struct
    {
        const char* name;
        SEL_CCControlHandler handler;
    } handlers[] = {
        {"onOneClick", cccontrol_selector(ZR_NodeHuaRong::onOneClick)},
        {"onTwoClick", cccontrol_selector(ZR_NodeHuaRong::onTwoClick)},
        {"onThreeClick", cccontrol_selector(ZR_NodeHuaRong::onThreeClick)},
        {"onBuffClick", cccontrol_selector(ZR_NodeHuaRong::onBuffClick)},
        {"onBufferOneClick", cccontrol_selector(ZR_NodeHuaRong::onBufferOneClick)},
        {"onBufferTwoClick", cccontrol_selector(ZR_NodeHuaRong::onBufferTwoClick)},
        {"onBufferThreeClick", cccontrol_selector(ZR_NodeHuaRong::onBufferThreeClick)},
        {"onBufferFourClick", cccontrol_selector(ZR_NodeHuaRong::onBufferFourClick)},
        {"onBufferFiveClick", cccontrol_selector(ZR_NodeHuaRong::onBufferFiveClick)},
        {"onBufferSixClick", cccontrol_selector(ZR_NodeHuaRong::onBufferSixClick)},
        {"onBufferCloseClick", cccontrol_selector(ZR_NodeHuaRong::onBufferCloseClick)},
    };
    for (const auto& h : handlers)
        if (std::strcmp(name, h.name) == 0)
            return h.handler;
    // Names not in the table may belong to the ranking, so the base class has the last word.
    return resolveRankControl(name);
}
