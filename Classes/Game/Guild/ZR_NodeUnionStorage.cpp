/*
 * Draws one warehouse entry as a cell and lets the role apply for it or open its list of
 * applicants. init retains the entry, loads the layout, which binds the nodes, and then calls
 * onResetWnd. That method works out m_bApplied from the entry and sets the icon, name, state label
 * and applicant count to match. onCommitClicked trusts the stored flag, so onResetWnd has to run
 * after the entry changes. Opening the list needs a surrounding ZR_LayerUnionStorage to push the
 * new screen onto.
 */
#include "ZR_NodeUnionStorage.h"

#include "ZR_Format.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Guild/ZR_GuildRowTexts.h"
#include "Game/Guild/ZR_LayerUnionStorage.h"
#include "Game/Guild/ZR_LayerUnionStorageReqestList.h"
#include "Game/Guild/ZR_UnionStorageData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_item_ware.ccbi";
// Applicants an entry takes before its list is refused.
const unsigned int kMaxApplicants = 20;
const float kApplyWait = 30.0f;
// Passed to showMessage without a text while the applicants screen is being built.
const float kOpenBlock = 15.0f;

}  // namespace

ZR_NodeUnionStorage::ZR_NodeUnionStorage()
    : m_pEntry(nullptr)
    , m_bApplied(false)
    , m_pItemName(nullptr)
    , m_pHasRequired(nullptr)
    , m_pHasnotRequired(nullptr)
    , cellsize(nullptr)
    , m_pWarningContributionText(nullptr)
    , m_pWarningContribution(nullptr)
    , ItemIcon(nullptr)
{
}

ZR_NodeUnionStorage::~ZR_NodeUnionStorage()
{
    // The entry is retained before the layout loads, so this also balances a row whose init failed
    // halfway.
    CC_SAFE_RELEASE(m_pEntry);
    CC_SAFE_RELEASE(m_pItemName);
    CC_SAFE_RELEASE(m_pHasRequired);
    CC_SAFE_RELEASE(m_pHasnotRequired);
    CC_SAFE_RELEASE(cellsize);
    CC_SAFE_RELEASE(m_pWarningContributionText);
    CC_SAFE_RELEASE(m_pWarningContribution);
    CC_SAFE_RELEASE(ItemIcon);
}

