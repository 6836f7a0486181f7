/*
 * Simulates a particle emitter: it loads settings from a dictionary or takes them through setters,
 * then on each update emits, moves, fades and removes particles. Live particles fill the front of
 * one array, from 0 up to m_uParticleCount, and a dead one is overwritten by the last. An init
 * method must run first, because it allocates that array, restores defaults and schedules
 * update(). initParticle() turns the settings and their variances into per-particle values and
 * rates of change, which update() integrates before passing each survivor to
 * updateQuadWithParticle(). One random state is shared by all emitters.
 */
#include "particle_nodes/CCParticleSystem.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"
#include "support/CCPointExtension.h"
#include "ccMacros.h"
#include <zlib.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

NS_CC_BEGIN

namespace {

// Must not become 0: the xorshift steps in randomMinus1To1() map 0 to 0, so each later number
// would be the same.
unsigned int g_randomState = 0x9E3779B9u;

// Collects 6 bits per character and emits a byte whenever 8 are ready. "TQ==" gives 19 and 16, so
// acc is 19 * 64 + 16 = 1232; shifting out the 4 spare bits yields the single byte 77. Whitespace
// is skipped, '=' ends the input and other foreign characters fail the call.
bool base64Decode(const char* in, std::vector<unsigned char>* out)
{
    static signed char table[256];
    static bool built = false;
    if (!built) {
        // Filling with 0xFF bytes makes each entry -1, the mark for a character outside the
        // alphabet.
        memset(table, -1, sizeof(table));
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) table[(unsigned char)alphabet[i]] = (signed char)i;
        built = true;
    }
    out->clear();
    unsigned int acc = 0;
    int bits = 0;
    for (const unsigned char* p = (const unsigned char*)in; *p; ++p) {
        if (*p == '=') break;
        int v = table[*p];
        if (v < 0) {
            if (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') continue;
            return false;
        }
        // Old bits may run off the top of acc without harm, since fewer than 8 unread bits are
        // held here and the output is masked to one byte.
        acc = (acc << 6) | (unsigned int)v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out->push_back((unsigned char)((acc >> bits) & 0xFF));
        }
    }
    // An empty result counts as failure, which also lets inflateData() take the address of the
    // first byte.
    return !out->empty();
}

// gzip or zlib data; the result is capped to keep a bad file from exhausting memory.
bool inflateData(const std::vector<unsigned char>& in, std::vector<unsigned char>* out)
{
    const size_t kMaxSize = 64u * 1024u * 1024u;
    z_stream zs;
    memset(&zs, 0, sizeof(zs));
    // 15 is the largest window size, and adding 32 makes zlib detect a gzip or zlib header by
    // itself.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
    zs.next_in = const_cast<Bytef*>(&in[0]);
    zs.avail_in = (uInt)in.size();
    out->clear();
    unsigned char chunk[16384];
    int ret;
    do {
        zs.next_out = chunk;
        zs.avail_out = sizeof(chunk);
        ret = inflate(&zs, Z_NO_FLUSH);
        // Truncated input ends here as well: once no progress is possible inflate() returns
        // Z_BUF_ERROR, and the final test rejects the partial output.
        if (ret != Z_OK && ret != Z_STREAM_END) break;
        out->insert(out->end(), chunk, chunk + (sizeof(chunk) - zs.avail_out));
        // The size is tested after appending, so the buffer can pass the cap by at most one chunk.
        // Overwriting ret makes the final test fail while inflateEnd() still runs.
        if (out->size() > kMaxSize) { ret = Z_MEM_ERROR; break; }
    } while (ret != Z_STREAM_END);
    inflateEnd(&zs);
    return ret == Z_STREAM_END && !out->empty();
}

// Keeps the particle count within kCCParticleMaxCount, which bounds the array allocations. An
// excessive request is logged and reduced rather than refused.
unsigned int boundedCount(unsigned int n, const char* what)
{
    if (n <= kCCParticleMaxCount) return n;
    CCLOGERROR("cocos2d: CCParticleSystem: %s asks for %u particles; clamped to %u", what, n, kCCParticleMaxCount);
    return kCCParticleMaxCount;
}

// The result of valueForKey() is used without a null check, so it has to return a string object
// even for a key that the dictionary lacks.
float floatFor(CCDictionary* d, const char* key) { return d->valueForKey(key)->floatValue(); }
int intFor(CCDictionary* d, const char* key) { return d->valueForKey(key)->intValue(); }

} // namespace

#define PS_RANDOM() CCParticleSystem::randomMinus1To1()

// Seeding makes the sequence repeatable, but the state is common to all systems, so the numbers
// one emitter receives also depend on how many the others have drawn.
void CCParticleSystem::setRandomSeed(unsigned int seed)
{
    g_randomState = seed ? seed : 0x9E3779B9u;
}

float CCParticleSystem::randomMinus1To1()
{
    unsigned int x = g_randomState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    g_randomState = x;
    // Dropping the low 8 bits leaves 0 to 16777215, which a float can hold exactly. 0 maps to -1
    // and 16777215 to 1, so both ends are included.
    return (float)((x >> 8) * (2.0 / 16777215.0) - 1.0);
}

