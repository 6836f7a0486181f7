/*
 * Draws the exploration map from the encounters held by ZR_ExplorerManager and keeps its counters
 * and switch up to date. init loads the layout, which binds the nodes, then places the encounters
 * and fills the remaining slots with open or locked markers; onResetWnd clears and repeats that
 * placement. The slot chosen for an encounter is written back into its data, so a redraw puts it
 * in the same place. A first visit also runs a six-page story, in which closing one dialog opens
 * the next.
 */
#include "ZR_LayerAdventure.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "CCDirector.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "support/user_default/CCUserDefault.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Campaign/ZR_NodeDungeonCooinate.h"
#include "Game/Explore/ZR_ExplorerData.h"
#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/Explore/ZR_NodeQuickSearch.h"
#include "Game/Reward/ZR_LayerTutorialDialog.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_chapter_1.ccbi";
const char* const kAutoKey = "autoGoDiscovery";
const char* const kShopBox = "pic_bkgfull11_0.png";
const char* const kSlotBox = "pic_bkgfull10_0.png";
const int kMarkerEncounter = 1;
const int kMarkerLocked = 8;
const int kMarkerOpen = 9;
const int kQuickKind = 13;
// Encounter markers are drawn smaller than on the campaign maps, so that two rows fit.
const float kMarkerScale = 0.8f;
const int kHubTag = 101;
const int kCampaignTag = 102;

// The loop in onResetWnd, the end test in first_in_dlg and the m_story array all count on exactly
// six pages. The third and fourth texts each span two literals that the language joins, so the
// missing comma between them is intended.
const char* const kStory[6] = {
    "主公真厉害！假以时日，必能一统天下",
    "主公，奇遇可以带给你不一样的战役感受",
    "奇遇探索中，可以开启奇货铺，奇货铺可以买到各种装备道具，主公可以使用刷新令来刷新商铺里面的奇货，自动刷新时间到"
    "时也会自动更新商铺里的奇货",
    "奇遇探索中，还可以开启聚贤庄，聚贤庄可以使用声望招募到各国的武将，主公可以使用刷新令来刷新聚贤庄里面的武将，自"
    "动刷新时间到时也会自动更新聚贤庄里面的武将",
    "奇遇探索中，更可以开启遭遇战和神秘的关卡，主公闯过全部的关卡后，会获得丰厚的奖励",
    "主公，你还不心动吗，快开启探索之路吧！",
};

// A label that the layout did not bind is null and is simply skipped.
void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

// An encounter marker's drawing is centred on its own middle: put that on the place's point.
void centre(ZR_NodeDungeonCooinate* marker)
{
    // The marker's first child is taken as its drawing; a marker without children keeps its scale
    // and position.
    CCArray* children = marker->getChildren();
    CCNode* root = children && children->count() ? static_cast<CCNode*>(children->objectAtIndex(0)) : nullptr;
    if (!root)
        return;
    // The offset is scaled too, because the position counts in the parent's units: an anchor at
    // (50, 40) gives the position (40, 32).
    const CCPoint anchor = root->getAnchorPointInPoints();
    marker->setScale(kMarkerScale);
    marker->setPosition(CCPoint(anchor.x * kMarkerScale, anchor.y * kMarkerScale));
}

// When the frame is not in the cache, the marker keeps the box it was created with.
void showBox(ZR_NodeDungeonCooinate* marker, const char* frame)
{
    CCScale9Sprite* box = marker->getSpriteBox();
    CCSpriteFrame* f = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
    if (box && f)
        box->setSpriteFrame(f);
}

}  // namespace

ZR_LayerAdventure::ZR_LayerAdventure()
    : m_pSearchCount(nullptr), m_pSearchRecover(nullptr), m_pSearchVipLimit(nullptr), m_pMenuAuto(nullptr),
      m_pNodeFind(nullptr), m_pMarkers(new CCArray()), m_pChapterItem(nullptr), m_pChapterGer(nullptr),
      m_nLocked(0), m_pItemShopBack(nullptr), m_pGerShopBack(nullptr), m_nDialogIndex(0), m_pDialog(nullptr),
      m_bFirst(false), m_bOpenedFirst(false)
{
    // The slots are a plain array, so they must be nulled by hand: the destructor releases each
    // one that is not null, even if the layout was not loaded.
    for (CCNode*& slot : m_pSlots)
        slot = nullptr;
    // Auto-explore is off whenever the map is built.
    setAutoOn(false);
}

