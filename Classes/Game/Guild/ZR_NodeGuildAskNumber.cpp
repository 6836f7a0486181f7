/*
 * Fills one guild row from its guild record and sends the join or cancel request behind its
 * buttons. init loads the layout, which binds the labels and buttons through the callbacks below,
 * then keeps the record and calls onResetWnd to draw it. A click registers the row for the
 * matching reply, shows a waiting message and sends the request. onServerMsgRecv then ends that
 * registration and calls dirty(). The destructor ends both registrations, so that none is left
 * naming a deleted row.
 */
#include "ZR_NodeGuildAskNumber.h"

#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_LayerGuild.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_coalition_unit_01.ccbi";
const unsigned short kJoinReply = 13210;
const unsigned short kCancelReply = 13212;
// Given to showMessage just before a join or cancel request goes out.
const float kWait = 15.0f;

// A label the layout did not supply stays null and is skipped, so callers need no check of their
// own.
void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

void show(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

}  // namespace

ZR_NodeGuildAskNumber::ZR_NodeGuildAskNumber()
    : TeamName(nullptr)
    , TeamLv(nullptr)
    , TeamSay(nullptr)
    , TeamRank(nullptr)
    , TeamBossName(nullptr)
    , TeamNumber(nullptr)
    , AskJoin(nullptr)
    , CannelAskJoin(nullptr)
    , m_pGuild(nullptr)
    , nodeSize(nullptr)
    , m_bButton(false)
{
}

ZR_NodeGuildAskNumber::~ZR_NodeGuildAskNumber()
{
    // The row can die while a reply is still awaited, so both ids are dropped whichever button was
    // used. The isAlive test covers the client having gone first.
    if (SocketClient::isAlive())
    {
        SocketClient::getInstance()->unregisterResponseObject(kJoinReply, this);
        SocketClient::getInstance()->unregisterResponseObject(kCancelReply, this);
    }
    // Each member released here has to own a reference. Members that were never bound are still
    // null, which the macro skips.
    CC_SAFE_RELEASE(TeamName);
    CC_SAFE_RELEASE(TeamLv);
    CC_SAFE_RELEASE(TeamSay);
    CC_SAFE_RELEASE(TeamRank);
    CC_SAFE_RELEASE(TeamBossName);
    CC_SAFE_RELEASE(TeamNumber);
    CC_SAFE_RELEASE(AskJoin);
    CC_SAFE_RELEASE(CannelAskJoin);
    CC_SAFE_RELEASE(m_pGuild);
    CC_SAFE_RELEASE(nodeSize);
}

