/*
 * Runs the page where silver is bought with gold. The figures are read from the role data in
 * onResetWnd, while the two buttons hand their work to the role data and change nothing on the
 * page themselves. Results come back as server messages: one updates the silver amount alone, the
 * other ends a purchase, plays the success effects and marks the page dirty. Layout nodes are
 * optional, so each is tested before use.
 */
#include "ZR_LayerEventChangeCoin.h"

#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"
#include "particle_nodes/CCParticleSystemQuad.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_event_bm1.ccbi";
const unsigned short kReplies[] = {10106, 10129};
// The same number selects the price and limit in the role data and is compared with the kind in a
// purchase reply, so the uses must stay in step.
const unsigned char kSilverPurchase = 5;

}  // namespace

ZR_LayerEventChangeCoin::ZR_LayerEventChangeCoin()
    : m_pNodeChange(nullptr)
    , m_pCanGetMoney(nullptr)
    , m_pLeftTime(nullptr)
    , m_pNeedGold(nullptr)
    , m_pNodeTimeOver(nullptr)
    , m_pParticle()
{
    // Registered here and not in init, so the destructor's unregistering matches even when init
    // fails and create deletes the page.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerEventChangeCoin::onServerMsgRecv), this);
}

ZR_LayerEventChangeCoin::~ZR_LayerEventChangeCoin()
{
    CC_SAFE_RELEASE(m_pNodeChange);
    CC_SAFE_RELEASE(m_pCanGetMoney);
    CC_SAFE_RELEASE(m_pLeftTime);
    CC_SAFE_RELEASE(m_pNeedGold);
    CC_SAFE_RELEASE(m_pNodeTimeOver);
    for (CCParticleSystemQuad*& particle : m_pParticle)
        CC_SAFE_RELEASE(particle);
    if (SocketClient::isAlive())
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
}

ZR_LayerEventChangeCoin* ZR_LayerEventChangeCoin::create()
{
    ZR_LayerEventChangeCoin* page = new ZR_LayerEventChangeCoin();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerEventChangeCoin::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    // The effects stay hidden until a purchase succeeds. The array is value-initialised, so an
    // effect the layout lacks is null and skipped.
    for (CCParticleSystemQuad* particle : m_pParticle)
        if (particle)
            particle->setVisible(false);
    // Comes after the layout is read, because it writes to the labels bound there.
    onResetWnd();
    return true;
}

void ZR_LayerEventChangeCoin::showSilverPerPurchase()
{
    if (m_pCanGetMoney)
        m_pCanGetMoney->setString(
            ZR_Format::fill("%d", {(long long)ZR_RoleData::getInstance()->getBuyConinValue()}).c_str());
}

// With a limit of 10 and 3 purchases made, the label reads "7/10" and the purchase node shows. At
// 10 made, left is 0 and the time-over node shows in its place; the two tests are opposites, so
// just one of them is visible.
void ZR_LayerEventChangeCoin::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_RoleData* role = ZR_RoleData::getInstance();
    const int price = role->getNeedGoldByTime(kSilverPurchase);
    const int limit = role->getNowBuyLimit(kSilverPurchase);
    const int left = limit - (int)role->getCoinBuyTimes();
    showSilverPerPurchase();
    if (m_pLeftTime)
        m_pLeftTime->setString(ZR_Format::fill("%d/%d", {left, limit}).c_str());
    if (m_pNeedGold)
        m_pNeedGold->setString(ZR_Format::fill("%d", {price}).c_str());
    if (m_pNodeChange)
        m_pNodeChange->setVisible(left > 0);
    if (m_pNodeTimeOver)
        m_pNodeTimeOver->setVisible(left <= 0);
}

void ZR_LayerEventChangeCoin::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* b = zr_replyBody(data, &id);
    // Without a body there is nothing to read, and the page stays as it is for any id.
    if (!b)
        return;
    // This message changes only the silver per purchase, so the other labels are not redrawn.
    if (id == 10129)
    {
        showSilverPerPurchase();
        return;
    }
    if (id != 10106)
        return;
    // The purchase's wait box goes whatever the reply holds.
    ZR_Message::removeALLMessage();
    // Both start at 0, so a reply too short to fill them is not taken for a success. The result
    // byte must be read before the kind, in the order they lie in the buffer.
    unsigned char result = 0;
    unsigned char kind = 0;
    if (b->ReadUINT8(&result) && b->ReadUINT8(&kind) && result == 1)
    {
        unsigned short value = 0;
        unsigned short count = 0;
        b->ReadUINT16(&value);
        b->ReadUINT16(&count);
        if (kind == kSilverPurchase)
        {
            // The notice takes the amount from the label as it now stands, before dirty() asks for
            // a redraw. Without the label the amount is blank.
            const std::string silver = m_pCanGetMoney ? m_pCanGetMoney->getString() : "";
            ZR_Message::sharedZR_Message()->showMessage(
                ZR_Format::fill("招财成功，获得了银两%s。", {silver}).c_str());
            for (CCParticleSystemQuad* particle : m_pParticle)
            {
                if (particle)
                {
                    particle->setVisible(true);
                    // Restarts the emitter, so a second purchase plays the effect again and not
                    // just the first.
                    particle->resetSystem();
                }
            }
        }
    }
    // Reached by every 10106 reply with a body, failed ones and other kinds included, so the
    // counts are refreshed in each case.
    dirty();
}

void ZR_LayerEventChangeCoin::onChangeClick(CCObject*)
{
    ZR_RoleData::getInstance()->goBuyCoin(nullptr);
}

void ZR_LayerEventChangeCoin::onChargeClick(CCObject*)
{
    ZR_RoleData::getInstance()->goCharge(nullptr);
}

bool ZR_LayerEventChangeCoin::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    if (bind(name, "m_pNodeChange", pNode, m_pNodeChange) || bind(name, "m_pCanGetMoney", pNode, m_pCanGetMoney) ||
        bind(name, "m_pLeftTime", pNode, m_pLeftTime) || bind(name, "m_pNeedGold", pNode, m_pNeedGold) ||
        bind(name, "m_pNodeTimeOver", pNode, m_pNodeTimeOver))
        return true;
    // Tries the names m_pParticle0 to m_pParticle3 in turn, and only after the fixed names have
    // failed, since each try formats a string.
    for (int i = 0; i < kParticles; ++i)
        if (bind(name, ZR_Format::fill("m_pParticle%d", {i}).c_str(), pNode, m_pParticle[i]))
            return true;
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerEventChangeCoin::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onChangeClick", ZR_LayerEventChangeCoin::onChangeClick);
    // The string is compared with the selector name stored in the layout, so its spelling has to
    // match the layout and not the method.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onChageClick", ZR_LayerEventChangeCoin::onChargeClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerEventChangeCoin::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