ZR_LayerAdventure::~ZR_LayerAdventure()
{
    // The dialog hangs on the scene, not on this layer, so it could outlive the layer. Its
    // callback is cleared first, so that closing it cannot call into a destroyed object.
    if (m_pDialog)
    {
        m_pDialog->setCallBack(nullptr, nullptr);
        m_pDialog->removeFromParentAndCleanup(true);
        m_pDialog->release();
        m_pDialog = nullptr;
    }
    // Each bound node is released here, so the binding has to leave one held reference for each
    // member.
    CC_SAFE_RELEASE(m_pSearchCount);
    CC_SAFE_RELEASE(m_pSearchRecover);
    CC_SAFE_RELEASE(m_pSearchVipLimit);
    CC_SAFE_RELEASE(m_pMenuAuto);
    for (CCNode*& slot : m_pSlots)
        CC_SAFE_RELEASE(slot);
    CC_SAFE_RELEASE(m_pNodeFind);
    CC_SAFE_RELEASE(m_pMarkers);
    CC_SAFE_RELEASE(m_pChapterItem);
    CC_SAFE_RELEASE(m_pChapterGer);
    CC_SAFE_RELEASE(m_pItemShopBack);
    CC_SAFE_RELEASE(m_pGerShopBack);
}

// A window whose init fails is deleted directly, since it has not been given to the autorelease
// pool yet.
ZR_LayerAdventure* ZR_LayerAdventure::create(bool first)
{
    ZR_LayerAdventure* window = new ZR_LayerAdventure();
    if (window->init(first))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerAdventure::isAutoOn()
{
    return CCUserDefault::sharedUserDefault()->getBoolForKey(kAutoKey, false);
}

void ZR_LayerAdventure::setAutoOn(bool on)
{
    CCUserDefault::sharedUserDefault()->setBoolForKey(kAutoKey, on);
}

bool ZR_LayerAdventure::init(bool first)
{
    if (!CCLayer::init())
        return false;
    // findOnScene looks the layer up by this tag.
    setTag(kTag);
    // Reading the layout calls onAssignCCBMemberVariable, so the labels and slots can be used only
    // after this step.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    ZR_RoleData* role = ZR_RoleData::getInstance();
    setText(m_pSearchCount, countText(role->getDiscoveryTimes(), role->getDiscoveryTimesMax()));
    setText(m_pSearchVipLimit,
            ZR_Format::fill("VIP%d可以使用", {(int)ZR_ExplorerManager::getInstance()->getAutoExplorerVipLimit()}));
    // Fills the countdown at once, so it does not show the layout's own text until the first
    // scheduled tick.
    tickTime(0.0f);
    m_pMarkers->removeAllObjects();
    // This comes before the placement, because showBox looks its frames up by name in this cache.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("pic_32.plist");
    // The first placement takes the first free slot for every slot encounter.
    CCArray* active = ZR_ExplorerManager::getInstance()->getExplorerArray();
    for (unsigned int i = 0; i < active->count(); ++i)
    {
        ZR_ExplorerData* e = static_cast<ZR_ExplorerData*>(active->objectAtIndex(i));
        // A position of -1 means that no slot is chosen yet. Types 2 and 3 are left alone, as they
        // go to the shop places.
        if (e->getType() != 2 && e->getType() != 3)
            e->setPos(-1);
    }
    fillEmptySlots(placeEncounters(true));
    if (ZR_NodeQuickSearch* quick = ZR_NodeQuickSearch::create(kQuickKind))
    {
        if (m_pNodeFind)
            m_pNodeFind->addChild(quick);
        else
            addChild(quick);
    }
    // Without an interval, the tick runs on every frame.
    schedule(schedule_selector(ZR_LayerAdventure::tickTime));
    // The first onResetWnd uses up m_bFirst, while m_bOpenedFirst keeps the value for getIsFirst.
    m_bFirst = first;
    m_bOpenedFirst = first;
    dirty();
    return true;
}

// Picks the same parent as init did: the find node, or the layer itself when the layout has none.
// The panel must carry tag 109 to be found.
ZR_NodeQuickSearch* ZR_LayerAdventure::getQuick()
{
    CCNode* holder = m_pNodeFind ? m_pNodeFind : this;
    return dynamic_cast<ZR_NodeQuickSearch*>(holder->getChildByTag(kQuickTag));
}

ZR_LayerAdventure* ZR_LayerAdventure::findOnScene()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    CCNode* hub = scene ? scene->getChildByTag(kHubTag) : nullptr;
    CCNode* campaign = hub ? hub->getChildByTag(kCampaignTag) : nullptr;
    return campaign ? dynamic_cast<ZR_LayerAdventure*>(campaign->getChildByTag(kTag)) : nullptr;
}

