/*
 * Builds a single line of text from one of two layouts chosen by kind. Both create overloads end
 * in init, which loads the layout, has its nodes bound through onAssignCCBMemberVariable and then
 * writes the texts. Lists can ask getNodeSize for the room the line takes.
 */
#include "ZR_NodeUnitOnesShow.h"

#include "label_nodes/CCLabelTTF.h"

#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_NodeUnitOnesShow* ZR_NodeUnitOnesShow::create(int kind, const char* text)
{
    // The null second text leaves that label as the layout has it.
    return create(kind, text, nullptr);
}

ZR_NodeUnitOnesShow* ZR_NodeUnitOnesShow::create(int kind, const char* text, const char* text2)
{
    ZR_NodeUnitOnesShow* line = new ZR_NodeUnitOnesShow();
    if (line->init(kind, text, text2))
    {
        line->autorelease();
        return line;
    }
    delete line;
    return nullptr;
}

ZR_NodeUnitOnesShow::ZR_NodeUnitOnesShow()
    : cellSize(nullptr)
    , m_pLabelDes(nullptr)
    , m_pLabelDes2(nullptr)
    , m_Type(0)
{
}

ZR_NodeUnitOnesShow::~ZR_NodeUnitOnesShow()
{
    CC_SAFE_RELEASE(cellSize);
    CC_SAFE_RELEASE(m_pLabelDes);
    CC_SAFE_RELEASE(m_pLabelDes2);
}

bool ZR_NodeUnitOnesShow::init(int kind, const char* text, const char* text2)
{
    const char* file = kind == 1 ? "ccbfiles/obj_king_rp_unit5.ccbi" : kind == 0 ? "ccbfiles/obj_king_rp_unit6.ccbi"
                                                                                 : nullptr;
    // A kind other than 0 or 1 loads nothing yet still succeeds: the node is empty and getNodeSize
    // gives zero.
    if (!file)
        return true;
    if (CCNode* root = zr_window::readLayout(file, this))
        addChild(root);
    // The labels are bound while the layout loads, so they can be written only after readLayout.
    if (m_pLabelDes)
        m_pLabelDes->setString(text ? text : "");
    // Kind 1 ignores text2, even if its layout binds a second label.
    if (kind == 0 && text2 && m_pLabelDes2)
        m_pLabelDes2->setString(text2);
    return true;
}

CCSize ZR_NodeUnitOnesShow::getNodeSize()
{
    // This is the node's untransformed size; a scale set on the line or on "cellSize" is not
    // counted.
    return cellSize ? cellSize->getContentSize() : CCSizeZero;
}

bool ZR_NodeUnitOnesShow::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    return bind(name, "cellSize", pNode, cellSize) || bind(name, "m_pLabelDes", pNode, m_pLabelDes) ||
           bind(name, "m_pLabelDes2", pNode, m_pLabelDes2);
}

SEL_MenuHandler ZR_NodeUnitOnesShow::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_NodeUnitOnesShow::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
