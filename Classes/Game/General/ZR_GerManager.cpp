/*
 * Holds the rules and tables for generals and the roster of those the role owns. The constructor
 * reads the XML tables and then registers for replies; replies build, change or remove roster
 * entries, and look-ups join an entry to its template by type id. Template values drive the stats,
 * sort order, names and title data. A feed or sale takes effect on the roster when its reply
 * arrives, working from foods or marks kept since the request. Title levels are applied to
 * generals already in the roster, so the roster pages must come before that reply.
 */
#include "ZR_GerManager.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <libxml/tree.h>

#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_Message.h"
#include "GerData.h"
#include "GerTemplete.h"
#include "SerBuffer.h"
#include "ZR_ReplyHead.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "Util.h"
#include "ZR_DestinyAttribute.h"
#include "ZR_DestinyManager.h"
#include "ZR_GerQualityCostSpecialTemplete.h"
#include "ZR_GerQualityCostTemplete.h"
#include "ZR_TextMgr.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"
#include "platform/CCCommon.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_GerManager* ZR_GerManager::s_pGerManager = nullptr;

namespace {

// The constructor registers these ids and the destructor takes them back. A new reply needs an
// entry here and a case in onServerMsgRecv.
const unsigned short kGerManagerReplies[] = {10402, 10415, 10405, 10421, 10406, 10423, 10425, 10430, 14027, 14502};
// Daily-mission kind counted by a successful feed.
const int kTaskFeedGeneral = 11;

// The attributes of a "general" row, in the order they must stand.
const char* const kGeneralColumns[] = {
    "gertypeid", "gername", "gerface", "gercard", "gerdescription", "gestar", "gerkingdom",
    "gerAttack", "gerHpMax", "gerCost", "rankgod", "ranksaint", "superstar", "superstar2",
    "gerletter1", "gerletter2"};
// The position of a name in this list and the two below is the column number that the matching
// readColumns callback tests, so reordering names means changing the callbacks too.
const char* const kRankColumns[] = {"star", "quality", "coin"};
const char* const kExpColumns[] = {"value", "exp"};
const char* const kGodItemColumns[] = {"typeid", "num"};
// The index is the slot: "skill1" fills slot 0 and "skill7" slot 6.
const char* const kSkillRows[GerTemplete::kSkillSlots] = {"skill1", "skill2", "skill3", "skill4",
                                                          "skill5", "skill6", "skill7"};

// `column` is an index into kGeneralColumns, so the cases must follow the order of that list.
// Numbers are cut to the width of their field: a star of 300 would be stored as 44, since one byte
// holds 0 to 255.
void setColumn(GerTemplete* templete, int column, const std::string& value)
{
    int number = atoi(value.c_str());
    switch (column)
    {
    case 0: templete->setGerTypeID((unsigned short)number); break;
    case 1: templete->setGerName(value.c_str()); break;
    case 2: templete->setGerFace(value.c_str()); break;
    case 3: templete->setGerCard(value.c_str()); break;
    case 4: templete->setGerDescription(value.c_str()); break;
    case 5: templete->setGerStar((unsigned char)number); break;
    case 6: templete->setGerKingdom((unsigned char)number); break;
    case 7: templete->setGerAttack((unsigned int)number); break;
    case 8: templete->setGerHpMax((unsigned int)number); break;
    case 9: templete->setGerCost(number); break;
    case 10: templete->setRankGodID((unsigned short)number); break;
    case 11: templete->setRankSaintID((unsigned short)number); break;
    case 12: templete->setSuperGer((unsigned short)number); break;
    case 13: templete->setSuperGer2((unsigned short)number); break;
    case 14: templete->setGerLetter((unsigned short)number); break;
    case 15: templete->setGerLetter2((unsigned short)number); break;
    default: break;
    }
}

// The value of the first attribute of a name, or null.
const std::string* attributeOf(const ZR_XmlRow& row, const char* name)
{
    for (size_t i = 0; i < row.attributes.size(); ++i)
        if (row.attributes[i].first == name)
            return &row.attributes[i].second;
    return nullptr;
}

// The first attribute when it has that name ("openid", "id"), or null.
const std::string* leadingAttribute(const ZR_XmlRow& row, const char* name)
{
    if (row.attributes.empty() || row.attributes[0].first != name)
        return nullptr;
    return &row.attributes[0].second;
}

// Appends, for every `child` row under `row`, its `firstName` and `secondName` numbers to their lists.
template <typename A, typename B>
void readPairs(const ZR_XmlRow& row, const char* child, const char* firstName, std::vector<A>& first,
               const char* secondName, std::vector<B>& second)
{
    // The two lists belong together by index, which holds as long as every child row gives both
    // attributes. Children (4001, 2) and (4002, 5) become {4001, 4002} and {2, 5}.
    for (size_t k = 0; k < row.children.size(); ++k)
    {
        if (row.children[k].name != child)
            continue;
        for (size_t a = 0; a < row.children[k].attributes.size(); ++a)
        {
            const std::string& name = row.children[k].attributes[a].first;
            const std::string& value = row.children[k].attributes[a].second;
            if (name == firstName)
                first.push_back((A)atoi(value.c_str()));
            else if (name == secondName)
                second.push_back((B)atoi(value.c_str()));
        }
    }
}

// Fills talents, skills and destinies from the nested rows. Skills find their slot by row name,
// whatever order they stand in, while destinies take slots in file order.
void readTemplateChildren(GerTemplete* templete, const ZR_XmlRow& row, xmlDocPtr names)
{
    // Declared outside the loop, so a second "destinys" block would go on filling where the first
    // one stopped.
    int destinySlot = 0;
    for (size_t c = 0; c < row.children.size(); ++c)
    {
        const ZR_XmlRow& child = row.children[c];
        if (child.name == "Atrributes")
        {
            for (size_t t = 0; t < child.children.size(); ++t)
            {
                const ZR_XmlRow& entry = child.children[t];
                if (entry.name != "Attribute")
                    continue;
                ZR_DestinyAttribute* talent = new ZR_DestinyAttribute();
                for (size_t a = 0; a < entry.attributes.size(); ++a)
                {
                    if (entry.attributes[a].first == "Type")
                        talent->setType(atoi(entry.attributes[a].second.c_str()));
                    else if (entry.attributes[a].first == "Value")
                        talent->setValue((float)atof(entry.attributes[a].second.c_str()));
                }
                // The type has to be set before this call, since it is what the name is looked up
                // by. Without a name document the talent keeps an empty name.
                ZR_DestinyManager::getInstance()->getDestinyAttribute(talent, names);
                templete->getTalentList()->addObject(talent);
                talent->release();
            }
        }
        else if (child.name == "skills")
        {
            for (size_t s = 0; s < child.children.size(); ++s)
            {
                for (int slot = 0; slot < GerTemplete::kSkillSlots; ++slot)
                {
                    if (child.children[s].name != kSkillRows[slot])
                        continue;
                    // A skill row without "skillID" makes the slot empty, which is stored as 0.
                    const std::string* id = attributeOf(child.children[s], "skillID");
                    templete->setSkillIDByIndex(slot, id ? atoi(id->c_str()) : 0);
                }
            }
        }
        else if (child.name == "destinys")
        {
            for (size_t d = 0; d < child.children.size(); ++d)
            {
                if (child.children[d].name != "destiny")
                    continue;
                // The template has five slots; further destinies are not kept.
                if (destinySlot >= GerTemplete::kDestinySlots)
                    break;
                // A destiny row without "destinyID" still uses up a slot, which then holds 0.
                const std::string* id = attributeOf(child.children[d], "destinyID");
                templete->setDestinyByindex(destinySlot++, id ? atoi(id->c_str()) : 0);
            }
        }
    }
}

// A float product cut to a signed 32-bit value without overflowing.
int truncToInt(float value)
{
    // NaN is the one value that differs from itself; converting it to int would be undefined.
    if (!(value == value))
        return 0;
    // As a float, 2147483647 rounds up to 2147483648, one more than an int can hold. The test
    // therefore needs >=, so that this value is caught as well.
    if (value >= 2147483647.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return (int)value;
}

// Each level above 1 adds a tenth of the base, and ten quality steps double the result. Base 100
// at level 11 and quality 10 gives 100 * 2 = 200, then 200 * 2 = 400; at level 1 and quality 0 the
// base comes back unchanged.
int calStat(int base, unsigned short level, unsigned short quality)
{
    const float step = 0.1f;
    float f = (float)base * (1.0f + (float)((int)level - 1) * step);
    float g = powf(2.0f, (float)quality * step);
    return truncToInt(f * g);
}

// The tens of the quality choose the prefix and the last digit the suffix. Quality 13 gives "[神]
// name +3" with spaces and "[神]name+3" without; quality 20 gives "[圣] name" with no suffix,
// because the last digit is 0.
std::string rankedName(const char* name, unsigned short quality, bool spaced)
{
    std::string text;
    if (quality >= 20)
        text = spaced ? "[圣] " : "[圣]";
    else if (quality >= 10)
        text = spaced ? "[神] " : "[神]";
    text += name;
    if (quality % 10 > 0)
    {
        text += spaced ? " +" : "+";
        text += std::to_string(quality % 10);
    }
    return text;
}

// Opens a request but sends nothing yet. The caller writes its fields into `out` in protocol order
// and must then call finishRequest, which closes the body, sends the request and drops the
// reference made here.
void sendRequest(unsigned short id, unsigned short reply, SerBuffer** out, SocketRequest** request)
{
    *request = new SocketRequest();
    *out = (*request)->getRequestData();
    (*out)->WriteBegin();
    (*out)->WriteUINT8(0);
    (*out)->WriteUINT16(id);
    (*request)->setTag(reply);
}

void finishRequest(SocketRequest* request)
{
    // The body has to be closed before Send; the release pairs with the new in sendRequest.
    request->getRequestData()->WriteEnd();
    SocketClient::getInstance()->Send(request);
    request->release();
}

ZR_Message* dialogs()
{
    return ZR_Message::sharedZR_Message();
}

}  // namespace

ZR_GerManager* ZR_GerManager::getInstance()
{
    if (!s_pGerManager)
        s_pGerManager = new ZR_GerManager();
    return s_pGerManager;
}

void ZR_GerManager::destroyInstance()
{
    if (s_pGerManager)
    {
        s_pGerManager->release();
        s_pGerManager = nullptr;
    }
}

ZR_GerManager::ZR_GerManager()
    : m_GerLetterMaxLevel(0)
    , m_GerNew(false)
    , m_bEatPending(false)
    , m_pGerDataArray(new CCArray())
    , m_pEatArray(new CCArray())
    , m_pQualityCostArray(new CCArray())
    , m_pGodArray(new CCArray())
{
    // The arrays are made with plain new and need init() before the table readers below add to
    // them.
    m_pGerDataArray->init();
    m_pEatArray->init();
    m_pQualityCostArray->init();
    m_pGodArray->init();
    for (int i = 0; i <= kMaxLevel; ++i)
        m_exp[i] = 0;
    initTemplete();
    initQualityCost();
    initExp();
    initGodCost();
    initGerLetter();
    initGerLetter2();
    // Registration comes last, so the templates are loaded by the time a reply asks fillGerStats
    // for base values.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kGerManagerReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_GerManager::onServerMsgRecv), this);
}

ZR_GerManager::~ZR_GerManager()
{
    // Takes back the callbacks before anything they use is released, and skips this when the
    // socket client no longer exists.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kGerManagerReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    CC_SAFE_RELEASE(m_pGerDataArray);
    CC_SAFE_RELEASE(m_pEatArray);
    CC_SAFE_RELEASE(m_pQualityCostArray);
    CC_SAFE_RELEASE(m_pGodArray);
    clearTempletes();
    m_letters.clear();
    m_letterRanks.clear();
}

// The map holds the reference from new for each template, and this is where it is given back.
// Template pointers from getGerTempleteByID are lent and end here too.
void ZR_GerManager::clearTempletes()
{
    for (std::map<unsigned short, GerTemplete*>::iterator it = m_templetes.begin(); it != m_templetes.end(); ++it)
        it->second->release();
    m_templetes.clear();
}

// ---- Tables ----

bool ZR_GerManager::initTemplete(const char* path, const char* namesPath)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    // The name document serves all rows and is freed after the loop. It may be null, in which case
    // talents are stored without names.
    xmlDocPtr names = ZR_XmlReader::readXml(namesPath);
    const int columns = (int)(sizeof(kGeneralColumns) / sizeof(kGeneralColumns[0]));
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i].name != "general" || rows[i].attributes.empty())
            continue;
        GerTemplete* templete = new GerTemplete();
        rows[i].readColumns(kGeneralColumns, columns, [templete](int column, const std::string& value) {
            setColumn(templete, column, value);
        });
        // Nested rows are read before the duplicate check, so a repeated id costs a full parse and
        // is then dropped.
        readTemplateChildren(templete, rows[i], names);
        if (m_templetes.find(templete->getGerTypeID()) == m_templetes.end())
            m_templetes[templete->getGerTypeID()] = templete;
        else
            templete->release(); // the first row of an id stays
    }
    if (names)
        xmlFreeDoc(names);
    return true;
}

