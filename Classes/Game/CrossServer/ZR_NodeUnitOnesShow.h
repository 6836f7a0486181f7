/*
 * Declares a list line that is its own layout owner: the reader binds its labels and size node by
 * name while init runs. Instances come from create and live by reference counting, as the
 * constructor and destructor are protected.
 */
#ifndef __ZR_NODEUNITONESSHOW_H__
#define __ZR_NODEUNITONESSHOW_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "base_nodes/CCNode.h"

namespace cocos2d { class CCLabelTTF; }

// One line of a sky or earth list: kind 1 one text ("ccbfiles/obj_king_rp_unit5.ccbi"),
// kind 0 one or two names ("ccbfiles/obj_king_rp_unit6.ccbi").
class ZR_NodeUnitOnesShow : public cocos2d::CCNode,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver
{
public:
    // Same as the three-argument form with a null second text.
    static ZR_NodeUnitOnesShow* create(int kind, const char* text);
    static ZR_NodeUnitOnesShow* create(int kind, const char* text, const char* text2);

    // Plain storage for the caller, 0 at first. init does not copy its kind here, so a kind 1 line
    // also reports 0 until setType is called.
    virtual unsigned char getType() const { return m_Type; }
    virtual void setType(unsigned char v) { m_Type = v; }
    virtual bool init(int kind, const char* text, const char* text2);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // The content size of "cellSize".
    cocos2d::CCSize getNodeSize();
    // Both labels may be null, when the layout was not loaded or lacks the name; the caller gets
    // no reference of its own.
    cocos2d::CCLabelTTF* getLabelDes() const { return m_pLabelDes; }
    cocos2d::CCLabelTTF* getLabelDes2() const { return m_pLabelDes2; }

protected:
    ZR_NodeUnitOnesShow();
    virtual ~ZR_NodeUnitOnesShow();

private:
    // Its content size stands for the size of the line; null makes getNodeSize return zero.
    cocos2d::CCNode* cellSize;
    cocos2d::CCLabelTTF* m_pLabelDes;
    cocos2d::CCLabelTTF* m_pLabelDes2;
    unsigned char m_Type;
};

#endif
