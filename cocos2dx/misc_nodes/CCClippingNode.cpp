/*
 * Clips a node's drawing by compositing on the CPU. visit() draws the stencil into one off-screen
 * buffer and the node with its children into another, then blends the second over the current
 * target wherever the first one's alpha passes the threshold test. The stencil is retained but is
 * not added as a child, so the enter and exit events are forwarded to it by hand.
 */
#include "misc_nodes/CCClippingNode.h"
#include "renderer/CCRenderer.h"
#include "kazmath/GL/matrix.h"
#include "ccMacros.h"
#include <vector>

NS_CC_BEGIN

CCClippingNode::CCClippingNode()
: m_pStencil(NULL)
, m_fAlphaThreshold(1.0f)
, m_bInverted(false)
{
}

CCClippingNode::~CCClippingNode()
{
    CC_SAFE_RELEASE(m_pStencil);
}

CCClippingNode* CCClippingNode::create()
{
    CCClippingNode* p = new CCClippingNode();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return NULL;
}

CCClippingNode* CCClippingNode::create(CCNode* pStencil)
{
    CCClippingNode* p = new CCClippingNode();
    if (p->init(pStencil)) {
        p->autorelease();
        return p;
    }
    delete p;
    return NULL;
}

bool CCClippingNode::init()
{
    return init(NULL);
}

bool CCClippingNode::init(CCNode* pStencil)
{
    if (!CCNode::init()) return false;
    setStencil(pStencil);
    m_fAlphaThreshold = 1;
    m_bInverted = false;
    return true;
}

// The node enters before its stencil, and the exit methods run in the opposite order, so the
// stencil is active only while the node is.
void CCClippingNode::onEnter()
{
    CCNode::onEnter();
    if (m_pStencil) m_pStencil->onEnter();
}

void CCClippingNode::onEnterTransitionDidFinish()
{
    CCNode::onEnterTransitionDidFinish();
    if (m_pStencil) m_pStencil->onEnterTransitionDidFinish();
}

void CCClippingNode::onExitTransitionDidStart()
{
    if (m_pStencil) m_pStencil->onExitTransitionDidStart();
    CCNode::onExitTransitionDidStart();
}

void CCClippingNode::onExit()
{
    if (m_pStencil) m_pStencil->onExit();
    CCNode::onExit();
}

void CCClippingNode::visit()
{
    if (!isVisible()) return;
    if (!m_pStencil || !m_pStencil->isVisible()) {
        // Nothing masks: an inverted node shows everything, a normal one nothing.
        if (m_bInverted) CCNode::visit();
        return;
    }
    CCRenderer* r = CCRenderer::sharedRenderer();
    if (r->isSkippingDrawing()) {
        // A frame not drawn: the stencil and the children are visited, no mask is made.
        kmGLPushMatrix();
        transform();
        m_pStencil->visit();
        kmGLPopMatrix();
        CCNode::visit();
        return;
    }
    // Earlier drawing has to be in the target before the loop below reads and blends its pixels
    // directly.
    r->flush();
    const ccRenderTarget target = r->currentTarget();
    // An empty target would give empty vectors, which have no first element to point at.
    if (!target.pixels || target.width <= 0 || target.height <= 0) return;
    const int W = target.width, H = target.height;
    int clip[4] = {0, 0, W, H};  // x0, y0, x1, y1 from the bottom
    // The scissor is x, y, width, height and gets cut to the target: 10, 20, 100, 50 becomes the
    // clip 10, 20, 110, 70 on a target large enough.
    if (r->isScissorEnabled()) {
        int s[4];
        r->getScissorRect(s);
        clip[0] = s[0] > 0 ? s[0] : 0;
        clip[1] = s[1] > 0 ? s[1] : 0;
        clip[2] = s[0] + s[2] < W ? s[0] + s[2] : W;
        clip[3] = s[1] + s[3] < H ? s[1] + s[3] : H;
    }

    // Both buffers cover the full target, not just the clip, so one index serves mask, content and
    // target alike. At 960 x 640 each takes 960 * 640 * 4 = 2457600 bytes, allocated and zeroed on
    // each masked visit.
    std::vector<unsigned char> mask((size_t)W * H * 4, 0);
    std::vector<unsigned char> content((size_t)W * H * 4, 0);
    // Copying the target keeps its size and row order; only the pixel pointer is changed for each
    // pass.
    ccRenderTarget off = target;

    // The stencil, in this node's space.
    off.pixels = &mask[0];
    kmGLPushMatrix();
    transform();
    r->pushTarget(off);
    m_pStencil->visit();
    r->popTarget();
    kmGLPopMatrix();

    // The children and this node, on their own.
    off.pixels = &content[0];
    r->pushTarget(off);
    CCNode::visit();
    r->popTarget();

    // Content over the target where the mask lets it through (premultiplied "over").
    const int threshold = m_fAlphaThreshold >= 1.0f ? 0 : (int)(m_fAlphaThreshold * 255.0f);
    unsigned char* dst = target.pixels;
    for (int y = clip[1]; y < clip[3]; ++y) {
        // y counts from the bottom, like the clip; in a top-down target y 0 is row H - 1.
        const int row = target.bottomUp ? y : (H - 1 - y);
        for (int x = clip[0]; x < clip[2]; ++x) {
            const size_t i = ((size_t)row * W + x) * 4;
            bool keep = mask[i + 3] > threshold;
            if (m_bInverted) keep = !keep;
            if (!keep) continue;
            const unsigned int sa = content[i + 3];
            // Zero alpha alone is no reason to skip: colour with alpha 0 is still added to the
            // target.
            if (sa == 0 && !content[i] && !content[i + 1] && !content[i + 2]) continue;
            const unsigned int inv = 255 - sa;
            for (int k = 0; k < 4; ++k) {
                // Adding 127 rounds the division. Content 100 with alpha 128 over 200 gives 100 +
                // (200 * 127 + 127) / 255 = 200. Colour 60 with alpha 0 over 220 gives 280, hence
                // the cap at 255.
                unsigned int v = content[i + k] + (dst[i + k] * inv + 127) / 255;
                dst[i + k] = (unsigned char)(v > 255 ? 255 : v);
            }
        }
    }
}

CCNode* CCClippingNode::getStencil() const
{
    return m_pStencil;
}

// The new stencil is retained before the old one is released, in case the old one holds the last
// reference to it. The old one gets its exit events before the release, which may delete it. On a
// running node the new stencil is brought up to date with both enter events.
void CCClippingNode::setStencil(CCNode* pStencil)
{
    if (m_pStencil == pStencil) return;
    CC_SAFE_RETAIN(pStencil);
    if (m_pStencil && isRunning()) {
        m_pStencil->onExitTransitionDidStart();
        m_pStencil->onExit();
    }
    CC_SAFE_RELEASE(m_pStencil);
    m_pStencil = pStencil;
    if (m_pStencil && isRunning()) {
        m_pStencil->onEnter();
        m_pStencil->onEnterTransitionDidFinish();
    }
}

GLfloat CCClippingNode::getAlphaThreshold() const
{
    return m_fAlphaThreshold;
}

void CCClippingNode::setAlphaThreshold(GLfloat fAlphaThreshold)
{
    m_fAlphaThreshold = fAlphaThreshold;
}

bool CCClippingNode::isInverted() const
{
    return m_bInverted;
}

void CCClippingNode::setInverted(bool bInverted)
{
    m_bInverted = bInverted;
}

NS_CC_END
