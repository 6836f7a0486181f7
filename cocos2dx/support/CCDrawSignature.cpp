/*
 * Reduces what a node tree would draw to one hash, so that two moments can be compared without
 * drawing. visitTree and visitNode call each other down the tree, feeding each visible node's
 * class, placement and kind-specific look into one Hasher. What a class can do is found once by
 * factsOf and then reused. Content whose changes the hash can't follow, such as live particles and
 * transitions, sets a moving flag beside it. Because node classes and most textures enter by
 * address, a signature has no meaning outside the running process.
 */
#include "support/CCDrawSignature.h"

#include <cstddef>
#include <cstring>
#include <typeinfo>
#include <unordered_map>

#include "CCDirector.h"
#include "CCProtocols.h"
#include "base_nodes/CCAtlasNode.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCAffineTransform.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "layers_scenes_transitions_nodes/CCTransition.h"
#include "misc_nodes/CCClippingNode.h"
#include "misc_nodes/CCProgressTimer.h"
#include "particle_nodes/CCParticleSystem.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTexture2D.h"

NS_CC_BEGIN

namespace {

// The values fed in, mixed a machine word at a time (the signatures are only
// compared within one process).
class Hasher
{
public:
    Hasher() : m_h(1469598103934665603ULL) {}
    void u64(unsigned long long v)
    {
        // The previous state goes in before the multiplication, so the same values in another
        // order give another result. The multiplication spreads bits upwards, and the shift below
        // brings high bits back down.
        m_h = (m_h ^ v) * 0x9E3779B97F4A7C15ULL;
        m_h ^= m_h >> 29;
    }
    // two 32-bit values in one word
    void u32s(unsigned int a, unsigned int b) { u64((unsigned long long)a | (unsigned long long)b << 32); }
    void f(float v) { u64(bits(v)); }
    void f2(float a, float b) { u32s(bits(a), bits(b)); }
    void point(const CCPoint& p) { f2(p.x, p.y); }
    void size(const CCSize& s) { f2(s.width, s.height); }
    void rect(const CCRect& r) { point(r.origin); size(r.size); }
    // One byte for each channel, red lowest: 1,2,3 packs to 0x030201.
    void colour(const ccColor3B& c) { u64((unsigned long long)c.r | (unsigned long long)c.g << 8 | (unsigned long long)c.b << 16); }
    // Opacity takes the fourth byte, above blue.
    void colour(const ccColor3B& c, unsigned int opacity)
    {
        u64((unsigned long long)c.r | (unsigned long long)c.g << 8 | (unsigned long long)c.b << 16 |
            (unsigned long long)opacity << 24);
    }
    void text(const char* s)
    {
        size_t n = s ? std::strlen(s) : 0;
        // Eleven characters give one full word and a tail of three. The bytes are copied with
        // memcpy because the text need not be aligned for a 64-bit read.
        for (; n >= 8; n -= 8, s += 8) {
            unsigned long long w;
            std::memcpy(&w, s, 8);
            u64(w);
        }
        // At most 7 bytes are left. On a little-endian machine they fill no more than the low 56
        // bits, clear of the count that is shifted up to bit 59.
        unsigned long long tail = 0;
        // NULL has a length of 0, so it is never read and hashes like an empty text.
        if (n) std::memcpy(&tail, s, n);
        // the last word carries the length: texts fed one after another keep their bounds
        u64(tail ^ (unsigned long long)n << 59);
    }
    unsigned long long value() const { return m_h; }

private:
    static unsigned int bits(float v)
    {
        if (v == 0) v = 0;  // -0 and 0 draw alike
        unsigned int b;
        std::memcpy(&b, &v, sizeof(b));
        return b;
    }
    unsigned long long m_h;
};

// Separate bits, because one class can be several kinds at once: a textured sprite with colour has
// 1 | 2 | 4 = 7.
enum Kind
{
    kRGBA = 1 << 0,
    kTextured = 1 << 1,
    kSprite = 1 << 2,
    kLabel = 1 << 3,
    kAtlas = 1 << 4,
    kGradient = 1 << 5,
    kProgress = 1 << 6,
    kClipper = 1 << 7,
    kParticles = 1 << 8,
    kTransition = 1 << 9,
    kTextLabel = 1 << 10,
};

// What a node's class is of the kinds above and where its interfaces lie from
// its node, found once per class: a dynamic_cast walks the class tree, failed or
// not. An interface's place in an object is fixed by the object's class.
struct ClassFacts
{
    unsigned int kinds;
    // An offset counts only if its bit is set in kinds; for an interface the class lacks it is 0.
    ptrdiff_t rgba, textured, label;  // offsets from the node
};

// The distance in bytes, which multiple inheritance can make nonzero: a node at 1000 with the
// interface at 1240 gives 240.
template <class T>
ptrdiff_t offsetOf(CCNode* node, T* part)
{
    return part ? reinterpret_cast<char*>(part) - reinterpret_cast<char*>(node) : 0;
}

// The reverse of offsetOf. Check the kind bit first: for a missing interface, this would return
// the node's own address under the wrong type.
template <class T>
T* partAt(CCNode* node, ptrdiff_t offset)
{
    return reinterpret_cast<T*>(reinterpret_cast<char*>(node) + offset);
}

const ClassFacts& factsOf(CCNode* node)
{
    // Elements of an unordered_map stay in place when it grows, so a returned reference remains
    // valid while later classes are added.
    static std::unordered_map<const std::type_info*, ClassFacts> known;
    // Applied to the object, typeid gives its real class, not CCNode.
    const std::type_info* type = &typeid(*node);
    std::unordered_map<const std::type_info*, ClassFacts>::const_iterator it = known.find(type);
    if (it != known.end()) return it->second;
    // Value-initialised, so that kinds starts at 0 before the bits are added.
    ClassFacts facts = ClassFacts();
    CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(node);
    CCTextureProtocol* textured = dynamic_cast<CCTextureProtocol*>(node);
    CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(node);
    if (rgba) facts.kinds |= kRGBA;
    if (textured) facts.kinds |= kTextured;
    if (dynamic_cast<CCSprite*>(node)) facts.kinds |= kSprite;
    if (label) facts.kinds |= kLabel;
    if (dynamic_cast<CCLabelTTF*>(node)) facts.kinds |= kTextLabel;
    if (dynamic_cast<CCAtlasNode*>(node)) facts.kinds |= kAtlas;
    if (dynamic_cast<CCLayerGradient*>(node)) facts.kinds |= kGradient;
    if (dynamic_cast<CCProgressTimer*>(node)) facts.kinds |= kProgress;
    if (dynamic_cast<CCClippingNode*>(node)) facts.kinds |= kClipper;
    if (dynamic_cast<CCParticleSystem*>(node)) facts.kinds |= kParticles;
    if (dynamic_cast<CCTransitionScene*>(node)) facts.kinds |= kTransition;
    facts.rgba = offsetOf(node, rgba);
    facts.textured = offsetOf(node, textured);
    facts.label = offsetOf(node, label);
    return known.insert(std::make_pair(type, facts)).first->second;
}

void visitNode(CCNode* node, Hasher& h, bool& moving);

void visitTree(CCNode* node, Hasher& h, bool& moving)
{
    if (!node) {
        // A missing node feeds 0 and a hidden one 1, so taking a node away and hiding it leave
        // different marks.
        h.u64(0);
        return;
    }
    // Nothing below a hidden node is visited, so changes in there don't alter the signature.
    if (!node->isVisible()) {
        h.u64(1);
        return;
    }
    visitNode(node, h, moving);
    CCArray* children = node->getChildren();
    const unsigned int n = children ? children->count() : 0;
    // The count marks where a list of children ends. Without it, two siblings and a child with its
    // own child could feed the same values.
    h.u64(n);
    // The raw array is touched only when there are children. They are hashed in their stored
    // order, without sorting.
    CCObject** child = n ? children->data->arr : nullptr;
    for (unsigned int i = 0; i < n; ++i) visitTree(static_cast<CCNode*>(child[i]), h, moving);
}

void visitNode(CCNode* node, Hasher& h, bool& moving)
{
    h.u64((unsigned long long)(size_t)&typeid(*node));
    // The transform is relative to the parent. Moving a parent still changes the hash, through the
    // parent's own values.
    const CCAffineTransform t = node->nodeToParentTransform();
    h.f2(t.a, t.b); h.f2(t.c, t.d); h.f2(t.tx, t.ty);
    h.size(node->getContentSize());
    // The number of actions makes a signature change when one starts or ends, even if nothing has
    // moved yet.
    h.u32s((unsigned int)node->getZOrder(), node->numberOfRunningActions());

    const ClassFacts& facts = factsOf(node);
    const unsigned int kinds = facts.kinds;
    if (kinds & kRGBA) {
        CCRGBAProtocol* rgba = partAt<CCRGBAProtocol>(node, facts.rgba);
        h.colour(rgba->getDisplayedColor(), rgba->getDisplayedOpacity());
    }
    if (kinds & kTextured) {
        CCTextureProtocol* textured = partAt<CCTextureProtocol>(node, facts.textured);
        if (kinds & kTextLabel) {
            // A text label's texture is drawn from its text, font and box: two
            // labels alike show the same whether or not they share a texture.
            CCLabelTTF* label = static_cast<CCLabelTTF*>(node);
            h.text(label->getFontName());
            h.f(label->getFontSize());
            h.size(label->getDimensions());
            h.u64(label->getHorizontalAlignment() << 8 | label->getVerticalAlignment());
            // The texture may be NULL, which counts as size zero.
            h.size(textured->getTexture() ? textured->getTexture()->getContentSizeInPixels() : CCSizeZero);
        } else {
            // Other textures enter by address: swapping the texture changes the hash, but new
            // pixels in the same one don't.
            h.u64((unsigned long long)(size_t)textured->getTexture());
        }
        const ccBlendFunc blend = textured->getBlendFunc();
        h.u32s(blend.src, blend.dst);
    }
    if (kinds & kSprite) {
        CCSprite* sprite = static_cast<CCSprite*>(node);
        h.rect(sprite->getTextureRect());
        h.point(sprite->getOffsetPosition());
        // Three flags in one value: rotated and flipped vertically gives 1 | 4 = 5.
        h.u64((sprite->isTextureRectRotated() ? 1 : 0) | (sprite->isFlipX() ? 2 : 0) | (sprite->isFlipY() ? 4 : 0));
    }
    if (kinds & kLabel) h.text(partAt<CCLabelProtocol>(node, facts.label)->getString());
    if (kinds & kAtlas) h.u64(static_cast<CCAtlasNode*>(node)->getQuadsToDraw());
    if (kinds & kGradient) {
        CCLayerGradient* gradient = static_cast<CCLayerGradient*>(node);
        h.colour(gradient->getStartColor());
        h.colour(gradient->getEndColor());
        // Start opacity goes in the second byte: 255 and 128 give 65408.
        h.u64(gradient->getStartOpacity() << 8 | gradient->getEndOpacity());
        h.point(gradient->getVector());
    }
    if (kinds & kProgress) {
        CCProgressTimer* progress = static_cast<CCProgressTimer*>(node);
        h.f(progress->getPercentage());
        h.u64(progress->getType() << 1 | (progress->isReverseDirection() ? 1 : 0));
        h.point(progress->getMidpoint());
        h.point(progress->getBarChangeRate());
        // The sprite is reached through its getter, apart from the child list that visitTree
        // walks; NULL is allowed and feeds 0.
        visitTree(progress->getSprite(), h, moving);
    }
    if (kinds & kClipper) {
        CCClippingNode* clipper = static_cast<CCClippingNode*>(node);
        h.f(clipper->getAlphaThreshold());
        h.u64(clipper->isInverted());
        // The stencil shapes what is drawn, so its whole subtree is hashed as well.
        visitTree(clipper->getStencil(), h, moving);
    }
    if (kinds & kParticles) {
        CCParticleSystem* particles = static_cast<CCParticleSystem*>(node);
        h.u64(particles->getParticleCount());
        // Only the number of particles is hashed, not their positions, so any live particle marks
        // the tree as moving.
        if (particles->getParticleCount() > 0) moving = true;
    }
    if (kinds & kTransition) {
        CCTransitionScene* transition = static_cast<CCTransitionScene*>(node);
        // A transition counts as moving for as long as it is in the tree, whatever its two scenes
        // contain.
        moving = true;
        visitTree(transition->getInScene(), h, moving);
        visitTree(transition->getOutScene(), h, moving);
    }
}

}  // namespace

ccDrawSignature ccDrawSignatureOf(CCNode* root)
{
    Hasher h;
    ccDrawSignature s;
    // The visit can set moving to true but never resets it, so the signature has to start with it
    // false.
    visitTree(root, h, s.moving);
    s.hash = h.value();
    return s;
}

ccDrawSignature ccDrawSignatureOfScreen()
{
    CCDirector* director = CCDirector::sharedDirector();
    Hasher h;
    ccDrawSignature s;
    visitTree(director->getRunningScene(), h, s.moving);
    // Both trees go into one hasher in a fixed order. Either may be NULL, which still feeds a 0
    // and keeps the two parts apart.
    visitTree(director->getNotificationNode(), h, s.moving);
    s.hash = h.value();
    return s;
}

NS_CC_END
