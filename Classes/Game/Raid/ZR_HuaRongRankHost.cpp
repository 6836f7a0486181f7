/*
 * Shows the HuaRong ranking panel: star-tier tabs, a switch between today and yesterday, the
 * ranked rows and the tier's rewards. onEnterLayerRank loads the layout, whose nodes and buttons
 * are matched by name, and onResetData draws it from the event record. A tap on a tab or on the
 * day switch leaves the rows alone: it sends a request through ZR_EventManager, and the new list
 * appears when onResetData runs again. Closing drops most of the bound nodes, and the next opening
 * loads the layout afresh.
 */
#include "ZR_HuaRongRankHost.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "Game/Raid/ZR_EventData2.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Raid/ZR_HuaRongCommon.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "ZR_Format.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "menu_nodes/CCMenuItemImage.h"

#include <cstring>
#include <string>
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kRankLayout = "ccbfiles/gui_huarong_rank.ccbi";
const char* const kNormalFrame = "normalItem";
const char* const kSelectFrame = "selectItem";

// Releases the member and nulls it, so a second pass does nothing; closing the panel and then
// destroying the host runs onExitLayerRank twice.
template <class T>
void dropMember(T*& member)
{
    CC_SAFE_RELEASE(member);
    member = nullptr;
}

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

void setShown(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

CCSpriteFrame* frameOf(CCNode* image)
{
    CCSprite* sprite = dynamic_cast<CCSprite*>(image);
    return sprite ? sprite->displayFrame() : nullptr;
}

}  // namespace

ZR_HuaRongRankHost::ZR_HuaRongRankHost()
    : m_pEvent(nullptr)
    , m_pRankPanel(nullptr)
    , m_pYesdayMenu(nullptr)
    , m_pTodayMenu(nullptr)
    , m_pTextList(nullptr)
    , m_normalColour(ccc3(255, 255, 255))
    , m_ownColour(ccc3(255, 255, 255))
{
    for (int i = 0; i < kRankRows; ++i)
    {
        m_pBoard[i] = nullptr;
        m_pUserName[i] = nullptr;
        m_pScore[i] = nullptr;
        m_pReward[i] = nullptr;
    }
    for (int i = 0; i < kStarTabs; ++i)
        m_pStarItem[i] = nullptr;
}

ZR_HuaRongRankHost::~ZR_HuaRongRankHost()
{
    onExitLayerRank();
    // onExitLayerRank leaves the reward labels alone, so they are dropped here.
    for (int i = 0; i < kRankRows; ++i)
        dropMember(m_pReward[i]);
}

// Tiers count from 1 and array slots from 0, so the lower bound keeps tier - 1 from going
// negative: 0 becomes 1, and with four tabs 9 becomes 4.
unsigned char ZR_HuaRongRankHost::clampTier(int tier)
{
    if (tier < 1)
        return 1;
    if (tier > kStarTabs)
        return kStarTabs;
    return (unsigned char)tier;
}

// Builds each indexed name, such as m_pBoard0, and stops at the first member that takes the node;
// false tells the caller that none did.
bool ZR_HuaRongRankHost::bindRankMember(const char* name, CCNode* node)
{
    char want[32];
    for (int i = 0; i < kRankRows; ++i)
    {
        snprintf(want, sizeof(want), "m_pBoard%d", i);
        if (zr_window::bind(name, want, node, m_pBoard[i]))
            return true;
        snprintf(want, sizeof(want), "m_pUserName%d", i);
        if (zr_window::bind(name, want, node, m_pUserName[i]))
            return true;
        snprintf(want, sizeof(want), "m_pScore%d", i);
        if (zr_window::bind(name, want, node, m_pScore[i]))
            return true;
        snprintf(want, sizeof(want), "m_pReward%d", i);
        if (zr_window::bind(name, want, node, m_pReward[i]))
            return true;
    }
    for (int i = 0; i < kStarTabs; ++i)
    {
        snprintf(want, sizeof(want), "m_pStarItem%d", i);
        if (zr_window::bind(name, want, node, m_pStarItem[i]))
            return true;
    }
    return zr_window::bind(name, "m_pYesdayMenu", node, m_pYesdayMenu) ||
           zr_window::bind(name, "m_pTodayMenu", node, m_pTodayMenu) ||
           zr_window::bind(name, "m_pTextList", node, m_pTextList);
}

