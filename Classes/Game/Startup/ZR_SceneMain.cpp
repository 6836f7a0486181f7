/*
 * Runs the hub scene: init builds the map, backing, headers, command bar, chat layer and first
 * content screen, and enterLayer swaps the content from then on. The bottom buttons and the tip
 * waiting in onEnter go through enterLayer, which asks hasScreen, stores both statuses, marks the
 * button and gives the new screen to showContent; the PvE and PvP buttons toggle pop-up menus
 * instead. Replies reach onServerMsgRecv from construction to destruction. Daily reward replies
 * share m_nUnclaimedRewards and m_pPendingRewards, so that notices gather until the count falls to
 * zero and then show together.
 */
#include "ZR_SceneMain.h"

#include <cstring>
#include <ctime>
#include <set>
#include <string>

#include "Game/Arena/ZR_LayerPVP.h"
#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Shop/ZR_ShopMainView.h"
#include "Game/Window/ZR_Modal.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "DescriptionCommonUnit.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Events/ZR_MoneyEventEnergy.h"
#include "Game/Events/ZR_MoneySignEmperor.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Item/DailyRewardValue.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/RewardTemplete.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Login/ZR_LayerSettingMain.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Reward/ZR_LayerDailyReward.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "Game/Role/ZR_LayerPveCommand.h"
#include "Game/Role/ZR_LayerPvpCommand.h"
#include "Game/Role/ZR_LayerRoleInfoHeader.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Social/ZR_LayerChatMain.h"
#include "Game/Team/ZR_LayerGerCommand.h"
#include "Game/Window/ZR_LayerWarningHeader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageList.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_DescriptionCommonTable.h"
#include "ZR_Format.h"
#include "ZR_LayerMap.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "platform/CCCommon.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kCommandLayout = "ccbfiles/gui_main_command.ccbi";

const unsigned short kRaidOnLinePush = 12501;
const unsigned short kInviteCodeRequest = 11820;
// This id also tags the invite request in sendInviteCode, besides registering the handler for its
// answer.
const unsigned short kInviteCodeReply = 11821;
const unsigned short kDailyDrawReply = 11006;

// How long the waiting notice may stand if no invite code answer comes; an answer or a failed send
// takes it down sooner.
const float kInviteWaitSeconds = 20.0f;
const float kRewardStepSeconds = 0.1f;
// Z order the hub raises the invite code's notice and box to, over the tutorial overlay.
const int kInviteNoticeZOrder = 10106;
// Notices shown of one reward row at most.
const unsigned int kMaxRewardNotices = 4;
// The "quality.xml" row that colours the reward notices.
const unsigned short kRewardNoticeQuality = 4;
const size_t kRewardCaptionBytes = 63;

// An opaque backing over the map beneath every content screen but the home
// screen, whose buildings stand on the map: no map shows through a screen's
// gaps, tabs or lists.
class ContentBacking : public CCLayerColor
{
public:
    // Two-step creation: the colour is set by initWithColor, and a failed init deletes the object
    // at once because it has not yet joined the autorelease pool.
    static ContentBacking* create()
    {
        ContentBacking* backing = new ContentBacking();
        if (backing->initWithColor(ccc4(22, 18, 14, 255)))
        {
            backing->autorelease();
            return backing;
        }
        delete backing;
        return nullptr;
    }

    // Decides at each draw whether to paint, so no navigation code has to switch the backing on
    // and off. It paints while the hub's content screen is attached and is not the home screen;
    // with no content, or under another kind of parent, it draws nothing and the map stays
    // visible.
    virtual void visit()
    {
        ZR_SceneMain* hub = dynamic_cast<ZR_SceneMain*>(getParent());
        ZR_LayerWindow* content = hub ? hub->getSubLayer() : nullptr;
        if (content && content->getParent() && !dynamic_cast<ZR_LayerMain*>(content))
            CCLayerColor::visit();
    }
};

// The position in this list is the index in m_pButton, which updateButton derives from the main
// status, so the order matters. If kButtonCount grew past these six names, the extra entries would
// be null and the name comparison in onAssignCCBMemberVariable would read through a null pointer.
const char* const kButtonNames[ZR_SceneMain::kButtonCount] = {"button0", "button1", "button2",
                                                               "button3", "button4", "button5"};

