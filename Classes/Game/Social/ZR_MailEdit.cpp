/*
 * Shows the window in which a player writes a mail, and passes the finished text to ZR_MailData.
 * The layout binds the nodes during init, which then creates the content field inside the bound
 * box. Sending filters and checks the text, and the window stays open until reply 11411 reports
 * success. The friends button takes another path: it asks for the friend list and swaps this
 * window for the friends window when reply 11702 arrives. The socket client and both input fields
 * hold plain pointers to the window, so the destructor has to undo them.
 */
#include "ZR_MailEdit.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_DirtyWordsCheck.h"
#include "ZR_Format.h"
#include "ZR_GameInfo.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Social/ZR_FriendManager.h"
#include "Game/Social/ZR_LayerFriend.h"
#include "Game/Social/ZR_MailData.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TextLimits.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kSendReply = 11411;
const unsigned short kFriendListReply = 11702;
const unsigned char kFriendList = 1;
const float kContentFontSize = 15.0f;
const char* const kTypingPlaceholder = "  ";
const char* const kContentPlaceholder = "请输入内容";

void notice(const char* text)
{
    ZR_Message::sharedZR_Message()->showMessage(text);
}

}  // namespace

ZR_MailEdit::ZR_MailEdit()
    : m_pContent(nullptr)
    , m_pEditBox(nullptr)
    , m_pPreson(nullptr)
    , m_pRoleName(nullptr)
    , m_pUnion(nullptr)
{
    // Only the send reply is registered from the start. The friend list reply is added on a click,
    // so a list requested elsewhere does not replace this window.
    SocketClient::getInstance()->registerResponseObject(kSendReply, callfuncND_selector(ZR_MailEdit::onServerMsgRecv),
                                                        this);
}

ZR_MailEdit::~ZR_MailEdit()
{
    if (SocketClient::isAlive())
    {
        SocketClient::getInstance()->unregisterResponseObject(kSendReply, this);
        SocketClient::getInstance()->unregisterResponseObject(kFriendListReply, this);
    }
    // m_pContent is not released here because this class does not retain it: it lives as a child
    // of m_pEditBox. Its delegate must therefore be cleared before m_pEditBox is released.
    if (m_pContent)
        m_pContent->setDelegate(nullptr);
    if (m_pRoleName)
        m_pRoleName->setDelegate(nullptr);
    CC_SAFE_RELEASE(m_pEditBox);
    CC_SAFE_RELEASE(m_pPreson);
    CC_SAFE_RELEASE(m_pRoleName);
    CC_SAFE_RELEASE(m_pUnion);
}

ZR_MailEdit* ZR_MailEdit::create()
{
    ZR_MailEdit* window = new ZR_MailEdit();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    // The window is not yet autoreleased here, so a plain delete is right; the destructor also
    // takes back the registration made in the constructor.
    delete window;
    return nullptr;
}

ZR_MailEdit* ZR_MailEdit::create(std::string name)
{
    ZR_MailEdit* window = create();
    // init has already filled the recipient box from an empty default name, so the name is set
    // afterwards and written straight into the box.
    if (window)
        window->setDefaultName(name.c_str());
    return window;
}

bool ZR_MailEdit::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout("ccbfiles/gui_mail_edit.ccbi", this);
    if (!root)
        return false;
    addChild(root);
    // The size can be read only after readLayout, which binds m_pEditBox through
    // onAssignCCBMemberVariable.
    const CCSize area = m_pEditBox ? m_pEditBox->getContentSize() : CCSizeZero;
    // Language text 10000056 is the labels' font name, so the empty field
    // prompts with the placeholder it shows after the first send.
    m_pContent = CCTextFieldTTF::textFieldWithPlaceHolder(kContentPlaceholder, area,
                                                          kCCTextAlignmentLeft,
                                                          ZR_GameInfo::GetDescription("gameinfo.xml", 29).c_str(),
                                                          kContentFontSize);
    if (m_pContent && m_pEditBox)
    {
        // The position is in the box's own coordinates and refers to the field's centre: a box of
        // 200 by 80 gives (100, 40).
        m_pContent->setPosition(CCPoint(area.width / 2, area.height / 2));
        m_pEditBox->addChild(m_pContent);
    }
    onInitDidFinish();
    // Comes after the content field is created, because onResetWnd also sets that field's
    // delegate.
    onResetWnd();
    return true;
}