// Number 1 is index 0. Number 9 gives the last bound node, which the placement does not use
// because it stops at kSlots, 8.
CCNode* ZR_LayerAdventure::getSlot(int number)
{
    return number >= 1 && number <= 9 ? m_pSlots[number - 1] : nullptr;
}

// A slot is free only while it has no children, and open and locked markers count as children.
// Encounters must therefore be placed before fillEmptySlots runs.
int ZR_LayerAdventure::firstFreeSlot()
{
    for (int k = 0; k < kSlots; ++k)
        if (m_pSlots[k] && m_pSlots[k]->getChildrenCount() == 0)
            return k;
    return -1;
}

// Puts a marker on the map for each encounter that has not expired. Shop encounters, kinds 2 and
// 3, go to their own two places and are left out of the returned count, which fillEmptySlots needs
// to know how many slots remain.
int ZR_LayerAdventure::placeEncounters(bool hideShopBacks)
{
    ZR_ExplorerManager* manager = ZR_ExplorerManager::getInstance();
    CCArray* active = manager->getExplorerArray();
    const long long now = (long long)SocketClient::getInstance()->getServerTime();
    int placed = 0;
    for (unsigned int i = 0; i < active->count(); ++i)
    {
        ZR_ExplorerData* e = static_cast<ZR_ExplorerData*>(active->objectAtIndex(i));
        // A close time of 0 means no expiry. One equal to the server time is still shown: with
        // 100, the encounter disappears at 101.
        if (e->getCloseTime() > 0 && (long long)e->getCloseTime() < now)
            continue;
        const int kind = e->getType();
        if (kind == 2 || kind == 3)
        {
            CCNode* place = kind == 2 ? m_pChapterItem : m_pChapterGer;
            ZR_NodeDungeonCooinate* marker = ZR_NodeDungeonCooinate::create(kMarkerEncounter);
            if (!marker)
                continue;
            marker->setLabel(e->getName());
            marker->setNodeId(e->getID());
            marker->setFrame(e->getIcon());
            marker->setTag(e->getPos());
            centre(marker);
            if (place)
                place->addChild(marker);
            showBox(marker, kShopBox);
            // Only the call from init hides the sprite behind a shop; a redraw leaves it as it is.
            if (hideShopBacks)
            {
                CCSprite* back = kind == 2 ? m_pItemShopBack : m_pGerShopBack;
                if (back)
                    back->setVisible(false);
            }
            continue;
        }
        ZR_NodeDungeonCooinate* marker = ZR_NodeDungeonCooinate::create(kMarkerEncounter);
        if (!marker)
            continue;
        marker->setLabel(e->getName());
        centre(marker);
        // An encounter without a slot takes the first free one and remembers it in its data. One
        // that has a slot goes back to it, so redraws do not shuffle the map.
        if (e->getPos() < 0)
        {
            const int k = firstFreeSlot();
            // With no slot free, the position stays -1 and the marker is not put on the map,
            // though it is still counted and kept in m_pMarkers.
            if (k >= 0)
            {
                e->setPos(k);
                m_pSlots[k]->addChild(marker);
            }
        }
        else if (e->getPos() < kSlots && m_pSlots[e->getPos()])
        {
            m_pSlots[e->getPos()]->addChild(marker);
        }
        marker->setNodeId(e->getID());
        // Kinds 4 and 5 count down to the end of their collecting, the others to their closing.
        marker->setCloseTime(kind == 4 || kind == 5 ? e->getCollectEndTime() : e->getCloseTime());
        marker->setFrame(e->getIcon());
        marker->setTag(e->getPos());
        showBox(marker, kSlotBox);
        m_pMarkers->addObject(marker);
        ++placed;
    }
    return placed;
}

