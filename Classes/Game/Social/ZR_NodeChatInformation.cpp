/*
 * Builds one chat line as a node whose height follows its text. init() loads the layout, has
 * lineText() compose the markup, parses that in a RichBox and stretches the background to the
 * measured height. The wording depends on the channel and the sender, which select both the
 * template and the prefix. The message is retained, because a later tap reads the sender from it
 * to open a board in the enclosing chat list.
 */
#include "ZR_NodeChatInformation.h"

#include <cstring>
#include <ctime>

#include "CCDirector.h"
#include "RichBox.h"
#include "ZR_Format.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "platform/CCCommon.h"

#include "Game/Battle/ZR_NodeReportBox.h"
#include "Game/Events/ZR_MoneyEevntData.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Role/ZR_TitleManager.h"
#include "Game/Role/ZR_TitleTemplete.h"
#include "Game/Social/ZR_ChatDataManager.h"
#include "Game/Social/ZR_ChatTouch.h"
#include "Game/Social/ZR_LayerChatBoard.h"
#include "Game/Social/ZR_LayerChatList.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_chat_information.ccbi";
// The emperor's line when the table has no template of its own: the built-in
// line without the prefix the emperor's values do not carry.
const char* const kEmperorFallback =
    "{prop ffc3800a-12}[%s]{prop fffbbe03-12}说：{prop ffffffff-12}%s。{prop ffffffff-12}[%02d:%02d:%02d] ";

// Empty when there is no emperor or the emperor has no name, so callers need no null check.
std::string emperorName()
{
    ZR_MoneySignEmperor* emperor = ZR_MoneyEevntManager::getInstance()->getSignEmperor();
    const char* name = emperor ? emperor->getEmperer() : nullptr;
    return name ? name : "";
}

// Turns the table's braces into tags: {prop ffffffff-12} becomes <prop ffffffff-12>. It must run
// on the template before the values are filled in, or braces typed by a player would become tags
// too.
std::string markupOf(const char* templete)
{
    std::string out = templete ? templete : "";
    for (char& c : out)
    {
        if (c == '{')
            c = '<';
        else if (c == '}')
            c = '>';
    }
    return out;
}

}  // namespace

ZR_NodeChatInformation::ZR_NodeChatInformation() : m_pRootNode(nullptr), m_pData(nullptr)
{
}

ZR_NodeChatInformation::~ZR_NodeChatInformation()
{
    CC_SAFE_RELEASE(m_pRootNode);
    CC_SAFE_RELEASE(m_pData);
}

ZR_NodeChatInformation* ZR_NodeChatInformation::create(ZR_ChatData* message)
{
    ZR_NodeChatInformation* line = new ZR_NodeChatInformation();
    if (line->init(message))
    {
        line->autorelease();
        return line;
    }
    delete line;
    return nullptr;
}

// The order of the tests sets the precedence. A guild message uses the guild template whoever sent
// it, and a player who is the emperor gets the emperor's line rather than the own one.
unsigned short ZR_NodeChatInformation::templeteIdFor(const ZR_ChatData* message)
{
    if (!message)
        return ZR_ChatDataManager::kTempleteWorld;
    if (message->getChannel() == kChatChannelGuild)
        return ZR_ChatDataManager::kTempleteGuild;
    const std::string emperor = emperorName();
    // Without the empty check, a sender with an empty name would match when there is no emperor.
    if (!emperor.empty() && emperor == message->getRoleName())
        return ZR_ChatDataManager::kTempleteEmperor;
    if (message->getRoleID() == ZR_RoleData::getInstance()->getUID())
        return ZR_ChatDataManager::kTempleteOwn;
    return ZR_ChatDataManager::kTempleteWorld;
}

// Guild lines carry the sender's office, with a default word when none is found; other lines carry
// the title, or nothing.
std::string ZR_NodeChatInformation::prefixFor(const ZR_ChatData* message)
{
    std::string name;
    if (!message)
        return name;
    if (message->getChannel() == kChatChannelGuild)
    {
        ZR_GuildOfficalPositionTemplete* office =
            ZR_GuildDataManager::getInstance()->getOfficalPositionNameByID(message->getGuildJob());
        name = office && office->getOfficalPositionName() ? office->getOfficalPositionName() : "成员";
    }
    else if (ZR_TitleTemplete* title = ZR_TitleManager::getInstance()->getTitleByID(message->getTitle()))
    {
        name = title->getTitleName() ? title->getTitleName() : "";
    }
    // Cuts the name at its first bracket, so "Knight[3]" becomes "Knight".
    const size_t bracket = name.find('[');
    if (bracket != std::string::npos)
        name.erase(bracket);
    // Shortening comes before escaping, so the cut cannot split an escape sequence.
    return ZR_NodeReportBox::escapeMarkup(ZR_Format::cut(name, kPrefixBytes - 1));
}