// Names are compared letter for letter, odd spellings included, so they must stay the same as in
// the layout.
SEL_MenuHandler ZR_HuaRongRankHost::resolveRankMenu(const char* name)
{
    static const struct
    {
        const char* name;
        SEL_MenuHandler handler;
    } handlers[] = {
        {"onStarOneListClick", menu_selector(ZR_HuaRongRankHost::onStarOneListClick)},
        {"onStarTowListClick", menu_selector(ZR_HuaRongRankHost::onStarTowListClick)},
        {"onStarThreeListClick", menu_selector(ZR_HuaRongRankHost::onStarThreeListClick)},
        {"onStarFourListClick", menu_selector(ZR_HuaRongRankHost::onStarFourListClick)},
        {"onYesTayMenu", menu_selector(ZR_HuaRongRankHost::onYesTayMenu)},
        {"onTodayClick", menu_selector(ZR_HuaRongRankHost::onTodayClick)},
    };
    for (const auto& h : handlers)
        if (name && std::strcmp(name, h.name) == 0)
            return h.handler;
    return nullptr;
}

SEL_CCControlHandler ZR_HuaRongRankHost::resolveRankControl(const char* name)
{
    if (name && std::strcmp(name, "onRankCloseClick") == 0)
        return cccontrol_selector(ZR_HuaRongRankHost::onRankCloseClick);
    return nullptr;
}

// The today button is shown while yesterday's list is on view, so its visibility serves as the
// flag; with no button bound the answer is today.
bool ZR_HuaRongRankHost::showsYesterday() const
{
    return m_pTodayMenu && m_pTodayMenu->isVisible();
}

void ZR_HuaRongRankHost::askOwnRank(float seconds)
{
    if (!m_pEvent)
        return;
    ZR_Message::sharedZR_Message()->showMessage("查看排行", seconds);
    ZR_EventManager::getInstence()->cs_hron_cur_rank_list(m_pEvent->getStar());
}

void ZR_HuaRongRankHost::onEnterLayerRank()
{
    if (!m_pRankPanel)
    {
        CCNode* root = zr_huarong::panelWindow(zr_window::readLayout(kRankLayout, this));
        if (!root)
            return;
        m_pRankPanel = root;
        // The parent keeps the panel alive; m_pRankPanel is a plain pointer that takes no
        // reference of its own.
        addChild(root);
        setShown(m_pTodayMenu, false);
        // The two colours as the layout gives them, taken once per opening.
        if (m_pBoard[0])
            m_normalColour = m_pBoard[0]->getColor();
        // Both colours must be read before onResetData recolours the boards; the last row's colour
        // marks the player's own row.
        if (m_pBoard[kRankRows - 1])
            m_ownColour = m_pBoard[kRankRows - 1]->getColor();
        // The first tab's two looks are cached under shared names for use on all the tabs. This
        // has to happen before highlightTab changes a normal image, which could then no longer
        // supply the plain frame.
        if (m_pStarItem[0])
        {
            CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
            if (CCSpriteFrame* normal = frameOf(m_pStarItem[0]->getNormalImage()))
                cache->addSpriteFrame(normal, kNormalFrame);
            if (CCSpriteFrame* selected = frameOf(m_pStarItem[0]->getSelectedImage()))
                cache->addSpriteFrame(selected, kSelectFrame);
        }
    }
    onResetData();
}

void ZR_HuaRongRankHost::onResetData()
{
    if (!m_pEvent)
        return;
    const bool yesterday = showsYesterday();
    CCArray* list = yesterday ? m_pEvent->getLastRankList() : m_pEvent->getRankList();
    const std::string own = ZR_RoleData::getInstance()->getName();
    int filled = 0;
    // Stops at the end of the list, at the last row or at an entry of another type. With 3
    // entries, rows 0 to 2 are filled and blanking starts at row 3.
    for (; list && filled < kRankRows && (unsigned int)filled < list->count(); ++filled)
    {
        ZR_EventRole* row = dynamic_cast<ZR_EventRole*>(list->objectAtIndex(filled));
        if (!row)
            break;
        const std::string name = row->getUserName();
        setText(m_pUserName[filled], name);
        setText(m_pScore[filled], ZR_Format::fill("%d关", {(int)row->getSore()}));
        if (m_pBoard[filled])
            m_pBoard[filled]->setColor(name == own ? m_ownColour : m_normalColour);
    }
    // The colour is reset too, or a row that was the player's own in the previous list would stay
    // marked.
    for (int i = filled; i < kRankRows; ++i)
    {
        setText(m_pUserName[i], " ");
        setText(m_pScore[i], " ");
        if (m_pBoard[i])
            m_pBoard[i]->setColor(m_normalColour);
    }
    setText(m_pTextList, yesterday ? "昨日排行" : "今日排行");
    // A tier a reply carries beyond the four tabs shows the nearest one.
    const unsigned char tier = clampTier(yesterday ? m_pEvent->getLastStar() : m_pEvent->getCurStar());
    // Called before the reward texts are read below, with the record's current tier unclamped and
    // the tier on view clamped.
    onRankFilled(m_pEvent->getCurStar(), tier);
    for (int i = 0; i < kRankRows; ++i)
        setText(m_pReward[i], m_pEvent->getReward(tier - 1, i));
    highlightTab(tier, kSelectFrame);
}

