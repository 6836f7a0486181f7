/*
 * Lists players who can be invited as friends and lets the user search for one by name. Opening
 * the window asks for a first list, and later searches and invitations each put up a waiting box.
 * The replies come to onServerMsgRecv(), which removes the box and marks the window dirty;
 * onResetWnd() then builds the rows from the manager's explore array. Suggested and searched
 * players share that one array, so drawing does not depend on which request was made last.
 */
#include "ZR_LayerFriendAdd.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "GUI/CCScrollView/CCScrollView.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "cocoa/CCArray.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Social/ZR_FriendManager.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TextLimits.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Registered in the constructor and unregistered in the destructor by the same walk over this
// array.
const unsigned short kReplies[] = {11721, 11709, 11707};
const char* const kLayout = "ccbfiles/gui_friend_add.ccbi";
const char* const kRowLayout = "ccbfiles/obj_role_unit3.ccbi";
// The limit for the waiting box put up at opening; searches and invitations use kSearchSeconds.
const float kFirstListSeconds = 15.0f;
const float kSearchSeconds = 60.0f;

}  // namespace

ZR_LayerFriendAdd::ZR_LayerFriendAdd()
    : m_pScrollView(nullptr), m_pContainer(nullptr), Account(nullptr), close(nullptr), search(nullptr), m_bReadingRow(false)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerFriendAdd::onServerMsgRecv), this);
}

ZR_LayerFriendAdd::~ZR_LayerFriendAdd()
{
    if (SocketClient::isAlive())
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    // The edit box keeps a plain pointer to its delegate and may outlive this window if something
    // else holds it, so the link is cut before the reference is released.
    if (Account)
        Account->setDelegate(nullptr);
    CC_SAFE_RELEASE(m_pScrollView);
    CC_SAFE_RELEASE(m_pContainer);
    CC_SAFE_RELEASE(Account);
    CC_SAFE_RELEASE(close);
    CC_SAFE_RELEASE(search);
}

ZR_LayerFriendAdd* ZR_LayerFriendAdd::create()
{
    // The object is not autoreleased until init() succeeds, so on failure a plain delete is right
    // and also undoes the registrations.
    ZR_LayerFriendAdd* window = new ZR_LayerFriendAdd();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerFriendAdd::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    if (Account)
    {
        Account->setDelegate(this);
        zr_text_limits::limit(Account, zr_text_limits::kRoleNameSearch);
    }
    // Sends the names of the row layout to m_row. This row is read only once here and is not
    // shown.
    m_bReadingRow = true;
    m_row.clear();
    if (CCNode* row = zr_window::readLayout(kRowLayout, this))
        row->cleanup();
    m_bReadingRow = false;
    if (m_pContainer)
        DeviceHelper::convertScollerViewSuitable(m_pContainer);
    // The list arrives later by reply. Until then the onResetWnd() below draws whatever the
    // explore array already holds.
    ZR_FriendManager::getInstance()->cs_friend_get_add_list();
    ZR_Message::sharedZR_Message()->showMessage("", kFirstListSeconds);
    onResetWnd();
    return true;
}

bool ZR_LayerFriendAdd::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !name)
        return false;
    // Row names must not reach the window's own binds, and window names must not reach m_row; the
    // flag is set only around the reading of a row.
    if (m_bReadingRow)
        return m_row.bind(name, pNode, true);
    using zr_window::bind;
    return bind(name, "m_pContainer", pNode, m_pContainer) || bind(name, "Account", pNode, Account) ||
           bind(name, "close", pNode, close) || bind(name, "search", pNode, search);
}

SEL_MenuHandler ZR_LayerFriendAdd::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerFriendAdd::onCloseClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSearchClicked", ZR_LayerFriendAdd::onSearchClicked);
    // The row's add button asks for "onAddClicked", a name that opens this very window when
    // ZR_LayerFriend is the owner. Here it sends the invitation, so the string must match the
    // layout and not the method.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAddClicked", ZR_LayerFriendAdd::onInviteClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerFriendAdd::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerFriendAdd::onServerMsgRecv(CCNode*, void*)
{
    ZR_Message::removeALLMessage();
    dirty();
}

