/*
 * Shows one general together with the others chosen as its food, previews the level, attack and
 * life they would bring, and plays the gain when the feed reply arrives. m_pFoodList ties the
 * steps together: the picker receives it, autoAdd fills it, reloadData turns it into icons and a
 * preview, cs_ger_eat sends it and reloadShow empties it. m_nShowLevel is the level the bar
 * animation has reached, and it trails the general's real level until changeLevel has caught up.
 * init also serves as the reload path, because readLoadGer runs it again after deallocAndReload
 * has dropped the old layout.
 */
#include "ZR_LayerGerUpdate.h"

#include <cstring>
#include <string>

#include "CCBReader/CCBAnimationManager.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "actions/CCActionProgressTimer.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "misc_nodes/CCProgressTimer.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

#include "Game/Window/ZR_LabelFit.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/General/GerData.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/General/ZR_NodeGerCard.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Team/ZR_LayerGerEquipment.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "DescriptionCommonUnit.h"
#include "ZR_DescriptionCommonTable.h"
#include "ZR_NodeUpdateGerList.h"
#include "ZR_ReplyHead.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_enhance_gerlevel.ccbi";
const unsigned short kExpReply = 10421;
const unsigned short kUpdateReply = 10405;
const unsigned short kEatReply = 10423;
// The constructor and destructor both walk this table, so an id added here is registered and
// unregistered together.
const unsigned short kReplies[] = {kExpReply, kUpdateReply, kEatReply};
// Long enough that the waiting boxes normally go through removeALLMessage and not by running out.
const float kEatWaitSeconds = 600.0f;
// Duration of one bar movement. A gain of several levels chains these, so rising from level 5 to 8
// takes four movements, 0.8 seconds.
const float kBarStepSeconds = 0.2f;
const int kCardTag = 1;

const char* const kAttack = "攻击：";
const char* const kLife = "生命：";
const char* const kLevel = "等级：";

std::string withValue(const char* label, long long value)
{
    return std::string(label) + std::to_string(value);
}

std::string arrow(const char* label, long long from, long long to)
{
    return std::string(label) + std::to_string(from) + " -> " + std::to_string(to);
}

// Null for a null general as well as for a type without a template, so callers need only one test.
GerTemplete* templeteOf(GerData* ger)
{
    return ger ? ZR_GerManager::getInstance()->getGerTempleteByID(ger->getGerTypeID()) : nullptr;
}

// A missing general or template counts as star 0 and therefore never sets off the warning about
// food of three stars or more in onUpdateClick.
unsigned char starOf(GerData* ger)
{
    GerTemplete* templete = templeteOf(ger);
    return templete ? templete->getGerStar() : 0;
}

// Compares by id and not by pointer, so a general counts as chosen even if the list holds another
// object for it. A null list holds nothing.
bool holds(CCArray* foods, unsigned long long gerID)
{
    for (unsigned int i = 0; foods && i < foods->count(); ++i)
    {
        GerData* food = dynamic_cast<GerData*>(foods->objectAtIndex(i));
        if (food && food->getGerID() == gerID)
            return true;
    }
    return false;
}

using zr_window::bind;

}  // namespace

ZR_LayerGerUpdate::ZR_LayerGerUpdate()
    : m_pGerName(nullptr)
    , m_pTextLevel(nullptr)
    , m_pTextNextExp(nullptr)
    , m_pTextAttack(nullptr)
    , m_pTextLife(nullptr)
    , m_pTextExp(nullptr)
    , m_pExpBar(nullptr)
    , m_pCard(nullptr)
    , m_pFoodList(new CCArray())
    , m_gerID(kNoGer)
    , m_pMenu(nullptr)
    , m_pUpdateBt(nullptr)
    , m_pCollect(nullptr)
    , m_nShowLevel(0)
    , m_ShowExp(0)
    , m_NextExp(0)
    , m_pBar(nullptr)
    , m_pItem(nullptr)
    , m_pAnimationManager(nullptr)
{
    // The arrays cannot be set in the initializer list above. They must be null before init, since
    // the layout may bind only some of them and later code tests each entry.
    for (int i = 0; i < kMaxFood; ++i)
        m_pGer[i] = m_pPar[i] = nullptr;
    for (int i = 0; i < 3; ++i)
        m_pParticleLevelUp[i] = nullptr;
    SocketClient* socket = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        socket->registerResponseObject(id, callfuncND_selector(ZR_LayerGerUpdate::onServerMsgRecv), this);
}

