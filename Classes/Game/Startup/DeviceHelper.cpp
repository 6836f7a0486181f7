#include "DeviceHelper.h"

namespace {

const char kAppVersion[] = "1.0.0";

}  // namespace

const char* DeviceHelper::getVervion()
{
    return kAppVersion;
}
