/*
 * Lists the bag's general-fragment stacks in a table, with those that can be composed now at the
 * top, and opens a gain pop-up when a compose reply reports success. getListAndSort fills m_pList
 * and m_nRowCount, which the table callbacks and showCounts read, so it has to run before
 * reloadData and showCounts; init and onResetWnd both keep that order. A compose reply does not
 * rebuild the list itself: sc_item_compound only opens the pop-up, and onOverClick calls dirty()
 * once that pop-up reports back.
 */
#include "ZR_LayerGerUnion.h"

#include <algorithm>
#include <vector>

#include "CCDirector.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TableView.h"
#include "ZR_LayerItemUnionUnit.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_generallist1.ccbi";
// The constructor, the destructor and the filter in onServerMsgRecv must all use this same id; a
// mismatch would leave a registration behind or drop the reply.
const unsigned short kComposeReply = 10632;
const unsigned char kRewardGeneral = 2;
const int kPopUpZOrder = 4;

// A label the layout did not supply is skipped, so callers pass their members without testing
// them.
void setNumber(CCLabelTTF* label, long long value)
{
    if (label)
        label->setString(ZR_Format::fill("%d", {value}).c_str());
}

// The keys of one stack for the list order.
struct StackKey
{
    // Holds no reference of its own. The keys live only inside getListAndSort, while the bag array
    // still owns the stacks.
    ItemData* stack;
    unsigned int bagIndex;
    bool composable;
    unsigned short product;  // the composed general's type id
    unsigned int held;
    unsigned char star;
    unsigned short gerType;
};

// Two composable stacks are ordered by product id alone, whatever their counts. Among the rest the
// larger count leads, then the higher star, then the lower general type. For example, stacks
// holding 12, 30 and 30 with stars 5, 3 and 4 come out as 30 with star 4, 30 with star 3, then 12.
bool listedBefore(const StackKey& a, const StackKey& b)
{
    if (a.composable != b.composable)
        return a.composable;
    if (a.composable)
    {
        if (a.product != b.product)
            return a.product < b.product;
    }
    else
    {
        if (a.held != b.held)
            return a.held > b.held;
        if (a.star != b.star)
            return a.star > b.star;
        if (a.gerType != b.gerType)
            return a.gerType < b.gerType;
    }
    // Bag positions are unique, so no two different stacks ever tie. That gives std::sort, which
    // is not stable, a fixed result from one refresh to the next.
    return a.bagIndex < b.bagIndex;
}

}  // namespace

ZR_LayerGerUnion::ZR_LayerGerUnion()
    : m_cellSize(CCSizeZero)
    , m_pTableView(nullptr)
    , Preson(nullptr)
    , Union(nullptr)
    , scrollsize2(nullptr)
    , m_nRowCount(0)
    , now_show_node(nullptr)
    , listcmd(nullptr)
    , m_pList(CCArray::create())
    , m_pComonGerPiece3Num(nullptr)
    , m_pComonGerPiece4Num(nullptr)
    , m_pComonGerPiece5Num(nullptr)
    , m_pNodeGer(nullptr)
    , m_pGerNumber(nullptr)
    , nodePiece(nullptr)
    , m_pRewardPopUp(nullptr)
{
    // CCArray::create returns an autoreleased array; without this retain it would be gone after
    // the current frame.
    m_pList->retain();
    SocketClient::getInstance()->registerResponseObject(
        kComposeReply, callfuncND_selector(ZR_LayerGerUnion::onServerMsgRecv), this);
}

ZR_LayerGerUnion::~ZR_LayerGerUnion()
{
    if (m_pTableView)
    {
        // The table is a child in the node tree and is destroyed later, by the base class
        // destructor. Clearing both pointers first keeps it from calling into a screen that is
        // already half gone.
        m_pTableView->setDataSource(nullptr);
        m_pTableView->setDelegate(nullptr);
    }
    // A pop-up still open after this screen went calls nothing back.
    if (m_pRewardPopUp)
    {
        m_pRewardPopUp->setTarget(nullptr, nullptr);
        m_pRewardPopUp->release();
    }
    // These releases pair with the retains made by the binding macros in
    // onAssignCCBMemberVariable. The safe form is needed because a name absent from the layout
    // leaves its member null.
    CC_SAFE_RELEASE(Preson);
    CC_SAFE_RELEASE(Union);
    CC_SAFE_RELEASE(scrollsize2);
    CC_SAFE_RELEASE(now_show_node);
    CC_SAFE_RELEASE(listcmd);
    CC_SAFE_RELEASE(m_pComonGerPiece3Num);
    CC_SAFE_RELEASE(m_pComonGerPiece4Num);
    CC_SAFE_RELEASE(m_pComonGerPiece5Num);
    CC_SAFE_RELEASE(m_pNodeGer);
    CC_SAFE_RELEASE(m_pGerNumber);
    CC_SAFE_RELEASE(nodePiece);
    m_pList->removeAllObjects();
    CC_SAFE_RELEASE(m_pList);
    // The socket singleton may be destroyed before this screen at shutdown, so it is asked for
    // only while it still exists.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kComposeReply, this);
}

