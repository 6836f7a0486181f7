/*
 * Loads a word list from XML once, then searches text for those words or masks them. Matching is
 * by exact bytes, so upper and lower case differ, and a word is also found inside a longer one.
 * Both checks walk the same array in file order.
 */
#include "ZR_DirtyWordsCheck.h"

#include <libxml/tree.h>

#include <cstring>

#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"

USING_NS_CC;

ZR_DirtyWordsCheck* ZR_DirtyWordsCheck::s_pData = nullptr;

ZR_DirtyWordsCheck::ZR_DirtyWordsCheck()
    : m_words(new CCArray())
{
    m_words->init();
}

ZR_DirtyWordsCheck::~ZR_DirtyWordsCheck()
{
    m_words->release();
}

ZR_DirtyWordsCheck* ZR_DirtyWordsCheck::getInstance()
{
    if (!s_pData)
    {
        s_pData = new ZR_DirtyWordsCheck();
        s_pData->initWords();
    }
    return s_pData;
}

void ZR_DirtyWordsCheck::destroyInstance()
{
    delete s_pData;
    s_pData = nullptr;
}

void ZR_DirtyWordsCheck::initWords()
{
    xmlDocPtr doc = ZR_XmlReader::readXml("xml/dirtywords.xml");
    if (!doc)
        return;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    for (xmlNodePtr node = root ? root->children : nullptr; node; node = node->next)
    {
        if (node->type != XML_ELEMENT_NODE || !xmlStrEqual(node->name, BAD_CAST "dirtyword"))
            continue;
        xmlAttrPtr attr = node->properties;
        if (!attr || !xmlStrEqual(attr->name, BAD_CAST "word"))
            continue;
        xmlChar* value = xmlNodeListGetString(doc, attr->children, 1);
        CCString* word = new CCString(value ? (const char*)value : "");
        if (value)
            xmlFree(value);
        m_words->addObject(word);
        // The array retained the word, so giving up the reference from new leaves the array as its
        // only owner.
        word->release();
    }
    xmlFreeDoc(doc);
}

bool ZR_DirtyWordsCheck::checkDatabuf(const char* text)
{
    if (!text)
        return false;
    for (unsigned int i = 0; i < m_words->count(); ++i)
    {
        CCString* word = (CCString*)m_words->objectAtIndex(i);
        // strstr finds an empty string in every text, so an empty entry would make each text count
        // as a hit.
        if (word->length() == 0)
            continue;
        if (strstr(text, word->getCString()))
            return true;
    }
    return false;
}

void ZR_DirtyWordsCheck::replaceDirtys(std::string* text)
{
    if (!text)
        return;
    // Words are applied in list order to the text as already masked: with "ab" before "abc", the
    // text "abc" becomes "**c" and the second word no longer matches.
    for (unsigned int i = 0; i < m_words->count(); ++i)
    {
        const std::string word = ((CCString*)m_words->objectAtIndex(i))->getCString();
        if (word.empty())
            continue;
        // One star per byte keeps the text's length; a three-byte UTF-8 character becomes three
        // stars.
        const std::string stars(word.size(), '*');
        std::string::size_type pos = 0;
        while ((pos = text->find(word, pos)) != std::string::npos)
        {
            text->replace(pos, word.size(), stars);
            // Continuing after the stars guarantees progress, even for a word that itself consists
            // of "*".
            pos += stars.size();
        }
    }
}
