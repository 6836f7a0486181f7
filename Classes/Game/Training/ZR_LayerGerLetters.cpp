/*
 * Runs a window in which the player picks a general and raises its military rank one step for a
 * cost in currency and items. The chosen id, saved in the user defaults, drives a redraw in
 * onResetWnd, which reads the general with its cost and rank rows and notes in m_nShortage whether
 * something is lacking. The action button relies on that note before sending a request. A
 * successful reply raises the local level and plays the "rankup" timeline until whenover hides its
 * effects. Node fields stay null when the layout lacks them, so new code must test them before
 * use.
 */
#include "ZR_LayerGerLetters.h"

#include <cstring>

#include "CCBReader/CCBAnimationManager.h"
#include "CCDirector.h"
#include "DescriptionCommonUnit.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "Game/General/GerData.h"
#include "Game/General/GerLetterData.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGerCard.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "Util.h"
#include "ZR_DescriptionCommonTable.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "sprite_nodes/CCSprite.h"
#include "support/user_default/CCUserDefault.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_gerletters.ccbi";
const char* const kLastGerKey = "KEY_GER_LETTERS_LAST_GER_ID";
// The reply id must agree in four places: registering and unregistering the handler, the tag on
// the request, and the check on the received body.
const unsigned short kUpgradeRequest = 14505;
const unsigned short kUpgradeReply = 14506;

// Currencies share the cost lists with item types, so heldOf has to sort these numbers out before
// it asks the item manager.
const unsigned short kSilver = 21100;
const unsigned short kGold = 21101;
const unsigned short kReputation = 21102;

// The tag of the item icon in a cost place; the pop-ups' z order on the running scene.
const int kCostIconTag = 1;
const int kPopUpZOrder = 4;

// Yellow marks a general's own stars, red both the stars added by quality and any cost that is
// lacking, orange a currency cost that can be paid.
const ccColor3B kYellow = {255, 255, 0};
const ccColor3B kRed = {255, 0, 0};
const ccColor3B kOrange = {255, 127, 0};

// Stores the node in a retained field, or null when the node is null or not a T. Whatever is bound
// this way must be released in the destructor.
template <class T>
void bindOne(T** slot, CCNode* node)
{
    T* bound = dynamic_cast<T*>(node);
    // Retaining before releasing matters when the same node is bound again: the other order could
    // drop its last reference in between.
    CC_SAFE_RETAIN(bound);
    CC_SAFE_RELEASE(*slot);
    *slot = bound;
}

// Binds "<prefix>N" (N from 1 to count) into slots[N - 1].
template <class T>
bool bindNumbered(const char* name, const char* prefix, CCNode* node, T** slots, int count)
{
    const size_t length = std::strlen(prefix);
    // Exactly one digit from 1 to 9 may follow the prefix: "m_pStar3" passes, "m_pStar" and
    // "m_pStar12" do not. The tests run left to right, so the character after the digit is read
    // only when a digit is there.
    if (std::strncmp(name, prefix, length) != 0 || name[length] < '1' || name[length] > '9' || name[length + 1])
        return false;
    // "m_pStar3" gives '3' - '1' = 2. With a count of 7, "m_pStar8" gives 7 and is refused below.
    const int index = name[length] - '1';
    if (index >= count)
        return false;
    bindOne(&slots[index], node);
    // The name counts as taken even when the node had the wrong type and the slot became null.
    return true;
}

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

// The quality colour of a "quality.xml" row on an effect label; unchanged when the row is missing.
void tintFX(CCLabelFX* label, unsigned short row)
{
    // A null label skips the table lookup too, so both cases end at the same test below.
    DescriptionCommonUnit* unit = label ? ZR_DescriptionCommonTable::getInstance()->getDesCommon("quality.xml", row)
                                        : nullptr;
    if (!unit)
        return;
    const int r = unit->queryValue("r")->toInt();
    const int g = unit->queryValue("g")->toInt();
    const int b = unit->queryValue("b")->toInt();
    // The low byte of each channel is kept, so a table value of 300 would become 44.
    label->setColor(ccc3((GLubyte)(r & 0xFF), (GLubyte)(g & 0xFF), (GLubyte)(b & 0xFF)));
}

