#include "kazmath/GL/matrix.h"

#include <cmath>
#include <vector>

namespace {

struct MatrixStacks {
    std::vector<kmMat4> modelview, projection, texture;
    std::vector<kmMat4>* current;

    MatrixStacks() : current(&modelview)
    {
        kmMat4 identity;
        kmMat4Identity(&identity);
        modelview.push_back(identity);
        projection.push_back(identity);
        texture.push_back(identity);
    }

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

MatrixStacks& stacks()
{
    static MatrixStacks s;
    return s;
}

kmMat4& top() { return stacks().current->back(); }

}  // namespace

extern "C" {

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
    if (stack) stacks().current = stack;
}

void kmGLLoadIdentity(void) { kmMat4Identity(&top()); }

void kmGLLoadMatrix(const kmMat4* pIn) { kmMat4Assign(&top(), pIn); }

void kmGLMultMatrix(const kmMat4* pIn)
{
    kmMat4& t = top();
    kmMat4Multiply(&t, &t, pIn);
}

void kmGLTranslatef(float x, float y, float z)
{
    kmMat4 translation;
    kmMat4Translation(&translation, x, y, z);
    kmGLMultMatrix(&translation);
}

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

void kmGLGetMatrix(kmGLEnum mode, kmMat4* pOut)
{
    std::vector<kmMat4>* stack = stacks().forMode(mode);
    if (stack)
        kmMat4Assign(pOut, &stack->back());
    else
        kmMat4Identity(pOut);
}

}  // extern "C"
