/*
 * Shows one request to join the guild as a row with name, level, power and time, plus a button to
 * accept it. The row retains its request, and onResetWnd turns it into label texts once the layout
 * has bound the labels. Accepting sends the applicant's role ID if the player still has a guild;
 * otherwise a question offers to leave the guild screens.
 */
#include "ZR_NodeGuildAgreeNumber.h"

#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_GuildRowTexts.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_coalition_unit_02.ccbi";
const size_t kTextBytes = 127;

// Labels missing from the layout are null and are skipped, so the row still shows the others.
void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

}  // namespace

ZR_NodeGuildAgreeNumber::ZR_NodeGuildAgreeNumber()
    : RoleName(nullptr)
    , RoleLv(nullptr)
    , Power(nullptr)
    , AskJoinTime(nullptr)
    , nodeSize(nullptr)
    , m_pRequest(nullptr)
{
}

ZR_NodeGuildAgreeNumber::~ZR_NodeGuildAgreeNumber()
{
    // Balances the references held on the bound nodes; those never bound are null and skipped by
    // the macro.
    CC_SAFE_RELEASE(RoleName);
    CC_SAFE_RELEASE(RoleLv);
    CC_SAFE_RELEASE(Power);
    CC_SAFE_RELEASE(AskJoinTime);
    CC_SAFE_RELEASE(nodeSize);
    CC_SAFE_RELEASE(m_pRequest);
}

ZR_NodeGuildAgreeNumber* ZR_NodeGuildAgreeNumber::create(ZR_GuildRequestTemplete* request)
{
    ZR_NodeGuildAgreeNumber* row = new ZR_NodeGuildAgreeNumber();
    if (row->init(request))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeGuildAgreeNumber::init(ZR_GuildRequestTemplete* request)
{
    if (!CCLayer::init())
        return false;
    // The row outlives a reply that replaces the request array.
    CC_SAFE_RETAIN(request);
    m_pRequest = request;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    // Comes after the layout has been read, since the labels to fill are null until then.
    onResetWnd();
    return true;
}

CCSize ZR_NodeGuildAgreeNumber::get_node_size()
{
    // Without the measuring node in the layout the row reports a zero size.
    return nodeSize ? nodeSize->getContentSize() : CCSize();
}

void ZR_NodeGuildAgreeNumber::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // A row created without a request keeps the texts of the layout.
    if (!m_pRequest)
        return;
    setText(RoleName, m_pRequest->getGuildRoleName());
    setText(RoleLv, ZR_Format::fill("Lv.%d", {(unsigned int)m_pRequest->getGuildRoleLevel()}, kTextBytes));
    // The cast gives the argument the width that %llu expects.
    setText(Power, ZR_Format::fill("战斗力:%llu", {(unsigned long long)m_pRequest->getGuildRolePower()}, kTextBytes));
    setText(AskJoinTime, zr_guild::requestTimeText(m_pRequest->getGuildRequestTime()));
}

void ZR_NodeGuildAgreeNumber::onAgreeClick(CCObject*)
{
    // The player may have lost the guild while the list was open, so membership is checked at the
    // moment of the click.
    if (ZR_RoleData::getInstance()->getClan() > 0)
    {
        // A role ID of 0 stands for no applicant, so nothing is sent.
        if (m_pRequest && m_pRequest->getGuildRoleID() != 0)
            ZR_GuildDataManager::getInstance()->cs_family_agree_join(m_pRequest->getGuildRoleID());
        return;
    }
    // The yes and no answers come back to this row as the two selectors, with yes leading to
    // onLeaveGuildScreens.
    ZR_Message::sharedZR_Message()->showMessage("", "你已经不在联盟，是否要退出联盟界面", "是", "否", this,
                                                menu_selector(ZR_NodeGuildAgreeNumber::onLeaveGuildScreens),
                                                menu_selector(ZR_NodeGuildAgreeNumber::onStay));
}

void ZR_NodeGuildAgreeNumber::onLeaveGuildScreens(CCObject*)
{
    ZR_GuildDataManager::getInstance()->out_guild(nullptr);
}

bool ZR_NodeGuildAgreeNumber::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // Nodes meant for another owner are refused before the names are compared, as is a missing
    // name.
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "RoleName", pNode, RoleName) || zr_window::bind(name, "RoleLv", pNode, RoleLv) ||
           zr_window::bind(name, "Power", pNode, Power) || zr_window::bind(name, "AskJoinTime", pNode, AskJoinTime) ||
           zr_window::bind(name, "nodeSize", pNode, nodeSize) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_NodeGuildAgreeNumber::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Returns the handler from inside the macro on a match; other names fall through to null.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAgreeClick", ZR_NodeGuildAgreeNumber::onAgreeClick);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeGuildAgreeNumber::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
