/*
 * Hosts one campaign feature window at a time and swaps it when another type is entered. init
 * stores the type and marks the layer dirty; the onResetWnd that follows passes that type to
 * entersubLayer. Some features get their window at once, while the raid and divining features
 * register for reply ids, send a request and leave the choice of window to onServerMsgRecv.
 * Windows from both paths go through placeLayer, which replaces the current one or pushes a first
 * one. Each registration points at this object, so it has to be dropped when the answer arrives
 * or, at the latest, in the destructor.
 */
#include "ZR_LayerMainCampaign.h"

#include "CCBReader/CCBAnimationManager.h"
#include "Game/Window/ZR_Modal.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "Game/Campaign/ZR_LayerAdvance.h"
#include "Game/Campaign/ZR_LayerHard.h"
#include "Game/Campaign/ZR_LayerNormal.h"
#include "Game/Events/ZR_DiviningData.h"
#include "Game/Events/ZR_LayerDivining.h"
#include "Game/Explore/ZR_ChallengeGodMain.h"
#include "Game/Explore/ZR_LayerAdventure.h"
#include "Game/Raid/ZR_EventData.h"
#include "Game/Raid/ZR_EventData2.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Raid/ZR_LayerChangban.h"
#include "Game/Raid/ZR_LayerHuaRong.h"
#include "Game/Raid/ZR_LayerHuarongReward.h"
#include "Game/Raid/ZR_NodeHuLao.h"
#include "Game/Raid/ZR_NodeHuaRong.h"
#include "Game/Raid/ZR_NodeNanMan.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"
#include "ZR_ReplyHead.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_adventure.ccbi";

const unsigned short kHulaoOpenRequest = 11201;
const unsigned short kHulaoOpen = 11202;
const unsigned short kHulaoState = 11203;
const unsigned short kHuaRongInfoRequest = 11301;
const unsigned short kHuaRongWait = 11302;
const unsigned short kHuaRongStop = 11303;
const unsigned short kHuaRongOn = 11305;
const unsigned short kNanManOpenRequest = 12401;
const unsigned short kNanManOpen = 12402;
const unsigned short kNanManState = 12403;
const unsigned short kDiviningInfo = 13902;

const unsigned short kHulaoReplies[] = {kHulaoOpen, kHulaoState};
const unsigned short kHuaRongReplies[] = {kHuaRongWait, kHuaRongStop, kHuaRongOn};
const unsigned short kNanManReplies[] = {kNanManOpen, kNanManState};
// The destructor unregisters exactly these ids. An id passed to listen must also stand here, or
// the socket client would keep a registration for a deleted layer.
const unsigned short kAllReplies[] = {kHulaoOpen,  kHulaoState, kHuaRongWait, kHuaRongStop,
                                      kHuaRongOn,  kNanManOpen, kNanManState, kDiviningInfo};

// The pass reward window over the whole scene.
const int kRewardZOrder = 4;

// Looks up a raid event by its position in the manager's list. A missing list, an index at or past
// the count and an entry of another type all give null, so callers have one check to make. With
// two events in the list, index 2 is already out of range.
template <class T>
T* eventAt(unsigned int index)
{
    CCArray* events = ZR_EventManager::getInstence()->getEvenlist();
    if (!events || index >= events->count())
        return nullptr;
    return dynamic_cast<T*>(events->objectAtIndex(index));
}

}  // namespace

ZR_LayerMainCampaign::ZR_LayerMainCampaign()
    : m_pRoot(nullptr)
    , m_bIsFirst(false)
    , m_nCampaignType(kSubLayerAdventure)
{
}

ZR_LayerMainCampaign::~ZR_LayerMainCampaign()
{
    // The layer can go while a request is still unanswered, so every reply id is dropped, whether
    // or not it is registered at that moment.
    for (unsigned short id : kAllReplies)
        stopListening(id);
}

ZR_LayerMainCampaign* ZR_LayerMainCampaign::create(int type, bool first)
{
    ZR_LayerMainCampaign* container = new ZR_LayerMainCampaign();
    if (container->init(type, first))
    {
        container->autorelease();
        return container;
    }
    delete container;
    return nullptr;
}

