/*
 * Runs the chat window for one channel at a time: messages held by ZR_ChatDataManager are filtered
 * into m_pShownArray, and resetScrollViewData turns that array into stacked line nodes. A send
 * goes from onCommitClicked to the server, and its reply starts the countdown that tick runs down
 * until the send button works again. Other replies rebuild the list or ask for a refresh. init has
 * to read the layout before it uses the bound nodes, and it tests each for null because a layout
 * may lack it.
 */
#include "ZR_LayerChatList.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_DirtyWordsCheck.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Role/ZR_RoleData.h"
#include "Game/Social/ZR_ChatDataManager.h"
#include "Game/Social/ZR_ChatTouch.h"
#include "Game/Social/ZR_LayerGagList.h"
#include "Game/Social/ZR_NodeChatInformation.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"
#include "Game/Window/ZR_TextLimits.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The constructor registers these ids and the destructor removes them from the same table; a new
// id also needs a case in onServerMsgRecv.
const unsigned short kReplies[] = {12603, 12602, 12607, 12609};
const char* const kLayout = "ccbfiles/gui_main_chat.ccbi";

void notice(const char* text)
{
    ZR_Message::sharedZR_Message()->showMessage(text);
}

// Gives null for a missing array, an index past the end or an element of another type, so callers
// have a single result to test.
ZR_ChatData* chatAt(CCArray* array, unsigned int i)
{
    return array && i < array->count() ? dynamic_cast<ZR_ChatData*>(array->objectAtIndex(i)) : nullptr;
}

// Null for a missing or empty array. onPushedMessage compares two of these pointers, which tests
// for the same message object, not for equal text.
ZR_ChatData* lastOf(CCArray* array)
{
    return array && array->count() ? chatAt(array, array->count() - 1) : nullptr;
}

}  // namespace

// The shown array comes from new, not from an autoreleasing factory, so this window owns the one
// reference that the destructor gives back.
ZR_LayerChatList::ZR_LayerChatList()
    : m_pNodeChat(nullptr)
    , m_pLabelMoney(nullptr)
    , m_pNodeEdit(nullptr)
    , m_pMenuItem(nullptr)
    , m_pSend(nullptr)
    , m_pGuildClicked(nullptr)
    , m_pWorldClicked(nullptr)
    , m_pShownArray(new CCArray())
    , m_pScrollView(nullptr)
    , m_nChannel(kChatChannelWorld)
    , m_nCountdown(0)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerChatList::onServerMsgRecv), this);
}

ZR_LayerChatList::~ZR_LayerChatList()
{
    // The client is touched only while it is alive, which covers a window that is destroyed after
    // it.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    // Delegates are plain pointers that cocos2d-x doesn't retain. If something else still holds
    // the edit box or the scroll view, it would otherwise call into a destroyed window.
    if (m_pNodeEdit)
        m_pNodeEdit->setDelegate(nullptr);
    if (m_pScrollView)
        m_pScrollView->setDelegate(nullptr);
    CC_SAFE_RELEASE(m_pNodeChat);
    CC_SAFE_RELEASE(m_pLabelMoney);
    CC_SAFE_RELEASE(m_pNodeEdit);
    CC_SAFE_RELEASE(m_pMenuItem);
    CC_SAFE_RELEASE(m_pSend);
    CC_SAFE_RELEASE(m_pGuildClicked);
    CC_SAFE_RELEASE(m_pWorldClicked);
    CC_SAFE_RELEASE(m_pShownArray);
    CC_SAFE_RELEASE(m_pScrollView);
    // Balances the retain that resetScrollViewData takes on each line it keeps.
    for (auto& line : m_lines)
        line.second->release();
}

// When init fails, the destructor run by delete unregisters the replies and releases whatever
// nodes the layout had bound by then.
ZR_LayerChatList* ZR_LayerChatList::create(int channel)
{
    ZR_LayerChatList* window = new ZR_LayerChatList();
    if (window->init(channel))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

// The limit itself is enough to chat: with a limit of 20, level 19 is below and level 20 is not.
bool ZR_LayerChatList::belowChatLevel() const
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    return role->getLevel() < role->getRoleChatLimit();
}

