#ifndef __ZR_LAYERKINGBOXINFO_H__
#define __ZR_LAYERKINGBOXINFO_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}
class PropInfo;

// The popup of a treasure-house base box not opened yet: up to six of its rewards
// (picture, quality tint, name, number) and the button that opens it once the
// role's mark has reached it, else a plain close button.
class ZR_LayerKingBoxInfo : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver
{
public:
    enum
    {
        kUnits = 6
    };
    static const char* const kLayout;

    // Box index 0 to 4. Autoreleased; null on failure.
    static ZR_LayerKingBoxInfo* create(unsigned short boxIndex);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(unsigned short boxIndex);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual unsigned short getBoxIndex() const { return m_nBoxIndex; }
    virtual void setBoxIndex(unsigned short index) { m_nBoxIndex = index; }

    void onCloseClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onGetReward(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    // Shows or hides the four members of unit 0 to 5.
    void setVisableUint(unsigned short unit, bool visible);
    // Fills a unit from a reward preview entry.
    void reset(unsigned short unit, const PropInfo* entry);

    cocos2d::CCNode* getGetBtn() const { return m_pGetBtn; }
    cocos2d::CCNode* getOkBtn() const { return m_pOkBtn; }
    cocos2d::CCLabelTTF* getName(int unit) const { return unit >= 0 && unit < kUnits ? m_pNames[unit] : nullptr; }
    cocos2d::CCLabelTTF* getNum(int unit) const { return unit >= 0 && unit < kUnits ? m_pNums[unit] : nullptr; }
    cocos2d::CCSprite* getFace(int unit) const { return unit >= 0 && unit < kUnits ? m_pFaces[unit] : nullptr; }
    cocos2d::CCSprite* getQuality(int unit) const
    {
        return unit >= 0 && unit < kUnits ? m_pQualities[unit] : nullptr;
    }

protected:
    ZR_LayerKingBoxInfo();
    virtual ~ZR_LayerKingBoxInfo();

private:
    cocos2d::CCSprite* m_pQualities[kUnits];
    cocos2d::CCSprite* m_pFaces[kUnits];
    cocos2d::CCLabelTTF* m_pNames[kUnits];
    cocos2d::CCLabelTTF* m_pNums[kUnits];
    cocos2d::CCNode* m_pGetBtn;
    cocos2d::CCNode* m_pOkBtn;
    unsigned short m_nBoxIndex;
};

#endif
