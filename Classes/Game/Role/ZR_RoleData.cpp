/*
 * Keeps the player's role state on the client as one shared object, fed by server replies and by
 * XML tables. The constructor sets a few defaults, registers for the role replies and loads the
 * pay, level-limit and VIP tables. The cs_ methods send requests, and answers come back through
 * onServerMsgRecv, which picks the sc_ decoder that stores the fields. The go and buy methods run
 * purchase dialogs on top of that state: they compare prices and daily limits with the stored
 * counters, then send a request or lead to the shop. A purchase changes the counters only when its
 * reply is decoded, not when it is asked for.
 */
#include "ZR_RoleData.h"

#include "ZR_PayTemplete.h"
#include "ZR_VipConfig.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_SendRequest.h"
#include "ZR_XmlReader.h"

#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/Events/ZR_GiftMoneyManager.h"
#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_Audio.h"
#include "Game/Window/ZR_Message.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"
#include "iap/PayMentViewCocos2d.h"

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"
#include "support/user_default/CCUserDefault.h"

#include <libxml/tree.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The constructor registers these ids and the destructor unregisters them, and onServerMsgRecv has
// one case for each. A new reply needs both an entry here and a case there: without the entry it
// is not delivered to this object, without the case it falls to the default and is dropped.
const unsigned short kRoleDataReplies[] = {
    10102, 10106, 10107, 10108, 10109, 10110, 10111, 10112, 10113, 10114, 10115, 10116, 10117, 10118,
    10119, 10121, 10122, 10123, 10125, 10129, 10131, 10132, 10151, 10181, 10186, 10191, 10196, 10531,
    11802, 11958, 12702, 13302};

// Child tag under which the running scene holds its ZR_SceneMain; findMainScene and goCharge look
// it up.
const int kMainSceneTag = 101;
// From this level on the limit notices of buyEenergy and sc_role_buy_energy no longer offer a
// recharge, and getVipLevelUpPay answers 0.
const int kTopVipLevel = 20;
// Time given to the wait box that confirmPurchase puts up. The reply normally ends it much
// earlier, through removeALLMessage in sc_role_buy_energy.
const float kBuyWaitSeconds = 600.0f;
const int kTaskTypeBuyCoin = 7;

// The pay, VIP and level-limit tables are read once, in the constructor. The experience,
// purchase-price and unlock-money files are read again on each call of the getter that needs them,
// so those getters are costly inside a loop or a per-frame update.
const char* const kPayFile = "xml/shop/pay.xml";
const char* const kVipFile = "xml/role_vip_config.xml";
const char* const kLevelLimitFile = "xml/role_level_limit.xml";
const char* const kLevelExpFile = "xml/role_level_exp.xml";
const char* const kBuyPriceFile = "xml/role_buyenergy.xml";
const char* const kUnlockMoneyFile = "xml/role_unlock_money.xml";

// A counted string: false when it cannot be read whole (the reply is short);
// `present` is false for an empty one.
bool readText(SerBuffer* buffer, std::string& out, bool& present)
{
    // `out` is changed only when a non-empty text was read. A caller that reuses one string for
    // several fields must therefore test `present`, or it would take the previous field's text for
    // this one.
    unsigned short count = 0;
    present = false;
    if (!buffer->ReadUINT16(&count))
        return false;
    if (count == 0)
        return true;
    // The string is sized before the read because Read fills existing bytes. The 16-bit count
    // bounds it at 65535 bytes, and the zero case has already returned, so text[0] exists here.
    std::string text(count, '\0');
    if (!buffer->Read(&text[0], count))
        return false;
    out.swap(text);
    present = true;
    return true;
}

ZR_Message* dialogs()
{
    return ZR_Message::sharedZR_Message();
}

// Gives null when no scene is running, when the scene has no child with the tag, or when that
// child is of another type. Callers have to test for it.
ZR_SceneMain* findMainScene()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    return scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kMainSceneTag)) : nullptr;
}

// Does nothing when the main scene is not the one on screen. goCharge is the navigation method
// that builds a main scene in that case.
void enterMainLayer(int main, int sub)
{
    if (ZR_SceneMain* hub = findMainScene())
        hub->enterLayer(main, sub, false);
}

// Matches by position and by name together. For the row times="2" gold="50", index 1 with "gold"
// gives "50", while index 0 with "gold" gives null. The pointer belongs to the row and lives only
// as long as it does.
const char* attributeValue(const ZR_XmlRow& row, size_t index, const char* name)
{
    if (index >= row.attributes.size() || row.attributes[index].first != name)
        return nullptr;
    return row.attributes[index].second.c_str();
}

}  // namespace

ZR_RoleData* ZR_RoleData::s_pInstance = nullptr;
// The value stands in the class, but before C++17 that is only a declaration; this line gives the
// constant storage for uses that need its address.
const unsigned short ZR_RoleData::kMaxSettings;

// Builds the object on first use. The pointer is still null while the constructor runs, so nothing
// reached from the constructor may call getInstance: it would start a second construction.
ZR_RoleData* ZR_RoleData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_RoleData();
    return s_pInstance;
}

void ZR_RoleData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_RoleData* data = s_pInstance;
        // The pointer is cleared before the release, so code that runs during the destructor
        // cannot get hold of the dying object through s_pInstance.
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_RoleData::ZR_RoleData()
    : m_pPayArray(nullptr)
    , m_pVipConfigArray(nullptr)
    , m_SettingLength(0)
{
    memset(m_Settings, 0, sizeof(m_Settings));
    // Starting values for the time before the first replies. The task, divine and superger limits
    // must be set before loadLevelLimit runs, because it overwrites them from the file and leaves
    // them alone where the file has no matching row.
    m_Energy = 200;
    m_PVPTimesMax = 15;
    m_PlunderTimesMax = 15;
    m_RoleTaskLimit = 10;
    m_RoleDivineLimit = 10;
    m_SuperGerLimit = 10;

    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kRoleDataReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_RoleData::onServerMsgRecv), this);

    initPayTemplete();
    loadLevelLimit();
    initVipConfig();
}

ZR_RoleData::~ZR_RoleData()
{
    // With the socket client already gone there is nothing to unregister from, and asking for its
    // instance could bring it back during shutdown.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kRoleDataReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    if (m_pPayArray) m_pPayArray->release();
    if (m_pVipConfigArray) m_pVipConfigArray->release();
}

// Takes a reference of its own; null just drops the held array. The new array is retained before
// the old one is released, because the two may be the same object, and releasing first could free
// it when this is the last reference.
void ZR_RoleData::setPayArray(CCArray* offers)
{
    if (offers) offers->retain();
    if (m_pPayArray) m_pPayArray->release();
    m_pPayArray = offers;
}

// Same order as setPayArray, for the same reason: retain first, then release.
void ZR_RoleData::setVipConfigArray(CCArray* rows)
{
    if (rows) rows->retain();
    if (m_pVipConfigArray) m_pVipConfigArray->release();
    m_pVipConfigArray = rows;
}

// ---------------------------------------------------------------------------
// Currencies and display helpers

int ZR_RoleData::getCurrency(int type) const
{
    // vqCurrency_Gold gives m_Gold alone, without the bonus gold; a check of whether the player
    // can afford something uses getGoldOnHand. An unlisted type gives 0.
    switch (type)
    {
    case vqCurrency_Gold: return m_Gold;
    case vqCurrency_Coin: return m_Coin;
    case vqCurrency_Reputation: return m_Reputation;
    case vqCurrency_GoldUsed: return m_GoldUsed;
    default: return 0;
    }
}

// Both kinds of gold count towards a price. They are widened before the addition, since two int
// balances of 2000000000 add up to 4000000000, which does not fit an int.
long long ZR_RoleData::getGoldOnHand() const
{
    return (long long)m_Gold + (long long)m_GoldBoune;
}

