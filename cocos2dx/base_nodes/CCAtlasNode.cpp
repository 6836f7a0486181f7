/*
 * Draws a batch of equal tiles from one texture with a single atlas call, tinted by the node's
 * colour. Initialisation builds the atlas, then derives the blend function, the
 * premultiplied-alpha flag and the tiles per row and column from its texture. When that flag is
 * set, the colour handed to the base class is scaled by the opacity and the unscaled one is kept
 * aside, so a change of either has to recompute the stored colour.
 */
#include "base_nodes/CCAtlasNode.h"
#include "textures/CCTextureAtlas.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCAtlasNode::CCAtlasNode()
: m_uItemsPerRow(0)
, m_uItemsPerColumn(0)
, m_uItemWidth(0)
, m_uItemHeight(0)
, m_tColorUnmodified(ccWHITE)
, m_pTextureAtlas(NULL)
, m_bIsOpacityModifyRGB(false)
, m_uQuadsToDraw(0)
{
    m_tBlendFunc.src = CC_BLEND_SRC;
    m_tBlendFunc.dst = CC_BLEND_DST;
}

CCAtlasNode::~CCAtlasNode()
{
    CC_SAFE_RELEASE(m_pTextureAtlas);
}

CCAtlasNode* CCAtlasNode::create(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                                 unsigned int itemsToRender)
{
    CCAtlasNode* p = new CCAtlasNode();
    if (p->initWithTileFile(tile, tileWidth, tileHeight, itemsToRender)) {
        p->autorelease();
        return p;
    }
    // The node has not been autoreleased at this point, so it is deleted directly.
    delete p;
    return NULL;
}

bool CCAtlasNode::initWithTileFile(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                                   unsigned int itemsToRender)
{
    if (!tile) return false;
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(tile);
    return initWithTexture(texture, tileWidth, tileHeight, itemsToRender);
}

bool CCAtlasNode::initWithTexture(CCTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                                  unsigned int itemsToRender)
{
    if (!CCNodeRGBA::init()) return false;
    if (!texture) {
        CCLOGERROR("cocos2d: CCAtlasNode: no texture for the tiles");
        return false;
    }
    m_uItemWidth = tileWidth;
    m_uItemHeight = tileHeight;
    m_tColorUnmodified = ccWHITE;
    m_bIsOpacityModifyRGB = true;
    m_tBlendFunc.src = CC_BLEND_SRC;
    m_tBlendFunc.dst = CC_BLEND_DST;

    // Allows a repeated initialisation: an earlier atlas is given up before the new one is made.
    CC_SAFE_RELEASE(m_pTextureAtlas);
    m_pTextureAtlas = new CCTextureAtlas();
    // Zero items still ask for an atlas of one, while m_uQuadsToDraw becomes 0 below and draw
    // returns early.
    if (!m_pTextureAtlas->initWithTexture(texture, itemsToRender ? itemsToRender : 1)) {
        CC_SAFE_RELEASE_NULL(m_pTextureAtlas);
        return false;
    }
    // These three calls read the texture through the atlas, so they must come after its creation.
    updateBlendFunc();
    updateOpacityModifyRGB();
    calculateMaxItems();
    m_uQuadsToDraw = itemsToRender;
    return true;
}

void CCAtlasNode::calculateMaxItems()
{
    CCTexture2D* tex = m_pTextureAtlas ? m_pTextureAtlas->getTexture() : NULL;
    // Guards the divisions below; without a texture or with a zero tile size both counts are 0.
    if (!tex || m_uItemWidth == 0 || m_uItemHeight == 0) {
        m_uItemsPerColumn = m_uItemsPerRow = 0;
        return;
    }
    CCSize s = tex->getContentSize();
    // The casts drop partial tiles at the edges: a 130 by 64 texture with 16 by 16 tiles gives 4
    // per column and 8 per row (130 / 16 = 8.125).
    m_uItemsPerColumn = (unsigned int)(s.height / m_uItemHeight);
    m_uItemsPerRow = (unsigned int)(s.width / m_uItemWidth);
}

void CCAtlasNode::updateAtlasValues()
{
}