ZR_NodeGuildAskNumber* ZR_NodeGuildAskNumber::create(ZR_GuildTemplete* guild, bool withButton)
{
    ZR_NodeGuildAskNumber* row = new ZR_NodeGuildAskNumber();
    if (row->init(guild, withButton))
    {
        // The new row starts with one reference, and autorelease hands it to the pool. The caller
        // must add the row to a parent or retain it before the pool drains.
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeGuildAskNumber::init(ZR_GuildTemplete* guild, bool withButton)
{
    if (!CCLayer::init())
        return false;
    // Passing the row as owner lets the reader bind its members, so this must come before the
    // first onResetWnd. If no root comes back, init still succeeds and the null checks in the
    // helpers carry the drawing.
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    show(AskJoin, false);
    show(CannelAskJoin, false);
    // Retained because the click handlers read the guild's id long after init; null is accepted
    // and gives the sample row.
    CC_SAFE_RETAIN(guild);
    m_pGuild = guild;
    m_bButton = withButton;
    onResetWnd();
    return true;
}

CCSize ZR_NodeGuildAskNumber::get_node_size()
{
    // The size comes from a node in the layout, not from this layer, and is zero when that node
    // was not bound.
    return nodeSize ? nodeSize->getContentSize() : CCSize(0, 0);
}

void ZR_NodeGuildAskNumber::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // Without a guild the labels keep the text from the layout and both buttons are hidden.
    if (!m_pGuild)
    {
        show(AskJoin, false);
        show(CannelAskJoin, false);
        return;
    }
    ZR_GuildDataManager* data = ZR_GuildDataManager::getInstance();
    const int level = m_pGuild->getGuildLevel();
    setText(TeamName, m_pGuild->getGuildName());
    // The top level is recognised by the next one having no experience value. At level 9 the table
    // is asked for level 10: a result of 0 shows "满级" (top level), anything else shows "Lv 9".
    setText(TeamLv, data->getGuildExperienceByLevel(level + 1) == 0 ? std::string("满级")
                                                                     : ZR_Format::fill("Lv %d", {level}));
    setText(TeamSay, m_pGuild->getGuildNotice());
    setText(TeamRank, ZR_Format::fill("%d", {(unsigned int)m_pGuild->getGuildRank()}));
    setText(TeamBossName, m_pGuild->getGuildOwnerRoleName());
    // Current members over the limit for this level: 12 members with a limit of 30 give "12/30".
    setText(TeamNumber, ZR_Format::fill("%d/%d", {(int)m_pGuild->getGuildMemberNumber(),
                                                  data->getGuildMembersByLevel(level)}));
    // Both buttons are hidden first, so a refresh after the request state changed leaves just one
    // visible: 0 shows AskJoin, other values show CannelAskJoin. The m_bButton test comes last so
    // that it overrides that choice.
    show(AskJoin, false);
    show(CannelAskJoin, false);
    if (m_pGuild->getGuildIsRequest() == 0)
        show(AskJoin, true);
    else
        show(CannelAskJoin, true);
    if (!m_bButton)
    {
        show(AskJoin, false);
        show(CannelAskJoin, false);
    }
}

bool ZR_NodeGuildAskNumber::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // The chain stops at the first name that matches; names unknown here go on to the base window.
    return zr_window::bind(name, "TeamName", pNode, TeamName) || zr_window::bind(name, "TeamLv", pNode, TeamLv) ||
           zr_window::bind(name, "TeamSay", pNode, TeamSay) || zr_window::bind(name, "TeamRank", pNode, TeamRank) ||
           zr_window::bind(name, "TeamBossName", pNode, TeamBossName) ||
           zr_window::bind(name, "TeamNumber", pNode, TeamNumber) ||
           zr_window::bind(name, "AskJoin", pNode, AskJoin) ||
           zr_window::bind(name, "CannelAskJoin", pNode, CannelAskJoin) ||
           zr_window::bind(name, "nodeSize", pNode, nodeSize) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_NodeGuildAskNumber::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    // The macro returns from the method on a match and reads pTarget and pSelectorName by those
    // exact names, so the parameters cannot be renamed. The quoted text must match the layout,
    // even where the method is spelled differently.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onJoinClick", ZR_NodeGuildAskNumber::onJoinClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCancelJoinClick", ZR_NodeGuildAskNumber::onCannelJoinClick);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeGuildAskNumber::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_NodeGuildAskNumber::onJoinClick(CCObject*)
{
    // A true result from either check ends the click before anything is registered or sent.
    if (!m_pGuild || ZR_LayerGuild::showProtection())
        return;
    if (ZR_LayerGuild::showAlreadyInGuild(this, menu_selector(ZR_NodeGuildAskNumber::on_go_new_guild)))
        return;
    // Registered before sending, so the reply cannot arrive without a receiver.
    SocketClient::getInstance()->registerResponseObject(
        kJoinReply, callfuncND_selector(ZR_NodeGuildAskNumber::onServerMsgRecv), this);
    ZR_Message::sharedZR_Message()->showMessage("", kWait);
    ZR_GuildDataManager::getInstance()->cs_family_request_join(m_pGuild->getGuildID());
}

// Works like onJoinClick with its own reply id, but does not ask showProtection first.
void ZR_NodeGuildAskNumber::onCannelJoinClick(CCObject*)
{
    if (!m_pGuild)
        return;
    if (ZR_LayerGuild::showAlreadyInGuild(this, menu_selector(ZR_NodeGuildAskNumber::on_go_new_guild)))
        return;
    SocketClient::getInstance()->registerResponseObject(
        kCancelReply, callfuncND_selector(ZR_NodeGuildAskNumber::onServerMsgRecv), this);
    ZR_Message::sharedZR_Message()->showMessage("", kWait);
    ZR_GuildDataManager::getInstance()->cs_family_cancel_join(m_pGuild->getGuildID());
}

// Passed to showAlreadyInGuild as its callback by both click handlers; it requests the guild info.
void ZR_NodeGuildAskNumber::on_go_new_guild(CCObject*)
{
    ZR_GuildDataManager::getInstance()->cs_family_get_info();
}

void ZR_NodeGuildAskNumber::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // The body check also fills in id, which the comparisons after it depend on. Unreadable
    // replies and other ids leave the row untouched.
    if (!zr_replyBody(data, &id) || (id != kJoinReply && id != kCancelReply))
        return;
    // Only the id that arrived is dropped; a registration for the other one stays until its own
    // reply or the destructor.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(id, this);
    dirty();
}
