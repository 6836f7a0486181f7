/*
 * Declares two label items that differ in the kind of label they create for themselves. In the
 * font item, the static functions act on a name and size shared by items yet to be made, while
 * those ending in Obj act on one item. The create() functions return an autoreleased item or NULL,
 * so a caller that keeps the item without adding it to a parent must retain it.
 */
#ifndef __CCMENU_ITEM_FONT_H__
#define __CCMENU_ITEM_FONT_H__

#include "menu_nodes/CCMenuItem.h"
#include <string>

NS_CC_BEGIN

// A menu item showing a CCLabelAtlas.
class CC_DLL CCMenuItemAtlasFont : public CCMenuItemLabel
{
public:
    CCMenuItemAtlasFont() {}
    virtual ~CCMenuItemAtlasFont() {}

    static CCMenuItemAtlasFont* create(const char* value, const char* charMapFile, int itemWidth,
                                       int itemHeight, char startCharMap);
    static CCMenuItemAtlasFont* create(const char* value, const char* charMapFile, int itemWidth,
                                       int itemHeight, char startCharMap, CCObject* target,
                                       SEL_MenuHandler selector);
    bool initWithString(const char* value, const char* charMapFile, int itemWidth, int itemHeight,
                        char startCharMap, CCObject* target, SEL_MenuHandler selector);
};

// A menu item showing a CCLabelTTF; new items take the shared font name and size.
class CC_DLL CCMenuItemFont : public CCMenuItemLabel
{
public:
    // Size 0 and the empty name last until initWithString() copies in the shared values.
    CCMenuItemFont() : m_uFontSize(0), m_strFontName("") {}
    virtual ~CCMenuItemFont() {}

    static void setFontSize(unsigned int s);
    static unsigned int fontSize();
    static void setFontName(const char* name);
    static const char* fontName();

    static CCMenuItemFont* create(const char* value);
    static CCMenuItemFont* create(const char* value, CCObject* target, SEL_MenuHandler selector);
    bool initWithString(const char* value, CCObject* target, SEL_MenuHandler selector);

    void setFontSizeObj(unsigned int s);
    unsigned int fontSizeObj();
    void setFontNameObj(const char* name);
    const char* fontNameObj();

protected:
    // Makes the label from the two fields below, so a setter must store its new value before
    // calling this.
    void recreateLabel();

    unsigned int m_uFontSize;
    std::string m_strFontName;
};

NS_CC_END

#endif