bool ZR_LayerChatList::init(int channel)
{
    if (!CCLayer::init())
        return false;
    // A channel other than guild falls back to world, so 2 opens as 1.
    m_nChannel = channel == kChatChannelGuild ? kChatChannelGuild : kChatChannelWorld;
    // Passing this lets the reader call onAssignCCBMemberVariable, so the node members are still
    // null before this line.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    zr_chat::raiseTouches(root, zr_chat::kWindowPriority);

    // The edit box and m_pMenuItem are switched in opposite ways: below the level only the menu
    // item reacts, otherwise only the edit box does.
    const bool below = belowChatLevel();
    if (m_pNodeEdit)
        m_pNodeEdit->setTouchEnabled(!below);
    if (m_pMenuItem)
        m_pMenuItem->setEnabled(below);

    ZR_RoleData* role = ZR_RoleData::getInstance();
    // Both gold amounts are shown as one sum, so 120 and 30 read "150".
    if (m_pLabelMoney)
        m_pLabelMoney->setString(ZR_Format::fill("%d", {role->getGold() + role->getGoldBoune()}).c_str());

    if (m_pNodeChat)
    {
        // The area is adapted before its size is read, because that size becomes the visible part
        // of the scroll view.
        DeviceHelper::convertScollerViewSuitable(m_pNodeChat);
        m_pScrollView = CCScrollView::create(m_pNodeChat->getContentSize());
        if (m_pScrollView)
        {
            // A reference of its own, besides the one addChild takes, keeps the pointer valid
            // until the destructor has cleared the delegate.
            m_pScrollView->retain();
            m_pScrollView->setDirection(kCCScrollViewDirectionVertical);
            m_pScrollView->setDelegate(this);
            m_pScrollView->setSwaller(false);
            // raiseTouches ran before the scroll view existed, so it is given the same priority by
            // hand.
            m_pScrollView->setTouchPriority(zr_chat::kWindowPriority);
            m_pNodeChat->addChild(m_pScrollView);
        }
    }

    // The recent list is requested only while its flag is unset. onRecentList sets the flag when
    // the answer arrives, and a window opened after that works from the stored messages.
    ZR_ChatDataManager* chat = ZR_ChatDataManager::getInstance();
    if (m_nChannel == kChatChannelWorld && !chat->getAskWorldRecentList())
        chat->cs_talk_recent_list(kChatChannelWorld);
    else if (m_nChannel == kChatChannelGuild && !chat->getAskGuildRecentList())
        chat->cs_talk_recent_list(kChatChannelGuild);

    if (m_pGuildClicked)
        m_pGuildClicked->setIsScale(false);
    if (m_pWorldClicked)
        m_pWorldClicked->setIsScale(false);
    if (m_pNodeEdit)
    {
        m_pNodeEdit->setFontColor(ccWHITE);
        m_pNodeEdit->setInputMode(kEditBoxInputModeAny);
        zr_text_limits::limit(m_pNodeEdit, zr_text_limits::kChat);
        m_pNodeEdit->setDelegate(this);
    }
    // These come last because the list needs the scroll view and the tabs need the layout's nodes.
    // Messages the manager already holds appear at once, without waiting for a reply.
    resetScrollView();
    onResetWnd();
    schedule(schedule_selector(ZR_LayerChatList::tick));
    return true;
}

// The base class gets the first chance, then names meant for another target are turned away. The
// chain stops at the first bind that returns true. The destructor releases each member named here,
// so a node added to the chain needs a release there too.
bool ZR_LayerChatList::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this)
        return false;
    using zr_window::bind;
    return bind(name, "m_pNodeChat", pNode, m_pNodeChat) || bind(name, "m_pLabelMoney", pNode, m_pLabelMoney) ||
           bind(name, "m_pNodeEdit", pNode, m_pNodeEdit) || bind(name, "m_pMenuItem", pNode, m_pMenuItem) ||
           bind(name, "m_pSend", pNode, m_pSend) || bind(name, "m_pGuildClicked", pNode, m_pGuildClicked) ||
           bind(name, "m_pWorldClicked", pNode, m_pWorldClicked);
}

