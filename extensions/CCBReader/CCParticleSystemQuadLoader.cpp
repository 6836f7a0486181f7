/*
 * Applies properties read from a node file to a particle system. The reader calls one handler per
 * value type; the handler casts the node, compares the property name and calls the matching
 * setter. A name it doesn't know, or a node that isn't a CCParticleSystemQuad, goes on to the
 * CCNodeLoader handler of the same type, where the common node properties are dealt with. The
 * handlers keep no state of their own, so everything they change is in the node.
 */
#include "CCParticleSystemQuadLoader.h"
#include "cocos2d.h"

// These names are compared with strcmp, so they must match the file's property names exactly,
// including case. A name that differs in one letter falls through to the base class.
#define PROPERTY_EMITERMODE "emitterMode"
#define PROPERTY_POSVAR "posVar"
#define PROPERTY_EMISSIONRATE "emissionRate"
#define PROPERTY_DURATION "duration"
#define PROPERTY_TOTALPARTICLES "totalParticles"
#define PROPERTY_LIFE "life"
#define PROPERTY_STARTSIZE "startSize"
#define PROPERTY_ENDSIZE "endSize"
#define PROPERTY_STARTSPIN "startSpin"
#define PROPERTY_ENDSPIN "endSpin"
#define PROPERTY_ANGLE "angle"
#define PROPERTY_STARTCOLOR "startColor"
#define PROPERTY_ENDCOLOR "endColor"
#define PROPERTY_BLENDFUNC "blendFunc"
#define PROPERTY_GRAVITY "gravity"
#define PROPERTY_SPEED "speed"
#define PROPERTY_TANGENTIALACCEL "tangentialAccel"
#define PROPERTY_RADIALACCEL "radialAccel"
#define PROPERTY_TEXTURE "texture"
#define PROPERTY_STARTRADIUS "startRadius"
#define PROPERTY_ENDRADIUS "endRadius"
#define PROPERTY_ROTATEPERSECOND "rotatePerSecond"

NS_CC_EXT_BEGIN

void CCParticleSystemQuadLoader::onHandlePropTypeIntegerLabeled(CCNode * pNode, CCNode * pParent, const char * pPropertyName, int pIntegerLabeled, CCBReader * pCCBReader)
{
    CCParticleSystemQuad *ps = dynamic_cast<CCParticleSystemQuad*>(pNode);
    // The type test comes first in the condition, so a node of another class is passed to the base
    // handler even when the property name matches.
    if (ps && strcmp(pPropertyName, PROPERTY_EMITERMODE) == 0) {
        // A value that checkRange turns down leaves the emitter's mode as it was. It is not
        // offered to the base class either, since the name has already been matched here.
        if (pCCBReader->checkRange(pPropertyName, pIntegerLabeled, kCCParticleModeGravity, kCCParticleModeRadius))
            ps->setEmitterMode(pIntegerLabeled);
    } else {
        CCNodeLoader::onHandlePropTypeIntegerLabeled(pNode, pParent, pPropertyName, pIntegerLabeled, pCCBReader);
    }
}

void CCParticleSystemQuadLoader::onHandlePropTypePoint(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCPoint pPoint, CCBReader * pCCBReader)
{
    CCParticleSystemQuad *ps = dynamic_cast<CCParticleSystemQuad*>(pNode);
    // Two properties share the point type, so the name alone decides whether the point becomes the
    // position variance or the gravity vector.
    if (ps && strcmp(pPropertyName, PROPERTY_POSVAR) == 0) {
        ps->setPosVar(pPoint);
    } else if (ps && strcmp(pPropertyName, PROPERTY_GRAVITY) == 0) {
        ps->setGravity(pPoint);
    } else {
        CCNodeLoader::onHandlePropTypePoint(pNode, pParent, pPropertyName, pPoint, pCCBReader);
    }
}

