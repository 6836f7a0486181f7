/*
 * Holds a boss event's state and keeps its last report on disk between runs. saveRank writes the
 * report as XML, encrypts it into a twin file and deletes the plain one. loadRank reads it back,
 * checks that it belongs to the selected server and hands the report element to loadLastReport.
 * Both take the path from rankFileName, so the server and event id must be set before either call.
 * Element and attribute names must match on both sides.
 */
#include "ZR_EventData.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <cstdlib>

#include "Game/Login/ZR_ServerList.h"
#include "ZR_Aescypt.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"

USING_NS_CC;

ZR_EventLastReport::ZR_EventLastReport()
    : m_pHuaInfoList(CCArray::create())
    , m_pLuckyRoleList(CCArray::create())
    , m_BossLevel(0)
    , m_InterValSec(0)
    , m_BossMaxHp(0)
{
    // CCArray::create returns an autoreleased array, so without a retain both lists would be gone
    // once the pool drains.
    m_pHuaInfoList->retain();
    m_pLuckyRoleList->retain();
}

ZR_EventLastReport::~ZR_EventLastReport()
{
    CC_SAFE_RELEASE(m_pHuaInfoList);
    CC_SAFE_RELEASE(m_pLuckyRoleList);
}

ZR_EventData::ZR_EventData()
    : m_pHarmList(CCArray::create())
    , m_pLastReport(new ZR_EventLastReport())
    , m_EventID(0)
    , m_bIsOpen(false)
    , m_bIsOfflinePlay(false)
    , m_MaxHp(0)
    , m_bossLevel(0)
    , m_bIsBuffed(false)
    , m_BuffNum(0)
    , m_BuffNumYuanJun(0)
    , m_CurHp(0)
    , m_CurHarm(0)
    , m_CurRank(0)
    , m_RebornTime(0)
    , m_CurSaveInfoID(0)
    , m_nBeginTime(0)
{
    m_pHarmList->retain();
}

ZR_EventData::~ZR_EventData()
{
    CC_SAFE_RELEASE(m_pHarmList);
    // The report is a plain owned object, so it is deleted; the harm list is reference counted and
    // released.
    delete m_pLastReport;
}

// Offline play and its buff number change together: 100 when on, 0 when off.
void ZR_EventData::setIsOfflinePlay(bool offline)
{
    m_BuffNumYuanJun = offline ? 100 : 0;
    m_bIsOfflinePlay = offline;
}

namespace {

// Returns 0 for an empty attribute or one without leading digits; "12abc" gives 12. The string
// from libxml2 is a new allocation and must go back through xmlFree.
int attributeNumber(xmlDocPtr doc, xmlAttrPtr attr)
{
    int value = 0;
    if (xmlChar* text = xmlNodeListGetString(doc, attr->children, 1))
    {
        value = (int)strtol((const char*)text, nullptr, 10);
        xmlFree(text);
    }
    return value;
}

// Copies the text before freeing it; an attribute without a value gives an empty string.
std::string attributeText(xmlDocPtr doc, xmlAttrPtr attr)
{
    std::string value;
    if (xmlChar* text = xmlNodeListGetString(doc, attr->children, 1))
    {
        value = (const char*)text;
        xmlFree(text);
    }
    return value;
}

bool named(const xmlChar* name, const char* expected)
{
    return xmlStrcmp(name, BAD_CAST expected) == 0;
}

void setNumber(xmlNodePtr node, const char* name, long long value)
{
    const std::string text = std::to_string(value);
    // libxml2 copies the value, so the local string may end with this call.
    xmlNewProp(node, BAD_CAST name, BAD_CAST text.c_str());
}

}  // namespace

// One file per server and event: server 3 and event 7 give "3servereventrank7.xml" in the writable
// directory.
std::string ZR_EventData::rankFileName() const
{
    return CCFileUtils::sharedFileUtils()->getWritablePath() + std::to_string(ZR_ServerList::m_nSelectServerid) +
           "servereventrank" + std::to_string((int)m_EventID) + ".xml";
}

void ZR_EventData::loadRank()
{
    const std::string name = rankFileName();
    // Before the first save there is no file: nothing to read, nothing to report.
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    // Either form is enough to go on. After a finished save it is normally the twin that exists,
    // as saveRank removes the plain file.
    if (!files->isFileExist(files->fullPathForFilename(ZR_XmlReader::twinName(name).c_str())) &&
        !files->isFileExist(files->fullPathForFilename(name.c_str())))
        return;
    xmlDocPtr doc = ZR_XmlReader::readXml(name.c_str());
    if (!doc)
        return;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (!root)
    {
        // The document has to be freed on every way out once it has been read.
        xmlFreeDoc(doc);
        return;
    }
    for (xmlAttrPtr attr = root->properties; attr; attr = attr->next)
    {
        if (named(attr->name, "serverid"))
        {
            if (attributeNumber(doc, attr) != (int)ZR_ServerList::m_nSelectServerid)
            {
                // A file of another server is dropped whole. The id is reset because an earlier
                // attribute may already have set it, and no report is loaded. A root without a
                // serverid is accepted.
                m_CurSaveInfoID = 0;
                xmlFreeDoc(doc);
                return;
            }
        }
        else if (named(attr->name, "cursavedinfoid"))
            m_CurSaveInfoID = attributeNumber(doc, attr);
    }
    for (xmlNodePtr child = root->children; child; child = child->next)
    {
        // The file is written indented, so blank text nodes stand between the elements and have to
        // be skipped.
        if (child->type == XML_ELEMENT_NODE && named(child->name, "report"))
            loadLastReport(child);
    }
    xmlFreeDoc(doc);
}

