#include "ZR_LayerRewardMore.h"

#include <cstring>

#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "ZR_Format.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const size_t kNameBytes = 63;

// The index of a numbered member such as "name3" (digits 1 to 8 here), or -1.
int rowOf(const char* name, const char* prefix, int first, int count)
{
    size_t length = strlen(prefix);
    if (strncmp(name, prefix, length) != 0 || strlen(name) != length + 1)
        return -1;
    int index = name[length] - '0' - first;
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

ZR_LayerRewardMore::ZR_LayerRewardMore()
    : m_pTarget(nullptr)
    , m_pSelector(nullptr)
    , m_pRewards(nullptr)
    , m_pLayout("")
{
    memset(m_pRows, 0, sizeof(m_pRows));
    memset(m_pNames, 0, sizeof(m_pNames));
    memset(m_pIcons, 0, sizeof(m_pIcons));
}

ZR_LayerRewardMore::~ZR_LayerRewardMore()
{
    for (int i = 0; i < kRows; ++i)
    {
        CC_SAFE_RELEASE(m_pRows[i]);
        CC_SAFE_RELEASE(m_pNames[i]);
        CC_SAFE_RELEASE(m_pIcons[i]);
    }
    CC_SAFE_RELEASE(m_pRewards);
}

ZR_LayerRewardMore* ZR_LayerRewardMore::create(CCArray* rewards)
{
    ZR_LayerRewardMore* popup = new ZR_LayerRewardMore();
    if (popup->init(rewards))
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

bool ZR_LayerRewardMore::init(CCArray* rewards)
{
    if (!CCLayer::init())
        return false;
    m_pRewards = new CCArray();
    m_pRewards->init();
    if (rewards)
        m_pRewards->addObjectsFromArray(rewards);

    m_pLayout = m_pRewards->count() > 4 ? "ccbfiles/gui_reward_huronmore.ccbi" : "ccbfiles/gui_reward_more.ccbi";
    CCBReader* reader = new CCBReader(CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary());
    CCNode* root = reader->readNodeGraphFromFile(m_pLayout, this);
    reader->release();
    if (root)
        addChild(root);
    else
        CCLog("ZR_LayerRewardMore: can't read the layout '%s'", m_pLayout);
    onResetWnd();
    return true;
}

void ZR_LayerRewardMore::onResetWnd()
{
    for (int i = 0; i < kRows; ++i)
        if (m_pRows[i])
            m_pRows[i]->setVisible(false);
    unsigned int count = m_pRewards ? m_pRewards->count() : 0;
    for (unsigned int i = 0; i < count && i < (unsigned int)kRows; ++i)
    {
        if (!m_pRows[i])
            continue;
        m_pRows[i]->setVisible(true);
        RewardTempleteValue* reward = dynamic_cast<RewardTempleteValue*>(m_pRewards->objectAtIndex(i));
        if (!reward)
            continue;
        // A refresh replaces the icon rather than stacking a second one.
        if (m_pIcons[i])
            m_pIcons[i]->removeAllChildrenWithCleanup(true);
        const char* name = nullptr;
        if (reward->getType() == kRewardTypeItem)
        {
            ZR_NodeItem* icon = ZR_NodeItem::create(reward->getValueID());
            if (icon && m_pIcons[i])
                m_pIcons[i]->addChild(icon);
            if (ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(reward->getValueID()))
                name = templete->getItemName();
        }
        else if (reward->getType() == kRewardTypeGeneral)
        {
            ZR_NodeGer* icon = ZR_NodeGer::create(reward->getValueID(), 0, 0);
            if (icon && m_pIcons[i])
                m_pIcons[i]->addChild(icon);
            if (GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(reward->getValueID()))
                name = templete->getGerName();
        }
        if (name && m_pNames[i])
            m_pNames[i]->setString(ZR_Format::fill("%s*%u", {name, reward->getNumber()}, kNameBytes).c_str());
    }
}

void ZR_LayerRewardMore::setCallBack(CCObject* target, SEL_CallFuncO selector)
{
    m_pTarget = target;
    m_pSelector = selector;
}

void ZR_LayerRewardMore::setLabelFontSize(int size)
{
    for (int i = 0; i < kRows; ++i)
        if (m_pNames[i])
            m_pNames[i]->setFontSize((float)size);
}

void ZR_LayerRewardMore::onCommitClicked(CCObject* sender, CCControlEvent)
{
    retain();
    if (ZR_TutorialManager::getInstance()->getIsOpen())
        ZR_TutorialManager::getInstance()->triggerComplete(false);
    if (m_pTarget && m_pSelector)
        (m_pTarget->*m_pSelector)(sender);
    popLayer(false);
    release();
}

bool ZR_LayerRewardMore::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this)
        return false;
    int index;
    if ((index = rowOf(pMemberVariableName, "node", 1, kRows)) >= 0)
        return bindRow(m_pRows, index, pNode);
    if ((index = rowOf(pMemberVariableName, "name", 1, kRows)) >= 0)
        return bindRow(m_pNames, index, pNode);
    if ((index = rowOf(pMemberVariableName, "icon", 1, kRows)) >= 0)
        return bindRow(m_pIcons, index, pNode);
    return false;
}

SEL_MenuHandler ZR_LayerRewardMore::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerRewardMore::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCommitClicked", ZR_LayerRewardMore::onCommitClicked);
    return nullptr;
}
