/*
 * Draws a five-day sign-in page from the sign state kept by the event manager, and sends its
 * button presses to the server through that manager. Replies mark the page dirty, and onResetWnd
 * then rebuilds stamps, button and box from the shared state instead of patching them. Successful
 * box and sign-in replies also carry a reward list, which becomes a popup on the enclosing hall or
 * a line of text in a message box. The page itself keeps one piece of progress, the last sign day
 * shown, to decide which stamp is animated.
 */
#include "ZR_LayerEventEmperor.h"

#include "CCBReader/CCBAnimationManager.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/GerTemplete.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_LayerAllEvent.h"
#include "ZR_MoneyEevntManager.h"
#include "ZR_ReplyHead.h"
#include "ZR_Settings.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_event_king1.ccbi";
const char* const kStampLayout = "ccbfiles/obj_king_ev1.ccbi";
const char* const kEmperorStampLayout = "ccbfiles/obj_king_ev2.ccbi";
const char* const kBoxLayout = "ccbfiles/obj_kingup_box.ccbi";
const unsigned short kAudienceReply = 11946;
const unsigned short kBoxReply = 11948;
const unsigned short kVisitReply = 11950;
const unsigned short kReplies[] = {kAudienceReply, kBoxReply, kVisitReply};
// Signed days needed before the box leaves its waiting state; the reward messages below name the
// same 5 days in their text.
const int kBoxDays = 5;

// Plays `sequence` of a layout's root, whose reader left its timelines as the root's user object.
void play(CCNode* root, const char* sequence)
{
    // A null root, or one whose user object is not an animation manager, is passed over without
    // playing.
    if (CCBAnimationManager* timelines = root ? dynamic_cast<CCBAnimationManager*>(root->getUserObject()) : nullptr)
        timelines->runAnimationsForSequenceNamed(sequence);
}

// The name of an entry's template, empty when the tables do not hold it.
std::string entryName(RewardTempleteValue* entry)
{
    // Type 2 ids belong to the table of generals, the other types to the item table. The general's
    // template is checked first, so a real name is not asked for an id the table lacks.
    if (entry->getType() == 2)
    {
        ZR_GerManager* generals = ZR_GerManager::getInstance();
        return generals->getGerTempleteByID(entry->getValueID()) ? generals->getGerRealName(entry->getValueID(), 0)
                                                                   : std::string();
    }
    ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(entry->getValueID());
    return templete ? std::string(templete->getItemName()) : std::string();
}

// Searches from the parent upwards and returns the nearest hall, or null while the node is not
// placed under one.
ZR_LayerAllEvent* hallAbove(CCNode* node)
{
    for (CCNode* up = node ? node->getParent() : nullptr; up; up = up->getParent())
        if (ZR_LayerAllEvent* hall = dynamic_cast<ZR_LayerAllEvent*>(up))
            return hall;
    return nullptr;
}

}  // namespace

// The shown day starts at the current sign day, so stamps earned before the page was opened appear
// without their animation.
ZR_LayerEventEmperor::ZR_LayerEventEmperor()
    : m_pNodeNormal(nullptr), m_pNodeEmperor(nullptr), m_pNodeBox(nullptr), m_pBt1(nullptr), m_pBt2(nullptr),
      m_pRoleName(nullptr), m_shownSignDay(ZR_MoneyEevntManager::getInstance()->getSignEmperor()->getSignDay())
{
    for (int i = 0; i < kDays; ++i)
    {
        m_pNode[i] = nullptr;
        m_pNodeEffect[i] = nullptr;
    }
    for (unsigned short id : kReplies)
        SocketClient::getInstance()->registerResponseObject(
            id, callfuncND_selector(ZR_LayerEventEmperor::onServerMsgRecv), this);
}

ZR_LayerEventEmperor::~ZR_LayerEventEmperor()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    for (int i = 0; i < kDays; ++i)
    {
        CC_SAFE_RELEASE(m_pNode[i]);
        CC_SAFE_RELEASE(m_pNodeEffect[i]);
    }
    CC_SAFE_RELEASE(m_pNodeNormal);
    CC_SAFE_RELEASE(m_pNodeEmperor);
    CC_SAFE_RELEASE(m_pNodeBox);
    CC_SAFE_RELEASE(m_pBt1);
    CC_SAFE_RELEASE(m_pBt2);
    CC_SAFE_RELEASE(m_pRoleName);
}

