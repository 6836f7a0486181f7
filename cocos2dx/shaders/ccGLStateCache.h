/*
 * Gives each vertex attribute its own bit, so sets combine with a bitwise or: all three together
 * make 7.
 */
#ifndef __CCGLSTATE_H__
#define __CCGLSTATE_H__

#include "CCGL.h"

#define kCCVertexAttribFlag_None        0
#define kCCVertexAttribFlag_Position    (1 << 0)
#define kCCVertexAttribFlag_Color       (1 << 1)
#define kCCVertexAttribFlag_TexCoords   (1 << 2)
#define kCCVertexAttribFlag_PosColorTex (kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color | kCCVertexAttribFlag_TexCoords)

#endif // __CCGLSTATE_H__