// Rows are appended in file order, and those already in the array stay, so the table is meant to
// be read once.
bool ZR_GerManager::initQualityCost(const char* path)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i].name != "rank" || rows[i].attributes.empty())
            continue;
        ZR_GerQualityCostTemplete* row = new ZR_GerQualityCostTemplete();
        // The coin price is read with atoll, because it may be larger than a 32-bit number.
        rows[i].readColumns(kRankColumns, 3, [row](int column, const std::string& value) {
            if (column == 0) row->setStar((unsigned char)atoi(value.c_str()));
            else if (column == 1) row->setQuality((unsigned short)atoi(value.c_str()));
            else row->setCoin(atoll(value.c_str()));
        });
        m_pQualityCostArray->addObject(row);
        row->release();
    }
    return true;
}

bool ZR_GerManager::initExp(const char* path)
{
    // Levels missing from the file stay 0, and so does the whole table when the file can't be
    // read.
    for (int i = 0; i <= kMaxLevel; ++i)
        m_exp[i] = 0;
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i].name != "level")
            continue;
        int level = 0;
        unsigned long long exp = 0;
        rows[i].readColumns(kExpColumns, 2, [&level, &exp](int column, const std::string& value) {
            if (column == 0) level = atoi(value.c_str());
            else exp = (unsigned long long)atoll(value.c_str());
        });
        // m_exp has kMaxLevel + 1 entries, 0 to kMaxLevel inclusive; a row with a level outside
        // them is ignored instead of written past the array.
        if (level >= 0 && level <= kMaxLevel)
            m_exp[level] = exp;
    }
    return true;
}

