/*
 * Plays one part of the prologue and hands the player on to what follows. init hooks actionOver to
 * the end of the layout's timeline; actionOver looks up the dialogue row, and the dialog's
 * callback, or the lack of a row, leads to onStoryOver, which picks the next step by m_ePart. Part
 * 3 stays in place, hidden, while the demo fight is requested, received and pushed as a scene
 * above it, and goOnToLoading then replaces it with part 4. The three flags keep the fight from
 * being asked for, shown or left twice.
 */
#include "ZR_SceneStory.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "CCBReader/CCBAnimationManager.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Reward/ZR_LayerTutorialDialog.h"
#include "Game/Startup/ZR_SceneInitGer.h"
#include "Game/Startup/ZR_SceneLoading.h"
#include "Game/Startup/ZR_SceneRoleCreate.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"
#include "ZR_XmlReader.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kDemoFightRequest = 10184;
const unsigned short kDemoFightReply = 10185;
const char* kDialogueTable = "xml/tutorial/tutorial_init.xml";
const int kDialogueZOrder = 4;

// A whole decimal number, or false.
bool parseNumber(const std::string& text, long& out)
{
    // strtol on an empty text returns 0 and leaves end on the terminator, which the check below
    // would take for a valid number.
    if (text.empty())
        return false;
    char* end = nullptr;
    out = strtol(text.c_str(), &end, 10);
    // end stops at the first character that isn't part of the number: "3" ends on the terminator
    // and passes, "3a" ends on the 'a' and fails.
    return end && *end == '\0';
}

}  // namespace

ZR_SceneStory::ZR_SceneStory()
    : m_pAnimationManager(nullptr)
    , m_ePart(kStoryPart1)
    , m_bFightDone(false)
    , m_bFightAsked(false)
    , m_bLeaving(false)
{
    SocketClient::getInstance()->registerResponseObject(
        kDemoFightReply, callfuncND_selector(ZR_SceneStory::onServerMsgRecv), this);
}

ZR_SceneStory::~ZR_SceneStory()
{
    // The client may already be gone when the window is destroyed, so getInstance is reached only
    // while it is alive.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kDemoFightReply, this);
    CC_SAFE_RELEASE(m_pAnimationManager);
}

CCScene* ZR_SceneStory::scene(kStoryPart part)
{
    CCScene* s = CCScene::create();
    ZR_SceneStory* window = create(part);
    if (s && window)
        s->addChild(window);
    return s;
}

ZR_SceneStory* ZR_SceneStory::create(kStoryPart part)
{
    ZR_SceneStory* window = new ZR_SceneStory();
    if (window->init(part))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

const char* ZR_SceneStory::layoutOf(int part)
{
    switch (part)
    {
    case kStoryPart1: return "ccbfiles/dlg_start_1.ccbi";
    case kStoryPart2: return "ccbfiles/dlg_start_2.ccbi";
    case kStoryPart3: return "ccbfiles/dlg_start_3.ccbi";
    case kStoryPart4: return "ccbfiles/dlg_start_4.ccbi";
    default: return "";
    }
}

bool ZR_SceneStory::init(kStoryPart part)
{
    if (!CCLayer::init())
        return false;
    m_ePart = part;
    const char* layout = layoutOf(part);
    CCNode* root = *layout ? zr_window::readLayout(layout, this, &m_pAnimationManager) : nullptr;
    if (root)
        addChild(root);
    // The manager holds this window while the callback is set; it is cleared
    // when the timeline ends and when the window leaves the stage for good.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(this, callfunc_selector(ZR_SceneStory::actionOver));
    return true;
}

void ZR_SceneStory::clearTimelineCallback()
{
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

void ZR_SceneStory::cleanup()
{
    // Window and manager hold each other while the callback is set. Without this call a scene
    // replaced before its timeline ends would free neither. Pushing a scene on top doesn't run
    // cleanup, so the callback survives that.
    clearTimelineCallback();
    ZR_LayerWindow::cleanup();
}

void ZR_SceneStory::actionOver()
{
    clearTimelineCallback();
    getMessageByStory(m_ePart);
}

void ZR_SceneStory::getMessageByStory(int part)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(kDialogueTable, rows))
    {
        CCLog("ZR_SceneStory: can't read '%s'", kDialogueTable);
        return;
    }
    bool found = false;
    bool isLeft = false;
    std::string line;
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "tutorial")
            continue;
        bool matched = false;
        bool left = false;
        bool hasText = false;
        std::string text;
        for (const std::pair<std::string, std::string>& attribute : row.attributes)
        {
            if (attribute.first == "id")
            {
                long id = 0;
                // Attributes read before the id sit only in this row's locals, so a row whose id
                // is wrong or unreadable can be left at once without spoiling the result.
                matched = parseNumber(attribute.second, id) && id == part;
                if (!matched)
                    break;
            }
            else if (attribute.first == "isleft")
            {
                left = attribute.second == "1";
            }
            else if (attribute.first == "text")
            {
                text = attribute.second;
                hasText = true;
            }
        }
        // A row counts only with both the right id and a text attribute, even an empty one; the
        // first such row wins and the rest aren't looked at.
        if (matched && hasText)
        {
            found = true;
            isLeft = left;
            line = text;
            break;
        }
    }
    if (!found)
    {
        onStoryOver();
        return;
    }
    ZR_LayerTutorialDialog* dialog = ZR_LayerTutorialDialog::create(line.c_str(), isLeft);
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    // Without a dialog, or a scene to put it on, no callback would come, so the story goes on
    // directly.
    if (!dialog || !running)
    {
        onStoryOver();
        return;
    }
    dialog->setPosition(CCPointZero);
    dialog->setCallBack(this, callfunc_selector(ZR_SceneStory::onStoryOver));
    running->addChild(dialog, kDialogueZOrder);
}