// Whether two server times fall on the same local calendar date.
bool sameLocalDate(time_t a, time_t b)
{
    // localtime_r fills these two separate structs; plain localtime may return one shared buffer,
    // and the second call would then overwrite the first date. A failed conversion counts as a
    // different date.
    struct tm ta;
    struct tm tb;
    if (!localtime_r(&a, &ta) || !localtime_r(&b, &tb))
        return false;
    // Compares calendar fields, not elapsed time: 23:59 and 00:01 are two minutes apart but give
    // false, while 00:01 and 23:59 of one day give true.
    return ta.tm_year == tb.tm_year && ta.tm_mon == tb.tm_mon && ta.tm_mday == tb.tm_mday;
}

// Linear search for the first row with this id. A null array, an entry of another class or an
// unknown id leads to a null result, which callers take as "no such reward".
RewardTemplete* findTemplete(CCArray* rows, int id)
{
    for (unsigned int i = 0; rows && i < rows->count(); ++i)
    {
        RewardTemplete* row = dynamic_cast<RewardTemplete*>(rows->objectAtIndex(i));
        if (row && row->getID() == id)
            return row;
    }
    return nullptr;
}

// Looks among the direct children of the running scene, so it has to be called after the message
// has been put up. With no scene or no node of that tag it does nothing.
void raiseOnRunningScene(int tag)
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    CCNode* node = scene ? scene->getChildByTag(tag) : nullptr;
    if (node)
        scene->reorderChild(node, kInviteNoticeZOrder);
}

}  // namespace

namespace {

// The hubs alive now (one, but for a moment two while a new one replaces the old).
std::set<ZR_SceneMain*>& liveHubs()
{
    // A function-local static is built at its first use, so the set exists before the first hub
    // constructor inserts itself, whatever the order of static initialisation.
    static std::set<ZR_SceneMain*> hubs;
    return hubs;
}

}  // namespace

void ZR_SceneMain::stopAllTimers()
{
    // Stops the timers scheduled on the hub nodes themselves, tickOfRecovery among them; their
    // child nodes keep their own. The tick is scheduled in init alone, so a stopped hub does not
    // take it up again.
    for (ZR_SceneMain* hub : liveHubs())
        hub->unscheduleAllSelectors();
}

ZR_SceneMain::ZR_SceneMain()
    : m_nSubLayerStatus(kSubLayerNone)
    , m_nMainLayerStatus(kMainLayerMain)
    , m_pRoleHeader(nullptr)
    , m_pWarningHeader(nullptr)
    , m_pMenu(nullptr)
    , m_pPveCommand(nullptr)
    , m_pPvpCommand(nullptr)
    , m_pMapLayer(nullptr)
    , m_pNodeBossEffect(nullptr)
    , m_pNodeEnergyEffect(nullptr)
    , m_pPendingRewards(nullptr)
    , m_nUnclaimedRewards(0)
{
    // Buttons stay null until the layout binds them; updateButton and the destructor rely on null
    // meaning "not bound".
    for (int i = 0; i < kButtonCount; ++i)
        m_pButton[i] = nullptr;
    liveHubs().insert(this);
    SocketClient* client = SocketClient::getInstance();
    SEL_CallFuncND handler = callfuncND_selector(ZR_SceneMain::onServerMsgRecv);
    client->registerResponseObject(kRaidOnLinePush, handler, this);
    // The invite answer is listened for when a code is waiting now, the same code that
    // sendInviteCode sends at the end of init. A code kept after a failed send is picked up here
    // by the next hub's constructor.
    if (!ZR_ServerList::getInstance()->getInviteCode().empty())
        client->registerResponseObject(kInviteCodeReply, handler, this);
    client->registerResponseObject(kDailyDrawReply, handler, this);
}

ZR_SceneMain::~ZR_SceneMain()
{
    // Leaves the set first, so that stopAllTimers cannot reach a hub that is being destroyed.
    liveHubs().erase(this);
    // At shutdown the socket client may be gone before the hub; the test keeps the destructor from
    // asking for an instance then. While the client lives, unregistering is needed, or it would go
    // on calling a deleted object.
    if (SocketClient::isAlive())
    {
        SocketClient* client = SocketClient::getInstance();
        client->unregisterResponseObject(kRaidOnLinePush, this);
        client->unregisterResponseObject(kInviteCodeReply, this);
        client->unregisterResponseObject(kDailyDrawReply, this);
    }
    // These releases balance references the hub holds itself: the layout members are retained by
    // the binding macros, the two menus by their click handlers, and the reward array by its
    // creation. The map and the headers are held as children and so are not released here.
    CC_SAFE_RELEASE(m_pMenu);
    for (int i = 0; i < kButtonCount; ++i)
        CC_SAFE_RELEASE(m_pButton[i]);
    CC_SAFE_RELEASE(m_pNodeBossEffect);
    CC_SAFE_RELEASE(m_pNodeEnergyEffect);
    CC_SAFE_RELEASE(m_pPveCommand);
    CC_SAFE_RELEASE(m_pPvpCommand);
    CC_SAFE_RELEASE(m_pPendingRewards);
}