// Shortens a number for display by cutting, not rounding: 9999 stays "9999", 12345 becomes "1万"
// and 123456789 becomes "1亿2345万". Negative numbers take the first branch and are printed in full.
// The result points into m_NumShow, so the next call overwrites it; copy it when two numbers are
// shown together.
const char* ZR_RoleData::getNumChangeShow(int n)
{
    char text[64];
    if (n <= 9999)
    {
        snprintf(text, sizeof(text), "%d", n);
    }
    else if (n > 99999999)
    {
        int y = n / 100000000;
        int w = (n - y * 100000000) / 10000;
        // A remainder below 10000 is dropped instead of being shown as "0万": 100009999 gives y = 1
        // and w = 9999 / 10000 = 0, hence "1亿".
        if (w == 0)
            snprintf(text, sizeof(text), "%d亿", y);
        else
            snprintf(text, sizeof(text), "%d亿%d万", y, w);
    }
    else
    {
        snprintf(text, sizeof(text), "%d万", n / 10000);
    }
    m_NumShow = text;
    return m_NumShow.c_str();
}

// m_EnergyMax arrives with sc_role_base_config, and the zero test keeps the division away until it
// has a value. The result is not capped: energy 220 with a maximum of 200 gives 110.
float ZR_RoleData::getEnergyPercent() const
{
    if (m_EnergyMax == 0)
        return 0.0f;
    return 100.0f * (float)m_Energy / (float)m_EnergyMax;
}

// The table holds running totals, so progress is measured between the entry of the level below and
// that of the current level. With 100 for level 1 and 300 for level 2, a level 2 role with 150
// experience is at (150 - 100) / 200, or 25 percent. A level without a row counts as 0, which
// makes the span negative past the table's end and yields 0. Each call reads the experience file
// twice.
float ZR_RoleData::getExpPercent()
{
    const long long previous = (long long)getExpByLevel((int)m_Level - 1);
    const long long span = (long long)getExpByLevel((int)m_Level) - previous;
    if (span <= 0)
        return 0.0f;
    return 100.0f * (float)((long long)m_EXP - previous) / (float)span;
}

// Needs m_Name to be set already, since it compares it with the name saved on the device. Only one
// name is remembered, so changing to another role and back resets the preferences both times.
void ZR_RoleData::checkIsNewUser()
{
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    if (defaults->getStringForKey("UserName") != m_Name)
    {
        defaults->setBoolForKey("musicOff", false);
        defaults->setBoolForKey("soundOff", false);
        defaults->setBoolForKey("adventure", true);
        defaults->setBoolForKey("LockScreen", true);
        defaults->setFloatForKey("posofbattle", 10.0f);
        defaults->setFloatForKey("posofbattle2", 10.0f);
        defaults->setFloatForKey("posofbattle3", 10.0f);
        defaults->setStringForKey("UserName", m_Name);
        defaults->setIntegerForKey("LastBuyGerIndex", 0);
        defaults->flush();
    }
    // The stored keys say "off" while the setters take "on", hence the negation. This part runs
    // for a known user too, because the saved choices have to be applied at each login.
    ZR_Audio::getInstance()->setBackGrondOpen(!defaults->getBoolForKey("musicOff"));
    ZR_Audio::getInstance()->setEffectsoundOpen(!defaults->getBoolForKey("soundOff"));
    DeviceHelper::setLockSceen(defaults->getBoolForKey("LockScreen"));
    DeviceHelper::removeAllMessage();
}

// ---------------------------------------------------------------------------
// Tables

void ZR_RoleData::initPayTemplete()
{
    // The empty array is installed before the file is read, so a missing file leaves an array with
    // no offers rather than a null one. setPayArray retains it, which keeps it past the
    // autorelease of create().
    CCArray* offers = CCArray::create();
    setPayArray(offers);
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(kPayFile, rows))
        return;
    static const char* const kColumns[] = {"id", "icon", "gold", "extreward", "bonus", "price"};
    for (const ZR_XmlRow& row : rows)
    {
        if ((row.name != "pay" && row.name != "firstPay") || row.attributes.empty())
            continue;
        // A row that starts with "desc" is not an offer: it carries the text that showPaySuccess
        // displays after a first recharge.
        if (row.attributes[0].first == "desc")
        {
            setFirstPayDesc(row.attributes[0].second.c_str());
            continue;
        }
        ZR_PayTemplete* offer = new ZR_PayTemplete();
        // The column number is the position in kColumns, so the order of the names there and the
        // case numbers here have to be changed together.
        row.readColumns(kColumns, 6, [offer](int column, const std::string& value) {
            const char* text = value.c_str();
            switch (column)
            {
            case 0: offer->setID((unsigned int)atoi(text)); break;
            case 1: offer->setIconName(text); break;
            case 2: offer->setGold(atoi(text)); break;
            case 3: offer->setExtreward(atoi(text)); break;
            case 4: offer->setBonus(atoi(text)); break;
            case 5: offer->setPrice(atoi(text)); break;
            }
        });
        // The array retains the offer, so the reference from new is given up right after; keeping
        // it would leak the offer when the array goes.
        offers->addObject(offer);
        offer->release();
    }
}

// Sets a limit only for elements and attributes found in the file; the others keep the value they
// had before the call, such as the constructor's defaults. An element name without a rule here is
// skipped.
void ZR_RoleData::loadLevelLimit()
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(kLevelLimitFile, rows))
        return;
    // One setter type lets a table replace a long chain of comparisons. It fits only setters that
    // take an unsigned short, which is why roleemperor, whose value is passed as an unsigned char,
    // has a branch of its own below.
    typedef void (ZR_RoleData::*Setter16)(unsigned short);
    struct Limit { const char* element; const char* attribute; Setter16 set; };
    static const Limit kLimits[] = {
        {"rolenormal", "level", &ZR_RoleData::setRoleNormalLimit},
        {"roleadventure", "level", &ZR_RoleData::setRoleAdventureLimit},
        {"rolecarbon", "level", &ZR_RoleData::setCarbonLimit},
        {"rolehulao", "level", &ZR_RoleData::setRoleHulaoLimit},
        {"rolehuarong", "level", &ZR_RoleData::setRoleHuaRongLimit},
        {"roleplunder", "level", &ZR_RoleData::setRolePlunderLimit},
        {"rolepvp", "level", &ZR_RoleData::setRolePvpLimit},
        {"roleking", "level", &ZR_RoleData::setRoleKingLimit},
        {"rolenanm", "level", &ZR_RoleData::setRoleNanMLimit},
        {"roleger", "level", &ZR_RoleData::setRoleChallengeGodLimit},
        {"roleaid", "level", &ZR_RoleData::setRoleAidLimit},
        {"roleones", "level", &ZR_RoleData::setRoleOnesLimit},
        {"roleonessign", "level", &ZR_RoleData::setRoleOnesSignLimit},
        {"rolegwushuang", "level", &ZR_RoleData::setRoleWushuangLimit},
        {"rolepurgatory", "level", &ZR_RoleData::setRoleAdvanceLimit},
        {"roleinferno", "level", &ZR_RoleData::setRoleHardLimit},
        {"rolechat", "level", &ZR_RoleData::setRoleChatLimit},
        {"rocoalition", "level", &ZR_RoleData::setRoleGuildLimit},
        {"rolelongboard", "level", &ZR_RoleData::setRoleLongBoardLimit},
        {"mission", "level", &ZR_RoleData::setRoleTaskLimit},
        {"mining", "level", &ZR_RoleData::setRoleMiningLimit},
        {"worldwar", "level", &ZR_RoleData::setRoleWorldWarLimit},
        {"superger", "rank", &ZR_RoleData::setSuperGerLimit},
        {"divine", "rank", &ZR_RoleData::setRoleDivineLimit},
        {"gerletter", "level", &ZR_RoleData::setGerLetterLevelLimit},
    };
    for (const ZR_XmlRow& row : rows)
    {
        // These two elements carry a level and a VIP level, which the one-attribute table cannot
        // express. Reading ends at "vip", so "level" has to stand before it in the row to be seen.
        if (row.name == "rolesweep" || row.name == "speedup")
        {
            const bool sweep = row.name == "rolesweep";
            for (const auto& attr : row.attributes)
            {
                const int value = atoi(attr.second.c_str());
                if (attr.first == "level")
                {
                    if (sweep) setRoleSweepLimit((unsigned short)value);
                    else setRoleSpeedLevelLimit((unsigned short)value);
                }
                else if (attr.first == "vip")
                {
                    if (sweep) setRoleSweepVip((unsigned char)value);
                    else setRoleSpeedVipLimit((unsigned short)value);
                    break;
                }
            }
            continue;
        }
        if (row.name == "roleemperor")
        {
            for (const auto& attr : row.attributes)
                if (attr.first == "level")
                {
                    setRoleEmperorLimit((unsigned char)atoi(attr.second.c_str()));
                    break;
                }
            continue;
        }
        // The first table entry with the row's name decides, and within the row the first
        // attribute with the wanted name. Most entries look for "level", while superger and divine
        // look for "rank".
        for (const Limit& limit : kLimits)
        {
            if (row.name != limit.element)
                continue;
            for (const auto& attr : row.attributes)
                if (attr.first == limit.attribute)
                {
                    (this->*limit.set)((unsigned short)atoi(attr.second.c_str()));
                    break;
                }
            break;
        }
    }
}

