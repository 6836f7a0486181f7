#ifndef __ZR_LAYEREVENTKINGTREASURE_H__
#define __ZR_LAYEREVENTKINGTREASURE_H__

#include <functional>
#include <vector>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"
#include "Game/Window/ZR_MessageList.h"

#include "CStatusButton.h"
#include "ZR_KingTreasuresEventManager.h"

namespace cocos2d {
class CCLabelTTF;
class CCMenuItemImage;
class CCParticleSystemQuad;
class CCSprite;
}
class CPropBox;
class ZR_LayerAllEvent;

// The treasure-house page of the events hall: the 16-card board, exploring once (free
// or for gold) or ten times, refreshing the board, the costs and free explorations,
// the role's rank and mark, the progress over the five base boxes, the countdown, the
// rank window and the rank reward. Explorations are shown one turn at a time: a
// highlight runs round the board to each won card, the won pictures fly off, the
// rewards are listed, and two seconds later the next queued turn starts.
class ZR_LayerEventKingTreasure : public ZR_LayerWindow,
                                  public cocos2d::extension::CCBMemberVariableAssigner,
                                  public cocos2d::extension::CCBSelectorResolver,
                                  public ZR_MsgListDelegate
{
public:
    enum MENU_ITEM
    {
        kMenuExploreFree = 0,
        kMenuExploreOne,
        kMenuExploreTen,
        kMenuRewardGet,
        kMenuRankBar,
        kMenuRefresh,
        kMenuCount
    };
    enum
    {
        kPositions = 16,
        kMarks = 6,
        kBoxes = 5
    };
    static const char* const kLayout;
    static const char* const kHighlightLayout;
    // Where the won pictures fly to, in the page's space, and how long they take.
    static const float kFlightX;
    static const float kFlightY;
    static const float kFlightSeconds;
    // The pause after a turn before the next one starts.
    static const float kTurnPause;

    // Autoreleased; null on failure.
    static ZR_LayerEventKingTreasure* create();
    // The source of the runs' random choice (rand() when empty); tests fix it.
    static void setRandomSource(const std::function<int()>& source);

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void onListRemoved();
    virtual unsigned short getBoxIndexLastGet() const { return m_nLastBox; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    void onFreeTimesClicked(cocos2d::CCObject* sender);
    void onGetRewardClicked(cocos2d::CCObject* sender);
    void onRankBarClicked(cocos2d::CCObject* sender);
    void onSearchTenTimesClicked(cocos2d::CCObject* sender);
    void onRefreshCliecked(cocos2d::CCObject* sender);
    void onSearchOneTimeClicked(cocos2d::CCObject* sender);
    void onPassAnimationClick(cocos2d::CCObject* sender);
    void onTreasureBox1Clicked(cocos2d::CCObject* sender);
    void onTreasureBox2Clicked(cocos2d::CCObject* sender);
    void onTreasureBox3Clicked(cocos2d::CCObject* sender);
    void onTreasureBox4Clicked(cocos2d::CCObject* sender);
    void onTreasureBox5Clicked(cocos2d::CCObject* sender);
    void request_open_base_box(unsigned char index);

    void enableMenuItem(int item, bool enabled);
    void updatePropBoxByIndes(unsigned short index);
    void updateAllPropBoxes();
    void updateUINode();
    void updateLabels();
    void updateProgressNodes();
    void updateOpenedBoxes();
    void updateMenuItem();
    void updateEndTime(float dt);

    // The exploration animation.
    bool exploreOneTime();
    void goStart(const p_treaHouse_card* card);
    void executeRandomSteps(unsigned short& steps, unsigned short target);
    void turn(unsigned short steps);
    void nextCallAfter(float seconds);
    void callFuncTurn();
    void nextOne();
    void visiableOne(unsigned short position, bool visible);
    void visiablePreOne(unsigned short position, bool visible);
    void visiableBlink(unsigned short index, bool visible);
    void onTurnStop();
    void onOneRoundFinished();
    void onStartFly();
    void onStopFly(cocos2d::CCNode* node);
    void getReady4Next();
    void onBeginRefresh();
    void passAll();
    bool getRewardDetail(const p_treaHouse_card& card, ZR_MessageTitleWithDetail* entry, unsigned short multiplier);

    // The bar's width for box progress `progress`, the role's mark and the thresholds of
    // positions 1 to 5 (0: not arrived), over a full width of `full`: signed, in floating
    // point, within [0, full].
    static float barWidth(unsigned int progress, unsigned int mark, const unsigned int thresholds[kBoxes],
                          const bool known[kBoxes], float full);

    // What the page shows and holds, for the walk and the tests.
    bool isAnimating() const { return m_bAnimating; }
    unsigned short getCurrentPosition() const { return m_nCurrentPos; }
    unsigned short getRunningPosition() const { return m_nRunningPos; }
    unsigned short getSteps() const { return m_nSteps; }
    unsigned short getMultiplier() const { return m_nMultiplier; }
    int getStepMode() const { return m_nStepMode; }
    const std::vector<p_treaHouse_card>& getGainedList() const { return m_gained; }
    cocos2d::CCNode* getHighlight(int index) const
    {
        return index >= 0 && index < kPositions ? m_pHighlights[index] : nullptr;
    }
    bool getBlinkFlag(int index) const { return index >= 0 && index < kPositions && m_blink[index] != 0; }
    CPropBox* getPropBox(int index) const;
    cocos2d::CCNode* getPositionNode(int index) const
    {
        return index >= 0 && index < kPositions ? m_pBoxNodes[index] : nullptr;
    }
    cocos2d::CCMenuItemImage* getMenuItem(int item) const
    {
        return item >= 0 && item < kMenuCount ? m_pMenuItems[item] : nullptr;
    }
    cocos2d::CCNode* getFreeNode() const { return m_pFreeNode; }
    cocos2d::CCNode* getHonoreeNode() const { return m_pHonoreeNode; }
    cocos2d::CCNode* getExpendNode() const { return m_pExpendNode; }
    cocos2d::CCNode* getPassNode() const { return m_pPassNode; }
    cocos2d::CCSprite* getProgressBar() const { return m_pProgressBar; }
    // The bar's full width (its texture rectangle when first drawn).
    float getBarFullWidth() const { return m_barRect.size.width; }
    cocos2d::CCSprite* getOpenedBox(int index) const
    {
        return index >= 0 && index < kBoxes ? m_pOpenedBoxes[index] : nullptr;
    }
    const CStatusButton& getMark(int index) const { return m_marks[index]; }
    const CStatusButton& getBaseBox(int index) const { return m_baseBoxes[index]; }
    cocos2d::CCLabelTTF* getLabel(const char* member) const;
    // The events hall this page lies in, or null.
    ZR_LayerAllEvent* findHall();

protected:
    ZR_LayerEventKingTreasure();
    virtual ~ZR_LayerEventKingTreasure();

private:
    // One notice line per gained card, the boxes of those cards redrawn, the multiplier moved on.
    void noteGained(cocos2d::CCArray* lines);
    void showLines(cocos2d::CCArray* lines);
    // The rank window on the events hall, tag 10086.
    void openRankWindow();
    void setLabel(cocos2d::CCLabelTTF* label, const std::string& text);
    void showNotice(const char* text);
    void waitBox();

    cocos2d::CCNode* m_pFreeNode;
    cocos2d::CCNode* m_pHonoreeNode;
    cocos2d::CCNode* m_pExpendNode;
    cocos2d::CCNode* m_pPassNode;
    cocos2d::CCLabelTTF* m_pCurrentRank;
    cocos2d::CCLabelTTF* m_pSearchValue;
    cocos2d::CCLabelTTF* m_pStopTime;
    cocos2d::CCMenuItemImage* m_pMenuItems[kMenuCount];
    cocos2d::CCLabelTTF* m_pRefreshNeedCoin;
    cocos2d::CCLabelTTF* m_pOneTimeNeedGold;
    cocos2d::CCLabelTTF* m_pTenTimesNeedGold;
    cocos2d::CCLabelTTF* m_pFreeTimes;
    cocos2d::CCParticleSystemQuad* m_pParticle;
    cocos2d::CCSprite* m_pProgressBar;
    cocos2d::CCNode* m_pBoxNodes[kPositions];
    cocos2d::CCNode* m_pMarkNodes[kMarks][2];
    cocos2d::CCNode* m_pBoxButtonNodes[kBoxes][2];
    cocos2d::CCLabelTTF* m_pBoxValues[kBoxes];
    cocos2d::CCSprite* m_pOpenedBoxes[kBoxes];
    CStatusButton m_marks[kMarks];
    CStatusButton m_baseBoxes[kBoxes];

    unsigned short m_nMultiplier;
    cocos2d::CCNode* m_pHighlights[kPositions];
    unsigned char m_blink[kPositions];
    std::vector<p_treaHouse_card> m_gained;
    int m_nStep;
    unsigned short m_nSteps;
    unsigned short m_nCurrentPos;
    unsigned short m_nRunningPos;
    unsigned short m_nCardCounter;
    bool m_bAnimating;
    int m_nStepMode;
    unsigned short m_nLastBox;
    bool m_bRankAsked;
    bool m_bBarTaken;
    cocos2d::CCRect m_barRect;
    // The delay before the next step of a run.
    float m_fDelTime;
};

#endif
