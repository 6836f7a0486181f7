/*
 * Lets a new player choose a gender and a name and sends both to the server. The constructor
 * listens for the reply and loads the name parts; init reads the layout, whose callbacks fill the
 * widget members, and puts a drawn name in the name box. From then on the box holds the working
 * copy of the name: drawing, typing and cleaning write to it, and the request is built from it.
 * Commit checks the name locally before sending. The reply either shows a message and leaves the
 * player here or leads on to the story scene.
 */
#include "ZR_SceneRoleCreate.h"

#include <cstdlib>

#include "CCBReader/CCBAnimationManager.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Startup/ZR_SceneStory.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TextLimits.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_DirtyWordsCheck.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "ZR_XmlReader.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "particle_nodes/CCParticleSystem.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kCreateRequest = 10003;
const unsigned short kCreateReply = 10004;
const char* kNameTable = "xml/role_name.xml";
const char* kBadName = "含有非法字符，请修改您的名字";

CCSpriteFrame* frameOf(CCNode* image)
{
    CCSprite* sprite = dynamic_cast<CCSprite*>(image);
    return sprite ? sprite->displayFrame() : nullptr;
}

void removeAll(std::string& text, const std::string& what)
{
    // The search resumes at the erased spot, so runs are removed whole: "a  b" loses the space at
    // 1, then the next one, also at 1, and ends as "ab". An empty `what` would match forever, so
    // callers must pass some text.
    std::string::size_type at = 0;
    while ((at = text.find(what, at)) != std::string::npos)
        text.erase(at, what.size());
}

}  // namespace

ZR_SceneRoleCreate::ZR_SceneRoleCreate()
    : m_nSex(kSexFemale)
    , m_pMale(nullptr)
    , m_pFemale(nullptr)
    , m_pMaleNormal(nullptr)
    , m_pMaleSelected(nullptr)
    , m_pFemaleNormal(nullptr)
    , m_pFemaleSelected(nullptr)
    , m_pNodeEffectFemale(nullptr)
    , m_pNodeEffectMale(nullptr)
    , m_pEffect()
    , m_pAccount(nullptr)
    , m_pKey(nullptr)
    , m_pAnimationManager(nullptr)
{
    // Both steps come before init, which already draws a name from the lists. If init fails,
    // create deletes the window and the destructor takes the registration back.
    SocketClient::getInstance()->registerResponseObject(
        kCreateReply, callfuncND_selector(ZR_SceneRoleCreate::onServerMsgRecv), this);
    initNameTemplete();
}

ZR_SceneRoleCreate::~ZR_SceneRoleCreate()
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kCreateReply, this);
    // The boxes hold a plain pointer to their delegate and can outlive this destructor, so the
    // pointer is cleared first.
    if (m_pAccount)
        m_pAccount->setDelegate(nullptr);
    if (m_pKey)
        m_pKey->setDelegate(nullptr);
    // The layout binding macro retains the nodes it stores and init retains the four frames; these
    // releases pair with that. Members that were never bound are null and skipped.
    CC_SAFE_RELEASE(m_pMale);
    CC_SAFE_RELEASE(m_pFemale);
    CC_SAFE_RELEASE(m_pMaleNormal);
    CC_SAFE_RELEASE(m_pMaleSelected);
    CC_SAFE_RELEASE(m_pFemaleNormal);
    CC_SAFE_RELEASE(m_pFemaleSelected);
    CC_SAFE_RELEASE(m_pNodeEffectFemale);
    CC_SAFE_RELEASE(m_pNodeEffectMale);
    for (CCParticleSystem* effect : m_pEffect)
        CC_SAFE_RELEASE(effect);
    CC_SAFE_RELEASE(m_pAccount);
    CC_SAFE_RELEASE(m_pKey);
    CC_SAFE_RELEASE(m_pAnimationManager);
}

CCScene* ZR_SceneRoleCreate::scene()
{
    CCScene* s = CCScene::create();
    ZR_SceneRoleCreate* window = create();
    if (s && window)
        s->addChild(window);
    return s;
}

