#ifndef __ZR_NODETEAMCOMPARE_H__
#define __ZR_NODETEAMCOMPARE_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"
#include "cocoa/CCGeometry.h"
#include "ccTypes.h"

class GerData;

// One general's row of the team compare scene. A tap asks for the detail of
// the row's team (10442, or 14639 for the ladder) and opens its pages on the
// scene when 10443 arrives. Keeps copies of what it shows, not the record.
class ZR_NodeTeamCompare : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_NodeTeamCompare* create(GerData* general, cocos2d::CCPoint position);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual int getRoleID() { return m_RoleID; }
    virtual void setRoleID(int roleId) { m_RoleID = roleId; }
    virtual bool init(GerData* general, cocos2d::CCPoint position);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool getIsAlien() { return m_IsAlien; }
    virtual void setIsAlien(bool alien) { m_IsAlien = alien; }

    unsigned short getTypeID() { return m_typeId; }
    bool isWaiting() { return m_bWaiting; }

    void onDel1Clicked(cocos2d::CCObject* sender);
    void onDel2Clicked(cocos2d::CCObject* sender);
    // 10443 while a page request is outstanding.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_NodeTeamCompare();
    virtual ~ZR_NodeTeamCompare();

private:
    void askPage();

    int m_RoleID;
    bool m_IsAlien;
    std::string m_name;
    std::string m_face;
    unsigned short m_level;
    unsigned short m_typeId;
    bool m_bElite;
    cocos2d::ccColor3B m_color;
    bool m_bWaiting;
};

#endif
