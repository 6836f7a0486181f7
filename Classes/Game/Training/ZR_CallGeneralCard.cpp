/*
 * Shows one card of the shared draw data and turns taps into a draw request or a detail window.
 * Loading the layout in init binds the child nodes by name; after that onResetWnd looks up the
 * card at m_Index and fills both sides, whichever is showing. Sides are switched by horizontal
 * scale, at once through showFrontRn and showBackRn or by a timeline through playFlip. No card
 * pointer is kept between calls, because replies can replace the card objects. Sending a draw
 * changes nothing here: new content appears when onResetWnd runs again.
 */
#include "ZR_CallGeneralCard.h"

#include <string>

#include "CCBReader/CCBAnimationManager.h"
#include "CCDirector.h"
#include "ZR_Format.h"
#include "ZR_GameInfo.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "ZR_CallGeneralData.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_general_card2.ccbi";
const int kDetailZOrder = 4;

// Retains the new node before releasing the old one, and skips both when the node is unchanged, so
// the reference counts stay balanced. A node of another type casts to null and clears the member,
// yet the result is still true; this is why the users of these members test them for null.
template <class T>
bool bind(T*& member, CCNode* node)
{
    T* bound = dynamic_cast<T*>(node);
    if (bound != member)
    {
        CC_SAFE_RETAIN(bound);
        CC_SAFE_RELEASE(member);
        member = bound;
    }
    return true;
}

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

}  // namespace

ZR_CallGeneralCard::ZR_CallGeneralCard()
    : m_Index(0)
    , m_IsFront(true)
    , m_IsReward(false)
    , m_pCardIcon(nullptr)
    , m_pConsume(nullptr)
    , m_pQualityFrame(nullptr)
    , m_pReward(nullptr)
    , m_pTaked(nullptr)
    , m_pTypeOrCountry(nullptr)
    , m_pFront(nullptr)
    , m_pBack(nullptr)
    , m_pAnimationManager(nullptr)
{
}

ZR_CallGeneralCard::~ZR_CallGeneralCard()
{
    // The manager can have other owners and outlive the card, so the callback is cleared before
    // the card gives up its own reference.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    CC_SAFE_RELEASE(m_pCardIcon);
    CC_SAFE_RELEASE(m_pConsume);
    CC_SAFE_RELEASE(m_pQualityFrame);
    CC_SAFE_RELEASE(m_pReward);
    CC_SAFE_RELEASE(m_pTaked);
    CC_SAFE_RELEASE(m_pTypeOrCountry);
    CC_SAFE_RELEASE(m_pFront);
    CC_SAFE_RELEASE(m_pBack);
    CC_SAFE_RELEASE(m_pAnimationManager);
}

ZR_CallGeneralCard* ZR_CallGeneralCard::create()
{
    ZR_CallGeneralCard* card = new ZR_CallGeneralCard();
    if (card->init())
    {
        card->autorelease();
        return card;
    }
    delete card;
    return nullptr;
}

bool ZR_CallGeneralCard::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager);
    // Without a root the card is not built: create deletes it, and the destructor copes with
    // members that are still null.
    if (!root)
        return false;
    addChild(root);
    return true;
}

bool ZR_CallGeneralCard::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (pTarget == this && pMemberVariableName)
    {
        const std::string name = pMemberVariableName;
        if (name == "CardIcon")
            return bind(m_pCardIcon, pNode);
        if (name == "Consume")
            return bind(m_pConsume, pNode);
        if (name == "QualityFrame")
            return bind(m_pQualityFrame, pNode);
        if (name == "Reward")
            return bind(m_pReward, pNode);
        if (name == "Taked")
            return bind(m_pTaked, pNode);
        if (name == "TypeOrCountry")
            return bind(m_pTypeOrCountry, pNode);
        if (name == "front")
            return bind(m_pFront, pNode);
        if (name == "back")
            return bind(m_pBack, pNode);
    }
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}

SEL_MenuHandler ZR_CallGeneralCard::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onClickCard", ZR_CallGeneralCard::onClickCard);
    return nullptr;
}

SEL_CCControlHandler ZR_CallGeneralCard::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_CallGeneralCard::setIndex(int index)
{
    m_Index = index;
    onResetWnd();
}

// Sets the scale directly through the refresh, without a flip; playTurnFront and playTurnBack
// leave m_IsFront as it is, so a later refresh returns to the side stored here.
void ZR_CallGeneralCard::setIsFront(bool front)
{
    m_IsFront = front;
    onResetWnd();
}

void ZR_CallGeneralCard::onExit()
{
    CCLayer::onExit();
    // Drops a pending end-of-flip callback, so its target is not called for a card that has left
    // the scene.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

void ZR_CallGeneralCard::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // The lookup takes an unsigned char. Unchecked, 256 would wrap to 0 and -1 to 255, and the
    // card could show another position's data.
    if (m_Index < 0 || m_Index > 0xFF)
        return;
    sCallGeneralCard* card = ZR_CallGeneralData::getInstance()->queryCallGeneralCard((unsigned char)m_Index);
    // With no card at the position, for example before the list has arrived, the display keeps its
    // last content and side.
    if (!card)
        return;
    onResetBack();
    // Currency needs no case of its own, since convertDataToCard has already stored it as an item.
    if (card->getType() == kCardTypeItem)
        onResetItemFront(card->getID(), card->getNum());
    else
        onResetGeneralFront(card->getID(), card->getNum());
    if (m_pTaked)
        m_pTaked->setVisible(card->getIsTaked());
    if (m_IsFront)
        showFrontRn();
    else
        showBackRn();
}

