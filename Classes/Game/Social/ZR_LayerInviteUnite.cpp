/*
 * Draws one invited player as a row and opens a mail to that player. create loads the layout,
 * which binds the labels, icon and menu; setViteData then copies a record's values into them. The
 * record itself isn't kept, so the mail button takes the name back from the label. A row does not
 * push windows itself but finds the ZR_LayerInvite above it.
 */
#include "ZR_LayerInviteUnite.h"

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_TitleManager.h"
#include "Game/Role/ZR_TitleTemplete.h"
#include "Game/Social/ZR_LayerInvite.h"
#include "Game/Social/ZR_LayerInviteHelp.h"
#include "Game/Social/ZR_MailEdit.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerInviteUnite::ZR_LayerInviteUnite()
    : size(nullptr)
    , m_pRoleName(nullptr)
    , m_pLevel(nullptr)
    , roleIcon(nullptr)
    , m_pHasFirstTime(nullptr)
    , m_pNotFirstTime(nullptr)
    , menu(nullptr)
{
}

ZR_LayerInviteUnite::~ZR_LayerInviteUnite()
{
    CC_SAFE_RELEASE(size);
    CC_SAFE_RELEASE(m_pRoleName);
    CC_SAFE_RELEASE(m_pLevel);
    CC_SAFE_RELEASE(roleIcon);
    CC_SAFE_RELEASE(m_pHasFirstTime);
    CC_SAFE_RELEASE(m_pNotFirstTime);
    CC_SAFE_RELEASE(menu);
}

ZR_LayerInviteUnite* ZR_LayerInviteUnite::create()
{
    ZR_LayerInviteUnite* row = new ZR_LayerInviteUnite();
    if (row->init())
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_LayerInviteUnite::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout("ccbfiles/obj_invent_unit.ccbi", this);
    if (!root)
        return false;
    addChild(root);
    // Lets touches that start on the mail button reach the table behind it, so the list can still
    // be dragged from there.
    if (menu)
        menu->setSwallowsTouches(false);
    return true;
}

// Runs while init reads the layout. The destructor releases every member bound here, so a new one
// needs an entry in both places.
bool ZR_LayerInviteUnite::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this)
        return false;
    using zr_window::bind;
    return bind(name, "size", pNode, size) || bind(name, "m_pRoleName", pNode, m_pRoleName) ||
           bind(name, "m_pLevel", pNode, m_pLevel) || bind(name, "roleIcon", pNode, roleIcon) ||
           bind(name, "m_pHasFirstTime", pNode, m_pHasFirstTime) ||
           bind(name, "m_pNotFirstTime", pNode, m_pNotFirstTime) || bind(name, "menu", pNode, menu);
}

SEL_MenuHandler ZR_LayerInviteUnite::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMailClick", ZR_LayerInviteUnite::onMailClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerInviteUnite::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

CCSize ZR_LayerInviteUnite::getUnitSize() const
{
    // Without the size node the row reports zero, which ZR_LayerInvite then takes as its cell
    // size.
    return size ? size->getContentSize() : CCSizeZero;
}

// Copies values only and may be called again with another player. A null record leaves the row
// unchanged.
void ZR_LayerInviteUnite::setViteData(inviteData* player)
{
    if (!player)
        return;
    if (m_pLevel)
        m_pLevel->setString(ZR_Format::fill("Lv.%d", {(unsigned int)player->getlevel()}, 127).c_str());
    // Level 12 shows as "Lv.12".
    if (m_pRoleName)
        m_pRoleName->setString(player->getRoleName());
    if (roleIcon)
    {
        // The title id selects the template, and the template has one face frame for each sex. An
        // unknown title leaves the icon as the layout set it.
        if (ZR_TitleTemplete* title = ZR_TitleManager::getInstance()->getTitleByID(player->getTitle()))
            ItemManager::getInstance()->setSpriteFrame(roleIcon,
                                                       player->getisMale() ? title->getMFaceFrame() : title->getFFaceFrame());
    }
    // The two labels are opposites, so exactly one is visible when both are bound.
    const bool paid = player->getIspay();
    if (m_pHasFirstTime)
        m_pHasFirstTime->setVisible(paid);
    if (m_pNotFirstTime)
        m_pNotFirstTime->setVisible(!paid);
}

void ZR_LayerInviteUnite::onMailClick(CCObject*)
{
    // The row sits inside a table cell, several levels below the list window, so the parents are
    // climbed until it is found. A row outside such a window opens nothing.
    for (CCNode* node = getParent(); node; node = node->getParent())
    {
        if (ZR_LayerInvite* list = dynamic_cast<ZR_LayerInvite*>(node))
        {
            // The name is copied into a std::string, so the compose window doesn't depend on this
            // row's label.
            if (ZR_MailEdit* edit = ZR_MailEdit::create(std::string(m_pRoleName ? m_pRoleName->getString() : "")))
                list->pushLayer(edit, true);
            return;
        }
    }
}
