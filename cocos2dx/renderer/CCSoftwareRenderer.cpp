// The software renderer: drawing recorded into commands, render targets, and the
// frame handed to the workers (CCRasterWorkers.h) whose bands the kernels draw
// (CCRasterKernels.cpp).

#include "renderer/CCSoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#if defined(__linux__)
#include <sched.h>
#endif

#include "textures/CCTexture2D.h"
#include "CCGL.h"
#include "platform/CCRenderWindow.h"

#include "renderer/CCRasterWorkers.h"
#include "renderer/CCRendererUtils.h"
#include "support/ccClampToInt.h"

NS_CC_BEGIN

// The cores this process may run on: a process pinned to two cores rasterises
// on two threads, not on as many as the machine has.
static int usableCores()
{
#if defined(__linux__)
    // On Linux the affinity mask of the process gives the count. If it cannot be read, the
    // hardware count below is used instead.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
    {
        int n = CPU_COUNT(&set);
        if (n >= 1) return n;
    }
#endif
    // hardware_concurrency may return 0 when it cannot tell, so the result is raised to at least
    // 1.
    unsigned int hw = std::thread::hardware_concurrency();
    return hw >= 1 ? (int)hw : 1;
}

CCSoftwareRenderer::CCSoftwareRenderer()
    : m_flying(false), m_skip(false), m_bandsKnown(false), m_frameWhole(false), m_scissorOn(false), m_frames(0), m_hook(NULL), m_hookContext(NULL), m_workers(NULL), m_threads(1)
{
    m_blend.src = GL_ONE;
    m_blend.dst = GL_ONE_MINUS_SRC_ALPHA;
    m_scissor[0] = m_scissor[1] = m_scissor[2] = m_scissor[3] = 0;
    std::memset(&m_screen, 0, sizeof(m_screen));
    // m_screen has to be zeroed before this call: setScreenSize takes a null pixels pointer as the
    // first call, giving origin 0 and scale 1, and otherwise keeps the mapping already set.
    setScreenSize(1, 1);
    int hw = usableCores();
    // Eight threads at most by default. The environment variable may ask for 1 to 64; other
    // values, and text that atoi reads as 0, leave the default.
    int n = hw >= 8 ? 8 : hw;
    if (const char* env = getenv("ZR_RENDER_THREADS"))
    {
        int e = atoi(env);
        if (e >= 1 && e <= 64) n = e;
    }
    setThreadCount(n);
}

// The workers must be done with m_flight before it is released and they are deleted. Commands
// still in m_rec are dropped undrawn, and only their texture references are given back.
CCSoftwareRenderer::~CCSoftwareRenderer()
{
    finishFlight();
    releaseCommands(m_rec);
    delete m_workers;
}

// n includes the calling thread, so 4 creates CCRasterWorkers with 3, and 1 or less leaves
// m_workers null. The flush comes first because the old workers may still be drawing a frame.
void CCSoftwareRenderer::setThreadCount(int n)
{
    flush();
    if (n < 1) n = 1;
    delete m_workers;
    m_workers = NULL;
    m_threads = n;
    if (n > 1) m_workers = new CCRasterWorkers(n - 1);
}

void CCSoftwareRenderer::setScreenSize(int width, int height)
{
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    // Work still in flight or recorded points at the old pixel buffer, which assign may
    // reallocate, so it is drawn before the buffer changes.
    flush();
    bool wasCurrent = m_stack.empty();
    m_screenPixels.assign((size_t)width * height * 4, 0);
    // The zeroed buffer matches no earlier frame, so no band may be kept on the strength of the
    // old hashes.
    m_bandsKnown = false;
    float ox = m_screen.pixels ? m_screen.originX : 0, oy = m_screen.pixels ? m_screen.originY : 0;
    float sx = m_screen.pixels ? m_screen.scaleX : 1, sy = m_screen.pixels ? m_screen.scaleY : 1;
    m_screen.pixels = &m_screenPixels[0];
    m_screen.width = width;
    m_screen.height = height;
    m_screen.bottomUp = false;
    m_screen.originX = ox; m_screen.originY = oy;
    m_screen.scaleX = sx; m_screen.scaleY = sy;
    // m_target is a copy of m_screen, or, while other targets are pushed, the lowest saved state
    // is. That copy must follow, or drawing would go on through the old pixel pointer.
    if (wasCurrent) m_target = m_screen;
    else m_stack[0].target = m_screen;
}

