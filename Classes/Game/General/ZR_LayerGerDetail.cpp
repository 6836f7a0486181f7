/*
 * Fills the general screen from a layout and game data, for a general type or for one owned
 * general. Both init overloads set m_GerID and call build, which reads the layout first because
 * that binds the labels and sprites the show methods fill. Tab taps go through changeByIndex,
 * which keeps m_CurTab and the visible page in step. The attribute tab may first have to ask the
 * server: cs_ger_detail sends, onServerMsgRecv receives, and sc_ger_detail stores the values and
 * opens the tab. m_bWaitingDetail marks the time in which the screen is registered for that reply.
 */
#include "ZR_LayerGerDetail.h"
#include "menu_nodes/CCMenu.h"

#include "menu_nodes/CCMenu.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Game/Window/ZR_LayoutReader.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Team/LieutenantData.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"
#include "GerData.h"
#include "GerTemplete.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_DestinyAttribute.h"
#include "ZR_DestinyData.h"
#include "ZR_DestinyManager.h"
#include "ZR_GerManager.h"
#include "ZR_NodeGerCard.h"
#include "ZR_NodeGerSkillDetail.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "misc_nodes/CCProgressTimer.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "menu_nodes/CCMenu.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_general_information.ccbi";
const unsigned short kDetailRequest = 10416;
const unsigned short kDetailReply = 10417;
// Marks the template view in m_GerID. A signed id of -1 converts to the same value, so it must not
// be used for an owned general.
const unsigned long long kTemplateView = ~0ULL;
// Both names are keys in the shared sprite frame cache, so another frame stored under one of them
// would replace the tab look.
const char* const kNormalFrame = "normalItem";
const char* const kSelectFrame = "selectItem";

// The order of the reply's 14 values.
const int kReplyTypes[14] = {11, 12, 7, 8, 9, 10, 13, 14, 15, 16, 3, 4, 5, 6};

const ccColor3B kGrey = {200, 200, 200};
const ccColor3B kYellow = {255, 255, 0};
const ccColor3B kLightBlue = {67, 248, 255};
const ccColor3B kRed = {255, 0, 0};

// Values of these types are hundredths of a percent, so callers divide by 100 before printing:
// 1500 is shown as 15%.
bool isPercentType(int type)
{
    return type == 13 || type == 14;
}

// The pattern must take one string and then one double. Text beyond 511 bytes is cut off by
// snprintf.
std::string format(const char* pattern, const char* text, double value)
{
    char buffer[512];
    snprintf(buffer, sizeof(buffer), pattern, text, value);
    return buffer;
}

// Whole numbers need their own helper because a %d pattern must be given an int; passing the
// double of format() to it would be undefined.
std::string formatInt(const char* pattern, const char* text, int value)
{
    char buffer[512];
    snprintf(buffer, sizeof(buffer), pattern, text, value);
    return buffer;
}

// The first attribute of a type in an array of ZR_DestinyAttribute, or null.
ZR_DestinyAttribute* firstOfType(CCArray* list, int type)
{
    // A null list ends the loop at once, so callers may pass the list of a missing template.
    for (unsigned int i = 0; list && i < list->count(); ++i)
    {
        ZR_DestinyAttribute* attribute = dynamic_cast<ZR_DestinyAttribute*>(list->objectAtIndex(i));
        if (attribute && attribute->getType() == type)
            return attribute;
    }
    return nullptr;
}

// Binds `node` into slot `index` of `slots` (count entries) when it is of class T.
template <class T>
bool bindNumbered(T** slots, int count, int index, CCNode* node)
{
    // The false result tells the caller that the name was not taken. With 7 star slots, "m_pStar8"
    // arrives as index 7 and "m_pStar0" as -1, and both are refused.
    if (index < 0 || index >= count)
        return false;
    T* bound = dynamic_cast<T*>(node);
    // The new node is retained before the old one is released, so binding the same node twice
    // can't free it in between. A node of another class leaves the slot null.
    CC_SAFE_RETAIN(bound);
    CC_SAFE_RELEASE(slots[index]);
    slots[index] = bound;
    return true;
}

// The number after `prefix` in `name` ("destiny_name3" -> 3), or -1.
int numberAfter(const char* name, const char* prefix)
{
    size_t length = strlen(prefix);
    // A name equal to the bare prefix has no number and is refused too.
    if (strncmp(name, prefix, length) != 0 || name[length] == '\0')
        return -1;
    int value = 0;
    for (const char* p = name + length; *p; ++p)
    {
        // The limit is tested before the next digit is added, so value can't pass 10009 and a long
        // run of digits can't overflow the int.
        if (*p < '0' || *p > '9' || value > 1000)
            return -1;
        value = value * 10 + (*p - '0');
    }
    return value;
}