CCScene* ZR_SceneMain::scene()
{
    // The scene has to exist before the hub, because the hub's init adds the command bar and the
    // chat layer straight to it. If the hub cannot be made, the scene is still returned, without
    // it.
    CCScene* scene = CCScene::create();
    if (!scene)
        return nullptr;
    ZR_SceneMain* hub = ZR_SceneMain::create(scene);
    if (hub)
        scene->addChild(hub, 0, kZRSceneMainTag);
    return scene;
}

ZR_SceneMain* ZR_SceneMain::create(CCScene* scene)
{
    ZR_SceneMain* hub = new ZR_SceneMain();
    if (hub->init(scene))
    {
        hub->autorelease();
        return hub;
    }
    // A hub whose init failed has not been autoreleased, so it is deleted directly; its destructor
    // also takes back the handlers registered in the constructor.
    delete hub;
    return nullptr;
}

bool ZR_SceneMain::init(CCScene* scene)
{
    if (!CCLayer::init())
        return false;
    // The windows pushed on it are its pages.
    zr_modal::setHoldsPages(this);
    ZR_EventManager::getInstence();

    if (!m_pMapLayer)
    {
        // Map first, backing second: both have the default z order, and children of equal z order
        // draw in the order they were added, so the backing covers the map.
        m_pMapLayer = ZR_LayerMap::create();
        if (m_pMapLayer)
            addChild(m_pMapLayer);
        if (ContentBacking* backing = ContentBacking::create())
            addChild(backing);
    }

    // Reading the layout with this hub as owner calls onAssignCCBMemberVariable and
    // onResolveCCBCCMenuItemSelector, which fill the buttons and badge nodes. It therefore has to
    // come before the badge setup and before enterLayer, whose updateButton marks a button.
    CCNode* command = zr_window::readLayout(kCommandLayout, this);
    if (command)
    {
        command->setTag(kZRSceneMainCommandTag);
        if (scene)
            scene->addChild(command, kZRSceneMainCommandZOrder);
    }

    if (!m_pRoleHeader)
    {
        m_pRoleHeader = ZR_LayerRoleInfoHeader::create();
        if (m_pRoleHeader)
            addChild(m_pRoleHeader);
    }
    m_pWarningHeader = ZR_LayerWarningHeader::create();
    if (m_pWarningHeader)
        addChild(m_pWarningHeader, kZRSceneMainWarningZOrder);

    // Sets the boss badge from the present state, since the raid push handled in onServerMsgRecv
    // changes it only when one arrives. The energy badge starts hidden and is decided by
    // tickOfRecovery a second later.
    if (m_pNodeBossEffect)
        m_pNodeBossEffect->setVisible(isBossOnLine());
    if (m_pNodeEnergyEffect)
        m_pNodeEnergyEffect->setVisible(false);

    // Comes before showFirstLogin, which pushes the reward window on the current content screen
    // and would find none to push it on.
    enterLayer(kMainLayerMain, kSubLayerNone, false);
    schedule(schedule_selector(ZR_SceneMain::tickOfRecovery), 1.0f);

    ZR_LayerChatMain* chat = ZR_LayerChatMain::create();
    if (chat && scene)
        scene->addChild(chat, kZRSceneMainChatZOrder, kZRSceneMainChatTag);

    // Has to exist before showFirstLogin, which empties it without a null test. The creation
    // reference is the hub's own and is dropped in the destructor.
    m_pPendingRewards = new CCArray();
    showFirstLogin();
    sendInviteCode();
    return true;
}

void ZR_SceneMain::sendInviteCode()
{
    ZR_ServerList* servers = ZR_ServerList::getInstance();
    std::string code = servers->getInviteCode();
    if (code.empty())
        return;
    // The waiting notice goes up before the send, so that both ways out, sc_invite_code and the
    // failed send below, have something to clear.
    ZR_Message::sharedZR_Message()->showMessage("", kInviteWaitSeconds);
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(kInviteCodeRequest);
    data->Write(code.data(), (unsigned int)code.size());
    data->WriteEnd();
    request->setTag(kInviteCodeReply);
    bool sent = SocketClient::getInstance()->Send(request);
    // Drops the creation reference, on success and failure alike; the request is not touched after
    // this.
    request->release();
    if (!sent)
    {
        // Nothing will answer: no wait, and the code stays for the next hub.
        CCLog("ZR_SceneMain: the invite code could not be sent");
        ZR_Message::removeALLMessage();
        return;
    }
    // Cleared once the request has gone out, so a hub made later does not send the same code
    // again.
    servers->setInviteCode("");
}