ZR_LayerEventEmperor* ZR_LayerEventEmperor::create()
{
    ZR_LayerEventEmperor* page = new ZR_LayerEventEmperor();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerEventEmperor::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    // Called directly so that the page is filled from the manager's present state before a reply
    // arrives.
    onResetWnd();
    return true;
}

// Rebuilds the page from the manager's sign state. It can run repeatedly, because stamp and box
// holders are emptied before they are filled again.
void ZR_LayerEventEmperor::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_MoneySignEmperor* state = ZR_MoneyEevntManager::getInstance()->getSignEmperor();
    const bool emperor = state->getIsEmperor() == 1;
    if (m_pNodeNormal)
        m_pNodeNormal->setVisible(!emperor);
    if (m_pNodeEmperor)
        m_pNodeEmperor->setVisible(emperor);
    const char* stampLayout = emperor ? kEmperorStampLayout : kStampLayout;

    const unsigned char signDay = state->getSignDay();
    for (int i = 0; i < kDays; ++i)
    {
        if (m_pNodeEffect[i])
            m_pNodeEffect[i]->setVisible(false);
        if (!m_pNode[i])
            continue;
        m_pNode[i]->removeAllChildrenWithCleanup(true);
        // Day indexes start at 0, so a sign day of 3 stamps holders 0, 1 and 2 and leaves 3 and 4
        // empty.
        if (i >= signDay)
            continue;
        CCNode* stamp = zr_window::readLayout(stampLayout, this);
        if (!stamp)
            continue;
        m_pNode[i]->addChild(stamp);
        // The stamp of a day just signed plays once.
        if (i == m_shownSignDay && m_shownSignDay < signDay)
        {
            // With 2 shown and a sign day of 3, the stamp at index 2 plays and the shown day
            // becomes 3, so the next redraw leaves it still. A jump from 1 to 3 animates index 1
            // alone, since the shown day moves straight to 3.
            play(stamp, "Default Timeline");
            m_shownSignDay = signDay;
        }
    }

    // Touches the button that matches the current role; it stays enabled until the state says
    // today's sign-in is done.
    if (CCControlButton* button = emperor ? m_pBt2 : m_pBt1)
        button->setEnabled(state->getIsSign() != 1);
    if (m_pRoleName)
        m_pRoleName->setString(state->getEmperer());

    if (m_pNodeBox)
    {
        m_pNodeBox->removeAllChildrenWithCleanup(true);
        if (CCNode* box = zr_window::readLayout(kBoxLayout, this))
        {
            m_pNodeBox->addChild(box);
            // Below 5 signed days the box waits. From 5 on it is closed if its reward was taken
            // and open otherwise.
            play(box, signDay < kBoxDays ? "wait" : state->getisGetBox() == 1 ? "closed" : "open");
        }
    }
}

// Nothing changes on the page here; the redraw follows a box reply whose result is 1.
void ZR_LayerEventEmperor::clickActive(CCObject*)
{
    ZR_MoneyEevntManager::getInstance()->cs_activity_sign_get_reward();
}

// Sends the same request as onGetRewardClick. The wording of the outcome is chosen when the reply
// arrives, from the emperor flag at that moment.
void ZR_LayerEventEmperor::onBegClick(CCObject*, CCControlEvent)
{
    ZR_MoneyEevntManager::getInstance()->cs_activity_sign_up();
}

void ZR_LayerEventEmperor::onGetRewardClick(CCObject*, CCControlEvent)
{
    ZR_MoneyEevntManager::getInstance()->cs_activity_sign_up();
}

// Reads a 16-bit count, then per entry a kind byte, a 32-bit filler in the padded form, and a
// 32-bit value. A read that fails ends the loop, and entries already added to out stay there.
void ZR_LayerEventEmperor::readRewards(SerBuffer* buffer, CCArray* out)
{
    static const unsigned short kCurrencies[] = {21100, 21101, 21102, 21103, 21104};
    // Any setting other than "packed" selects the padded form. The choice must match what the
    // server sends, or the following fields are read from the wrong offsets.
    const bool padded = ZR_Settings::getInstance()->getString("events.emperor_reward_form") != "packed";
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return;
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned char kind = 0;
        unsigned int unused = 0, value = 0;
        if (!buffer->ReadUINT8(&kind) || (padded && !buffer->ReadUINT32(&unused)))
            return;
        // An entry of another kind is taken to have no value field, so reading goes on with the
        // next kind byte.
        if (kind < 1 || kind > 7)
            continue;
        if (!buffer->ReadUINT32(&value))
            return;
        // Kinds 1 to 5 index the currency table: kind 2 with value 300 gives 300 of item 21101.
        // Kinds 6 and 7 pack the id in the high 16 bits and the number in the low 16, so
        // 0x4E210003 is id 20001, number 3. Kind 7 becomes type 2, which entryName looks up among
        // the generals.
        if (kind <= 5)
            out->addObject(RewardTempleteValue::create(1, kCurrencies[kind - 1], value));
        else
            out->addObject(RewardTempleteValue::create(kind == 6 ? 1 : 2, (unsigned short)(value >> 16),
                                                       value & 0xFFFF));
    }
}

