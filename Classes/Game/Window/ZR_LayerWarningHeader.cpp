/*
 * Runs a strip of announcements that scroll by one at a time. Server broadcasts arrive in
 * onServerMsgRecv, are decoded by readPayload and wait in m_pQueue. onPopItem takes the front
 * message and showMessage picks a method that builds its line as a chain of labels hanging from
 * one head label. onStartMessageMove slides that head across the strip, and the end of the move
 * calls onMoevMessageOver, which removes the line and asks onPopItem for the next. The message on
 * screen stays at the front of the queue, and m_pCurrentMessage points to it without holding a
 * reference.
 */
#include "ZR_LayerWarningHeader.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "ZR_LayoutReader.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "ZR_HeadMessage.h"
#include "ZR_MessageSpItem.h"
#include "ZR_ReplyHead.h"
#include "ZR_XmlReader.h"
#include "Game/Campaign/ZR_ChapterData.h"
#include "Game/Campaign/ZR_ChapterManager.h"
#include "Game/Campaign/ZR_DungeonData.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Training/ZR_CallGeneralData.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"
#include "label_nodes/CCLabelTTF.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* kLayoutFile = "ccbfiles/gui_warning_header.ccbi";
const char* kTemplateFile = "xml/head_notice_message.xml";

// Used to register, to unregister and to check incoming ids. An id added here also needs a case in
// readPayload and in showMessage, or its broadcasts are dropped.
const int kBroadcastIds[] = {
    kHeadMsgNotice, kHeadMsgTemplate, kHeadMsgTemplateParams, kHeadMsgGerUpRank,
    kHeadMsgItemUpRank, kHeadMsgItemUpRank2, kHeadMsgBestCard, kHeadMsgBattleDrop,
};

// Record codes of a 10308 parameter list.
const unsigned short kRecordGeneral = 10418;
const unsigned short kRecordItem = 10616;

const ccColor3B kNameColor = {255, 99, 0};
const ccColor3B kStageColor = {0, 255, 0};
const ccColor3B kWhite = {255, 255, 255};

// Used by makeLabel when the layout has no "headerInfo" label to copy the font from.
const char* kDefaultFont = "Helvetica";
const float kDefaultFontSize = 20.0f;

// A u16 byte count and the bytes; false when either is missing.
bool readText(SerBuffer* buffer, std::string& out)
{
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return false;
    // The string is sized first so that the bytes can be read straight into it. After a failed
    // read its content is not usable.
    out.assign(count, '\0');
    // An empty text is valid: nothing more is read for it, and true is returned.
    return count == 0 || buffer->Read(&out[0], count);
}

// Index just past the UTF-8 character that starts at pos.
size_t nextChar(const std::string& text, size_t pos)
{
    // The end of the text is returned unchanged, so a caller may step again without checking.
    if (pos >= text.size())
        return text.size();
    unsigned char lead = (unsigned char)text[pos++];
    // Number of bytes that follow the lead byte: a Chinese character starting with 0xE4 has 2, an
    // ASCII letter 0.
    size_t more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // Stops at a byte that is not a continuation byte (10xxxxxx), so a cut-off character does not
    // swallow the one after it.
    while (more-- && pos < text.size() && ((unsigned char)text[pos] & 0xC0) == 0x80)
        ++pos;
    return pos;
}

std::string stepSuffix(unsigned int rank)
{
    // The last digit of the rank is the step: rank 23 gives " +3", rank 20 gives no suffix.
    unsigned int step = rank % 10;
    return step ? " +" + std::to_string(step) : std::string();
}

// "[真] " from rank 10, "[极] " from 20, then the name and the step.
std::string itemText(ItemTemplete* item, unsigned int rank, bool withPrefix)
{
    std::string prefix;
    // The higher limit is tested first because a rank of 20 or more would pass the second test
    // too. An item "Sword" of rank 23 becomes "[极] Sword +3", or "Sword +3" without the prefix.
    if (withPrefix && rank >= 20)
        prefix = "[极] ";
    else if (withPrefix && rank >= 10)
        prefix = "[真] ";
    return prefix + item->getItemName() + stepSuffix(rank);
}

// Drops the fraction, so 57.8 counts as 57.
float wholeWidth(CCNode* node)
{
    return (float)(int)node->getContentSize().width;
}

// A new entry (owned by the caller) naming a general (type 1) or an item (type 2).
ZR_MessageSpItem* newEntry(unsigned char type, unsigned short value, unsigned char rank, unsigned int level,
                           unsigned int num)
{
    ZR_MessageSpItem* entry = new ZR_MessageSpItem();
    entry->setRewardType(type);
    entry->setRewardValue(value);
    entry->setRewardRank(rank);
    entry->setRewardLevel(level);
    entry->setRewardNum(num);
    return entry;
}

