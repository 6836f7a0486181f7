/*
 * Runs a bag screen with two tabs over one table view. init() reads the layouts, which fill in the
 * node members, makes the table and ends in onResetWnd(). That method turns m_SubType into a view
 * size, a row count and, for fragments, a sorted list, and then reloads the table. The cell
 * callbacks index the manager's live arrays, so row count and order must be settled before the
 * reload. Tab clicks only change m_SubType and call dirty(), while a successful compound reply
 * opens a reward pop-up that calls back into the window.
 */
#include "ZR_LayerListEquip.h"

#include <cstdio>
#include <cstring>

#include "CCDirector.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "support/CCPointExtension.h"

#include "SocketClient.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_ItemListSupport.h"
#include "Game/Item/ZR_LayerListItemSale.h"
#include "Game/Item/ZR_NodeDivideUnit.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Training/ZR_LayerItemUnionUnit.h"
#include "Game/Window/ZR_LabelFit.h"
#include "Game/Window/ZR_LayerRewardOne.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kCellLayout = "ccbfiles/obj_item_unit.ccbi";
const char* const kLayout = "ccbfiles/gui_main_itemlist1.ccbi";
// The same id serves to register, to unregister and to check incoming replies, so all three stay
// in step.
const unsigned short kComposeReply = 10632;
// Paired by index with nodePiece3, nodePiece4 and nodePiece5 in onResetWnd(): 21144 goes to
// nodePiece3 and 21146 to nodePiece5.
const unsigned short kUniversalFragments[3] = {21144, 21145, 21146};
// Points kept free between the bag count and the decompose button.
const float kCountGap = 4.0f;

// Hands back a retained frame, so the caller owns one reference and must release it. Without the
// retain the frame could be gone by the time updateButton() wants it. Returns null when the image
// is null or not a sprite.
CCSpriteFrame* frameOf(CCNode* image)
{
    CCSprite* sprite = dynamic_cast<CCSprite*>(image);
    CCSpriteFrame* frame = sprite ? sprite->displayFrame() : nullptr;
    CC_SAFE_RETAIN(frame);
    return frame;
}

void setText(CCLabelTTF* label, int value)
{
    if (!label)
        return;
    // Sixteen characters hold any 32-bit int: "-2147483648" takes eleven plus the terminator.
    char text[16];
    snprintf(text, sizeof(text), "%d", value);
    label->setString(text);
}

// Shrinks the count so that it ends before the button to its right.
void fitBefore(CCNode* count, CCNode* button)
{
    if (!count || !button || !count->getParent() || !button->getParent())
        return;
    // The two nodes may have different parents, so both edges are taken to world space before they
    // are compared. With the button's left edge at 300 and a count at x 250, anchor 0.5 and width
    // 100, the count starts at 200 and may be 300 - 4 - 200 = 96 wide.
    const CCRect box = button->boundingBox();
    const float end = button->getParent()->convertToWorldSpace(ccp(box.getMinX(), box.getMidY())).x;
    const float start = count->getParent()->convertToWorldSpace(count->getPosition()).x -
                        count->getAnchorPoint().x * count->getContentSize().width;
    zr_window::fitLabelWidth(count, end - kCountGap - start);
}

// Keys of one fragment stack for the bag order.
struct UnionKey
{
    bool composable;
    // Template id of the item the fragments build; 0 when the fragment's own template is not
    // found.
    unsigned short product;
    unsigned int count;
    // Star of the product, not of the fragment; stays 0 when the product has no template.
    unsigned char star;
};

// Collects the sort keys through the manager's templates. A null entry keeps the all-zero key and
// so sorts behind every stack that is composable or has a count above zero.
UnionKey keyOf(ItemData* fragment)
{
    ItemManager* manager = ItemManager::getInstance();
    UnionKey key = {false, 0, 0, 0};
    if (!fragment)
        return key;
    key.count = fragment->getItemNumber();
    key.composable = manager->getCanComposItemNumByType(fragment) > 0;
    if (ItemTemplete* own = manager->getItemTempleteByID(fragment->getItemID()))
    {
        key.product = own->getComposeItemID();
        if (ItemTemplete* product = manager->getItemTempleteByID(key.product))
            key.star = product->getItemStar();
    }
    return key;
}

// True when `a` goes before `b`.
bool before(const UnionKey& a, const UnionKey& b)
{
    if (a.composable != b.composable)
        return a.composable;
    if (a.composable)
        return a.product < b.product;
    if (a.count != b.count)
        return a.count > b.count;
    if (a.star != b.star)
        return a.star > b.star;
    return a.product < b.product;
}

}  // namespace