void ZR_SceneStory::onStoryOver()
{
    clearTimelineCallback();
    CCDirector* director = CCDirector::sharedDirector();
    switch (m_ePart)
    {
    case kStoryPart1:
        if (CCScene* next = ZR_SceneRoleCreate::scene())
            director->replaceScene(next);
        break;
    case kStoryPart2:
        if (CCScene* next = ZR_SceneInitGer::scene())
            director->replaceScene(next);
        break;
    case kStoryPart3:
        // The window hides but must stay in its scene, since it receives the fight reply and later
        // moves on to part 4.
        setVisible(false);
        if (!m_bFightAsked)
        {
            m_bFightAsked = true;
            cs_role_demo_fight();
        }
        break;
    case kStoryPart4:
        if (ZR_SceneLoading* loading = ZR_SceneLoading::create())
            addChild(loading);
        break;
    default:
        break;
    }
}

void ZR_SceneStory::cs_role_demo_fight()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(kDemoFightRequest);
    data->WriteUINT8(1);
    data->WriteEnd();
    // The tag is the id of the reply, not of the request: the same id the constructor registered
    // for.
    request->setTag(kDemoFightReply);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_SceneStory::goOnToLoading()
{
    if (m_bLeaving)
        return;
    CCScene* next = scene(kStoryPart4);
    if (!next)
        return;
    // Set only after part 4's scene exists, so a failed attempt can be repeated. From then on
    // further replies and calls are ignored, because the director swaps scenes only at the next
    // frame.
    m_bLeaving = true;
    CCDirector::sharedDirector()->replaceScene(next);
}

void ZR_SceneStory::sc_role_demo_fight(SerBuffer* buffer)
{
    // Only the part that asked for the fight takes it, once.
    if (m_ePart != kStoryPart3 || m_bFightDone || m_bLeaving)
        return;
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result) || result != 1)
    {
        // No fight to show: the story goes on without it rather than stay hidden.
        CCLog("ZR_SceneStory: no demo fight (result %u)", (unsigned)result);
        goOnToLoading();
        return;
    }

    ZR_NetStructFight net;
    // The three calls share one buffer and its read position, so they must stay in this order.
    sc_fight* fight = net.sc_fight_request(buffer);
    p_reward* reward = net.sc_fight_reward(buffer);
    net.sc_fight_sore(buffer, reward);
    if (reward)
    {
        reward->coin = 0;
        reward->otherValue = 0;
        reward->score = 0;
        reward->levelBefore = (short)0xFFFF;
        reward->expBefore = -1;
        reward->energyBefore = -1;
        reward->discoveryBefore = 0;
        // Negative: the fight plays to its end.
        reward->bestScoreBefore = -1;
    }
    if (fight)
        fight->fightKind = 1;

    CCScene* battle = ZR_SceneGame::scene(fight, reward, 0);
    if (!battle)
    {
        goOnToLoading();
        return;
    }
    // pushScene keeps this window's scene underneath, so it comes back when the battle is popped;
    // m_bFightDone then tells onResetWnd that the fight has been shown.
    CCDirector::sharedDirector()->pushScene(battle);
    m_bFightDone = true;
}

void ZR_SceneStory::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == kDemoFightReply)
        sc_role_demo_fight(buffer);
}

void ZR_SceneStory::onEnterTransitionDidFinish()
{
    // Runs on the first entry and again when a scene pushed above is popped, so the window is
    // marked dirty on return from the battle too.
    dirty();
    ZR_LayerWindow::onEnterTransitionDidFinish();
}

void ZR_SceneStory::onResetWnd()
{
    // Before the battle m_bFightDone is still false and a reset changes nothing.
    if (m_ePart == kStoryPart3 && m_bFightDone)
        goOnToLoading();
}

bool ZR_SceneStory::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}

SEL_MenuHandler ZR_SceneStory::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_SceneStory::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