// Applies to what is drawn from now on. Corners already recorded keep the old mapping, because
// recordPolygon applies it while recording.
void CCSoftwareRenderer::setScreenMapping(float originX, float originY, float scaleX, float scaleY)
{
    m_screen.originX = originX; m_screen.originY = originY;
    m_screen.scaleX = scaleX; m_screen.scaleY = scaleY;
    if (m_stack.empty()) m_target = m_screen;
    else m_stack[0].target = m_screen;
}

void CCSoftwareRenderer::beginFrame()
{
    // Only a frame begun on the screen can count as whole. flushBatch clears the flag when part of
    // it is drawn before endFrame.
    m_frameWhole = m_stack.empty();
}

void CCSoftwareRenderer::endFrame()
{
    // A frame on the screen is drawn while the next one is recorded, unless a present
    // hook wants its pixels now.
    finishFlight();
    // The frame may be left to the workers only if there are some, no hook is set, the screen is
    // the target and something was recorded. Otherwise flushBatch draws it before going on.
    if (m_workers && !m_hook && m_stack.empty() && !m_rec.cmds.empty())
    {
        m_rec.target = m_target;
        const int bands = m_workers->bandCount(m_target.height);
        binCommands(m_rec, bands);
        // The band hashes must describe what the screen will hold after this frame, so they are
        // either renewed or declared unknown.
        if (m_frameWhole) keepUnchangedBands(m_rec, bands);
        else m_bandsKnown = false;
        // finishFlight has already emptied m_flight, so the swap hands the frame over without
        // copying it and leaves m_rec empty for the next one.
        std::swap(m_rec, m_flight);
        m_workers->start(&m_flight);
        m_flying = true;
    }
    else
        flushBatch(m_frameWhole && m_stack.empty());
    m_frameWhole = false;
    ++m_frames;
    if (m_hook)
    {
        // The flush above has finished the pixels by now. The hook is called even for a frame that
        // recorded nothing.
        m_hook(&m_screenPixels[0], m_screen.width, m_screen.height, m_hookContext);
        // a shown frame comes at the view's pace, far from the next batch
        if (m_workers) m_workers->rest();
    }
}

void CCSoftwareRenderer::setPresentHook(PresentHook hook, void* context)
{
    m_hook = hook;
    m_hookContext = context;
    ccRendererScreenStale();
}

// Stored as given, with y counted from the bottom row; currentClip turns it into target rows
// whenever a command is recorded, so changing it leaves earlier commands alone.
void CCSoftwareRenderer::setScissorRect(int x, int y, int width, int height)
{
    m_scissor[0] = x; m_scissor[1] = y; m_scissor[2] = width; m_scissor[3] = height;
}

void CCSoftwareRenderer::getScissorRect(int* rect4) const
{
    for (int i = 0; i < 4; ++i) rect4[i] = m_scissor[i];
}

// Intersects the target with the scissor as x0, y0, x1, y1 with exclusive ends. In a top-down
// target the rows are flipped: with 600 rows, a scissor at y 100 of height 50 becomes rows 450 up
// to 500. The result may be empty or inverted, so callers test it before recording.
void CCSoftwareRenderer::currentClip(int* clip) const
{
    clip[0] = 0; clip[1] = 0; clip[2] = m_target.width; clip[3] = m_target.height;
    if (!m_scissorOn) return;
    int x0 = m_scissor[0], x1 = m_scissor[0] + std::max(0, m_scissor[2]);
    int gy0 = m_scissor[1], gy1 = m_scissor[1] + std::max(0, m_scissor[3]);
    int y0, y1;
    if (m_target.bottomUp) { y0 = gy0; y1 = gy1; }
    else { y0 = m_target.height - gy1; y1 = m_target.height - gy0; }
    clip[0] = std::max(clip[0], x0); clip[2] = std::min(clip[2], x1);
    clip[1] = std::max(clip[1], y0); clip[3] = std::min(clip[3], y1);
}

void CCSoftwareRenderer::clear(float r, float g, float b, float a)
{
    if (m_skip) return;
    Cmd c;
    // keepUnchangedBands also hashes fields that a clear leaves unset, such as the blend factors
    // and rows, so they need a fixed value.
    std::memset(&c, 0, sizeof(c));
    c.kind = 1;
    currentClip(c.clip);
    if (c.clip[0] >= c.clip[2] || c.clip[1] >= c.clip[3]) return;
    float in[4] = { r, g, b, a };
    for (int i = 0; i < 4; ++i)
    {
        float f = in[i] < 0 ? 0 : (in[i] > 1 ? 1 : in[i]);
        // Rounds to the nearest byte: 0.5 gives 128 and 1 gives 255.
        c.clearColor[i] = (unsigned char)(f * 255.0f + 0.5f);
    }
    m_rec.cmds.push_back(c);
}

