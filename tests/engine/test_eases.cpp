// Ease curves at sample points; expected values come from the curves' formulas worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <typeinfo>

#include "actions/CCActionEase.h"
#include "actions/CCActionInterval.h"
#include "cocoa/CCAutoreleasePool.h"
#include "support/CCPointExtension.h"

namespace test_eases {

USING_NS_CC;

namespace {

// Inner action that records the time an ease hands to it, which makes the curve's value readable
// from outside. An ease builds its reverse around the reverse of its inner action, so this class
// has to supply one; it is a new recorder of the same duration.
class LastUpdate : public CCActionInterval
{
public:
    // The start value is far from every expected result, so an ease that doesn't pass its update
    // on fails the comparison.
    float last = -100;
    static LastUpdate* create(float d)
    {
        // The reference from new is given to the autorelease pool, so the object lives until the
        // pool is popped unless an ease retains it.
        LastUpdate* p = new LastUpdate();
        p->initWithDuration(d);
        p->autorelease();
        return p;
    }
    virtual void update(float t) { last = t; }
    virtual CCActionInterval* reverse() { return LastUpdate::create(m_fDuration); }
};

// One sample of one curve: wrap puts the ease around the action it is given, t is the plain time
// fed in and expected is the eased time that should come out.
struct EaseCase
{
    const char* name;
    std::function<CCActionInterval*(CCActionInterval*)> wrap;
    float t;
    float expected;
};

const float kBack = 1.70158f;
// The in-out curve uses the larger factor, about 2.595. At t = 0.25 its first half works on the
// doubled time 0.5: 0.25 * (3.595 * 0.5 - 2.595) / 2 is about -0.0997, so results below 0 are
// right for this curve.
const float kBackInOut = 1.70158f * 1.525f;

// Each piece moves t to the middle of its arc and adds the arc's lowest height; neighbouring
// pieces meet at 1. For t = 0.8, between 0.727 and 0.909, the third piece applies: 0.8 - 0.818 is
// -0.018, its square times 7.5625 is 0.0025, and the result is 0.94. For 0.95 the last piece gives
// about 0.98453.
float bounceOut(float t)
{
    // 7.5625 t^2 arcs with breaks at 1/2.75, 2/2.75, 2.5/2.75
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

} // namespace

TEST(Eases, CurvesAtSamplePoints)
{
    typedef CCActionInterval* A;
    // The in-out forms run on doubled time and halve the result: InOut(2) at 0.25 is 0.5 squared,
    // halved, or 0.125. BounceIn mirrors BounceOut, so 1 - 0.765625 gives 0.234375 at 0.5, and
    // BounceInOut at 0.25 is half of that. ExpIn is 2^(10(t - 1)) - 0.001, which ends at 0.999 and
    // not 1, while t = 0 gives exactly 0.
    const EaseCase cases[] = {
        {"In(2) 0.5", [](A a) { return CCEaseIn::create(a, 2); }, 0.5f, 0.25f},
        {"In(3) 0.5", [](A a) { return CCEaseIn::create(a, 3); }, 0.5f, 0.125f},
        {"Out(2) 0.25", [](A a) { return CCEaseOut::create(a, 2); }, 0.25f, 0.5f},
        {"InOut(2) 0.25", [](A a) { return CCEaseInOut::create(a, 2); }, 0.25f, 0.125f},
        {"InOut(2) 0.5", [](A a) { return CCEaseInOut::create(a, 2); }, 0.5f, 0.5f},
        {"InOut(2) 0.75", [](A a) { return CCEaseInOut::create(a, 2); }, 0.75f, 0.875f},
        {"InOut(3) 1", [](A a) { return CCEaseInOut::create(a, 3); }, 1.0f, 1.0f},
        {"ExpIn 0", [](A a) { return CCEaseExponentialIn::create(a); }, 0.0f, 0.0f},
        {"ExpIn 0.5", [](A a) { return CCEaseExponentialIn::create(a); }, 0.5f, 1.0f / 32 - 0.001f},
        {"ExpIn 1", [](A a) { return CCEaseExponentialIn::create(a); }, 1.0f, 0.999f},
        {"ExpOut 0.5", [](A a) { return CCEaseExponentialOut::create(a); }, 0.5f, 1 - 1.0f / 32},
        {"ExpOut 1", [](A a) { return CCEaseExponentialOut::create(a); }, 1.0f, 1.0f},
        {"ExpInOut 0.25", [](A a) { return CCEaseExponentialInOut::create(a); }, 0.25f, 0.5f / 32},
        {"ExpInOut 0.5", [](A a) { return CCEaseExponentialInOut::create(a); }, 0.5f, 0.5f},
        {"ExpInOut 0.75", [](A a) { return CCEaseExponentialInOut::create(a); }, 0.75f, 1 - 0.5f / 32},
        {"SineIn 0.5", [](A a) { return CCEaseSineIn::create(a); }, 0.5f, 1 - std::sqrt(0.5f)},
        {"SineOut 0.5", [](A a) { return CCEaseSineOut::create(a); }, 0.5f, std::sqrt(0.5f)},
        {"SineInOut 0.25", [](A a) { return CCEaseSineInOut::create(a); }, 0.25f, 0.5f * (1 - std::sqrt(0.5f))},
        {"SineInOut 1", [](A a) { return CCEaseSineInOut::create(a); }, 1.0f, 1.0f},
        // with period 0.3 the sine's argument lands on pi/6 (mod 2 pi) at t = 0.5
        {"ElasticIn 0.5", [](A a) { return CCEaseElasticIn::create(a); }, 0.5f, -0.5f / 32},
        {"ElasticOut 0.5", [](A a) { return CCEaseElasticOut::create(a); }, 0.5f, 1 + 0.5f / 32},
        {"ElasticIn 0", [](A a) { return CCEaseElasticIn::create(a, 0.4f); }, 0.0f, 0.0f},
        {"ElasticOut 1", [](A a) { return CCEaseElasticOut::create(a, 0.4f); }, 1.0f, 1.0f},
        {"ElasticInOut 0.5", [](A a) { return CCEaseElasticInOut::create(a, 0.3f); }, 0.5f, 0.5f}, // sin(-pi/2) / 2 + 1
        {"ElasticInOut 1", [](A a) { return CCEaseElasticInOut::create(a); }, 1.0f, 1.0f},
        {"BounceOut 0.2", [](A a) { return CCEaseBounceOut::create(a); }, 0.2f, 7.5625f * 0.04f},
        {"BounceOut 0.5", [](A a) { return CCEaseBounceOut::create(a); }, 0.5f, 0.765625f},
        {"BounceOut 0.8", [](A a) { return CCEaseBounceOut::create(a); }, 0.8f, bounceOut(0.8f)},
        {"BounceOut 0.95", [](A a) { return CCEaseBounceOut::create(a); }, 0.95f, bounceOut(0.95f)},
        {"BounceOut 1", [](A a) { return CCEaseBounceOut::create(a); }, 1.0f, 1.0f},
        {"BounceIn 0.5", [](A a) { return CCEaseBounceIn::create(a); }, 0.5f, 0.234375f},
        {"BounceIn 0", [](A a) { return CCEaseBounceIn::create(a); }, 0.0f, 0.0f},
        {"BounceInOut 0.25", [](A a) { return CCEaseBounceInOut::create(a); }, 0.25f, 0.1171875f},
        {"BounceInOut 0.75", [](A a) { return CCEaseBounceInOut::create(a); }, 0.75f, 0.8828125f},
        {"BackIn 0.5", [](A a) { return CCEaseBackIn::create(a); }, 0.5f, 0.25f * ((kBack + 1) * 0.5f - kBack)},
        {"BackIn 1", [](A a) { return CCEaseBackIn::create(a); }, 1.0f, 1.0f},
        {"BackOut 0.5", [](A a) { return CCEaseBackOut::create(a); }, 0.5f, 0.25f * ((kBack + 1) * -0.5f + kBack) + 1},
        {"BackOut 0", [](A a) { return CCEaseBackOut::create(a); }, 0.0f, 0.0f},
        {"BackInOut 0.25", [](A a) { return CCEaseBackInOut::create(a); }, 0.25f, 0.25f * ((kBackInOut + 1) * 0.5f - kBackInOut) / 2},
        {"BackInOut 0.5", [](A a) { return CCEaseBackInOut::create(a); }, 0.5f, 0.5f},
        {"BackInOut 1", [](A a) { return CCEaseBackInOut::create(a); }, 1.0f, 1.0f},
        {"Rate(2) passes through", [](A a) { return CCEaseRateAction::create(a, 2); }, 0.3f, 0.3f},
    };

    for (const EaseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        LastUpdate* inner = LastUpdate::create(1.0f);
        CCActionInterval* ease = c.wrap(inner);
        ASSERT_TRUE(ease != NULL);
        // The ease takes its duration from the action it wraps.
        EXPECT_FLOAT_EQ(ease->getDuration(), 1.0f);
        // The ease is driven directly, with no target and no action manager, so the recorder holds
        // exactly the value the curve gave for c.t.
        ease->update(c.t);
        // The tolerance leaves room for float rounding in the power and sine functions, yet is a
        // hundred times smaller than the 0.001 offset of ExpIn, so that offset is still checked.
        EXPECT_NEAR(inner->last, c.expected, 1e-5);
    }
    // Releases the autoreleased actions made above; none of their pointers may be used after this.
    CCPoolManager::sharedPoolManager()->pop();
}

// Reversing must give the mirrored curve around an action of the same length.
TEST(Eases, ReversesSwapInAndOut)
{
    struct Case
    {
        const char* name;
        std::function<CCActionInterval*(CCActionInterval*)> wrap;
        // A reference is enough, since type_info objects last until the program ends.
        const std::type_info& reversed;
    };
    typedef CCActionInterval* A;
    // SineInOut is its own mirror and keeps its type. EaseIn keeps its type as well, but inverts
    // its rate, which is checked further down.
    const Case cases[] = {
        {"ExpIn", [](A a) { return CCEaseExponentialIn::create(a); }, typeid(CCEaseExponentialOut)},
        {"SineOut", [](A a) { return CCEaseSineOut::create(a); }, typeid(CCEaseSineIn)},
        {"SineInOut", [](A a) { return CCEaseSineInOut::create(a); }, typeid(CCEaseSineInOut)},
        {"ElasticIn", [](A a) { return CCEaseElasticIn::create(a, 0.4f); }, typeid(CCEaseElasticOut)},
        {"BounceOut", [](A a) { return CCEaseBounceOut::create(a); }, typeid(CCEaseBounceIn)},
        {"BackIn", [](A a) { return CCEaseBackIn::create(a); }, typeid(CCEaseBackOut)},
        {"EaseIn", [](A a) { return CCEaseIn::create(a, 2); }, typeid(CCEaseIn)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCActionInterval* r = c.wrap(LastUpdate::create(0.5f))->reverse();
        ASSERT_TRUE(r != NULL);
        // typeid on the dereferenced pointer compares the exact dynamic type, where a dynamic_cast
        // would also accept a subclass.
        EXPECT_TRUE(typeid(*r) == c.reversed);
        EXPECT_FLOAT_EQ(r->getDuration(), 0.5f);
    }
    CCEaseElasticIn* elastic = CCEaseElasticIn::create(LastUpdate::create(1.0f), 0.4f);
    // The period has to be carried over to the reverse. 0.4 differs from the default of 0.3, so a
    // reverse built with the default would fail.
    EXPECT_FLOAT_EQ(static_cast<CCEaseElastic*>(elastic->reverse())->getPeriod(), 0.4f);
    CCEaseIn* in = CCEaseIn::create(LastUpdate::create(1.0f), 2);
    // Raising to the power 2 is undone by the power 1/2, so a rate of 2 comes back as 0.5.
    EXPECT_FLOAT_EQ(static_cast<CCEaseIn*>(in->reverse())->getRate(), 0.5f);
    CCPoolManager::sharedPoolManager()->pop();
}

TEST(Eases, CopyKeepsTypeAndParameters)
{
    // Tag, period and duration are all set to values other than the defaults, so a field the copy
    // leaves out shows up.
    CCEaseElasticOut* e = CCEaseElasticOut::create(CCMoveBy::create(2.0f, ccp(10, 0)), 0.45f);
    e->setTag(9);
    CCEaseElasticOut* copy = static_cast<CCEaseElasticOut*>(e->copy());
    EXPECT_TRUE(typeid(*copy) == typeid(CCEaseElasticOut));
    EXPECT_FLOAT_EQ(copy->getPeriod(), 0.45f);
    EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
    EXPECT_EQ(copy->getTag(), 9);
    // The copy must own an inner action of its own, of the same type. With a shared one, two
    // running eases would write to the same state.
    EXPECT_NE(copy->getInnerAction(), e->getInnerAction());
    EXPECT_TRUE(typeid(*copy->getInnerAction()) == typeid(CCMoveBy));
    // copy returns an object the caller owns and that is not in the pool, so it is released by
    // hand, while the original goes with the pool.
    copy->release();
    CCPoolManager::sharedPoolManager()->pop();
}

}  // namespace test_eases