// What the role holds of a cost type, and the shortage kind when it is short.
unsigned int heldOf(unsigned short type, int* shortKind)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // The kind is written whether or not the holding suffices; the caller compares the amount and
    // decides if it applies. A type that is not one of the three currencies is counted as an item.
    switch (type)
    {
    case kSilver: *shortKind = ZR_LayerGerLetters::kShortSilver; return (unsigned int)role->getCoin();
    case kReputation: *shortKind = ZR_LayerGerLetters::kShortReputation; return (unsigned int)role->getReputation();
    case kGold: *shortKind = ZR_LayerGerLetters::kShortGold; return (unsigned int)role->getGold();
    default: *shortKind = ZR_LayerGerLetters::kShortItem; return ItemManager::getInstance()->getItemEntityCount(type);
    }
}

// Entry `index` of a list; 0 past its end.
template <class T>
T entryOr0(const std::vector<T>& list, size_t index)
{
    return index < list.size() ? list[index] : 0;
}

}  // namespace

ZR_LayerGerLetters::ZR_LayerGerLetters()
    : m_gerID(0)
    , m_nShortage(kShortItem)
    , m_pAnimationManager(nullptr)
    , m_pTitle(nullptr)
    , m_pCurRankName(nullptr)
    , m_pNextRankName(nullptr)
    , m_pCard(nullptr)
    , m_pGerName(nullptr)
    , m_pTextLevel(nullptr)
    , m_pTextAttack(nullptr)
    , m_pTextLife(nullptr)
    , m_pCostMoney(nullptr)
    , m_pCostRepu(nullptr)
    , m_pNodeAction(nullptr)
    , m_pEffect(nullptr)
    , m_pEffect1(nullptr)
{
    for (int i = 0; i < 7; ++i)
        m_pStar[i] = nullptr;
    for (int i = 0; i < kCostPlaces; ++i)
    {
        m_pCostIcon[i] = nullptr;
        m_pTextCostName[i] = nullptr;
        m_pNodeCover[i] = nullptr;
    }
    // Pairs with the unregistering in the destructor, which also runs when init fails and create
    // deletes the window.
    SocketClient::getInstance()->registerResponseObject(
        kUpgradeReply, callfuncND_selector(ZR_LayerGerLetters::onServerMsgRecv), this);
}

ZR_LayerGerLetters::~ZR_LayerGerLetters()
{
    // The manager is reference counted and may outlive this window, so it must not keep a callback
    // into it.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    CC_SAFE_RELEASE_NULL(m_pAnimationManager);
    // These fields hold references taken by bindOne. A field added to the table in
    // onAssignCCBMemberVariable needs an entry here as well, or its node is never released.
    CCNode** nodes[] = {(CCNode**)&m_pTitle,     (CCNode**)&m_pCurRankName, (CCNode**)&m_pNextRankName,
                        &m_pCard,                (CCNode**)&m_pGerName,     (CCNode**)&m_pTextLevel,
                        (CCNode**)&m_pTextAttack, (CCNode**)&m_pTextLife,   (CCNode**)&m_pCostMoney,
                        (CCNode**)&m_pCostRepu,  &m_pNodeAction,            &m_pEffect,
                        &m_pEffect1};
    for (CCNode** node : nodes)
        CC_SAFE_RELEASE_NULL(*node);
    for (int i = 0; i < 7; ++i)
        CC_SAFE_RELEASE(m_pStar[i]);
    for (int i = 0; i < kCostPlaces; ++i)
    {
        CC_SAFE_RELEASE(m_pCostIcon[i]);
        CC_SAFE_RELEASE(m_pTextCostName[i]);
        CC_SAFE_RELEASE(m_pNodeCover[i]);
    }
    // The client may be gone before the window is, so getInstance is called only while it is
    // alive.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kUpgradeReply, this);
}

ZR_LayerGerLetters* ZR_LayerGerLetters::create()
{
    ZR_LayerGerLetters* window = new ZR_LayerGerLetters();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    // The window has not been autoreleased at this point, so a plain delete frees it once, and the
    // destructor gives back whatever a partial init had bound.
    delete window;
    return nullptr;
}

