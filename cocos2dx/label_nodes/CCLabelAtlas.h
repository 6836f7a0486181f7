#ifndef __CCLABEL_ATLAS_H__
#define __CCLABEL_ATLAS_H__

#include "base_nodes/CCAtlasNode.h"
#include <string>

NS_CC_BEGIN

// A label of fixed-size glyphs cut in rows from one image: the glyph of a byte
// c is tile number (c - startCharMap), counted left to right, top to bottom.
class CC_DLL CCLabelAtlas : public CCAtlasNode, public CCLabelProtocol
{
public:
    CCLabelAtlas() : m_uMapStartChar(0) {}
    virtual ~CCLabelAtlas() {}

    static CCLabelAtlas* create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                unsigned int itemHeight, unsigned int startCharMap);
    // The property-list form: version 1, textureFilename, itemWidth, itemHeight, firstChar.
    static CCLabelAtlas* create(const char* string, const char* fntFile);

    bool initWithString(const char* string, const char* charMapFile, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startCharMap);
    bool initWithString(const char* string, const char* fntFile);
    bool initWithString(const char* string, CCTexture2D* texture, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startCharMap);

    virtual void updateAtlasValues();
    virtual void setString(const char* label);
    virtual const char* getString(void);

protected:
    std::string m_sString;
    unsigned int m_uMapStartChar;
};

NS_CC_END

#endif
