/*
 * Shows the lineup's six places with their cards and the six lieutenant slots with their icons,
 * and lets the player tap or drag both. onResetWnd rebuilds the cards from ZR_TeamData and then
 * calls onRestShow, which rebuilds the icons and the two attribute totals. The page takes touches
 * itself: ccTouchBegan notes what is held, ccTouchMoved carries it, and ccTouchEnded decides
 * between a tap, a return and a move request. A card move is finished by the server's reply, which
 * reads the drag and drop indexes that the touch left behind. Indexes are zero-based in the page
 * and one-based in the move requests and replies.
 */
#include "ZR_LayerGerTeam.h"

#include <cstdio>
#include <cstring>

#include "CCBReader/CCBAnimationManager.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "actions/CCActionInterval.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"
#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/General/ZR_NodeGerCard.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Team/LiBoxTemlete.h"
#include "Game/Team/LieutenantData.h"
#include "Game/Team/ZR_LayerGerCommand.h"
#include "Game/Team/ZR_NodeGerAid.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Training/ZR_LayerGerEnhance.h"
#include "Game/Training/ZR_LayerGerUpdate.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kBackLayout = "ccbfiles/gui_main_general_0.ccbi";
const char* const kLayout = "ccbfiles/gui_main_embattle.ccbi";
// The constructor and the destructor both walk this list, so registration and removal stay paired.
// An id added here also needs a case in onServerMsgRecv.
const unsigned short kReplies[] = {10410, 10440, 10405, 10462};
const float kMoveSeconds = 0.1f;
const float kWaitSeconds = 15.0f;
const int kDetailZOrder = 4;
// Cards and lieutenant boxes rest at z-order 0, so 2 lifts the held one above its neighbours until
// ccTouchEnded puts it back.
const int kDragZOrder = 2;
// Lieutenant icon types of this page.
const unsigned char kAidGer = 6, kAidLocked = 7, kAidFree = 8, kAidBuy = 9;

// Binds `node` to `member` when `name` is `base` followed by one digit from `first`.
template <class T>
bool bindIndexed(const char* name, const char* base, int first, CCNode* node, T** members, int count)
{
    // The name must be exactly one character longer than the base. That keeps "txt_ger" from
    // claiming "txt_gerlv1", so the order in which the caller tries the bases does not matter.
    size_t len = std::strlen(base);
    if (std::strncmp(name, base, len) != 0 || std::strlen(name) != len + 1)
        return false;
    // With first 1, "m_pItem3" gives index 2; with first 0, "m_pLock3" gives index 3. A character
    // outside the range leaves the name unclaimed.
    int index = name[len] - '0' - first;
    if (index < 0 || index >= count)
        return false;
    T* typed = dynamic_cast<T*>(node);
    if (typed != members[index])
    {
        // The new node is retained before the old one is released, so the release cannot destroy
        // the node about to be stored. A node of the wrong type arrives as null: the slot is
        // cleared and the name still counts as claimed.
        CC_SAFE_RETAIN(typed);
        CC_SAFE_RELEASE(members[index]);
        members[index] = typed;
    }
    return true;
}

// The single-member form of the same ownership rule: the page holds one reference on the bound
// node, which the destructor gives back. Binding the same node again changes nothing.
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

// Takes hundredths of a percent: 1250 becomes "12.5%".
std::string percentText(int hundredths)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f%%", hundredths / 100.0f);
    return text;
}

// The attribute template of an id; 0 names no attribute.
LiBoxTemlete* liBox(unsigned short id)
{
    return id ? ZR_TeamData::getInstance()->getLiBoxTemleteByID(id) : nullptr;
}

}  // namespace

