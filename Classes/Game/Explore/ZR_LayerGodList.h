#ifndef __ZR_LAYERGODLIST_H__
#define __ZR_LAYERGODLIST_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

// The board of sixteen god dungeon places, filled from a place file.
class ZR_LayerGodList : public ZR_LayerWindow,
                        public cocos2d::extension::CCBMemberVariableAssigner,
                        public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kPlaces = 16 };

    // Autoreleased; null when the layout or the place file cannot be read.
    static ZR_LayerGodList* create();
    virtual bool init();

    // Builds a place for every "Godger" element of the file; false when it cannot be read.
    bool installDataByConfig(const char* file);
    // Puts `node` into the place of a position code (r * 10 + c); false for
    // a code whose index falls outside the board.
    bool replaceUnitNode(cocos2d::CCNode* node, unsigned short pos);
    // The board index of a position code, -1 outside 0..15.
    static int placeIndex(unsigned short pos);
    cocos2d::CCNode* getPlace(int index) { return index >= 0 && index < kPlaces ? m_pPlace[index] : nullptr; }

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    ZR_LayerGodList();
    virtual ~ZR_LayerGodList();

    cocos2d::CCNode* m_pPlace[kPlaces];
    cocos2d::CCNode* m_pScrollLayer;
};

#endif
