/*
 * Picks one strengthening suggestion out of eight numbers, shows its title, description and
 * picture in a modal pop-up, and sends the player to the matching screen on a tap. findSuggestions
 * fills the eight numbers, create passes them to init, and init settles m_nIndex, which later
 * decides both the content and the target in onGoIndexClick. Reading the main layout binds the
 * labels and the picture holder through onAssignCCBMemberVariable, so texts and picture can be
 * placed only after that. Targets open either through the main screen found among the parents or
 * through the hub, whose switch may remove this pop-up.
 */
#include "ZR_LayerAutoMatic.h"

#include <cstring>

#include "Game/Window/ZR_LayoutReader.h"
#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_LayerListOther.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Training/ZR_LayerGerEnhance.h"
#include "Game/Training/ZR_LayerGerEnhanceSpecial.h"
#include "Game/Upgrade/ZR_LayerItemEnhance.h"
#include "Game/Upgrade/ZR_LayerItemForge.h"
#include "Game/Upgrade/ZR_LayerTreasureEnhance.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"
#include "ZR_Format.h"
#include "ZR_LayerCommandMenu.h"
#include "ZR_LayerMain.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "platform/CCCommon.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_audomatic.ccbi";
// Suggestions of one kind share a picture: this one serves entries 0 and 1, the equipment one
// entries 2, 3 and 7, the treasure one entries 4 and 5.
const char* const kGeneralPicture = "ccbfiles/obj_automatic_wujiang.ccbi";
const char* const kEquipPicture = "ccbfiles/obj_automatic_zhuangbei.ccbi";
const char* const kTreasurePicture = "ccbfiles/obj_automatic_fabao.ccbi";
const char* const kLineupPicture = "ccbfiles/obj_automatic_zhenwei.ccbi";

// Text keys are a base plus the suggestion's index: index 2 gives title 50000109 and description
// 50000116. The title range has room for indexes 0 to 6 only, since index 7 would land on
// 50000114, the first description; init therefore sets both texts of kOtherItems by hand.
const int kFirstTitleKey = 50000107;
const int kFirstDescriptionKey = 50000114;

// The values are positions in m_entries and also the priority, because init takes the lowest
// position that is not 0. Renumbering them would change the order, the text keys and the meaning
// of the arrays callers pass in.
enum
{
    kComposeGeneral = 0,
    kRankUpGeneral = 1,
    kEquipList = 2,
    kRankUpItem = 3,
    kRobTreasure = 4,
    kRefineTreasure = 5,
    kLineup = 6,
    kOtherItems = 7
};

// Qualities and ranks from which the god and saint steps and the god-forge apply.
const unsigned short kGodQuality = 9;
const unsigned short kSaintQuality = 19;
const unsigned char kForgeRank = 9;

const int kLineupPlaces = 6;

const int kEquipListPage = 10;

// The text manager is asked with the key as a decimal string, so the number is formatted first.
std::string text(int key)
{
    return ZR_TextMgr::getText(ZR_Format::fill("%d", {key}));
}

}  // namespace

ZR_LayerAutoMatic::ZR_LayerAutoMatic()
    : m_nIndex(-1)
    , m_pNode(nullptr)
    , m_pTitle(nullptr)
    , m_pDiscrible(nullptr)
{
    // Zero means "does not apply", so a window created with null entries has no suggestion and
    // m_nIndex stays -1.
    memset(m_entries, 0, sizeof(m_entries));
}

// Gives back the references taken in onAssignCCBMemberVariable; a member the layout never bound is
// still null and is skipped.
ZR_LayerAutoMatic::~ZR_LayerAutoMatic()
{
    CC_SAFE_RELEASE(m_pNode);
    CC_SAFE_RELEASE(m_pTitle);
    CC_SAFE_RELEASE(m_pDiscrible);
}