ZR_SceneRoleCreate* ZR_SceneRoleCreate::create()
{
    ZR_SceneRoleCreate* window = new ZR_SceneRoleCreate();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

const char* ZR_SceneRoleCreate::layoutFile()
{
    return ZR_ServerList::getInstance()->getIsShowCode() == 1 ? "ccbfiles/gui_role_create_android.ccbi"
                                                              : "ccbfiles/gui_role_create.ccbi";
}

bool ZR_SceneRoleCreate::init()
{
    if (!CCLayer::init())
        return false;
    const char* layout = layoutFile();
    // Reading the layout calls onAssignCCBMemberVariable, so the widget members are usable only
    // after this line. A node the layout doesn't have stays null, hence the checks below.
    CCNode* root = zr_window::readLayout(layout, this, &m_pAnimationManager);
    if (root)
        addChild(root);

    if (m_pMale)
    {
        m_pMaleNormal = frameOf(m_pMale->getNormalImage());
        m_pMaleSelected = frameOf(m_pMale->getSelectedImage());
        m_pMale->setIsScale(false);
    }
    if (m_pFemale)
    {
        m_pFemaleNormal = frameOf(m_pFemale->getNormalImage());
        m_pFemaleSelected = frameOf(m_pFemale->getSelectedImage());
        m_pFemale->setIsScale(false);
    }
    // displayFrame returns an autoreleased frame, and showGender needs these for as long as the
    // window lives, so the window keeps its own references.
    CC_SAFE_RETAIN(m_pMaleNormal);
    CC_SAFE_RETAIN(m_pMaleSelected);
    CC_SAFE_RETAIN(m_pFemaleNormal);
    CC_SAFE_RETAIN(m_pFemaleSelected);

    for (CCEditBox* box : {m_pAccount, m_pKey})
    {
        if (!box)
            continue;
        box->setFontColor(ccWHITE);
        box->setDelegate(this);
    }
    if (m_pAccount)
        zr_text_limits::limit(m_pAccount, zr_text_limits::kRoleName);

    randomName();
    if (m_pNodeEffectFemale)
        m_pNodeEffectFemale->setVisible(false);
    if (m_pNodeEffectMale)
        m_pNodeEffectMale->setVisible(false);
    // The gender is already female, so this call only sets the button frames and returns early.
    // Both glows stay hidden until the player first switches.
    onFemaleClicked(nullptr);
    return true;
}

void ZR_SceneRoleCreate::initNameTemplete()
{
    for (std::vector<std::string>& list : m_names)
        list.clear();
    std::vector<ZR_XmlRow> rows;
    // An unreadable table isn't fatal: the lists stay empty, nothing is drawn, and the player can
    // still type a name.
    if (!ZR_XmlReader::readRows(kNameTable, rows))
    {
        CCLog("ZR_SceneRoleCreate: can't read '%s'", kNameTable);
        return;
    }
    // A row that doesn't start with a type attribute takes the type of the row before it, or male
    // at the top of the table. After type="2" name="A", a row with just name="B" also goes to list
    // 2.
    long lastType = kNameMale;
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "name")
            continue;
        long type = lastType;
        if (!row.attributes.empty() && row.attributes[0].first == "type")
        {
            const std::string& text = row.attributes[0].second;
            char* end = nullptr;
            type = strtol(text.c_str(), &end, 10);
            // Empty text or text with a tail, such as "1x", becomes -1. lastType keeps that value,
            // so untyped rows after it are skipped as well, until a row brings a valid type.
            if (text.empty() || !end || *end)
                type = -1;
            lastType = type;
        }
        if (type < 0 || type >= kNameTypes)
            continue;
        for (const std::pair<std::string, std::string>& attribute : row.attributes)
        {
            if (attribute.first == "name")
            {
                m_names[type].push_back(attribute.second);
                break;
            }
        }
    }
}

std::string ZR_SceneRoleCreate::composeName(unsigned int first, unsigned int second) const
{
    const std::vector<std::string>& firsts = m_names[kNameFirst];
    const std::vector<std::string>& seconds = m_names[m_nSex == kSexMale ? kNameMale : kNameFemale];
    std::string name;
    // The modulo turns any number into a valid index: with 3 first parts, 7 picks 7 % 3 = 1. The
    // empty check also prevents a division by zero.
    if (!firsts.empty())
        name += firsts[first % firsts.size()];
    if (!seconds.empty())
        name += seconds[second % seconds.size()];
    return name;
}