void ZR_CallGeneralCard::onResetBack()
{
    ZR_CallGeneralData* data = ZR_CallGeneralData::getInstance();
    // The turn is one more than the number of cards taken: with three taken, the price of row 4 is
    // shown. The returned cost row is shared, so it is used up here and not stored.
    sCallGeneralCost* cost = data->queryCallGeneralCost(data->queryCurrentCallGeneralTurn());
    std::string name;
    if (cost->costItem > 0)
        name = ItemManager::getInstance()->getItemNameByTid((unsigned int)cost->costItem);
    setText(m_pConsume, ZR_Format::fill("%s:%d", {name, cost->num}));
}

void ZR_CallGeneralCard::onResetItemFront(unsigned int id, unsigned int count)
{
    ItemManager* items = ItemManager::getInstance();
    // The template lookup takes 16 bits, so a larger id is refused rather than cut: 65537 would
    // otherwise become 1. When no template is found, the face keeps its earlier content.
    ItemTemplete* templete = id <= 0xFFFF ? items->getItemTempleteByID((unsigned short)id) : nullptr;
    if (!templete)
        return;
    setText(m_pReward, ZR_Format::fill("%s:%d", {templete->getItemName(), count}));
    ZR_IconArt::tintByQuality(m_pQualityFrame, templete->getItemStar());
    ZR_IconArt::setImage(m_pCardIcon, templete->getItemCard());
    const std::string icon = ZR_GameInfo::GetConfigValue("itemtype.xml", templete->getItemType(), "Icon");
    items->setSpriteFrame(m_pTypeOrCountry, icon);
}

void ZR_CallGeneralCard::onResetGeneralFront(unsigned int id, unsigned int count)
{
    ZR_GerManager* generals = ZR_GerManager::getInstance();
    GerTemplete* templete = id <= 0xFFFF ? generals->getGerTempleteByID((unsigned short)id) : nullptr;
    if (!templete)
        return;
    setText(m_pReward, ZR_Format::fill("%s:%d", {templete->getGerName(), count}));
    ZR_IconArt::tintByQuality(m_pQualityFrame, templete->getGerStar());
    ZR_IconArt::setImage(m_pCardIcon, templete->getGerCard());
    const std::string icon = ZR_GameInfo::GetConfigValue("countrytype.xml", templete->getGerKingdom(), "Icon");
    ItemManager::getInstance()->setSpriteFrame(m_pTypeOrCountry, icon);
}

// Starts a timeline and sets who hears of its end. Without an animation manager nothing plays and
// the selector is never called, so a caller must not depend on the callback alone.
void ZR_CallGeneralCard::playFlip(const char* timeline, CCObject* target, SEL_CallFunc selector)
{
    if (!m_pAnimationManager)
        return;
    m_pAnimationManager->runAnimationsForSequenceNamed(timeline);
    if (target && selector)
        m_pAnimationManager->setAnimationCompletedCallback(target, selector);
    else
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

void ZR_CallGeneralCard::playTurnFront(CCObject* target, SEL_CallFunc selector)
{
    playFlip("showcard", target, selector);
}

void ZR_CallGeneralCard::playTurnBack(CCObject* target, SEL_CallFunc selector)
{
    playFlip("hidecard", target, selector);
}

bool ZR_CallGeneralCard::isShowCard()
{
    // The tolerance allows for rounding in the animated scale. Halfway through a flip, at 0.5, the
    // face does not count as showing.
    return m_pFront && m_pFront->getScaleX() > 0.99f;
}

bool ZR_CallGeneralCard::isTaked()
{
    if (m_Index < 0 || m_Index > 0xFF)
        return false;
    sCallGeneralCard* card = ZR_CallGeneralData::getInstance()->queryCallGeneralCard((unsigned char)m_Index);
    return card && card->getIsTaked();
}

void ZR_CallGeneralCard::showFrontRn()
{
    if (m_pFront)
        m_pFront->setScaleX(1.0f);
    if (m_pBack)
        m_pBack->setScaleX(0.0f);
}

void ZR_CallGeneralCard::showBackRn()
{
    if (m_pFront)
        m_pFront->setScaleX(0.0f);
    if (m_pBack)
        m_pBack->setScaleX(1.0f);
}

// Drawing comes first: while a draw is permitted, a tap on an untaken card sends the request and
// stops there. A taken card, or any card while no draw is permitted, goes on to the detail.
void ZR_CallGeneralCard::onClickCard(CCObject*)
{
    if (m_IsReward)
        return;
    ZR_CallGeneralData* data = ZR_CallGeneralData::getInstance();
    if (data->getcanCallGeneral() && !isTaked())
    {
        onConfirmTakeCard(nullptr);
        return;
    }
    sCallGeneralCard* card =
        m_Index >= 0 && m_Index <= 0xFF ? data->queryCallGeneralCard((unsigned char)m_Index) : nullptr;
    // An id of 0 marks a card without content, and a card showing its back must not give away what
    // it holds.
    if (!card || card->getID() == 0 || !isShowCard())
        return;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return;
    ZR_LayerWindow* detail = nullptr;
    if (card->getType() == kCardTypeGeneral)
        detail = ZR_LayerGerDetail::create((short)card->getID());
    else
        detail = ZR_LayerItemDetail::createByType((short)card->getID());
    // The window is added to the running scene and not to the card, so it does not depend on the
    // card staying there.
    if (detail)
        scene->addChild(detail, kDetailZOrder);
}

void ZR_CallGeneralCard::onConfirmTakeCard(CCObject*)
{
    // Stricter than the byte range used for lookups: only the six positions 0 to 5 are ever sent
    // as a draw.
    if (m_Index >= 0 && m_Index < 6)
        ZR_CallGeneralData::getInstance()->cs_card_draw((unsigned char)m_Index);
}