// The root's attributes give the amounts restored by one purchase, and each vip child gives one
// row of daily limits. Rows are stored in file order, and getNowBuyLimit and getVipLevelUpPay use
// the VIP level as the index, not the row's own level attribute. The file must therefore list the
// levels upwards from 0 without gaps.
void ZR_RoleData::initVipConfig()
{
    CCArray* vipRows = CCArray::create();
    setVipConfigArray(vipRows);
    xmlDocPtr doc = ZR_XmlReader::readXml(kVipFile);
    if (!doc)
        return;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    for (xmlAttrPtr attr = root ? root->properties : nullptr; attr; attr = attr->next)
    {
        // libxml2 returns a newly allocated copy here, which has to go back through xmlFree. The
        // cast is the usual one: an attribute begins with the same fields as a node.
        xmlChar* text = xmlNodeGetContent((xmlNodePtr)attr);
        const int value = text ? atoi((const char*)text) : 0;
        const char* name = (const char*)attr->name;
        if (!strcmp(name, "energyrecovery")) setEnergyRecoveryTimes((unsigned short)value);
        else if (!strcmp(name, "dicoveryrecovery")) setDiscoveryRecoveryTimes((unsigned short)value);
        else if (!strcmp(name, "pvprecovery")) setPvpRecoveryTimes((unsigned short)value);
        else if (!strcmp(name, "plunderrecovery")) setPlunderRecoveryTimes((unsigned short)value);
        else if (!strcmp(name, "coinrecovery")) setCoinRecoveryimes(value);
        if (text) xmlFree(text);
    }
    for (xmlNodePtr node = root ? root->children : nullptr; node; node = node->next)
    {
        // The whitespace between elements shows up as text nodes among the children, so the node
        // type is tested before the name.
        if (node->type != XML_ELEMENT_NODE || strcmp((const char*)node->name, "vip"))
            continue;
        ZR_VipConfig* row = new ZR_VipConfig();
        for (xmlAttrPtr attr = node->properties; attr; attr = attr->next)
        {
            xmlChar* text = xmlNodeGetContent((xmlNodePtr)attr);
            const char* value = text ? (const char*)text : "";
            const char* name = (const char*)attr->name;
            // Unknown attributes are ignored, and a null content was turned into "" above, which
            // atoi reads as 0.
            if (!strcmp(name, "level")) row->setlevel((short)atoi(value));
            else if (!strcmp(name, "energybuymax")) row->setEnergyBuyLimit(atoi(value));
            else if (!strcmp(name, "dicoverybuymax")) row->setDiscoveryLimit(atoi(value));
            else if (!strcmp(name, "pvpbuymax")) row->setPvpLimit(atoi(value));
            else if (!strcmp(name, "plunderbuymax")) row->setPlunderLimit(atoi(value));
            else if (!strcmp(name, "coinbuymax")) row->setCoinBuyLimit(atoi(value));
            else if (!strcmp(name, "lvuppay")) row->setLvuppay(atoll(value));
            if (text) xmlFree(text);
        }
        vipRows->addObject(row);
        row->release();
    }
    // The rows hold converted numbers and no pointers into the tree, so the document can go now.
    xmlFreeDoc(doc);
}

// Gives the "exp" value of the first row for the level. A missing file, row or attribute gives 0,
// which a caller cannot tell from a stored 0.
unsigned long long ZR_RoleData::getExpByLevel(int level)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(kLevelExpFile, rows))
        return 0;
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "level")
            continue;
        bool matches = false;
        const char* exp = nullptr;
        // The whole row is scanned before deciding, so "value" and "exp" may stand in either
        // order; of several "exp" attributes the first one counts.
        for (const auto& attr : row.attributes)
        {
            if (attr.first == "value" && atoi(attr.second.c_str()) == level)
                matches = true;
            else if (attr.first == "exp" && !exp)
                exp = attr.second.c_str();
        }
        if (matches)
            return exp ? (unsigned long long)(long long)atol(exp) : 0;
    }
    return 0;
}

// Finds the first row whose total lies above exp. With 100 for level 1 and 300 for level 2, 99
// gives level 1, while 100 and 150 give level 2, as the comparison is strict. It relies on rows in
// rising order and on "value" standing before "exp" in each row. Experience at or past the last
// total gives 0.
int ZR_RoleData::getLevelByExp(long long exp)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(kLevelExpFile, rows))
        return 0;
    int level = 0;
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "level")
            continue;
        for (const auto& attr : row.attributes)
        {
            if (attr.first == "value")
                level = atoi(attr.second.c_str());
            else if (attr.first == "exp" && (long long)atol(attr.second.c_str()) > exp)
                return level;
        }
    }
    return 0;
}

// Price of the next purchase of a kind: the row whose "times" equals the number already bought
// today. With m_PvpBuyTimes at 2, the "PVP" row with times="2" under "rolebuyPVPtime" supplies the
// gold. Gives 0 for an unknown kind or when no row fits.
int ZR_RoleData::getNeedGoldByTime(int kind)
{
    struct Group { const char* group; const char* row; };
    static const Group kGroups[] = {
        {"rolebuyenergy", "energybuy"}, {"rolebuydiscover", "discoverbug"}, {"rolebuyPVPtime", "PVP"},
        {"rolebuyplunder", "plunderBuy"}, {"rolebuycoin", "coinbug"}};
    if (kind < kBuyTimesEnergy || kind > kBuyTimesCoin)
        return 0;
    const unsigned short counts[] = {m_EnergyBuyTimes, m_DiscoveryBuyTimes, m_PvpBuyTimes, m_PlunderBuyTimes,
                                     m_CoinBuyTimes};
    // Both arrays are indexed by kind - 1, so their order has to follow the kBuyTimes constants
    // from energy to coin.
    const Group& wanted = kGroups[kind - 1];
    const int bought = counts[kind - 1];
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(kBuyPriceFile, rows))
        return 0;
    for (const ZR_XmlRow& group : rows)
    {
        if (group.name != wanted.group)
            continue;
        for (const ZR_XmlRow& row : group.children)
        {
            if (row.name != wanted.row)
                continue;
            const char* times = attributeValue(row, 0, "times");
            const char* gold = attributeValue(row, 1, "gold");
            if (times && gold && atoi(times) == bought)
                return atoi(gold);
        }
        // Only the first group with the wanted name is searched; once it has been gone through,
        // later groups are not tried.
        return 0;
    }
    return 0;
}

// Looks up the position after those already opened: with m_EnCounterFreeNum at 3, the row with
// value 4 gives the price. -1 stands for no such row or no file, so that it differs from a price
// of 0.
int ZR_RoleData::getExplorFreeNeedMonney()
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(kUnlockMoneyFile, rows))
        return -1;
    const int wanted = (int)m_EnCounterFreeNum + 1;
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "pos")
            continue;
        const char* value = attributeValue(row, 0, "value");
        const char* money = attributeValue(row, 1, "needmoney");
        if (value && money && atoi(value) == wanted)
            return atoi(money);
    }
    return -1;
}

