/*
 * Shows one general at a time, from the lineup or from the lieutenants, with a swipeable pager of
 * cards, a strip of heads and the panels below them. onResetWnd sorts the team's places into
 * filled and empty, resetTeamShow builds heads and cards from those lists, and changeSelect fills
 * the panels for the current index. A swipe or a jump to an index ends in settleTo, which moves
 * both scroll views and changes the selection. The chosen head sets the shown general and its
 * kind, and the tap handlers read these to open further windows. Server replies carry the
 * star-general flow forward from one request to the next.
 */
#include "ZR_LayerGerEquipment.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "Game/General/GerData.h"
#include "Game/General/GerLetterData.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_DestinyData.h"
#include "Game/General/ZR_DestinyManager.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/General/ZR_NodeGerCard.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Item/ZR_LayerListEquipChange.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Team/LiBoxTemlete.h"
#include "Game/Team/LieutenantData.h"
#include "Game/Team/ZR_LayerAidGerBatBox.h"
#include "Game/Team/ZR_LayerAidGerBox.h"
#include "Game/Team/ZR_LayerGerAidHelp.h"
#include "Game/Team/ZR_LayerGerCommand.h"
#include "Game/Team/ZR_NodeGerAid.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Training/ZR_LayerGerEnhance.h"
#include "Game/Training/ZR_LayerGerUpdate.h"
#include "Game/Training/ZR_LayerStarGer.h"
#include "Game/Training/ZR_StarGerManager.h"
#include "Game/Window/ScrollViewEX.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_general_equipment.ccbi";
// The constructor and destructor both walk this list, so registration and removal stay in step. A
// new id also needs a case in onServerMsgRecv.
const unsigned short kReplies[] = {13802, 13807, 13811};
const float kMoveSeconds = 0.1f;
const int kDetailZOrder = 4;
// How many heads fit in the strip's width: a strip 400 wide gives heads 100 wide.
const int kStripHeads = 4;
// Number of lineup places and also of lieutenant slots. The filled and empty lists are cleared
// with a literal 6 in the constructor, so the two have to change together.
const int kPlaces = 6;
const int kPagerContext = 8;  // the roster picker's context for this page
// Role level needed for treasures 1 to 3, indexed by treasure number minus one. onRestMainGer
// repeats the same levels when it hides the limit nodes.
const int kTreasureLevels[3] = {20, 30, 40};
const char* const kEmptyEquipNames[3] = {"武器", "防具", "坐骑"};

// Head icon types of this page.
const unsigned char kHeadGer = 0, kHeadFree = 1, kHeadLi = 2, kHeadLocked = 3, kHeadLiFree = 4, kHeadLiBuy = 5;

// The pager: a ScrollViewEX that also tells its last scroll step.
class EquipPager : public ScrollViewEX
{
public:
    // Returns an autoreleased pager or null; the page then keeps it alive by adding it as a child.
    static EquipPager* make(const CCSize& size)
    {
        EquipPager* view = new EquipPager();
        if (view->initWithViewSize(size, nullptr))
        {
            view->autorelease();
            return view;
        }
        delete view;
        return nullptr;
    }
    // Gives scrollViewDidScroll the remaining scroll step, which tells a flick from a slow
    // release.
    float lastStepX() const { return m_tScrollDistance.x; }
};

// Binds `node` when `name` is `pattern` with its '#' replaced by a digit from 1 to count.
template <class T>
bool bindIndexed(const char* name, const char* pattern, CCNode* node, T** members, int count)
{
    // The pattern has to contain a '#', since the prefix length is measured up to it.
    const char* hash = std::strchr(pattern, '#');
    size_t head = (size_t)(hash - pattern);
    // Equal lengths, an equal prefix and an equal tail leave just one free character. "itemname2"
    // against "itemname#" matches eight characters and an empty tail, then the digit gives index
    // 1.
    if (std::strlen(name) != std::strlen(pattern) || std::strncmp(name, pattern, head) != 0 ||
        std::strcmp(name + head + 1, hash + 1) != 0)
        return false;
    // A character outside '1' to the count falls out of range here, so letters and '0' are refused
    // as well.
    int index = name[head] - '1';
    if (index < 0 || index >= count)
        return false;
    T* typed = dynamic_cast<T*>(node);
    // The new node is retained before the old one is released, and binding the same node twice
    // changes no reference count. A node of the wrong type casts to null and clears the member,
    // yet the name still counts as handled.
    if (typed != members[index])
    {
        CC_SAFE_RETAIN(typed);
        CC_SAFE_RELEASE(members[index]);
        members[index] = typed;
    }
    return true;
}

// Single-member form of the same binding: the member owns one reference, which the destructor
// gives back.
template <class T>
void bindOne(T** member, CCNode* node)
{
    T* typed = dynamic_cast<T*>(node);
    if (typed == *member)
        return;
    CC_SAFE_RETAIN(typed);
    CC_SAFE_RELEASE(*member);
    *member = typed;
}

void setText(CCLabelTTF* label, const std::string& text)
{
    // Labels come from the layout and may be absent, so a null label is skipped.
    if (label)
        label->setString(text.c_str());
}

// The pattern must take exactly one double. Text beyond 63 characters would be cut off by
// snprintf.
std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof(text), pattern, value);
    return text;
}

std::string number(unsigned long long value)
{
    return std::to_string(value);
}

void show(CCNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

void completeTutorialStep()
{
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    // Reports the step as done only while a tutorial is running.
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
}

// The attribute template of an id; 0 names no attribute.
LiBoxTemlete* liBox(unsigned short id)
{
    return id ? ZR_TeamData::getInstance()->getLiBoxTemleteByID(id) : nullptr;
}

// Sum of value + conversion over the slots' attack (or HP) attribute, in hundredths of a percent.
int lieutenantTotal(bool attack)
{
    ZR_TeamData* team = ZR_TeamData::getInstance();
    int sum = 0;
    for (int i = 0; i < kPlaces; ++i)
    {
        LieutenantData* slot = team->getLiMemberByIndex(i);
        if (!slot || !slot->getGer())
            continue;
        // getHP gives the id of the HP attribute, not hit points. A template value of 250 with a
        // conversion of 30 adds 280, which the caller divides by 100 to show 2.8%. A slot without
        // that attribute adds nothing, not even its conversion.
        if (LiBoxTemlete* t = liBox(attack ? slot->getAtkID() : slot->getHP()))
            sum += t->getValue() + slot->getFighterChange();
    }
    return sum;
}

// The nodes that show one lieutenant attribute (attack or HP) of the shown slot.
struct AidAttributeNodes
{
    CCNode* icon;
    CCLabelTTF* value;
    CCLabelTTF* withChange;
    CCLabelTTF* name;
};

// Icon, value, value with the slot's conversion and quality-tinted name of an attribute; without a
// template only the with-conversion label changes, to emptyText.
void showAidAttribute(LiBoxTemlete* templ, LieutenantData* aid, const char* emptyText, const AidAttributeNodes& nodes)
{
    if (!templ)
    {
        setText(nodes.withChange, emptyText);
        return;
    }
    if (nodes.icon)
    {
        // The holder is emptied first, or icons of earlier generals would pile up in it.
        nodes.icon->removeAllChildren();
        if (ZR_NodeItem* icon = ZR_NodeItem::create(templ->getIcon(), (unsigned char)templ->getStar()))
            nodes.icon->addChild(icon);
    }
    // With a template value of 250 and a conversion of 30, the plain label reads "+2.5%" and the
    // combined one "+2.8%". Without a slot record the conversion counts as 0 and both show the
    // same number.
    int change = aid ? aid->getFighterChange() : 0;
    setText(nodes.value, format("+%.1f%%", templ->getValue() / 100.0));
    setText(nodes.withChange, format("+%.1f%%", (templ->getValue() + change) / 100.0));
    setText(nodes.name, templ->getName());
    if (nodes.name)
    {
        // The name is tinted first because the value label then copies the name's colour.
        ZR_IconArt::tintByQuality(nodes.name, templ->getStar());
        if (nodes.value)
            nodes.value->setColor(nodes.name->getColor());
    }
}

}  // namespace

