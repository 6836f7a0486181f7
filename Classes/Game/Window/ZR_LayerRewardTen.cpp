/*
 * Shows the cards of a multiple draw. create runs init, which copies the rewards, reads the layout
 * so that its nodes are bound to m_rows, plays a sound and fills the rows with item or general
 * cards. Confirming sorts the generals if new ones have arrived, then closes the pop-up.
 */
#include "ZR_LayerRewardTen.h"

#include "ZR_LayoutReader.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGerCard.h"
#include "Game/Item/ZR_ItemCard.h"
#include "ZR_Audio.h"
#include "ZR_GameInfo.h"
#include "ZR_Message.h"
#include "cocoa/CCArray.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Gives ZR_ItemCard the id-to-node form that m_rows.fill takes. The card is created with 0 and
// gets its real id afterwards; a failed creation is passed on as null.
CCNode* itemCard(unsigned short id)
{
    ZR_ItemCard* card = ZR_ItemCard::create(0);
    if (card)
        card->setItemID(id);
    return card;
}

CCNode* gerCard(unsigned short id)
{
    return ZR_NodeGerCard::createWithType(id);
}

}  // namespace

ZR_LayerRewardTen::ZR_LayerRewardTen()
    : m_rows(kRows, 0, "card")
    , m_pRewards(nullptr)
{
}

ZR_LayerRewardTen::~ZR_LayerRewardTen()
{
    CC_SAFE_RELEASE(m_pRewards);
}

ZR_LayerRewardTen* ZR_LayerRewardTen::create(CCArray* rewards)
{
    ZR_LayerRewardTen* popup = new ZR_LayerRewardTen();
    if (popup->init(rewards))
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

bool ZR_LayerRewardTen::init(CCArray* rewards)
{
    if (!CCLayer::init())
        return false;
    m_pRewards = new CCArray();
    m_pRewards->init();
    if (rewards)
        m_pRewards->addObjectsFromArray(rewards);


    CCNode* root = zr_window::readLayout("ccbfiles/gui_reward_ten.ccbi", this);
    if (root)
    {
        ZR_RaiseControls(root, -1);
        addChild(root);
    }

    std::string sound = ZR_GameInfo::GetConfigValue("background_music.xml", 6, "filepath");
    ZR_Audio::getInstance()->playEffect(sound.c_str());
    // Has to follow readLayout, which binds the rows that are filled here.
    onResetWnd();
    return true;
}

void ZR_LayerRewardTen::onResetWnd()
{
    m_rows.fill(m_pRewards, true, itemCard, gerCard);
}

void ZR_LayerRewardTen::onCommitClicked(CCObject*, CCControlEvent)
{
    // Keeps the pop-up alive through popLayer until the method ends.
    retain();
    ZR_Message::sharedZR_Message()->showMessage(0.5f);
    ZR_GerManager* generals = ZR_GerManager::getInstance();
    // Sorting is put off until the pop-up is confirmed and done only when the flag is set.
    // Clearing the flag keeps the next confirm from sorting again without need.
    if (generals->getGerNew())
    {
        generals->setGerNew(false);
        generals->sortGerDataArray();
    }
    ZR_Message::removeALLMessage();
    popLayer(false);
    release();
}

bool ZR_LayerRewardTen::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (pTarget != this)
        return false;
    return m_rows.bind(pMemberVariableName, pNode);
}

SEL_MenuHandler ZR_LayerRewardTen::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerRewardTen::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCommitClicked", ZR_LayerRewardTen::onCommitClicked);
    return nullptr;
}
