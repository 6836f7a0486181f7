/*
 * Runs the invitation window: it shows the role's own code, takes an inviter's code, shares the
 * code by text message or WeChat, and fetches the list of invited players. Button handlers send
 * requests or build the share text, and replies come back through onServerMsgRecv, which passes
 * them on by message id. ZR_RoleData holds the entered flag, the inviter's name and the invite
 * count; handlers write there first and the labels are drawn from it. A list reply is parsed into
 * inviteData records and handed to a new ZR_LayerInvite.
 */
#include "ZR_LayerInviteHelp.h"

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_SendRequest.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Login/ZR_ServerList.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Social/ZR_LayerInvite.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SinaWeibo/WeiboManager.h"
#include "WeChatSdk/ZR_WeChatManager.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The constructor registers and the destructor unregisters from this one table; an id added here
// also needs a case in onServerMsgRecv.
const unsigned short kReplies[] = {11802, 11821, 11831};
const char* const kLayout = "ccbfiles/gui_invent_help.ccbi";
const char* const kContentLayout = "ccbfiles_2/obj_invent_content.ccbi";
const float kWaitSeconds = 15.0f;
const size_t kShareBytes = 400;
const size_t kTextBytes = 127;
// getSelfCode writes this many characters plus a zero, so raising it also enlarges the buffer its
// callers must supply.
const unsigned int kCodeDigits = 6;

// Layout nodes are optional, so a missing one is passed over.
void show(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

void notice(const char* text)
{
    ZR_Message::sharedZR_Message()->showMessage(text);
}

}  // namespace

inviteData* inviteData::create()
{
    inviteData* data = new inviteData();
    data->autorelease();
    return data;
}

ZR_LayerInviteHelp::ZR_LayerInviteHelp()
    : m_pScrollView(nullptr)
    , cellSize(nullptr)
    , m_pFXCode(nullptr)
    , m_pHasInviteNum(nullptr)
    , m_pNodeInvite1(nullptr)
    , m_pNodeInvite2(nullptr)
    , m_pFXInviter(nullptr)
    , m_pNodeISGet(nullptr)
    , m_pNodeWebChat(nullptr)
    , m_pIsGet(nullptr)
{
    // Clears whatever delegate the shared manager had; this window doesn't register itself as one.
    ZR_WeChatManager::getInstance()->setDelegate(nullptr);
    SocketClient* client = SocketClient::getInstance();
    // Done in the constructor, so a window whose init fails is registered too, and the delete in
    // create undoes it.
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerInviteHelp::onServerMsgRecv), this);
}

ZR_LayerInviteHelp::~ZR_LayerInviteHelp()
{
    // The shared client may already be gone when the window is destroyed, so it is asked for only
    // while alive.
    if (SocketClient::isAlive())
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    CC_SAFE_RELEASE(m_pScrollView);
    CC_SAFE_RELEASE(cellSize);
    CC_SAFE_RELEASE(m_pFXCode);
    CC_SAFE_RELEASE(m_pHasInviteNum);
    CC_SAFE_RELEASE(m_pNodeInvite1);
    CC_SAFE_RELEASE(m_pNodeInvite2);
    CC_SAFE_RELEASE(m_pFXInviter);
    CC_SAFE_RELEASE(m_pNodeISGet);
    CC_SAFE_RELEASE(m_pNodeWebChat);
    CC_SAFE_RELEASE(m_pIsGet);
}