// Builds one entry per "ger" row, holding the items it costs. The entry's array keeps the items
// and m_pGodArray keeps the entries, so both releases below just drop the references from new.
bool ZR_GerManager::initGodCost(const char* path)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i].name != "ger" || rows[i].attributes.empty())
            continue;
        ZR_GerQualityCostSpecialTemplete* entry = new ZR_GerQualityCostSpecialTemplete();
        if (const std::string* id = leadingAttribute(rows[i], "id"))
            entry->setCostID((unsigned short)atoi(id->c_str()));
        for (size_t c = 0; c < rows[i].children.size(); ++c)
        {
            const ZR_XmlRow& item = rows[i].children[c];
            if (item.name != "item" || item.attributes.empty())
                continue;
            ZR_GerQualityCostSpecialTempleteValue* value = new ZR_GerQualityCostSpecialTempleteValue();
            bool counted = false;
            item.readColumns(kGodItemColumns, 2, [value, &counted](int column, const std::string& text) {
                if (column == 0)
                    value->setItemTypeID((unsigned short)atoi(text.c_str()));
                else
                {
                    value->setNum((unsigned int)atoi(text.c_str()));
                    counted = true;
                }
            });
            // An item without its count is no cost that can be shown or paid.
            if (counted)
                entry->getCostArray()->addObject(value);
            // Runs for kept and dropped items alike: a kept item lives on in the cost array, and a
            // dropped one is freed here.
            value->release();
        }
        m_pGodArray->addObject(entry);
        entry->release();
    }
    return true;
}

// Turns each node into a map from the current title level to the step that leaves it, so a
// general's own level finds the cost of its next title directly.
bool ZR_GerManager::initGerLetter(const char* path)
{
    m_letters.clear();
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i].name != "node")
            continue;
        const std::string* openid = leadingAttribute(rows[i], "openid");
        if (!openid)
            continue; // a node without its key belongs to no general
        LetterSteps steps;
        for (size_t c = 0; c < rows[i].children.size(); ++c)
        {
            const ZR_XmlRow& attr = rows[i].children[c];
            if (attr.name != "attr")
                continue;
            GerLetterData step;
            unsigned short level = 0;
            for (size_t a = 0; a < attr.attributes.size(); ++a)
            {
                if (attr.attributes[a].first == "level")
                    level = (unsigned short)atoi(attr.attributes[a].second.c_str());
                else if (attr.attributes[a].first == "limitlevel")
                    step.setLevelUpLimitLevel((unsigned short)atoi(attr.attributes[a].second.c_str()));
            }
            readPairs(attr, "costitem", "typeid", step.CostItemTypeIDs, "num", step.CostItemNums);
            // The row of level L is the step from L-1 to L.
            if (level == 0)
                continue;
            // The row of level 1 is stored under 0 and that of level 5 under 4. Level 0 was
            // skipped above because 0 - 1 would wrap to 65535 in 16 bits.
            step.setGerLetterLevel((unsigned short)(level - 1));
            steps.insert(std::make_pair(step.getGerLetterLevel(), step));
        }
        // Adds a closing entry for the highest title, which has no cost items because nothing
        // follows it. Rows for levels 1 to 5 give keys 0 to 4, so n is 5 and the closing entry
        // gets key 5.
        size_t n = steps.size();
        m_GerLetterMaxLevel = (unsigned short)(n >= 2 ? n : (n == 0 ? 1 : 2));
        GerLetterData top;
        top.setGerLetterLevel(m_GerLetterMaxLevel);
        steps.insert(std::make_pair(m_GerLetterMaxLevel, top));
        m_letters.insert(std::make_pair((unsigned short)atoi(openid->c_str()), steps));
    }
    return true;
}

