/*
 * Shows three cards, takes the server's answer to a claim and reveals what each card held.
 * showOnce places the screen over the running scene, and init puts one card in each column. When
 * the claim reply arrives, onServerMsgRecv deals the faces to the cards, stores the rewards in
 * m_pRewardList and starts the turn of the tapped card. turnAllFront then shows the rewards in a
 * pop-up, whose callback turns the remaining cards through turnOthers. The tapped column is shared
 * through ZR_EventManager's click index.
 */
#include "ZR_LayerHuarongReward.h"

#include <cstdlib>
#include <vector>

#include "CCDirector.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"

#include "Game/Item/RewardTempleteValue.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"
#include "ZR_EventData2.h"
#include "ZR_EventManager.h"
#include "ZR_NodeHuarongCard.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_huarong_passreward.ccbi";
const char* const kPassTable = "xml/huarong_pass_reward.xml";
const unsigned short kClaimReply = 11371;
const int kColumns = 3;
const float kTurnWaitSeconds = 0.5f;

struct Face
{
    unsigned short kind;
    unsigned int value;
    unsigned short count;
    unsigned char flag;
};

// A face or reward entry of 11371: kind, value, count, then one byte.
bool readFace(SerBuffer* buffer, Face& face)
{
    // The && chain fixes the wire order and stops at the first short read. One entry takes 2 + 4 +
    // 2 + 1 = 9 bytes, so a list of two with its 2-byte count takes 20.
    return buffer->ReadUINT16(&face.kind) && buffer->ReadUINT32(&face.value) && buffer->ReadUINT16(&face.count) &&
           buffer->ReadUINT8(&face.flag);
}

bool readFaces(SerBuffer* buffer, std::vector<Face>& faces)
{
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return false;
    for (unsigned short i = 0; i < count; ++i)
    {
        Face face;
        // A partly read face is not added, but those before it stay in the vector for the caller.
        if (!readFace(buffer, face))
            return false;
        faces.push_back(face);
    }
    return true;
}

// A reward entry of the claim as the reward pop-ups take it.
RewardTempleteValue* rewardOf(const Face& entry)
{
    // Kinds 1 and 2 carry their own id in value, cut to 16 bits. Kinds 3 to 5 ignore value and map
    // to a fixed item: kind 3 with count 50 becomes 50 of item 21101. An unknown kind still yields
    // an entry, of zeros, so the list keeps the length of the reply.
    switch (entry.kind)
    {
    case 1: return RewardTempleteValue::create(kRewardTypeGeneral, (unsigned short)entry.value, entry.count);
    case 2: return RewardTempleteValue::create(kRewardTypeItem, (unsigned short)entry.value, entry.count);
    case 3: return RewardTempleteValue::create(kRewardTypeItem, 21101, entry.count);
    case 4: return RewardTempleteValue::create(kRewardTypeItem, 21100, entry.count);
    case 5: return RewardTempleteValue::create(kRewardTypeItem, 21102, entry.count);
    default: return RewardTempleteValue::create(0, 0, 0);
    }
}

// Searches the node and everything below it, depth first, and stops at the first reward screen
// found.
bool holdsScreen(CCNode* node)
{
    if (!node)
        return false;
    if (dynamic_cast<ZR_LayerHuarongReward*>(node))
        return true;
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (holdsScreen(static_cast<CCNode*>(children->objectAtIndex(i))))
            return true;
    return false;
}

}  // namespace

ZR_LayerHuarongReward::ZR_LayerHuarongReward()
    : m_pNodeCommit(nullptr)
    , m_pNextRewardLevel(nullptr)
    , m_pRewardItem1(nullptr)
    , m_pRewardItem2(nullptr)
    , m_pRewardItem3(nullptr)
    , m_pRewardList(new CCArray())
{
    m_pRewardList->init();
    // Registered in the constructor and removed in the destructor, so a window that fails init and
    // is deleted by create leaves no registration behind.
    SocketClient::getInstance()->registerResponseObject(
        kClaimReply, callfuncND_selector(ZR_LayerHuarongReward::onServerMsgRecv), this);
}

ZR_LayerHuarongReward::~ZR_LayerHuarongReward()
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kClaimReply, this);
    CC_SAFE_RELEASE(m_pNodeCommit);
    CC_SAFE_RELEASE(m_pNextRewardLevel);
    CC_SAFE_RELEASE(m_pRewardItem1);
    CC_SAFE_RELEASE(m_pRewardItem2);
    CC_SAFE_RELEASE(m_pRewardItem3);
    CC_SAFE_RELEASE(m_pRewardList);
}

