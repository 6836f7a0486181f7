/*
 * Draws nodes into a texture's pixel memory and shows the result through a sprite. Initialisation
 * builds a zeroed texture and a mirrored sprite over it. begin() pushes a render target that
 * points at those pixels and end() pops it, so the two must be paired; m_bActive records an open
 * target. visit() draws the sprite and, with auto-draw on, redraws the other children into the
 * texture. Saving reads the pixels back through newCCImage().
 */
#include "misc_nodes/CCRenderTexture.h"

#include <cstring>
#include <string>

#include "cocoa/CCArray.h"
#include "kazmath/GL/matrix.h"
#include "platform/CCFileUtils.h"
#include "renderer/CCRenderer.h"
#include "renderer/CCRendererUtils.h"
#include "sprite_nodes/CCSprite.h"
#include "CCGL.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCRenderTexture::CCRenderTexture()
    : m_pTexture(NULL), m_pSprite(NULL), m_ePixelFormat(kCCTexture2DPixelFormat_RGBA8888), m_uClearFlags(0),
      m_fClearDepth(0), m_nClearStencil(0), m_bAutoDraw(false), m_bActive(false)
{
    m_sClearColor = ccc4f(0, 0, 0, 0);
}

CCRenderTexture::~CCRenderTexture()
{
    // An open target still points into the texture's pixels, so it is popped before the texture is
    // released.
    if (m_bActive) end();
    CC_SAFE_RELEASE(m_pSprite);
    CC_SAFE_RELEASE(m_pTexture);
}

CCRenderTexture* CCRenderTexture::create(int w, int h, CCTexture2DPixelFormat format)
{
    CCRenderTexture* r = new CCRenderTexture();
    if (r->initWithWidthAndHeight(w, h, format)) { r->autorelease(); return r; }
    delete r;
    return NULL;
}

CCRenderTexture* CCRenderTexture::create(int w, int h, CCTexture2DPixelFormat format, GLuint depthStencil)
{
    CCRenderTexture* r = new CCRenderTexture();
    if (r->initWithWidthAndHeight(w, h, format, depthStencil)) { r->autorelease(); return r; }
    delete r;
    return NULL;
}

CCRenderTexture* CCRenderTexture::create(int w, int h)
{
    return create(w, h, kCCTexture2DPixelFormat_RGBA8888, 0);
}

bool CCRenderTexture::initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat format)
{
    return initWithWidthAndHeight(w, h, format, 0);
}

bool CCRenderTexture::initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat format, GLuint)
{
    // These limits are in points. The pixel size is rounded after scaling, so 101 points at a
    // scale of 1.5 give 152 pixels; a tiny scale can round a side to 0, which is refused below.
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return false;
    if (!CCNode::init()) return false;
    float f = ccRendererContentScale();
    unsigned int pw = (unsigned int)(w * f + 0.5f), ph = (unsigned int)(h * f + 0.5f);
    if (pw == 0 || ph == 0) return false;
    unsigned char* px = new unsigned char[(size_t)pw * ph * 4];
    std::memset(px, 0, (size_t)pw * ph * 4);
    // The requested format is just recorded. The texture is created as RGBA8888 whatever was
    // asked, and newCCImage() depends on its 4 bytes per pixel.
    m_ePixelFormat = format;
    CC_SAFE_RELEASE_NULL(m_pTexture);
    m_pTexture = new CCTexture2D();
    // Contents are premultiplied; rows are in GL order (row 0 at the bottom).
    m_pTexture->initWithRGBA8888(px, pw, ph, true, kCCTexture2DPixelFormat_RGBA8888);
    CC_SAFE_RELEASE_NULL(m_pSprite);
    m_pSprite = CCSprite::createWithTexture(m_pTexture);
    m_pSprite->retain();
    m_pSprite->setScaleY(-1);
    // Colour is already multiplied by alpha, so the source factor is GL_ONE; GL_SRC_ALPHA would
    // apply alpha twice and darken translucent areas.
    ccBlendFunc bf = { GL_ONE, GL_ONE_MINUS_SRC_ALPHA };
    m_pSprite->setBlendFunc(bf);
    addChild(m_pSprite);
    return true;
}

void CCRenderTexture::setSprite(CCSprite* sprite)
{
    // Retaining first keeps the sprite alive when the one already held is passed in again.
    CC_SAFE_RETAIN(sprite);
    CC_SAFE_RELEASE(m_pSprite);
    m_pSprite = sprite;
}

