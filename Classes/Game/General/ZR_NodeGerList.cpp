/*
 * Shows owned generals in a table, either as the roster or as a picker for another screen. init
 * stores the layer type and slot, reads the matching layout and builds the table; the table
 * callbacks then draw from m_pGerArray and m_nGerCount, which reloadArray refills together.
 * onResetWnd repeats that refill and reloads the table. To stand a general up, cs_ger_standup
 * sends the request, and the picker closes in onServerMsgRecv once a success reply arrives.
 */
#include "ZR_NodeGerList.h"

#include <cstdio>

#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ZR_NodeDivideUnit.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Training/ZR_LayerGerUnion.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TableView.h"
#include "GerData.h"
#include "GerTemplete.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "ZR_GerManager.h"
#include "ZR_LayerGerSell.h"
#include "ZR_NodeGerUnit.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "support/CCPointExtension.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kPickerLayout = "ccbfiles/gui_main_generallist.ccbi";
const char* const kRosterLayout = "ccbfiles/gui_main_generallist1.ccbi";
const unsigned short kStandUpReply = 10408;
const unsigned short kLieuStandUpReply = 10453;
// The tutorial step that waits on the roster.
const int kRosterTutorialStep = 211;

void setNumber(CCLabelTTF* label, int value)
{
    if (!label)
        return;
    char text[16];
    snprintf(text, sizeof(text), "%d", value);
    label->setString(text);
}

}  // namespace

ZR_NodeGerList::ZR_NodeGerList()
    : m_pTableView(nullptr)
    , m_nGerCount(0)
    , now_show_node(nullptr)
    , Preson(nullptr)
    , nodePiece(nullptr)
    , m_pNodeGer(nullptr)
    , m_pGerNumber(nullptr)
    , m_pGerArray(CCArray::create())
    , m_CellSize(CCSize(0, 0))
    , scrollsize(nullptr)
    , m_NeedTypeID(0)
    , m_ExceptGerID(0)
    , m_Type(0)
    , m_LayerType(0)
    , m_Pos(0)
    , m_CanTouch(true)
{
    // CCArray::create returns an autoreleased array, so without this retain it would be gone once
    // the pool drains.
    m_pGerArray->retain();
    SocketClient* socket = SocketClient::getInstance();
    // Every list registers for both replies, the roster included, so onServerMsgRecv has to sort
    // out which instances react.
    socket->registerResponseObject(kStandUpReply, callfuncND_selector(ZR_NodeGerList::onServerMsgRecv), this);
    socket->registerResponseObject(kLieuStandUpReply, callfuncND_selector(ZR_NodeGerList::onServerMsgRecv), this);
}

ZR_NodeGerList::~ZR_NodeGerList()
{
    // Skipped when the client is already gone. Otherwise both registrations are removed, since a
    // reply arriving later would call into a destroyed list.
    if (SocketClient::isAlive())
    {
        SocketClient::getInstance()->unregisterResponseObject(kStandUpReply, this);
        SocketClient::getInstance()->unregisterResponseObject(kLieuStandUpReply, this);
    }
    CC_SAFE_RELEASE(now_show_node);
    CC_SAFE_RELEASE(Preson);
    CC_SAFE_RELEASE(nodePiece);
    CC_SAFE_RELEASE(m_pNodeGer);
    CC_SAFE_RELEASE(m_pGerNumber);
    CC_SAFE_RELEASE(scrollsize);
    CC_SAFE_RELEASE(m_pGerArray);
}

ZR_NodeGerList* ZR_NodeGerList::create(int layerType)
{
    // The two int literals select the (pos, type) overload, not the (typeID, gerID) one. Both
    // would reach init with the same zeros.
    return create(layerType, 0, 0);
}