ZR_LayerGerTeam::ZR_LayerGerTeam()
    : text_attackCount(nullptr)
    , menu_SelectGer(nullptr)
    , m_pAddAttck(nullptr)
    , m_pAddHp(nullptr)
    , m_nGerCount(0)
    , m_FightPower(0)
    , m_nDragIndex(-1)
    , m_nDropIndex(-1)
    , m_nDragAid(-1)
    , m_nDropAid(-1)
    , m_Type(0)
    , m_bAllFilled(false)
    , m_AidSize(CCSizeZero)
{
    // Null has to stand in the arrays before the layout is read: binding compares with and
    // releases the old value, and a name absent from the layout leaves its entry null, which is
    // why later code tests the pointers.
    for (int i = 0; i < kPlaces; ++i)
    {
        m_pGerAnchor[i] = nullptr;
        m_pGerName[i] = nullptr;
        m_pGerLevel[i] = nullptr;
        m_pItem[i] = nullptr;
        m_pLock[i] = nullptr;
        m_pNodeAid[i] = nullptr;
        m_pCards[i] = nullptr;
    }
    // Registered in the constructor, so a page whose init fails is unregistered again by the
    // delete in create.
    for (unsigned short id : kReplies)
        SocketClient::getInstance()->registerResponseObject(
            id, callfuncND_selector(ZR_LayerGerTeam::onServerMsgRecv), this);
}

ZR_LayerGerTeam::~ZR_LayerGerTeam()
{
    CC_SAFE_RELEASE(text_attackCount);
    CC_SAFE_RELEASE(menu_SelectGer);
    CC_SAFE_RELEASE(m_pAddAttck);
    CC_SAFE_RELEASE(m_pAddHp);
    for (int i = 0; i < kPlaces; ++i)
    {
        CC_SAFE_RELEASE(m_pGerAnchor[i]);
        CC_SAFE_RELEASE(m_pGerName[i]);
        CC_SAFE_RELEASE(m_pGerLevel[i]);
        CC_SAFE_RELEASE(m_pItem[i]);
        CC_SAFE_RELEASE(m_pLock[i]);
        CC_SAFE_RELEASE(m_pNodeAid[i]);
        CC_SAFE_RELEASE(m_pCards[i]);
    }
    // The client can be gone before the page is, and then there is nothing left to unregister
    // from.
    if (SocketClient::isAlive())
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
}

ZR_LayerGerTeam* ZR_LayerGerTeam::create(int type)
{
    ZR_LayerGerTeam* page = new ZR_LayerGerTeam();
    if (page->init(type))
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerGerTeam::init(int type)
{
    if (!CCLayer::init())
        return false;
    // The type is set before the first onResetWnd, which depends on it to decide whether names and
    // levels are written.
    setType(type);
    if (CCNode* back = zr_window::readLayout(kBackLayout, this))
        addChild(back);
    CCBAnimationManager* timelines = nullptr;
    if (CCNode* root = zr_window::readLayout(kLayout, this, &timelines))
    {
        if (timelines)
            timelines->runAnimationsForSequenceNamed("open");
        addChild(root);
    }
    // Stays null when no layout or no timeline was found, which the safe release accepts.
    CC_SAFE_RELEASE(timelines);
    m_bAllFilled = true;
    onResetWnd();

    int level = ZR_RoleData::getInstance()->getLevel();
    // One text serves the six labels and names the next threshold: level 4 gives 5, level 5 gives
    // 15, level 24 gives 25, and from 25 on it is blank. It is written only here; onResetWnd
    // merely shows or hides the labels.
    const char* lockText = level < 5 ? "5级解锁" : level < 15 ? "15级解锁" : level < 25 ? "25级解锁" : " ";
    for (int i = 0; i < kPlaces; ++i)
        if (m_pLock[i])
            m_pLock[i]->setString(lockText);
    return true;
}

bool ZR_LayerGerTeam::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The base window gets the first chance at a name; what it claims is not bound again here.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this || !pMemberVariableName)
        return false;
    const char* name = pMemberVariableName;
    // The layout counts the first four groups from 1 and the locks and lieutenant boxes from 0;
    // both end up as indexes 0 to 5.
    if (bindIndexed(name, "ger", 1, pNode, m_pGerAnchor, kPlaces) ||
        bindIndexed(name, "txt_ger", 1, pNode, m_pGerName, kPlaces) ||
        bindIndexed(name, "txt_gerlv", 1, pNode, m_pGerLevel, kPlaces) ||
        bindIndexed(name, "m_pItem", 1, pNode, m_pItem, kPlaces) ||
        bindIndexed(name, "m_pLock", 0, pNode, m_pLock, kPlaces) ||
        bindIndexed(name, "m_pNodeAid", 0, pNode, m_pNodeAid, kPlaces))
        return true;
    if (std::strcmp(name, "text_attackCount") == 0)
        bindOne(&text_attackCount, pNode);
    else if (std::strcmp(name, "menu_SelectGer") == 0)
        bindOne(&menu_SelectGer, pNode);
    else if (std::strcmp(name, "m_pAddAttck") == 0)
        bindOne(&m_pAddAttck, pNode);
    else if (std::strcmp(name, "m_pAddHp") == 0)
        bindOne(&m_pAddHp, pNode);
    else
        return false;
    return true;
}

