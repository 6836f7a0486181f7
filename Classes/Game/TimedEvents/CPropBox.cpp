/*
 * Draws one reward card from a layout and keeps a copy of the card last shown. init loads the
 * layout, whose named nodes arrive through onAssignCCBMemberVariable, and then adds the picture
 * sprite itself. setCard picks the picture by kind and type, sets the number, quality tint and
 * fragment mark, stores the card and restarts the effect. The tap handler and copyPropSprite read
 * that stored card, so both follow the last setCard that succeeded.
 */
#include "CPropBox.h"

#include "CCBReader/CCBAnimationManager.h"
#include "CCDirector.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "particle_nodes/CCParticleSystem.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "textures/CCTextureCache.h"

#include "ZR_Format.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

const char* const CPropBox::kLayout = "ccbfiles/obj_treasurehouse_effect.ccbi";

namespace {

// The item template that pictures reward types 0 to 7 (gold, silver, reputation and the experiences).
const unsigned short kTypeItems[] = {21101, 21101, 21101, 21101, 21100, 21102, 21103, 21104};

const char* const kBigPicture = "ico_skill/ico_kingstore_big.pvr.ccz";
const char* const kSmallPicture = "ico_skill/ico_kingstore_small.pvr.ccz";

// Both ends count: types 20 and 23 are fragments, 19 and 24 are not.
bool isFragment(unsigned char itemType)
{
    return itemType >= 20 && itemType <= 23;
}

bool isSpecialPosition(unsigned char position)
{
    return position == 3 || position == 7 || position == 11 || position == 15;
}

}  // namespace

// The bound comes from the array's own size, so type 4 gives 21100, type 7 gives 21104 and type 8
// gives 0. Callers treat 0 as no item.
unsigned short CPropBox::itemForType(unsigned char type)
{
    return type < sizeof(kTypeItems) / sizeof(kTypeItems[0]) ? kTypeItems[type] : 0;
}

// Node pointers start null because a layout may lack a node, so later code tests them before use.
// The card record exists from the start, which lets getCard and the tap handler dereference it
// before any setCard.
CPropBox::CPropBox()
    : m_pPropSprite(nullptr)
    , m_pPriceSprite(nullptr)
    , m_pBox1(nullptr)
    , m_pPiece(nullptr)
    , m_pSpriteQuality(nullptr)
    , m_pNum(nullptr)
    , m_pCard(new p_treaHouse_card())
    , m_pChangeEffect(nullptr)
    , m_pSpecialBox(nullptr)
    , m_pNormalBox(nullptr)
    , m_pAnimationManager(nullptr)
    , m_pBlinkEffectNode(nullptr)
{
}

CPropBox::~CPropBox()
{
    CC_SAFE_RELEASE(m_pPropSprite);
    CC_SAFE_RELEASE(m_pPriceSprite);
    CC_SAFE_RELEASE(m_pBox1);
    CC_SAFE_RELEASE(m_pPiece);
    CC_SAFE_RELEASE(m_pSpriteQuality);
    CC_SAFE_RELEASE(m_pNum);
    CC_SAFE_RELEASE(m_pChangeEffect);
    CC_SAFE_RELEASE(m_pSpecialBox);
    CC_SAFE_RELEASE(m_pNormalBox);
    CC_SAFE_RELEASE(m_pAnimationManager);
    CC_SAFE_RELEASE(m_pBlinkEffectNode);
    // The record comes from a plain new in the constructor and belongs to this box alone, so it is
    // deleted, not released.
    delete m_pCard;
}

