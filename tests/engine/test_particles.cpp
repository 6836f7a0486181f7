/*
 * Checks the particle systems by stepping them by hand and reading back counts, quad corners,
 * loaded properties or screen pixels. Most tests build a system with a common set of plain
 * settings, adjust what they examine, and call update with fixed time steps so that results don't
 * depend on real time. The property list tests write a file into a temporary directory and load
 * it; one embeds an image that is built in memory, compressed and encoded as text by the helpers
 * here. The drawing test goes through the renderer and samples the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include <zlib.h>

#include "ServicesTempDir.h"
#include "particle_nodes/CCParticleSystem.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "renderer/CCRenderer.h"
#include "support/CCPointExtension.h"
#include "textures/CCTexture2D.h"
#include "zr_render_test_util.h"

namespace test_particles {

USING_NS_CC;

namespace {

const float kDt = 1.0f / 60.0f;

// Every system schedules its update (retaining itself in the scheduler) when made:
// the tests unschedule them with cleanup() when done.

CCParticleSystemQuad* makeSystem(unsigned int total, float rate, float life)
{
    CCParticleSystemQuad* ps = CCParticleSystemQuad::createWithTotalParticles(total);
    ps->setEmissionRate(rate);
    ps->setLife(life);
    // With no variance each particle lives exactly the given time, which the expected counts rely
    // on.
    ps->setLifeVar(0);
    ps->setDuration(kCCParticleDurationInfinity);
    ps->setStartSize(4);
    ps->setEndSize(kCCParticleStartSizeEqualToEndSize);
    const ccColor4F white = {1, 1, 1, 1};
    ps->setStartColor(white);
    ps->setEndColor(white);
    return ps;
}

void drive(CCParticleSystem* ps, float seconds, float dt = kDt)
{
    // Rounds to the nearest frame because the float quotient may land just below a whole number:
    // 0.25 s at 1/60 s should give 15 frames, where plain truncation could give 14.
    int frames = (int)std::lround(seconds / dt);
    for (int i = 0; i < frames; ++i) ps->update(dt);
}

// A minimal RGBA PNG written with zlib (the image a particle file embeds).
std::vector<unsigned char> makePng(int w, int h, unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    std::vector<unsigned char> raw;
    for (int y = 0; y < h; ++y) {
        // Each row starts with a filter byte; 0 means the pixel bytes follow unchanged.
        raw.push_back(0);
        for (int x = 0; x < w; ++x) {
            raw.push_back(r); raw.push_back(g); raw.push_back(b); raw.push_back(a);
        }
    }
    // compressBound gives the worst-case size for the buffer. compress then overwrites zlen with
    // the real length, and the resize drops the unused tail.
    uLongf zlen = compressBound(raw.size());
    std::vector<unsigned char> z(zlen);
    compress(&z[0], &zlen, &raw[0], raw.size());
    z.resize(zlen);
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Appends one chunk: big-endian length, type, data, checksum. The length counts the data
    // alone, while the checksum covers type and data, so those two are joined in body first.
    auto chunk = [&png](const char* type, const std::vector<unsigned char>& data) {
        unsigned int n = (unsigned int)data.size();
        unsigned char len[4] = {(unsigned char)(n >> 24), (unsigned char)(n >> 16), (unsigned char)(n >> 8), (unsigned char)n};
        png.insert(png.end(), len, len + 4);
        std::vector<unsigned char> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        png.insert(png.end(), body.begin(), body.end());
        uLong crc = crc32(0, &body[0], (uInt)body.size());
        unsigned char c[4] = {(unsigned char)(crc >> 24), (unsigned char)(crc >> 16), (unsigned char)(crc >> 8), (unsigned char)crc};
        png.insert(png.end(), c, c + 4);
    };
    // Width and height as four-byte big-endian numbers, then 8 bits per channel and colour type 6,
    // which is RGBA and matches the four bytes written per pixel.
    std::vector<unsigned char> ihdr = {0, 0, 0, (unsigned char)w, 0, 0, 0, (unsigned char)h, 8, 6, 0, 0, 0};
    chunk("IHDR", ihdr);
    chunk("IDAT", z);
    chunk("IEND", std::vector<unsigned char>());
    return png;
}

// Compresses the input in a single call. The input must not be empty, because its first element is
// addressed.
std::vector<unsigned char> gzip(const std::vector<unsigned char>& in)
{
    z_stream zs = {};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // wrapper.
    deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // One deflate call with Z_FINISH only completes if the whole output fits, so there is spare
    // room for the header, the trailer and data that doesn't shrink.
    std::vector<unsigned char> out(in.size() + 128);
    zs.next_in = const_cast<Bytef*>(&in[0]);
    zs.avail_in = (uInt)in.size();
    zs.next_out = &out[0];
    zs.avail_out = (uInt)out.size();
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Turns each three bytes into four characters of six bits and pads the last group. Four input
// bytes give one full group, then the remaining byte gives two characters and "==", eight
// characters in all.
std::string base64(const std::vector<unsigned char>& in)
{
    static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        unsigned int v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        out += t[v >> 18]; out += t[(v >> 12) & 63]; out += t[(v >> 6) & 63]; out += t[v & 63];
    }
    // At most two bytes are left here. If the length is a multiple of three, i equals the size,
    // neither branch matches and no padding is added.
    if (i + 1 == in.size()) {
        unsigned int v = in[i] << 16;
        out += t[v >> 18]; out += t[(v >> 12) & 63]; out += "==";
    } else if (i + 2 == in.size()) {
        unsigned int v = (in[i] << 16) | (in[i + 1] << 8);
        out += t[v >> 18]; out += t[(v >> 12) & 63]; out += t[(v >> 6) & 63]; out += '=';
    }
    return out;
}

// Writes one key and value of a property list, as a number unless isString is set. The value goes
// in unescaped, so it must not contain markup characters; base64 text doesn't.
std::string entry(const char* key, const std::string& value, bool isString = false)
{
    return std::string("<key>") + key + "</key>" + (isString ? "<string>" : "<real>") + value +
           (isString ? "</string>" : "</real>") + "\n";
}

} // namespace

TEST(ParticleSystem, EmitsAtTheRateAndParticlesDieAfterTheirLife)
{
    CCParticleSystem::setRandomSeed(7);
    CCParticleSystemQuad* ps = makeSystem(100, 20, 0.5f);
    ps->retain();
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 0u);
    drive(ps, 0.25f);
    // 20 per second for a quarter second.
    EXPECT_NEAR((int)ps->getParticleCount(), 5, 1);
    drive(ps, 0.75f);
    // Steady state: particles live half a second, so about 10 exist.
    EXPECT_NEAR((int)ps->getParticleCount(), 10, 1);
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    drive(ps, 0.25f);
    EXPECT_GT(ps->getParticleCount(), 0u);
    // The particles left are those born in the last quarter second before the stop, about 20 *
    // 0.25 = 5, with one more allowed for frame rounding.
    EXPECT_LE(ps->getParticleCount(), 6u) << "no new particles after stopSystem";
    // Brings the time since the stop to 0.55 s, just past the 0.5 s life of the youngest particle.
    drive(ps, 0.3f);
    EXPECT_EQ(ps->getParticleCount(), 0u) << "all died after their life";
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    drive(ps, 0.25f);
    EXPECT_GT(ps->getParticleCount(), 0u);
    ps->cleanup();
    ps->release();
}

TEST(ParticleSystem, CapsAtTotalParticlesAndStopsAfterItsDuration)
{
    CCParticleSystemQuad* ps = makeSystem(8, 1000, 5);
    ps->retain();
    ps->setDuration(0.5f);
    drive(ps, 0.2f);
    // At 1000 per second, 0.2 s would yield 200 particles, so only the pool size holds the count
    // at 8. The life of 5 s rules out deaths during the test.
    EXPECT_EQ(ps->getParticleCount(), 8u);
    EXPECT_TRUE(ps->isFull());
    // The total reaches 0.6 s, past the 0.5 s duration.
    drive(ps, 0.4f);
    EXPECT_FALSE(ps->isActive()) << "the duration is over";
    // A new pool size restarts the system (as the layout loader relies on) and grows the pool.
    ps->setTotalParticles(20);
    EXPECT_TRUE(ps->isActive());
    drive(ps, 0.1f);
    // Reaching 20 shows that the pool really grew, since the old one held only 8.
    EXPECT_EQ(ps->getParticleCount(), 20u);
    ps->cleanup();
    ps->release();
}

TEST(ParticleSystem, AutoRemoveTakesTheFinishedSystemOffItsParent)
{
    CCNode* parent = CCNode::create();
    parent->retain();
    CCParticleSystemQuad* ps = makeSystem(50, 50, 0.2f);
    ps->setDuration(0.1f);
    ps->setAutoRemoveOnFinish(true);
    parent->addChild(ps);
    // Emission has only just run its 0.1 s and the particles live 0.2 s, so some must still be
    // alive and the system must still have its parent.
    drive(ps, 0.1f);
    EXPECT_GT(ps->getParticleCount(), 0u);
    // Removal drops the parent's reference while drive is still calling update on the system. This
    // extra reference keeps it alive for the remaining frames and the checks.
    ps->retain();
    drive(ps, 0.5f);
    EXPECT_EQ(ps->getParent(), (CCNode*)NULL);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    ps->cleanup();
    ps->release();

    // Without auto-remove the finished system stays.
    CCParticleSystemQuad* keep = makeSystem(50, 50, 0.2f);
    keep->setDuration(0.1f);
    parent->addChild(keep);
    // Long enough for the 0.1 s of emission and the 0.2 s of life to pass, so the system has
    // finished as the first one had.
    drive(keep, 0.6f);
    EXPECT_EQ(keep->getParent(), parent);
    parent->removeAllChildrenWithCleanup(true);
    parent->release();
}

TEST(ParticleSystem, GravityRadiusAndPositionTypes)
{
    // Gravity: a particle shot upwards at 100/s with gravity -100 slows down.
    CCParticleSystemQuad* ps = makeSystem(1, 1000, 10);
    ps->retain();
    ps->setAngle(90);
    ps->setAngleVar(0);
    ps->setSpeed(100);
    ps->setSpeedVar(0);
    ps->setGravity(ccp(0, -100));
    ps->setPosVar(CCPointZero);
    // A short step first to emit the single particle, so that the half-second step below acts on
    // one that already exists.
    ps->update(kDt);
    ps->update(0.5f);
    const ccV3F_C4B_T2F_Quad* q = ps->getQuads();
    float y = (q[0].bl.vertices.y + q[0].tl.vertices.y) / 2;
    float x = (q[0].bl.vertices.x + q[0].br.vertices.x) / 2;
    EXPECT_NEAR(x, 0, 0.01);
    // Exact motion over 0.5 s gives 100 * 0.5 - 0.5 * 100 * 0.25 = 37.5, and without gravity it
    // would be 50. The range is wide because one coarse step is inexact: applying gravity before
    // moving gives 50 * 0.5 = 25.
    EXPECT_GT(y, 20);
    EXPECT_LT(y, 50);
    ps->cleanup();
    ps->release();

    // Radius: particles start on the circle of the start radius.
    CCParticleSystemQuad* rs = makeSystem(10, 1000, 10);
    rs->retain();
    rs->setEmitterMode(kCCParticleModeRadius);
    rs->setStartRadius(40);
    rs->setStartRadiusVar(0);
    // Keeps the radius constant over the particle's life, so the distance stays 40 however many
    // updates have run.
    rs->setEndRadius(kCCParticleStartRadiusEqualToEndRadius);
    rs->setRotatePerSecond(90);
    // Spreads the births over the whole circle, so the loop below checks many directions and not
    // just one point.
    rs->setAngleVar(180);
    rs->update(kDt);
    rs->update(kDt);
    ASSERT_GT(rs->getParticleCount(), 0u);
    for (unsigned int i = 0; i < rs->getParticleCount(); ++i) {
        const ccV3F_C4B_T2F_Quad& p = rs->getQuads()[i];
        // The midpoint of two opposite corners is the quad's centre even if the quad is rotated.
        float cx = (p.bl.vertices.x + p.tr.vertices.x) / 2, cy = (p.bl.vertices.y + p.tr.vertices.y) / 2;
        EXPECT_NEAR(std::sqrt(cx * cx + cy * cy), 40, 0.5);
    }
    rs->cleanup();
    rs->release();

    // Free particles stay where they were born when the emitter moves; grouped ones move with it.
    struct Case { tCCPositionType type; float expectedShift; };
    // Quad corners are relative to the emitter. When it moves by +50, a particle that stays put in
    // the world shifts by -50 in the quads, and one that moves along shifts by 0.
    const Case cases[] = {{kCCPositionTypeFree, -50}, {kCCPositionTypeGrouped, 0}};
    for (const Case& c : cases) {
        // A pool of one and a life of 10 s ensure that quad 0 is the same particle in both
        // readings.
        CCParticleSystemQuad* m = makeSystem(1, 1000, 10);
        m->retain();
        m->setPositionType(c.type);
        m->update(kDt);
        float before = m->getQuads()[0].bl.vertices.x;
        m->setPosition(ccp(50, 0));
        m->update(kDt);
        EXPECT_NEAR(m->getQuads()[0].bl.vertices.x - before, c.expectedShift, 0.01) << c.type;
        m->cleanup();
        m->release();
    }
}

TEST(ParticleSystem, SeededRunsRepeat)
{
    std::vector<float> runs[2];
    for (int run = 0; run < 2; ++run) {
        // Seeding inside the loop starts both runs from the same random state. The speed and angle
        // variances below make the positions depend on the random draws.
        CCParticleSystem::setRandomSeed(1234);
        CCParticleSystemQuad* ps = makeSystem(30, 60, 1);
        ps->retain();
        ps->setSpeed(50);
        ps->setSpeedVar(40);
        ps->setAngleVar(180);
        drive(ps, 0.3f);
        for (unsigned int i = 0; i < ps->getParticleCount(); ++i) runs[run].push_back(ps->getQuads()[i].bl.vertices.x);
        ps->cleanup();
        ps->release();
    }
    // Two empty runs would compare equal and prove nothing.
    ASSERT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(ParticleSystem, LoadsThePropertyListWithAnEmbeddedTexture)
{
    zr_test::ServicesTempDir dir;
    // The image data is nested: PNG bytes, gzipped, then written as base64 text. The 4x2 size
    // differs in width and height, so swapped dimensions would show up in the checks.
    std::string png = base64(gzip(makePng(4, 2, 255, 0, 0, 255)));
    std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n" +
        entry("maxParticles", "40") + entry("angle", "90") + entry("angleVariance", "10") +
        entry("duration", "-1") + entry("blendFuncSource", "770") + entry("blendFuncDestination", "1") +
        entry("startColorRed", "1") + entry("startColorGreen", "0.5") + entry("startColorBlue", "0") +
        entry("startColorAlpha", "1") + entry("finishColorAlpha", "0") + entry("startParticleSize", "16") +
        entry("finishParticleSize", "-1") + entry("sourcePositionx", "100") + entry("sourcePositiony", "60") +
        entry("sourcePositionVariancex", "5") + entry("emitterType", "1") + entry("maxRadius", "30") +
        entry("minRadius", "5") + entry("rotatePerSecond", "45") + entry("particleLifespan", "2") +
        entry("textureFileName", "embedded_only.png", true) + entry("textureImageData", png, true) +
        "</dict></plist>\n";
    std::string path = dir.path() + "fire.plist";
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    fwrite(plist.data(), 1, plist.size(), f);
    fclose(f);

    CCParticleSystemQuad* ps = CCParticleSystemQuad::create(path.c_str());
    ASSERT_TRUE(ps);
    EXPECT_EQ(ps->getTotalParticles(), 40u);
    // The list has no emission rate; it is derived as maxParticles / particleLifespan = 40 / 2 =
    // 20.
    EXPECT_FLOAT_EQ(ps->getEmissionRate(), 20.0f);
    EXPECT_EQ(ps->getEmitterMode(), kCCParticleModeRadius);
    // In radius mode maxRadius becomes the start radius and minRadius the end radius, so particles
    // move inwards here.
    EXPECT_FLOAT_EQ(ps->getStartRadius(), 30);
    EXPECT_FLOAT_EQ(ps->getEndRadius(), 5);
    EXPECT_FLOAT_EQ(ps->getRotatePerSecond(), 45);
    EXPECT_FLOAT_EQ(ps->getStartColor().g, 0.5f);
    EXPECT_FLOAT_EQ(ps->getPosVar().x, 5);
    EXPECT_EQ(ps->getPosition().x, 100);
    EXPECT_TRUE(ps->isBlendAdditive());
    ASSERT_TRUE(ps->getTexture());
    // The test writes no image file to the directory, so a 4x2 texture has to come from the
    // embedded data.
    EXPECT_EQ(ps->getTexture()->getPixelsWide(), 4u);
    EXPECT_EQ(ps->getTexture()->getPixelsHigh(), 2u);

    ps->cleanup();
    // A list that can't be opened must give a null result, not an empty system.
    EXPECT_EQ(CCParticleSystemQuad::create((dir.path() + "missing.plist").c_str()), (CCParticleSystemQuad*)NULL);
}

TEST(ParticleSystem, ParticleCountsFromTheListAreBounded)
{
    zr_test::ServicesTempDir dir;
    struct Case { const char* maxParticles; unsigned int expect; bool logged; };
    // 10000 and 10001 sit on either side of the limit: the first is accepted silently, the second
    // is clamped and logged. The longer values exceed what 32-bit or even 64-bit integers hold, so
    // they must be bounded before any conversion to one. Negative and nan values become 0 without
    // a message.
    const Case cases[] = {
        {"40", 40, false},
        {"10000", kCCParticleMaxCount, false},
        {"10001", kCCParticleMaxCount, true},
        {"999999940", kCCParticleMaxCount, true},
        {"99999999999999999999", kCCParticleMaxCount, true},
        {"1e300", kCCParticleMaxCount, true},
        {"-5", 0, false},
        {"nan", 0, false},
    };
    for (const Case& c : cases) {
        std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n" +
                            entry("maxParticles", c.maxParticles) + entry("emitterType", "0") +
                            entry("particleLifespan", "1") + "</dict></plist>\n";
        // The same name is reused, and opening with "wb" truncates the previous case's content.
        std::string path = dir.path() + "count.plist";
        FILE* f = fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        fwrite(plist.data(), 1, plist.size(), f);
        fclose(f);
        testing::internal::CaptureStderr();
        CCParticleSystemQuad* ps = CCParticleSystemQuad::create(path.c_str());
        // Ends the capture before any assertion, so an early return from ASSERT_TRUE can't leave
        // stderr redirected.
        std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(ps) << c.maxParticles;
        EXPECT_EQ(ps->getTotalParticles(), c.expect) << c.maxParticles;
        // The message must carry the path of the list as well as the key, so that a reader of the
        // log can find the offending file.
        EXPECT_EQ(err.find(path + ": maxParticles") != std::string::npos, c.logged) << c.maxParticles << ": " << err;
        ps->cleanup();
    }

    // The engine entry points are bounded too.
    testing::internal::CaptureStderr();
    CCParticleSystemQuad* huge = CCParticleSystemQuad::createWithTotalParticles(0xFFFFFFFFu);
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->getTotalParticles(), kCCParticleMaxCount);
    // The setter needs its own check because it can resize the pool after creation.
    huge->setTotalParticles(0xFFFFFFFFu);
    EXPECT_EQ(huge->getTotalParticles(), kCCParticleMaxCount);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("clamped to 10000"), std::string::npos) << err;
}

TEST(ParticleSystem, DrawsOneTexturedQuadPerParticle)
{
    // Opaque white texels leave the particle colour unchanged when multiplied, so the pixels show
    // the tint alone.
    std::vector<unsigned char> white(8 * 8 * 4, 255);
    CCParticleSystemQuad* ps = makeSystem(1, 1000, 10);
    ps->retain();
    ps->setTexture(zr_render_test::makeTexture(white, 8, 8, true));
    // makeSystem tied the end size to the start size, so this one call sets the size for the whole
    // life.
    ps->setStartSize(10);
    ps->setPosition(ccp(20, 12));
    const ccColor4F red = {1, 0, 0, 1};
    ps->setStartColor(red);
    ps->setEndColor(red);
    ps->update(kDt);
    ps->update(kDt);
    zr_render_test::resetScreen(40, 30);
    ps->visit();
    // The pixels are only read after the flush, which makes the renderer draw what visit queued.
    CCRenderer::sharedRenderer()->flush();
    // The quad is 10x10 around the emitter, tinted by the particle colour.
    zr_render_test::RGBA inside = zr_render_test::screenPixel(20, 12);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    EXPECT_EQ(inside.a, 255);
    // The quad spans x 15 to 25 and y 7 to 17. (16, 8) lies just inside a corner, while (26, 12)
    // and (20, 18) below lie just outside two edges, so a wrong size or position fails one of
    // them.
    EXPECT_EQ(zr_render_test::screenPixel(16, 8).r, 255);
    EXPECT_EQ(zr_render_test::screenPixel(26, 12).a, 0);
    EXPECT_EQ(zr_render_test::screenPixel(20, 18).a, 0);
    ps->cleanup();
    ps->release();
}

}  // namespace test_particles
