#include "ZR_NodeReword.h"

#include <cstdio>
#include <cstring>

#include "GUI/CCControlExtension/CCControlButton.h"
#include "Game/Window/ZR_Message.h"
#include "ZR_CampaignUi.h"
#include "ZR_ChapterData.h"
#include "ZR_ChapterManager.h"
#include "ZR_LayerNodeDownInfoAdvance.h"
#include "ZR_LayerNodeDownInfoHard.h"
#include "ZR_NodeDowninfo.h"
#include "cocoa/CCString.h"
#include "label_nodes/CCLabelTTF.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* layoutOf(unsigned char type)
{
    if (type == kCampaignTierAdvance)
        return "ccbfiles/obj_dungeon_reward.ccbi";
    if (type == kCampaignTierHard)
        return "ccbfiles/obj_dungeon_reward4.ccbi";
    return "ccbfiles/obj_dungeon_reward3.ccbi";
}

}  // namespace

ZR_NodeReword::ZR_NodeReword()
    : m_type(0), m_pChapter(nullptr), rewordText(nullptr), rewordNum1(nullptr), rewordNum2(nullptr),
      m_pNodeCoin(nullptr), m_pNodeReputation(nullptr), m_pNodeGold(nullptr), m_pGetReward(nullptr)
{
}

ZR_NodeReword::~ZR_NodeReword()
{
    CC_SAFE_RELEASE(rewordText);
    CC_SAFE_RELEASE(rewordNum1);
    CC_SAFE_RELEASE(rewordNum2);
    CC_SAFE_RELEASE(m_pNodeCoin);
    CC_SAFE_RELEASE(m_pNodeReputation);
    CC_SAFE_RELEASE(m_pNodeGold);
    CC_SAFE_RELEASE(m_pGetReward);
    CC_SAFE_RELEASE(m_pChapter);
}

ZR_NodeReword* ZR_NodeReword::create(ZR_ChapterData* chapter, unsigned char type)
{
    ZR_NodeReword* row = new ZR_NodeReword();
    row->setType(type);
    if (row->init(chapter))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeReword::init(ZR_ChapterData* chapter)
{
    if (!CCLayer::init())
        return false;
    CC_SAFE_RETAIN(chapter);
    CC_SAFE_RELEASE(m_pChapter);
    m_pChapter = chapter;
    if (CCNode* root = zr_campaign::readLayout(layoutOf(m_type), this))
        addChild(root, 1);
    if (!m_pChapter)
        return true;
    char text[32];
    snprintf(text, sizeof(text), "%d", m_pChapter->getCoin());
    zr_campaign::setText(rewordNum1, text);
    snprintf(text, sizeof(text), "%d", m_pChapter->getGoldBonus());
    zr_campaign::setText(rewordNum2, text);
    snprintf(text, sizeof(text), "%d", (int)m_pChapter->getReputation());
    zr_campaign::setText(rewordText, text);
    if (m_pGetReward)
    {
        m_pGetReward->setEnabled(m_pChapter->getIsPerfectPass() && !m_pChapter->getPerfectRewarded());
        if (m_pChapter->getPerfectRewarded())
        {
            const CCControlState states[] = {CCControlStateNormal, CCControlStateDisabled, CCControlStateHighlighted,
                                             CCControlStateSelected};
            for (CCControlState state : states)
                m_pGetReward->setTitleForState(CCString::create("已领取"), state);
        }
    }
    return true;
}

void ZR_NodeReword::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (m_pChapter && m_pChapter->getType() == kCampaignTierNormal && m_pGetReward)
        m_pGetReward->setEnabled(m_pChapter->getIsPerfectPass() && !m_pChapter->getPerfectRewarded());
}

void ZR_NodeReword::onGetRewardClick(CCObject* sender, unsigned int)
{
    ZR_Message::sharedZR_Message()->showMessage("", 600.0f);
    ZR_LayerDungeonList* list = nullptr;
    if (m_type == kCampaignTierAdvance)
        list = zr_campaign::findAncestor<ZR_LayerNodeDownInfoAdvance>(getParent());
    else if (m_type == kCampaignTierHard)
        list = zr_campaign::findAncestor<ZR_LayerNodeDownInfoHard>(getParent());
    else
        list = zr_campaign::findAncestor<ZR_NodeDowninfo>(getParent());
    if (list)
        list->getReward(sender);
    else
        ZR_Message::removeALLMessage();
}

bool ZR_NodeReword::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (pTarget != this)
        return false;
    const char* n = pMemberVariableName;
    return zr_campaign::bind(n, "rewordText", pNode, rewordText) || zr_campaign::bind(n, "rewordNum1", pNode, rewordNum1)
        || zr_campaign::bind(n, "rewordNum2", pNode, rewordNum2) || zr_campaign::bind(n, "m_pNodeCoin", pNode, m_pNodeCoin)
        || zr_campaign::bind(n, "m_pNodeReputation", pNode, m_pNodeReputation)
        || zr_campaign::bind(n, "m_pNodeGold", pNode, m_pNodeGold)
        || zr_campaign::bind(n, "m_pGetReward", pNode, m_pGetReward);
}

SEL_MenuHandler ZR_NodeReword::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_NodeReword::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget == this && strcmp(pSelectorName, "getReward") == 0)
        return cccontrol_selector(ZR_NodeReword::onGetRewardClick);
    return nullptr;
}