// Fills the slots after the encounters, open ones first. With one slot freed, 3 - 1 = 2 are locked
// and 8 - 2 = 6 are open; after four encounters, that gives two open markers and then two locked
// ones.
void ZR_LayerAdventure::fillEmptySlots(int placed)
{
    // Slots bought since the map was built open at its next redraw.
    m_nLocked = kLockableSlots - (int)ZR_RoleData::getInstance()->getEnCounterFreeNum();
    // More than three freed slots would make the number negative and the open count larger than
    // the map.
    if (m_nLocked < 0)
        m_nLocked = 0;
    int n = placed;
    const int open = kSlots - m_nLocked;
    while (n < kSlots)
    {
        const int kind = n < open ? kMarkerOpen : kMarkerLocked;
        const int j = firstFreeSlot();
        if (j >= 0)
        {
            if (ZR_NodeDungeonCooinate* marker = ZR_NodeDungeonCooinate::create(kind))
            {
                marker->setTag(j);
                m_pSlots[j]->addChild(marker);
            }
        }
        // The counter moves on even when no slot was free or no marker was made, so the loop is
        // sure to end.
        ++n;
    }
}

// The switch has no state of its own on screen: the normal image borrows the selected image's
// frame for on and the disabled image's frame for off. Call it after each change of the setting.
void ZR_LayerAdventure::showAutoSwitch()
{
    if (!m_pMenuAuto)
        return;
    CCSprite* normal = dynamic_cast<CCSprite*>(m_pMenuAuto->getNormalImage());
    CCSprite* look = dynamic_cast<CCSprite*>(isAutoOn() ? m_pMenuAuto->getSelectedImage()
                                                         : m_pMenuAuto->getDisabledImage());
    if (normal && look && look->displayFrame())
        normal->setDisplayFrame(look->displayFrame());
}

// Slots and shop places must be emptied before the placement, or firstFreeSlot would find the old
// markers and see no room. The story starts at most once per window, as m_bFirst is cleared
// afterwards.
void ZR_LayerAdventure::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    m_pMarkers->removeAllObjects();
    for (int k = 0; k < kSlots; ++k)
        if (m_pSlots[k])
            m_pSlots[k]->removeAllChildrenWithCleanup(true);
    if (m_pChapterGer)
        m_pChapterGer->removeAllChildrenWithCleanup(true);
    if (m_pChapterItem)
        m_pChapterItem->removeAllChildrenWithCleanup(true);
    fillEmptySlots(placeEncounters(false));
    showAutoSwitch();
    if (m_bFirst)
    {
        m_nDialogIndex = 0;
        for (int i = 0; i < 6; ++i)
            m_story[i] = kStory[i];
        openDialog();
        m_bFirst = false;
    }
}

// Shows the page at m_nDialogIndex, which must be 0 to 5. The dialog goes on the scene with a high
// z order, to lie above the windows there.
void ZR_LayerAdventure::openDialog()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    ZR_LayerTutorialDialog* dialog = ZR_LayerTutorialDialog::create(m_story[m_nDialogIndex].c_str(), true);
    if (!dialog || !scene)
        return;
    dialog->setCallBack(this, callfunc_selector(ZR_LayerAdventure::first_in_dlg));
    scene->addChild(dialog, kDialogZ);
    // Our own reference keeps the pointer valid for the destructor, even after the dialog has left
    // the scene. The reference to the page before is dropped next.
    dialog->retain();
    CC_SAFE_RELEASE(m_pDialog);
    m_pDialog = dialog;
}