// Leaves the emitter without an array and with a limit of 0. isFull() is therefore true, and
// addParticle() does nothing until an init method has run.
CCParticleSystem::CCParticleSystem()
: m_pBatchNode(NULL)
, m_uAtlasIndex(0)
, m_uParticleCount(0)
, m_fDuration(0)
, m_tSourcePosition(CCPointZero)
, m_tPosVar(CCPointZero)
, m_fLife(0)
, m_fLifeVar(0)
, m_fAngle(0)
, m_fAngleVar(0)
, m_fStartSize(0)
, m_fStartSizeVar(0)
, m_fEndSize(0)
, m_fEndSizeVar(0)
, m_fStartSpin(0)
, m_fStartSpinVar(0)
, m_fEndSpin(0)
, m_fEndSpinVar(0)
, m_fEmissionRate(0)
, m_uTotalParticles(0)
, m_pTexture(NULL)
, m_bOpacityModifyRGB(false)
, m_ePositionType(kCCPositionTypeFree)
, m_nEmitterMode(kCCParticleModeGravity)
, m_sPlistFile("")
, m_fElapsed(0)
, m_pParticles(NULL)
, m_fEmitCounter(0)
, m_uParticleIdx(0)
, m_bTransformSystemDirty(false)
, m_uAllocatedParticles(0)
, m_bIsActive(true)
, m_bIsBlendAdditive(false)
, m_bIsAutoRemoveOnFinish(false)
{
    modeA.gravity = CCPointZero;
    modeA.speed = 0;
    modeA.speedVar = 0;
    modeA.tangentialAccel = 0;
    modeA.tangentialAccelVar = 0;
    modeA.radialAccel = 0;
    modeA.radialAccelVar = 0;
    modeA.rotationIsDir = false;
    modeB.startRadius = 0;
    modeB.startRadiusVar = 0;
    modeB.endRadius = 0;
    modeB.endRadiusVar = 0;
    modeB.rotatePerSecond = 0;
    modeB.rotatePerSecondVar = 0;
    m_tBlendFunc.src = CC_BLEND_SRC;
    m_tBlendFunc.dst = CC_BLEND_DST;
    const ccColor4F zero = {0, 0, 0, 0};
    m_tStartColor = m_tStartColorVar = m_tEndColor = m_tEndColorVar = zero;
}

CCParticleSystem::~CCParticleSystem()
{
    CC_SAFE_DELETE_ARRAY(m_pParticles);
    CC_SAFE_RELEASE(m_pTexture);
}

// Returns an autoreleased emitter, or NULL when the file can't be read or holds an invalid emitter
// type; the half-built object is deleted in that case.
CCParticleSystem* CCParticleSystem::create(const char* plistFile)
{
    CCParticleSystem* p = new CCParticleSystem();
    if (p && p->initWithFile(plistFile)) {
        p->autorelease();
        return p;
    }
    CC_SAFE_DELETE(p);
    return NULL;
}

CCParticleSystem* CCParticleSystem::createWithTotalParticles(unsigned int numberOfParticles)
{
    CCParticleSystem* p = new CCParticleSystem();
    if (p && p->initWithTotalParticles(numberOfParticles)) {
        p->autorelease();
        return p;
    }
    CC_SAFE_DELETE(p);
    return NULL;
}

bool CCParticleSystem::init()
{
    return initWithTotalParticles(150);
}

bool CCParticleSystem::initWithFile(const char* plistFile)
{
    if (!plistFile || !*plistFile) return false;
    // The full path is kept because initWithDictionary() uses it in log messages and in the cache
    // key of an embedded texture.
    m_sPlistFile = CCFileUtils::sharedFileUtils()->fullPathForFilename(plistFile);
    CCDictionary* dict = CCDictionary::createWithContentsOfFile(m_sPlistFile.c_str());
    if (!dict || dict->count() == 0) {
        CCLOGERROR("cocos2d: CCParticleSystem: can't read particle file '%s'", plistFile);
        return false;
    }
    // Texture names in the file are relative to the file's own folder.
    std::string listFilePath = plistFile;
    std::string dirname;
    size_t slash = listFilePath.rfind('/');
    // The slash is kept, so "fx/fire.plist" gives "fx/" and a file name can be appended directly.
    // A path without a slash leaves the folder empty.
    if (slash != std::string::npos) dirname = listFilePath.substr(0, slash + 1);
    return initWithDictionary(dict, dirname.c_str());
}

bool CCParticleSystem::initWithDictionary(CCDictionary* dictionary)
{
    return initWithDictionary(dictionary, "");
}