CPropBox* CPropBox::create()
{
    CPropBox* box = new CPropBox();
    if (box->init())
    {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

bool CPropBox::init()
{
    if (!CCLayer::init())
        return false;
    // Passing this as the owner lets the bindings be filled during the read, so m_pBox1 and the
    // others can be tested below. A null root is not a failure: the picture then goes straight
    // onto the layer.
    if (CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager))
        addChild(root);
    CCSprite* sprite = CCSprite::create();
    if (sprite)
    {
        // create returns an autoreleased sprite; the member needs its own reference, which the
        // destructor gives back.
        sprite->retain();
        m_pPropSprite = sprite;
        sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
        if (m_pBox1)
        {
            m_pBox1->addChild(sprite, 1);
            sprite->setScale(m_pBox1->getScale());
            // A child's position is in its parent's own unscaled space, so half the content size
            // centres it: a box of 100 by 80 gives (50, 40).
            const CCSize size = m_pBox1->getContentSize();
            sprite->setPosition(CCPoint(size.width / 2, size.height / 2));
        }
        else
        {
            addChild(sprite, 1);
        }
    }
    // Above the picture's order of 1, so the number is drawn over it where the two share a parent.
    if (m_pNum)
        m_pNum->setZOrder(2);
    if (m_pPiece)
        m_pPiece->setVisible(false);
    visableBlink(false);
    return true;
}

bool CPropBox::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this)
        return false;
    using zr_window::bind;
    // The chain stops at the first name that matches. A new layout node needs an entry here and a
    // matching release in the destructor.
    return bind(name, "box1", pNode, m_pBox1) || bind(name, "special_box", pNode, m_pSpecialBox) ||
           bind(name, "normal_box", pNode, m_pNormalBox) || bind(name, "num", pNode, m_pNum) ||
           bind(name, "changePropEffectNode", pNode, m_pChangeEffect) ||
           bind(name, "BlinkEffectNode", pNode, m_pBlinkEffectNode) ||
           bind(name, "sprite_quality", pNode, m_pSpriteQuality) || bind(name, "piece", pNode, m_pPiece) ||
           bind(name, "price_sprite", pNode, m_pPriceSprite);
}

SEL_MenuHandler CPropBox::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* name)
{
    // The name is tested for null first because a std::string cannot be built from a null pointer.
    if (pTarget == this && name && std::string(name) == "onCheckClicked")
        return menu_selector(CPropBox::onCheckClicked);
    return nullptr;
}

SEL_CCControlHandler CPropBox::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

bool CPropBox::showTexture(CCTexture2D* texture)
{
    if (!texture || !m_pPropSprite)
        return false;
    // The frame covers the whole texture, so pictures of different sizes are shown uncropped.
    const CCSize size = texture->getContentSize();
    m_pPropSprite->setDisplayFrame(CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, size.width, size.height)));
    return true;
}

bool CPropBox::setPvrSprite(const char* path)
{
    // A null or empty path never reaches the cache, and a null texture is turned into false by
    // showTexture. In both cases the old picture stays.
    return path && *path && showTexture(CCTextureCache::sharedTextureCache()->addPVRImage(path));
}

bool CPropBox::setPropSprite(const char* path)
{
    return path && *path && showTexture(CCTextureCache::sharedTextureCache()->addImage(path));
}

bool CPropBox::setPropSprite(unsigned int itemTemplateID)
{
    ItemTemplete* item = ItemManager::getInstance()->getItemTempleteByID((unsigned short)itemTemplateID);
    return item && setPropSprite(item->getItemIcon());
}

bool CPropBox::setGerSprite(unsigned int generalTemplateID)
{
    GerTemplete* ger = ZR_GerManager::getInstance()->getGerTempleteByID((unsigned short)generalTemplateID);
    return ger && setPropSprite(ger->getGerFace());
}

bool CPropBox::setCard(const p_treaHouse_card* card)
{
    if (!m_pPropSprite || !card)
        return false;
    const bool special = isSpecialPosition(card->getPosition());
    if (m_pSpecialBox)
        m_pSpecialBox->setVisible(special);
    if (m_pNormalBox)
        m_pNormalBox->setVisible(!special);

    // Stays true for a kind that matches no branch below: such a card keeps the picture already
    // shown and still gets its number.
    bool pictured = true;
    if (card->getKind() == kTreaHouseCardBurst)
        pictured = setPvrSprite(kBigPicture);
    else if (card->getKind() == kTreaHouseCardDouble)
        pictured = setPvrSprite(kSmallPicture);
    else if (card->getKind() == kTreaHouseCardReward)
    {
        if (card->getType() == 2)
            pictured = setPropSprite(card->getValue());
        else if (card->getType() == 1)
            pictured = setGerSprite(card->getValue());
        else
        {
            // Types 1 and 2 are handled above, so the table serves 0 and 3 to 7. Type 3 shows item
            // 21101; type 9 gives 0 and the card is refused.
            const unsigned short item = itemForType(card->getType());
            pictured = item != 0 && setPropSprite((unsigned int)item);
        }
    }
    if (!pictured)
        return false;

    // For types 1 and 2 the value is a template id, so the number shown is the count: value 21101
    // with count 3 shows 3. For other reward types the value is the amount: type 0 with value 500
    // shows 500.
    const bool counted = card->getType() == 1 || card->getType() == 2;
    const bool marker = card->getKind() == kTreaHouseCardBurst || card->getKind() == kTreaHouseCardDouble;
    // The fragment mark of an earlier item card does not stay on a card of another type.
    if (m_pPiece && card->getType() != 2)
        m_pPiece->setVisible(false);
    if (counted)
    {
        if (m_pNum)
        {
            m_pNum->setString(ZR_Format::fill("%d", {(long long)card->getCount()}).c_str());
            m_pNum->setVisible(true);
        }
        if (m_pSpriteQuality)
            m_pSpriteQuality->setVisible(true);
        // This also sets the fragment mark for type 2, which is why the hiding step above leaves
        // that type alone.
        setQuality(card);
    }
    else if (marker)
    {
        if (m_pNum)
            m_pNum->setVisible(false);
        if (m_pSpriteQuality)
            m_pSpriteQuality->setVisible(false);
    }
    else
    {
        if (m_pNum)
        {
            m_pNum->setString(ZR_Format::fill("%d", {(long long)card->getValue()}).c_str());
            m_pNum->setVisible(true);
        }
        if (m_pSpriteQuality)
            m_pSpriteQuality->setVisible(false);
    }
    *m_pCard = *card;
    // Reached only when the picture step succeeded, so a refused card neither replaces the stored
    // record nor plays the effect.
    openSwap();
    return true;
}