// Each macro returns its handler as soon as both the target and the name match. Menu items and
// controls use different handler types, so a selector listed in the wrong resolver isn't found.
SEL_MenuHandler ZR_LayerChatList::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSendTouch", ZR_LayerChatList::onSendTouch);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGuildClicked", ZR_LayerChatList::onGuildClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onWorldClicked", ZR_LayerChatList::onWorldClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerChatList::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCommitClicked", ZR_LayerChatList::onCommitClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBackClicked", ZR_LayerChatList::onBackClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGogClicked", ZR_LayerChatList::onGogClicked);
    return nullptr;
}

// Null for an unknown channel as well as for a tab the layout lacks, so the result must be tested.
CCMenuItemImage* ZR_LayerChatList::getTab(int channel) const
{
    if (channel == kChatChannelWorld)
        return m_pWorldClicked;
    if (channel == kChatChannelGuild)
        return m_pGuildClicked;
    return nullptr;
}

// Both tabs are cleared before the current one is marked, so a change of channel can't leave two
// of them selected.
void ZR_LayerChatList::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (m_pWorldClicked)
        m_pWorldClicked->unselected();
    if (m_pGuildClicked)
        m_pGuildClicked->unselected();
    if (CCMenuItemImage* tab = getTab(m_nChannel))
        tab->selected();
}

void ZR_LayerChatList::resetScrollView()
{
    m_pShownArray->removeAllObjects();
    ZR_ChatDataManager* chat = ZR_ChatDataManager::getInstance();
    CCArray* source = chat->getChannelArray(m_nChannel);
    for (unsigned int i = 0; source && i < source->count(); ++i)
    {
        ZR_ChatData* message = chatAt(source, i);
        // Gagging goes by the speaker's name, not the role id. The message is only left out of the
        // shown array; the manager's own array isn't changed here.
        if (message && !chat->isCheckIsInGAG(message->getRoleName()))
            m_pShownArray->addObject(message);
    }
    resetScrollViewData();
}

// Works in two passes: the first finds or makes a line for each shown message and adds up the
// heights, the second places the lines once the total height is known. Without a scroll view it
// returns early and leaves m_lines as it was.
void ZR_LayerChatList::resetScrollViewData()
{
    if (!m_pScrollView || !m_pNodeChat)
        return;
    CCNode* container = m_pScrollView->getContainer();
    if (!container)
        return;
    // A message still shown keeps its line; only new messages get one.
    std::map<ZR_ChatData*, ZR_NodeChatInformation*> kept;
    std::vector<ZR_NodeChatInformation*> lines;
    float sum = 0;
    for (unsigned int i = 0; i < m_pShownArray->count(); ++i)
    {
        ZR_ChatData* message = chatAt(m_pShownArray, i);
        ZR_NodeChatInformation* line = nullptr;
        auto held = m_lines.find(message);
        if (held != m_lines.end())
        {
            line = held->second;
            // Taking reused lines out of m_lines leaves behind just those whose message is no
            // longer shown, which the loop further down removes.
            m_lines.erase(held);
            line->setTag((int)i);
        }
        else if ((line = ZR_NodeChatInformation::create(message)))
        {
            // Held in addition to the container's reference, and given back when the line is
            // dropped or the window is destroyed.
            line->retain();
            container->addChild(line, 0, (int)i);
        }
        // A message whose line couldn't be made takes up no height, and the next rebuild tries it
        // again.
        if (!line)
            continue;
        kept[message] = line;
        sum += line->getContentSize().height;
        lines.push_back(line);
    }
    for (auto& gone : m_lines)
    {
        gone.second->removeFromParentAndCleanup(true);
        gone.second->release();
    }
    m_lines.swap(kept);
    const CCSize area = m_pNodeChat->getContentSize();
    // The content is at least as tall as the area, so a short list starts at the top rather than
    // the bottom. With an area of 400 and lines of 30 adding up to 90, the height is 400 and the
    // first line sits at y 370; with a sum of 900 it sits at 870.
    const CCSize size = sum < area.height ? area : CCSize(area.width, sum);
    m_pScrollView->setContentSize(size);
    // The origin is at the bottom left, so a zero offset shows the lower end of the content, where
    // the newest lines are. Each rebuild therefore scrolls to the newest message.
    m_pScrollView->setContentOffset(CCPointZero, false);
    float y = size.height;
    for (ZR_NodeChatInformation* line : lines)
    {
        y -= line->getContentSize().height;
        line->setPosition(CCPoint(0, y));
    }
}

