/*
 * Shows the rewards of one base box and either a button to open it or a plain OK button. The
 * layout is read first and fills the member pointers; the box index is stored next, and onResetWnd
 * then fills the units and picks the button from the event manager's data. Opening sends a request
 * through that manager and closes the popup at once, without waiting for the reply. The index is
 * 0-based here but 1-based in the manager's calls on opened boxes.
 */
#include "ZR_LayerKingBoxInfo.h"
#include "menu_nodes/CCMenu.h"

#include <cstring>
#include <vector>

#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "sprite_nodes/CCSprite.h"

#include "ZR_Format.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Reward/ZR_RewardData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"

#include "ZR_KingTreasuresEventManager.h"
#include "menu_nodes/CCMenu.h"

USING_NS_CC;
USING_NS_CC_EXT;

const char* const ZR_LayerKingBoxInfo::kLayout = "ccbfiles/gui_kingstroe_boxinfo.ccbi";

namespace {

std::string numbered(const char* pattern, int n)
{
    return ZR_Format::fill(pattern, {(long long)n});
}

}  // namespace

ZR_LayerKingBoxInfo::ZR_LayerKingBoxInfo()
    : m_pQualities(), m_pFaces(), m_pNames(), m_pNums(), m_pGetBtn(nullptr), m_pOkBtn(nullptr), m_nBoxIndex(0)
{
}

ZR_LayerKingBoxInfo::~ZR_LayerKingBoxInfo()
{
    for (int i = 0; i < kUnits; ++i)
    {
        // The popup gives up a reference to each bound member here, so a member pointer has to own
        // one whenever it is not null.
        CC_SAFE_RELEASE(m_pQualities[i]);
        CC_SAFE_RELEASE(m_pFaces[i]);
        CC_SAFE_RELEASE(m_pNames[i]);
        CC_SAFE_RELEASE(m_pNums[i]);
    }
    CC_SAFE_RELEASE(m_pGetBtn);
    CC_SAFE_RELEASE(m_pOkBtn);
}

ZR_LayerKingBoxInfo* ZR_LayerKingBoxInfo::create(unsigned short boxIndex)
{
    ZR_LayerKingBoxInfo* popup = new ZR_LayerKingBoxInfo();
    if (popup->init(boxIndex))
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

bool ZR_LayerKingBoxInfo::init(unsigned short boxIndex)
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
    {
        // In cocos2d-x a lower priority value receives touches first, so one below the menu
        // default puts these controls ahead of ordinary menus under the popup.
        ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
        addChild(root);
    }
    // The index has to be set before onResetWnd, which uses it to look up the rewards and the
    // button state.
    setBoxIndex(boxIndex);
    onResetWnd();
    return true;
}

bool ZR_LayerKingBoxInfo::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    if (bind(name, "GetBtn", pNode, m_pGetBtn) || bind(name, "OkBtn", pNode, m_pOkBtn))
        return true;
    // Layout names count from 1 and the arrays from 0: sprite_face1 goes to m_pFaces[0] and num6
    // to m_pNums[5].
    for (int i = 0; i < kUnits; ++i)
        if (bind(name, numbered("sprite_quality%d", i + 1).c_str(), pNode, m_pQualities[i]) ||
            bind(name, numbered("sprite_face%d", i + 1).c_str(), pNode, m_pFaces[i]) ||
            bind(name, numbered("name%d", i + 1).c_str(), pNode, m_pNames[i]) ||
            bind(name, numbered("num%d", i + 1).c_str(), pNode, m_pNums[i]))
            return true;
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerKingBoxInfo::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerKingBoxInfo::onResolveCCBCCControlSelector(CCObject* pTarget, const char* name)
{
    if (pTarget != this || !name)
        return nullptr;
    // The layout's OK button has no action of its own and shares the close handler.
    if (std::strcmp(name, "onOkClicked") == 0)
        return cccontrol_selector(ZR_LayerKingBoxInfo::onCloseClicked);
    if (std::strcmp(name, "onGetRewardClicked") == 0)
        return cccontrol_selector(ZR_LayerKingBoxInfo::onGetReward);
    return nullptr;
}

void ZR_LayerKingBoxInfo::onCloseClicked(CCObject*, CCControlEvent)
{
    popLayer(false);
}

void ZR_LayerKingBoxInfo::onGetReward(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage("", 15.0f);
    // The request takes the box number from 1, so index 2 is sent as 3.
    ZR_KingTreasuresEventManager::getInstance()->cs_treaHouse_open_base_box((unsigned char)(m_nBoxIndex + 1));
    popLayer(false);
}

void ZR_LayerKingBoxInfo::setVisableUint(unsigned short unit, bool visible)
{
    if (unit >= kUnits)
        return;
    // Any of the four may be null if the layout did not supply it, hence the test in the loop.
    CCNode* members[] = {m_pQualities[unit], m_pFaces[unit], m_pNames[unit], m_pNums[unit]};
    for (CCNode* node : members)
        if (node)
            node->setVisible(visible);
}

void ZR_LayerKingBoxInfo::reset(unsigned short unit, const PropInfo* entry)
{
    if (unit >= kUnits || !entry)
        return;
    const char* picture = nullptr;
    const char* name = nullptr;
    unsigned short star = 0;
    // The id does not say which kind of reward it is: the item templates are asked first and the
    // ger templates only when no item has it. An id known to neither returns early and leaves the
    // unit's picture and texts as they were.
    if (ItemTemplete* item = ItemManager::getInstance()->getItemTempleteByID(entry->id))
    {
        picture = item->getItemIcon();
        name = item->getItemName();
        star = item->getItemStar();
    }
    else if (GerTemplete* ger = ZR_GerManager::getInstance()->getGerTempleteByID(entry->id))
    {
        picture = ger->getGerFace();
        name = ger->getGerName();
        star = ger->getGerStar();
    }
    else
    {
        return;
    }
    ZR_IconArt::setImage(m_pFaces[unit], picture);
    ZR_IconArt::tintByQuality(m_pQualities[unit], star);
    if (m_pNames[unit])
        m_pNames[unit]->setString(name ? name : "");
    if (m_pNums[unit])
        m_pNums[unit]->setString(ZR_Format::fill("数量:%d", {(long long)entry->count}).c_str());
}

void ZR_LayerKingBoxInfo::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_KingTreasuresEventManager* house = ZR_KingTreasuresEventManager::getInstance();
    std::vector<PropInfo> entries;
    if (house->getBoxRewardInfoByIndex(entries, m_nBoxIndex))
    {
        for (unsigned short i = 0; i < kUnits; ++i)
        {
            // Units beyond the last entry are hidden, and entries beyond the sixth are not shown:
            // four entries fill units 0 to 3 and hide 4 and 5.
            const bool shown = i < entries.size();
            setVisableUint(i, shown);
            if (shown)
                reset(i, &entries[i]);
        }
    }
    // Progress counts boxes while the index starts at 0, so a progress of 3 admits indexes 0, 1
    // and 2, each only until it has been opened. The two buttons get opposite values, so just one
    // of them shows.
    const bool canOpen =
        !house->getIsBoxOpened((unsigned char)(m_nBoxIndex + 1)) && m_nBoxIndex < house->getBoxProgress();
    if (m_pGetBtn)
        m_pGetBtn->setVisible(canOpen);
    if (m_pOkBtn)
        m_pOkBtn->setVisible(!canOpen);
}