// A window whose init fails has not been autoreleased yet, so it can be deleted directly.
ZR_LayerAutoMatic* ZR_LayerAutoMatic::create(const unsigned long long* entries)
{
    ZR_LayerAutoMatic* window = new ZR_LayerAutoMatic();
    if (window->init(entries))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerAutoMatic::init(const unsigned long long* entries)
{
    if (!CCLayer::init())
        return false;
    if (entries)
        memcpy(m_entries, entries, sizeof(m_entries));
    // The loop ends as soon as m_nIndex leaves -1, so the first entry in use wins. With entries 6
    // and 7 both set to 1, m_nIndex becomes 6 and the lineup is suggested; the box has to wait for
    // a later pop-up.
    for (int i = 0; i < kSuggestionCount && m_nIndex < 0; ++i)
        if (m_entries[i] != 0)
            m_nIndex = i;

    // With index -1 no key is built, and title, description and picture stay empty.
    if (m_nIndex >= 0)
    {
        m_title = text(kFirstTitleKey + m_nIndex);
        m_description = text(kFirstDescriptionKey + m_nIndex);
    }
    switch (m_nIndex)
    {
    case kComposeGeneral:
        m_picture = kGeneralPicture;
        break;
    case kRankUpGeneral:
        m_picture = kGeneralPicture;
        // Entry 1 is a general's unique id. Only qualities of exactly 9 or 19 replace the
        // description; another quality, or a general that is not found, keeps the ordinary text
        // 50000115.
        if (GerData* general = ZR_GerManager::getInstance()->getGerDataByUID(m_entries[m_nIndex]))
        {
            if (general->getGerQuallity() == kGodQuality)
                m_description = text(50000125);
            else if (general->getGerQuallity() == kSaintQuality)
                m_description = text(50000126);
        }
        break;
    case kEquipList:
        m_picture = kEquipPicture;
        break;
    case kRankUpItem:
        m_picture = kEquipPicture;
        // Entry 3 is an item's unique id; an item that is not found keeps the ordinary
        // description.
        if (ItemData* item = ItemManager::getInstance()->getItemDataByUID(m_entries[m_nIndex]))
        {
            if (item->getItemRank() == kForgeRank)
                m_description = text(50000130);
        }
        break;
    case kRobTreasure:
    case kRefineTreasure:
        m_picture = kTreasurePicture;
        break;
    case kLineup:
        m_picture = kLineupPicture;
        break;
    case kOtherItems:
        m_picture = kEquipPicture;
        m_title = text(50000128);
        m_description = text(50000129);
        break;
    default:
        break;
    }

    // Modal: an emptied wait box at the menus' priority takes every touch meant for
    // the hub's entries beneath; the pop-up's own menu, registered after it, goes first.
    if (ZR_MessageBox3* blocker = ZR_MessageBox3::create())
    {
        blocker->removeAllChildrenWithCleanup(true);
        CCSize size = getContentSize();
        blocker->setPosition(CCPoint(size.width / 2, size.height / 2));
        blocker->setTouchPriority(kCCMenuHandlerPriority);
        addChild(blocker);
    }

    // Has to come before the picture is read: this layout supplies m_pNode, the node the picture
    // is added to.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (root)
        addChild(root);

    if (!m_picture.empty())
    {
        CCNode* picture = zr_window::readLayout(m_picture.c_str(), this);
        if (picture && m_pNode)
            m_pNode->addChild(picture);
    }

    // A label may be null when the layout lacks it or binds a node of another kind, so each is
    // tested before use.
    if (m_pTitle)
        m_pTitle->setString(m_title.c_str());
    if (m_pDiscrible)
        m_pDiscrible->setString(m_description.c_str());
    return true;
}

// Clears the array first, so the caller need not initialise it. The two entries it can set hold a
// plain 1 as a flag, not a unique id.
void ZR_LayerAutoMatic::findSuggestions(unsigned long long entries[kSuggestionCount])
{
    memset(entries, 0, sizeof(unsigned long long) * kSuggestionCount);

    ZR_TeamData* team = ZR_TeamData::getInstance();
    int fielded = 0;
    for (int position = 0; position < kLineupPlaces; ++position)
    {
        TeamDataStruct* member = team->getTeamMemberByIndex(position);
        // A place counts as filled only when it has a member record and that record has a general.
        if (member && member->ger)
            ++fielded;
    }
    // Both conditions are needed: with four generals fielded and a limit of five, the lineup is
    // suggested only if some owned general is not in the team yet. One such general is enough, so
    // the search stops there.
    if (fielded < team->getLimitGer())
    {
        CCArray* owned = ZR_GerManager::getInstance()->getGerDataArray();
        for (unsigned int i = 0; owned && i < owned->count(); ++i)
        {
            GerData* general = dynamic_cast<GerData*>(owned->objectAtIndex(i));
            if (general && !team->checkInTeam(general))
            {
                entries[kLineup] = 1;
                break;
            }
        }
    }

    ItemManager* items = ItemManager::getInstance();
    CCArray* bag = items->getItemDataArray();
    for (unsigned int i = 0; bag && i < bag->count(); ++i)
    {
        ItemData* item = dynamic_cast<ItemData*>(bag->objectAtIndex(i));
        // An item without a row in the item table cannot be recognised as a box and is passed
        // over.
        ItemTemplete* templete = item ? items->getItemTempleteByID(item->getItemID()) : nullptr;
        if (templete && templete->getItemType() == kItemTypeBox && item->getItemNumber() > 0)
        {
            entries[kOtherItems] = 1;
            break;
        }
    }
}

// Walks up the parent chain, so it finds the main screen only while the pop-up is still attached;
// onGoIndexClick calls it before anything is closed.
ZR_LayerMain* ZR_LayerAutoMatic::findMainScreen()
{
    for (CCNode* node = getParent(); node; node = node->getParent())
        if (ZR_LayerMain* main = dynamic_cast<ZR_LayerMain*>(node))
            return main;
    return nullptr;
}

// Cases that break reach the popLayer at the end; those that return have already dealt with the
// pop-up or mean to leave it open. Without a main screen, the cases that break open nothing but
// still close the pop-up, while kRefineTreasure leaves it standing.
void ZR_LayerAutoMatic::onGoIndexClick(CCObject*)
{
    // Whatever goes below, this window lasts until the end of the frame.
    retain();
    autorelease();
    ZR_LayerMain* main = findMainScreen();
    switch (m_nIndex)
    {
    case kComposeGeneral:
        if (main)
            main->enterSubLayer(kSubLayerGerUnion);
        break;
    case kRankUpGeneral:
        if (GerData* ger = ZR_GerManager::getInstance()->getGerDataByUID(m_entries[kRankUpGeneral]))
        {
            // Qualities 9 and 19 lead to the special screen, matching the descriptions init chose
            // for them; 10, for example, leads to the ordinary one. Both screens take the
            // general's unique id.
            const unsigned short quality = ger->getGerQuallity();
            ZR_LayerWindow* screen = nullptr;
            if (quality == kGodQuality || quality == kSaintQuality)
                screen = ZR_LayerGerEnhanceSpecial::create(ger->getGerID());
            else
                screen = ZR_LayerGerEnhance::create(kGerEnhanceEntrOther, ger->getGerID());
            if (screen && main)
                main->pushLayer(screen, true);
        }
        break;
    case kRankUpItem:
        // The god forge from the top rank on, the rank-up below it, in the main screen's place.
        if (main)
        {
            ItemData* item = ItemManager::getInstance()->getItemDataByUID(m_entries[m_nIndex]);
            // Rank 9 opens the forge and rank 8 the rank-up screen; an item that is no longer
            // found also takes the second path.
            if (item && item->getItemRank() > 8)
                main->pushLayer(ZR_LayerItemForge::create(m_entries[m_nIndex]), true);
            else
                main->pushLayer(ZR_LayerItemEnhance::create(m_entries[m_nIndex]), true);
        }
        break;
    case kRefineTreasure:
        // A treasure no longer owned opens nothing; the pop-up stays.
        if (ZR_LayerTreasureEnhance* screen = main ? ZR_LayerTreasureEnhance::create(m_entries[m_nIndex]) : nullptr)
        {
            main->pushLayer(screen, false);
            break;
        }
        return;
    case kEquipList:
        if (main)
            main->enterSubLayer(kEquipListPage);
        break;
    case kRobTreasure:
        // The hub's switch replaces the main screen, and this pop-up goes with it.
        if (ZR_SceneMain* hub = ZR_LayerCommandMenu::findHub())
        {
            // Still here when the switch left the main screen in place; a screen the
            // client lacks leaves the pop-up as it is, under its notice.
            if (hub->enterLayer(kMainLayerPVP, kSubLayerTreasureRob, false) && getParent())
                popLayer(false);
            return;
        }
        break;
    case kLineup:
        if (ZR_SceneMain* hub = ZR_LayerCommandMenu::findHub())
        {
            // The result of the switch is not looked at here, so the pop-up closes whenever it
            // still has a parent, unlike in kRobTreasure.
            hub->enterLayer(kMainLayerTeam, kSubLayerGerEquip, false);
            // Still here when the switch left the main screen in place.
            if (getParent())
                popLayer(false);
            return;
        }
        break;
    case kOtherItems:
        if (main)
            main->pushLayer(ZR_LayerListOther::create(), true);
        break;
    default:
        break;
    }
    popLayer(false);
}

void ZR_LayerAutoMatic::onCloseClick(CCObject*)
{
    // popLayer can drop the last reference while the menu item's callback is still running; this
    // pair keeps the window alive until the autorelease pool is drained.
    retain();
    autorelease();
    popLayer(true);
}

bool ZR_LayerAutoMatic::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The base window gets the first chance to claim a name; only names it declines are compared
    // here.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this || !pMemberVariableName)
        return false;
    if (strcmp(pMemberVariableName, "m_pNode") == 0)
    {
        // Retaining before releasing keeps the node alive if the same one is bound twice.
        CC_SAFE_RETAIN(pNode);
        CC_SAFE_RELEASE(m_pNode);
        m_pNode = pNode;
        return true;
    }
    // Points at the member to fill, so both labels share the retain and release steps below.
    CCLabelTTF** label = nullptr;
    if (strcmp(pMemberVariableName, "m_pTitle") == 0)
        label = &m_pTitle;
    else if (strcmp(pMemberVariableName, "m_pDiscrible") == 0)
        label = &m_pDiscrible;
    if (!label)
        return false;
    // A node that is not a label leaves the member null, yet the name still counts as handled.
    CCLabelTTF* bound = dynamic_cast<CCLabelTTF*>(pNode);
    CC_SAFE_RETAIN(bound);
    CC_SAFE_RELEASE(*label);
    *label = bound;
    return true;
}

// The names are those the layout gives its menu items; each macro returns its handler when target
// and name match, so null is reached only for unknown names.
SEL_MenuHandler ZR_LayerAutoMatic::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGoIndexClick", ZR_LayerAutoMatic::onGoIndexClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerAutoMatic::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerAutoMatic::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
