/*
 * Builds the large card of a general from a layout and a template. The init paths differ in where
 * type and quality come from and in the layout they read, then share fill for the pictures and
 * take their content size from the quality sprite. Nodes arrive through onAssignCCBMemberVariable
 * while the layout is read, so reading comes before filling. An unknown general or type still
 * gives a card, just an unfilled one.
 */
#include "ZR_NodeGerCard.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "CCBReader/CCBAnimationManager.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Item/ZR_IconArt.h"
#include "GerData.h"
#include "GerTemplete.h"
#include "ZR_GerManager.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_NodeGerCard::ZR_NodeGerCard()
    : m_pCardFace(nullptr)
    , m_pCountry(nullptr)
    , m_GerID(0)
    , m_pQuallity(nullptr)
    , m_pElite(nullptr)
    , m_pAnimationManager(nullptr)
    , m_GerTypeID(0)
    , m_pGerName(nullptr)
{
    // The slots need to be null before the layout is read: the assigner releases what a slot held,
    // and the destructor releases all five.
    memset(m_pStars, 0, sizeof(m_pStars));
}

ZR_NodeGerCard::~ZR_NodeGerCard()
{
    CC_SAFE_RELEASE(m_pCardFace);
    CC_SAFE_RELEASE(m_pCountry);
    CC_SAFE_RELEASE(m_pQuallity);
    CC_SAFE_RELEASE(m_pElite);
    CC_SAFE_RELEASE(m_pAnimationManager);
    CC_SAFE_RELEASE(m_pGerName);
    for (int i = 0; i < 5; ++i)
        CC_SAFE_RELEASE(m_pStars[i]);
}

ZR_NodeGerCard* ZR_NodeGerCard::create(long long uid)
{
    ZR_NodeGerCard* card = new ZR_NodeGerCard();
    if (card->init(uid))
    {
        card->autorelease();
        return card;
    }
    delete card;
    return nullptr;
}

ZR_NodeGerCard* ZR_NodeGerCard::create(short type, int quality)
{
    ZR_NodeGerCard* card = new ZR_NodeGerCard();
    if (card->initWithType((unsigned short)type, quality))
    {
        card->autorelease();
        return card;
    }
    delete card;
    return nullptr;
}

ZR_NodeGerCard* ZR_NodeGerCard::createWithType(unsigned short type)
{
    ZR_NodeGerCard* card = new ZR_NodeGerCard();
    if (card->initWithType(type))
    {
        card->autorelease();
        return card;
    }
    delete card;
    return nullptr;
}

// Callers check the template for null first, as fill dereferences it at once. eliteFormat needs
// exactly one %d, which receives the badge number 1 to 3.
void ZR_NodeGerCard::fill(GerTemplete* templete, int quality, const char* eliteFormat)
{
    ZR_IconArt::setImage(m_pCardFace, templete->getGerCard());
    // Kingdom k shows emblem k - 1.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("pic_1.plist");
    std::string emblem = "ico_camp_0.png";
    // Index 9 is the digit in the name, so kingdom 3 gives ico_camp_2.png. One character is
    // written, which limits the kingdom to 1 through 10.
    emblem[9] = (char)('0' + templete->getGerKingdom() - 1);
    ZR_IconArt::setCachedFrame(m_pCountry, emblem.c_str());
    ZR_IconArt::tintByQuality(m_pQuallity, (unsigned short)(templete->getGerStar() + quality / 10));
    if (!m_pElite)
        return;
    if (quality < 2)
    {
        m_pElite->setVisible(false);
        return;
    }
    m_pElite->setVisible(true);
    char frame[32];
    // Quality 12 picks badge 1, 7 picks 2 and 3 picks 3. A name longer than 31 characters would be
    // cut off by snprintf.
    snprintf(frame, sizeof(frame), eliteFormat, quality >= 10 ? 1 : (quality >= 5 ? 2 : 3));
    ZR_IconArt::setCachedFrame(m_pElite, frame);
}