bool ZR_LayerMainCampaign::init(int type, bool first)
{
    if (!CCLayer::init())
        return false;
    // The windows pushed on it are its pages.
    zr_modal::setHoldsPages(this);
    CCBAnimationManager* timelines = nullptr;
    // The timeline manager comes back with a reference that is released below, where null is
    // tolerated too. An unreadable layout does not fail init: the container then has no frame but
    // still opens its features.
    m_pRoot = zr_window::readLayout(kLayout, this, &timelines);
    if (m_pRoot)
    {
        addChild(m_pRoot);
        if (timelines)
            timelines->runAnimationsForSequenceNamed("open");
    }
    CC_SAFE_RELEASE(timelines);
    // Type and flag have to be in place before the refresh, because onResetWnd reads the type and
    // the adventure window takes the flag.
    setCampaignType(type);
    setIsFisrt(first);
    dirty();
    return true;
}

void ZR_LayerMainCampaign::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    entersubLayer(getCampaignType());
}

void ZR_LayerMainCampaign::leaveFeature()
{
    const int type = getCampaignType();
    if (type != kSubLayerHulao && type != kSubLayerHuaRong && type != kSubLayerNanMan)
    {
        onResetWnd();
        return;
    }
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    ZR_SceneMain* hub = running ? dynamic_cast<ZR_SceneMain*>(running->getChildByTag(kZRSceneMainTag)) : nullptr;
    // Without a hub in the running scene there is no main screen to go to, so even a raid page is
    // entered again, which sends its request anew.
    if (hub)
        hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
    else
        onResetWnd();
}

void ZR_LayerMainCampaign::listen(unsigned short id)
{
    SocketClient::getInstance()->registerResponseObject(
        id, callfuncND_selector(ZR_LayerMainCampaign::onServerMsgRecv), this);
}

void ZR_LayerMainCampaign::stopListening(unsigned short id)
{
    // The client may already be gone when the layer is destroyed; then there is nothing left to
    // unregister from.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(id, this);
}

// Registers first and sends second, so that no answer can arrive before someone listens. `count`
// must match the length of `replies`.
void ZR_LayerMainCampaign::request(unsigned short id, unsigned short tag, const unsigned short* replies,
                                   unsigned int count)
{
    for (unsigned int i = 0; i < count; ++i)
        listen(replies[i]);
    SocketRequest::sendEmpty(id, tag);
}

void ZR_LayerMainCampaign::placeLayer(ZR_LayerWindow* window)
{
    // A window whose create failed arrives here as null and leaves the current one standing.
    if (!window)
        return;
    ZR_LayerWindow* current = getSubLayer();
    // A window that has left the container (closed or pushed away) has no place to give.
    if (current && current->getParent() == this)
        current->replaceLayer(window, false);
    else
        pushLayer(window, false);
}

bool ZR_LayerMainCampaign::hasFeature(int type)
{
    // These are the same types that entersubLayer handles; a type added to one has to be added to
    // the other, or callers get a wrong answer about what can be opened.
    return type == kSubLayerNormal || type == kSubLayerAdvance || type == kSubLayerHard ||
           type == kSubLayerHulao || type == kSubLayerNanMan || type == kSubLayerHuaRong ||
           type == kSubLayerChangban || type == kSubLayerDivining || type == kSubLayerChallengeGod ||
           type == kSubLayerAdventure;
}

