/*
 * Runs the page of the six-card draw. What it displays comes from the state and turn that
 * ZR_CallGeneralData works out from its cards, and its buttons either send a request through that
 * manager or start a local shuffle. Successful replies reach a handler that flips cards; the
 * callback of the first card flipped, or the end of a layout timeline, then carries the sequence
 * to its next step. Buttons are disabled while a sequence runs, and its last step calls
 * onResetWnd, which enables them and redraws the whole page.
 */
#include "ZR_CallGeneralMainView.h"

#include <cstdlib>
#include <string>

#include "CCBReader/CCBAnimationManager.h"
#include "DescriptionCommonUnit.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_DescriptionCommonTable.h"
#include "ZR_Format.h"
#include "ZR_GameInfo.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "ZR_CallGeneralCard.h"
#include "ZR_CallGeneralData.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_event_shop1.ccbi";
const char* const kCostTable = "callgeneral_cost.xml";
const char* const kStateTable = "callgeneral_state_des.xml";
const char* const kVipTable = "callgeneral_openall_viplevel.xml";
const float kWaitSeconds = 60.0f;
const unsigned short kShareCardDraw = 10001;

const unsigned short kReplyDraw = 11106;
const unsigned short kReplyRefresh = 11108;
const unsigned short kReplyOneKey = 11121;
const unsigned short kPushItemUpdate = 10614;
// The constructor and the destructor both walk this list, so an id added here is registered and
// unregistered alike; it also needs a branch in onServerMsgRecv.
const unsigned short kViewMessages[] = {kReplyDraw, kReplyRefresh, kReplyOneKey, kPushItemUpdate};

// The function object is built on first use, so it is ready whatever the order of static
// initialisation. While it is empty, onCardTurnBack falls back to rand().
std::function<int()>& randomSource()
{
    static std::function<int()> source;
    return source;
}

// Stores a layout node in a member of its own type. A node of another type casts to null and the
// member becomes null, yet the result is still true, so the name counts as handled; this is why
// the members are tested before use.
template <class T>
bool bind(T*& member, CCNode* node)
{
    T* bound = dynamic_cast<T*>(node);
    if (bound != member)
    {
        // The new node is retained before the old one is released, and the members hold a
        // reference of their own that the destructor gives back.
        CC_SAFE_RETAIN(bound);
        CC_SAFE_RELEASE(member);
        member = bound;
    }
    return true;
}

void show(CCNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

// The draw talismans owned: those of the "costItem" of row 1.
unsigned int talismansOwned()
{
    DescriptionCommonUnit* row = ZR_DescriptionCommonTable::getInstance()->getDesCommon(kCostTable, 1);
    int item = row ? row->queryValue("costItem")->toInt() : 0;
    // The sign is tested before the cast, since a negative "costItem" would turn into a huge
    // unsigned id. A missing row also counts as none owned.
    return item > 0 ? ItemManager::getInstance()->getItemEntityCount((unsigned int)item) : 0;
}

}  // namespace

// Passing an empty function brings rand() back.
void ZR_CallGeneralMainView::setRandomSource(std::function<int()> source)
{
    randomSource() = source;
}

ZR_CallGeneralMainView::ZR_CallGeneralMainView()
    : m_pDescription(nullptr)
    , m_pGiveUp(nullptr)
    , m_pRefresh(nullptr)
    , m_pRefreshFree(nullptr)
    , m_pRefreshOrGiveUpCost(nullptr)
    , m_pReset(nullptr)
    , m_pResume(nullptr)
    , m_pResumeFree(nullptr)
    , m_pStart(nullptr)
    , m_pOpenall(nullptr)
    , m_pTotalCallGeneralCard(nullptr)
    , m_pCallGeneralCardNum(nullptr)
    , m_pOpenAllNode(nullptr)
    , m_pOpenAllCost(nullptr)
    , m_pAnimationManager(nullptr)
    , m_bBusy(false)
    , m_bPendingReward(false)
{
    for (int i = 0; i < kCardCount; ++i)
    {
        m_pCardNodes[i] = nullptr;
        m_pCards[i] = nullptr;
    }
    // Registering here rather than in init keeps the pair with the destructor even when init fails
    // and create deletes the view.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kViewMessages)
        client->registerResponseObject(id, callfuncND_selector(ZR_CallGeneralMainView::onServerMsgRecv), this);
}