SEL_MenuHandler ZR_LayerGerTeam::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Each macro returns the handler at once when target and name match, so the final null means
    // that the name is unknown to this page.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "ger1Change", ZR_LayerGerTeam::ger1Change);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "ger2Change", ZR_LayerGerTeam::ger2Change);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "ger3Change", ZR_LayerGerTeam::ger3Change);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "ger4Change", ZR_LayerGerTeam::ger4Change);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "ger5Change", ZR_LayerGerTeam::ger5Change);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "ger6Change", ZR_LayerGerTeam::ger6Change);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDetailClicked", ZR_LayerGerTeam::onDetailClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onEquipClicked2", ZR_LayerGerTeam::onEquipClicked2);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onLevelClicked", ZR_LayerGerTeam::onLevelClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onQualityClicked", ZR_LayerGerTeam::onQualityClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGerClicked", ZR_LayerGerTeam::onGerClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerGerTeam::onCloseClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGerTeam::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

// ---- rebuilding ---------------------------------------------------------------

void ZR_LayerGerTeam::onResetWnd()
{
    // Can be called again at any time: old cards are dropped before new ones are made, and the
    // general count starts from zero.
    ZR_LayerWindow::onResetWnd();
    m_nGerCount = 0;
    m_FightPower = 0;
    ZR_TeamData* team = ZR_TeamData::getInstance();
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    // The loop below writes text only for filled places, so the labels are blanked first or a
    // place that was emptied would keep its old name and level.
    if (m_Type == 1)
        for (int i = 0; i < kPlaces; ++i)
        {
            if (m_pGerName[i]) m_pGerName[i]->setString("");
            if (m_pGerLevel[i]) m_pGerLevel[i]->setString("");
        }

    for (int i = 0; i < kPlaces; ++i)
    {
        // Locks start visible and are hidden for filled places. The limit check after the loop
        // then decides whether those on empty places stay.
        if (m_pLock[i])
            m_pLock[i]->setVisible(true);
        if (m_pCards[i])
        {
            // Taking the card out of the tree drops the parent's reference; the release after it
            // drops the page's own and clears the entry, so an empty place ends up with null.
            m_pCards[i]->removeFromParentAndCleanup(true);
            CC_SAFE_RELEASE_NULL(m_pCards[i]);
        }
        TeamDataStruct* member = team->getTeamMemberByIndex(i);
        GerData* ger = member ? member->ger : nullptr;
        if (!ger)
            continue;
        m_FightPower += ger->getGerFightPower();
        ++m_nGerCount;
        ZR_NodeGerCard* card = ZR_NodeGerCard::create((long long)ger->getGerID());
        if (card && m_pGerAnchor[i] && m_pGerAnchor[i]->getParent())
        {
            // The card becomes a sibling of its anchor, so the anchor's position can be used
            // unchanged, here and in moveCardTo.
            card->setPosition(m_pGerAnchor[i]->getPosition());
            card->setScale(0.5f);
            card->setAnchorPoint(CCPointZero);
            m_pGerAnchor[i]->getParent()->addChild(card, 0);
            // The page's own reference, apart from the parent's. It keeps the pointer in m_pCards
            // valid until onResetWnd or the destructor releases it.
            card->retain();
            m_pCards[i] = card;
        }
        if (m_Type == 1)
        {
            if (m_pGerName[i])
                m_pGerName[i]->setString(gers->getGerRealNameNoSpace(ger->getGerID()).c_str());
            if (m_pGerLevel[i])
            {
                char text[16];
                std::snprintf(text, sizeof(text), "%d", (int)ger->getGerLevel());
                m_pGerLevel[i]->setString(text);
            }
        }
        if (m_pLock[i])
            m_pLock[i]->setVisible(false);
    }

    writeFightPower();
    setTouchEnabled(true);
    // The menu is kept for its items' areas only, which itemForTouch tests. With its own touch
    // handling on, it could take a touch before the page can tell a tap from a drag.
    if (menu_SelectGer)
        menu_SelectGer->setTouchEnabled(false);

    // Lock texts show only on empty places of a lineup that has reached its limit. With a limit of
    // 3 and 3 generals, three locks stay visible; with a limit of 4 and 3 generals, none do, as a
    // place can still be filled.
    if (m_nGerCount >= team->getLimitGer())
    {
        m_bAllFilled = true;
        for (int i = 0; i < kPlaces; ++i)
            if (m_pItem[i]) m_pItem[i]->setVisible(false);
    }
    else
    {
        m_bAllFilled = false;
        for (int i = 0; i < kPlaces; ++i)
            if (m_pLock[i]) m_pLock[i]->setVisible(false);
    }
    onRestShow();
}

