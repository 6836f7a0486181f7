/*
 * Builds a portrait icon from a layout file chosen by its type, fills it from a general's record
 * or a threshold number, and turns a tap into an action on some parent node. The type and data
 * have to be set before init() runs, because init() picks the layout from the type, and reading
 * that layout binds the sprites and labels that the rest of the code fills. Taps search the parent
 * chain for a host of the right kind, so an icon outside such a host does nothing for those types.
 * A bought slot is rebuilt inside the same node once the server confirms it.
 */
#include "ZR_NodeGerAid.h"

#include <cstdio>

#include "Game/Window/ZR_LayoutReader.h"
#include "Game/General/GerData.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "ZR_GerAidHost.h"
#include "ZR_ReplyHead.h"
#include "ZR_TeamData.h"
#include "include/CCProtocols.h"
#include "menu_nodes/CCMenu.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kUntieReply = 10457;

// Takes a plain node because m_pInfo is bound as CCNode. A null node, or one that is not a label,
// fails the cast and is left alone.
void setLabel(CCNode* label, const char* text)
{
    if (CCLabelProtocol* protocol = dynamic_cast<CCLabelProtocol*>(label))
        protocol->setString(text);
}

// The nearest parent of `node` that is a host of that kind.
ZR_GerAidHost* nearestHost(CCNode* node, int kind)
{
    // The search starts at the parent, so the node itself never counts. A host of another kind is
    // passed over and the climb goes on, which lets hosts be nested.
    for (CCNode* p = node ? node->getParent() : nullptr; p; p = p->getParent())
    {
        ZR_GerAidHost* host = dynamic_cast<ZR_GerAidHost*>(p);
        if (host && host->getGerAidHostKind() == kind)
            return host;
    }
    return nullptr;
}

void pushRosterList(ZR_GerAidHost* host, int layerType, int pos, int type)
{
    // The host interface is cross-cast to the window that does the pushing; a host that is not a
    // ZR_LayerWindow gets no list.
    ZR_LayerWindow* window = dynamic_cast<ZR_LayerWindow*>(host);
    if (!window)
        return;
    ZR_NodeGerList* list = ZR_NodeGerList::create(layerType, pos, type);
    if (list)
        window->pushLayer(list, true);
}

}  // namespace

ZR_NodeGerAid::ZR_NodeGerAid()
    : m_type(0)
    , m_index(0)
    , m_data(0)
    , sprite_face(nullptr)
    , sprite_quality(nullptr)
    , m_pElite(nullptr)
    , m_pmenu(nullptr)
    , m_pNodActive(nullptr)
    , m_pNodeMainGer(nullptr)
    , m_pNodeLiGer(nullptr)
    , m_pInfo(nullptr)
    , m_pNodeSelect(nullptr)
    , m_bTutorial(false)
    , m_bWaitUnlock(false)
{
}

ZR_NodeGerAid::~ZR_NodeGerAid()
{
    // An icon can be destroyed while its purchase is still unanswered, so it must not stay
    // registered as a receiver. The client is only touched while it is alive.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kUntieReply, this);
    releaseMembers();
}

// Gives back the references that the assigner macros took when the layout was read. The pointers
// are also nulled, so this can run both in the middle of the icon's life, when a bought slot swaps
// layouts, and again in the destructor.
void ZR_NodeGerAid::releaseMembers()
{
    CC_SAFE_RELEASE_NULL(sprite_face);
    CC_SAFE_RELEASE_NULL(sprite_quality);
    CC_SAFE_RELEASE_NULL(m_pElite);
    CC_SAFE_RELEASE_NULL(m_pmenu);
    CC_SAFE_RELEASE_NULL(m_pNodActive);
    CC_SAFE_RELEASE_NULL(m_pNodeMainGer);
    CC_SAFE_RELEASE_NULL(m_pNodeLiGer);
    CC_SAFE_RELEASE_NULL(m_pInfo);
    CC_SAFE_RELEASE_NULL(m_pNodeSelect);
}

// Fields are set before init() because it reads m_type and m_data, and m_bTutorial already matters
// while the layout binds its members. A failed icon was never autoreleased, so it is deleted
// directly.
ZR_NodeGerAid* ZR_NodeGerAid::create(unsigned long long data, unsigned char type, bool tutorial)
{
    ZR_NodeGerAid* icon = new ZR_NodeGerAid();
    icon->m_data = data;
    icon->m_bTutorial = tutorial;
    icon->setType(type);
    if (icon->init())
    {
        icon->autorelease();
        return icon;
    }
    delete icon;
    return nullptr;
}

