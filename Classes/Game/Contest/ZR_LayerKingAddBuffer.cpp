/*
 * Shows the current fighting bonus with its description and sends the two buff requests. The level
 * comes from ZR_KingDataManager, and getDiscrible looks up its text in an XML table for both the
 * label and the success message. A click puts up a waiting message and sends a request; reply
 * 12121 with result 1 shows the description and refreshes the label. The reply is registered from
 * constructor to destructor.
 */
#include "ZR_LayerKingAddBuffer.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_XmlReader.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Contest/ZR_KingDataManager.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_king_addbuff.ccbi";
const char* const kTable = "xml/king_buff.xml";
const size_t kMaxDescription = 199;
const float kWaitSeconds = 60;
// cocos2d offers touches to lower priority numbers first, so -1 comes ahead of the default 0.
const int kButtonsPriority = -1;

// A level written as decimal digits; false for anything else.
bool parseLevel(const std::string& text, long* level)
{
    // Nine digits reach 999999999 at most, which fits a 32-bit long, so strtol cannot overflow.
    // Signs and spaces are rejected too, and on false *level is left untouched.
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    *level = std::strtol(text.c_str(), nullptr, 10);
    return true;
}

}  // namespace

// If init fails, the delete runs the destructor, which takes back the registration made in the
// constructor.
ZR_LayerKingAddBuffer* ZR_LayerKingAddBuffer::create()
{
    ZR_LayerKingAddBuffer* popup = new ZR_LayerKingAddBuffer();
    if (popup->init())
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

ZR_LayerKingAddBuffer::ZR_LayerKingAddBuffer()
    : m_pDetail(nullptr)
{
    SocketClient::getInstance()->registerResponseObject(
        12121, callfuncND_selector(ZR_LayerKingAddBuffer::onServerMsgRecv), this);
}

ZR_LayerKingAddBuffer::~ZR_LayerKingAddBuffer()
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(12121, this);
    CC_SAFE_RELEASE(m_pDetail);
}

bool ZR_LayerKingAddBuffer::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
    {
        // The buy buttons stand ahead of the backdrop, which takes every other touch.
        ZR_RaiseControls(root, kButtonsPriority);
        addChild(root);
    }
    onRestWnd();
    return true;
}

// A null text is treated as empty, since a std::string must not be built from null. The limit
// counts bytes, not characters.
std::string ZR_LayerKingAddBuffer::boundedText(const char* text, size_t maxBytes)
{
    return ZR_Format::cut(text ? text : "", maxBytes);
}

// Returns a malloc'd copy that the caller must release with std::free, or null when the table
// cannot be read, no row fits or the allocation fails. For level 3 it takes the first "buff" row
// whose "value" is 3 with "buffdiscrble" as the very next attribute, so the attribute order in the
// XML matters.
char* ZR_LayerKingAddBuffer::getDiscrible()
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(kTable, rows))
        return nullptr;
    const long want = ZR_KingDataManager::getInstance()->getBufferLevel();
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "buff")
            continue;
        const auto& attributes = row.attributes;
        for (size_t i = 0; i < attributes.size(); ++i)
        {
            if (attributes[i].first != "value")
                continue;
            long level = -1;
            // Only a matching level directly followed by its description counts.
            if (parseLevel(attributes[i].second, &level) && level == want && i + 1 < attributes.size() &&
                attributes[i + 1].first == "buffdiscrble")
            {
                const std::string text = boundedText(attributes[i + 1].second.c_str(), kMaxDescription);
                char* copy = (char*)std::malloc(text.size() + 1);
                if (copy)
                    std::memcpy(copy, text.c_str(), text.size() + 1);
                return copy;
            }
            // Only the first "value" of a row is considered; if it does not fit, the search goes
            // on with the next row.
            break;
        }
    }
    return nullptr;
}

// A separate method from the base's onResetWnd, which it runs first. Each level adds 10 percent,
// so level 3 shows +30%; without a description a blank takes its place.
void ZR_LayerKingAddBuffer::onRestWnd()
{
    ZR_LayerWindow::onResetWnd();
    char* description = getDiscrible();
    if (m_pDetail)
        m_pDetail->setString(ZR_Format::fill("本轮激励：+%d%%战斗力（最大+100%%）\n%s",
                                             {(int)ZR_KingDataManager::getInstance()->getBufferLevel() * 10,
                                              std::string(description ? description : " ")})
                                 .c_str());
    // The text has been copied into a std::string by now, and free accepts null, so no check is
    // needed.
    std::free(description);
}

void ZR_LayerKingAddBuffer::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer || id != 12121)
        return;
    // Starts at 0 so that only a result actually read as 1 counts as success.
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result) || result != 1)
        return;
    // The level is not taken from this reply: both the message and the refreshed label use the
    // manager's current one.
    if (char* description = getDiscrible())
    {
        ZR_Message::sharedZR_Message()->showMessage(description);
        std::free(description);
    }
    onRestWnd();
}

void ZR_LayerKingAddBuffer::onBufferOneClick(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
    ZR_KingDataManager::getInstance()->cs_king_buff(1);
}

void ZR_LayerKingAddBuffer::onBufferTowClick(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
    ZR_KingDataManager::getInstance()->cs_king_buff(2);
}

void ZR_LayerKingAddBuffer::onDetailCloseClick(CCObject*)
{
    popLayer(true);
}

bool ZR_LayerKingAddBuffer::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "m_pDetail", pNode, m_pDetail) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerKingAddBuffer::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDetailCloseClick", ZR_LayerKingAddBuffer::onDetailCloseClick);
    return nullptr;
}

// The strings have to match the layout's spelling, including "Tow"; the two buttons differ only in
// the number passed to cs_king_buff.
SEL_CCControlHandler ZR_LayerKingAddBuffer::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBufferOneClick", ZR_LayerKingAddBuffer::onBufferOneClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBufferTowClick", ZR_LayerKingAddBuffer::onBufferTowClick);
    return nullptr;
}