void ZR_EventData::loadLastReport(xmlNode* node)
{
    if (!node)
        return;
    xmlDocPtr doc = node->doc;
    // An attribute missing from the file leaves the report's current value unchanged.
    for (xmlAttrPtr attr = node->properties; attr; attr = attr->next)
    {
        if (named(attr->name, "bosslevel"))
            m_pLastReport->setBossLevel((short)attributeNumber(doc, attr));
        else if (named(attr->name, "intervalsec"))
            m_pLastReport->setInterValSec(attributeNumber(doc, attr));
        else if (named(attr->name, "bossmaxhp"))
            m_pLastReport->setBossMaxHp(attributeNumber(doc, attr));
    }
    CCArray* harms = m_pLastReport->getHuaInfoList();
    CCArray* lucky = m_pLastReport->getLuckyRoleList();
    // Clearing both lists first makes a repeated load replace the entries instead of adding to
    // them.
    harms->removeAllObjects();
    lucky->removeAllObjects();
    for (xmlNodePtr child = node->children; child; child = child->next)
    {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (named(child->name, "rank"))
        {
            ZR_EventHarm* harm = new ZR_EventHarm();
            for (xmlAttrPtr attr = child->properties; attr; attr = attr->next)
            {
                if (named(attr->name, "username"))
                    harm->setName(attributeText(doc, attr).c_str());
                else if (named(attr->name, "harm"))
                    harm->setHarm(attributeNumber(doc, attr));
            }
            harms->addObject(harm);
            // The array took its own reference, so this gives up the one from new and leaves the
            // array as owner.
            harm->release();
        }
        else if (named(child->name, "lucky"))
        {
            // An entry without a username is still added, with an empty name, so the number of
            // entries is kept.
            std::string name;
            for (xmlAttrPtr attr = child->properties; attr; attr = attr->next)
            {
                if (named(attr->name, "username"))
                    name = attributeText(doc, attr);
            }
            lucky->addObject(CCString::create(name));
        }
    }
}

void ZR_EventData::saveRank()
{
    const std::string plain = rankFileName();
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "EventData");
    // From here the document owns the root and everything added below it, so one xmlFreeDoc
    // releases the tree.
    xmlDocSetRootElement(doc, root);
    setNumber(root, "serverid", ZR_ServerList::m_nSelectServerid);
    setNumber(root, "cursavedinfoid", m_CurSaveInfoID);
    xmlNodePtr report = xmlNewChild(root, nullptr, BAD_CAST "report", nullptr);
    setNumber(report, "bosslevel", m_pLastReport->getBossLevel());
    setNumber(report, "intervalsec", m_pLastReport->getInterValSec());
    setNumber(report, "bossmaxhp", m_pLastReport->getBossMaxHp());
    // List order is the order in the file, and loadLastReport appends in that same order, so the
    // ranking survives a save and a load.
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pLastReport->getHuaInfoList(), object)
    {
        ZR_EventHarm* harm = static_cast<ZR_EventHarm*>(object);
        xmlNodePtr rank = xmlNewChild(report, nullptr, BAD_CAST "rank", nullptr);
        xmlNewProp(rank, BAD_CAST "username", BAD_CAST harm->getName());
        setNumber(rank, "harm", harm->getHarm());
    }
    CCARRAY_FOREACH(m_pLastReport->getLuckyRoleList(), object)
    {
        CCString* name = dynamic_cast<CCString*>(object);
        xmlNodePtr lucky = xmlNewChild(report, nullptr, BAD_CAST "lucky", nullptr);
        // An object that is not a CCString is written with an empty name.
        xmlNewProp(lucky, BAD_CAST "username", BAD_CAST(name ? name->getCString() : ""));
    }
    // Returns the number of bytes written, or -1 on failure; the last argument asks for
    // indentation.
    const int written = xmlSaveFormatFileEnc(plain.c_str(), doc, "UTF-8", 1);
    xmlFreeDoc(doc);
    // A failed write ends here, before the twin of an earlier save is touched.
    if (written < 0)
        return;
    CCLog("%s被创建，写入%d个字节\n", plain.c_str(), written);
    const std::string stored = ZR_XmlReader::twinName(plain);
    // The encryption reads the plain file, so that file can be removed only afterwards.
    ZR_Aescypt::encrypt_stream(plain.c_str(), stored.c_str());
    remove(plain.c_str());
}