void ZR_LayerFriendAdd::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (m_pScrollView)
    {
        // The old view is removed even when there is no container for a new one, which leaves
        // m_pScrollView null.
        m_pScrollView->removeFromParentAndCleanup(true);
        m_pScrollView->release();
        m_pScrollView = nullptr;
    }
    if (!m_pContainer)
        return;
    CCArray* players = ZR_FriendManager::getInstance()->getExploreArray();
    const unsigned int n = players ? players->count() : 0;
    const CCSize area = m_pContainer->getContentSize();
    m_pScrollView = CCScrollView::create(area);
    m_pScrollView->retain();
    m_pScrollView->setDirection(kCCScrollViewDirectionVertical);
    float h = 0;
    for (unsigned int i = 0; i < n; ++i)
    {
        ZR_DataFriend* player = dynamic_cast<ZR_DataFriend*>(players->objectAtIndex(i));
        m_bReadingRow = true;
        m_row.clear();
        CCNode* row = zr_window::readLayout(kRowLayout, this);
        m_bReadingRow = false;
        // The slot of a record passed over here stays empty, because n and i still count it.
        if (!row || !player)
            continue;
        const float w = m_row.width();
        h = m_row.height();
        // The y is the middle of the row's slot counted from the bottom: with n = 4 and h = 80 the
        // first row gets 280 and the last 40.
        row->setPosition(CCPoint(w / 2, (n - i) * h - h / 2));
        m_pScrollView->addChild(row);
        // onInviteClicked() has only the pressed button to go by, so the button carries the role
        // id.
        if (m_row.btAdd)
            m_row.btAdd->setTag(ZR_RoleIdTag(player->getRoleID()));
        m_row.fill(player);
    }
    m_row.clear();
    m_pScrollView->setContentSize(CCSize(area.width, n * h));
    // Puts the first row at the top of the view: with an area 400 high and content 320 high the
    // container sits at y = 80, with content 800 high at y = -400.
    if (m_pScrollView->getContainer())
        m_pScrollView->getContainer()->setPosition(CCPoint(0, area.height - n * h));
    m_pContainer->addChild(m_pScrollView);
}

void ZR_LayerFriendAdd::onCloseClicked(CCObject*)
{
    popLayer(true);
}

void ZR_LayerFriendAdd::onSearchClicked(CCObject*)
{
    const char* typed = Account ? Account->getText() : nullptr;
    // Cleaning comes before the test for empty, so a box holding nothing but U+2006 asks for the
    // suggested players. The text is cleaned here too and does not rely on editBoxEditingDidEnd()
    // having run.
    const std::string name = ZR_Format::withoutSixPerEmSpaces(typed ? typed : "");
    ZR_Message::sharedZR_Message()->showMessage("", kSearchSeconds);
    if (name.empty())
        ZR_FriendManager::getInstance()->cs_friend_get_add_list();
    else
        ZR_FriendManager::getInstance()->cs_friend_explore(name);
}

void ZR_LayerFriendAdd::onInviteClicked(CCObject* sender)
{
    CCNode* button = dynamic_cast<CCNode*>(sender);
    if (!button)
        return;
    // The box stays until one of the registered replies arrives or its time runs out.
    ZR_Message::sharedZR_Message()->showMessage("", kSearchSeconds);
    ZR_FriendManager::getInstance()->cs_friend_add(ZR_RoleIdOfTag(button->getTag()));
}

// Both a null box and a null text are allowed for; a null text is written back as an empty string.
void ZR_LayerFriendAdd::editBoxEditingDidEnd(CCEditBox* editBox)
{
    if (!editBox)
        return;
    const char* text = editBox->getText();
    editBox->setText(ZR_Format::withoutSixPerEmSpaces(text ? text : "").c_str());
}