void ZR_LayerGerTeam::writeFightPower()
{
    m_FightPower = ZR_TeamData::getInstance()->getFightPower();
    if (!text_attackCount)
        return;
    char text[32];
    std::snprintf(text, sizeof(text), "%llu", m_FightPower);
    text_attackCount->setString(text);
}

void ZR_LayerGerTeam::onRestShow()
{
    ZR_TeamData* team = ZR_TeamData::getInstance();
    int level = ZR_RoleData::getInstance()->getLevel();
    int attack = 0, hp = 0;
    for (int i = 0; i < kPlaces; ++i)
    {
        if (!m_pNodeAid[i])
            continue;
        // Icons are made anew on each call, so a slot's change of state needs no update of the old
        // icon.
        m_pNodeAid[i]->removeAllChildrenWithCleanup(true);
        LieutenantData* slot = team->getLiMemberByIndex(i);
        if (!slot)
            continue;
        ZR_NodeGerAid* icon = nullptr;
        GerData* ger = slot->getGer();
        // The order of the tests matters: the level lock wins over a general in the slot, and only
        // an empty slot is asked whether it is unlocked. The first argument of create changes with
        // the type: lock level, general id, 0 or reputation.
        if (level < slot->getLockLevel())
        {
            icon = ZR_NodeGerAid::create(slot->getLockLevel(), kAidLocked, false);
        }
        else if (ger)
        {
            icon = ZR_NodeGerAid::create(ger->getGerID(), kAidGer, false);
            if (icon)
            {
                // The hit area in isInRect comes from the last general's icon built here. Until
                // there is one, the size is zero and no touch hits an icon.
                m_AidSize = icon->getNodeSize();
                icon->setActive(slot->isActive());
                // The icon's own menu is switched off so that the page can drag it; ccTouchEnded
                // passes a tap on through onIconClick.
                icon->setMenuTouch(false);
            }
            // The change is added to both attributes, but only where a template exists. A value of
            // 250 with a change of 50 adds 300, shown as 3.0%.
            int change = slot->getFighterChange();
            if (LiBoxTemlete* t = liBox(slot->getAtkID()))
                attack += t->getValue() + change;
            if (LiBoxTemlete* t = liBox(slot->getHP()))
                hp += t->getValue() + change;
        }
        else if (slot->getIsUlock() == 1)
        {
            icon = ZR_NodeGerAid::create(0, kAidFree, false);
        }
        else
        {
            icon = ZR_NodeGerAid::create(slot->getReputation(), kAidBuy, false);
        }
        if (icon)
        {
            // itemForTouchAid finds the icon by this tag, and the index set next leads from the
            // icon back to its slot.
            m_pNodeAid[i]->addChild(icon, 0, ZR_NodeGerAid::kIconTag);
            icon->setIndex((unsigned char)i);
        }
    }
    if (m_pAddAttck)
        m_pAddAttck->setString(percentText(attack).c_str());
    if (m_pAddHp)
        m_pAddHp->setString(percentText(hp).c_str());
}