// A null list gives an empty text, and entries without a name are left out.
std::string ZR_LayerEventEmperor::rewardText(CCArray* rewards)
{
    std::string text;
    for (unsigned int i = 0; rewards && i < rewards->count(); ++i)
    {
        RewardTempleteValue* entry = static_cast<RewardTempleteValue*>(rewards->objectAtIndex(i));
        const std::string name = entryName(entry);
        if (!name.empty())
            text += ZR_Format::fill("%sx%d,", {name, (int)entry->getNumber()});
    }
    // Two named entries build "Ax5,Bx2," and come out as "Ax5,Bx2". A non-empty text has at least
    // four characters here, so the test mainly guards the empty one.
    if (text.size() > 2)
        text.erase(text.size() - 1);
    return text;
}

void ZR_LayerEventEmperor::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == kAudienceReply)
    {
        dirty();
        return;
    }
    if (id != kBoxReply && id != kVisitReply)
        return;
    unsigned char result = 0;
    // A result other than 1, or a body too short to hold one, ends here without a redraw or a
    // message.
    if (!buffer->ReadUINT8(&result) || result != 1)
        return;
    dirty();
    CCArray* rewards = CCArray::create();
    readRewards(buffer, rewards);
    if (id == kBoxReply)
    {
        // The popup is created once a hall is found to take it; without a hall the rewards are not
        // displayed, though the page is still marked dirty.
        ZR_LayerAllEvent* hall = hallAbove(this);
        ZR_LayerRewardMore* popup = hall ? ZR_LayerRewardMore::create(rewards) : nullptr;
        if (popup)
            hall->pushLayer(popup, false);
        return;
    }
    // The list is the argument of a fixed text, never a format of its own.
    const std::string list = rewardText(rewards);
    const bool emperor = ZR_MoneyEevntManager::getInstance()->getSignEmperor()->getIsEmperor() == 1;
    const std::string text =
        emperor ? ZR_Format::fill("陛下你勤政爱民获得：%s。\n连续上朝5天将会获得开启宝箱机会", {list})
                : ZR_Format::fill("觐见皇帝时，受到皇帝打赏：%s。\n连续觐见5天将会获得开启宝箱机会", {list});
    ZR_Message::sharedZR_Message()->showMessage(emperor ? "上朝" : "觐见", text.c_str(), "确定");
}

bool ZR_LayerEventEmperor::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The base class gets the name first, and its members may be matched before the target is
    // compared with this page.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this)
        return false;
    for (int i = 0; i < kDays; ++i)
    {
        // The layout numbers its holders from 0, so the names run from m_pNode0 to m_pNode4, and
        // likewise for the effects.
        if (zr_window::bind(pMemberVariableName, ZR_Format::fill("m_pNode%d", {i}).c_str(), pNode, m_pNode[i]) ||
            zr_window::bind(pMemberVariableName, ZR_Format::fill("m_pNodeEffect%d", {i}).c_str(), pNode,
                            m_pNodeEffect[i]))
            return true;
    }
    return zr_window::bind(pMemberVariableName, "m_pNodeNormal", pNode, m_pNodeNormal) ||
           zr_window::bind(pMemberVariableName, "m_pNodeEmperor", pNode, m_pNodeEmperor) ||
           zr_window::bind(pMemberVariableName, "m_pNodeBox", pNode, m_pNodeBox) ||
           zr_window::bind(pMemberVariableName, "m_pBt1", pNode, m_pBt1) ||
           zr_window::bind(pMemberVariableName, "m_pBt2", pNode, m_pBt2) ||
           zr_window::bind(pMemberVariableName, "m_pRoleName", pNode, m_pRoleName);
}

SEL_MenuHandler ZR_LayerEventEmperor::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro returns the handler when target and name both match, so reaching the last line
    // means the name is unknown here.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "clickActive", ZR_LayerEventEmperor::clickActive);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerEventEmperor::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBegClick", ZR_LayerEventEmperor::onBegClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGetRewardClick", ZR_LayerEventEmperor::onGetRewardClick);
    return nullptr;
}