ZR_LayerGerUnion* ZR_LayerGerUnion::create()
{
    ZR_LayerGerUnion* window = new ZR_LayerGerUnion();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    // At this point the only reference is the one from new, so a plain delete is right; after
    // autorelease it would lead to a second release.
    delete window;
    return nullptr;
}

bool ZR_LayerGerUnion::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);

    if (listcmd)
        listcmd->setVisible(false);
    if (Union)
    {
        // setEnabled makes the menu item choose its own image, so it has to come before the
        // visibility changes below. The tab then ignores taps yet keeps its selected look.
        Union->setEnabled(false);
        if (Union->getNormalImage())
            Union->getNormalImage()->setVisible(false);
        if (Union->getDisabledImage())
            Union->getDisabledImage()->setVisible(false);
        if (Union->getSelectedImage())
            Union->getSelectedImage()->setVisible(true);
    }

    // The rows and m_cellSize must be ready before makeTable and reloadData, since the table asks
    // for the cell count and size through the callbacks below.
    getListAndSort();
    // This unit is created only to measure a row and is never added to the tree, so the
    // autorelease pool frees it. If it cannot be created, the cell size stays zero.
    if (ZR_LayerItemUnionUnit* probe = ZR_LayerItemUnionUnit::create())
        m_cellSize = probe->getContentSize();

    if (scrollsize2)
    {
        // The content size is read after this call, so the table gets the size as the helper left
        // it.
        DeviceHelper::convertScollerViewSuitable(scrollsize2);
        m_pTableView = zr_window::makeTable(this, this, scrollsize2->getContentSize(), scrollsize2);
        m_pTableView->reloadData();
    }
    showCounts();
    return true;
}

void ZR_LayerGerUnion::getListAndSort()
{
    m_pList->removeAllObjects();
    ItemManager* items = ItemManager::getInstance();
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    std::vector<StackKey> keys;
    CCArray* bag = items->getGerUnionArray();
    for (unsigned int i = 0; bag && i < bag->count(); ++i)
    {
        ItemData* stack = dynamic_cast<ItemData*>(bag->objectAtIndex(i));
        // Objects that are not ItemData and stacks with a count of zero get no row.
        if (!stack || stack->getItemNumber() == 0)
            continue;
        // Until the templates are found, product, star and general type are 0. A stack with no
        // template is still listed, and sorts by those zeros.
        StackKey key = {stack, i, false, 0, stack->getItemNumber(), 0, 0};
        if (ItemTemplete* templete = items->getItemTempleteByID(stack->getItemID()))
        {
            key.product = templete->getComposeItemID();
            if (GerTemplete* ger = gers->getGerTempleteByID(key.product))
            {
                key.star = ger->getGerStar();
                key.gerType = ger->getGerTypeID();
            }
        }
        // Composable means the item manager counts at least one general for this stack, not that
        // the held number passes some limit kept here.
        key.composable = items->getCanComposGerNumByType(stack) > 0;
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end(), listedBefore);
    for (const StackKey& key : keys)
        m_pList->addObject(key.stack);
    // Taken from the finished list, so the row count shown and the number of table cells cannot
    // differ.
    m_nRowCount = (int)m_pList->count();
}

void ZR_LayerGerUnion::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    getListAndSort();
    if (m_pTableView)
        m_pTableView->reloadData();
    showCounts();
}

void ZR_LayerGerUnion::showCounts()
{
    ItemManager* items = ItemManager::getInstance();
    setNumber(now_show_node, m_nRowCount);
    setNumber(m_pComonGerPiece3Num, items->getItemEntityCount(kItemUniversalGer3));
    setNumber(m_pComonGerPiece4Num, items->getItemEntityCount(kItemUniversalGer4));
    setNumber(m_pComonGerPiece5Num, items->getItemEntityCount(kItemUniversalGer5));
    int composable = items->getCanComposGerNum();
    // At zero the badge is hidden and its label keeps the old text, which nobody sees; the next
    // non-zero count rewrites it.
    if (m_pNodeGer)
        m_pNodeGer->setVisible(composable != 0);
    if (composable != 0)
        setNumber(m_pGerNumber, composable);
}

// ---- table -------------------------------------------------------------------

void ZR_LayerGerUnion::scrollViewDidScroll(CCScrollView*) {}

void ZR_LayerGerUnion::scrollViewDidZoom(CCScrollView*) {}

