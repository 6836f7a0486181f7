/*
 * Keeps the recipes with their compose states, the lists of robbing targets and the free time, and
 * exchanges them with the server. The constructor loads the XML tables and registers for the
 * replies, so nothing is received before the first getInstance. Requests put up a wait box where
 * the player must wait, and onServerMsgRecv passes each reply to its sc_ method, which changes the
 * state or shows a failure row. List replies are read whole before they replace stored data. A won
 * or lost robbing fight goes on to a battle scene, and the open robbing tab is refreshed through a
 * function pointer.
 */
#include "ZR_TreasureScrambleManager.h"

#include <cstdlib>
#include <cstring>

#include <libxml/tree.h>

#include "CCDirector.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_GameInfo.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "ZR_XmlReader.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Item/ItemManager.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// In the order they are registered.
const unsigned short kReplies[] = {10902, 10905, 10906, 10908, 10909, 10917, 10911, 10913, 10916, 10919, 10921};

const char* const kComposeTable = "xml/item/compose.xml";
const char* const kProtectedTable = "xml/item/treasure_protected_item.xml";
// Compose ids travel as one byte.
const unsigned int kMaxComposeId = 255;

// The daily-mission kind of a robbing fight.
const int kTaskTreasureRob = 4;
// The fight kind that opens the robbing result window.
const int kFightKindTreasureRob = 3;

const float kBeginWaitSeconds = 15.0f;
const float kFightWaitSeconds = 10.0f;

// The one-button failure box: the row of the reply's table chosen by `row`.
void showFailure(const char* table, unsigned short row)
{
    ZR_GameInfo::ShowWndTip(table, row, ZR_TextMgr::getText("10000005"), nullptr);
}

void showWait(float seconds)
{
    // The typed null chooses the showMessage overload that takes a CCPoint pointer; a bare nullptr
    // would not name that type.
    ZR_Message::sharedZR_Message()->showMessage("", seconds, static_cast<CCPoint*>(nullptr));
}

// The fields both target records share up to the fight power's extra value.
template <typename Record>
bool readTargetHead(SerBuffer* buffer, Record& r)
{
    if (!(buffer->ReadUINT32(&r.roleID) && buffer->ReadUINT8(&r.isMale) && buffer->ReadUINT16(&r.level)))
        return false;
    buffer->ReadString(r.roleName);  // an empty name is no failure; a cut one is
    return !buffer->ReadCutShort() && buffer->ReadUINT8(&r.titleID) && buffer->ReadUINT64(&r.fightPower) &&
           buffer->ReadUINT32(&r.extraValue);
}

bool readGuildName(SerBuffer* buffer, std::string& name)
{
    buffer->ReadString(name);
    return !buffer->ReadCutShort();
}

bool readTarget(SerBuffer* buffer, sRoleInformation& r)
{
    return readTargetHead(buffer, r) && readGuildName(buffer, r.guildName);
}

// This record carries a material id between the shared head and the guild name. readTargets picks
// this overload by the record type alone, so a new record type needs its own readTarget.
bool readTarget(SerBuffer* buffer, sRoleInformation121& r)
{
    return readTargetHead(buffer, r) && buffer->ReadUINT16(&r.materialID) && readGuildName(buffer, r.guildName);
}

// A count and that many records; false when they are cut. Records are added
// as they are read, so what is allocated never outgrows the reply.
template <typename Record>
bool readTargets(SerBuffer* buffer, std::vector<Record>& out)
{
    // On a cut reply the records read so far are still in out. Callers therefore pass a local
    // vector and swap it into the member only on success.
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return false;
    for (unsigned int i = 0; i < count; ++i)
    {
        Record r;
        if (!readTarget(buffer, r))
            return false;
        out.push_back(r);
    }
    return true;
}

}  // namespace

ZR_TreasureScrambleManager* ZR_TreasureScrambleManager::s_pInstance = nullptr;
void (*ZR_TreasureScrambleManager::s_robTabRefresh)() = nullptr;

// s_pInstance is set only after the constructor has returned, so nothing the constructor runs may
// call getInstance, or it would build a second object without end.
ZR_TreasureScrambleManager* ZR_TreasureScrambleManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_TreasureScrambleManager();
    return s_pInstance;
}