void CCRenderTexture::begin()
{
    if (!m_pTexture) return;
    ccRenderTarget t;
    t.pixels = m_pTexture->getMutablePixelData();
    t.width = (int)m_pTexture->getPixelsWide();
    t.height = (int)m_pTexture->getPixelsHigh();
    t.bottomUp = true;
    // The director's projection applies with the target's centre as the view's centre.
    const float k = ccRendererProjectionScale();
    // Keeps the scaled view centred: with a width of 200 and k at 0.5 the origin is 50, so at a
    // content scale of 1 point 100 lands on pixel 50 + 100 * 0.5 = 100, still the middle.
    t.originX = t.width * 0.5f * (1.0f - k);
    t.originY = t.height * 0.5f * (1.0f - k);
    t.scaleX = t.scaleY = ccRendererContentScale() * k;
    CCRenderer::sharedRenderer()->pushTarget(t);
    m_bActive = true;
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a)
{
    begin();
    // Without a texture begin() pushes nothing, and a clear would then hit whatever target is
    // current.
    if (m_bActive) CCRenderer::sharedRenderer()->clear(r, g, b, a);
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a, float)
{
    beginWithClear(r, g, b, a);
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a, float, int)
{
    beginWithClear(r, g, b, a);
}

void CCRenderTexture::end()
{
    // Without this check an unmatched end() would pop a target pushed by other code.
    if (!m_bActive) return;
    CCRenderer::sharedRenderer()->popTarget();
    m_bActive = false;
}

void CCRenderTexture::clear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a);
    end();
}

void CCRenderTexture::clearDepth(float)
{
}

void CCRenderTexture::clearStencil(int)
{
}

void CCRenderTexture::visit()
{
    if (!isVisible()) return;
    kmGLPushMatrix();
    transform();
    if (m_pSprite) m_pSprite->visit();
    draw();
    kmGLPopMatrix();
    setOrderOfArrival(0);
}

void CCRenderTexture::draw()
{
    if (!m_bAutoDraw) return;
    begin();
    if (m_uClearFlags & GL_COLOR_BUFFER_BIT)
        CCRenderer::sharedRenderer()->clear(m_sClearColor.r, m_sClearColor.g, m_sClearColor.b, m_sClearColor.a);
    sortAllChildren();
    CCArray* ch = getChildren();
    if (ch)
        for (unsigned int i = 0; i < ch->count(); ++i)
        {
            CCNode* c = (CCNode*)ch->objectAtIndex(i);
            // The sprite shows this very texture, so drawing it here would feed the target into
            // itself.
            if (c != m_pSprite) c->visit();
        }
    end();
}

CCImage* CCRenderTexture::newCCImage(bool flipImage)
{
    if (!m_pTexture || !m_pTexture->getPixelData()) return NULL;
    // Queued drawing has to reach the pixels before they are copied.
    CCRenderer::sharedRenderer()->flush();
    int w = (int)m_pTexture->getPixelsWide(), h = (int)m_pTexture->getPixelsHigh();
    const unsigned char* src = m_pTexture->getPixelData();
    std::vector<unsigned char> rows((size_t)w * h * 4);
    for (int y = 0; y < h; ++y)
    {
        // With h = 4 a flipped copy takes rows 3, 2, 1, 0, which turns the bottom-up buffer into a
        // top-down image.
        int from = flipImage ? (h - 1 - y) : y;
        std::memcpy(&rows[(size_t)y * w * 4], src + (size_t)from * w * 4, (size_t)w * 4);
    }
    // The buffer's values as they are, not flagged premultiplied: saved, they
    // are written unchanged (colour not divided by alpha), as the engine does.
    CCImage* img = new CCImage();
    if (!img->initWithRGBA(&rows[0], w, h, true, false))
    {
        img->release();
        return NULL;
    }
    return img;
}

static std::string writablePathFor(const char* name)
{
    // An absolute path is used as given; other names go under the writable folder.
    std::string n(name);
    if (!n.empty() && n[0] == '/') return n;
    return CCFileUtils::sharedFileUtils()->getWritablePath() + n;
}

bool CCRenderTexture::saveToFile(const char* szFilePath)
{
    if (!szFilePath || !*szFilePath) return false;
    CCImage* img = newCCImage(true);
    if (!img) return false;
    bool ok = img->saveToFile(writablePathFor(szFilePath).c_str(), false);
    img->release();
    return ok;
}

bool CCRenderTexture::saveToFile(const char* name, tCCImageFormat format)
{
    if (!name || !*name) return false;
    if (format != kCCImageFormatJPEG && format != kCCImageFormatPNG)
    {
        CCLog("CCRenderTexture: only PNG and JPEG can be saved");
        return false;
    }
    CCImage* img = newCCImage(true);
    if (!img) return false;
    // Written as RGB: the buffer's alpha is left out of PNGs too.
    bool ok = img->saveToFile(writablePathFor(name).c_str(), true);
    img->release();
    return ok;
}

NS_CC_END