ZR_LayerListEquip::ZR_LayerListEquip()
    : m_SubType(0)
    , btEquip(nullptr)
    , btPiece(nullptr)
    , btSale(nullptr)
    , ItemCount(nullptr)
    , scrollsize(nullptr)
    , scrollsize2(nullptr)
    , nodePiece3(nullptr)
    , nodePiece4(nullptr)
    , nodePiece5(nullptr)
    , m_pNodeItem(nullptr)
    , m_pItemNumber(nullptr)
    , m_pNodePiece(nullptr)
    , m_pTableView(nullptr)
    , m_cellSize(CCSizeZero)
    , m_nRowCount(0)
    , m_pEquipNormal(nullptr)
    , m_pEquipSelected(nullptr)
    , m_pPieceNormal(nullptr)
    , m_pPieceSelected(nullptr)
    , m_pRewardPopUp(nullptr)
{
    // Registered in the constructor and removed in the destructor, so the pair also holds when
    // create() deletes a window whose init() failed.
    SocketClient::getInstance()->registerResponseObject(
        kComposeReply, callfuncND_selector(ZR_LayerListEquip::onServerMsgRecv), this);
}

ZR_LayerListEquip::~ZR_LayerListEquip()
{
    // The table was made with this window as data source and delegate, so it is detached before
    // the members its callbacks use are released.
    zr_itemlist::detachTable(m_pTableView);
    // These references come from the layout glue in onAssignCCBMemberVariable(), and those of the
    // four frames further down from frameOf().
    CC_SAFE_RELEASE(btEquip);
    CC_SAFE_RELEASE(btPiece);
    CC_SAFE_RELEASE(btSale);
    CC_SAFE_RELEASE(ItemCount);
    CC_SAFE_RELEASE(scrollsize);
    CC_SAFE_RELEASE(scrollsize2);
    CC_SAFE_RELEASE(nodePiece3);
    CC_SAFE_RELEASE(nodePiece4);
    CC_SAFE_RELEASE(nodePiece5);
    CC_SAFE_RELEASE(m_pNodeItem);
    CC_SAFE_RELEASE(m_pItemNumber);
    CC_SAFE_RELEASE(m_pNodePiece);
    CC_SAFE_RELEASE(m_pEquipNormal);
    CC_SAFE_RELEASE(m_pEquipSelected);
    CC_SAFE_RELEASE(m_pPieceNormal);
    CC_SAFE_RELEASE(m_pPieceSelected);
    // The pop-up is a child of the scene and can outlive this window. Its target is cleared first
    // so that closing it later does not call onOverClick() on a destroyed object.
    if (m_pRewardPopUp)
    {
        m_pRewardPopUp->setTarget(nullptr, nullptr);
        m_pRewardPopUp->release();
    }
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kComposeReply, this);
}

ZR_LayerListEquip* ZR_LayerListEquip::create(int subType)
{
    // The new object starts with one reference, which autorelease() gives up later, so a caller
    // that wants to keep the window must add it to a parent or retain it.
    ZR_LayerListEquip* window = new ZR_LayerListEquip();
    if (window->init(subType))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerListEquip::init(int subType)
{
    // The only failure that init() reports. A layout without a root or without some node still
    // gives a window, and the code that follows checks those pointers before use.
    if (!CCLayer::init())
        return false;
    setSubType(subType);
    // The returned node is not kept; the read matters for the members it assigns through
    // onAssignCCBMemberVariable(). Both reads come before makeTable() because the table asks for
    // m_cellSize.
    zr_itemlist::readLayout(kCellLayout, this);
    CCNode* root = zr_itemlist::readLayout(kLayout, this);
    if (root)
        addChild(root);

    // Both frames are taken before the first updateButton(). That method replaces the normal
    // image, so a later capture could store the selected frame as the normal one.
    if (btEquip)
    {
        btEquip->setIsScale(false);
        m_pEquipNormal = frameOf(btEquip->getNormalImage());
        m_pEquipSelected = frameOf(btEquip->getSelectedImage());
    }
    if (btPiece)
    {
        btPiece->setIsScale(false);
        m_pPieceNormal = frameOf(btPiece->getNormalImage());
        m_pPieceSelected = frameOf(btPiece->getSelectedImage());
    }

    // Until onResetWnd() has counted the rows, a table that asks while it is being made gets an
    // empty list.
    m_nRowCount = 0;
    // The areas are adapted to the device before their content sizes are read for the table.
    DeviceHelper::convertScollerViewSuitable(scrollsize);
    DeviceHelper::convertScollerViewSuitable(scrollsize2);
    if (scrollsize2)
        m_pTableView = zr_itemlist::makeTable(this, this, scrollsize2->getContentSize(), scrollsize2);
    onResetWnd();
    return true;
}

bool ZR_LayerListEquip::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    // Names meant for another owner are left to the reader.
    if (pTarget != this || !pMemberVariableName)
        return false;
    // Only the size of this node is copied, so nothing is retained and there is nothing to release
    // in the destructor.
    if (std::strcmp(pMemberVariableName, "cellSize") == 0)
    {
        if (pNode)
            m_cellSize = pNode->getContentSize();
        return true;
    }
    // Each glue macro returns true from this method when its name matches, so the final return is
    // reached only by names not listed. The type given must fit the node in the layout, since the
    // macro casts to it.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "btEquip", CCMenuItemImage*, btEquip);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "btPiece", CCMenuItemImage*, btPiece);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "btSale", CCNode*, btSale);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "ItemCount", CCLabelFX*, ItemCount);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "scrollsize", CCNode*, scrollsize);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "scrollsize2", CCNode*, scrollsize2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "nodePiece3", CCLabelTTF*, nodePiece3);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "nodePiece4", CCLabelTTF*, nodePiece4);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "nodePiece5", CCLabelTTF*, nodePiece5);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeItem", CCNode*, m_pNodeItem);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pItemNumber", CCLabelTTF*, m_pItemNumber);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodePiece", CCNode*, m_pNodePiece);
    return false;
}

