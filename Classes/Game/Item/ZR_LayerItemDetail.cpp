/*
 * Builds an item pop-up, for an owned item by unique id or for a bare template by type id, and
 * runs a countdown for some treasures. init works in order: it binds the layout, swaps the quality
 * sprite for a bar, then fills the name, experience, card, stars, attributes and description. The
 * ids have to be set before init, as both factories do. No ItemData pointer is stored; currentItem
 * looks the item up each time, which lets tickDiscount notice that it has gone.
 */
#include "ZR_LayerItemDetail.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Game/Window/ZR_LayoutReader.h"
#include "DescriptionCommonUnit.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "ItemData.h"
#include "ItemManager.h"
#include "ItemTemplete.h"
#include "SocketClient.h"
#include "Game/Window/ZR_RewardRows.h"
#include "ZR_ItemCard.h"
#include "menu_nodes/CCMenu.h"
#include "label_nodes/CCLabelTTF.h"
#include "misc_nodes/CCProgressTimer.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The pop-up takes every touch that its own controls do not, the menus of the
// list rows below included.
const int kControlPriority = kCCMenuHandlerPriority - 2;

// Both ranges include their ends: 17 and 25 are treasures, 18 and 24 are not.
bool isTreasureType(unsigned char type)
{
    return (type >= 4 && type <= 17) || (type >= 25 && type <= 32);
}

// The last digit of the rank fills the bar: rank 9 gives 100, rank 13 about 33, and ranks 10 and
// 20 an empty bar. The 9.0f keeps the division from truncating.
float rankPercent(unsigned char rank)
{
    return (rank % 10) / 9.0f * 100.0f;
}

}  // namespace

ZR_LayerItemDetail::ZR_LayerItemDetail()
    : m_ItemID(0)
    , m_ItemUID(0)
    , m_pGerName(nullptr)
    , m_pQulity(nullptr)
    , m_pTextLevel(nullptr)
    , m_pTextAttack(nullptr)
    , m_pTextLife(nullptr)
    , m_pTalent(nullptr)
    , m_pTalent2(nullptr)
    , Exp(nullptr)
    , m_pdiscribe(nullptr)
    , gerCard(nullptr)
    , m_pQualityBar(nullptr)
{
    // The assigner macro releases a member's old pointer when it binds a new one, so these have to
    // be null before the layout is read.
    for (int i = 0; i < 6; ++i)
        m_pStar[i] = nullptr;
    for (int i = 0; i < 4; ++i)
        m_pAttrLines[i] = nullptr;
}

ZR_LayerItemDetail::~ZR_LayerItemDetail()
{
    // m_pAttrLines and m_pQualityBar are not released because they hold no reference: the first
    // repeats four labels released here, the second belongs to the node it was added to.
    CC_SAFE_RELEASE(m_pGerName);
    for (int i = 0; i < 6; ++i)
        CC_SAFE_RELEASE(m_pStar[i]);
    CC_SAFE_RELEASE(m_pQulity);
    CC_SAFE_RELEASE(m_pTextLevel);
    CC_SAFE_RELEASE(m_pTextAttack);
    CC_SAFE_RELEASE(m_pTextLife);
    CC_SAFE_RELEASE(m_pTalent);
    CC_SAFE_RELEASE(m_pTalent2);
    CC_SAFE_RELEASE(Exp);
    CC_SAFE_RELEASE(m_pdiscribe);
    CC_SAFE_RELEASE(gerCard);
}

