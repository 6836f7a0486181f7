/*
 * Shows either the friends or the enemies in a scrolling list and sends the requests that switch
 * the list or delete from it. The number m_nFriendType steers it all: it picks the array read from
 * ZR_FriendManager, the frames on the tab buttons and the list a deletion is meant for. Switching
 * tabs or confirming a deletion sends a request and puts up a waiting box; the replies arrive in
 * onServerMsgRecv(), which takes the box down and marks the window dirty, and onResetWnd()
 * rebuilds the rows from the manager's array. Row buttons carry their player's role id in their
 * tags.
 */
#include "ZR_LayerFriend.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Social/ZR_FriendManager.h"
#include "Game/Social/ZR_LayerFriendAdd.h"
#include "Game/Social/ZR_MailEdit.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The constructor and the destructor both walk this array, so an id added here is registered and
// unregistered together.
const unsigned short kReplies[] = {11702, 11731, 11740};
const char* const kLayout = "ccbfiles/gui_main_friendlist.ccbi";
const char* const kRowLayout = "ccbfiles/obj_role_unit3.ccbi";
// A lost reply must not hold every touch for long.
const float kWaitSeconds = 15.0f;

// Gives the frame the image shows at this moment, with a reference the caller must release; null
// when the image is missing or is not a CCSprite. The retain keeps the frame alive after
// setImage() has put another one on the sprite.
CCSpriteFrame* frameOf(CCNode* image)
{
    CCSprite* sprite = dynamic_cast<CCSprite*>(image);
    CCSpriteFrame* frame = sprite ? sprite->displayFrame() : nullptr;
    if (frame)
        frame->retain();
    return frame;
}

// Changes only the button's normal image; its selected image stays as the layout made it. A null
// from frameOf() may be passed on and changes nothing.
void setImage(CCMenuItemImage* button, CCSpriteFrame* frame)
{
    if (!button || !frame)
        return;
    if (CCSprite* sprite = dynamic_cast<CCSprite*>(button->getNormalImage()))
        sprite->setDisplayFrame(frame);
}

}  // namespace

ZR_LayerFriend::ZR_LayerFriend()
    : m_nFriendType(1)
    , m_uDelRoleID(0)
    , m_pScrollView(nullptr)
    , m_pContainer(nullptr)
    , btFriend(nullptr)
    , btEnemy(nullptr)
    , ItemCount(nullptr)
    , listcmd(nullptr)
    , m_pFrames()
    , m_bReadingRow(false)
{
    // This runs before init(), so when init() fails, the delete in create() takes the
    // registrations back through the destructor.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerFriend::onServerMsgRecv), this);
}

ZR_LayerFriend::~ZR_LayerFriend()
{
    if (SocketClient::isAlive())
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    CC_SAFE_RELEASE(m_pScrollView);
    CC_SAFE_RELEASE(m_pContainer);
    CC_SAFE_RELEASE(btFriend);
    CC_SAFE_RELEASE(btEnemy);
    CC_SAFE_RELEASE(ItemCount);
    CC_SAFE_RELEASE(listcmd);
    // Slots that init() did not fill are still null from the constructor, and the macro skips
    // them.
    for (CCSpriteFrame* frame : m_pFrames)
        CC_SAFE_RELEASE(frame);
}

ZR_LayerFriend* ZR_LayerFriend::create()
{
    ZR_LayerFriend* window = new ZR_LayerFriend();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerFriend::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    if (m_pContainer)
        DeviceHelper::convertScollerViewSuitable(m_pContainer);
    // While this flag is set, the names found in a layout are bound to m_row and not to the
    // window. The row read here is not added to the window.
    m_bReadingRow = true;
    m_row.clear();
    if (CCNode* row = zr_window::readLayout(kRowLayout, this))
        row->cleanup();
    m_bReadingRow = false;
    if (btFriend)
    {
        btFriend->setIsScale(false);
        // The frames must be taken before the first updateButton(), which overwrites what the
        // normal images show. Taken after it, slot 1 would hold the selected frame too.
        m_pFrames[0] = frameOf(btFriend->getSelectedImage());
        m_pFrames[1] = frameOf(btFriend->getNormalImage());
    }
    if (btEnemy)
    {
        btEnemy->setIsScale(false);
        m_pFrames[2] = frameOf(btEnemy->getSelectedImage());
        m_pFrames[3] = frameOf(btEnemy->getNormalImage());
    }
    // Draws what the manager holds already; init() sends no request for a list.
    onResetWnd();
    return true;
}