// File rows give what a single level adds, while the stored ranks hold sums, so a reader needs
// just the general's current level. The "attr" rows of a node must therefore stand in ascending
// level order.
bool ZR_GerManager::initGerLetter2(const char* path)
{
    m_letterRanks.clear();
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i].name != "node")
            continue;
        const std::string* openid = leadingAttribute(rows[i], "openid");
        if (!openid)
            continue;
        LetterRanks ranks;
        // Kept in 32 bits while summing and declared per node, so that one node's sums don't run
        // into the next.
        std::vector<unsigned int> totals;
        for (size_t c = 0; c < rows[i].children.size(); ++c)
        {
            const ZR_XmlRow& attr = rows[i].children[c];
            if (attr.name != "attr")
                continue;
            GerLetterExData rank;
            for (size_t a = 0; a < attr.attributes.size(); ++a)
            {
                if (attr.attributes[a].first == "level")
                    rank.setGerLetterLevel((unsigned short)atoi(attr.attributes[a].second.c_str()));
                else if (attr.attributes[a].first == "name")
                    rank.setRankName(attr.attributes[a].second);
            }
            readPairs(attr, "addattr", "type", rank.AddAttrTypes, "value", rank.AddAttrValues);
            // Each level holds the totals over itself and the earlier levels; a
            // level with fewer values than the totals leaves the others as they are.
            if (totals.empty())
                totals.assign(rank.AddAttrValues.size(), 0);
            // Values are matched by position, not by type, so the levels of a node must list their
            // attributes in the same order. With 10 and 5 at level 1 and 20 and 5 at level 2,
            // level 2 ends up holding 30 and 10.
            for (size_t k = 0; k < totals.size() && k < rank.AddAttrValues.size(); ++k)
            {
                totals[k] += rank.AddAttrValues[k];
                rank.AddAttrValues[k] = (unsigned short)totals[k];
            }
            ranks.insert(std::make_pair(rank.getGerLetterLevel(), rank));
        }
        m_letterRanks.insert(std::make_pair((unsigned short)atoi(openid->c_str()), ranks));
    }
    return true;
}

// ---- Look-ups ----

GerTemplete* ZR_GerManager::getGerTempleteByID(unsigned short typeId)
{
    // The template is lent and stays owned by the map; an unknown type gives null, which callers
    // here check before use.
    std::map<unsigned short, GerTemplete*>::const_iterator it = m_templetes.find(typeId);
    return it != m_templetes.end() ? it->second : nullptr;
}

// A linear search through the roster. The result is lent: a caller that keeps it past the next
// roster change must retain it.
GerData* ZR_GerManager::getGerDataByUID(unsigned long long gerID)
{
    for (unsigned int i = 0; m_pGerDataArray && i < m_pGerDataArray->count(); ++i)
    {
        GerData* ger = dynamic_cast<GerData*>(m_pGerDataArray->objectAtIndex(i));
        if (ger && ger->getGerID() == gerID)
            return ger;
    }
    return nullptr;
}

// Counts the spare, untrained generals of a type: below level 10, quality 0 and not in the team.
// The team look-up stands last so that it runs just for those that pass the cheaper tests.
int ZR_GerManager::getGerNumByType(unsigned short typeId)
{
    int count = 0;
    for (unsigned int i = 0; i < m_pGerDataArray->count(); ++i)
    {
        GerData* ger = static_cast<GerData*>(m_pGerDataArray->objectAtIndex(i));
        if (ger->getGerTypeID() == typeId && ger->getGerLevel() < 10 && ger->getGerQuallity() == 0 && !inTeam(ger))
            ++count;
    }
    return count;
}

// Goes from the type to its template, from there to the node named by GerLetter, and then to the
// step of the level. A miss at any of these gives null.
GerLetterData* ZR_GerManager::getGerLetterData(unsigned short typeId, unsigned short letterLevel)
{
    GerTemplete* templete = getGerTempleteByID(typeId);
    if (!templete)
        return nullptr;
    std::map<unsigned short, LetterSteps>::iterator node = m_letters.find(templete->getGerLetter());
    if (node == m_letters.end())
        return nullptr;
    LetterSteps::iterator step = node->second.find(letterLevel);
    // Points into the map's own storage, so the pointer is good until initGerLetter clears the
    // table.
    return step != node->second.end() ? &step->second : nullptr;
}

// The same path as getGerLetterData, but through GerLetter2 into the rank table, so the two nodes
// of a template may have different ids.
GerLetterExData* ZR_GerManager::getGerLetterExData(unsigned short typeId, unsigned short letterLevel)
{
    GerTemplete* templete = getGerTempleteByID(typeId);
    if (!templete)
        return nullptr;
    std::map<unsigned short, LetterRanks>::iterator node = m_letterRanks.find(templete->getGerLetter2());
    if (node == m_letterRanks.end())
        return nullptr;
    LetterRanks::iterator rank = node->second.find(letterLevel);
    return rank != node->second.end() ? &rank->second : nullptr;
}

// Uses the title level stored in the roster entry, so the answer follows the last title reply that
// was applied.
GerLetterData* ZR_GerManager::getGerLetterDataByUID(unsigned long long gerID)
{
    GerData* ger = getGerDataByUID(gerID);
    return ger ? getGerLetterData(ger->getGerTypeID(), ger->getGerLetterLevel()) : nullptr;
}