ZR_LayerInviteHelp* ZR_LayerInviteHelp::create()
{
    ZR_LayerInviteHelp* window = new ZR_LayerInviteHelp();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

// Loads the layouts first, since that binds the members, then fills the nodes from the role data.
// Only a missing main layout makes it fail; every bound node is checked before use.
bool ZR_LayerInviteHelp::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root, 1);
    if (m_pScrollView)
    {
        DeviceHelper::convertScollerViewSuitable(m_pScrollView);
        const CCSize area = m_pScrollView->getContentSize();
        CCScrollView* scroll = CCScrollView::create(area);
        scroll->setDirection(kCCScrollViewDirectionVertical);
        scroll->setAnchorPoint(CCPointZero);
        // The content's buttons take their touches as well.
        scroll->setSwaller(false);
        // Read with the same owner, so nodes of this second layout bind to this window's members
        // too. cellSize and the labels are therefore used only after this point.
        if (CCNode* content = zr_window::readLayout(kContentLayout, this))
            scroll->addChild(content);
        const CCSize contentSize = cellSize ? cellSize->getContentSize() : area;
        scroll->setContentSize(contentSize);
        // Offsets count from the bottom, so this shows the top of the content: an area 600 high
        // with content 900 high gives -300.
        scroll->setContentOffset(CCPoint(0, area.height - contentSize.height), false);
        m_pScrollView->addChild(scroll);
    }
    show(m_pNodeWebChat, false);
    if (m_pFXCode)
        m_pFXCode->setString(selfCode((unsigned int)ZR_RoleData::getInstance()->getUID()).c_str());
    onResetWnd();
    // The window is already filled from the data at hand; a later 11802 reply just redraws the
    // count.
    ZR_RoleData::getInstance()->cs_invite_info();
    return true;
}

bool ZR_LayerInviteHelp::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this)
        return false;
    using zr_window::bind;
    // The chain stops at the first name that matches. A new layout member needs an entry here, a
    // null start value in the constructor and a release in the destructor.
    return bind(name, "m_pScrollView", pNode, m_pScrollView) || bind(name, "cellSize", pNode, cellSize) ||
           bind(name, "m_pFXCode", pNode, m_pFXCode) || bind(name, "m_pHasInviteNum", pNode, m_pHasInviteNum) ||
           bind(name, "m_pNodeInvite1", pNode, m_pNodeInvite1) || bind(name, "m_pNodeInvite2", pNode, m_pNodeInvite2) ||
           bind(name, "m_pFXInviter", pNode, m_pFXInviter) || bind(name, "m_pNodeISGet", pNode, m_pNodeISGet) ||
           bind(name, "m_pNodeWebChat", pNode, m_pNodeWebChat) || bind(name, "m_pIsGet", pNode, m_pIsGet);
}

SEL_MenuHandler ZR_LayerInviteHelp::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerInviteHelp::onCloseClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerInviteHelp::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Each macro returns at once when target and name match. The strings are the names stored in
    // the layout, so renaming one here alone disconnects its button.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onWeiBoSendClick", ZR_LayerInviteHelp::onWeiBoSendClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onInputCodeClick", ZR_LayerInviteHelp::onInputCodeClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onInvateRecordClick", ZR_LayerInviteHelp::onInvateRecordClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSMSSendClick", ZR_LayerInviteHelp::onSMSSendClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onWeiChatClicked", ZR_LayerInviteHelp::onWeiChatClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onWebChatFriendClick", ZR_LayerInviteHelp::onWebChatFriendClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onWebChatGroupClick", ZR_LayerInviteHelp::onWebChatGroupClick);
    return nullptr;
}

// Writes the id in base 36 from the lowest digit up. For 1000, 1000 % 36 = 28 gives "s", then 27
// gives "r", and padding makes "srzzzz".
std::string ZR_LayerInviteHelp::selfCode(unsigned int roleId)
{
    // Unsigned, so that every digit stays within 0-35 for ids of 2^31 and above.
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string code;
    unsigned int id = roleId;
    // The test comes last so that id 0 still yields a digit: "0zzzzz".
    do
    {
        code += kDigits[id % 36];
        id /= 36;
    } while (id != 0 && code.size() < kCodeDigits);
    code.resize(kCodeDigits, 'z');
    return code;
}

void ZR_LayerInviteHelp::getSelfCode(char* out) const
{
    if (!out)
        return;
    const std::string code = selfCode((unsigned int)ZR_RoleData::getInstance()->getUID());
    // std::string::copy adds no terminator, hence the next line.
    code.copy(out, kCodeDigits);
    out[kCodeDigits] = '\0';
}

// Reads the code back from the label that init filled, and works it out anew only when the layout
// has no such label.
std::string ZR_LayerInviteHelp::ownCode() const
{
    return m_pFXCode ? m_pFXCode->getString() : selfCode((unsigned int)ZR_RoleData::getInstance()->getUID());
}