// Every layout pointer starts as null, since binding compares with and releases the old value, and
// the destructor releases whatever is there, including after an init that failed halfway.
ZR_LayerGerEquipment::ZR_LayerGerEquipment()
    : m_pScoller(nullptr)
    , m_pNodeScroller(nullptr)
    , m_pSpRight(nullptr)
    , m_pSpLeft(nullptr)
    , node_equipment(nullptr)
    , node_treasure(nullptr)
    , m_pAttack(nullptr)
    , m_pLife(nullptr)
    , m_pGerName(nullptr)
    , m_pLevel(nullptr)
    , m_pFightPower(nullptr)
    , m_pNodeLimit20(nullptr)
    , m_pNodeLimit30(nullptr)
    , m_pNodeLimit40(nullptr)
    , m_pMainGerCmd(nullptr)
    , node_libox(nullptr)
    , m_pNodeLiCmd(nullptr)
    , m_pSpecailName(nullptr)
    , m_pAddAttakName(nullptr)
    , m_pAddHpName(nullptr)
    , m_pNodeSpecial(nullptr)
    , m_pNodeAddAtk(nullptr)
    , m_pNodeAddHp(nullptr)
    , m_pLabelIsAcive(nullptr)
    , m_pLabelAddAttak(nullptr)
    , m_pLabelHp(nullptr)
    , m_pAidAddHp(nullptr)
    , m_pAidAddAtk(nullptr)
    , m_pLabelFigterCovert(nullptr)
    , m_pNodeAidInfo(nullptr)
    , m_pNodeMainInfo(nullptr)
    , m_pAidFightPower(nullptr)
    , m_pAddAtkAid(nullptr)
    , m_pAddHpAid(nullptr)
    , m_pNodeGerStarMain(nullptr)
    , m_pNodeGerStarAid(nullptr)
    , m_pNodeGerIdleNum(nullptr)
    , m_pLabelGerIdleNum(nullptr)
    , m_pGerLetterRankName(nullptr)
    , m_pGerLetterRankName2(nullptr)
    , m_pPager(nullptr)
    , m_nCardCount(0)
    , m_nCurIndex(0)
    , m_pHeadStrip(nullptr)
    , m_nFilledPos(0)
    , m_nEmptyPos(0)
    , m_nFilledSlot(0)
    , m_nEmptySlot(0)
    , m_nLockedPos(0)
    , m_nNextOpenLevel(0)
    , m_ShowGer(0)
    , m_ShowKind(kKindLineup)
    , m_nHeadCount(0)
    , m_fHeadWidth(0)
    , m_nShowPos(0)
    , m_nShowSlot(0)
    , m_bBuilding(false)
{
    for (int i = 0; i < 3; ++i)
    {
        m_pItemName[i] = m_pBaoName[i] = nullptr;
        m_pItemHolder[i] = m_pBaoHolder[i] = nullptr;
    }
    for (int i = 0; i < 5; ++i)
        m_pDestinyName[i] = nullptr;
    for (int i = 0; i < 7; ++i)
        m_pStar[i] = nullptr;
    for (int i = 0; i < 6; ++i)
        m_FilledPos[i] = m_EmptyPos[i] = m_FilledSlot[i] = m_EmptySlot[i] = 0;
    // Registered here and not in init, so the removal in the destructor has its counterpart even
    // when init fails.
    for (unsigned short id : kReplies)
        SocketClient::getInstance()->registerResponseObject(
            id, callfuncND_selector(ZR_LayerGerEquipment::onServerMsgRecv), this);
}

ZR_LayerGerEquipment::~ZR_LayerGerEquipment()
{
    // The pager and strip are not retained by this class; they live as children of the two
    // scroller nodes. Their delegates are cleared before those nodes are released below, so a
    // scroll view that outlives the page cannot call back into it.
    if (m_pPager)
        m_pPager->setDelegate(nullptr);
    if (m_pHeadStrip)
        m_pHeadStrip->setDelegate(nullptr);
    // Every member bound through bindOne has to be in this list, or the reference taken at binding
    // is never given back.
    CCNode** nodes[] = {
        &m_pScoller, &m_pNodeScroller, (CCNode**)&m_pSpRight, (CCNode**)&m_pSpLeft, &node_equipment,
        &node_treasure, (CCNode**)&m_pAttack, (CCNode**)&m_pLife, (CCNode**)&m_pGerName, (CCNode**)&m_pLevel,
        (CCNode**)&m_pFightPower, &m_pNodeLimit20, &m_pNodeLimit30, &m_pNodeLimit40, &m_pMainGerCmd, &node_libox,
        &m_pNodeLiCmd, (CCNode**)&m_pSpecailName, (CCNode**)&m_pAddAttakName, (CCNode**)&m_pAddHpName,
        &m_pNodeSpecial, &m_pNodeAddAtk, &m_pNodeAddHp, &m_pLabelIsAcive, (CCNode**)&m_pLabelAddAttak,
        (CCNode**)&m_pLabelHp, (CCNode**)&m_pAidAddHp, (CCNode**)&m_pAidAddAtk, (CCNode**)&m_pLabelFigterCovert,
        &m_pNodeAidInfo, &m_pNodeMainInfo, (CCNode**)&m_pAidFightPower, (CCNode**)&m_pAddAtkAid,
        (CCNode**)&m_pAddHpAid, &m_pNodeGerStarMain, &m_pNodeGerStarAid, &m_pNodeGerIdleNum,
        (CCNode**)&m_pLabelGerIdleNum, (CCNode**)&m_pGerLetterRankName, (CCNode**)&m_pGerLetterRankName2};
    for (CCNode** node : nodes)
        CC_SAFE_RELEASE_NULL(*node);
    for (int i = 0; i < 3; ++i)
    {
        CC_SAFE_RELEASE(m_pItemName[i]);
        CC_SAFE_RELEASE(m_pBaoName[i]);
        CC_SAFE_RELEASE(m_pItemHolder[i]);
        CC_SAFE_RELEASE(m_pBaoHolder[i]);
    }
    for (int i = 0; i < 5; ++i)
        CC_SAFE_RELEASE(m_pDestinyName[i]);
    for (int i = 0; i < 7; ++i)
        CC_SAFE_RELEASE(m_pStar[i]);
    // At shutdown the socket client may already be gone, so its instance is asked for only while
    // it is alive.
    if (SocketClient::isAlive())
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
}