GerLetterExData* ZR_GerManager::getGerLetterExDataByUID(unsigned long long gerID)
{
    GerData* ger = getGerDataByUID(gerID);
    return ger ? getGerLetterExData(ger->getGerTypeID(), ger->getGerLetterLevel()) : nullptr;
}

// ---- Rules ----

unsigned long long ZR_GerManager::getExpByLevel(int level)
{
    return level >= 0 && level <= kMaxLevel ? m_exp[level] : 0;
}

// m_exp[L] is the experience at which level L ends, and the thresholds must rise with the level.
// With m_exp[1] = 100 and m_exp[2] = 300, 99 is level 1 and 100 is already level 2. Experience at
// or past the last threshold stays at kMaxLevel.
unsigned short ZR_GerManager::calLevelByExp(unsigned long long exp)
{
    for (int level = 1; level <= kMaxLevel; ++level)
        if (m_exp[level] > exp)
            return (unsigned short)level;
    return kMaxLevel;
}

// Progress within a level as a share from 0 to 1. With thresholds of 100 and 300 around level 2,
// an experience of 150 gives 50 / 200 = 0.25.
float ZR_GerManager::calExpPercent(unsigned short level, unsigned long long exp)
{
    if (level < 1 || level > kMaxLevel)
        return 0.0f;
    unsigned long long low = m_exp[level - 1];
    unsigned long long high = m_exp[level];
    // Both tests protect the unsigned subtractions below from wrapping, and the first also rules
    // out a division by zero.
    if (high <= low || exp <= low)
        return 0.0f;
    if (exp >= high)
        return 1.0f;
    return (float)((double)(exp - low) / (double)(high - low));
}

// A general fed to another is worth half its experience plus a bonus by star. Three stars and 1000
// experience give 500 + 50 = 550; a fraction is cut off, so one star and 101 experience give 60.
// An unknown general, or a star outside 1 to 5, is worth 0.
unsigned long long ZR_GerManager::calEatExpByUID(unsigned long long gerID)
{
    GerData* ger = getGerDataByUID(gerID);
    GerTemplete* templete = ger ? getGerTempleteByID(ger->getGerTypeID()) : nullptr;
    if (!templete)
        return 0;
    static const double kStarBonus[] = {10, 20, 50, 100, 200};
    unsigned char star = templete->getGerStar();
    if (star < 1 || star > 5)
        return 0;
    return (unsigned long long)((double)ger->getGerExp() * 0.5 + kStarBonus[star - 1]);
}

// Attack and HP follow the same curve today; the separate methods let callers name the stat they
// mean.
int ZR_GerManager::calGerAttack(int base, unsigned short level, unsigned short quality)
{
    return calStat(base, level, quality);
}

int ZR_GerManager::calGerHP(int base, unsigned short level, unsigned short quality)
{
    return calStat(base, level, quality);
}

void ZR_GerManager::fillGerStats(GerData* ger)
{
    // A maximum HP of 0 marks a record that came without stats. In that case attack is replaced as
    // well, while any other HP leaves both values as they were sent.
    if (!ger || ger->getGerHpMax() != 0)
        return;
    GerTemplete* templete = getGerTempleteByID(ger->getGerTypeID());
    if (!templete)
        return;
    // Type, level and quality must already be set on the general, since the result is worked out
    // from them.
    ger->setGerAttack((unsigned int)calGerAttack((int)templete->getGerAttack(), ger->getGerLevel(),
                                                 ger->getGerQuallity()));
    ger->setGerHpMax((unsigned int)calGerHP((int)templete->getGerHpMax(), ger->getGerLevel(),
                                            ger->getGerQuallity()));
}

bool ZR_GerManager::inTeam(GerData* ger)
{
    return ger && ZR_TeamData::getInstance()->checkInTeam(ger);
}

// An unknown type counts as 0 stars, so such a general sorts low instead of failing.
unsigned char ZR_GerManager::starOf(GerData* ger)
{
    GerTemplete* templete = getGerTempleteByID(ger->getGerTypeID());
    return templete ? templete->getGerStar() : 0;
}

// True when `b` belongs in front of `a`; note that the later one is the first parameter. Team
// members lead, then the higher key, then the higher level, then the lower type id. Two equal
// generals give false, so they aren't swapped.
bool ZR_GerManager::goesBefore(GerData* b, GerData* a)
{
    bool teamA = inTeam(a);
    bool teamB = inTeam(b);
    if (teamA != teamB)
        return teamB;
    // Ten quality steps weigh as much as one star: four stars at quality 12 make 52 and go before
    // five stars at quality 1 with 51. Five stars at quality 0 and four stars at quality 10 both
    // make 50, and the level decides.
    int keyA = starOf(a) * 10 + a->getGerQuallity();
    int keyB = starOf(b) * 10 + b->getGerQuallity();
    if (keyA != keyB)
        return keyB > keyA;
    if (a->getGerLevel() != b->getGerLevel())
        return b->getGerLevel() > a->getGerLevel();
    return b->getGerTypeID() < a->getGerTypeID();
}

// An exchange sort in place: after pass i, slot i holds the foremost of the generals from i on.
// The work grows with the square of the roster size, and goesBefore asks for team membership at
// each comparison.
void ZR_GerManager::sortGerDataArray()
{
    unsigned int count = m_pGerDataArray->count();
    for (unsigned int i = 0; i < count; ++i)
    {
        for (unsigned int j = i + 1; j < count; ++j)
        {
            // Read again in each round, because an exchange puts another general into slot i.
            GerData* a = static_cast<GerData*>(m_pGerDataArray->objectAtIndex(i));
            GerData* b = static_cast<GerData*>(m_pGerDataArray->objectAtIndex(j));
            if (goesBefore(b, a))
                m_pGerDataArray->exchangeObjectAtIndex(i, j);
        }
    }
}

// ---- Display names ----