// Switches every node both ways, so it can run again after the entered flag changes.
void ZR_LayerInviteHelp::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_RoleData* role = ZR_RoleData::getInstance();
    const bool entered = role->getisInputInviteCode();
    show(m_pNodeInvite1, !entered);
    show(m_pNodeInvite2, entered);
    // The inviter's name is written only once a code was accepted; before that its label keeps the
    // layout's text.
    if (entered && m_pFXInviter)
        m_pFXInviter->setString(role->getWhoInviteYou());
    show(m_pNodeISGet, entered);
    writeInviteNum();
}

void ZR_LayerInviteHelp::writeInviteNum()
{
    // A count of 3 reads "已邀请好友：3人".
    if (m_pHasInviteNum)
        m_pHasInviteNum->setString(
            ZR_Format::fill("已邀请好友：%d人", {(unsigned int)ZR_RoleData::getInstance()->getInvireNum()}, kTextBytes).c_str());
}

void ZR_LayerInviteHelp::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // Gives the message id along with the body; a reply without a body is dropped, so the handlers
    // below get a non-null buffer.
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    // Shows whatever count ZR_RoleData holds at this moment; the buffer isn't read here.
    case 11802: writeInviteNum(); break;
    case 11821: sc_invite_input_invite_code(buffer); break;
    case 11831: sc_invite_list(buffer); break;
    default: break;
    }
}

void ZR_LayerInviteHelp::setString(const char* text)
{
    cs_invite_input_invite_code(text);
}

// Checks locally for the two cases that need no server, then sends the code. The answer arrives
// later in sc_invite_input_invite_code, so true means sent, not accepted.
bool ZR_LayerInviteHelp::cs_invite_input_invite_code(const char* code)
{
    // A null text is treated like an empty one.
    const std::string typed = code ? code : "";
    if (typed.empty())
    {
        notice("输入为空");
        return false;
    }
    if (typed == ownCode())
    {
        notice("不能用自己的邀请码");
        return false;
    }
    // Stands until the 11821 reply clears it or 15 seconds pass.
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
    // The lambda holds typed by reference, so it has to run before this method returns. It writes
    // the bare characters, with no length or terminator.
    ZR_SendRequest(11820, 11821, [&typed](SerBuffer* data) { data->Write(typed.data(), (unsigned int)typed.size()); });
    return true;
}

void ZR_LayerInviteHelp::sc_invite_input_invite_code(SerBuffer* buffer)
{
    // Cleared before the result is read, so that a reply without a result byte ends the wait too,
    // and before any notice, which would otherwise be cleared as well.
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return;
    switch (result)
    {
    case 1:
    {
        notice("邀请码验证成功");
        std::string inviter;
        buffer->ReadString(inviter);
        ZR_RoleData* role = ZR_RoleData::getInstance();
        // Flag and name are stored before dirty(), because onResetWnd draws the window from them.
        role->setisInputInviteCode(true);
        role->setWhoInviteYou(inviter.c_str());
        dirty();
        break;
    }
    case 2: notice("邀请码格式错误"); break;
    case 3: notice("邀请码错误"); break;
    // Shows the same success text as result 1, but reads no inviter and leaves the role data as it
    // is.
    case 4:
        notice("邀请码验证成功");
        dirty();
        break;
    default: break;
    }
}

void ZR_LayerInviteHelp::cs_invite_list()
{
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
    SocketRequest::sendEmpty(11830, 11831);
}

// Reads a 16-bit count, then per record a 32-bit id, the male, level and title bytes, the name and
// the paid byte. The returned array is autoreleased and never null; a null buffer or unreadable
// count gives an empty one.
CCArray* ZR_LayerInviteHelp::parseInviteList(SerBuffer* buffer, unsigned short* count)
{
    CCArray* list = CCArray::create();
    unsigned short n = 0;
    if (!buffer || !buffer->ReadUINT16(&n))
        n = 0;
    // This is the announced number, not the number parsed: if 3 are announced and the second
    // record is cut short, count is 3 and the list holds 1.
    if (count)
        *count = n;
    for (unsigned int i = 0; i < n; ++i)
    {
        unsigned int roleId = 0;
        unsigned char male = 0, level = 0, title = 0, paid = 0;
        std::string name;
        // The reads must follow the wire order; || stops at the first failure.
        if (!buffer->ReadUINT32(&roleId) || !buffer->ReadUINT8(&male) || !buffer->ReadUINT8(&level) ||
            !buffer->ReadUINT8(&title))
            break;
        // A failed string read alone doesn't end the list; the buffer must also report being cut
        // short.
        if (!buffer->ReadString(name) && buffer->ReadCutShort())
            break;
        if (!buffer->ReadUINT8(&paid))
            break;
        // Created only after all fields were read, so the list holds no half-filled record.
        inviteData* player = inviteData::create();
        player->setRoleID((int)roleId);
        player->setisMale(male == 1);
        player->setlevel(level);
        player->setTitle(title);
        player->setRoleName(name.c_str());
        player->setIspay(paid == 1);
        list->addObject(player);
    }
    return list;
}