// ---- navigation ---------------------------------------------------------------

void ZR_SceneMain::showContent(ZR_LayerWindow* screen)
{
    // With no content, or with content already taken off its parent, there is nothing to replace,
    // so the screen is pushed on the hub. Otherwise the current screen is asked to put the new one
    // in its place.
    ZR_LayerWindow* current = getSubLayer();
    if (!current || !current->getParent())
        pushLayer(screen, false);
    else
        current->replaceLayer(screen, true);
}

// Gate for enterLayer: a main layer or sub-layer it refuses gives the "not open" notice. A new
// screen needs a yes here as well as a case in enterLayer's switch, or it stays unreachable.
bool ZR_SceneMain::hasScreen(int main, int sub)
{
    switch (main)
    {
    case kMainLayerMain:
    case kMainLayerTeam:
    case kMainLayerSetting:
        return true;
    case kMainLayerCampaign:
        return ZR_LayerMainCampaign::hasFeature(sub);
    case kMainLayerPVP:
        // The arena, treasure robbing, the one-on-one tournament, mining, the ladder arena and
        // the king and emperor contests.
        if (sub == kSubLayerWorldWarRegister || sub == kSubLayerWorldWar)
            return true;
        if (sub == kSubLayerKing || sub == kSubLayerEmperor)
            return true;
        return sub == kSubLayerPvpTable || sub == kSubLayerTreasureRob || sub == kSubLayerOnes || sub == kSubLayerMining;
    case kMainLayerShop:
        // An inclusive range on the enum values, so the shop's sub-layers have to stay contiguous;
        // a value placed between the two ends counts as a shop page.
        return sub >= kSubLayerCallGeneral && sub <= kSubLayerShopBox;
    case kMainLayerAllEvent:
        return true;
    default:
        // The rest of the PvP hub belongs to subsystems not in the client yet.
        return false;
    }
}

// Returns false when hasScreen refuses; the statuses, the button marks, the content and any open
// pop-up menu then stay as they were. Otherwise the statuses are stored before the screen is
// created.
bool ZR_SceneMain::enterLayer(int main, int sub, bool first)
{
    if (!hasScreen(main, sub))
    {
        CCLog("ZR_SceneMain: main layer %d (sub-layer %d) has no screen yet", main, sub);
        ZR_Message::showNotOpen();
        return false;
    }
    setMainLayerStatus(main);
    setSubLayerStatus(sub);
    updateButton();
    switch (main)
    {
    case kMainLayerMain:
        if (ZR_LayerMain* screen = ZR_LayerMain::create())
            showContent(screen);
        break;
    case kMainLayerCampaign:
        if (ZR_LayerMainCampaign* screen = ZR_LayerMainCampaign::create(sub, first))
        {
            showContent(screen);
            screen->setTag(kZRSceneMainCampaignTag);
        }
        break;
    case kMainLayerTeam:
        // Any sub-layer but 31 and 32 shows the bare command window.
        if (ZR_LayerGerCommand* screen = ZR_LayerGerCommand::create(sub))
            showContent(screen);
        break;
    case kMainLayerSetting:
        if (ZR_LayerSettingMain* screen = ZR_LayerSettingMain::create())
            showContent(screen);
        break;
    case kMainLayerPVP:
        if (ZR_LayerPVP* screen = ZR_LayerPVP::create(sub, first))
            showContent(screen);
        break;
    case kMainLayerShop:
        if (ZR_ShopMainView* screen = ZR_ShopMainView::create((kSubLayerType)sub))
            showContent(screen);
        break;
    case kMainLayerAllEvent:
        if (ZR_LayerAllEvent* screen = ZR_LayerAllEvent::create((kSubLayerType)sub))
            showContent(screen);
        break;
    default:
        break;
    }
    // Navigation ends with both pop-up menus closed, so none is left lying over the new screen.
    onCloseCommander();
    return true;
}

void ZR_SceneMain::closePveCommand()
{
    if (!m_pPveCommand)
        return;
    ZR_LayerPveCommand* menu = m_pPveCommand;
    // The member is cleared before onClose, so a call that comes back here during the closing
    // finds null and returns. The reference taken in onPVEClicked keeps the menu alive through
    // onClose and is given back just after.
    m_pPveCommand = nullptr;
    menu->onClose();
    menu->release();
}