// Hands a new entry over to the message's array.
void appendEntry(ZR_HeadMessage* message, ZR_MessageSpItem* entry)
{
    // The array takes its own reference, so releasing the one from new leaves the array as owner.
    message->getArray()->addObject(entry);
    entry->release();
}

// Adds `child` to `parent` so that it starts where the parent ends, centred
// on the parent's height.
void placeAfter(CCNode* parent, CCNode* child)
{
    const CCSize& own = child->getContentSize();
    const CCSize& base = parent->getContentSize();
    parent->addChild(child);
    // Child positions count from the parent's lower left corner, and a label is placed by its
    // centre. After a parent of 100 by 24, a child 40 wide goes to (120, 12).
    child->setPosition(ccp(base.width + own.width / 2, base.height / 2));
}

}  // namespace

ZR_LayerWarningHeader* ZR_LayerWarningHeader::create()
{
    ZR_LayerWarningHeader* header = new ZR_LayerWarningHeader();
    if (header->init())
    {
        header->autorelease();
        return header;
    }
    delete header;
    return nullptr;
}

ZR_LayerWarningHeader::ZR_LayerWarningHeader()
    : m_pInfoLabel(nullptr)
    , m_textColor(kWhite)
    , m_pRootNode(nullptr)
    , m_fLineWidth(0)
    , m_pScrollView(nullptr)
    , m_pNode(nullptr)
    , m_pQueue(new CCArray())
    , m_pCurrentMessage(nullptr)
{
    // Registered in the constructor and undone in the destructor, so the two stay paired even when
    // init fails and create deletes the object.
    SocketClient* client = SocketClient::getInstance();
    for (size_t i = 0; i < sizeof(kBroadcastIds) / sizeof(kBroadcastIds[0]); ++i)
        client->registerResponseObject(kBroadcastIds[i], callfuncND_selector(ZR_LayerWarningHeader::onServerMsgRecv),
                                       this);
}

ZR_LayerWarningHeader::~ZR_LayerWarningHeader()
{
    // The client may already be gone when this layer is destroyed, so it is asked for only while
    // it is alive.
    if (SocketClient::isAlive())
    {
        SocketClient* client = SocketClient::getInstance();
        for (size_t i = 0; i < sizeof(kBroadcastIds) / sizeof(kBroadcastIds[0]); ++i)
            client->unregisterResponseObject(kBroadcastIds[i], this);
    }
    // Cleared without a release because the queue holds the reference; releasing the queue lets go
    // of the messages.
    m_pCurrentMessage = nullptr;
    CC_SAFE_RELEASE(m_pQueue);
    CC_SAFE_RELEASE(m_pInfoLabel);
    CC_SAFE_RELEASE(m_pNode);
    unscheduleAllSelectors();
}

bool ZR_LayerWarningHeader::init()
{
    if (!CCLayer::init())
        return false;

    CCNode* root = zr_window::readLayout(kLayoutFile, this);
    // m_pNode is bound during readLayout and has to carry the scroll view, so a layout without it
    // is a failure. The "headerInfo" label is optional.
    if (!root || !m_pNode)
    {
        CCLog("ZR_LayerWarningHeader: can't read the layout '%s' or its strip", kLayoutFile);
        return false;
    }
    m_pRootNode = root;
    addChild(root);

    const CCSize& size = m_pNode->getContentSize();
    // The view is exactly as large as the strip, so labels outside it are clipped while they
    // scroll in and out.
    m_pScrollView = CCScrollView::create(size);
    m_pScrollView->setDirection(kCCScrollViewDirectionHorizontal);
    m_pScrollView->setContentSize(size);
    m_pNode->addChild(m_pScrollView);
    m_pScrollView->setContentOffset(ccp(0, 0), false);

    // The layout's label serves as a pattern: its colour is kept here, and makeLabel takes its
    // font and size. Without it the text is white.
    if (m_pInfoLabel)
        m_textColor = m_pInfoLabel->getColor();
    return true;
}

bool ZR_LayerWarningHeader::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                      CCNode* pNode)
{
    if (pTarget != this || !pMemberVariableName)
        return true;
    if (strcmp(pMemberVariableName, "headerInfo") == 0)
    {
        // A node that is not a label gives null here and leaves the earlier binding alone.
        CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(pNode);
        // Binding the same label again is skipped; releasing it before the new retain could
        // destroy it.
        if (label && label != m_pInfoLabel)
        {
            CC_SAFE_RELEASE(m_pInfoLabel);
            m_pInfoLabel = label;
            m_pInfoLabel->retain();
        }
    }
    else if (strcmp(pMemberVariableName, "m_pNode") == 0)
    {
        if (pNode && pNode != m_pNode)
        {
            CC_SAFE_RELEASE(m_pNode);
            m_pNode = pNode;
            m_pNode->retain();
        }
    }
    return true;
}

SEL_MenuHandler ZR_LayerWarningHeader::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCommitClicked", ZR_LayerWarningHeader::onCommitClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerWarningHeader::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    (void)pTarget;
    (void)pSelectorName;
    return nullptr;
}