void ZR_LayerInviteHelp::sc_invite_list(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned short count = 0;
    CCArray* list = parseInviteList(buffer, &count);
    // Stored before the parent check, so the count is refreshed even when no list opens.
    ZR_RoleData::getInstance()->setInvireNum(count);
    writeInviteNum();
    // A list that comes while this window stands aside (its list already shown) opens nothing.
    if (!getParent())
        return;
    // The list is autoreleased, and the new window retains it in its init.
    if (ZR_LayerInvite* window = ZR_LayerInvite::create(list))
        pushLayer(window, true);
}

const std::string& ZR_LayerInviteHelp::makeShareText(int variant)
{
    ZR_ServerList* servers = ZR_ServerList::getInstance();
    // Fills the chosen template with server id, server name and own code, limited to 400 bytes.
    // The result stays in the member because onShowMessage needs it after the handler has
    // returned.
    m_strShareText = WeiboManager::getInstance()->getShareText(
        0, variant, {(int)servers->getNowServerID(), servers->getNowServerName(), ownCode()}, kShareBytes);
    return m_strShareText;
}

void ZR_LayerInviteHelp::onShowMessage(CCObject*)
{
    // Sends the text left by the latest makeShareText call, so one must have run before.
    ZR_WeChatManager::getInstance()->sendText(m_strShareText.c_str(), 1);
}

void ZR_LayerInviteHelp::onCloseClicked(CCObject*)
{
    popLayer(false);
}

void ZR_LayerInviteHelp::onWeiBoSendClick(CCObject*, CCControlEvent)
{
    makeShareText(1);
    // Nothing is sent yet: the send button calls onShowMessage, while cancel has no handler.
    ZR_Message::sharedZR_Message()->showMessage("微信邀请", m_strShareText.c_str(), "发送", "取消", this,
                                                menu_selector(ZR_LayerInviteHelp::onShowMessage), nullptr);
}

void ZR_LayerInviteHelp::onInputCodeClick(CCObject*, CCControlEvent)
{
    // Passing this window makes the box deliver its text to setString, which submits the code.
    ZR_Message::sharedZR_Message()->showEditBox("输入邀请码", "点击输入", "确定", this);
}

void ZR_LayerInviteHelp::onInvateRecordClick(CCObject*, CCControlEvent)
{
    cs_invite_list();
}

void ZR_LayerInviteHelp::onSMSSendClick(CCObject*, CCControlEvent)
{
    makeShareText(0);
    WeiboManager::getInstance()->postSMS(m_strShareText.c_str());
}

void ZR_LayerInviteHelp::onWeiChatClicked(CCObject*, CCControlEvent)
{
    makeShareText(0);
    // The last argument picks the WeChat target: 0 here, against 1 for the timeline in
    // onShowMessage.
    ZR_WeChatManager::getInstance()->sendText(m_strShareText.c_str(), 0);
}

void ZR_LayerInviteHelp::onWebChatFriendClick(CCObject*, CCControlEvent)
{
    makeShareText(0);
    ZR_WeChatManager::getInstance()->sendTextAndImage(m_strShareText.c_str(), ownCode().c_str(), 0);
}

void ZR_LayerInviteHelp::onWebChatGroupClick(CCObject*, CCControlEvent)
{
    makeShareText(0);
    ZR_WeChatManager::getInstance()->sendTextAndImage(m_strShareText.c_str(), ownCode().c_str(), 1);
}
