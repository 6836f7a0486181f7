/*
 * Builds and drives one list row for a general. Both init paths read the layout, which binds the
 * nodes by name, and then fill the row from the record; reSetData runs the same fill on a row
 * already built. A fill hides every button group and mark, so setUnitType has to come after it to
 * show the buttons. The click handlers look the general up by id at each click, and all but the
 * head click then search the row's ancestors for the list or screen to act on, so they do nothing
 * on a row outside one.
 */
#include "ZR_NodeGerUnit.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Training/ZR_LayerGerEnhance.h"
#include "Game/Training/ZR_LayerGerLetters.h"
#include "Game/Training/ZR_LayerGerUpdate.h"
#include "Game/Training/ZR_NodeUpdateGerList.h"
#include "Game/Window/ZR_Message.h"
#include "GerData.h"
#include "GerTemplete.h"
#include "ZR_GerManager.h"
#include "ZR_LayerGerDetail.h"
#include "ZR_LayerGerSell.h"
#include "ZR_NodeGer.h"
#include "ZR_NodeGerList.h"
#include "actions/CCActionInstant.h"
#include "cocoa/CCArray.h"
#include "support/CCPointExtension.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Minus one as an unsigned value has all 64 bits set; with this id init reads the layout and skips
// the fill.
const unsigned long long kNoGer = (unsigned long long)-1;
const char* const kLayout = "ccbfiles/obj_general_unit.ccbi";
// Most generals the level-up food picker takes at once.
const unsigned int kMaxFood = 8;

// Takes null, so callers need not check whether the layout supplied the node.
void show(CCNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

std::string number(long long value)
{
    // The longest value, -9223372036854775808, takes 20 characters and a terminator, so 24 always
    // suffice.
    char text[24];
    snprintf(text, sizeof(text), "%lld", value);
    return text;
}

}  // namespace

ZR_NodeGerUnit::ZR_NodeGerUnit()
    : m_GerID(kNoGer)
    , level_name(nullptr)
    , sprite_back(nullptr)
    , node_icon(nullptr)
    , text_attack(nullptr)
    , text_hp(nullptr)
    , sprite_country(nullptr)
    , sprite_inbattle(nullptr)
    , onSoldSelect(nullptr)
    , onSoldSelect2(nullptr)
    , m_pIcon(nullptr)
    , size(nullptr)
    , m_pNodeNomal(nullptr)
    , m_pNodeChange(nullptr)
    , m_pNodeSale(nullptr)
    , m_pNodeChoose(nullptr)
    , m_pNodeChooseNone(nullptr)
    , m_pHeadMenu(nullptr)
    , m_UnitType(0)
    , m_bHeadCanClick(false)
    , m_bInTeam(false)
{
    // Null entries matter: binding a star releases the entry it replaces, and the destructor
    // releases all seven.
    memset(m_pStars, 0, sizeof(m_pStars));
    // White, used for plain stars when the layout has no first star to take a colour from.
    memset(m_starColor, 255, sizeof(m_starColor));
}

ZR_NodeGerUnit::~ZR_NodeGerUnit()
{
    // These give back the references taken while the layout was bound. m_pIcon is left out on
    // purpose: the row never retains it, and the parent it was added to keeps it alive.
    CC_SAFE_RELEASE(level_name);
    CC_SAFE_RELEASE(sprite_back);
    CC_SAFE_RELEASE(node_icon);
    CC_SAFE_RELEASE(text_attack);
    CC_SAFE_RELEASE(text_hp);
    CC_SAFE_RELEASE(sprite_country);
    CC_SAFE_RELEASE(sprite_inbattle);
    for (int i = 0; i < kStars; ++i)
        CC_SAFE_RELEASE(m_pStars[i]);
    CC_SAFE_RELEASE(onSoldSelect);
    CC_SAFE_RELEASE(onSoldSelect2);
    CC_SAFE_RELEASE(size);
    CC_SAFE_RELEASE(m_pNodeNomal);
    CC_SAFE_RELEASE(m_pNodeChange);
    CC_SAFE_RELEASE(m_pNodeSale);
    CC_SAFE_RELEASE(m_pNodeChoose);
    CC_SAFE_RELEASE(m_pNodeChooseNone);
    CC_SAFE_RELEASE(m_pHeadMenu);
}