void ZR_LayerChatList::onGuildClicked(CCObject*)
{
    if (m_nChannel != kChatChannelGuild)
    {
        ZR_ChatDataManager* chat = ZR_ChatDataManager::getInstance();
        if (!chat->getAskGuildRecentList())
            chat->cs_talk_recent_list(kChatChannelGuild);
        m_nChannel = kChatChannelGuild;
        resetScrollView();
    }
    // Needed even when the channel stays the same: CCMenu unselects an item when the touch ends,
    // and the refresh marks the tab again.
    dirty();
}

void ZR_LayerChatList::onWorldClicked(CCObject*)
{
    if (m_nChannel != kChatChannelWorld)
    {
        m_nChannel = kChatChannelWorld;
        resetScrollView();
    }
    dirty();
}

void ZR_LayerChatList::onSendTouch(CCObject*)
{
    if (belowChatLevel())
    {
        notice(ZR_Format::fill("主公%d级才可以使用聊天功能", {(int)ZR_RoleData::getInstance()->getRoleChatLimit()})
                   .c_str());
        return;
    }
    if (m_pNodeEdit)
        m_pNodeEdit->setPlaceHolder("最多可以输入50字");
}

// A null text from the box is treated as empty, so the filter gets a valid string.
void ZR_LayerChatList::editBoxEditingDidEnd(CCEditBox* editBox)
{
    if (!editBox)
        return;
    const char* text = editBox->getText();
    editBox->setText(ZR_Format::withoutSixPerEmSpaces(text ? text : "").c_str());
}

// Filters the text, writes it back so the player sees what will be sent, then runs the checks that
// can refuse it. The box isn't emptied here but in onTalkResult once the server accepts, so a
// refused text stays for another try.
void ZR_LayerChatList::onCommitClicked(CCObject*, unsigned int)
{
    std::string text = m_pNodeEdit && m_pNodeEdit->getText() ? m_pNodeEdit->getText() : "";
    ZR_DirtyWordsCheck::getInstance()->replaceDirtys(&text);
    if (m_pNodeEdit)
        m_pNodeEdit->setText(text.c_str());
    if (text.empty())
    {
        notice("主公，不能发送空信息哦！");
        return;
    }
    // The reply is read for just a result and a channel, so onTalkResult takes the text of the
    // role's own line from here.
    m_strSent = text;
    ZR_ChatDataManager* chat = ZR_ChatDataManager::getInstance();
    // A clan of 0 means the role has joined none, so a guild send stops before it reaches the
    // server.
    if (m_nChannel == kChatChannelGuild && ZR_RoleData::getInstance()->getClan() == 0)
    {
        notice("主公，你还没有加入联盟哦！");
        return;
    }
    if (!DeviceHelper::safeContentChect(text.c_str()))
    {
        notice(ZR_TextMgr::getText("50000131").c_str());
        return;
    }
    if (m_nChannel == kChatChannelGuild)
        chat->cs_talk_guild(text.c_str());
    else
        chat->cs_talk_world(text.c_str());
}

void ZR_LayerChatList::onBackClicked(CCObject*, unsigned int)
{
    // This may drop the last reference to the window, so nothing after it may use a member.
    removeFromParentAndCleanup(true);
}

void ZR_LayerChatList::onGogClicked(CCObject*, unsigned int)
{
    if (ZR_LayerGagList* list = ZR_LayerGagList::create())
        pushLayer(list, false);
}

// Titles belong to a button state: the seconds go to the disabled title, the send caption to the
// normal one, which shows because the button is enabled in the same step. The division drops the
// rest, so 2999 ms reads 2 and the last 999 ms read 0.
void ZR_LayerChatList::showCountdownTitle()
{
    if (!m_pSend)
        return;
    if (m_nCountdown > 0)
    {
        m_pSend->setTitleForState(CCString::create(ZR_Format::fill("%d秒", {m_nCountdown / 1000})),
                                  CCControlStateDisabled);
    }
    else
    {
        m_pSend->setTitleForState(CCString::create("发送"), CCControlStateNormal);
        m_pSend->setEnabled(true);
    }
}

