#include "ZR_LayerWeiboShare.h"

#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "label_nodes/CCLabelTTF.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerWeiboShare::ZR_LayerWeiboShare()
    : m_title(nullptr)
    , text_message(nullptr)
    , m_onOk(nullptr)
    , m_onCancel(nullptr)
    , m_nType(0)
    , m_bOkTouched(false)
    , m_bCancelTouched(false)
    , m_bLocked(false)
{
}

ZR_LayerWeiboShare::~ZR_LayerWeiboShare()
{
    CC_SAFE_RELEASE(m_title);
    CC_SAFE_RELEASE(text_message);
    CC_SAFE_RELEASE(m_onOk);
    CC_SAFE_RELEASE(m_onCancel);
}

ZR_LayerWeiboShare* ZR_LayerWeiboShare::create()
{
    ZR_LayerWeiboShare* window = new ZR_LayerWeiboShare();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerWeiboShare::init()
{
    if (!CCLayer::init())
        return false;
    CCBReader* reader = new CCBReader(CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary());
    CCNode* root = reader->readNodeGraphFromFile("ccbfiles/gui_warning_share.ccbi", this);
    reader->release();
    if (root)
        addChild(root);
    else
        CCLog("ZR_LayerWeiboShare: can't read the layout 'ccbfiles/gui_warning_share.ccbi'");
    return true;
}

void ZR_LayerWeiboShare::setString(const char* text, const char* number)
{
    if (text && text_message)
        text_message->setString(text);
    m_numberText = number ? number : "";
    m_bOkTouched = false;
    m_bCancelTouched = false;
}

std::string ZR_LayerWeiboShare::getShareText() const
{
    return text_message ? text_message->getString() : "";
}

void ZR_LayerWeiboShare::onConfirmClicked(CCObject*, CCControlEvent)
{
    // Posting goes through the WeChat bridge, which is not in the client yet.
    if (m_bLocked)
        return;
}

void ZR_LayerWeiboShare::onBackClicked(CCObject*, CCControlEvent)
{
    popLayer(false);
}

bool ZR_LayerWeiboShare::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_title", CCLabelTTF*, m_title);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "text_message", CCLabelTTF*, text_message);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_onOk", CCControlButton*, m_onOk);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_onCancel", CCControlButton*, m_onCancel);
    return false;
}

SEL_MenuHandler ZR_LayerWeiboShare::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerWeiboShare::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onConfirmClicked", ZR_LayerWeiboShare::onConfirmClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBackClicked", ZR_LayerWeiboShare::onBackClicked);
    return nullptr;
}
