/*
 * Draws a fighter as a card and the number that floats up when its hit points change. ZR_NodeShow
 * keeps a private copy of the fighter record, loads the card layout and puts progress bars in
 * place of two of its sprites. Later changes go to the copy and to the bars, while actions are
 * passed to a ZR_ActionManager. ZR_NodeDamage is independent of the card: it builds its digits,
 * plays its animation and removes itself at the end.
 */
#include "ZR_NodeShow.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CCBReader/CCBAnimationManager.h"
#include "Game/Window/ZR_LabelFit.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ZR_IconArt.h"
#include "label_nodes/CCLabelTTF.h"
#include "misc_nodes/CCProgressTimer.h"
#include "support/CCPointExtension.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTextureCache.h"
#include "ZR_ActionManager.h"
#include "ZR_NetStructFight.h"
#include "ZR_BattleBind.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kCardLayout = "ccbfiles/anm_general.ccbi";
const char* const kDamageLayout = "ccbfiles/efc_damage.ccbi";
// Points a name keeps clear of its plate's ends.
const float kNameMargin = 4;
const char* const kNumberSheet = "number.plist";
const char* const kCampSheet = "images/quality/quality_frames.plist";

using zr_battle::bindMember;

// A bar in place of a sprite: same parent, place, depth, scale and frame.
CCProgressTimer* barInPlaceOf(CCSprite* sprite, float percent)
{
    // The bar needs the sprite's parent to hang from. Callers store the null result and treat the
    // bar as absent.
    if (!sprite || !sprite->getParent())
        return nullptr;
    CCSprite* fill = CCSprite::createWithSpriteFrame(sprite->displayFrame());
    if (!fill)
        fill = CCSprite::create();
    fill->setColor(sprite->getColor());
    CCProgressTimer* bar = CCProgressTimer::create(fill);
    if (!bar)
        return nullptr;
    bar->setType(kCCProgressTimerTypeBar);
    // Midpoint x = 0 with a change rate of 1 in x and 0 in y makes the bar shrink towards its left
    // end at full height.
    bar->setMidpoint(ccp(0, 1));
    bar->setBarChangeRate(ccp(1, 0));
    bar->setAnchorPoint(sprite->getAnchorPoint());
    bar->setPosition(sprite->getPosition());
    bar->setScaleX(sprite->getScaleX());
    bar->setScaleY(sprite->getScaleY());
    bar->setPercentage(percent);
    sprite->getParent()->addChild(bar, sprite->getZOrder());
    // The sprite is hidden, not removed, because the card's member still refers to it. The
    // returned bar belongs to the parent and isn't retained for the caller.
    sprite->setVisible(false);
    return bar;
}

}  // namespace

// The product is taken in 64 bits, as 30,000,000 hit points times 100 no longer fit an int. The
// result is cut, not rounded: 1 of 300 gives 0, though the fighter is alive. A zero maximum gives
// 0 and avoids the division.
int ZR_NodeShow::hpPercent(int hp, unsigned int hpMax)
{
    if (hpMax == 0)
        return 0;
    return (int)((long long)hp * 100 / (long long)hpMax);
}

ZR_NodeShow::ZR_NodeShow()
    : m_pFighter(nullptr)
    , m_nSide(0)
    , m_pAnimation(nullptr)
    , m_pActionManager(nullptr)
    , m_pHpBar(nullptr)
    , m_pSpBar(nullptr)
    , m_bBoss(false)
    , m_bDetail(false)
    , m_pSpriteFace(nullptr)
    , m_pBlood(nullptr)
    , m_pCamp(nullptr)
    , m_pElite(nullptr)
    , m_pCard(nullptr)
    , m_pDamage(nullptr)
    , m_pGerName(nullptr)
    , m_pSp(nullptr)
    , m_pMoreInfo(nullptr)
{
}

ZR_NodeShow::~ZR_NodeShow()
{
    stopAllActions();
    // The record came from calloc in init(), so it goes back through free(), which accepts null
    // when init() stopped early.
    free(m_pFighter);
    if (m_pAnimation)
        m_pAnimation->setAnimationCompletedCallback(nullptr, nullptr);
    CC_SAFE_RELEASE(m_pAnimation);
    // The manager was given a plain pointer to this card and is reference counted, so it may live
    // on after the card. It must be detached before the card's reference is dropped.
    if (m_pActionManager)
        m_pActionManager->detach();
    CC_SAFE_RELEASE(m_pActionManager);
    CC_SAFE_RELEASE(m_pSpriteFace);
    CC_SAFE_RELEASE(m_pBlood);
    CC_SAFE_RELEASE(m_pCamp);
    CC_SAFE_RELEASE(m_pElite);
    CC_SAFE_RELEASE(m_pCard);
    CC_SAFE_RELEASE(m_pDamage);
    CC_SAFE_RELEASE(m_pGerName);
    CC_SAFE_RELEASE(m_pSp);
    CC_SAFE_RELEASE(m_pMoreInfo);
}