void ZR_LayerChatList::tick(float dt)
{
    if (m_nCountdown > 0)
    {
        // The cast drops part of a millisecond: a frame of 0.0167 s takes off 16. A wait of 3000
        // ms then needs 188 frames, a little over three seconds.
        m_nCountdown -= (int)(dt * 1000.0f);
        showCountdownTitle();
    }
    else if (m_pSend && !m_pSend->isEnabled())
    {
        showCountdownTitle();
    }
}

// A result of 1 clears the input and may add the role's own line, but the countdown starts for any
// result, so a refused send has to wait as well.
void ZR_LayerChatList::onTalkResult(unsigned char result, unsigned char channel)
{
    if (result == 1)
    {
        if (m_pNodeEdit)
            m_pNodeEdit->setText("");
        // The server sends no world push of the role's own line: it is stored here.
        if (m_nChannel == kChatChannelWorld && channel == kChatChannelWorld)
        {
            ZR_RoleData* role = ZR_RoleData::getInstance();
            ZR_ChatData* own = ZR_ChatData::create();
            own->setChannel(channel);
            own->setRoleName(role->getName());
            own->setMessage(m_strSent.c_str());
            own->setTitle(role->getTitle());
            own->setTime(SocketClient::getInstance()->getServerTime());
            own->setRoleID(role->getUID());
            ZR_ChatDataManager::getInstance()->appendMessage(own);
            // Measured before the new line is added, so a full list loses its oldest message and
            // stays at the limit. It then rebuilds even during a drag, because the dropped
            // message's line must go; otherwise a drag puts the rebuild off, as it would jump to
            // the newest line.
            const bool full = m_pShownArray->count() >= ZR_ChatDataManager::kMaxMessages;
            if (full)
                m_pShownArray->removeObjectAtIndex(0);
            m_pShownArray->addObject(own);
            if (full || !m_pScrollView || !m_pScrollView->isTouchMoved())
                resetScrollViewData();
        }
    }
    const int interval = ZR_ChatDataManager::getInstance()->getChatIntervalInstance()->get_interval_time();
    // The interval is in seconds and the countdown in milliseconds: 5 becomes 5000, and zero or
    // less means no wait.
    m_nCountdown = interval > 0 ? interval * 1000 : 0;
    if (m_pSend)
    {
        m_pSend->setEnabled(false);
        m_pSend->setTitleForState(CCString::create(ZR_Format::fill("%d秒", {m_nCountdown / 1000})),
                                  CCControlStateDisabled);
    }
}

void ZR_LayerChatList::onPushedMessage()
{
    if (m_pShownArray->count() == 0)
    {
        resetScrollView();
        dirty();
        return;
    }
    CCArray* source = ZR_ChatDataManager::getInstance()->getChannelArray(m_nChannel);
    // The same newest message means this channel gained nothing at its end, so the rebuild gives
    // way to a finger that is scrolling. A different one rebuilds at once. A gagged newest message
    // also counts as different, since it isn't put in the shown array.
    if (lastOf(source) == lastOf(m_pShownArray))
    {
        if (!m_pScrollView || !m_pScrollView->isTouchMoved())
            resetScrollView();
        return;
    }
    resetScrollView();
    dirty();
}

void ZR_LayerChatList::onRecentList(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    ZR_ChatDataManager* chat = ZR_ChatDataManager::getInstance();
    // Parsing comes before the rebuild, which reads the manager's arrays. The reply's channel
    // decides which flag is set, while the rebuild shows the open channel, and the two may differ.
    const unsigned char channel = chat->sc_talk_recent_list(buffer);
    if (channel == kChatChannelWorld)
        chat->setAskWorldRecentList(true);
    else if (channel == kChatChannelGuild)
        chat->setAskGuildRecentList(true);
    resetScrollView();
    dirty();
}

void ZR_LayerChatList::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case 12602:
    {
        unsigned char result = 0, channel = 0;
        if (!buffer->ReadUINT8(&result))
            return;
        // This read isn't checked. If it leaves channel at 0, the reply still clears the input and
        // starts the countdown, but no own line is stored, because 0 isn't the world channel.
        buffer->ReadUINT8(&channel);
        onTalkResult(result, channel);
        break;
    }
    // The push body isn't read here; onPushedMessage looks at the manager's array instead.
    case 12603: onPushedMessage(); break;
    case 12607: dirty(); break;
    case 12609: onRecentList(buffer); break;
    default: break;
    }
}
