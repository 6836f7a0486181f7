/*
 * Shows a reward card that starts face down and flips to its reward. A first tap stores this
 * card's index in the event manager and sends the claim; onTurnFronAmination later fills the front
 * and plays the flip, and onAnimationOver marks the card turned, after which taps open the detail
 * window. The kind, id, amount and received mark must be set before the flip starts, because
 * resetToReward reads them at that moment. m_IsFront blocks a second claim, while m_bTurned allows
 * the detail window.
 */
#include "ZR_NodeHuarongCard.h"

#include <cstring>
#include <string>

#include "CCBReader/CCBAnimationManager.h"
#include "CCDirector.h"
#include "ZR_Format.h"
#include "ZR_GameInfo.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "ZR_EventData2.h"
#include "ZR_EventManager.h"
#include "ZR_LayerHuarongReward.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_general_card2.ccbi";
const int kDetailZOrder = 4;
const float kClaimWaitSeconds = 15.0f;

// Values of m_type that are handled specially; a plain item, kind 2, needs no constant because it
// takes the default path with its own id.
enum
{
    kFaceGeneral = 1,
    kFaceGold = 3,
    kFaceCoin = 4,
    kFaceReputation = 5
};

// Items whose name, quality and picture stand in for gold, coin and reputation, so those kinds can
// share the item drawing and detail code.
const unsigned short kGoldItem = 21101;
const unsigned short kCoinItem = 21100;
const unsigned short kReputationItem = 21102;

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

void scaleNodeX(CCNode* node, float scale)
{
    if (node)
        node->setScaleX(scale);
}

}  // namespace

// The pointers start null because create deletes the card when init fails, possibly before the
// layout has bound anything, and the destructor releases only what is set.
ZR_NodeHuarongCard::ZR_NodeHuarongCard()
    : m_pCardIcon(nullptr)
    , m_pConsume(nullptr)
    , m_pQualityFrame(nullptr)
    , m_pReward(nullptr)
    , m_pTaked(nullptr)
    , m_pTypeOrCountry(nullptr)
    , m_pFront(nullptr)
    , m_pBack(nullptr)
    , m_bTurned(false)
    , m_pAnimationManager(nullptr)
    , m_Index(0)
    , m_IsFront(true)
    , m_type(0)
    , m_TypeID(0)
    , m_Num(0)
    , m_IsGet(false)
{
}

