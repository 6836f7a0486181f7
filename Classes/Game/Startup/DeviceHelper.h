#ifndef __DEVICEHELPER_H__
#define __DEVICEHELPER_H__

// Device services; all static.
class DeviceHelper
{
public:
    // The application's version string.
    static const char* getVervion();
};

#endif
