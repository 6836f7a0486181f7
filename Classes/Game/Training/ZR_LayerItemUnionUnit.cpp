/*
 * Fills one row for a stack of fragments and sends its compose request. setData stores the stack's
 * unique id and calls onResetWnd, which looks up the stack and its template, fills the icon, name,
 * count and stars, and hands the numbers to showComposeNote. The tap handlers repeat the lookup,
 * so they act on what the bag holds at that moment. A sent compose sets the busy flag and starts a
 * tagged timer; the timer or a new stack clears the flag. Nodes come from the layout and are
 * checked for null before use.
 */
#include "ZR_LayerItemUnionUnit.h"

#include <cstring>

#include "CCDirector.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_Format.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_item_patch.ccbi";
const unsigned short kComposeRequest = 10631;
const unsigned short kComposeReply = 10632;
const int kBusyActionTag = 10631;
const int kDetailZOrder = 4;

// The universal fragment of a star class (3, 4, 5), 0 for another class.
unsigned short universalOf(int starClass, bool general)
{
    // The ids of one kind are consecutive, so class 4 gives the class 3 id plus 1. Classes outside
    // 3 to 5 give 0, which showComposeNote reads as no universal fragment.
    if (starClass < 3 || starClass > 5)
        return 0;
    return (unsigned short)((general ? kItemUniversalGer3 : kItemUniversalEquip3) + (starClass - 3));
}

}  // namespace

const float ZR_LayerItemUnionUnit::kBusySeconds = 2.0f;

ZR_LayerItemUnionUnit::ZR_LayerItemUnionUnit()
    : size(nullptr)
    , m_pItemName(nullptr)
    , m_pNum(nullptr)
    , node_icon(nullptr)
    , m_pNodeEnough(nullptr)
    , m_pNeedPiece(nullptr)
    , m_itemUID(0)
    , m_bBusy(false)
{
    for (int i = 0; i < kStarCount; ++i)
        m_pStar[i] = nullptr;
}

ZR_LayerItemUnionUnit::~ZR_LayerItemUnionUnit()
{
    // The binding macros retain each node they store, so each bound member is released once here.
    CC_SAFE_RELEASE(size);
    CC_SAFE_RELEASE(m_pItemName);
    CC_SAFE_RELEASE(m_pNum);
    for (int i = 0; i < kStarCount; ++i)
        CC_SAFE_RELEASE(m_pStar[i]);
    CC_SAFE_RELEASE(node_icon);
    CC_SAFE_RELEASE(m_pNodeEnough);
    CC_SAFE_RELEASE(m_pNeedPiece);
}