void CPropBox::setQuality(const p_treaHouse_card* card)
{
    if (!card)
        return;
    unsigned short star = 0;
    if (card->getType() == 1)
    {
        GerTemplete* ger = ZR_GerManager::getInstance()->getGerTempleteByID((unsigned short)card->getValue());
        // An unknown template ends the method before the tint, leaving the frame's earlier colour.
        if (!ger)
            return;
        star = ger->getGerStar();
    }
    else if (card->getType() == 2)
    {
        ItemTemplete* item = ItemManager::getInstance()->getItemTempleteByID((unsigned short)card->getValue());
        if (!item)
            return;
        star = item->getItemStar();
        if (m_pPiece)
            m_pPiece->setVisible(isFragment(item->getItemType()));
    }
    else
    {
        return;
    }
    ZR_IconArt::tintByQuality(m_pSpriteQuality, star);
}

void CPropBox::visableBlink(bool visible)
{
    if (m_pBlinkEffectNode)
        m_pBlinkEffectNode->setVisible(visible);
}

void CPropBox::openSwap()
{
    if (!m_pChangeEffect)
        return;
    // resetSystem makes the emitter active again from time zero, so a card change during a running
    // effect starts it over.
    m_pChangeEffect->stopSystem();
    m_pChangeEffect->resetSystem();
}

bool CPropBox::copyPropSprite(CCSprite** out)
{
    if (!out || !m_pPropSprite || !m_pPropSprite->displayFrame())
        return false;
    CCSprite* copy = CCSprite::createWithSpriteFrame(m_pPropSprite->displayFrame());
    if (!copy)
        return false;
    // The mark depends on the stored card, not on whether m_pPiece is visible, and takes its image
    // from the layout's price sprite. If that sprite or the template is absent, the copy is still
    // returned, without a mark.
    if (m_pCard->getKind() == kTreaHouseCardReward && m_pCard->getType() == 2 && m_pPriceSprite &&
        m_pPriceSprite->displayFrame())
    {
        ItemTemplete* item = ItemManager::getInstance()->getItemTempleteByID((unsigned short)m_pCard->getValue());
        if (item && isFragment(item->getItemType()))
        {
            if (CCSprite* mark = CCSprite::createWithSpriteFrame(m_pPriceSprite->displayFrame()))
            {
                mark->setAnchorPoint(CCPointZero);
                mark->setPosition(CCPointZero);
                copy->addChild(mark);
            }
        }
    }
    *out = copy;
    return true;
}

void CPropBox::onCheckClicked(CCObject*)
{
    const p_treaHouse_card& card = *m_pCard;
    // Position 0 and the two marker kinds have no detail to open.
    if (card.getPosition() == 0 || card.getKind() == kTreaHouseCardBurst || card.getKind() == kTreaHouseCardDouble)
        return;
    CCNode* popup = nullptr;
    if (card.getType() == 2)
        popup = ZR_LayerItemDetail::createByType((short)card.getValue());
    else if (card.getType() == 1)
        popup = ZR_LayerGerDetail::create((short)card.getValue());
    else if (unsigned short item = itemForType(card.getType()))
        popup = ZR_LayerItemDetail::createByType((short)item);
    // The popup goes on the running scene, not on this box, so it does not move or disappear with
    // the card.
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (popup && scene)
        scene->addChild(popup, 4);
}