bool ZR_NodeGerCard::init(long long uid)
{
    if (!CCLayer::init())
        return false;
    m_GerID = (unsigned long long)uid;
    if (CCNode* root = zr_window::readLayout("ccbfiles/obj_general_card.ccbi", this, &m_pAnimationManager))
        addChild(root);
    ZR_GerManager* manager = ZR_GerManager::getInstance();
    if (GerData* ger = manager->getGerDataByUID(m_GerID))
    {
        m_GerTypeID = ger->getGerTypeID();
        if (GerTemplete* templete = manager->getGerTempleteByID(m_GerTypeID))
            fill(templete, ger->getGerQuallity(), "pic_card_elite_%d.png");
    }
    if (m_pQuallity)
        setContentSize(m_pQuallity->getContentSize());
    return true;
}

bool ZR_NodeGerCard::initWithType(unsigned short type)
{
    return initWithType(type, 0);
}

bool ZR_NodeGerCard::initWithType(unsigned short type, int quality)
{
    if (CCNode* root = zr_window::readLayout("ccbfiles/obj_general_card.ccbi", this, &m_pAnimationManager))
        addChild(root);
    m_GerTypeID = type;
    if (GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(type))
        fill(templete, quality, "pic_card_elite_%d.png");
    if (m_pQuallity)
        setContentSize(m_pQuallity->getContentSize());
    return true;
}

bool ZR_NodeGerCard::initWithFirstType(unsigned short type, int quality)
{
    if (CCNode* root = zr_window::readLayout("ccbfiles/obj_general_card3.ccbi", this, &m_pAnimationManager))
        addChild(root);
    m_GerTypeID = type;
    ZR_GerManager* manager = ZR_GerManager::getInstance();
    if (GerTemplete* templete = manager->getGerTempleteByID(type))
    {
        if (m_pGerName)
            m_pGerName->setString(manager->getGerRealName(type, (unsigned short)quality).c_str());
        fill(templete, quality, "pic_icon_elite_%d.png");
        // fill has already applied this tint; the call is repeated for its result, so the name
        // takes the frame's colour only when it reports true.
        if (m_pGerName && m_pQuallity && ZR_IconArt::tintByQuality(m_pQuallity, (unsigned short)(templete->getGerStar() + quality / 10)))
            m_pGerName->setColor(m_pQuallity->getColor());
        // A 3-star type hides slots 3 and 4, which the layout names star4 and star5. No star is
        // shown again here, so this expects freshly read nodes.
        for (int i = templete->getGerStar(); i < 5; ++i)
            if (m_pStars[i])
                m_pStars[i]->setVisible(false);
    }
    // The name's height is added to the frame's: 300 and 24 give 324. The label already has its
    // text by now, which its size depends on.
    if (m_pQuallity)
        setContentSize(CCSize(m_pQuallity->getContentSize().width,
                              m_pQuallity->getContentSize().height +
                                  (m_pGerName ? m_pGerName->getContentSize().height : 0.0f)));
    return true;
}

bool ZR_NodeGerCard::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pCardFace", CCSprite*, m_pCardFace);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pCountry", CCSprite*, m_pCountry);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pElite", CCSprite*, m_pElite);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pQuallity", CCSprite*, m_pQuallity);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pGerName", CCLabelTTF*, m_pGerName);
    // Length 5 leaves exactly one character after "star": star1 maps to slot 0 and star5 to slot
    // 4, while star0 and star6 fail the range check and are reported as unassigned.
    if (pTarget == this && strncmp(pMemberVariableName, "star", 4) == 0 && strlen(pMemberVariableName) == 5)
    {
        int index = pMemberVariableName[4] - '1';
        if (index >= 0 && index < 5)
        {
            CCSprite* star = dynamic_cast<CCSprite*>(pNode);
            // Retain comes before release so that assigning the node already held cannot destroy
            // it. A node that is no sprite leaves the slot null.
            CC_SAFE_RETAIN(star);
            CC_SAFE_RELEASE(m_pStars[index]);
            m_pStars[index] = star;
            return true;
        }
    }
    return false;
}

SEL_MenuHandler ZR_NodeGerCard::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_NodeGerCard::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
