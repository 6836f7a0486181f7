/*
 * Lets the player pick a first general from the offers in an XML table. The table's type ids are
 * kept as strings in m_pOfferedGers, and the position in that list ties button, offer and pop-up
 * together. A button opens the confirmation, which is given this window; chooseGerback turns an
 * index into a type id and sends it. While the answer is awaited the buttons are disabled and
 * m_bWaiting is set; a refusal or the end of the wait box enables them again, and success replaces
 * the scene.
 */
#include "ZR_SceneInitGer.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Startup/ZR_LayerGerBuyConfirm.h"
#include "CCDirector.h"
#include "Game/Startup/ZR_SceneStory.h"
#include "Game/Window/ZR_Message.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kSelectRequest = 10182;
const unsigned short kSelectReply = 10183;
const char* kLayout = "ccbfiles/gui_role_chooseger.ccbi";
const char* kOfferTable = "xml/chooseger.xml";
const char* kMissingOffer = "该武将不能领取.";

}  // namespace

// m_nButton() sets the button pointers to null, which the null checks and the releases in the
// destructor rely on for buttons the layout doesn't assign.
ZR_SceneInitGer::ZR_SceneInitGer()
    : m_pNodeChoose(nullptr)
    , m_nButton()
    , m_pOfferedGers(new CCArray())
    , m_bWaiting(false)
{
    m_pOfferedGers->init();
    SocketClient::getInstance()->registerResponseObject(
        kSelectReply, callfuncND_selector(ZR_SceneInitGer::onServerMsgRecv), this);
}

ZR_SceneInitGer::~ZR_SceneInitGer()
{
    // The registration holds a pointer to this window, so it must be removed before the window is
    // gone; the client is left alone when it is no longer alive.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kSelectReply, this);
    // These references were taken by the member assigner glue, which retains each node it stores.
    CC_SAFE_RELEASE(m_pNodeChoose);
    for (CCMenuItemImage* button : m_nButton)
        CC_SAFE_RELEASE(button);
    CC_SAFE_RELEASE(m_pOfferedGers);
}

CCScene* ZR_SceneInitGer::scene()
{
    CCScene* s = CCScene::create();
    ZR_SceneInitGer* window = create();
    if (s && window)
        s->addChild(window);
    return s;
}

ZR_SceneInitGer* ZR_SceneInitGer::create()
{
    // A new object starts with one reference. autorelease hands it to the pool, so a caller that
    // wants to keep the window must add it to a parent or retain it.
    ZR_SceneInitGer* window = new ZR_SceneInitGer();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_SceneInitGer::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    // A layout that can't be read doesn't fail init: the window then has no buttons, but its
    // offers are still loaded.
    if (root)
        addChild(root);
    addGerInList();
    return true;
}

void ZR_SceneInitGer::addGerInList()
{
    // Emptied first, so that a second call doesn't list the offers twice.
    m_pOfferedGers->removeAllObjects();
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(kOfferTable, rows))
    {
        CCLog("ZR_SceneInitGer: can't read '%s'", kOfferTable);
        return;
    }
    for (const ZR_XmlRow& row : rows)
    {
        // typeid must be the first attribute of the row. A skipped row leaves no gap: if the
        // second of four is skipped, the third gets index 1 and so belongs to the second button.
        if (row.name != "ger" || row.attributes.empty() || row.attributes[0].first != "typeid")
            continue;
        m_pOfferedGers->addObject(CCString::create(row.attributes[0].second));
    }
}

bool ZR_SceneInitGer::offerAt(int index, unsigned short& typeId) const
{
    if (index < 0 || (unsigned int)index >= m_pOfferedGers->count())
        return false;
    CCString* entry = dynamic_cast<CCString*>(m_pOfferedGers->objectAtIndex(index));
    if (!entry)
        return false;
    const std::string text = entry->getCString();
    char* end = nullptr;
    // The whole text must be a decimal number that fits 16 bits: "1024" passes, "12a" fails
    // because end stops at the a, and "70000" fails the range check. An empty text needs its own
    // test, since end would then point at the terminator as it does after a good number. typeId is
    // left unchanged on failure.
    const long value = strtol(text.c_str(), &end, 10);
    if (text.empty() || !end || *end || value < 0 || value > 0xFFFF)
        return false;
    typeId = (unsigned short)value;
    return true;
}

CCMenuItemImage* ZR_SceneInitGer::getButton(int index) const
{
    return index >= 0 && index < kChoices ? m_nButton[index] : nullptr;
}

void ZR_SceneInitGer::openConfirm(int option)
{
    unsigned short typeId = 0;
    // Options count from 1 and offers from 0, so option 3 checks index 2. The type id itself isn't
    // used here; the check just keeps a pop-up from opening for a missing offer.
    if (!offerAt(option - 1, typeId))
    {
        ZR_Message::sharedZR_Message()->showMessage(kMissingOffer);
        return;
    }
    if (ZR_LayerGerBuyConfirm* popup = ZR_LayerGerBuyConfirm::create(option, this))
        pushLayer(popup, false);
}