ZR_NodeGerList* ZR_NodeGerList::create(int layerType, unsigned short typeID, unsigned long long gerID)
{
    ZR_NodeGerList* list = new ZR_NodeGerList();
    if (list->init(layerType, 0, 0, typeID, gerID))
    {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

ZR_NodeGerList* ZR_NodeGerList::create(int layerType, int pos, int type)
{
    ZR_NodeGerList* list = new ZR_NodeGerList();
    if (list->init(layerType, pos, type, 0, 0))
    {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

// Answers from the current m_LayerType and m_Type, so after either is changed through its setter
// the answer can differ from the layout init has read. A stand-up list of type 1 uses the roster
// layout, one of type 0 or 2 the picker layout.
bool ZR_NodeGerList::isPickerLayout() const
{
    switch (m_LayerType)
    {
    case kLayerUpdateTarget:
    case kLayerEnhanceTarget:
    case kLayerEnhanceFood:
    case kLayerLetters: return true;
    case kLayerStandUp:
    case kLayerLieuStandUp: return m_Type == 0 || m_Type == 2;
    default: return false;
    }
}

bool ZR_NodeGerList::init(int layerType, int pos, int type, unsigned short typeID, unsigned long long gerID)
{
    if (!CCLayer::init())
        return false;
    m_LayerType = layerType;
    m_Pos = pos;
    m_Type = type;
    m_NeedTypeID = typeID;
    m_ExceptGerID = gerID;

    const char* layout = isPickerLayout() ? kPickerLayout : kRosterLayout;
    CCNode* root = zr_window::readLayout(layout, this);
    if (root)
        addChild(root);

    if (!isPickerLayout())
    {
        if (Preson)
        {
            // Disabling comes first because setEnabled picks the visible image itself; the lines
            // after it override that, so the button looks selected yet cannot be pressed.
            Preson->setEnabled(false);
            if (Preson->getNormalImage())
                Preson->getNormalImage()->setVisible(false);
            if (Preson->getDisabledImage())
                Preson->getDisabledImage()->setVisible(false);
            if (Preson->getSelectedImage())
                Preson->getSelectedImage()->setVisible(true);
        }
        if (nodePiece)
            nodePiece->setVisible(false);
        int composable = ItemManager::getInstance()->getCanComposGerNum();
        if (m_pNodeGer)
            m_pNodeGer->setVisible(composable != 0);
        if (composable != 0)
            setNumber(m_pGerNumber, composable);
    }

    reloadArray();

    // This row is made only to measure a cell. The size has to be known before the table is built,
    // as cellSizeForTable returns it; if no row comes back it stays 0 by 0.
    if (ZR_NodeGerUnit* probe = ZR_NodeGerUnit::create((unsigned long long)-1, false))
        m_CellSize = probe->getCellSize();

    if (scrollsize)
    {
        DeviceHelper::convertScollerViewSuitable(scrollsize);
        m_pTableView = zr_window::makeTable(this, this, scrollsize->getContentSize(), scrollsize);
        m_pTableView->reloadData();
    }

    if (!isPickerLayout())
        setNumber(now_show_node, m_nGerCount);

    onResetWnd();
    return true;
}

bool ZR_NodeGerList::passesFilter(CCObject* object)
{
    GerData* ger = dynamic_cast<GerData*>(object);
    if (!ger)
        return false;
    switch (m_LayerType)
    {
    case kLayerEnhanceFood:
        // Food must be another general of the needed type: not the excluded one, and not one
        // serving in the team.
        return ger->getGerTypeID() == m_NeedTypeID && ger->getGerID() != m_ExceptGerID &&
               !ZR_TeamData::getInstance()->checkInTeam(ger);
    case kLayerLetters:
    {
        GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(ger->getGerTypeID());
        // Needs four stars or more and both letter values non-zero: a 5-star type with only one of
        // them set is left out, as is a type without a template.
        return templete && templete->getGerStar() >= 4 && templete->getGerLetter() != 0 &&
               templete->getGerLetter2() != 0;
    }
    default: return true;
    }
}

void ZR_NodeGerList::reloadArray()
{
    // Emptied first, so a missing roster ends as an empty list with count 0. Updating the count
    // last keeps it equal to the array's size, which numberOfCellsInTableView relies on.
    m_pGerArray->removeAllObjects();
    if (CCArray* roster = ZR_GerManager::getInstance()->getGerDataArray())
        for (unsigned int i = 0; i < roster->count(); ++i)
            if (passesFilter(roster->objectAtIndex(i)))
                m_pGerArray->addObject(roster->objectAtIndex(i));
    m_nGerCount = (int)m_pGerArray->count();
}

void ZR_NodeGerList::showCount()
{
    if (!isPickerLayout())
        setNumber(now_show_node, m_nGerCount);
}

void ZR_NodeGerList::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // The array is refilled before the table reloads, because reloading asks for the cell count at
    // once.
    reloadArray();
    if (m_pTableView)
        m_pTableView->reloadData();
    showCount();
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getCurTypeID(tutorial->getTutorialTpye()) == kRosterTutorialStep && !tutorial->getIsOpen())
        tutorial->setIsNeedOpen(true);
}

// ---- table -------------------------------------------------------------------

void ZR_NodeGerList::scrollViewDidScroll(CCScrollView*) {}

void ZR_NodeGerList::scrollViewDidZoom(CCScrollView*) {}

void ZR_NodeGerList::tableCellTouched(CCTableView*, CCTableViewCell*) {}

CCSize ZR_NodeGerList::cellSizeForTable(CCTableView*)
{
    return m_CellSize;
}

unsigned int ZR_NodeGerList::numberOfCellsInTableView(CCTableView*)
{
    // The roster has one extra cell at index 0 for the divide unit: 12 generals give 13 cells, and
    // cell 1 shows general 0. Pickers have no such shift.
    return (unsigned int)(m_nGerCount + (m_LayerType == kLayerRoster ? 1 : 0));
}

CCTableViewCell* ZR_NodeGerList::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell)
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    if (m_LayerType != kLayerRoster)
    {
        fillCell(cell, (int)idx);
        return cell;
    }
    // A recycled cell may come back holding the other kind of content, so the type of its first
    // child decides whether it can be kept.
    CCArray* children = cell->getChildren();
    CCObject* held = children && children->count() > 0 ? children->objectAtIndex(0) : nullptr;
    if (idx == 0)
    {
        if (!dynamic_cast<ZR_NodeDivideUnit*>(held))
        {
            cell->removeAllChildrenWithCleanup(true);
            if (ZR_NodeDivideUnit* sale = ZR_NodeDivideUnit::create(this))
            {
                sale->setPosition(ccp((scrollsize ? scrollsize->getContentSize().width : 0) / 2,
                                      m_CellSize.height / 2));
                cell->addChild(sale);
            }
        }
        return cell;
    }
    // A divide unit left from index 0 is removed before a general is put in; an existing general
    // row stays, so fillCell can refill it.
    if (held && !dynamic_cast<ZR_NodeGerUnit*>(held))
        cell->removeAllChildrenWithCleanup(true);
    fillCell(cell, (int)idx - 1);
    return cell;
}

