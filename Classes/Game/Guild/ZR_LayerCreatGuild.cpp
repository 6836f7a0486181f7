/*
 * Founds a guild from a typed name, paid for in gold or silver. The constructor registers for the
 * create and price replies and asks for the prices when the guild data holds none; a price reply
 * marks the dialog dirty so that the labels are redrawn. Both create buttons lead to createPaying,
 * which checks the name for emptiness, then the money, then the wording, and stops with a message
 * at the first failure. Only a request that passes these steps is sent, and the dialog stays open
 * afterwards.
 */
#include "ZR_LayerCreatGuild.h"

#include "SocketClient.h"
#include "ZR_DirtyWordsCheck.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_LayerGuild.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"
#include "Game/Window/ZR_TextLimits.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalition_create_01.ccbi";
const unsigned short kCreateReply = 13208;
const unsigned short kPriceReply = 13222;
// The currency code sent with the create request; createPaying picks one of the two.
const unsigned char kCurrencyGold = 1;
const unsigned char kCurrencySilver = 0;

}  // namespace

ZR_LayerCreatGuild::ZR_LayerCreatGuild()
    : TeamName(nullptr)
    , Gold(nullptr)
    , Silver(nullptr)
{
    SocketClient* client = SocketClient::getInstance();
    client->registerResponseObject(kCreateReply, callfuncND_selector(ZR_LayerCreatGuild::onServerMsgRecv), this);
    client->registerResponseObject(kPriceReply, callfuncND_selector(ZR_LayerCreatGuild::onServerMsgRecv), this);
    ZR_GuildDataManager* data = ZR_GuildDataManager::getInstance();
    // A zero price is taken as not received yet. The request follows the registrations above, so
    // the handler is in place when the reply comes.
    if (data->getcreate_need_gold() == 0 || data->getcreate_need_silver() == 0)
        data->cs_family_create_consume();
}

ZR_LayerCreatGuild::~ZR_LayerCreatGuild()
{
    if (SocketClient::isAlive())
    {
        // Each id registered in the constructor needs its own unregistration, or the client would
        // keep a handler for a deleted dialog.
        SocketClient::getInstance()->unregisterResponseObject(kCreateReply, this);
        SocketClient::getInstance()->unregisterResponseObject(kPriceReply, this);
    }
    CC_SAFE_RELEASE_NULL(TeamName);
    CC_SAFE_RELEASE_NULL(Gold);
    CC_SAFE_RELEASE_NULL(Silver);
}

ZR_LayerCreatGuild* ZR_LayerCreatGuild::create()
{
    ZR_LayerCreatGuild* dialog = new ZR_LayerCreatGuild();
    if (dialog->init())
    {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool ZR_LayerCreatGuild::init()
{
    if (!CCLayer::init())
        return false;
    // A layout that cannot be read does not fail init. The members then stay null, which is why
    // the code below and the redraw test them before use.
    if (CCNode* root = zr_window::readLayout(kLayout, this))
    {
        // One below the menu priority, so in cocos2d-x these controls are offered a touch before
        // ordinary menus.
        ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
        addChild(root);
    }
    if (TeamName)
    {
        const std::string& font = ZR_TextMgr::getText("10000056");
        TeamName->setFontColor(ccc3(255, 255, 255));
        TeamName->setInputMode(kEditBoxInputModeAny);
        zr_text_limits::limit(TeamName, zr_text_limits::kGuildName);
        // Makes the dialog receive the editing callbacks below, of which the end of editing cleans
        // the name.
        TeamName->setDelegate(this);
        TeamName->setFont(font.c_str(), 14);
        TeamName->setPlaceholderFont(font.c_str(), 13);
    }
    onResetWnd();
    return true;
}

void ZR_LayerCreatGuild::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_GuildDataManager* data = ZR_GuildDataManager::getInstance();
    // Draws whatever price the guild data holds now; the price reply leads to another redraw with
    // the received one.
    if (Gold)
        Gold->setString(ZR_Format::fill("%d", {(unsigned int)data->getGuildCreateGold()}).c_str());
    if (Silver)
        Silver->setString(ZR_Format::fill("%d", {(unsigned int)data->getGuildCreateCoin()}).c_str());
}

bool ZR_LayerCreatGuild::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "TeamName", pNode, TeamName) || zr_window::bind(name, "Gold", pNode, Gold) ||
           zr_window::bind(name, "Silver", pNode, Silver) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerCreatGuild::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerCreatGuild::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerCreatGuild::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    // The strings are the layout's names and differ from the methods they lead to, so renaming a
    // method must leave them unchanged.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGoldClick", ZR_LayerCreatGuild::onCreateByGoldClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSilverClick", ZR_LayerCreatGuild::onCreateBySilverClick);
    return nullptr;
}

