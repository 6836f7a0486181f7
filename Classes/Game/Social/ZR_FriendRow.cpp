/*
 * Binds the nodes of a player row to members by name while its layout is read, then fills them
 * from one player's data. The order is clear, bind for each named node, then fill and the size
 * methods. The helpers skip null members, so a node the layout lacks just leaves its part of the
 * row out.
 */
#include "ZR_FriendRow.h"

#include <cstring>

#include "SocketClient.h"
#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Events/ZR_MoneyEevntData.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_TitleManager.h"
#include "Game/Role/ZR_TitleTemplete.h"
#include "Game/Social/ZR_FriendManager.h"

USING_NS_CC;

namespace {

const size_t kTextBytes = 127;

// True means that the name matched, not that the node fits: a node of another type leaves the
// member null, yet the name counts as handled.
template <class T>
bool take(const char* name, const char* want, CCNode* node, T*& member)
{
    if (std::strcmp(name, want) != 0)
        return false;
    member = dynamic_cast<T*>(node);
    return true;
}

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

void show(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

}  // namespace

bool ZR_FriendRow::bind(const char* name, CCNode* node, bool addRow)
{
    if (!name)
        return false;
    if (std::strcmp(name, "scrollmenu") == 0)
    {
        // A swallowing menu would keep a touch that starts on a button from handlers asked after
        // it, such as a scrolling list.
        if (CCMenu* menu = dynamic_cast<CCMenu*>(node))
            menu->setSwallowsTouches(false);
        return true;
    }
    if (take(name, "nodeAdd", node, nodeAdd))
    {
        show(nodeAdd, addRow);
        return true;
    }
    if (take(name, "nodeDel", node, nodeDel))
    {
        show(nodeDel, !addRow);
        return true;
    }
    if (take(name, "nodeMail", node, nodeMail))
    {
        show(nodeMail, !addRow);
        return true;
    }
    return take(name, "cellSize", node, cellSize) || take(name, "roleName", node, roleName) ||
           take(name, "roleLevel", node, roleLevel) || take(name, "fightPower", node, fightPower) ||
           take(name, "status", node, status) || take(name, "roleIcon", node, roleIcon) ||
           take(name, "btMail", node, btMail) || take(name, "btDel", node, btDel) || take(name, "btAdd", node, btAdd) ||
           take(name, "m_pIsEmper", node, m_pIsEmper) || take(name, "m_pUnion", node, m_pUnion);
}

float ZR_FriendRow::width() const
{
    // The content size leaves out the node's own scale, so it is applied here: 200 wide at scale
    // 0.5 gives 100.
    return cellSize ? cellSize->getContentSize().width * cellSize->getScaleX() : 0.0f;
}

float ZR_FriendRow::height() const
{
    return cellSize ? cellSize->getContentSize().height * cellSize->getScaleY() : 0.0f;
}

void ZR_FriendRow::fill(const ZR_DataFriend* player) const
{
    if (!player)
        return;
    setText(roleName, player->getRoleName());
    setText(fightPower, ZR_Format::fill("%llu", {player->getFightPower()}, kTextBytes));
    setText(roleLevel, ZR_Format::fill("Lv.%d", {(unsigned int)player->getLevel()}, kTextBytes));
    if (roleIcon)
    {
        // When no title is found for the id, the icon keeps the frame it has.
        if (ZR_TitleTemplete* title = ZR_TitleManager::getInstance()->getTitleByID(player->getTitle()))
            ItemManager::getInstance()->setSpriteFrame(roleIcon,
                                                       player->getIsMale() ? title->getMFaceFrame() : title->getFFaceFrame());
    }
    setText(status, lastOnlineText(player->getLogoutTime(), cocos2d::extension::SocketClient::getInstance()->getServerTime()));
    const char* emperor = ZR_MoneyEevntManager::getInstance()->getSignEmperor()
                              ? ZR_MoneyEevntManager::getInstance()->getSignEmperor()->getEmperer()
                              : "";
    // The mark goes by name. Without an emperor record the name is empty, and an empty name marks
    // nobody.
    show(m_pIsEmper, emperor && *emperor && std::strcmp(emperor, player->getRoleName()) == 0);
    const std::string guild = player->getUnionName();
    setText(m_pUnion, guild.empty() ? std::string() : ZR_Format::fill("联盟:%s", {guild}, kTextBytes));
}

// Takes the largest whole unit, rounded down: 90000 seconds give 1 day, 7300 give 2 hours, and 59
// fall through to the 1 minute text. A logout time slightly ahead of `now`, say 105 against 100,
// gives -5 and ends there too.
std::string ZR_FriendRow::lastOnlineText(unsigned int logoutTime, unsigned int now)
{
    if (logoutTime == 0)
        return "当前在线";
    const int d = (int)(now - logoutTime);
    if (d / 86400 >= 1)
        return ZR_Format::fill("%d天前在线", {d / 86400});
    if (d / 3600 >= 1)
        return ZR_Format::fill("%d小时前在线", {d / 3600});
    if (d / 60 >= 1)
        return ZR_Format::fill("%d分钟前在线", {d / 60});
    return "1分钟前在线";
}