std::string ZR_GerManager::getGerRealName(unsigned short typeId, unsigned short quality)
{
    // An unknown type gives a single space, not an empty string; the other name methods below do
    // the same.
    GerTemplete* templete = getGerTempleteByID(typeId);
    return templete ? rankedName(templete->getGerName(), quality, true) : " ";
}

std::string ZR_GerManager::getGerRealNameNoSpace(unsigned short typeId, unsigned short quality)
{
    GerTemplete* templete = getGerTempleteByID(typeId);
    return templete ? rankedName(templete->getGerName(), quality, false) : " ";
}

std::string ZR_GerManager::getGerRealName(unsigned long long gerID)
{
    // Takes type and quality from the roster entry, so the name shows the general's current rank.
    GerData* ger = getGerDataByUID(gerID);
    return ger ? getGerRealName(ger->getGerTypeID(), ger->getGerQuallity()) : " ";
}

std::string ZR_GerManager::getGerRealNameNoSpace(unsigned long long gerID)
{
    GerData* ger = getGerDataByUID(gerID);
    return ger ? getGerRealNameNoSpace(ger->getGerTypeID(), ger->getGerQuallity()) : " ";
}

std::string ZR_GerManager::getGerRealNameWithType(unsigned short typeId)
{
    // The plain template name, with neither rank prefix nor plus suffix.
    GerTemplete* templete = getGerTempleteByID(typeId);
    return templete ? std::string(templete->getGerName()) : " ";
}

// ---- Sell marks ----

void ZR_GerManager::clearGerForSell()
{
    // Unmarks the whole roster, so that marks from a failed sale can't take generals along in a
    // later one.
    for (unsigned int i = 0; i < m_pGerDataArray->count(); ++i)
        static_cast<GerData*>(m_pGerDataArray->objectAtIndex(i))->setReadyForSold(false);
}

void ZR_GerManager::removeGerAfterSell()
{
    // Runs from the end, because removing an element shifts those behind it down by one; going
    // forward would skip the general that follows a removed one.
    for (unsigned int i = m_pGerDataArray->count(); i > 0; --i)
    {
        if (static_cast<GerData*>(m_pGerDataArray->objectAtIndex(i - 1))->getReadyForSold())
            m_pGerDataArray->removeObjectAtIndex(i - 1);
    }
}

bool ZR_GerManager::removeGerByUID(unsigned long long gerID)
{
    for (unsigned int i = 0; i < m_pGerDataArray->count(); ++i)
    {
        if (static_cast<GerData*>(m_pGerDataArray->objectAtIndex(i))->getGerID() == gerID)
        {
            // Returning right after the removal means the loop never goes on with shifted indices.
            // Ids are taken as unique, so the first match is enough.
            m_pGerDataArray->removeObjectAtIndex(i);
            return true;
        }
    }
    return false;
}

// ---- Requests ----

void ZR_GerManager::cs_ger_info()
{
    // The answer to wait for is 10402, but the generals themselves arrive as 14027 messages.
    SocketRequest::sendEmpty(10401, 10402);
}

void ZR_GerManager::cs_ger_letter_get_info()
{
    SocketRequest::sendEmpty(14501, 14502);
}

// Keeps the foods in m_pEatArray until the reply, because sc_ger_eat takes from there which
// generals to remove. The array retains them in the meantime.
void ZR_GerManager::cs_ger_eat(unsigned long long gerID, CCArray* foods)
{
    m_pEatArray->removeAllObjects();
    unsigned int count = foods ? foods->count() : 0;
    // The count travels as 16 bits. Cutting it here keeps the number sent equal to the number of
    // ids that follow.
    if (count > 0xFFFF)
        count = 0xFFFF;
    for (unsigned int i = 0; i < count; ++i)
        m_pEatArray->addObject(foods->objectAtIndex(i));
    // Holds back the sorting in sc_ger_update, so the roster keeps its order until sc_ger_eat ends
    // the feed and clears the flag.
    m_bEatPending = true;
    SerBuffer* b = nullptr;
    SocketRequest* request = nullptr;
    sendRequest(10422, 10423, &b, &request);
    b->WriteUINT64(gerID);
    b->WriteUINT16((unsigned short)count);
    for (unsigned int i = 0; i < count; ++i)
    {
        GerData* food = dynamic_cast<GerData*>(m_pEatArray->objectAtIndex(i));
        // An object that isn't a GerData is sent as id 0, not left out, because the count has
        // already been written.
        b->WriteUINT64(food ? food->getGerID() : 0);
    }
    finishRequest(request);
}

// Nothing is remembered while waiting, since a success reply names both generals again. A foodID
// of 0 stands for no food and is skipped there.
void ZR_GerManager::cs_ger_up_rank(unsigned long long gerID, unsigned long long foodID)
{
    SerBuffer* b = nullptr;
    SocketRequest* request = nullptr;
    sendRequest(10424, 10425, &b, &request);
    b->WriteUINT64(gerID);
    b->WriteUINT64(foodID);
    finishRequest(request);
}

// The reply brings a result but no ids, so the generals must also be marked with setReadyForSold
// before it arrives. The marks, not this list, decide who is removed from the roster.
void ZR_GerManager::cs_ger_sell(const std::vector<unsigned long long>& gerIDs)
{
    size_t count = gerIDs.size() > 0xFFFF ? 0xFFFF : gerIDs.size();
    SerBuffer* b = nullptr;
    SocketRequest* request = nullptr;
    sendRequest(10414, 10415, &b, &request);
    b->WriteUINT16((unsigned short)count);
    for (size_t i = 0; i < count; ++i)
        b->WriteUINT64(gerIDs[i]);
    finishRequest(request);
}

// ---- Replies ----

