/*
 * Declares the knockout page together with the rules behind its bracket. arrange(), phaseName()
 * and replayButtonsShown() are static and read no page state; onResetWnd() combines them into what
 * is shown. The layout reader fills the bound members while the page loads, server replies enter
 * through onServerMsgRecv(), and the click handlers work from m_Type and m_matches.
 */
#ifndef __ZR_LAYERONESFIGHT_H__
#define __ZR_LAYERONESFIGHT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCInvocation.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCArray;
class CCLabelTTF;
class CCMenuItemImage;
class CCSpriteFrame;
namespace extension { class CCControlButton; class CCScale9Sprite; }
}
class SerBuffer;
class ZR_LayerOnesReport;
class ZR_OnesRec;
class ZR_OnesRole;

// The one-on-one final stage of one list: the bracket of eight, its lines, the
// phase and countdown, the role's support, the champion, the replay buttons and
// the report, support and rules entries.
class ZR_LayerOnesFight : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver,
                          public cocos2d::extension::CCTableViewDataSource,
                          public cocos2d::extension::CCTableViewDelegate
{
public:
    // Where the matches of a list go: quarter-finals 0-3, semi-finals 4-5, the final 6;
    // the qualifier winners of slots 0-7; and the lines hidden because their player went through.
    struct Bracket
    {
        ZR_OnesRec* matches[7] = {};
        // Null for a qualifier without a winner; headFilled tells that case apart from a slot with
        // no qualifier at all.
        ZR_OnesRole* heads[8] = {};
        bool headFilled[8] = {};
        // Indexed by head slot; true when that player won a quarter-final.
        bool slotLineHidden[8] = {};
        // True when the winner of that quarter-final also won a semi-final.
        bool pairLineHidden[4] = {};
        // True for the semi-final whose winner also won the final.
        bool halfLineHidden[2] = {};
    };
    static Bracket arrange(cocos2d::CCArray* matches);
    // The phase line of a Status.
    static const char* phaseName(unsigned char status);
    // How many replay buttons a Status shows: 0, 4 quarter-finals, 6 with the semi-finals, or all 7.
    static int replayButtonsShown(unsigned char status);

    // The page is autoreleased, so the caller must add or retain it to keep it; null when init()
    // fails.
    static ZR_LayerOnesFight* create();
    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // The table hooks are inert: the page reports zero cells, so it never has to supply one.
    virtual void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*) {}
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView*) { return cocos2d::CCSize(); }
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView*, unsigned int)
    {
        return nullptr;
    }
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) { return 0; }
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView*) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView*) {}
    virtual unsigned char getType() const { return m_Type; }
    // Stores the value only; the tabs follow at the next onResetWnd().
    virtual void setType(unsigned char v) { m_Type = v; }

    void tickTime(float dt);
    // Drops the pointer whichever popup it holds, and does not close that popup.
    void removeReport();
    // Forgets the report popup when it is the one given (however it went).
    void forgetReport(ZR_LayerOnesReport* report);
    ZR_LayerOnesReport* getReport() const { return m_pReport; }
    // Null both for a slot out of range and for one without a match, so callers need a single
    // test.
    ZR_OnesRec* matchAt(int slot) const { return slot >= 0 && slot < 7 ? m_matches[slot] : nullptr; }
    void sc_cross_history(SerBuffer* buffer);
    void sc_cross_price_list(SerBuffer* buffer);
    // The signature is the one callfuncND_selector expects, through which the constructor
    // registers it.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    void onSkyClick(cocos2d::CCObject* sender);
    void onEarthClick(cocos2d::CCObject* sender);
    void onCloseLiveClick(cocos2d::CCObject* sender) {}
    void onDetailClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onReplay1_1Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onReplay1_2Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onReplay1_3Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onReplay1_4Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onReplay2_1Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onReplay2_2Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onReplay3_1Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onPreClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onPriceClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onEightClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    // The number the next page will take. It grows by one with each page made, so the newest page
    // holds LayerId - 1.
    static int LayerId;

protected:
    ZR_LayerOnesFight();
    virtual ~ZR_LayerOnesFight();

private:
    void openReplay(int slot);
    void openReport(int kind, cocos2d::CCArray* list);

    // The labels, lines, nodes and buttons come from the layout and stay null when it lacks their
    // name, hence the tests before use.
    cocos2d::CCLabelTTF* m_pTimeCount;
    cocos2d::CCLabelTTF* m_pRound;
    cocos2d::CCLabelTTF* m_pTitle;
    cocos2d::CCLabelTTF* m_pDes;
    cocos2d::CCLabelTTF* m_pBetRole;
    cocos2d::CCLabelTTF* m_pBetCoin;
    cocos2d::extension::CCScale9Sprite* m_pLine[8];
    // One line for each quarter-final, where m_pLine has one for each head slot and m_pLine3 one
    // for each semi-final.
    cocos2d::extension::CCScale9Sprite* m_pLine2[4];
    cocos2d::extension::CCScale9Sprite* m_pLine3[2];
    cocos2d::CCNode* m_pNode[8];
    cocos2d::CCNode* m_pNodeEmperor;
    cocos2d::CCLabelTTF* m_pEmperorName;
    cocos2d::extension::CCControlButton* m_pReplay[7];
    cocos2d::CCMenuItemImage* m_pSkyButton;
    cocos2d::CCMenuItemImage* m_pEarthButton;
    // Borrowed from the list in ZR_OnesData without a retain, so an entry is good only while
    // something else keeps the match alive.
    ZR_OnesRec* m_matches[7];
    // References taken in init() and released in the destructor; null where a button or its image
    // was missing.
    cocos2d::CCSpriteFrame* m_tabFrames[4];
    // 0 is the sky tab and 1 the earth tab.
    unsigned char m_Type;
    // The open report popup or null. Not retained, so it has to be cleared when the popup goes.
    ZR_LayerOnesReport* m_pReport;
    // This page's number, compared with LayerId in the destructor to tell whether a newer page was
    // made.
    int m_nLayerId;
};

#endif
