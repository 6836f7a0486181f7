#ifndef __SUPPORT_CC_DRAW_SIGNATURE_H__
#define __SUPPORT_CC_DRAW_SIGNATURE_H__

#include "CCPlatformMacros.h"

NS_CC_BEGIN

class CCNode;

// What a node tree would draw, boiled down to a number: for runs that skip
// drawing frames (CCDirector::setFrameDrawing) and need to know whether the
// picture changed. Two trees with equal still signatures draw the same picture
// as far as the nodes' state tells.
//
// Of every visible node: its class, its transform to the parent (position,
// scale, rotation, skew, anchor), content size, z order, number of running
// actions and children, displayed colour and opacity; a sprite's texture,
// rectangle, offset and flips; a texture node's texture and blending (a text
// label's font, box and texture size in place of its texture); a label's
// string; an atlas node's quad count; a progress timer's percentage, kind and
// sprite; a clipping node's stencil; a gradient's colours and direction. An
// invisible node counts as a mark, whatever it holds. Live particles and a
// running transition make the signature "moving": they change the picture
// every frame. What a render texture was drawn with is not seen.
struct CC_DLL ccDrawSignature
{
    ccDrawSignature() : hash(0), moving(false) {}
    unsigned long long hash;
    bool moving;
    // Both still and equal: the two pictures are the same.
    bool showsSameAs(const ccDrawSignature& other) const { return !moving && !other.moving && hash == other.hash; }
};

CC_DLL ccDrawSignature ccDrawSignatureOf(CCNode* root);
// The director's running scene and its notification node.
CC_DLL ccDrawSignature ccDrawSignatureOfScreen();

NS_CC_END

#endif