bool ZR_MailEdit::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this)
        return false;
    using zr_window::bind;
    // The chain stops at the first name that matches. The strings must equal the member names in
    // the layout file, or the pointer stays null; the other methods check for that.
    return bind(name, "m_pEditBox", pNode, m_pEditBox) || bind(name, "Preson", pNode, m_pPreson) ||
           bind(name, "RoleName", pNode, m_pRoleName) || bind(name, "Union", pNode, m_pUnion);
}

SEL_MenuHandler ZR_MailEdit::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Each macro returns its handler when target and name both match, so the last line is reached
    // only for an unknown name.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickClose", ZR_MailEdit::OnClickClose);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickPreson", ZR_MailEdit::OnClickPreson);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickUnion", ZR_MailEdit::OnClickUnion);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickFriend", ZR_MailEdit::OnClickFriend);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onInputClick", ZR_MailEdit::onInputClick);
    return nullptr;
}

SEL_CCControlHandler ZR_MailEdit::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "OnClickSend", ZR_MailEdit::OnClickSend);
    return nullptr;
}

void ZR_MailEdit::onResetWnd()
{
    if (m_pRoleName)
    {
        m_pRoleName->setDelegate(this);
        m_pRoleName->setPlaceHolder(ZR_GameInfo::GetDescription("gameinfo.xml", 28).c_str());
        zr_text_limits::limit(m_pRoleName, zr_text_limits::kRoleNameSearch);
        m_pRoleName->setInputMode(kEditBoxInputModeSingleLine);
        m_pRoleName->setText(m_strDefaultName.c_str());
    }
    if (m_pContent)
        m_pContent->setDelegate(this);
}

void ZR_MailEdit::setDefaultName(const char* name)
{
    // The name is stored even when the box is not bound, so that a later onResetWnd can put it in.
    // Null counts as empty.
    m_strDefaultName = name ? name : "";
    if (m_pRoleName)
        m_pRoleName->setText(m_strDefaultName.c_str());
}

void ZR_MailEdit::editBoxEditingDidBegin(CCEditBox*)
{
}

void ZR_MailEdit::editBoxEditingDidEnd(CCEditBox* editBox)
{
    if (!editBox)
        return;
    const char* text = editBox->getText();
    editBox->setText(ZR_Format::withoutSixPerEmSpaces(text ? text : "").c_str());
}

void ZR_MailEdit::editBoxTextChanged(CCEditBox*, const std::string&)
{
}

// CCEditBoxDelegate declares this one pure virtual, so it needs a body even though nothing is
// done.
void ZR_MailEdit::editBoxReturn(CCEditBox*)
{
}

void ZR_MailEdit::onInputClick(CCObject*)
{
    if (!m_pContent)
        return;
    m_pContent->attachWithIME();
    // The placeholder shows only while the field is empty. Blanks hide the prompt during typing,
    // and detaching or sending brings it back.
    m_pContent->setPlaceHolder(kTypingPlaceholder);
}

bool ZR_MailEdit::onTextFieldAttachWithIME(CCTextFieldTTF*)
{
    // For these delegate methods false means "go on": CCTextFieldTTF then opens or closes the
    // keyboard itself. True would stop it.
    return false;
}

bool ZR_MailEdit::onTextFieldDetachWithIME(CCTextFieldTTF* sender)
{
    if (!sender)
        return false;
    sender->setPlaceHolder(kContentPlaceholder);
    std::string text = sender->getString() ? sender->getString() : "";
    // Filtering when the keyboard closes lets the player see the replaced words before sending.
    // OnClickSend filters again, as the field may still be attached at that moment.
    ZR_DirtyWordsCheck::getInstance()->replaceDirtys(&text);
    sender->setString(text.c_str());
    return false;
}