void ZR_NodeGerList::fillCell(CCTableViewCell* cell, int index)
{
    // An index past the array empties the cell, so a recycled one does not go on showing its
    // previous general.
    if (index < 0 || index >= (int)m_pGerArray->count())
    {
        cell->removeAllChildrenWithCleanup(true);
        return;
    }
    GerData* ger = static_cast<GerData*>(m_pGerArray->objectAtIndex((unsigned int)index));
    bool inTeam = ZR_TeamData::getInstance()->checkInTeam(ger);
    // Rows are found by tag and refilled in place; a new one is created only when the cell has
    // none.
    ZR_NodeGerUnit* row = dynamic_cast<ZR_NodeGerUnit*>(cell->getChildByTag(kRowTag));
    if (row)
    {
        row->reSetData(ger, inTeam);
    }
    else
    {
        row = ZR_NodeGerUnit::create(ger, inTeam);
        if (!row)
            return;
        row->setPosition(ccp((scrollsize ? scrollsize->getContentSize().width : 0) / 2, m_CellSize.height / 2));
        cell->addChild(row, 0, kRowTag);
    }
    row->setUnitType(m_LayerType);
}

// ---- stand-up ----------------------------------------------------------------

bool ZR_NodeGerList::cs_ger_standup(unsigned long long gerID)
{
    ZR_Message::sharedZR_Message()->showMessage("等待", 15.0f);
    // Slots are 0-based here and 1-based in the request, so m_Pos 0 sends 1. The byte limits m_Pos
    // to 254.
    unsigned char position = (unsigned char)(m_Pos + 1);
    if (m_Type == 0)
        ZR_TeamData::getInstance()->cs_ger_standup(position, gerID);
    else
        ZR_TeamData::getInstance()->cs_ger_lieu_standup(position, gerID);
    // True means only that the request was handed over; the outcome comes with the reply.
    return true;
}

void ZR_NodeGerList::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    unsigned char result = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer || (id != kStandUpReply && id != kLieuStandUpReply))
        return;
    // An unreadable result, or one other than 1, leaves the picker open.
    if (!buffer->ReadUINT8(&result) || result != 1)
        return;
    // Only the picker that sent the request closes; the roster stays.
    if (m_LayerType != kLayerStandUp && m_LayerType != kLayerLieuStandUp)
        return;
    // Scheduled callbacks are cancelled first so that none fires on this layer after it is popped.
    unscheduleAllSelectors();
    popLayer(true);
}

// ---- buttons -----------------------------------------------------------------

void ZR_NodeGerList::onSoldClick(CCObject*)
{
    if (ZR_LayerGerSell* screen = ZR_LayerGerSell::create())
        pushLayer(screen, true);
}

void ZR_NodeGerList::OnClickUnion(CCObject*)
{
    if (ZR_LayerGerUnion* compose = ZR_LayerGerUnion::create())
        replaceLayer(compose, false);
}

void ZR_NodeGerList::onListCloseClick(CCObject*)
{
    popLayer(false);
}

void ZR_NodeGerList::onLevelUpClicked(CCObject*) {}

void ZR_NodeGerList::onQualityUpClicked(CCObject*) {}

bool ZR_NodeGerList::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The base window gets the first look, so a name it claims never reaches the fields below.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "now_show_node", CCLabelTTF*, now_show_node);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pGerNumber", CCLabelTTF*, m_pGerNumber);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "Preson", CCMenuItemImage*, Preson);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "nodePiece", CCNode*, nodePiece);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeGer", CCNode*, m_pNodeGer);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "scrollsize", CCNode*, scrollsize);
    return false;
}

SEL_MenuHandler ZR_NodeGerList::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onLevelUpClicked", ZR_NodeGerList::onLevelUpClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onQualityUpClicked", ZR_NodeGerList::onQualityUpClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSoldClick", ZR_NodeGerList::onSoldClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickUnion", ZR_NodeGerList::OnClickUnion);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeGerList::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The close button resolves here because it is bound as a CCControl; the menu item resolver
    // above does not know its name.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onListCloseClick", ZR_NodeGerList::onListCloseClick);
    return nullptr;
}