void ZR_TreasureScrambleManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_TreasureScrambleManager* data = s_pInstance;
        // The static is cleared before the release, so the object being destroyed can no longer be
        // reached through it. A later getInstance builds a new manager and reads the tables again.
        s_pInstance = nullptr;
        data->release();
    }
}

// Holds one hook at a time, and the latest call wins; null switches it off. The robbing tab sets
// it when built and clears it when destroyed if it is still the current tab.
void ZR_TreasureScrambleManager::setRobTabRefresh(void (*refresh)())
{
    s_robTabRefresh = refresh;
}

ZR_TreasureScrambleManager::ZR_TreasureScrambleManager()
{
    // This must come first: it gives the plain number fields their starting values, and it also
    // empties the recipe map and the protected items, so after the loads it would wipe them.
    clear();
    // The results of both loads are ignored. Without the recipe table each lookup returns null,
    // which the methods here treat as an unknown recipe.
    initComposeTable(kComposeTable);
    initProtectedItems(kProtectedTable);
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_TreasureScrambleManager::onServerMsgRecv), this);
}

ZR_TreasureScrambleManager::~ZR_TreasureScrambleManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

// Drops the static tables along with the server's data. Whoever calls it later must load both
// tables again before recipes can be found.
void ZR_TreasureScrambleManager::clear()
{
    m_composeMap.clear();
    m_freeTime = 0;
    m_roleList.clear();
    m_roleList121.clear();
    m_currentRobMaterial = 0;
    m_currentFightRoleID = 0;
    m_protectedItems.clear();
    m_fightRoleName.clear();
}

bool ZR_TreasureScrambleManager::initComposeTable(const char* path)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    unsigned int wide = 0;
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "Compose")
            continue;
        sComposeInformation recipe;
        // Zeroes the whole record, so materials a row does not mention keep item id 0 and count 0,
        // and the state starts at 0 until the server reports one.
        memset(&recipe, 0, sizeof(recipe));
        unsigned long composeId = 0;
        for (const std::pair<std::string, std::string>& attribute : row.attributes)
        {
            const std::string& name = attribute.first;
            // Text that is not a number gives 0. The unsigned long is kept beside the narrowed
            // value so that the range check on the compose id sees the number before anything is
            // cut off.
            unsigned long written = strtoul(attribute.second.c_str(), nullptr, 10);
            unsigned int value = (unsigned int)written;
            if (name == "Composeid")
                composeId = written;
            else if (name == "GenerateItemId")
                recipe.generateItemId = value;
            for (int unit = 0; unit < 5; ++unit)
            {
                // Attribute names count from 1 and the array from 0: "Material3" and
                // "NumberMaterial3" both fill materials[2].
                std::string digit = std::to_string(unit + 1);
                if (name == "Material" + digit)
                    recipe.materials[unit].itemId = value;
                else if (name == "NumberMaterial" + digit)
                    recipe.materials[unit].needNum = value;
            }
        }
        // The requests carry the compose id in one byte: a wider id would name another recipe.
        if (composeId > kMaxComposeId)
        {
            ++wide;
            continue;
        }
        recipe.composeId = (unsigned int)composeId;
        // insert does not overwrite, so of two rows with the same id the first one stays.
        m_composeMap.insert(std::make_pair(recipe.composeId, recipe));
    }
    if (wide)
        CCLog("zr_log_Warning: %s: %u recipe(s) with a compose id above %u dropped", path, wide, kMaxComposeId);
    return true;
}

// The old list is emptied before the file is opened, so a repeated load adds no duplicates and a
// failed one leaves the list empty. Only "item" elements directly under the root are taken; a
// document without a root gives an empty list and still returns true.
bool ZR_TreasureScrambleManager::initProtectedItems(const char* path)
{
    m_protectedItems.clear();
    xmlDocPtr doc = ZR_XmlReader::readXml(path);
    if (!doc)
        return false;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    for (xmlNodePtr node = root ? root->children : nullptr; node; node = node->next)
    {
        if (node->type != XML_ELEMENT_NODE || strcmp((const char*)node->name, "item") != 0)
            continue;
        // xmlNodeGetContent returns a copy that belongs to the caller, hence the xmlFree. A null
        // text is stored as 0, so each item element still adds one entry.
        xmlChar* text = xmlNodeGetContent(node);
        m_protectedItems.push_back(text ? atoi((const char*)text) : 0);
        if (text)
            xmlFree(text);
    }
    xmlFreeDoc(doc);
    return true;
}