void ZR_LayerWarningHeader::onNodeLoaded(CCNode* pNode, CCNodeLoader* pNodeLoader)
{
    (void)pNode;
    (void)pNodeLoader;
}

void ZR_LayerWarningHeader::onCommitClicked(CCObject* sender)
{
    (void)sender;
    // Hiding stops the drawing only. The running move goes on and the queue keeps advancing.
    setVisible(false);
}

// ---------------------------------------------------------------------------
// Receiving and the queue

void ZR_LayerWarningHeader::onServerMsgRecv(CCNode* sender, void* data)
{
    (void)sender;
    unsigned short id = 0;
    // Gives the message body and stores the broadcast's id; without a body there is nothing to
    // decode.
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    bool known = false;
    for (size_t i = 0; i < sizeof(kBroadcastIds) / sizeof(kBroadcastIds[0]); ++i)
        known = known || kBroadcastIds[i] == id;
    if (!known)
        return;
    // The message on screen counts as well, since it stays in the queue until its line has left.
    // Broadcasts above the limit are dropped undecoded.
    if (m_pQueue->count() > kMaxQueued)
        return;

    ZR_HeadMessage* message = new ZR_HeadMessage();
    message->setType(id);
    if (!readPayload(id, buffer, message))
    {
        // Nothing of a broadcast that ends early is kept.
        CCLog("ZR_LayerWarningHeader: broadcast %d ends early, dropped", (int)id);
        message->release();
        return;
    }
    // The queue must hold its reference before the local one is released, as the message has no
    // other owner.
    m_pQueue->addObject(message);
    message->release();
    goShowMessage(message);
}

// Reads the body in the order in which the fields were sent and stores them in the message. False
// means that the body ended early or the id has no case; the caller then throws the message away,
// so a partly filled one does no harm.
bool ZR_LayerWarningHeader::readPayload(int id, SerBuffer* buffer, ZR_HeadMessage* message)
{
    std::string text;
    switch (id)
    {
    case kHeadMsgNotice:
        if (!readText(buffer, text))
            return false;
        message->setString(text);
        return true;
    case kHeadMsgTemplate:
    {
        unsigned short templateId = 0;
        if (!buffer->ReadUINT16(&templateId))
            return false;
        message->setMessageID((short)templateId);
        return true;
    }
    case kHeadMsgTemplateParams:
        return sc_meesage_bc_id2(buffer, message);
    case kHeadMsgBattleDrop:
    {
        unsigned int itemId = 0;
        unsigned char count = 0;
        unsigned short dungeonId = 0, chapterId = 0;
        // The order of these calls is the order of the fields, and || stops at the first missing
        // one. Nothing is stored until all of them have been read.
        if (!readText(buffer, text) || !buffer->ReadUINT32(&itemId) || !buffer->ReadUINT8(&count)
            || !buffer->ReadUINT16(&dungeonId) || !buffer->ReadUINT16(&chapterId))
            return false;
        message->setRoleName(text);
        // Entry 0 is the dropped item, with the low 16 bits of its id and the count. Entry 1 is
        // the stage, with the chapter as its value and the dungeon as its number.
        // sc_battle_broadcaset_get_item relies on these positions.
        appendEntry(message, newEntry(0, (unsigned short)(itemId & 0xFFFF), 0, 0, count));
        appendEntry(message, newEntry(0, chapterId, 0, 0, dungeonId));
        return true;
    }
    case kHeadMsgBestCard:
    {
        unsigned char kind = 0;
        unsigned int value = 0;
        if (!readText(buffer, text) || !buffer->ReadUINT8(&kind) || !buffer->ReadUINT32(&value))
            return false;
        message->setRoleName(text);
        // The kind travels as the reward type and the value as the reward number;
        // sc_message_best_card turns the pair back into a card.
        appendEntry(message, newEntry(kind, 0, 0, 0, value));
        return true;
    }
    case kHeadMsgGerUpRank:
    {
        unsigned short rank = 0, level = 0, gerId = 0;
        if (!readText(buffer, text) || !buffer->ReadUINT16(&rank) || !buffer->ReadUINT16(&level)
            || !buffer->ReadUINT16(&gerId))
            return false;
        message->setRoleName(text);
        // The level has to be read to reach the id behind it, but the entry is given level 1, as
        // the line built from it shows no level.
        appendEntry(message, newEntry(1, gerId, (unsigned char)(rank & 0xFF), 1, 1));
        return true;
    }
    case kHeadMsgItemUpRank:
    {
        unsigned short itemId = 0;
        unsigned char level = 0, rank = 0;
        if (!readText(buffer, text) || !buffer->ReadUINT16(&itemId) || !buffer->ReadUINT8(&level)
            || !buffer->ReadUINT8(&rank))
            return false;
        message->setRoleName(text);
        appendEntry(message, newEntry(2, itemId, rank, 1, 1));
        return true;
    }
    case kHeadMsgItemUpRank2:
    {
        // The first byte comes before the role name and has to be read to reach it; its value is
        // not used.
        unsigned char unused = 0, rank = 0;
        unsigned short itemId = 0, level = 0;
        if (!buffer->ReadUINT8(&unused) || !readText(buffer, text) || !buffer->ReadUINT16(&itemId)
            || !buffer->ReadUINT16(&level) || !buffer->ReadUINT8(&rank))
            return false;
        message->setRoleName(text);
        appendEntry(message, newEntry(2, itemId, rank, level, 1));
        return true;
    }
    default:
        return false;
    }
}

