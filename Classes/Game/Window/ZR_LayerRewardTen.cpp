#include "ZR_LayerRewardTen.h"

#include <cstring>

#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGerCard.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_ItemCard.h"
#include "ZR_Audio.h"
#include "ZR_Format.h"
#include "ZR_GameInfo.h"
#include "ZR_Message.h"
#include "ZR_MessageBox.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const size_t kNameBytes = 63;

// Puts the layout's buttons ahead of the pop-up's touch guard.
void raiseControls(CCNode* node, int priority)
{
    if (CCControl* control = dynamic_cast<CCControl*>(node))
        control->setTouchPriority(priority);
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        raiseControls(static_cast<CCNode*>(children->objectAtIndex(i)), priority);
}

// The index of a numbered member such as "card3" (digits 0 to 9 here), or -1.
int rowOf(const char* name, const char* prefix, int count)
{
    size_t length = strlen(prefix);
    if (strncmp(name, prefix, length) != 0 || strlen(name) != length + 1)
        return -1;
    int index = name[length] - '0';
    return index >= 0 && index < count ? index : -1;
}

template <typename T>
bool bindRow(T** slots, int index, CCNode* node)
{
    T* value = dynamic_cast<T*>(node);
    CC_SAFE_RETAIN(value);
    CC_SAFE_RELEASE(slots[index]);
    slots[index] = value;
    return true;
}

}  // namespace

ZR_LayerRewardTen::ZR_LayerRewardTen()
    : m_pRewards(nullptr)
{
    memset(m_pRows, 0, sizeof(m_pRows));
    memset(m_pNames, 0, sizeof(m_pNames));
    memset(m_pCards, 0, sizeof(m_pCards));
}

ZR_LayerRewardTen::~ZR_LayerRewardTen()
{
    for (int i = 0; i < kRows; ++i)
    {
        CC_SAFE_RELEASE(m_pRows[i]);
        CC_SAFE_RELEASE(m_pNames[i]);
        CC_SAFE_RELEASE(m_pCards[i]);
    }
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

    // An emptied message box takes every touch meant for the screens below.
    ZR_MessageBox3* guard = ZR_MessageBox3::create();
    if (guard)
    {
        guard->setTouchPriority(0);
        guard->removeAllChildrenWithCleanup(true);
        guard->setTouchEnabled(true);
        CCSize size = getContentSize();
        guard->setPosition(CCPoint(size.width / 2, size.height / 2));
        addChild(guard);
    }

    CCBReader* reader = new CCBReader(CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary());
    CCNode* root = reader->readNodeGraphFromFile("ccbfiles/gui_reward_ten.ccbi", this);
    reader->release();
    if (root)
    {
        raiseControls(root, -1);
        addChild(root);
    }
    else
    {
        CCLog("ZR_LayerRewardTen: can't read the layout 'ccbfiles/gui_reward_ten.ccbi'");
    }

    std::string sound = ZR_GameInfo::GetConfigValue("background_music.xml", 6, "filepath");
    ZR_Audio::getInstance()->playEffect(sound.c_str());
    onResetWnd();
    return true;
}

void ZR_LayerRewardTen::onResetWnd()
{
    for (int i = 0; i < kRows; ++i)
        if (m_pRows[i])
            m_pRows[i]->setVisible(false);
    unsigned int count = m_pRewards ? m_pRewards->count() : 0;
    for (unsigned int i = 0; i < count && i < (unsigned int)kRows; ++i)
    {
        if (m_pRows[i])
            m_pRows[i]->setVisible(true);
        RewardTempleteValue* reward = dynamic_cast<RewardTempleteValue*>(m_pRewards->objectAtIndex(i));
        if (!reward)
            continue;
        // A refresh replaces the card rather than stacking a second one.
        if (m_pCards[i])
            m_pCards[i]->removeAllChildrenWithCleanup(true);
        const char* name = nullptr;
        if (reward->getType() == kRewardTypeItem)
        {
            ZR_ItemCard* card = ZR_ItemCard::create(0);
            if (card)
            {
                card->setItemID(reward->getValueID());
                if (m_pCards[i])
                    m_pCards[i]->addChild(card);
            }
            if (ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(reward->getValueID()))
                name = templete->getItemName();
        }
        else if (reward->getType() == kRewardTypeGeneral)
        {
            ZR_NodeGerCard* card = ZR_NodeGerCard::createWithType(reward->getValueID());
            if (card && m_pCards[i])
                m_pCards[i]->addChild(card);
            if (GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(reward->getValueID()))
                name = templete->getGerName();
        }
        if (name && m_pNames[i])
            m_pNames[i]->setString(ZR_Format::fill("%s*%u", {name, reward->getNumber()}, kNameBytes).c_str());
    }
}

void ZR_LayerRewardTen::onCommitClicked(CCObject*, CCControlEvent)
{
    retain();
    ZR_Message::sharedZR_Message()->showMessage(0.5f);
    ZR_GerManager* generals = ZR_GerManager::getInstance();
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
    int index;
    if ((index = rowOf(pMemberVariableName, "node", kRows)) >= 0)
        return bindRow(m_pRows, index, pNode);
    if ((index = rowOf(pMemberVariableName, "name", kRows)) >= 0)
        return bindRow(m_pNames, index, pNode);
    if ((index = rowOf(pMemberVariableName, "card", kRows)) >= 0)
        return bindRow(m_pCards, index, pNode);
    return false;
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