ZR_LayerGerUpdate::~ZR_LayerGerUpdate()
{
    // Unregistering comes first, so no reply can reach the screen while its members are being
    // released.
    if (SocketClient::isAlive())
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    releaseBound();
    CC_SAFE_RELEASE(m_pMenu);
    CC_SAFE_RELEASE(m_pItem);
    for (int i = 0; i < 3; ++i)
        CC_SAFE_RELEASE(m_pParticleLevelUp[i]);
    for (int i = 0; i < kMaxFood; ++i)
        CC_SAFE_RELEASE(m_pPar[i]);
    CC_SAFE_RELEASE(m_pAnimationManager);
    CC_SAFE_RELEASE(m_pFoodList);
}

// Shared by the destructor and deallocAndReload. The members are set to null as well as released,
// so a name that the next layout does not bind reads as absent and not as a freed node. The menu,
// the item, the particles and the feed effects are released in the destructor instead.
void ZR_LayerGerUpdate::releaseBound()
{
    CC_SAFE_RELEASE_NULL(m_pGerName);
    CC_SAFE_RELEASE_NULL(m_pTextLevel);
    CC_SAFE_RELEASE_NULL(m_pTextNextExp);
    CC_SAFE_RELEASE_NULL(m_pTextAttack);
    CC_SAFE_RELEASE_NULL(m_pTextLife);
    CC_SAFE_RELEASE_NULL(m_pTextExp);
    CC_SAFE_RELEASE_NULL(m_pExpBar);
    CC_SAFE_RELEASE_NULL(m_pCard);
    CC_SAFE_RELEASE_NULL(m_pUpdateBt);
    CC_SAFE_RELEASE_NULL(m_pCollect);
    for (int i = 0; i < kMaxFood; ++i)
        CC_SAFE_RELEASE_NULL(m_pGer[i]);
}