bool ZR_LayerFriend::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !name)
        return false;
    // The window is the owner of both its own layout and the row layout, so only this flag tells
    // which of the two a name comes from.
    if (m_bReadingRow)
        return m_row.bind(name, pNode, false);
    using zr_window::bind;
    return bind(name, "m_pContainer", pNode, m_pContainer) || bind(name, "btFriend", pNode, btFriend) ||
           bind(name, "btEnemy", pNode, btEnemy) || bind(name, "ItemCount", pNode, ItemCount) ||
           bind(name, "listcmd", pNode, listcmd);
}

SEL_MenuHandler ZR_LayerFriend::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The row buttons resolve here as well, since rows are read with the window as owner. One
    // handler therefore serves all rows and tells them apart by tag.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onFriendClicked", ZR_LayerFriend::onFriendClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onEnemyClicked", ZR_LayerFriend::onEnemyClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAddClicked", ZR_LayerFriend::onAddClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMailClicked", ZR_LayerFriend::onMailClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDelClicked", ZR_LayerFriend::onDelClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerFriend::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerFriend::onServerMsgRecv(CCNode*, void*)
{
    // The manager has applied the reply already (it registered first).
    ZR_Message::removeALLMessage();
    dirty();
}

// Any type other than 2 counts as friends, the same test that onResetWnd() and updateButton() use.
CCArray* ZR_LayerFriend::shownArray() const
{
    ZR_FriendManager* friends = ZR_FriendManager::getInstance();
    return m_nFriendType == 2 ? friends->getEnemyArray() : friends->getFriendArray();
}

// Throws the old scroll view away and builds a new one from the shown array, so no row outlives a
// change of list.
void ZR_LayerFriend::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (m_pScrollView)
    {
        // The parent and this window each hold a reference to the scroll view. Both are given up,
        // and the pointer is nulled because the window may have no container to build a new one
        // in.
        m_pScrollView->removeFromParentAndCleanup(true);
        m_pScrollView->release();
        m_pScrollView = nullptr;
    }
    if (listcmd)
        listcmd->setVisible(m_nFriendType != 2);
    CCArray* players = shownArray();
    const unsigned int n = players ? players->count() : 0;
    if (m_pContainer)
    {
        const CCSize area = m_pContainer->getContentSize();
        m_pScrollView = CCScrollView::create(area);
        m_pScrollView->retain();
        m_pScrollView->setDirection(kCCScrollViewDirectionVertical);
        float h = 0;
        for (unsigned int i = 0; i < n; ++i)
        {
            ZR_DataFriend* player = dynamic_cast<ZR_DataFriend*>(players->objectAtIndex(i));
            // Each reading binds m_row afresh, so its buttons and labels are those of the row
            // being built until the next clear().
            m_bReadingRow = true;
            m_row.clear();
            CCNode* row = zr_window::readLayout(kRowLayout, this);
            m_bReadingRow = false;
            // A skipped record still counts in n and i, so its place in the list stays blank.
            if (!row || !player)
                continue;
            const float w = m_row.width();
            h = m_row.height();
            // Rows are laid out from the top down while y grows upwards. With n = 3 and h = 100
            // the rows get y = 250, 150 and 50.
            row->setPosition(CCPoint(w / 2, (n - i) * h - h / 2));
            m_pScrollView->addChild(row);
            // The tag is an int and the role id is unsigned; ZR_RoleIdOfTag() turns it back in the
            // click handlers.
            const int tag = ZR_RoleIdTag(player->getRoleID());
            if (m_row.btMail)
                m_row.btMail->setTag(tag);
            if (m_row.btDel)
                m_row.btDel->setTag(tag);
            m_row.fill(player);
        }
        m_row.clear();
        // The height is taken from the last row built and applied to all n; with no row built it
        // is 0.
        m_pScrollView->setContentSize(CCSize(area.width, n * h));
        // Lines the top of the content up with the top of the view. In a view 500 high, three rows
        // of 100 put the container at y = 200 and eight rows put it at -300, so the first row
        // starts at the top either way.
        if (m_pScrollView->getContainer())
            m_pScrollView->getContainer()->setPosition(CCPoint(0, area.height - n * h));
        m_pContainer->addChild(m_pScrollView);
    }
    if (ItemCount)
        ItemCount->setString(ZR_Format::fill("%d/100", {n}).c_str());
    updateButton();
}

