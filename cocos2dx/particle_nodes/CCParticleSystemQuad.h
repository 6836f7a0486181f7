/*
 * Extends the particle emitter with an array of quads that mirrors its live particles, overriding
 * the setters and update hooks that must keep the array's size, texture coordinates and vertices
 * in step with the base class.
 */
#ifndef __CC_PARTICLE_SYSTEM_QUAD_H__
#define __CC_PARTICLE_SYSTEM_QUAD_H__

#include "particle_nodes/CCParticleSystem.h"

NS_CC_BEGIN

class CCSpriteFrame;

// A particle system drawn as one textured quad per particle.
class CC_DLL CCParticleSystemQuad : public CCParticleSystem
{
public:
    CCParticleSystemQuad();
    virtual ~CCParticleSystemQuad();

    static CCParticleSystemQuad* create();
    static CCParticleSystemQuad* create(const char* plistFile);
    static CCParticleSystemQuad* createWithTotalParticles(unsigned int numberOfParticles);

    virtual bool initWithTotalParticles(unsigned int numberOfParticles);

    void initTexCoordsWithRect(const CCRect& rect);
    void setTextureWithRect(CCTexture2D* texture, const CCRect& rect);
    void setDisplayFrame(CCSpriteFrame* spriteFrame);

    virtual void setTexture(CCTexture2D* texture);
    virtual void updateQuadWithParticle(tCCParticle* particle, const CCPoint& newPosition);
    virtual void postStep();
    virtual void draw();
    virtual void setTotalParticles(unsigned int tp);

    // The quads of the live particles after the last update, in node space.
    const ccV3F_C4B_T2F_Quad* getQuads() const { return m_pQuads; }

protected:
    bool allocMemory();

    // Owned by this object and replaced when the buffer grows, so a pointer from getQuads must not
    // be kept across setTotalParticles.
    ccV3F_C4B_T2F_Quad* m_pQuads;
    unsigned int m_uQuadCapacity;
};

NS_CC_END

#endif