// Purchases allowed per day at the current VIP level, not the number left; callers compare it with
// the matching counter. An unknown kind gives -1, a missing or empty table 0.
int ZR_RoleData::getNowBuyLimit(int kind)
{
    if (kind < kBuyTimesEnergy || kind > kBuyTimesCoin)
        return -1;
    const unsigned int count = m_pVipConfigArray ? m_pVipConfigArray->count() : 0;
    if (count == 0)
        return 0;
    // A level beyond the table uses the last row: with 21 rows, level 25 reads index 20.
    const unsigned int index = m_VipLevel < count ? m_VipLevel : count - 1;
    ZR_VipConfig* row = dynamic_cast<ZR_VipConfig*>(m_pVipConfigArray->objectAtIndex(index));
    if (!row)
        return 0;
    switch (kind)
    {
    case kBuyTimesEnergy: return row->getEnergyBuyLimit();
    case kBuyTimesDiscovery: return row->getDiscoveryLimit();
    case kBuyTimesPvp: return row->getPvpLimit();
    case kBuyTimesPlunder: return row->getPlunderLimit();
    default: return row->getCoinBuyLimit();
    }
}

// What is still to be paid for the next VIP level: the next row's total minus what was paid so
// far, so 1000 against 300 paid leaves 700. The result is not clamped at zero. Gives 0 at the top
// level or when the table has no next row.
int ZR_RoleData::getVipLevelUpPay()
{
    if (m_VipLevel >= kTopVipLevel)
        return 0;
    const unsigned int next = (unsigned int)m_VipLevel + 1;
    if (!m_pVipConfigArray || next >= m_pVipConfigArray->count())
        return 0;
    ZR_VipConfig* row = dynamic_cast<ZR_VipConfig*>(m_pVipConfigArray->objectAtIndex(next));
    if (!row)
        return 0;
    return (int)(row->getLvuppay() - (long long)m_GoldPay);
}

// ---------------------------------------------------------------------------
// Requests

bool ZR_RoleData::cs_role_info()
{
    // The pair is the request id and the id of its reply, here the one decoded by sc_role_info.
    // The return value only says that the request was handed on; the data arrives later through
    // onServerMsgRecv.
    SocketRequest::sendEmpty(10101, 10102);
    return true;
}

bool ZR_RoleData::cs_role_setting()
{
    SocketRequest::sendEmpty(10124, 10125);
    return true;
}

bool ZR_RoleData::cs_role_push_setting(unsigned char kind, unsigned short value)
{
    // The writing order is the wire order: one byte of kind, then two bytes of value. The local
    // flags are left alone here and change in sc_role_push_setting, once the server has confirmed.
    ZR_SendRequest(10150, 10151, [kind, value](SerBuffer* data) {
        data->WriteUINT8(kind);
        data->WriteUINT16(value);
    });
    return true;
}

bool ZR_RoleData::cs_invite_info()
{
    SocketRequest::sendEmpty(11801, 11802);
    return true;
}

bool ZR_RoleData::cs_role_challengegod_info()
{
    SocketRequest::sendEmpty(12701, 12702);
    return true;
}

// Sends without looking at gold or limits; confirmPurchase does that first. One request serves the
// five kinds, and the reply names the kind again so that sc_role_buy_energy knows which counter to
// set.
bool ZR_RoleData::cs_role_buy_energy(unsigned char kind)
{
    ZR_SendRequest(10105, 10106, [kind](SerBuffer* data) { data->WriteUINT8(kind); });
    return true;
}

bool ZR_RoleData::cs_role_buy_coin_value()
{
    SocketRequest::sendEmpty(10128, 10129);
    return true;
}

bool ZR_RoleData::cs_explore_free()
{
    // The price may be -1 when the table has no further position. That passes the comparison for a
    // balance of zero or more, so the request still goes out and the server's answer decides.
    const int price = getExplorFreeNeedMonney();
    if ((long long)price <= getGoldOnHand())
    {
        SocketRequest::sendEmpty(10530, 10531);
        return true;
    }
    dialogs()->showMessage("  ", "您的元宝不足，是否要立即进行充值？", "充值", "取消", this,
                           menu_selector(ZR_RoleData::goCharge), NULL);
    return false;
}

bool ZR_RoleData::cs_role_pay_ios(const char* receipt, const char* text)
{
    std::string receiptText = receipt ? receipt : "";
    std::string second = text ? text : "";
    // The address comes in an array that belongs to the caller, so it is copied and then freed
    // with delete[]; a null pointer is harmless to both steps.
    char* mac = SocketClient::getMacAddress();
    std::string macText = mac ? mac : "";
    delete[] mac;
    // A frame holds at most 65535 bytes; a receipt that cannot fit is not sent
    // cut short.
    size_t total = 2 + 1 + 2 + (2 + receiptText.size()) + 4 + (2 + second.size()) + (2 + macText.size());
    // The fixed parts of the sum come to 15 bytes, two of them for the length of each of the three
    // texts. The texts together may therefore take 65520 bytes, and one more stops the sending.
    if (total > 65535) {
        CCLog("zr_log_ store receipt of %u bytes does not fit a frame", (unsigned)receiptText.size());
        return true;
    }
    ZR_SendRequest(10190, 10191, [&](SerBuffer* data) {
        data->Write(receiptText.data(), (unsigned int)receiptText.size());
        data->WriteUINT32(1001);
        data->Write(second.data(), (unsigned int)second.size());
        data->Write(macText.data(), (unsigned int)macText.size());
    });
    return true;
}

bool ZR_RoleData::cs_monthVIP_info()
{
    // The answer is decoded by sc_monthVIP_info.
    SocketRequest::sendEmpty(13301, 13302);
    return true;
}

// This request and the two after it name the replies 13304, 13306 and 13308, which are not in
// kRoleDataReplies. This object does not decode them; its month-card fields change with reply
// 13302.
bool ZR_RoleData::cs_monthVIP_buy()
{
    SocketRequest::sendEmpty(13303, 13304);
    return true;
}

bool ZR_RoleData::cs_monthVIP_get_gift()
{
    SocketRequest::sendEmpty(13305, 13306);
    return true;
}

bool ZR_RoleData::cs_monthVIP_buy_reward()
{
    SocketRequest::sendEmpty(13307, 13308);
    return true;
}

// ---------------------------------------------------------------------------
// Purchase prompts

void ZR_RoleData::buyEenergy()
{
    // The checks go from the cheapest answer to the last resort: full energy needs no purchase, a
    // remaining purchase leads to the confirmation, and only a used-up limit brings up recharging.
    // The gold is not checked here but in goBuyEnergy, after the player agrees.
    if (m_Energy >= m_EnergyMax)
    {
        dialogs()->showMessage("购买体力", "体力已满无需购买", "确定");
        return;
    }
    if (getNowBuyLimit(kBuyTimesEnergy) - (int)m_EnergyBuyTimes > 0)
    {
        // Agreeing runs goBuyEnergy; declining runs goSecondTip, which points to something the
        // player can still do.
        std::string text = ZR_Format::fill("主公，是否需要花费%d元宝回复%d点体力？",
                                           {getNeedGold(), (int)m_EnergyRecoveryTimes});
        dialogs()->showMessage("购买体力", text.c_str(), "确定", "取消", this,
                               menu_selector(ZR_RoleData::goBuyEnergy), menu_selector(ZR_RoleData::goSecondTip));
        return;
    }
    // A recharge cannot raise the limit any further at the top level, so the player gets a plain
    // notice without the offer.
    if (m_VipLevel >= kTopVipLevel)
    {
        dialogs()->showMessage("今日的购买体力次数已经达到上限");
        return;
    }
    dialogs()->showMessage("挑战失败",
                           "主公，您的体力不足了，并且今日的体力回复的次数已经使用完毕，充值成为更高级的VIP，可以立马增加回复次数",
                           "充值", "取消", this, menu_selector(ZR_RoleData::goCharge), NULL);
}