// Replaces a layout sprite by a bar timer filling from the left.
CCProgressTimer* makeBar(CCSprite* sprite, bool keepZOrder)
{
    if (!sprite)
        return nullptr;
    // Parent, position, scale and z order are read now because the sprite loses its parent further
    // down.
    CCNode* parent = sprite->getParent();
    CCPoint position = sprite->getPosition();
    float scaleX = sprite->getScaleX();
    int z = sprite->getZOrder();
    CCProgressTimer* timer = CCProgressTimer::create(sprite);
    // Leaving here, before the removal, keeps the plain layout sprite on screen when no timer
    // could be made.
    if (!timer)
        return nullptr;
    sprite->removeFromParentAndCleanup(true);
    timer->setType(kCCProgressTimerTypeBar);
    // Midpoint x 0 pins the left edge, and the change rate of 1 by 0 lets the width follow the
    // percentage while the height stays full.
    timer->setMidpoint(CCPoint(0, 1));
    timer->setBarChangeRate(CCPoint(1, 0));
    timer->setPosition(position);
    timer->setScaleX(scaleX);
    if (parent)
    {
        // Without keepZOrder the timer is added with its own z order, which is 0 for a new node.
        if (keepZOrder)
            parent->addChild(timer, z);
        else
            parent->addChild(timer);
    }
    return timer;
}

// Type 1 destinies list general ids, and other types list item ids. Two known generals A and B
// give "同A,B组队". An id without a template adds no name.
std::string destinyNeedText(ZR_DestinyData* destiny)
{
    const int needs[4] = {destiny->getDestinyNeed1(), destiny->getDestinyNeed2(), destiny->getDestinyNeed3(),
                          destiny->getDestinyNeed4()};
    const bool generals = destiny->getDestinyType() == 1;
    std::string text = generals ? "同" : "装备";
    for (int k = 0; k < 4; ++k)
    {
        const char* name = nullptr;
        if (generals)
        {
            GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID((unsigned short)needs[k]);
            if (templete)
                name = templete->getGerName();
        }
        else
        {
            ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID((unsigned short)needs[k]);
            if (templete)
                name = templete->getItemName();
        }
        if (!name)
            continue;
        if (k > 0)
            text += ",";
        text += name;
    }
    if (generals)
        text += "组队";
    return text;
}

std::string destinyDetailText(ZR_DestinyData* destiny)
{
    std::string text;
    CCArray* bonuses = destiny->getDestinyAttributeArray();
    for (unsigned int i = 0; bonuses && i < bonuses->count(); ++i)
    {
        ZR_DestinyAttribute* bonus = dynamic_cast<ZR_DestinyAttribute*>(bonuses->objectAtIndex(i));
        // Bonuses of zero or less are left out of the text.
        if (!bonus || bonus->getValue() <= 0)
            continue;
        const int type = bonus->getType();
        // Types 17 and 18 are percentages here as well, although isPercentType doesn't know them;
        // the attribute page stops at type 16. A type 17 value of 1000 is shown as +10%.
        if (type == 17 || type == 18 || isPercentType(type))
            text += format("%s +%.0f%%", bonus->getName(), bonus->getValue() / 100.0);
        else
            text += format("%s +%.0f ", bonus->getName(), bonus->getValue());
    }
    return text;
}

}  // namespace

ZR_LayerGerDetail::ZR_LayerGerDetail()
    : m_pGerName(nullptr)
    , m_pExpBar(nullptr)
    , m_pQulity(nullptr)
    , m_pTalent(nullptr)
    , m_pTextLevel(nullptr)
    , m_pTextLife(nullptr)
    , m_pTextAttack(nullptr)
    , gerCard(nullptr)
    , m_GerID(kTemplateView)
    , m_pdiscribe(nullptr)
    , m_pNodeDiscribe(nullptr)
    , m_pNodeAttruite(nullptr)
    , m_pNodeDestiny(nullptr)
    , m_pNodeSkill(nullptr)
    , m_CurTab(0)
    , m_pSkillScoller(nullptr)
    , m_pExpTimer(nullptr)
    , m_pQualityTimer(nullptr)
    , m_TeamIndex(-1)
    , m_LiIndex(-1)
    , m_bWaitingDetail(false)
{
    // The slots must start as null because bindNumbered releases whatever a slot held, and the
    // destructor and the show methods test each slot before using it.
    memset(m_pStar, 0, sizeof(m_pStar));
    memset(m_pDestinyName, 0, sizeof(m_pDestinyName));
    memset(m_pDestinyNeed, 0, sizeof(m_pDestinyNeed));
    memset(m_pDestinyDetail, 0, sizeof(m_pDestinyDetail));
    memset(m_pAttribute, 0, sizeof(m_pAttribute));
    memset(m_pPages, 0, sizeof(m_pPages));
    memset(m_pItem, 0, sizeof(m_pItem));
}