// The shown tab's button gets its selected frame as its normal image, and the other button gets
// its normal frame back.
void ZR_LayerFriend::updateButton()
{
    const bool friends = m_nFriendType != 2;
    setImage(btFriend, friends ? m_pFrames[0] : m_pFrames[1]);
    setImage(btEnemy, friends ? m_pFrames[3] : m_pFrames[2]);
}

// Tapping the tab already shown sends nothing. The type is set before the request so that the
// redraw after the reply reads the new list; the rows are not rebuilt here.
void ZR_LayerFriend::showTab(int type)
{
    if (m_nFriendType == type)
        return;
    setFriendType(type);
    ZR_FriendManager::getInstance()->cs_friend_get_list((unsigned char)type);
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
}

void ZR_LayerFriend::onFriendClicked(CCObject*)
{
    showTab(1);
}

void ZR_LayerFriend::onEnemyClicked(CCObject*)
{
    showTab(2);
}

void ZR_LayerFriend::onAddClicked(CCObject*)
{
    if (ZR_LayerFriendAdd* add = ZR_LayerFriendAdd::create())
        pushLayer(add, true);
}

std::string ZR_LayerFriend::nameOf(unsigned int roleId) const
{
    CCArray* players = shownArray();
    for (unsigned int i = 0; players && i < players->count(); ++i)
    {
        ZR_DataFriend* player = dynamic_cast<ZR_DataFriend*>(players->objectAtIndex(i));
        if (player && player->getRoleID() == roleId)
            return player->getRoleName();
    }
    return std::string();
}

void ZR_LayerFriend::onMailClicked(CCObject* sender)
{
    CCNode* button = dynamic_cast<CCNode*>(sender);
    if (!button)
        return;
    // The name is looked up in the shown list at the time of the tap and is empty when the player
    // has left it.
    if (ZR_MailEdit* edit = ZR_MailEdit::create(nameOf(ZR_RoleIdOfTag(button->getTag()))))
        pushLayer(edit, true);
}

void ZR_LayerFriend::onDelClicked(CCObject* sender)
{
    CCNode* button = dynamic_cast<CCNode*>(sender);
    if (!button)
        return;
    const unsigned int roleId = ZR_RoleIdOfTag(button->getTag());
    const std::string name = nameOf(roleId);
    const bool enemies = m_nFriendType == 2;
    const std::string text =
        ZR_Format::fill(enemies ? "主公，请确认是否要和%s化干戈为玉帛？" : "主公，请确认是否要和%s割袍断义？", {name});
    ZR_Message::sharedZR_Message()->showMessage(enemies ? "删除仇人" : "删除好友", text.c_str(), "确定", "取消", this,
                                                menu_selector(ZR_LayerFriend::cs_friend_delete), nullptr);
    // The confirm callback gets no row button to read a tag from, so the id is kept here until
    // cs_friend_delete() uses it.
    setDelRoleID(roleId);
}

// The type is read at confirmation, so it must still be the one the id was picked under.
void ZR_LayerFriend::cs_friend_delete(CCObject*)
{
    ZR_FriendManager::getInstance()->cs_friend_delete((unsigned char)m_nFriendType, m_uDelRoleID);
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
}
