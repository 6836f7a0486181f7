/*
 * Puts the build's resource folder on the engine's shared search paths or takes it off; both
 * folder paths are fixed at compile time by macros.
 */
#include "ShippedResources.h"

#include <algorithm>
#include <vector>

#include "platform/CCFileUtils.h"

namespace zrtest {

const std::string& ShippedResourcesDir()
{
    static const std::string dir = ZR_SHIPPED_RESOURCES_DIR;
    return dir;
}

const std::string& FixtureResourcesDir()
{
    static const std::string dir = ZR_FIXTURE_RESOURCES_DIR;
    return dir;
}

void UseShippedResources()
{
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::vector<std::string>& paths = files->getSearchPaths();
    for (size_t i = 0; i < paths.size(); ++i)
    {
        // The entry has to match character for character, including the trailing '/'.
        if (paths[i] == ShippedResourcesDir())
            return;
    }
    files->addSearchPath(ShippedResourcesDir().c_str());
}

void DropShippedResources()
{
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    // A copy, because the engine's own list is not edited in place.
    std::vector<std::string> paths = files->getSearchPaths();
    paths.erase(std::remove(paths.begin(), paths.end(), ShippedResourcesDir()), paths.end());
    files->setSearchPaths(paths);
    files->purgeCachedEntries();
}

}  // namespace zrtest
