/*
 * Defines the per-particle record and the emitter base class that holds the settings, the particle
 * array and the emission counters shared with its subclasses. Simulation state stays here, while
 * the virtual updateQuadWithParticle, postStep and setTotalParticles let a subclass keep its own
 * drawable buffer in step. The shared m_uParticleIdx links the two sides: during an update it
 * names the slot being written, and afterwards a drawing subclass reads it as the number of live
 * particles. Emitter settings and particle records both carry a modeA and a modeB part, one for
 * each emitter mode.
 */
#ifndef __CCPARTICLE_SYSTEM_H__
#define __CCPARTICLE_SYSTEM_H__

#include "CCProtocols.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "ccTypes.h"
#include <string>

NS_CC_BEGIN

class CCParticleBatchNode;

enum {
    // These markers share the value -1, so the meaning comes from the field that receives it.
    // Stored in a float such as m_fDuration, -1 is exact, which makes an equality test against the
    // marker reliable.
    kCCParticleDurationInfinity = -1,
    kCCParticleStartSizeEqualToEndSize = -1,
    kCCParticleStartRadiusEqualToEndRadius = -1,
    kParticleStartSizeEqualToEndSize = kCCParticleStartSizeEqualToEndSize,
    kParticleDurationInfinity = kCCParticleDurationInfinity,
};

// The most particles one system holds (about 1.8 MB of particles and quads). Counts read from
// particle lists and layouts are bounded by it; larger requests are clamped to it and logged.
static const unsigned int kCCParticleMaxCount = 10000;

enum {
    kCCParticleModeGravity,
    kCCParticleModeRadius,
};

typedef enum {
    kCCPositionTypeFree,
    kCCPositionTypeRelative,
    kCCPositionTypeGrouped,
} tCCPositionType;

// The short spellings cover Free and Grouped only; Relative has to be written with its kCC name.
enum {
    kPositionTypeFree = kCCPositionTypeFree,
    kPositionTypeGrouped = kCCPositionTypeGrouped,
};

// One live particle. Both mode parts are plain members rather than a union, so each record pays
// for both whichever mode the emitter uses.
typedef struct sCCParticle {
    CCPoint pos;
    CCPoint startPos;
    // Channels are fractions where 1 is full intensity. Values outside 0 to 1 may be held here,
    // because the quad code clamps them when it converts to bytes.
    ccColor4F color;
    ccColor4F deltaColor;
    // Side length of the square, not a radius: the quad reaches size / 2 from the centre on each
    // side.
    float size;
    float deltaSize;
    // In degrees, positive turning clockwise on screen, since the quad code negates the angle
    // before applying the usual counter-clockwise formula.
    float rotation;
    float deltaRotation;
    float timeToLive;
    unsigned int atlasIndex;
    struct {
        CCPoint dir;
        float radialAccel;
        float tangentialAccel;
    } modeA;
    struct {
        float angle;
        float degreesPerSecond;
        float radius;
        float deltaRadius;
    } modeB;
} tCCParticle;

// An emitter of particles stepped by the scheduler (update at priority 1).
// Gravity mode moves particles by speed, gravity and radial/tangential
// acceleration; radius mode turns them around the emitter.
class CC_DLL CCParticleSystem : public CCNode, public CCTextureProtocol
{
public:
    CCParticleSystem();
    // Virtual because reference counting deletes nodes through a base pointer, and
    // CCParticleSystemQuad frees its quad array in its own destructor.
    virtual ~CCParticleSystem();

    static CCParticleSystem* create(const char* plistFile);
    static CCParticleSystem* createWithTotalParticles(unsigned int numberOfParticles);

    // Random source of every particle system (xorshift); tests seed it for repeatable runs.
    static void setRandomSeed(unsigned int seed);
    static float randomMinus1To1();

    virtual bool init();
    virtual bool initWithFile(const char* plistFile);
    virtual bool initWithDictionary(CCDictionary* dictionary);
    virtual bool initWithDictionary(CCDictionary* dictionary, const char* dirname);
    // An override has to run this version first when it sizes buffers from m_uTotalParticles, as
    // CCParticleSystemQuad does.
    virtual bool initWithTotalParticles(unsigned int numberOfParticles);

    bool addParticle();
    void initParticle(tCCParticle* particle);
    void stopSystem();
    void resetSystem();
    bool isFull();

    // The particle's slot is not passed in: the quad override takes it from m_uParticleIdx, so
    // that index must already be right when this is called.
    virtual void updateQuadWithParticle(tCCParticle* particle, const CCPoint& newPosition);
    virtual void postStep();
    virtual void update(float dt);
    virtual void updateWithNoTime(void);

    virtual bool isAutoRemoveOnFinish();
    virtual void setAutoRemoveOnFinish(bool var);