// ---- taps ---------------------------------------------------------------------

void ZR_LayerGerTeam::check_posAndChangeCand(int index)
{
    // An empty place opens the list of generals, but only while the lineup is below its limit. A
    // filled one makes its general the current one first, so that the choice stands when the
    // equipment page opens.
    TeamDataStruct* member = ZR_TeamData::getInstance()->getTeamMemberByIndex(index);
    if (!member)
        return;
    if (!member->ger)
    {
        if (m_nGerCount >= ZR_TeamData::getInstance()->getLimitGer())
            return;
        onEnterNodeGerList(m_Type, index, 0);
        return;
    }
    ZR_TeamData::getInstance()->setNowGer(member->ger->getGerID());
    onEquipClicked2(nullptr);
}

void ZR_LayerGerTeam::onEnterNodeGerList(int type, int index, int slotKind)
{
    if (ZR_NodeGerList* list = ZR_NodeGerList::create(type, index, slotKind))
        pushLayer(list, true);
}

void ZR_LayerGerTeam::gerChange(int index)
{
    check_posAndChangeCand(index);
}

void ZR_LayerGerTeam::ger1Change(CCObject*) { gerChange(0); }
void ZR_LayerGerTeam::ger2Change(CCObject*) { gerChange(1); }
void ZR_LayerGerTeam::ger3Change(CCObject*) { gerChange(2); }
void ZR_LayerGerTeam::ger4Change(CCObject*) { gerChange(3); }
void ZR_LayerGerTeam::ger5Change(CCObject*) { gerChange(4); }
void ZR_LayerGerTeam::ger6Change(CCObject*) { gerChange(5); }

unsigned long long ZR_LayerGerTeam::gerIdAtCurIndex()
{
    // Returns 0 when the current place is missing or empty; the click handlers take 0 as nothing
    // to open.
    ZR_TeamData* team = ZR_TeamData::getInstance();
    TeamDataStruct* member = team->getTeamMemberByIndex(team->getCurIndex());
    return member && member->ger ? member->ger->getGerID() : 0;
}

void ZR_LayerGerTeam::completeTutorialStep()
{
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
}

void ZR_LayerGerTeam::onDetailClicked(CCObject*)
{
    unsigned long long id = gerIdAtCurIndex();
    if (!id)
        return;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (ZR_LayerGerDetail* detail = ZR_LayerGerDetail::createWithGerID(id))
        if (scene)
            scene->addChild(detail, kDetailZOrder);
}

void ZR_LayerGerTeam::onEquipClicked2(CCObject*)
{
    // With another logic parent the cast gives null: the tutorial step is still completed, but no
    // page is entered.
    ZR_LayerGerCommand* command = dynamic_cast<ZR_LayerGerCommand*>(getLogicParent());
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(true);
    if (command)
        command->enterGerEquip();
}

void ZR_LayerGerTeam::onLevelClicked(CCObject*)
{
    unsigned long long id = gerIdAtCurIndex();
    if (!id)
        return;
    completeTutorialStep();
    if (ZR_LayerGerUpdate* screen = ZR_LayerGerUpdate::create(id))
        pushLayer(screen, true);
}

void ZR_LayerGerTeam::onQualityClicked(CCObject*)
{
    unsigned long long id = gerIdAtCurIndex();
    if (!id)
        return;
    if (ZR_LayerGerEnhance* screen = ZR_LayerGerEnhance::create(kGerEnhanceEntrGeneral, id))
        pushLayer(screen, true);
}