void ZR_SceneMain::closePvpCommand()
{
    // Follows the same order as closePveCommand: detach the member, close, then release the
    // reference taken in onPVPClicked.
    if (!m_pPvpCommand)
        return;
    ZR_LayerPvpCommand* menu = m_pPvpCommand;
    m_pPvpCommand = nullptr;
    menu->onClose();
    menu->release();
}

void ZR_SceneMain::onCloseCommander()
{
    closePveCommand();
    closePvpCommand();
}

void ZR_SceneMain::updateButton()
{
    // Every bound button is first put back to its normal look and size, so at most one is marked
    // afterwards, whichever was marked before.
    for (int i = 0; i < kButtonCount; ++i)
    {
        CCMenuItemImage* button = m_pButton[i];
        if (!button)
            continue;
        button->unselected();
        if (button->getNormalImage())
            button->getNormalImage()->setScale(1.0f);
        if (button->getSelectedImage())
            button->getSelectedImage()->setScale(1.0f);
    }
    // Main statuses count from 1 and buttons from 0: status 1 marks button0 and status 6 marks
    // button5. Status 0 gives -1, which marks none, as does a status beyond the last button.
    const int index = m_nMainLayerStatus - 1;
    if (index < 0 || index >= kButtonCount || !m_pButton[index])
        return;
    CCMenuItemImage* button = m_pButton[index];
    button->selected();
    if (CCNode* image = button->getSelectedImage())
    {
        // Running actions are stopped first, since a scale animation still in progress would
        // overwrite the size set next.
        image->stopAllActions();
        image->setScale(1.0f);
    }
}

CCMenuItemImage* ZR_SceneMain::getButton(int index)
{
    // Null means either an index out of range or a button the layout did not bind, so callers have
    // to test the result.
    return index >= 0 && index < kButtonCount ? m_pButton[index] : nullptr;
}

// ---- bottom menu ------------------------------------------------------------------

bool ZR_SceneMain::isTutorialBlocking()
{
    // While the tutorial is open, clicks count only when it has a current node to point at;
    // without one the button handlers return before doing anything.
    return ZR_TutorialManager::getInstance()->getIsOpen() && !getCurTutorialNode();
}

void ZR_SceneMain::onMainClicked(CCObject*)
{
    if (isTutorialBlocking())
        return;
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    // The step is completed after the blocking test and before navigating, so the tutorial moves
    // on ahead of the screen change.
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    enterLayer(kMainLayerMain, kSubLayerNone, false);
}

void ZR_SceneMain::onPVEClicked(CCObject*)
{
    if (isTutorialBlocking())
        return;
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    // A non-null m_pPveCommand means the menu is open, so the same button opens and closes it. The
    // PvP menu is closed in either case, which keeps the two from being open together.
    if (m_pPveCommand)
    {
        closePveCommand();
    }
    else if (ZR_LayerPveCommand* menu = ZR_LayerPveCommand::create())
    {
        addChild(menu, kZRSceneMainMenuZOrder);
        m_pPveCommand = menu;
        // The hub takes a reference of its own besides the parent's, so the pointer stays valid
        // even if the menu is removed from its parent; closePveCommand gives it back.
        m_pPveCommand->retain();
        menu->onOpen();
    }
    closePvpCommand();
}

void ZR_SceneMain::onPVPClicked(CCObject*)
{
    if (isTutorialBlocking())
        return;
    if (m_pPvpCommand)
    {
        closePvpCommand();
    }
    else if (ZR_LayerPvpCommand* menu = ZR_LayerPvpCommand::create())
    {
        addChild(menu, kZRSceneMainMenuZOrder);
        m_pPvpCommand = menu;
        // Matched by the release in closePvpCommand.
        m_pPvpCommand->retain();
        menu->onOpen();
    }
    closePveCommand();
}

void ZR_SceneMain::onRoleClicked(CCObject*)
{
    if (isTutorialBlocking())
        return;
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    enterLayer(kMainLayerTeam, kSubLayerGerEquip, false);
}

void ZR_SceneMain::onShopClicked(CCObject*)
{
    if (isTutorialBlocking())
        return;
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    enterLayer(kMainLayerShop, kSubLayerShopBox, false);
}

void ZR_SceneMain::onOtherClicked(CCObject*)
{
    if (isTutorialBlocking())
        return;
    enterLayer(kMainLayerAllEvent, kSubLayerEventHall, false);
}

// ---- stage ------------------------------------------------------------------------