// The type stays 0 on this path, since init(unsigned short) never sets one.
ZR_NodeGerAid* ZR_NodeGerAid::createType(unsigned short typeId)
{
    ZR_NodeGerAid* icon = new ZR_NodeGerAid();
    if (icon->init(typeId))
    {
        icon->autorelease();
        return icon;
    }
    delete icon;
    return nullptr;
}

ZR_NodeGerAid* ZR_NodeGerAid::createType(GerData* general, unsigned char type)
{
    ZR_NodeGerAid* icon = new ZR_NodeGerAid();
    if (icon->init(general, type))
    {
        icon->autorelease();
        return icon;
    }
    delete icon;
    return nullptr;
}

// Types 1 and 4 share a file and differ only in what a tap opens; types 0 and 2 share one and are
// told apart by the marker nodes that init() shows. A null result makes init() build an icon
// without children.
const char* ZR_NodeGerAid::layoutOfType(unsigned char type)
{
    switch (type)
    {
    case 0:
    case 2:
    case 10:
    case 11: return "ccbfiles/obj_gerportrait_skipper.ccbi";
    case 1:
    case 4: return "ccbfiles/obj_gerportrait_add.ccbi";
    case 3: return "ccbfiles/obj_gerportrait_locked.ccbi";
    case 5: return "ccbfiles/obj_gerassistant_untieprestige.ccbi";
    case 6: return "ccbfiles/obj_gerportrait_activation.ccbi";
    case 7: return "ccbfiles/obj_gerassistant_locked.ccbi";
    case 8: return "ccbfiles/obj_gerassistant_add2.ccbi";
    case 9: return "ccbfiles/obj_gerassistant_untieprestige2.ccbi";
    default: return nullptr;
    }
}

bool ZR_NodeGerAid::init()
{
    if (!CCLayer::init())
        return false;
    // A layout that fails to load leaves an empty icon rather than none.
    const char* layout = layoutOfType(m_type);
    if (CCNode* root = layout ? zr_window::readLayout(layout, this) : nullptr)
        addChild(root);

    // A menu that does not swallow touches lets the same touch also reach the layers below it.
    if (m_type == 0 || m_type == 2)
    {
        if (m_pmenu)
            m_pmenu->setSwallowsTouches(false);
        if (m_pNodeSelect)
            m_pNodeSelect->setVisible(false);
    }
    else if (m_type == 1 || m_type == 4 || m_type == 5)
    {
        if (m_pmenu)
            m_pmenu->setSwallowsTouches(false);
    }
    // For these types m_data is a threshold, not a UID. Type 3 with data 20 reads "Lv.20" above
    // the second line, while type 9 with data 500 shows the number followed by the reputation word
    // on a single line.
    if (m_type == 3 || m_type == 5 || m_type == 7 || m_type == 9)
    {
        const char* format = (m_type == 5) ? "  解锁  \n%llu声望" : (m_type == 9 ? "%llu声望" : "Lv.%llu\n开启");
        char text[64];
        snprintf(text, sizeof(text), format, m_data);
        setLabel(m_pInfo, text);
    }
    if (m_type == 0 || m_type == 2 || m_type == 6)
    {
        // Both marker nodes are in the shared portrait layout, so one is shown and the other
        // hidden: main for type 0, the other for type 2.
        if (m_type == 0 || m_type == 2)
        {
            if (m_pNodeMainGer)
                m_pNodeMainGer->setVisible(m_type == 0);
            if (m_pNodeLiGer)
                m_pNodeLiGer->setVisible(m_type == 2);
        }
        // Zero means no general; the portrait then stays as the layout drew it, and so it does
        // when the UID is not found.
        if (m_data != 0)
        {
            // Looked up now only: the icon keeps the UID, never the record.
            GerData* general = ZR_GerManager::getInstance()->getGerDataByUID(m_data);
            if (general)
                showGeneral(general);
        }
        // Starts without the active mark; the owner turns it on through setActive().
        if (m_type == 6 && m_pNodActive)
            m_pNodActive->setVisible(false);
    }
    return true;
}