void ZR_GerManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* b = zr_replyBody(data, &id);
    // No usable body, so there is nothing to hand on.
    if (!b)
        return;
    switch (id)
    {
    case 10402: sc_ger_info(b); break;
    case 14027: sc_ger_info2(b); break;
    case 10405: sc_ger_update(b); break;
    case 10406: sc_ger_new(b); break;
    case 10421: sc_ger_update_exp(b); break;
    case 10430: sc_ger_del(b); break;
    case 10415: sc_ger_sell(b); break;
    case 10423: sc_ger_eat(b); break;
    case 10425: sc_ger_up_rank(b); break;
    case 14502: sc_ger_letter_get_info(b); break;
    default: break;
    }
    // The data bootstrap's replies say when they end early.
    if ((id == 14027 || id == 14502) && b->ReadCutShort())
        zr_logCutReply(id);
}

// Reads the whole record before it makes an object, so a message cut short gives null and no
// half-filled general. The fields are fixed in order: id, type, quality, level, attack, HP, power,
// experience.
GerData* ZR_GerManager::readGerRecord(SerBuffer* b)
{
    unsigned long long id = 0, power = 0, exp = 0;
    unsigned short type = 0, quality = 0, level = 0;
    unsigned int attack = 0, hp = 0;
    if (!b->ReadUINT64(&id) || !b->ReadUINT16(&type) || !b->ReadUINT16(&quality) || !b->ReadUINT16(&level) ||
        !b->ReadUINT32(&attack) || !b->ReadUINT32(&hp) || !b->ReadUINT64(&power) || !b->ReadUINT64(&exp))
        return nullptr;
    GerData* ger = new GerData();
    ger->setGerID(id);
    ger->setGerTypeID(type);
    ger->setGerQuallity(quality);
    ger->setGerLevel(level);
    ger->setGerAttack(attack);
    ger->setGerHpMax(hp);
    ger->setGerFightPower(power);
    ger->setGerExp(exp);
    // Has to come after the setters above: it tests the HP and works from type, level and quality.
    fillGerStats(ger);
    // The caller gets a lent object, and adding it to the roster is what keeps it.
    ger->autorelease();
    return ger;
}

void ZR_GerManager::sc_ger_info(SerBuffer*)
{
    // The roster comes in the 14027 pages.
}

// Takes one page of the roster. Page 1 empties the old roster and later pages add to it, so page 1
// must come first; a page number beyond the total is ignored before anything changes.
void ZR_GerManager::sc_ger_info2(SerBuffer* b)
{
    unsigned char pages = 0, page = 0;
    unsigned short count = 0;
    if (!b->ReadUINT8(&pages) || !b->ReadUINT8(&page))
    {
        CCLog("zr_log_Error: general page cut short");
        return;
    }
    if (page > pages)
        return;
    if (page == 1)
        m_pGerDataArray->removeAllObjects();
    if (b->ReadUINT16(&count))
    {
        for (unsigned int i = 0; i < count; ++i)
        {
            // A record cut short ends the page, but the generals read before it stay and are
            // sorted in below.
            GerData* ger = readGerRecord(b);
            if (!ger)
            {
                CCLog("zr_log_Error: general page cut short after %u of %u", i, (unsigned int)count);
                break;
            }
            m_pGerDataArray->addObject(ger);
        }
    }
    sortGerDataArray();
}

// Updates a known general in place, so pointers to it stay good. Unlike readGerRecord it stores
// each field as it is read: a message that ends after the level keeps the new quality and level,
// but returns before the stats are filled in and the roster is sorted.
void ZR_GerManager::sc_ger_update(SerBuffer* b)
{
    unsigned long long id = 0;
    if (!b->ReadUINT64(&id))
        return;
    GerData* ger = getGerDataByUID(id);
    if (!ger)
        return;
    // Emptied before the new values are read, so it doesn't outlive the state it was made for,
    // even when the message ends early.
    ger->getOnlineAttribute()->removeAllObjects();
    unsigned short quality = 0, level = 0;
    unsigned int attack = 0, hp = 0;
    unsigned long long power = 0, exp = 0;
    if (!b->ReadUINT16(&quality)) return;
    ger->setGerQuallity(quality);
    if (!b->ReadUINT16(&level)) return;
    ger->setGerLevel(level);
    if (!b->ReadUINT32(&attack)) return;
    ger->setGerAttack(attack);
    if (!b->ReadUINT32(&hp)) return;
    ger->setGerHpMax(hp);
    if (!b->ReadUINT64(&power)) return;
    ger->setGerFightPower(power);
    if (!b->ReadUINT64(&exp)) return;
    ger->setGerExp(exp);
    fillGerStats(ger);
    // During a feed the order is left alone; sc_ger_eat sorts once when the result is in.
    if (!m_bEatPending)
        sortGerDataArray();
}

void ZR_GerManager::sc_ger_new(SerBuffer* b)
{
    GerData* ger = readGerRecord(b);
    if (!ger)
    {
        CCLog("zr_log_Error: new general cut short");
        return;
    }
    m_pGerDataArray->addObject(ger);
    // While m_GerNew is set, the new general stays at the end of the roster, until something else
    // sorts it.
    if (!m_GerNew)
        sortGerDataArray();
}

// Changes the experience alone: level, stats and order stay, and a change of level comes through
// sc_ger_update.
void ZR_GerManager::sc_ger_update_exp(SerBuffer* b)
{
    unsigned long long id = 0, exp = 0;
    if (!b->ReadUINT64(&id))
        return;
    GerData* ger = getGerDataByUID(id);
    if (ger && b->ReadUINT64(&exp))
        ger->setGerExp(exp);
}

void ZR_GerManager::sc_ger_del(SerBuffer* b)
{
    unsigned short count = 0;
    if (!b->ReadUINT16(&count))
        return;
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned long long id = 0;
        if (!b->ReadUINT64(&id))
            break;
        // An id that isn't in the roster is passed over, and the remaining ids are still handled.
        removeGerByUID(id);
    }
}

// A missing result byte counts as a failure: nobody is removed and the marks are cleared, so the
// player has to choose again.
void ZR_GerManager::sc_ger_sell(SerBuffer* b)
{
    unsigned char result = 0;
    if (b->ReadUINT8(&result) && result == 1)
        removeGerAfterSell();
    else
        clearGerForSell();
}

