#include "ZR_NodeDungeonCooinate.h"

#include <cstdio>
#include <cstring>

#include "CCBReader/CCBAnimationManager.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "ZR_CampaignUi.h"
#include "ZR_ChapterData.h"
#include "ZR_ChapterManager.h"
#include "ZR_DungeonData.h"
#include "ZR_LayerNodeDownInfoAdvance.h"
#include "ZR_LayerNodeDownInfoHard.h"
#include "ZR_NodeDowninfo.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kInfoReply = 10204;

bool isChapterKind(int type)
{
    return type == kCampaignTierNormal || type == kCampaignTierAdvance || type == kCampaignTierHard;
}

const char* layoutOf(int type)
{
    switch (type)
    {
    case kCampaignTierNormal: return "ccbfiles/obj_dungeon_coordinate_x.ccbi";
    case kCampaignTierAdvance: return "ccbfiles/obj_dungeon_coordinate_x2.ccbi";
    case kCampaignTierHard: return "ccbfiles/obj_dungeon_coordinate_x3.ccbi";
    case 9: return "ccbfiles/obj_dungeon_coordinate_1.ccbi";
    case 8: return "ccbfiles/obj_dungeon_coordinate_2.ccbi";
    default: return "ccbfiles/obj_dungeon_coordinate.ccbi";
    }
}

}  // namespace

ZR_NodeDungeonCooinate::ZR_NodeDungeonCooinate(int chapterType)
    : m_pName(nullptr), m_pPicture(nullptr), m_pCloseTime(nullptr), m_nNodeId(0), m_bUnlocked(true),
      m_pAnimationManager(nullptr), m_nChapterType(chapterType), m_pSize(nullptr), m_pNodeBattleWarn(nullptr)
{
    for (CCSprite*& s : m_pStars)
        s = nullptr;
}

ZR_NodeDungeonCooinate::~ZR_NodeDungeonCooinate()
{
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kInfoReply, this);
    CC_SAFE_RELEASE(m_pName);
    CC_SAFE_RELEASE(m_pPicture);
    CC_SAFE_RELEASE(m_pCloseTime);
    CC_SAFE_RELEASE(m_pAnimationManager);
    for (CCSprite* s : m_pStars)
        CC_SAFE_RELEASE(s);
    CC_SAFE_RELEASE(m_pSize);
    CC_SAFE_RELEASE(m_pNodeBattleWarn);
}