SEL_MenuHandler ZR_LayerListEquip::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onEquipClicked", ZR_LayerListEquip::onEquipClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onPieceClicked", ZR_LayerListEquip::onPieceClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSaleClicked", ZR_LayerListEquip::onSaleClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerListEquip::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

// Brings the whole screen in line with m_SubType and the item manager. Row count and fragment
// order come first, then the reload, and then the labels and tab images that depend on them.
void ZR_LayerListEquip::onResetWnd()
{
    ItemManager* manager = ItemManager::getInstance();
    if (m_SubType == 0)
    {
        if (m_pTableView && scrollsize)
            m_pTableView->setViewSize(scrollsize->getContentSize());
        CCArray* equips = manager->getEquipArray();
        // One row more than there are items, because row 0 holds the ZR_NodeDivideUnit. Twelve
        // pieces make 13 rows, and an empty bag still has one.
        m_nRowCount = (equips ? (int)equips->count() : 0) + 1;
        if (m_pNodePiece)
            m_pNodePiece->setVisible(false);
    }
    else
    {
        if (m_pTableView && scrollsize2)
            m_pTableView->setViewSize(scrollsize2->getContentSize());
        // Sorts before reloadData(), since tableCellAtIndex() reads the same array by index.
        getListUnion();
        if (m_pNodePiece)
            m_pNodePiece->setVisible(true);
    }
    if (m_pTableView)
        m_pTableView->reloadData();
    refreshCount();

    CCLabelTTF* pieces[3] = {nodePiece3, nodePiece4, nodePiece5};
    for (int i = 0; i < 3; ++i)
        setText(pieces[i], (int)manager->getItemEntityCount(kUniversalFragments[i]));
    if (m_pNodeItem)
        m_pNodeItem->setVisible(manager->getCanComposItemNum() != 0);
    updateButton();
}

void ZR_LayerListEquip::refreshCount()
{
    // Takes the extra row 0 off again, so 13 rows show as 12. Fragment rows have no such extra.
    // The text is set before fitBefore() because the fit measures the label's current width.
    setText(ItemCount, m_SubType == 0 ? m_nRowCount - 1 : m_nRowCount);
    fitBefore(ItemCount, btSale);
}

// Shows the active tab by giving its button the selected frame as its normal image, and the other
// button its own normal frame. A frame that could not be captured leaves that button as it is.
void ZR_LayerListEquip::updateButton()
{
    bool equipTab = m_SubType == 0;
    if (btEquip)
    {
        CCSpriteFrame* frame = equipTab ? m_pEquipSelected : m_pEquipNormal;
        if (frame)
            btEquip->setNormalSpriteFrame(frame);
    }
    if (btPiece)
    {
        CCSpriteFrame* frame = equipTab ? m_pPieceNormal : m_pPieceSelected;
        if (frame)
            btPiece->setNormalSpriteFrame(frame);
    }
}

// Selection sort directly on the manager's array, so its other readers see the new order too. For
// stacks that cannot be composed, counts 3, 9, 5 become 9, 3, 5 after the first pass and 9, 5, 3
// after the second. Keys are rebuilt on each comparison, so the work grows with the square of the
// list length.
void ZR_LayerListEquip::getListUnion()
{
    CCArray* list = ItemManager::getInstance()->getEquipUnionArray();
    if (!list)
    {
        m_nRowCount = 0;
        return;
    }
    unsigned int n = list->count();
    for (unsigned int i = 0; i < n; ++i)
    {
        unsigned int best = i;
        UnionKey bestKey = keyOf(dynamic_cast<ItemData*>(list->objectAtIndex(i)));
        for (unsigned int j = i + 1; j < n; ++j)
        {
            UnionKey key = keyOf(dynamic_cast<ItemData*>(list->objectAtIndex(j)));
            if (before(key, bestKey))
            {
                best = j;
                bestKey = key;
            }
        }
        if (best != i)
            list->exchangeObjectAtIndex(i, best);
    }
    m_nRowCount = (int)n;
}