ZR_LayerGerEquipment* ZR_LayerGerEquipment::create(long long gerId)
{
    ZR_LayerGerEquipment* page = new ZR_LayerGerEquipment();
    if (page->init(gerId))
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

// The order matters: reading the layout binds the scroller nodes, the scroll views are sized from
// them, and the final onResetWnd needs the starting index, both views and the locked count. A
// missing layout does not fail init; later code checks the nodes it uses.
bool ZR_LayerGerEquipment::init(long long gerId)
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (root)
        addChild(root);

    // The starting index: lineup generals first, then lieutenants, in the order shown.
    ZR_TeamData* team = ZR_TeamData::getInstance();
    unsigned long long wanted = (unsigned long long)gerId;
    int count = 0, found = -1;
    // Counts filled places only, in the order resetTeamShow adds cards, so the result is a card
    // index and not a team position. With places 0, 2 and 3 filled and the wanted general in
    // lieutenant slot 1, slot 0 being empty, the count stands at 3 and the index is 3.
    for (int i = 0; i < kPlaces && found < 0; ++i)
    {
        TeamDataStruct* member = team->getTeamMemberByIndex(i);
        if (!member || !member->ger)
            continue;
        if (member->ger->getGerID() == wanted)
            found = count;
        ++count;
    }
    for (int i = 0; i < kPlaces && found < 0; ++i)
    {
        LieutenantData* slot = team->getLiMemberByIndex(i);
        if (!slot || !slot->getGer())
            continue;
        if (slot->getGer()->getGerID() == wanted)
            found = count;
        ++count;
    }
    // An id of 0, or one that stands nowhere in the team, starts on the first card.
    m_nCurIndex = wanted != 0 && found >= 0 ? found : 0;

    if (m_pScoller)
    {
        // The pager is exactly as large as one page, so one card width of scrolling equals one
        // index.
        m_pPager = EquipPager::make(m_pScoller->getContentSize());
        if (m_pPager)
        {
            m_pPager->setDirection(kCCScrollViewDirectionHorizontal);
            m_pPager->setSwaller(false);
            m_pPager->setDelegate(this);
            m_pScoller->addChild(m_pPager);
        }
    }
    if (m_pNodeScroller)
    {
        m_pHeadStrip = CCScrollView::create(m_pNodeScroller->getContentSize());
        if (m_pHeadStrip)
        {
            m_pHeadStrip->setDirection(kCCScrollViewDirectionHorizontal);
            m_pHeadStrip->setDelegate(this);
            m_pNodeScroller->addChild(m_pHeadStrip);
        }
        m_pNodeScroller->setVisible(true);
    }

    // Lineup places still locked at this role level, and the level that opens the next one. Level
    // 17 gives one locked place and 25 as the next level; from level 25 on nothing is locked and
    // both values are 0. They are worked out once per page and reused by each reset.
    int level = ZR_RoleData::getInstance()->getLevel();
    if (level >= 25) { m_nLockedPos = 0; m_nNextOpenLevel = 0; }
    else if (level >= 15) { m_nLockedPos = 1; m_nNextOpenLevel = 25; }
    else if (level >= 5) { m_nLockedPos = 2; m_nNextOpenLevel = 15; }
    else { m_nLockedPos = 3; m_nNextOpenLevel = 5; }

    onResetWnd();
    return true;
}

bool ZR_LayerGerEquipment::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                     CCNode* pNode)
{
    // The base window gets the first chance to claim a name; after that only names meant for this
    // page are considered.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this || !pMemberVariableName)
        return false;
    const char* name = pMemberVariableName;
    if (std::strcmp(name, "menu") == 0)
    {
        // The menu lets touches through, so a drag that begins on a button can also reach the
        // other touch handlers.
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return true;
    }
    // The order of these patterns does not matter, because bindIndexed compares lengths and tails
    // too: "baoitem1name" cannot be taken for "baoitem#", nor "itemname1" for "item#".
    if (bindIndexed(name, "itemname#", pNode, m_pItemName, 3) ||
        bindIndexed(name, "destinyName#", pNode, m_pDestinyName, 5) ||
        bindIndexed(name, "item#", pNode, m_pItemHolder, 3) ||
        bindIndexed(name, "baoitem#name", pNode, m_pBaoName, 3) ||
        bindIndexed(name, "baoitem#", pNode, m_pBaoHolder, 3) || bindIndexed(name, "star#", pNode, m_pStar, 7))
        return true;

    // One row per layout name, with exactly one of the three pointer columns set. The column picks
    // the type that bindOne casts to, so a new member needs its row here as well as its entries in
    // the constructor and destructor.
    struct Named
    {
        const char* name;
        CCNode** node;
        CCLabelTTF** label;
        CCSprite** sprite;
    } const members[] = {
        {"m_pScoller", &m_pScoller, nullptr, nullptr},
        {"m_pNodeScroller", &m_pNodeScroller, nullptr, nullptr},
        {"m_pSpRight", nullptr, nullptr, &m_pSpRight},
        {"m_pSpLeft", nullptr, nullptr, &m_pSpLeft},
        {"node_equipment", &node_equipment, nullptr, nullptr},
        {"node_treasure", &node_treasure, nullptr, nullptr},
        {"m_pAttack", nullptr, &m_pAttack, nullptr},
        {"m_pLife", nullptr, &m_pLife, nullptr},
        {"m_pGerName", nullptr, &m_pGerName, nullptr},
        {"m_pLevel", nullptr, &m_pLevel, nullptr},
        {"m_pFightPower", nullptr, &m_pFightPower, nullptr},
        {"m_pNodeLimit20", &m_pNodeLimit20, nullptr, nullptr},
        {"m_pNodeLimit30", &m_pNodeLimit30, nullptr, nullptr},
        {"m_pNodeLimit40", &m_pNodeLimit40, nullptr, nullptr},
        {"m_pMainGerCmd", &m_pMainGerCmd, nullptr, nullptr},
        {"node_libox", &node_libox, nullptr, nullptr},
        {"m_pNodeLiCmd", &m_pNodeLiCmd, nullptr, nullptr},
        {"m_pSpecailName", nullptr, &m_pSpecailName, nullptr},
        {"m_pAddAttakName", nullptr, &m_pAddAttakName, nullptr},
        {"m_pAddHpName", nullptr, &m_pAddHpName, nullptr},
        {"m_pNodeSpecial", &m_pNodeSpecial, nullptr, nullptr},
        {"m_pNodeAddAtk", &m_pNodeAddAtk, nullptr, nullptr},
        {"m_pNodeAddHp", &m_pNodeAddHp, nullptr, nullptr},
        {"m_pLabelIsAcive", &m_pLabelIsAcive, nullptr, nullptr},
        {"m_pLabelAddAttak", nullptr, &m_pLabelAddAttak, nullptr},
        {"m_pLabelHp", nullptr, &m_pLabelHp, nullptr},
        {"m_pAidAddHp", nullptr, &m_pAidAddHp, nullptr},
        {"m_pAidAddAtk", nullptr, &m_pAidAddAtk, nullptr},
        {"m_pLabelFigterCovert", nullptr, &m_pLabelFigterCovert, nullptr},
        {"m_pNodeAidInfo", &m_pNodeAidInfo, nullptr, nullptr},
        {"m_pNodeMainInfo", &m_pNodeMainInfo, nullptr, nullptr},
        {"m_pAidFightPower", nullptr, &m_pAidFightPower, nullptr},
        {"m_pAddAtkAid", nullptr, &m_pAddAtkAid, nullptr},
        {"m_pAddHpAid", nullptr, &m_pAddHpAid, nullptr},
        {"m_pNodeGerStarMain", &m_pNodeGerStarMain, nullptr, nullptr},
        {"m_pNodeGerStarAid", &m_pNodeGerStarAid, nullptr, nullptr},
        {"m_pNodeGerIdleNum", &m_pNodeGerIdleNum, nullptr, nullptr},
        {"m_pLabelGerIdleNum", nullptr, &m_pLabelGerIdleNum, nullptr},
        {"m_pGerLetterRankName", nullptr, &m_pGerLetterRankName, nullptr},
        {"m_pGerLetterRankName2", nullptr, &m_pGerLetterRankName2, nullptr},
    };
    for (const Named& m : members)
    {
        if (std::strcmp(name, m.name) != 0)
            continue;
        if (m.node) bindOne(m.node, pNode);
        if (m.label) bindOne(m.label, pNode);
        if (m.sprite) bindOne(m.sprite, pNode);
        return true;
    }
    // False tells the layout reader that this page has no member of that name.
    return false;
}