void CCParticleSystemQuadLoader::onHandlePropTypeFloat(CCNode * pNode, CCNode * pParent, const char * pPropertyName, float pFloat, CCBReader * pCCBReader)
{
    CCParticleSystemQuad *ps = dynamic_cast<CCParticleSystemQuad*>(pNode);
    // Just the plain floats are handled here. Values that come with a variance, such as life or
    // speed, arrive through onHandlePropTypeFloatVar instead.
    if (ps && strcmp(pPropertyName, PROPERTY_EMISSIONRATE) == 0) {
        ps->setEmissionRate(pFloat);
    } else if (ps && strcmp(pPropertyName, PROPERTY_DURATION) == 0) {
        ps->setDuration(pFloat);
    } else {
        CCNodeLoader::onHandlePropTypeFloat(pNode, pParent, pPropertyName, pFloat, pCCBReader);
    }
}

void CCParticleSystemQuadLoader::onHandlePropTypeInteger(CCNode * pNode, CCNode * pParent, const char * pPropertyName, int pInteger, CCBReader * pCCBReader)
{
    CCParticleSystemQuad *ps = dynamic_cast<CCParticleSystemQuad*>(pNode);
    if (ps && strcmp(pPropertyName, PROPERTY_TOTALPARTICLES) == 0) {
        // The lower bound of 0 protects the cast to unsigned: with a 32-bit int, -1 would turn
        // into 4294967295 particles. The upper bound limits how many particles a file can ask for.
        if (pCCBReader->checkRange(pPropertyName, pInteger, 0, (int)kCCParticleMaxCount))
            ps->setTotalParticles((unsigned int)pInteger);
    } else {
        CCNodeLoader::onHandlePropTypeInteger(pNode, pParent, pPropertyName, pInteger, pCCBReader);
    }
}

// Handles properties stored as a pair: pFloatVar[0] is the base value and pFloatVar[1] its
// variance, so the array must hold at least two floats. To add a pair, define its name above and
// set both halves in a new branch before the final else.
void CCParticleSystemQuadLoader::onHandlePropTypeFloatVar(CCNode * pNode, CCNode * pParent, const char * pPropertyName, float * pFloatVar, CCBReader * pCCBReader)
{
    CCParticleSystemQuad *ps = dynamic_cast<CCParticleSystemQuad*>(pNode);
    // Testing the cast once up front lets the branches below use ps without repeating the check.
    if (!ps) {
        CCNodeLoader::onHandlePropTypeFloatVar(pNode, pParent, pPropertyName, pFloatVar, pCCBReader);
    } else if (strcmp(pPropertyName, PROPERTY_LIFE) == 0) {
        // For the pair {3, 0.5} the life becomes 3 and its variance 0.5, so cocos2d-x gives new
        // particles lifetimes between 2.5 and 3.5 seconds.
        ps->setLife(pFloatVar[0]);
        ps->setLifeVar(pFloatVar[1]);
    } else if (strcmp(pPropertyName, PROPERTY_STARTSIZE) == 0) {
        ps->setStartSize(pFloatVar[0]);
        ps->setStartSizeVar(pFloatVar[1]);
    } else if (strcmp(pPropertyName, PROPERTY_ENDSIZE) == 0) {
        ps->setEndSize(pFloatVar[0]);
        ps->setEndSizeVar(pFloatVar[1]);
    } else if (strcmp(pPropertyName, PROPERTY_STARTSPIN) == 0) {
        ps->setStartSpin(pFloatVar[0]);
        ps->setStartSpinVar(pFloatVar[1]);
    } else if (strcmp(pPropertyName, PROPERTY_ENDSPIN) == 0) {
        ps->setEndSpin(pFloatVar[0]);
        ps->setEndSpinVar(pFloatVar[1]);
    } else if (strcmp(pPropertyName, PROPERTY_ANGLE) == 0) {
        ps->setAngle(pFloatVar[0]);
        ps->setAngleVar(pFloatVar[1]);
    } else if (strcmp(pPropertyName, PROPERTY_SPEED) == 0) {
        ps->setSpeed(pFloatVar[0]);
        ps->setSpeedVar(pFloatVar[1]);
    } else if (strcmp(pPropertyName, PROPERTY_TANGENTIALACCEL) == 0) {
        ps->setTangentialAccel(pFloatVar[0]);
        ps->setTangentialAccelVar(pFloatVar[1]);
    } else if (strcmp(pPropertyName, PROPERTY_RADIALACCEL) == 0) {
        ps->setRadialAccel(pFloatVar[0]);
        ps->setRadialAccelVar(pFloatVar[1]);
    } else if (strcmp(pPropertyName, PROPERTY_STARTRADIUS) == 0) {
        // The start radius, end radius and rotation per second belong to the radius emitter mode,
        // while speed and the two accelerations above belong to gravity mode.
        ps->setStartRadius(pFloatVar[0]);
        ps->setStartRadiusVar(pFloatVar[1]);
    } else if (strcmp(pPropertyName, PROPERTY_ENDRADIUS) == 0) {
        ps->setEndRadius(pFloatVar[0]);
        ps->setEndRadiusVar(pFloatVar[1]);
    } else if (strcmp(pPropertyName, PROPERTY_ROTATEPERSECOND) == 0) {
        ps->setRotatePerSecond(pFloatVar[0]);
        ps->setRotatePerSecondVar(pFloatVar[1]);
    } else {
        CCNodeLoader::onHandlePropTypeFloatVar(pNode, pParent, pPropertyName, pFloatVar, pCCBReader);
    }
}

