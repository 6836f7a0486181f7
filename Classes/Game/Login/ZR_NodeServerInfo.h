/*
 * Declares a list cell that owns its own layout: the reader hands it nodes by member name and asks
 * it for handlers by selector name. The values given to create serve both the labels and the
 * getters, and there are no setters, so a changed status needs a new cell. The server id is not
 * put on a label; it is what a tap passes on.
 */
#ifndef __ZR_NODE_SERVER_INFO_H__
#define __ZR_NODE_SERVER_INFO_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "base_nodes/CCNode.h"

namespace cocos2d {
class CCLabelTTF;
class CCMenu;
}

// One server of the server chooser: zone, name and status; a tap picks it.
class ZR_NodeServerInfo : public cocos2d::CCNode,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver
{
public:
    ZR_NodeServerInfo();
    virtual ~ZR_NodeServerInfo();

    static ZR_NodeServerInfo* create(const std::string& zone, const std::string& name, int status, int serverId);
    // Meant to run once, through create: each successful run adds another layout root as a child.
    bool init(const std::string& zone, const std::string& name, int status, int serverId);

    // Called back while init is still reading the layout, with the four values already stored.
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // The cell's menu item: gives the server to the chooser above the cell.
    void onZoneNodeClick(cocos2d::CCObject* sender);

    int getServerID() const { return m_nServerID; }
    const std::string& getZone() const { return m_strZone; }
    const std::string& getName() const { return m_strName; }
    int getStatus() const { return m_nStatus; }

private:
    std::string m_strZone;
    std::string m_strName;
    // Handed to zr_login::showServerStatus: 1 is grey, 2 green, any other value red.
    int m_nStatus;
    int m_nServerID;
};

#endif