void ZR_LayerGerTeam::onGerClicked(CCObject*)
{
    completeTutorialStep();
    onEnterNodeGerList(m_Type, ZR_TeamData::getInstance()->getCurIndex(), 0);
}

void ZR_LayerGerTeam::onCloseClicked(CCObject*)
{
    // Climbs the node tree to the nearest command layer, so it works however deep the page is
    // nested.
    for (CCNode* node = getParent(); node; node = node->getParent())
        if (ZR_LayerGerCommand* command = dynamic_cast<ZR_LayerGerCommand*>(node))
        {
            command->enterGerEquip();
            return;
        }
}

// ---- touches ------------------------------------------------------------------

void ZR_LayerGerTeam::registerWithTouchDispatcher()
{
    // A targeted delegate that swallows: when ccTouchBegan returns true, the touch goes to no
    // delegate after this one, and false lets it pass on.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

CCMenuItem* ZR_LayerGerTeam::itemForTouch(CCTouch* touch)
{
    if (!menu_SelectGer || !touch)
        return nullptr;
    CCArray* children = menu_SelectGer->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        CCMenuItem* item = dynamic_cast<CCMenuItem*>((CCObject*)children->objectAtIndex(i));
        if (!item || !item->isEnabled())
            continue;
        CCPoint local = item->convertToNodeSpace(touch->getLocation());
        CCSize size = item->getContentSize();
        if (CCRect(0, 0, size.width, size.height).containsPoint(local))
        {
            // The child's position in the menu becomes the place index used for m_pCards, so the
            // menu's items must stand in place order. Disabled items are skipped but still
            // counted.
            item->setTag((int)i);
            return item;
        }
    }
    return nullptr;
}

ZR_NodeGerAid* ZR_LayerGerTeam::itemForTouchAid(CCTouch* touch)
{
    if (!touch)
        return nullptr;
    for (int i = 0; i < kPlaces; ++i)
    {
        // The held icon lies under the finger, so its slot is left out to find the one beneath it.
        // At the start of a touch m_nDragAid is -1 and no slot is left out.
        if (i == m_nDragAid || !m_pNodeAid[i])
            continue;
        ZR_NodeGerAid* icon = dynamic_cast<ZR_NodeGerAid*>(m_pNodeAid[i]->getChildByTag(ZR_NodeGerAid::kIconTag));
        if (!icon)
            continue;
        if (icon->getType() != kAidGer && icon->getType() != kAidFree)
            continue;
        if (!isInRect(icon->convertToNodeSpace(touch->getLocation())))
            continue;
        // An icon away from its box's origin is still gliding home and can be neither picked up
        // nor dropped on.
        if (!icon->getPosition().equals(CCPointZero))
            continue;
        return icon;
    }
    return nullptr;
}

bool ZR_LayerGerTeam::isInRect(const CCPoint& point)
{
    // The point is measured from the icon's centre and the border is outside: a width of 80
    // accepts x between -40 and 40, both excluded.
    float w = m_AidSize.width / 2, h = m_AidSize.height / 2;
    return point.x > -w && point.x < w && point.y > -h && point.y < h;
}

bool ZR_LayerGerTeam::ccTouchBegan(CCTouch* pTouch, CCEvent*)
{
    m_nDragIndex = m_nDropIndex = -1;
    m_nDragAid = m_nDropAid = -1;
    if (!isVisible() || !getParent())
        return false;
    if (CCMenuItem* item = itemForTouch(pTouch))
    {
        m_nDragIndex = item->getTag();
        ZR_NodeGerCard* card = getCard(m_nDragIndex);
        if (card && card->getParent())
            card->getParent()->reorderChild(card, kDragZOrder);
        return true;
    }
    ZR_NodeGerAid* icon = itemForTouchAid(pTouch);
    // A free slot can receive a lieutenant but has none to give, so it does not start a drag.
    if (icon && icon->getType() == kAidGer)
    {
        m_nDragAid = icon->getIndex();
        CCNode* box = getAidNode(m_nDragAid);
        if (box && box->getParent())
            box->getParent()->reorderChild(box, kDragZOrder);
        return true;
    }
    return false;
}