void CCParticleSystemQuadLoader::onHandlePropTypeColor4FVar(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccColor4F * pCCColor4FVar, CCBReader * pCCBReader)
{
    CCParticleSystemQuad *ps = dynamic_cast<CCParticleSystemQuad*>(pNode);
    if (ps && strcmp(pPropertyName, PROPERTY_STARTCOLOR) == 0) {
        // Colors use the same layout as the float pairs: element 0 is the color and element 1 the
        // variance, held per channel as a ccColor4F.
        ps->setStartColor(pCCColor4FVar[0]);
        ps->setStartColorVar(pCCColor4FVar[1]);
    } else if (ps && strcmp(pPropertyName, PROPERTY_ENDCOLOR) == 0) {
        ps->setEndColor(pCCColor4FVar[0]);
        ps->setEndColorVar(pCCColor4FVar[1]);
    } else {
        CCNodeLoader::onHandlePropTypeColor4FVar(pNode, pParent, pPropertyName, pCCColor4FVar, pCCBReader);
    }
}

void CCParticleSystemQuadLoader::onHandlePropTypeBlendFunc(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccBlendFunc pCCBlendFunc, CCBReader * pCCBReader)
{
    CCParticleSystemQuad *ps = dynamic_cast<CCParticleSystemQuad*>(pNode);
    if (ps && strcmp(pPropertyName, PROPERTY_BLENDFUNC) == 0) {
        // The blend function is passed on as a whole, source and destination factor together.
        ps->setBlendFunc(pCCBlendFunc);
    } else {
        CCNodeLoader::onHandlePropTypeBlendFunc(pNode, pParent, pPropertyName, pCCBlendFunc, pCCBReader);
    }
}

void CCParticleSystemQuadLoader::onHandlePropTypeTexture(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCTexture2D * pCCTexture2D, CCBReader * pCCBReader)
{
    CCParticleSystemQuad *ps = dynamic_cast<CCParticleSystemQuad*>(pNode);
    if (ps && strcmp(pPropertyName, PROPERTY_TEXTURE) == 0) {
        // A missing texture is logged and the system keeps the one it has; the rest of the node's
        // properties can still be applied.
        if (pCCTexture2D)
            ps->setTexture(pCCTexture2D);
        else
            CCLOG("CCBReader: particle texture not found");
    } else {
        CCNodeLoader::onHandlePropTypeTexture(pNode, pParent, pPropertyName, pCCTexture2D, pCCBReader);
    }
}

NS_CC_EXT_END