ZR_LayerGerUpdate* ZR_LayerGerUpdate::create(unsigned long long gerID)
{
    ZR_LayerGerUpdate* window = new ZR_LayerGerUpdate();
    if (window->init(gerID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

// Runs once from create and again from readLoadGer, so it must not rely on members still holding
// their constructor values. It also succeeds without a general: the screen then opens with empty
// labels.
bool ZR_LayerGerUpdate::init(unsigned long long gerID)
{
    if (!CCLayer::init())
        return false;
    m_gerID = gerID;
    // The manager of an earlier layout is given up before readLayout writes a new one into the
    // same member.
    CC_SAFE_RELEASE_NULL(m_pAnimationManager);
    if (CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager))
        addChild(root);

    // The level-up particles stay silent until changeLevel restarts them, and the feed effects
    // stay hidden until reloadShow turns them on.
    for (int i = 0; i < 3; ++i)
        if (m_pParticleLevelUp[i])
            m_pParticleLevelUp[i]->stopSystem();
    for (int i = 0; i < kMaxFood; ++i)
        if (m_pPar[i])
            m_pPar[i]->setVisible(false);

    // The layout's bar sprite becomes a bar that fills from the left.
    m_pBar = nullptr;
    // The bar sprite is swapped for a progress timer at the same parent, position, horizontal
    // scale and depth, so the layout still decides where it stands.
    if (m_pExpBar && m_pExpBar->getParent())
    {
        CCNode* parent = m_pExpBar->getParent();
        CCPoint position = m_pExpBar->getPosition();
        float scaleX = m_pExpBar->getScaleX();
        int z = m_pExpBar->getZOrder();
        // The bound reference keeps the sprite alive after it leaves the tree. It has to leave,
        // because the timer draws it clipped to the percentage and a sprite still in the tree
        // would show at full length as well.
        m_pExpBar->removeFromParent();
        m_pBar = CCProgressTimer::create(m_pExpBar);
        m_pBar->setType(kCCProgressTimerTypeBar);
        // A midpoint x of 0 pins the left edge, and a change rate of 1, 0 lets only the width
        // follow the percentage. At 25 percent the left quarter shows at full height.
        m_pBar->setMidpoint(ccp(0, 1));
        m_pBar->setBarChangeRate(ccp(1, 0));
        m_pBar->setAnchorPoint(m_pExpBar->getAnchorPoint());
        m_pBar->setPosition(position);
        m_pBar->setScaleX(scaleX);
        parent->addChild(m_pBar, z);
    }

    ZR_GerManager* manager = ZR_GerManager::getInstance();
    GerData* ger = m_gerID == kNoGer ? nullptr : manager->getGerDataByUID(m_gerID);
    if (!ger)
    {
        // No general, or one that is gone: empty labels; a missing one is
        // refused by the buttons with their notice.
        if (m_pBar)
            m_pBar->setPercentage(0);
        setLabel(m_pTextAttack, kAttack);
        setLabel(m_pTextLife, kLife);
        setLabel(m_pTextLevel, kLevel);
        setLabel(m_pTextExp, "可获取经验：0");
        setLabel(m_pTextNextExp, "下级需要经验：");
        if (m_pGerName)
            m_pGerName->setString(" ");
        // With no general chosen both controls are switched off. With an id whose general is gone
        // they stay on, so that a tap can bring up the notice.
        if (m_gerID == kNoGer)
        {
            if (m_pUpdateBt)
                m_pUpdateBt->setEnabled(false);
            if (m_pCollect)
                m_pCollect->setEnabled(false);
        }
        // The shown values are reset too, so nothing of a previously shown general carries over
        // into autoAdd or the bar animation.
        m_nShowLevel = 0;
        m_ShowExp = 0;
        m_NextExp = 0;
        reloadData();
        return true;
    }

    if (m_pCard)
        if (ZR_NodeGerCard* card = ZR_NodeGerCard::create((long long)m_gerID))
            m_pCard->addChild(card, 0, kCardTag);
    if (m_pGerName)
        m_pGerName->setString(manager->getGerRealName(m_gerID).c_str());
    // showStats looks the general up through m_gerID, which therefore has to be set before this
    // call.
    showStats(ger->getGerLevel(), ger->getGerQuallity());
    setLabel(m_pTextLevel, withValue(kLevel, ger->getGerLevel()));
    setLabel(m_pTextExp, "可获取经验：0");
    reloadData();
    m_ShowExp = ger->getGerExp();
    m_nShowLevel = ger->getGerLevel();
    // getExpByLevel is compared with the general's own experience, so the label shows the
    // difference: with 500 for the level and 320 owned it reads 180.
    m_NextExp = manager->getExpByLevel(ger->getGerLevel());
    setLabel(m_pTextNextExp, withValue("下级需要经验：", (long long)(m_NextExp - m_ShowExp)));
    if (m_pBar)
        m_pBar->setPercentage(expPercent(ger->getGerLevel(), ger->getGerExp()));
    if (GerTemplete* templete = templeteOf(ger))
    {
        // The name's colour row is the star plus the whole tens of the quality: star 3 with
        // quality 27 gives row 3 + 2 = 5. A row the table lacks leaves the colour as the layout
        // set it.
        unsigned short row = (unsigned short)(templete->getGerStar() + ger->getGerQuallity() / 10);
        if (DescriptionCommonUnit* colour = ZR_DescriptionCommonTable::getInstance()->getDesCommon("quality.xml", row))
            if (m_pGerName)
            {
                int r = colour->queryValue("r")->toInt();
                int g = colour->queryValue("g")->toInt();
                int b = colour->queryValue("b")->toInt();
                m_pGerName->setColor(ccc3((GLubyte)(r & 0xFF), (GLubyte)(g & 0xFF), (GLubyte)(b & 0xFF)));
            }
    }
    return true;
}

bool ZR_LayerGerUpdate::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // Nodes meant for another owner are refused before any name is compared.
    if (pTarget != this || !name)
        return false;
    if (bind(name, "m_pGerName", pNode, m_pGerName) || bind(name, "m_pTextLevel", pNode, m_pTextLevel) ||
        bind(name, "m_pTextNextExp", pNode, m_pTextNextExp) || bind(name, "m_pTextAttack", pNode, m_pTextAttack) ||
        bind(name, "m_pTextLife", pNode, m_pTextLife) || bind(name, "m_pTextExp", pNode, m_pTextExp) ||
        bind(name, "m_pExpBar", pNode, m_pExpBar) || bind(name, "m_pCard", pNode, m_pCard) ||
        bind(name, "m_pCollect", pNode, m_pCollect) || bind(name, "m_pUpdateBt", pNode, m_pUpdateBt) ||
        bind(name, "m_pMenu", pNode, m_pMenu) || bind(name, "m_pItem", pNode, m_pItem))
        return true;
    // Large enough for the longest name built here, m_pParticleLevelUp plus one digit, which takes
    // 19 characters and the terminator.
    char wanted[32];
    for (int i = 0; i < 3; ++i)
    {
        snprintf(wanted, sizeof(wanted), "m_pParticleLevelUp%d", i);
        if (bind(name, wanted, pNode, m_pParticleLevelUp[i]))
            return true;
    }
    for (int i = 0; i < kMaxFood; ++i)
    {
        // The layout numbers food slots and feed effects from 1 while the arrays start at 0, so
        // m_pGer1 goes to index 0. The particle names above start at 0 in both places.
        snprintf(wanted, sizeof(wanted), "m_pGer%d", i + 1);
        if (bind(name, wanted, pNode, m_pGer[i]))
            return true;
        snprintf(wanted, sizeof(wanted), "par%d", i + 1);
        if (bind(name, wanted, pNode, m_pPar[i]))
            return true;
    }
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerGerUpdate::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onListClick", ZR_LayerGerUpdate::onListClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onChangeGer", ZR_LayerGerUpdate::onChangeGer);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGerUpdate::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCloseClick", ZR_LayerGerUpdate::onCloseClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onUpdateClick", ZR_LayerGerUpdate::onUpdateClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onAutoUpdateClick", ZR_LayerGerUpdate::onAutoUpdateClick);
    return nullptr;
}