bool ZR_LayerGerLetters::init()
{
    if (!CCLayer::init())
        return false;
    // Reading the layout fills the node fields through onAssignCCBMemberVariable, so the steps
    // below depend on it having succeeded.
    CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager);
    if (!root)
        return false;
    addChild(root);
    if (m_pEffect)
        m_pEffect->setVisible(false);
    if (m_pEffect1)
        m_pEffect1->setVisible(false);
    // Keeps the action button from sending anything until a redraw has read a cost. A redraw that
    // stops early leaves the value as it was.
    m_nShortage = kShortItem;
    // A missing key reads as "0", which stands for no chosen general. If the saved general no
    // longer exists, onResetWnd sets the id back to 0.
    m_gerID = Util::StringToU64(CCUserDefault::sharedUserDefault()->getStringForKey(kLastGerKey, "0"));
    onResetWnd();
    return true;
}

void ZR_LayerGerLetters::onExit()
{
    CCLayer::onExit();
    // A timeline that ends after the window has left the scene must not call whenover.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

// Offers each name to the base window first, then to the numbered arrays, then to the table of
// single fields. False means that nobody took the name.
bool ZR_LayerGerLetters::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this || !pMemberVariableName)
        return false;
    const char* name = pMemberVariableName;
    if (bindNumbered(name, "m_pStar", pNode, m_pStar, 7) ||
        bindNumbered(name, "m_pCostIcon", pNode, m_pCostIcon, kCostPlaces) ||
        bindNumbered(name, "m_pTextCostName", pNode, m_pTextCostName, kCostPlaces) ||
        bindNumbered(name, "nodeCover", pNode, m_pNodeCover, kCostPlaces))
        return true;
    // Each row fills just one of the three pointers, the one matching the field's class, so that
    // bindOne casts to the right type.
    struct Named
    {
        const char* name;
        CCNode** node;
        CCLabelFX** effect;
        CCLabelTTF** text;
    } const members[] = {
        {"m_pTitle", nullptr, &m_pTitle, nullptr},
        {"m_pCurRankName", nullptr, &m_pCurRankName, nullptr},
        {"m_pNextRankName", nullptr, &m_pNextRankName, nullptr},
        {"m_pCard", &m_pCard, nullptr, nullptr},
        {"m_pGerName", nullptr, &m_pGerName, nullptr},
        {"m_pTextLevel", nullptr, nullptr, &m_pTextLevel},
        {"m_pTextAttack", nullptr, nullptr, &m_pTextAttack},
        {"m_pTextLife", nullptr, nullptr, &m_pTextLife},
        {"m_pCostMoney", nullptr, nullptr, &m_pCostMoney},
        {"m_pCostRepu", nullptr, nullptr, &m_pCostRepu},
        {"m_pNodeAction", &m_pNodeAction, nullptr, nullptr},
        {"m_pEffect", &m_pEffect, nullptr, nullptr},
        {"m_pEffect1", &m_pEffect1, nullptr, nullptr},
    };
    for (const Named& m : members)
    {
        // The whole name is compared, so "m_pEffect" does not catch the node called "m_pEffect1".
        if (std::strcmp(name, m.name) != 0)
            continue;
        if (m.node) bindOne(m.node, pNode);
        if (m.effect) bindOne(m.effect, pNode);
        if (m.text) bindOne(m.text, pNode);
        return true;
    }
    return false;
}

// Each macro returns its handler when the target is this window and the name matches; otherwise
// control falls through to nullptr. The strings must equal the selector names in the layout.
SEL_MenuHandler ZR_LayerGerLetters::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerGerLetters::onCloseClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "on0DetailClick", ZR_LayerGerLetters::on0DetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "on1DetailClick", ZR_LayerGerLetters::on1DetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "on2DetailClick", ZR_LayerGerLetters::on2DetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "on3DetailClick", ZR_LayerGerLetters::on3DetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onChangeGer", ZR_LayerGerLetters::onChangeGer);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGerLetters::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onActionClicked", ZR_LayerGerLetters::onActionClicked);
    return nullptr;
}

// ---- redraw ---------------------------------------------------------------------