namespace {

// Texts of one kind's dialogs: shortTitle heads the box for too little gold, the limit pair the
// box for a used-up count. secondTip makes declining the first box lead to goSecondTip.
struct BuyPrompt
{
    int kind;
    const char* shortTitle;
    bool secondTip;
    const char* limitTitle;
    const char* limitText;
};

// confirmPurchase picks the row by position, kind - 1, so the rows must stay in the order of the
// kBuyTimes constants.
const BuyPrompt kBuyPrompts[] = {
    {kBuyTimesEnergy, "购买体力", false, "购买体力",
     "主公，您今日的体力回复的次数已经使用完毕，充值成为更高级的VIP，可以立马增加回复次数。"},
    {kBuyTimesDiscovery, "购买探索次数", false, "购买次数使用完毕",
     "主公，您今日的探索次数已经购买完毕，重置提升VIP等级，可以增加购买的次数。"},
    {kBuyTimesPvp, "购买争霸次数", false, "购买次数达到上限",
     "主公，您今日的争霸次数已经达到上限，充值提升VIP等级，可以增加购买的次数。"},
    {kBuyTimesPlunder, "购买夺宝次数", true, "购买次数使用完毕",
     "主公，您今日的夺宝次数已经达到上限，充值提升VIP等级，可以增加购买的次数。"},
    {kBuyTimesCoin, "购买失败", false, "招财次数达到上限",
     "主公，您今日的招财次数已经达到上限，充值提升VIP等级，可以增加招财的次数。"},
};

}  // namespace

// The shared shape of the five purchase confirmations; true when it sent the request.
static bool confirmPurchase(ZR_RoleData* role, int kind, int bought)
{
    // kind has to be one of the five constants, as it indexes the table without a check. The gold
    // is tested before the daily limit, so a player short of both is told about the gold.
    const BuyPrompt& prompt = kBuyPrompts[kind - 1];
    const int price = role->getNeedGoldByTime(kind);
    if (role->getGoldOnHand() < (long long)price)
    {
        dialogs()->showMessage(prompt.shortTitle, "您的元宝不足，是否要立即进行充值？", "充值", "取消", role,
                               menu_selector(ZR_RoleData::goCharge),
                               prompt.secondTip ? menu_selector(ZR_RoleData::goSecondTip) : NULL);
        return false;
    }
    if (bought < role->getNowBuyLimit(kind))
    {
        // The wait box goes up before the request is sent, so that the reply, whose handler
        // removes the boxes, always finds it in place.
        dialogs()->showMessage("", kBuyWaitSeconds);
        role->cs_role_buy_energy((unsigned char)kind);
        return true;
    }
    dialogs()->showMessage(prompt.limitTitle, prompt.limitText, "充值", "取消", role,
                           menu_selector(ZR_RoleData::goCharge), NULL);
    return false;
}

void ZR_RoleData::goBuyEnergy(CCObject*)
{
    confirmPurchase(this, kBuyTimesEnergy, m_EnergyBuyTimes);
}

void ZR_RoleData::goBuyDiscoveryTimes(CCObject*)
{
    confirmPurchase(this, kBuyTimesDiscovery, m_DiscoveryBuyTimes);
}

void ZR_RoleData::goBuyPvpTimes(CCObject*)
{
    confirmPurchase(this, kBuyTimesPvp, m_PvpBuyTimes);
}

void ZR_RoleData::goBuyPlunderTimes(CCObject*)
{
    confirmPurchase(this, kBuyTimesPlunder, m_PlunderBuyTimes);
}

// True means that the request went out, not that the coins were bought; the outcome arrives in
// sc_role_buy_energy.
bool ZR_RoleData::goBuyCoin(CCObject*)
{
    return confirmPurchase(this, kBuyTimesCoin, m_CoinBuyTimes);
}

// Offers the first activity with attempts left, in the order battle, exploration, ranking,
// plunder. The level gates rise along the way, so failing one ends the search. A level 12 role
// without energy or explorations but with ranking attempts is offered the ranking; without those
// as well it gets no box, since plunder starts at level 20.
void ZR_RoleData::goSecondTip(CCObject*)
{
    if (m_Energy > 0)
    {
        dialogs()->showMessage("战役挑战", "当前还有体力没有使用完毕，可以进行战役挑战！", "确定", "取消", this,
                               menu_selector(ZR_RoleData::goFight), NULL);
        return;
    }
    if (m_Level < 5)
        return;
    if (m_DiscoveryTimes > 0)
    {
        dialogs()->showMessage("派遣探索", "主公，当前还有探索次数没有使用完毕，可以进行派遣探索！", "确定", "取消",
                               this, menu_selector(ZR_RoleData::goDiscovery), NULL);
        return;
    }
    if (m_Level < 10)
        return;
    if (m_PVPTimes > 0)
    {
        dialogs()->showMessage("排名挑战", "主公，当前还有争霸次数没有使用完毕，可以进行争霸排名挑战！", "确定",
                               "取消", this, menu_selector(ZR_RoleData::goPvp), NULL);
        return;
    }
    if (m_Level < 20 || m_PlunderTimes == 0)
        return;
    dialogs()->showMessage("宝物争夺", "主公，当前还有夺宝次数没有使用完毕，可以发起进行宝物争夺！", "确定", "取消",
                           this, menu_selector(ZR_RoleData::goPlunder), NULL);
}

void ZR_RoleData::goCharge(CCObject*)
{
    // Without the shop in the client the player stays where he is, under the notice.
    if (!ZR_SceneMain::hasScreen(kMainLayerShop, kSubLayerShopPay))
    {
        ZR_Message::showNotOpen();
        return;
    }
    ZR_SceneMain* hub = findMainScene();
    if (!hub)
    {
        // Reached when the player is on a scene other than the main one. The stack is first cut
        // down to its root, because replaceScene exchanges only the top scene and would leave the
        // ones below it.
        CCDirector* director = CCDirector::sharedDirector();
        if (!director->getRunningScene())
            return;
        director->popToRootScene();
        CCScene* scene = ZR_SceneMain::scene();
        if (!scene)
            return;
        director->replaceScene(scene);
        // The new scene is searched directly instead of through findMainScene: the director
        // switches scenes at the next frame, so the running scene is still the old one here.
        hub = dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kMainSceneTag));
    }
    if (hub)
        hub->enterLayer(kMainLayerShop, kSubLayerShopPay, false);
}

void ZR_RoleData::goFight(CCObject*)
{
    enterMainLayer(2, 12);
}

void ZR_RoleData::goDiscovery(CCObject*)
{
    enterMainLayer(2, 13);
}

void ZR_RoleData::goPvp(CCObject*)
{
    enterMainLayer(3, 23);
}

void ZR_RoleData::goPlunder(CCObject*)
{
    enterMainLayer(3, 24);
}

void ZR_RoleData::goMakeSilver(CCObject*)
{
    enterMainLayer(6, 40);
}

// ---------------------------------------------------------------------------
// Decoders. A field is stored only when it was read whole; the first failed
// read ends the decoding.