void CCAtlasNode::draw(void)
{
    if (!m_pTextureAtlas || m_uQuadsToDraw == 0) return;
    unsigned int n = m_uQuadsToDraw;
    // setQuadsToDraw accepts any number, so the count is limited here to what the atlas holds.
    if (n > m_pTextureAtlas->getTotalQuads()) n = m_pTextureAtlas->getTotalQuads();
    if (n == 0) return;
    // The node colour tints every tile (it is already premultiplied when the texture is).
    const ccColor3B& c = getDisplayedColor();
    ccColor4B color = {c.r, c.g, c.b, getDisplayedOpacity()};
    ccV3F_C4B_T2F_Quad* quads = m_pTextureAtlas->getQuads();
    // Vertex colours of the drawn quads are overwritten on every draw, so a colour that a subclass
    // writes into them does not last.
    for (unsigned int i = 0; i < n; ++i)
        quads[i].bl.colors = quads[i].br.colors = quads[i].tl.colors = quads[i].tr.colors = color;
    m_pTextureAtlas->drawQuadsWithBlend(m_tBlendFunc, n, 0);
}

const ccColor3B& CCAtlasNode::getColor()
{
    // The base class holds the scaled colour in this mode, so the one the caller set comes from
    // the separate field.
    if (m_bIsOpacityModifyRGB) return m_tColorUnmodified;
    return CCNodeRGBA::getColor();
}

void CCAtlasNode::setColor(const ccColor3B& color3)
{
    ccColor3B tmp = color3;
    m_tColorUnmodified = color3;
    if (m_bIsOpacityModifyRGB) {
        // Red 200 at opacity 128 becomes 200 * 128 / 255 = 100 after truncation.
        tmp.r = (GLubyte)(tmp.r * getDisplayedOpacity() / 255);
        tmp.g = (GLubyte)(tmp.g * getDisplayedOpacity() / 255);
        tmp.b = (GLubyte)(tmp.b * getDisplayedOpacity() / 255);
    }
    CCNodeRGBA::setColor(tmp);
}

void CCAtlasNode::setOpacity(GLubyte opacity)
{
    // The base call must come first, because setColor scales by the displayed opacity it updates.
    CCNodeRGBA::setOpacity(opacity);
    if (m_bIsOpacityModifyRGB) this->setColor(m_tColorUnmodified);
}

void CCAtlasNode::setOpacityModifyRGB(bool bValue)
{
    // Copied by value while the old flag is still in force: getColor chooses its source by the
    // flag, and setColor then stores the colour scaled or plain by the new one.
    ccColor3B oldColor = this->getColor();
    m_bIsOpacityModifyRGB = bValue;
    this->setColor(oldColor);
}

bool CCAtlasNode::isOpacityModifyRGB()
{
    return m_bIsOpacityModifyRGB;
}

void CCAtlasNode::updateOpacityModifyRGB()
{
    CCTexture2D* tex = getTexture();
    m_bIsOpacityModifyRGB = tex ? tex->hasPremultipliedAlpha() : false;
}

ccBlendFunc CCAtlasNode::getBlendFunc()
{
    return m_tBlendFunc;
}

void CCAtlasNode::setBlendFunc(ccBlendFunc blendFunc)
{
    m_tBlendFunc = blendFunc;
}

void CCAtlasNode::updateBlendFunc()
{
    CCTexture2D* tex = getTexture();
    if (tex && !tex->hasPremultipliedAlpha()) {
        m_tBlendFunc.src = GL_SRC_ALPHA;
        m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    }
}

void CCAtlasNode::setTexture(CCTexture2D* texture)
{
    if (!m_pTextureAtlas) return;
    m_pTextureAtlas->setTexture(texture);
    updateBlendFunc();
    updateOpacityModifyRGB();
    calculateMaxItems();
}

CCTexture2D* CCAtlasNode::getTexture()
{
    return m_pTextureAtlas ? m_pTextureAtlas->getTexture() : NULL;
}

void CCAtlasNode::setTextureAtlas(CCTextureAtlas* var)
{
    // Retaining before releasing keeps the atlas alive when the same one is set again.
    CC_SAFE_RETAIN(var);
    CC_SAFE_RELEASE(m_pTextureAtlas);
    m_pTextureAtlas = var;
}

CCTextureAtlas* CCAtlasNode::getTextureAtlas()
{
    return m_pTextureAtlas;
}

unsigned int CCAtlasNode::getQuadsToDraw()
{
    return m_uQuadsToDraw;
}

void CCAtlasNode::setQuadsToDraw(unsigned int uQuadsToDraw)
{
    m_uQuadsToDraw = uQuadsToDraw;
}

NS_CC_END
