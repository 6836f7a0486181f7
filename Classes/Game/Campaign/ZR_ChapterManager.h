#ifndef __ZR_CHAPTERMANAGER_H__
#define __ZR_CHAPTERMANAGER_H__

#include <map>

#include "cocoa/CCObject.h"
#include "platform/CCPlatformMacros.h"

namespace cocos2d { class CCArray; class CCNode; }
class SerBuffer;
class ZR_ChapterData;

// Tier codes of the campaign (the map node's chapter type, the info request's tier).
enum
{
    kCampaignTierNormal = 0,
    kCampaignTierAdvance = 12,
    kCampaignTierHard = 13
};

// The campaign: the chapters of the three tiers, the dungeons of each chapter
// (loaded when first asked for), the progress of each tier, and per dungeon
// the stars won and the tries left today. Functions serving one tier exist
// three times: no suffix (normal), `2` (advance) and `Ultra` (hard).
class ZR_ChapterManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use; making it reads the three chapter lists.
    static ZR_ChapterManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Read the tier's chapter list into its array; false when the file cannot be read.
    bool initChapterTemplete();
    bool initChapterTemplete2();
    bool initChapterTempleteUltra();

    // The tier's chapters in table order.
    cocos2d::CCArray* getChaperArray() { return m_pChapterArray; }
    cocos2d::CCArray* getChaperArray2() { return m_pChapterArray2; }
    cocos2d::CCArray* getChaperArrayUltra() { return m_pChapterArrayUltra; }

    // The tier's first chapter with that id, or null.
    ZR_ChapterData* getChapterDataByID(unsigned short chapterId);
    ZR_ChapterData* getChapterDataByID2(unsigned short chapterId);
    ZR_ChapterData* getChapterDataByIDUltra(unsigned short chapterId);

    // The chapter's ZR_DungeonData records in table order, loaded on first
    // request into the tier's map; null when they cannot be loaded.
    cocos2d::CCArray* getDungeonArrayByChapterID(unsigned short chapterId);
    cocos2d::CCArray* getDungeonArrayByChapterID2(unsigned short chapterId);
    cocos2d::CCArray* getDungeonArrayByChapterIDUltra(unsigned short chapterId);
    // Loads "xml/chapter/chapter_<id>.xml" into the tier's map once; false
    // when the file cannot be read.
    bool initDungeonsByChapterID(unsigned short chapterId);
    bool initDungeonsByChapterID2(unsigned short chapterId);
    bool initDungeonsByChapterIDUltra(unsigned short chapterId);

    // Progress: the first dungeon not yet won and the first chapter not yet passed.
    CC_SYNTHESIZE(unsigned short, m_NowDungeon, NowDungeon);
    CC_SYNTHESIZE(unsigned short, m_NowChaper, NowChaper);
    CC_SYNTHESIZE(unsigned short, m_NowDungeon2, NowDungeon2);
    CC_SYNTHESIZE(unsigned short, m_NowChaper2, NowChaper2);
    CC_SYNTHESIZE(unsigned short, m_NowDungeonUltra, NowDungeonUltra);
    CC_SYNTHESIZE(unsigned short, m_NowChapterUltra, NowChapterUltra);
    CC_SYNTHESIZE(bool, m_bIssuccess, Issuccess);

    // Pass states of every chapter from the progress; every dungeon back to
    // no stars and its full daily tries.
    void initChapterPassStatus();

    // 10201 (reply 10202).
    bool cs_battle_progress();
    // Remembers the tier (0 normal, 13 hard, other advance), loads the
    // chapter's dungeons and sends 10203 (reply 10204).
    bool cs_battle_info(unsigned short chapterId, unsigned char tier);
    // 10208 (reply 10209).
    bool cs_battle_perfect_reward(unsigned short chapterId);

    // Replies, read after their message id; true when applied.
    bool sc_battle_progress(SerBuffer* buffer);
    bool sc_battle_info(SerBuffer* buffer);
    bool sc_battle_perfect_reward(SerBuffer* buffer);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The tier of the most recent info request.
    unsigned char getLastInfoChapterType() const { return m_lastInfoChapterType; }

protected:
    ZR_ChapterManager();
    virtual ~ZR_ChapterManager();

private:
    typedef std::map<unsigned short, cocos2d::CCArray*> DungeonMap;

    bool readChapterList(const char* file, cocos2d::CCArray* chapters, int forcedType);
    static ZR_ChapterData* findChapter(cocos2d::CCArray* chapters, unsigned short chapterId);
    static bool loadDungeons(DungeonMap& map, unsigned short chapterId);
    static cocos2d::CCArray* dungeons(DungeonMap& map, unsigned short chapterId);
    static void resetTier(cocos2d::CCArray* chapters, unsigned short nowChapter, DungeonMap& map);

    cocos2d::CCArray* m_pChapterArray;
    cocos2d::CCArray* m_pChapterArray2;
    cocos2d::CCArray* m_pChapterArrayUltra;
    DungeonMap dungeonMap;
    DungeonMap dungeonMap2;
    DungeonMap dungeonMapUltra;
    unsigned char m_lastInfoChapterType;

    static ZR_ChapterManager* s_pInstance;
};

#endif
