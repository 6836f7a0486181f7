/*
 * Draws a string as one row of equal tiles cut from a texture, one quad per byte. The create and
 * initWithString forms narrow down to the one that takes a texture: a property list gives an image
 * path and tile size, and an image path gives a texture. That last form stores the first mapped
 * byte and calls setString, which makes room in the atlas, has updateAtlasValues fill the quads,
 * then sets the content size and the number of quads to draw. A multi-byte UTF-8 character takes
 * several places.
 */
#include "label_nodes/CCLabelAtlas.h"
#include "textures/CCTextureAtlas.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"
#include "platform/CCFileUtils.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "ccMacros.h"
#include <cstring>

NS_CC_BEGIN

CCLabelAtlas* CCLabelAtlas::create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                   unsigned int itemHeight, unsigned int startCharMap)
{
    CCLabelAtlas* p = new CCLabelAtlas();
    if (p->initWithString(string, charMapFile, itemWidth, itemHeight, startCharMap)) {
        p->autorelease();
        return p;
    }
    delete p;
    return NULL;
}

CCLabelAtlas* CCLabelAtlas::create(const char* string, const char* fntFile)
{
    CCLabelAtlas* p = new CCLabelAtlas();
    if (p->initWithString(string, fntFile)) {
        p->autorelease();
        return p;
    }
    delete p;
    return NULL;
}

bool CCLabelAtlas::initWithString(const char* string, const char* charMapFile, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap)
{
    if (!charMapFile) return false;
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(charMapFile);
    if (!texture) {
        CCLOGERROR("cocos2d: CCLabelAtlas: can't load '%s'", charMapFile);
        return false;
    }
    return initWithString(string, texture, itemWidth, itemHeight, startCharMap);
}

bool CCLabelAtlas::initWithString(const char* theString, const char* fntFile)
{
    if (!fntFile) return false;
    std::string pathStr = CCFileUtils::sharedFileUtils()->fullPathForFilename(fntFile);
    // Keeps the folder with its slash, so the image is looked up beside the list: "fonts/a.plist"
    // gives "fonts/". Without a slash find_last_of returns npos, npos + 1 wraps to 0 and the
    // prefix is empty.
    std::string relPathStr = pathStr.substr(0, pathStr.find_last_of("/") + 1);
    CCDictionary* dict = CCDictionary::createWithContentsOfFile(pathStr.c_str());
    if (!dict || dict->count() == 0) {
        CCLOGERROR("cocos2d: CCLabelAtlas: can't read '%s'", fntFile);
        return false;
    }
    if (dict->valueForKey("version")->intValue() != 1) {
        CCLOGERROR("cocos2d: CCLabelAtlas: unsupported version in '%s'", fntFile);
        return false;
    }
    std::string texturePathStr = relPathStr + dict->valueForKey("textureFilename")->getCString();
    int width = dict->valueForKey("itemWidth")->intValue();
    int height = dict->valueForKey("itemHeight")->intValue();
    int startChar = dict->valueForKey("firstChar")->intValue();
    // Tested while still signed: cast to unsigned, a negative size would turn into a huge tile.
    if (width <= 0 || height <= 0) {
        CCLOGERROR("cocos2d: CCLabelAtlas: bad item size in '%s'", fntFile);
        return false;
    }
    return initWithString(theString, texturePathStr.c_str(), (unsigned int)width, (unsigned int)height,
                          (unsigned int)startChar);
}

bool CCLabelAtlas::initWithString(const char* string, CCTexture2D* texture, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap)
{
    if (!string) string = "";
    if (CCAtlasNode::initWithTexture(texture, itemWidth, itemHeight, (unsigned int)strlen(string))) {
        // Must be set before setString, because updateAtlasValues subtracts it from each byte to
        // find the tile.
        m_uMapStartChar = startCharMap;
        this->setString(string);
        return true;
    }
    return false;
}

