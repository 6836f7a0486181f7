/*
 * Keeps three matrix stacks in one shared object, reached through s_stacks and created on first
 * use. kmGLMatrixMode selects the current stack, and the push, pop, load and multiply calls work
 * on the top of that stack, whereas kmGLGetMatrix names its stack itself. New transforms are
 * multiplied on the right, so they act in the local space set up by the earlier ones. Each stack
 * holds at least one matrix at all times, which is what makes reading its top valid. There is no
 * locking, so calls must stay on one thread.
 */
#include "kazmath/GL/matrix.h"

#include <cmath>
#include <vector>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace {

struct MatrixStacks {
    std::vector<kmMat4> modelview, projection, texture;
    // Points at one of the three members above. Copying the struct would leave the copy's pointer
    // aimed at the original, so it is used in place.
    std::vector<kmMat4>* current;

    MatrixStacks() : current(&modelview)
    {
        kmMat4 identity;
        kmMat4Identity(&identity);
        modelview.push_back(identity);
        projection.push_back(identity);
        texture.push_back(identity);
    }

    // Returns null for an unknown mode; both callers test for that.
    std::vector<kmMat4>* forMode(kmGLEnum mode)
    {
        switch (mode) {
        case KM_GL_MODELVIEW: return &modelview;
        case KM_GL_PROJECTION: return &projection;
        case KM_GL_TEXTURE: return &texture;
        default: return 0;
        }
    }
};

// Made at first use (main thread only): a node's visit pushes and pops once, so
// the hot paths read one pointer and no guard.
MatrixStacks* s_stacks = 0;

// Kept out of line so that the allocation code does not bloat the places where stacks() is
// inlined.
__attribute__((noinline, cold)) MatrixStacks& makeStacks()
{
    s_stacks = new MatrixStacks();
    return *s_stacks;
}

inline MatrixStacks& stacks()
{
    return __builtin_expect(s_stacks != 0, 1) ? *s_stacks : makeStacks();
}

// The reference points into a vector, so a push, which may reallocate, or a pop can invalidate it.
// Fetch it anew after either.
kmMat4& top() { return stacks().current->back(); }

// out = m * the affine matrix of kmGLMultAffine (out may be m); the sums in
// kmMat4Multiply's order, so that the products are the same.
inline void multAffine(const float* m, float* out, float a, float b, float c, float d, float tx, float ty, float z)
{
#if defined(__SSE2__)
    // Loads all four columns before the first store, which is what allows out to be m. The
    // unaligned forms are needed because kmMat4 guarantees only the alignment of a float.
    const __m128 c0 = _mm_loadu_ps(m), c1 = _mm_loadu_ps(m + 4), c2 = _mm_loadu_ps(m + 8), c3 = _mm_loadu_ps(m + 12);
    _mm_storeu_ps(out, _mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(a)), _mm_mul_ps(c1, _mm_set1_ps(b))));
    _mm_storeu_ps(out + 4, _mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(c)), _mm_mul_ps(c1, _mm_set1_ps(d))));
    // The third affine column is (0, 0, 1, 0), so this column passes through unchanged.
    _mm_storeu_ps(out + 8, c2);
    // The affine matrix ends in 1, so the old translation c3 is added unscaled. On an identity
    // top, tx = 5 simply puts 5 in out[12].
    _mm_storeu_ps(out + 12, _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(tx)), _mm_mul_ps(c1, _mm_set1_ps(ty))),
                                                  _mm_mul_ps(c2, _mm_set1_ps(z))),
                                       c3));
#else
    float r[16];
    for (int i = 0; i < 4; ++i) {
        // One row of m per pass: its four entries are four apart because storage is by column.
        const float m0 = m[i], m4 = m[4 + i], m8 = m[8 + i], m12 = m[12 + i];
        r[i] = m0 * a + m4 * b;
        r[4 + i] = m0 * c + m4 * d;
        r[8 + i] = m8;
        r[12 + i] = m0 * tx + m4 * ty + m8 * z + m12;
    }
    for (int i = 0; i < 16; ++i) out[i] = r[i];
#endif
}

}  // namespace