ZR_LayerGerDetail::~ZR_LayerGerDetail()
{
    // A screen closed while it waits is still registered as the reply's target, so it signs off
    // here; otherwise a late reply could be sent to a deleted object.
    if (m_bWaitingDetail && SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kDetailReply, this);
    // The members bound from the layout were retained when they were assigned, so they are
    // released here. m_pPages only repeats four of these pointers and the two timers belong to
    // their parent nodes, so neither is released.
    CC_SAFE_RELEASE(m_pGerName);
    CC_SAFE_RELEASE(m_pExpBar);
    for (CCSprite* star : m_pStar)
        CC_SAFE_RELEASE(star);
    CC_SAFE_RELEASE(m_pQulity);
    CC_SAFE_RELEASE(m_pTalent);
    CC_SAFE_RELEASE(m_pTextLevel);
    CC_SAFE_RELEASE(m_pTextLife);
    CC_SAFE_RELEASE(m_pTextAttack);
    CC_SAFE_RELEASE(gerCard);
    CC_SAFE_RELEASE(m_pdiscribe);
    for (int i = 0; i < 5; ++i)
    {
        CC_SAFE_RELEASE(m_pDestinyName[i]);
        CC_SAFE_RELEASE(m_pDestinyNeed[i]);
        CC_SAFE_RELEASE(m_pDestinyDetail[i]);
    }
    for (CCLabelTTF* label : m_pAttribute)
        CC_SAFE_RELEASE(label);
    CC_SAFE_RELEASE(m_pNodeDiscribe);
    CC_SAFE_RELEASE(m_pNodeAttruite);
    CC_SAFE_RELEASE(m_pNodeDestiny);
    CC_SAFE_RELEASE(m_pNodeSkill);
    for (CCMenuItemImage* item : m_pItem)
        CC_SAFE_RELEASE(item);
    CC_SAFE_RELEASE(m_pSkillScoller);
}