ZR_CallGeneralMainView::~ZR_CallGeneralMainView()
{
    // The view can be destroyed after the socket client at shutdown, so the client is asked for
    // only while it is alive.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kViewMessages)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    // The animation manager is an object of its own and may outlive the view, so its callback must
    // not go on pointing here.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    CC_SAFE_RELEASE(m_pDescription);
    CC_SAFE_RELEASE(m_pGiveUp);
    CC_SAFE_RELEASE(m_pRefresh);
    CC_SAFE_RELEASE(m_pRefreshFree);
    CC_SAFE_RELEASE(m_pRefreshOrGiveUpCost);
    CC_SAFE_RELEASE(m_pReset);
    CC_SAFE_RELEASE(m_pResume);
    CC_SAFE_RELEASE(m_pResumeFree);
    CC_SAFE_RELEASE(m_pStart);
    CC_SAFE_RELEASE(m_pOpenall);
    CC_SAFE_RELEASE(m_pTotalCallGeneralCard);
    CC_SAFE_RELEASE(m_pCallGeneralCardNum);
    CC_SAFE_RELEASE(m_pOpenAllNode);
    CC_SAFE_RELEASE(m_pOpenAllCost);
    for (int i = 0; i < kCardCount; ++i)
    {
        CC_SAFE_RELEASE(m_pCardNodes[i]);
        CC_SAFE_RELEASE(m_pCards[i]);
    }
    CC_SAFE_RELEASE(m_pAnimationManager);
}

// The result is autoreleased, so the caller has to add it to a parent or retain it to keep it.
ZR_CallGeneralMainView* ZR_CallGeneralMainView::create()
{
    ZR_CallGeneralMainView* view = new ZR_CallGeneralMainView();
    if (view->init())
    {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ZR_CallGeneralMainView::init()
{
    if (!CCLayer::init())
        return false;
    // Reading the layout fills the members through onAssignCCBMemberVariable, so nothing that uses
    // them may run before this call. The destructor releases the animation manager stored here.
    CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager);
    if (!root)
        return false;
    addChild(root);
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(
            this, callfunc_selector(ZR_CallGeneralMainView::onAnimationComplette));
    // The cards have to exist and sit in their containers before the first reset, which sets their
    // faces.
    onInitDidFinish();
    onResetWnd();
    return true;
}

bool ZR_CallGeneralMainView::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                       CCNode* pNode)
{
    if (pTarget == this && pMemberVariableName)
    {
        const std::string name = pMemberVariableName;
        if (name == "Description")
            return bind(m_pDescription, pNode);
        if (name == "GiveUp")
            return bind(m_pGiveUp, pNode);
        if (name == "Refresh")
            return bind(m_pRefresh, pNode);
        if (name == "RefreshFree")
            return bind(m_pRefreshFree, pNode);
        if (name == "RefreshOrGiveUpCost")
            return bind(m_pRefreshOrGiveUpCost, pNode);
        if (name == "Reset")
            return bind(m_pReset, pNode);
        if (name == "Resume")
            return bind(m_pResume, pNode);
        if (name == "ResumeFree")
            return bind(m_pResumeFree, pNode);
        if (name == "Start")
            return bind(m_pStart, pNode);
        if (name == "Openall")
            return bind(m_pOpenall, pNode);
        if (name == "TotalCallGeneralCard")
            return bind(m_pTotalCallGeneralCard, pNode);
        if (name == "CallGeneralCardNum")
            return bind(m_pCallGeneralCardNum, pNode);
        if (name == "OpenAllNode")
            return bind(m_pOpenAllNode, pNode);
        if (name == "OpenAllCost")
            return bind(m_pOpenAllCost, pNode);
        // The card containers are named "n1" to "n6" and stored from 0, so "n3" goes to
        // m_pCardNodes[2]. A name such as "n7" falls through to the base class.
        if (name.size() == 2 && name[0] == 'n' && name[1] >= '1' && name[1] <= '0' + kCardCount)
            return bind(m_pCardNodes[name[1] - '1'], pNode);
    }
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}

