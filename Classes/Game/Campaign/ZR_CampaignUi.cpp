/*
 * Gives the campaign screens one set of calls for the three tiers, so a screen can pass a tier
 * code around instead of picking among the chapter manager's parallel methods. Each function
 * fetches the manager, tests for normal and then hard, and hands any other code to the advance
 * variant. Nothing is stored here, and a call may be the one that creates the manager. The label
 * helper at the top is independent of the tiers.
 */
#include "ZR_CampaignUi.h"

#include "CCBReader/CCBAnimationManager.h"
#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "label_nodes/CCLabelTTF.h"
#include "platform/CCCommon.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace zr_campaign {

// The label protocol is a separate base beside CCNode, so only a dynamic cast can reach it from a
// node pointer. The cast gives null for a null node or one that is no label, and the call then
// does nothing. Null text empties the label.
void setText(CCNode* label, const char* text)
{
    if (CCLabelProtocol* l = dynamic_cast<CCLabelProtocol*>(label))
        l->setString(text ? text : "");
}

}  // namespace zr_campaign

#include "ZR_ChapterManager.h"

namespace zr_campaign {

ZR_ChapterData* chapterOf(int tier, unsigned short chapterId)
{
    ZR_ChapterManager* m = ZR_ChapterManager::getInstance();
    if (tier == kCampaignTierNormal)
        return m->getChapterDataByID(chapterId);
    if (tier == kCampaignTierHard)
        return m->getChapterDataByIDUltra(chapterId);
    return m->getChapterDataByID2(chapterId);
}

CCArray* chaptersOf(int tier)
{
    ZR_ChapterManager* m = ZR_ChapterManager::getInstance();
    if (tier == kCampaignTierNormal)
        return m->getChaperArray();
    if (tier == kCampaignTierHard)
        return m->getChaperArrayUltra();
    return m->getChaperArray2();
}

// The first call for a chapter reads its dungeon file. The result is null when that file can't be
// read, so check it before use.
CCArray* dungeonsOf(int tier, unsigned short chapterId)
{
    ZR_ChapterManager* m = ZR_ChapterManager::getInstance();
    if (tier == kCampaignTierNormal)
        return m->getDungeonArrayByChapterID(chapterId);
    if (tier == kCampaignTierHard)
        return m->getDungeonArrayByChapterIDUltra(chapterId);
    return m->getDungeonArrayByChapterID2(chapterId);
}

unsigned short nowDungeonOf(int tier)
{
    ZR_ChapterManager* m = ZR_ChapterManager::getInstance();
    if (tier == kCampaignTierNormal)
        return m->getNowDungeon();
    if (tier == kCampaignTierHard)
        return m->getNowDungeonUltra();
    return m->getNowDungeon2();
}

void setNowDungeonOf(int tier, unsigned short id)
{
    ZR_ChapterManager* m = ZR_ChapterManager::getInstance();
    if (tier == kCampaignTierNormal)
        m->setNowDungeon(id);
    else if (tier == kCampaignTierHard)
        m->setNowDungeonUltra(id);
    else
        m->setNowDungeon2(id);
}

unsigned short nowChapterOf(int tier)
{
    ZR_ChapterManager* m = ZR_ChapterManager::getInstance();
    if (tier == kCampaignTierNormal)
        return m->getNowChaper();
    if (tier == kCampaignTierHard)
        return m->getNowChapterUltra();
    return m->getNowChaper2();
}

void setNowChapterOf(int tier, unsigned short id)
{
    ZR_ChapterManager* m = ZR_ChapterManager::getInstance();
    if (tier == kCampaignTierNormal)
        m->setNowChaper(id);
    else if (tier == kCampaignTierHard)
        m->setNowChapterUltra(id);
    else
        m->setNowChaper2(id);
}

}  // namespace zr_campaign
