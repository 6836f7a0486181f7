/*
 * Lets the player edit the guild notice and sends it to the server, then handles the reply. Typed
 * text passes through onTextFieldInsertText, which enforces the byte limit, and is filtered when
 * the keyboard closes and again when the change is requested. A request sets m_bWaiting, which
 * blocks a second one until the reply arrives or a timer lapses. The reply handler is registered
 * in the constructor and removed in the destructor, so the pair also holds when init fails.
 */
#include "ZR_LayerGuildDeclaration.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_DirtyWordsCheck.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "CCDirector.h"
#include "menu_nodes/CCMenu.h"
#include "support/CCPointExtension.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalition_bulletin_01.ccbi";
const unsigned short kChangeReply = 13226;
// The limit counts bytes, not characters: in UTF-8 a common Chinese character takes 3 bytes, so 30
// bytes hold the 10 characters the placeholder mentions, or 30 ASCII letters.
const size_t kNoticeBytes = 30;
const float kFontSize = 15.0f;
// The wait box of the change request (shown by the manager) lasts this long.
const float kChangeWaitSeconds = 15.0f;

}  // namespace

ZR_LayerGuildDeclaration::ZR_LayerGuildDeclaration()
    : m_pTextField(nullptr)
    , TeamAD(nullptr)
    , m_bWaiting(false)
{
    SocketClient::getInstance()->registerResponseObject(
        kChangeReply, callfuncND_selector(ZR_LayerGuildDeclaration::onServerMsgRecv), this);
}

ZR_LayerGuildDeclaration::~ZR_LayerGuildDeclaration()
{
    if (m_pTextField)
    {
        // The delegate goes first because detachWithIME would otherwise call
        // onTextFieldDetachWithIME on a window already being destroyed.
        m_pTextField->setDelegate(nullptr);
        m_pTextField->detachWithIME();
    }
    CC_SAFE_RELEASE(m_pTextField);
    CC_SAFE_RELEASE(TeamAD);
    // The client may be gone before this window at shutdown, so it is asked for only while it
    // lives.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kChangeReply, this);
}

ZR_LayerGuildDeclaration* ZR_LayerGuildDeclaration::create()
{
    ZR_LayerGuildDeclaration* editor = new ZR_LayerGuildDeclaration();
    if (editor->init())
    {
        editor->autorelease();
        return editor;
    }
    delete editor;
    return nullptr;
}

// Fails without a layout, but a layout lacking TeamAD gives a window with no text field, hence the
// null checks elsewhere. cocos2d-x serves lower touch priorities first, so one below the menu
// priority puts these controls ahead of ordinary menus.
bool ZR_LayerGuildDeclaration::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    // Ahead of the guard that takes the taps meant for the hub beneath.
    ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
    addChild(root);
    if (TeamAD)
    {
        const CCSize size = TeamAD->getContentSize();
        m_pTextField = CCTextFieldTTF::textFieldWithPlaceHolder(
            "最多10个字", size, kCCTextAlignmentLeft, ZR_TextMgr::getText("10000056").c_str(), kFontSize);
        if (m_pTextField)
        {
            m_pTextField->setPosition(ccp(size.width / 2, size.height / 2));
            TeamAD->addChild(m_pTextField);
            // A reference of its own keeps m_pTextField valid whatever happens to the parent node;
            // the destructor gives it back.
            m_pTextField->retain();
            m_pTextField->setString(ZR_GuildDataManager::getInstance()->getGuildNotice());
        }
    }
    onResetWnd();
    return true;
}

// The delegate is attached here and not in init's creation block, so every later reset attaches it
// again.
void ZR_LayerGuildDeclaration::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (m_pTextField)
        m_pTextField->setDelegate(this);
}

std::string ZR_LayerGuildDeclaration::cutToLimit(const std::string& text)
{
    return ZR_Format::cut(text, kNoticeBytes);
}

void ZR_LayerGuildDeclaration::onInputClick(CCObject*)
{
    if (!m_pTextField)
        return;
    m_pTextField->attachWithIME();
    // Blanks the hint while typing; closing the keyboard puts a hint back.
    m_pTextField->setPlaceHolder("  ");
}

bool ZR_LayerGuildDeclaration::onTextFieldAttachWithIME(CCTextFieldTTF*)
{
    // In this delegate interface false means the field may go on, here to open the keyboard.
    return false;
}

// Returning false lets the field append the text itself; true tells it the text has been dealt
// with. With 27 bytes present, a 3-byte character makes 30 and is appended normally. With 29 ASCII
// bytes present it would make 32, so the text is cut back to the 29 bytes of whole characters and
// true is returned.
bool ZR_LayerGuildDeclaration::onTextFieldInsertText(CCTextFieldTTF* sender, const char* text, int nLen)
{
    if (!sender || !text || nLen <= 0)
        return false;
    const std::string piece(text, (size_t)nLen);
    // A line break means the end of input: left unhandled, it makes the field close the keyboard,
    // which leads to onTextFieldDetachWithIME.
    if (piece.find('\n') != std::string::npos)
        return false;
    const std::string candidate = std::string(sender->getString()) + piece;
    if (candidate.size() <= kNoticeBytes)
        return false;
    sender->setString(cutToLimit(candidate).c_str());
    ZR_Message::sharedZR_Message()->showMessage("不能再输入了");
    return true;
}