void ZR_LayerGerLetters::clearCosts()
{
    for (int i = 0; i < kCostPlaces; ++i)
    {
        if (m_pCostIcon[i])
        {
            m_pCostIcon[i]->setVisible(false);
            // Each redraw adds a new icon. Without this the old ones would pile up, and
            // openCostDetail, which searches by tag, could find an outdated one.
            m_pCostIcon[i]->removeAllChildrenWithCleanup(true);
        }
        setText(m_pTextCostName[i], "");
        if (m_pNodeCover[i])
            m_pNodeCover[i]->setVisible(false);
    }
}

// Works in two passes: it blanks the texts, stars and costs, then fills them in if the general and
// both its rows are found. An early return therefore leaves the prompt to pick a general in the
// next-rank label instead of the previous general's figures.
void ZR_LayerGerLetters::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    for (int i = 0; i < 7; ++i)
        if (m_pStar[i])
            m_pStar[i]->setVisible(false);
    setText(m_pNextRankName, "主公，请先点击卡片选择武将!");
    setText(m_pGerName, "");
    setText(m_pCurRankName, "");
    setText(m_pTextLevel, "");
    setText(m_pTextAttack, "");
    setText(m_pTextLife, "");
    setText(m_pCostMoney, "");
    setText(m_pCostRepu, "");
    clearCosts();

    if (m_gerID == 0)
        return;
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    GerData* ger = gers->getGerDataByUID(m_gerID);
    if (!ger)
    {
        // Drops the id in memory only; the saved one is not rewritten.
        m_gerID = 0;
        return;
    }
    const unsigned short top = gers->getGerLetterMaxLevel();
    GerLetterData* cost = gers->getGerLetterDataByUID(m_gerID);
    GerLetterExData* rank = gers->getGerLetterExDataByUID(m_gerID);
    // A general without a cost row or a rank row cannot be shown here and is treated as if none
    // were chosen.
    if (!cost || !rank)
    {
        m_gerID = 0;
        dirty();
        return;
    }
    const unsigned short level = ger->getGerLetterLevel();
    // At the top level there is no next row to ask for, and the labels below switch to their final
    // wording.
    const bool belowTop = level < top;
    GerLetterExData* next = belowTop ? gers->getGerLetterExData(ger->getGerTypeID(), (unsigned short)(level + 1))
                                     : nullptr;

    GerTemplete* templete = gers->getGerTempleteByID(ger->getGerTypeID());
    const int star = templete ? templete->getGerStar() : 0;
    const int quality = ger->getGerQuallity();
    if (m_pGerName)
    {
        m_pGerName->setString(gers->getGerRealName(ger->getGerTypeID(), ger->getGerQuallity()).c_str());
        m_pGerName->setVisible(true);
        tintFX(m_pGerName, (unsigned short)(star + quality / 10));
    }
    // Every full ten points of quality add a star. A 4-star template at quality 20 shows 4 + 20 /
    // 10 = 6 stars, the first four yellow and the last two red. The sprites cap the display at
    // seven.
    const int shown = star + quality / 10;
    for (int i = 0; i < 7; ++i)
    {
        if (!m_pStar[i] || i >= shown)
            continue;
        m_pStar[i]->setVisible(true);
        m_pStar[i]->setColor(i < star ? kYellow : kRed);
    }
    if (m_pCard)
    {
        m_pCard->removeAllChildrenWithCleanup(true);
        if (ZR_NodeGerCard* card = ZR_NodeGerCard::create((long long)m_gerID))
            m_pCard->addChild(card);
        m_pCard->setVisible(true);
    }

    // This limit concerns the player's own level, not the general's; onActionClicked enforces it.
    setText(m_pTextLevel, belowTop ? ZR_Format::fill("限制主公等级:%d", {(int)cost->getLevelUpLimitLevel()}) : "");
    setText(m_pCurRankName, ZR_Format::fill("当前军衔:%s", {rank->getRankName()}));
    if (!belowTop)
        setText(m_pNextRankName, "已升至最高军衔");
    else
        setText(m_pNextRankName, ZR_Format::fill("下阶军衔:%s", {next ? next->getRankName() : std::string()}));
    setText(m_pTextAttack, getAddAttrString(m_gerID, 0));
    setText(m_pTextLife, getAddAttrString(m_gerID, 1));

    // Must come before both cost passes, because they only ever record a shortage and never take
    // one back.
    m_nShortage = kShortNone;
    showCurrencyCosts(cost->CostItemTypeIDs, cost->CostItemNums);
    showItemCosts(cost->CostItemTypeIDs, cost->CostItemNums);
}

