/*
 * Builds one cell of the server list and passes a tap on it up to the list. create allocates the
 * cell and runs init, which stores the four values and then reads the layout with the cell as
 * owner. During that read the reader calls back with the named nodes, and the values go straight
 * into the labels. No label pointer is kept, so the cell goes on showing what it was created with.
 */
#include "ZR_NodeServerInfo.h"

#include "Game/Window/ZR_LayoutReader.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "platform/CCCommon.h"

#include "Game/Login/ZR_LoginScreenSupport.h"
#include "Game/Login/ZR_SceneServerList.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_gameserver.ccbi";

}  // namespace

ZR_NodeServerInfo::ZR_NodeServerInfo()
    : m_nStatus(0)
    , m_nServerID(0)
{
}

ZR_NodeServerInfo::~ZR_NodeServerInfo() {}

ZR_NodeServerInfo* ZR_NodeServerInfo::create(const std::string& zone, const std::string& name, int status,
                                             int serverId)
{
    // A failed init is followed by a plain delete, a good one by autorelease, so the caller must
    // add or retain the cell to keep it.
    ZR_NodeServerInfo* cell = new ZR_NodeServerInfo();
    if (cell->init(zone, name, status, serverId)) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

bool ZR_NodeServerInfo::init(const std::string& zone, const std::string& name, int status, int serverId)
{
    if (!CCNode::init())
        return false;
    // The fields must be filled before the layout is read: onAssignCCBMemberVariable copies them
    // into the labels while readLayout runs, so a later assignment would not reach the screen.
    m_strZone = zone;
    m_strName = name;
    m_nStatus = status;
    m_nServerID = serverId;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    return true;
}

bool ZR_NodeServerInfo::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (pTarget != this || !pMemberVariableName)
        return false;
    const std::string name = pMemberVariableName;
    CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(pNode);
    if (name == "ServerZone" && label) {
        label->setString(m_strZone.c_str());
        return true;
    }
    if (name == "ServerName" && label) {
        label->setString(m_strName.c_str());
        return true;
    }
    if (name == "ServerStatus" && label) {
        zr_login::showServerStatus(label, m_nStatus);
        return true;
    }
    if (name == "scoller") {
        // A drag that starts on a cell still scrolls the table.
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode)) {
            menu->setSwallowsTouches(false);
            return true;
        }
    }
    // An unknown name, or a known name on a node of another kind, is reported as not handled.
    return false;
}

SEL_MenuHandler ZR_NodeServerInfo::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onZoneNodeClick", ZR_NodeServerInfo::onZoneNodeClick);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeServerInfo::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_NodeServerInfo::onZoneNodeClick(CCObject*)
{
    // Stops at the first chooser above the cell; a cell that stands under none ignores the tap.
    for (CCNode* node = getParent(); node; node = node->getParent()) {
        if (ZR_SceneServerList* chooser = dynamic_cast<ZR_SceneServerList*>(node)) {
            chooser->pickServer(m_nServerID);
            return;
        }
    }
}