// Applies settings in an order that matters: the base initialiser comes first because it resets
// fields, and the blend factors are read before the texture because setTexture() may adjust them.
// An unknown emitter type fails the call, while a missing or broken texture is logged at most and
// leaves a working emitter without one.
bool CCParticleSystem::initWithDictionary(CCDictionary* dictionary, const char* dirname)
{
    if (!dictionary) return false;
    // The value is read as a double so that huge numbers don't overflow on the way.
    const double maxParticles = dictionary->valueForKey("maxParticles")->doubleValue();
    const std::string source = m_sPlistFile.empty() ? std::string("particle list") : m_sPlistFile;
    // Zero, negative and NaN values match neither branch and leave an emitter that can hold no
    // particles.
    unsigned int count = 0;
    if (maxParticles > (double)kCCParticleMaxCount) {
        CCLOGERROR("cocos2d: CCParticleSystem: %s: maxParticles %.0f is over %u; clamped", source.c_str(), maxParticles,
                   kCCParticleMaxCount);
        count = kCCParticleMaxCount;
    } else if (maxParticles > 0) {
        count = (unsigned int)maxParticles;
    }
    // Has to precede the assignments below, since it puts blend factors, duration and emitter mode
    // back to their defaults.
    if (!initWithTotalParticles(count)) return false;

    m_fAngle = floatFor(dictionary, "angle");
    m_fAngleVar = floatFor(dictionary, "angleVariance");
    m_fDuration = floatFor(dictionary, "duration");
    m_tBlendFunc.src = (GLenum)intFor(dictionary, "blendFuncSource");
    m_tBlendFunc.dst = (GLenum)intFor(dictionary, "blendFuncDestination");

    m_tStartColor.r = floatFor(dictionary, "startColorRed");
    m_tStartColor.g = floatFor(dictionary, "startColorGreen");
    m_tStartColor.b = floatFor(dictionary, "startColorBlue");
    m_tStartColor.a = floatFor(dictionary, "startColorAlpha");
    m_tStartColorVar.r = floatFor(dictionary, "startColorVarianceRed");
    m_tStartColorVar.g = floatFor(dictionary, "startColorVarianceGreen");
    m_tStartColorVar.b = floatFor(dictionary, "startColorVarianceBlue");
    m_tStartColorVar.a = floatFor(dictionary, "startColorVarianceAlpha");
    m_tEndColor.r = floatFor(dictionary, "finishColorRed");
    m_tEndColor.g = floatFor(dictionary, "finishColorGreen");
    m_tEndColor.b = floatFor(dictionary, "finishColorBlue");
    m_tEndColor.a = floatFor(dictionary, "finishColorAlpha");
    m_tEndColorVar.r = floatFor(dictionary, "finishColorVarianceRed");
    m_tEndColorVar.g = floatFor(dictionary, "finishColorVarianceGreen");
    m_tEndColorVar.b = floatFor(dictionary, "finishColorVarianceBlue");
    m_tEndColorVar.a = floatFor(dictionary, "finishColorVarianceAlpha");

    m_fStartSize = floatFor(dictionary, "startParticleSize");
    m_fStartSizeVar = floatFor(dictionary, "startParticleSizeVariance");
    m_fEndSize = floatFor(dictionary, "finishParticleSize");
    m_fEndSizeVar = floatFor(dictionary, "finishParticleSizeVariance");

    // The source position of the file moves the node itself; the variance then scatters newborn
    // particles around m_tSourcePosition inside it.
    setPosition(ccp(floatFor(dictionary, "sourcePositionx"), floatFor(dictionary, "sourcePositiony")));
    m_tPosVar.x = floatFor(dictionary, "sourcePositionVariancex");
    m_tPosVar.y = floatFor(dictionary, "sourcePositionVariancey");

    m_fStartSpin = floatFor(dictionary, "rotationStart");
    m_fStartSpinVar = floatFor(dictionary, "rotationStartVariance");
    m_fEndSpin = floatFor(dictionary, "rotationEnd");
    m_fEndSpinVar = floatFor(dictionary, "rotationEndVariance");

    m_nEmitterMode = intFor(dictionary, "emitterType");
    if (m_nEmitterMode == kCCParticleModeGravity) {
        modeA.gravity.x = floatFor(dictionary, "gravityx");
        modeA.gravity.y = floatFor(dictionary, "gravityy");
        modeA.speed = floatFor(dictionary, "speed");
        modeA.speedVar = floatFor(dictionary, "speedVariance");
        modeA.radialAccel = floatFor(dictionary, "radialAcceleration");
        modeA.radialAccelVar = floatFor(dictionary, "radialAccelVariance");
        modeA.tangentialAccel = floatFor(dictionary, "tangentialAcceleration");
        modeA.tangentialAccelVar = floatFor(dictionary, "tangentialAccelVariance");
        modeA.rotationIsDir = dictionary->valueForKey("rotationIsDir")->boolValue();
    } else if (m_nEmitterMode == kCCParticleModeRadius) {
        // The file's maximum radius is where particles start and its minimum is where they end, so
        // a normal file makes them spiral inwards.
        modeB.startRadius = floatFor(dictionary, "maxRadius");
        modeB.startRadiusVar = floatFor(dictionary, "maxRadiusVariance");
        modeB.endRadius = floatFor(dictionary, "minRadius");
        modeB.endRadiusVar = 0;
        modeB.rotatePerSecond = floatFor(dictionary, "rotatePerSecond");
        modeB.rotatePerSecondVar = floatFor(dictionary, "rotatePerSecondVariance");
    } else {
        CCLOGERROR("cocos2d: CCParticleSystem: invalid emitterType %d", m_nEmitterMode);
        return false;
    }

    m_fLife = floatFor(dictionary, "particleLifespan");
    m_fLifeVar = floatFor(dictionary, "particleLifespanVariance");
    // At this rate the emitter just fills up as the first particles die: 150 particles living 3
    // seconds need 50 a second. A lifespan of 0 or less gives rate 0, which update() treats as no
    // emission.
    m_fEmissionRate = m_fLife > 0 ? m_uTotalParticles / m_fLife : 0;

    // With a batch node set, the texture entries of the dictionary are ignored.
    if (!m_pBatchNode) {
        m_bOpacityModifyRGB = false;
        std::string textureName = dictionary->valueForKey("textureFileName")->getCString();
        std::string dir = dirname ? dirname : "";
        size_t rPos = textureName.rfind('/');
        if (rPos != std::string::npos) {
            std::string textureDir = textureName.substr(0, rPos + 1);
            // The texture's folder is replaced by the particle file's own: "img/fire.png" beside
            // "fx/a.plist" becomes "fx/fire.png". If the two folders match, or no folder was
            // given, the name stays as it is.
            if (!dir.empty() && textureDir != dir) textureName = dir + textureName.substr(rPos + 1);
        } else if (!dir.empty() && !textureName.empty()) {
            textureName = dir + textureName;
        }

        CCTexture2D* tex = NULL;
        // Testing for the file first avoids a load attempt that must fail when the image is
        // embedded in the dictionary instead.
        if (!textureName.empty() && CCFileUtils::sharedFileUtils()->isFileExist(
                CCFileUtils::sharedFileUtils()->fullPathForFilename(textureName.c_str()))) {
            tex = CCTextureCache::sharedTextureCache()->addImage(textureName.c_str());
        }
        if (tex) {
            setTexture(tex);
        } else {
            // The fallback is an image file packed with gzip or zlib and then written as base64,
            // so it is unpacked in the reverse order before CCImage parses it.
            const char* textureData = dictionary->valueForKey("textureImageData")->getCString();
            if (textureData && *textureData) {
                std::vector<unsigned char> packed, raw;
                if (!base64Decode(textureData, &packed) || !inflateData(packed, &raw)) {
                    CCLOGERROR("cocos2d: CCParticleSystem: textureImageData can't be decoded");
                } else {
                    CCImage* image = new CCImage();
                    if (image->initWithImageData(&raw[0], (int)raw.size())) {
                        // The cache needs a name even if the dictionary gives none. Adding a
                        // suffix to the particle file's path keeps embedded images of different
                        // files apart.
                        std::string key = textureName.empty() ? m_sPlistFile + "#textureImageData" : textureName;
                        setTexture(CCTextureCache::sharedTextureCache()->addUIImage(image, key.c_str()));
                    } else {
                        CCLOGERROR("cocos2d: CCParticleSystem: textureImageData is not an image");
                    }
                    // Drops this method's own reference to the image, whether or not a texture was
                    // made from it.
                    image->release();
                }
            } else if (!textureName.empty()) {
                CCLOGERROR("cocos2d: CCParticleSystem: texture '%s' not found", textureName.c_str());
            }
        }
    }
    return true;
}