ZR_LayerGerDetail* ZR_LayerGerDetail::create(short type)
{
    ZR_LayerGerDetail* layer = new ZR_LayerGerDetail();
    // The argument's type picks the overload: a short opens the template view and a long long the
    // owned view. Widening this argument would silently change the view.
    if (layer->init(type))
    {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

ZR_LayerGerDetail* ZR_LayerGerDetail::createWithGerID(long long uid)
{
    ZR_LayerGerDetail* layer = new ZR_LayerGerDetail();
    if (layer->init(uid))
    {
        // From here the autorelease pool holds the one reference, so the caller must add the layer
        // to a parent or retain it.
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ZR_LayerGerDetail::init(short type)
{
    // The id has to be set before build, which asks isTemplateView several times. The cast below
    // restores ids above 32767: 40000 arrives as -25536 and becomes 40000 again.
    m_GerID = kTemplateView;
    build(nullptr, ZR_GerManager::getInstance()->getGerTempleteByID((unsigned short)type));
    return true;
}

bool ZR_LayerGerDetail::init(long long uid)
{
    m_GerID = (unsigned long long)uid;
    ZR_GerManager* manager = ZR_GerManager::getInstance();
    // An unknown id gives a null general and so a null template. The screen still opens as an
    // owned view, with level 1, zero values and no card.
    GerData* general = manager->getGerDataByUID(m_GerID);
    GerTemplete* templete = general ? manager->getGerTempleteByID(general->getGerTypeID()) : nullptr;
    build(general, templete);
    return true;
}

bool ZR_LayerGerDetail::isTemplateView() const
{
    return m_GerID == kTemplateView;
}

// Runs once per screen, from init. Either pointer may be null: general is null in the template
// view, and templete is null when the type isn't found. The steps test their data and their layout
// nodes, so a missing one skips only its own part.
void ZR_LayerGerDetail::build(GerData* general, GerTemplete* templete)
{
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (root)
    {
        addChild(root);
        // Lower touch priorities are asked first, so -129 comes before menus at the default of
        // -128.
        ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
    }

    setUpTabs();
    // The place in the team must be known before showDestinies picks its colours and
    // showAttributes picks its source of values.
    if (!isTemplateView())
        findTeamPlace();

    const bool owned = !isTemplateView();
    ZR_GerManager* manager = ZR_GerManager::getInstance();
    if (m_pGerName)
    {
        std::string name = owned ? manager->getGerRealName(m_GerID)
                                 : manager->getGerRealNameWithType(templete ? templete->getGerTypeID() : 0);
        m_pGerName->setString(name.c_str());
    }

    // The gerCard node from the layout is only a placeholder. The real card is added beside it, at
    // the same position and z order, when the data for the current view exists.
    if (gerCard && gerCard->getParent() && (owned ? general != nullptr : templete != nullptr))
    {
        ZR_NodeGerCard* card = owned ? ZR_NodeGerCard::create((long long)m_GerID)
                                     : ZR_NodeGerCard::create((short)templete->getGerTypeID(), 0);
        if (card)
        {
            card->setPosition(gerCard->getPosition());
            gerCard->getParent()->addChild(card, gerCard->getZOrder());
        }
    }

    const int stars = templete ? templete->getGerStar() : 0;
    // Hides the stars above the grade: a grade of 5 hides slots 5 and 6. Stars within the grade
    // keep the state the layout gave them.
    for (int i = 0; i < 7; ++i)
    {
        if (m_pStar[i] && i + 1 > stars)
            m_pStar[i]->setVisible(false);
    }

    showDestinies(templete);

    if (general)
    {
        const unsigned short quality = general->getGerQuallity();
        // Quality 10 adds one red star after the general's own and quality 20 a second one. With 5
        // stars and quality 23, slots 5 and 6 turn red. The limits of 7 and 6 keep both indexes
        // inside the seven slots. This has to follow the loop above, which would hide these stars
        // again.
        if (quality >= 10 && stars < 7 && m_pStar[stars])
        {
            m_pStar[stars]->setVisible(true);
            m_pStar[stars]->setColor(kRed);
        }
        if (quality >= 20 && stars < 6 && m_pStar[stars + 1])
        {
            m_pStar[stars + 1]->setVisible(true);
            m_pStar[stars + 1]->setColor(kRed);
        }
    }

    // Without an owned general the screen shows level 1 and the template's base values, or zeros
    // when there is no template.
    const int level = general ? general->getGerLevel() : 1;
    const int attack = general ? (int)general->getGerAttack() : (templete ? (int)templete->getGerAttack() : 0);
    const int hp = general ? (int)general->getGerHpMax() : (templete ? (int)templete->getGerHpMax() : 0);
    char text[64];
    if (m_pTextLevel)
    {
        snprintf(text, sizeof(text), "等级 : %d", level);
        m_pTextLevel->setString(text);
    }
    if (m_pTextAttack)
    {
        snprintf(text, sizeof(text), "攻击 : %d", attack);
        m_pTextAttack->setString(text);
    }
    if (m_pTextLife)
    {
        snprintf(text, sizeof(text), "生命 : %d", hp);
        m_pTextLife->setString(text);
    }

    if (m_pdiscribe)
    {
        m_pdiscribe->setString(templete ? templete->getGerDescription() : "");
        m_pdiscribe->setVisible(true);
    }

    // The skill rows take the quality as one byte, so only its low 8 bits are passed on. The
    // template view passes 0.
    showSkills(templete, general ? (unsigned char)(general->getGerQuallity() & 0xFF) : 0);
    showTalents(templete);
    showAttributes(general, templete, attack, hp);
    showBars(general);
}

// Needs the layout's nodes to be bound already. The page order here defines the tab numbers that
// changeByIndex and the click handlers use.
void ZR_LayerGerDetail::setUpTabs()
{
    m_CurTab = 0;
    m_pPages[0] = m_pNodeSkill;
    m_pPages[1] = m_pNodeDestiny;
    m_pPages[2] = m_pNodeAttruite;
    m_pPages[3] = m_pNodeDiscribe;
    for (int i = 0; i < 4; ++i)
    {
        if (m_pPages[i])
            m_pPages[i]->setVisible(i == 0);
    }
    if (!m_pItem[0])
        return;
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    // The normal and selected looks are taken from tab 0 and then serve all four tabs. They must
    // be cached before showTabFrame, which finds them by name and overwrites tab 0's normal image.
    CCSprite* normal = dynamic_cast<CCSprite*>(m_pItem[0]->getNormalImage());
    CCSprite* selected = dynamic_cast<CCSprite*>(m_pItem[0]->getSelectedImage());
    if (normal && normal->displayFrame())
        cache->addSpriteFrame(normal->displayFrame(), kNormalFrame);
    if (selected && selected->displayFrame())
        cache->addSpriteFrame(selected->displayFrame(), kSelectFrame);
    showTabFrame(0, kSelectFrame);
}

void ZR_LayerGerDetail::showTabFrame(int tab, const char* frameName)
{
    if (tab < 0 || tab > 3 || !m_pItem[tab])
        return;
    // The frame of the item's normal image is swapped, not the item's state, so the open tab keeps
    // its selected look while it isn't pressed. An unknown frame name changes nothing.
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    CCSprite* normal = dynamic_cast<CCSprite*>(m_pItem[tab]->getNormalImage());
    if (frame && normal)
        normal->setDisplayFrame(frame);
}

// Checks lineup place i and then lieutenant slot i, and stops at the first match, so at most one
// of the two indexes is set. Both stay -1 for a general outside the team.
void ZR_LayerGerDetail::findTeamPlace()
{
    m_TeamIndex = -1;
    m_LiIndex = -1;
    ZR_TeamData* team = ZR_TeamData::getInstance();
    for (int i = 0; i < 6; ++i)
    {
        TeamDataStruct* member = team->getTeamMemberByIndex(i);
        if (member && member->ger && member->ger->getGerID() == m_GerID)
        {
            m_TeamIndex = i;
            return;
        }
        LieutenantData* slot = team->getLiMemberByIndex(i);
        if (slot && slot->getGer() && slot->getGer()->getGerID() == m_GerID)
        {
            m_LiIndex = i;
            return;
        }
    }
}

// Relies on findTeamPlace having run. In the template view it is never called, and both indexes
// keep the -1 from the constructor.
bool ZR_LayerGerDetail::standsInTeam() const
{
    return m_TeamIndex >= 0 || m_LiIndex >= 0;
}

void ZR_LayerGerDetail::showDestinies(GerTemplete* templete)
{
    ZR_TeamData* team = ZR_TeamData::getInstance();
    for (int i = 0; i < 5; ++i)
    {
        ZR_DestinyData* destiny =
            templete ? ZR_DestinyManager::getInstance()->getDestinyDataByID(templete->getDestinyByIndex(i)) : nullptr;
        CCLabelTTF* labels[3] = {m_pDestinyName[i], m_pDestinyNeed[i], m_pDestinyDetail[i]};
        if (!destiny)
        {
            for (CCLabelTTF* label : labels)
            {
                // Blanks the placeholder text of the layout, so that an unused destiny line shows
                // nothing.
                if (label)
                    label->setString("  ");
            }
            continue;
        }
        if (labels[0])
            labels[0]->setString(destiny->getDestinyName());
        if (labels[1])
            labels[1]->setString(destinyNeedText(destiny).c_str());
        if (labels[2])
            labels[2]->setString(destinyDetailText(destiny).c_str());

        // Grey is the colour for the template view and for results other than 1 and 2. A 1 from
        // either place gives yellow and wins over a 2, which gives light blue: 2 in the lineup and
        // 1 in the slot is yellow.
        ccColor3B colour = kGrey;
        if (!isTemplateView())
        {
            // At least one of the two indexes is -1 at this point, so the team's getters are
            // called with -1 and must accept it.
            int inLineup = team->IsUnLockDestiny(destiny, team->getTeamMemberByIndex(m_TeamIndex));
            int inSlot = team->IsUnLockDestiny(destiny, team->getLiMemberByIndex(m_LiIndex));
            if (inLineup == 1 || inSlot == 1)
                colour = kYellow;
            else if (inLineup == 2 || inSlot == 2)
                colour = kLightBlue;
        }
        for (CCLabelTTF* label : labels)
        {
            if (label)
                label->setColor(colour);
        }
    }
}

void ZR_LayerGerDetail::showSkills(GerTemplete* templete, unsigned char quality)
{
    if (!m_pSkillScoller)
        return;
    // The scroll view takes the size of the layout's placeholder node, which stays as its parent.
    const CCSize area = m_pSkillScoller->getContentSize();
    CCScrollView* scroll = CCScrollView::create(area);
    if (!scroll)
        return;
    scroll->setTouchPriority(kCCMenuHandlerPriority - 1);
    m_pSkillScoller->addChild(scroll);
    CCNode* container = CCNode::create();
    int rows = 0;
    int rowWidth = 0;
    int rowHeight = 0;
    // Rows are stacked upwards from the bottom, so counting down puts the lowest skill index on
    // top. With skills at 0, 1 and 2 and rows 100 high, their middles lie at 250, 150 and 50.
    // Empty skill indexes leave no gap, because rows counts only the rows added.
    for (int k = 6; k >= 0 && templete; --k)
    {
        int skillID = templete->getSkillIDByIndex(k);
        if (skillID == 0)
            continue;
        ZR_NodeGerSkillDetail* row = ZR_NodeGerSkillDetail::create((unsigned char)k, skillID, quality);
        if (!row)
            continue;
        // The first row's size, cut to whole units, is used for the whole list, so rows are
        // expected to be equally large.
        if (rows == 0)
        {
            rowWidth = (int)row->getUnitSize().width;
            rowHeight = (int)row->getUnitSize().height;
        }
        row->setPosition(CCPoint(rowWidth * 0.5f, rowHeight * (rows + 0.5f)));
        container->addChild(row);
        ++rows;
    }
    container->setContentSize(CCSize(area.width, (float)(rows * rowHeight)));
    scroll->setDirection(kCCScrollViewDirectionVertical);
    scroll->setPosition(CCPoint(0, 0));
    scroll->setContainer(container);
    // Lines up the top of the list with the top of the view. A list 500 high in a view of 300 gets
    // an offset of -200, and one 100 high gets +200. This needs the final container and its size,
    // so it comes last.
    scroll->setContentOffset(CCPoint(0, area.height - rows * rowHeight), false);
}

void ZR_LayerGerDetail::showTalents(GerTemplete* templete)
{
    std::string line = "天赋：";
    CCArray* talents = templete ? templete->getTalentList() : nullptr;
    for (unsigned int i = 0; talents && i < talents->count(); ++i)
    {
        ZR_DestinyAttribute* talent = dynamic_cast<ZR_DestinyAttribute*>(talents->objectAtIndex(i));
        // Types 1 and 2 are attack and life, which have labels of their own.
        if (!talent || talent->getType() == 1 || talent->getType() == 2)
            continue;
        // A type 13 talent of 500 reads "+5%", while other types print the plain number.
        if (isPercentType(talent->getType()))
            line += format("%s +%.0f%% ", talent->getName(), talent->getValue() / 100.0);
        else
            line += format("%s +%.0f ", talent->getName(), talent->getValue());
    }
    if (m_pTalent)
        m_pTalent->setString(line.c_str());
}

// A general in the team shows the values kept from the server, which read as zero until a reply
// has filled them. Other generals and the template view show the template's talents. Types 1 and 2
// come from the attack and life that build worked out.
void ZR_LayerGerDetail::showAttributes(GerData* general, GerTemplete* templete, int attack, int hp)
{
    const bool serverForm = general && standsInTeam();
    CCArray* talents = templete ? templete->getTalentList() : nullptr;
    for (int type = 1; type <= 16; ++type)
    {
        CCLabelTTF* label = m_pAttribute[type - 1];
        if (!label)
            continue;
        // The layout's text is the caption and the value is appended to it, so a second run would
        // append to the old number. The pointer belongs to the label, so text is finished before
        // setString replaces that string.
        const char* caption = label->getString();
        std::string text;
        if (type == 1 || type == 2)
        {
            text = formatInt("%s%d", caption, type == 1 ? attack : hp);
        }
        else if (serverForm)
        {
            ZR_DestinyAttribute* value = firstOfType(general->getOnlineAttribute(), type);
            float v = value ? value->getValue() : 0.0f;
            text = isPercentType(type) ? format("%s%.0f%%", caption, v / 100.0) : format("%s%.0f", caption, v);
        }
        else
        {
            ZR_DestinyAttribute* talent = firstOfType(talents, type);
            int v = talent ? (int)talent->getValue() : 0;
            text = isPercentType(type) ? format("%s%.0f%%", caption, v / 100.0) : formatInt("%s%d", caption, v);
        }
        label->setString(text.c_str());
    }
}

void ZR_LayerGerDetail::showBars(GerData* general)
{
    // Both timers take the place of layout sprites, so this must run once, after the layout is
    // read.
    m_pExpTimer = makeBar(m_pExpBar, true);
    m_pQualityTimer = makeBar(m_pQulity, false);
    float expPercent = 0.0f;
    float rankPercent = 0.0f;
    if (general)
    {
        ZR_GerManager* manager = ZR_GerManager::getInstance();
        const int level = general->getGerLevel();
        // Keeps the lookup of level - 1 from going below zero.
        if (level >= 1)
        {
            unsigned long long low = manager->getExpByLevel(level - 1);
            unsigned long long high = manager->getExpByLevel(level);
            // A level without an experience step shows an empty bar.
            if (high > low)
                expPercent = (float)(((double)general->getGerExp() - (double)low) * 100.0 / (double)(high - low));
        }
        // The last digit of the quality fills the bar in ninths: 13 gives 33%, 19 a full bar, and
        // 20 an empty one again, as that step appears as a red star.
        rankPercent = (float)(general->getGerQuallity() % 10) / 9.0f * 100.0f;
    }
    if (m_pExpTimer)
        m_pExpTimer->setPercentage(expPercent);
    if (m_pQualityTimer)
        m_pQualityTimer->setPercentage(rankPercent);
}

bool ZR_LayerGerDetail::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The base class gets the first chance to take a name, so a name it accepts never reaches the
    // members here.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this)
        return false;
    // Each macro returns true from this method when the name matches and retains the node it
    // stores, which the destructor balances.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pGerName", CCLabelFX*, m_pGerName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pExpBar", CCSprite*, m_pExpBar);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pQulity", CCSprite*, m_pQulity);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTalent", CCLabelTTF*, m_pTalent);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTextLevel", CCLabelTTF*, m_pTextLevel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTextLife", CCLabelTTF*, m_pTextLife);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTextAttack", CCLabelTTF*, m_pTextAttack);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "gerCard", CCNode*, gerCard);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pdiscribe", CCLabelTTF*, m_pdiscribe);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeDiscribe", CCNode*, m_pNodeDiscribe);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeAttruite", CCNode*, m_pNodeAttruite);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeDestiny", CCNode*, m_pNodeDestiny);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeSkill", CCNode*, m_pNodeSkill);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pSkillScoller", CCNode*, m_pSkillScoller);
    // The layout counts from 1 and the arrays from 0, so "m_pStar3" fills slot 2. A result of -1
    // means another name, and the next prefix is tried.
    int n = numberAfter(pMemberVariableName, "m_pStar");
    if (n >= 0)
        return bindNumbered<CCSprite>(m_pStar, 7, n - 1, pNode);
    n = numberAfter(pMemberVariableName, "destiny_name");
    if (n >= 0)
        return bindNumbered<CCLabelTTF>(m_pDestinyName, 5, n - 1, pNode);
    n = numberAfter(pMemberVariableName, "destiny_need");
    if (n >= 0)
        return bindNumbered<CCLabelTTF>(m_pDestinyNeed, 5, n - 1, pNode);
    n = numberAfter(pMemberVariableName, "destiny_detail");
    if (n >= 0)
        return bindNumbered<CCLabelTTF>(m_pDestinyDetail, 5, n - 1, pNode);
    // The number is the attribute type itself, which is why type t is found in m_pAttribute[t - 1]
    // elsewhere.
    n = numberAfter(pMemberVariableName, "attribute");
    if (n >= 0)
        return bindNumbered<CCLabelTTF>(m_pAttribute, 16, n - 1, pNode);
    n = numberAfter(pMemberVariableName, "m_pItem");
    // Tabs are numbered from 0 in the layout, so the number is used unchanged. Just one digit is
    // accepted, which refuses a name such as "m_pItem01".
    if (n >= 0 && pMemberVariableName[7] != '\0' && pMemberVariableName[8] == '\0')
        return bindNumbered<CCMenuItemImage>(m_pItem, 4, n, pNode);
    return false;
}

SEL_MenuHandler ZR_LayerGerDetail::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The names must match the selector strings in the layout; an unknown one gets no handler from
    // here.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onNodeSkillClick", ZR_LayerGerDetail::onNodeSkillClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onNodeDestinyClick", ZR_LayerGerDetail::onNodeDestinyClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onNodeAttributeClick", ZR_LayerGerDetail::onNodeAttributeClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onNodeDiscribeClick", ZR_LayerGerDetail::onNodeDiscribeClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGerDetail::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCloseClicked", ZR_LayerGerDetail::onCloseClicked);
    return nullptr;
}

void ZR_LayerGerDetail::onNodeSkillClick(CCObject*)
{
    changeByIndex(0);
}

void ZR_LayerGerDetail::onNodeDestinyClick(CCObject*)
{
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    // An open tutorial is told of the tap even when the destiny tab is already shown, because the
    // check for that comes later, in changeByIndex.
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    changeByIndex(1);
}

void ZR_LayerGerDetail::onNodeAttributeClick(CCObject*)
{
    if (m_CurTab == 2)
        return;
    GerData* general = isTemplateView() ? nullptr : ZR_GerManager::getInstance()->getGerDataByUID(m_GerID);
    CCArray* values = general ? general->getOnlineAttribute() : nullptr;
    // The tab opens at once when values are already stored, and also when there is nothing to ask
    // for: in the template view, for a missing general, or for one outside the team. Otherwise it
    // opens when the reply arrives. The team is asked afresh here instead of using the place found
    // by build.
    if ((values && values->count() > 0) || isTemplateView() || !general ||
        !ZR_TeamData::getInstance()->checkInTeam(general))
    {
        changeByIndex(2);
        return;
    }
    // The message stays up during the request; sc_ger_detail takes it down on each path that ends
    // the wait.
    ZR_Message::sharedZR_Message()->showMessage("读取武将详细信息", 600.0f);
    cs_ger_detail((long long)m_GerID);
}

void ZR_LayerGerDetail::onNodeDiscribeClick(CCObject*)
{
    changeByIndex(3);
}

void ZR_LayerGerDetail::onCloseClicked(CCObject*, unsigned int)
{
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    // This may drop the last reference and delete the layer, so no member may be touched after it.
    removeFromParentAndCleanup(true);
}

bool ZR_LayerGerDetail::changeByIndex(int tab)
{
    // Refusing other numbers keeps m_CurTab within 0 to 3, which the array accesses below depend
    // on.
    if (tab == m_CurTab || tab < 0 || tab > 3)
        return false;
    // The old tab is reset while m_CurTab still names it; moving the assignment up would leave two
    // tabs looking selected.
    showTabFrame(m_CurTab, kNormalFrame);
    if (m_pPages[m_CurTab])
        m_pPages[m_CurTab]->setVisible(false);
    m_CurTab = tab;
    showTabFrame(m_CurTab, kSelectFrame);
    if (m_pPages[m_CurTab])
        m_pPages[m_CurTab]->setVisible(true);
    return true;
}

void ZR_LayerGerDetail::cs_ger_detail(long long uid)
{
    SocketClient* client = SocketClient::getInstance();
    // Registering before sending makes sure a handler is in place when the reply comes.
    client->registerResponseObject(kDetailReply, callfuncND_selector(ZR_LayerGerDetail::onServerMsgRecv), this);
    m_bWaitingDetail = true;
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    // The order and widths are the message format: one byte, the 16-bit request number, then the
    // 64-bit general id.
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(kDetailRequest);
    data->WriteUINT64((unsigned long long)uid);
    data->WriteEnd();
    // The tag carries the number of the awaited reply, not that of the request.
    request->setTag(kDetailReply);
    client->Send(request);
    // Gives up the reference from new, so the client needs its own for as long as it uses the
    // request.
    request->release();
}

void ZR_LayerGerDetail::onServerMsgRecv(CCNode*, SocketResponse* response)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(response, &id);
    if (!buffer || id != kDetailReply)
        return;
    // False means the reply belongs to another detail screen, so this one stays registered and
    // keeps waiting.
    if (!sc_ger_detail(buffer))
        return;
    // Broken replies end the wait too. A later tap registers again through cs_ger_detail.
    m_bWaitingDetail = false;
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kDetailReply, this);
}