SEL_MenuHandler ZR_LayerGerEquipment::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The strings must equal the selector names stored in the layout; the methods they map to may
    // be renamed freely. The macro returns at the first match, and null at the end means no
    // handler.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onTeamClick", ZR_LayerGerEquipment::onTeamClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCardClick", ZR_LayerGerEquipment::onCardClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onWeapon1Click", ZR_LayerGerEquipment::onWeapon1Click);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onWeapon2Click", ZR_LayerGerEquipment::onWeapon2Click);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onWeapon3Click", ZR_LayerGerEquipment::onWeapon3Click);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBao1Click", ZR_LayerGerEquipment::onBao1Click);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBao2Click", ZR_LayerGerEquipment::onBao2Click);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBao3Click", ZR_LayerGerEquipment::onBao3Click);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onLevelUpClick", ZR_LayerGerEquipment::onLevelUpClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onQualityUpClick", ZR_LayerGerEquipment::onQualityUpClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSuperStarClick", ZR_LayerGerEquipment::onSuperStarClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSuperGerClick", ZR_LayerGerEquipment::onSuperGerClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onChangeClick", ZR_LayerGerEquipment::onChangeClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onResetClick", ZR_LayerGerEquipment::onResetClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAddHpClick", ZR_LayerGerEquipment::onAddHpClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGerEquipment::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

// ---- heads and cards ----------------------------------------------------------

void ZR_LayerGerEquipment::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // From here until the lists are complete, scrollViewDidScroll does nothing; otherwise a scroll
    // event could change the current index while there are no cards or only some of them.
    m_bBuilding = true;
    m_nFilledPos = m_nEmptyPos = m_nFilledSlot = m_nEmptySlot = 0;
    m_nCardCount = 0;
    m_nHeadCount = 0;
    if (m_pHeadStrip && m_pHeadStrip->getContainer())
        m_pHeadStrip->getContainer()->removeAllChildrenWithCleanup(true);
    if (m_pPager && m_pPager->getContainer())
        m_pPager->getContainer()->removeAllChildrenWithCleanup(true);

    ZR_TeamData* team = ZR_TeamData::getInstance();
    // Sorts place and slot numbers into filled and empty lists in ascending order. Each number
    // goes into exactly one list of its pair, so the two counts always add up to 6 and six entries
    // per list are enough. Lineup places 0, 1 and 4 in use give filled 0, 1, 4 and empty 2, 3, 5.
    for (int i = 0; i < kPlaces; ++i)
    {
        TeamDataStruct* member = team->getTeamMemberByIndex(i);
        if (member && member->ger)
            m_FilledPos[m_nFilledPos++] = (unsigned char)i;
        else
            m_EmptyPos[m_nEmptyPos++] = (unsigned char)i;
        LieutenantData* slot = team->getLiMemberByIndex(i);
        if (slot && slot->getGer())
            m_FilledSlot[m_nFilledSlot++] = (unsigned char)i;
        else
            m_EmptySlot[m_nEmptySlot++] = (unsigned char)i;
    }
    // Needs the four lists just filled, and sets the card and head counts that the clamping below
    // depends on.
    resetTeamShow();

    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    int step = tutorial->getCurTypeID(0);
    CCArray* owned = ZR_GerManager::getInstance()->getGerDataArray();
    // These two tutorial steps start on the third card, matching the head that resetTeamShow
    // creates with the tutorial flag.
    if ((step == 15 || step == 42) && owned && owned->count() > 2)
        m_nCurIndex = 2;
    // The team may have shrunk since the last build, and the tutorial index may lie past the end.
    // With two cards, index 2 becomes 1; with no cards it becomes 0 and changeSelect hides the
    // panels.
    if (m_nCurIndex >= m_nCardCount)
        m_nCurIndex = m_nCardCount > 0 ? m_nCardCount - 1 : 0;
    m_bBuilding = false;

    // The heads are new, so -1 says there is no old one to deselect, which also keeps a rebuild
    // from completing a tutorial step.
    changeSelect(-1, m_nCurIndex);
    if (m_pPager && m_pPager->getContainer() && m_pScoller)
    {
        CCNode* container = m_pPager->getContainer();
        // Jumps without animation: index 2 on a page 600 wide puts the container at -1200.
        // whenMoveOver is then called by hand, as no move action will call it.
        container->setPosition(ccp(-m_nCurIndex * m_pScoller->getContentSize().width, 0));
        whenMoveOver(container);
    }
    if (m_pHeadStrip && m_pHeadStrip->getContainer())
        m_pHeadStrip->getContainer()->setPosition(ccp(stripOffset(m_nCurIndex), 0));
}

void ZR_LayerGerEquipment::resetTeamShow()
{
    CCSize strip = m_pNodeScroller ? m_pNodeScroller->getContentSize() : CCSizeZero;
    CCSize page = m_pScoller ? m_pScoller->getContentSize() : CCSizeZero;
    // Must be set before the first addHead, which uses it for the size and position of its cell;
    // stripOffset uses it later.
    m_fHeadWidth = strip.width / kStripHeads;
    CCLayer* heads = CCLayer::create();
    CCLayer* cards = CCLayer::create();
    cards->setTag(kCardLayerTag);
    int freePlaces = 0;

    // What `data` means depends on the type: a general's id for a filled head, the opening level
    // for a locked one, the price for one to buy, and 0 for a free place. An index of -1 leaves
    // the icon without a place number.
    auto addHead = [&](unsigned long long data, unsigned char type, int index, bool tutorial) {
        CCNode* cell = CCNode::create();
        cell->setContentSize(CCSize(m_fHeadWidth, strip.height));
        cell->setPosition(ccp(m_fHeadWidth * m_nHeadCount, 0));
        // The tag is the head's index, which getHead uses to find the cell again.
        cell->setTag(m_nHeadCount);
        heads->addChild(cell);
        if (ZR_NodeGerAid* icon = ZR_NodeGerAid::create(data, type, tutorial))
        {
            if (index >= 0)
                icon->setIndex((unsigned char)index);
            icon->setPosition(ccp(m_fHeadWidth / 2, strip.height / 2));
            cell->addChild(icon, 0, kIconTag);
        }
        ++m_nHeadCount;
    };
    // Centres card n in page n: at a page width of 600, card 1 stands at x = 900. The count grows
    // even if no card could be made, so card and head indices stay lined up.
    auto addCard = [&](unsigned long long gerId) {
        if (ZR_NodeGerCard* card = ZR_NodeGerCard::create((long long)gerId))
        {
            card->setTag(m_nCardCount);
            card->setPosition(ccp((m_nCardCount + 0.5f) * page.width, page.height / 2));
            cards->addChild(card);
        }
        ++m_nCardCount;
    };

    ZR_TeamData* team = ZR_TeamData::getInstance();
    // Filled lineup places come first, then filled slots, each adding one head and one card. This
    // makes head i belong to card i for every i below the card count; heads added later have no
    // card. The lists hold only places with a general, so the pointers are used unchecked.
    for (int n = 0; n < m_nFilledPos; ++n)
    {
        GerData* ger = team->getTeamMemberByIndex(m_FilledPos[n])->ger;
        // The third head of the strip carries the tutorial flag.
        addHead(ger->getGerID(), kHeadGer, m_FilledPos[n], m_nHeadCount == 2);
        addCard(ger->getGerID());
    }
    for (int n = 0; n < m_nFilledSlot; ++n)
    {
        GerData* ger = team->getLiMemberByIndex(m_FilledSlot[n])->getGer();
        addHead(ger->getGerID(), kHeadLi, m_FilledSlot[n], false);
        addCard(ger->getGerID());
    }
    // Locked places are taken off the empty ones. Two empty places with one locked leave one free
    // head; one empty with three locked gives -2, and the loop adds none.
    int open = (int)m_nEmptyPos - (int)m_nLockedPos;
    for (int n = 0; n < open; ++n)
    {
        addHead(0, kHeadFree, m_EmptyPos[n], false);
        ++freePlaces;
    }
    // While any lineup place is locked, a single locked head with the next opening level ends the
    // strip. Empty lieutenant slots are offered only once all lineup places are open.
    if (m_nLockedPos > 0)
    {
        addHead(m_nNextOpenLevel, kHeadLocked, -1, false);
    }
    else
    {
        int level = ZR_RoleData::getInstance()->getLevel();
        for (int n = 0; n < m_nEmptySlot; ++n)
        {
            LieutenantData* slot = team->getLiMemberByIndex(m_EmptySlot[n]);
            if (!slot)
                continue;
            // The first empty slot above the role's level is shown as locked and ends the list, so
            // at most one locked head appears.
            if (level < slot->getLockLevel())
            {
                addHead(slot->getLockLevel(), kHeadLocked, -1, false);
                break;
            }
            // An unlocked slot is a free place and counts toward the idle number. One still to be
            // bought shows its reputation price, with negative values shown as 0, and is not
            // counted.
            if (slot->getIsUlock() == 1)
            {
                addHead(0, kHeadLiFree, m_EmptySlot[n], false);
                ++freePlaces;
            }
            else
            {
                addHead((unsigned long long)(slot->getReputation() > 0 ? slot->getReputation() : 0), kHeadLiBuy,
                        m_EmptySlot[n], false);
            }
        }
    }

    // The content sizes set how far each view can scroll: seven heads of 100 make a strip 700
    // wide, and three cards of 600 a pager 1800 wide.
    heads->setContentSize(CCSize(m_nHeadCount * m_fHeadWidth, strip.height));
    cards->setContentSize(CCSize(page.width * m_nCardCount, page.height));
    if (m_pHeadStrip)
    {
        m_pHeadStrip->setContainer(heads);
        heads->setPosition(CCPointZero);
    }
    if (m_pPager)
    {
        m_pPager->setContainer(cards);
        cards->setPosition(CCPointZero);
    }
    // Both arrows appear only when there are more heads than the strip can show at once.
    show(m_pSpLeft, m_nHeadCount > kStripHeads);
    show(m_pSpRight, m_nHeadCount > kStripHeads);
    show(m_pNodeGerIdleNum, freePlaces > 0);
    show(m_pLabelGerIdleNum, freePlaces > 0);
    if (freePlaces > 0)
        setText(m_pLabelGerIdleNum, number(freePlaces));
}