// Allocates the array and restores the defaults, discarding particles from an earlier
// initialisation. m_uTotalParticles is the limit in force and m_uAllocatedParticles the real
// capacity; they start equal, and setTotalParticles() may later lower the limit alone.
bool CCParticleSystem::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!CCNode::init()) return false;
    numberOfParticles = boundedCount(numberOfParticles, "initWithTotalParticles");
    m_uTotalParticles = numberOfParticles;
    CC_SAFE_DELETE_ARRAY(m_pParticles);
    // At least one slot is allocated, so the pointer stays valid for a count of 0.
    m_pParticles = new tCCParticle[numberOfParticles ? numberOfParticles : 1];
    memset(m_pParticles, 0, sizeof(tCCParticle) * (numberOfParticles ? numberOfParticles : 1));
    m_uAllocatedParticles = numberOfParticles;
    m_uParticleCount = 0;
    for (unsigned int i = 0; i < numberOfParticles; ++i) m_pParticles[i].atlasIndex = i;
    m_bIsActive = true;
    m_tBlendFunc.src = CC_BLEND_SRC;
    m_tBlendFunc.dst = CC_BLEND_DST;
    m_ePositionType = kCCPositionTypeFree;
    m_nEmitterMode = kCCParticleModeGravity;
    m_bIsAutoRemoveOnFinish = false;
    m_bTransformSystemDirty = false;
    m_fDuration = kCCParticleDurationInfinity;
    m_fElapsed = 0;
    m_fEmitCounter = 0;
    // Lower priorities run first in the scheduler, so nodes updated at priority 0 have already
    // moved when the particles are placed.
    scheduleUpdateWithPriority(1);
    return true;
}

// The next free slot is the one just past the live particles. The count grows after the slot has
// been filled, and a full system returns false unchanged.
bool CCParticleSystem::addParticle()
{
    if (this->isFull()) return false;
    tCCParticle* particle = &m_pParticles[m_uParticleCount];
    this->initParticle(particle);
    ++m_uParticleCount;
    return true;
}