void ZR_SceneMain::onEnter()
{
    ZR_LayerWindow::onEnter();
    ZR_RoleData* role = ZR_RoleData::getInstance();
    const kSceneTipLayerType willShow = role->getWillShowLayer();
    if (willShow != kSceneTipNone)
    {
        // Cleared before it is acted on, so that the next time the hub enters the stage it does
        // not jump to the same screen again.
        role->setWillShowLayer(kSceneTipNone);
        switch (willShow)
        {
        case kSceneTipBoxShop: enterLayer(kMainLayerShop, kSubLayerShopBox, false); break;
        case kSceneTipAllEvent: enterLayer(kMainLayerAllEvent, kSubLayerNone, false); break;
        case kSceneTipIngotsShop: enterLayer(kMainLayerShop, kSubLayerShopIngots, false); break;
        case kSceneTipAdventure: enterLayer(kMainLayerCampaign, kSubLayerAdventure, false); break;
        case kSceneTipGerList:
        case kSceneTipEquipList:
        {
            // Both tips open the main layer first, and the loop below then scrolls each main
            // screen found among the hub's children to the wanted list.
            const bool gerList = willShow == kSceneTipGerList;
            enterLayer(kMainLayerMain, gerList ? kSubLayerGerList : kSubLayerEquipList, false);
            // The list takes the main screen's place: walk a copy of the children.
            CCArray* children = getChildren() ? CCArray::createWithArray(getChildren()) : nullptr;
            for (unsigned int i = 0; children && i < children->count(); ++i)
            {
                ZR_LayerMain* screen = dynamic_cast<ZR_LayerMain*>(children->objectAtIndex(i));
                if (!screen)
                    continue;
                if (gerList)
                    screen->onScrollGerClicked(nullptr);
                else
                    screen->onScrollEquipClicked(nullptr);
            }
            break;
        }
        default:
            break;
        }
    }
    // Shown on each entry and hidden again in onExit, so the SDK's floating window is up only
    // while the hub is on stage.
    ZR_SDKFactory::getInstance()->getSDKPlatform()->showFloatWindow();
}

void ZR_SceneMain::onExit()
{
    ZR_LayerWindow::onExit();
    ZR_SDKFactory::getInstance()->getSDKPlatform()->hideFloatWindow();
}

// ---- badges -----------------------------------------------------------------------

bool ZR_SceneMain::isBossOnLine()
{
    ZR_EventManager* events = ZR_EventManager::getInstence();
    ZR_RoleData* role = ZR_RoleData::getInstance();
    const unsigned short level = role->getLevel();
    // The level limit is inclusive: with a limit of 30, a level 30 role qualifies. Either of the
    // two raids is enough for the badge.
    if (events->getIsHulaoOnLine() && level >= role->getRoleHulaoLimit())
        return true;
    return events->getIsNanMOnLine() && level >= role->getRoleNanMLimit();
}

void ZR_SceneMain::tickOfRecovery(float)
{
    // Runs once a second and works on the server's clock, for the energy badge as well as the
    // audience date.
    const unsigned int now = SocketClient::getInstance()->getServerTime();
    ZR_MoneyEevntManager* events = ZR_MoneyEevntManager::getInstance();

    bool energy = false;
    for (int i = 0; i < 3; ++i)
    {
        ZR_MoneyEventEnergy* window = events->getEventEnergyByIndex(i);
        if (!window)
            continue;
        // The window includes its start but not its end: from 1000 to 2000, times 1000 and 1999
        // are inside and 2000 is not. Both sides are widened to 64 bits, so no signed and unsigned
        // 32-bit values are compared with each other.
        if ((long long)window->getStartTime() <= (long long)now && (long long)now < (long long)window->getEnTime())
        {
            // The first window that contains the present time settles the badge: shown while its
            // energy is unclaimed, hidden once taken. Outside all three windows it stays hidden.
            energy = window->getIsGet() == 0;
            break;
        }
    }
    if (m_pNodeEnergyEffect)
        m_pNodeEnergyEffect->setVisible(energy);

    // Both dates on the server clock: a device clock set off from it must not send
    // the audience request again every second.
    if (now == 0)
        return;
    ZR_MoneySignEmperor* sign = events->getSignEmperor();
    // The request is repeated at each tick until the stored request time falls on the server's
    // present date. Past midnight the dates differ again, which brings a new request.
    if (sign && !sameLocalDate((time_t)now, (time_t)sign->getLastRequestServerTime()))
        events->cs_activity_sign_emperor_info();
}

// ---- replies ----------------------------------------------------------------------