SEL_CCControlHandler ZR_CallGeneralMainView::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                           const char* pSelectorName)
{
    // Each macro returns from the method when target and name match, so the null at the end is
    // reached only for a name not listed. The strings must match the layout exactly:
    // "onClickOpenall" has a small "a" although the method does not.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClickRefresh", ZR_CallGeneralMainView::onClickRefresh);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClickResume", ZR_CallGeneralMainView::onClickResume);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClickGiveUp", ZR_CallGeneralMainView::onClickGiveUp);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClickStart", ZR_CallGeneralMainView::onClickStart);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClickReset", ZR_CallGeneralMainView::onClickReset);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClickOpenall", ZR_CallGeneralMainView::onClickOpenAll);
    return nullptr;
}

SEL_MenuHandler ZR_CallGeneralMainView::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

// Needs the containers bound by the layout. Each card is retained apart from its parent, so
// m_pCards stays valid even where a container is missing; a card that could not be made leaves a
// null slot, which the loops over m_pCards skip.
void ZR_CallGeneralMainView::onInitDidFinish()
{
    for (int i = 0; i < kCardCount; ++i)
    {
        ZR_CallGeneralCard* card = ZR_CallGeneralCard::create();
        if (!card)
            continue;
        card->retain();
        m_pCards[i] = card;
        card->setIndex(i);
        if (m_pCardNodes[i])
            m_pCardNodes[i]->addChild(card);
    }
}

void ZR_CallGeneralMainView::onExit()
{
    CCLayer::onExit();
    // No timeline end reaches the page once it has left the scene. onCardTurnBack sets the
    // callback again before it starts a timeline.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    // A shuffle cut off by leaving never gets to onAnimationComplette, and a flag left set would
    // make shuffle() refuse every later press.
    m_bBusy = false;
}

// Brings the whole page in line with the data. The cards are reset first because onResetCardPanel
// then asks each one whether it is taken. Buttons are enabled on the way, so calling this in the
// middle of a flip would let the player press them too early.
void ZR_CallGeneralMainView::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    for (ZR_CallGeneralCard* card : m_pCards)
        if (card)
            card->onResetWnd();
    onResetButtonPanel();
    onResetCardPanel();
    onResetCounts();
}

void ZR_CallGeneralMainView::onResetButtonPanel()
{
    DescriptionCommonUnit* limitRow = ZR_GameInfo::GetConfigCommon(kVipTable, 1);
    const int limit = limitRow ? limitRow->queryValue("levellimit")->toInt() : 0;
    // Without the table row the limit is 0, and the open-all button is then offered at VIP level 0
    // as well.
    const bool openAll = (int)ZR_RoleData::getInstance()->getVipLevel() >= limit;
    setButtonsEnable(true);

    // Everything is hidden first, so each state below names only what it shows and nothing lingers
    // from the state before.
    CCNode* all[] = {m_pGiveUp, m_pRefresh, m_pRefreshFree, m_pRefreshOrGiveUpCost, m_pReset,
                     m_pStart,  m_pResume,  m_pResumeFree,  m_pOpenall,            m_pOpenAllNode};
    for (CCNode* node : all)
        show(node, false);
    // The open-all pair appears only in the two shuffled states, 1 and 3, and only when the VIP
    // level reaches the limit. GiveUp comes with the cost node in state 1 but with m_pRefreshFree
    // in states 2 and 3, once a card has been drawn.
    switch (ZR_CallGeneralData::getInstance()->queryCurrentCallGeneralState())
    {
    case 0:
        show(m_pRefresh, true);
        show(m_pRefreshOrGiveUpCost, true);
        show(m_pStart, true);
        break;
    case 1:
        show(m_pGiveUp, true);
        show(m_pRefreshOrGiveUpCost, true);
        show(m_pOpenall, openAll);
        show(m_pOpenAllNode, openAll);
        break;
    case 2:
        show(m_pGiveUp, true);
        show(m_pRefreshFree, true);
        show(m_pResume, true);
        show(m_pResumeFree, true);
        break;
    case 3:
        show(m_pGiveUp, true);
        show(m_pRefreshFree, true);
        show(m_pOpenall, openAll);
        show(m_pOpenAllNode, openAll);
        break;
    // Reached in state 4, when all six cards are taken and only a new set is left to ask for.
    default:
        show(m_pReset, true);
        show(m_pRefreshFree, true);
        break;
    }
}

void ZR_CallGeneralMainView::onResetCardPanel()
{
    const unsigned char state = ZR_CallGeneralData::getInstance()->queryCurrentCallGeneralState();
    const bool shuffled = state == 1 || state == 3;
    // After a shuffle the taken cards stay face up and the others lie face down; in the remaining
    // states all lie face up.
    for (ZR_CallGeneralCard* card : m_pCards)
        if (card)
            card->setIsFront(shuffled ? card->isTaked() : true);
}