// Gives a particle its starting values and its change per second. Each setting is drawn as base +
// variance * r with r from -1 to 1, so a life of 3 with variance 1 falls between 2 and 4. The
// conditional draws mean that emitter settings also affect how many random numbers are consumed.
void CCParticleSystem::initParticle(tCCParticle* particle)
{
    particle->timeToLive = m_fLife + m_fLifeVar * PS_RANDOM();
    particle->timeToLive = std::max(0.0f, particle->timeToLive);

    particle->pos.x = m_tSourcePosition.x + m_tPosVar.x * PS_RANDOM();
    particle->pos.y = m_tSourcePosition.y + m_tPosVar.y * PS_RANDOM();

    ccColor4F start;
    start.r = clampf(m_tStartColor.r + m_tStartColorVar.r * PS_RANDOM(), 0, 1);
    start.g = clampf(m_tStartColor.g + m_tStartColorVar.g * PS_RANDOM(), 0, 1);
    start.b = clampf(m_tStartColor.b + m_tStartColorVar.b * PS_RANDOM(), 0, 1);
    start.a = clampf(m_tStartColor.a + m_tStartColorVar.a * PS_RANDOM(), 0, 1);
    ccColor4F end;
    end.r = clampf(m_tEndColor.r + m_tEndColorVar.r * PS_RANDOM(), 0, 1);
    end.g = clampf(m_tEndColor.g + m_tEndColorVar.g * PS_RANDOM(), 0, 1);
    end.b = clampf(m_tEndColor.b + m_tEndColorVar.b * PS_RANDOM(), 0, 1);
    end.a = clampf(m_tEndColor.a + m_tEndColorVar.a * PS_RANDOM(), 0, 1);

    // A particle born dead changes nothing before it is removed.
    const float life = particle->timeToLive > 0 ? particle->timeToLive : 1.0f;
    particle->color = start;
    // Each rate spreads the whole change over the lifetime: red going from 1 to 0 in 2 seconds
    // gives -0.5 a second.
    particle->deltaColor.r = (end.r - start.r) / life;
    particle->deltaColor.g = (end.g - start.g) / life;
    particle->deltaColor.b = (end.b - start.b) / life;
    particle->deltaColor.a = (end.a - start.a) / life;

    float startS = m_fStartSize + m_fStartSizeVar * PS_RANDOM();
    startS = std::max(0.0f, startS);
    particle->size = startS;
    // This special end size means that the particle keeps its starting size, including the random
    // part of it. The comparison is with the setting itself, before variance.
    if (m_fEndSize == kCCParticleStartSizeEqualToEndSize) {
        particle->deltaSize = 0;
    } else {
        float endS = m_fEndSize + m_fEndSizeVar * PS_RANDOM();
        endS = std::max(0.0f, endS);
        particle->deltaSize = (endS - startS) / life;
    }

    float startA = m_fStartSpin + m_fStartSpinVar * PS_RANDOM();
    float endA = m_fEndSpin + m_fEndSpinVar * PS_RANDOM();
    particle->rotation = startA;
    particle->deltaRotation = (endA - startA) / life;

    // Remembers where the emitter was at birth so that update() can cancel its later movement. For
    // other position types the field isn't set, and update() doesn't read it.
    if (m_ePositionType == kCCPositionTypeFree) particle->startPos = this->convertToWorldSpace(CCPointZero);
    else if (m_ePositionType == kCCPositionTypeRelative) particle->startPos = getPosition();

    float a = CC_DEGREES_TO_RADIANS(m_fAngle + m_fAngleVar * PS_RANDOM());
    if (m_nEmitterMode == kCCParticleModeGravity) {
        CCPoint v = ccp(cosf(a), sinf(a));
        float s = modeA.speed + modeA.speedVar * PS_RANDOM();
        // Despite its name, dir is a velocity: direction times speed, in units per second.
        particle->modeA.dir = ccpMult(v, s);
        particle->modeA.radialAccel = modeA.radialAccel + modeA.radialAccelVar * PS_RANDOM();
        particle->modeA.tangentialAccel = modeA.tangentialAccel + modeA.tangentialAccelVar * PS_RANDOM();
        // ccpToAngle() gives counter-clockwise radians while sprite rotation is in clockwise
        // degrees, hence the conversion and the sign. A particle heading straight up, at 90
        // degrees, gets rotation -90. The spin rate computed above still applies afterwards.
        if (modeA.rotationIsDir) particle->rotation = -CC_RADIANS_TO_DEGREES(ccpToAngle(particle->modeA.dir));
    } else {
        float startRadius = modeB.startRadius + modeB.startRadiusVar * PS_RANDOM();
        float endRadius = modeB.endRadius + modeB.endRadiusVar * PS_RANDOM();
        particle->modeB.radius = startRadius;
        // As with size, the special value is compared with the setting before variance, and a
        // match holds the particle at its starting radius.
        if (modeB.endRadius == kCCParticleStartRadiusEqualToEndRadius) particle->modeB.deltaRadius = 0;
        else particle->modeB.deltaRadius = (endRadius - startRadius) / life;
        particle->modeB.angle = a;
        // The field holds radians per second in spite of its name, because update() adds it to an
        // angle in radians. A setting of 180 is stored as about 3.14.
        particle->modeB.degreesPerSecond =
            CC_DEGREES_TO_RADIANS(modeB.rotatePerSecond + modeB.rotatePerSecondVar * PS_RANDOM());
    }
}