ZR_NodeShow* ZR_NodeShow::createZR_NodeShow(p_fighter* fighter, int side, CCNode* scene)
{
    ZR_NodeShow* card = new ZR_NodeShow();
    if (card->init(fighter, side, scene))
    {
        card->autorelease();
        return card;
    }
    delete card;
    return nullptr;
}

// A false return needs no cleanup here: the constructor nulls every pointer, so the delete in
// createZR_NodeShow releases just what was set up so far.
bool ZR_NodeShow::init(p_fighter* fighter, int side, CCNode* scene)
{
    if (!fighter || !CCNode::init())
        return false;
    m_pFighter = (p_fighter*)calloc(1, sizeof(p_fighter));
    if (!m_pFighter)
        return false;
    *m_pFighter = *fighter;
    // The copied link still points into the caller's list. Clearing it keeps the card's record on
    // its own, and the caller may free the list while the card lives.
    m_pFighter->next = nullptr;
    m_nSide = side;
    GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(m_pFighter->gerTypeID);

    CCNode* root = zr_window::readLayout(kCardLayout, this, &m_pAnimation);
    if (!root)
        return false;
    if (m_pAnimation)
        m_pAnimation->setAnimationCompletedCallback(nullptr, nullptr);
    addChild(root);
    setContentSize(CCSizeMake(64, 96));

    // The reference from new is the card's own, given back in the destructor; a retain here would
    // leak the manager.
    m_pActionManager = new ZR_ActionManager(this, scene);

    // An unknown type still gives a usable card. The call with a null frame matters, since
    // setSpriteFrame() is also what creates the bars.
    if (!templete)
    {
        setSpriteFrame(nullptr);
        return true;
    }
    // The face stays null when the path is empty or the image fails to load, and the layout's own
    // picture then remains.
    CCSpriteFrame* face = nullptr;
    if (*templete->getGerCard())
    {
        if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(templete->getGerCard()))
        {
            const CCSize size = texture->getContentSize();
            face = CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, size.width, size.height));
        }
    }
    setSpriteFrame(face);

    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kCampSheet);
    // Kingdoms count from 1 and the picture names from 0, so kingdom 1 uses ico_camp_0.png.
    // Kingdom 0 leaves the layout's camp picture alone.
    if (templete->getGerKingdom() >= 1)
    {
        char camp[32];
        snprintf(camp, sizeof(camp), "ico_camp_%d.png", templete->getGerKingdom() - 1);
        ZR_IconArt::setCachedFrame(m_pCamp, camp);
    }
    const unsigned char quality = m_pFighter->gerQuality;
    // Star 4 with quality 12 gives row 4 + 1 = 5, shared by the card and the name so that their
    // colours agree.
    const unsigned short colourRow = (unsigned short)(templete->getGerStar() + quality / 10);
    ZR_IconArt::tintByQuality(m_pCard, colourRow);
    if (m_pElite)
    {
        if (quality < 2)
            m_pElite->setVisible(false);
        else
        {
            char elite[32];
            // Quality 2 to 4 gives badge 3, 5 to 9 gives badge 2, and 10 or more gives badge 1.
            snprintf(elite, sizeof(elite), "pic_card_elite_%d.png", quality >= 10 ? 1 : (quality >= 5 ? 2 : 3));
            m_pElite->setVisible(true);
            ZR_IconArt::setCachedFrame(m_pElite, elite);
        }
    }
    if (m_pGerName)
    {
        std::string prefix, suffix;
        // A fighter whose id equals its type id shows the bare template name. For others, quality
        // 23 gives the prefix of the 20s and " +3", while quality 10 gives its prefix and no
        // suffix.
        if (m_pFighter->gerID != m_pFighter->gerTypeID)
        {
            if (quality >= 20)
                prefix = "[圣] ";
            else if (quality >= 10)
                prefix = "[神] ";
            if (quality % 10 > 0)
                suffix = " +" + std::to_string(quality % 10);
        }
        m_pGerName->setString((prefix + templete->getGerName() + suffix).c_str());
        ZR_IconArt::tintByQuality(m_pGerName, colourRow);
        // A long name keeps to the plate it stands on.
        CCArray* pieces = m_pGerName->getParent() ? m_pGerName->getParent()->getChildren() : nullptr;
        // The first CCSprite among the parent's children counts as the plate, so the order of
        // nodes in the layout matters. A plate 100 wide at scale 1.5 leaves 100 * 1.5 - 4 = 146
        // points for the name.
        for (unsigned int i = 0; pieces && i < pieces->count(); ++i)
            if (CCSprite* plate = dynamic_cast<CCSprite*>(pieces->objectAtIndex(i)))
            {
                zr_window::fitLabelWidth(m_pGerName, plate->getContentSize().width * plate->getScaleX() - kNameMargin);
                break;
            }
    }
    return true;
}