// Selection is drawn by swapping the frame of the tab's normal image. Nothing changes when the
// frame is not cached or the tab has no sprite.
void ZR_HuaRongRankHost::highlightTab(unsigned char tier, const char* frame)
{
    CCSpriteFrame* shown = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
    CCMenuItemImage* tab = m_pStarItem[clampTier(tier) - 1];
    CCSprite* normal = tab ? dynamic_cast<CCSprite*>(tab->getNormalImage()) : nullptr;
    if (shown && normal)
        normal->setDisplayFrame(shown);
}

void ZR_HuaRongRankHost::onGetInfo(unsigned char tier)
{
    if (!m_pEvent)
        return;
    tier = clampTier(tier);
    ZR_Message::sharedZR_Message()->showMessage("查看排行", starWaitSeconds());
    unsigned char previous = 0;
    // The old tier comes from the day on view, the same source onResetData used to highlight its
    // tab.
    if (showsYesterday())
    {
        previous = m_pEvent->getLastStar();
        ZR_EventManager::getInstence()->cs_hron_last_rank_list(tier);
    }
    else
    {
        previous = m_pEvent->getCurStar();
        ZR_EventManager::getInstence()->cs_hron_cur_rank_list(tier);
    }
    // Just the old tab is put back here; onResetData highlights the new one from the tier in the
    // record.
    highlightTab(clampTier(previous), kNormalFrame);
}

void ZR_HuaRongRankHost::onExitLayerRank()
{
    for (int i = 0; i < kRankRows; ++i)
    {
        dropMember(m_pBoard[i]);
        dropMember(m_pUserName[i]);
        dropMember(m_pScore[i]);
    }
    for (int i = 0; i < kStarTabs; ++i)
        dropMember(m_pStarItem[i]);
    dropMember(m_pYesdayMenu);
    dropMember(m_pTodayMenu);
    dropMember(m_pTextList);
}

void ZR_HuaRongRankHost::onRankFilled(unsigned char, unsigned char)
{
}

void ZR_HuaRongRankHost::onStarOneListClick(CCObject*)
{
    onGetInfo(1);
}

void ZR_HuaRongRankHost::onStarTowListClick(CCObject*)
{
    onGetInfo(2);
}

void ZR_HuaRongRankHost::onStarThreeListClick(CCObject*)
{
    onGetInfo(3);
}

void ZR_HuaRongRankHost::onStarFourListClick(CCObject*)
{
    onGetInfo(4);
}

void ZR_HuaRongRankHost::onYesTayMenu(CCObject*)
{
    if (!m_pEvent)
        return;
    ZR_Message::sharedZR_Message()->showMessage("查看昨日排行", 600.0f);
    // The buttons flip before the request goes out, so the next onResetData reads yesterday's
    // list.
    setShown(m_pTodayMenu, true);
    setShown(m_pYesdayMenu, false);
    // Asks for the tier on view today, so changing the day keeps the highlighted tab and none has
    // to be put back.
    ZR_EventManager::getInstence()->cs_hron_last_rank_list(clampTier(m_pEvent->getCurStar()));
}

void ZR_HuaRongRankHost::onTodayClick(CCObject*)
{
    if (!m_pEvent)
        return;
    ZR_Message::sharedZR_Message()->showMessage("查看近日排行", 600.0f);
    setShown(m_pTodayMenu, false);
    setShown(m_pYesdayMenu, true);
    // The tier comes from yesterday's list here, since that is the one being left.
    ZR_EventManager::getInstence()->cs_hron_cur_rank_list(clampTier(m_pEvent->getLastStar()));
}

void ZR_HuaRongRankHost::onRankCloseClick(CCObject*, unsigned int)
{
    if (!m_pRankPanel)
        return;
    // The parent may hold the last reference, so the pointer is cleared right after the removal; a
    // later onEnterLayerRank then builds a new panel instead of redrawing this one.
    m_pRankPanel->removeFromParentAndCleanup(true);
    m_pRankPanel = nullptr;
    onExitLayerRank();
}