// Returns a pointer into the map, so changes made through it are kept. It stays valid while other
// recipes are inserted, but not after clear.
sComposeInformation* ZR_TreasureScrambleManager::queryComposeInformation(unsigned int composeId)
{
    std::map<unsigned int, sComposeInformation>::iterator it = m_composeMap.find(composeId);
    return it != m_composeMap.end() ? &it->second : nullptr;
}

// The index counts from 0. Null comes back both for an index past the last material and for an
// unknown recipe, so callers have one check to make.
sMaterialUnit* ZR_TreasureScrambleManager::queryMaterialUnit(unsigned int composeId, unsigned int index)
{
    if (index >= getMaterialCount())
        return nullptr;
    sComposeInformation* recipe = queryComposeInformation(composeId);
    return recipe ? &recipe->materials[index] : nullptr;
}

// Counts the materials of which at least one is held and does not compare with needNum: holding
// three of the kinds gives owned 3, however many of each are needed. An unknown recipe gives owned
// 0 with the usual total, and the return value is true in that case too.
bool ZR_TreasureScrambleManager::getComposeProgess(unsigned int composeId, unsigned short& owned,
                                                   unsigned short& total)
{
    total = (unsigned short)getMaterialCount();
    owned = 0;
    ItemManager* items = ItemManager::getInstance();
    for (unsigned int index = 0; index < getMaterialCount(); ++index)
    {
        sMaterialUnit* unit = queryMaterialUnit(composeId, index);
        if (unit && items->getItemEntityCount(unit->itemId) != 0)
            ++owned;
    }
    return true;
}

void ZR_TreasureScrambleManager::setComposeState(unsigned int composeId, vqComposeState state)
{
    // A state for a recipe missing from the table is dropped silently, which lets the reply
    // handlers pass on the server's id unchecked.
    if (sComposeInformation* recipe = queryComposeInformation(composeId))
        recipe->state = state;
}

// --- requests ---

void ZR_TreasureScrambleManager::cs_plunder_info()
{
    // The request has no body and puts up no wait box; the answer, 10902, brings the free time and
    // the recipe states.
    SocketRequest::sendEmpty(10901, 10902);
}

// The wait box put up here is taken down by sc_plunder_begin before it looks at the result, so a
// refusal does not leave it standing.
void ZR_TreasureScrambleManager::cs_plunder_begin(unsigned char composeId)
{
    SocketRequest* request = SocketRequest::begin(10907);
    request->getRequestData()->WriteUINT8(composeId);
    SocketRequest::send(request, 10908);
    showWait(kBeginWaitSeconds);
}

void ZR_TreasureScrambleManager::cs_plunder_fight(unsigned int roleID, unsigned short materialID)
{
    SocketRequest* request = SocketRequest::begin(10915);
    request->getRequestData()->WriteUINT32(roleID);
    request->getRequestData()->WriteUINT16(materialID);
    SocketRequest::send(request, 10916);
    // Only the role id is remembered here. startRobFight takes the material and the opponent's
    // name from m_currentRobMaterial and m_fightRoleName, so these must be set by the time the
    // reply arrives.
    m_currentFightRoleID = roleID;
    showWait(kFightWaitSeconds);
}

// --- replies ---

void ZR_TreasureScrambleManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    // An id needs a case here and an entry in kReplies: without the entry it is not registered,
    // and without the case it is ignored.
    switch (id)
    {
    case 10902: sc_plunder_info(buffer); break;
    case 10905: sc_plunder_stop_free(buffer); break;
    case 10906: sc_plunder_update_free_time(buffer); break;
    case 10908: sc_plunder_begin(buffer); break;
    case 10909: sc_plunder_break(buffer); break;
    case 10911: sc_plunder_collect(buffer); break;
    case 10913: sc_plunder_get_target(buffer); break;
    case 10916: sc_plunder_fight(buffer); break;
    case 10917: sc_plunder_finish(buffer); break;
    case 10919: sc_plunder_cancel_break(buffer); break;
    case 10921: sc_plunder_get_target121(buffer); break;
    default: break;
    }
}