void ZR_SceneMain::onServerMsgRecv(CCNode*, void* data)
{
    // zr_replyBody yields both the message id and the body; without a body the message is dropped,
    // so the handlers below get a non-null buffer.
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kDailyDrawReply:
        sc_daily_draw(buffer);
        break;
    case kInviteCodeReply:
        sc_invite_code(buffer);
        break;
    case kRaidOnLinePush:
        // The push's body is not read here: the badge is worked out afresh from the event
        // manager's state and the role's level.
        if (m_pNodeBossEffect)
            m_pNodeBossEffect->setVisible(isBossOnLine());
        break;
    default:
        break;
    }
}

void ZR_SceneMain::sc_invite_code(SerBuffer* buffer)
{
    // Takes down the waiting notice put up by sendInviteCode before the outcome is shown.
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    // Result 1 alone means accepted; any other value, or a body too short to hold the byte, falls
    // through to the refusal box. A missing inviter's name is logged but does not undo the
    // acceptance.
    if (buffer->ReadUINT8(&result) && result == 1)
    {
        ZR_Message::sharedZR_Message()->showMessage("邀请码验证成功");
        ZR_RoleData* role = ZR_RoleData::getInstance();
        role->setisInputInviteCode(true);
        std::string inviter;
        if (buffer->ReadString(inviter))
            role->setWhoInviteYou(inviter.c_str());
        else
            CCLog("ZR_SceneMain: invite code accepted without the inviter's name");
        raiseOnRunningScene(kZRMessageLiteTag);
        return;
    }
    ZR_Message::sharedZR_Message()->showMessage("邀请码", "好友邀请码不正确。您可以在设置的邀请有礼中重新输入！", "确定");
    raiseOnRunningScene(kZRMessageBoxTag);
}

// ---- daily rewards ----------------------------------------------------------------

void ZR_SceneMain::showFirstLogin()
{
    // Starts the count and the queue afresh; sc_daily_draw then counts down from the number found
    // here.
    m_pPendingRewards->removeAllObjects();
    m_nUnclaimedRewards = 0;

    ItemManager* items = ItemManager::getInstance();
    CCArray* states = items->getDailyRewardArray();
    for (unsigned int i = 0; states && i < states->count(); ++i)
    {
        DailyRewardValue* state = dynamic_cast<DailyRewardValue*>(states->objectAtIndex(i));
        if (state && (state->getType() == kDailyRewardTitle || state->getType() == kDailyRewardLogin)
            && state->getIsGet() == 0)
            ++m_nUnclaimedRewards;
    }
    // The guild reward counts when its state is 1, the level is not zero and a row exists for that
    // level. With an unclaimed title and login reward besides, the count is 3.
    const unsigned short guildLevel = items->getDailyGuildLv();
    if (items->getDailyGuildState() == 1 && guildLevel != 0
        && findTemplete(items->getGuildRewardTempleteArray(), guildLevel))
        ++m_nUnclaimedRewards;

    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    // The counting above is already done, so replies are tallied correctly even when the tutorial
    // keeps the window from opening.
    if (tutorial->getStatusID(tutorial->getTutorialTpye()) != 0)
        return;
    ZR_LayerWindow* content = getSubLayer();
    ZR_LayerDailyReward* window = content ? ZR_LayerDailyReward::create() : nullptr;
    if (window)
        content->pushLayer(window, true);
}

void ZR_SceneMain::sc_daily_draw(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer || !buffer->ReadUINT8(&result))
        return;
    ItemManager* items = ItemManager::getInstance();
    // Type 0 marks a single claim; any other value is taken as part of a claim-all, where each
    // answer lowers the count by one.
    if (items->getGetDailyType() == 0)
    {
        // A single claim: its own row shows what it brought.
        if (result == 1)
            --m_nUnclaimedRewards;
        flushPendingRewards();
        return;
    }
    // One answer of a claim-all. A refused draw brings nothing but still ends its wait,
    // so that the notices of the others are not held back for good.
    --m_nUnclaimedRewards;
    unsigned char kind = 0;
    unsigned char rewardId = 0;
    unsigned char unused = 0;
    RewardTemplete* row = nullptr;
    // The body after the result byte is the kind, the reward id and one more byte that is read and
    // dropped. The kind picks the table in which the id is looked up; an unknown kind leaves the
    // table null and so finds no row.
    if (result == 1 && buffer->ReadUINT8(&kind) && buffer->ReadUINT8(&rewardId))
    {
        buffer->ReadUINT8(&unused);
        CCArray* rows = nullptr;
        if (kind == kDailyRewardTitle)
            rows = items->getTitleRewardTempleteArray();
        else if (kind == kDailyRewardLogin)
            rows = items->getDailyRewardTempleteArray();
        else if (kind == kDailyRewardGuild)
            rows = items->getGuildRewardTempleteArray();
        row = findTemplete(rows, rewardId);
    }
    // Both branches end in flushPendingRewards. With three claims outstanding the count goes 3, 2,
    // 1, 0, and the notices queued by the first two answers appear together with those of the
    // third.
    if (row)
        showTempleteMessage(row->getValueArray());
    else
        flushPendingRewards();
}