// Maps the corners to target pixels at once, so a batch needs no matrix later. A polygon turned
// down after its first corner was stored must cut the vertex list back to `first`, or its corners
// would stay behind without a command.
void CCSoftwareRenderer::recordPolygon(CCTexture2D* texture, const ccV3F_C4B_T2F* const* verts, int n,
                                       const ccBlendFunc& blend, const float* m)
{
    if (m_skip) return;
    Cmd c;
    c.kind = 0;
    currentClip(c.clip);
    if (c.clip[0] >= c.clip[2] || c.clip[1] >= c.clip[3]) return;
    const ccRenderTarget& t = m_target;
    std::vector<Vert>& out = m_rec.verts;
    int first = (int)out.size();
    float minx = 1e30f, maxx = -1e30f, miny = 1e30f, maxy = -1e30f;
    for (int i = 0; i < n; ++i)
    {
        const ccV3F_C4B_T2F& in = *verts[i];
        // The matrix is column-major, and only its x and y rows are used; depth and perspective
        // play no part.
        float wx = m[0] * in.vertices.x + m[4] * in.vertices.y + m[8] * in.vertices.z + m[12];
        float wy = m[1] * in.vertices.x + m[5] * in.vertices.y + m[9] * in.vertices.z + m[13];
        Vert o;
        o.x = t.originX + wx * t.scaleX;
        float gy = t.originY + wy * t.scaleY;
        // Corners are kept in the row order of the target's memory, so y is flipped unless the
        // target is stored bottom up.
        o.y = t.bottomUp ? gy : (float)t.height - gy;
        o.u = in.texCoords.u; o.v = in.texCoords.v;
        o.r = in.colors.r; o.g = in.colors.g; o.b = in.colors.b; o.a = in.colors.a;
        if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.u) || !std::isfinite(o.v))
        {
            // Nothing sensible can be drawn from an infinite or NaN corner.
            out.resize(first);
            return;
        }
        minx = std::min(minx, o.x); maxx = std::max(maxx, o.x);
        miny = std::min(miny, o.y); maxy = std::max(maxy, o.y);
        out.push_back(o);
    }
    // Drops polygons outside the clip or without width or height. With no corners the starting
    // limits are still inverted, so that case ends here too.
    if (maxx < c.clip[0] || minx > c.clip[2] || maxy < c.clip[1] || miny > c.clip[3] ||
        !(maxx > minx) || !(maxy > miny))
    {
        out.resize(first);
        return;
    }
    c.texture = texture;
    // One reference is taken for each run of the same texture: drawing A, A, B, A stores A, B, A.
    // releaseCommands gives back exactly one for each entry.
    if (texture && (m_rec.textures.empty() || m_rec.textures.back() != texture))
    {
        texture->retain();
        m_rec.textures.push_back(texture);
    }
    c.src = blend.src; c.dst = blend.dst;
    c.firstVert = first;
    c.vertCount = n;
    // The rows are rounded outwards with one to spare, then cut to the clip: y from 10.2 to 20.5
    // gives rowMin 10 and an exclusive rowMax of 22.
    c.rowMin = std::max(c.clip[1], ccClampToInt(std::floor(miny)));
    c.rowMax = std::min(c.clip[3], ccClampToInt(std::ceil(maxy) + 1.0));
    m_rec.cmds.push_back(c);
}

// Each quad becomes a single four-corner command, and one that is rejected does not stop the
// others.
void CCSoftwareRenderer::drawQuadsWithMatrix(CCTexture2D* texture, const ccV3F_C4B_T2F_Quad* quads, unsigned int count,
                                             const ccBlendFunc& blend, const float* m)
{
    for (unsigned int i = 0; i < count; ++i)
    {
        // Quad corners in order around the quad: tl, bl, br, tr.
        const ccV3F_C4B_T2F* v[4] = { &quads[i].tl, &quads[i].bl, &quads[i].br, &quads[i].tr };
        recordPolygon(texture, v, 4, blend, m);
    }
}

void CCSoftwareRenderer::drawQuads(CCTexture2D* texture, const ccV3F_C4B_T2F_Quad* quads, unsigned int count,
                                   const ccBlendFunc& blend)
{
    if (m_skip) return;
    float m[16];
    // The matrix is read once and applied while recording, so the caller may change the matrix
    // stack or reuse the quads before the flush.
    ccRendererCurrentModelview(m);
    drawQuadsWithMatrix(texture, quads, count, blend, m);
}