void ZR_LayerListEquip::scrollViewDidScroll(CCScrollView*) {}

void ZR_LayerListEquip::scrollViewDidZoom(CCScrollView*) {}

void ZR_LayerListEquip::tableCellTouched(CCTableView*, CCTableViewCell*) {}

CCSize ZR_LayerListEquip::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_LayerListEquip::numberOfCellsInTableView(CCTableView*)
{
    // Guards the cast: a negative count would otherwise become a huge unsigned number.
    return m_nRowCount > 0 ? (unsigned int)m_nRowCount : 0;
}

CCTableViewCell* ZR_LayerListEquip::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell)
    {
        // A reused cell still carries the content of the row it showed before.
        cell->removeAllChildrenWithCleanup(true);
    }
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    CCPoint centre = ccp(m_cellSize.width / 2, m_cellSize.height / 2);
    ItemManager* manager = ItemManager::getInstance();
    if (m_SubType == 0)
    {
        CCNode* content = nullptr;
        if (idx == 0)
        {
            content = ZR_NodeDivideUnit::create(this);
        }
        else
        {
            // Row 1 shows item 0, hence the shift by one. The bounds check covers an array that
            // has become shorter since the rows were counted; such a row gets an empty cell rather
            // than a null one.
            CCArray* equips = manager->getEquipArray();
            ItemData* item = equips && idx - 1 < equips->count()
                                 ? dynamic_cast<ItemData*>(equips->objectAtIndex(idx - 1))
                                 : nullptr;
            if (item)
                content = ZR_NodeItemUnit::create(m_SubType, item->getItemUID());
        }
        if (content)
        {
            content->setPosition(centre);
            cell->addChild(content);
        }
    }
    else
    {
        CCArray* unions = manager->getEquipUnionArray();
        ItemData* fragment =
            unions && idx < unions->count() ? dynamic_cast<ItemData*>(unions->objectAtIndex(idx)) : nullptr;
        if (fragment)
        {
            if (ZR_LayerItemUnionUnit* unit = ZR_LayerItemUnionUnit::create())
            {
                unit->setPosition(centre);
                cell->addChild(unit);
                unit->setData(fragment);
            }
        }
    }
    return cell;
}

void ZR_LayerListEquip::onEquipClicked(CCObject*)
{
    if (m_SubType == 0)
        return;
    m_SubType = 0;
    if (btSale)
        btSale->setVisible(true);
    dirty();
}

void ZR_LayerListEquip::onPieceClicked(CCObject*)
{
    // Any nonzero sub-type lists fragments, but only 3 counts as this tab being active already.
    if (m_SubType == 3)
        return;
    m_SubType = 3;
    if (btSale)
        btSale->setVisible(false);
    dirty();
}

void ZR_LayerListEquip::onSaleClicked(CCObject*)
{
    if (ZR_LayerListItemSale* list = ZR_LayerListItemSale::create(8))
        pushLayer(list, true);
}

void ZR_LayerListEquip::onOverClick(CCObject*)
{
    dirty();
}

void ZR_LayerListEquip::onServerMsgRecv(CCNode*, void* data)
{
    SerBuffer* buffer = nullptr;
    if (zr_itemlist::replyId(data, &buffer) != kComposeReply)
        return;
    // The fields are read in the order of the message: one result byte, then the two-byte fragment
    // id. A short message or a result other than 1 ends the handling here.
    unsigned char result = 0;
    unsigned short fragmentID = 0;
    if (!buffer->ReadUINT8(&result) || result != 1)
        return;
    if (!buffer->ReadUINT16(&fragmentID))
        return;
    // The reply names the fragment, so the product to show is looked up through its template; a
    // compose id of 0 means there is none.
    ItemTemplete* fragment = ItemManager::getInstance()->getItemTempleteByID(fragmentID);
    if (!fragment || fragment->getComposeItemID() == 0)
        return;
    ZR_LayerRewardOne* popUp = ZR_LayerRewardOne::createGer(1, fragment->getComposeItemID(), 1);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!popUp || !scene)
        return;
    popUp->setTarget(this, callfuncO_selector(ZR_LayerListEquip::onOverClick));
    scene->addChild(popUp, 4);
    // Only the newest pop-up is tracked. The older one loses its target before its reference is
    // dropped, because the destructor could no longer reach it.
    if (m_pRewardPopUp)
    {
        m_pRewardPopUp->setTarget(nullptr, nullptr);
        m_pRewardPopUp->release();
    }
    m_pRewardPopUp = popUp;
    // Keeps the pointer valid after the pop-up has left the scene, until the next one replaces it
    // or the window is destroyed.
    m_pRewardPopUp->retain();
}
