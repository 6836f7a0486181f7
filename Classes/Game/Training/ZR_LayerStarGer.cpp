/*
 * Shows the star state of one general and asks the server for the next star. create binds the
 * layout, keeps the three icon frames and fills the texts through onResetWnd, which reads the
 * first record of the star manager and looks the star up in the general's two star tables. The
 * button checks the cost locally and sends the request; the star texts are left alone until reply
 * 13809 reaches onServerMsgRecv, which plays the animation and calls dirty(). The constructor
 * registers for that reply and the destructor unregisters, so even a screen whose init failed
 * leaves no handler behind.
 */
#include "ZR_LayerStarGer.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "CCBReader/CCBAnimationManager.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"
#include "include/CCProtocols.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"

#include "Game/General/GerData.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Training/ZR_LayerStarGerHelp.h"
#include "Game/Training/ZR_StarGerManager.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_superstar.ccbi";
const unsigned short kRefreshReply = 13809;
// The item whose owned count the screen shows.
const unsigned int kStarItem = 21152;
// Star names and attribute texts: these bases plus the star's kind.
const unsigned int kStarNameText = 50000070;
// For kind 2 the name key is 50000072 and the attribute key 50000062; the attribute base without a
// kind is the format text for the reputation cost.
const unsigned int kStarAttriText = 50000060;

const std::string& text(unsigned int key) { return ZR_TextMgr::getText(std::to_string(key)); }

void showLite(const std::string& message) { ZR_Message::sharedZR_Message()->showMessage(message.c_str()); }

}  // namespace

ZR_LayerStarGer::ZR_LayerStarGer()
    : m_gerID(0)
    , m_random([] { return (unsigned int)rand(); })
    , m_pAnimationManager(nullptr)
    , m_pFrame1(nullptr)
    , m_pFrame2(nullptr)
    , m_pFrame3(nullptr)
    , m_pStarNum(nullptr)
    , m_pCostDetail(nullptr)
    , m_pCostReDetail(nullptr)
    , m_pGerName(nullptr)
    , m_pGetStar(nullptr)
    , m_pNodeIcon(nullptr)
    , m_pLabelName(nullptr)
    , m_pAttack(nullptr)
    , m_pHp(nullptr)
    , m_pCritic(nullptr)
    , m_pCriticRed(nullptr)
    , m_pDoom(nullptr)
    , m_pMiss(nullptr)
    , m_pPDAdd(nullptr)
    , m_pPDRed(nullptr)
    , m_pMDAdd(nullptr)
    , m_pMDRed(nullptr)
    , m_pGetStarAttri(nullptr)
    , m_pGetStarName(nullptr)
    , m_pFloor(nullptr)
    , m_pIcon1(nullptr)
    , m_pIcon2(nullptr)
    , m_pIcon3(nullptr)
    , m_pSpriteBack(nullptr)
{
    SocketClient::getInstance()->registerResponseObject(
        kRefreshReply, callfuncND_selector(ZR_LayerStarGer::onServerMsgRecv), this);
}

ZR_LayerStarGer::~ZR_LayerStarGer()
{
    // The client can be gone before the screen at shutdown, and then there is nothing to
    // unregister from.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kRefreshReply, this);
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    CC_SAFE_RELEASE(m_pAnimationManager);
    CC_SAFE_RELEASE(m_pFrame1);
    CC_SAFE_RELEASE(m_pFrame2);
    CC_SAFE_RELEASE(m_pFrame3);
    // This list has to match the name table in onAssignCCBMemberVariable: a node bound there and
    // left out here would never be released.
    CCNode** members[] = {&m_pStarNum, &m_pCostDetail, &m_pCostReDetail, &m_pGerName, &m_pGetStar, &m_pNodeIcon,
                          &m_pLabelName, &m_pAttack, &m_pHp, &m_pCritic, &m_pCriticRed, &m_pDoom, &m_pMiss,
                          &m_pPDAdd, &m_pPDRed, &m_pMDAdd, &m_pMDRed, &m_pGetStarAttri, &m_pGetStarName,
                          &m_pFloor};
    for (CCNode** member : members)
        CC_SAFE_RELEASE(*member);
    CC_SAFE_RELEASE(m_pIcon1);
    CC_SAFE_RELEASE(m_pIcon2);
    CC_SAFE_RELEASE(m_pIcon3);
    CC_SAFE_RELEASE(m_pSpriteBack);
}