void ZR_RoleData::sc_role_info(SerBuffer* b)
{
    // The fields have no tags on the wire, so these reads must keep the server's order and widths;
    // one wrong size shifts everything behind it. When the reply is cut short, the fields stored
    // up to that point stay and the rest keep their earlier values.
    unsigned int u32 = 0;
    unsigned short u16 = 0;
    unsigned char u8 = 0;
    unsigned long long u64 = 0;
    std::string text;
    bool present = false;

    if (!b->ReadUINT32(&u32)) return zr_logCutReply(10102);
    m_UID = (int)u32;
    if (!readText(b, text, present)) return zr_logCutReply(10102);
    if (present)
    {
        // The name has to be stored first, as checkIsNewUser compares it with the one saved on the
        // device. An empty name keeps the old one and skips that check.
        setName(text.c_str());
        checkIsNewUser();
    }
    if (!b->ReadUINT8(&u8)) return zr_logCutReply(10102);
    m_Sex = u8;
    if (!readText(b, text, present)) return zr_logCutReply(10102);
    if (present) setDescription(text.c_str());
    if (!b->ReadUINT32(&u32)) return zr_logCutReply(10102);
    m_Clan = (int)u32;
    if (!b->ReadUINT16(&u16)) return zr_logCutReply(10102);
    m_Level = u16;
    if (!b->ReadUINT64(&u64)) return zr_logCutReply(10102);
    m_EXP = u64;
    // The array order is the wire order, which puts coin and reputation before the three gold
    // amounts.
    int* const currencies[] = {&m_Coin, &m_Reputation, &m_Gold, &m_GoldBoune, &m_GoldUsed};
    for (int* field : currencies)
    {
        if (!b->ReadUINT32(&u32)) return zr_logCutReply(10102);
        *field = (int)u32;
    }
    if (!b->ReadUINT8(&u8)) return zr_logCutReply(10102);
    m_VipLevel = u8;
    if (!b->ReadUINT32(&u32)) return zr_logCutReply(10102);
    m_GoldPay = (int)u32;
    if (!b->ReadUINT16(&u16)) return zr_logCutReply(10102);
    m_Energy = u16;
    if (!b->ReadUINT16(&u16)) return zr_logCutReply(10102);
    m_EnergyBuyTimes = u16;
    if (!b->ReadUINT32(&u32)) return zr_logCutReply(10102);
    m_NextEnergyTime = u32;
    if (!b->ReadUINT8(&u8)) return zr_logCutReply(10102);
    m_DiscoveryTimes = u8;
    if (!b->ReadUINT32(&u32)) return zr_logCutReply(10102);
    m_NextDscvTime = u32;
    unsigned char* const counters[] = {&m_PVPTimes, &m_PlunderTimes, &m_RandomPVPTime, &m_SinglePVPTime, &m_Title,
                                       &m_EnCounterFreeNum};
    for (unsigned char* field : counters)
    {
        if (!b->ReadUINT8(&u8)) return zr_logCutReply(10102);
        *field = u8;
    }
    if (!b->ReadUINT8(&u8)) return zr_logCutReply(10102);
    m_isPvpPushopen = u8 == 1;
    if (!b->ReadUINT8(&u8)) return zr_logCutReply(10102);
    m_isPushNightMute = u8 == 1;
    // The energy purchases are not in this group, as they were read earlier, beside the energy
    // itself. sc_role_update_buy_info reads the same four counters in the same order.
    unsigned short* const bought[] = {&m_DiscoveryBuyTimes, &m_PvpBuyTimes, &m_PlunderBuyTimes, &m_CoinBuyTimes};
    for (unsigned short* field : bought)
    {
        if (!b->ReadUINT16(&u16)) return zr_logCutReply(10102);
        *field = u16;
    }
    if (!b->ReadUINT8(&u8)) return zr_logCutReply(10102);
    m_WeiboCount = u8;
    if (!b->ReadUINT32(&u32)) return zr_logCutReply(10102);
    m_NextPvpcvTime = u32;
    if (!b->ReadUINT32(&u32)) return zr_logCutReply(10102);
    m_NextPlundercvTime = u32;
    if (!b->ReadUINT16(&u16)) return zr_logCutReply(10102);
    m_ChallengePayTimes = u16;
    if (!b->ReadUINT16(&u16)) return zr_logCutReply(10102);
    m_ChallengeFreeTimes = u16;
    if (!b->ReadUINT32(&u32)) return zr_logCutReply(10102);
    m_LastWeiXinShareSec = u32;
    if (!b->ReadUINT32(&u32)) return zr_logCutReply(10102);
    m_PayInfoId = u32;
    // The platform is told last, when the whole reply has been decoded, so a cut reply never gets
    // this far. Without a platform object the step is skipped.
    if (ZR_SDKPlatform* platform = ZR_SDKFactory::getInstance()->getSDKPlatform())
        platform->sendRoleInfo();
}

// The first byte is the result: 1 for success, 2 for too little gold, 3 for a used-up daily limit
// and 4 for an unknown error. The kind follows in each case, and only success carries the two
// amounts after it.
void ZR_RoleData::sc_role_buy_energy(SerBuffer* b)
{
    // The purchase's wait box goes on every reply, whatever it holds.
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    unsigned char kind = 0;
    if (!b->ReadUINT8(&result) || !b->ReadUINT8(&kind))
        return;
    if (result == 1)
    {
        // Both numbers are new totals that replace the old ones. If the energy was 10 and the
        // reply says 60, it becomes 60, not 70. For coins the first number is read only to reach
        // the second.
        unsigned short amount = 0;
        unsigned short bought = 0;
        if (!b->ReadUINT16(&amount) || !b->ReadUINT16(&bought))
            return;
        switch (kind)
        {
        case kBuyTimesEnergy:
            m_Energy = amount;
            m_EnergyBuyTimes = bought;
            dialogs()->showMessage("主公，您的体力回复了。");
            break;
        case kBuyTimesDiscovery:
            m_DiscoveryTimes = (unsigned char)amount;
            m_DiscoveryBuyTimes = bought;
            dialogs()->showMessage("购买成功。");
            break;
        case kBuyTimesPvp:
            m_PVPTimes = (unsigned char)amount;
            m_PvpBuyTimes = bought;
            dialogs()->showMessage("购买成功。");
            break;
        case kBuyTimesPlunder:
            m_PlunderTimes = (unsigned char)amount;
            m_PlunderBuyTimes = bought;
            dialogs()->showMessage("购买成功。");
            break;
        case kBuyTimesCoin:
            m_CoinBuyTimes = bought;
            dialogs()->showMessage("购买成功。");
            // Counted here and not when the request is sent, so only purchases the server
            // confirmed move the task forward.
            ZR_TaskManager::getInstance()->addTime(kTaskTypeBuyCoin);
            break;
        default:
            break;
        }
        return;
    }
    if (result == 2)
    {
        dialogs()->showMessage("购买失败", "您的元宝不足，是否要立即进行充值？", "充值", "取消", this,
                               menu_selector(ZR_RoleData::goCharge), NULL);
    }
    else if (result == 3)
    {
        // kind comes from the reply and indexes the tables below as kind - 1, so a value outside
        // the five kinds must stop here.
        if (kind < kBuyTimesEnergy || kind > kBuyTimesCoin)
            return;
        if (m_VipLevel >= kTopVipLevel)
        {
            static const char* const kNotices[] = {"今日的体力回复次数已经购买完毕", "今日的探索次数已经购买完毕",
                                                   "今日的争霸次数已经达到上限", "今日的夺宝次数已经达到上限",
                                                   "今日的招财次数已经达到上限"};
            dialogs()->showMessage(kNotices[kind - 1]);
            return;
        }
        static const char* const kTitles[] = {"购买失败", "购买次数使用完毕", "购买次数达到上限", "购买次数达到上限",
                                              "招财次数达到上限"};
        static const char* const kTexts[] = {
            "主公，您今日的的次数已经使用完毕，充值成为更高级的VIP，可以立马增加回复次数。",
            "主公，您今日的探索次数已经购买完毕，重置提升VIP等级，可以增加购买的次数。",
            "主公，您今日的争霸次数已经达到上限，充值提升VIP等级，可以增加购买的次数。",
            "主公，您今日的夺宝次数已经达到上限，充值提升VIP等级，可以增加购买的次数。",
            "主公，您今日的招财次数已经达到上限，充值提升VIP等级，可以增加招财的次数。"};
        dialogs()->showMessage(kTitles[kind - 1], kTexts[kind - 1], "充值", "取消", this,
                               menu_selector(ZR_RoleData::goCharge), NULL);
    }
    else if (result == 4)
    {
        dialogs()->showMessage("未知错误.");
    }
}

void ZR_RoleData::sc_role_update_level(SerBuffer* b)
{
    unsigned short level = 0;
    if (!b->ReadUINT16(&level))
        return;
    // Stored before the requests below are sent, so whatever reads the level from here on sees the
    // new one.
    m_Level = level;
    cs_role_buy_coin_value();
    // The comparisons test for equality, so each feature's data is asked for at the level that
    // opens it and not again at later ones. Limits that share a level fire together.
    if (level == m_RoleLongBoardLimit)
        ZR_EventManager::getInstence()->cs_cbpo_info();
    if (level == m_RoleTaskLimit)
        ZR_TaskManager::getInstance()->cs_task_info();
    if (level == m_RoleMiningLimit)
        ZR_MiningDataManager::getInstance()->cs_mine_info();
    if (level == m_RoleWorldWarLimit)
    {
        ZR_WorldWarData::getInstance()->cs_alien_info();
        ZR_WorldWarData::getInstance()->cs_alien_guess_info();
    }
}