// Reads a template id, a parameter count and then the parameters. A body that ends early fails the
// whole message. An unknown record code only ends the list: if the second of three is unknown, the
// message keeps the first and is still shown.
bool ZR_LayerWarningHeader::sc_meesage_bc_id2(SerBuffer* buffer, ZR_HeadMessage* message)
{
    if (!buffer || !message)
        return false;
    unsigned short templateId = 0, count = 0;
    if (!buffer->ReadUINT16(&templateId) || !buffer->ReadUINT16(&count))
        return false;
    message->setMessageID((short)templateId);
    for (unsigned int i = 0; i < count; ++i)
    {
        CCObject* parameter = nullptr;
        ReadResult result = readParameter(buffer, &parameter);
        if (result == kReadShort)
            return false;
        if (result == kReadUnknownCode)
            break;  // the rest of the list cannot be read
        // The array retains the parameter, which readParameter returned autoreleased.
        message->getArray()->addObject(parameter);
    }
    return true;
}

// Reads one parameter and returns it autoreleased. Null stands for a short buffer and an unknown
// code alike; the list reader above calls readParameter itself because it treats the two
// differently.
CCObject* ZR_LayerWarningHeader::getStringBuffer(SerBuffer* buffer)
{
    CCObject* parameter = nullptr;
    if (!buffer || readParameter(buffer, &parameter) != kReadOk)
        return nullptr;
    return parameter;
}

// Reads one parameter, led by a code byte. Codes 0xF1 to 0xF6 announce a plain value, which
// becomes a CCString. Another byte is the high half of a two-byte record code, and a known record
// becomes a ZR_MessageSpItem. The out pointer stays null unless kReadOk is returned.
ZR_LayerWarningHeader::ReadResult ZR_LayerWarningHeader::readParameter(SerBuffer* buffer, CCObject** out)
{
    *out = nullptr;
    unsigned char code = 0;
    if (!buffer->ReadUINT8(&code))
        return kReadShort;
    std::string text;
    switch (code)
    {
    case 0xF1:
    {
        unsigned char v = 0;
        if (!buffer->ReadUINT8(&v))
            return kReadShort;
        text = std::to_string((unsigned int)v);
        break;
    }
    case 0xF2:
    {
        unsigned short v = 0;
        if (!buffer->ReadUINT16(&v))
            return kReadShort;
        text = std::to_string((unsigned int)v);
        break;
    }
    case 0xF3:
    {
        unsigned int v = 0;
        if (!buffer->ReadUINT32(&v))
            return kReadShort;
        // Shown as a signed number, unlike the 8-bit and 16-bit values: 0xFFFFFFFF becomes "-1".
        text = std::to_string((int)v);
        break;
    }
    case 0xF4:
    {
        unsigned long long v = 0;
        if (!buffer->ReadUINT64(&v))
            return kReadShort;
        text = std::to_string((long long)v);
        break;
    }
    case 0xF5:
    {
        unsigned char v = 0;
        if (!buffer->ReadUINT8(&v))
            return kReadShort;
        // A truth value: 1 is written as yes, other values as no.
        text = v == 1 ? "是" : "否";
        break;
    }
    case 0xF6:
        if (!readText(buffer, text))
            return kReadShort;
        // Cuts the text at its first zero byte, so five bytes holding "abc" and two zeros become
        // "abc". Without this the string would keep the zeros in its length.
        text = text.substr(0, strnlen(text.c_str(), text.size()));
        break;
    default:
    {
        unsigned char low = 0;
        if (!buffer->ReadUINT8(&low))
            return kReadShort;
        // The code byte already read is the high half: 0x28 followed by 0xB2 gives 10418, the
        // general record.
        unsigned short record = (unsigned short)((code << 8) | low);
        if (record == kRecordGeneral)
        {
            unsigned short rank = 0, level = 0, gerId = 0;
            // This record starts with the rank and ends with the id, while the item record below
            // starts with the id. Here the level is kept in the entry.
            if (!buffer->ReadUINT16(&rank) || !buffer->ReadUINT16(&level) || !buffer->ReadUINT16(&gerId))
                return kReadShort;
            *out = newEntry(1, gerId, (unsigned char)(rank & 0xFF), level, 1)->autorelease();
            return kReadOk;
        }
        if (record == kRecordItem)
        {
            unsigned short itemId = 0, count = 0;
            unsigned char level = 0, rank = 0;
            if (!buffer->ReadUINT16(&itemId) || !buffer->ReadUINT8(&level) || !buffer->ReadUINT8(&rank)
                || !buffer->ReadUINT16(&count))
                return kReadShort;
            *out = newEntry(2, itemId, rank, level, count)->autorelease();
            return kReadOk;
        }
        // The length of an unknown record is not known either, so the reader cannot skip it to
        // find the next parameter.
        CCLog("ZR_LayerWarningHeader: unknown parameter record %d", (int)record);
        return kReadUnknownCode;
    }
    }
    *out = CCString::create(text);
    return kReadOk;
}