void ZR_CallGeneralMainView::onResetCounts()
{
    ZR_CallGeneralData* data = ZR_CallGeneralData::getInstance();
    const unsigned int have = talismansOwned();
    const unsigned char turn = data->queryCurrentCallGeneralTurn();
    const unsigned char state = data->queryCurrentCallGeneralState();
    setText(m_pCallGeneralCardNum, ZR_Format::fill("%d", {have}));
    setText(m_pOpenAllCost, ZR_Format::fill("%d", {data->queryAllCallGeneralNumber(turn)}));

    // The table's text stands in the states where no draw can be made; in states 1 and 3 the price
    // of the next draw replaces it.
    std::string line = ZR_GameInfo::GetDescription(kStateTable, state);
    if (state == 1 || state == 3)
    {
        // The pointer leads to the manager's single cost row, which the next query overwrites, so
        // the two numbers are copied out at once.
        sCallGeneralCost* cost = data->queryCallGeneralCost(turn);
        // Signed 64-bit values keep the subtraction and the products from wrapping, which could
        // happen in 32 bits because the owned count is unsigned.
        const long long need = cost->num;
        const long long ratio = cost->costRatio;
        // With 5 talismans needed and a ratio of 10, owning 5 asks for 5 talismans, owning none
        // asks for 50 gold, and owning 2 asks for those 2 plus (5 - 2) * 10 = 30 gold. A need of 0
        // takes the first branch even when none are owned.
        if ((long long)have >= need)
            line = ZR_Format::fill("本次抽取需要消耗神兵符%d个。", {need});
        else if (have == 0)
            line = ZR_Format::fill("本次抽取需要消耗元宝%d。", {need * ratio});
        else
        {
            const long long gold = (need - (long long)have) * ratio;
            line = ZR_Format::fill("本次抽取需要消耗神兵符%d个+元宝%d ", {have, gold});
        }
    }
    setText(m_pDescription, line);
}

void ZR_CallGeneralMainView::setButtonsEnable(bool enable)
{
    CCControlButton* buttons[] = {m_pGiveUp, m_pRefresh, m_pReset, m_pStart, m_pResume, m_pOpenall};
    for (CCControlButton* button : buttons)
        if (button)
            button->setEnabled(enable);
}

void ZR_CallGeneralMainView::onClickStart(CCObject*, CCControlEvent)
{
    shuffle();
}

void ZR_CallGeneralMainView::onClickResume(CCObject*, CCControlEvent)
{
    shuffle();
}

// Refresh, GiveUp and Reset all send this same request for a new set; they differ only in the
// states that show them.
void ZR_CallGeneralMainView::onClickRefresh(CCObject*, CCControlEvent)
{
    ZR_CallGeneralData::getInstance()->cs_card_refresh();
}

void ZR_CallGeneralMainView::onClickGiveUp(CCObject*, CCControlEvent)
{
    ZR_CallGeneralData::getInstance()->cs_card_refresh();
}

void ZR_CallGeneralMainView::onClickReset(CCObject*, CCControlEvent)
{
    ZR_CallGeneralData::getInstance()->cs_card_refresh();
}

void ZR_CallGeneralMainView::onClickOpenAll(CCObject*, CCControlEvent)
{
    ZR_CallGeneralData::getInstance()->cs_card_onekey();
}

// Starts a chain that sends no request: the cards not taken turn face down, onCardTurnBack plays a
// timeline, and onAnimationComplette permits the draw. The busy flag lasts through the whole chain
// and stops a second press from starting another.
void ZR_CallGeneralMainView::shuffle()
{
    if (m_bBusy)
        return;
    ZR_Message::sharedZR_Message()->showMessage(" ", kWaitSeconds);
    m_bBusy = true;
    const bool flipping = flipCards(
        false, [](ZR_CallGeneralCard* card) { return !card->isTaked(); }, nullptr,
        callfunc_selector(ZR_CallGeneralMainView::onCardTurnBack));
    // This has to come before the direct call below: without an animation manager that call
    // finishes the shuffle at once and enables the buttons, and disabling them afterwards would
    // leave them dead.
    setButtonsEnable(false);
    // Nothing to turn over: the shuffle goes on at once rather than waiting for a flip.
    if (!flipping)
        onCardTurnBack();
}