ZR_LayerHuarongReward* ZR_LayerHuarongReward::create()
{
    ZR_LayerHuarongReward* window = new ZR_LayerHuarongReward();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

ZR_LayerHuarongReward* ZR_LayerHuarongReward::showOnce(int zOrder)
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // Null means that there is no running scene, that a reward screen is already somewhere in it,
    // or that creation failed.
    if (!scene || holdsScreen(scene))
        return nullptr;
    ZR_LayerHuarongReward* window = create();
    if (window)
        scene->addChild(window, zOrder);
    return window;
}

bool ZR_LayerHuarongReward::init()
{
    if (!CCLayer::init())
        return false;
    // Reading the layout binds the columns, the label and the commit node, so everything below
    // depends on it, and a missing layout fails the window.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
    addChild(root);
    // Hidden until turnAllFront, so the screen cannot be confirmed before the claim has been
    // answered.
    if (m_pNodeCommit)
        m_pNodeCommit->setVisible(false);
    getNexNum();
    CCNode* columns[kColumns] = {m_pRewardItem1, m_pRewardItem2, m_pRewardItem3};
    for (int i = 0; i < kColumns; ++i)
    {
        if (!columns[i])
            continue;
        // Emptied first so that the card becomes child 0, the place where cardAt looks for it.
        columns[i]->removeAllChildrenWithCleanup(true);
        if (ZR_NodeHuarongCard* card = ZR_NodeHuarongCard::create())
        {
            columns[i]->addChild(card);
            card->setIndex(i);
        }
    }
    return true;
}

bool ZR_LayerHuarongReward::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                      CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this)
        return false;
    return zr_window::bind(pMemberVariableName, "m_pNodeCommit", pNode, m_pNodeCommit) ||
           zr_window::bind(pMemberVariableName, "m_pNextRewardLevel", pNode, m_pNextRewardLevel) ||
           zr_window::bind(pMemberVariableName, "m_pRewardItem1", pNode, m_pRewardItem1) ||
           zr_window::bind(pMemberVariableName, "m_pRewardItem2", pNode, m_pRewardItem2) ||
           zr_window::bind(pMemberVariableName, "m_pRewardItem3", pNode, m_pRewardItem3);
}

SEL_MenuHandler ZR_LayerHuarongReward::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerHuarongReward::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCommitClicked", ZR_LayerHuarongReward::onCommitClicked);
    return nullptr;
}

// Returns null for an index outside 0 to 2, an unbound column or a column whose first child is not
// a card, so callers can pass the click index unchecked.
ZR_NodeHuarongCard* ZR_LayerHuarongReward::cardAt(int column)
{
    CCNode* columns[kColumns] = {m_pRewardItem1, m_pRewardItem2, m_pRewardItem3};
    if (column < 0 || column >= kColumns || !columns[column])
        return nullptr;
    CCArray* children = columns[column]->getChildren();
    if (!children || children->count() == 0)
        return nullptr;
    return dynamic_cast<ZR_NodeHuarongCard*>(children->objectAtIndex(0));
}

// Shows the first reward level strictly above the current dungeon number, in table order, so the
// table must list its levels in ascending order. With 5 passed and levels 3, 5 and 10, the label
// reads 10. Without a higher level it shows the fallback text, and if the table cannot be read the
// label keeps its layout text.
void ZR_LayerHuarongReward::getNexNum()
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(kPassTable, rows))
        return;
    ZR_EventData2* huarong = ZR_EventManager::getInstence()->getHuaRongEvent();
    const long passed = huarong ? huarong->getCurDungeonNum() : 0;
    for (const ZR_XmlRow& row : rows)
    {
        // Only the first attribute is examined, so levelreward has to come first in a pass row.
        if (row.name != "pass" || row.attributes.empty() || row.attributes[0].first != "levelreward")
            continue;
        const long level = strtol(row.attributes[0].second.c_str(), nullptr, 10);
        if (level > passed)
        {
            if (m_pNextRewardLevel)
                m_pNextRewardLevel->setString(ZR_Format::fill("%d", {(int)level}).c_str());
            return;
        }
    }
    if (m_pNextRewardLevel)
        m_pNextRewardLevel->setString("暂无");
}

