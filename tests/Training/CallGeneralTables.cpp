// The card-draw tables are registered before the program's first test: the
// description registry keeps a table's first load, so a test that builds it
// from the shipped tables first, in whatever order the tests run, would leave
// the card-draw tests other prices.

#include "CallGeneralTestSupport.h"

#include <gtest/gtest.h>

namespace {

class CallGeneralTables : public ::testing::Environment
{
public:
    void SetUp() override { calltest::LoadTables(); }
};

::testing::Environment* const kCallGeneralTables = ::testing::AddGlobalTestEnvironment(new CallGeneralTables);

}  // namespace
