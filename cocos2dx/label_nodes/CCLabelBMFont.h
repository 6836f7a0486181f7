/*
 * Declares text drawn from a bitmap font: a configuration holding the glyphs and kerning of one
 * ".fnt" file, and a label that is a batch node with a sprite for each character. Configurations
 * come from a cache behind FNTConfigLoadFile, so a label points at data that other labels may be
 * using too. Text, font file, width, alignment and image offset are the label's inputs; its glyph
 * sprites follow from them. Colour and opacity are kept twice, as set on the label and as
 * displayed.
 */
#ifndef __CCBITMAP_FONT_ATLAS_H__
#define __CCBITMAP_FONT_ATLAS_H__

#include "sprite_nodes/CCSpriteBatchNode.h"
#include "CCProtocols.h"
#include "ccTypes.h"
#include "cocoa/CCObject.h"
#include "cocoa/CCGeometry.h"
#include <map>
#include <set>
#include <string>
#include <vector>

NS_CC_BEGIN

class CCSprite;

// The default width of initWithString. It is negative so that it can't be mistaken for a real line
// width.
enum {
    kCCLabelAutomaticWidth = -1,
};

// One glyph of a bitmap font.
typedef struct _BMFontDef {
    unsigned int charID;
    CCRect rect;       // in the page image, pixels
    short xOffset;
    short yOffset;
    short xAdvance;
} ccBMFontDef;

typedef struct _BMFontPadding {
    int left;
    int top;
    int right;
    int bottom;
} ccBMFontPadding;

// A parsed ".fnt" file (text format). Shared between labels through FNTConfigLoadFile.
class CC_DLL CCBMFontConfiguration : public CCObject
{
public:
    CCBMFontConfiguration();
    virtual ~CCBMFontConfiguration();
    const char* description();

    static CCBMFontConfiguration* create(const char* FNTfile);
    bool initWithFNTfile(const char* FNTfile);
    // Parses the text of a ".fnt" file; the page image is taken relative to fntPath.
    bool initWithString(const std::string& contents, const char* fntPath);

    // Points into m_sAtlasName, so the result is invalid after setAtlasName or once the
    // configuration is destroyed.
    inline const char* getAtlasName() { return m_sAtlasName.c_str(); }
    // Must not be NULL: a std::string is assigned from it.
    inline void setAtlasName(const char* atlasName) { m_sAtlasName = atlasName; }
    std::set<unsigned int>* getCharacterSet() const;

    // NULL when the font has no such character.
    const ccBMFontDef* fontDefForChar(unsigned int charID) const;
    // The order of the two characters matters: the kerning of A before V is a different pair from
    // V before A.
    int kerningAmountForFirst(unsigned int first, unsigned int second) const;

    int m_nCommonHeight;
    int m_nBase;
    ccBMFontPadding m_tPadding;
    std::string m_sAtlasName;

private:
    std::map<unsigned int, ccBMFontDef> m_fontDefs;
    // The 64-bit key has room for both 32-bit character ids of a pair.
    std::map<unsigned long long, int> m_kerning;
    std::set<unsigned int>* m_pCharacterSet;
};

// A label drawn with the glyphs of a bitmap font: one child sprite per character.
class CC_DLL CCLabelBMFont : public CCSpriteBatchNode, public CCLabelProtocol, public CCRGBAProtocol
{
public:
    CCLabelBMFont();
    virtual ~CCLabelBMFont();

    static void purgeCachedData();

    static CCLabelBMFont* create(const char* str, const char* fntFile, float width,
                                 CCTextAlignment alignment, CCPoint imageOffset);
    static CCLabelBMFont* create(const char* str, const char* fntFile, float width,
                                 CCTextAlignment alignment);
    static CCLabelBMFont* create(const char* str, const char* fntFile, float width);
    static CCLabelBMFont* create(const char* str, const char* fntFile);
    static CCLabelBMFont* create();

    bool init();
    bool initWithString(const char* str, const char* fntFile, float width = kCCLabelAutomaticWidth,
                        CCTextAlignment alignment = kCCTextAlignmentLeft,
                        CCPoint imageOffset = CCPointZero);

    void createFontChars();

    // CCLabelProtocol
    virtual void setString(const char* newString);
    virtual void setString(const char* newString, bool needUpdateLabel);
    virtual const char* getString(void);
    virtual void setCString(const char* label);

    virtual void updateLabel();
    virtual void setAlignment(CCTextAlignment alignment);
    virtual void setWidth(float width);
    virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);

    // CCRGBAProtocol
    virtual bool isOpacityModifyRGB();
    virtual void setOpacityModifyRGB(bool isOpacityModifyRGB);
    virtual GLubyte getOpacity();
    virtual GLubyte getDisplayedOpacity();
    virtual void setOpacity(GLubyte opacity);
    virtual void updateDisplayedOpacity(GLubyte parentOpacity);
    virtual bool isCascadeOpacityEnabled();
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled);
    virtual const ccColor3B& getColor(void);
    virtual const ccColor3B& getDisplayedColor();
    virtual void setColor(const ccColor3B& color);
    virtual void updateDisplayedColor(const ccColor3B& parentColor);
    virtual bool isCascadeColorEnabled();
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled);

    void setFntFile(const char* fntFile);
    const char* getFntFile();
    CCBMFontConfiguration* getConfiguration() const;

    const char* description();

protected:
    int kerningAmountForFirst(unsigned int first, unsigned int second);

    std::string m_sInitialStringUTF8;
    // The elements have the type of charID, so they can be looked up in the font as they are. An
    // index here is not a byte offset into the UTF-8 string.
    std::vector<unsigned int> m_sString;
    CCTextAlignment m_pAlignment;
    float m_fWidth;
    // A plain pointer to an object that may be shared: its reference has to be counted by hand,
    // and changes made through it reach the other labels of the font.
    CCBMFontConfiguration* m_pConfiguration;
    bool m_bLineBreakWithoutSpaces;
    CCPoint m_tImageOffset;
    std::string m_sFntFile;

    // The displayed values are kept apart from the real ones so that a change in the parent can be
    // applied again to the label's own value, not to an already reduced one.
    GLubyte m_cDisplayedOpacity;
    GLubyte m_cRealOpacity;
    ccColor3B m_tDisplayedColor;
    ccColor3B m_tRealColor;
    bool m_bCascadeColorEnabled;
    bool m_bCascadeOpacityEnabled;
    bool m_bIsOpacityModifyRGB;

private:
    // Because these are retained, removing a sprite from the children does not free it; whoever
    // drops an element must also release it.
    std::vector<CCSprite*> m_glyphSprites;  // glyph children in string order, retained
};

// Cached configuration of a ".fnt" file (NULL when it can't be read).
CC_DLL CCBMFontConfiguration* FNTConfigLoadFile(const char* file);
CC_DLL void FNTConfigRemoveCache(void);

NS_CC_END

#endif
