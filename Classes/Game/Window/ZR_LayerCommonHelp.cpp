/*
 * Builds a help window: reads the layout, puts a rich text box into its m_pNodeDetail node and
 * fills the box with the text loadDetail supplies. The layout reader calls back into this object
 * during the read, so m_pNodeDetail has to be bound by the time readLayout returns. The close
 * handler pops the window.
 */
#include "ZR_LayerCommonHelp.h"

#include <cstring>

#include "ZR_BindMember.h"
#include "ZR_LayoutReader.h"
#include "RichBox.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kHelpLayout = "ccbfiles/gui_common_help.ccbi";

}  // namespace

ZR_LayerCommonHelp::ZR_LayerCommonHelp()
    : m_pNodeDetail(nullptr)
    , richBox(nullptr)
{
}

ZR_LayerCommonHelp::~ZR_LayerCommonHelp()
{
    // zr_window::bind retained this node, so it is released here. The rich box is held as a child
    // of the node and needs no release of its own.
    CC_SAFE_RELEASE(m_pNodeDetail);
}

// Swaps the braces in place, so the length stays the same: "{b}" becomes "<b>". There is no
// escape, so a curly brace cannot be kept as text.
void ZR_LayerCommonHelp::bracesToMarkup(std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '{')
            text[i] = '<';
        else if (text[i] == '}')
            text[i] = '>';
    }
}

const char* ZR_LayerCommonHelp::layoutFile() const
{
    return kHelpLayout;
}

bool ZR_LayerCommonHelp::init()
{
    if (!CCLayer::init())
        return false;

    CCNode* root = zr_window::readLayout(layoutFile(), this);
    if (!root)
        return false;
    addChild(root);
    if (!m_pNodeDetail)
    {
        CCLog("ZR_LayerCommonHelp: the layout '%s' has no m_pNodeDetail", layoutFile());
        return false;
    }

    richBox = RichBox::create();
    if (!richBox)
        return false;
    richBox->setPosition(CCPointZero);
    m_pNodeDetail->addChild(richBox);

    sRbfContent* content = richBox->getRbContent();
    loadDetail(content->text);
    // Has to come before reparse, which needs the markup in its angle-bracket form.
    bracesToMarkup(content->text);
    const CCSize& frame = m_pNodeDetail->getContentSize();
    content->height = frame.height;
    content->width = frame.width;
    content->scrollable = 1;
    // Comes last, so that the box is parsed with its text, size and scrolling all set.
    richBox->reparse();
    return true;
}

bool ZR_LayerCommonHelp::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // Help windows take no tutorial anchors: the window base is not asked.
    if (pTarget == this && zr_window::bind(pMemberVariableName, "m_pNodeDetail", pNode, m_pNodeDetail))
        return true;
    return false;
}

SEL_MenuHandler ZR_LayerCommonHelp::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerCommonHelp::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerCommonHelp::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    (void)pTarget;
    (void)pSelectorName;
    return nullptr;
}

void ZR_LayerCommonHelp::onCloseClick(CCObject* pSender)
{
    (void)pSender;
    popLayer(true);
}
