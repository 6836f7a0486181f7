/*
 * Shows the terms of a mining buff and carries out its purchase. The terms are copied at creation
 * and fill the labels; a click checks them and the player's gold locally before sending the
 * request. The reply returns through onServerMsgRecv to sc_mine_buff, which counts the use and
 * asks the data manager for fresh mining info. The button is disabled from the click until
 * onResetWnd runs again.
 */
#include "ZR_LayerMineBuff.h"

#include "GUI/CCControlExtension/CCControlButtonWithFX.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "Game/Mining/ZR_MineText.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"
#include "menu_nodes/CCMenu.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kBuffReply = 13728;

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

// Shows the text stored under a key as a message.
void lite(const char* key)
{
    ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText(key).c_str());
}

}  // namespace

ZR_LayerMineBuff::ZR_LayerMineBuff()
    : m_pLabelTitleDes(nullptr)
    , m_pLabelBuffDes(nullptr)
    , m_pLabelReward(nullptr)
    , m_pLabelBuffLife(nullptr)
    , m_pLabelCost(nullptr)
    , m_pLabelBuffEff(nullptr)
    , m_pBtnUseBuff(nullptr)
{
    // Paired with the unregister call in the destructor, which also runs when init fails and
    // create deletes the dialog.
    SocketClient::getInstance()->registerResponseObject(kBuffReply, callfuncND_selector(ZR_LayerMineBuff::onServerMsgRecv),
                                                        this);
}

ZR_LayerMineBuff::~ZR_LayerMineBuff()
{
    CC_SAFE_RELEASE(m_pLabelTitleDes);
    CC_SAFE_RELEASE(m_pLabelBuffDes);
    CC_SAFE_RELEASE(m_pLabelReward);
    CC_SAFE_RELEASE(m_pLabelBuffLife);
    CC_SAFE_RELEASE(m_pLabelCost);
    CC_SAFE_RELEASE(m_pLabelBuffEff);
    CC_SAFE_RELEASE(m_pBtnUseBuff);
    // Skips the unregistering when the socket client has already been destroyed.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kBuffReply, this);
}

ZR_LayerMineBuff* ZR_LayerMineBuff::create(const ZR_MineBuffInfo& terms)
{
    ZR_LayerMineBuff* dialog = new ZR_LayerMineBuff();
    if (dialog->init(terms))
    {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool ZR_LayerMineBuff::init(const ZR_MineBuffInfo& terms)
{
    // Stored before the layout is read, because onResetWnd takes every label value from this copy.
    m_terms = terms;
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout("ccbfiles/gui_main_mining03.ccbi", this);
    if (!root)
        return false;
    // One below the menu priority; cocos2d-x serves lower numbers first.
    ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
    addChild(root);
    onResetWnd();
    return true;
}

bool ZR_LayerMineBuff::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this)
        return false;
    using zr_window::bind;
    return bind(name, "m_pLabelTitleDes", pNode, m_pLabelTitleDes) ||
           bind(name, "m_pLabelBuffDes", pNode, m_pLabelBuffDes) || bind(name, "m_pLabelReward", pNode, m_pLabelReward) ||
           bind(name, "m_pLabelBuffLife", pNode, m_pLabelBuffLife) || bind(name, "m_pLabelCost", pNode, m_pLabelCost) ||
           bind(name, "m_pLabelBuffEff", pNode, m_pLabelBuffEff) || bind(name, "m_pBtnUseBuff", pNode, m_pBtnUseBuff);
}

SEL_MenuHandler ZR_LayerMineBuff::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerMineBuff::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerMineBuff::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onUseBuffBtnClick", ZR_LayerMineBuff::onUseBuffBtnClick);
    return nullptr;
}

// Fills the labels from m_terms and enables the button again, which ends the block set by a click.
void ZR_LayerMineBuff::onResetWnd()
{
    const ZR_MineBuffInfo& t = m_terms;
    setText(m_pLabelBuffDes, zr_mine::text("80000003", "ddd", {t.extraValue, t.rewardValue2, t.rewardValue1}));
    setText(m_pLabelReward, zr_mine::text("80000005", "dd", {t.rewardValue2, t.rewardValue1}));
    // Dividing by 3600.0 keeps part hours: a duration of 5400 seconds becomes 1.5. The letters
    // follow the order of the values, f for the fraction and d for the whole number.
    setText(m_pLabelBuffLife, zr_mine::text("80000004", "fd", {t.duration / 3600.0, t.extraValue}));
    setText(m_pLabelCost, std::to_string(t.goldPrice));
    if (m_pBtnUseBuff)
        m_pBtnUseBuff->setEnabled(true);
}

void ZR_LayerMineBuff::onCloseClick(CCObject*)
{
    popLayer(true);
}

// Refuses before sending anything when the uses are spent or the gold is short, each with its own
// text.
void ZR_LayerMineBuff::onUseBuffBtnClick(CCObject*, CCControlEvent)
{
    // Reaching the limit already refuses: with a limit of 3, a count of 2 passes and 3 does not.
    if (m_terms.useCount >= m_terms.useLimit)
    {
        lite("80000033");
        return;
    }
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // Both gold balances count toward the price, and exactly enough passes: 60 + 40 covers 100.
    // The cast widens the sum so that two large balances cannot overflow an int.
    if ((long long)role->getGold() + role->getGoldBoune() < m_terms.goldPrice)
    {
        lite("80000028");
        return;
    }
    // Disabled before the request goes out, so a second tap cannot send another purchase while the
    // first is pending.
    if (m_pBtnUseBuff)
        m_pBtnUseBuff->setEnabled(false);
    cs_mine_buff();
}

void ZR_LayerMineBuff::cs_mine_buff()
{
    // The request has no body; the reply id is the one registered in the constructor.
    SocketRequest::sendEmpty(13727, kBuffReply);
}

// Result 1 means the purchase went through; other values show the same text as a lack of gold.
void ZR_LayerMineBuff::sc_mine_buff(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        zr_logCutReply(kBuffReply);
    if (result == 1)
    {
        lite("80000027");
        // Raises the dialog's own copy at once, so the limit check in onUseBuffBtnClick holds
        // before the refreshed info arrives.
        ++m_terms.useCount;
        ZR_MiningDataManager::getInstance()->cs_mine_info();
        dirty();
    }
    else
        lite("80000028");
}

// Ignores replies without a body or with another id, then marks the window dirty whatever the
// result was.
void ZR_LayerMineBuff::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer || id != kBuffReply)
        return;
    sc_mine_buff(buffer);
    dirty();
}
