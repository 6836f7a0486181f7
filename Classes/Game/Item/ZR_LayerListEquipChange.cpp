/*
 * Offers the items that can go into one slot of one owner and closes when the server accepts an
 * equip. onResetWnd() looks up the item now worn, builds m_pCandidates from the manager's lists,
 * shows the worn item in the holder and then creates or reloads the table, whose callbacks read
 * m_pCandidates alone. m_currentUID first decides which list area is taken from the layout and
 * later keeps the worn item out of the candidates, so it must be set before the layouts are read.
 */
#include "ZR_LayerListEquipChange.h"

#include <cstring>

#include "CCDirector.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "cocoa/CCArray.h"
#include "support/CCPointExtension.h"

#include "SocketClient.h"
#include "Game/General/GerData.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ZR_ItemListSupport.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Team/LieutenantData.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kCellLayout = "ccbfiles/obj_item_unit.ccbi";
const char* const kLayout = "ccbfiles/gui_general_equipmentchange.ccbi";
const unsigned short kEquipReply = 10612;
const int kKindTreasure = 7;
const unsigned char kSlotCount = 11;
// Positions 0 to 5 are in the lineup; any other sends findCurrentItem() to the lieutenants.
const int kNotInLineup = 6;

// Copies the entries so that the filtering in onResetWnd() does not touch the manager's own
// arrays. A null source adds nothing.
void copyInto(CCArray* to, CCArray* from)
{
    if (from)
        to->addObjectsFromArray(from);
}

}  // namespace

ZR_LayerListEquipChange::ZR_LayerListEquipChange()
    : m_SubType(0)
    , m_GerUID(0)
    , m_ItemPos(0)
    , m_pListArea(nullptr)
    , m_pHolder(nullptr)
    , m_pTableView(nullptr)
    , m_cellSize(CCSizeZero)
    , m_pCandidates(new CCArray())
    , m_currentUID(0)
{
    // The array exists from construction to destruction, which is why the callbacks and the
    // destructor use it without a null check.
    m_pCandidates->init();
    SocketClient::getInstance()->registerResponseObject(
        kEquipReply, callfuncND_selector(ZR_LayerListEquipChange::onServerMsgRecv), this);
}

ZR_LayerListEquipChange::~ZR_LayerListEquipChange()
{
    // Detached before m_pCandidates is released, since the table's callbacks read that array.
    zr_itemlist::detachTable(m_pTableView);
    CC_SAFE_RELEASE(m_pListArea);
    CC_SAFE_RELEASE(m_pHolder);
    m_pCandidates->release();
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kEquipReply, this);
}

