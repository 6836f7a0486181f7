/*
 * Builds the invitation picture from a layout file and fills in its texts. create runs init, which
 * reads the layout with this layer as owner; the reader then hands over the named nodes through
 * onAssignCCBMemberVariable, and init uses them for the background and the version. The invite
 * code and the detail line are set afterwards by the caller. A node missing from the layout leaves
 * its field null, and the code that uses it skips it.
 */
#include "ZR_LayerWebChatInvite.h"

#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Startup/DeviceHelper.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"
#include "label_nodes/CCLabelTTF.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerWebChatInvite::ZR_LayerWebChatInvite()
    : m_pLabelDetail(nullptr)
    , m_pInviteCode(nullptr)
    , m_pLabelVersion(nullptr)
    , m_pFile(nullptr)
{
}

ZR_LayerWebChatInvite::~ZR_LayerWebChatInvite()
{
    // Balances the retain that the assigner macro takes on each node it stores; fields the layout
    // didn't fill are null and skipped.
    CC_SAFE_RELEASE(m_pLabelDetail);
    CC_SAFE_RELEASE(m_pInviteCode);
    CC_SAFE_RELEASE(m_pLabelVersion);
    CC_SAFE_RELEASE(m_pFile);
}

ZR_LayerWebChatInvite* ZR_LayerWebChatInvite::create()
{
    ZR_LayerWebChatInvite* picture = new ZR_LayerWebChatInvite();
    if (picture->init())
    {
        picture->autorelease();
        return picture;
    }
    // Not autoreleased yet at this point, so the object is deleted directly.
    delete picture;
    return nullptr;
}

bool ZR_LayerWebChatInvite::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout("ccbfiles/gui_warning_share_3.ccbi", this);
    if (!root)
    {
        // An empty picture is not worth sending.
        return false;
    }
    addChild(root);
    const char* background = ZR_SDKFactory::getInstance()->getSDKPlatform()->getBackGround();
    // The background is optional: without a name, a holder node or a readable layout the picture
    // is still made.
    if (m_pFile && background && *background)
    {
        if (CCNode* node = zr_window::readLayout(background, nullptr))
            m_pFile->addChild(node);
    }
    if (m_pLabelVersion)
        m_pLabelVersion->setString(DeviceHelper::getVervion());
    return true;
}

void ZR_LayerWebChatInvite::setInviteCode(const char* code)
{
    if (m_pInviteCode)
        m_pInviteCode->setString(code ? code : "");
}

void ZR_LayerWebChatInvite::setTextDetail(const char* text)
{
    if (m_pLabelDetail)
        m_pLabelDetail->setString(text ? text : "");
}

bool ZR_LayerWebChatInvite::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                      CCNode* pNode)
{
    // The base window has first claim on a name; only names it refuses reach the fields below.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pLabelDetail", CCLabelTTF*, m_pLabelDetail);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pInviteCode", CCLabelTTF*, m_pInviteCode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pLabelVersion", CCLabelTTF*, m_pLabelVersion);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pFile", CCNode*, m_pFile);
    return false;
}

// No menu item gets a handler, since the picture takes no input; the control resolver below does
// the same.
SEL_MenuHandler ZR_LayerWebChatInvite::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerWebChatInvite::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