void ZR_RoleData::sc_role_update_exp(SerBuffer* b)
{
    unsigned long long exp = 0;
    if (b->ReadUINT64(&exp)) m_EXP = exp;
}

// Replaces the balance with the number received instead of adding to it; the updates for
// reputation, gold and bonus gold work the same way. A reply too short for the number leaves the
// old balance.
void ZR_RoleData::sc_role_update_coin(SerBuffer* b)
{
    unsigned int v = 0;
    if (b->ReadUINT32(&v)) m_Coin = (int)v;
}

void ZR_RoleData::sc_role_update_reputation(SerBuffer* b)
{
    unsigned int v = 0;
    if (b->ReadUINT32(&v)) m_Reputation = (int)v;
}

void ZR_RoleData::sc_role_update_gold(SerBuffer* b)
{
    unsigned int v = 0;
    if (b->ReadUINT32(&v)) m_Gold = (int)v;
}

void ZR_RoleData::sc_role_update_goldbonus(SerBuffer* b)
{
    unsigned int v = 0;
    if (b->ReadUINT32(&v)) m_GoldBoune = (int)v;
}

void ZR_RoleData::sc_role_update_viplevel(SerBuffer* b)
{
    unsigned char v = 0;
    if (!b->ReadUINT8(&v))
        return;
    m_VipLevel = v;
    // The challenge counts are requested anew after a change of VIP level; they come back through
    // sc_role_update_challengegodtimes.
    cs_role_challengegod_info();
}

// The energy is kept even when the time after it is missing. The three updates that follow have
// the same shape, but their counts are one byte wide instead of two.
void ZR_RoleData::sc_role_update_energy(SerBuffer* b)
{
    unsigned short energy = 0;
    unsigned int next = 0;
    if (!b->ReadUINT16(&energy)) return;
    m_Energy = energy;
    if (b->ReadUINT32(&next)) m_NextEnergyTime = next;
}

void ZR_RoleData::sc_role_update_discoverytimes(SerBuffer* b)
{
    unsigned char times = 0;
    unsigned int next = 0;
    if (!b->ReadUINT8(&times)) return;
    m_DiscoveryTimes = times;
    if (b->ReadUINT32(&next)) m_NextDscvTime = next;
}

void ZR_RoleData::sc_role_update_pvptimes(SerBuffer* b)
{
    unsigned char times = 0;
    unsigned int next = 0;
    if (!b->ReadUINT8(&times)) return;
    m_PVPTimes = times;
    if (b->ReadUINT32(&next)) m_NextPvpcvTime = next;
}

void ZR_RoleData::sc_role_update_plundertimes(SerBuffer* b)
{
    unsigned char times = 0;
    unsigned int next = 0;
    if (!b->ReadUINT8(&times)) return;
    m_PlunderTimes = times;
    if (b->ReadUINT32(&next)) m_NextPlundercvTime = next;
}

void ZR_RoleData::sc_role_update_randompvptimes(SerBuffer* b)
{
    unsigned char v = 0;
    if (b->ReadUINT8(&v)) m_RandomPVPTime = v;
}

void ZR_RoleData::sc_role_update_singlepvptimes(SerBuffer* b)
{
    unsigned char v = 0;
    if (b->ReadUINT8(&v)) m_SinglePVPTime = v;
}

void ZR_RoleData::sc_role_update_title(SerBuffer* b)
{
    unsigned char v = 0;
    if (b->ReadUINT8(&v)) m_Title = v;
}

void ZR_RoleData::sc_role_update_encounterFreeNum(SerBuffer* b)
{
    unsigned char v = 0;
    if (b->ReadUINT8(&v)) m_EnCounterFreeNum = v;
}

void ZR_RoleData::sc_role_update_weibocount(SerBuffer* b)
{
    unsigned char v = 0;
    if (b->ReadUINT8(&v)) m_WeiboCount = v;
}

void ZR_RoleData::sc_role_setting(SerBuffer* b)
{
    unsigned short count = 0;
    if (!b->ReadUINT16(&count))
        return;
    // Codes beyond the list's room are read and dropped; a list cut short is
    // not applied.
    unsigned char codes[kMaxSettings] = {0};
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned char code = 0;
        if (!b->ReadUINT8(&code))
        {
            CCLog("zr_log_ role settings list of %u codes cut short at %u", (unsigned)count, i);
            return;
        }
        if (i < kMaxSettings)
            codes[i] = code;
    }
    if (count > kMaxSettings)
        CCLog("zr_log_ role settings list of %u codes, %u kept", (unsigned)count, (unsigned)kMaxSettings);
    // codes starts out as zeros and is copied whole, so a shorter list also clears what a longer
    // one left behind: after three codes, a list of one leaves the second and third entries at 0.
    memcpy(m_Settings, codes, sizeof(m_Settings));
    // The length is capped like the copy, so it never counts past the entries kept.
    m_SettingLength = count < kMaxSettings ? count : kMaxSettings;
}

void ZR_RoleData::sc_role_buy_coin_value(SerBuffer* b)
{
    unsigned int v = 0;
    if (b->ReadUINT32(&v)) m_BuyConinValue = v;
}

void ZR_RoleData::sc_role_update_payinfo(SerBuffer* b)
{
    unsigned int v = 0;
    if (b->ReadUINT32(&v)) m_PayInfoId = v;
}

// Carries no energy counter; that one is set by sc_role_info and sc_role_buy_energy. Counters read
// before a cut keep their new values.
void ZR_RoleData::sc_role_update_buy_info(SerBuffer* b)
{
    unsigned short* const bought[] = {&m_DiscoveryBuyTimes, &m_PvpBuyTimes, &m_PlunderBuyTimes, &m_CoinBuyTimes};
    for (unsigned short* field : bought)
    {
        unsigned short v = 0;
        if (!b->ReadUINT16(&v)) return;
        *field = v;
    }
}

// The server's confirmation is what sets the flags. A result other than 1 changes nothing, so a
// refused setting keeps its old state. Kind 1 is the ranking push, kind 2 the night mute, and a
// value of 1 switches either on.
void ZR_RoleData::sc_role_push_setting(SerBuffer* b)
{
    unsigned char result = 0;
    unsigned char kind = 0;
    unsigned short value = 0;
    if (!b->ReadUINT8(&result) || result != 1)
        return;
    if (!b->ReadUINT8(&kind) || !b->ReadUINT16(&value))
        return;
    if (kind == 1)
        m_isPvpPushopen = value == 1;
    else if (kind == 2)
        m_isPushNightMute = value == 1;
}

void ZR_RoleData::sc_role_token(SerBuffer*)
{
}

// Supplies the maximum that getEnergyPercent divides by and buyEenergy compares with. It comes as
// one byte, so it cannot exceed 255.
void ZR_RoleData::sc_role_base_config(SerBuffer* b)
{
    unsigned char energyMax = 0;
    unsigned char discoveryMax = 0;
    if (!b->ReadUINT8(&energyMax)) return;
    m_EnergyMax = energyMax;
    if (b->ReadUINT8(&discoveryMax)) m_DiscoveryTimesMax = discoveryMax;
}

// The first-recharge gift box, or the plain success box.
static void showPaySuccess(ZR_RoleData* role, unsigned char firstPay, const char* success)
{
    // The gift text was read from the pay table by initPayTemplete; the caller supplies only the
    // wording for an ordinary recharge.
    if (firstPay == 1)
        dialogs()->showMessage("首充大礼包", role->getFirstPayDesc(), "确定");
    else
        dialogs()->showMessage("", success, "确定");
}