SEL_MenuHandler ZR_NodeShow::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_NodeShow::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

bool ZR_NodeShow::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // Several layout names differ from their members, such as "blood" and "gername". They must
    // match the layout file exactly, or the member stays null and its part of the card is skipped.
    return bindMember("m_pSpriteFace", name, pNode, m_pSpriteFace) || bindMember("blood", name, pNode, m_pBlood)
           || bindMember("m_pCamp", name, pNode, m_pCamp) || bindMember("m_pElite", name, pNode, m_pElite)
           || bindMember("m_pCard", name, pNode, m_pCard) || bindMember("damage", name, pNode, m_pDamage)
           || bindMember("gername", name, pNode, m_pGerName) || bindMember("sp", name, pNode, m_pSp)
           || bindMember("moreinfo", name, pNode, m_pMoreInfo);
}

// The new manager is retained before the old one is released. Null is allowed and makes
// startAction() do nothing.
void ZR_NodeShow::setFightActionManager(ZR_ActionManager* manager)
{
    if (manager == m_pActionManager)
        return;
    CC_SAFE_RETAIN(manager);
    CC_SAFE_RELEASE(m_pActionManager);
    m_pActionManager = manager;
}

void ZR_NodeShow::startAction(p_action* action)
{
    if (m_pActionManager)
        m_pActionManager->playKillTheAnimation(action);
}

// False means that nothing was started. An id of -1 marks a name the layout has no sequence for,
// so it is caught before the run call.
bool ZR_NodeShow::callAnimationByName(const char* name)
{
    if (!m_pAnimation || !name || !*name || m_pAnimation->getSequenceId(name) == -1)
        return false;
    m_pAnimation->runAnimationsForSequenceNamed(name);
    return true;
}

// A null frame keeps the current picture. The bars are made on the first call that finds their
// sprites, from the record's values at that time; later calls change only the face. The record
// must exist before this runs.
void ZR_NodeShow::setSpriteFrame(CCSpriteFrame* frame)
{
    if (frame && m_pSpriteFace)
        m_pSpriteFace->setDisplayFrame(frame);
    if (!m_pHpBar)
    {
        m_pHpBar = barInPlaceOf(m_pBlood, (float)hpPercent(m_pFighter->gerHp, m_pFighter->gerHpMax));
    }
    if (!m_pSpBar)
    {
        m_pSpBar = barInPlaceOf(m_pSp, (float)m_pFighter->gerSp);
    }
}

// Adding in 64 bits keeps a large delta from overflowing before the clamp to 0..gerHpMax. With 50
// of 200 points, a delta of -80 ends at 0 and one of +170 at 200, a full bar.
void ZR_NodeShow::changeBoold(int delta)
{
    long long hp = (long long)m_pFighter->gerHp + delta;
    if (hp > (long long)m_pFighter->gerHpMax)
        hp = m_pFighter->gerHpMax;
    if (hp < 0)
        hp = 0;
    m_pFighter->gerHp = (int)hp;
    changeBooldPercentage(hpPercent(m_pFighter->gerHp, m_pFighter->gerHpMax));
}

// Moves only the bar; the record's hit points are the caller's to update.
void ZR_NodeShow::changeBooldPercentage(int percent)
{
    if (m_pHpBar)
        m_pHpBar->setPercentage((float)percent);
}

// The value is held within 0..100 and serves directly as the bar's percentage: 80 plus 30 stops at
// 100.
void ZR_NodeShow::changeSp(int delta)
{
    int sp = m_pFighter->gerSp + delta;
    if (sp > 100)
        sp = 100;
    else if (sp < 0)
        sp = 0;
    m_pFighter->gerSp = sp;
    if (m_pSpBar)
        m_pSpBar->setPercentage((float)sp);
}

void ZR_NodeShow::whenDead()
{
    changeBooldPercentage(0);
    // Zero hit points also mark the fighter as dead for setDetailShow(), which then leaves the
    // info node hidden.
    m_pFighter->gerHp = 0;
    if (m_pMoreInfo)
        m_pMoreInfo->setVisible(false);
}

void ZR_NodeShow::setDetailShow(bool show)
{
    m_bDetail = show;
    if (m_pMoreInfo && m_pFighter->gerHp != 0)
        m_pMoreInfo->setVisible(show);
}

