#ifndef __ZR_FRIENDROW_H__
#define __ZR_FRIENDROW_H__

#include <string>

namespace cocos2d { class CCLabelTTF; class CCMenuItem; class CCNode; class CCSprite; }
class ZR_DataFriend;

// The members of one player row ("ccbfiles/obj_role_unit3.ccbi") as the
// friends and the search windows bind them while they read a row, and the
// filling both windows give it. The members are not retained: they name the
// row read last and are cleared before the next one is read.
struct ZR_FriendRow
{
    cocos2d::CCNode* cellSize = nullptr;
    cocos2d::CCLabelTTF* roleName = nullptr;
    cocos2d::CCLabelTTF* roleLevel = nullptr;
    cocos2d::CCLabelTTF* fightPower = nullptr;
    cocos2d::CCLabelTTF* status = nullptr;
    cocos2d::CCSprite* roleIcon = nullptr;
    cocos2d::CCMenuItem* btMail = nullptr;
    cocos2d::CCMenuItem* btDel = nullptr;
    cocos2d::CCMenuItem* btAdd = nullptr;
    cocos2d::CCNode* m_pIsEmper = nullptr;
    cocos2d::CCLabelTTF* m_pUnion = nullptr;
    cocos2d::CCNode* nodeAdd = nullptr;
    cocos2d::CCNode* nodeDel = nullptr;
    cocos2d::CCNode* nodeMail = nullptr;

    // Binds a row member by its layout name; `addRow` tells which buttons the
    // row shows (the add button, or the mail and delete buttons). The row's
    // menu is set not to swallow touches. True when the name is a row member.
    bool bind(const char* name, cocos2d::CCNode* node, bool addRow);
    // Forgets the members of the row read last.
    void clear() { *this = ZR_FriendRow(); }
    // The row size: `cellSize`'s content size times its scale; zero without it.
    float width() const;
    float height() const;

    // Name, "Lv.%d", fight power, the title's head frame, the last-online
    // text, the emperor mark and the guild text of `player`.
    void fill(const ZR_DataFriend* player) const;

    // The last-online text of a logout time against the server time `now`.
    static std::string lastOnlineText(unsigned int logoutTime, unsigned int now);
};

// A role id kept in a button's tag and read back: tags are signed, ids are u32.
inline int ZR_RoleIdTag(unsigned int roleId) { return (int)roleId; }
inline unsigned int ZR_RoleIdOfTag(int tag) { return (unsigned int)tag; }

#endif
