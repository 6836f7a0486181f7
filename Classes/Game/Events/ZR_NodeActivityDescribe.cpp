/*
 * Loads the activity header from its layout and lets the owner fill the labels. create runs init,
 * where reading the layout hands each named node to onAssignCCBMemberVariable; the setters and
 * getNodeSize then work on whatever was bound. A node the layout lacks stays null, and calls for
 * it do nothing or give a zero size.
 */
#include "ZR_NodeActivityDescribe.h"

#include "label_nodes/CCLabelTTF.h"

#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_event_unit_0.ccbi";

}  // namespace

ZR_NodeActivityDescribe::ZR_NodeActivityDescribe()
    : size(nullptr), m_pTimeCount(nullptr), m_pDiscription(nullptr), m_pDetail(nullptr)
{
}

// Each bound member holds one reference, dropped here; members that were never bound are null and
// skipped.
ZR_NodeActivityDescribe::~ZR_NodeActivityDescribe()
{
    CC_SAFE_RELEASE(size);
    CC_SAFE_RELEASE(m_pTimeCount);
    CC_SAFE_RELEASE(m_pDiscription);
    CC_SAFE_RELEASE(m_pDetail);
}

ZR_NodeActivityDescribe* ZR_NodeActivityDescribe::create()
{
    ZR_NodeActivityDescribe* node = new ZR_NodeActivityDescribe();
    if (node->init())
    {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool ZR_NodeActivityDescribe::init()
{
    CCLayer::init();
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    // Succeeds even when no layout could be read, so the owner then gets an empty header rather
    // than null.
    return true;
}

bool ZR_NodeActivityDescribe::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    // The chain stops at the first matching name. A new layout member needs a null start in the
    // constructor, a bind here and a release in the destructor.
    return bind(name, "size", pNode, size) || bind(name, "m_pTimeCount", pNode, m_pTimeCount) ||
           bind(name, "m_pDiscription", pNode, m_pDiscription) || bind(name, "m_pDetail", pNode, m_pDetail) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_NodeActivityDescribe::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_NodeActivityDescribe::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_NodeActivityDescribe::setDiscribe(const char* text)
{
    if (m_pDiscription)
        m_pDiscription->setString(text ? text : "");
}

void ZR_NodeActivityDescribe::setTimeLeft(const char* text)
{
    if (m_pTimeCount)
        m_pTimeCount->setString(text ? text : "");
}

void ZR_NodeActivityDescribe::setDetail(const char* text)
{
    if (!m_pDetail)
        return;
    m_pDetail->setString(text ? text : "");
    m_pDetail->setVisible(true);
}

CCSize ZR_NodeActivityDescribe::getNodeSize() const
{
    return size ? size->getContentSize() : CCSizeZero;
}