// When this returns false, `done` is never called, so the caller must take the next step itself or
// its sequence stops with the buttons disabled.
bool ZR_CallGeneralMainView::flipCards(bool front, const std::function<bool(ZR_CallGeneralCard*)>& which,
                                       const std::function<void(ZR_CallGeneralCard*)>& prepare, SEL_CallFunc done)
{
    bool flipping = false;
    for (ZR_CallGeneralCard* card : m_pCards)
    {
        if (!card || !which(card))
            continue;
        if (prepare)
            prepare(card);
        // Only the first card flipped carries the callback, so the next step runs once per batch.
        // If cards 0 and 3 are left out, card 1 reports and cards 2, 4 and 5 turn silently.
        CCObject* target = flipping ? nullptr : this;
        SEL_CallFunc selector = flipping ? nullptr : done;
        if (front)
            card->playTurnFront(target, selector);
        else
            card->playTurnBack(target, selector);
        flipping = true;
    }
    return flipping;
}

void ZR_CallGeneralMainView::onCardTurnBack()
{
    ZR_Message::sharedZR_Message()->showMessage(" ", kWaitSeconds);
    const int random = randomSource() ? randomSource()() : rand();
    // The remainder of a negative number is negative in C++, so 4 is added and the remainder taken
    // again to land in 1 to 4. For example -7 gives -3, then 1, then variant 2 and the timeline
    // "changecard2".
    const int variant = (random % 4 + 4) % 4 + 1;
    // The state line stays hidden while the cards move; onAnimationComplette shows it again.
    show(m_pDescription, false);
    // With no timeline to wait for, the shuffle is completed directly; otherwise the busy flag and
    // the wait box would stay.
    if (!m_pAnimationManager)
    {
        onAnimationComplette();
        return;
    }
    m_pAnimationManager->setAnimationCompletedCallback(this,
                                                       callfunc_selector(ZR_CallGeneralMainView::onAnimationComplette));
    m_pAnimationManager->runAnimationsForSequenceNamed(ZR_Format::fill("changecard%d", {variant}).c_str());
}

void ZR_CallGeneralMainView::onAnimationComplette()
{
    // The flag is set before onResetWnd because the state depends on it: the page has to be
    // redrawn as shuffled, with prices and face-down cards.
    ZR_CallGeneralData::getInstance()->setcanCallGeneral(true);
    m_bBusy = false;
    setButtonsEnable(true);
    show(m_pDescription, true);
    onResetWnd();
    ZR_Message::removeALLMessage();
}

void ZR_CallGeneralMainView::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    // The item push is handled before the result byte is read. It redraws only the numbers, since
    // a full reset could enable the buttons and turn cards over during a flip.
    if (id == kPushItemUpdate)
    {
        onResetCounts();
        return;
    }
    unsigned char result = 0;
    // A reply cut short or with a result other than 1 leaves the page as it is.
    if (!buffer->ReadUINT8(&result) || result != 1)
        return;
    switch (id)
    {
    case kReplyDraw:
        on_sc_card_draw();
        break;
    case kReplyRefresh:
        on_sc_card_refresh();
        break;
    case kReplyOneKey:
        on_cs_card_onekey();
        break;
    default:
        break;
    }
}

void ZR_CallGeneralMainView::on_sc_card_draw()
{
    // The position comes from the last request and not from the reply; it is checked against the
    // array before use.
    const unsigned char pos = ZR_CallGeneralData::getInstance()->getTakePos();
    if (pos >= kCardCount || !m_pCards[pos])
        return;
    ZR_Message::sharedZR_Message()->showMessage(kWaitSeconds);
    // Tells onCardTurnFront that this flip is a single draw, as the same callback also ends the
    // open-all and show-all flips.
    m_bPendingReward = true;
    m_pCards[pos]->playTurnFront(this, callfunc_selector(ZR_CallGeneralMainView::onCardTurnFront));
    m_pCards[pos]->dirty();
    setButtonsEnable(false);
    setText(m_pCallGeneralCardNum, ZR_Format::fill("%d", {talismansOwned()}));
}