void ZR_SceneRoleCreate::randomName()
{
    const unsigned int first = (unsigned int)rand();
    const unsigned int second = (unsigned int)rand();
    std::string name = composeName(first, second);
    if (!name.empty() && m_pAccount)
        m_pAccount->setText(name.c_str());
}

// Swaps the normal image of both buttons, so the chosen one stays highlighted after the touch
// ends. A missing button or frame is left alone.
void ZR_SceneRoleCreate::showGender(unsigned char sex)
{
    CCSpriteFrame* male = sex == kSexMale ? m_pMaleSelected : m_pMaleNormal;
    CCSpriteFrame* female = sex == kSexFemale ? m_pFemaleSelected : m_pFemaleNormal;
    if (m_pMale && male)
        m_pMale->setNormalSpriteFrame(male);
    if (m_pFemale && female)
        m_pFemale->setNormalSpriteFrame(female);
}

// A tap on the gender already chosen stops after the frames, so it neither replaces a typed name
// nor restarts the effects. A real switch does overwrite the name box.
void ZR_SceneRoleCreate::onMaleClicked(CCObject*)
{
    showGender(kSexMale);
    if (m_nSex == kSexMale)
        return;
    // Must be set before randomName, which picks the second name part by it.
    m_nSex = kSexMale;
    randomName();
    if (m_pNodeEffectMale)
        m_pNodeEffectMale->setVisible(true);
    if (m_pNodeEffectFemale)
        m_pNodeEffectFemale->setVisible(false);
    // Effects 2 and 3 belong to the male side, 0 and 1 to the female side. Stopping and resetting
    // makes them play from the beginning.
    for (int i = 2; i < 4; ++i)
    {
        if (!m_pEffect[i])
            continue;
        m_pEffect[i]->stopSystem();
        m_pEffect[i]->resetSystem();
    }
}

void ZR_SceneRoleCreate::onFemaleClicked(CCObject*)
{
    // Has to stay above the early return: init calls this with female already set and relies on it
    // for the first highlight.
    showGender(kSexFemale);
    if (m_nSex == kSexFemale)
        return;
    m_nSex = kSexFemale;
    randomName();
    if (m_pNodeEffectFemale)
        m_pNodeEffectFemale->setVisible(true);
    if (m_pNodeEffectMale)
        m_pNodeEffectMale->setVisible(false);
    for (int i = 0; i < 2; ++i)
    {
        if (!m_pEffect[i])
            continue;
        m_pEffect[i]->stopSystem();
        m_pEffect[i]->resetSystem();
    }
}

void ZR_SceneRoleCreate::onRandomClicked(CCObject*, CCControlEvent)
{
    randomName();
}

void ZR_SceneRoleCreate::editBoxEditingDidEnd(CCEditBox* editBox)
{
    if (!editBox)
        return;
    // Commit removes only plain spaces, so this other cleaning is done here and written back to
    // the box, where commit will read it.
    std::string text = ZR_Format::withoutSixPerEmSpaces(editBox->getText() ? editBox->getText() : "");
    editBox->setText(text.c_str());
}

// Pure virtual in CCEditBoxDelegate, so it must be defined even with nothing to do.
void ZR_SceneRoleCreate::editBoxReturn(CCEditBox*)
{
}

std::string ZR_SceneRoleCreate::nameText() const
{
    const char* text = m_pAccount ? m_pAccount->getText() : nullptr;
    return text ? text : "";
}

void ZR_SceneRoleCreate::onCommitClicked(CCObject*, CCControlEvent)
{
    ZR_Message* message = ZR_Message::sharedZR_Message();
    std::string name = nameText();
    if (name.empty())
    {
        message->showMessage("错误", "请输入用户名", "确定");
        return;
    }
    CCLog("check 1");
    removeAll(name, " ");
    CCLog("check 2");
    // A name made only of spaces passes the first check and is empty by now.
    if (name.empty())
    {
        message->showMessage("错误", kBadName, "确定");
        return;
    }
    // cs_account_create reads the name from the box again, so without this line the spaces would
    // still be sent.
    if (m_pAccount)
        m_pAccount->setText(name.c_str());
    // True refuses the name here, while the next check refuses it on false.
    if (ZR_DirtyWordsCheck::getInstance()->checkDatabuf(name.c_str()))
    {
        message->showMessage("错误", kBadName, "确定");
        return;
    }
    if (!DeviceHelper::safeContentChect(name.c_str()))
    {
        message->showMessage(ZR_TextMgr::getText("50000131").c_str());
        return;
    }
    ZR_RoleData::getInstance()->setName(name.c_str());
    cs_account_create();
}