ZR_NodeGerUnit* ZR_NodeGerUnit::create(GerData* ger, bool inTeam)
{
    ZR_NodeGerUnit* row = new ZR_NodeGerUnit();
    if (row->init(ger, inTeam))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

ZR_NodeGerUnit* ZR_NodeGerUnit::create(unsigned long long gerID, bool inTeam)
{
    ZR_NodeGerUnit* row = new ZR_NodeGerUnit();
    if (row->init(gerID, inTeam))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeGerUnit::readLayout()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (root)
    {
        addChild(root);
        CCObject* child = nullptr;
        // Searches only the root's direct children and stops at the first menu; a menu nested
        // inside one of the button groups is not reached and so is never taken for the head's.
        CCARRAY_FOREACH(root->getChildren(), child)
        {
            if (CCMenu* menu = dynamic_cast<CCMenu*>(child))
            {
                // Retained before the old one is released, so finding the same menu again cannot
                // free it.
                CC_SAFE_RETAIN(menu);
                CC_SAFE_RELEASE(m_pHeadMenu);
                m_pHeadMenu = menu;
                // Brings the menu in line with the stored flag, which is false on a new row until
                // fill enables the head.
                m_pHeadMenu->setEnabled(m_bHeadCanClick);
                break;
            }
        }
    }
    // Has to run before the first fill, while the star still has the layout's colour; fill may
    // paint stars red.
    if (m_pStars[0])
    {
        const ccColor3B& plain = m_pStars[0]->getColor();
        m_starColor[0] = plain.r;
        m_starColor[1] = plain.g;
        m_starColor[2] = plain.b;
    }
    return true;
}

bool ZR_NodeGerUnit::init(GerData* ger, bool inTeam)
{
    // A null record gives the same bare row as the id -1.
    m_GerID = ger ? ger->getGerID() : kNoGer;
    // Must be set before readLayout: onAssignCCBMemberVariable is called during the read and tests
    // this flag.
    m_bInTeam = inTeam;
    if (!readLayout())
        return false;
    if (m_GerID != kNoGer)
        fill(ger, false);
    return true;
}

bool ZR_NodeGerUnit::init(unsigned long long gerID, bool inTeam)
{
    m_GerID = gerID;
    m_bInTeam = inTeam;
    if (!readLayout())
        return false;
    // A lookup that finds nothing passes null on to fill, which then shows zeros for attack and HP
    // and builds the icon from the id.
    if (m_GerID != kNoGer)
        fill(ZR_GerManager::getInstance()->getGerDataByUID(m_GerID), false);
    return true;
}

void ZR_NodeGerUnit::reSetData(GerData* ger, bool inTeam)
{
    // The texts, the icon and the in-team flag of the previous general stay as they were.
    if (!ger)
    {
        m_GerID = kNoGer;
        return;
    }
    m_GerID = ger->getGerID();
    m_bInTeam = inTeam;
    // The fill hides the group of the current mode and does not show it again, although m_UnitType
    // is kept. Call setUnitType afterwards to bring the buttons back.
    fill(ger, true);
}

void ZR_NodeGerUnit::setIsHeadCanClick(bool canClick)
{
    enableHead(canClick);
}

void ZR_NodeGerUnit::enableHead(bool canClick)
{
    m_bHeadCanClick = canClick;
    if (m_pHeadMenu)
        m_pHeadMenu->setEnabled(canClick);
}

void ZR_NodeGerUnit::fill(GerData* ger, bool reuse)
{
    // Undoes the lock that setUnitType puts on the head in the picker modes, so a reused row
    // starts out like a new one.
    enableHead(true);
    ZR_GerManager* manager = ZR_GerManager::getInstance();
    // Without a record, type, quality and level are all 0, and the name and template are looked up
    // for type 0.
    unsigned short type = ger ? ger->getGerTypeID() : 0;
    unsigned short quality = ger ? ger->getGerQuallity() : 0;
    unsigned short level = ger ? ger->getGerLevel() : 0;

    // Icon
    if (m_pIcon && reuse)
    {
        // A reused row keeps its icon node, with its place and parent, and only gives it new
        // values.
        m_pIcon->onRestData(type, (short)level, (short)quality);
    }
    else if (!m_pIcon)
    {
        m_pIcon = ger ? ZR_NodeGer::create(type, (short)level, (short)quality) : ZR_NodeGer::create(m_GerID);
        if (m_pIcon && node_icon && node_icon->getParent())
        {
            // The icon becomes a sibling of node_icon, not its child, so it copies the position
            // and z-order to appear in the same spot and layer.
            m_pIcon->setPosition(node_icon->getPosition());
            node_icon->getParent()->addChild(m_pIcon, node_icon->getZOrder());
        }
        else if (m_pIcon)
        {
            // With no placeholder to copy from, the icon goes directly on the row at its default
            // position.
            addChild(m_pIcon);
        }
    }
    if (m_pIcon)
        m_pIcon->setMenuTouch(true);

    show(sprite_inbattle, m_bInTeam);

    // Labels
    if (level_name)
        level_name->setString(manager->getGerRealName(type, quality).c_str());
    if (text_attack)
        text_attack->setString(number(ger ? ger->getGerAttack() : 0).c_str());
    if (text_hp)
        text_hp->setString(number(ger ? ger->getGerHpMax() : 0).c_str());

    // Stars: the template's count, then red ones for the god and saint ranks.
    GerTemplete* templete = manager->getGerTempleteByID(type);
    // With no template the count is 0 and the loop below hides all seven stars.
    int stars = templete ? templete->getGerStar() : 0;
    if (reuse)
    {
        // The previous general may have left stars hidden or red, so all are shown in the layout's
        // colour first; the next loop hides the surplus.
        const ccColor3B plain = ccc3(m_starColor[0], m_starColor[1], m_starColor[2]);
        for (int i = 0; i < kStars; ++i)
            if (m_pStars[i])
            {
                m_pStars[i]->setVisible(true);
                m_pStars[i]->setColor(plain);
            }
    }
    for (int i = stars; i < kStars; ++i)
        show(m_pStars[i], false);
    // Red stars follow directly after the plain ones. With a count of 5, quality 10 shows index 5
    // in red, six stars in all, and quality 20 adds index 6 for seven. With a count of 6 only one
    // red star fits, and with 7 there is none.
    if (quality >= 10 && stars < kStars && stars >= 0)
    {
        if (CCSprite* star = m_pStars[stars])
        {
            star->setVisible(true);
            star->setColor(ccc3(255, 0, 0));
        }
        if (quality >= 20 && stars < kStars - 1)
            if (CCSprite* star = m_pStars[stars + 1])
            {
                star->setVisible(true);
                star->setColor(ccc3(255, 0, 0));
            }
    }

    // Kingdom k shows emblem k - 1.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("pic_1.plist");
    // A type without a template leaves the emblem as it was.
    if (templete)
    {
        std::string emblem = "ico_camp_0.png";
        // Index 9 is the digit in the file name, so kingdom 3 gives ico_camp_2.png. Only one
        // character is replaced, which holds for kingdoms 1 to 10.
        emblem[9] = (char)('0' + templete->getGerKingdom() - 1);
        ZR_IconArt::setCachedFrame(sprite_country, emblem.c_str());
    }

    show(onSoldSelect, false);
    show(m_pNodeSale, false);
    show(m_pNodeChange, false);
    show(m_pNodeNomal, false);
    show(m_pNodeChoose, false);
    show(m_pNodeChooseNone, false);

    // This later call decides: after a fill the icon's own menu touch is off, while the row's head
    // menu is controlled separately by enableHead.
    if (m_pIcon)
        m_pIcon->setMenuTouch(false);
    show(onSoldSelect, false);
    show(onSoldSelect2, false);
}

// Shows the group of the new mode but does not hide that of the last one; only fill hides groups.
// Changing the mode of a row without a refill therefore leaves both groups visible.
void ZR_NodeGerUnit::setUnitType(int mode)
{
    m_UnitType = mode;
    switch (mode)
    {
    case kModeRoster: show(m_pNodeNomal, true); break;
    case kModeStandUp:
    case kModeLieuStandUp:
        // A general already in the team gets no button for being put there again.
        if (!m_bInTeam)
            show(m_pNodeChange, true);
        break;
    case kModeUpdateTarget:
    case kModeEnhanceTarget:
    case kModeEnhanceFood:
    case kModeLetters:
        // With the head locked, a tap on it does not open the detail screen while the player is
        // choosing a general.
        enableHead(false);
        show(m_pNodeChooseNone, true);
        break;
    case kModeUpdateFood: show(m_pNodeChoose, true); break;
    case kModeSale: show(m_pNodeSale, true); break;
    // An unknown mode is stored but shows no group.
    default: break;
    }
}

bool ZR_NodeGerUnit::changeSel()
{
    // The mark's visibility is itself the selection state, with no separate flag; onSoldClick and
    // onChooseClick read it to decide between adding and removing.
    CCSprite* mark = m_UnitType == kModeSale ? onSoldSelect : onSoldSelect2;
    if (!mark)
        return false;
    mark->setVisible(!mark->isVisible());
    return mark->isVisible();
}

CCSize ZR_NodeGerUnit::getCellSize()
{
    return size ? size->getContentSize() : CCSize(0, 0);
}

// Starts at the parent, so the row itself never matches; the cast also accepts classes derived
// from T. A row that is not attached to anything gives null.
template <class T>
T* ZR_NodeGerUnit::findOwner()
{
    for (CCNode* node = getParent(); node; node = node->getParent())
        if (T* owner = dynamic_cast<T*>(node))
            return owner;
    return nullptr;
}

// ---- buttons: each looks its general up again; a general that is gone does nothing.

void ZR_NodeGerUnit::onGerClick(CCObject*)
{
    // The flag is tested as well as the menu being disabled, so a locked head stays inert even if
    // the layout had no head menu or the handler is called directly.
    if (!m_bHeadCanClick || !ZR_GerManager::getInstance()->getGerDataByUID(m_GerID))
        return;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return;
    // Added to the running scene instead of the list, at z-order 4, so it draws over scene
    // children of a lower order.
    if (ZR_LayerGerDetail* detail = ZR_LayerGerDetail::createWithGerID(m_GerID))
        scene->addChild(detail, 4);
}

// Uses onSoldSelect to tell whether the general is already on the sell list. changeSel toggles
// that same mark only in kModeSale, so the mark and the list stay in step only for a row in that
// mode.
void ZR_NodeGerUnit::onSoldClick(CCObject*)
{
    ZR_LayerGerSell* screen = findOwner<ZR_LayerGerSell>();
    if (!screen || !ZR_GerManager::getInstance()->getGerDataByUID(m_GerID))
        return;
    if (onSoldSelect && onSoldSelect->isVisible())
        screen->removeFromSell((long long)m_GerID);
    else
        screen->addToSell((long long)m_GerID);
    changeSel();
}

void ZR_NodeGerUnit::onChangeClick(CCObject*)
{
    ZR_NodeGerList* list = findOwner<ZR_NodeGerList>();
    if (!list || !ZR_GerManager::getInstance()->getGerDataByUID(m_GerID))
        return;
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    // The row does not change itself here: its in-team flag and mark are set only by init or
    // reSetData.
    list->cs_ger_standup(m_GerID);
}

void ZR_NodeGerUnit::onEnhanceClick(CCObject*)
{
    ZR_NodeGerList* list = findOwner<ZR_NodeGerList>();
    if (!list || !ZR_GerManager::getInstance()->getGerDataByUID(m_GerID))
        return;
    // The new screen gets the id, not the record, and goes on the list's window; if it cannot be
    // created, the list stays as it is.
    if (ZR_LayerGerEnhance* screen = ZR_LayerGerEnhance::create(kGerEnhanceEntrGeneral, m_GerID))
        list->pushLayer(screen, true);
}

void ZR_NodeGerUnit::onUpdateClick(CCObject*)
{
    ZR_NodeGerList* list = findOwner<ZR_NodeGerList>();
    if (!list || !ZR_GerManager::getInstance()->getGerDataByUID(m_GerID))
        return;
    if (ZR_LayerGerUpdate* screen = ZR_LayerGerUpdate::create(m_GerID))
        list->pushLayer(screen, true);
}

void ZR_NodeGerUnit::onChooseClick(CCObject*)
{
    ZR_NodeUpdateGerList* picker = findOwner<ZR_NodeUpdateGerList>();
    GerData* ger = ZR_GerManager::getInstance()->getGerDataByUID(m_GerID);
    if (!picker || !ger || !picker->getSoldList())
        return;
    // The picker's own array is edited in place, so the picker sees the change without a further
    // call.
    CCArray* foods = picker->getSoldList();
    if (onSoldSelect2 && onSoldSelect2->isVisible())
    {
        // By unique id: the array may hold an older record of the same general.
        for (int i = (int)foods->count() - 1; i >= 0; --i)
        {
            // The loop runs backwards so that a removal does not shift entries still to be
            // checked, and it goes on after a hit to drop every record with this id. The index is
            // signed: an empty array starts it at -1 and the loop is skipped.
            GerData* food = dynamic_cast<GerData*>(foods->objectAtIndex((unsigned int)i));
            if (food && food->getGerID() == m_GerID)
                foods->removeObjectAtIndex((unsigned int)i);
        }
    }
    else
    {
        // The eighth pick passes with a count of 7; a ninth finds 8 and is refused. Returning here
        // skips changeSel, so the mark stays off like the array entry. Removing a pick is never
        // limited.
        if (foods->count() >= kMaxFood)
        {
            ZR_Message::sharedZR_Message()->showMessage("只能选择8个武将");
            return;
        }
        // The array retains the record, so it can outlive the manager's own reference to it.
        foods->addObject(ger);
    }
    changeSel();
}

void ZR_NodeGerUnit::onChooseNoneClick(CCObject*)
{
    ZR_NodeGerList* list = findOwner<ZR_NodeGerList>();
    if (!list || !ZR_GerManager::getInstance()->getGerDataByUID(m_GerID))
        return;
    // The mode decides which class of screen is expected behind the list. If the opener is of
    // another class the cast gives null and no id is handed over, but the list still closes.
    ZR_LayerWindow* opener = list->getLogicParent();
    switch (m_UnitType)
    {
    case kModeUpdateTarget:
        if (ZR_LayerGerUpdate* screen = dynamic_cast<ZR_LayerGerUpdate*>(opener))
            screen->readLoadGer(m_GerID);
        break;
    case kModeEnhanceTarget:
        if (ZR_LayerGerEnhance* screen = dynamic_cast<ZR_LayerGerEnhance*>(opener))
            screen->resetGerID(m_GerID);
        break;
    case kModeEnhanceFood:
        if (ZR_LayerGerEnhance* screen = dynamic_cast<ZR_LayerGerEnhance*>(opener))
            screen->resetCostGerID(m_GerID);
        break;
    case kModeLetters:
        if (ZR_LayerGerLetters* screen = dynamic_cast<ZR_LayerGerLetters*>(opener))
            screen->resetGerID(m_GerID);
        break;
    default: break;
    }
    // Closing is left to an action so that this click handler and the menu that called it can
    // return first; popping the list here could destroy both in mid-call.
    runAction(CCCallFunc::create(this, callfunc_selector(ZR_NodeGerUnit::onNodeCallBack)));
}

void ZR_NodeGerUnit::onNodeCallBack()
{
    if (ZR_NodeGerList* list = findOwner<ZR_NodeGerList>())
    {
        // Closing the list removes this row too: keep it while the call unwinds.
        retain();
        list->popLayer(false);
        // Released through the pool instead of at once, because the action that called this method
        // still belongs to the row and has to finish after the return.
        autorelease();
    }
}

bool ZR_NodeGerUnit::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // A row not in the team offers each name to the base window first, and a true from there ends
    // the search. A row in the team skips that and goes straight to its own members.
    if (!m_bInTeam && ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this)
        return false;
    // Each macro returns true when its name matches. The quoted names must equal those set in the
    // layout; a member whose name never arrives stays null.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "sprite_back", CCScale9Sprite*, sprite_back);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "level_name", CCLabelFX*, level_name);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "text_attack", CCLabelTTF*, text_attack);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "text_hp", CCLabelTTF*, text_hp);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "sprite_country", CCSprite*, sprite_country);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "sprite_inbattle", CCSprite*, sprite_inbattle);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "onSoldSelect", CCSprite*, onSoldSelect);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "onSoldSelect2", CCSprite*, onSoldSelect2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "node_icon", CCNode*, node_icon);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "size", CCNode*, size);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeNomal", CCNode*, m_pNodeNomal);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeSale", CCNode*, m_pNodeSale);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeChange", CCNode*, m_pNodeChange);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeChoose", CCNode*, m_pNodeChoose);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeChooseNone", CCNode*, m_pNodeChooseNone);
    // Maps "star1" to "star7" onto indexes 0 to 6: "star3" gives '3' - '1' = 2. "star8" gives 7
    // and is refused, and the length test keeps out longer names such as "star10".
    if (strncmp(pMemberVariableName, "star", 4) == 0 && strlen(pMemberVariableName) == 5)
    {
        int index = pMemberVariableName[4] - '1';
        if (index >= 0 && index < kStars)
        {
            CCSprite* star = dynamic_cast<CCSprite*>(pNode);
            // Retaining first keeps a node alive if the same one is bound twice. A node that is
            // not a sprite is stored as null.
            CC_SAFE_RETAIN(star);
            CC_SAFE_RELEASE(m_pStars[index]);
            m_pStars[index] = star;
            return true;
        }
    }
    return false;
}

SEL_MenuHandler ZR_NodeGerUnit::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Each macro returns its handler when the name set on the menu item matches; a name not listed
    // here gives null.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGerClick", ZR_NodeGerUnit::onGerClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSoldClick", ZR_NodeGerUnit::onSoldClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onChangeClick", ZR_NodeGerUnit::onChangeClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onEnhanceClick", ZR_NodeGerUnit::onEnhanceClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onUpdateClick", ZR_NodeGerUnit::onUpdateClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onChooseClick", ZR_NodeGerUnit::onChooseClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onChooseNoneClick", ZR_NodeGerUnit::onChooseNoneClick);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeGerUnit::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