ZR_LayerListEquipChange* ZR_LayerListEquipChange::create(int kind, unsigned char slot, unsigned long long wornUID,
                                                         unsigned long long gerUID)
{
    ZR_LayerListEquipChange* window = new ZR_LayerListEquipChange();
    if (window->init(kind, slot, wornUID, gerUID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerListEquipChange::init(int kind, unsigned char slot, unsigned long long wornUID,
                                   unsigned long long gerUID)
{
    if (!CCLayer::init())
        return false;
    setSubType(kind);
    setItemPos(slot);
    setGerUID(gerUID);
    // Has to precede readLayout(), because onAssignCCBMemberVariable() picks the list area by this
    // value. onResetWnd() then replaces it with what the team data says.
    m_currentUID = wornUID;
    zr_itemlist::readLayout(kCellLayout, this);
    if (CCNode* root = zr_itemlist::readLayout(kLayout, this))
        addChild(root);
    DeviceHelper::convertScollerViewSuitable(m_pListArea);
    if (m_pHolder && m_pHolder->getParent())
    {
        // Moves the holder by the screen height beyond 480. At height 568, with an unscaled parent
        // at the world origin, it goes up by 88. The conversion is there because the position is
        // set in the parent's space.
        float height = CCDirector::sharedDirector()->getWinSize().height;
        CCPoint shift = m_pHolder->getParent()->convertToNodeSpace(ccp(0, height - 480.0f));
        m_pHolder->setPositionY(m_pHolder->getPositionY() + shift.y);
    }
    onResetWnd();
    return true;
}

bool ZR_LayerListEquipChange::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                        CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this || !pMemberVariableName)
        return false;
    // Stays null for cellSize, which is copied, and for names this window does not use. Only one
    // of the two area names is taken: the first when an item is worn, the second when the slot is
    // empty.
    CCNode** member = nullptr;
    if (std::strcmp(pMemberVariableName, "cellSize") == 0)
    {
        if (pNode)
            m_cellSize = pNode->getContentSize();
    }
    else if (std::strcmp(pMemberVariableName, m_currentUID != 0 ? "SubItemPositionSign" : "SubItemPositionSign2") ==
             0)
    {
        member = &m_pListArea;
    }
    else if (std::strcmp(pMemberVariableName, "equip") == 0)
    {
        member = &m_pHolder;
    }
    if (member && *member != pNode)
    {
        // The new node is retained before the old one is released, and the same node given twice
        // is skipped, so the member holds exactly one reference.
        CC_SAFE_RETAIN(pNode);
        CC_SAFE_RELEASE(*member);
        *member = pNode;
    }
    // Any name addressed to this window counts as handled, even one that was not stored.
    return true;
}

SEL_MenuHandler ZR_LayerListEquipChange::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerListEquipChange::onCloseClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerListEquipChange::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

// Sets m_currentUID from the team data, leaving 0 when the slot is empty or the owner is not
// found.
void ZR_LayerListEquipChange::findCurrentItem()
{
    m_currentUID = 0;
    ZR_TeamData* team = ZR_TeamData::getInstance();
    int position = team->getGerPosByGerID(m_GerUID);
    if (position >= 0 && position < kNotInLineup)
    {
        TeamDataStruct* member = team->getTeamMemberByIndex(position);
        // Slots count from 1 and the array from 0, so slot 4 reads item[3].
        if (member && m_ItemPos >= 1 && m_ItemPos <= kSlotCount && member->item[m_ItemPos - 1])
            m_currentUID = member->item[m_ItemPos - 1]->getItemUID();
        // An owner in the lineup is not searched for among the lieutenants, even if the slot is
        // empty.
        return;
    }
    CCArray* lieutenants = team->getLiMember();
    for (unsigned int i = 0; lieutenants && i < lieutenants->count(); ++i)
    {
        LieutenantData* slot = dynamic_cast<LieutenantData*>(lieutenants->objectAtIndex(i));
        GerData* ger = slot ? slot->getGer() : nullptr;
        if (!ger || ger->getGerID() != m_GerUID)
            continue;
        ItemData* item = nullptr;
        // A lieutenant has items only for slots 1 to 3 here; a higher slot leaves the id at 0.
        switch (m_ItemPos)
        {
        case 1: item = slot->getEquip1(); break;
        case 2: item = slot->getEquip2(); break;
        case 3: item = slot->getEquip3(); break;
        default: break;
        }
        if (item)
            m_currentUID = item->getItemUID();
        return;
    }
}

void ZR_LayerListEquipChange::onResetWnd()
{
    // Comes first because both the filter and the holder below depend on m_currentUID.
    findCurrentItem();

    ItemManager* manager = ItemManager::getInstance();
    m_pCandidates->removeAllObjects();
    // Slots 4 to 6 share one lookup that also depends on the owner; slots outside 1 to 6 leave the
    // list empty.
    switch (m_ItemPos)
    {
    case 1: copyInto(m_pCandidates, manager->getWeaponArray()); break;
    case 2: copyInto(m_pCandidates, manager->getDefenceArray()); break;
    case 3: copyInto(m_pCandidates, manager->getHorseArray()); break;
    case 4:
    case 5:
    case 6: copyInto(m_pCandidates, manager->getCanEquipTreaArray(m_GerUID, m_ItemPos)); break;
    default: break;
    }

    // Moves items worn by others behind the free ones, keeping the order within each group. With A
    // free, B worn elsewhere, C worn in this slot and D free, the result is A, D, B.
    CCArray* worn = CCArray::create();
    // The index advances only when an entry stays, because a removal shifts the next entry into
    // its place.
    for (unsigned int i = 0; i < m_pCandidates->count();)
    {
        ItemData* item = dynamic_cast<ItemData*>(m_pCandidates->objectAtIndex(i));
        if (!item || item->getItemUID() == m_currentUID)
        {
            m_pCandidates->removeObjectAtIndex(i);
        }
        else if (item->getItemGerID() != 0)
        {
            // Added to the second array before the removal, so the item keeps a reference
            // throughout.
            worn->addObject(item);
            m_pCandidates->removeObjectAtIndex(i);
        }
        else
        {
            ++i;
        }
    }
    m_pCandidates->addObjectsFromArray(worn);

    if (m_pHolder)
    {
        if (m_currentUID != 0)
        {
            m_pHolder->removeAllChildrenWithCleanup(true);
            // The holder's unit uses another mode than the list rows: kind 7 becomes 1, kinds 4 to
            // 6 become 0, and others such as 2 pass unchanged. The rows get m_SubType as it is.
            int mode = m_SubType == kKindTreasure ? 1 : (m_SubType >= 4 && m_SubType <= 6 ? 0 : m_SubType);
            if (ZR_NodeItemUnit* unit = ZR_NodeItemUnit::create(mode, m_currentUID))
                m_pHolder->addChild(unit);
        }
        else
        {
            m_pHolder->setVisible(false);
        }
    }

    // The table is made only after the candidates are ready, so its first load already finds them;
    // later calls just reload it.
    if (!m_pTableView)
    {
        if (m_pListArea)
        {
            m_pTableView = zr_itemlist::makeTable(this, this, m_pListArea->getContentSize(), m_pListArea);
            if (m_pTableView)
                m_pTableView->setPosition(CCPointZero);
        }
    }
    else
    {
        m_pTableView->reloadData();
    }
}

void ZR_LayerListEquipChange::scrollViewDidScroll(CCScrollView*) {}

void ZR_LayerListEquipChange::scrollViewDidZoom(CCScrollView*) {}

void ZR_LayerListEquipChange::tableCellTouched(CCTableView*, CCTableViewCell*) {}

CCSize ZR_LayerListEquipChange::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_LayerListEquipChange::numberOfCellsInTableView(CCTableView*)
{
    return m_pCandidates->count();
}

CCTableViewCell* ZR_LayerListEquipChange::tableCellAtIndex(CCTableView*, unsigned int idx)
{
    // Builds a new cell for each request instead of reusing old ones, so there is no earlier
    // content to clear.
    CCTableViewCell* cell = new CCTableViewCell();
    cell->autorelease();
    ItemData* item = idx < m_pCandidates->count() ? dynamic_cast<ItemData*>(m_pCandidates->objectAtIndex(idx))
                                                  : nullptr;
    if (item)
    {
        if (ZR_NodeItemUnit* unit = ZR_NodeItemUnit::create(m_SubType, item->getItemUID()))
        {
            unit->setPosition(ccp(m_cellSize.width / 2, m_cellSize.height / 2));
            cell->addChild(unit);
        }
    }
    return cell;
}

void ZR_LayerListEquipChange::onCloseClicked(CCObject*)
{
    popLayer(true);
}

void ZR_LayerListEquipChange::onServerMsgRecv(CCNode*, void* data)
{
    SerBuffer* buffer = nullptr;
    if (zr_itemlist::replyId(data, &buffer) != kEquipReply)
        return;
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    // Clears earlier messages before the result is read; done later, it would also remove the
    // refusal text shown below.
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    // A message too short to hold a result is treated like a refusal.
    if (!buffer->ReadUINT8(&result) || result != 1)
    {
        // A refused equip leaves the bag as it was: say so and let the player pick again.
        ZR_Message::sharedZR_Message()->showMessage("装备失败");
        // The window stays open here; only a result of 1 reaches popLayer().
        return;
    }
    popLayer(true);
}