ZR_LayerItemDetail* ZR_LayerItemDetail::create(unsigned long long uid)
{
    ZR_LayerItemDetail* popup = new ZR_LayerItemDetail();
    popup->setItemUID(uid);
    if (popup->init())
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

ZR_LayerItemDetail* ZR_LayerItemDetail::createByType(short id)
{
    ZR_LayerItemDetail* popup = new ZR_LayerItemDetail();
    // All bits set stands for "no owned item", so that currentItem finds none and init falls back
    // to the type id.
    popup->setItemUID(~0ULL);
    // A negative short is sign-extended here and init masks it back to 16 bits: -25536 becomes
    // 0xFFFF9C40, then 40000.
    popup->setItemID((unsigned int)(int)id);
    if (popup->init())
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

ItemData* ZR_LayerItemDetail::currentItem()
{
    return ItemManager::getInstance()->getItemDataByUID(m_ItemUID);
}

bool ZR_LayerItemDetail::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout("ccbfiles/gui_item_information.ccbi", this);
    if (root)
    {
        ZR_RaiseControls(root, kControlPriority);
        addChild(root);
    }

    // These copies have to follow readLayout, which binds the four labels; taken earlier they
    // would be null. From here on the labels are plain lines filled from the top, whatever their
    // names say.
    m_pAttrLines[0] = m_pTextAttack;
    m_pAttrLines[1] = m_pTextLife;
    m_pAttrLines[2] = m_pTalent;
    m_pAttrLines[3] = m_pTalent2;

    ItemManager* manager = ItemManager::getInstance();
    ItemData* item = currentItem();
    const unsigned short typeID = item ? item->getItemID() : (unsigned short)(m_ItemID & 0xFFFF);
    ItemTemplete* templete = manager->getItemTempleteByID(typeID);
    const bool treasure = templete && isTreasureType(templete->getItemType());
    const unsigned char rank = item ? item->getItemRank() : 0;

    // The experience and level labels start hidden, and only the branches below that have
    // something for them show them again.
    if (Exp)
        Exp->setVisible(false);
    if (m_pTextLevel)
        m_pTextLevel->setVisible(false);

    if (m_pQulity && m_pQulity->getParent())
    {
        // Parent, position, scale and z-order are read before the sprite is detached, since
        // getParent() is null afterwards. The sprite survives removeFromParent because this class
        // retained it, and the progress timer then draws with it in the same place.
        CCNode* parent = m_pQulity->getParent();
        CCPoint position = m_pQulity->getPosition();
        float scaleX = m_pQulity->getScaleX();
        int z = m_pQulity->getZOrder();
        m_pQulity->removeFromParent();
        m_pQualityBar = CCProgressTimer::create(m_pQulity);
        m_pQualityBar->setType(kCCProgressTimerTypeBar);
        // A midpoint at x = 0 and a change rate of (1, 0) make the bar grow from its left edge at
        // full height.
        m_pQualityBar->setMidpoint(ccp(0, 1));
        m_pQualityBar->setBarChangeRate(ccp(1, 0));
        m_pQualityBar->setAnchorPoint(m_pQulity->getAnchorPoint());
        m_pQualityBar->setPosition(position);
        m_pQualityBar->setScaleX(scaleX);
        m_pQualityBar->setPercentage(item ? rankPercent(rank) : 0.0f);
        parent->addChild(m_pQualityBar, z);
    }

    if (!templete)
    {
        // Neither an owned item nor a template: an empty pop-up that can still be closed.
        if (m_pGerName)
            m_pGerName->setString("");
        for (int i = 0; i < 6; ++i)
            if (m_pStar[i])
                m_pStar[i]->setVisible(false);
        for (int i = 0; i < 4; ++i)
            if (m_pAttrLines[i])
                m_pAttrLines[i]->setString(" ");
        if (m_pdiscribe)
            m_pdiscribe->setString("   ");
        return true;
    }

    if (!item)
    {
        if (m_pGerName)
            m_pGerName->setString(manager->realNameByTypeID(typeID).c_str());
    }
    else
    {
        if (m_pGerName)
            m_pGerName->setString(manager->realName(m_ItemUID).c_str());
        const unsigned char type = templete->getItemType();
        // Types 1 to 3 show a level and treasures show experience; for other types both labels
        // stay hidden.
        if (type >= 1 && type <= 3)
        {
            if (m_pTextLevel)
            {
                char text[32];
                snprintf(text, sizeof(text), "等级 : %d", (int)item->getItemLevel());
                m_pTextLevel->setString(text);
                m_pTextLevel->setVisible(true);
            }
        }
        else if (treasure)
        {
            if (m_pTextLevel)
            {
                // Treasures use the level label for the countdown, so it is shown empty and gets
                // text only if the rank is above 10.
                m_pTextLevel->setString("");
                m_pTextLevel->setVisible(true);
            }
            showExp(item, templete, false);
            if (rank > 10)
            {
                // The scheduler first fires after a full second, so the first tick is called by
                // hand to fill the label at once.
                tickDiscount(0);
                schedule(schedule_selector(ZR_LayerItemDetail::tickDiscount), 1.0f);
            }
        }
    }

    // An owned item's card keeps its unique id, so that it is coloured by the item's rank.
    if (ZR_ItemCard* card = ZR_ItemCard::create(item ? m_ItemUID : 0ULL))
    {
        if (!item)
            card->setItemID(typeID);
        // gerCard only marks the place: the card becomes its sibling with the same position and
        // z-order. Without it the card goes directly on the pop-up.
        if (gerCard && gerCard->getParent())
        {
            card->setPosition(gerCard->getPosition());
            gerCard->getParent()->addChild(card, gerCard->getZOrder());
        }
        else
        {
            addChild(card);
        }
    }

    // Star i stands for i + 1 stars, so a 4-star item hides the fifth and sixth.
    for (int i = 0; i < 6; ++i)
        if (m_pStar[i] && i + 1 > templete->getItemStar())
            m_pStar[i]->setVisible(false);

    fillAttributes(item, templete);
    fillDescription(templete);
    return true;
}

// Writes the progress within the current rank, or dashes when the rank is closed. The item must
// not be null; both callers check that first.
void ZR_LayerItemDetail::showExp(ItemData* item, ItemTemplete* templete, bool fromTick)
{
    if (!Exp)
        return;
    const unsigned char rank = item->getItemRank();
    // A tick opens the line only for ranks below 9, while the call from init compares with the
    // template's own rank maximum.
    const bool open = fromTick ? rank < 9 : rank < templete->getItemRankMax();
    if (open)
    {
        ItemManager* manager = ItemManager::getInstance();
        const unsigned char star = templete->getItemStar();
        // rank - 1 wraps to 255 for rank 0, whose low bound is then 0.
        unsigned int low = manager->getExpByRank((unsigned char)(rank - 1), star);
        unsigned int high = manager->getExpByRank(rank, star);
        unsigned int exp = item->getExp();
        char text[64];
        // With bounds of 100 and 250, an experience of 180 shows 80/150. The comparisons keep the
        // unsigned subtractions from wrapping to huge numbers when a value lies below the lower
        // bound.
        snprintf(text, sizeof(text), fromTick ? "经验：%u/%u" : "%u/%u", exp >= low ? exp - low : 0,
                 high >= low ? high - low : 0);
        Exp->setString(text);
    }
    else
    {
        Exp->setString("经验：--/--");
    }
    Exp->setVisible(true);
}

// Fills up to four lines from the top without gaps: attack, life, then the other attributes in map
// order. A zero attack or life takes no line, so life may land in the first label.
void ZR_LayerItemDetail::fillAttributes(ItemData* item, ItemTemplete* templete)
{
    for (int i = 0; i < 4; ++i)
        if (m_pAttrLines[i])
            m_pAttrLines[i]->setString(" ");
    int line = 0;
    auto write = [&](const char* text) {
        if (line < 4)
        {
            // A label the layout lacks still uses up its line, and that text is not shown.
            if (m_pAttrLines[line])
                m_pAttrLines[line]->setString(text);
            ++line;
        }
    };
    char text[128];
    const float attack = item ? templete->getAtrribute(kItemAttrAttack, item) : templete->getAtrribute(kItemAttrAttack, 1, 0);
    const float hp = item ? templete->getAtrribute(kItemAttrHp, item) : templete->getAtrribute(kItemAttrHp, 1, 0);
    if (attack != 0)
    {
        snprintf(text, sizeof(text), "攻击 : %.0f", attack);
        write(text);
    }
    if (hp != 0)
    {
        snprintf(text, sizeof(text), "生命 : %.0f", hp);
        write(text);
    }
    ItemManager* manager = ItemManager::getInstance();
    const ItemTemplete::AttributeMap* attributes = templete->getAtrributeMap();
    // Only an owned treasure whose template has a rank maximum takes its values from the rank
    // table; everything else keeps the template's numbers.
    const bool ranked = item && isTreasureType(templete->getItemType()) && templete->getItemRankMax() != 0;
    for (ItemTemplete::AttributeMap::const_iterator it = attributes->begin(); it != attributes->end() && line < 4; ++it)
    {
        if (it->first == kItemAttrAttack || it->first == kItemAttrHp)
            continue;
        // An attribute with no description row is skipped and does not use up a line.
        DescriptionCommonUnit* common = manager->getItemAttributeCommon(it->first);
        if (!common)
            continue;
        std::string caption = common->queryValue("Name")->toString();
        int value = it->second;
        // The rank table counts from attribute id 3: id 5 asks for index 2 at the item's rank. Ids
        // below 3 keep the map value.
        if (ranked && it->first >= 3)
            value = manager->getTresureOtherAttributeValue((unsigned short)(it->first - 3), item->getItemRank());
        // These two attributes are stored in hundredths of a percent: 1250 prints as 12.50%.
        if (it->first == kItemAttrPercent1 || it->first == kItemAttrPercent2)
            snprintf(text, sizeof(text), "%s : %.2f%%", caption.c_str(), value / 100.0);
        else
            snprintf(text, sizeof(text), "%s : %d", caption.c_str(), value);
        write(text);
    }
}

// m_pdiscribe is blanked and serves as the frame and the source of font and colour; a child label
// carries the text. Text that fits is centred, longer text goes into a scroll view of the same
// size.
void ZR_LayerItemDetail::fillDescription(ItemTemplete* templete)
{
    if (!m_pdiscribe)
        return;
    m_pdiscribe->setString("   ");
    const CCSize box = m_pdiscribe->getContentSize();
    // A height of 0 lets the label grow with its wrapped lines, so its content size afterwards is
    // the real text height.
    CCLabelTTF* label = CCLabelTTF::create(templete->getItemDesc(), m_pdiscribe->getFontName(),
                                           m_pdiscribe->getFontSize(), CCSize(box.width, 0),
                                           kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop);
    if (!label)
        return;
    label->setColor(m_pdiscribe->getColor());
    const float height = label->getContentSize().height;
    if (height <= box.height)
    {
        label->setPosition(ccp(box.width / 2, box.height / 2));
        m_pdiscribe->addChild(label);
        return;
    }
    label->setAnchorPoint(ccp(0, 0));
    CCScrollView* view = CCScrollView::create(box, label);
    if (!view)
        return;
    view->setDirection(kCCScrollViewDirectionVertical);
    // The same priority as the pop-up's controls lets the text scroll ahead of the lists
    // underneath.
    view->setTouchPriority(kControlPriority);
    view->setPosition(ccp(0, 0));
    // This lines the text's top up with the box's top: a box of 100 and a text of 160 give y =
    // -60, so reading starts at the first line. It has to follow create, which puts the container
    // at 0,0.
    label->setPosition(ccp(0, box.height - height));
    m_pdiscribe->addChild(view);
}

// Runs once a second while the item exists, refreshing the countdown, bar and experience. It goes
// on after reaching zero, so a rank that changes later still shows.
void ZR_LayerItemDetail::tickDiscount(float)
{
    ItemData* item = currentItem();
    if (!item)
    {
        // The item went away while the pop-up was open: the countdown stops.
        unschedule(schedule_selector(ZR_LayerItemDetail::tickDiscount));
        return;
    }
    // The cast to int makes an end time already past come out negative, and the clamp turns that
    // into 00:00:00.
    int remaining = (int)(item->getItemRankOverTim() - SocketClient::getInstance()->getServerTime());
    if (remaining < 0)
        remaining = 0;
    if (m_pTextLevel)
    {
        char text[96];
        // 3725 seconds print as 01:02:05. Hours are not wrapped into days, so 100 hours print as
        // 100:00:00.
        snprintf(text, sizeof(text), "品阶衰减剩余时间\n%02d:%02d:%02d", remaining / 3600, (remaining % 3600) / 60,
                 (remaining % 3600) % 60);
        m_pTextLevel->setString(text);
    }
    if (m_pQualityBar)
        m_pQualityBar->setPercentage(rankPercent(item->getItemRank()));
    if (ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(item->getItemID()))
        showExp(item, templete, true);
}

void ZR_LayerItemDetail::onCloseClicked(CCObject*)
{
    // Removal also cleans up the node, which stops the scheduled tick. It may drop the last
    // reference, so nothing should use the pop-up after it.
    removeFromParent();
}

bool ZR_LayerItemDetail::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The base class gets the first chance to bind a name; only names it declines are matched
    // below.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this)
        return false;
    char key[16];
    for (int i = 0; i < 6; ++i)
    {
        // Layout names count from 1 and the array from 0: "m_pStar1" goes to m_pStar[0]. The macro
        // returns from the method on a match, which also ends the loop.
        snprintf(key, sizeof(key), "m_pStar%d", i + 1);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, key, CCSprite*, m_pStar[i]);
    }
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pGerName", CCLabelFX*, m_pGerName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pQulity", CCSprite*, m_pQulity);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTextLevel", CCLabelTTF*, m_pTextLevel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTextAttack", CCLabelTTF*, m_pTextAttack);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTextLife", CCLabelTTF*, m_pTextLife);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTalent", CCLabelTTF*, m_pTalent);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTalent2", CCLabelTTF*, m_pTalent2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "Exp", CCLabelTTF*, Exp);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pdiscribe", CCLabelTTF*, m_pdiscribe);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "gerCard", CCNode*, gerCard);
    return false;
}

SEL_MenuHandler ZR_LayerItemDetail::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerItemDetail::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Closing is offered only as a control selector, so the layout's close button has to be a
    // CCControl; a menu item would get null from the resolver above.
    if (pTarget == this && pSelectorName && strcmp(pSelectorName, "onCloseClicked") == 0)
        return cccontrol_selector(ZR_LayerItemDetail::onCloseClicked);
    return nullptr;
}
