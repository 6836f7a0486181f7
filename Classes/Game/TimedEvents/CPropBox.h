#ifndef __CPROPBOX_H__
#define __CPROPBOX_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"

#include "ZR_KingTreasuresEventManager.h"

namespace cocos2d {
class CCLabelTTF;
class CCParticleSystem;
class CCSprite;
namespace extension { class CCBAnimationManager; }
}

// One card of the treasure-house board: the reward's picture and number, its quality
// frame, a fragment mark, the plain or special frame of its position, a blink
// highlight and a short effect whenever the card changes. A tap opens the reward's detail.
class CPropBox : public cocos2d::CCLayer,
                 public cocos2d::extension::CCBSelectorResolver,
                 public cocos2d::extension::CCBMemberVariableAssigner
{
public:
    static const char* const kLayout;

    // Autoreleased; null on failure.
    static CPropBox* create();

    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Shows the card; false (nothing changed) when its picture cannot be set.
    bool setCard(const p_treaHouse_card* card);
    bool setPvrSprite(const char* path);
    bool setPropSprite(const char* path);
    bool setPropSprite(unsigned int itemTemplateID);
    bool setGerSprite(unsigned int generalTemplateID);
    // Tints the quality frame by the reward's star; shows the fragment mark of fragment items.
    void setQuality(const p_treaHouse_card* card);
    void visableBlink(bool visible);
    // Restarts the change effect.
    void openSwap();
    // A new sprite of the picture shown (with the fragment mark for fragments); the caller owns it.
    bool copyPropSprite(cocos2d::CCSprite** out);

    void onCheckClicked(cocos2d::CCObject* sender);

    const p_treaHouse_card& getCard() const { return *m_pCard; }
    cocos2d::CCSprite* getPropSprite() const { return m_pPropSprite; }
    cocos2d::CCLabelTTF* getNum() const { return m_pNum; }
    cocos2d::CCNode* getPiece() const { return m_pPiece; }
    cocos2d::CCSprite* getSpecialBox() const { return m_pSpecialBox; }
    cocos2d::CCSprite* getNormalBox() const { return m_pNormalBox; }
    cocos2d::CCSprite* getQualitySprite() const { return m_pSpriteQuality; }
    cocos2d::CCNode* getBlinkNode() const { return m_pBlinkEffectNode; }
    // The item template that pictures a reward type (0 to 7); 0 for any other type.
    static unsigned short itemForType(unsigned char type);

protected:
    CPropBox();
    virtual ~CPropBox();

private:
    bool showTexture(cocos2d::CCTexture2D* texture);

    cocos2d::CCSprite* m_pPropSprite;
    cocos2d::CCSprite* m_pPriceSprite;
    cocos2d::CCNode* m_pBox1;
    cocos2d::CCNode* m_pPiece;
    cocos2d::CCSprite* m_pSpriteQuality;
    cocos2d::CCLabelTTF* m_pNum;
    p_treaHouse_card* m_pCard;
    cocos2d::CCParticleSystem* m_pChangeEffect;
    cocos2d::CCSprite* m_pSpecialBox;
    cocos2d::CCSprite* m_pNormalBox;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
    cocos2d::CCNode* m_pBlinkEffectNode;
};

#endif