ZR_NodeGerAid* ZR_LayerGerEquipment::getHead(int index)
{
    // Gives null for a negative index, an index past the last head, or a cell whose icon could not
    // be created, so callers have to check.
    CCNode* container = m_pHeadStrip ? m_pHeadStrip->getContainer() : nullptr;
    CCNode* cell = container && index >= 0 ? container->getChildByTag(index) : nullptr;
    return cell ? dynamic_cast<ZR_NodeGerAid*>(cell->getChildByTag(kIconTag)) : nullptr;
}

// Gives the strip's x so that the chosen head stands second from the left. With 8 heads of width
// 100, index 3 gives -200, which shows heads 2 to 5. From index 5 on, fewer than four heads
// remain, so the offset stays at -400 and the last four are shown. With three heads it is +100,
// which moves them to the right end.
float ZR_LayerGerEquipment::stripOffset(int index) const
{
    int h = m_nHeadCount;
    if (h - index < kStripHeads)
        return (kStripHeads - h) * m_fHeadWidth;
    if (index < 1)
        return 0;
    return (1 - index) * m_fHeadWidth;
}

void ZR_LayerGerEquipment::changeSelect(int oldIndex, int newIndex)
{
    // An old index of -1 means no earlier selection. Settling back on the same index deselects
    // nothing and completes no tutorial step.
    if (oldIndex != -1 && oldIndex != newIndex)
    {
        if (ZR_NodeGerAid* old = getHead(oldIndex))
            old->setIsSelect(false);
        ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
        if (tutorial->getIsOpen() && tutorial->getCurTypeID(0) == 41)
            tutorial->triggerComplete(false);
    }
    ZR_NodeGerAid* head = getHead(newIndex);
    // Heads for free, locked or buyable places lie past the card count and cannot be selected.
    if (!head || newIndex >= m_nCardCount)
    {
        // No general stands in the team: nothing to show below the strip.
        m_ShowGer = 0;
        show(node_treasure, false);
        show(node_libox, false);
        show(m_pNodeMainInfo, false);
        show(m_pNodeAidInfo, false);
        show(m_pMainGerCmd, false);
        show(m_pNodeLiCmd, false);
        show(node_equipment, false);
        return;
    }
    show(node_equipment, true);
    head->setIsSelect(true);
    // For a head that has a card, the data is the general's id. The head's type becomes the shown
    // kind, so the lineup head type and kKindLineup must keep the same value; any other kind is
    // treated as a lieutenant.
    m_ShowGer = head->getData();
    m_ShowKind = head->getType();
    if (m_ShowKind == kKindLineup)
        onRestMainGer();
    else
        onRestLiGer();
}

// Leaves only the current card visible. It runs when the settling move ends, or directly after a
// rebuild, and falls back to the pager's container when given null.
void ZR_LayerGerEquipment::whenMoveOver(CCNode* container)
{
    CCNode* cards = container ? container : (m_pPager ? m_pPager->getContainer() : nullptr);
    if (!cards)
        return;
    for (int i = 0; i < m_nCardCount; ++i)
        if (CCNode* card = cards->getChildByTag(i))
            card->setVisible(i == m_nCurIndex);
}

void ZR_LayerGerEquipment::settleTo(int oldIndex, int index)
{
    float width = m_pScoller ? m_pScoller->getContentSize().width : 0;
    if (m_pPager && m_pPager->getContainer())
    {
        CCNode* container = m_pPager->getContainer();
        // The scroll view's own slowing-down runs on a scheduled selector and would pull the
        // container against the move action, so it is stopped first.
        m_pPager->unscheduleAllSelectors();
        container->stopAllActions();
        // Cards are hidden only after the move, so the one leaving stays in view while it slides
        // out. Stopping the actions above also drops an unfinished earlier move together with its
        // callback.
        container->runAction(CCSequence::create(
            CCMoveTo::create(kMoveSeconds, ccp(-index * width, 0)),
            CCCallFuncN::create(this, callfuncN_selector(ZR_LayerGerEquipment::whenMoveOver)), nullptr));
    }
    if (m_pHeadStrip && m_pHeadStrip->getContainer())
    {
        CCNode* container = m_pHeadStrip->getContainer();
        container->stopAllActions();
        container->runAction(CCMoveTo::create(kMoveSeconds, ccp(stripOffset(index), 0)));
    }
    // The selection and panels change at once, without waiting for the move to end.
    changeSelect(oldIndex, index);
}

void ZR_LayerGerEquipment::scrollViewDidScroll(CCScrollView* view)
{
    // The strip has the same delegate, so its scroll events arrive here too and are ignored.
    if (view != m_pPager || !m_pPager || m_bBuilding || m_nCardCount == 0 || !m_pPager->getContainer())
        return;
    CCNode* container = m_pPager->getContainer();
    // While the finger drags, all cards are made visible so that the neighbours show at the edges;
    // the index is decided only after the release.
    if (m_pPager->isTouchMoved())
    {
        for (int i = 0; i < m_nCardCount; ++i)
            if (CCNode* card = container->getChildByTag(i))
                card->setVisible(true);
        return;
    }
    float width = m_pScoller ? m_pScoller->getContentSize().width : 0;
    int old = m_nCurIndex, i = m_nCurIndex;
    float x = container->getPositionX();
    // Cast to int, so a remaining step of less than one unit counts as no momentum.
    int step = (int)static_cast<EquipPager*>(m_pPager)->lastStepX();
    // With momentum, a fifth of a page is enough to turn; without it, half a page is needed. At
    // width 600 and index 1 the container rests at -600: the next card comes beyond -720 with
    // momentum, or from -900 without. Going back, the limits are -480 and -300. Anything between
    // keeps the index.
    if (x < -(i + 0.2f) * width)
    {
        if (step == 0 ? x <= -(i + 0.5f) * width : true)
            ++i;
    }
    else if (x > -(i - 0.2f) * width)
    {
        if (step == 0 ? x >= -(i - 0.5f) * width : true)
            --i;
    }
    // At the ends the index stays on the first or last card, so pulling past the edge springs
    // back.
    if (i < 1)
        i = 0;
    if (i >= m_nCardCount)
        i = m_nCardCount - 1;
    m_nCurIndex = i;
    // Runs even when the index has not changed, because the card still has to slide back into
    // place and its neighbours have to be hidden again.
    settleTo(old, i);
}