void ZR_LayerGerTeam::ccTouchMoved(CCTouch* pTouch, CCEvent*)
{
    if (m_Type == 0)
        return;
    if (ZR_NodeGerCard* card = getCard(m_nDragIndex))
    {
        if (card->getParent())
            card->setPosition(card->getParent()->convertToNodeSpace(pTouch->getLocation()));
    }
    else if (CCNode* box = getAidNode(m_nDragAid))
    {
        if (CCNode* icon = box->getChildByTag(ZR_NodeGerAid::kIconTag))
            icon->setPosition(box->convertToNodeSpace(pTouch->getLocation()));
    }
}

void ZR_LayerGerTeam::moveCardTo(ZR_NodeGerCard* card, int anchorIndex)
{
    CCNode* anchor = getAnchor(anchorIndex);
    if (!card || !anchor)
        return;
    // Stops a glide still under way, so that two moves do not pull the card to different places.
    card->stopAllActions();
    card->runAction(CCMoveTo::create(kMoveSeconds, anchor->getPosition()));
}

void ZR_LayerGerTeam::ccTouchEnded(CCTouch* pTouch, CCEvent*)
{
    if (m_nDragIndex >= 0)
    {
        ZR_NodeGerCard* card = getCard(m_nDragIndex);
        if (card && card->getParent())
            card->getParent()->reorderChild(card, 0);
        CCMenuItem* item = itemForTouch(pTouch);
        m_nDropIndex = item ? item->getTag() : -1;
        // Releasing on the starting place counts as a tap, even after the card was carried away
        // and back. It works for empty places too, where there is no card to move.
        if (m_nDropIndex == m_nDragIndex)
        {
            moveCardTo(card, m_nDragIndex);
            check_posAndChangeCand(m_nDragIndex);
            return;
        }
        if (!card || m_Type == 0)
            return;
        if (m_nDropIndex < 0)
        {
            moveCardTo(card, m_nDragIndex);
            return;
        }
        // The card glides to the new place before the server has answered; sc_ger_move_pos
        // completes the swap or sends it home. Dragging index 0 to index 3 sends 1 and 4.
        moveCardTo(card, m_nDropIndex);
        cs_ger_move_pos((unsigned char)(m_nDragIndex + 1), (unsigned char)(m_nDropIndex + 1));
        ZR_Message::sharedZR_Message()->showMessage("读取网络数据", kWaitSeconds, (CCPoint*)nullptr);
        return;
    }
    if (m_nDragAid < 0)
        return;
    CCNode* box = getAidNode(m_nDragAid);
    if (!box)
        return;
    if (box->getParent())
        box->getParent()->reorderChild(box, 0);
    ZR_NodeGerAid* icon = dynamic_cast<ZR_NodeGerAid*>(box->getChildByTag(ZR_NodeGerAid::kIconTag));
    ZR_NodeGerAid* target = itemForTouchAid(pTouch);
    m_nDropAid = target ? target->getIndex() : -1;
    if (m_nDropAid < 0)
    {
        // The held slot is excluded from the targets, so a tap on it also arrives here. The test
        // uses the box's space because the icon itself may have moved with the finger; released
        // elsewhere, the icon just glides home.
        bool tap = isInRect(box->convertToNodeSpace(pTouch->getLocation()));
        if (icon)
        {
            icon->stopAllActions();
            icon->runAction(CCMoveTo::create(kMoveSeconds, CCPointZero));
            if (tap)
                icon->onIconClick(nullptr);
        }
        return;
    }
    ZR_Message::sharedZR_Message()->showMessage("读取网络数据", kWaitSeconds, (CCPoint*)nullptr);
    // Nothing is swapped on the page here; onRestShow draws the icons anew from the team data when
    // 10462 arrives.
    ZR_TeamData::getInstance()->cs_ger_lieu_move_pos((unsigned char)(m_nDragAid + 1),
                                                      (unsigned char)(m_nDropAid + 1));
}

// ---- replies ------------------------------------------------------------------