// Deals with the first two entries of the cost lists, silver and reputation in either order. The
// later entries belong to showItemCosts.
void ZR_LayerGerLetters::showCurrencyCosts(const std::vector<unsigned short>& types,
                                           const std::vector<unsigned int>& counts)
{
    setText(m_pCostMoney, "");
    setText(m_pCostRepu, "");
    ZR_RoleData* role = ZR_RoleData::getInstance();
    for (size_t i = 0; i < 2 && i < types.size() && i < counts.size(); ++i)
    {
        CCLabelTTF* label = nullptr;
        unsigned int held = 0;
        int mark = kShortNone;
        if (types[i] == kSilver)
        {
            label = m_pCostMoney;
            held = (unsigned int)role->getCoin();
            mark = kShortSilver;
            setText(label, ZR_Format::fill("银两消耗：%d", {counts[i]}));
        }
        else if (types[i] == kReputation)
        {
            label = m_pCostRepu;
            held = (unsigned int)role->getReputation();
            mark = kShortReputation;
            setText(label, ZR_Format::fill("声望消耗：%d", {counts[i]}));
        }
        else
        {
            continue;
        }
        // Holding the exact price is enough: 5000 held against 5000 turns the label orange, 4999
        // turns it red.
        const bool isShort = held < counts[i];
        // A later shortage overwrites an earlier one. That is enough for onActionClicked, which
        // asks only whether the value differs from kShortNone.
        if (isShort)
            m_nShortage = mark;
        if (label)
            label->setColor(isShort ? kRed : kOrange);
    }
}

void ZR_LayerGerLetters::showItemCosts(const std::vector<unsigned short>& types, const std::vector<unsigned int>& counts)
{
    clearCosts();
    // Entry j + 2 goes to place j. Adding on the left keeps the unsigned arithmetic from wrapping,
    // as size() - 2 would for a list with fewer than two entries.
    for (size_t j = 0; j < (size_t)kCostPlaces && j + 2 < types.size() && j + 2 < counts.size(); ++j)
    {
        const unsigned short type = types[j + 2];
        const unsigned int count = counts[j + 2];
        // Type 0 leaves its place hidden and unchecked without moving the others up: types {21100,
        // 21102, 500, 0, 600} fill places 0 and 2.
        if (type == 0)
            continue;
        if (m_pCostIcon[j])
        {
            if (ZR_NodeItem* icon = ZR_NodeItem::create(type))
            {
                icon->setTag(kCostIconTag);
                m_pCostIcon[j]->addChild(icon);
            }
            m_pCostIcon[j]->setVisible(true);
        }
        ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(type);
        // An item without a template still shows its count, with an empty name in front.
        setText(m_pTextCostName[j], ZR_Format::fill("%s*%d", {templete ? templete->getItemName() : "", count}));

        int mark = kShortNone;
        // heldOf also knows the currencies, so a currency type in one of these places is compared
        // with what the role holds.
        const bool isShort = heldOf(type, &mark) < count;
        if (isShort)
        {
            m_nShortage = mark;
            if (m_pTextCostName[j])
                m_pTextCostName[j]->setColor(kRed);
        }
        else if (templete)
        {
            ZR_IconArt::tintByQuality(m_pTextCostName[j], templete->getItemStar());
        }
        if (m_pNodeCover[j])
            m_pNodeCover[j]->setVisible(isShort);
    }
}