// Ends emission but leaves live particles to finish their lives in later updates. Clearing the
// counter drops time saved towards the next particle.
void CCParticleSystem::stopSystem()
{
    m_bIsActive = false;
    m_fElapsed = m_fDuration;
    m_fEmitCounter = 0;
}

// Restarts emission and marks the live particles as expired. They still count towards the limit
// until a later update with the node visible removes them.
void CCParticleSystem::resetSystem()
{
    m_bIsActive = true;
    m_fElapsed = 0;
    for (m_uParticleIdx = 0; m_uParticleIdx < m_uParticleCount; ++m_uParticleIdx)
        m_pParticles[m_uParticleIdx].timeToLive = 0;
}

// Testing for equality is enough because addParticle() stops at the limit and setTotalParticles()
// cuts the count when the limit drops.
bool CCParticleSystem::isFull()
{
    return m_uParticleCount == m_uTotalParticles;
}

// Does nothing here. update() calls it for each surviving particle, after its values have
// advanced, with the position at which it should appear.
void CCParticleSystem::updateQuadWithParticle(tCCParticle*, const CCPoint&)
{
}

// Does nothing here. update() calls it last, even while the node is hidden, but not after the
// emitter has removed itself.
void CCParticleSystem::postStep()
{
}

// Emits first and then ages the particles, so a newborn one already advances by dt in the same
// call. While the node is hidden, emission and elapsed time continue but particles neither move
// nor expire.
void CCParticleSystem::update(float dt)
{
    if (m_bIsActive && m_fEmissionRate) {
        // Despite its name this is the interval between particles. At 50 a second it is 0.02, so a
        // dt of 0.05 on an empty counter emits two and carries 0.01 over to the next update.
        float rate = 1.0f / m_fEmissionRate;
        // Time isn't saved up while the system is full; otherwise freed slots would be refilled in
        // a burst.
        if (m_uParticleCount < m_uTotalParticles) m_fEmitCounter += dt;
        while (m_uParticleCount < m_uTotalParticles && m_fEmitCounter > rate) {
            this->addParticle();
            m_fEmitCounter -= rate;
        }
        m_fElapsed += dt;
        // -1 stands for an emitter that runs until it is stopped explicitly.
        if (m_fDuration != -1 && m_fDuration < m_fElapsed) this->stopSystem();
    }

    m_uParticleIdx = 0;
    CCPoint currentPosition = CCPointZero;
    if (m_ePositionType == kCCPositionTypeFree) currentPosition = this->convertToWorldSpace(CCPointZero);
    else if (m_ePositionType == kCCPositionTypeRelative) currentPosition = getPosition();

    if (isVisible()) {
        while (m_uParticleIdx < m_uParticleCount) {
            tCCParticle* p = &m_pParticles[m_uParticleIdx];
            p->timeToLive -= dt;
            if (p->timeToLive > 0) {
                if (m_nEmitterMode == kCCParticleModeGravity) {
                    CCPoint radial = CCPointZero;
                    // The emitter's origin has no outward direction, and normalising a zero vector
                    // would divide by zero, so radial stays zero there.
                    if (p->pos.x || p->pos.y) radial = ccpNormalize(p->pos);
                    CCPoint tangential = radial;
                    radial = ccpMult(radial, p->modeA.radialAccel);
                    // Turns the outward unit vector a quarter turn counter-clockwise, (x, y) to
                    // (-y, x), so (1, 0) becomes (0, 1). The old x is saved because the next line
                    // overwrites it.
                    float newy = tangential.x;
                    tangential.x = -tangential.y;
                    tangential.y = newy;
                    tangential = ccpMult(tangential, p->modeA.tangentialAccel);
                    CCPoint tmp = ccpMult(ccpAdd(ccpAdd(radial, tangential), modeA.gravity), dt);
                    // Velocity changes before position, so this step's acceleration already
                    // affects this step's movement.
                    p->modeA.dir = ccpAdd(p->modeA.dir, tmp);
                    p->pos = ccpAdd(p->pos, ccpMult(p->modeA.dir, dt));
                } else {
                    p->modeB.angle += p->modeB.degreesPerSecond * dt;
                    p->modeB.radius += p->modeB.deltaRadius * dt;
                    // The minus signs put the particle opposite its angle: angle 0 with radius 50
                    // gives (-50, 0).
                    p->pos.x = -cosf(p->modeB.angle) * p->modeB.radius;
                    p->pos.y = -sinf(p->modeB.angle) * p->modeB.radius;
                }
                p->color.r += p->deltaColor.r * dt;
                p->color.g += p->deltaColor.g * dt;
                p->color.b += p->deltaColor.b * dt;
                p->color.a += p->deltaColor.a * dt;
                p->size += p->deltaSize * dt;
                // Rounding or a long last step could push a shrinking size below 0.
                p->size = std::max(0.0f, p->size);
                p->rotation += p->deltaRotation * dt;

                CCPoint newPos;
                if (m_ePositionType == kCCPositionTypeFree || m_ePositionType == kCCPositionTypeRelative) {
                    // Subtracting the emitter's movement since birth leaves the particle behind:
                    // if the node has moved 10 to the right, the particle is placed 10 further
                    // left inside it. For other position types particles travel with the node.
                    CCPoint diff = ccpSub(currentPosition, p->startPos);
                    newPos = ccpSub(p->pos, diff);
                } else {
                    newPos = p->pos;
                }
                updateQuadWithParticle(p, newPos);
                ++m_uParticleIdx;
            } else {
                // The last live particle fills the gap, which avoids shifting the array but
                // changes the order. The index stays put so that the moved particle is processed
                // next.
                if (m_uParticleIdx != m_uParticleCount - 1) m_pParticles[m_uParticleIdx] = m_pParticles[m_uParticleCount - 1];
                --m_uParticleCount;
                if (m_uParticleCount == 0 && m_bIsAutoRemoveOnFinish) {
                    this->unscheduleUpdate();
                    if (getParent()) getParent()->removeChild(this, true);
                    // Removal from the parent can destroy this object, so no member may be touched
                    // afterwards; postStep() is skipped for that reason too.
                    return;
                }
            }
        }
        m_bTransformSystemDirty = false;
    }
    postStep();
}