void ZR_LayerGerTeam::cs_ger_move_pos(unsigned char from, unsigned char to)
{
    ZR_TeamData::getInstance()->cs_ger_move_pos(from, to);
}

bool ZR_LayerGerTeam::sc_ger_move_pos(SerBuffer* buffer)
{
    int from = m_nDragIndex, to = m_nDropIndex;
    // A tap leaves both indexes on its position; a stand-up's own move is no drag of this page.
    if (from < 0 || from >= kPlaces || to < 0 || to >= kPlaces || from == to)
        return false;
    // Cleared before the reply is read, so a further reply without a new drag is ignored by the
    // check above. The local copies carry the move from here on.
    m_nDragIndex = m_nDropIndex = -1;
    unsigned char result = 0, movedFrom = 0, movedTo = 0;
    if (!buffer || !buffer->ReadUINT8(&result) || result != 1)
    {
        // A refused move leaves the lineup as it was: the card goes home.
        moveCardTo(m_pCards[from], from);
        return false;
    }
    // The reply counts from 1: a drag from index 0 to 3 must come back as 1 and 4. If the two
    // bytes cannot be read, the move is applied as it was dragged.
    if (buffer->ReadUINT8(&movedFrom) && buffer->ReadUINT8(&movedTo) &&
        (movedFrom != from + 1 || movedTo != to + 1))
    {
        // Another move than the one dragged: show the lineup as the data now hold it.
        onResetWnd();
        return false;
    }
    if (m_pCards[to])
    {
        // Only the displaced card needs a glide, since ccTouchEnded already sent the dragged one
        // on its way. Swapping the pointers leaves the reference counts right, as both cards stay
        // in the array.
        ZR_NodeGerCard* other = m_pCards[to];
        m_pCards[to] = m_pCards[from];
        m_pCards[from] = other;
        moveCardTo(other, from);
        // Copies are needed: getString points into the label's own text, which the next setString
        // replaces.
        std::string name = m_pGerName[to] ? m_pGerName[to]->getString() : "";
        std::string level = m_pGerLevel[to] ? m_pGerLevel[to]->getString() : "";
        if (m_pGerName[to] && m_pGerName[from]) m_pGerName[to]->setString(m_pGerName[from]->getString());
        if (m_pGerLevel[to] && m_pGerLevel[from]) m_pGerLevel[to]->setString(m_pGerLevel[from]->getString());
        if (m_pGerName[from]) m_pGerName[from]->setString(name.c_str());
        if (m_pGerLevel[from]) m_pGerLevel[from]->setString(level.c_str());
    }
    else
    {
        m_pCards[to] = m_pCards[from];
        // The page's reference moves along with the pointer; a second pointer left behind would be
        // released twice.
        m_pCards[from] = nullptr;
        if (m_pGerName[to] && m_pGerName[from]) m_pGerName[to]->setString(m_pGerName[from]->getString());
        if (m_pGerLevel[to] && m_pGerLevel[from]) m_pGerLevel[to]->setString(m_pGerLevel[from]->getString());
        if (m_pGerName[from]) m_pGerName[from]->setString("");
        if (m_pGerLevel[from]) m_pGerLevel[from]->setString("");
        if (m_pLock[to]) m_pLock[to]->setVisible(false);
        // Follows the rule of onResetWnd: the vacated place shows its lock only when the lineup
        // has reached its limit.
        if (m_pLock[from]) m_pLock[from]->setVisible(m_bAllFilled);
    }
    ZR_TeamData* team = ZR_TeamData::getInstance();
    // The selection belongs to the general, so it follows the dragged one to its new place.
    if (team->getCurIndex() == from)
        team->setCurIndex(to);
    return true;
}

void ZR_LayerGerTeam::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case 10405:
    case 10440:
        writeFightPower();
        break;
    case 10410:
        // The waiting message goes away whatever the reply says, before the move is judged.
        ZR_Message::removeALLMessage();
        sc_ger_move_pos(buffer);
        break;
    case 10462:
        onRestShow();
        break;
    default:
        break;
    }
}