// Builds one attribute line, such as "12%--->15%" below the top rank or "12%" at it. The result is
// empty when the general, its template or a row is missing, when the index lies past the attribute
// list, or when the type has no wording.
std::string ZR_LayerGerLetters::getAddAttrString(unsigned long long gerId, unsigned short index)
{
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    GerData* ger = gers->getGerDataByUID(gerId);
    GerTemplete* templete = ger ? gers->getGerTempleteByID(ger->getGerTypeID()) : nullptr;
    GerLetterData* cost = ger ? gers->getGerLetterDataByUID(gerId) : nullptr;
    GerLetterExData* rank = ger ? gers->getGerLetterExDataByUID(gerId) : nullptr;
    if (!ger || !templete || !cost || !rank || index >= rank->AddAttrTypes.size())
        return "";
    const bool belowTop = ger->getGerLetterLevel() < gers->getGerLetterMaxLevel();
    // A missing next row or value counts 0.
    GerLetterExData* next =
        belowTop ? gers->getGerLetterExData(ger->getGerTypeID(), (unsigned short)(ger->getGerLetterLevel() + 1))
                 : nullptr;
    // Values are in ten-thousandths and become whole percents, with the fraction cut off: 1250 *
    // 100 / 10000 = 12. Multiplying first matters, since dividing first would turn anything below
    // 10000 into 0.
    const int now = (int)entryOr0(rank->AddAttrValues, index) * 100 / 10000;
    const int after = next ? (int)entryOr0(next->AddAttrValues, index) * 100 / 10000 : 0;
    const char* name = nullptr;
    // The wording follows the type stored in the row, not the index passed in.
    switch (rank->AddAttrTypes[index])
    {
    case 0: name = "攻击力增加"; break;
    case 1: name = "生命力增加"; break;
    default: return "";
    }
    if (belowTop)
        return ZR_Format::fill("%s: %d%%--->%d%%", {name, now, after});
    return ZR_Format::fill("%s: %d%%", {name, now});
}

// ---- buttons --------------------------------------------------------------------

void ZR_LayerGerLetters::onCloseClicked(CCObject*)
{
    popLayer(true);
}

// Takes the item type from the icon that showItemCosts put there, so a place without an icon, or a
// number out of range, opens nothing.
void ZR_LayerGerLetters::openCostDetail(int place)
{
    CCNode* holder = place >= 0 && place < kCostPlaces ? m_pCostIcon[place] : nullptr;
    ZR_NodeItem* icon = holder ? dynamic_cast<ZR_NodeItem*>(holder->getChildByTag(kCostIconTag)) : nullptr;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!icon || !scene)
        return;
    if (ZR_LayerItemDetail* detail = ZR_LayerItemDetail::createByType((short)icon->getItemType()))
        scene->addChild(detail, kPopUpZOrder);
}

void ZR_LayerGerLetters::on0DetailClick(CCObject*) { openCostDetail(0); }
void ZR_LayerGerLetters::on1DetailClick(CCObject*) { openCostDetail(1); }
void ZR_LayerGerLetters::on2DetailClick(CCObject*) { openCostDetail(2); }
void ZR_LayerGerLetters::on3DetailClick(CCObject*) { openCostDetail(3); }

void ZR_LayerGerLetters::onChangeGer(CCObject*)
{
    if (ZR_NodeGerList* list = ZR_NodeGerList::create(ZR_NodeGerList::kLayerLetters))
        pushLayer(list, true);
}

void ZR_LayerGerLetters::resetGerID(unsigned long long gerID)
{
    // Picking the same general again costs neither a redraw nor a write to storage.
    if (gerID == m_gerID)
        return;
    m_gerID = gerID;
    dirty();
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // The user defaults offer no 64-bit integer type, so the id is stored as text, which init
    // converts back.
    defaults->setStringForKey(kLastGerKey, Util::U64ToString(gerID));
    defaults->flush();
}

// The checks stop at the first failure and show its own message, sparing a request that the server
// would refuse with one of its result codes.
void ZR_LayerGerLetters::onActionClicked(CCObject*, unsigned int)
{
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    ZR_Message* message = ZR_Message::sharedZR_Message();
    if (!gers->getGerDataByUID(m_gerID))
    {
        message->showMessage("主公，请先选择要进阶的武将!");
        return;
    }
    GerLetterData* cost = gers->getGerLetterDataByUID(m_gerID);
    if (!cost)
    {
        message->showMessage("主公，请先选择能进阶的武将!");
        return;
    }
    if (cost->getGerLetterLevel() >= gers->getGerLetterMaxLevel())
    {
        message->showMessage("主公，该武将已获得最高称号!");
        return;
    }
    // A player level equal to the limit passes: 30 against a limit of 30 goes on.
    if (ZR_RoleData::getInstance()->getLevel() < cost->getLevelUpLimitLevel())
    {
        message->showMessage("主公，你的等级不满足进阶要求!");
        return;
    }
    // This is the finding of the last redraw, not a fresh count of what the role holds.
    if (m_nShortage != kShortNone)
    {
        message->showMessage("主公，所需消耗品不足，无法进阶！");
        return;
    }
    cs_ger_letter_level_upgrade();
}