ZR_LayerStarGer* ZR_LayerStarGer::create(unsigned long long gerID)
{
    ZR_LayerStarGer* screen = new ZR_LayerStarGer();
    screen->setGerId(gerID);
    if (screen->init(gerID))
    {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool ZR_LayerStarGer::init(unsigned long long gerID)
{
    if (!CCLayer::init())
        return false;
    m_gerID = gerID;
    CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager);
    if (!root)
        return false;
    addChild(root);
    if (m_pAnimationManager)
        m_pAnimationManager->runAnimationsForSequenceNamed("noactive");

    // The frames are taken before showIcons first swaps them; read later, they would already be in
    // shuffled order and no longer stand for fixed kinds.
    if (m_pIcon3)
        m_pFrame3 = m_pIcon3->displayFrame();
    if (m_pIcon1)
        m_pFrame1 = m_pIcon1->displayFrame();
    if (m_pIcon2)
        m_pFrame2 = m_pIcon2->displayFrame();
    // displayFrame hands out a frame this object does not own, so each is retained for as long as
    // the screen lives.
    CC_SAFE_RETAIN(m_pFrame1);
    CC_SAFE_RETAIN(m_pFrame2);
    CC_SAFE_RETAIN(m_pFrame3);

    ZR_GerManager* gers = ZR_GerManager::getInstance();
    // Name and icon are set once here; onResetWnd does not touch them. When the general is not
    // found they stay as the layout has them.
    if (GerData* ger = gers->getGerDataByUID(m_gerID))
    {
        setText(m_pGerName, gers->getGerRealName(ger->getGerTypeID(), ger->getGerQuallity()));
        // The tint class is the template's star plus one for each full ten of quality: star 4 with
        // quality 23 gives 6.
        if (GerTemplete* templ = gers->getGerTempleteByID(ger->getGerTypeID()))
            ZR_IconArt::tintByQuality(dynamic_cast<CCRGBAProtocol*>(m_pGerName),
                                      (unsigned short)(templ->getGerStar() + ger->getGerQuallity() / 10));
        if (m_pNodeIcon)
        {
            if (ZR_NodeGer* icon = ZR_NodeGer::create(m_gerID))
                m_pNodeIcon->addChild(icon);
        }
    }
    onResetWnd();
    return true;
}

void ZR_LayerStarGer::onEnter()
{
    ZR_LayerWindow::onEnter();
    // Set on entering and cleared on leaving: the manager holds this window only while it is shown.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(this, callfunc_selector(ZR_LayerStarGer::onAnimationOver));
}

void ZR_LayerStarGer::onExit()
{
    ZR_LayerWindow::onExit();
    // The manager and the screen hold each other while the callback is set; clearing it here lets
    // the screen be destroyed.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

void ZR_LayerStarGer::setText(CCNode* label, const std::string& value)
{
    // The labels are stored as plain nodes, so the cast finds the text interface of whichever
    // label class the layout uses. A null pointer or a node that is no label is skipped.
    if (CCLabelProtocol* protocol = dynamic_cast<CCLabelProtocol*>(label))
        protocol->setString(value.c_str());
}

void ZR_LayerStarGer::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // The star and cost texts are blanked first, because the early returns below would otherwise
    // leave those of the previous star.
    setText(m_pStarNum, ZR_Format::fill("%d", {ItemManager::getInstance()->getItemEntityCount(kStarItem)}));
    setText(m_pGetStarName, " ");
    setText(m_pGetStarAttri, " ");
    setText(m_pCostDetail, " ");
    setText(m_pCostReDetail, "0");
    if (m_pSpriteBack)
        m_pSpriteBack->setVisible(true);

    ZR_StarGerManager* stars = ZR_StarGerManager::getInstance();
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    GerData* ger = gers->getGerDataByUID(m_gerID);
    GerTemplete* templ = ger ? gers->getGerTempleteByID(ger->getGerTypeID()) : nullptr;
    // A general can have two star tables; either pointer may be null, and the second is used only
    // as a fallback.
    ZR_GerStarDelTemplete* first = templ ? stars->getGerStarDelTempleteByOpenID(templ->getSuperGer()) : nullptr;
    ZR_GerStarDelTemplete* second = templ ? stars->getGerStarDelTempleteByOpenID(templ->getSuperGer2()) : nullptr;

    CCArray* records = stars->getStarArray();
    if (!records || records->count() == 0)
        return;
    // Only the first record is read, here and in onBtClicked, so the cost shown is the cost
    // checked.
    ZR_GerStarDel* record = static_cast<ZR_GerStarDel*>(records->objectAtIndex(0));
    const unsigned short* attris = record->getAttris();
    struct Shown
    {
        CCNode* label;
        unsigned int value;
    };
    // Attribute slots 4 to 7 have no label on this screen; attack and life come from the record's
    // own getters.
    const Shown shown[] = {
        {m_pCritic, attris[0]}, {m_pCriticRed, attris[1]}, {m_pDoom, attris[2]},          {m_pMiss, attris[3]},
        {m_pPDAdd, attris[8]},  {m_pPDRed, attris[9]},     {m_pMDAdd, attris[10]},        {m_pMDRed, attris[11]},
        {m_pAttack, record->getAddAttack()},                {m_pHp, record->getAddHp()},
    };
    for (const Shown& s : shown)
        setText(s.label, ZR_Format::fill("+%d", {s.value}));
    // The floor is the last three digits of the open id: 2015 shows 15.
    setText(m_pFloor, ZR_Format::fill("(%d层)", {record->getOpenID() % 1000}));

    if (!first)
        return;
    if (ItemTemplete* item = ItemManager::getInstance()->getItemTempleteByID(record->getOpenNeedItem()))
        setText(m_pCostDetail, ZR_Format::fill("%s*%d", {item->getItemName(), (int)record->getOpenNeedItemNum()}));
    setText(m_pCostReDetail, ZR_Format::fill(text(kStarAttriText), {record->getOpenCostRepu()}));

    ZR_GerstarAttri* star = first->getAttriByPos((int)record->getOpenID());
    // The lookup takes the full open id, not the floor. A missing entry or the value -1 in the
    // first table moves it to the second.
    if (!star || star->getValue() == -1)
        star = second ? second->getAttriByPos((int)record->getOpenID()) : nullptr;
    if (!star)
    {
        // Neither table has a star at this position: the name and attribute stay blank, while the
        // cost set above remains.
        showLite(text(50000049));
        if (m_pSpriteBack)
            m_pSpriteBack->setVisible(false);
        return;
    }
    setText(m_pGetStarName, text(kStarNameText + star->getType()));
    setText(m_pGetStarAttri, ZR_Format::fill("%s+%d", {text(kStarAttriText + star->getType()), star->getValue()}));
    showIcons(star->getType());
}

void ZR_LayerStarGer::showIcons(int type)
{
    CCSprite* icons[] = {m_pIcon1, m_pIcon2, m_pIcon3};
    for (CCSprite* icon : icons)
    {
        if (icon)
            icon->setVisible(true);
    }
    // The middle icon shows the star's own kind, the outer two the other kinds in a random order.
    CCSpriteFrame* middle = m_pFrame2;
    CCSpriteFrame* left = m_pFrame3;
    CCSpriteFrame* right = m_pFrame1;
    // Each branch deals out all three frames once. With type 1 the middle is frame 3, and an even
    // random number turns the outer pair from 1 and 2 into 2 and 1. Types other than 1 and 2 keep
    // the defaults above.
    if (type == 1)
    {
        middle = m_pFrame3;
        left = m_pFrame1;
        right = m_pFrame2;
    }
    else if (type == 2)
    {
        middle = m_pFrame1;
        left = m_pFrame3;
        right = m_pFrame2;
    }
    if (m_random() % 2 == 0)
        std::swap(left, right);
    CCSpriteFrame* frames[] = {left, middle, right};
    for (int i = 0; i < 3; ++i)
    {
        // A frame is null when the icon it came from was not bound, which need not be the icon at
        // i.
        if (icons[i] && frames[i])
            icons[i]->setDisplayFrame(frames[i]);
    }
}

bool ZR_LayerStarGer::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (pTarget != this || !pMemberVariableName)
        return false;
    struct Member
    {
        const char* name;
        CCNode** node;
    };
    const Member members[] = {
        {"m_pStarNum", &m_pStarNum},         {"m_pCostDetail", &m_pCostDetail},
        {"m_pCostReDetail", &m_pCostReDetail}, {"m_pGerName", &m_pGerName},
        {"m_pGetStar", &m_pGetStar},         {"m_pNodeIcon", &m_pNodeIcon},
        {"m_pLabelName", &m_pLabelName},     {"m_pAttack", &m_pAttack},
        {"m_pHp", &m_pHp},                   {"m_pCritic", &m_pCritic},
        {"m_pCriticRed", &m_pCriticRed},     {"m_pDoom", &m_pDoom},
        {"m_pMiss", &m_pMiss},               {"m_pPDAdd", &m_pPDAdd},
        {"m_pPDRed", &m_pPDRed},             {"m_pMDAdd", &m_pMDAdd},
        {"m_pMDRed", &m_pMDRed},             {"m_pGetStarAttri", &m_pGetStarAttri},
        {"m_pGetStarName", &m_pGetStarName}, {"m_pFloor", &m_pFloor},
    };
    for (const Member& m : members)
    {
        if (std::strcmp(pMemberVariableName, m.name) != 0)
            continue;
        // Retaining before releasing keeps the node alive when the same node is assigned again.
        CC_SAFE_RETAIN(pNode);
        CC_SAFE_RELEASE(*m.node);
        *m.node = pNode;
        return true;
    }
    struct Sprite
    {
        const char* name;
        CCSprite** sprite;
    };
    const Sprite sprites[] = {{"m_pIcon1", &m_pIcon1}, {"m_pIcon2", &m_pIcon2}, {"m_pIcon3", &m_pIcon3}};
    for (const Sprite& s : sprites)
    {
        if (std::strcmp(pMemberVariableName, s.name) != 0)
            continue;
        // A node of another class becomes null, and the name still counts as handled.
        CCSprite* sprite = dynamic_cast<CCSprite*>(pNode);
        CC_SAFE_RETAIN(sprite);
        CC_SAFE_RELEASE(*s.sprite);
        *s.sprite = sprite;
        return true;
    }
    if (std::strcmp(pMemberVariableName, "m_pSpriteBack") == 0)
    {
        CCScale9Sprite* back = dynamic_cast<CCScale9Sprite*>(pNode);
        CC_SAFE_RETAIN(back);
        CC_SAFE_RELEASE(m_pSpriteBack);
        m_pSpriteBack = back;
        return true;
    }
    // Names not in the tables above go to the base class, and only with this screen as the target.
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}