void ZR_LayerHuarongReward::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer || id != kClaimReply)
        return;
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return;
    // Zero is success here, unlike the pass reward body read by ZR_LayerChangbanReward, where 1
    // is.
    if (result != 0)
    {
        ZR_Message::sharedZR_Message()->showMessage("领取失败");
        return;
    }
    // Cleared before the lists are read, so even a cut reply counts as claimed and the entry
    // screen does not offer the reward again.
    if (ZR_EventData2* huarong = ZR_EventManager::getInstence()->getHuaRongEvent())
        huarong->setIsHaveSyccReward(0);
    std::vector<Face> faces;
    std::vector<Face> rewards;
    // Faces precede rewards in the body. If the faces are cut, the rewards are not tried and stay
    // empty.
    if (!readFaces(buffer, faces) || !readFaces(buffer, rewards))
    {
        // What was read whole is still shown; the rest of the reply is lost.
        zr_logCutReply(kClaimReply);
    }

    const int tapped = ZR_EventManager::getInstence()->getHRClickIndex();
    ZR_NodeHuarongCard* chosen = nullptr;
    int column = 0;
    // The flagged face goes to the tapped card and the others fill the remaining columns from the
    // left. With column 1 tapped and faces A, B flagged, C: A takes column 0, B column 1, and C
    // skips 1 and takes 2. Unflagged faces beyond the free columns are ignored.
    for (const Face& face : faces)
    {
        ZR_NodeHuarongCard* card = nullptr;
        if (face.flag != 0)
            card = cardAt(tapped);
        else
        {
            while (column < kColumns && column == tapped)
                ++column;
            if (column >= kColumns)
                continue;
            card = cardAt(column);
            // The column is used up even if it holds no card, so later faces keep their places.
            ++column;
        }
        if (!card)
            continue;
        card->settype(face.kind);
        card->setTypeID((unsigned short)face.value);
        card->setNum(face.count);
        card->setIsGet(face.flag != 0);
        if (face.flag != 0)
            chosen = card;
    }

    // The list must be complete before any turn starts, because turnAllFront chooses the pop-up by
    // its count.
    m_pRewardList->removeAllObjects();
    for (const Face& entry : rewards)
        m_pRewardList->addObject(rewardOf(entry));

    if (chosen)
        chosen->onTurnFronAmination();
    else
    {
        // No face for the tapped card: nothing will turn, so finish at once.
        ZR_Message::removeALLMessage();
        turnAllFront();
    }
}

void ZR_LayerHuarongReward::turnAllFront()
{
    if (m_pNodeCommit)
        m_pNodeCommit->setVisible(true);
    const unsigned int count = m_pRewardList->count();
    // Nothing to announce, so the other cards turn without a pop-up.
    if (count == 0)
    {
        turnOthers();
        return;
    }
    ZR_Message::removeALLMessage();
    ZR_LayerWindow* popup = nullptr;
    // A single reward is passed as type, id and number, several as the whole list. Both pop-ups
    // report back to onTurnCallback.
    if (count == 1)
    {
        RewardTempleteValue* entry = static_cast<RewardTempleteValue*>(m_pRewardList->objectAtIndex(0));
        ZR_LayerRewardOne* one = ZR_LayerRewardOne::create(entry->getType(), entry->getValueID(), entry->getNumber());
        if (one)
            one->setTarget(this, callfuncO_selector(ZR_LayerHuarongReward::onTurnCallback));
        popup = one;
    }
    else
    {
        ZR_LayerRewardMore* more = ZR_LayerRewardMore::create(m_pRewardList);
        if (more)
            more->setCallBack(this, callfuncO_selector(ZR_LayerHuarongReward::onTurnCallback));
        popup = more;
    }
    // If the pop-up could not be created its callback would never come, so the other cards are
    // turned directly.
    if (popup)
        pushLayer(popup, true);
    else
        turnOthers();
}

void ZR_LayerHuarongReward::onTurnCallback(CCObject*)
{
    ZR_Message::sharedZR_Message()->showMessage("", kTurnWaitSeconds);
    if (m_pRewardList->count() > 0)
        turnOthers();
}

void ZR_LayerHuarongReward::turnOthers()
{
    const int tapped = ZR_EventManager::getInstence()->getHRClickIndex();
    for (int i = 0; i < kColumns; ++i)
    {
        // The tapped card has its own turn, started by the claim reply. If the click index matches
        // no column, all three turn here.
        if (i == tapped)
            continue;
        if (ZR_NodeHuarongCard* card = cardAt(i))
            card->onTurnFronAmination();
    }
}

void ZR_LayerHuarongReward::onCommitClicked(CCObject*, CCControlEvent)
{
    // May destroy this object, because the scene can hold the last reference; no member may be
    // used after it.
    removeFromParentAndCleanup(true);
}