bool ZR_LayerGuildDeclaration::onTextFieldDetachWithIME(CCTextFieldTTF* sender)
{
    if (!sender)
        return false;
    sender->setPlaceHolder("请输入内容");
    std::string text = sender->getString();
    ZR_DirtyWordsCheck::getInstance()->replaceDirtys(&text);
    // Each pass removes the first space left and shows the message once: "a b c" becomes "ab c",
    // then "abc", with two messages.
    for (std::string::size_type space = text.find(' '); space != std::string::npos; space = text.find(' '))
    {
        text.erase(space, 1);
        ZR_Message::sharedZR_Message()->showMessage("联盟名字含有非法字符");
    }
    sender->setString(text.c_str());
    return false;
}

// Writes the filtered text back, so the field shows the same string that the caller goes on to
// send. Without a field it returns an empty string, which onChangeClick refuses.
std::string ZR_LayerGuildDeclaration::cleanedText()
{
    if (!m_pTextField)
        return std::string();
    m_pTextField->setPlaceHolder("请输入内容");
    std::string text = m_pTextField->getString();
    ZR_DirtyWordsCheck::getInstance()->replaceDirtys(&text);
    m_pTextField->setString(text.c_str());
    return text;
}

void ZR_LayerGuildDeclaration::onChangeClick(CCObject*, CCControlEvent)
{
    const std::string text = cleanedText();
    ZR_Message* message = ZR_Message::sharedZR_Message();
    if (text.empty())
    {
        message->showMessage("主公，联盟公告不能为空哦");
        return;
    }
    if (m_bWaiting)
        return;
    if (!DeviceHelper::safeContentChect(text.c_str()))
    {
        message->showMessage(ZR_TextMgr::getText("50000131").c_str());
        return;
    }
    // Set after the checks, so a refused text does not block the next try.
    m_bWaiting = true;
    ZR_GuildDataManager::getInstance()->cs_family_change_notice(text);
    // A request whose wait box lapses unanswered no longer blocks the next one.
    scheduleOnce(schedule_selector(ZR_LayerGuildDeclaration::onWaitLapsed), kChangeWaitSeconds);
}

void ZR_LayerGuildDeclaration::onWaitLapsed(float)
{
    m_bWaiting = false;
}

void ZR_LayerGuildDeclaration::onCloseClick(CCObject*)
{
    popLayer(false);
}

void ZR_LayerGuildDeclaration::onCannelClick(CCObject*, CCControlEvent)
{
    popLayer(false);
}

void ZR_LayerGuildDeclaration::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* body = zr_replyBody(data, &id);
    // Replies with another id leave the wait state untouched.
    if (!body || id != kChangeReply)
        return;
    ZR_Message::removeALLMessage();
    m_bWaiting = false;
    // Left running, the timer of an answered request could clear the flag of a newer one: started
    // at 0 s, it would fire at 15 s even if a second request went out at 6 s.
    unschedule(schedule_selector(ZR_LayerGuildDeclaration::onWaitLapsed));
    // The wait has already ended here, so an unreadable reply still lets the player try again; a
    // result outside 0 to 3 shows nothing.
    unsigned char result = 0xFF;
    if (!body->ReadUINT8(&result))
        return;
    ZR_Message* message = ZR_Message::sharedZR_Message();
    switch (result)
    {
    case 0:
        ZR_GuildDataManager::getInstance()->setGuildNotice(m_pTextField ? m_pTextField->getString() : "");
        // Kept alive through the close that removes it.
        retain();
        autorelease();
        popLayer(true);
        message->showMessage("", "修改联盟公告成功", "确定");
        break;
    case 1:
        message->showMessage("", "联盟公告超过最大长度", "确定");
        break;
    case 2:
        message->showMessage("", "主公，你没有联盟不能进行此操作", "确定");
        CCDirector::sharedDirector()->replaceScene(ZR_SceneMain::scene());
        break;
    case 3:
        message->showMessage("", "你不是盟主，无权修改", "确定");
        break;
    default:
        break;
    }
}

bool ZR_LayerGuildDeclaration::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // Nodes meant for another owner are declined, and a null name is stopped before it is
    // compared.
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "TeamAD", pNode, TeamAD) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerGuildDeclaration::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The strings are the names used in the layout and must match it exactly; they need not equal
    // the method names.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerGuildDeclaration::onCloseClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "Input", ZR_LayerGuildDeclaration::onInputClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGuildDeclaration::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                             const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onChangeClicked", ZR_LayerGuildDeclaration::onChangeClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "Cannel", ZR_LayerGuildDeclaration::onCannelClick);
    return nullptr;
}