SEL_MenuHandler ZR_LayerStarGer::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerStarGer::onCloseClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDetailClicked", ZR_LayerStarGer::onDetailClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBtClicked", ZR_LayerStarGer::onBtClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerStarGer::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerStarGer::onCloseClick(CCObject*)
{
    popLayer(true);
}

void ZR_LayerStarGer::onDetailClicked(CCObject*)
{
    if (ZR_LayerStarGerHelp* help = ZR_LayerStarGerHelp::create())
        pushLayer(help, true);
}

void ZR_LayerStarGer::onBtClicked(CCObject*)
{
    CCArray* records = ZR_StarGerManager::getInstance()->getStarArray();
    if (!records || records->count() == 0)
    {
        showLite(text(50000049));
        return;
    }
    ZR_GerStarDel* record = static_cast<ZR_GerStarDel*>(records->objectAtIndex(0));
    long long owned = ItemManager::getInstance()->getItemEntityCount(record->getOpenNeedItem());
    int reputation = ZR_RoleData::getInstance()->getReputation();
    // The negative check must come before the cast: -1 as an unsigned number would be 4294967295
    // and cover any cost.
    if (owned >= record->getOpenNeedItemNum() && reputation >= 0 &&
        (unsigned int)reputation >= record->getOpenCostRepu())
    {
        ZR_Message::sharedZR_Message()->showMessage("", 15.0f);
        ZR_StarGerManager::getInstance()->cs_gerstar_refresh_once(1, m_gerID, record->getOpenID());
        return;
    }
    showLite(text(50000058));
}

void ZR_LayerStarGer::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    // The tests run left to right, so the result byte is read only from a present buffer with the
    // right number. A failed read or a result other than 1 leaves the screen as it is.
    unsigned char result = 0;
    if (!buffer || id != kRefreshReply || !buffer->ReadUINT8(&result) || result != 1)
        return;
    if (GerData* ger = ZR_GerManager::getInstance()->getGerDataByUID(m_gerID))
    {
        if (CCArray* attributes = ger->getOnlineAttribute())
            attributes->removeAllObjects();
    }
    if (m_pAnimationManager)
        m_pAnimationManager->runAnimationsForSequenceNamed("active");
    dirty();
}

// The callback does not say which sequence ended, so the end of noactive also starts noactive
// again and the idle animation keeps running.
void ZR_LayerStarGer::onAnimationOver()
{
    if (m_pAnimationManager)
        m_pAnimationManager->runAnimationsForSequenceNamed("noactive");
}