// ---- messages -------------------------------------------------------------------

void ZR_LayerGerLetters::cs_ger_letter_level_upgrade()
{
    // This notice stays relevant until the reply arrives, when sc_ger_letter_level_upgrade clears
    // it.
    ZR_Message::sharedZR_Message()->showMessage("进阶中", 15.0f);
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    // The order and widths of these writes are the message format, so they must not be rearranged.
    data->WriteUINT8(0);
    data->WriteUINT16(kUpgradeRequest);
    data->WriteUINT64(m_gerID);
    data->WriteEnd();
    request->setTag(kUpgradeReply);
    SocketClient::getInstance()->Send(request);
    // Gives up the reference that came from new; the request must not be used here afterwards.
    request->release();
}

void ZR_LayerGerLetters::onServerMsgRecv(CCNode*, void* data)
{
    SocketResponse* response = static_cast<SocketResponse*>(data);
    SerBuffer* buffer = response ? response->getResponseData() : nullptr;
    if (buffer)
        sc_ger_letter_level_upgrade(buffer);
}

void ZR_LayerGerLetters::sc_ger_letter_level_upgrade(SerBuffer* buffer)
{
    // Done before the reply is examined, so the waiting notice also goes away when the body is
    // unusable, cut short or carries another id.
    ZR_Message::removeALLMessage();
    unsigned short id = 0;
    SerBuffer* body = zr_replyBodyOf(buffer, &id);
    if (!body || id != kUpgradeReply)
        return;
    unsigned char result = 0;
    if (!body->ReadUINT8(&result))
    {
        zr_logCutReply(id);
        return;
    }
    const char* text = nullptr;
    // 1 is success, and 2 to 5 are refusals matching the checks in onActionClicked. Any other
    // value ends without a message.
    switch (result)
    {
    case 1: onGerLetterLevelUpgrade(); return;
    case 2: text = "主公,进阶失败,你的等级不满足进阶要求!"; break;
    case 3: text = "主公,进阶失败,所需消耗品不足!"; break;
    case 4: text = "主公,进阶失败,该武将不存在!"; break;
    case 5: text = "主公,进阶失败,已经获得最高称号!"; break;
    default: return;
    }
    ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText("10000162").c_str(), text,
                                                ZR_TextMgr::getText("10000014").c_str());
}

// The server sends just a result code, so the new rank is worked out here by adding one to the
// local level. Nothing happens if the general has gone in the meantime.
void ZR_LayerGerLetters::onGerLetterLevelUpgrade()
{
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    GerData* ger = gers->getGerDataByUID(m_gerID);
    if (!ger)
        return;
    if (m_pAnimationManager)
    {
        // Set anew for each run, since whenover removes it.
        m_pAnimationManager->setAnimationCompletedCallback(this, callfunc_selector(ZR_LayerGerLetters::whenover));
        m_pAnimationManager->runAnimationsForSequenceNamed("rankup");
    }
    if (m_pEffect)
        m_pEffect->setVisible(true);
    if (m_pEffect1)
        m_pEffect1->setVisible(true);
    dirty();
    // The test keeps the local level from passing the top rank.
    if (ger->getGerLetterLevel() < gers->getGerLetterMaxLevel())
        ger->setGerLetterLevel((unsigned short)(ger->getGerLetterLevel() + 1));
}

bool ZR_LayerGerLetters::isRankUpShown() const
{
    // The effect's visibility doubles as the state flag: init hides it, a successful upgrade shows
    // it and whenover hides it again. Code that toggles the node for other reasons would change
    // this answer.
    return m_pEffect && m_pEffect->isVisible();
}

void ZR_LayerGerLetters::whenover()
{
    // The manager calls back at the end of whichever sequence it finishes, so the callback is
    // removed after serving its one run.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    if (m_pEffect)
        m_pEffect->setVisible(false);
    if (m_pEffect1)
        m_pEffect1->setVisible(false);
}