// Any index outside 0 to kMaxFood - 1 gives null, and so does a slot the layout did not bind.
CCNode* ZR_LayerGerUpdate::getFoodSlot(int index) const
{
    return index >= 0 && index < kMaxFood ? m_pGer[index] : nullptr;
}

CCNode* ZR_LayerGerUpdate::getFeedEffect(int index) const
{
    return index >= 0 && index < kMaxFood ? m_pPar[index] : nullptr;
}

void ZR_LayerGerUpdate::setLabel(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

float ZR_LayerGerUpdate::expPercent(unsigned short level, unsigned long long exp)
{
    // 0 where the table has no step for the level (rows missing), never inf or NaN.
    return ZR_GerManager::getInstance()->calExpPercent(level, exp) * 100.0f;
}

// Writes plain values without an arrow. A general or template that cannot be found makes both base
// values 0 instead of stopping the redraw.
void ZR_LayerGerUpdate::showStats(unsigned short level, unsigned short quality)
{
    GerTemplete* templete = templeteOf(ZR_GerManager::getInstance()->getGerDataByUID(m_gerID));
    int attack = templete ? (int)templete->getGerAttack() : 0;
    int hp = templete ? (int)templete->getGerHpMax() : 0;
    setLabel(m_pTextAttack, withValue(kAttack, ZR_GerManager::calGerAttack(attack, level, quality)));
    setLabel(m_pTextLife, withValue(kLife, ZR_GerManager::calGerHP(hp, level, quality)));
}

// ---- what the food gives -------------------------------------------------------

void ZR_LayerGerUpdate::reloadData()
{
    ZR_GerManager* manager = ZR_GerManager::getInstance();
    for (int i = 0; i < kMaxFood; ++i)
        if (m_pGer[i])
        {
            // Each slot starts over as empty with its mark on, and loses the mark only when an
            // icon goes in. This clears the icons of food that has since left the list.
            m_pGer[i]->removeAllChildrenWithCleanup(true);
            zr_window::showSlotMark(m_pGer[i], true);
        }
    long long total = 0;
    // Entries beyond the number of slots are neither drawn nor counted in the total.
    unsigned int shown = m_pFoodList->count() < (unsigned int)kMaxFood ? m_pFoodList->count() : kMaxFood;
    for (unsigned int i = 0; i < shown; ++i)
    {
        GerData* food = dynamic_cast<GerData*>(m_pFoodList->objectAtIndex(i));
        if (!food)
            continue;
        if (m_pGer[i])
            if (ZR_NodeGer* icon = ZR_NodeGer::create(food->getGerID()))
            {
                // The slot's own button takes the tap.
                icon->setMenuTouch(false);
                m_pGer[i]->addChild(icon);
                zr_window::showSlotMark(m_pGer[i], false);
            }
        // Added outside the icon test, so the food counts towards the total even where its slot or
        // icon is missing.
        total += (long long)manager->calEatExpByUID(food->getGerID());
    }
    setLabel(m_pTextExp, withValue("可获取经验：", total));

    GerData* ger = m_gerID == kNoGer ? nullptr : manager->getGerDataByUID(m_gerID);
    if (!ger)
        return;
    unsigned short level = ger->getGerLevel();
    unsigned short quality = ger->getGerQuallity();
    // The level is worked out from the general's present experience plus all the food. It is then
    // capped at the role's level: if the sum reaches level 14 and the role is level 12, a level 10
    // general shows 10 -> 12.
    unsigned short reached = manager->calLevelByExp(ger->getGerExp() + (unsigned long long)total);
    unsigned short roleLevel = ZR_RoleData::getInstance()->getLevel();
    if (reached > roleLevel)
        reached = roleLevel;
    GerTemplete* templete = templeteOf(ger);
    int attack = templete ? (int)templete->getGerAttack() : 0;
    int hp = templete ? (int)templete->getGerHpMax() : 0;
    // The cap can fall below the present level when the general already stands above the role. The
    // preview then shows the present values without an arrow, so it never announces a loss.
    if (reached < level)
    {
        setLabel(m_pTextLevel, withValue(kLevel, level));
        showStats(level, quality);
        return;
    }
    setLabel(m_pTextLevel, arrow(kLevel, level, reached));
    // Both sides use the same base value and quality, so the difference shown comes from the level
    // alone.
    setLabel(m_pTextAttack, arrow(kAttack, ZR_GerManager::calGerAttack(attack, level, quality),
                                  ZR_GerManager::calGerAttack(attack, reached, quality)));
    setLabel(m_pTextLife, arrow(kLife, ZR_GerManager::calGerHP(hp, level, quality),
                                ZR_GerManager::calGerHP(hp, reached, quality)));
}

// ---- buttons --------------------------------------------------------------------

void ZR_LayerGerUpdate::onListClick(CCObject*)
{
    // The picker is handed the screen's own list and the id of the general being raised.
    if (ZR_NodeUpdateGerList* picker = ZR_NodeUpdateGerList::create(m_pFoodList, m_gerID))
        pushLayer(picker, true);
}

void ZR_LayerGerUpdate::onChangeGer(CCObject*)
{
    if (ZR_NodeGerList* list = ZR_NodeGerList::create(ZR_NodeGerList::kLayerUpdateTarget))
        pushLayer(list, true);
}

void ZR_LayerGerUpdate::onCloseClick(CCObject*, unsigned int)
{
    // Only a screen that stands inside the general equipment page leaves it
    // unrefreshed; the page this screen was pushed over is marked, so that it
    // shows the level gained.
    for (CCNode* node = this; node; node = node->getParent())
        if (dynamic_cast<ZR_LayerGerEquipment*>(node))
        {
            popLayer(false);
            return;
        }
    popLayer(true);
}

void ZR_LayerGerUpdate::onUpdateClick(CCObject*, unsigned int)
{
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    // This comes before the checks, so a tap that is then refused also reaches the tutorial.
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    ZR_Message* dialogs = ZR_Message::sharedZR_Message();
    GerData* ger = m_gerID == kNoGer ? nullptr : ZR_GerManager::getInstance()->getGerDataByUID(m_gerID);
    if (!ger)
    {
        dialogs->showMessage("请选择需要升级的武将.");
        return;
    }
    if (m_pFoodList->count() == 0)
    {
        dialogs->showMessage("请先选择被吞噬的武将.");
        return;
    }
    // Equality is refused too: a general at level 30 under a level 30 role cannot be fed, while
    // one at level 29 can.
    if (ger->getGerLevel() >= ZR_RoleData::getInstance()->getLevel())
    {
        dialogs->showMessage("武将等级不能大于主公等级.");
        return;
    }
    // The first food of three stars or more is enough to ask. The return matters, because
    // otherwise the request would go out while the question is still open; onEatConfirm sends it
    // after a yes.
    for (unsigned int i = 0; i < m_pFoodList->count(); ++i)
        if (starOf(dynamic_cast<GerData*>(m_pFoodList->objectAtIndex(i))) >= 3)
        {
            dialogs->showMessage("消耗提示", "主公，消耗武将中包含了3星以上的武将，您是否需要继续？", "继续", "取消",
                                 this, menu_selector(ZR_LayerGerUpdate::onEatConfirm), nullptr);
            return;
        }
    cs_ger_eat();
}

void ZR_LayerGerUpdate::onEatConfirm(CCObject*)
{
    cs_ger_eat();
}

void ZR_LayerGerUpdate::onAutoUpdateClick(CCObject*, unsigned int)
{
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    ZR_Message* dialogs = ZR_Message::sharedZR_Message();
    GerData* ger = m_gerID == kNoGer ? nullptr : ZR_GerManager::getInstance()->getGerDataByUID(m_gerID);
    if (!ger)
    {
        dialogs->showMessage("请选择需要升级的武将.");
        return;
    }
    // A full list is refused before the loading box opens, since the scan would have no place left
    // to fill.
    if (m_pFoodList->count() >= (unsigned int)kMaxFood)
    {
        dialogs->showMessage("无法再添加武将了,最多选择8个");
        return;
    }
    if (ger->getGerLevel() >= ZR_RoleData::getInstance()->getLevel())
    {
        dialogs->showMessage("武将等级不能大于主公等级.");
        return;
    }
    dialogs->showMessage("载入中", kEatWaitSeconds);
    // Run as an action, so the scan happens in a later step of the action manager and not inside
    // the tap handler. autoAdd removes the loading box itself.
    runAction(CCCallFunc::create(this, callfunc_selector(ZR_LayerGerUpdate::autoAdd)));
}

// Walks the owned generals from the end of the array and adds food until the experience still
// needed is covered, the list is full or the generals run out. With 800 needed and food worth 300
// each, the remainder goes 500, 200, -100, and the walk stops after the third.
void ZR_LayerGerUpdate::autoAdd()
{
    ZR_GerManager* manager = ZR_GerManager::getInstance();
    unsigned int before = m_pFoodList->count();
    int roleLevel = ZR_RoleData::getInstance()->getLevel();
    unsigned long long goal = manager->getExpByLevel(roleLevel - 1);
    if (manager->getExpByLevel(roleLevel) < 2)
        goal = manager->getExpByLevel(roleLevel);
    // The subtraction is signed, so a general already past the goal gives a negative need and the
    // loop does not start.
    long long needed = (long long)goal - (long long)m_ShowExp;

    CCArray* owned = manager->getGerDataArray();
    ZR_TeamData* team = ZR_TeamData::getInstance();
    for (int i = owned ? (int)owned->count() - 1 : -1; i >= 0 && needed > 0; --i)
    {
        if (m_pFoodList->count() >= (unsigned int)kMaxFood)
            break;
        GerData* ger = dynamic_cast<GerData*>(owned->objectAtIndex((unsigned int)i));
        // Generals in the team, the one being raised and those already chosen are passed over, so
        // no general is listed twice or fed to itself.
        if (!ger || team->checkInTeam(ger) || ger->getGerID() == m_gerID || holds(m_pFoodList, ger->getGerID()))
            continue;
        GerTemplete* templete = templeteOf(ger);
        // Food of three stars or more is never picked automatically, and neither is a general
        // without a template, whose star is unknown.
        if (!templete || templete->getGerStar() >= 3)
            continue;
        m_pFoodList->addObject(ger);
        needed -= (long long)manager->calEatExpByUID(ger->getGerID());
    }

    // The loading box has to go before the notices below open, since this call would remove them
    // as well.
    ZR_Message::removeALLMessage();
    if (m_pFoodList->count() == 0)
    {
        ZR_Message::sharedZR_Message()->showMessage("没有未上阵的1，2星武将了");
        return;
    }
    reloadData();
    // The list was not empty but nothing could be added, so the player gets the same notice while
    // the earlier choice stays.
    if (m_pFoodList->count() == before)
        ZR_Message::sharedZR_Message()->showMessage("没有未上阵的1，2星武将了");
}

void ZR_LayerGerUpdate::cs_ger_eat()
{
    // This box covers the wait for the reply. On success onServerMsgRecv takes it down.
    ZR_Message::sharedZR_Message()->showMessage("吞噬中", kEatWaitSeconds);
    ZR_GerManager::getInstance()->cs_ger_eat(m_gerID, m_pFoodList);
}

// ---- the feed's result ----------------------------------------------------------

void ZR_LayerGerUpdate::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    // Only the feed reply redraws the screen; the other two registered ids end here.
    if (!buffer || id != kEatReply)
        return;
    // The general manager has applied the reply first. A failure is its box,
    // which stays; the chosen food stays too.
    unsigned char result = 0;
    // A body too short to hold the result is handled like a failure: nothing is redrawn and the
    // food stays chosen.
    if (!buffer->ReadUINT8(&result) || result != 1)
        return;
    ZR_Message::removeALLMessage();
    reloadShow();
}