void ZR_SceneInitGer::onClickOne(CCObject*) { openConfirm(1); }
void ZR_SceneInitGer::onClickTwo(CCObject*) { openConfirm(2); }
void ZR_SceneInitGer::onClickThree(CCObject*) { openConfirm(3); }
void ZR_SceneInitGer::onClickFour(CCObject*) { openConfirm(4); }

void ZR_SceneInitGer::onCommitClicked(CCObject*, CCControlEvent)
{
}

// Takes the index from 0, unlike openConfirm, and looks the offer up again instead of relying on
// the earlier check.
void ZR_SceneInitGer::chooseGerback(int index)
{
    unsigned short typeId = 0;
    if (!offerAt(index, typeId))
    {
        // Nothing is sent, so nothing would close the confirmation's wait box.
        ZR_Message::removeALLMessage();
        ZR_Message::sharedZR_Message()->showMessage(kMissingOffer);
        return;
    }
    cs_role_select_ger(typeId);
}

void ZR_SceneInitGer::setButtonsEnabled(bool enabled)
{
    for (CCMenuItemImage* button : m_nButton)
    {
        if (button)
            button->setEnabled(enabled);
    }
}

void ZR_SceneInitGer::cs_role_select_ger(unsigned short typeId)
{
    // Disabled before the request goes out, so that a second tap can't send another choice while
    // the first is unanswered.
    setButtonsEnabled(false);
    m_bWaiting = true;
    // The box lasts 5 seconds and then calls onWaitOver, which gives the buttons back if no reply
    // has come.
    ZR_Message::sharedZR_Message()->showMessage("", 5.0f, this, callfunc_selector(ZR_SceneInitGer::onWaitOver));
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(kSelectRequest);
    data->WriteUINT16(typeId);
    data->WriteEnd();
    request->setTag(kSelectReply);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_SceneInitGer::onWaitOver()
{
    // A reply clears m_bWaiting, so a callback arriving after it does nothing; after a success the
    // buttons thus stay disabled until the scene changes.
    if (!m_bWaiting)
        return;
    m_bWaiting = false;
    setButtonsEnabled(true);
}

const char* ZR_SceneInitGer::resultText(unsigned char result)
{
    switch (result)
    {
    case 2: return "已经领取过了.";
    case 3: return "该武将不能领取.";
    case 4: return "未知错误.";
    default: return "";
    }
}

void ZR_SceneInitGer::sc_role_select_ger(SerBuffer* buffer)
{
    // The wait ends whatever the result is, so the box and the flag are cleared before the result
    // is read.
    ZR_Message::removeALLMessage();
    m_bWaiting = false;
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        CCLog("ZR_SceneInitGer: a reply %u without its result", (unsigned)kSelectReply);
        setButtonsEnabled(true);
        return;
    }
    if (result == 1)
    {
        ZR_SDKFactory::getInstance()->getSDKPlatform()->createRole();
        // The first general's demo fight comes before the loading: story part 3
        // plays it, and its part 4 brings the loading layer.
        if (CCScene* next = ZR_SceneStory::scene(kStoryPart3))
            CCDirector::sharedDirector()->replaceScene(next);
        // Returns with the buttons still disabled, so no further choice can be made while the
        // scene change is pending.
        return;
    }
    // Results outside 1 to 4 show no notice, because resultText has only an empty string for them,
    // but they still enable the buttons.
    if (result >= 2 && result <= 4)
        ZR_Message::sharedZR_Message()->showMessage(resultText(result));
    // Refused: the player may choose again.
    setButtonsEnabled(true);
}

void ZR_SceneInitGer::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == kSelectReply)
        sc_role_select_ger(buffer);
}

bool ZR_SceneInitGer::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The base class gets the first try. After that each glue macro returns true from this method
    // when target and name match, so false means the name is unknown here. The button names One to
    // Four fill the slots 0 to 3, the same order as the offers.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeChoose", CCNode*, m_pNodeChoose);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_nButtonOne", CCMenuItemImage*, m_nButton[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_nButtonTwo", CCMenuItemImage*, m_nButton[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_nButtonThree", CCMenuItemImage*, m_nButton[2]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_nButtonFour", CCMenuItemImage*, m_nButton[3]);
    return false;
}

SEL_MenuHandler ZR_SceneInitGer::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro returns the handler from this method on a match; the strings must equal the
    // selector names in the layout.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onClickOne", ZR_SceneInitGer::onClickOne);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onClickTwo", ZR_SceneInitGer::onClickTwo);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onClickThree", ZR_SceneInitGer::onClickThree);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onClickFour", ZR_SceneInitGer::onClickFour);
    return nullptr;
}

SEL_CCControlHandler ZR_SceneInitGer::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCommitClicked", ZR_SceneInitGer::onCommitClicked);
    return nullptr;
}