void ZR_SceneMain::showTempleteMessage(CCArray* values)
{
    // White stays in use when the quality table has no such row. Each colour part is cut to its
    // low byte, so 300 would become 44.
    ccColor3B colour = ccWHITE;
    if (DescriptionCommonUnit* quality =
            ZR_DescriptionCommonTable::getInstance()->getDesCommon("quality.xml", kRewardNoticeQuality))
    {
        colour = ccc3((GLubyte)(quality->queryValue("r")->toInt() & 0xFF),
                      (GLubyte)(quality->queryValue("g")->toInt() & 0xFF),
                      (GLubyte)(quality->queryValue("b")->toInt() & 0xFF));
    }
    // The limit applies to positions in the row, not to notices made: if the second of six values
    // is skipped, three notices result, and the fifth and sixth are not looked at.
    for (unsigned int i = 0; values && i < values->count() && i < kMaxRewardNotices; ++i)
    {
        RewardTempleteValue* value = dynamic_cast<RewardTempleteValue*>(values->objectAtIndex(i));
        if (!value)
            continue;
        std::string name;
        bool known = false;
        if (value->getType() == kRewardTypeItem)
        {
            ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(value->getValueID());
            // The node is created just to see whether an icon can be made for this id; the result
            // is not kept.
            if (templete && ZR_NodeItem::create(value->getValueID()))
            {
                name = templete->getItemName();
                known = true;
            }
        }
        else if (value->getType() == kRewardTypeGeneral)
        {
            GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(value->getValueID());
            if (templete && ZR_NodeGer::create(value->getValueID(), 0, 0))
            {
                name = templete->getGerName();
                known = true;
            }
        }
        // Other kinds, unknown templates and icons that cannot be made give no notice.
        if (!known)
            continue;
        ZR_MessageTitleWithDetail* notice = ZR_MessageTitleWithDetail::create();
        if (!notice)
            continue;
        notice->setTitle("恭喜主公您获得了:");
        // An item named Sword with the number 5 reads "Sword*5".
        notice->setDetail(ZR_Format::fill("%s*%u", {name, value->getNumber()}, kRewardCaptionBytes));
        notice->setDetailColor(colour);
        m_pPendingRewards->addObject(notice);
    }
    flushPendingRewards();
}

void ZR_SceneMain::flushPendingRewards()
{
    // While claims are outstanding the queue is held back. The null test matters because the
    // handlers are registered in the constructor but the array is made near the end of init.
    if (m_nUnclaimedRewards > 0 || !m_pPendingRewards)
        return;
    if (m_pPendingRewards->count() > 0)
        ZR_MessageList::showMessageDetail(m_pPendingRewards, kRewardStepSeconds, this);
    // Emptied after being handed over, so that a later flush does not show the same notices again.
    m_pPendingRewards->removeAllObjects();
    dirty();
}

// ---- layout binding ---------------------------------------------------------------

bool ZR_SceneMain::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The base class gets the first chance to bind a name; a name it accepts is not looked at
    // here.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pMenu", CCMenu*, m_pMenu);
    // The macro returns true from inside the loop on the first matching name. On a match it also
    // retains the new node and releases the one bound before, which is why the destructor releases
    // these members.
    for (int i = 0; i < kButtonCount; ++i)
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, kButtonNames[i], CCMenuItemImage*, m_pButton[i]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeBossEffect", CCNode*, m_pNodeBossEffect);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeEnergyEffect", CCNode*, m_pNodeEnergyEffect);
    return false;
}

SEL_MenuHandler ZR_SceneMain::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The strings have to equal the selector names stored in the layout; renaming a method here
    // does not rename them there. A name without a match yields null, and that menu item gets no
    // handler.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMainClicked", ZR_SceneMain::onMainClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onPVEClicked", ZR_SceneMain::onPVEClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onPVPClicked", ZR_SceneMain::onPVPClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onRoleClicked", ZR_SceneMain::onRoleClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onShopClicked", ZR_SceneMain::onShopClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onOtherClicked", ZR_SceneMain::onOtherClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_SceneMain::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