void CCSoftwareRenderer::drawTriangles(CCTexture2D* texture, const ccV3F_C4B_T2F* vertices, unsigned int vertexCount,
                                       const unsigned short* indices, unsigned int indexCount,
                                       ccRenderPrimitive primitive, const ccBlendFunc& blend)
{
    if (m_skip) return;
    float m[16];
    ccRendererCurrentModelview(m);
    unsigned int count = indices ? indexCount : vertexCount;
    // An index beyond the vertices yields NULL, which skips just the triangles using it. Without
    // indices the vertices are taken in order and indexCount is ignored.
    auto at = [&](unsigned int i) -> const ccV3F_C4B_T2F* {
        unsigned int k = indices ? indices[i] : i;
        return k < vertexCount ? &vertices[k] : NULL;
    };
    // Seven corners make 2 separate triangles with one left over, or 5 in a strip or fan. The test
    // for 3 keeps the unsigned subtraction from wrapping round.
    unsigned int tris = 0;
    if (primitive == kCCRenderTriangles) tris = count / 3;
    else if (count >= 3) tris = count - 2;
    for (unsigned int t = 0; t < tris; ++t)
    {
        const ccV3F_C4B_T2F* v[3];
        // A primitive that is neither triangles nor a strip is drawn as a fan around the first
        // corner.
        if (primitive == kCCRenderTriangles) { v[0] = at(3 * t); v[1] = at(3 * t + 1); v[2] = at(3 * t + 2); }
        else if (primitive == kCCRenderTriangleStrip) { v[0] = at(t); v[1] = at(t + 1); v[2] = at(t + 2); }
        else { v[0] = at(0); v[1] = at(t + 1); v[2] = at(t + 2); }
        if (!v[0] || !v[1] || !v[2]) continue;
        recordPolygon(texture, v, 3, blend, m);
    }
}

// A batch has one target, so what was recorded for the old one is drawn before the switch. The new
// target starts with the scissor off; popTarget restores the saved state.
void CCSoftwareRenderer::pushTarget(const ccRenderTarget& target)
{
    flush();
    SavedState s;
    s.target = m_target;
    s.scissorOn = m_scissorOn;
    for (int i = 0; i < 4; ++i) s.scissor[i] = m_scissor[i];
    m_stack.push_back(s);
    m_target = target;
    m_scissorOn = false;
}

void CCSoftwareRenderer::popTarget()
{
    // Flushed while m_target is still the one being left, so its commands land there. A pop
    // without a push does no more than this.
    flush();
    if (m_stack.empty()) return;
    // the screen may show the target's pixels
    if (!m_skip)
    {
        ccRendererScreenStale();
        // The hashes identify a texture by name and pixel address, not by content. A texture
        // redrawn in place would look unchanged, so the next frame must not keep bands.
        m_bandsKnown = false;
    }
    // s refers to an element of the stack, so it is copied out before pop_back destroys it.
    const SavedState& s = m_stack.back();
    m_target = s.target;
    m_scissorOn = s.scissorOn;
    for (int i = 0; i < 4; ++i) m_scissor[i] = s.scissor[i];
    m_stack.pop_back();
}

const ccRenderTarget& CCSoftwareRenderer::currentTarget() const
{
    return m_target;
}

// Call this only once nothing reads the batch any more, as the textures may be destroyed here.
// Band lists are left as they are.
void CCSoftwareRenderer::releaseCommands(Batch& batch)
{
    for (size_t i = 0; i < batch.textures.size(); ++i) batch.textures[i]->release();
    batch.textures.clear();
    batch.cmds.clear();
    batch.verts.clear();
}

void CCSoftwareRenderer::finishFlight()
{
    if (!m_flying) return;
    // The wait comes before the release, since the workers read the batch and its textures until
    // then. m_flying is set only where workers exist, so the pointer is not null here.
    m_workers->finish();
    m_flying = false;
    releaseCommands(m_flight);
}

void CCSoftwareRenderer::flush()
{
    flushBatch(false);
}

void CCSoftwareRenderer::flushBatch(bool frameEnd)
{
    // The earlier frame must be complete before new commands draw over it, and a caller may need
    // that wait even when nothing is recorded.
    finishFlight();
    if (m_rec.cmds.empty()) return;
    m_rec.target = m_target;
    const bool screen = m_stack.empty();
    // the screen drawn in parts: its pixels are no whole frame's
    if (screen && !frameEnd)
    {
        m_bandsKnown = false;
        m_frameWhole = false;
    }
    // Small batches are not worth waking the workers for.
    if (m_workers && (m_rec.cmds.size() > 16 || m_target.width * m_target.height > 256 * 256))
    {
        const int bands = m_workers->bandCount(m_target.height);
        binCommands(m_rec, bands);
        if (screen && frameEnd) keepUnchangedBands(m_rec, bands);
        m_workers->runBands(&m_rec);
    }
    else
    {
        // This path computes no band hashes, so the old ones no longer describe the screen.
        if (screen) m_bandsKnown = false;
        rasterCommands(m_rec, NULL, (int)m_rec.cmds.size(), 0, m_target.height);
    }
    releaseCommands(m_rec);
}