// Shared end of three flips: a single draw, the cards shown after its pop-up, and open-all. Only
// the single draw sets the pending flag that leads to a pop-up.
void ZR_CallGeneralMainView::onCardTurnFront()
{
    ZR_Message::removeALLMessage();
    if (m_bPendingReward)
    {
        // Cleared before the pop-up is made, because confirming it starts another flip that ends
        // here and would otherwise announce the same card again.
        m_bPendingReward = false;
        ZR_CallGeneralData* data = ZR_CallGeneralData::getInstance();
        sCallGeneralCard* card = data->queryCallGeneralCard(data->getTakePos());
        ZR_LayerAllEvent* hall = nullptr;
        // Walks up from this view to the nearest events hall that itself has a parent. Hosted
        // elsewhere, the page finds none and goes straight to the reset below.
        for (CCNode* node = this; node && !hall; node = node->getParent())
            if (node->getParent())
                hall = dynamic_cast<ZR_LayerAllEvent*>(node);
        // Id 0 is an empty slot. The pop-up takes a 16-bit id, so a larger one is left out rather
        // than cut: 70000 would become 4464.
        if (hall && card && card->getID() != 0 && card->getID() <= 0xFFFF)
        {
            const unsigned char type = card->getType() == kCardTypeGeneral ? 2 : 1;
            const unsigned short id = (unsigned short)card->getID();
            if (ZR_LayerRewardOne* popup = ZR_LayerRewardOne::create(type, id, card->getNum()))
            {
                popup->setShareType(kShareCardDraw);
                popup->setTarget(this, callfuncO_selector(ZR_CallGeneralMainView::on_cc_callgeneral_show_all_card));
                hall->pushLayer(popup, false);
            }
        }
    }
    // Runs with or without a pop-up. After a draw that leaves cards over, it already puts all of
    // them face up.
    onResetWnd();
}

void ZR_CallGeneralMainView::on_cc_callgeneral_show_all_card(CCObject*)
{
    const bool flipping = flipCards(
        true, [](ZR_CallGeneralCard* card) { return !card->isTaked(); },
        [](ZR_CallGeneralCard* card) {
            // The reset after the draw has turned these cards face up, so they are laid face down
            // again to have something to turn.
            card->onResetWnd();
            card->setIsFront(false);
        },
        callfunc_selector(ZR_CallGeneralMainView::onCardTurnFront));
    if (!flipping)
        onCardTurnFront();
}

// A new set is shown in two halves: the cards now showing turn face down, then all cards turn up.
// The buttons are disabled before the direct call, since the end of the chain enables them.
void ZR_CallGeneralMainView::on_sc_card_refresh()
{
    const bool flipping = flipCards(
        false, [](ZR_CallGeneralCard* card) { return card->isShowCard(); }, nullptr,
        callfunc_selector(ZR_CallGeneralMainView::onCardTurnBackWhileResetCard));
    setButtonsEnable(false);
    if (!flipping)
        onCardTurnBackWhileResetCard();
}

void ZR_CallGeneralMainView::onCardTurnBackWhileResetCard()
{
    // Every card takes part whether taken or not, because the whole set is new. dirty() waits for
    // this second half, when the cards are face down.
    const bool flipping = flipCards(
        true, [](ZR_CallGeneralCard*) { return true; },
        [](ZR_CallGeneralCard* card) {
            card->setIsFront(false);
            card->dirty();
        },
        callfunc_selector(ZR_CallGeneralMainView::onCardTurnFrontWhileResetCard));
    if (!flipping)
        onCardTurnFrontWhileResetCard();
}

void ZR_CallGeneralMainView::onCardTurnFrontWhileResetCard()
{
    onResetWnd();
    ZR_Message::removeALLMessage();
}

void ZR_CallGeneralMainView::on_cs_card_onekey()
{
    // Comes first because, with no card to flip, onCardTurnFront runs at once and enables the
    // buttons again.
    setButtonsEnable(false);
    // The wait box shows only while a card flips; the flips end on a later frame.
    const bool flipping = flipCards(
        true, [](ZR_CallGeneralCard* card) { return !card->isShowCard(); },
        [](ZR_CallGeneralCard* card) {
            card->dirty();
            card->setIsFront(false);
        },
        callfunc_selector(ZR_CallGeneralMainView::onCardTurnFront));
    if (flipping)
        ZR_Message::sharedZR_Message()->showMessage(kWaitSeconds);
    else
        onCardTurnFront();
    // Updates the owned count straight away instead of leaving the old number up until the flips
    // end.
    setText(m_pCallGeneralCardNum, ZR_Format::fill("%d", {talismansOwned()}));
}