// Refreshes the particles' output positions without ageing them. Those already expired, for
// example by resetSystem(), are still removed.
void CCParticleSystem::updateWithNoTime(void)
{
    this->update(0.0f);
}

bool CCParticleSystem::isAutoRemoveOnFinish() { return m_bIsAutoRemoveOnFinish; }
void CCParticleSystem::setAutoRemoveOnFinish(bool var) { m_bIsAutoRemoveOnFinish = var; }

// The gravity-mode accessors work whatever mode is active. Gravity itself is read on every update
// and affects live particles at once; speed, accelerations and the rotation flag are read at
// birth, so changes to them reach new particles only.
const CCPoint& CCParticleSystem::getGravity() { return modeA.gravity; }
void CCParticleSystem::setGravity(const CCPoint& g) { modeA.gravity = g; }
float CCParticleSystem::getSpeed() { return modeA.speed; }
void CCParticleSystem::setSpeed(float speed) { modeA.speed = speed; }
float CCParticleSystem::getSpeedVar() { return modeA.speedVar; }
void CCParticleSystem::setSpeedVar(float speedVar) { modeA.speedVar = speedVar; }
float CCParticleSystem::getTangentialAccel() { return modeA.tangentialAccel; }
void CCParticleSystem::setTangentialAccel(float t) { modeA.tangentialAccel = t; }
float CCParticleSystem::getTangentialAccelVar() { return modeA.tangentialAccelVar; }
void CCParticleSystem::setTangentialAccelVar(float t) { modeA.tangentialAccelVar = t; }
float CCParticleSystem::getRadialAccel() { return modeA.radialAccel; }
void CCParticleSystem::setRadialAccel(float t) { modeA.radialAccel = t; }
float CCParticleSystem::getRadialAccelVar() { return modeA.radialAccelVar; }
void CCParticleSystem::setRadialAccelVar(float t) { modeA.radialAccelVar = t; }
bool CCParticleSystem::getRotationIsDir() { return modeA.rotationIsDir; }
void CCParticleSystem::setRotationIsDir(bool t) { modeA.rotationIsDir = t; }
// Radius-mode settings are read when a particle is born, so changing them leaves live particles on
// their paths. Rotation is given in degrees per second here and converted in initParticle().
float CCParticleSystem::getStartRadius() { return modeB.startRadius; }
void CCParticleSystem::setStartRadius(float v) { modeB.startRadius = v; }
float CCParticleSystem::getStartRadiusVar() { return modeB.startRadiusVar; }
void CCParticleSystem::setStartRadiusVar(float v) { modeB.startRadiusVar = v; }
float CCParticleSystem::getEndRadius() { return modeB.endRadius; }
void CCParticleSystem::setEndRadius(float v) { modeB.endRadius = v; }
float CCParticleSystem::getEndRadiusVar() { return modeB.endRadiusVar; }
void CCParticleSystem::setEndRadiusVar(float v) { modeB.endRadiusVar = v; }
float CCParticleSystem::getRotatePerSecond() { return modeB.rotatePerSecond; }
void CCParticleSystem::setRotatePerSecond(float v) { modeB.rotatePerSecond = v; }
float CCParticleSystem::getRotatePerSecondVar() { return modeB.rotatePerSecondVar; }
void CCParticleSystem::setRotatePerSecondVar(float v) { modeB.rotatePerSecondVar = v; }

// This and the next three setters mark the transform as changed before passing the value on; the
// mark lasts until an update with the node visible.
void CCParticleSystem::setScale(float s)
{
    m_bTransformSystemDirty = true;
    CCNode::setScale(s);
}

void CCParticleSystem::setRotation(float newRotation)
{
    m_bTransformSystemDirty = true;
    CCNode::setRotation(newRotation);
}

