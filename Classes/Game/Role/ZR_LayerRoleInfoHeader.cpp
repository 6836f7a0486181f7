#include "ZR_LayerRoleInfoHeader.h"

#include <cstring>
#include <string>

#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "ZR_RoleData.h"
#include "label_nodes/CCLabelTTF.h"
#include "platform/CCCommon.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_role_header.ccbi";

}  // namespace

ZR_LayerRoleInfoHeader::ZR_LayerRoleInfoHeader()
    : roleName(nullptr)
    , roleLevel(nullptr)
{
}

ZR_LayerRoleInfoHeader::~ZR_LayerRoleInfoHeader()
{
    CC_SAFE_RELEASE(roleName);
    CC_SAFE_RELEASE(roleLevel);
}

ZR_LayerRoleInfoHeader* ZR_LayerRoleInfoHeader::create()
{
    ZR_LayerRoleInfoHeader* header = new ZR_LayerRoleInfoHeader();
    if (header->init())
    {
        header->autorelease();
        return header;
    }
    delete header;
    return nullptr;
}

bool ZR_LayerRoleInfoHeader::init()
{
    if (!CCLayer::init())
        return false;
    CCBReader* reader = new CCBReader(CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary());
    CCNode* root = reader->readNodeGraphFromFile(kLayout, this);
    reader->release();
    if (root)
        addChild(root);
    else
        CCLog("ZR_LayerRoleInfoHeader: can't read the layout '%s'", kLayout);
    onResetWnd();
    return true;
}

void ZR_LayerRoleInfoHeader::onResetWnd()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    if (roleName)
        roleName->setString(role->getName());
    if (roleLevel)
        roleLevel->setString(std::to_string((int)role->getLevel()).c_str());
}

bool ZR_LayerRoleInfoHeader::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                       CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "roleName", CCLabelTTF*, roleName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "roleLevel", CCLabelTTF*, roleLevel);
    return false;
}

SEL_MenuHandler ZR_LayerRoleInfoHeader::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerRoleInfoHeader::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