extern "C" {

// Resets rather than frees: each stack shrinks to a single identity and model-view becomes
// current, while the shared object and the vectors' capacity remain. If nothing had been created
// yet, this call creates it.
void kmGLFreeAll(void)
{
    MatrixStacks& s = stacks();
    s.modelview.resize(1);
    s.projection.resize(1);
    s.texture.resize(1);
    kmMat4Identity(&s.modelview[0]);
    kmMat4Identity(&s.projection[0]);
    kmMat4Identity(&s.texture[0]);
    s.current = &s.modelview;
}

void kmGLPushMatrix(void)
{
    std::vector<kmMat4>* stack = stacks().current;
    // The argument refers to an element of the same vector; push_back has to cope with that even
    // when it reallocates.
    stack->push_back(stack->back());
}

void kmGLPopMatrix(void)
{
    std::vector<kmMat4>* stack = stacks().current;
    // The bottom matrix always stays so that an unbalanced pop cannot empty the stack.
    if (stack->size() > 1) stack->pop_back();
}

void kmGLMatrixMode(kmGLEnum mode)
{
    std::vector<kmMat4>* stack = stacks().forMode(mode);
    // An unknown mode leaves the current stack selected.
    if (stack) stacks().current = stack;
}

// Replaces the top only; matrices saved beneath it by earlier pushes are kept.
void kmGLLoadIdentity(void) { kmMat4Identity(&top()); }

void kmGLLoadMatrix(const kmMat4* pIn) { kmMat4Assign(&top(), pIn); }

void kmGLMultMatrix(const kmMat4* pIn)
{
    kmMat4& t = top();
    // The order top * pIn makes pIn act on points first. After a scale by 2, a translation by 10
    // therefore moves things by 20 in the outer space.
    kmMat4Multiply(&t, &t, pIn);
}

void kmGLMultAffine(float a, float b, float c, float d, float tx, float ty, float z)
{
    kmMat4& t = top();
    multAffine(t.mat, t.mat, a, b, c, d, tx, ty, z);
}

void kmGLPushMultAffine(float a, float b, float c, float d, float tx, float ty, float z)
{
    std::vector<kmMat4>* stack = stacks().current;
    // Left uninitialised because multAffine writes all sixteen entries. Computing the product here
    // first spares copying the top just to overwrite it, and finishes reading the old top before
    // push_back can move it.
    kmMat4 product;
    multAffine(stack->back().mat, product.mat, a, b, c, d, tx, ty, z);
    stack->push_back(product);
}

void kmGLTranslatef(float x, float y, float z)
{
    kmMat4 translation;
    kmMat4Translation(&translation, x, y, z);
    kmGLMultMatrix(&translation);
}

// Turns by angle degrees about the axis (x, y, z), which may have any non-zero length. A zero axis
// has no direction, so the top matrix stays as it was.
void kmGLRotatef(float angle, float x, float y, float z)
{
    const float len = std::sqrt(x * x + y * y + z * z);
    if (len == 0.0f) return;
    x /= len;
    y /= len;
    z /= len;
    const float rad = angle * kmPI / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad), t = 1.0f - c;
    kmMat4 r;
    kmMat4Identity(&r);
    // The standard axis-angle rotation matrix. For the axis (0, 0, 1) it reduces to c, s, -s, c in
    // entries 0, 1, 4 and 5, the same as kmMat4RotationZ.
    r.mat[0] = t * x * x + c;
    r.mat[1] = t * x * y + s * z;
    r.mat[2] = t * x * z - s * y;
    r.mat[4] = t * x * y - s * z;
    r.mat[5] = t * y * y + c;
    r.mat[6] = t * y * z + s * x;
    r.mat[8] = t * x * z + s * y;
    r.mat[9] = t * y * z - s * x;
    r.mat[10] = t * z * z + c;
    kmGLMultMatrix(&r);
}

void kmGLScalef(float x, float y, float z)
{
    kmMat4 scaling;
    kmMat4Scaling(&scaling, x, y, z);
    kmGLMultMatrix(&scaling);
}

// Copies the top of the named stack without changing which one is current. An unknown mode gives
// the identity, so pOut is filled either way.
void kmGLGetMatrix(kmGLEnum mode, kmMat4* pOut)
{
    std::vector<kmMat4>* stack = stacks().forMode(mode);
    if (stack)
        kmMat4Assign(pOut, &stack->back());
    else
        kmMat4Identity(pOut);
}

}  // extern "C"