ZR_LayerItemUnionUnit* ZR_LayerItemUnionUnit::create()
{
    ZR_LayerItemUnionUnit* row = new ZR_LayerItemUnionUnit();
    if (row->init())
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_LayerItemUnionUnit::init()
{
    if (!CCLayer::init())
        return false;
    // Reading the layout binds the members through onAssignCCBMemberVariable, so size has a value
    // only after this call.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    // The layout is drawn around its origin; the row is placed by its centre.
    CCSize rowSize = size ? size->getContentSize() : CCSizeZero;
    // A CCLayer ignores its anchor point for positioning by default; without this call the centre
    // anchor below would not affect where the row is placed.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(ccp(0.5f, 0.5f));
    setContentSize(rowSize);
    // For a row of 600 by 120 the root moves to (300, 60), which puts the layout's origin at the
    // row's centre.
    root->setPosition(ccp(rowSize.width / 2, rowSize.height / 2));
    addChild(root);
    return true;
}

ItemData* ZR_LayerItemUnionUnit::getItemData()
{
    return m_itemUID ? ItemManager::getInstance()->getItemDataByUID(m_itemUID) : nullptr;
}

unsigned short ZR_LayerItemUnionUnit::getFragmentID()
{
    ItemData* fragment = getItemData();
    return fragment ? fragment->getItemID() : 0;
}

void ZR_LayerItemUnionUnit::setData(ItemData* fragment)
{
    m_itemUID = fragment ? fragment->getItemUID() : 0;
    // A reused row starts unlocked for its new stack.
    stopActionByTag(kBusyActionTag);
    m_bBusy = false;
    onResetWnd();
}

void ZR_LayerItemUnionUnit::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ItemData* fragment = getItemData();
    // When the stack or its template is missing, the method leaves the row's earlier contents as
    // they are.
    if (!fragment)
        return;
    ItemManager* items = ItemManager::getInstance();
    ItemTemplete* templete = items->getItemTempleteByID(fragment->getItemID());
    if (!templete)
        return;
    // Each refresh adds a new icon, so the old one has to go first or they would pile up.
    if (node_icon)
        node_icon->removeAllChildrenWithCleanup(true);

    const unsigned short target = templete->getComposeItemID();
    const bool general = templete->getItemType() == kItemTypeGerFragment;
    int stars = 0;
    // Both classes start one above the fragment's own star, so a fragment of star 2 asks for class
    // 3. For a general fragment the counted class is then replaced by the target general's stars;
    // a missing template makes it 0, and no universal fragments are counted.
    int countClass = templete->getItemStar() + 1;
    const int nameClass = templete->getItemStar() + 1;
    if (general)
    {
        if (node_icon)
            if (ZR_NodeGer* icon = ZR_NodeGer::create(target, 0, 0))
                node_icon->addChild(icon);
        GerTemplete* ger = ZR_GerManager::getInstance()->getGerTempleteByID(target);
        stars = ger ? ger->getGerStar() : 0;
        countClass = stars;
    }
    else
    {
        if (node_icon)
            if (ZR_NodeItem* icon = ZR_NodeItem::create(target))
                node_icon->addChild(icon);
        ItemTemplete* made = items->getItemTempleteByID(target);
        stars = made ? made->getItemStar() : 0;
    }
    if (m_pItemName)
    {
        ZR_IconArt::tintByQuality(m_pItemName, templete->getItemStar());
        m_pItemName->setString(items->getItemNameByTid(fragment->getItemID()).c_str());
    }
    const int held = fragment->getItemNumber();
    const int need = templete->getComposeNum();
    if (m_pNum)
        m_pNum->setString(ZR_Format::fill("%d/%d", {held, need}).c_str());
    for (int i = 0; i < kStarCount; ++i)
        if (m_pStar[i])
            m_pStar[i]->setVisible(i + 1 <= stars);
    showComposeNote(held, need, templete->getComposeCommonMaxNum(), universalOf(nameClass, general),
                    universalOf(countClass, general));
}

void ZR_LayerItemUnionUnit::showComposeNote(int held, int need, int most, unsigned short universalName,
                                            unsigned short universalCount)
{
    // Three outcomes: enough fragments of its own shows the button alone; a gap that owned
    // universal fragments can fill shows the button and the extra cost; otherwise only the limit
    // is shown. With need 20 and most 5, held 20 is the first case, held 16 with 4 universal
    // fragments the second, and held 14 the last.
    ItemManager* items = ItemManager::getInstance();
    // A template without a compose number composes nothing.
    int whole = need > 0 ? held / need : 0;
    if (whole >= 1)
    {
        if (m_pNodeEnough)
            m_pNodeEnough->setVisible(true);
        if (m_pNeedPiece)
            m_pNeedPiece->setVisible(false);
        return;
    }
    // The return above leaves only held below need, or no valid need; the remainder is therefore
    // held itself, and whole stays 0 unless universal fragments raise it to 1.
    const int rest = need > 0 ? held % need : held;
    const std::string name = universalName ? items->getItemNameByTid(universalName) : std::string();
    // Universal fragments may fill a gap of up to most pieces: with need 20 and most 5, a rest of
    // 14 fails whatever number is owned.
    if (need > 0 && rest >= need - most)
    {
        unsigned int owned = universalCount ? items->getItemEntityCount(universalCount) : 0;
        if ((unsigned int)rest + owned >= (unsigned int)need)
            whole = 1;
    }
    if (m_pNodeEnough)
        m_pNodeEnough->setVisible(whole == 1);
    if (!m_pNeedPiece)
        return;
    if (whole == 0)
    {
        m_pNeedPiece->setString(ZR_Format::fill("最多只能使用%d个%s", {most, name}).c_str());
        // With most at 0 no universal fragment can be used, so the note would say nothing useful
        // and is hidden.
        m_pNeedPiece->setVisible(most != 0);
    }
    else
    {
        m_pNeedPiece->setString(ZR_Format::fill("额外消耗%d个%s可以合成", {need - rest, name}).c_str());
        m_pNeedPiece->setVisible(true);
    }
}

