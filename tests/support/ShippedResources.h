#ifndef ZR_TEST_SHIPPED_RESOURCES_H
#define ZR_TEST_SHIPPED_RESOURCES_H

// The resources the build publishes from resources/ (target zr_resources, built
// before every test program), for tests that load the shipped layouts, tables,
// texts and images.

#include <string>

namespace zrtest {

// The published folder ".../resources/resources-iphonehd/" (with a trailing '/').
const std::string& ShippedResourcesDir();

// Puts ShippedResourcesDir() on the engine's search paths (appended) unless it is
// already there; call it in each test that needs it, since tests may replace the
// search paths. Files written with WriteDataFile keep precedence when the fixture
// folder was put on the paths first.
void UseShippedResources();

// Takes ShippedResourcesDir() off the engine's search paths and forgets the
// files found through it, for tests that read only their own tables after
// others in the same program used the shipped ones.
void DropShippedResources();

// The test-only resources of tests/fixtures/resources/, published the same way
// (target zr_test_resources), with a trailing '/': a bitmap font
// "fonts/zr_test_font.fnt", a 12x32-tile digit map "fonts/zr_digits.png" ('.' first),
// images and a sprite sheet.
const std::string& FixtureResourcesDir();

}  // namespace zrtest

#endif