void ZR_LayerGerEquipment::scrollViewDidZoom(CCScrollView*) {}

void ZR_LayerGerEquipment::moveToIndex(unsigned char index)
{
    // Heads of free or locked places have indices at or past the card count, so asking for one
    // moves nothing.
    if ((int)index >= m_nCardCount)
        return;
    int old = m_nCurIndex;
    m_nCurIndex = index;
    settleTo(old, index);
}

// ---- panels -------------------------------------------------------------------

void ZR_LayerGerEquipment::showGerRows(unsigned long long gerId, bool lieutenant)
{
    // Fills the rows that both kinds of general share; `lieutenant` picks the star node, power
    // label and title of the right panel. The caller must have set the shown position or slot
    // first, as the destiny test reads the matching record.
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    GerData* ger = gers->getGerDataByUID(gerId);
    GerTemplete* templ = ger ? gers->getGerTempleteByID(ger->getGerTypeID()) : nullptr;
    if (!ger)
        return;
    show(lieutenant ? m_pNodeGerStarAid : m_pNodeGerStarMain, templ && templ->getSuperGer() != 0);

    int star = templ ? templ->getGerStar() : 0;
    int quality = ger->getGerQuallity();
    setText(m_pGerName, gers->getGerRealName(gerId));
    // Every ten quality points raise the colour by one grade: a 4-star general of quality 23 is
    // tinted as grade 6.
    if (m_pGerName)
        ZR_IconArt::tintByQuality(m_pGerName, (unsigned short)(star + quality / 10));
    setText(m_pAttack, number(ger->getGerAttack()));
    setText(m_pLife, number(ger->getGerHpMax()));
    setText(lieutenant ? m_pAidFightPower : m_pFightPower, number(ger->getGerFightPower()));
    setText(m_pLevel, number(ger->getGerLevel()));

    // The star sprites are reused from general to general, so visibility and colour are both set
    // again before the red stars are added.
    ccColor3B base = m_pStar[0] ? m_pStar[0]->getColor() : ccWHITE;
    for (int n = 1; n <= 7; ++n)
        if (CCSprite* s = m_pStar[n - 1])
        {
            s->setVisible(n <= star);
            s->setColor(base);
        }
    // Quality 10 adds one red star after the normal ones and quality 20 a second. A 4-star general
    // of quality 23 shows four normal stars, then the fifth and sixth in red. The limits keep
    // within the seven sprites: 6 stars leave room for one red star, 7 for none.
    if (quality >= 10 && star < 7 && m_pStar[star])
    {
        m_pStar[star]->setVisible(true);
        m_pStar[star]->setColor(ccRED);
    }
    if (quality >= 20 && star < 6 && m_pStar[star + 1])
    {
        m_pStar[star + 1]->setVisible(true);
        m_pStar[star + 1]->setColor(ccRED);
    }

    ZR_TeamData* team = ZR_TeamData::getInstance();
    TeamDataStruct* member = team->getTeamMemberByIndex(m_nShowPos);
    LieutenantData* aid = team->getLiMemberByIndex(m_nShowSlot);
    for (int n = 0; n < 5; ++n)
    {
        CCLabelTTF* label = m_pDestinyName[n];
        if (!label)
            continue;
        ZR_DestinyData* destiny =
            templ ? ZR_DestinyManager::getInstance()->getDestinyDataByID(templ->getDestinyByIndex(n)) : nullptr;
        // A general without a template, or with fewer than five destinies, hides the unused
        // labels.
        if (!destiny)
        {
            label->setVisible(false);
            continue;
        }
        label->setVisible(true);
        label->setString((std::string("[") + destiny->getDestinyName() + "]").c_str());
        // Two overloads do the test, one on the lieutenant's slot and one on the lineup record.
        // State 1 is shown yellow, 2 light blue and anything else grey.
        int state = lieutenant ? team->IsUnLockDestiny(destiny, aid) : team->IsUnLockDestiny(destiny, member);
        label->setColor(state == 1 ? ccc3(255, 255, 0) : state == 2 ? ccc3(67, 248, 255) : ccc3(200, 200, 200));
    }

    CCLabelTTF* title = lieutenant ? m_pGerLetterRankName2 : m_pGerLetterRankName;
    // The title needs a letter level and at least 4 stars. Otherwise the text is cleared, since
    // the label may still hold the title of the general shown before.
    if (ger->getGerLetterLevel() != 0 && star >= 4)
    {
        if (GerLetterExData* row = gers->getGerLetterExDataByUID(gerId))
            setText(title, "称号：" + row->getRankName());
    }
    else
    {
        setText(title, "");
    }
}

void ZR_LayerGerEquipment::onRestMainGer()
{
    show(node_treasure, true);
    show(m_pNodeMainInfo, true);
    show(m_pMainGerCmd, true);
    show(node_libox, false);
    show(m_pNodeAidInfo, false);
    show(m_pNodeLiCmd, false);

    ZR_TeamData* team = ZR_TeamData::getInstance();
    // The position is stored before showGerRows, which reads it for the destinies. A result
    // outside 0 to 5 leaves the former position in place.
    int pos = team->getGerPosByGerID(m_ShowGer);
    if (pos >= 0 && pos < kPlaces)
        m_nShowPos = pos;
    TeamDataStruct* member = team->getTeamMemberByIndex(m_nShowPos);
    showGerRows(m_ShowGer, false);
    for (int n = 0; n < 3; ++n)
    {
        // One array holds both kinds of item: entries 0 to 2 are equipment and 3 to 5 treasures,
        // so treasure row 1 reads entry 4.
        setItemShow(member ? member->item[n] : nullptr, n);
        setBaoShow(member ? member->item[3 + n] : nullptr, n);
    }
    int level = ZR_RoleData::getInstance()->getLevel();
    // Each limit node goes away once the role reaches its level; at level 35 the first two are
    // hidden and the third is left as the layout has it.
    if (level >= 20) show(m_pNodeLimit20, false);
    if (level >= 30) show(m_pNodeLimit30, false);
    if (level >= 40) show(m_pNodeLimit40, false);
    // The lineup panel shows the bonus of all lieutenants together: a total of 1250 reads
    // "(+12.5%)".
    setText(m_pAidAddAtk, format("(+%.1f%%)", lieutenantTotal(true) / 100.0));
    setText(m_pAidAddHp, format("(+%.1f%%)", lieutenantTotal(false) / 100.0));
}