// Face, quality colour (template star + quality / 10) and elite badge of a general.
void ZR_NodeGerAid::showGeneral(GerData* general)
{
    int quality = general->getGerQuallity();
    GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(general->getGerTypeID());
    if (templete)
    {
        // Each full ten points of quality raise the colour by one step: star 3 with quality 12
        // gives 3 + 1 = 4, while quality 9 still gives 3.
        ZR_IconArt::setImage(sprite_face, templete->getGerFace());
        ZR_IconArt::tintByQuality(sprite_quality, (unsigned short)(templete->getGerStar() + quality / 10));
    }
    if (m_pElite)
    {
        // Below 2 there is no badge. Lower badge numbers mean higher quality: 2 to 4 use frame 3,
        // 5 to 9 use frame 2, and 10 or more use frame 1, so quality 7 picks pic_icon_elite_2.png.
        if (quality < 2)
        {
            m_pElite->setVisible(false);
        }
        else
        {
            m_pElite->setVisible(true);
            int badge = quality >= 10 ? 1 : (quality >= 5 ? 2 : 3);
            char frame[32];
            snprintf(frame, sizeof(frame), "pic_icon_elite_%d.png", badge);
            ZR_IconArt::setCachedFrame(m_pElite, frame);
        }
    }
}

bool ZR_NodeGerAid::init(unsigned short typeId)
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout("ccbfiles/obj_general_icon2.ccbi", this))
        addChild(root);
    GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(typeId);
    if (templete)
    {
        // Only the template is known here, so the colour is the bare star with no quality added.
        ZR_IconArt::setImage(sprite_face, templete->getGerFace());
        ZR_IconArt::tintByQuality(sprite_quality, (unsigned short)templete->getGerStar());
    }
    // With m_type left at 0, an enabled menu would let a tap act as that of a lineup general on
    // the equipment page.
    if (m_pmenu)
        m_pmenu->setEnabled(false);
    if (m_pNodActive)
        m_pNodActive->setVisible(false);
    if (m_pElite)
        m_pElite->setVisible(false);
    return true;
}

// A null general is accepted and leaves the bare portrait. The type is stored because
// onIconClick() switches on it later; types 10 and 11 leave the marker nodes as the layout has
// them.
bool ZR_NodeGerAid::init(GerData* general, unsigned char type)
{
    if (!CCLayer::init())
        return false;
    m_type = type;
    if (CCNode* root = zr_window::readLayout("ccbfiles/obj_gerportrait_skipper.ccbi", this))
        addChild(root);
    if (m_pmenu)
        m_pmenu->setSwallowsTouches(false);
    if (m_pNodeSelect)
        m_pNodeSelect->setVisible(false);
    if (type == 0 || type == 2)
    {
        if (m_pNodeMainGer)
            m_pNodeMainGer->setVisible(type == 0);
        if (m_pNodeLiGer)
            m_pNodeLiGer->setVisible(type == 2);
    }
    if (general)
        showGeneral(general);
    return true;
}

void ZR_NodeGerAid::setIsSelect(bool selected)
{
    if (m_pNodeSelect)
        m_pNodeSelect->setVisible(selected);
}

void ZR_NodeGerAid::setActive(bool active)
{
    if (m_pNodActive)
        m_pNodActive->setVisible(active);
}

void ZR_NodeGerAid::setMenuTouch(bool enabled)
{
    if (m_pmenu)
        m_pmenu->setTouchEnabled(enabled);
}

// Unscaled content size of the frame sprite, or zero when the layout bound no such sprite.
CCSize ZR_NodeGerAid::getNodeSize()
{
    return sprite_quality ? sprite_quality->getContentSize() : CCSize(0, 0);
}

// The head index lives in the parent's tag, not in m_index, so the icon has to sit directly in its
// tagged cell. Without a parent the result is 0.
int ZR_NodeGerAid::cellTag()
{
    return getParent() ? getParent()->getTag() : 0;
}