bool ZR_MailEdit::onTextFieldInsertText(CCTextFieldTTF* sender, const char* text, int nLen)
{
    if (!sender || !text || nLen <= 0)
        return false;
    const std::string piece(text, (size_t)nLen);
    // False lets the field treat the line break in its default way, which is to detach from the
    // keyboard and so lead to onTextFieldDetachWithIME.
    if (piece.find('\n') != std::string::npos)
        return false;
    const std::string combined = std::string(sender->getString() ? sender->getString() : "") + piece;
    // The limit counts bytes, not characters: a Chinese character takes three in UTF-8, so 100 of
    // them count as 300. Text that exactly reaches the limit is still accepted.
    if (combined.size() <= kMaxContentBytes)
        return false;
    // The field is set to the shortened text here, and true tells it not to insert the piece a
    // second time.
    sender->setString(ZR_Format::cut(combined, kMaxContentBytes).c_str());
    notice("不能再输入了");
    return true;
}

void ZR_MailEdit::OnClickSend(CCObject*, unsigned int)
{
    if (m_pContent)
        m_pContent->setPlaceHolder(kContentPlaceholder);
    const std::string recipient = m_pRoleName && m_pRoleName->getText() ? m_pRoleName->getText() : "";
    std::string content = m_pContent && m_pContent->getString() ? m_pContent->getString() : "";
    ZR_DirtyWordsCheck::getInstance()->replaceDirtys(&content);
    // Writes the filtered text back so that the player sees what is sent. The checks below work on
    // that same text.
    if (m_pContent)
        m_pContent->setString(content.c_str());
    if (content.empty())
    {
        notice("主公，不能发送空邮件哦！");
        return;
    }
    if (recipient.empty())
    {
        notice("主公，收件人不能为空！");
        return;
    }
    if (!DeviceHelper::safeContentChect(content.c_str()))
    {
        notice(ZR_TextMgr::getText("50000131").c_str());
        return;
    }
    sNewMail mail;
    mail.content = content;
    // The player types a name, not an id, so the id goes out as 0 beside the name.
    mail.roleId = 0;
    mail.roleName = recipient;
    ZR_MailData::getInstance()->cs_mail_new(mail);
}

void ZR_MailEdit::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (buffer && id == kFriendListReply)
    {
        // The friend manager has read the list; the friends window takes this window's place.
        if (SocketClient::isAlive())
            SocketClient::getInstance()->unregisterResponseObject(kFriendListReply, this);
        ZR_Message::removeALLMessage();
        if (ZR_LayerFriend* friends = ZR_LayerFriend::create())
            replaceLayer(friends, false);
        return;
    }
    unsigned char result = 0;
    if (!buffer || id != kSendReply || !buffer->ReadUINT8(&result))
        return;
    // On a refusal the window stays open with its text, and the player can correct it and send
    // again. ZR_MailData shows the tip for either result.
    if (result == 1)
        popLayer(false);
}

void ZR_MailEdit::OnClickClose(CCObject*)
{
    popLayer(false);
}

void ZR_MailEdit::OnClickPreson(CCObject*)
{
}

void ZR_MailEdit::OnClickUnion(CCObject*)
{
}

void ZR_MailEdit::OnClickFriend(CCObject*)
{
    // The list is asked for first, as the main screen's friends entry does, so the
    // window opens on the friends the server has now.
    SocketClient::getInstance()->registerResponseObject(
        kFriendListReply, callfuncND_selector(ZR_MailEdit::onServerMsgRecv), this);
    ZR_Message::sharedZR_Message()->showMessage("", 15.0f);
    ZR_FriendManager::getInstance()->cs_friend_get_list(kFriendList);
}