void ZR_LayerGerEquipment::onRestLiGer()
{
    show(node_libox, true);
    show(m_pNodeAidInfo, true);
    show(m_pNodeLiCmd, true);
    show(node_treasure, false);
    show(m_pNodeMainInfo, false);
    show(m_pMainGerCmd, false);

    ZR_TeamData* team = ZR_TeamData::getInstance();
    // Finds the slot by the general's id, because the head index counts filled places only. The
    // slot has to be known before the calls below, since showGerRows, setAddAtk and setAddHp all
    // read it.
    for (int i = 0; i < kPlaces; ++i)
    {
        LieutenantData* slot = team->getLiMemberByIndex(i);
        if (slot && slot->getGer() && slot->getGer()->getGerID() == m_ShowGer)
        {
            m_nShowSlot = i;
            break;
        }
    }
    LieutenantData* aid = team->getLiMemberByIndex(m_nShowSlot);
    showGerRows(m_ShowGer, true);
    if (!aid)
        return;
    setItemShow(aid->getEquip1(), 0);
    setItemShow(aid->getEquip2(), 1);
    setItemShow(aid->getEquip3(), 2);
    setSpecial(aid->getSpecialID(), aid->isActive());
    setAddAtk(aid->getAtkID());
    // Passes the id of the HP attribute, which setAddHp looks up as a template.
    setAddHp(aid->getHP());
    setText(m_pLabelFigterCovert, format("+%0.1f%%", aid->getFighterChange() / 100.0));
}

void ZR_LayerGerEquipment::setItemShow(ItemData* item, int index)
{
    if (index < 0 || index > 2)
        return;
    CCNode* holder = m_pItemHolder[index];
    CCLabelTTF* name = m_pItemName[index];
    // Clears the former icon for an empty slot too, so an item just taken off does not stay on
    // screen.
    if (holder)
        holder->removeAllChildrenWithCleanup(true);
    if (!item)
    {
        // Item id 0 asks for the icon of an empty slot.
        if (holder)
            if (ZR_NodeItem* icon = ZR_NodeItem::create((unsigned long long)0))
                holder->addChild(icon);
        setText(name, kEmptyEquipNames[index]);
        if (name)
            name->setColor(ccc3(255, 255, 255));
        return;
    }
    ZR_NodeItem* icon = ZR_NodeItem::create(item->getItemUID());
    if (holder && icon)
        holder->addChild(icon);
    ItemTemplete* templ = ItemManager::getInstance()->getItemTempleteByID(item->getItemID());
    int rank = item->getItemRank();
    // The higher rank is tested first: rank 23 gets the first prefix, rank 12 the second and rank
    // 5 none.
    std::string prefix = rank >= 20 ? "[极] " : rank >= 10 ? "[真] " : "";
    setText(name, prefix + (templ ? templ->getItemName() : ""));
    // The name takes its colour from the icon, so the two agree; without an icon it keeps its
    // colour.
    if (name && icon)
        name->setColor(icon->getNodeColor());
}

void ZR_LayerGerEquipment::setBaoShow(ItemData* item, int index)
{
    if (index < 0 || index > 2)
        return;
    CCNode* holder = m_pBaoHolder[index];
    CCLabelTTF* name = m_pBaoName[index];
    if (holder)
        holder->removeAllChildrenWithCleanup(true);
    if (!item)
    {
        // Works as in setItemShow, except that all three empty treasure slots share one
        // placeholder name.
        if (holder)
            if (ZR_NodeItem* icon = ZR_NodeItem::create((unsigned long long)0))
                holder->addChild(icon);
        setText(name, "宝物");
        if (name)
            name->setColor(ccc3(255, 255, 255));
        return;
    }
    ZR_NodeItem* icon = ZR_NodeItem::create(item->getItemUID());
    if (holder && icon)
        holder->addChild(icon);
    ItemTemplete* templ = ItemManager::getInstance()->getItemTempleteByID(item->getItemID());
    int rank = item->getItemRank();
    std::string prefix = rank >= 20 ? "[极] " : rank >= 10 ? "[真] " : "";
    setText(name, prefix + (templ ? templ->getItemName() : ""));
    if (name && icon)
        name->setColor(icon->getNodeColor());
}

void ZR_LayerGerEquipment::setSpecial(unsigned short specialId, bool active)
{
    LiBoxTemlete* templ = liBox(specialId);
    if (!templ)
        return;
    if (m_pNodeSpecial)
    {
        m_pNodeSpecial->removeAllChildren();
        // For this kind of template the value is a general's type id, not a percentage; the same
        // number finds the icon here and the name below.
        if (ZR_NodeGerAid* icon = ZR_NodeGerAid::createType(templ->getValue()))
        {
            icon->setActive(active);
            m_pNodeSpecial->addChild(icon);
        }
    }
    show(m_pLabelIsAcive, active);
    GerTemplete* ger = ZR_GerManager::getInstance()->getGerTempleteByID(templ->getValue());
    setText(m_pSpecailName, std::string(ger ? ger->getGerName() : "") + "专属");
    if (m_pSpecailName)
        ZR_IconArt::tintByQuality(m_pSpecailName, templ->getStar());
}

void ZR_LayerGerEquipment::setAddAtk(unsigned short atkId)
{
    // The braces follow the field order of AidAttributeNodes: icon, plain value, value with
    // conversion, name. Swapping the two value labels would compile and show the numbers in the
    // wrong places.
    showAidAttribute(liBox(atkId), ZR_TeamData::getInstance()->getLiMemberByIndex(m_nShowSlot), "(+0.0%)",
                     {m_pNodeAddAtk, m_pLabelAddAttak, m_pAddAtkAid, m_pAddAttakName});
}

void ZR_LayerGerEquipment::setAddHp(unsigned short hpId)
{
    showAidAttribute(liBox(hpId), ZR_TeamData::getInstance()->getLiMemberByIndex(m_nShowSlot), "+0.0%",
                     {m_pNodeAddHp, m_pLabelHp, m_pAddHpAid, m_pAddHpName});
}

// ---- taps ---------------------------------------------------------------------

void ZR_LayerGerEquipment::onTeamClick(CCObject*)
{
    // Walks up the parents to the window that holds this page; under any other window the tap does
    // nothing.
    for (CCNode* node = getParent(); node; node = node->getParent())
        if (ZR_LayerGerCommand* command = dynamic_cast<ZR_LayerGerCommand*>(node))
        {
            // Run as an action, the page change happens on a later action update. Called directly,
            // it would replace this page while its own button callback is still running.
            command->runAction(CCCallFunc::create(command, callfunc_selector(ZR_LayerGerCommand::enterTeamPage)));
            return;
        }
}

void ZR_LayerGerEquipment::onCardClick(CCObject*)
{
    // Keeps the end of a swipe from also counting as a tap on the card.
    if (m_pPager && m_pPager->isScrolled())
        return;
    if (!m_ShowGer)
        return;
    completeTutorialStep();
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // Added to the running scene and not pushed on this page, so the detail view lies over the
    // whole window.
    if (ZR_LayerGerDetail* detail = ZR_LayerGerDetail::createWithGerID(m_ShowGer))
        if (scene)
            scene->addChild(detail, kDetailZOrder);
}

void ZR_LayerGerEquipment::openEquipChange(int slot)
{
    if (!m_ShowGer || slot < 1 || slot > 3)
        return;
    ZR_TeamData* team = ZR_TeamData::getInstance();
    ItemData* item = nullptr;
    // Lineup slots 1 to 3 ask the list for kinds 4 to 6, so slot 2 passes 5. For a lieutenant the
    // kind stays 4 whichever slot is tapped, and the slot number alone tells them apart.
    int kind = 4;
    if (m_ShowKind == kKindLineup)
    {
        TeamDataStruct* member = team->getTeamMemberByIndex(slot == 1 ? m_nShowPos : team->getGerPosByGerID(m_ShowGer));
        item = member ? member->item[slot - 1] : nullptr;
        kind = 3 + slot;
        // The tutorial step counts only when the first slot is tapped while empty.
        if (slot == 1 && !item)
            completeTutorialStep();
    }
    else
    {
        LieutenantData* aid = team->getLiMemberByIndex(m_nShowSlot);
        item = aid ? aid->getEquip(slot) : nullptr;
    }
    // An empty slot passes 0 as the current item's id.
    if (ZR_LayerListEquipChange* list =
            ZR_LayerListEquipChange::create(kind, (unsigned char)slot, item ? item->getItemUID() : 0, m_ShowGer))
        pushLayer(list, true);
}