// Compares the level still on show with the general's new level and plays the difference on the
// bar. It has to run after the general's data was updated, because it reads the new level and
// experience from there.
void ZR_LayerGerUpdate::reloadShow()
{
    ZR_GerManager* manager = ZR_GerManager::getInstance();
    GerData* ger = m_gerID == kNoGer ? nullptr : manager->getGerDataByUID(m_gerID);
    if (ger)
    {
        int level = ger->getGerLevel();
        unsigned long long exp = ger->getGerExp();
        unsigned long long next = manager->getExpByLevel(level);
        float percent = expPercent((unsigned short)level, exp);

        // The number fed is read before the list is emptied at the end, so exactly the slots that
        // held food show their effect.
        unsigned int fed = m_pFoodList->count() < (unsigned int)kMaxFood ? m_pFoodList->count() : kMaxFood;
        for (int i = 0; i < kMaxFood; ++i)
            if (m_pPar[i])
                m_pPar[i]->setVisible(i < (int)fed);
        if (m_pAnimationManager)
            m_pAnimationManager->runAnimationsForSequenceNamed("par1");

        // A feed can finish while the bar still plays the previous one. Stopping it leaves
        // m_nShowLevel where the count had got to, and the new sequence goes on from there.
        if (m_pBar)
            m_pBar->stopAllActions();
        if (m_nShowLevel < level)
        {
            CCArray* steps = CCArray::create();
            // Each level gained has one changeLevel call. From 5 to 8 the bar first fills up, then
            // the loop runs for 6 and 7 with a full pass and a call each, and the last movement
            // goes to the new percentage with the third call. A single level skips the loop.
            steps->addObject(CCProgressTo::create(kBarStepSeconds, 100));
            for (int l = m_nShowLevel + 1; l < level; ++l)
            {
                steps->addObject(CCProgressFromTo::create(kBarStepSeconds, 0, 100));
                steps->addObject(CCCallFunc::create(this, callfunc_selector(ZR_LayerGerUpdate::changeLevel)));
            }
            steps->addObject(CCProgressTo::create(kBarStepSeconds, percent));
            steps->addObject(CCCallFunc::create(this, callfunc_selector(ZR_LayerGerUpdate::changeLevel)));
            if (m_pBar)
                m_pBar->runAction(CCSequence::create(steps));
        }
        else
        {
            // No level was gained, so the bar only moves to the new percentage and no particles
            // play.
            m_nShowLevel = level;
            if (m_pBar)
                m_pBar->runAction(CCProgressTo::create(kBarStepSeconds, percent));
        }
        m_ShowExp = exp;
        m_NextExp = next;
        setLabel(m_pTextNextExp, withValue("下级需要经验：", (long long)(next - exp)));
        showStats((unsigned short)level, ger->getGerQuallity());
        setLabel(m_pTextLevel, withValue(kLevel, m_nShowLevel));
        setLabel(m_pTextExp, "可获取经验：0");
    }
    // The list is cleared before reloadData, so the slots come back empty and the obtainable
    // experience returns to 0.
    m_pFoodList->removeAllObjects();
    reloadData();
}

