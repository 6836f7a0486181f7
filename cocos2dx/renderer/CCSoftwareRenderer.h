#ifndef __CC_SOFTWARE_RENDERER_H__
#define __CC_SOFTWARE_RENDERER_H__

#include <vector>
#include "renderer/CCRenderer.h"

NS_CC_BEGIN

class CCRasterWorkers;

// The software rasteriser behind CCRenderer: convex polygons (quads and
// triangles) with affine texture mapping, nearest or bilinear sampling,
// per-vertex colour, the GL blend factors and a scissor rectangle.
// Drawing is recorded and rasterised at flush, in horizontal bands on
// several threads; the result does not depend on the number of threads.
// A frame ended on the screen is drawn by the workers while the caller goes
// on recording the next one; flush (and everything that reads or changes
// pixels: readScreenPixels, a target pushed or popped, a texture's pixels
// replaced) waits for it first.
class CC_DLL CCSoftwareRenderer : public CCRenderer
{
public:
    CCSoftwareRenderer();
    virtual ~CCSoftwareRenderer();

    virtual void setScreenSize(int width, int height);
    virtual int getScreenWidth() const { return m_screen.width; }
    virtual int getScreenHeight() const { return m_screen.height; }
    virtual void setScreenMapping(float originX, float originY, float scaleX, float scaleY);

    virtual void beginFrame();
    virtual void endFrame();
    virtual unsigned int getFrameCount() const { return m_frames; }
    virtual void setSkipDrawing(bool skip) { m_skip = skip; }
    virtual bool isSkippingDrawing() const { return m_skip; }

    virtual void clear(float r, float g, float b, float a);
    virtual void drawQuads(CCTexture2D* texture, const ccV3F_C4B_T2F_Quad* quads, unsigned int count,
                           const ccBlendFunc& blend);
    virtual void drawTriangles(CCTexture2D* texture, const ccV3F_C4B_T2F* vertices, unsigned int vertexCount,
                               const unsigned short* indices, unsigned int indexCount,
                               ccRenderPrimitive primitive, const ccBlendFunc& blend);
    virtual void drawQuadsWithMatrix(CCTexture2D* texture, const ccV3F_C4B_T2F_Quad* quads, unsigned int count,
                                     const ccBlendFunc& blend, const float* matrix);

    virtual void setScissorEnabled(bool enabled) { m_scissorOn = enabled; }
    virtual bool isScissorEnabled() const { return m_scissorOn; }
    virtual void setScissorRect(int x, int y, int width, int height);
    virtual void getScissorRect(int* rect4) const;

    virtual void setCurrentBlendFunc(const ccBlendFunc& blend) { m_blend = blend; }
    virtual ccBlendFunc getCurrentBlendFunc() const { return m_blend; }

    virtual void pushTarget(const ccRenderTarget& target);
    virtual void popTarget();
    virtual const ccRenderTarget& currentTarget() const;

    virtual void flush();
    virtual const unsigned char* readScreenPixels();
    // A new hook has not shown the last picture: the next frame is drawn.
    virtual void setPresentHook(PresentHook hook, void* context);

    // Rasterising threads (1 = on the calling thread only).
    void setThreadCount(int n);
    int getThreadCount() const { return m_threads; }

    // The widest instruction set the rasteriser may use, for every renderer: 0 plain C++,
    // 1 SSE2, 2 SSE4.1, 3 AVX2, 4 AVX-512 (the default, lowered to what the processor has). Every
    // level draws the same pixels; lowering it lets the paths be compared.
    static void setVectorLimit(int level);

    struct Vert { float x, y, u, v, r, g, b, a; };
    struct Cmd
    {
        int kind;                 // 0 polygon, 1 clear
        CCTexture2D* texture;     // held by the batch's textures until flushed
        unsigned int src, dst;    // blend factors
        int clip[4];              // x0, y0, x1, y1 in target rows (exclusive ends)
        int firstVert;
        int vertCount;
        int rowMin, rowMax;       // rows the polygon may touch
        unsigned char clearColor[4];
    };
    // Commands recorded for one target, and their bands once binned.
    struct Batch
    {
        std::vector<Cmd> cmds;
        std::vector<Vert> verts;
        std::vector<int> bandStart;  // bands + 1 offsets into bandCmds
        std::vector<int> bandCmds;   // per band, the commands that touch its rows
        std::vector<int> bandOrder;  // the bands in the order they are handed out: most commands first
        std::vector<unsigned char> bandKept;  // per band, 1 when its pixels stay as the last frame left them
        std::vector<CCTexture2D*> textures;  // retained once for each run of commands that draw one texture
        ccRenderTarget target;
    };

private:
    friend class CCRasterWorkers;
    // The `turn`-th band handed out of `bands` over the batch's target rows, from its binned commands.
    static void rasterBinnedBand(const Batch& b, int turn, int bands);
    static void binCommands(Batch& b, int bands);
    // The commands list[0, count) of the batch (all of them for a null list) in order.
    static void rasterCommands(const Batch& b, const int* list, int count, int y0, int y1);
    // A whole frame on the screen: the bands whose commands are those of the last whole
    // frame keep their pixels (bandKept); the rest are drawn.
    void keepUnchangedBands(Batch& b, int bands);
    // Draws the recorded commands; `frameEnd` when they are the whole screen frame.
    void flushBatch(bool frameEnd);
    // Waits for the frame the workers are still drawing, then lets its textures go.
    void finishFlight();
    static void releaseCommands(Batch& b);

private:
    void recordPolygon(CCTexture2D* texture, const ccV3F_C4B_T2F* const* verts, int n,
                       const ccBlendFunc& blend, const float* m);
    void currentClip(int* clip) const;

    struct SavedState
    {
        ccRenderTarget target;
        bool scissorOn;
        int scissor[4];
    };

    std::vector<unsigned char> m_screenPixels;
    ccRenderTarget m_screen;
    std::vector<SavedState> m_stack;
    ccRenderTarget m_target;

    Batch m_rec;     // being recorded
    Batch m_flight;  // a finished frame the workers draw while the next one is recorded
    bool m_flying;

    bool m_skip;
    // The screen's pixels are those of the last whole frame, whose bands' commands hashed to m_bandHashes.
    bool m_bandsKnown;
    bool m_frameWhole;  // nothing of this frame was drawn on the screen before its end
    std::vector<unsigned long long> m_bandHashes;
    bool m_scissorOn;
    int m_scissor[4];
    ccBlendFunc m_blend;
    unsigned int m_frames;
    PresentHook m_hook;
    void* m_hookContext;
    CCRasterWorkers* m_workers;
    int m_threads;
};

NS_CC_END

#endif // __CC_SOFTWARE_RENDERER_H__
