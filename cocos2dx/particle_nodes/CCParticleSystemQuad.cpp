/*
 * Turns each particle's position, size, rotation and colour into a textured quad in a memory
 * buffer, then passes the used part of that buffer to the renderer in one call. Initialisation
 * runs the base class first, then sizes the buffer from the particle total, then fills in texture
 * coordinates. Those coordinates are the same for every quad and change only with the texture, the
 * rectangle or the capacity, so the per-particle update writes just colours and vertices. Capacity
 * bounds both the writing and the drawing, and is kept apart from the particle total because the
 * buffer never shrinks in setTotalParticles.
 */
#include "particle_nodes/CCParticleSystemQuad.h"
#include "renderer/CCRenderer.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "textures/CCTexture2D.h"
#include "ccMacros.h"
#include <cmath>
#include <cstring>

NS_CC_BEGIN

CCParticleSystemQuad::CCParticleSystemQuad()
: m_pQuads(NULL)
, m_uQuadCapacity(0)
{
}

CCParticleSystemQuad::~CCParticleSystemQuad()
{
    CC_SAFE_DELETE_ARRAY(m_pQuads);
}

// The new object starts with one reference, which autorelease hands to the pool, so a caller that
// keeps the result must retain it or add it to a parent. A failed init happens before that, so
// deleting directly is correct.
CCParticleSystemQuad* CCParticleSystemQuad::create()
{
    CCParticleSystemQuad* p = new CCParticleSystemQuad();
    if (p && p->init()) {
        p->autorelease();
        return p;
    }
    CC_SAFE_DELETE(p);
    return NULL;
}

CCParticleSystemQuad* CCParticleSystemQuad::create(const char* plistFile)
{
    CCParticleSystemQuad* p = new CCParticleSystemQuad();
    if (p && p->initWithFile(plistFile)) {
        p->autorelease();
        return p;
    }
    CC_SAFE_DELETE(p);
    return NULL;
}

CCParticleSystemQuad* CCParticleSystemQuad::createWithTotalParticles(unsigned int numberOfParticles)
{
    CCParticleSystemQuad* p = new CCParticleSystemQuad();
    if (p && p->initWithTotalParticles(numberOfParticles)) {
        p->autorelease();
        return p;
    }
    CC_SAFE_DELETE(p);
    return NULL;
}

bool CCParticleSystemQuad::allocMemory()
{
    CC_SAFE_DELETE_ARRAY(m_pQuads);
    // A total of zero still allocates one quad, giving a valid pointer, but the recorded capacity
    // stays 0 so no loop or write touches it.
    unsigned int n = m_uTotalParticles ? m_uTotalParticles : 1;
    m_pQuads = new ccV3F_C4B_T2F_Quad[n];
    memset(m_pQuads, 0, sizeof(ccV3F_C4B_T2F_Quad) * n);
    m_uQuadCapacity = m_uTotalParticles;
    return true;
}

