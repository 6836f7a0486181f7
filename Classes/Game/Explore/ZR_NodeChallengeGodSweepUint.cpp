/*
 * Builds one sweep row and switches it between a won and a lost look. The base class binds the
 * shared nodes, while this class names its own layout and adds two nodes of its own.
 * setResultType() shows either the win pair or the fail pair, skipping nodes that were not bound.
 */
#include "ZR_NodeChallengeGodSweepUint.h"

#include "Game/Window/ZR_BindMember.h"
#include "label_nodes/CCLabelTTF.h"

USING_NS_CC;

ZR_NodeChallengeGodSweepUint::ZR_NodeChallengeGodSweepUint() : m_pFailTip(nullptr), m_pDetailHideNode(nullptr)
{
}

ZR_NodeChallengeGodSweepUint::~ZR_NodeChallengeGodSweepUint()
{
    CC_SAFE_RELEASE(m_pFailTip);
    CC_SAFE_RELEASE(m_pDetailHideNode);
}

ZR_NodeChallengeGodSweepUint* ZR_NodeChallengeGodSweepUint::create(p_reward* reward, int index)
{
    ZR_NodeChallengeGodSweepUint* row = new ZR_NodeChallengeGodSweepUint();
    if (row->init(reward, index))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

const char* ZR_NodeChallengeGodSweepUint::layoutFile() const
{
    return "ccbfiles/obj_sweep_crusadelist2.ccbi";
}

void ZR_NodeChallengeGodSweepUint::setResultType(bool won)
{
    if (m_pNodeWin)
        m_pNodeWin->setVisible(won);
    if (m_pDetailHideNode)
        m_pDetailHideNode->setVisible(won);
    if (m_pNodeFail)
        m_pNodeFail->setVisible(!won);
    if (m_pFailTip)
        m_pFailTip->setVisible(!won);
}

bool ZR_NodeChallengeGodSweepUint::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // The base gets the first try, so a name it accepts never reaches the two binds below.
    if (ZR_NodeSweepUnit::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !name)
        return false;
    // The || stops at the first bind that succeeds; false means the name belongs to no member
    // here.
    return zr_window::bind(name, "m_pFailTip", pNode, m_pFailTip)
        || zr_window::bind(name, "m_pDetailHideNode", pNode, m_pDetailHideNode);
}
