#include "support/CCDrawSignature.h"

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

// FNV-1a over the values fed in, 64 bits.
class Hasher
{
public:
    Hasher() : m_h(1469598103934665603ULL) {}
    void bytes(const void* p, size_t n)
    {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            m_h ^= b[i];
            m_h *= 1099511628211ULL;
        }
    }
    void u64(unsigned long long v) { bytes(&v, sizeof(v)); }
    void f(float v)
    {
        if (v == 0) v = 0;  // -0 and 0 draw alike
        bytes(&v, sizeof(v));
    }
    void point(const CCPoint& p) { f(p.x); f(p.y); }
    void size(const CCSize& s) { f(s.width); f(s.height); }
    void rect(const CCRect& r) { point(r.origin); size(r.size); }
    void colour(const ccColor3B& c) { bytes(&c, sizeof(c)); }
    void text(const char* s) { if (s) bytes(s, std::strlen(s)); u64(0); }
    unsigned long long value() const { return m_h; }

private:
    unsigned long long m_h;
};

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

// What a node's class is of the kinds above, found once per class: a failed
// dynamic_cast walks the whole class tree.
unsigned int kindsOf(CCNode* node)
{
    static std::unordered_map<const std::type_info*, unsigned int> known;
    const std::type_info* type = &typeid(*node);
    std::unordered_map<const std::type_info*, unsigned int>::const_iterator it = known.find(type);
    if (it != known.end()) return it->second;
    unsigned int kinds = 0;
    if (dynamic_cast<CCRGBAProtocol*>(node)) kinds |= kRGBA;
    if (dynamic_cast<CCTextureProtocol*>(node)) kinds |= kTextured;
    if (dynamic_cast<CCSprite*>(node)) kinds |= kSprite;
    if (dynamic_cast<CCLabelProtocol*>(node)) kinds |= kLabel;
    if (dynamic_cast<CCLabelTTF*>(node)) kinds |= kTextLabel;
    if (dynamic_cast<CCAtlasNode*>(node)) kinds |= kAtlas;
    if (dynamic_cast<CCLayerGradient*>(node)) kinds |= kGradient;
    if (dynamic_cast<CCProgressTimer*>(node)) kinds |= kProgress;
    if (dynamic_cast<CCClippingNode*>(node)) kinds |= kClipper;
    if (dynamic_cast<CCParticleSystem*>(node)) kinds |= kParticles;
    if (dynamic_cast<CCTransitionScene*>(node)) kinds |= kTransition;
    known[type] = kinds;
    return kinds;
}

void visitNode(CCNode* node, Hasher& h, bool& moving);

void visitTree(CCNode* node, Hasher& h, bool& moving)
{
    if (!node) {
        h.u64(0);
        return;
    }
    if (!node->isVisible()) {
        h.u64(1);
        return;
    }
    visitNode(node, h, moving);
    CCArray* children = node->getChildren();
    const unsigned int n = children ? children->count() : 0;
    h.u64(n);
    for (unsigned int i = 0; i < n; ++i) visitTree(static_cast<CCNode*>(children->objectAtIndex(i)), h, moving);
}

void visitNode(CCNode* node, Hasher& h, bool& moving)
{
    const std::type_info& type = typeid(*node);
    h.u64(type.hash_code());
    const CCAffineTransform t = node->nodeToParentTransform();
    h.f(t.a); h.f(t.b); h.f(t.c); h.f(t.d); h.f(t.tx); h.f(t.ty);
    h.size(node->getContentSize());
    h.u64((unsigned long long)(long long)node->getZOrder());
    h.u64(node->numberOfRunningActions());

    const unsigned int kinds = kindsOf(node);
    if (kinds & kRGBA) {
        CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(node);
        h.colour(rgba->getDisplayedColor());
        h.u64(rgba->getDisplayedOpacity());
    }
    if (kinds & kTextured) {
        CCTextureProtocol* textured = dynamic_cast<CCTextureProtocol*>(node);
        if (kinds & kTextLabel) {
            // A text label's texture is drawn from its text, font and box: two
            // labels alike show the same whether or not they share a texture.
            CCLabelTTF* label = static_cast<CCLabelTTF*>(node);
            h.text(label->getFontName());
            h.f(label->getFontSize());
            h.size(label->getDimensions());
            h.u64(label->getHorizontalAlignment() << 8 | label->getVerticalAlignment());
            h.size(textured->getTexture() ? textured->getTexture()->getContentSizeInPixels() : CCSizeZero);
        } else {
            h.u64((unsigned long long)(size_t)textured->getTexture());
        }
        const ccBlendFunc blend = textured->getBlendFunc();
        h.u64(blend.src); h.u64(blend.dst);
    }
    if (kinds & kSprite) {
        CCSprite* sprite = static_cast<CCSprite*>(node);
        h.rect(sprite->getTextureRect());
        h.point(sprite->getOffsetPosition());
        h.u64((sprite->isTextureRectRotated() ? 1 : 0) | (sprite->isFlipX() ? 2 : 0) | (sprite->isFlipY() ? 4 : 0));
    }
    if (kinds & kLabel) h.text(dynamic_cast<CCLabelProtocol*>(node)->getString());
    if (kinds & kAtlas) h.u64(static_cast<CCAtlasNode*>(node)->getQuadsToDraw());
    if (kinds & kGradient) {
        CCLayerGradient* gradient = static_cast<CCLayerGradient*>(node);
        h.colour(gradient->getStartColor());
        h.colour(gradient->getEndColor());
        h.u64(gradient->getStartOpacity() << 8 | gradient->getEndOpacity());
        h.point(gradient->getVector());
    }
    if (kinds & kProgress) {
        CCProgressTimer* progress = static_cast<CCProgressTimer*>(node);
        h.f(progress->getPercentage());
        h.u64(progress->getType() << 1 | (progress->isReverseDirection() ? 1 : 0));
        h.point(progress->getMidpoint());
        h.point(progress->getBarChangeRate());
        visitTree(progress->getSprite(), h, moving);
    }
    if (kinds & kClipper) {
        CCClippingNode* clipper = static_cast<CCClippingNode*>(node);
        h.f(clipper->getAlphaThreshold());
        h.u64(clipper->isInverted());
        visitTree(clipper->getStencil(), h, moving);
    }
    if (kinds & kParticles) {
        CCParticleSystem* particles = static_cast<CCParticleSystem*>(node);
        h.u64(particles->getParticleCount());
        if (particles->getParticleCount() > 0) moving = true;
    }
    if (kinds & kTransition) {
        CCTransitionScene* transition = static_cast<CCTransitionScene*>(node);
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
    visitTree(director->getNotificationNode(), h, s.moving);
    s.hash = h.value();
    return s;
}

NS_CC_END