bool CCParticleSystemQuad::initWithTotalParticles(unsigned int numberOfParticles)
{
    // The base call must come first, since allocMemory reads m_uTotalParticles.
    if (!CCParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    if (!allocMemory()) return false;
    // With no texture the rectangle is divided by its own size, so this placeholder gives
    // coordinates from 0 to 1.
    initTexCoordsWithRect(CCRectMake(0, 0, 10, 10));
    return true;
}

// Takes a rectangle in pixels and gives every quad the same coordinates. For a 64 by 64 texture
// and a rectangle at (16, 0) sized 32 by 32, u runs from 0.25 to 0.75; after the flip the bottom
// corners get v 0.5 and the top corners v 0.
void CCParticleSystemQuad::initTexCoordsWithRect(const CCRect& rect)
{
    float wide = rect.size.width;
    float high = rect.size.height;
    if (m_pTexture) {
        wide = (float)m_pTexture->getPixelsWide();
        high = (float)m_pTexture->getPixelsHigh();
    }
    // Keeps the divisions below from dividing by zero for an empty rectangle or texture.
    if (wide <= 0) wide = 1;
    if (high <= 0) high = 1;
    float left = rect.origin.x / wide;
    float bottom = rect.origin.y / high;
    float right = left + rect.size.width / wide;
    float top = bottom + rect.size.height / high;
    // Texture rows run top-down: flip v.
    float tmp = top;
    top = bottom;
    bottom = tmp;
    for (unsigned int i = 0; i < m_uQuadCapacity; ++i) {
        m_pQuads[i].bl.texCoords.u = left;
        m_pQuads[i].bl.texCoords.v = bottom;
        m_pQuads[i].br.texCoords.u = right;
        m_pQuads[i].br.texCoords.v = bottom;
        m_pQuads[i].tl.texCoords.u = left;
        m_pQuads[i].tl.texCoords.v = top;
        m_pQuads[i].tr.texCoords.u = right;
        m_pQuads[i].tr.texCoords.v = top;
    }
}

void CCParticleSystemQuad::setTextureWithRect(CCTexture2D* texture, const CCRect& rect)
{
    // The qualified call matters: the virtual setTexture comes back to this method and would
    // recurse. An unchanged texture skips it and only the coordinates are redone.
    if (!m_pTexture || texture != m_pTexture) CCParticleSystem::setTexture(texture);
    initTexCoordsWithRect(rect);
}

void CCParticleSystemQuad::setTexture(CCTexture2D* texture)
{
    // The old coordinates stay in the quads, which is harmless because draw stops when there is no
    // texture.
    if (!texture) {
        CCParticleSystem::setTexture(NULL);
        return;
    }
    const CCSize& s = texture->getContentSize();
    setTextureWithRect(texture, CCRectMake(0, 0, s.width, s.height));
}

void CCParticleSystemQuad::setDisplayFrame(CCSpriteFrame* spriteFrame)
{
    if (!spriteFrame) return;
    setTextureWithRect(spriteFrame->getTexture(), spriteFrame->getRectInPixels());
}

void CCParticleSystemQuad::updateQuadWithParticle(tCCParticle* particle, const CCPoint& newPosition)
{
    // A particle beyond the buffer is left out of the drawing rather than written past its end.
    if (m_uParticleIdx >= m_uQuadCapacity) return;
    ccV3F_C4B_T2F_Quad* quad = &m_pQuads[m_uParticleIdx];
    ccColor4B color;
    const ccColor4F& c = particle->color;
    // Clamped first: colours (and NaN) from a particle file must not overflow the byte.
    struct { GLubyte operator()(float v) const { return (GLubyte)((v > 0 ? (v < 1 ? v : 1) : 0) * 255); } } byte;
    if (m_bOpacityModifyRGB) {
        color.r = byte(c.r * c.a);
        color.g = byte(c.g * c.a);
        color.b = byte(c.b * c.a);
    } else {
        color.r = byte(c.r);
        color.g = byte(c.g);
        color.b = byte(c.b);
    }
    color.a = byte(c.a);
    quad->bl.colors = quad->br.colors = quad->tl.colors = quad->tr.colors = color;

    float size_2 = particle->size / 2;
    // Rotates the four corners about the particle's centre; an angle of exactly zero skips the
    // trigonometry. With size 10 at the origin and rotation 90, the bottom-left corner (-5, -5)
    // moves to (-5, 5), a clockwise quarter turn.
    if (particle->rotation) {
        float x1 = -size_2, y1 = -size_2, x2 = size_2, y2 = size_2;
        float x = newPosition.x, y = newPosition.y;
        float r = -CC_DEGREES_TO_RADIANS(particle->rotation);
        float cr = cosf(r), sr = sinf(r);
        quad->bl.vertices.x = x1 * cr - y1 * sr + x;
        quad->bl.vertices.y = x1 * sr + y1 * cr + y;
        quad->br.vertices.x = x2 * cr - y1 * sr + x;
        quad->br.vertices.y = x2 * sr + y1 * cr + y;
        quad->tr.vertices.x = x2 * cr - y2 * sr + x;
        quad->tr.vertices.y = x2 * sr + y2 * cr + y;
        quad->tl.vertices.x = x1 * cr - y2 * sr + x;
        quad->tl.vertices.y = x1 * sr + y2 * cr + y;
    } else {
        quad->bl.vertices.x = newPosition.x - size_2;
        quad->bl.vertices.y = newPosition.y - size_2;
        quad->br.vertices.x = newPosition.x + size_2;
        quad->br.vertices.y = newPosition.y - size_2;
        quad->tl.vertices.x = newPosition.x - size_2;
        quad->tl.vertices.y = newPosition.y + size_2;
        quad->tr.vertices.x = newPosition.x + size_2;
        quad->tr.vertices.y = newPosition.y + size_2;
    }
    quad->bl.vertices.z = quad->br.vertices.z = quad->tl.vertices.z = quad->tr.vertices.z = 0;
}

// Nothing to upload here, as draw hands over the quad array itself.
void CCParticleSystemQuad::postStep()
{
}

void CCParticleSystemQuad::draw()
{
    if (m_uParticleIdx == 0 || !m_pTexture) return;
    // Matches the bound in updateQuadWithParticle, so the renderer never reads beyond the
    // allocated quads.
    unsigned int n = m_uParticleIdx < m_uQuadCapacity ? m_uParticleIdx : m_uQuadCapacity;
    CCRenderer::sharedRenderer()->drawQuads(m_pTexture, m_pQuads, n, m_tBlendFunc);
}

void CCParticleSystemQuad::setTotalParticles(unsigned int tp)
{
    if (tp > kCCParticleMaxCount) {
        CCLOGERROR("cocos2d: CCParticleSystemQuad: %u particles asked for; clamped to %u", tp, kCCParticleMaxCount);
        tp = kCCParticleMaxCount;
    }
    // Only growth reallocates. From a capacity of 100, asking for 250 makes a larger buffer;
    // asking for 50 afterwards keeps all 250 quads and lowers just the base class total.
    if (tp > m_uQuadCapacity) {
        ccV3F_C4B_T2F_Quad* bigger = new ccV3F_C4B_T2F_Quad[tp];
        memset(bigger, 0, sizeof(ccV3F_C4B_T2F_Quad) * tp);
        if (m_pQuads && m_uQuadCapacity) memcpy(bigger, m_pQuads, sizeof(ccV3F_C4B_T2F_Quad) * m_uQuadCapacity);
        delete[] m_pQuads;
        m_pQuads = bigger;
        m_uQuadCapacity = tp;
        CCParticleSystem::setTotalParticles(tp);
        // Added quads are zeroed, so without this pass they would sample a single texture point.
        if (m_pTexture) {
            const CCSize& s = m_pTexture->getContentSize();
            initTexCoordsWithRect(CCRectMake(0, 0, s.width, s.height));
        } else {
            initTexCoordsWithRect(CCRectMake(0, 0, 10, 10));
        }
    } else {
        CCParticleSystem::setTotalParticles(tp);
    }
    // Runs on both paths, so even setting the same total again resets the system.
    resetSystem();
}

NS_CC_END
