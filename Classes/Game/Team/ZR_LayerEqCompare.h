/*
 * Declares the window that compares lineups by paging through them. It is the delegate of both of
 * its scroll views and the host of the head icons, so drags and calls to moveToIndex end up in the
 * same selection state. Heads and pages are numbered alike from 0 over the filled records, and
 * m_selected is such a number, not a lineup position.
 */
#ifndef __ZR_LAYEREQCOMPARE_H__
#define __ZR_LAYEREQCOMPARE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/Window/ZR_LayerWindow.h"
#include "ZR_GerAidHost.h"
#include "ZR_TeamData.h"

namespace cocos2d { class CCArray; class CCSprite; }

// Another role's lineup one general at a time: a strip of heads (four fit)
// over a horizontal pager of ZR_LayerEqOther pages. Owns the generals and
// items of the six records it is given.
class ZR_LayerEqCompare : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver,
                          public cocos2d::extension::CCScrollViewDelegate,
                          public ZR_GerAidHost
{
public:
    // The equal values do not clash: one tags the page layer inside its scroll view, the other the
    // icon inside a head cell.
    enum { kPageContainerTag = 50, kHeadIconTag = 50 };

    // records: six pointers, lineup positions 0-5; the window takes over the
    // references their generals and items hold and clears the given records.
    static ZR_LayerEqCompare* create(TeamDataStruct** records, cocos2d::CCArray* lieutenants, int selected,
                                     const char* title, unsigned short atkBonus, unsigned short hpBonus);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // Call it once, through create: it empties the caller's records and builds the scroll views.
    virtual bool init(TeamDataStruct** records, cocos2d::CCArray* lieutenants, int selected, const char* title,
                      unsigned short atkBonus, unsigned short hpBonus);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);

    virtual int getGerAidHostKind() { return kComparePages; }
    virtual void moveToIndex(unsigned char index);
    // Moves only the highlight; previous is -1 when nothing was lit. The caller updates
    // m_selected.
    void changeSelect(int previous, int selected);
    void whenMoveOver(cocos2d::CCNode* container);
    void onBackClicked(cocos2d::CCObject* sender, unsigned int event);

    int getSelected() { return m_selected; }
    int getPageCount() { return m_pageCount; }
    int getHeadCount() { return m_headCount; }
    float getCellWidth() { return m_cellWidth; }
    // Both container getters return null as long as their scroll view does not exist.
    cocos2d::CCNode* getHeadContainer();
    cocos2d::CCNode* getPageContainer();
    cocos2d::extension::CCScrollView* getPageScroller() { return m_pPageView; }
    // Points into this window, so the result must not outlive it; entries without a general have a
    // null ger.
    TeamDataStruct* getRecords() { return m_records; }

protected:
    ZR_LayerEqCompare();
    virtual ~ZR_LayerEqCompare();

private:
    void placeHeads(bool atOnce);

    cocos2d::CCNode* m_pScoller;
    // Not retained here, like m_pHeadView: the layout node it is added to keeps it alive.
    cocos2d::extension::CCScrollView* m_pPageView;
    int m_pageCount;
    int m_selected;
    cocos2d::CCNode* m_pNodeScroller;
    cocos2d::extension::CCScrollView* m_pHeadView;
    cocos2d::CCSprite* m_pSpRight;
    cocos2d::CCSprite* m_pSpLeft;
    int m_headCount;
    float m_cellWidth;
    // Indexed by lineup position, gaps included, and released in the destructor.
    TeamDataStruct m_records[6];
    // Retained, because the pages read it through a plain pointer.
    cocos2d::CCArray* m_pLieutenants;
    cocos2d::CCNode* text_tile;
};

#endif
