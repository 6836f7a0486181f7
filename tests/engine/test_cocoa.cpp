/*
 * Pins down how the reference-counted base classes behave: the autorelease pool, containers,
 * strings, geometry and transforms. Objects from create() carry one reference that the pool gives
 * back at pop(), so an expected count of 2 means that pending release plus one more holder. Tests
 * that make pooled objects drain the pool themselves, which keeps one test's objects from reaching
 * the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ccMacros.h"
#include "cocoa/CCAffineTransform.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCNS.h"
#include "cocoa/CCSet.h"
#include "cocoa/CCString.h"
#include "support/CCPointExtension.h"

namespace test_cocoa {

USING_NS_CC;

namespace {

// Counts its death in an int that belongs to the test, so the number can still be read after the
// object is gone.
class Probe : public CCObject
{
public:
    explicit Probe(int* deaths) : m_deaths(deaths) {}
    ~Probe() { ++*m_deaths; }
    int* m_deaths;
};

// Releases another object when it dies, as a node releases its children.
class Owner : public CCObject
{
public:
    // Takes its own reference, so the held object cannot die before the destructor gives that
    // reference back.
    Owner(CCObject* held, int* deaths) : m_held(held), m_deaths(deaths) { held->retain(); }
    ~Owner()
    {
        m_held->release();
        ++*m_deaths;
    }
    CCObject* m_held;
    int* m_deaths;
};

}  // namespace

TEST(Cocoa, PoolReleasesOncePerAutoreleaseNewestFirst)
{
    int deaths = 0;
    Probe* p = new Probe(&deaths);
    p->retain();
    p->autorelease();
    p->autorelease();
    // Two autoreleases leave the count at 2: a release is owed, not done, until the pool is
    // drained. The pop then takes 2 to 0, one step for each entry, and the probe dies once.
    EXPECT_EQ(2u, p->retainCount());
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(1, deaths);

    // An object freed during the drain by another pooled object is not released twice.
    int d2 = 0;
    Probe* inner = new Probe(&d2);
    inner->autorelease();            // pending release 1
    // Raises inner to 2: its pending pool release and this holder. Both objects count into d2, so
    // 2 at the end means one death each.
    Owner* outer = new Owner(inner, &d2);
    outer->autorelease();            // newest: drained first, drops inner to 1
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(2, d2);
}

TEST(Cocoa, DeletingAPooledObjectForgetsItsEntries)
{
    int deaths = 0;
    Probe* p = new Probe(&deaths);
    p->autorelease();
    p->autorelease();
    // Two pool entries still name p here. The destructor has to withdraw them, or the pop below
    // would release freed memory.
    delete p;  // not released through the pool
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(1, deaths);
}

TEST(Cocoa, ArrayRetainsAndEditsInOrder)
{
    CCArray* arr = CCArray::create();
    std::vector<CCString*> s;
    for (int i = 0; i < 5; ++i) s.push_back(CCString::createWithFormat("%d", i));
    for (CCString* x : s) arr->addObject(x);
    EXPECT_EQ(2u, s[0]->retainCount());
    // Step by step: 01234 becomes 01x234 after the insert, 1x234 after removing the front, and
    // 3x214 after swapping places 0 and 3.
    arr->insertObject(CCString::create("x"), 2);
    arr->removeObjectAtIndex(0);
    arr->exchangeObjectAtIndex(0, 3);
    std::string joined;
    CCObject* o;
    CCARRAY_FOREACH(arr, o) joined += ((CCString*)o)->getCString();
    EXPECT_EQ("3x214", joined);
    joined.clear();
    CCARRAY_FOREACH_REVERSE(arr, o) joined += ((CCString*)o)->getCString();
    EXPECT_EQ("412x3", joined);
    EXPECT_EQ(CC_INVALID_INDEX, arr->indexOfObject(s[0]));
    EXPECT_EQ(1u, s[0]->retainCount());
    // With false the array drops its entry but not its reference, so the count stays at 2 and the
    // test must give that reference back itself.
    arr->removeObject(s[4], false);  // not released
    EXPECT_EQ(2u, s[4]->retainCount());
    s[4]->release();
    EXPECT_EQ(NULL, CCArray::create()->lastObject());
    CCPoolManager::sharedPoolManager()->pop();
}

TEST(Cocoa, DictionaryKeepsInsertionOrderAndReplaces)
{
    CCDictionary* d = CCDictionary::create();
    d->setObject(CCString::create("a"), "k1");
    d->setObject(CCString::create("b"), "k2");
    d->setObject(CCString::create("c"), "k3");
    d->setObject(CCString::create("B"), "k2");  // replacing moves it to the end
    std::string order;
    CCDictElement* el = NULL;
    CCDICT_FOREACH(d, el)
    {
        order += el->getStrKey();
        order += "=";
        order += ((CCString*)el->getObject())->getCString();
        order += ";";
        // Removes the entry the loop is standing on; the walk must still reach k3 and k2.
        if (std::string(el->getStrKey()) == "k1") d->removeObjectForKey("k1");
    }
    EXPECT_EQ("k1=a;k3=c;k2=B;", order);
    EXPECT_EQ(2u, d->count());
    EXPECT_EQ(NULL, d->objectForKey("k1"));
    // A missing key gives an empty string object here rather than NULL, so the result can be used
    // without a check, unlike objectForKey.
    EXPECT_STREQ("", d->valueForKey("missing")->getCString());

    CCDictionary* di = CCDictionary::create();
    // Integer keys get a dictionary of their own, because one dictionary holds either string keys
    // or integer keys, not a mix.
    di->setObject(CCInteger::create(5), 7);
    EXPECT_EQ(5, ((CCInteger*)di->objectForKey(7))->getValue());
    EXPECT_EQ(NULL, di->objectForKey(8));
    CCPoolManager::sharedPoolManager()->pop();
}

TEST(Cocoa, StringValues)
{
    struct Case { const char* text; int i; float f; bool b; };
    // Number reading stops at the first character that does not fit, so "12abc" is 12, and -3.5 as
    // an int drops its fraction. The boolean is a separate rule: "true" is true although its
    // number is 0, while "0", "false" and the empty text are false.
    const Case cases[] = {
        {"", 0, 0.f, false}, {"0", 0, 0.f, false}, {"false", 0, 0.f, false},
        {"12abc", 12, 12.f, true}, {"-3.5", -3, -3.5f, true}, {"true", 0, 0.f, true},
    };
    for (const Case& c : cases)
    {
        CCString* s = CCString::create(c.text);
        EXPECT_EQ(c.i, s->intValue()) << c.text;
        EXPECT_FLOAT_EQ(c.f, s->floatValue()) << c.text;
        EXPECT_EQ(c.b, s->boolValue()) << c.text;
    }
    std::string longText(3000, 'z');
    // A long result must not be cut by a fixed buffer: 3000 letters and the mark make 3001.
    EXPECT_EQ(3001u, CCString::createWithFormat("%s!", longText.c_str())->length());
    CCPoolManager::sharedPoolManager()->pop();
}

TEST(Cocoa, GeometryAndTransforms)
{
    CCRect r(0, 0, 10, 10);
    EXPECT_TRUE(r.containsPoint(ccp(10, 10)));  // edges are inside
    EXPECT_FALSE(r.containsPoint(ccp(10.01f, 5)));
    // Rectangles that share just the corner (10, 10) count as intersecting; a gap of one unit does
    // not.
    EXPECT_TRUE(r.intersectsRect(CCRect(10, 10, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(CCRect(11, 0, 5, 5)));

    CCAffineTransform t = CCAffineTransformTranslate(CCAffineTransformIdentity, 5, 0);
    // The step added last acts on the point first: (1, 0) turns to (0, 1) and is then moved by 5
    // to (5, 1). In the other order it would end at (0, 6).
    t = CCAffineTransformRotate(t, CC_DEGREES_TO_RADIANS(90));
    CCPoint p = CCPointApplyAffineTransform(ccp(1, 0), t);
    EXPECT_NEAR(5.f, p.x, 1e-4);
    EXPECT_NEAR(1.f, p.y, 1e-4);
    CCPoint back = CCPointApplyAffineTransform(p, CCAffineTransformInvert(t));
    EXPECT_NEAR(1.f, back.x, 1e-4);
    EXPECT_NEAR(0.f, back.y, 1e-4);

    CCRect rr = CCRectFromString("{{1,2},{3,4}}");
    EXPECT_TRUE(rr.equals(CCRect(1, 2, 3, 4)));
    // Text that cannot be parsed gives the zero rectangle, not an error.
    EXPECT_TRUE(CCRectFromString("garbage").equals(CCRectZero));
    EXPECT_TRUE(CCPointFromString("{5,-6}").equals(ccp(5, -6)));
}

TEST(Cocoa, SetRetainsMembers)
{
    CCString* a = CCString::create("a");
    {
        // The set lives in this inner block so that its destructor runs at the brace. The second
        // add is a duplicate and must not retain again, hence a count of 2 inside the block and 1
        // after it.
        CCSet set;
        set.addObject(a);
        set.addObject(a);
        EXPECT_EQ(1, set.count());
        EXPECT_EQ(2u, a->retainCount());
        EXPECT_EQ(a, set.anyObject());
    }
    EXPECT_EQ(1u, a->retainCount());
    CCPoolManager::sharedPoolManager()->pop();
}

}  // namespace test_cocoa
