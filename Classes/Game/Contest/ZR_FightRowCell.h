#ifndef __ZR_FIGHTROWCELL_H__
#define __ZR_FIGHTROWCELL_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCInvocation.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelFX; namespace extension { class CCBAnimationManager; } }

// What the contests' fight-list cells share: a fight row ("ccbfiles/obj_king_rp_unit.ccbi")
// for an object of the cell's record class, a text line ("ccbfiles/obj_king_rp_unit%d.ccbi"
// by the line's Type) for a ZR_KingFightUnitDescrible, and the fight layout for no object.
class ZR_FightRowCell : public ZR_LayerWindow,
                        public cocos2d::extension::CCBMemberVariableAssigner,
                        public cocos2d::extension::CCBSelectorResolver
{
public:
    // The content size of "cellSize": the row size of the list.
    cocos2d::CCSize getUnitSize();
    // The record shown, or null for a text line and a measuring cell.
    cocos2d::CCObject* getRecord() const { return m_pRecord; }
    // The layout the cell was built from.
    const std::string& getLayoutFile() const { return m_layout; }

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // The replay button: stores the fight in its manager and asks for its replay.
    virtual void onClickReport(cocos2d::CCObject* sender) = 0;
    void onReportControl(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

protected:
    ZR_FightRowCell();
    virtual ~ZR_FightRowCell();

    // Loads the row for `object` (steps after the layer's own initialisation).
    bool build(cocos2d::CCObject* object);
    // Whether `object` is of the cell's record class.
    virtual bool isRecord(cocos2d::CCObject* object) = 0;
    virtual std::string attackerOf(cocos2d::CCObject* record) = 0;
    virtual std::string defenderOf(cocos2d::CCObject* record) = 0;
    virtual std::string winnerOf(cocos2d::CCObject* record) = 0;
    virtual bool isNew(cocos2d::CCObject* record) = 0;
    virtual void setOld(cocos2d::CCObject* record) = 0;
    // Fills the fight row from its record.
    void structData(cocos2d::CCObject* record, cocos2d::extension::CCBAnimationManager* timelines);

    cocos2d::CCLabelFX* m_pFighter;
    cocos2d::CCLabelFX* m_pWiner;
    cocos2d::CCNode* cellSize;
    cocos2d::CCLabelFX* m_pLabelWait;
    cocos2d::CCObject* m_pRecord;
    std::string m_layout;
};

#endif