void CCParticleSystem::setScaleX(float newScaleX)
{
    m_bTransformSystemDirty = true;
    CCNode::setScaleX(newScaleX);
}

void CCParticleSystem::setScaleY(float newScaleY)
{
    m_bTransformSystemDirty = true;
    CCNode::setScaleY(newScaleY);
}

bool CCParticleSystem::isActive() { return m_bIsActive; }

// Derived from the current factors rather than from a stored flag, so an additive pair set through
// setBlendFunc() counts too.
bool CCParticleSystem::isBlendAdditive()
{
    return (m_tBlendFunc.src == GL_SRC_ALPHA && m_tBlendFunc.dst == GL_ONE);
}

void CCParticleSystem::setBlendAdditive(bool additive)
{
    if (additive) {
        m_tBlendFunc.src = GL_SRC_ALPHA;
        m_tBlendFunc.dst = GL_ONE;
    } else if (m_pTexture && !m_pTexture->hasPremultipliedAlpha()) {
        m_tBlendFunc.src = GL_SRC_ALPHA;
        m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    } else {
        m_tBlendFunc.src = CC_BLEND_SRC;
        m_tBlendFunc.dst = CC_BLEND_DST;
    }
}

CCParticleBatchNode* CCParticleSystem::getBatchNode() { return m_pBatchNode; }
// The pointer isn't retained here or released in the destructor, so the batch node must outlive
// its use or be reset to NULL.
void CCParticleSystem::setBatchNode(CCParticleBatchNode* batchNode) { m_pBatchNode = batchNode; }

unsigned int CCParticleSystem::getTotalParticles() { return m_uTotalParticles; }

// Changes the limit while the emitter runs. From 150 allocated, asking for 300 moves live
// particles to a larger array; going down to 100 keeps that array and drops live particles from
// index 100 on. The emission rate isn't recalculated.
void CCParticleSystem::setTotalParticles(unsigned int var)
{
    var = boundedCount(var, "setTotalParticles");
    if (var > m_uAllocatedParticles) {
        // Grow the pool, keeping live particles.
        tCCParticle* bigger = new tCCParticle[var];
        memset(bigger, 0, sizeof(tCCParticle) * var);
        if (m_pParticles && m_uParticleCount) memcpy(bigger, m_pParticles, sizeof(tCCParticle) * m_uParticleCount);
        // Runs after the copy so that each slot, old or new, has an index equal to its position.
        for (unsigned int i = 0; i < var; ++i) bigger[i].atlasIndex = i;
        delete[] m_pParticles;
        m_pParticles = bigger;
        m_uAllocatedParticles = var;
    }
    m_uTotalParticles = var;
    if (m_uParticleCount > m_uTotalParticles) m_uParticleCount = m_uTotalParticles;
}

CCTexture2D* CCParticleSystem::getTexture() { return m_pTexture; }

// Setting the texture already held does nothing. For a new one, blending is adjusted once the
// member has changed, because updateBlendFunc() reads it; NULL clears the texture and leaves
// blending alone.
void CCParticleSystem::setTexture(CCTexture2D* var)
{
    if (m_pTexture != var) {
        CC_SAFE_RETAIN(var);
        CC_SAFE_RELEASE(m_pTexture);
        m_pTexture = var;
        updateBlendFunc();
    }
}

// Fits the default blend pair to the texture. With premultiplied colours the pair stays and
// m_bOpacityModifyRGB is turned on; otherwise the pair becomes ordinary alpha blending. A pair
// chosen by the caller is kept, with the flag off.
void CCParticleSystem::updateBlendFunc()
{
    if (m_pTexture) {
        bool premultiplied = m_pTexture->hasPremultipliedAlpha();
        m_bOpacityModifyRGB = false;
        if (m_tBlendFunc.src == CC_BLEND_SRC && m_tBlendFunc.dst == CC_BLEND_DST) {
            if (premultiplied) {
                m_bOpacityModifyRGB = true;
            } else {
                m_tBlendFunc.src = GL_SRC_ALPHA;
                m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
            }
        }
    }
}

ccBlendFunc CCParticleSystem::getBlendFunc() { return m_tBlendFunc; }
void CCParticleSystem::setBlendFunc(ccBlendFunc blendFunc)
{
    if (m_tBlendFunc.src != blendFunc.src || m_tBlendFunc.dst != blendFunc.dst) {
        m_tBlendFunc = blendFunc;
        // The pair just stored may be replaced here: asking for the default pair with a texture
        // that isn't premultiplied ends up as GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA.
        updateBlendFunc();
    }
}

bool CCParticleSystem::getOpacityModifyRGB() { return m_bOpacityModifyRGB; }
void CCParticleSystem::setOpacityModifyRGB(bool v) { m_bOpacityModifyRGB = v; }

int CCParticleSystem::getEmitterMode() { return m_nEmitterMode; }
// Best set before particles exist, since initParticle() fills in motion values just for the mode
// in force at birth while update() goes by the current one.
void CCParticleSystem::setEmitterMode(int mode) { m_nEmitterMode = mode; }

NS_CC_END