void ZR_LayerWarningHeader::goShowMessage(ZR_HeadMessage* message)
{
    (void)message;
    // While a line is moving, the new message just waits; the end of that move fetches it from the
    // queue.
    if (!m_pCurrentMessage)
        onPopItem();
}

void ZR_LayerWarningHeader::onPopItem()
{
    // A current message on entry means that its line has finished. The pointer is cleared before
    // the removal, which may free the message.
    if (m_pCurrentMessage)
    {
        m_pCurrentMessage = nullptr;
        if (m_pQueue->count() > 0)
            m_pQueue->removeObjectAtIndex(0);
    }
    // A message that makes no line is dropped at once, so the queue never stalls.
    while (m_pQueue->count() > 0)
    {
        ZR_HeadMessage* message = static_cast<ZR_HeadMessage*>(m_pQueue->objectAtIndex(0));
        // Set before the line is built, so that the message counts as current from the moment its
        // line starts to move.
        m_pCurrentMessage = message;
        // True means that a line is on its way and that its end will call this method again, so
        // the message stays at the front until then.
        if (showMessage(message))
            return;
        m_pCurrentMessage = nullptr;
        m_pQueue->removeObjectAtIndex(0);
    }
}

bool ZR_LayerWarningHeader::showMessage(ZR_HeadMessage* message)
{
    switch (message->getType())
    {
    case kHeadMsgNotice:
        setHeaderString(message->getString());
        // setHeaderString returns nothing and shows a line only when there is a scroll view, so
        // the same test gives the result.
        return m_pScrollView != nullptr;
    case kHeadMsgTemplate:
        return sc_meesage_bc_id(message);
    case kHeadMsgTemplateParams:
        return sc_meesage_bc_id2(message);
    case kHeadMsgBattleDrop:
        return sc_battle_broadcaset_get_item(message);
    case kHeadMsgBestCard:
        return sc_message_best_card(message);
    case kHeadMsgGerUpRank:
        return sc_message_ger_upLevel(message);
    case kHeadMsgItemUpRank:
        return sc_message_item_uprank(message);
    case kHeadMsgItemUpRank2:
        return sc_message_item_uprank2(message);
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Lines

CCLabelTTF* ZR_LayerWarningHeader::makeLabel(const std::string& text)
{
    const char* font = m_pInfoLabel ? m_pInfoLabel->getFontName() : kDefaultFont;
    float size = m_pInfoLabel ? m_pInfoLabel->getFontSize() : kDefaultFontSize;
    return CCLabelTTF::create(text.c_str(), font, size);
}

CCLabelTTF* ZR_LayerWarningHeader::makeLabel(const std::string& text, const ccColor3B& colour)
{
    CCLabelTTF* label = makeLabel(text);
    if (label)
        label->setColor(colour);
    return label;
}

// Returns null for a missing index and also for a parameter that is plain text, so callers need a
// single check before they use the entry.
ZR_MessageSpItem* ZR_LayerWarningHeader::entryAt(ZR_HeadMessage* message, unsigned int index)
{
    CCArray* entries = message ? message->getArray() : nullptr;
    if (!entries || index >= entries->count())
        return nullptr;
    return dynamic_cast<ZR_MessageSpItem*>(entries->objectAtIndex(index));
}

// Puts the first label into the scroll view and makes the others its children, so that moving the
// head moves the whole line. It needs at least one label, and none may be null. Widths of 40, 100
// and 60 put the second label at x 90 and the third at 170, with a line width of 200.
void ZR_LayerWarningHeader::showChain(CCLabelTTF* const* labels, unsigned int count)
{
    CCLabelTTF* head = labels[0];
    m_pScrollView->getContainer()->addChild(head);
    const CCSize& headSize = head->getContentSize();
    float x = headSize.width;
    for (unsigned int i = 1; i < count; ++i)
    {
        float width = labels[i]->getContentSize().width;
        head->addChild(labels[i]);
        labels[i]->setPosition(ccp(x + width / 2, headSize.height / 2));
        x += width;
    }
    // onStartMessageMove works out the end point from this width, so it must be set before that
    // call.
    m_fLineWidth = x;
    onStartMessageMove(head);
}

void ZR_LayerWarningHeader::setHeaderString(const char* text)
{
    if (!m_pScrollView)
        return;
    CCLabelTTF* label = makeLabel(text ? text : "", m_textColor);
    m_fLineWidth = label->getContentSize().width;
    m_pScrollView->getContainer()->addChild(label);
    onStartMessageMove(label);
}

bool ZR_LayerWarningHeader::sc_meesage_bc_id(ZR_HeadMessage* message)
{
    if (!message || !m_pScrollView)
        return false;
    std::string text;
    getMessageByID((short)message->getMessageID(), text);
    // False makes onPopItem drop the message and go on to the next one.
    if (text.empty())
        return false;
    setHeaderString(text.c_str());
    return true;
}

// Reads the template file on each call and copies out the text of the first "message" row with
// this id. The result is empty when the file cannot be read or no row matches.
void ZR_LayerWarningHeader::getMessageByID(short id, std::string& out)
{
    out.clear();
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(kTemplateFile, rows))
        return;
    bool found = false;
    for (size_t i = 0; i < rows.size() && !found; ++i)
    {
        if (rows[i].name != "message")
            continue;
        // The row's id must come first: a text is taken only from a row whose id matched.
        bool idMatched = false;
        const std::vector<std::pair<std::string, std::string> >& attributes = rows[i].attributes;
        for (size_t a = 0; a < attributes.size(); ++a)
        {
            const std::string& text = attributes[a].second;
            if (attributes[a].first == "mesid")
            {
                idMatched = atoi(text.c_str()) == id;
                // The rest of this row belongs to another id, so the search goes on with the next
                // row.
                if (!idMatched)
                    break;
            }
            else if (attributes[a].first == "messtr")
            {
                if (idMatched)
                {
                    out = text;
                    found = true;
                }
                break;
            }
        }
    }
}

// Turns one parameter into a label: plain text as it is, an entry of type 1 as a general's name
// and any other entry as an item's name. Null is returned for an object of another class.
CCLabelTTF* ZR_LayerWarningHeader::getLabel(CCObject* parameter)
{
    if (CCString* text = dynamic_cast<CCString*>(parameter))
        return makeLabel(text->getCString());
    ZR_MessageSpItem* entry = dynamic_cast<ZR_MessageSpItem*>(parameter);
    if (!entry)
        return nullptr;
    return entry->getRewardType() == 1 ? gerNameLabel(entry) : itemNameLabel(entry, true);
}

CCLabelTTF* ZR_LayerWarningHeader::gerNameLabel(ZR_MessageSpItem* entry)
{
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    unsigned int rank = entry->getRewardRank();
    CCLabelTTF* name = makeLabel(gers->getGerRealName(entry->getRewardValue(), rank));
    // Every ten ranks raise the colour by one quality: a general with 3 stars at rank 25 is tinted
    // as quality 5. An unknown general keeps the plain colour.
    if (GerTemplete* ger = gers->getGerTempleteByID(entry->getRewardValue()))
        ZR_IconArt::tintByQuality(name, (unsigned short)(ger->getGerStar() + rank / 10));
    return name;
}

CCLabelTTF* ZR_LayerWarningHeader::itemNameLabel(ZR_MessageSpItem* entry, bool withPrefix)
{
    unsigned int rank = entry->getRewardRank();
    // Starts as a single space so that an unknown item still gives a usable label; showChain does
    // not accept null.
    CCLabelTTF* name = makeLabel(" ");
    if (ItemTemplete* item = ItemManager::getInstance()->getItemTempleteByID(entry->getRewardValue()))
    {
        name->setString(itemText(item, rank, withPrefix).c_str());
        ZR_IconArt::tintByQuality(name, (unsigned short)(item->getItemStar() + rank / 10));
    }
    return name;
}

// Builds a line from a template text with placeholders. Text is gathered in run until a "[" is
// met; then the run and the next parameter form one segment, which is attached to the line. With
// the parameters Ann and Sword, "Hi [r] got [s]!" becomes the labels "Hi ", "Ann", " got ",
// "Sword" and "!".
bool ZR_LayerWarningHeader::sc_meesage_bc_id2(ZR_HeadMessage* message)
{
    if (!message || !m_pScrollView)
        return false;
    std::string tpl;
    getMessageByID((short)message->getMessageID(), tpl);

    std::vector<CCLabelTTF*> parameters;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(message->getArray(), object)
    {
        // A parameter without a label is left out, so those after it move up to earlier
        // placeholders.
        if (CCLabelTTF* label = getLabel(object))
            parameters.push_back(label);
    }

    m_fLineWidth = 0;
    CCLabelTTF* head = nullptr;
    CCNode* tail = nullptr;
    size_t nextParameter = 0;
    std::string run;

    // The first segment starts the line; each later one follows the line's tail.
    auto attach = [&](CCLabelTTF* segmentHead, CCNode* segmentTail) {
        // Only the first segment goes into the scroll view. Later ones become children of the
        // tail, so each position is relative to the label before it, and the head still carries
        // the whole line.
        if (!head)
        {
            m_pScrollView->getContainer()->addChild(segmentHead);
            head = segmentHead;
        }
        else
        {
            placeAfter(tail, segmentHead);
        }
        tail = segmentTail;
    };

    size_t pos = 0;
    while (pos < tpl.size())
    {
        if (tpl[pos] != '[')
        {
            run += tpl[pos++];
            continue;
        }
        // A placeholder: "[", a colour letter, one more character.
        ++pos;
        // A template that ends right after "[" gives a zero letter, and the two steps below stay
        // at the end of the text.
        char letter = pos < tpl.size() ? tpl[pos] : '\0';
        // Steps over the letter and then over the character after it, by whole UTF-8 characters,
        // so the rest of the text never starts in the middle of one.
        pos = nextChar(tpl, pos);
        pos = nextChar(tpl, pos);

        CCLabelTTF* runLabel = run.empty() ? nullptr : makeLabel(run, m_textColor);
        CCLabelTTF* segmentHead = runLabel;
        CCLabelTTF* segmentTail = runLabel;
        float segmentWidth = runLabel ? wholeWidth(runLabel) : 0;
        // When the parameters have run out, the placeholder disappears and only the text before it
        // is shown.
        if (nextParameter < parameters.size())
        {
            CCLabelTTF* parameter = parameters[nextParameter++];
            // "r" gives the name colour and "s" the colour of the line; with another letter the
            // parameter keeps the tint that getLabel gave it.
            if (letter == 'r')
                parameter->setColor(kNameColor);
            else if (letter == 's')
                parameter->setColor(m_textColor);
            // The sum is cut to a whole number again: 57 for the text plus 30.5 for the parameter
            // counts as 87.
            segmentWidth = (float)(int)(segmentWidth + parameter->getContentSize().width);
            if (runLabel)
                placeAfter(runLabel, parameter);
            else
                segmentHead = parameter;
            segmentTail = parameter;
        }
        // Empty when a placeholder has neither text before it nor a parameter left.
        if (segmentHead)
        {
            attach(segmentHead, segmentTail);
            m_fLineWidth += segmentWidth;
        }
        run.clear();
    }
    // Text after the last placeholder, or the whole template when it has none.
    if (!run.empty())
    {
        CCLabelTTF* last = makeLabel(run, m_textColor);
        attach(last, last);
        m_fLineWidth += wholeWidth(last);
    }
    // An unknown template id gives an empty text and therefore no head, so the message is dropped.
    if (!head)
        return false;
    onStartMessageMove(head);
    return true;
}

bool ZR_LayerWarningHeader::sc_message_ger_upLevel(ZR_HeadMessage* message)
{
    ZR_MessageSpItem* entry = entryAt(message, 0);
    if (!entry || !m_pScrollView)
        return false;
    showRankLine(message, ",让手下一员大将成功进阶,获得", gerNameLabel(entry));
    return true;
}

bool ZR_LayerWarningHeader::sc_message_item_uprank(ZR_HeadMessage* message)
{
    ZR_MessageSpItem* entry = entryAt(message, 0);
    if (!entry || !m_pScrollView)
        return false;
    // The item name carries its rank prefix here; sc_message_item_uprank2 leaves the prefix out.
    showRankLine(message, ",成功精炼出", itemNameLabel(entry, true));
    return true;
}

bool ZR_LayerWarningHeader::sc_message_item_uprank2(ZR_HeadMessage* message)
{
    ZR_MessageSpItem* entry = entryAt(message, 0);
    if (!entry || !m_pScrollView)
        return false;
    showRankLine(message, ",成功精炼出", itemNameLabel(entry, false));
    return true;
}

// The shared sentence of the three rank broadcasts: congratulations, the role's name, the deed and
// the prize. The name label comes ready coloured from the caller and must not be null.
void ZR_LayerWarningHeader::showRankLine(ZR_HeadMessage* message, const char* deed, CCLabelTTF* name)
{
    CCLabelTTF* labels[] = {
        makeLabel("恭喜", m_textColor),
        makeLabel(message->getRoleName(), kNameColor),
        makeLabel(deed, m_textColor),
        name,
    };
    showChain(labels, 4);
}

bool ZR_LayerWarningHeader::sc_message_best_card(ZR_HeadMessage* message)
{
    ZR_MessageSpItem* entry = entryAt(message, 0);
    if (!entry || !m_pScrollView)
        return false;
    // Created with one reference and released below, after its type, id and number have been used.
    sCallGeneralCard* card = new sCallGeneralCard();
    ZR_CallGeneralData::convertDataToCard(card, (vqCardType)entry->getRewardType(), entry->getRewardNum());
    // Replaced as soon as the prize is known; it stays on the line when the general's template is
    // not found.
    CCLabelTTF* prize = makeLabel("error");
    if (card->getType() == kCardTypeGeneral)
    {
        if (GerTemplete* ger = ZR_GerManager::getInstance()->getGerTempleteByID((unsigned short)card->getID()))
        {
            prize->setString(ger->getGerName());
            ZR_IconArt::tintByQuality(prize, ger->getGerStar());
        }
    }
    else
    {
        ItemManager* items = ItemManager::getInstance();
        prize->setString(items->getItemNameByTid(card->getID()).c_str());
        if (ItemTemplete* item = items->getItemTempleteByID((unsigned short)card->getID()))
            ZR_IconArt::tintByQuality(prize, item->getItemStar());
    }
    // Built before the card is released, since the number is read from it. Three pieces give " * 3
    // ".
    std::string count = " * " + std::to_string(card->getNum()) + " ";
    card->release();
    CCLabelTTF* labels[] = {
        makeLabel("恭喜 ", m_textColor),
        makeLabel(message->getRoleName(), kNameColor),
        makeLabel(" 在神兵天降活动中幸运的获得了极品: ", m_textColor),
        prize,
        makeLabel(count, m_textColor),
    };
    showChain(labels, 5);
    return true;
}

bool ZR_LayerWarningHeader::sc_battle_broadcaset_get_item(ZR_HeadMessage* message)
{
    ZR_MessageSpItem* item = entryAt(message, 0);
    // readPayload stored the chapter id as this entry's value and the dungeon id as its number.
    ZR_MessageSpItem* stage = entryAt(message, 1);
    if (!item || !stage || !m_pScrollView)
        return false;

    std::string stageText;
    ZR_ChapterManager* chapters = ZR_ChapterManager::getInstance();
    unsigned short chapterId = stage->getRewardValue();
    ZR_ChapterData* chapter = chapters->getChapterDataByID(chapterId);
    // An unknown chapter gives a null array, which CCARRAY_FOREACH skips. The stage text then
    // stays empty and the rest of the line is still shown.
    CCArray* dungeons = chapter ? chapters->getDungeonArrayByChapterID(chapterId) : nullptr;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(dungeons, object)
    {
        ZR_DungeonData* dungeon = static_cast<ZR_DungeonData*>(object);
        if (dungeon->getID() == stage->getRewardNum())
        {
            // Chapter and dungeon name joined by a dash, as in "Chapter-Dungeon".
            stageText = std::string(chapter->getName()) + "-" + dungeon->getName();
            break;
        }
    }

    ItemManager* items = ItemManager::getInstance();
    CCLabelTTF* prize = makeLabel(items->getItemNameByTid(item->getRewardValue()) + " * "
                                  + std::to_string(item->getRewardNum()));
    if (ItemTemplete* templete = items->getItemTempleteByID(item->getRewardValue()))
        ZR_IconArt::tintByQuality(prize, templete->getItemStar());

    CCLabelTTF* labels[] = {
        makeLabel("恭喜 ", m_textColor),
        makeLabel(message->getRoleName(), kNameColor),
        makeLabel("，在战役", m_textColor),
        makeLabel(stageText, kStageColor),
        makeLabel("中，幸运的获得了", m_textColor),
        prize,
    };
    showChain(labels, 6);
    return true;
}

// ---------------------------------------------------------------------------
// Scrolling

void ZR_LayerWarningHeader::onStartMessageMove(CCLabelTTF* head)
{
    if (!head || !m_pScrollView)
        return;
    if (m_pRootNode)
        m_pRootNode->setVisible(true);
    float viewWidth = m_pScrollView->getViewSize().width;
    float headWidth = head->getContentSize().width;
    // The head is placed by its centre, so half its width beyond the view puts its left edge on
    // the right border. A view of 400 and a head of 100 give a start at x 450.
    CCPoint start(viewWidth + headWidth / 2, m_pScrollView->getContentSize().height / 2);
    head->setPosition(start);
    // The line keeps its row while it crosses the strip.
    CCPoint target(-m_fLineWidth, start.y);
    // A line crosses the visible width in ten seconds whatever its size.
    float speed = viewWidth / 10.0f;
    // The zero test avoids a division by zero for a view without width. A 300 wide line in the
    // view of 400 runs from 450 to -300, which is 750 at 40 per second, so 18.75 seconds.
    float duration = speed > 0 ? (start.x - target.x) / speed : 0.0f;
    // The callback runs after the move and receives the head; it is what keeps the queue going
    // from one line to the next.
    head->runAction(CCSequence::create(CCMoveTo::create(duration, target),
                                       CCCallFuncN::create(this, callfuncN_selector(ZR_LayerWarningHeader::onMoevMessageOver)),
                                       nullptr));
}

void ZR_LayerWarningHeader::onMoevMessageOver(CCNode* head)
{
    // The other labels hang from the head, so removing it clears the whole line before the next
    // one is added.
    if (head)
        head->removeFromParentAndCleanup(true);
    onPopItem();
}