void ZR_LayerItemUnionUnit::onCheckClick(CCObject*)
{
    ItemData* fragment = getItemData();
    ItemTemplete* templete = fragment ? ItemManager::getInstance()->getItemTempleteByID(fragment->getItemID()) : nullptr;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!templete || !scene)
        return;
    CCNode* detail = nullptr;
    if (templete->getItemType() == kItemTypeGerFragment)
        detail = ZR_LayerGerDetail::create((short)templete->getComposeItemID());
    else
        detail = ZR_LayerItemDetail::createByType((short)templete->getComposeItemID());
    if (detail)
        scene->addChild(detail, kDetailZOrder);
}

void ZR_LayerItemUnionUnit::onSoldClick(CCObject*)
{
    // Taps during the lock are dropped, so a double tap sends one request.
    if (m_bBusy)
        return;
    ItemData* fragment = getItemData();
    if (!fragment)
        return;
    m_bBusy = true;
    ZR_Message::sharedZR_Message()->showMessage(" ", 15.0f);
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(kComposeRequest);
    // The request names the fragment by its template id, not by the unique id of the stack.
    data->WriteUINT16(fragment->getItemID());
    data->WriteEnd();
    request->setTag(kComposeReply);
    SocketClient::getInstance()->Send(request);
    // Drops the reference that new gave; whoever needs the request longer must hold its own.
    request->release();
    // Composes with universal fragments unlock after the same delay, so that the
    // row takes taps again.
    stopActionByTag(kBusyActionTag);
    // The row does not wait for the reply: the lock ends after kBusySeconds whether or not the
    // compose succeeded.
    CCAction* unlock = CCSequence::create(CCDelayTime::create(kBusySeconds),
                                          CCCallFunc::create(this, callfunc_selector(ZR_LayerItemUnionUnit::onCallFunc)),
                                          nullptr);
    unlock->setTag(kBusyActionTag);
    runAction(unlock);
}

void ZR_LayerItemUnionUnit::onCallFunc()
{
    m_bBusy = false;
}

bool ZR_LayerItemUnionUnit::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                      CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this || !pMemberVariableName)
        return false;
    // The menu is adjusted and not stored; the name counts as handled even when the node is not a
    // menu.
    if (std::strcmp(pMemberVariableName, "scrollmenu") == 0)
    {
        // A drag that starts on a button still scrolls the list.
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return true;
    }
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "size", CCNode*, size);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pItemName", CCLabelFX*, m_pItemName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNum", CCLabelTTF*, m_pNum);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "node_icon", CCNode*, node_icon);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeEnough", CCNode*, m_pNodeEnough);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNeedPiece", CCLabelTTF*, m_pNeedPiece);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "star1", CCSprite*, m_pStar[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "star2", CCSprite*, m_pStar[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "star3", CCSprite*, m_pStar[2]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "star4", CCSprite*, m_pStar[3]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "star5", CCSprite*, m_pStar[4]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "star6", CCSprite*, m_pStar[5]);
    return false;
}

SEL_MenuHandler ZR_LayerItemUnionUnit::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCheckClick", ZR_LayerItemUnionUnit::onCheckClick);
    // Despite its name, this handler sends the compose request.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSoldClick", ZR_LayerItemUnionUnit::onSoldClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerItemUnionUnit::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