void ZR_LayerGerUnion::tableCellTouched(CCTableView*, CCTableViewCell*) {}

CCSize ZR_LayerGerUnion::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_LayerGerUnion::numberOfCellsInTableView(CCTableView*)
{
    return m_nRowCount > 0 ? (unsigned int)m_nRowCount : 0;
}

CCTableViewCell* ZR_LayerGerUnion::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    // A recycled cell already carries its row as the first child, so scrolling only gives that row
    // new data. A cell without a usable row gets a fresh one below.
    CCTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    ZR_LayerItemUnionUnit* row = nullptr;
    if (cell)
    {
        CCArray* children = cell->getChildren();
        row = children && children->count() ? dynamic_cast<ZR_LayerItemUnionUnit*>(children->objectAtIndex(0))
                                             : nullptr;
    }
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    if (!row)
    {
        row = ZR_LayerItemUnionUnit::create();
        if (!row)
            return cell;
        // The row is placed by the middle of the cell: a 600 by 100 cell puts it at 300, 50.
        row->setPosition(ccp(m_cellSize.width / 2, m_cellSize.height / 2));
        cell->addChild(row);
    }
    // An index past the end of the list gives the row a null stack instead of reading outside the
    // array.
    ItemData* stack = idx < m_pList->count() ? dynamic_cast<ItemData*>(m_pList->objectAtIndex(idx)) : nullptr;
    row->setData(stack);
    return cell;
}

// ---- tabs and replies --------------------------------------------------------

void ZR_LayerGerUnion::OnClickPreson(CCObject*)
{
    if (ZR_NodeGerList* roster = ZR_NodeGerList::create(0, 0, 1))
        replaceLayer(roster, false);
}

void ZR_LayerGerUnion::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer || id != kComposeReply)
        return;
    // Boxes still on screen are removed before the result is read, so they go on a failed compose
    // too.
    ZR_Message::removeALLMessage();
    sc_item_compound(buffer);
}

void ZR_LayerGerUnion::sc_item_compound(SerBuffer* buffer)
{
    unsigned char result = 0;
    unsigned short fragmentID = 0;
    // Any result other than 1, or a body too short to hold one, ends here without a pop-up.
    if (!buffer->ReadUINT8(&result) || result != 1)
        return;
    if (!buffer->ReadUINT16(&fragmentID))
    {
        zr_logCutReply(kComposeReply);
        return;
    }
    ItemTemplete* fragment = ItemManager::getInstance()->getItemTempleteByID(fragmentID);
    // The equipment bag announces composed equipment; this screen only generals.
    if (!fragment || fragment->getItemType() != kItemTypeGerFragment || fragment->getComposeItemID() == 0)
        return;
    ZR_LayerRewardOne* popUp = ZR_LayerRewardOne::createGer(kRewardGeneral, fragment->getComposeItemID(), 1);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!popUp || !scene)
        return;
    // The target is set before the pop-up joins the scene, so it can already report back when it
    // first appears.
    popUp->setTarget(this, callfuncO_selector(ZR_LayerGerUnion::onOverClick));
    scene->addChild(popUp, kPopUpZOrder);
    // A second reply can arrive while an earlier pop-up is open. The old one is cut off first;
    // otherwise its close would run onOverClick and release the reference to the new one.
    if (m_pRewardPopUp)
    {
        m_pRewardPopUp->setTarget(nullptr, nullptr);
        m_pRewardPopUp->release();
    }
    m_pRewardPopUp = popUp;
    m_pRewardPopUp->retain();
}

void ZR_LayerGerUnion::onOverClick(CCObject*)
{
    if (m_pRewardPopUp)
    {
        m_pRewardPopUp->release();
        m_pRewardPopUp = nullptr;
    }
    dirty();
}

// ---- layout binding ----------------------------------------------------------

bool ZR_LayerGerUnion::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The base class gets the first chance at each name. Each macro below returns true on a match
    // and retains the node, which the destructor later releases.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "Preson", CCMenuItemImage*, Preson);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "Union", CCMenuItemImage*, Union);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "scrollsize2", CCNode*, scrollsize2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "now_show_node", CCLabelTTF*, now_show_node);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "listcmd", CCNode*, listcmd);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pComonGerPiece3Num", CCLabelTTF*, m_pComonGerPiece3Num);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pComonGerPiece4Num", CCLabelTTF*, m_pComonGerPiece4Num);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pComonGerPiece5Num", CCLabelTTF*, m_pComonGerPiece5Num);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeGer", CCNode*, m_pNodeGer);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pGerNumber", CCLabelTTF*, m_pGerNumber);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "nodePiece", CCNode*, nodePiece);
    return false;
}

SEL_MenuHandler ZR_LayerGerUnion::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickPreson", ZR_LayerGerUnion::OnClickPreson);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGerUnion::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
