/*
 * Fills a bracket head from a ZR_OnesRole and turns a tap on it into a lineup request. create runs
 * init, which loads the layout with the cell as owner; the callbacks at the end match layout names
 * to the three child nodes and the tap handler, and init then fills the nodes that were bound. The
 * player retained there is what onCompareClick reads later. Each child is tested for null before
 * its text or frame is set.
 */
#include "ZR_NodeOnesBet.h"

#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

#include "Game/CrossServer/ZR_OnesData.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Role/ZR_TitleManager.h"
#include "Game/Role/ZR_TitleTemplete.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LabelFit.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Points a head's texts may take: clear of the bracket's lines beside it.
const float kNameWidth = 40;

}  // namespace

// init also returns true for a null or foreign object, so the caller then gets an empty cell, not
// null. The cell is autoreleased: add it to a parent or retain it to keep it.
ZR_NodeOnesBet* ZR_NodeOnesBet::create(CCObject* player)
{
    ZR_NodeOnesBet* cell = new ZR_NodeOnesBet();
    if (cell->init(player))
    {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

ZR_NodeOnesBet::ZR_NodeOnesBet()
    : m_pPlayer(nullptr)
    , roleName(nullptr)
    , roleIcon(nullptr)
    , roleserver(nullptr)
{
}

ZR_NodeOnesBet::~ZR_NodeOnesBet()
{
    // Null members are skipped, so a cell that init left empty is destroyed by the same path.
    CC_SAFE_RELEASE(m_pPlayer);
    CC_SAFE_RELEASE(roleName);
    CC_SAFE_RELEASE(roleIcon);
    CC_SAFE_RELEASE(roleserver);
}

bool ZR_NodeOnesBet::init(CCObject* object)
{
    // The cast gives null both for a null object and for one of another class; either way no
    // layout is loaded and the labels stay null.
    ZR_OnesRole* player = dynamic_cast<ZR_OnesRole*>(object);
    if (!player)
        return true;
    if (CCNode* root = zr_window::readLayout("ccbfiles/obj_role_unit5.ccbi", this))
        addChild(root);
    // The cell keeps its player for as long as it lives.
    player->retain();
    m_pPlayer = player;
    if (roleName)
        roleName->setString(player->getName());
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    // The frames must be in the shared cache before spriteFrameByName below can find a face by
    // name.
    frames->addSpriteFramesWithFile("pic_2.plist");
    if (ZR_TitleTemplete* title = ZR_TitleManager::getInstance()->getTitleByID(player->getTitle()))
    {
        // Only the value 1 picks the male face; any other value takes the female one. A missing
        // title, name or frame leaves the layout's own picture.
        const char* name = player->getIsMale() == 1 ? title->getMFaceFrame() : title->getFFaceFrame();
        if (CCSpriteFrame* frame = name ? frames->spriteFrameByName(name) : nullptr)
            if (roleIcon)
                roleIcon->setDisplayFrame(frame);
    }
    if (roleserver)
    {
        // Cleared first, so an unknown server ID leaves the line empty and not with the layout's
        // text. A server named "S1" shows as "[S1]".
        roleserver->setString("");
        if (ServerList* server = ZR_ServerList::getInstance()->getServerListByID(player->getServerID()))
            roleserver->setString(ZR_Format::fill("[%s]", {server->name}).c_str());
    }
    // The name and the server keep clear of the bracket's lines beside the head.
    zr_window::fitLabelWidth(roleName, kNameWidth);
    zr_window::fitLabelWidth(roleserver, kNameWidth);
    return true;
}

void ZR_NodeOnesBet::setRoleName(const char* text)
{
    // Changes the labels alone: m_pPlayer stays, so a tap still asks for the player given to
    // create.
    if (roleName)
        roleName->setString(text ? text : "");
    zr_window::fitLabelWidth(roleName, kNameWidth);
    if (roleserver)
        roleserver->setString(" ");
}

void ZR_NodeOnesBet::onCompareClick(CCObject*)
{
    if (!m_pPlayer)
        return;
    // One's own head is recognised by role ID, and no request is sent for it.
    if (m_pPlayer->getRoleID() == ZR_RoleData::getInstance()->getUID())
    {
        ZR_Message::sharedZR_Message()->showMessage("不能对比自己");
        return;
    }
    ZR_Message::sharedZR_Message()->showMessage("", 15);
    // The server ID goes along with the role ID because the player may belong to another server.
    ZR_TeamData::getInstance()->cs_ger_view_other(m_pPlayer->getRoleID(), m_pPlayer->getServerID());
}

bool ZR_NodeOnesBet::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    // The strings must equal the member names in the layout; the chain stops at the first bind
    // that returns true.
    return bind(name, "roleName", pNode, roleName) || bind(name, "roleIcon", pNode, roleIcon) ||
           bind(name, "roleserver", pNode, roleserver);
}

SEL_MenuHandler ZR_NodeOnesBet::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCompareClick", ZR_NodeOnesBet::onCompareClick);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeOnesBet::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
