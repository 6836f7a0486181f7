/*
 * Shows one applicant for a warehouse entry and lets the guild's head assign the entry to that
 * role after a confirm box. The row keeps ids instead of records: the member is looked up by role
 * id at each refresh and each click, and the entry's UID and type are copied in init.
 * onGiveClicked puts the wording together and opens the box with a separate GiveConfirm object,
 * which sends the assignment. giveItem sends the same request from the row's own values without
 * asking.
 */
#include "ZR_NodeUnionStorageRequest.h"

#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_UnionStorageData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_coalition_wareapply.ccbi";
const float kGiveWait = 30.0f;
const size_t kTextBytes = 255;

// What a give box was opened for: its confirm sends exactly that, whatever
// became of the row since.
class GiveConfirm : public CCObject
{
public:
    GiveConfirm(unsigned long long uid, unsigned int roleID) : m_uid(uid), m_roleID(roleID) {}
    // Has the menu handler signature, and its class derives from CCObject, so a message box can
    // take it as target and selector.
    void onConfirm(CCObject*)
    {
        ZR_Message::sharedZR_Message()->showMessage(" ", kGiveWait);
        ZR_UnionStorageData::getInstance()->cs_family_storage_assign(m_uid, m_roleID);
    }

private:
    unsigned long long m_uid;
    unsigned int m_roleID;
};

// The box does not hold its target: the last one opened is kept here.
GiveConfirm* s_pConfirm = nullptr;

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

}  // namespace

// Zero in m_RoleID means no applicant, and the lookups below skip it. The entry fields keep their
// zeros when init gets a null entry.
ZR_NodeUnionStorageRequest::ZR_NodeUnionStorageRequest()
    : m_RoleID(0)
    , m_EntryUID(0)
    , m_EntryTypeID(0)
    , m_EntryType(0)
{
}

ZR_NodeUnionStorageRequest::~ZR_NodeUnionStorageRequest()
{
}

ZR_NodeUnionStorageRequest* ZR_NodeUnionStorageRequest::create(ZR_UnionStorageRequireTemplete* applicant,
                                                               ZR_UnionStorageTemplete* entry)
{
    ZR_NodeUnionStorageRequest* row = new ZR_NodeUnionStorageRequest();
    if (row->init(applicant, entry))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeUnionStorageRequest::init(ZR_UnionStorageRequireTemplete* applicant, ZR_UnionStorageTemplete* entry)
{
    if (!CCLayer::init())
        return false;
    m_RoleID = applicant ? applicant->getRoleID() : 0;
    // The entry's identity is copied: the row outlives no refresh, the values outlive the entry.
    if (entry)
    {
        m_EntryUID = entry->getItemUID();
        m_EntryTypeID = entry->getItemTypeID();
        m_EntryType = entry->getType();
    }
    // Must come before onResetWnd, which writes into the nodes bound during the load.
    if (!m_Card.load(this, kLayout))
        return false;
    onResetWnd();
    return true;
}

CCSize ZR_NodeUnionStorageRequest::getCellSize()
{
    return m_Card.size();
}

void ZR_NodeUnionStorageRequest::onResetWnd()
{
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    // Looked up afresh each time, since the row holds no member record. When there is none, the
    // card is left as it is.
    ZR_GuildMemberTemplete* member = m_RoleID ? guild->getMemberInfoByRoleID(m_RoleID) : nullptr;
    if (!member)
        return;
    m_Card.show(member);
    // These two labels are written after show(), so the plain numbers replace whatever the card
    // put there.
    setText(m_Card.m_pGuildOwnerLevel, ZR_Format::fill("%d", {(unsigned int)member->getMemberLevel()}, kTextBytes));
    setText(m_Card.m_pGuildContributionAll,
            ZR_Format::fill("%d", {(unsigned int)member->getMemberContribution()}, kTextBytes));
    if (m_Card.m_pGiveActivity)
    {
        // Disabled first and enabled only when the manager says storage may be given, so a refresh
        // also takes back a right that has been lost.
        m_Card.m_pGiveActivity->setEnabled(false);
        if (guild->getGuildCanGiveStorage())
            m_Card.m_pGiveActivity->setEnabled(true);
    }
}

void ZR_NodeUnionStorageRequest::giveItem()
{
    ZR_Message::sharedZR_Message()->showMessage(" ", kGiveWait);
    ZR_UnionStorageData::getInstance()->cs_family_storage_assign(m_EntryUID, (unsigned int)m_RoleID);
}

void ZR_NodeUnionStorageRequest::onGiveClicked(CCObject*)
{
    ZR_GuildMemberTemplete* member =
        m_RoleID ? ZR_GuildDataManager::getInstance()->getMemberInfoByRoleID(m_RoleID) : nullptr;
    // The member may have gone since the row was drawn; in that case no box opens.
    if (!member)
        return;
    // Stays empty if the type is neither item nor general or the template is not found; the box
    // then opens with a blank in place of the name.
    std::string name;
    if (m_EntryType == kStorageTypeItem)
    {
        if (ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(m_EntryTypeID))
            name = templete->getItemName();
    }
    else if (m_EntryType == kStorageTypeGeneral)
    {
        if (GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(m_EntryTypeID))
            name = templete->getGerName();
    }
    // Entry name first, then role name: "Sword" and "Role7" give "盟主，您确定要将Sword分配给Role7?", which
    // asks the head to confirm the gift.
    const std::string text =
        ZR_Format::fill("盟主，您确定要将%s分配给%s?", {name, std::string(member->getMemberRoleName())}, kTextBytes);
    // The static pointer owns the one reference from new. Releasing the previous object before
    // replacing it means at most one is kept, and it lives on until the next box is opened.
    CC_SAFE_RELEASE(s_pConfirm);
    s_pConfirm = new GiveConfirm(m_EntryUID, (unsigned int)m_RoleID);
    ZR_Message::sharedZR_Message()->showMessage("温馨提示", text.c_str(), "确定", "取消", s_pConfirm,
                                                menu_selector(GiveConfirm::onConfirm), nullptr);
}

bool ZR_NodeUnionStorageRequest::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // Printing a null pointer with %s is undefined, hence the substitute text for a missing name.
    CCLog("the member is %s ", name ? name : "");
    return m_Card.bind(name, pNode) || ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_NodeUnionStorageRequest::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Only the confirmed path can be reached from the layout; giveItem is not offered as a
    // selector.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGiveClicked", ZR_NodeUnionStorageRequest::onGiveClicked);
    return nullptr;
}