bool ZR_LayerGerDetail::sc_ger_detail(SerBuffer* buffer)
{
    unsigned long long uid = 0;
    if (!buffer->ReadUINT64(&uid))
    {
        CCLog("zr_log_ ZR_LayerGerDetail: general detail reply without its general");
        ZR_Message::removeALLMessage();
        return true;
    }
    // Another detail screen's general: that screen takes it.
    if (uid != m_GerID)
        return false;
    // The general may be gone by now. The labels are still filled from the reply, but nothing is
    // stored.
    GerData* general = ZR_GerManager::getInstance()->getGerDataByUID(uid);
    // Values are gathered in a separate list, so a reply that breaks off leaves the stored ones as
    // they were.
    CCArray* values = CCArray::createWithCapacity(14);
    bool whole = true;
    // The values carry no type of their own, so this order alone decides what each number means.
    // Changing it would mix up the attributes without any error.
    for (int type : kReplyTypes)
    {
        if (!readValue(type, buffer, values))
        {
            whole = false;
            break;
        }
    }
    if (!whole)
    {
        // A reply cut short is dropped whole; the tab stays and a tap asks again.
        CCLog("zr_log_ ZR_LayerGerDetail: general detail reply cut short");
        ZR_Message::removeALLMessage();
        return true;
    }
    if (general)
    {
        // The reply replaces what an earlier one left.
        general->getOnlineAttribute()->removeAllObjects();
        general->getOnlineAttribute()->addObjectsFromArray(values);
    }
    // Starts at 3 because the reply holds no attack or life; those labels keep what build wrote.
    for (int type = 3; type <= 16; ++type)
    {
        CCLabelTTF* label = m_pAttribute[type - 1];
        if (!label)
            continue;
        std::string caption = label->getString();
        // The label may already end in a number, so the text is cut after the colon before the new
        // value is added: "Name:120" becomes "Name:" and then "Name:150".
        std::string::size_type colon = caption.find(':');
        if (colon != std::string::npos)
            caption = caption.substr(0, colon + 1);
        ZR_DestinyAttribute* value = firstOfType(values, type);
        float v = value ? value->getValue() : 0.0f;
        std::string text = isPercentType(type) ? format("%s%.0f%%", caption.c_str(), v / 100.0)
                                               : format("%s%.0f", caption.c_str(), v);
        label->setString(text.c_str());
    }
    ZR_Message::removeALLMessage();
    // The tab opens after its labels are filled, whichever tab the player has moved to in the
    // meantime.
    changeByIndex(2);
    return true;
}

bool ZR_LayerGerDetail::readValue(int type, SerBuffer* buffer, CCArray* values)
{
    unsigned short raw = 0;
    if (!buffer->ReadUINT16(&raw))
        return false;
    // The cast to short brings back the sign: a raw 65436 becomes -100. When the buffer is too
    // short, nothing has been added to the list.
    ZR_DestinyAttribute* attribute = ZR_DestinyAttribute::create(type, (float)(short)raw);
    values->addObject(attribute);
    return true;
}