std::string ZR_NodeChatInformation::lineText(const ZR_ChatData* message)
{
    if (!message)
        return "";
    ZR_ChatDataManager* chat = ZR_ChatDataManager::getInstance();
    const unsigned short id = templeteIdFor(message);
    const std::string name = ZR_NodeReportBox::escapeMarkup(message->getRoleName());
    const std::string text = ZR_NodeReportBox::escapeMarkup(message->getMessage());
    // Only the low 32 bits are used as seconds; the upper half of the value is masked off.
    const time_t when = (time_t)(unsigned int)(message->getTime() & 0xFFFFFFFFull);
    std::tm local = std::tm();
    localtime_r(&when, &local);
    if (id == ZR_ChatDataManager::kTempleteEmperor)
    {
        // The emperor's template takes five values and the others six, starting with the prefix.
        // The order of the values must match the placeholders.
        const char* templete = chat->hasTemplete(id) ? chat->getTempleteByID(id) : kEmperorFallback;
        return ZR_Format::fill(markupOf(templete), {name, text, local.tm_hour, local.tm_min, local.tm_sec},
                               kLineBytes - 1);
    }
    return ZR_Format::fill(markupOf(chat->getTempleteByID(id)),
                           {prefixFor(message), name, text, local.tm_hour, local.tm_min, local.tm_sec},
                           kLineBytes - 1);
}

// May fail after members are already retained; create() then deletes the node and the destructor
// releases them.
bool ZR_NodeChatInformation::init(ZR_ChatData* message)
{
    if (!message || !CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    m_pRootNode = root;
    m_pRootNode->retain();
    addChild(root);
    m_pData = message;
    m_pData->retain();

    const CCSize area = root->getContentSize();
    RichBox* box = RichBox::create();
    if (!box)
        return false;
    sRbfContent* content = box->getRbContent();
    content->text = lineText(message);
    content->width = area.width;
    content->height = area.height;
    content->scrollable = 0;
    box->reparse();
    const float height = box->calculateRealHeight();
    // A layout 40 high with text 60 high gets a scale of 1.5. The check avoids dividing by a zero
    // height.
    if (area.height > 0)
        root->setScaleY(height / area.height);
    root->setPosition(CCPointZero);
    box->setPosition(CCPointZero);
    // The box is added beside the root, not inside it, so the vertical scale does not stretch the
    // text.
    addChild(box);
    setContentSize(CCSize(area.width, height));
    return true;
}

bool ZR_NodeChatInformation::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    // The name goes straight to strcmp below, which must not be given null.
    if (pTarget != this || !name)
        return false;
    if (strcmp(name, "scoller") == 0)
    {
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
        {
            // Lets a touch on the line also reach the nodes behind the menu, so the menu does not
            // block dragging there.
            menu->setSwallowsTouches(false);
            menu->setTouchPriority(zr_chat::kWindowPriority);
        }
        return true;
    }
    return false;
}

SEL_MenuHandler ZR_NodeChatInformation::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onClickRole", ZR_NodeChatInformation::onClickRole);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeChatInformation::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

// Ignores taps on the player's own lines, which are recognised by name.
void ZR_NodeChatInformation::onClickRole(CCObject*)
{
    if (!m_pData)
        return;
    const char* own = ZR_RoleData::getInstance()->getName();
    if (own && strcmp(own, m_pData->getRoleName()) == 0)
        return;
    CCLog("click role");
    ZR_LayerChatList* window = nullptr;
    // Climbs to the nearest chat list, since the board is pushed onto that window and not onto the
    // line.
    for (CCNode* node = getParent(); node && !window; node = node->getParent())
        window = dynamic_cast<ZR_LayerChatList*>(node);
    // A board that is already the window's sub-layer blocks a second one.
    if (!window || dynamic_cast<ZR_LayerChatBoard*>(window->getSubLayer()))
        return;
    if (ZR_LayerChatBoard* board = ZR_LayerChatBoard::create(m_pData->getRoleName(), (int)m_pData->getRoleID()))
        window->pushLayer(board, false);
}