ZR_NodeDungeonCooinate* ZR_NodeDungeonCooinate::create(int chapterType)
{
    ZR_NodeDungeonCooinate* node = new ZR_NodeDungeonCooinate(chapterType);
    if (node->init())
    {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool ZR_NodeDungeonCooinate::init()
{
    if (!CCNode::init())
        return false;
    if (CCNode* root = zr_campaign::readLayout(layoutOf(m_nChapterType), this, &m_pAnimationManager))
        addChild(root);
    if (isChapterKind(m_nChapterType) && m_pSize)
        setContentSize(m_pSize->getContentSize());
    m_bUnlocked = true;
    if ((m_nChapterType == 8 || m_nChapterType == 9) && m_pAnimationManager)
        m_pAnimationManager->runAnimationsForSequenceNamed("active");
    return true;
}

void ZR_NodeDungeonCooinate::setLabel(const char* text)
{
    zr_campaign::setText(m_pName, text);
}

void ZR_NodeDungeonCooinate::setNodeId(int id)
{
    m_nNodeId = id;
    if (!isChapterKind(m_nChapterType))
        return;
    ZR_ChapterData* chapter = zr_campaign::chapterOf(m_nChapterType, (unsigned short)id);
    if (m_pNodeBattleWarn)
        m_pNodeBattleWarn->setVisible(false);
    if (!chapter)
        return;
    const int furthestChapter = zr_campaign::nowChapterOf(m_nChapterType);
    const bool open = chapter->getNeedLevel() <= (int)ZR_RoleData::getInstance()->getLevel()
        && chapter->getNeedPass() < furthestChapter;
    if (!open)
    {
        if (m_pAnimationManager)
        {
            m_pAnimationManager->runAnimationsForSequenceNamed("closed");
            m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
        }
        m_bUnlocked = false;
        for (int i = 0; i < 3; ++i)
        {
            if (m_pStars[i])
                m_pStars[i]->setVisible(false);
        }
        if (m_pName)
        {
            if (m_nChapterType == kCampaignTierNormal)
                m_pName->setColor(ccc3(230, 136, 13));
            else
                m_pName->setColor(ccc3(0, 0, 0));
        }
        return;
    }
    m_bUnlocked = true;
    if (m_pAnimationManager)
        m_pAnimationManager->runAnimationsForSequenceNamed("open");
    CCArray* dungeons = zr_campaign::dungeonsOf(m_nChapterType, (unsigned short)id);
    if (!dungeons)
        return;
    const int n = (int)dungeons->count();
    char text[64];
    if (!chapter->getIsNicePass() && chapter->getIsPassed() == 1)
    {
        if (m_pStars[2])
            m_pStars[2]->setVisible(false);
        snprintf(text, sizeof(text), "进行中 %d/%d", n, n);
    }
    else if (!chapter->getIsNicePass())
    {
        if (m_pStars[2])
            m_pStars[2]->setVisible(false);
        if (m_pStars[1])
            m_pStars[1]->setVisible(false);
        const unsigned short furthestDungeon = zr_campaign::nowDungeonOf(m_nChapterType);
        int k = 0;
        CCObject* object = nullptr;
        CCARRAY_FOREACH(dungeons, object)
        {
            if (static_cast<ZR_DungeonData*>(object)->getID() < furthestDungeon)
                ++k;
        }
        snprintf(text, sizeof(text), "进行中 %d/%d", k, n);
        if (m_pNodeBattleWarn)
        {
            m_pNodeBattleWarn->removeAllChildrenWithCleanup(true);
            m_pNodeBattleWarn->setVisible(true);
            if (CCNode* warn = zr_campaign::readLayout("ccbfiles/obj_chapter_battlewarn.ccbi", this))
                m_pNodeBattleWarn->addChild(warn);
        }
    }
    else
    {
        snprintf(text, sizeof(text), "进行中 %d/%d", n, n);
    }
    zr_campaign::setText(m_pCloseTime, text);
}

void ZR_NodeDungeonCooinate::onClickActive(CCObject* sender)
{
    onGetChapterClick(sender);
}

void ZR_NodeDungeonCooinate::onGetChapterClick(CCObject*)
{
    if (!isChapterKind(m_nChapterType))
        return;
    if (!zr_campaign::chapterOf(m_nChapterType, (unsigned short)m_nNodeId))
        return;
    if (!m_bUnlocked)
    {
        ZR_Message::sharedZR_Message()->showMessage("未解锁", "未达到解锁条件", "确定");
        return;
    }
    ZR_Message::sharedZR_Message()->showMessage("", 600.0f);
    SocketClient::getInstance()->registerResponseObject(
        kInfoReply, callfuncND_selector(ZR_NodeDungeonCooinate::onServerMsgRecv), this);
    ZR_ChapterManager::getInstance()->cs_battle_info((unsigned short)m_nNodeId, (unsigned char)m_nChapterType);
}

void ZR_NodeDungeonCooinate::openList()
{
    ZR_LayerMainCampaign* container = zr_campaign::findAncestor<ZR_LayerMainCampaign>(getParent());
    if (!container)
        return;
    ZR_ChapterData* chapter = zr_campaign::chapterOf(m_nChapterType, (unsigned short)m_nNodeId);
    if (!chapter)
        return;
    ZR_LayerWindow* list = nullptr;
    if (m_nChapterType == kCampaignTierNormal)
    {
        list = ZR_NodeDowninfo::create(chapter, kCampaignTierNormal);
    }
    else if (m_nChapterType == kCampaignTierAdvance)
    {
        chapter->setType(kCampaignTierAdvance);
        list = ZR_LayerNodeDownInfoAdvance::create(chapter, kCampaignTierAdvance);
    }
    else
    {
        chapter->setType(kCampaignTierHard);
        list = ZR_LayerNodeDownInfoHard::create(chapter, kCampaignTierHard);
    }
    ZR_LayerWindow* current = container->getSubLayer();
    if (list && current)
        current->replaceLayer(list, false);
}

void ZR_NodeDungeonCooinate::onServerMsgRecv(CCNode*, void* data)
{
    SocketResponse* response = (SocketResponse*)data;
    SerBuffer* buffer = response ? response->getResponseData() : nullptr;
    if (!buffer)
        return;
    unsigned short id = 0;
    buffer->Reset();
    buffer->SkipUINT16();
    buffer->SkipUINT8();
    if (!buffer->ReadUINT16(&id) || id != kInfoReply)
        return;
    // Replacing the map drops the map and this node with it; stay alive to
    // the end of the handler.
    retain();
    autorelease();
    ZR_Message::removeALLMessage();
    openList();
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kInfoReply, this);
}

bool ZR_NodeDungeonCooinate::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    const char* n = pMemberVariableName;
    if (n && strcmp(n, "scrollmenu") == 0)
    {
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return true;
    }
    if (pTarget != this)
        return true;
    if (zr_campaign::bind(n, "coordinateName", pNode, m_pName) || zr_campaign::bind(n, "coordinateNumber", pNode, m_pPicture)
        || zr_campaign::bind(n, "closeTime", pNode, m_pCloseTime) || zr_campaign::bind(n, "size", pNode, m_pSize)
        || zr_campaign::bind(n, "m_pNodeBattleWarn", pNode, m_pNodeBattleWarn))
        return true;
    for (int i = 0; i < 5; ++i)
    {
        char name[16];
        snprintf(name, sizeof(name), "m_pStar%d", i + 1);
        if (zr_campaign::bind(n, name, pNode, m_pStars[i]))
            return true;
    }
    return true;
}

SEL_MenuHandler ZR_NodeDungeonCooinate::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this)
        return nullptr;
    if (strcmp(pSelectorName, "clickGo") == 0)
        return menu_selector(ZR_NodeDungeonCooinate::onGetChapterClick);
    if (strcmp(pSelectorName, "clickActive") == 0)
        return menu_selector(ZR_NodeDungeonCooinate::onClickActive);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeDungeonCooinate::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
