#ifndef __ZR_NODEUNIONSTORAGEREQUEST_H__
#define __ZR_NODEUNIONSTORAGEREQUEST_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Guild/ZR_GuildRowTexts.h"
#include "Game/Window/ZR_LayerWindow.h"

class ZR_UnionStorageRequireTemplete;
class ZR_UnionStorageTemplete;

// One applicant of a warehouse entry ("ccbfiles/obj_coalition_wareapply.ccbi"
// with the head "ccbfiles/obj_role_unit4.ccbi"): the member's card and the
// give button, enabled for offices that may give warehouse goods.
class ZR_NodeUnionStorageRequest : public ZR_LayerWindow,
                                   public cocos2d::extension::CCBMemberVariableAssigner,
                                   public cocos2d::extension::CCBSelectorResolver
{
public:
    // A null applicant loads the layouts only (for the cell size). Autoreleased; null on failure.
    static ZR_NodeUnionStorageRequest* create(ZR_UnionStorageRequireTemplete* applicant,
                                              ZR_UnionStorageTemplete* entry);

    virtual bool init(ZR_UnionStorageRequireTemplete* applicant, ZR_UnionStorageTemplete* entry);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }

    cocos2d::CCSize getCellSize();
    // Sends the assignment of this row's entry to this row's applicant.
    void giveItem();
    // Asks to confirm giving the entry to the applicant.
    void onGiveClicked(cocos2d::CCObject* sender);

    unsigned long long getRoleID() const { return m_RoleID; }
    const zr_guild::MemberCard& getCard() const { return m_Card; }

protected:
    ZR_NodeUnionStorageRequest();
    virtual ~ZR_NodeUnionStorageRequest();

    unsigned long long m_RoleID;
    unsigned long long m_EntryUID;
    unsigned short m_EntryTypeID;
    unsigned char m_EntryType;
    zr_guild::MemberCard m_Card;
};

#endif