// Runs each time a page closes. Closing pages 0 to 4 opens the next one; closing page 5 makes the
// index 6 and ends the story.
void ZR_LayerAdventure::first_in_dlg()
{
    ++m_nDialogIndex;
    if (m_nDialogIndex < 6)
    {
        openDialog();
        return;
    }
    if (!m_pDialog)
        return;
    CC_SAFE_RELEASE_NULL(m_pDialog);
    m_bFirst = false;
    // The layer does not know its container, so it climbs the parents to the nearest campaign
    // layer and tells it that the first visit is over.
    for (CCNode* node = getParent(); node; node = node->getParent())
    {
        if (ZR_LayerMainCampaign* campaign = dynamic_cast<ZR_LayerMainCampaign*>(node))
        {
            campaign->setIsFisrt(false);
            break;
        }
    }
}

// Minutes are not split into hours: 125 seconds give 02:05 and 3725 give 62:05. A negative value
// shows as 00:00.
std::string ZR_LayerAdventure::recoverText(int r)
{
    if (r < 0)
        r = 0;
    return ZR_Format::fill("次数回复:%02d:%02d", {r / 60, r % 60});
}

std::string ZR_LayerAdventure::countText(int times, int max)
{
    return ZR_Format::fill("探索次数：%d/%d", {times, max});
}

void ZR_LayerAdventure::tickTime(float)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    const int t = role->getDiscoveryTimes();
    const int m = role->getDiscoveryTimesMax();
    long long r = 0;
    // The countdown runs only while explores are missing; at the maximum it shows 00:00. Both
    // times are widened to signed 64 bits first, so a recovery time already past gives a negative
    // number, set to 0 below, rather than a huge one.
    if (t < m)
        r = (long long)role->getNextDscvTime() - (long long)SocketClient::getInstance()->getServerTime();
    if (r < 0)
        r = 0;
    setText(m_pSearchRecover, recoverText((int)r));
    setText(m_pSearchCount, countText(t, m));
}

// A VIP level equal to the limit is enough. Below it, a message is shown and the setting stays
// unchanged.
void ZR_LayerAdventure::onAotuResearchClick(CCObject*)
{
    const int limit = ZR_ExplorerManager::getInstance()->getAutoExplorerVipLimit();
    if ((int)ZR_RoleData::getInstance()->getVipLevel() < limit)
    {
        ZR_Message::sharedZR_Message()->showMessage(ZR_Format::fill("VIP%d 以上才能使用这个功能", {limit}).c_str());
        return;
    }
    setAutoOn(!isAutoOn());
    showAutoSwitch();
}

bool ZR_LayerAdventure::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // The layout names count from 1 and the array from 0, so "chapter1" is bound to m_pSlots[0]
    // and "chapter9" to m_pSlots[8].
    for (int i = 0; i < 9; ++i)
        if (zr_window::bind(name, ZR_Format::fill("chapter%d", {i + 1}).c_str(), pNode, m_pSlots[i]))
            return true;
    // The chain stops at the first name that matches, and a name unknown here goes on to the base
    // window.
    return zr_window::bind(name, "m_pSearchCount", pNode, m_pSearchCount) ||
           zr_window::bind(name, "m_pSearchRecover", pNode, m_pSearchRecover) ||
           zr_window::bind(name, "m_pSearchVipLimit", pNode, m_pSearchVipLimit) ||
           zr_window::bind(name, "m_pMenuAuto", pNode, m_pMenuAuto) ||
           zr_window::bind(name, "m_pNodeFind", pNode, m_pNodeFind) ||
           zr_window::bind(name, "chapter_item", pNode, m_pChapterItem) ||
           zr_window::bind(name, "chapter_ger", pNode, m_pChapterGer) ||
           zr_window::bind(name, "m_pItemShopBack", pNode, m_pItemShopBack) ||
           zr_window::bind(name, "m_pGerShopBack", pNode, m_pGerShopBack) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerAdventure::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    // The macro returns from the function when the name matches, so the null below is for other
    // names. The text must be spelled exactly as in the layout.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAotuResearchClick", ZR_LayerAdventure::onAotuResearchClick);
    return nullptr;
}

// The resolver interface demands this method, but no control events are handled here.
SEL_CCControlHandler ZR_LayerAdventure::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