void ZR_SceneRoleCreate::cs_account_create()
{
    // Covers the wait for the server; sc_account_create removes it when the reply comes.
    ZR_Message::sharedZR_Message()->showMessage("", 10.0f);
    const std::string name = nameText();
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    // The order of the writes is the wire format: a zero byte, the request id, the name, then the
    // gender as 1 or 2.
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(kCreateRequest);
    data->Write(name.data(), (unsigned int)name.size());
    data->WriteUINT8(m_nSex);
    data->WriteEnd();
    // The tag is the id of the expected reply, 10004, not that of the request.
    request->setTag(kCreateReply);
    SocketClient::getInstance()->Send(request);
    request->release();
}

std::string ZR_SceneRoleCreate::resultText(unsigned char result)
{
    switch (result)
    {
    case 0: return "创建失败";
    case 1: return "";
    case 2: return "未知错误";
    case 3: return "角色名称已经被使用";
    case 4: return "非法字符";
    case 5: return "角色名称长度为1~5个汉字";
    case 6: return "用户已经创建角色";
    // A code without its own text shows its number, so 9 ends the message with 9.
    default: return ZR_Format::fill("主公创建错误号：%d", {(int)result});
    }
}

void ZR_SceneRoleCreate::sc_account_create(SerBuffer* buffer)
{
    unsigned char result = 0;
    const bool read = buffer->ReadUINT8(&result);
    // Done before the result is judged, so that even a reply without one ends the waiting message.
    ZR_Message::removeALLMessage();
    if (!read)
    {
        CCLog("ZR_SceneRoleCreate: a reply %u without its result", (unsigned)kCreateReply);
        return;
    }
    // Only 1 means success; 0 is a failure like the codes above 1.
    if (result != 1)
    {
        ZR_Message::sharedZR_Message()->showMessage(resultText(result).c_str());
        return;
    }
    // Taken now because the box goes away with this window. Without a key box the stored code is
    // left as it was.
    if (m_pKey)
        ZR_ServerList::getInstance()->setInviteCode(m_pKey->getText() ? m_pKey->getText() : "");
    if (CCScene* next = ZR_SceneStory::scene(kStoryPart2))
        CCDirector::sharedDirector()->replaceScene(next);
}

void ZR_SceneRoleCreate::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // The id is handed back separately, and sc_account_create reads the result as the next byte of
    // the buffer.
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == kCreateReply)
        sc_account_create(buffer);
}

// The base class is asked first, and a name it accepts never reaches the list below. Each macro
// returns true on a match, so the final false means the name is unknown here. The strings must
// equal the names in the layout files.
bool ZR_SceneRoleCreate::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "Male", CCMenuItemImage*, m_pMale);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "Female", CCMenuItemImage*, m_pFemale);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "Account", CCEditBox*, m_pAccount);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "key", CCEditBox*, m_pKey);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeEffectFemale", CCNode*, m_pNodeEffectFemale);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeEffectMale", CCNode*, m_pNodeEffectMale);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pEffect0", CCParticleSystem*, m_pEffect[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pEffect1", CCParticleSystem*, m_pEffect[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pEffect2", CCParticleSystem*, m_pEffect[2]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pEffect3", CCParticleSystem*, m_pEffect[3]);
    return false;
}

// Only the two gender buttons are menu items; commit and random are controls and are resolved in
// the next method.
SEL_MenuHandler ZR_SceneRoleCreate::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMaleClicked", ZR_SceneRoleCreate::onMaleClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onFemaleClicked", ZR_SceneRoleCreate::onFemaleClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_SceneRoleCreate::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCommitClicked", ZR_SceneRoleCreate::onCommitClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRandomClicked", ZR_SceneRoleCreate::onRandomClicked);
    return nullptr;
}