// The type is stored inside the known cases rather than up front, so an unknown type does not
// change what onResetWnd reopens. For the features that wait for the server it is stored before
// the answer, and the previous window stays until a new one is placed.
void ZR_LayerMainCampaign::entersubLayer(int type)
{
    switch (type)
    {
    case kSubLayerNormal:
        setCampaignType(type);
        placeLayer(ZR_LayerNormal::create());
        break;
    case kSubLayerAdventure:
        setCampaignType(type);
        placeLayer(ZR_LayerAdventure::create(getIsFisrt()));
        break;
    case kSubLayerHulao:
        setCampaignType(type);
        request(kHulaoOpenRequest, kHulaoOpen, kHulaoReplies, 2);
        break;
    case kSubLayerHuaRong:
        setCampaignType(type);
        request(kHuaRongInfoRequest, kHuaRongStop, kHuaRongReplies, 3);
        break;
    case kSubLayerNanMan:
        setCampaignType(type);
        request(kNanManOpenRequest, kNanManOpen, kNanManReplies, 2);
        break;
    case kSubLayerAdvance:
        setCampaignType(type);
        placeLayer(ZR_LayerAdvance::create());
        break;
    case kSubLayerHard:
        setCampaignType(type);
        placeLayer(ZR_LayerHard::create());
        break;
    case kSubLayerChallengeGod:
        setCampaignType(type);
        placeLayer(ZR_ChallengeGodMain::create());
        break;
    case kSubLayerChangban:
        setCampaignType(type);
        placeLayer(ZR_LayerChangban::create());
        break;
    case kSubLayerDivining:
        setCampaignType(type);
        // Registers by hand because the divining data object sends this request itself, not
        // request().
        listen(kDiviningInfo);
        ZR_DiviningData::getInstance()->cs_augur_info(false);
        break;
    default:
        break;
    }
}

void ZR_LayerMainCampaign::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    // Without a body nothing is unregistered, so the wait goes on.
    if (!buffer)
        return;
    switch (id)
    {
    case kHulaoOpen:
    case kNanManOpen:
    {
        const bool hulao = id == kHulaoOpen;
        stopListening(id);
        ZR_Message::removeALLMessage();
        ZR_EventData* event = eventAt<ZR_EventData>(hulao ? kRaidEventHulao : kRaidEventNanMan);
        // An open event shows nothing yet: its state registration stays, and the kHulaoState or
        // kNanManState case places the window when that message comes.
        if (!event || !event->getIsOpen())
        {
            // Closed: the boss screen shows when it opens; no state follows.
            stopListening(hulao ? kHulaoState : kNanManState);
            if (hulao)
                placeLayer(ZR_NodeHuLao::create());
            else
                placeLayer(ZR_NodeNanMan::create());
        }
        break;
    }
    case kHulaoState:
        stopListening(kHulaoState);
        ZR_Message::removeALLMessage();
        placeLayer(ZR_NodeHuLao::create());
        break;
    case kNanManState:
        stopListening(kNanManState);
        ZR_Message::removeALLMessage();
        placeLayer(ZR_NodeNanMan::create());
        break;
    case kHuaRongWait:
    case kHuaRongStop:
        // Any of the three ids ends the wait, so all are dropped together; one left over could
        // place a window again later.
        for (unsigned short reply : kHuaRongReplies)
            stopListening(reply);
        ZR_Message::removeALLMessage();
        placeLayer(ZR_LayerHuaRong::create());
        break;
    case kHuaRongOn:
    {
        for (unsigned short reply : kHuaRongReplies)
            stopListening(reply);
        ZR_EventData2* huarong = eventAt<ZR_EventData2>(kRaidEventHuaRong);
        // A last fight result of 2 leads to the same window as the wait and stop answers. Other
        // results, and a missing event, lead to ZR_NodeHuaRong.
        if (huarong && huarong->getLastFightResult() == 2)
        {
            placeLayer(ZR_LayerHuaRong::create());
        }
        else
        {
            ZR_Message::removeALLMessage();
            placeLayer(ZR_NodeHuaRong::create());
        }
        if (huarong && huarong->getIsHaveSyccReward() != 0)
            ZR_LayerHuarongReward::showOnce(kRewardZOrder);
        break;
    }
    case kDiviningInfo:
    {
        stopListening(kDiviningInfo);
        unsigned char result = 0;
        // A byte that cannot be read counts as 0, so only a 1 that was really received opens the
        // window. Otherwise a notice appears and the previous window stays, although the stored
        // type is already divining.
        if (!buffer->ReadUINT8(&result))
            result = 0;
        if (result == 1)
            placeLayer(ZR_LayerDivining::create());
        else
            ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText("50000051").c_str());
        break;
    }
    default:
        break;
    }
}

bool ZR_LayerMainCampaign::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                     CCNode* pNode)
{
    ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
    // Reports the variable as handled whatever the base class answered, so the CCB reader does not
    // offer it to another assigner.
    return true;
}

SEL_MenuHandler ZR_LayerMainCampaign::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerMainCampaign::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
