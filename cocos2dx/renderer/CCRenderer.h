#ifndef __CC_RENDERER_H__
#define __CC_RENDERER_H__

#include "ccTypes.h"

NS_CC_BEGIN

class CCTexture2D;

enum ccRenderPrimitive
{
    kCCRenderTriangles = 0,
    kCCRenderTriangleStrip,
    kCCRenderTriangleFan,
};

// A drawing target the renderer writes into: premultiplied RGBA8888 pixels,
// rows bottom-up (GL order: row 0 is y 0) or top-down (image order).
struct ccRenderTarget
{
    unsigned char* pixels;
    int width;
    int height;
    bool bottomUp;
    // target pixel = origin + world point * scale (y measured from the bottom)
    float originX, originY;
    float scaleX, scaleY;
};

// The one interface the scene graph draws through. Vertices are in the space
// of the node being drawn: the renderer applies the current modelview matrix
// (kmGL) and maps world points onto the current target. Textures are sampled
// as premultiplied RGBA8888; texture NULL draws the vertex colours alone.
// Drawing may be deferred: flush() (and endFrame, popTarget, readPixels)
// completes it.
class CC_DLL CCRenderer
{
public:
    // The renderer the engine draws with; an off-screen one of 1x1 until
    // setScreenSize is called.
    static CCRenderer* sharedRenderer();
    // Replaces the shared renderer (takes ownership); NULL restores the default.
    static void setSharedRenderer(CCRenderer* renderer);
    static void purgeSharedRenderer();

    virtual ~CCRenderer() {}

    // The screen target: its size in pixels and how world points map onto it.
    virtual void setScreenSize(int width, int height) = 0;
    virtual int getScreenWidth() const = 0;
    virtual int getScreenHeight() const = 0;
    virtual void setScreenMapping(float originX, float originY, float scaleX, float scaleY) = 0;

    virtual void beginFrame() = 0;
    // Completes the frame and shows it (window mode).
    virtual void endFrame() = 0;
    virtual unsigned int getFrameCount() const = 0;

    // While set, clear and the draw calls record nothing, whatever the target:
    // the visit of a frame that is not drawn (CCDirector::setFrameDrawing).
    virtual void setSkipDrawing(bool skip) = 0;
    virtual bool isSkippingDrawing() const = 0;

    // Fills the current target (within the scissor rectangle when enabled)
    // with a colour given as is (no premultiplication, as glClear).
    virtual void clear(float r, float g, float b, float a) = 0;

    virtual void drawQuads(CCTexture2D* texture, const ccV3F_C4B_T2F_Quad* quads, unsigned int count,
                           const ccBlendFunc& blend) = 0;
    virtual void drawTriangles(CCTexture2D* texture, const ccV3F_C4B_T2F* vertices, unsigned int vertexCount,
                               const unsigned short* indices, unsigned int indexCount,
                               ccRenderPrimitive primitive, const ccBlendFunc& blend) = 0;
    // Same, with an explicit modelview matrix (column-major 4x4) instead of the current one.
    virtual void drawQuadsWithMatrix(CCTexture2D* texture, const ccV3F_C4B_T2F_Quad* quads, unsigned int count,
                                     const ccBlendFunc& blend, const float* matrix) = 0;

    // Scissor rectangle in pixels of the current target, y from the bottom (glScissor).
    virtual void setScissorEnabled(bool enabled) = 0;
    virtual bool isScissorEnabled() const = 0;
    virtual void setScissorRect(int x, int y, int width, int height) = 0;
    virtual void getScissorRect(int* rect4) const = 0;

    // The blend function of glBlendFunc / ccGLBlendFunc.
    virtual void setCurrentBlendFunc(const ccBlendFunc& blend) = 0;
    virtual ccBlendFunc getCurrentBlendFunc() const = 0;

    // Render-to-texture: drawing goes to the pushed target until popTarget.
    // The scissor state is saved and cleared by pushTarget, restored by popTarget.
    virtual void pushTarget(const ccRenderTarget& target) = 0;
    virtual void popTarget() = 0;
    virtual const ccRenderTarget& currentTarget() const = 0;

    virtual void flush() = 0;
    // The screen pixels after flushing: premultiplied RGBA8888, rows top-down.
    virtual const unsigned char* readScreenPixels() = 0;
    // Shows a finished frame; the window back end sets this hook.
    typedef void (*PresentHook)(const unsigned char* pixels, int width, int height, void* context);
    virtual void setPresentHook(PresentHook hook, void* context) = 0;
};

NS_CC_END

#endif // __CC_RENDERER_H__