// Reads a 16-bit count and then 6 bytes for each entry: id, state and a 32-bit value. Two entries
// take 12 bytes after the count.
bool ZR_TreasureScrambleManager::updateComposeInfo(SerBuffer* buffer)
{
    struct Entry
    {
        unsigned char id;
        unsigned char state;
        unsigned int value;
    };
    std::vector<Entry> entries;
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return false;
    for (unsigned int i = 0; i < count; ++i)
    {
        Entry e = {0, 0, 0};
        if (!(buffer->ReadUINT8(&e.id) && buffer->ReadUINT8(&e.state) && buffer->ReadUINT32(&e.value)))
            return false;
        entries.push_back(e);
    }
    // Nothing is applied until all entries have been read, so a cut reply changes no recipe. Ids
    // missing from the table are skipped.
    for (const Entry& e : entries)
    {
        if (sComposeInformation* recipe = queryComposeInformation(e.id))
        {
            recipe->state = (vqComposeState)e.state;
            recipe->stateValue = e.value;
        }
    }
    return true;
}

void ZR_TreasureScrambleManager::sc_plunder_info(SerBuffer* buffer)
{
    unsigned int freeTime = 0;
    // The free time waits in a local until the recipe list has been read as well, so a cut reply
    // leaves both as they were.
    if (!buffer->ReadUINT32(&freeTime) || !updateComposeInfo(buffer))
        return zr_logCutReply(10902);
    m_freeTime = freeTime;
}

void ZR_TreasureScrambleManager::sc_plunder_stop_free(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return zr_logCutReply(10905);
    if (result == 1)
        m_freeTime = 0;
    else
        showFailure("gameinfo.xml", 2);
}

void ZR_TreasureScrambleManager::sc_plunder_update_free_time(SerBuffer* buffer)
{
    unsigned int freeTime = 0;
    if (!buffer->ReadUINT32(&freeTime))
        return zr_logCutReply(10906);
    m_freeTime = freeTime;
}

void ZR_TreasureScrambleManager::sc_plunder_begin(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return zr_logCutReply(10908);
    if (result != 1)
        return showFailure("compose_result.xml", result);
    // A successful reply carries recipe entries in the same form as the info reply, so the new
    // state comes from the server and is not worked out here.
    if (!updateComposeInfo(buffer))
        zr_logCutReply(10908);
}

void ZR_TreasureScrambleManager::sc_plunder_break(SerBuffer* buffer)
{
    unsigned char composeId = 0;
    if (!buffer->ReadUINT8(&composeId))
        return zr_logCutReply(10909);
    setComposeState(composeId, kComposeStateBreak);
}

void ZR_TreasureScrambleManager::sc_plunder_finish(SerBuffer* buffer)
{
    unsigned char composeId = 0;
    if (!buffer->ReadUINT8(&composeId))
        return zr_logCutReply(10917);
    setComposeState(composeId, kComposeStateFinish);
}

// The robbing tab handles this reply too: it opens the reward popup on result 1 and leaves other
// results to the box shown here. Both sides read the recipe id first and then the result.
void ZR_TreasureScrambleManager::sc_plunder_collect(SerBuffer* buffer)
{
    unsigned char composeId = 0, result = 0;
    if (!buffer->ReadUINT8(&composeId) || !buffer->ReadUINT8(&result))
        return zr_logCutReply(10911);
    if (result == 1)
        setComposeState(composeId, kComposeStateNone);
    else
        showFailure("taketreasure_result.xml", result);
}

void ZR_TreasureScrambleManager::sc_plunder_get_target(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return zr_logCutReply(10913);
    if (result != 1)
        return showFailure("scramble_result.xml", result);
    std::vector<sRoleInformation> targets;
    if (!readTargets(buffer, targets))
        return zr_logCutReply(10913);
    // The new list is swapped in only when it is complete; a refused or cut reply keeps the
    // previous targets.
    m_roleList.swap(targets);
}

void ZR_TreasureScrambleManager::sc_plunder_cancel_break(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return zr_logCutReply(10919);
    if (result != 1)
        return showFailure("cancelbreak_result.xml", result);
    // The recipe id is read only after a result of 1, and a refusal returns before it. The recipe
    // then goes back to no state, as it does after collecting.
    unsigned char composeId = 0;
    if (!buffer->ReadUINT8(&composeId))
        return zr_logCutReply(10919);
    setComposeState(composeId, kComposeStateNone);
}