// Rewrites the quads of the whole string. The atlas must already have room for its length, as
// setString ensures, since the loop writes to quads[i] without a bounds check.
void CCLabelAtlas::updateAtlasValues()
{
    unsigned int n = (unsigned int)m_sString.length();
    // Read as unsigned so that bytes above 127 stay positive in the tile arithmetic.
    const unsigned char* s = (const unsigned char*)m_sString.c_str();
    CCTexture2D* texture = m_pTextureAtlas->getTexture();
    float textureWide = (float)texture->getPixelsWide();
    float textureHigh = (float)texture->getPixelsHigh();
    if (textureWide <= 0 || textureHigh <= 0) return;
    const float itemW = (float)m_uItemWidth;
    const float itemH = (float)m_uItemHeight;
    // With no whole tile in a row this is 0, so each byte takes the blank branch and the division
    // by m_uItemsPerRow is never reached.
    const unsigned int tiles = m_uItemsPerRow * m_uItemsPerColumn;
    ccV3F_C4B_T2F_Quad* quads = m_pTextureAtlas->getQuads();
    const ccColor3B& dc = getDisplayedColor();
    ccColor4B c = {dc.r, dc.g, dc.b, getDisplayedOpacity()};
    for (unsigned int i = 0; i < n; i++) {
        ccV3F_C4B_T2F_Quad& q = quads[i];
        q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = c;
        q.bl.vertices.z = q.br.vertices.z = q.tl.vertices.z = q.tr.vertices.z = 0;
        // A byte outside the map keeps its place but shows nothing.
        if (s[i] < m_uMapStartChar || s[i] - m_uMapStartChar >= tiles) {
            // All four corners share one point, so the quad has no area, while the next glyph
            // still starts one item width further on.
            q.bl.vertices.x = q.br.vertices.x = q.tl.vertices.x = q.tr.vertices.x = (float)(i * m_uItemWidth);
            q.bl.vertices.y = q.br.vertices.y = q.tl.vertices.y = q.tr.vertices.y = 0;
            q.bl.texCoords.u = q.br.texCoords.u = q.tl.texCoords.u = q.tr.texCoords.u = 0;
            q.bl.texCoords.v = q.br.texCoords.v = q.tl.texCoords.v = q.tr.texCoords.v = 0;
            continue;
        }
        unsigned int a = s[i] - m_uMapStartChar;
        // row is the tile's place across the image and col its line down. With 16 tiles per row
        // and a start of 32, 'A' (65) is tile 33, so row is 1 and col is 2; 16-pixel tiles in a
        // 256-pixel image then give left 0.0625 and right 0.125.
        float row = (float)(a % m_uItemsPerRow);
        float col = (float)(a / m_uItemsPerRow);
        float left = row * itemW / textureWide;
        float right = left + itemW / textureWide;
        float top = col * itemH / textureHigh;
        float bottom = top + itemH / textureHigh;

        q.tl.texCoords.u = left;
        q.tl.texCoords.v = top;
        q.tr.texCoords.u = right;
        q.tr.texCoords.v = top;
        q.bl.texCoords.u = left;
        q.bl.texCoords.v = bottom;
        q.br.texCoords.u = right;
        q.br.texCoords.v = bottom;

        q.bl.vertices.x = (float)(i * m_uItemWidth);
        q.bl.vertices.y = 0;
        q.br.vertices.x = (float)(i * m_uItemWidth + m_uItemWidth);
        q.br.vertices.y = 0;
        q.tl.vertices.x = (float)(i * m_uItemWidth);
        q.tl.vertices.y = itemH;
        q.tr.vertices.x = (float)(i * m_uItemWidth + m_uItemWidth);
        q.tr.vertices.y = itemH;
    }
    if (n > 0) {
        m_pTextureAtlas->setDirty(true);
        unsigned int totalQuads = m_pTextureAtlas->getTotalQuads();
        // The total only grows here; after a shorter string m_uQuadsToDraw is what limits the
        // drawing.
        if (n > totalQuads) m_pTextureAtlas->increaseTotalQuadsWith(n - totalQuads);
    }
}

void CCLabelAtlas::setString(const char* label)
{
    if (!label) label = "";
    unsigned int len = (unsigned int)strlen(label);
    // Comes before updateAtlasValues, which fetches the quad pointer itself and so sees the
    // resized array.
    if (len > m_pTextureAtlas->getCapacity()) m_pTextureAtlas->resizeCapacity(len);
    m_sString = label;
    this->updateAtlasValues();
    // Blank bytes count too: 4 bytes of 12 by 20 tiles give a size of 48 by 20.
    this->setContentSize(CCSizeMake((float)(len * m_uItemWidth), (float)m_uItemHeight));
    m_uQuadsToDraw = len;
}

const char* CCLabelAtlas::getString(void)
{
    return m_sString.c_str();
}

NS_CC_END