ZR_NodeHuarongCard::~ZR_NodeHuarongCard()
{
    // The manager may outlive this card's reference to it, so its callback is cleared before that
    // reference is dropped.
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

ZR_NodeHuarongCard* ZR_NodeHuarongCard::create()
{
    ZR_NodeHuarongCard* card = new ZR_NodeHuarongCard();
    if (card->init())
    {
        card->autorelease();
        return card;
    }
    // A failed card was never put in the autorelease pool, so it is deleted directly.
    delete card;
    return nullptr;
}

bool ZR_NodeHuarongCard::init()
{
    if (!CCNode::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager);
    if (!root)
        return false;
    addChild(root);
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    // The constructor leaves this true; it must be false here or the first tap could not claim.
    m_IsFront = false;
    resetBack();
    return true;
}

void ZR_NodeHuarongCard::onExit()
{
    CCNode::onExit();
    // The manager holds its callback target and the card holds the manager, so a card removed in
    // mid-flip would keep itself alive through that cycle.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

bool ZR_NodeHuarongCard::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (pTarget != this || !pMemberVariableName)
        return false;
    if (strcmp(pMemberVariableName, "scroller") == 0)
    {
        // The menu lets touches through, so nodes beneath it can still react to a drag that begins
        // on the card.
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return true;
    }
    // The chain stops at the first name that binds; an unknown name yields false.
    return zr_window::bind(pMemberVariableName, "CardIcon", pNode, m_pCardIcon) ||
           zr_window::bind(pMemberVariableName, "Consume", pNode, m_pConsume) ||
           zr_window::bind(pMemberVariableName, "QualityFrame", pNode, m_pQualityFrame) ||
           zr_window::bind(pMemberVariableName, "Reward", pNode, m_pReward) ||
           zr_window::bind(pMemberVariableName, "Taked", pNode, m_pTaked) ||
           zr_window::bind(pMemberVariableName, "TypeOrCountry", pNode, m_pTypeOrCountry) ||
           zr_window::bind(pMemberVariableName, "front", pNode, m_pFront) ||
           zr_window::bind(pMemberVariableName, "back", pNode, m_pBack);
}

SEL_MenuHandler ZR_NodeHuarongCard::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onClickCard", ZR_NodeHuarongCard::onClickCard);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeHuarongCard::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_NodeHuarongCard::resetBack()
{
    m_bTurned = false;
    setText(m_pConsume, "点击翻开");
    if (m_pTaked)
        m_pTaked->setVisible(false);
    // The sides are swapped by horizontal scale, not visibility: 0 makes a side edge-on and
    // unseen, 1 shows it at full width.
    scaleNodeX(m_pFront, 0.0f);
    scaleNodeX(m_pBack, 1.0f);
}

void ZR_NodeHuarongCard::resetToReward()
{
    scaleNodeX(m_pFront, 1.0f);
    scaleNodeX(m_pBack, 0.0f);
    if (m_pTaked)
        m_pTaked->setVisible(m_IsGet);
    if (m_type == kFaceGeneral)
        onResetGeneralFront();
    else
        onResetItemFront();
}

void ZR_NodeHuarongCard::onResetGeneralFront()
{
    // An id without a template leaves the texts and pictures of the front as they were.
    GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(m_TypeID);
    if (!templete)
        return;
    setText(m_pReward, ZR_Format::fill("%s:%d", {templete->getGerName(), (int)m_Num}));
    ZR_IconArt::tintByQuality(m_pQualityFrame, templete->getGerStar());
    ZR_IconArt::setImage(m_pCardIcon, templete->getGerCard());
    const std::string icon = ZR_GameInfo::GetConfigValue("countrytype.xml", templete->getGerKingdom(), "Icon");
    ItemManager::getInstance()->setSpriteFrame(m_pTypeOrCountry, icon);
}

void ZR_NodeHuarongCard::onResetItemFront()
{
    // The id is written back to the member, not kept locally, because onClickCard later opens the
    // detail window with it. Kind 4, for example, becomes item 21100 whatever id was set before.
    if (m_type == kFaceGold)
        m_TypeID = kGoldItem;
    else if (m_type == kFaceCoin)
        m_TypeID = kCoinItem;
    else if (m_type == kFaceReputation)
        m_TypeID = kReputationItem;
    ItemManager* items = ItemManager::getInstance();
    if (ItemTemplete* templete = items->getItemTempleteByID(m_TypeID))
    {
        setText(m_pReward, ZR_Format::fill("%s:%d", {templete->getItemName(), (int)m_Num}));
        ZR_IconArt::tintByQuality(m_pQualityFrame, templete->getItemStar());
        ZR_IconArt::setImage(m_pCardIcon, templete->getItemCard());
        const std::string icon = ZR_GameInfo::GetConfigValue("itemtype.xml", templete->getItemType(), "Icon");
        items->setSpriteFrame(m_pTypeOrCountry, icon);
        return;
    }
    // An id that is no item is tried as a general's, so such a reward still gets a face.
    GerTemplete* general = ZR_GerManager::getInstance()->getGerTempleteByID(m_TypeID);
    if (!general)
        return;
    setText(m_pReward, ZR_Format::fill("%s:%d", {general->getGerName(), (int)m_Num}));
    ZR_IconArt::tintByQuality(m_pQualityFrame, general->getGerStar());
    ZR_IconArt::setImage(m_pCardIcon, general->getGerCard());
    // The sheet has to be in the frame cache before a camp frame is looked up by name below.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("pic_1.plist");
    // Kingdoms count from 1 and the frame names from 0: kingdom 3 shows ico_camp_2.png. Kingdom 0
    // gives -1 and is skipped, as is anything above 10.
    const int camp = (int)general->getGerKingdom() - 1;
    if (camp >= 0 && camp <= 9)
        ZR_IconArt::setCachedFrame(m_pTypeOrCountry, ("ico_camp_" + std::to_string(camp) + ".png").c_str());
}

void ZR_NodeHuarongCard::onTurnFronAmination()
{
    // The face is filled before the timeline starts, so the flip never reveals old data.
    resetToReward();
    if (m_pAnimationManager)
    {
        m_pAnimationManager->runAnimationsForSequenceNamed("showcard");
        m_pAnimationManager->setAnimationCompletedCallback(this, callfunc_selector(ZR_NodeHuarongCard::onAnimationOver));
    }
    // The reward text stays hidden during the flip; onAnimationOver brings it back.
    if (m_pReward)
        m_pReward->setVisible(false);
}

void ZR_NodeHuarongCard::onAnimationOver()
{
    if (m_pReward)
        m_pReward->setVisible(true);
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    m_bTurned = true;
    m_IsFront = true;
    // The tapped card flips first and then has the enclosing reward screen turn the rest. A card
    // with another index takes the else branch when its flip ends and removes the waiting message
    // put up by the tap.
    if (m_Index == (int)ZR_EventManager::getInstence()->getHRClickIndex())
    {
        // The screen is found by walking up the parents, so the card needs no pointer to it and
        // may sit at any depth below it.
        for (CCNode* node = getParent(); node; node = node->getParent())
        {
            if (ZR_LayerHuarongReward* screen = dynamic_cast<ZR_LayerHuarongReward*>(node))
            {
                screen->turnAllFront();
                break;
            }
        }
    }
    else
        ZR_Message::removeALLMessage();
}

void ZR_NodeHuarongCard::onClickCard(CCObject*)
{
    ZR_EventManager* events = ZR_EventManager::getInstence();
    ZR_EventData2* huarong = events->getHuaRongEvent();
    // With no event, or once the reward is marked as taken, a face-down card falls through to the
    // m_bTurned test and the tap does nothing.
    if (!m_IsFront && huarong && huarong->getIsHaveSyccReward() != 1)
    {
        // Set before any answer arrives, so further taps cannot send the claim again.
        m_IsFront = true;
        m_bTurned = false;
        if (m_pReward)
            m_pReward->setVisible(true);
        ZR_Message::sharedZR_Message()->showMessage("", kClaimWaitSeconds);
        // Stored before the request goes out, since onAnimationOver compares against it; columns 0
        // to 2 fit the narrow type.
        events->setHRClickIndex((unsigned char)m_Index);
        events->cs_hron_succ_reward();
        return;
    }
    if (!m_bTurned)
        return;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return;
    CCNode* detail = nullptr;
    if (m_type == kFaceGeneral)
        detail = ZR_LayerGerDetail::create((short)m_TypeID);
    else
        detail = ZR_LayerItemDetail::createByType((short)m_TypeID);
    if (detail)
        scene->addChild(detail, kDetailZOrder);
}