// Returns false and keeps the old list when the reply is cut. A count of 0 is a complete reply and
// leaves the list empty.
bool ZR_TreasureScrambleManager::resetRoleGatherList121(SerBuffer* buffer)
{
    std::vector<sRoleInformation121> targets;
    if (!readTargets(buffer, targets))
        return false;
    m_roleList121.swap(targets);
    return true;
}

void ZR_TreasureScrambleManager::sc_plunder_get_target121(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    // A cut reply leaves the list as it was; any other empties the list of the
    // recipe asked about before, or replaces it.
    if (!buffer->ReadUINT8(&result))
        return zr_logCutReply(10921);
    if (result == 1)
    {
        if (!resetRoleGatherList121(buffer))
            zr_logCutReply(10921);
        return;
    }
    // A refusal empties the list, so targets of an earlier recipe cannot be shown for this one.
    // Results outside 2 to 4 do so without a notice.
    m_roleList121.clear();
    switch (result)
    {
    case 2: ZR_Message::sharedZR_Message()->showMessage("夺宝次数不足"); break;
    case 3: ZR_Message::sharedZR_Message()->showMessage("你点太快了，稍等几秒再点"); break;
    case 4: ZR_Message::sharedZR_Message()->showMessage("失败-未知原因"); break;
    default: break;
    }
}

void ZR_TreasureScrambleManager::sc_plunder_fight(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    unsigned short marker = 0;
    // The leading 32-bit field is not used here, but it must be stepped over for the result to be
    // read from the right place.
    buffer->SkipUINT32();
    // The outcomes form one chain without early returns, so the refresh hook at the end runs after
    // a refusal or a cut reply as well. A marker of 0 means that no fight record is read.
    if (!buffer->ReadUINT8(&result))
        zr_logCutReply(10916);
    else if (result != 1)
        showFailure("fight_result.xml", result);
    else if (!buffer->ReadUINT16(&marker))
        zr_logCutReply(10916);
    else if (marker != 0)
    {
        // The server has fought it: the mission counts, whatever the record holds.
        ZR_TaskManager::getInstance()->addTime(kTaskTreasureRob);
        ZR_NetStructFight net;
        sc_fight* fight = net.sc_fight_request(buffer);
        unsigned short robbedID = 0;
        // The robbed item's id follows the fight record, so it can be read only once the record
        // has been taken from the buffer. A missing id counts as a cut reply even if the fight
        // itself is whole, and the fight is then freed.
        if (!fight || !buffer->ReadUINT16(&robbedID))
        {
            // No battle from part of a fight.
            ZR_NetStructFight::freeFight(fight);
            zr_logCutReply(10916);
        }
        else
        {
            startRobFight(fight, robbedID);
        }
    }
    // The pointer is null when no robbing tab is open.
    if (s_robTabRefresh)
        s_robTabRefresh();
}

void ZR_TreasureScrambleManager::startRobFight(sc_fight* fight, unsigned short robbedID)
{
    // The kind is set before the scene is made, because the scene is built from this record.
    fight->fightKind = kFightKindTreasureRob;
    // The result lives on the stack and ends with this method. Any nonzero fight result counts as
    // a win; material and name come from the members, not from the reply.
    sTreasureRobResult rob;
    rob.isWin = fight->result != 0;
    rob.robbedID = robbedID;
    rob.materialID = m_currentRobMaterial;
    rob.roleName = m_fightRoleName;
    CCScene* scene = ZR_SceneGame::scene(fight, &rob);
    if (!scene)
    {
        CCLog("zr_log_Error: the robbing fight's battle scene could not be made");
        return;
    }
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* running = director->getRunningScene();
    // Above the main scene the battle is pushed, so the main scene waits underneath and can be
    // returned to. Another running scene is replaced, which keeps scenes from piling up. With no
    // running scene there is nothing to replace, so the battle is pushed as well.
    if (!running || running->getChildByTag(kZRSceneMainTag))
        director->pushScene(scene);
    else
        director->replaceScene(scene);
}
