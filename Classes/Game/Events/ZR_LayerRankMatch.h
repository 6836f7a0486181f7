#ifndef __ZR_LAYERRANKMATCH_H__
#define __ZR_LAYERRANKMATCH_H__

#include <string>

#include "Game/Events/ZR_LayerEventDetail.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}
class ZR_RankMatchManager;

// A ranking event's page in the events hall: a countdown to the event's stop time
// over a table with one row per list entry. It asks for a fresh list when built
// and rebuilds its rows on every refresh reply.
class ZR_LayerRankMatch : public ZR_LayerEventDetail
{
public:
    virtual bool init(int kind);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);

    void timeTick(float dt);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    cocos2d::CCLabelTTF* getTimeCount() { return m_pTimeCount; }

protected:
    explicit ZR_LayerRankMatch(unsigned short refreshReply);
    virtual ~ZR_LayerRankMatch();

    virtual ZR_RankMatchManager* manager() = 0;
    virtual const char* layoutFile() = 0;
    // The row of list entry `index` (-1: a row that only measures), autoreleased.
    virtual ZR_LayerWindow* createRow(int index) = 0;
    virtual cocos2d::CCSize rowSize(ZR_LayerWindow* row) = 0;
    // The countdown text for `left` seconds (above 0).
    virtual std::string countdown(long long left) = 0;
    virtual void sendRefresh() = 0;

private:
    const unsigned short m_refreshReply;
    cocos2d::CCLabelTTF* m_pTimeCount;
    cocos2d::CCSprite* m_pHeader;
    cocos2d::CCLabelTTF* m_pTitle;
};

#endif