// setScale() sets an absolute scale, so any other scale given to the card is overwritten, also
// when the flag is false.
void ZR_NodeShow::setBoss(bool boss)
{
    m_bBoss = boss;
    setScale(boss ? 1.2f : 1.0f);
}

float ZR_NodeShow::getHpPercentage() const
{
    // Without a bar the percentage is worked out from the record, so callers get a value whatever
    // the layout holds.
    return m_pHpBar ? m_pHpBar->getPercentage() : (float)hpPercent(m_pFighter->gerHp, m_pFighter->gerHpMax);
}

float ZR_NodeShow::getSpPercentage() const
{
    return m_pSpBar ? m_pSpBar->getPercentage() : (float)m_pFighter->gerSp;
}

const char* ZR_NodeShow::getNameText() const
{
    return m_pGerName ? m_pGerName->getString() : "";
}

// ---------------------------------------------------------------------------

ZR_NodeDamage::ZR_NodeDamage()
    : m_pNumber(nullptr)
    , m_pAnimation(nullptr)
{
}

ZR_NodeDamage::~ZR_NodeDamage()
{
    if (m_pAnimation)
        m_pAnimation->setAnimationCompletedCallback(nullptr, nullptr);
    CC_SAFE_RELEASE(m_pAnimation);
    CC_SAFE_RELEASE(m_pNumber);
}

ZR_NodeDamage* ZR_NodeDamage::create(int value, bool crit)
{
    ZR_NodeDamage* node = new ZR_NodeDamage();
    if (node->init(value, crit))
    {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool ZR_NodeDamage::init(int value, bool crit)
{
    if (!CCNode::init())
        return false;
    CCNode* root = zr_window::readLayout(kDamageLayout, this, &m_pAnimation);
    if (!root)
        return false;
    addChild(root);
    if (m_pAnimation)
    {
        // The callback is set before the crit sequence starts, so that the end of the animation
        // reaches whenShowOver() and removes the node.
        m_pAnimation->setAnimationCompletedCallback(this, callfunc_selector(ZR_NodeDamage::whenShowOver));
        if (crit && m_pAnimation->getSequenceId("crit") != -1)
            m_pAnimation->runAnimationsForSequenceNamed("crit");
    }
    // A layout without the number node still counts as success; the effect then plays without
    // digits.
    if (!m_pNumber)
        return true;

    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile(kNumberSheet);
    char text[16];
    // Only positive values get a sign added; negative ones bring their own. Zero prints as "0"
    // and, having no plus, takes the red colour unless it is a crit.
    snprintf(text, sizeof(text), value > 0 ? "+%d" : "%d", value);
    const bool plus = text[0] == '+';
    const ccColor3B colour = crit ? ccc3(254, 251, 0) : (plus ? ccc3(0, 255, 0) : ccc3(255, 0, 0));
    std::vector<CCSprite*> digits;
    float total = 0.0f;
    for (const char* c = text; *c; ++c)
    {
        // Each character names one picture: "+15" uses add.png, 1.png and 5.png.
        std::string frame = *c == '-' ? "sub.png" : (*c == '+' ? "add.png" : std::string(1, *c) + ".png");
        CCSpriteFrame* f = frames->spriteFrameByName(frame.c_str());
        CCSprite* sprite = f ? CCSprite::createWithSpriteFrame(f) : nullptr;
        // A character without a picture is left out of the total width too, so the remaining
        // digits stay centred.
        if (!sprite)
            continue;
        sprite->setColor(colour);
        m_pNumber->addChild(sprite);
        digits.push_back(sprite);
        total += sprite->getContentSize().width;
    }
    // The row is centred in the holder. With a holder 100 wide and three digits of 20, x starts at
    // 50 - 30 = 20, and the digits, placed by their centres, stand at 30, 50 and 70.
    float x = m_pNumber->getContentSize().width / 2 - total / 2;
    for (CCSprite* sprite : digits)
    {
        const float w = sprite->getContentSize().width;
        sprite->setPosition(ccp(x + w / 2, 0));
        x += w;
    }
    return true;
}

SEL_MenuHandler ZR_NodeDamage::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_NodeDamage::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

bool ZR_NodeDamage::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    return bindMember("number", name, pNode, m_pNumber);
}

void ZR_NodeDamage::onExit()
{
    // The callback holds the node: let go of it when the node leaves the stage.
    if (m_pAnimation)
        m_pAnimation->setAnimationCompletedCallback(nullptr, nullptr);
    CCNode::onExit();
}

void ZR_NodeDamage::whenShowOver()
{
    if (m_pAnimation)
        m_pAnimation->setAnimationCompletedCallback(nullptr, nullptr);
    // This must stay the last step: leaving the parent may drop the final reference and destroy
    // the node.
    removeFromParentAndCleanup(true);
}