// Types 3 and 7 fall to the default, so a locked place ignores taps.
void ZR_NodeGerAid::onIconClick(CCObject*)
{
    switch (m_type)
    {
    case 0:
    case 2:
    {
        // The tutorial step is completed before the page moves, and only for a lineup general, not
        // for a lieutenant.
        if (m_type == 0 && ZR_TutorialManager::getInstance()->getIsOpen())
            ZR_TutorialManager::getInstance()->triggerComplete(false);
        if (ZR_GerAidHost* host = nearestHost(this, ZR_GerAidHost::kEquipmentPage))
            host->moveToIndex((unsigned char)cellTag());
        break;
    }
    case 10:
    case 11:
        if (ZR_GerAidHost* host = nearestHost(this, ZR_GerAidHost::kComparePages))
            host->moveToIndex((unsigned char)cellTag());
        break;
    case 1:
        if (ZR_GerAidHost* host = nearestHost(this, ZR_GerAidHost::kEquipmentPage))
            pushRosterList(host, 8, m_index, 0);
        break;
    case 4:
        if (ZR_GerAidHost* host = nearestHost(this, ZR_GerAidHost::kEquipmentPage))
            pushRosterList(host, 8, m_index, 2);
        break;
    case 8:
        if (ZR_GerAidHost* host = nearestHost(this, ZR_GerAidHost::kLineupScreen))
            pushRosterList(host, 1, m_index, 2);
        break;
    case 6:
        if (ZR_GerAidHost* host = nearestHost(this, ZR_GerAidHost::kCommandWindow))
        {
            // The chosen general is stored first, so it is already set when the host enters the
            // equipment page.
            ZR_TeamData::getInstance()->setNowGer(m_data);
            host->enterGerEquip();
        }
        break;
    case 5:
    case 9:
    {
        int reputation = ZR_RoleData::getInstance()->getReputation();
        // The sign is tested before the cast, because a negative value such as -1 would become a
        // huge unsigned number and pass the comparison. Having exactly the price is enough.
        if (reputation < 0 || (unsigned long long)reputation < m_data)
        {
            ZR_Message::sharedZR_Message()->showMessage("声望不足");
            break;
        }
        char text[128];
        snprintf(text, sizeof(text), "主公解锁需要%llu声望,是否解锁？", m_data);
        ZR_Message::sharedZR_Message()->showMessage("解锁", text, "解锁", "取消", this,
                                                   menu_selector(ZR_NodeGerAid::goUnlock), nullptr);
        break;
    }
    default: break;
    }
}

void ZR_NodeGerAid::goUnlock(CCObject*)
{
    ZR_Message::sharedZR_Message()->showMessage("", 15.0f);
    // Registered before the request goes out, so the handler is in place when the answer comes.
    SocketClient::getInstance()->registerResponseObject(
        kUntieReply, callfuncND_selector(ZR_NodeGerAid::onServerMsgRecv), this);
    m_bWaitUnlock = true;
    // Slots count from 0 here and from 1 in the request: index 2 is sent as 3.
    ZR_TeamData::getInstance()->cs_ger_lieu_untie((unsigned char)(m_index + 1));
}

void ZR_NodeGerAid::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    unsigned char result = 0;
    // An empty reply, another id or a result other than 1 leaves the icon as it is.
    SerBuffer* b = zr_replyBody(data, &id);
    if (!b || id != kUntieReply || !b->ReadUINT8(&result) || result != 1)
        return;

    // The slot is bought: the icon becomes a free aid slot in place.
    retain();
    // The retain above keeps the icon alive through the rebuild until the matching release at the
    // end. Members are released along with the old children, so names the new layout lacks, such
    // as a price label, end up null instead of pointing at removed nodes.
    removeAllChildrenWithCleanup(true);
    releaseMembers();
    m_bWaitUnlock = false;
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kUntieReply, this);
    // Each sale type turns into its own free slot, 9 into 8 and 5 into 4. m_index is kept, so the
    // next tap opens the roster for the same slot.
    if (m_type == 9)
    {
        if (CCNode* root = zr_window::readLayout("ccbfiles/obj_gerassistant_add2.ccbi", this))
            addChild(root);
        setType(8);
    }
    else
    {
        if (CCNode* root = zr_window::readLayout("ccbfiles/obj_gerportrait_add.ccbi", this))
            addChild(root);
        setType(4);
    }
    if (m_pmenu)
        m_pmenu->setSwallowsTouches(false);
    release();
}

bool ZR_NodeGerAid::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // In tutorial mode the window base class is offered each name first; what it does not claim
    // goes on to the icon's own members.
    if (m_bTutorial && ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "sprite_face", CCSprite*, sprite_face);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "sprite_quality", CCSprite*, sprite_quality);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pElite", CCSprite*, m_pElite);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pmenu", CCMenu*, m_pmenu);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodActive", CCNode*, m_pNodActive);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeMainGer", CCNode*, m_pNodeMainGer);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeLiGer", CCNode*, m_pNodeLiGer);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pInfo", CCNode*, m_pInfo);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeSelect", CCNode*, m_pNodeSelect);
    return false;
}

SEL_MenuHandler ZR_NodeGerAid::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onIconClick", ZR_NodeGerAid::onIconClick);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeGerAid::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