namespace {

// The running value is mixed in at each step, so the same values in another order give another
// hash, as draw order matters.
inline unsigned long long mixHash(unsigned long long h, unsigned long long v)
{
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdULL;
}

}  // namespace

// Needs the lists made by binCommands. A command that changes alters the hash of each band it
// touches, so a sprite moving inside bands 2 and 3 leaves the others to be kept.
void CCSoftwareRenderer::keepUnchangedBands(Batch& b, int bands)
{
    // What a command draws: its fields, its texture (by name, which no other texture
    // takes, and pixels) and its corners.
    std::vector<unsigned long long> cmdHash(b.cmds.size());
    for (size_t i = 0; i < b.cmds.size(); ++i)
    {
        const Cmd& c = b.cmds[i];
        unsigned long long h = mixHash(0, (unsigned long long)c.kind);
        h = mixHash(h, c.texture ? c.texture->getName() : 0);
        h = mixHash(h, (unsigned long long)(size_t)(c.texture ? c.texture->getPixelData() : NULL));
        h = mixHash(h, (unsigned long long)c.src << 32 | c.dst);
        for (int k = 0; k < 4; ++k) h = mixHash(h, (unsigned long long)(unsigned int)c.clip[k]);
        h = mixHash(h, (unsigned long long)(unsigned int)c.rowMin << 32 | (unsigned int)c.rowMax);
        unsigned int colour;
        std::memcpy(&colour, c.clearColor, 4);
        h = mixHash(h, colour);
        if (c.kind == 0)
        {
            const unsigned char* v = reinterpret_cast<const unsigned char*>(&b.verts[(size_t)c.firstVert]);
            const size_t bytes = (size_t)c.vertCount * sizeof(Vert);
            // A Vert is eight floats, 32 bytes, so steps of eight bytes leave no remainder.
            for (size_t k = 0; k + 8 <= bytes; k += 8)
            {
                unsigned long long w;
                std::memcpy(&w, v + k, 8);
                h = mixHash(h, w);
            }
        }
        cmdHash[i] = h;
    }
    // Checked before the resize below: with another number of bands the rows are divided
    // differently, and the old hashes cannot be compared.
    const bool known = m_bandsKnown && (int)m_bandHashes.size() == bands;
    m_bandHashes.resize((size_t)bands);
    b.bandKept.assign((size_t)bands, 0);
    for (int band = 0; band < bands; ++band)
    {
        // The count and the command hashes in draw order make up the band's hash. A band without
        // commands in both frames therefore matches and is kept.
        unsigned long long h = mixHash(0, (unsigned long long)(b.bandStart[band + 1] - b.bandStart[band]));
        for (int k = b.bandStart[band]; k < b.bandStart[band + 1]; ++k) h = mixHash(h, cmdHash[(size_t)b.bandCmds[(size_t)k]]);
        if (known && m_bandHashes[(size_t)band] == h) b.bandKept[(size_t)band] = 1;
        m_bandHashes[(size_t)band] = h;
    }
    m_bandsKnown = true;
}

const unsigned char* CCSoftwareRenderer::readScreenPixels()
{
    // With another target pushed, the recorded commands belong to that target, so only the screen
    // frame in flight has to be waited for.
    if (m_stack.empty()) flush();
    else finishFlight();
    return &m_screenPixels[0];
}

// ---------------------------------------------------------------------------

static CCRenderer* s_renderer = NULL;

CCRenderer* CCRenderer::sharedRenderer()
{
    // Created on first use, and again on the first use after a purge.
    if (!s_renderer) s_renderer = new CCSoftwareRenderer();
    return s_renderer;
}

void CCRenderer::setSharedRenderer(CCRenderer* renderer)
{
    // Takes ownership and deletes the previous renderer, so setting the current one again must do
    // nothing. After NULL, sharedRenderer creates a software renderer.
    if (renderer == s_renderer) return;
    delete s_renderer;
    s_renderer = renderer;
}

void CCRenderer::purgeSharedRenderer()
{
    delete s_renderer;
    s_renderer = NULL;
}

NS_CC_END