    // gravity mode
    virtual const CCPoint& getGravity();
    virtual void setGravity(const CCPoint& g);
    virtual float getSpeed();
    virtual void setSpeed(float speed);
    virtual float getSpeedVar();
    virtual void setSpeedVar(float speed);
    virtual float getTangentialAccel();
    virtual void setTangentialAccel(float t);
    virtual float getTangentialAccelVar();
    virtual void setTangentialAccelVar(float t);
    virtual float getRadialAccel();
    virtual void setRadialAccel(float t);
    virtual float getRadialAccelVar();
    virtual void setRadialAccelVar(float t);
    virtual bool getRotationIsDir();
    virtual void setRotationIsDir(bool t);
    // radius mode
    virtual float getStartRadius();
    virtual void setStartRadius(float startRadius);
    virtual float getStartRadiusVar();
    virtual void setStartRadiusVar(float startRadiusVar);
    virtual float getEndRadius();
    virtual void setEndRadius(float endRadius);
    virtual float getEndRadiusVar();
    virtual void setEndRadiusVar(float endRadiusVar);
    virtual float getRotatePerSecond();
    virtual void setRotatePerSecond(float degrees);
    virtual float getRotatePerSecondVar();
    virtual void setRotatePerSecondVar(float degrees);

    virtual void setScale(float s);
    virtual void setRotation(float newRotation);
    virtual void setScaleX(float newScaleX);
    virtual void setScaleY(float newScaleY);

    virtual bool isActive();
    virtual bool isBlendAdditive();
    virtual void setBlendAdditive(bool value);

    CC_PROPERTY(CCParticleBatchNode*, m_pBatchNode, BatchNode);
    CC_SYNTHESIZE(unsigned int, m_uAtlasIndex, AtlasIndex);
    CC_SYNTHESIZE_READONLY(unsigned int, m_uParticleCount, ParticleCount);
    // CC_SYNTHESIZE writes the accessors inline and its setter stores the value unchecked.
    // CC_PROPERTY only declares them, so those need a definition and may do extra work.
    CC_SYNTHESIZE(float, m_fDuration, Duration);
    CC_SYNTHESIZE_PASS_BY_REF(CCPoint, m_tSourcePosition, SourcePosition);
    CC_SYNTHESIZE_PASS_BY_REF(CCPoint, m_tPosVar, PosVar);
    CC_SYNTHESIZE(float, m_fLife, Life);
    CC_SYNTHESIZE(float, m_fLifeVar, LifeVar);
    CC_SYNTHESIZE(float, m_fAngle, Angle);
    CC_SYNTHESIZE(float, m_fAngleVar, AngleVar);
    CC_SYNTHESIZE(float, m_fStartSize, StartSize);
    CC_SYNTHESIZE(float, m_fStartSizeVar, StartSizeVar);
    CC_SYNTHESIZE(float, m_fEndSize, EndSize);
    CC_SYNTHESIZE(float, m_fEndSizeVar, EndSizeVar);
    CC_SYNTHESIZE_PASS_BY_REF(ccColor4F, m_tStartColor, StartColor);
    CC_SYNTHESIZE_PASS_BY_REF(ccColor4F, m_tStartColorVar, StartColorVar);
    CC_SYNTHESIZE_PASS_BY_REF(ccColor4F, m_tEndColor, EndColor);
    CC_SYNTHESIZE_PASS_BY_REF(ccColor4F, m_tEndColorVar, EndColorVar);
    CC_SYNTHESIZE(float, m_fStartSpin, StartSpin);
    CC_SYNTHESIZE(float, m_fStartSpinVar, StartSpinVar);
    CC_SYNTHESIZE(float, m_fEndSpin, EndSpin);
    CC_SYNTHESIZE(float, m_fEndSpinVar, EndSpinVar);
    CC_SYNTHESIZE(float, m_fEmissionRate, EmissionRate);
    // Set this through the setter, not the field: the quad override also clamps the count, grows
    // its buffer and resets the system.
    CC_PROPERTY(unsigned int, m_uTotalParticles, TotalParticles);
    // May be NULL, in which case the quad subclass draws nothing.
    CC_PROPERTY(CCTexture2D*, m_pTexture, Texture);
    CC_PROPERTY(ccBlendFunc, m_tBlendFunc, BlendFunc);
    // When true, colour is multiplied by alpha before it is written to the vertices: red 1 with
    // alpha 0.5 is stored as 127 instead of 255.
    CC_PROPERTY(bool, m_bOpacityModifyRGB, OpacityModifyRGB);
    CC_SYNTHESIZE(tCCPositionType, m_ePositionType, PositionType);
    CC_PROPERTY(int, m_nEmitterMode, EmitterMode);

    unsigned int getAllocatedParticles() const { return m_uAllocatedParticles; }

protected:
    virtual void updateBlendFunc();

    std::string m_sPlistFile;
    float m_fElapsed;

    struct {
        CCPoint gravity;
        float speed;
        float speedVar;
        float tangentialAccel;
        float tangentialAccelVar;
        float radialAccel;
        float radialAccelVar;
        bool rotationIsDir;
    } modeA;

    struct {
        float startRadius;
        float startRadiusVar;
        float endRadius;
        float endRadiusVar;
        float rotatePerSecond;
        float rotatePerSecondVar;
    } modeB;

    tCCParticle* m_pParticles;
    float m_fEmitCounter;
    // Must not be used as a plain loop variable outside an update, because drawing takes it as the
    // count of quads to send.
    unsigned int m_uParticleIdx;
    bool m_bTransformSystemDirty;
    unsigned int m_uAllocatedParticles;
    bool m_bIsActive;
    bool m_bIsBlendAdditive;
    bool m_bIsAutoRemoveOnFinish;
};

NS_CC_END

#endif
