#ifndef __ZR_LAYERDUNGEONLIST_H__
#define __ZR_LAYERDUNGEONLIST_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; class CCLabelTTF; }
class SerBuffer;
class ZR_ChapterData;
class ZR_DungeonData;
struct p_reward;

// The dungeon list of one campaign chapter: one row per dungeon and the
// chapter's reward row. It runs the rows' challenges and sweeps, applies
// their results to the campaign data, claims the perfect-pass reward and
// offers the next chapter. The tiers' lists (ZR_NodeDowninfo,
// ZR_LayerNodeDownInfoAdvance, ZR_LayerNodeDownInfoHard) differ only in the
// tier they serve.
class ZR_LayerDungeonList : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver,
                            public cocos2d::extension::CCTableViewDataSource,
                            public cocos2d::extension::CCTableViewDelegate
{
public:
    virtual bool init();
    virtual void onResetWnd();
    // The refresh after a fight waits until the player is back from the battle.
    virtual void onEnter();
    virtual void tickDirty(float dt);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // List kind: 0 normal, 12 advance, 13 hard; 1 an exploration encounter.
    virtual unsigned char getType() { return m_type; }
    virtual void setType(unsigned char type) { m_type = type; }
    // The shown chapter, held while shown.
    void setChapterData(ZR_ChapterData* chapter);
    ZR_ChapterData* getChapterData() { return m_pChapter; }
    int getChapterId() const { return m_nChapterId; }

    // The after-fight prompts.
    void goMessageBox(cocos2d::CCObject* sender);
    void showNextChapter(cocos2d::CCObject* sender);
    void onDowninfloNextClick(cocos2d::CCObject* sender);
    void onDowninfoCloseClick(cocos2d::CCObject* sender);
    void onDowninfoCloseControl(cocos2d::CCObject* sender, unsigned int event);
    void onDowninfloNextControl(cocos2d::CCObject* sender, unsigned int event);
    // Asks for the perfect-pass reward.
    void getReward(cocos2d::CCObject* sender);

    // A challenge and a sweep of a row's dungeon.
    void onGoBattle(ZR_DungeonData* dungeon);
    void onSweepGo(ZR_DungeonData* dungeon);
    // Reply 10207, 10215 and 10209 after their message id.
    void sc_battle_challenge(SerBuffer* buffer);
    bool sc_battle_dungeon_raids(SerBuffer* buffer);
    void sc_battle_perfect_reward(SerBuffer* buffer);
    // Encounter mode: reply 10508, push 10509 and reply 10521 after their message id.
    void sc_explore_challenge_encounter(SerBuffer* buffer);
    void sc_explore_encounter_remove(SerBuffer* buffer);
    void sc_explore_encounter_pass_reward(SerBuffer* buffer);
    // One sweep fight's reward body into `record`; false when cut short.
    static bool onSetReward(p_reward* record, SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The running scene's node of tag 1021 moves by the last scroll.
    void onMoveOver();

    virtual void tableCellTouched(cocos2d::extension::CCTableView* table,
                                  cocos2d::extension::CCTableViewCell* cell);
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);

    cocos2d::extension::CCTableView* getTable() { return m_pTable; }
    bool isNextChapterOpen() const { return m_bNextChapter; }
    bool isChapterFinished() const { return m_bChapterFinished; }

protected:
    ZR_LayerDungeonList();
    virtual ~ZR_LayerDungeonList();
    // The challenge request of the tier.
    virtual unsigned short challengeRequest() const = 0;
    // The next chapter counts as open when its needed pass is below (at
    // creation of the hard list) or at most the furthest chapter.
    bool nextChapterOpen(bool strict) const;
    void takeSnapshot();
    // The listed dungeons of the mode, and the row count for them.
    cocos2d::CCArray* listedDungeons() const;
    bool offersGiveUp() const;
    int rowsFor(cocos2d::CCArray* dungeons) const;
    void encounterCell(cocos2d::extension::CCTableViewCell* cell, unsigned int idx, const cocos2d::CCPoint& place);
    void closeToCampaign(bool refresh);
    void holdDungeons(cocos2d::CCArray* dungeons);
    void holdFought(ZR_DungeonData* dungeon);
    void scrollTo(int n, bool changed);
    // The chapter's name on its banner.
    void showChapterName(const char* name);

    cocos2d::CCLabelTTF* text_title;
    cocos2d::CCLabelTTF* chapterText;
    cocos2d::extension::CCTableView* m_pTable;
    int m_nChapterId;
    ZR_ChapterData* m_pChapter;
    cocos2d::CCArray* m_pDungeons;
    int m_nRows;
    ZR_DungeonData* m_pFoughtDungeon;
    cocos2d::CCNode* scrollsize;
    int m_nLevel;
    unsigned long long m_nExp;
    int m_nEnergy;
    int m_nDiscovery;
    unsigned short m_nNowDungeonId;
    unsigned short m_nCompareChapterId;
    cocos2d::CCSize m_cellSize;
    bool m_bChapterFinished;
    bool m_bNextChapter;
    int m_nStarsBefore;
    float m_fPointerShift;
    unsigned char m_type;
    bool m_bInBattle;
};

#endif