// Ends the feed that cs_ger_eat began. Success removes the kept foods from the roster and sorts
// it; failure leaves the roster as it is and shows a message. Both ways clear the pending flag and
// empty the food list.
void ZR_GerManager::sc_ger_eat(SerBuffer* b)
{
    unsigned char result = 0;
    unsigned long long eater = 0;
    bool read = b->ReadUINT8(&result);
    b->ReadUINT64(&eater);
    if (read && result == 1)
    {
        for (unsigned int i = 0; i < m_pEatArray->count(); ++i)
        {
            CCObject* food = m_pEatArray->objectAtIndex(i);
            // Removal goes by object, not by id, which works because cs_ger_eat kept the very
            // objects it was given.
            m_pGerDataArray->removeObject(food);
        }
        ZR_TaskManager::getInstance()->addTime(kTaskFeedGeneral);
        m_bEatPending = false;
        sortGerDataArray();
    }
    else
    {
        ZR_Message::removeALLMessage();
        // The feed is over: the roster sorts again on the next update.
        m_bEatPending = false;
        const char* text = nullptr;
        // An unreadable reply is treated as code 0, which has no text here and so gets the general
        // failure message.
        switch (read ? result : 0)
        {
        case 2: text = "被吞噬武将有已上阵武将"; break;
        case 3: text = "被吞噬武将超过8个"; break;
        case 4: text = "该武将等级，大于或等于了主公等级"; break;
        case 5: text = "该武将经验已满"; break;
        case 6: text = "数据不存在"; break;
        default: break;
        }
        // Codes 2 to 6 have their own text. The rest take theirs from the text table, where 8 has
        // one entry and other codes share another.
        if (text)
            dialogs()->showMessage("吞噬失败", text, "确定");
        else
            dialogs()->showMessage(ZR_TextMgr::getText("10000162").c_str(),
                                   ZR_TextMgr::getText(result == 8 ? "50000104" : "50000103").c_str(),
                                   ZR_TextMgr::getText("10000014").c_str());
    }
    // Lets go of the foods; those removed from the roster are freed here unless something else
    // still retains them.
    m_pEatArray->removeAllObjects();
}

// Success removes the food and empties the other general's online attributes; it reads no new
// quality, which is set on a known general by sc_ger_update. Failure leaves the roster alone and
// shows the reason.
void ZR_GerManager::sc_ger_up_rank(SerBuffer* b)
{
    unsigned char result = 0;
    bool read = b->ReadUINT8(&result);
    if (read && result == 1)
    {
        unsigned long long gerID = 0, foodID = 0;
        if (b->ReadUINT64(&gerID) && b->ReadUINT64(&foodID))
        {
            // With 0 no general was used up, so there is nothing to remove.
            if (foodID != 0)
                removeGerByUID(foodID);
            if (GerData* ger = getGerDataByUID(gerID))
                ger->getOnlineAttribute()->removeAllObjects();
        }
        // The screen waits for this reply either way.
        ZR_Message::removeALLMessage();
        // Leaves here so that the failure texts below are not reached.
        return;
    }
    // Shows the same table text as code 8 does after a feed; the two replies number their results
    // differently.
    if (read && result == 10)
    {
        dialogs()->showMessage(ZR_TextMgr::getText("10000162").c_str(), ZR_TextMgr::getText("50000104").c_str(),
                               ZR_TextMgr::getText("10000014").c_str());
        return;
    }
    // The fallback for an unreadable reply and for codes without a case of their own, such as 7.
    const char* text = "升品失败,请检查您的升品条件.";
    switch (read ? result : 0)
    {
    case 2: text = "升品失败,武将已达到最高品阶"; break;
    case 3: text = "升品失败,主武将不存在"; break;
    case 4: text = "升品失败,被吞噬武将不存在"; break;
    case 5: text = "升品失败,不是同一种武将,不能吞噬"; break;
    case 6: text = "升品失败,银两不足"; break;
    case 8: text = "升品失败,材料不足."; break;
    case 9: text = "升品失败,不能跨阶升品"; break;
    case 11: text = "升品失败,不能使用已有称号的武将!"; break;
    default: break;
    }
    dialogs()->showMessage("", text, "确定");
}

// Collects id and title level of the entries first and then walks the roster once, which saves a
// roster search per entry. Entries read whole before a cut are still applied.
void ZR_GerManager::sc_ger_letter_get_info(SerBuffer* b)
{
    unsigned short count = 0;
    if (!b->ReadUINT16(&count))
        return;
    std::map<unsigned long long, unsigned short> levels;
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned int code = 0;
        unsigned long long id = 0;
        unsigned short pairs = 0;
        if (!b->ReadUINT32(&code) || !b->ReadUINT64(&id) || !b->ReadUINT16(&pairs))
            break;
        bool whole = true;
        for (unsigned int p = 0; p < pairs && whole; ++p)
        {
            unsigned short first = 0, second = 0;
            // The pairs are not kept; they are read to bring the buffer to the attribute block
            // behind them.
            whole = b->ReadUINT16(&first) && b->ReadUINT16(&second);
        }
        if (!whole)
            break;
        unsigned short values16[14];
        unsigned int values32[2];
        // Also read to get past it: the next entry starts behind this block, so leaving the call
        // out would misread the entries that follow.
        Util::read_p_add_attr(b, values16, values32);
        // The title level is the code less 10000, so 10003 means level 3.
        levels.insert(std::make_pair(id, (unsigned short)(code - 10000u)));
    }
    for (unsigned int i = 0; i < m_pGerDataArray->count(); ++i)
    {
        GerData* ger = static_cast<GerData*>(m_pGerDataArray->objectAtIndex(i));
        std::map<unsigned long long, unsigned short>::const_iterator it = levels.find(ger->getGerID());
        // Generals the reply doesn't name keep their level. Ids not in the roster are dropped with
        // the local map, so a general that arrives later gets nothing from this reply.
        if (it != levels.end())
            ger->setGerLetterLevel(it->second);
    }
}
