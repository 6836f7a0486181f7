/*
 * Checks which keys a CCDictionary reports, and in what order, for string keys and for integer
 * keys. keysOf flattens each returned key array into one string, so a single comparison covers the
 * count, the content and the order.
 */
#include <gtest/gtest.h>

#include <string>

#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCString.h"

namespace test_dictionary_keys {

USING_NS_CC;

namespace {

// The keys of an array from allKeys / allKeysForObject, as "k1,k2," (string keys)
// or "1,2," (integer keys), in array order.
std::string keysOf(CCArray* keys)
{
    std::string out;
    CCObject* o = NULL;
    // The macro skips a NULL array as well as an empty one, so both give "".
    CCARRAY_FOREACH(keys, o)
    {
        if (CCString* s = dynamic_cast<CCString*>(o))
            out += s->getCString();
        else if (CCInteger* i = dynamic_cast<CCInteger*>(o))
            out += std::to_string(i->getValue());
        else
            out += "?";
        out += ",";
    }
    return out;
}

} // namespace

TEST(DictionaryKeys, AllKeysAndKeysForObjectByKeyType)
{
    CCString* a = CCString::create("a");
    CCString* b = CCString::create("b");

    CCDictionary* ds = CCDictionary::create();
    EXPECT_EQ(NULL, ds->allKeys());
    EXPECT_EQ(NULL, ds->allKeysForObject(a));
    ds->setObject(a, "k1");
    ds->setObject(b, "k2");
    ds->setObject(a, "k3");
    EXPECT_EQ("k1,k2,k3,", keysOf(ds->allKeys()));
    EXPECT_EQ("k1,k3,", keysOf(ds->allKeysForObject(a)));
    EXPECT_EQ("", keysOf(ds->allKeysForObject(CCString::create("a"))));  // by identity, not value

    CCDictionary* di = CCDictionary::create();
    di->setObject(b, 7);
    di->setObject(a, -2);
    di->setObject(b, 40);
    // Keys come back in insertion order, not sorted, and -2 keeps its sign.
    EXPECT_EQ("7,-2,40,", keysOf(di->allKeys()));
    EXPECT_EQ("7,40,", keysOf(di->allKeysForObject(b)));

    // No director frame runs in this test, so the autoreleased objects are released here by hand.
    CCPoolManager::sharedPoolManager()->pop();
}

}  // namespace test_dictionary_keys