void ZR_LayerCreatGuild::editBoxEditingDidBegin(CCEditBox* editBox)
{
    // The position itself does not change, but CCEditBox passes a set position on to its native
    // input view, which is thus told again where the box is.
    if (editBox)
        editBox->setPosition(editBox->getPosition());
}

void ZR_LayerCreatGuild::editBoxEditingDidEnd(CCEditBox* editBox)
{
    // Uses the same cleaning as ZR_LayerGuild, so names are treated alike in both places.
    // createPaying later reads the text back from the box.
    ZR_LayerGuild::cleanNameBox(editBox);
}

void ZR_LayerCreatGuild::editBoxTextChanged(CCEditBox*, const std::string&) {}

// The delegate interface requires this method. Nothing is done on return because the name is read
// when a create button is tapped.
void ZR_LayerCreatGuild::editBoxReturn(CCEditBox*) {}

void ZR_LayerCreatGuild::onCloseClick(CCObject*)
{
    popLayer(false);
}

void ZR_LayerCreatGuild::onCreateByGoldClick(CCObject*, CCControlEvent)
{
    createPaying(true);
}

void ZR_LayerCreatGuild::onCreateBySilverClick(CCObject*, CCControlEvent)
{
    createPaying(false);
}

void ZR_LayerCreatGuild::createPaying(bool gold)
{
    ZR_Message* message = ZR_Message::sharedZR_Message();
    const char* typed = TeamName ? TeamName->getText() : nullptr;
    // A missing box or null text becomes an empty name and is refused just below. The copy is what
    // the later checks and the request use.
    const std::string name = typed ? typed : "";
    if (name.empty())
    {
        message->showMessage("主公，联盟名字不能为空哦");
        return;
    }
    ZR_RoleData* role = ZR_RoleData::getInstance();
    ZR_GuildDataManager* data = ZR_GuildDataManager::getInstance();
    if (gold)
    {
        // Two gold balances count together: 300 and 250 cover a price of 500. A sum equal to the
        // price is enough.
        const unsigned int money = (unsigned int)role->getGold() + (unsigned int)role->getGoldBoune();
        if (money < (unsigned int)data->getGuildCreateGold())
        {
            // Offers a recharge instead of a plain refusal: the role object is the target of
            // goCharge, and the other button has no handler.
            message->showMessage("", "主公您的元宝不足是否需要充值", "充值", "取消", role,
                                 menu_selector(ZR_RoleData::goCharge), nullptr);
            return;
        }
    }
    else if ((unsigned int)role->getCoin() < (unsigned int)data->getGuildCreateCoin())
    {
        message->showMessage("", "主公您的银两不足，不能创建这个联盟", "确定");
        return;
    }
    // Mind the opposite senses: this check returns true for a name to refuse, while
    // safeContentChect below returns true for one to accept.
    if (ZR_DirtyWordsCheck::getInstance()->checkDatabuf(name.c_str()))
    {
        message->showMessage("错误", "含有非法字符，请修改联盟的名字", "确定");
        return;
    }
    if (!DeviceHelper::safeContentChect(name.c_str()))
    {
        message->showMessage(ZR_TextMgr::getText("50000131").c_str());
        return;
    }
    data->cs_family_create(name.c_str(), gold ? kCurrencyGold : kCurrencySilver);
}

void ZR_LayerCreatGuild::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    // Only the price reply changes what this dialog draws.
    if (id == kPriceReply)
        dirty();
    // 13208: the list screen beneath reacts.
}
