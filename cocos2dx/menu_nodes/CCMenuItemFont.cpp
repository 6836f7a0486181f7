/*
 * Builds menu items whose label is text, drawn either from a character map or with a TTF font. The
 * create() functions make an object, run initWithString() and either autorelease the result or
 * delete it and return NULL. Font items copy the shared name and size at init, so later changes to
 * the shared pair do not reach them; their own setters store a value and rebuild the label from
 * it.
 */
#include "menu_nodes/CCMenuItemFont.h"
#include "label_nodes/CCLabelAtlas.h"
#include "label_nodes/CCLabelTTF.h"

NS_CC_BEGIN

namespace {
unsigned int g_globalFontSize = 32;
std::string g_globalFontName = "Marker Felt";
}

// ---- CCMenuItemAtlasFont ----

CCMenuItemAtlasFont* CCMenuItemAtlasFont::create(const char* value, const char* charMapFile, int itemWidth,
                                                 int itemHeight, char startCharMap)
{
    return CCMenuItemAtlasFont::create(value, charMapFile, itemWidth, itemHeight, startCharMap, NULL, NULL);
}

CCMenuItemAtlasFont* CCMenuItemAtlasFont::create(const char* value, const char* charMapFile, int itemWidth,
                                                 int itemHeight, char startCharMap, CCObject* target,
                                                 SEL_MenuHandler selector)
{
    CCMenuItemAtlasFont* p = new CCMenuItemAtlasFont();
    if (p->initWithString(value, charMapFile, itemWidth, itemHeight, startCharMap, target, selector)) {
        p->autorelease();
        return p;
    }
    delete p;
    return NULL;
}

bool CCMenuItemAtlasFont::initWithString(const char* value, const char* charMapFile, int itemWidth,
                                         int itemHeight, char startCharMap, CCObject* target,
                                         SEL_MenuHandler selector)
{
    // The sizes are checked before the casts below: -1 as a 32-bit unsigned int would be
    // 4294967295. Casting startCharMap keeps codes above 127 positive where char is signed, so -56
    // becomes 200.
    if (!value || !*value || itemWidth <= 0 || itemHeight <= 0) return false;
    CCLabelAtlas* label = CCLabelAtlas::create(value, charMapFile, (unsigned int)itemWidth,
                                               (unsigned int)itemHeight, (unsigned char)startCharMap);
    if (!label) return false;
    return CCMenuItemLabel::initWithLabel(label, target, selector);
}

// ---- CCMenuItemFont ----

void CCMenuItemFont::setFontSize(unsigned int s) { g_globalFontSize = s; }
unsigned int CCMenuItemFont::fontSize() { return g_globalFontSize; }
// NULL is stored as an empty name, since a std::string can't be assigned from a null pointer.
void CCMenuItemFont::setFontName(const char* name) { g_globalFontName = name ? name : ""; }
// The pointer is good only until the shared name is next set.
const char* CCMenuItemFont::fontName() { return g_globalFontName.c_str(); }

CCMenuItemFont* CCMenuItemFont::create(const char* value)
{
    return CCMenuItemFont::create(value, NULL, NULL);
}

CCMenuItemFont* CCMenuItemFont::create(const char* value, CCObject* target, SEL_MenuHandler selector)
{
    CCMenuItemFont* p = new CCMenuItemFont();
    if (p->initWithString(value, target, selector)) {
        p->autorelease();
        return p;
    }
    delete p;
    return NULL;
}

bool CCMenuItemFont::initWithString(const char* value, CCObject* target, SEL_MenuHandler selector)
{
    if (!value || !*value) return false;
    m_strFontName = g_globalFontName;
    m_uFontSize = g_globalFontSize;
    CCLabelTTF* label = CCLabelTTF::create(value, m_strFontName.c_str(), (float)m_uFontSize);
    if (!label) return false;
    return CCMenuItemLabel::initWithLabel(label, target, selector);
}

// Builds a label with the item's own font, reading the text from the old label before setLabel()
// replaces it. With no label, or one without CCLabelProtocol, the text is empty. If no new label
// can be made, the old one stays.
void CCMenuItemFont::recreateLabel()
{
    CCLabelProtocol* old = dynamic_cast<CCLabelProtocol*>(m_pLabel);
    CCLabelTTF* label = CCLabelTTF::create(old ? old->getString() : "", m_strFontName.c_str(), (float)m_uFontSize);
    if (label) this->setLabel(label);
}

void CCMenuItemFont::setFontSizeObj(unsigned int s)
{
    m_uFontSize = s;
    recreateLabel();
}

unsigned int CCMenuItemFont::fontSizeObj() { return m_uFontSize; }

void CCMenuItemFont::setFontNameObj(const char* name)
{
    m_strFontName = name ? name : "";
    recreateLabel();
}

const char* CCMenuItemFont::fontNameObj() { return m_strFontName.c_str(); }

NS_CC_END