ZR_NodeUnionStorage* ZR_NodeUnionStorage::create(ZR_UnionStorageTemplete* entry)
{
    ZR_NodeUnionStorage* row = new ZR_NodeUnionStorage();
    if (row->init(entry))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeUnionStorage::init(ZR_UnionStorageTemplete* entry)
{
    if (!CCLayer::init())
        return false;
    CC_SAFE_RETAIN(entry);
    m_pEntry = entry;
    CCNode* root = zr_window::readLayout(kLayout, this);
    // Unlike a null entry, a missing layout is a failure: create then deletes the row and returns
    // null.
    if (!root)
        return false;
    addChild(root);
    onResetWnd();
    return true;
}

CCSize ZR_NodeUnionStorage::getCellSize()
{
    // The size comes from a marker node in the layout; without it the result is a zero size.
    return cellsize ? cellsize->getContentSize() : CCSize();
}

void ZR_NodeUnionStorage::onResetWnd()
{
    if (!m_pEntry)
        return;
    // Worked out anew at each refresh, so the flag is only as recent as the last onResetWnd.
    m_bApplied = m_pEntry->hasApplicant((unsigned int)ZR_RoleData::getInstance()->getUID());
    // A refreshed row may still show its earlier state, so all three nodes are hidden and only the
    // fitting ones are shown again below.
    zr_guild::setShown(m_pHasnotRequired, false);
    zr_guild::setShown(m_pHasRequired, false);
    zr_guild::setShown(m_pWarningContribution, false);

    const char* name = nullptr;
    CCNode* icon = nullptr;
    // The entry's type decides which manager is asked for the type id. If there is no such
    // template, name and icon both stay null.
    if (m_pEntry->getType() == kStorageTypeItem)
    {
        if (ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(m_pEntry->getItemTypeID()))
        {
            name = templete->getItemName();
            icon = ZR_NodeItem::create(m_pEntry->getItemTypeID());
        }
    }
    else if (m_pEntry->getType() == kStorageTypeGeneral)
    {
        if (GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(m_pEntry->getItemTypeID()))
        {
            name = templete->getGerName();
            icon = ZR_NodeGer::create(m_pEntry->getItemTypeID(), 0, 0);
        }
    }
    // Depends on the type alone: an item without a template still gets its applied or not-applied
    // label, with a blank name and an empty icon holder.
    const bool known = m_pEntry->getType() == kStorageTypeItem || m_pEntry->getType() == kStorageTypeGeneral;
    if (ItemIcon)
    {
        // Clears the previous icon first, otherwise each refresh would stack another one on top.
        ItemIcon->removeAllChildrenWithCleanup(true);
        if (icon)
        {
            const CCSize size = ItemIcon->getContentSize();
            // Centres the icon in the holder's own coordinates: a holder of 80 by 60 puts it at
            // (40, 30).
            icon->setPosition(ccp(size.width / 2, size.height / 2));
            ItemIcon->addChild(icon);
        }
    }
    if (m_pItemName)
        m_pItemName->setString(name ? name : "");
    if (known)
        zr_guild::setShown(m_bApplied ? (CCNode*)m_pHasRequired : (CCNode*)m_pHasnotRequired, true);

    // With no applicants the marker stays hidden and its text is left alone; with three it appears
    // and reads "3".
    const unsigned int applicants = m_pEntry->applicantCount();
    if (applicants > 0)
    {
        zr_guild::setShown(m_pWarningContribution, true);
        if (m_pWarningContributionText)
            m_pWarningContributionText->setString(ZR_Format::fill("%d", {applicants}).c_str());
    }
}

void ZR_NodeUnionStorage::onCommitClicked(CCObject*, CCControlEvent)
{
    // An empty row and one already applied for send nothing. The request names the entry by its
    // item UID; the type id serves only for the name and icon.
    if (!m_pEntry || m_bApplied)
        return;
    ZR_Message::sharedZR_Message()->showMessage(" ", kApplyWait);
    ZR_UnionStorageData::getInstance()->cs_family_storage_req(m_pEntry->getItemUID());
}

void ZR_NodeUnionStorage::onDetailedClicked(CCObject*)
{
    if (!m_pEntry)
        return;
    // The limit itself is refused: 19 applicants open the list, 20 bring up the message that there
    // are too many.
    if (m_pEntry->applicantCount() >= kMaxApplicants)
    {
        ZR_Message::sharedZR_Message()->showMessage("此物质申请成员过多，请重新选择");
        return;
    }
    // A row outside a warehouse screen has nowhere to push the list. It stops here, before the
    // blocking message goes up.
    ZR_LayerUnionStorage* screen = zr_guild::enclosing<ZR_LayerUnionStorage>(this);
    if (!screen)
        return;
    ZR_Message::sharedZR_Message()->showMessage(kOpenBlock);
    // If the list cannot be created, no new screen opens, so the block shown above is removed at
    // once.
    if (ZR_LayerUnionStorageReqestList* list = ZR_LayerUnionStorageReqestList::create(m_pEntry))
        screen->pushLayer(list, true);
    else
        ZR_Message::removeALLMessage();
}

bool ZR_NodeUnionStorage::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // Tried in order until one name matches; the base window gets the rest.
    return zr_window::bind(name, "m_pItemName", pNode, m_pItemName) ||
           zr_window::bind(name, "m_pHasRequired", pNode, m_pHasRequired) ||
           zr_window::bind(name, "m_pHasnotRequired", pNode, m_pHasnotRequired) ||
           zr_window::bind(name, "cellsize", pNode, cellsize) ||
           zr_window::bind(name, "m_pWarningContributionText", pNode, m_pWarningContributionText) ||
           zr_window::bind(name, "m_pWarningContribution", pNode, m_pWarningContribution) ||
           zr_window::bind(name, "ItemIcon", pNode, ItemIcon) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_NodeUnionStorage::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDetailedClicked", ZR_NodeUnionStorage::onDetailedClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeUnionStorage::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The apply button is a control, not a menu item, so its handler has to be resolved here and
    // takes an event argument. A name listed in the wrong resolver would never be found.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCommitClicked", ZR_NodeUnionStorage::onCommitClicked);
    return nullptr;
}