// Results 1 to 4 bring the receipt back, and it goes to removeCoord whether it was accepted,
// repeated or refused. Each of these answers settles the receipt for good.
void ZR_RoleData::sc_role_pay_ios(SerBuffer* b)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!b->ReadUINT8(&result))
        return;
    // For a result outside the known range the receipt is not passed to removeCoord, in keeping
    // with the text, which asks the player to restart and verify again.
    if (result < 1 || result > 4)
    {
        dialogs()->showMessage("", "充值验证失败,请重启客户端尝试验证", "确定");
        return;
    }
    std::string receipt;
    bool present = false;
    const bool read = readText(b, receipt, present);
    if (present)
        PayMentViewCocos2d::sharedPayMentView()->removeCoord(receipt.c_str());
    if (result == 1)
    {
        unsigned int goldPay = 0;
        unsigned char firstPay = 0;
        // The amount stands behind the receipt, so it can be read only when the receipt was read
        // whole. An empty receipt is no obstacle: read is true then and only present is false.
        if (!read || !b->ReadUINT32(&goldPay))
            return;
        m_GoldPay = (int)goldPay;
        // The paid total is already stored by now; a missing last byte costs only the success box.
        if (b->ReadUINT8(&firstPay))
            showPaySuccess(this, firstPay, "购买成功!");
    }
    else if (result == 3)
    {
        dialogs()->showMessage("", "重复的充值收据", "确定");
    }
    else
    {
        dialogs()->showMessage("", "充值收据非法.", "确定");
    }
}

// Works like sc_role_pay_ios but without a receipt: the paid total follows the result directly.
// Results 2 and 3 are an invalid and a repeated order, and other values show nothing.
void ZR_RoleData::sc_role_pay_XJ(SerBuffer* b)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!b->ReadUINT8(&result))
        return;
    if (result == 1)
    {
        unsigned int goldPay = 0;
        unsigned char firstPay = 0;
        if (!b->ReadUINT32(&goldPay))
            return;
        m_GoldPay = (int)goldPay;
        if (b->ReadUINT8(&firstPay))
            showPaySuccess(this, firstPay, "充值成功!");
    }
    else if (result == 2)
    {
        dialogs()->showMessage("订单无效");
    }
    else if (result == 3)
    {
        dialogs()->showMessage("订单重复");
    }
}

// Shows only the refusals. On success the new count is not set here but comes with
// sc_role_update_encounterFreeNum.
void ZR_RoleData::sc_explore_free(SerBuffer* b)
{
    unsigned char result = 0;
    if (!b->ReadUINT8(&result))
        return;
    if (result == 2)
        dialogs()->showMessage("元宝不足");
    else if (result == 3)
        dialogs()->showMessage("不能再激活了");
}

void ZR_RoleData::sc_invite_info(SerBuffer* b)
{
    unsigned char u8 = 0;
    unsigned short u16 = 0;
    if (!b->ReadUINT8(&u8)) return;
    m_isBindWeibo = u8 == 1;
    if (!b->ReadUINT8(&u8)) return;
    m_isInputInviteCode = u8 == 1;
    if (!b->ReadUINT16(&u16)) return;
    m_InvireNum = u16;
    std::string name;
    bool present = false;
    if (!readText(b, name, present)) return;
    // An empty name replaces the stored one by a single space, so an earlier inviter does not
    // linger. sc_role_info differs here: an empty text there keeps the old value.
    m_WhoInviteYou = present ? name : " ";
    if (b->ReadUINT16(&u16)) m_GetFirstPayRewardNum = u16;
}

void ZR_RoleData::sc_rebate_notice(SerBuffer*)
{
    ZR_GiftMoneyManager* rebate = ZR_GiftMoneyManager::getInstance();
    // The notice itself is not decoded; it only prompts a request for the details, and only while
    // the rebate activity counts as open.
    if (rebate->getIsOpen())
        rebate->cs_activity_rebate_info();
}

// The free count comes before the paid one here, while sc_role_info reads the paid one first. The
// two decoders must not be brought into the same order.
void ZR_RoleData::sc_role_update_challengegodtimes(SerBuffer* b)
{
    unsigned short freeTimes = 0;
    unsigned short payTimes = 0;
    unsigned char u8 = 0;
    if (!b->ReadUINT16(&freeTimes) || !b->ReadUINT16(&payTimes))
        return;
    const unsigned int total = (unsigned int)freeTimes + payTimes;
    // Added in a wider type and capped: 40000 + 30000 is stored as 65535, where a plain 16-bit sum
    // would wrap around to 4464.
    m_ChallengeGodTimes = (unsigned short)(total > 0xFFFF ? 0xFFFF : total);
    m_ChallengeFreeTimes = freeTimes;
    m_ChallengePayTimes = payTimes;
    if (!b->ReadUINT8(&u8)) return;
    m_ChallengeGerPos = u8;
    if (b->ReadUINT8(&u8)) m_ChallengeEachPayPrice = u8;
}

void ZR_RoleData::sc_monthVIP_info(SerBuffer* b)
{
    unsigned int u32 = 0;
    unsigned short u16 = 0;
    if (!b->ReadUINT32(&u32)) return;
    m_RoleAvalibleSecond = u32;
    if (!b->ReadUINT16(&u16)) return;
    m_RoleAvalibleDays = u16;
    // The card flag is derived from the days left and not sent separately, so it must be set again
    // wherever the days change.
    m_RoleIsMonthCard = m_RoleAvalibleDays != 0;
    // Like the list of states below, this follows the wire order; amounts read before a cut are
    // kept.
    unsigned short* const amounts[] = {&m_RolePayGod, &m_RoleBuyRewardPrice, &m_RoleBuyNeedGod};
    for (unsigned short* field : amounts)
    {
        if (!b->ReadUINT16(&u16)) return;
        *field = u16;
    }
    unsigned char u8 = 0;
    unsigned char* const states[] = {&m_RoleIsGetGift, &m_RoleIsBuyReward, &m_RoleIsHronPass};
    for (unsigned char* field : states)
    {
        if (!b->ReadUINT8(&u8)) return;
        *field = u8;
    }
}

// The one entry point for the registered replies; the two parameters are the form that
// callfuncND_selector requires. zr_replyBody supplies the id and the buffer that the decoders
// read, and without a buffer the reply is dropped.
void ZR_RoleData::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* b = zr_replyBody(data, &id);
    if (!b)
        return;
    switch (id)
    {
    case 10102: sc_role_info(b); break;
    case 10106: sc_role_buy_energy(b); break;
    case 10107: sc_role_update_level(b); break;
    case 10108: sc_role_update_exp(b); break;
    case 10109: sc_role_update_coin(b); break;
    case 10110: sc_role_update_reputation(b); break;
    case 10111: sc_role_update_gold(b); break;
    case 10112: sc_role_update_goldbonus(b); break;
    case 10113: sc_role_update_viplevel(b); break;
    case 10114: sc_role_update_energy(b); break;
    case 10115: sc_role_update_discoverytimes(b); break;
    case 10116: sc_role_update_pvptimes(b); break;
    case 10117: sc_role_update_plundertimes(b); break;
    case 10118: sc_role_update_randompvptimes(b); break;
    case 10119: sc_role_update_singlepvptimes(b); break;
    case 10121: sc_role_update_title(b); break;
    case 10122: sc_role_update_encounterFreeNum(b); break;
    case 10123: sc_role_update_weibocount(b); break;
    case 10125: sc_role_setting(b); break;
    case 10129: sc_role_buy_coin_value(b); break;
    case 10131: sc_role_update_payinfo(b); break;
    case 10132: sc_role_update_buy_info(b); break;
    case 10151: sc_role_push_setting(b); break;
    case 10181: sc_role_token(b); break;
    case 10186: sc_role_base_config(b); break;
    case 10191: sc_role_pay_ios(b); break;
    case 10196: sc_role_pay_XJ(b); break;
    case 10531: sc_explore_free(b); break;
    case 11802: sc_invite_info(b); break;
    case 11958: sc_rebate_notice(b); break;
    case 12702: sc_role_update_challengegodtimes(b); break;
    case 13302: sc_monthVIP_info(b); break;
    default: break;
    }
}