// Called from the bar's sequence once for every level gained. The limit below keeps the count from
// passing the general's real level.
void ZR_LayerGerUpdate::changeLevel()
{
    GerData* ger = m_gerID == kNoGer ? nullptr : ZR_GerManager::getInstance()->getGerDataByUID(m_gerID);
    ++m_nShowLevel;
    if (ger && m_nShowLevel > ger->getGerLevel())
        m_nShowLevel = ger->getGerLevel();
    setLabel(m_pTextLevel, withValue(kLevel, m_nShowLevel));
    // resetSystem restarts particles that are still running, so quick level-ups each get their own
    // burst.
    for (int i = 0; i < 3; ++i)
        if (m_pParticleLevelUp[i])
            m_pParticleLevelUp[i]->resetSystem();
}

// ---- another general ------------------------------------------------------------

void ZR_LayerGerUpdate::readLoadGer(unsigned long long gerID)
{
    m_gerID = gerID;
    deallocAndReload();
    init(gerID);
}

void ZR_LayerGerUpdate::deallocAndReload()
{
    // Removing with cleanup also stops the bar's actions, so no changeLevel call left over from
    // the old general can alter the new one's level.
    removeAllChildrenWithCleanup(true);
    releaseBound();
    // The bar was owned only by the node tree just removed, so the pointer must not outlive it.
    m_pBar = nullptr;
    // The old array is replaced and not emptied, so anyone else who retained it keeps its
    // contents. The new one starts with the single reference that the destructor releases.
    m_pFoodList->release();
    m_pFoodList = new CCArray();
}