void ZR_LayerGerEquipment::openTreasureChange(int treasure)
{
    if (treasure < 1 || treasure > 3 || !m_ShowGer)
        return;
    // Below the required level the tap is ignored without a message.
    if (ZR_RoleData::getInstance()->getLevel() < kTreasureLevels[treasure - 1])
        return;
    ZR_TeamData* team = ZR_TeamData::getInstance();
    TeamDataStruct* member = team->getTeamMemberByIndex(team->getGerPosByGerID(m_ShowGer));
    if (!member || !member->ger)
        return;
    // Treasure 2 needs level 30, reads entry 3 + 2 - 1 = 4 and passes slot number 5: the array
    // counts from 0, while the list counts from 1.
    ItemData* item = member->item[3 + treasure - 1];
    if (ZR_LayerListEquipChange* list = ZR_LayerListEquipChange::create(
            7, (unsigned char)(3 + treasure), item ? item->getItemUID() : 0, member->ger->getGerID()))
        pushLayer(list, true);
}

void ZR_LayerGerEquipment::onWeapon1Click(CCObject*) { openEquipChange(1); }
void ZR_LayerGerEquipment::onWeapon2Click(CCObject*) { openEquipChange(2); }
void ZR_LayerGerEquipment::onWeapon3Click(CCObject*) { openEquipChange(3); }
void ZR_LayerGerEquipment::onBao1Click(CCObject*) { openTreasureChange(1); }
void ZR_LayerGerEquipment::onBao2Click(CCObject*) { openTreasureChange(2); }
void ZR_LayerGerEquipment::onBao3Click(CCObject*) { openTreasureChange(3); }

void ZR_LayerGerEquipment::onLevelUpClick(CCObject*)
{
    if (!m_ShowGer)
        return;
    completeTutorialStep();
    if (ZR_LayerGerUpdate* screen = ZR_LayerGerUpdate::create(m_ShowGer))
        pushLayer(screen, true);
}

void ZR_LayerGerEquipment::onQualityUpClick(CCObject*)
{
    if (!m_ShowGer)
        return;
    completeTutorialStep();
    if (ZR_LayerGerEnhance* screen = ZR_LayerGerEnhance::create(kGerEnhanceEntrGeneral, m_ShowGer))
        pushLayer(screen, true);
}

void ZR_LayerGerEquipment::onSuperStarClick(CCObject*)
{
    GerData* ger = ZR_GerManager::getInstance()->getGerDataByUID(m_ShowGer);
    if (!ger)
        return;
    ZR_StarGerManager* stars = ZR_StarGerManager::getInstance();
    // Checked on the client first; too low a quality ends with a message and sends no request.
    if (ger->getGerQuallity() < stars->getGerRank())
    {
        ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText("50000052").c_str());
        return;
    }
    // An empty message shown for 15 seconds covers the wait for the server. onServerMsgRecv
    // removes it when the star screen opens.
    ZR_Message::sharedZR_Message()->showMessage("", 15.0f);
    stars->cs_gerstar_info(m_ShowGer);
}

void ZR_LayerGerEquipment::onSuperGerClick(CCObject* sender)
{
    onSuperStarClick(sender);
}

bool ZR_LayerGerEquipment::warnWaitingBatch(bool anySlot, const char* secondButton)
{
    ZR_TeamData* team = ZR_TeamData::getInstance();
    // Asks about any lieutenant slot, or just the shown one. True means a question is now on
    // screen, so the caller has to stop. Its first button leads to change_to_select_new_attr; the
    // second has no handler of its own.
    bool waiting = anySlot ? team->checkBatDataRefresh() : team->checkBatDataRefresh((unsigned char)m_nShowSlot);
    if (!waiting)
        return false;
    ZR_Message::sharedZR_Message()->showMessage(
        "温馨提示:", "有批量刷新出的属性尚未选择，是否现在去选择？", "选择属性", secondButton, this,
        menu_selector(ZR_LayerGerEquipment::change_to_select_new_attr), nullptr);
    return true;
}

void ZR_LayerGerEquipment::openStandUpList()
{
    // The list gets a slot number for a lieutenant but a lineup position otherwise; its last
    // argument, 2 or 0, says which of the two it is.
    bool lieutenant = m_ShowKind != kKindLineup;
    int place = lieutenant ? m_nShowSlot : m_nShowPos;
    if (ZR_NodeGerList* list = ZR_NodeGerList::create(kPagerContext, place, lieutenant ? 2 : 0))
        pushLayer(list, true);
}

void ZR_LayerGerEquipment::onChangeClick(CCObject*)
{
    completeTutorialStep();
    // Waiting batch results belong to a lieutenant slot; a lineup general is changed at once.
    if (m_ShowKind != kKindLineup && warnWaitingBatch(false, "不换将"))
        return;
    openStandUpList();
}

void ZR_LayerGerEquipment::onResetClick(CCObject*)
{
    // Unlike changing a general, this stops for waiting results in any slot, not only the shown
    // one.
    if (warnWaitingBatch(true, "不操练"))
        return;
    if (ZR_LayerAidGerBox* box = ZR_LayerAidGerBox::create((unsigned char)m_nShowSlot))
        pushLayer(box, true);
}

void ZR_LayerGerEquipment::change_to_select_new_attr(CCObject*)
{
    // The search starts at this page and goes up to the first equipment page that has a parent,
    // because the box needs an attached window. It opens on the slot that has the waiting results,
    // which need not be the one shown.
    for (CCNode* node = this; node; node = node->getParent())
    {
        ZR_LayerGerEquipment* page = dynamic_cast<ZR_LayerGerEquipment*>(node);
        if (!page || !page->getParent())
            continue;
        if (ZR_LayerAidGerBatBox* box = ZR_LayerAidGerBatBox::create(ZR_TeamData::getInstance()->getRefreshGerIndex()))
            page->pushLayer(box, true);
        return;
    }
}

void ZR_LayerGerEquipment::onAddHpClick(CCObject*)
{
    if (ZR_LayerGerAidHelp* help = ZR_LayerGerAidHelp::create())
        pushLayer(help, false);
}

void ZR_LayerGerEquipment::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // Reads the reply's id together with its body; without a body there is nothing to handle.
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    ZR_StarGerManager* stars = ZR_StarGerManager::getInstance();
    unsigned char result = 0;
    switch (id)
    {
    case 13802:
        // An open number above or below 0 leads straight to the star screen. With 0 the first one
        // is requested; success in 13807 then sends the activation, and success in 13811 opens the
        // same screen.
        if (stars->getOpenNum() != 0)
        {
            ZR_Message::removeALLMessage();
            if (ZR_LayerStarGer* screen = ZR_LayerStarGer::create(m_ShowGer))
                pushLayer(screen, true);
        }
        else
        {
            stars->cs_gerstar_openone(1, m_ShowGer);
        }
        break;
    case 13807:
        // A refusal: the manager has shown it and ended the wait.
        if (buffer->ReadUINT8(&result) && result == 1)
            stars->cs_gerstar_active(1, m_ShowGer);
        break;
    case 13811:
        // The first byte of the body is the result, and 1 means success. Both steps use the
        // general shown when the reply arrives.
        if (buffer->ReadUINT8(&result) && result == 1)
        {
            ZR_Message::removeALLMessage();
            if (ZR_LayerStarGer* screen = ZR_LayerStarGer::create(m_ShowGer))
                pushLayer(screen, true);
        }
        break;
    default:
        break;
    }
}
